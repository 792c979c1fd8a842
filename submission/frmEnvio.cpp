/*
 * A fixed-size dialog lists each declarant that has declarations once, and opens the chosen one's
 * declarations in a preparation window. Form_Load must run after construction: it fills the data
 * control from Sentencia_Lista, enables the grid only when rows came back, and stores in the
 * shared context the form codes that catalogue 880 marks as in force today. Accept, by button or
 * double click, first checks that the data control stands on a row. Every close that goes through
 * done shuts the context's connection first.
 */
#include "frmEnvio.h"

#include "Catalogos.h"
#include "FrmPreparaEnvio.h"
#include "Main000.h"
#include "ModFuncionesGenerales.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "controls/DataControl.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString Titulo = QStringLiteral("Generar Declaraciones para KERVO - Seleccionar Declarante");
const QStringList Columnas = {QStringLiteral("Tipo Doc."), QStringLiteral("Tip_doc_d"), QStringLiteral("Nro. Doc"),
                              QStringLiteral("Nombre o Razón Social")};
// Only the first three columns get a width; the name column takes the rest because the last
// section stretches.
const int AnchosColumna[] = {90, 70, 110};

const QString CatalogoTiposDocumento = QStringLiteral("044");
const QString CatalogoFormularios = QStringLiteral("880");
const QString Administrador = QStringLiteral("0");

// Sizes are given in twips and turned into pixels by integer division with the shared ratio.
constexpr int Ancho = 9300 / ModFuncionesGenerales::TwipsPorPixel;
constexpr int Alto = 4500 / ModFuncionesGenerales::TwipsPorPixel;

} // namespace

frmEnvio::frmEnvio(ContextoPakrun& contexto, QWidget* parent)
    : QDialog(parent), contexto_(contexto)
{
    setObjectName(QStringLiteral("frmEnvio"));
    setWindowTitle(Titulo);
    // Only a title bar is shown, with no close, minimise or maximise buttons, so the dialog is
    // left through Salir or a close that reaches done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Ancho, Alto);
    Construye_Controles();
}

void frmEnvio::Construye_Controles()
{
    fraDeclarantes = new QGroupBox(QStringLiteral("Declarantes Registrados"), this);
    fraDeclarantes->setObjectName(QStringLiteral("fraDeclarantes"));
    Label1 = new QLabel(QStringLiteral("Seleccione el (los) declarante (s) cuyas declaraciones desea enviar :"),
                        fraDeclarantes);
    Label1->setObjectName(QStringLiteral("Label1"));

    DtaEnvio = new controls::DataControl(this);
    DtaEnvio->setObjectName(QStringLiteral("DtaEnvio"));
    DtaEnvio->model()->setCaptions(Columnas);

    GrdContrib = new ui::Grid(fraDeclarantes);
    ui::nameByFrame(*GrdContrib);
    GrdContrib->setObjectName(QStringLiteral("GrdContrib"));
    GrdContrib->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdContrib->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdContrib->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdContrib->horizontalHeader()->setStretchLastSection(true);
    DtaEnvio->attach(GrdContrib);
    // A double click acts as Aceptar, so it gets the same check for a current row.
    connect(GrdContrib, &QTableView::doubleClicked, this, [this] { cmdAccion_Click(Aceptar); });

    auto* marco = new QVBoxLayout(fraDeclarantes);
    marco->addWidget(Label1);
    marco->addWidget(GrdContrib);

    const char* nombres[] = {"&Aceptar", "&Salir"};
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // The button's index is the action passed to cmdAccion_Click, so the order of `nombres` must
    // match Aceptar and Salir.
    for (int i = 0; i < int(cmdAccion.size()); ++i) {
        cmdAccion[i] = new QPushButton(QString::fromUtf8(nombres[i]), this);
        cmdAccion[i]->setObjectName(QStringLiteral("cmdAccion_%1").arg(i));
        // Enter does not press whichever button holds the focus.
        cmdAccion[i]->setAutoDefault(false);
        connect(cmdAccion[i], &QPushButton::clicked, this, [this, i] { cmdAccion_Click(i); });
        botones->addWidget(cmdAccion[i]);
    }

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(fraDeclarantes);
    ventana->addLayout(botones);

    // Help topics have no counterpart: F1 opens the help file.
    auto* ayuda = new QShortcut(QKeySequence::HelpContents, this);
    connect(ayuda, &QShortcut::activated, this, [this] { Main000::Muestra_Ayuda(contexto_); });
}

void frmEnvio::Form_Load()
{
    const ModFuncionesGenerales::CursorEspera espera;
    ModFuncionesGenerales::Conecta_Adodc(contexto_, Sentencia_Lista(), *DtaEnvio);
    // The grid is enabled only when the query returned rows, and the current row below is set only
    // then, since an empty model has no index 0.
    GrdContrib->setEnabled(DtaEnvio->recordset().recordCount() > 0);
    // The first row is current before the list takes the focus, as the
    // focus would make it: a reader is told the list, not first its cell.
    if (GrdContrib->isEnabled())
        GrdContrib->selectionModel()->setCurrentIndex(GrdContrib->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    for (int columna = 0; columna < int(std::size(AnchosColumna)); ++columna)
        GrdContrib->setColumnWidth(columna, AnchosColumna[columna]);
    // The result is each in-force argument followed by '-', so arguments A and B give "A-B-", and
    // nothing in force gives an empty string.
    contexto_.sObligatorios = QYVObligatorios(CatalogoFormularios);
}

// Each declarant once, however many declarations it has; a declarant whose
// document type catalogue 044 lacks is not listed.
SentenciaSQL frmEnvio::Sentencia_Lista()
{
    // Characters 32 to 43 of the catalogue row's Funcion give the type label. Its trimmed
    // Argumento, cast to an integer, is matched to Tip_doc_d, and the join with CAB keeps only
    // declarants that have declarations.
    SentenciaSQL lista{
        QStringLiteral("SELECT DISTINCT substr(Par1.Funcion, 32, 12) AS TipoDoc, CONT.Tip_doc_d, CONT.Doc_id_d, "
                       "CONT.Nombre FROM CONT, PARAM AS Par1, CAB "
                       "WHERE Par1.Numero = ? AND CAST(trim(Par1.Argumento) AS INTEGER) = CONT.Tip_doc_d "
                       "AND CAB.Tip_doc_d = CONT.Tip_doc_d AND CAB.Doc_id_d = CONT.Doc_id_d"),
        {CatalogoTiposDocumento}};
    // Other users see only declarants registered under the active user; the value is appended
    // right after its placeholder so the order stays aligned.
    if (ModFuncionesGenerales::GetTipoUsuario(contexto_) != Administrador) {
        lista.texto += QStringLiteral(" AND CONT.Usuario = ?");
        lista.parametros << contexto_.UsuarioActivo;
    }
    lista.texto += QStringLiteral(" ORDER BY CONT.Tip_doc_d, CONT.Doc_id_d");
    return lista;
}

QString frmEnvio::QYVObligatorios(const QString& catalogo)
{
    const QString hoy = sysclock::today().toString(QStringLiteral("yyyyMMdd"));
    const db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND substr(Funcion, 1, 1) = '1' "
                       "ORDER BY rowid"),
        {catalogo});
    QString vigentes;
    for (int r = 0; r < filas.recordCount(); ++r) {
        const QString funcion = db::Recordset::textOf(filas.valueAt(r, 1));
        // Funcion holds a start at characters 3 to 10 and an end at 12 to 19, both as yyyyMMdd.
        // Compared as text they order like dates, and both ends count as in force.
        if (funcion.mid(2, 8) <= hoy && hoy <= funcion.mid(11, 8))
            vigentes += db::Recordset::textOf(filas.valueAt(r, 0)) + QLatin1Char('-');
    }
    return vigentes;
}

void frmEnvio::cmdAccion_Click(int index)
{
    switch (index) {
    case Aceptar:
        if (Hay_Declarante())
            Abre_Declaraciones();
        break;
    case Salir:
        done(QDialog::Accepted);
        break;
    default:
        break;
    }
}

bool frmEnvio::Hay_Declarante() const
{
    const db::Recordset& filas = DtaEnvio->recordset();
    // Rows alone are not enough: a cursor before the first row or past the last has no current
    // declarant.
    return filas.recordCount() > 0 && !filas.eof() && !filas.bof();
}

DeclaranteElegido frmEnvio::Declarante_Actual() const
{
    const db::Recordset& filas = DtaEnvio->recordset();
    // The type is read as text and converted; text that is not a number gives 0.
    return DeclaranteElegido{filas.text(QStringLiteral("Tip_doc_d")).toInt(), filas.text(QStringLiteral("Doc_id_d")),
                             filas.text(QStringLiteral("Nombre"))};
}

// The chosen declarant's declarations open here, in a window of their own
// that starts afresh each time; the list has the focus again after it.
void frmEnvio::Abre_Declaraciones()
{
    const DeclaranteElegido declarante = Declarante_Actual();
    auto ventana = std::make_unique<FrmPreparaEnvio>(contexto_, declarante.Tip_doc_d, declarante.Doc_id_d, this);
    ventana->Form_Load();
    ui::showModal(*ventana);
    // The window is destroyed before the focus returns, so each opening builds a fresh one.
    ventana.reset();
    GrdContrib->setFocus();
}

void frmEnvio::done(int result)
{
    // The connection is closed before the dialog finishes, whether the close came from Salir or
    // elsewhere.
    Main000::Cierra_Conexion(contexto_);
    QDialog::done(result);
}
