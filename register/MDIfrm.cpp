/*
 * The program's main window: menus, a toolbar and a three-panel status bar around an MDI area,
 * with each command opening its window modally. The chosen declarant-period lives in the shared
 * ContextoCyV. Selecciona writes it and the status panels and enables the entries in
 * menusDeclarante_; Limpia_Seleccion clears them and disables those entries again. Handlers set
 * context fields (sOpcion, sTipoImporta, bReportes) before building a window, for that window to
 * read. MDIForm_Load must run after construction: it places and shows the window, sets the help
 * path and tries an automatic selection.
 */
#include "MDIfrm.h"

#include "FrmImportar.h"
#include "FrmRegistroAnula.h"
#include "FrmTipoCambio.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "frmAcercade.h"
#include "FrmRegistro.h"
#include "FrmRepCompra.h"
#include "FrmRepIndividual.h"
#include "FrmRepProv.h"
#include "frmContrib.h"
#include "ocx/StatusPanel.h"
#include "ui/Dialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace {

const QString Titulo = QStringLiteral("Comprobantes de pago");
const QString NombreAyuda = QStringLiteral("KERVOCDP");
// Help context that the contents entry stores.
constexpr int AyudaContenido = 1024;

const QString AvisoAnulacion =
    QStringLiteral("Muy importante: Este procedimiento está destinado al registro de los ")
    + QStringLiteral("comprobantes que se anularon sin emitirse, de acuerdo a lo señalado en los numerales ")
    + QStringLiteral("4 y 5 del artículo 12º del Reglamento de Comprobantes de Pago RS Nº 031-98/KERVO");

QString texto(const db::Recordset& filas, int fila, int columna)
{
    // Trimmed so that padded database text does not reach the context or the status bar.
    return db::Recordset::textOf(filas.valueAt(fila, columna)).trimmed();
}

} // namespace

MDIfrm::MDIfrm(ContextoCyV& contexto, QWidget* parent) : QMainWindow(parent), contexto_(contexto)
{
    setObjectName(QStringLiteral("MDIfrm"));
    setWindowTitle(Titulo);
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("AreaMDI"));
    setCentralWidget(area_);
    Arma_Menus();
    Arma_Toolbar();
    Arma_Barra_Estado();
    // The window starts with nothing chosen, so the declarant entries stay disabled until
    // Selecciona.
    Habilita_Menus_Declarante(false);

    // F1 anywhere in the window opens help, like the toolbar button and the menu entry.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { Muestra_Ayuda(); });
}

// ---- Layout ----

QAction* MDIfrm::Entrada(QMenu* menu, const char* nombre, const QString& titulo, void (MDIfrm::*manejador)())
{
    QAction* entrada = menu->addAction(titulo);
    entrada->setObjectName(QLatin1String(nombre));
    // Each menu entry runs its handler through Protegido, so a failure becomes a message instead
    // of escaping the slot.
    connect(entrada, &QAction::triggered, this, [this, manejador] { Protegido(manejador); });
    return entrada;
}

void MDIfrm::Separador(QMenu* menu, const char* nombre)
{
    menu->addSeparator()->setObjectName(QLatin1String(nombre));
}

void MDIfrm::Arma_Menus()
{
    const auto menu = [this](const char* nombre, const QString& titulo) {
        QMenu* nuevo = menuBar()->addMenu(titulo);
        nuevo->setObjectName(QLatin1String(nombre));
        // The menu's bar action takes the same name, so a lookup by name finds either.
        nuevo->menuAction()->setObjectName(QLatin1String(nombre));
        return nuevo;
    };

    QMenu* contribuyente = menu("mnucontribuyente", QStringLiteral("&Datos del contribuyente"));
    Entrada(contribuyente, "mnuseleccion", QStringLiteral("Seleccione contribuyente"), &MDIfrm::mnuseleccion_Click);
    Separador(contribuyente, "mnuguion");
    Entrada(contribuyente, "mnusalir", QStringLiteral("Salir"), &MDIfrm::mnusalir_Click);

    QMenu* registro = menu("mnuregistro", QStringLiteral("Registro y anulación de &comprobantes "));
    // Only the entries collected in menusDeclarante_ depend on a chosen declarant; selection,
    // exit, the loading entries and help are never disabled here.
    menusDeclarante_ << Entrada(registro, "mnucompras", QStringLiteral("Comprobantes de compras"), &MDIfrm::mnucompras_Click)
                     << Entrada(registro, "mnuventas", QStringLiteral("Comprobantes de ventas e ingresos"),
                                &MDIfrm::mnuventas_Click)
                     << Entrada(registro, "mnuanula", QStringLiteral("Anulación de comprobantes no emitidos"),
                                &MDIfrm::mnuanula_Click);

    QMenu* procesos = menu("mnuprocesos", QStringLiteral("&Procesos"));
    menusDeclarante_ << Entrada(procesos, "mnuTipodeCambio", QStringLiteral("Tipo de cambio"), &MDIfrm::mnuTipodeCambio_Click);
    Entrada(procesos, "mnucargacompra", QStringLiteral("Carga de comprobantes de compras"), &MDIfrm::mnucargacompra_Click);
    Entrada(procesos, "mnucargaventa", QStringLiteral("Carga de comprobantes de ventas e ingresos"),
            &MDIfrm::mnucargaventa_Click);
    Entrada(procesos, "mnuCargaFormaPagos", QStringLiteral("Carga de forma de pago"), &MDIfrm::mnuCargaFormaPagos_Click);

    QMenu* consultas = menu("mnuconsultas", QStringLiteral("Consultas y &reportes"));
    menusDeclarante_ << Entrada(consultas, "mnuregcompra", QStringLiteral("Comprobantes de compras"), &MDIfrm::mnuregcompra_Click)
                     << Entrada(consultas, "mnuregventa", QStringLiteral("Comprobantes de ventas"), &MDIfrm::mnuregventa_Click)
                     << Entrada(consultas, "mnuopercliente", QStringLiteral("Tipo de operaciones - Clientes"),
                                &MDIfrm::mnuopercliente_Click)
                     << Entrada(consultas, "mnuoperprov", QStringLiteral("Tipo de operaciones  - Proveedores"),
                                &MDIfrm::mnuoperprov_Click)
                     << Entrada(consultas, "mnubusqueda", QStringLiteral("Otras consultas y reportes"),
                                &MDIfrm::mnubusqueda_Click);

    QMenu* ayuda = menu("mnuayuda", QStringLiteral("&Ayuda"));
    Entrada(ayuda, "mnucontenido", QStringLiteral("Contenido de la ayuda"), &MDIfrm::mnucontenido_Click);
    Separador(ayuda, "mnuguion2");
    Entrada(ayuda, "mnuacerca", QStringLiteral("Acerca de..."), &MDIfrm::mnuacerca_Click);
}

void MDIfrm::Arma_Toolbar()
{
    QToolBar* barra = addToolBar(QStringLiteral("Toolbar1"));
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setMovable(false);
    const QStringList botones = {QStringLiteral("Declarantes"), QString(), QStringLiteral("Salir"), QString(),
                                 QStringLiteral("Ayuda")};
    // indice starts at 1 and counts separators, so the buttons are 1, 3 and 5, matching the cases
    // in Toolbar1_ButtonClick.
    for (int indice = 1; indice <= botones.size(); ++indice) {
        const QString& titulo = botones.at(indice - 1);
        QAction* boton = titulo.isEmpty() ? barra->addSeparator() : barra->addAction(titulo);
        boton->setObjectName(QStringLiteral("Toolbar1_%1").arg(indice));
        if (!titulo.isEmpty())
            connect(boton, &QAction::triggered, this, [this, indice] {
                ModCyV::Protegido(contexto_, [this, indice] { Toolbar1_ButtonClick(indice); });
            });
    }
}

void MDIfrm::Arma_Barra_Estado()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // The RUC and the period always show whole; the name takes the rest.
    for (int panel = 1; panel <= 3; ++panel) {
        // Panel 2 holds the name: elided text and stretch factor 1 let it absorb changes in width.
        const bool nombre = panel == 2;
        auto* etiqueta =
            new ocx::StatusPanel(this, nombre ? ocx::StatusPanel::Text::Elided : ocx::StatusPanel::Text::Whole);
        etiqueta->setObjectName(QStringLiteral("StatusBar1_%1").arg(panel));
        statusBar()->addWidget(etiqueta, nombre ? 1 : 0);
        StatusBar1_ << etiqueta;
    }
}

// ---- Load and unload ----

void MDIfrm::MDIForm_Load()
{
    ModFuncionesGenerales::Posiciona_Ventana(*this, 0, -10, 7320, 9555);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    show();
    ModFuncionesGenerales::Toma_El_Foco(*this);
    // The system path and the fixed name are joined with no separator added, so RutaSistema must
    // end in one.
    contexto_.ArchivoAyuda = contexto_.RutaSistema + NombreAyuda;
    // Runs protected, so a failing period query shows a message instead of breaking the load.
    Protegido(&MDIfrm::Seleccion_Automatica);
}

void MDIfrm::Seleccion_Automatica()
{
    const SentenciaSQL periodos = ModCyV::Get_SQL_Periodos(contexto_);
    const db::Recordset filas = contexto_.Conexion.query(periodos.texto, periodos.parametros);
    // A declarant-period is chosen only when exactly one exists; with none or several the user
    // picks one through the selection window. Columns 0, 1 and 2 give RUC, name and period.
    if (filas.recordCount() == 1)
        Selecciona(texto(filas, 0, 0), texto(filas, 0, 1), texto(filas, 0, 2));
}

void MDIfrm::MDIForm_Unload()
{
    // Closing calls this, and the flag keeps a second call from closing the connection again.
    if (descargada_)
        return;
    descargada_ = true;
    contexto_.Conexion.close();
}

void MDIfrm::closeEvent(QCloseEvent* event)
{
    MDIForm_Unload();
    // Closing is accepted without any confirmation.
    event->accept();
}

// ---- The current declarant-period ----

void MDIfrm::Selecciona(const QString& Ruc, const QString& nombre, const QString& Periodo)
{
    contexto_.sRuc = Ruc;
    contexto_.sNombre = nombre;
    contexto_.sPeriodo = Periodo;
    StatusBar1_[0]->setText(QStringLiteral("R.U.C.: ") + Ruc);
    StatusBar1_[1]->setText(QStringLiteral("Razón social: ") + nombre);
    // The panel shows the period through Periodo_Mostrado while the context keeps the value as
    // given.
    StatusBar1_[2]->setText(QStringLiteral("Periodo: ") + ModCyV::Periodo_Mostrado(Periodo));
    Habilita_Menus_Declarante(true);
}

void MDIfrm::Limpia_Seleccion()
{
    contexto_.sRuc.clear();
    contexto_.sNombre.clear();
    contexto_.sPeriodo.clear();
    for (QLabel* panel : std::as_const(StatusBar1_))
        panel->setText(QStringLiteral(" "));
    Habilita_Menus_Declarante(false);
}

void MDIfrm::Habilita_Menus_Declarante(bool habilitados)
{
    for (QAction* entrada : std::as_const(menusDeclarante_))
        entrada->setEnabled(habilitados);
}

// ---- Commands ----

void MDIfrm::Protegido(void (MDIfrm::*manejador)())
{
    ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); });
}

void MDIfrm::Toolbar1_ButtonClick(int Index)
{
    switch (Index) {
    // Indices 2 and 4 are separators and never connected; any other index does nothing.
    case 1: mnuseleccion_Click(); break;
    case 3: mnusalir_Click(); break;
    case 5: Muestra_Ayuda(); break;
    default: break;
    }
}

void MDIfrm::mnuseleccion_Click()
{
    frmContrib seleccion(contexto_, *this);
    seleccion.Form_Load();
    ui::showModal(seleccion);
}

void MDIfrm::mnusalir_Click()
{
    close();
}

// The windows that these commands open come with the voucher list and the
// reports; until then the commands set what those windows read and open
// nothing. Until the voucher list comes,
// the voucher entries open the voucher window for a new voucher.

void MDIfrm::mnucompras_Click()
{
    // "3" marks purchases and "4" sales for the windows opened from here.
    contexto_.sOpcion = QStringLiteral("3");
    Abre_Comprobante();
}

void MDIfrm::mnuventas_Click()
{
    contexto_.sOpcion = QStringLiteral("4");
    Abre_Comprobante();
}

void MDIfrm::Abre_Comprobante()
{
    FrmRegistro registro(contexto_, this);
    registro.Form_Load();
    ui::showModal(registro);
}

void MDIfrm::mnuanula_Click()
{
    // Annulment uses the sales option "4".
    contexto_.sOpcion = QStringLiteral("4");
    // The warning comes first; the annulment window opens after the message box closes.
    ModGen01::Mensaje_Info(AvisoAnulacion, windowTitle());
    FrmRegistroAnula anulados(contexto_, this);
    anulados.Form_Load();
    ui::showModal(anulados);
}

void MDIfrm::mnuTipodeCambio_Click()
{
    FrmTipoCambio tipoCambio(contexto_, this);
    tipoCambio.Form_Load();
    ui::showModal(tipoCambio);
}

void MDIfrm::mnucargacompra_Click()
{
    // sTipoImporta picks the import kind and later the error-report layout: "C", "V" or "F".
    contexto_.sTipoImporta = QStringLiteral("C");
    Abre_Importar();
}

void MDIfrm::mnucargaventa_Click()
{
    contexto_.sTipoImporta = QStringLiteral("V");
    Abre_Importar();
}

void MDIfrm::mnuCargaFormaPagos_Click()
{
    contexto_.sTipoImporta = QStringLiteral("F");
    Abre_Importar();
}

void MDIfrm::Abre_Importar()
{
    FrmImportar importar(contexto_, this);
    importar.Form_Load();
    ui::showModal(importar);
}

void MDIfrm::mnuregcompra_Click()
{
    // Set for the report windows to read.
    contexto_.bReportes = true;
    contexto_.sOpcion = QStringLiteral("3");
    Abre_Comprobantes();
}

void MDIfrm::mnuregventa_Click()
{
    contexto_.bReportes = true;
    contexto_.sOpcion = QStringLiteral("4");
    Abre_Comprobantes();
}

void MDIfrm::mnuopercliente_Click()
{
    contexto_.bReportes = true;
    contexto_.sOpcion = QStringLiteral("4");
    Abre_Operaciones();
}

void MDIfrm::mnuoperprov_Click()
{
    contexto_.bReportes = true;
    contexto_.sOpcion = QStringLiteral("3");
    Abre_Operaciones();
}

void MDIfrm::Abre_Comprobantes()
{
    FrmRepCompra comprobantes(contexto_, this);
    comprobantes.Form_Load();
    // The help context is stored before the window shows and kept after it closes; mnubusqueda
    // later passes on this last value.
    helpContextId_ = comprobantes.HelpContextID();
    ui::showModal(comprobantes);
}

void MDIfrm::Abre_Operaciones()
{
    FrmRepProv operaciones(contexto_, this);
    operaciones.Form_Load();
    helpContextId_ = operaciones.HelpContextID();
    ui::showModal(operaciones);
}

void MDIfrm::mnubusqueda_Click()
{
    contexto_.bReportes = true;
    contexto_.sOpcion = QStringLiteral("3");
    FrmRepIndividual busqueda(contexto_, this);
    // Receives the help context left by the last report window opened or by the contents entry.
    busqueda.Form_Load(helpContextId_);
    ui::showModal(busqueda);
}

void MDIfrm::mnucontenido_Click()
{
    // Stored, although Muestra_Ayuda opens the file with no topic.
    helpContextId_ = AyudaContenido;
    Muestra_Ayuda();
}

void MDIfrm::mnuacerca_Click()
{
    frmAcercade acercade(this);
    acercade.Form_Load();
    ui::showModal(acercade);
}

// The help file opens in the desktop's viewer; there is no topic to jump
// to, and without the file nothing happens.
void MDIfrm::Muestra_Ayuda()
{
    ModFuncionesGenerales::Abre_Ayuda(contexto_.ArchivoAyuda);
}
