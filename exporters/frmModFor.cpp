/*
 * Builds and runs the list of stored 0463 declarations. A query over CAB joined to CONT fills the
 * data control Dta1, and the grid shows that model through VistaLista, a proxy that only reformats
 * the period, state and type columns. Moving the grid's current row moves the record set's
 * position. Celda reads every value of the current declaration through that position, so the
 * status bar, the context's RUC, period and name, and the open and delete actions all follow the
 * selected row. Aceptar, Enter and a double click all lead to Acepta, which either opens the
 * declaration window or deletes the declaration inside one transaction, and each activation
 * requeries the list at the row it stood on.
 */
#include "frmModFor.h"

#include "BarradeEstadoQYV.h"
#include "Catalogos.h"
#include "ModFuncionesGenerales.h"
#include "ModFuncionesGeneralesExp.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "db/Transaction.h"
#include "frm463.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QIdentityProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Only rows of this form are listed; it is bound as the first parameter of the list's query.
const QString Formulario = QStringLiteral("0463");

// The list's columns.
enum Columna { Ruc, Nombre, Periodo, Form, Estado, PeriodoCab, PeriodoF, Semana };

// The form tables of a declaration, keyed by its declarant, period and
// form; the last three with the newer column names.
const char* const Tablas[] = {"CAB",           "F0463COMPRAS",  "F0463DUA", "F0463EXPORTA",
                              "F0463HOSPED",   "F0463RESUMEN",  "F0463RESUMEN1", "DET"};
// BorraTabla13 deletes from these, because they are keyed num_doc_id_d, per_declaracion and
// cod_formulario rather than DOC_ID_D, PERIODO and FORMULARIO.
const char* const Tablas13[] = {"F0463PAQTURISTI", "F0463TURISTA", "F0463EXPSER"};

// The state of a declaration as a small picture: consistent (a green
// tick), prepared for submission (a blue arrow), inconsistent or made with
// an older version (a red cross).
QIcon Dibujo(const QString& estado)
{
    // A 16x16 transparent pixmap, so the picture sits in the cell's decoration slot without hiding
    // the row's background.
    QPixmap imagen(16, 16);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // Any state other than "0" or "1", including values not foreseen here, falls to the red circle
    // with a cross.
    const QColor fondo = estado == QLatin1String("0")   ? QColor(0x2E, 0x8B, 0x3E)
                         : estado == QLatin1String("1") ? QColor(0x1F, 0x5F, 0xBF)
                                                        : QColor(0xC6, 0x28, 0x28);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    // The 14-pixel circle starts at (1,1), which leaves a one-pixel margin on each side of the
    // 16-pixel image.
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (estado == QLatin1String("0"))
        p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 5)}));
    else if (estado == QLatin1String("1"))
        p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(11, 8), QPoint(8, 5), QPoint(11, 8), QPoint(8, 11)}));
    else {
        p.drawLine(5, 5, 11, 11);
        p.drawLine(11, 5, 5, 11);
    }
    return QIcon(imagen);
}

// The list as it shows: the period "MM/YYYY", the state as its picture,
// the week as the kind of declaration. The record set keeps the values.
class VistaLista : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        // The display text is read for every role, because the Estado decoration is built from the
        // stored state text rather than from any stored picture.
        const QVariant valor = QIdentityProxyModel::data(indice, Qt::DisplayRole);
        const QString texto = valor.toString();
        // An empty state gets no picture at all instead of the red cross.
        if (indice.column() == Estado && rol == Qt::DecorationRole)
            return texto.isEmpty() ? QVariant() : QVariant(Dibujo(texto));
        if (rol != Qt::DisplayRole)
            return QIdentityProxyModel::data(indice, rol);
        switch (indice.column()) {
        case Periodo:
            // Only 6-character texts are reformatted; the query builds "MMYYYY", so "102017" shows
            // as "10/2017", and anything else is shown as stored.
            return texto.size() == 6 ? texto.left(2) + QLatin1Char('/') + texto.right(4) : texto;
        case Estado:
            // The state's text is blanked so that the cell shows only its picture.
            return QString();
        case Semana:
            // Any week other than "9" is shown as "Declaración", including an empty one.
            return texto == QLatin1String("9") ? QStringLiteral("Boleta") : QStringLiteral("Declaración");
        default:
            return valor;
        }
    }
};

} // namespace

frmModFor::frmModFor(ContextoExp& contexto, BarradeEstadoQYV& barra, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), barra_(barra)
{
    setObjectName(QStringLiteral("frmModFor"));
    setModal(true);

    auto* capa = new QVBoxLayout(this);
    auto* fradecreg = new QGroupBox(QStringLiteral("Declaraciones Registradas"), this);
    fradecreg->setObjectName(QStringLiteral("fradecreg"));
    auto* marco = new QVBoxLayout(fradecreg);
    Label1_ = new QLabel(fradecreg);
    Label1_->setObjectName(QStringLiteral("Label1_0"));
    marco->addWidget(Label1_);
    GrdContrib_ = new ui::Grid(fradecreg);
    GrdContrib_->setObjectName(QStringLiteral("GrdContrib"));
    // The grid gets its accessible name from its frame, "Declaraciones Registradas".
    ui::nameByFrame(*GrdContrib_);
    GrdContrib_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdContrib_->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdContrib_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdContrib_->verticalHeader()->hide();
    // The proxy is installed empty here; CargaGrillaRegistro gives it the data control's model as
    // its source once the query has run.
    GrdContrib_->setModel(new VistaLista(GrdContrib_));
    GrdContrib_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The filter lets eventFilter take Return and Enter on the grid as Aceptar.
    GrdContrib_->installEventFilter(this);
    marco->addWidget(GrdContrib_, 1);
    capa->addWidget(fradecreg, 1);
    Dta1_ = new controls::DataControl(this);
    Dta1_->setObjectName(QStringLiteral("Dta1"));

    auto* botones = new QHBoxLayout;
    // Labels that only carry access keys, to the buttons of their caption:
    // shown (so their keys work) but taking no room, their text never drawn.
    // They sit apart from the buttons, so a reader does not hear a button
    // labelled by a caption it does not show ("Abrir" for "Modificar").
    auto* teclas = new QWidget(this);
    teclas->setObjectName(QStringLiteral("teclas"));
    // A zero-size holder keeps the key labels shown, so their mnemonics stay active, while taking
    // no place in the button row.
    teclas->setFixedSize(0, 0);
    LblAbrir_ = new QLabel(teclas);
    LblAbrir_->setObjectName(QStringLiteral("LblAbrir"));
    LblSalir_ = new QLabel(QStringLiteral("&Salir"), teclas);
    LblSalir_->setObjectName(QStringLiteral("LblSalir"));
    for (QLabel* etiqueta : {LblAbrir_, LblSalir_})
        etiqueta->setFixedSize(0, 0);
    botones->addWidget(teclas);
    botones->addStretch();
    for (int indice = 0; indice < 2; ++indice) {
        cmdOpciones_[indice] = new QPushButton(indice == 0 ? QStringLiteral("&Aceptar") : QStringLiteral("&Salir"), this);
        cmdOpciones_[indice]->setObjectName(QStringLiteral("cmdOpciones_%1").arg(indice));
        // With auto-default off, Enter does not fall to a button; in the grid it is handled by
        // eventFilter.
        cmdOpciones_[indice]->setAutoDefault(false);
        botones->addWidget(cmdOpciones_[indice]);
        connect(cmdOpciones_[indice], &QPushButton::clicked, this, [this, indice] {
            // The click runs through ModFuncionesGenerales::Protegido, as the double-click, Enter
            // and activation handlers also do.
            ModFuncionesGenerales::Protegido(contexto_, [this, indice] { cmdOpciones_Click(indice); });
        });
    }
    // Through the buddies, the labels' access keys reach the buttons whose captions Form_Load sets
    // by mode.
    LblAbrir_->setBuddy(cmdOpciones_[0]);
    LblSalir_->setBuddy(cmdOpciones_[1]);
    capa->addLayout(botones);

    connect(GrdContrib_, &QTableView::doubleClicked, this,
            [this] { ModFuncionesGenerales::Protegido(contexto_, [this] { Acepta(); }); });
}

void frmModFor::Form_Load()
{
    // Mode 3 is deletion; every other mode shows the texts for modifying.
    const bool elimina = contexto_.nModo == 3;
    setWindowTitle(elimina ? QStringLiteral("Eliminar Formularios") : QStringLiteral("Modificar Formulario"));
    Label1_->setText(elimina ? QStringLiteral("Seleccione la Declaración que desea eliminar :")
                             : QStringLiteral("Seleccione la Declaración  que desea modificar :"));
    cmdOpciones_[0]->setText(elimina ? QStringLiteral("&Eliminar") : QStringLiteral("&Modificar"));
    LblAbrir_->setText(elimina ? QStringLiteral("&Eliminar") : QStringLiteral("&Abrir"));
    // The list is bound before the header is set up, so that the column sections exist when their
    // resize modes are applied.
    CargaGrillaRegistro();
    // Sizes are kept in twips and turned into pixels by dividing by
    // ModFuncionesGenerales::TwipsPorPixel.
    const auto twips = [](int t) { return t / ModFuncionesGenerales::TwipsPorPixel; };
    // The name takes what the other columns leave of the grid's width.
    GrdContrib_->setMinimumWidth(twips(7695));
    QHeaderView* cabecera = GrdContrib_->horizontalHeader();
    cabecera->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except Nombre, which stretches into the rest of the width.
    cabecera->setSectionResizeMode(Nombre, QHeaderView::Stretch);
    // Rows are six pixels taller than a line of the grid's font.
    GrdContrib_->verticalHeader()->setDefaultSectionSize(GrdContrib_->fontMetrics().height() + 6);
    resize(twips(8475), twips(4455));
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget(), *this);
}

void frmModFor::CargaGrillaRegistro()
{
    // The eight selected columns must stay in the order of the Columna enum, because VistaLista
    // and setColumnHidden address them by index. PERIODO is turned from "201710" into "102017".
    SentenciaSQL sql{
        QStringLiteral("SELECT A.DOC_ID_D, B.NOMBRE, substr(A.PERIODO, 5, 2) || substr(A.PERIODO, 1, 4) AS PERIODO, "
                       "A.FORMULARIO, A.ESTADO, A.PERIODO AS PERIODO_CAB, "
                       "substr(A.PERIODO, 5, 2) || substr(A.PERIODO, 1, 4) AS PERIODOf, A.SEMANA "
                       "FROM CAB AS A JOIN CONT AS B ON A.TIP_DOC_D = B.TIP_DOC_D AND A.DOC_ID_D = B.DOC_ID_D "
                       "WHERE A.FORMULARIO = ?"),
        {Formulario}};
    // A user type other than "0" sees only the declarants registered under the active user, who is
    // bound as a second parameter.
    if (ModFuncionesGenerales::GetTipoUsuario(contexto_) != QLatin1String("0")) {
        sql.texto += QStringLiteral(" AND B.USUARIO = ?");
        sql.parametros << contexto_.UsuarioActivo;
    }
    // Within each RUC the newest period comes first; a period's entries are ordered by form and
    // then by week.
    sql.texto += QStringLiteral(" ORDER BY A.DOC_ID_D ASC, A.PERIODO DESC, A.FORMULARIO ASC, A.SEMANA ASC");
    ModFuncionesGenerales::Conecta_Adodc(contexto_, sql, *Dta1_);
    Dta1_->model()->setCaptions({QStringLiteral("RUC"), QStringLiteral("Razón Social"), QStringLiteral("Período"),
                                 QStringLiteral("Formulario"), QStringLiteral("Estado"), QString(), QString(),
                                 QStringLiteral("Tipo")});
    // The cast holds because the constructor installed a VistaLista.
    auto* vista = static_cast<QIdentityProxyModel*>(GrdContrib_->model());
    // The source is set and the row signal is connected only once. Later requeries that keep the
    // same model therefore do not add a second handler, which would run GrdContrib_RowColChange
    // twice for each move.
    if (vista->sourceModel() != Dta1_->model()) {
        vista->setSourceModel(Dta1_->model());
        connect(GrdContrib_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& actual) {
                    if (!actual.isValid())
                        return;
                    // The record set is moved before GrdContrib_RowColChange runs, because that
                    // method reads the row through Celda.
                    Dta1_->recordset().setPosition(actual.row());
                    GrdContrib_RowColChange();
                });
    }
    // PeriodoCab and PeriodoF are kept in the record set for reading but are not shown.
    GrdContrib_->setColumnHidden(PeriodoCab, true);
    GrdContrib_->setColumnHidden(PeriodoF, true);
    QApplication::restoreOverrideCursor();
}

QString frmModFor::Celda(const char* columna) const
{
    const db::Recordset& filas = Dta1_->recordset();
    // With no current record, for example on an empty list, every column reads as an empty string.
    if (filas.eof() || filas.bof())
        return {};
    return db::Recordset::textOf(filas.value(QLatin1String(columna)));
}

void frmModFor::Muestra_Barra()
{
    const QString periodo = Celda("PERIODO");
    barra_.setNumDoc(Celda("DOC_ID_D"));
    barra_.setRazonSocial(Celda("NOMBRE"));
    // An empty period stays empty instead of showing a bare "/"; "102017" shows as "10/2017".
    barra_.setPeriodo_Ejercicio(periodo.isEmpty() ? QString() : periodo.left(2) + QLatin1Char('/') + periodo.right(4));
    barra_.setFormulario(Celda("FORMULARIO"));
}

void frmModFor::GrdContrib_RowColChange()
{
    Muestra_Barra();
    const QString periodo = Celda("PERIODO");
    contexto_.sRuc = Celda("DOC_ID_D").trimmed();
    // The list's "MMYYYY" is turned back into the stored "YYYYMM": "102017" gives "2017" + "10" =
    // "201710".
    contexto_.sPeriodo = periodo.right(4) + periodo.left(2);
    contexto_.sRazonSocial = Celda("NOMBRE").trimmed();
}

void frmModFor::Vuelve(int fila)
{
    db::Recordset& filas = Dta1_->recordset();
    if (filas.isEmpty() || fila < 0)
        return;
    // The row is clamped to the last record. After the last of 5 rows (row 4) is deleted, 4 rows
    // remain and row 3 is selected.
    fila = std::min(fila, filas.recordCount() - 1);
    GrdContrib_->selectRow(fila);
    // The selection alone may not report a row change, so the position is also set directly, which
    // keeps Celda in step.
    filas.setPosition(fila);
}

// The list is read again each time it comes back, at the row it stood on.
void frmModFor::Form_Activate()
{
    // The grid is disabled while Acepta has the declaration window open. Activations in that time
    // therefore neither requery the list nor move its row, and Acepta restores the row itself
    // afterwards.
    if (!GrdContrib_->isEnabled())
        return;
    const db::Recordset& filas = Dta1_->recordset();
    // The row is taken before the requery, which resets the record set's position; with no current
    // record it falls back to the first row.
    const int fila = filas.eof() || filas.bof() ? 0 : filas.position();
    CargaGrillaRegistro();
    Vuelve(fila);
    GrdContrib_->setFocus();
    Muestra_Barra();
}

void frmModFor::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Form_Activate runs each time the dialog becomes the active window, not only when it is first
    // shown.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ModFuncionesGenerales::Protegido(contexto_, [this] { Form_Activate(); });
}

void frmModFor::cmdOpciones_Click(int Index)
{
    if (Index == 0)
        Acepta();
    else
        close();
}

void frmModFor::Acepta()
{
    const QString periodo = Celda("PERIODO");
    contexto_.sRuc = Celda("DOC_ID_D").trimmed();
    contexto_.sPeriodo = periodo.right(4) + periodo.left(2);
    contexto_.sRazonSocial = Celda("NOMBRE").trimmed();
    // The week is kept so that the declaration window opens the right entry among those of the
    // same period.
    contexto_.nSemana = Celda("SEMANA").trimmed().toInt();
    const db::Recordset& filas = Dta1_->recordset();
    if (filas.eof() || filas.bof())
        return;
    if (contexto_.nModo != 3) {
        const int fila = filas.position();
        // The mode is switched to 2 for the declaration window, and it stays 2 after the window
        // closes.
        contexto_.nModo = 2;
        // The grid is disabled around the modal window so that the activation handler leaves the
        // list alone; it is then re-enabled and brought back to the row that was open.
        GrdContrib_->setEnabled(false);
        Abre_Declaracion();
        GrdContrib_->setEnabled(true);
        Vuelve(fila);
        return;
    }
    Elimina_Declaracion(Celda("DOC_ID_D"), Celda("FORMULARIO"));
}

void frmModFor::Abre_Declaracion()
{
    frm463 declaracion(contexto_, barra_, this);
    if (declaracion.Form_Load())
        ui::showModal(declaracion);
}

void frmModFor::Elimina_Declaracion(const QString& ruc, const QString& formulario)
{
    // The first of two confirmations; cancelling either one deletes nothing and returns focus to
    // the grid.
    if (ui::MsgBox(QStringLiteral("Se eliminarán todos los registros de la declaración "), ui::Buttons::OkCancel,
                   ui::Icon::Exclamation, QStringLiteral("Eliminar Formulario"), 2)
        != ui::Answer::Ok) {
        GrdContrib_->setFocus();
        return;
    }
    if (ui::MsgBox(QStringLiteral("¿Confirma que va a eliminar la declaración?"), ui::Buttons::YesNo,
                   ui::Icon::Question, windowTitle(), 2)
        != ui::Answer::Yes) {
        GrdContrib_->setFocus();
        return;
    }
    // The row is kept so that after the requery the selection lands on the same place, or on the
    // new last row.
    const int fila = Dta1_->recordset().position();
    {
        // All of it or nothing: a declaration half deleted would drop out of
        // the list with its form rows left behind.
        db::Transaction transaccion(contexto_.Conexion);
        // EnTransaccion is true only while the deletes run inside the transaction.
        contexto_.EnTransaccion = true;
        bool hecho = true;
        for (const char* tabla : Tablas)
            hecho = hecho && BorraTabla(QLatin1String(tabla), ruc, contexto_.sPeriodo, formulario);
        for (const char* tabla : Tablas13)
            hecho = hecho && BorraTabla13(QLatin1String(tabla), ruc, contexto_.sPeriodo, formulario);
        if (hecho)
            transaccion.commit();
        contexto_.EnTransaccion = false;
    }
    // The list is read again, so that a deleted declaration drops out of it.
    CargaGrillaRegistro();
    Vuelve(fila);
    GrdContrib_->setFocus();
}

bool frmModFor::BorraTabla(const QString& tabla, const QString& ruc, const QString& periodo, const QString& formulario)
{
    // The table name is quoted as an identifier, and the RUC, period and form are bound as
    // parameters.
    return ModFuncionesGenerales::Ejecuta_SQL(contexto_,
                                              QStringLiteral("DELETE FROM ") + db::Connection::quoteIdentifier(tabla)
                                                  + QStringLiteral(" WHERE DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?"),
                                              {ruc, periodo, formulario});
}

bool frmModFor::BorraTabla13(const QString& tabla, const QString& ruc, const QString& periodo, const QString& formulario)
{
    return ModFuncionesGenerales::Ejecuta_SQL(
        contexto_,
        QStringLiteral("DELETE FROM ") + db::Connection::quoteIdentifier(tabla)
            + QStringLiteral(" WHERE num_doc_id_d = ? AND per_declaracion = ? AND cod_formulario = ?"),
        {ruc, periodo, formulario});
}

void frmModFor::Form_Unload()
{
    // The status bar is cleared once, even if done is reached more than once.
    if (descargada_)
        return;
    descargada_ = true;
    barra_.setNumDoc(QString());
    barra_.setRazonSocial(QString());
    barra_.setPeriodo_Ejercicio(QString());
    barra_.setFormulario(QString());
}

// Accept, reject, close() and Escape all end here, so Form_Unload runs however the dialog is left.
void frmModFor::done(int resultado)
{
    Form_Unload();
    QDialog::done(resultado);
}

bool frmModFor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == GrdContrib_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ModFuncionesGenerales::Protegido(contexto_, [this] { Acepta(); });
            // Returning true consumes the key, so the grid does not also act on it by moving to
            // another row.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
