/*
 * Lists the registered declarations of form 0463 and prints or previews the chosen one as its
 * declaration, its annexes or both. The constructor builds the list, the options, the annex boxes
 * and the buttons, and binds the grid's data control to the context's connection; Form_Load then
 * sets the statement, which shows only the active user's taxpayers unless the user type is "0".
 * Moving through the list copies the row's keys into the context and the status bar. Printing
 * loads the row's boxes from DET into the context, writes the report to a spool file and then
 * previews it or sends it to print.
 */
#include "frmImprimir.h"

#include "BarradeEstadoQYV.h"
#include "Catalogos.h"
#include "ImpRepAnexos.h"
#include "ImpRepExp.h"
#include "ModObjetos.h"
#include "Spool.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "ui/ControlNames.h"
#include "ui/Grid.h"
#include "ui/GridDelegate.h"
#include "values/Values.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Imprimir ");
const QString Formulario = QStringLiteral("0463");
// Printing with only "Anexo" checked uses CodigoAnexos; the other two options use this code.
const QString CodigoDeclaracion = QStringLiteral("CDP013");
const QString CodigoAnexos = QStringLiteral("CDP014");
const QString Impresora = QStringLiteral("xx");

// The list's columns, in the order of its statement.
enum Col { ColRuc, ColNombre, ColPeriodo, ColPeriodoF, ColFormulario, ColEstado, ColRectifica, ColSemana };

// One caption per Col value, in the same order; the first "Período" is for PERIODO, which
// Form_Load hides, so only the MMYYYY copy shows.
const QStringList Encabezados = {QStringLiteral("RUC"),        QStringLiteral("Razón Social"),
                                 QStringLiteral("Período"),    QStringLiteral("Período"),
                                 QStringLiteral("Formulario"), QStringLiteral("Estado"),
                                 QStringLiteral("Rectifica"),  QStringLiteral("Tipo")};

// Boxes 721 and 722 (version and signature) are never printed; the table
// has no place for 701 to 729 either, so none of them is loaded.
constexpr int UltimaCasillaBaja = 700;

// How the grid shows the period ("MM/YYYY"), the rectification and the week.
class Presentacion : public ui::GridDelegate {
public:
    using ui::GridDelegate::GridDelegate;
    // displayText receives no index, so each instance is told its column through setColumna; for
    // ColPeriodoF a six-character "MMYYYY" text becomes "MM/YYYY".
    QString displayText(const QVariant& valor, const QLocale& locale) const override
    {
        const QString texto = valor.toString();
        switch (columna_) {
        case ColPeriodoF: return texto.left(2) + u'/' + texto.mid(2);
        // Only the text "1" reads SI; anything else, empty included, reads NO.
        case ColRectifica: return texto == QLatin1String("1") ? QStringLiteral("SI") : QStringLiteral("NO");
        // Only a SEMANA of "9" reads "Boleta"; every other value reads "Declaración".
        case ColSemana: return texto == QLatin1String("9") ? QStringLiteral("Boleta") : QStringLiteral("Declaración");
        default: return ui::GridDelegate::displayText(valor, locale);
        }
    }
    void setColumna(int columna) { columna_ = columna; }

private:
    // -1 until setColumna is called, which keeps the base display.
    int columna_ = -1;
};

// The double click and Enter in the list preview.
class Teclas : public QObject {
public:
    Teclas(QObject* parent, std::function<void()> accion) : QObject(parent), accion_(std::move(accion)) {}
    // Return and Enter run the action and are consumed, so the grid never handles them; every
    // other event goes on to the base filter.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                accion_();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> accion_;
};

} // namespace

frmImprimir::frmImprimir(ContextoExp& contexto, BarradeEstadoQYV& barra, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), barra_(barra)
{
    setObjectName(QStringLiteral("frmImprimir"));
    setWindowTitle(Titulo);

    auto* Frame2 = new QGroupBox(QStringLiteral("Declaraciones registradas"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Dta1_ = new controls::DataControl(this);
    Dta1_->setObjectName(QStringLiteral("Dta1"));
    // The connection is set once here; Form_Load only supplies the statement and its values.
    Dta1_->setConnection(&contexto_.Conexion);
    GrdContrib_ = new ui::Grid(Frame2);
    GrdContrib_->setObjectName(QStringLiteral("GrdContrib"));
    ui::nameByFrame(*GrdContrib_);
    GrdContrib_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdContrib_->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdContrib_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are four pixels taller than the font.
    GrdContrib_->verticalHeader()->setDefaultSectionSize(GrdContrib_->fontMetrics().height() + 4);
    GrdContrib_->horizontalHeader()->setStretchLastSection(true);
    Dta1_->attach(GrdContrib_);
    Dta1_->model()->setCaptions(Encabezados);
    // One delegate per formatted column, since each holds its own column.
    for (int columna : {ColPeriodoF, ColRectifica, ColSemana}) {
        auto* presentacion = new Presentacion(GrdContrib_);
        presentacion->setColumna(columna);
        GrdContrib_->setItemDelegateForColumn(columna, presentacion);
    }
    // The selection model exists only after attach has given the grid its model, so this
    // connection must follow Dta1_->attach.
    connect(GrdContrib_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) { Fila_Cambiada(actual.row()); });
    // A double click and Enter (through Teclas) both act as the Preliminar button.
    connect(GrdContrib_, &QTableView::doubleClicked, this, [this] { CmdImprimir_Click(Preliminar); });
    GrdContrib_->installEventFilter(new Teclas(this, [this] { CmdImprimir_Click(Preliminar); }));
    auto* enLista = new QVBoxLayout(Frame2);
    enLista->addWidget(GrdContrib_);

    auto* Frame4 = new QGroupBox(QStringLiteral("Opciones"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* enOpciones = new QVBoxLayout(Frame4);
    const char* opciones[] = {"Declaración", "Anexo", "Declaración y anexo"};
    for (int i = 0; i < 3; ++i) {
        OptImp_[std::size_t(i)] = new QRadioButton(QString::fromUtf8(opciones[i]), Frame4);
        OptImp_[std::size_t(i)]->setObjectName(QStringLiteral("OptImp_%1").arg(i));
        connect(OptImp_[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { OptImp_Click(i); });
        enOpciones->addWidget(OptImp_[std::size_t(i)]);
    }
    enOpciones->addStretch();
    // Declaración is checked from the start, which matches the annex boxes being created disabled.
    OptImp_[Declaracion]->setChecked(true);

    auto* Frame5 = new QGroupBox(QStringLiteral("Anexo"), this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* enAnexos = new QGridLayout(Frame5);
    const QList<ImpRep::DefinicionAnexo>& anexos = ImpRep::Anexos();
    // One box per slot of chkAnexos_, captioned from ImpRep::Anexos(), which must have at least as
    // many entries; they fill five rows and then start a column, so box 7 goes to row 2, column 1.
    for (int i = 0; i < int(chkAnexos_.size()); ++i) {
        auto* casilla = new QCheckBox(anexos[i].casilla, Frame5);
        casilla->setObjectName(QStringLiteral("chkAnexos_%1").arg(i));
        casilla->setEnabled(false);
        enAnexos->addWidget(casilla, i % 5, i / 5);
        chkAnexos_[std::size_t(i)] = casilla;
    }

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    const char* leyendas[] = {"&Preliminar", "&Imprimir", "&Salir"};
    for (int i = 0; i < 3; ++i) {
        auto* boton = new QPushButton(QString::fromUtf8(leyendas[i]), this);
        boton->setObjectName(QStringLiteral("CmdImprimir_%1").arg(i));
        // Without auto-default, Enter in the list does not press one of these buttons.
        boton->setAutoDefault(false);
        connect(boton, &QPushButton::clicked, this, [this, i] { CmdImprimir_Click(i); });
        botones->addWidget(boton);
    }

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame4);
    arriba->addWidget(Frame5, 1);
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame2, 1);
    ventana->addLayout(arriba);
    ventana->addLayout(botones);
    // The window is fixed at the larger of its designed size (converted from twips) and what its
    // layout needs.
    setFixedSize(qMax(9600 / ModFuncionesGenerales::TwipsPorPixel, sizeHint().width()),
                 qMax(6600 / ModFuncionesGenerales::TwipsPorPixel, sizeHint().height()));
    if (parent)
        ModFuncionesGenerales::Centra_Formulario(*parent, *this);
}

void frmImprimir::Form_Load()
{
    // The computed PERIODOf puts characters 5–6 of PERIODO before characters 1–4, so a YYYYMM
    // period reads MMYYYY for the grid and the status bar.
    QString sentencia = QStringLiteral(
        "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, substr(A.PERIODO, 5, 2) || substr(A.PERIODO, 1, 4) AS PERIODOf, "
        "A.FORMULARIO, A.ESTADO, A.RECTIFICA, A.SEMANA FROM CAB AS A INNER JOIN CONT AS B "
        "ON A.DOC_ID_D = B.DOC_ID_D WHERE A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.FORMULARIO = ?");
    QVariantList valores{Formulario};
    // Any user type but "0" adds a second parameter that limits the list to the active user's
    // taxpayers.
    if (ModFuncionesGenerales::GetTipoUsuario(contexto_) != QLatin1String("0")) {
        sentencia += QStringLiteral(" AND B.USUARIO = ?");
        valores << contexto_.UsuarioActivo;
    }
    sentencia += QStringLiteral(" ORDER BY A.DOC_ID_D ASC, A.PERIODO DESC");
    Dta1_->setRecordSource(sentencia, valores);
    // Form_Activate runs the query, so the columns exist before they are hidden and sized below.
    Form_Activate();
    for (int columna : {ColPeriodo, ColEstado})
        GrdContrib_->setColumnHidden(columna, true);
    GrdContrib_->setColumnWidth(ColNombre, 4000 / ModFuncionesGenerales::TwipsPorPixel);
    GrdContrib_->setColumnWidth(ColPeriodoF, 800 / ModFuncionesGenerales::TwipsPorPixel);
}

// Requeries the list, selects its first row and shows that row on the status bar; Imprime calls it
// again after a preview.
void frmImprimir::Form_Activate()
{
    Dta1_->refresh();
    Fija_Fila(0);
    GrdContrib_->setFocus();
    Muestra_En_Barra(0);
}

void frmImprimir::Fija_Fila(int fila)
{
    // An empty list or an index outside it changes nothing.
    if (Dta1_->recordset().recordCount() <= fila || fila < 0)
        return;
    GrdContrib_->setCurrentIndex(Dta1_->model()->index(fila, ColRuc));
    // The recordset's position follows the grid's current row.
    Dta1_->recordset().setPosition(fila);
}

// Finds the column in the recordset by name, so hiding or moving grid columns does not change what
// it reads.
QString frmImprimir::Celda(int fila, const char* columna) const
{
    const db::Recordset& lista = Dta1_->recordset();
    return db::Recordset::textOf(lista.valueAt(fila, lista.indexOf(QString::fromLatin1(columna))));
}

void frmImprimir::Muestra_En_Barra(int fila)
{
    if (fila < 0 || fila >= Dta1_->recordset().recordCount())
        return;
    const QString periodo = Celda(fila, "PERIODOf");
    barra_.setNumDoc(Celda(fila, "DOC_ID_D"));
    barra_.setRazonSocial(Celda(fila, "NOMBRE"));
    barra_.setFormulario(Celda(fila, "FORMULARIO"));
    barra_.setPeriodo_Ejercicio(periodo.left(2) + u'/' + periodo.mid(2));
}

void frmImprimir::Fila_Cambiada(int fila)
{
    if (fila < 0 || fila >= Dta1_->recordset().recordCount())
        return;
    Muestra_En_Barra(fila);
    // An empty SEMANA is stored as week 0.
    contexto_.sRuc = vb::Trim(Celda(fila, "DOC_ID_D"));
    contexto_.sPeriodo = Celda(fila, "PERIODO");
    contexto_.sRazonSocial = vb::Trim(Celda(fila, "NOMBRE"));
    const QString semana = vb::Trim(Celda(fila, "SEMANA"));
    contexto_.nSemana = semana.isEmpty() ? 0 : semana.toInt();
}

void frmImprimir::OptImp_Click(int Index)
{
    // With declaration only, every annex box is disabled and also unchecked, so a check left over
    // from before is not printed.
    for (QCheckBox* casilla : chkAnexos_) {
        casilla->setEnabled(Index != Declaracion);
        if (Index == Declaracion)
            casilla->setChecked(false);
    }
}

void frmImprimir::CmdImprimir_Click(int Index)
{
    switch (Index) {
    case Preliminar: Imprime(true); break;
    case Imprimir: Imprime(false); break;
    case Salir: close(); break;
    default: break;
    }
}

void frmImprimir::Imprime(bool previa)
{
    // The boxes are copied into AnexosElegidos before the check below, so even a refused request
    // updates the context.
    bool algunAnexo = false;
    for (std::size_t i = 0; i < chkAnexos_.size(); ++i) {
        contexto_.AnexosElegidos[i] = chkAnexos_[i]->isChecked();
        algunAnexo = algunAnexo || contexto_.AnexosElegidos[i];
    }
    // With "Anexo" or "Declaración y anexo" chosen, at least one annex box must be checked.
    if (!OptImp_[Declaracion]->isChecked() && !algunAnexo) {
        Utilidades::Muestra_Mensaje(QStringLiteral("Debe seleccionar algún anexo"), QStringLiteral("Error"));
        return;
    }
    db::Recordset& lista = Dta1_->recordset();
    if (lista.isEmpty())
        return;
    // Without a current row, the first row is printed.
    const int fila = GrdContrib_->currentIndex().isValid() ? GrdContrib_->currentIndex().row() : 0;

    contexto_.sRuc = vb::Trim(Celda(fila, "DOC_ID_D"));
    contexto_.sPeriodo = Celda(fila, "PERIODO");
    contexto_.sRazonSocial = Celda(fila, "NOMBRE");
    contexto_.nSemana = vb::Trim(Celda(fila, "SEMANA")).toInt();
    contexto_.sNumeroOrden.clear();
    contexto_.sNumeroControl.clear();
    contexto_.sCorrelativoEnvio.clear();
    // CargarCasillas queries by sRuc, sPeriodo and nSemana, so it must come after they are set
    // above.
    CargarCasillas(contexto_);
    contexto_.bImprimeFormulario = !OptImp_[Anexo]->isChecked();
    contexto_.Reporte.iTipoReporte = ImpRep::TipoDeclaracion;
    contexto_.Reporte.sSalida = ImpLinea::SalidaArchivo;

    ModFuncionesGenerales::RegistroSpool registro = ModFuncionesGenerales::Get_ArchivoSpool(
        contexto_, OptImp_[Anexo]->isChecked() ? CodigoAnexos : CodigoDeclaracion, 6, contexto_.sRuc);
    // The name and path are read before registro is moved into Imprime_Reporte.
    const QString archivo = registro.archivo();
    contexto_.Reporte.sArchivoReporte = registro.rutaArchivo();

    if (!previa) {
        // The whole report, whatever range an earlier preview left.
        contexto_.Rango.bRangoHojas = false;
        if (ImpRep::Imprime_Reporte(contexto_, QString(), std::move(registro)))
            ModObjetos::Muestra_Reporte(contexto_, contexto_.Rango, archivo, Impresora);
        return;
    }
    bool escrito = false;
    {
        // The wait cursor lasts only while the report is written and is gone before the preview
        // shows.
        const ModFuncionesGenerales::CursorEspera espera;
        escrito = ImpRep::Imprime_Reporte(contexto_, QString(), std::move(registro));
    }
    if (!escrito)
        return;
    ModObjetos::Presenta_Reporte(contexto_, contexto_.Rango, archivo, contexto_.Reporte.iContHoja);
    // The refresh returns the list to row 0, so the printed row is selected again afterwards.
    Form_Activate();
    Fija_Fila(fila);
}

void frmImprimir::BorraArray(ContextoExp& contexto)
{
    contexto.Casillas.fill(QString());
    contexto.CasillasAltas.fill(QString());
    // A declaration without box 508 prints no refund answer left from the last.
    contexto.sOpcionDevolucion.clear();
}

void frmImprimir::CargarCasillas(ContextoExp& contexto)
{
    BorraArray(contexto);
    // Loads every box stored for the declaration that the context's RUC, period and week identify.
    const db::Recordset casillas = contexto.Conexion.query(
        QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? "
                       "AND FORMULARIO = ? AND SEMANA = ?"),
        {contexto.sRuc, contexto.sPeriodo, Formulario, contexto.nSemana});
    for (int i = 0; i < casillas.recordCount(); ++i) {
        const int numero = int(vb::Val(db::Recordset::textOf(casillas.valueAt(i, 0))));
        const QString valor = db::Recordset::textOf(casillas.valueAt(i, 1));
        // Boxes PrimeraCasillaAlta to 999 go to CasillasAltas from index 0; boxes 1 to 700 go to
        // Casillas at the box number minus one, so box 508 lands in Casillas[507]; any other
        // number is skipped.
        if (numero >= ContextoExp::PrimeraCasillaAlta && numero <= 999) {
            contexto.CasillasAltas[std::size_t(numero - ContextoExp::PrimeraCasillaAlta)] = valor;
        } else if (numero >= 1 && numero <= UltimaCasillaBaja) {
            contexto.Casillas[std::size_t(numero - 1)] = valor;
            if (numero == 508) {
                // Any other value of box 508 leaves sOpcionDevolucion as BorraArray cleared it.
                if (valor == QLatin1String("0"))
                    contexto.sOpcionDevolucion = QStringLiteral("Devolución");
                else if (valor == QLatin1String("1"))
                    contexto.sOpcionDevolucion = QStringLiteral("Compensación");
                else if (valor == QLatin1String("2"))
                    contexto.sOpcionDevolucion = QStringLiteral("Devol. y Compens.");
            }
        }
    }
}
