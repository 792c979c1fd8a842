/*
 * Builds and runs the dialog for a form 0463 declaration. It has an identification page
 * (declarant, period, telephone and yes/no questions), pages of purchase vouchers and export
 * documents (DUAs, external sales, tourists), and a summary page. Form_Load empties the work
 * tables inside one transaction. It then either prepares an empty new declaration (nModo 1) or
 * copies the stored declaration's tables into the work tables and replays its stored boxes onto
 * the controls. Each question's handler enables or disables the matching page; outside loading, a
 * "No" also offers to delete the work-table rows it leaves without use. Leaving the identification
 * page first runs ValIdent, and reaching any later page locks the identification. The shared
 * ContextoExp carries RUC, name, period and week between the handlers, and done clears it together
 * with the status bar.
 */
#include "frm463.h"

#include "DUAS.h"

#include "BarradeEstadoQYV.h"
#include "CampoEntrada.h"
#include "Catalogos.h"
#include "ModGen01.h"
#include "TablasTemporales.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "controls/DataControl.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "mod_Combo.h"
#include "ui/ControlNames.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/PageGuard.h"
#include "ui/WindowExit.h"
#include "ui/TabOrder.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

#include <utility>

namespace {

// Form code used in every query of CAB and DET and shown on the status bar.
const QString Formulario = QStringLiteral("0463");
// Earliest period the identification accepts; the latest is today's date. Both bounds go to
// Utilidades::Periodo_En_Rango, and that check is skipped in mode 2.
const QString PeriodoMinimo = QStringLiteral("10/1993");

// Emptied each time the window opens, in this order.
const QStringList TablasTrabajo = {
    QStringLiteral("TMP_F0463DUA"),      QStringLiteral("TMP_F0463COMPRA"),    QStringLiteral("TMP_F0463EXPORTA"),
    QStringLiteral("TMP_F0463CARGA"),    QStringLiteral("TMP_F0463HOSPEDAJE"), QStringLiteral("TMP_RESUMEN"),
    QStringLiteral("TMP_RESUMEN1"),      QStringLiteral("TMP_F0463TURISTA"),   QStringLiteral("TMP_F0463PAQTURIST"),
    QStringLiteral("TMP_F0463EXPSER")};

// A stored declaration's form tables and the positions copied into their
// work tables.
struct Copia {
    // Stored form table the rows are read from.
    const char* definitiva;
    // Work table that receives them; Form_Load has already emptied it through TablasTrabajo.
    const char* temporal;
    // With ultima, passed unchanged to the ModGen01 loader. The entries marked nueva start at 0;
    // the others start at 4.
    int primera;
    int ultima;
    bool nueva;   // keyed num_doc_id_d, per_declaracion, cod_formulario
};
// Walked in this order by Carga_Definitivas. Entries marked nueva go through
// Carga_Tablas_Temporales13, the rest through Carga_Tablas_Temporales. TMP_F0463CARGA and
// TMP_RESUMEN are emptied on load but receive no copy.
const Copia Copias[] = {
    {"F0463DUA", "TMP_F0463DUA", 4, 7, false},
    {"F0463COMPRAS", "TMP_F0463COMPRA", 4, 5, false},
    {"F0463EXPORTA", "TMP_F0463EXPORTA", 4, 27, false},
    {"F0463HOSPED", "TMP_F0463HOSPEDAJE", 4, 18, false},
    {"F0463RESUMEN1", "TMP_RESUMEN1", 4, 11, false},
    {"F0463PAQTURISTI", "TMP_F0463PAQTURIST", 0, 17, true},
    {"F0463TURISTA", "TMP_F0463TURISTA", 0, 23, true},
    {"F0463EXPSER", "TMP_F0463EXPSER", 0, 16, true},
};

// Messages of the identification.
const QString MsgPeriodoInvalido = QStringLiteral("¡El periodo de la declaración no es válido!");
// Shown when a new declaration's period is complete but no declarant has been chosen, and focus
// then goes to the declarant list.
const QString MsgSinContribuyente = QStringLiteral("¡Debe Seleccionar un Contribuyente!");
// Used both when the period changes and in ValIdent whenever CAB already holds a header for that
// declarant, period, form and week.
const QString MsgYaExiste = QStringLiteral(
    "El formulario que desea ingresar ya existe, elija la opción Modificar formularios o corrija el periodo");

// The object name joins the name and the index, so "optAdquis" with 1 gives "optAdquis_1". The
// index is also the button's id in the group, which is what idClicked and checkedId report to the
// handlers.
QRadioButton* opcion(QButtonGroup& grupo, QWidget* padre, const QString& texto, const char* nombre, int indice)
{
    auto* boton = new QRadioButton(texto, padre);
    // The index is appended as an integer, so ids 0, 1 and 2 give the suffixes "_0", "_1" and
    // "_2".
    boton->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(indice));
    grupo.addButton(boton, indice);
    return boton;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto)
{
    // Most callers keep no pointer to the button, so its object name is the only handle on it.
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

// A list is heard by the caption of the frame it fills.
QTableView* grilla(QGroupBox* padre, const char* nombre)
{
    // The grid is created inside the frame passed in, and nameByFrame is called on it right after,
    // matching the note above.
    auto* g = new ui::Grid(padre);
    g->setObjectName(QLatin1String(nombre));
    ui::nameByFrame(*g);
    // More columns than the window is wide: the list is read by scrolling.
    g->setProperty("columnasDesplazables", true);
    // A whole row is chosen at a time, and only one, so each list has a single current record.
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // The captions keep their weight when a row is chosen: in bold they no
    // longer fit the columns sized for them.
    g->horizontalHeader()->setHighlightSections(false);
    return g;
}

// The name is optional. Only labels that the loaders fill with counts and totals get one, and the
// window finds those by that name, as Carga_DUA does with "LblCuenta_DUA".
QLabel* etiqueta(QWidget* padre, const QString& texto, const char* nombre = nullptr)
{
    auto* l = new QLabel(texto, padre);
    if (nombre)
        l->setObjectName(QLatin1String(nombre));
    return l;
}

// A yes/no question: its text over "S&i" (1) and "&No" (0).
QGroupBox* pregunta(QWidget* padre, const char* marco, const QString& titulo, const QString& texto,
                    QButtonGroup& grupo, const char* nombre)
{
    // Returns the frame. The group holds id 1 for "S&i" and id 0 for "&No", so checkedId() stays
    // -1 until one is chosen, and ValIdent reads that as an unanswered question.
    auto* caja = new QGroupBox(titulo, padre);
    caja->setObjectName(QLatin1String(marco));
    // A screen reader names the options' frame by the question they answer.
    caja->setAccessibleName(texto);
    auto* capa = new QHBoxLayout(caja);
    auto* l = etiqueta(caja, texto);
    l->setWordWrap(true);
    capa->addWidget(l, 1);
    capa->addWidget(opcion(grupo, caja, QStringLiteral("S&i"), nombre, 1));
    capa->addWidget(opcion(grupo, caja, QStringLiteral("&No"), nombre, 0));
    return caja;
}

} // namespace

// Only builds and wires the window; no data is read until Form_Load fills it.
frm463::frm463(ContextoExp& contexto, BarradeEstadoQYV& barra, QWidget* parent)
    : QDialog(parent), contexto_(contexto), barra_(barra)
{
    ui::setHoldsRecord(*this);
    ui::setEscapeStays(*this);
    setObjectName(QStringLiteral("frm463"));
    setWindowTitle(Titulo);
    // CustomizeWindowHint together with only WindowTitleHint turns off the other title-bar hints
    // Qt would add by default.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Arma_Controles();
    Disena_Grillas();
    Conecta_Eventos();
    Conecta_Comandos();
}

// ---- Layout ----

void frm463::Arma_Controles()
{
    auto* capa = new QVBoxLayout(this);
    TabExporta_ = new QTabWidget(this);
    TabExporta_->setObjectName(QStringLiteral("TabExporta"));
    // Page indexes are fixed by this order: 0 identification, 1 purchases, 2 exports, 3 summary.
    // TabExporta_Click, the question handlers and Aplica_Casillas all address the pages by these
    // numbers.
    TabExporta_->addTab(Arma_Identificacion(), QStringLiteral("Identi&ficación"));
    TabExporta_->addTab(Arma_Compras(), QStringLiteral("Comprobantes de adquisiciones"));
    TabExporta_->addTab(Arma_Exportaciones(), QStringLiteral("Documentos de exportaciones"));
    TabExporta_->addTab(Arma_Resumen(), QStringLiteral("Resumen de comprobantes"));
    // The summary stays reachable: every declaration needs it before it can
    // pass the consistency check.
    for (int tab = 1; tab <= 2; ++tab)
        TabExporta_->setTabEnabled(tab, false);
    capa->addWidget(TabExporta_, 1);
    // currentChanged reports only the new page, so tabActual_ remembers the page being left.
    // TabExporta_Click needs that old index to know whether the identification was left, and it
    // runs under ModGen01::Protegido.
    connect(TabExporta_, &QTabWidget::currentChanged, this, [this](int) {
        const int dejado = tabActual_;
        tabActual_ = TabExporta_->currentIndex();
        if (dejado != tabActual_)
            ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [&] { TabExporta_Click(dejado); });
    });
    // The identification is checked before the user's change of page, so a
    // refusal leaves the page and the focus where they are.
    ui::checkBeforeLeavingPage(*TabExporta_, [this](int desde, int) {
        // Only leaving page 0 is checked; a change from any other page passes without a check.
        bool valida = desde != 0;
        if (!valida)
            ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [&] { valida = ValIdent(QStringLiteral("1")); });
        return valida;
    });

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(boton(this, "cmdGeneral_0", QStringLiteral("&Validar")));
    QPushButton* grabar = boton(this, "cmdGeneral_1", QStringLiteral("&Grabar"));
    // Marked with ui::setSavesFields; the Validar and Salir buttons are not.
    ui::setSavesFields(*grabar);
    botones->addWidget(grabar);
    botones->addWidget(boton(this, "cmdGeneral_2", QStringLiteral("&Salir")));
    capa->addLayout(botones);
}

QWidget* frm463::Arma_Identificacion()
{
    auto* pagina = new QWidget(this);
    auto* capa = new QVBoxLayout(pagina);
    capa->setSpacing(3);

    auto* frmBasico = new QGroupBox(QStringLiteral("Datos Básicos"), pagina);
    frmBasico->setObjectName(QStringLiteral("frmBasico"));
    auto* basico = new QGridLayout(frmBasico);
    txtNumRuc_ = new QLineEdit(frmBasico);
    txtNumRuc_->setObjectName(QStringLiteral("txtNumRuc"));
    // The combo stays hidden until CargaIdent shows it for a new declaration. eventFilter watches
    // it so typed keys cannot change the declarant.
    cmbRuc_ = new QComboBox(frmBasico);
    cmbRuc_->setObjectName(QStringLiteral("cmbRuc"));
    cmbRuc_->hide();
    cmbRuc_->installEventFilter(this);
    txtRazon_ = new QLineEdit(frmBasico);
    txtRazon_->setObjectName(QStringLiteral("txtRazon"));
    mkeperiodo_ = new QLineEdit(frmBasico);
    mkeperiodo_->setObjectName(QStringLiteral("mkeperiodo"));
    // Two month digits and four year digits, with "_" as the blank. PeriodoTexto keeps the blanks,
    // which is how mkeperiodo_Change tells an unfinished period.
    mkeperiodo_->setInputMask(QStringLiteral("99/9999;_"));
    mkeperiodo_->setToolTip(QStringLiteral("mm/aaaa"));
    // Filtered so any key marks the declaration modified and Enter moves on as Tab does.
    mkeperiodo_->installEventFilter(this);
    TxtTelefono_ = new QLineEdit(frmBasico);
    TxtTelefono_->setObjectName(QStringLiteral("TxtTelefono"));
    TxtTelefono_->setMaxLength(9);
    // Digits only; Enter moves on.
    CampoEntrada::Configura(*TxtTelefono_, [](int tecla) { return tecla >= '0' && tecla <= '9' ? tecla : 0; });
    auto* lblRuc = etiqueta(frmBasico, QStringLiteral("&RUC:"));
    lblRuc->setBuddy(cmbRuc_);
    auto* lblRazon = etiqueta(frmBasico, QStringLiteral("R&azón social"));
    lblRazon->setBuddy(txtRazon_);
    auto* lblPeriodo = etiqueta(frmBasico, QStringLiteral("&Período de la declaración"));
    lblPeriodo->setBuddy(mkeperiodo_);
    // Each label before its field, the declarant and the name on rows of
    // their own: the list shows every declarant's number and name, and the
    // name box must show a whole name too.
    auto* ruc = new QHBoxLayout;
    ruc->setContentsMargins(0, 0, 0, 0);
    ruc->addWidget(txtNumRuc_);
    ruc->addWidget(cmbRuc_, 1);
    basico->addWidget(lblRuc, 0, 0);
    basico->addLayout(ruc, 0, 1, 1, 4);
    basico->addWidget(lblRazon, 1, 0);
    basico->addWidget(txtRazon_, 1, 1, 1, 4);
    basico->addWidget(lblPeriodo, 2, 0);
    basico->addWidget(mkeperiodo_, 2, 1);
    auto* lblTelefono = etiqueta(frmBasico, QStringLiteral("Teléfono"));
    ui::tieLabel(*lblTelefono, *TxtTelefono_);
    basico->addWidget(lblTelefono, 2, 3);
    basico->addWidget(TxtTelefono_, 2, 4);
    // Column 2 takes the spare width, which pushes the telephone label and box to the right end of
    // the period row.
    basico->setColumnStretch(2, 1);
    // Three rows in the room the window has for the frame.
    basico->setVerticalSpacing(2);
    capa->addWidget(frmBasico);

    auto* Frame6 = new QGroupBox(QStringLiteral("Motivo - Solicitud"), pagina);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    OptDeclara_ = new QButtonGroup(this);
    auto* motivo = new QHBoxLayout(Frame6);
    auto* fines = etiqueta(Frame6, QStringLiteral("Información de comprobantes de pago para fines de:"));
    // The options answer this line, not the frame's title: a reader hears
    // each within it, as it hears the yes/no questions' options.
    Frame6->setAccessibleName(fines->text());
    motivo->addWidget(fines);
    // Devolución is the default. The ids 0 to 2 are the values Aplica_Casillas reads from box 508
    // to pick the option.
    opcion(*OptDeclara_, Frame6, QStringLiteral("Devolución"), "OptDeclara", 0)->setChecked(true);
    // Added to the layout here because opcion's return value was spent on setChecked.
    motivo->addWidget(OptDeclara_->button(0));
    motivo->addWidget(opcion(*OptDeclara_, Frame6, QStringLiteral("Compensación"), "OptDeclara", 1));
    motivo->addWidget(opcion(*OptDeclara_, Frame6, QStringLiteral("Devolución y Compensación"), "OptDeclara", 2));
    capa->addWidget(Frame6);

    // These groups start with no choice, so ValIdent asks for each answer. Only the rectification
    // question is preset, to No.
    optAdquis_ = new QButtonGroup(this);
    optExporta_ = new QButtonGroup(this);
    optRectifica_ = new QButtonGroup(this);
    capa->addWidget(pregunta(pagina, "Frame4", QStringLiteral("Adquisiciones"),
                             QStringLiteral("¿Tiene adquisiciones que declarar en este periodo de la declaración?"),
                             *optAdquis_, "optAdquis"));
    capa->addWidget(pregunta(pagina, "Frame3", QStringLiteral("Exportaciones"),
                             QStringLiteral("¿Tiene exportaciones que declarar en este periodo de la declaración?"),
                             *optExporta_, "optExporta"));
    capa->addWidget(pregunta(pagina, "frmRec", QStringLiteral("Rectificatoria"),
                             QStringLiteral("¿La presente declaración rectifica o sustituye a otra?"), *optRectifica_,
                             "optRectifica"));
    optRectifica_->button(0)->setChecked(true);
    capa->addStretch();

    // Each question's idClicked runs its handler with the clicked id under ModGen01::Protegido.
    // Aplica_Casillas calls the same handlers directly, outside it.
    const auto manejador = [this](QButtonGroup* grupo, void (frm463::*metodo)(int)) {
        connect(grupo, &QButtonGroup::idClicked, this, [this, metodo](int indice) {
            ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [&] { (this->*metodo)(indice); });
        });
    };
    manejador(optAdquis_, &frm463::optAdquis_Click);
    manejador(optExporta_, &frm463::optExporta_Click);
    manejador(optRectifica_, &frm463::optRectifica_Click);
    // activated fires only on a user's choice, not on Form_Load's setCurrentIndex(-1), so loading
    // leaves the name and status bar empty.
    connect(cmbRuc_, &QComboBox::activated, this, [this] { cmbRuc_Click(); });
    // textChanged fires on every keystroke and every setText; mkeperiodo_Change drops repeats
    // itself.
    connect(mkeperiodo_, &QLineEdit::textChanged, this,
            [this] { ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [&] { mkeperiodo_Change(); }); });
    return pagina;
}

QWidget* frm463::Arma_Compras()
{
    auto* pagina = new QWidget(this);
    auto* capa = new QVBoxLayout(pagina);
    auto* FrameRegistro = new QGroupBox(QStringLiteral("Comprobantes de compra"), pagina);
    FrameRegistro->setObjectName(QStringLiteral("FrameRegistro"));
    auto* marco = new QVBoxLayout(FrameRegistro);
    GrdRegistroC_ = grilla(FrameRegistro, "GrdRegistroC");
    // optAdquis_Click tests whether this recordset is empty to decide between simply resetting the
    // summary and asking before deleting.
    DatCompras_ = new controls::DataControl(this);
    DatCompras_->setObjectName(QStringLiteral("DatCompras"));
    marco->addWidget(GrdRegistroC_, 1);
    auto* totales = new QHBoxLayout;
    totales->addWidget(etiqueta(FrameRegistro, QString(), "LblReg_Compras"), 1);
    totales->addWidget(etiqueta(FrameRegistro, QStringLiteral("Total IGV :")));
    // The two IGV totals can also be set from stored boxes 512 and 513 by Aplica_Casillas.
    LblIGVSoles_ = etiqueta(FrameRegistro, QString(), "LblIGVSoles");
    LblIGVDolares_ = etiqueta(FrameRegistro, QString(), "LblIGVDolares");
    totales->addWidget(LblIGVSoles_);
    totales->addWidget(LblIGVDolares_);
    marco->addLayout(totales);
    auto* botones = new QHBoxLayout;
    botones->addWidget(boton(FrameRegistro, "CmdEliminarTODO_CDP", QStringLiteral("&Eliminar todo")));
    botones->addWidget(boton(FrameRegistro, "CmdEliminaCompras", QStringLiteral("&Eliminar")));
    botones->addWidget(boton(FrameRegistro, "CmdCargaCompras", QStringLiteral("&Cargar CDP's de adquisiciones")));
    botones->addWidget(boton(FrameRegistro, "CmdRefrescarCDP", QStringLiteral("&Refrescar")));
    marco->addLayout(botones);
    capa->addWidget(FrameRegistro);
    return pagina;
}

QWidget* frm463::Arma_Exportaciones()
{
    auto* pagina = new QWidget(this);
    auto* capa = new QVBoxLayout(pagina);
    SSTab1_ = new QTabWidget(pagina);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    capa->addWidget(SSTab1_);

    // DUAs.
    auto* duas = new QWidget(SSTab1_);
    auto* capaDuas = new QVBoxLayout(duas);
    optDUAS_ = new QButtonGroup(this);
    auto* FrameDUAS = pregunta(duas, "FrameDUAS", QStringLiteral("DUAS"),
                               QStringLiteral("¿Tiene DUAS que informar en este periodo tributario?"), *optDUAS_,
                               "optDUAS");
    // Preset to No, in step with Activa_DUAS(false) below, so the DUA buttons and list start
    // disabled.
    optDUAS_->button(0)->setChecked(true);
    capaDuas->addWidget(FrameDUAS);
    auto* nota = etiqueta(duas, QStringLiteral("Las DUAS que detalle a continuación no incluye las referidas al tipo de "
                                               "exportación 12 ( Exp temporal a Exp. definitiva )"));
    nota->setWordWrap(true);
    capaDuas->addWidget(nota);
    auto* Frame5 = new QGroupBox(QStringLiteral("Detalle de DUAS"), duas);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* detalle = new QVBoxLayout(Frame5);
    GridDUAS_ = grilla(Frame5, "GridDUAS");
    DatDUAS_ = new controls::DataControl(this);
    DatDUAS_->setObjectName(QStringLiteral("DatDUAS"));
    detalle->addWidget(GridDUAS_, 1);
    auto* total = new QHBoxLayout;
    total->addWidget(etiqueta(Frame5, QString(), "LblCuenta_DUA"), 1);
    total->addWidget(etiqueta(Frame5, QStringLiteral("Total Valor FOB en US$:")));
    total->addWidget(etiqueta(Frame5, QString(), "lblTotal_DUAS"));
    detalle->addLayout(total);
    auto* botones = new QHBoxLayout;
    // Kept in an array so Activa_DUAS can enable or disable all four together with the list.
    botonesDUA_[0] = boton(Frame5, "CmdImportarDUA", QStringLiteral("&Importación de datos"));
    botonesDUA_[1] = boton(Frame5, "CmdNuevaDUA", QStringLiteral("&Nuevo"));
    botonesDUA_[2] = boton(Frame5, "CmdModificaDUA", QStringLiteral("&Modificar"));
    botonesDUA_[3] = boton(Frame5, "CmdEliminaDUA", QStringLiteral("&Eliminar"));
    for (QPushButton* b : botonesDUA_)
        botones->addWidget(b);
    detalle->addLayout(botones);
    capaDuas->addWidget(Frame5, 1);
    Activa_DUAS(false);
    SSTab1_->addTab(duas, QStringLiteral("&Información de DUAS"));
    connect(optDUAS_, &QButtonGroup::idClicked, this, [this](int indice) {
        ModGen01::Protegido(contexto_.EnTransaccion, Titulo, [&] { optDUAS_Click(indice); });
    });

    // Exports.
    auto* exporta = new QWidget(SSTab1_);
    auto* capaExp = new QVBoxLayout(exporta);
    auto* Frame1 = new QGroupBox(QStringLiteral("Comprobantes de venta externa"), exporta);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* marco = new QVBoxLayout(Frame1);
    GrdRegistroV_ = grilla(Frame1, "GrdRegistroV");
    DatExporta_ = new controls::DataControl(this);
    DatExporta_->setObjectName(QStringLiteral("DatExporta"));
    marco->addWidget(GrdRegistroV_, 1);
    marco->addWidget(etiqueta(Frame1, QString(), "LblReg_Exportacion"));
    auto* filas = new QGridLayout;
    filas->addWidget(boton(Frame1, "CmdAdicionar", QStringLiteral("&Cargar CDP's de Exp.")), 0, 0);
    filas->addWidget(boton(Frame1, "CmdModificar", QStringLiteral("&Actualizar tipos de Exp.")), 0, 1);
    filas->addWidget(boton(Frame1, "CmdImportacion", QStringLiteral("&Importar CDP's y Tipos de Export.")), 0, 2);
    filas->addWidget(boton(Frame1, "CmdEliminar", QStringLiteral("&Eliminar")), 1, 0);
    filas->addWidget(boton(Frame1, "CmdEliminarTODO", QStringLiteral("&Eliminar todo")), 1, 1);
    filas->addWidget(boton(Frame1, "CmdRefrescarEXPORTACIONES", QStringLiteral("&Refrescar")), 1, 2);
    marco->addLayout(filas);
    capaExp->addWidget(Frame1);
    SSTab1_->addTab(exporta, QStringLiteral("Información de Exportaciones"));

    // Tourists.
    auto* turistas = new QWidget(SSTab1_);
    auto* capaRT = new QVBoxLayout(turistas);
    auto* Frame7 = new QGroupBox(QStringLiteral("RT: Relación de Turistas"), turistas);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    auto* montos = new QGridLayout(Frame7);
    montos->addWidget(etiqueta(Frame7, QStringLiteral("Monto considerado exportación en este período (S/.)")), 0, 0);
    montos->addWidget(etiqueta(Frame7, QString(), "lblMontoExportado"), 0, 1);
    montos->addWidget(etiqueta(Frame7, QStringLiteral("Número de registros no exporta")), 1, 0);
    montos->addWidget(etiqueta(Frame7, QString(), "lblNumeroRegistrosNo"), 1, 1);
    capaRT->addWidget(Frame7);
    auto* Frame8 = new QGroupBox(QStringLiteral("RT: Relación de Turistas"), turistas);
    Frame8->setObjectName(QStringLiteral("Frame8"));
    auto* lista = new QVBoxLayout(Frame8);
    GrdRegistroRT_ = grilla(Frame8, "GrdRegistroRT");
    DatRT_ = new controls::DataControl(this);
    DatRT_->setObjectName(QStringLiteral("DatRT"));
    lista->addWidget(GrdRegistroRT_, 1);
    capaRT->addWidget(Frame8, 1);
    auto* botonesRT = new QHBoxLayout;
    botonesRT->addWidget(boton(turistas, "cmdRTEliminar", QStringLiteral("Eliminar")));
    botonesRT->addWidget(boton(turistas, "cmdRTEliminarTodo", QStringLiteral("Eliminar Todo")));
    capaRT->addLayout(botonesRT);
    SSTab1_->addTab(turistas, QStringLiteral("Información de Turistas"));
    // Changing the inner page only moves the help context; it runs no checks.
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    return pagina;
}

QWidget* frm463::Arma_Resumen()
{
    auto* pagina = new QWidget(this);
    auto* capa = new QVBoxLayout(pagina);
    auto* Frame2 = new QGroupBox(QStringLiteral("Resumen"), pagina);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* marco = new QVBoxLayout(Frame2);
    auto* texto = etiqueta(Frame2, QStringLiteral("Marcar la confirmación de la información a presentar por periodo "
                                                  "mediante la opción de  Vº Bº"));
    texto->setWordWrap(true);
    marco->addWidget(texto);
    GridResumen_ = grilla(Frame2, "GridResumen");
    DatResumen_ = new controls::DataControl(this);
    DatResumen_->setObjectName(QStringLiteral("DatResumen"));
    marco->addWidget(GridResumen_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // Kept because optAdquis_Click disables it once no purchase vouchers remain.
    CmdVistoBueno_ = boton(Frame2, "CmdVistoBueno", QStringLiteral("&Vº Bº"));
    botones->addWidget(CmdVistoBueno_);
    botones->addWidget(boton(Frame2, "CmdCalcular", QStringLiteral("&Calcular")));
    marco->addLayout(botones);
    capa->addWidget(Frame2);
    return pagina;
}

// ---- Load ----

bool frm463::Form_Load()
{
    // Set first so the handlers that Aplica_Casillas replays neither ask questions nor delete
    // rows, and optRectifica_Click shows no reminder.
    cargando_ = true;
    db::Connection& conexion = contexto_.Conexion;
    try {
        // The whole load or nothing: a half-loaded declaration must never be
        // saved over the stored one.
        db::Transaction transaccion(conexion);
        // Throws when a work table is missing, which ends in the catch below without reaching the
        // commit.
        Vacia_Temporales();
        helpContextId_ = 1015;
        // A new declaration starts with no period and week 0 in the shared context.
        if (contexto_.nModo == 1) {
            contexto_.sPeriodo.clear();
            contexto_.nSemana = 0;
        }
        TabExporta_->setCurrentIndex(0);
        cerrarAlGrabar_ = false;
        ModFuncionesGenerales::Posiciona_Ventana(*this, 0, 0, 6825, 9615);
        CargaIdent();
        // Stored declarations copy their rows using the RUC and period already in the context.
        if (contexto_.nModo != 1)
            Carga_Definitivas();
        else {
            Carga_Exporta_Vacio();
            Carga_RT_Vacio();
        }
        Carga_DUA();
        Carga_Resumen();

        if (contexto_.nModo == 1) {
            contexto_.sPeriodo.clear();
            contexto_.nSemana = 0;
            // Only a new declaration offers the list of declarants; the combo is widened to its
            // items and then fixed at a width of 40.
            ModFuncionesGenerales::Carga_Combo_Declarantes(contexto_, *cmbRuc_);
            mod_Combo::Ajusta_Ancho_Combo(*this, *cmbRuc_);
            mod_Combo::Fija_Ancho_Combo(*this, *cmbRuc_, 40);
            // Leaves no declarant chosen, so RucElegido is empty and ValIdent asks for one.
            cmbRuc_->setCurrentIndex(-1);
            barra_.setNumDoc(QString());
            barra_.setRazonSocial(QString());
            barra_.setFormulario(Formulario);
            barra_.setPeriodo_Ejercicio(QString());
        } else {
            // Replays the stored boxes; it needs the work tables loaded above, because the
            // handlers it runs test their recordsets.
            Aplica_Casillas();
        }

        // A new declaration gets an empty purchase list; a stored one gets the rows copied into
        // TMP_F0463COMPRA.
        if (contexto_.nModo == 1)
            Carga_Compras_Vacio();
        else
            Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
        // The export list and the tourist list are loaded from the work tables only when those
        // hold rows.
        if (Existe_EXPORTACIONES())
            Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
        else
            Carga_Exporta_Vacio();
        if (Existe_RT())
            Carga_RT();
        else
            Carga_RT_Vacio();
        transaccion.commit();
    } catch (const db::DbError& error) {
        cargando_ = false;
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        return false;
    }
    // Cleared only after a complete load, because the text set in the period box and the replayed
    // handlers have marked the window modified.
    Fija_Modificado(false);
    cargando_ = false;
    return true;
}

void frm463::Vacia_Temporales()
{
    // Walks TablasTrabajo in order. A missing table throws TableNotFound before any later table is
    // emptied.
    for (const QString& tabla : TablasTrabajo) {
        if (!contexto_.Conexion.hasTable(tabla))
            throw db::DbError(db::DbError::TableNotFound, tabla);
        contexto_.Conexion.execute(QStringLiteral("DELETE FROM ") + db::Connection::quoteIdentifier(tabla));
    }
}

void frm463::Carga_Definitivas()
{
    for (const Copia& copia : Copias) {
        // Both loaders take the same arguments, so one call serves either kind of entry.
        const auto carga = copia.nueva ? &ModGen01::Carga_Tablas_Temporales13 : &ModGen01::Carga_Tablas_Temporales;
        carga(contexto_, contexto_.sRuc, contexto_.sPeriodo, QLatin1String(copia.definitiva),
              QLatin1String(copia.temporal), copia.primera, copia.ultima);
    }
}

// Puts the stored boxes back into the controls; the options chosen run
// their handlers as a click would, but the loading flag keeps them from
// emptying lists or warning.
void frm463::Aplica_Casillas()
{
    // Clears the rectification answer so that stored box 871 alone decides it. Without that box,
    // ValIdent reports the question unanswered.
    Limpia(*optRectifica_);
    // The "mm/yyyy" text becomes "yyyymm" through right(4) followed by left(2).
    const QString periodo = PeriodoTexto().trimmed();
    db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? "
                       "AND SEMANA = ? AND FORMULARIO = ?"),
        {contexto_.sRuc, periodo.right(4) + periodo.left(2), contexto_.nSemana, Formulario});
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        const QString casillaTexto = filas.text(QStringLiteral("CASILLA"));
        const QString valor = filas.text(QStringLiteral("I_VALOR"));
        // Boxes are matched by their numeric value, so "021" and "21" both reach case 21. There
        // the text test keeps only "021": value 1 sets week 0, value 2 sets week 9, and any other
        // value leaves the week as it is.
        switch (casillaTexto.toInt()) {
        case 2:
            txtNumRuc_->setText(valor);
            break;
        case 28:
            TxtTelefono_->setText(valor);
            break;
        case 21:
            if (casillaTexto == QLatin1String("021")) {
                if (valor.toDouble() == 1)
                    contexto_.nSemana = 0;
                else if (valor.toDouble() == 2)
                    contexto_.nSemana = 9;
            }
            break;
        case 507:
            // Box 507 answers the DUA question; its handler runs only for "1" or "0", with the id
            // just marked.
            if (valor == QLatin1String("1"))
                Marca(*optDUAS_, 1);
            else if (valor == QLatin1String("0"))
                Marca(*optDUAS_, 0);
            if (valor == QLatin1String("1") || valor == QLatin1String("0"))
                optDUAS_Click(optDUAS_->checkedId());
            break;
        case 508:
            // Box 508 chooses the request option by id; value 1 also enables the summary page.
            if (valor == QLatin1String("0") || valor == QLatin1String("1") || valor == QLatin1String("2"))
                OptDeclara_->button(valor.toInt())->setChecked(true);
            if (valor == QLatin1String("1"))
                TabExporta_->setTabEnabled(3, true);
            break;
        case 512:
            if (!valor.isEmpty())
                LblIGVSoles_->setText(valor);
            break;
        case 513:
            if (!valor.isEmpty())
                LblIGVDolares_->setText(valor);
            break;
        case 514:
        // Box 514 answers the purchases question and box 515 the exports question. Any value other
        // than "1" or "0" clears the group, leaving it unanswered.
        case 515: {
            QButtonGroup& grupo = casillaTexto.toInt() == 514 ? *optAdquis_ : *optExporta_;
            if (valor == QLatin1String("1") || valor == QLatin1String("0")) {
                Marca(grupo, valor.toInt());
                if (&grupo == optAdquis_)
                    optAdquis_Click(valor.toInt());
                else
                    optExporta_Click(valor.toInt());
            } else {
                Limpia(grupo);
            }
            break;
        }
        case 871:
            // Box 871 sets the rectification answer through ActivaBotonesForm.
            ActivaBotonesForm(QStringLiteral("871"), valor);
            break;
        default:
            break;
        }
    }
}

// ---- Identification ----

void frm463::CargaIdent()
{
    // For a new declaration, the combo replaces the RUC box and the name is only filled from the
    // chosen item. Mode 2 locks the whole identification; other modes change nothing here.
    if (contexto_.nModo == 1) {
        txtNumRuc_->setEnabled(false);
        txtNumRuc_->hide();
        cmbRuc_->setEnabled(true);
        cmbRuc_->show();
        txtRazon_->setEnabled(false);
    } else if (contexto_.nModo == 2) {
        Bloquea_Identificacion();
    }
}

void frm463::Bloquea_Identificacion()
{
    cmbRuc_->setEnabled(false);
    cmbRuc_->hide();
    txtNumRuc_->setEnabled(false);
    txtNumRuc_->setText(contexto_.sRuc);
    txtNumRuc_->show();
    txtRazon_->setEnabled(false);
    txtRazon_->setText(contexto_.sRazonSocial);
    // Cursor at 0 so a long name shows its beginning.
    txtRazon_->setCursorPosition(0);
    mkeperiodo_->setEnabled(false);
    // The context holds "yyyymm", which is shown here as "mm/yyyy".
    mkeperiodo_->setText(contexto_.sPeriodo.right(2) + QLatin1Char('/') + contexto_.sPeriodo.left(4));
}

void frm463::ActivaBotonesForm(const QString& casilla, const QString& valor)
{
    if (casilla != QLatin1String("871"))
        return;
    // Any value but "0" answers Sí, including an empty one.
    const int indice = valor == QLatin1String("0") ? 0 : 1;
    Marca(*optRectifica_, indice);
    optRectifica_Click(indice);
}

QString frm463::RucElegido() const
{
    // Items begin with the 11-character RUC; the result is empty when nothing is chosen.
    return cmbRuc_->currentText().left(11).trimmed();
}

QString frm463::PeriodoTexto() const
{
    // displayText shows the mask's "_" where digits are still missing, along with the "/".
    return mkeperiodo_->displayText();
}

bool frm463::Existe_Cabecera(const QString& ruc, const QString& periodo)
{
    // The period is "yyyymm" and the week is taken from the context. The header exists when the
    // query returns any row.
    return !contexto_.Conexion
                .query(QStringLiteral("SELECT * FROM CAB WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? "
                                      "AND FORMULARIO = ? AND SEMANA = ?"),
                       {ruc, periodo, Formulario, contexto_.nSemana})
                .isEmpty();
}

void frm463::cmbRuc_Click()
{
    const QString item = cmbRuc_->currentText();
    // The item holds the RUC in its first 11 characters and the name from position 13, up to 50
    // characters.
    contexto_.sRazonSocial = item.mid(13, 50);
    txtRazon_->setText(contexto_.sRazonSocial);
    txtRazon_->setCursorPosition(0);
    barra_.setNumDoc(item.left(11).trimmed());
    barra_.setRazonSocial(txtRazon_->text().trimmed());
    contexto_.sRuc = item.left(11).trimmed();
    // For a new declaration whose period already has a header, the identification page is brought
    // forward.
    if (contexto_.nModo == 1) {
        const QString periodo = PeriodoTexto().trimmed();
        if (Existe_Cabecera(contexto_.sRuc, periodo.right(4) + periodo.left(2)))
            TabExporta_->setCurrentIndex(0);
    }
    if (mkeperiodo_->isEnabled())
        mkeperiodo_->setFocus();
}

void frm463::mkeperiodo_Change()
{
    const QString texto = PeriodoTexto();
    // std::exchange stores the new text and returns the old one. An unchanged text, such as a
    // repeated setText, stops here.
    if (texto == std::exchange(periodoVisto_, texto))
        return;
    // An unfinished period only marks the window modified; it is checked once every digit is
    // typed.
    if (texto.contains(QLatin1Char('_'))) {
        Fija_Modificado(true);
        return;
    }
    const auto error = [this](const QString& mensaje, QWidget* foco) {
        TabExporta_->setCurrentIndex(0);
        ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
        if (foco && foco->isEnabled())
            foco->setFocus();
    };
    // In mode 2 the period is locked and is not checked.
    if (contexto_.nModo != 2
        && !Utilidades::Periodo_En_Rango(texto, PeriodoMinimo, sysclock::today().toString(QStringLiteral("dd/MM/yyyy")))) {
        error(MsgPeriodoInvalido, nullptr);
        return;
    }
    if (contexto_.nModo == 1) {
        const QString ruc = RucElegido();
        if (ruc.isEmpty()) {
            error(MsgSinContribuyente, cmbRuc_);
            return;
        }
        // A free period is written into the context only after both the declarant and the header
        // checks pass.
        const QString periodo = texto.right(4) + texto.left(2);
        if (Existe_Cabecera(ruc, periodo)) {
            barra_.setPeriodo_Ejercicio(texto.left(2) + QLatin1Char('/') + texto.right(4));
            error(MsgYaExiste, mkeperiodo_);
            return;
        }
        contexto_.sPeriodo = periodo;
        contexto_.sRuc = ruc;
        barra_.setPeriodo_Ejercicio(texto);
    }
    Fija_Modificado(true);
}

// ---- Questions ----

void frm463::optAdquis_Click(int Index)
{
    Fija_Modificado(true);
    // Sí only enables the purchases page.
    if (Index == 1) {
        TabExporta_->setTabEnabled(1, true);
        return;
    }
    // While loading, a No only disables the page, leaving the work tables as loaded.
    if (!cargando_) {
        // With no purchases, all Vº Bº marks in TMP_RESUMEN1 are cleared in one transaction and
        // the summary is reloaded.
        if (DatCompras_->recordset().isEmpty()) {
            CmdVistoBueno_->setEnabled(false);
            db::Transaction transaccion(contexto_.Conexion);
            contexto_.Conexion.execute(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = 0"));
            transaccion.commit();
            Carga_Resumen();
        } else {
            if (ui::MsgBox(QStringLiteral("Actualmente existe información de Comprobantes de Adquisiciones. "
                                          "¿Desea eliminarlos? "),
                           ui::Buttons::YesNo, ui::Icon::Question,
                           QStringLiteral("Eliminar Comprobantes de Adquisiciones"))
                != ui::Answer::Yes) {
                // A refusal checks Sí again and returns before the page is disabled.
                Marca(*optAdquis_, 1);
                return;
            }
            // A failed deletion also restores Sí, leaving the rows and the page as they were.
            if (!Elimina({QStringLiteral("TMP_F0463COMPRA"), QStringLiteral("TMP_RESUMEN1")})) {
                Marca(*optAdquis_, 1);
                return;
            }
            Carga_Compras_Vacio();
            Carga_Resumen();
        }
    }
    TabExporta_->setTabEnabled(1, false);
}

void frm463::optExporta_Click(int Index)
{
    Fija_Modificado(true);
    if (Index == 1) {
        TabExporta_->setTabEnabled(2, true);
        return;
    }
    if (!cargando_) {
        // Only an export list with rows asks before deleting. The seven tables below are then
        // emptied in one transaction and every list is reloaded.
        if (!DatExporta_->recordset().isEmpty()) {
            if (ui::MsgBox(QStringLiteral("Actualmente existe información de Exportaciones. ¿Desea eliminarlos? "),
                           ui::Buttons::YesNo, ui::Icon::Question,
                           QStringLiteral("Eliminar Comprobantes de Adquisiciones"))
                != ui::Answer::Yes) {
                Marca(*optExporta_, 1);
                return;
            }
            if (!Elimina({QStringLiteral("TMP_F0463EXPORTA"), QStringLiteral("TMP_F0463EXPSER"),
                          QStringLiteral("TMP_F0463HOSPEDAJE"), QStringLiteral("TMP_F0463PAQTURIST"),
                          QStringLiteral("TMP_F0463TURISTA"), QStringLiteral("TMP_RESUMEN1"),
                          QStringLiteral("TMP_F0463DUA")})) {
                Marca(*optExporta_, 1);
                return;
            }
            Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
            Carga_RT();
            Carga_Resumen();
            Carga_DUA();
        }
        // Outside loading, a No to exports always answers No to DUAs too and runs its handler,
        // which disables the DUA controls.
        Marca(*optDUAS_, 0);
        optDUAS_Click(0);
    }
    TabExporta_->setTabEnabled(2, false);
}

void frm463::optDUAS_Click(int Index)
{
    Fija_Modificado(true);
    if (Index == 1) {
        Activa_DUAS(true);
        return;
    }
    // With no DUAs listed, a No only disables the DUA controls.
    if (!DatDUAS_->recordset().isEmpty()) {
        // DUAs used by export vouchers block the No until those vouchers are removed.
        if (Existe_ALGUNA_DUA_EXPORTACIONES()) {
            ModGen01::Mensaje_Info(
                QStringLiteral("Existen DUAS que se utilizan en los Comprobantes de Exportaciones. Deberá eliminar "
                               "primero las ventas externas vinculadas a las DUAS contenidas en el rubro información "
                               "de exportaciones."),
                QStringLiteral("Mensaje"));
            Marca(*optDUAS_, 1);
            return;
        }
        if (ui::MsgBox(
                QStringLiteral("Actualmente existen DUAS registradas que serán eliminadas. ¿Desea Confirmar la eliminación?"),
                ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmar"), 2)
            != ui::Answer::Yes) {
            Marca(*optDUAS_, 1);
            return;
        }
        if (!Elimina({QStringLiteral("TMP_F0463DUA")})) {
            Marca(*optDUAS_, 1);
            return;
        }
        Carga_DUA();
    }
    Activa_DUAS(false);
}

void frm463::optRectifica_Click(int Index)
{
    Fija_Modificado(true);
    // The reminder appears only when the user chooses Sí, not while stored answers are replayed.
    if (Index == 1 && !cargando_)
        ui::MsgBox(QStringLiteral("Recuerde que en la declaración rectificatoria deberá consignar nuevamente TODA la "
                                  "información declarada originalmente."),
                   ui::Buttons::Ok, ui::Icon::Exclamation, Titulo);
}

void frm463::Activa_DUAS(bool activo)
{
    for (QPushButton* b : botonesDUA_)
        b->setEnabled(activo);
    GridDUAS_->setEnabled(activo);
}

// Empties every table in one transaction. On a DbError it shows the error and returns false
// without marking the window modified, and the callers then restore their Sí.
bool frm463::Elimina(const QStringList& tablas)
{
    try {
        db::Transaction transaccion(contexto_.Conexion);
        for (const QString& tabla : tablas)
            contexto_.Conexion.execute(QStringLiteral("DELETE FROM ") + db::Connection::quoteIdentifier(tabla));
        transaccion.commit();
    } catch (const db::DbError& error) {
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        return false;
    }
    Fija_Modificado(true);
    return true;
}

// ---- Tabs ----

void frm463::TabExporta_Click(int PreviousTab)
{
    // For a change the page guard did not see; one it let through passes
    // again without a box.
    if (PreviousTab == 0 && !ValIdent(QStringLiteral("1")))
        return;
    switch (TabExporta_->currentIndex()) {
    case 0:
        helpContextId_ = 1018;
        break;
    case 1:
    case 2:
    case 3: {
        // The lists and the summary belong to the declarant and period
        // checked: from here on they cannot change.
        static const int contextos[] = {1001, 1008, 1021};
        // Reaching any of these pages locks the declarant and period shown.
        Bloquea_Identificacion();
        helpContextId_ = contextos[TabExporta_->currentIndex() - 1];
        break;
    }
    default:
        break;
    }
}

void frm463::SSTab1_Click()
{
    static const int contextos[] = {1008, 1009, 1028};
    const int tab = SSTab1_->currentIndex();
    // currentIndex is -1 when the widget has no pages; that case and any page past the third keep
    // the help context.
    if (tab >= 0 && tab < 3)
        helpContextId_ = contextos[tab];
}

// ---- Identification check ----

bool frm463::ValIdent(const QString& Modo, QTextStream* archivo)
{
    // Mode "0" records: each finding is written to archivo when one is given, and the checks carry
    // on. Any other mode shows the first finding and stops.
    const bool grabando = Modo == QLatin1String("0");
    bool valido = true;
    // One finding: written and passed over, or shown with the focus moved.
    const auto falla = [&](const QString& mensaje, QWidget* foco) {
        valido = false;
        if (grabando) {
            if (archivo)
                *archivo << QStringLiteral("Identificación : ") << mensaje << QLatin1Char('\n');
            return;
        }
        TabExporta_->setCurrentIndex(0);
        ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
        if (foco && foco->isEnabled())
            foco->setFocus();
    };
    // True while the checks should continue, which in recording mode is always.
    const auto seguir = [&] { return grabando || valido; };

    const QString ruc = RucElegido();
    const QString texto = PeriodoTexto();
    if (contexto_.nModo == 1 && ruc.isEmpty())
        falla(QStringLiteral("Debe seleccionar un Contribuyente"), cmbRuc_);
    if (!seguir())
        return false;
    if (contexto_.nModo != 2
        && !Utilidades::Periodo_En_Rango(texto, PeriodoMinimo, sysclock::today().toString(QStringLiteral("dd/MM/yyyy"))))
        falla(QStringLiteral("El Período tributario no es Válido"), mkeperiodo_);
    if (!seguir())
        return false;
    // A new declaration whose period is free stores its period and RUC in the context, as
    // mkeperiodo_Change does.
    if (contexto_.nModo == 1 && !ruc.isEmpty()) {
        const QString periodo = texto.trimmed().right(4) + texto.trimmed().left(2);
        if (!Existe_Cabecera(ruc, periodo)) {
            contexto_.sPeriodo = periodo;
            contexto_.sRuc = ruc;
            barra_.setPeriodo_Ejercicio(texto);
        } else {
            // The status bar is left alone while recording.
            if (!grabando)
                barra_.setPeriodo_Ejercicio(texto.trimmed().left(2) + QLatin1Char('/') + texto.trimmed().right(4));
            falla(MsgYaExiste, mkeperiodo_);
        }
    }
    if (!seguir())
        return false;
    if (optRectifica_->checkedId() < 0)
        falla(QStringLiteral("Indique si la declaración es una rectificatoria"), nullptr);
    if (!seguir())
        return false;

    // Each telephone rule stands alone, so recording mode writes every one
    // the number breaks; interactive mode still stops at the first.
    const QString telefono = TxtTelefono_->text();
    const int largo = int(telefono.size());
    const bool celular = telefono.startsWith(QLatin1Char('9'));
    // For example, "" breaks only the first rule and "12345" only the second. "91234" breaks the
    // second and fourth, and "12345678" breaks the third. Seven digits such as "1234567" and a
    // nine-digit "9…" number pass.
    const std::pair<bool, const char*> reglas[] = {
        {telefono.isEmpty(), "Registre el teléfono"},
        {largo >= 1 && largo <= 5, "Ingrese correctamente el teléfono"},
        {largo >= 8 && !celular, "El número de teléfono ingresado debe ser de 7 dígitos, o un celular de 9 dígitos"},
        {celular && largo != 9, "El celular debe ser de 9 dígitos"},
    };
    for (const auto& [rota, mensaje] : reglas) {
        if (rota)
            falla(QString::fromUtf8(mensaje), TxtTelefono_);
        if (!seguir())
            return false;
    }

    if (optAdquis_->checkedId() < 0)
        falla(QStringLiteral("Registre si tiene adquisiciones que declarar en este periodo de la declaración"), nullptr);
    if (!seguir())
        return false;
    // Last check; its result is returned with the rest.
    if (optExporta_->checkedId() < 0)
        falla(QStringLiteral("Registre si tiene exportaciones que declarar en este periodo de la declaración"), nullptr);
    return valido;
}

// ---- Lists ----
// The voucher lists, their totals and the existence tests are in frm463Listas.cpp;
// the benefit summary in frm463Resumen.cpp.

void frm463::Carga_DUA()
{
    DUAS::Carga_DUA(contexto_, *DatDUAS_, *Etiqueta("LblCuenta_DUA"), *Etiqueta("lblTotal_DUAS"));
    // Attached after the load, then the columns are sized to the rows read.
    DatDUAS_->attach(GridDUAS_);
    GridDUAS_->resizeColumnsToContents();
}

// ---- Helpers and keys ----

void frm463::done(int resultado)
{
    // Whatever the result, the context and status bar are cleared so the next window starts
    // without a declarant.
    contexto_.sRuc.clear();
    contexto_.sRazonSocial.clear();
    contexto_.sPeriodo.clear();
    barra_.setNumDoc(QString());
    barra_.setRazonSocial(QString());
    barra_.setPeriodo_Ejercicio(QString());
    QDialog::done(resultado);
}

void frm463::Fija_Modificado(bool modificado)
{
    // Read elsewhere to know whether there is anything to save.
    modificado_ = modificado;
    // "&Salir" asks to save only while the declaration is modified: the
    // window manager's close takes it then; otherwise what was typed stays.
    ui::setExitAsks(*this, modificado);
}

void frm463::Marca(QButtonGroup& grupo, int indice)
{
    // setChecked does not emit idClicked, so the handler is not re-run; callers that need it call
    // it themselves. An id the group lacks is ignored.
    if (QAbstractButton* b = grupo.button(indice))
        b->setChecked(true);
}

void frm463::Limpia(QButtonGroup& grupo)
{
    // An exclusive group keeps its checked button checked, so exclusivity is turned off while
    // every button is cleared, then restored.
    grupo.setExclusive(false);
    for (QAbstractButton* b : grupo.buttons())
        b->setChecked(false);
    grupo.setExclusive(true);
}

namespace {

bool abreLaLista(const QKeyEvent& tecla)
{
    // F4, Alt+Down and Alt+Up are the keys that open a combo's list.
    const bool alt = tecla.modifiers() & Qt::AltModifier;
    return tecla.key() == Qt::Key_F4 || (alt && (tecla.key() == Qt::Key_Down || tecla.key() == Qt::Key_Up));
}

} // namespace

bool frm463::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The declarant is chosen from the open list, not typed or stepped
        // through; Tab still moves on, and the keys that open the list open
        // it, so the keyboard chooses there as the mouse does.
        const bool navega = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
        // Swallows every other key on the combo; F1 passes for help.
        if (objeto == cmbRuc_ && tecla->key() != Qt::Key_F1 && !navega && !abreLaLista(*tecla))
            return true;
        if (objeto == mkeperiodo_) {
            // Any key press, even an arrow key, marks the declaration modified.
            Fija_Modificado(true);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                // Enter is replaced by a Tab, moving to the next field, and the key itself is
                // consumed.
                ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
