/*
 * Builds and runs the exporters' main window. The constructor lays out a child area above a status
 * bar, with a stretched banner and ground picture in the area's viewport, then builds the menus
 * and a nine-slot toolbar whose handlers run through a failure guard. MDIForm_Load must follow
 * construction: it places and shows the window, reads the configuration (ending the program if
 * that fails), connects the database, names the help file, loads the pictures and reads the
 * version into the shared context. The declaration and query commands set the context's mode or
 * action, open one modal window over the context and status bar, and then re-place the main
 * window. The close box, Salir and the exit button all unload once, which closes the connection,
 * and stop the event loop.
 */
#include "MDIFrm.h"

#include "BarradeEstadoQYV.h"
#include "ModFuncionesGenerales.h"
#include "ModFuncionesGeneralesExp.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "frmAcercade.h"
#include "frmBancos.h"
#include "frmImprimir.h"
#include "frm463.h"
#include "frmModFor.h"
#include "runtime/ProgramEnd.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Shown under the program title when Carga_Ini fails in MDIForm_Load, just before the program ends
// with code 1.
const QString MensajeSinCarpeta = QStringLiteral("No se ha encontrado la ruta de acceso");

// Help topics have no counterpart in the viewer; the numbers stay as the
// windows name them.
constexpr int AyudaPrincipal = 1003;
// The help-contents entry stores these in HelpCommand_ and HelpKey_, where the accessors expose
// them; Muestra_Ayuda passes neither to the viewer.
constexpr int AyudaContenido = 3;
const QString ClaveAyuda = QStringLiteral("257");

// Catalogue number and argument of the PARAM row whose Funcion text holds the version. Formulario
// also names the form on the status bar and the folder of the help file.
const QString CatalogoVersion = QStringLiteral("856");
const QString Formulario = QStringLiteral("0463");
// IniciaVersion writes these first, so they remain when the PARAM row is absent.
const QString VersionInicial = QStringLiteral("2.3");
const QString FechaVersionInicial = QStringLiteral("05/07/2013");

// The toolbar's buttons by index: tip and picture; no tip is a separator.
struct Boton {
    const char* tip;
    const char* imagen;
};
// An entry's position plus one is both its Toolbar1_N object name and the index that
// Toolbar1_ButtonClick receives, so reordering entries changes which command a button runs. The
// nullptr entries at positions 6 and 8 become separators.
const Boton Botones[] = {
    {"Nueva", "NUEVA.BMP"},   {"Abrir", "ABRIR.BMP"}, {"Eliminar", "ELIMINAR.BMP"},
    {"Imprimir", "IMPRIMIR.BMP"}, {"Archivo personalizado", "PERSONAL.BMP"}, {nullptr, nullptr},
    {"Salir", "SALIR.BMP"},   {nullptr, nullptr},     {"Ayuda", "HELP.BMP"},
};

// The two pictures of the window's ground, each stretched over its part.
const char* const Fondos[] = {"EXPFON1.BMP", "EXPFON2.BMP"};

// Back to the normal pointer, whatever the window that closed left set.
void Puntero_Normal()
{
    // Override cursors stack, so a single restore may only uncover an earlier one. Looping until
    // none is left returns to the window's own pointer.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

MDIFrm::MDIFrm(ContextoExp& contexto, QWidget* parent) : QMainWindow(parent), contexto_(contexto)
{
    setObjectName(QStringLiteral("MDIFrm"));
    setWindowTitle(Titulo);

    // Holds the child area and, under it, the status bar; it becomes the central widget.
    auto* fondo = new QWidget(this);
    fondo->setObjectName(QStringLiteral("Fondo"));
    area_ = new QMdiArea(fondo);
    area_->setObjectName(QStringLiteral("AreaMDI"));
    // The grey shows wherever a ground picture file is not found.
    area_->setBackground(QBrush(QColor(0xC0, 0xC0, 0xC0)));
    // The picture area lies under the child windows and fills the area; a
    // banner across its top and the ground below, both stretched.
    auto* picFondo = new QWidget(area_->viewport());
    picFondo->setObjectName(QStringLiteral("picFondo"));
    auto* imagenes = new QVBoxLayout(picFondo);
    imagenes->setContentsMargins(0, 0, 0, 0);
    imagenes->setSpacing(0);
    for (int indice = 0; indice < 2; ++indice) {
        auto* imagen = new QLabel(picFondo);
        // Carga_Imagenes looks these labels up by the names Image1 and Image2.
        imagen->setObjectName(QStringLiteral("Image%1").arg(indice + 1));
        imagen->setScaledContents(true);
        imagen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        // Stretch 1 for the banner and 5 for the ground split the viewport's height one to five;
        // for example, 600 pixels give 100 and 500. The Ignored policy keeps a picture's own size
        // from pushing on the layout.
        imagenes->addWidget(imagen, indice == 0 ? 1 : 5);
    }
    // A layout on the viewport keeps picFondo sized to the visible area as the window resizes.
    auto* cubre = new QVBoxLayout(area_->viewport());
    cubre->setContentsMargins(0, 0, 0, 0);
    cubre->addWidget(picFondo);
    BarradeEstadoQYV1_ = new BarradeEstadoQYV(fondo);
    BarradeEstadoQYV1_->setObjectName(QStringLiteral("BarradeEstadoQYV1"));
    auto* disposicion = new QVBoxLayout(fondo);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    // Stretch 1 gives the child area all spare height, and the status bar keeps its own height
    // below it.
    disposicion->addWidget(area_, 1);
    disposicion->addWidget(BarradeEstadoQYV1_);
    setCentralWidget(fondo);

    Arma_Menus();
    // Carga_Imagenes later finds the toolbar's actions by name, so the toolbar must exist before
    // MDIForm_Load runs.
    Arma_Toolbar();

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens the help file without recording the command and key that the help-contents entry
    // sets.
    connect(f1, &QShortcut::activated, this, [this] { Muestra_Ayuda(); });
}

// ---- Layout ----

QAction* MDIFrm::Entrada(QMenu* menu, const char* nombre, const QString& titulo, void (MDIFrm::*manejador)())
{
    QAction* entrada = menu->addAction(titulo);
    entrada->setObjectName(QLatin1String(nombre));
    // With a null handler nothing is connected, as for the hidden mnuTasas. Otherwise each trigger
    // runs the member through Protegido, so a failure is reported instead of escaping the slot.
    if (manejador)
        connect(entrada, &QAction::triggered, this, [this, manejador] { Protegido(manejador); });
    return entrada;
}

void MDIFrm::Arma_Menus()
{
    const auto menu = [this](const char* nombre, const QString& titulo) {
        QMenu* nuevo = menuBar()->addMenu(titulo);
        nuevo->setObjectName(QLatin1String(nombre));
        // The menu and its action carry the same name, so either can be found by it.
        nuevo->menuAction()->setObjectName(QLatin1String(nombre));
        return nuevo;
    };
    const auto separador = [](QMenu* padre, const char* nombre) {
        padre->addSeparator()->setObjectName(QLatin1String(nombre));
    };

    QMenu* declara = menu("mnuDeclara", QStringLiteral("&Declaraciones"));
    Entrada(declara, "mnuNueva", QStringLiteral("&Nueva"), &MDIFrm::mnuNueva_Click);
    Entrada(declara, "mnuModificar", QStringLiteral("&Modificar"), &MDIFrm::mnuModificar_Click);
    Entrada(declara, "mnuEliminar", QStringLiteral("&Eliminar"), &MDIFrm::mnuEliminar_Click);
    separador(declara, "Rayita1");
    Entrada(declara, "mnuImprimir", QStringLiteral("&Imprimir"), &MDIFrm::mnuImprimir_Click);
    separador(declara, "Rayita2");
    Entrada(declara, "mnuSalir", QStringLiteral("&Salir"), &MDIFrm::mnuSalir_Click);

    QMenu* consultas = menu("mnuConsultas", QStringLiteral("&Consultas"));
    Entrada(consultas, "mnuTasas", QStringLiteral("&Tasas Vigentes"), nullptr)->setVisible(false);
    Entrada(consultas, "mnuBancos", QStringLiteral("&Bancos"), &MDIFrm::mnuBancos_Click);
    Entrada(consultas, "mnuAduanas", QStringLiteral("&Aduanas"), &MDIFrm::mnuAduanas_Click);

    QMenu* ayuda = menu("mnuayuda", QStringLiteral("&Ayuda"));
    Entrada(ayuda, "mnuContenido", QStringLiteral("&Contenido de la Ayuda"), &MDIFrm::mnuContenido_Click);
    separador(ayuda, "mnuRaya");
    Entrada(ayuda, "mnuAcerca", QStringLiteral("&Acerca de ..."), &MDIFrm::mnuAcerca_Click);
}

void MDIFrm::Arma_Toolbar()
{
    Toolbar1_ = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1_->setMovable(false);
    Toolbar1_->setFloatable(false);
    Toolbar1_->setContextMenuPolicy(Qt::PreventContextMenu);
    int indice = 0;
    for (const Boton& boton : Botones) {
        // The counter advances before the separator test, so separators also use up an index and
        // the numbers stay aligned with Toolbar1_ButtonClick's cases.
        ++indice;
        QAction* accion = boton.tip ? Toolbar1_->addAction(QString::fromUtf8(boton.tip)) : Toolbar1_->addSeparator();
        accion->setObjectName(QStringLiteral("Toolbar1_%1").arg(indice));
        if (!boton.tip)
            continue;
        accion->setToolTip(QString::fromUtf8(boton.tip));
        // indice is captured by value, so each button keeps its own index after the loop moves on.
        connect(accion, &QAction::triggered, this, [this, indice] {
            ModFuncionesGenerales::Protegido(contexto_, [this, indice] { Toolbar1_ButtonClick(indice); });
        });
    }
}

// The pictures lie in the installation's picture folder; a button whose
// picture is missing shows its tip as text, a missing ground picture
// leaves the grey.
void MDIFrm::Carga_Imagenes()
{
    // This uses the same 1-based counting over Botones as Arma_Toolbar, so each picture finds the
    // action named after its position.
    int indice = 0;
    for (const Boton& boton : Botones) {
        ++indice;
        if (!boton.imagen)
            continue;
        const QString ruta = contexto_.RutaImagenes + QLatin1String(boton.imagen);
        if (!Utilidades::Existe_Archivo(ruta))
            continue;
        auto* accion = Toolbar1_->findChild<QAction*>(QStringLiteral("Toolbar1_%1").arg(indice));
        if (accion)
            accion->setIcon(QIcon(ruta));
    }
    int imagen = 0;
    for (const char* fondo : Fondos) {
        ++imagen;
        const QString ruta = contexto_.RutaImagenes + QLatin1String(fondo);
        if (Utilidades::Existe_Archivo(ruta))
            area_->findChild<QLabel*>(QStringLiteral("Image%1").arg(imagen))->setPixmap(QPixmap(ruta));
    }
}

// ---- Load, activation and unload ----

void MDIFrm::MDIForm_Load()
{
    // Initial placement at the origin. pCuadra later calls the same routine with other offsets and
    // size each time the window becomes active.
    ModFuncionesGenerales::Posiciona_Ventana(*this, 0, 0, 7320, 9555);
    // The flags request a title bar, system menu and close button only, with no minimise or
    // maximise buttons. Changing flags hides a shown window, which is why show() follows.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    show();
    ModFuncionesGenerales::Toma_El_Foco(*this);
    // Ends with code 1 before any connection is attempted.
    if (!ModFuncionesGenerales::Carga_Ini(contexto_)) {
        ModGen01::Mensaje_Error(MensajeSinCarpeta, ModFuncionesGenerales::TituloPrograma);
        runtime::endProgram(1);
    }
    ModFuncionesGenerales::Conecta_Base(contexto_);
    // RutaSistema is joined as it stands, so it must end in a separator for the form folder to sit
    // beneath it.
    contexto_.ArchivoAyuda = contexto_.RutaSistema + Formulario + QDir::separator()
                             + ModFuncionesGenerales::NombrePrograma;
    // This runs after the configuration is read, because the picture paths start from
    // contexto_.RutaImagenes.
    Carga_Imagenes();

    // Clears the declarant number, name and period, sets the form code and sets the RUC flag to 1
    // until a declaration fills them.
    BarradeEstadoQYV1_->setNumDoc(QString());
    BarradeEstadoQYV1_->setRazonSocial(QString());
    BarradeEstadoQYV1_->setFormulario(Formulario);
    BarradeEstadoQYV1_->setPeriodo_Ejercicio(QString());
    BarradeEstadoQYV1_->setEsRuc(1);

    helpContextId_ = AyudaPrincipal;
    // Runs through Protegido, so a failed PARAM query is reported and the window stays open with
    // the fallback version.
    Protegido(&MDIFrm::IniciaVersion);
}

void MDIFrm::IniciaVersion()
{
    contexto_.sVersion = VersionInicial;
    contexto_.sFechaVersion = FechaVersionInicial;
    const db::Recordset fila = contexto_.Conexion.query(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?"), {CatalogoVersion, Formulario});
    if (fila.isEmpty())
        return;
    const QString funcion = db::Recordset::textOf(fila.valueAt(0, 0));
    // The first three characters give the version, and the ten characters from index 4 give the
    // date. For example, "2.4 dd/mm/yyyy" gives "2.4" and "dd/mm/yyyy"; the character at index 3
    // is skipped.
    contexto_.sVersion = funcion.mid(0, 3);
    contexto_.sFechaVersion = funcion.mid(4, 10);
}

void MDIFrm::MDIForm_Activate()
{
    helpContextId_ = AyudaPrincipal;
    pCuadra();
}

void MDIFrm::pCuadra()
{
    ModFuncionesGenerales::Posiciona_Ventana(*this, -60, -60, 7320, 9720);
}

void MDIFrm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The base handling runs first. Only the change that makes this window active triggers
    // MDIForm_Activate; losing activation does not.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        MDIForm_Activate();
}

void MDIFrm::MDIForm_Unload()
{
    // closeEvent and the toolbar's exit both reach here through Termina. The flag makes any later
    // call return before touching the connection again.
    if (descargada_)
        return;
    descargada_ = true;
    contexto_.Conexion.close();
}

void MDIFrm::closeEvent(QCloseEvent* event)
{
    // Accepting lets the window close; the unload and quit follow in either case.
    event->accept();
    Termina();
}

void MDIFrm::Termina()
{
    MDIForm_Unload();
    // Ends the event loop when it runs; main() then returns and the claim
    // on the single copy goes with the context.
    QCoreApplication::quit();
}

// ---- Commands ----

void MDIFrm::Protegido(void (MDIFrm::*manejador)())
{
    // Binds the member pointer to this window, so the shared guard receives a plain callable.
    ModFuncionesGenerales::Protegido(contexto_, [this, manejador] { (this->*manejador)(); });
}

void MDIFrm::Toolbar1_ButtonClick(int Index)
{
    // Indices are 1-based positions in Botones. 6 and 8 are separators, with no action connected.
    switch (Index) {
    case 1: mnuNueva_Click(); break;
    case 2: mnuModificar_Click(); break;
    // The toolbar's delete closes open child windows first, then opens the list in mode 3, the
    // same mode that mnuEliminar_Click sets.
    case 3:
        ModFuncionesGenerales::Cierra_Formularios(*area_);
        contexto_.nModo = 3;
        Abre_Lista();
        break;
    case 4: mnuImprimir_Click(); break;
    // Goes straight to Termina without closing the window; ending the event loop is what stops the
    // program.
    case 7: Termina(); break;
    case 9: mnuContenido_Click(); break;
    default: break;   // 5, "Archivo personalizado", has no command
    }
}

void MDIFrm::mnuNueva_Click()
{
    // The mode goes into the shared context before the declaration window's Form_Load reads it.
    contexto_.nModo = 1;
    Abre_Declaracion();
    Puntero_Normal();
}

void MDIFrm::mnuModificar_Click()
{
    // Open child windows are closed before the list opens in mode 2.
    ModFuncionesGenerales::Cierra_Formularios(*area_);
    contexto_.nModo = 2;
    Abre_Lista();
}

void MDIFrm::mnuEliminar_Click()
{
    contexto_.nModo = 3;
    Abre_Lista();
}

void MDIFrm::mnuImprimir_Click()
{
    Abre_Impresion();
    Puntero_Normal();
}

void MDIFrm::mnuSalir_Click()
{
    // Goes through closeEvent and so reaches Termina, while the toolbar's exit calls Termina
    // directly.
    close();
}

void MDIFrm::mnuBancos_Click()
{
    ModFuncionesGenerales::Cierra_Formularios(*area_);
    // The action tells the shared query window which catalogue to list. mnuAduanas_Click sets the
    // other value before opening the same window.
    contexto_.sAccion = frmBancos::Bancos;
    Abre_Consulta();
}

void MDIFrm::mnuAduanas_Click()
{
    ModFuncionesGenerales::Cierra_Formularios(*area_);
    contexto_.sAccion = frmBancos::Aduanas;
    Abre_Consulta();
}

void MDIFrm::mnuContenido_Click()
{
    // Stores the command and key for the accessors; Muestra_Ayuda uses only the help file name.
    HelpCommand_ = AyudaContenido;
    HelpKey_ = ClaveAyuda;
    Muestra_Ayuda();
}

void MDIFrm::mnuAcerca_Click()
{
    frmAcercade acercade(contexto_, this);
    // Form_Load fills the window before it is shown modally.
    acercade.Form_Load();
    Abre_Modal(acercade);
}

// A declaration whose load failed does not open: it was reported, and a
// half-loaded one must not be saved over the stored one.
void MDIFrm::Abre_Declaracion()
{
    // Each window is a local, so it is destroyed when this function returns after the modal show.
    frm463 declaracion(contexto_, *BarradeEstadoQYV1_, this);
    if (declaracion.Form_Load())
        Abre_Modal(declaracion);
}

void MDIFrm::Abre_Lista()
{
    frmModFor lista(contexto_, *BarradeEstadoQYV1_, this);
    lista.Form_Load();
    Abre_Modal(lista);
}

void MDIFrm::Abre_Impresion()
{
    frmImprimir impresion(contexto_, *BarradeEstadoQYV1_, this);
    impresion.Form_Load();
    Abre_Modal(impresion);
}

void MDIFrm::Abre_Consulta()
{
    frmBancos consulta(contexto_, this);
    consulta.Form_Load();
    Abre_Modal(consulta);
}

void MDIFrm::Abre_Modal(QDialog& ventana)
{
    ui::showModal(ventana);
    // After every modal window the help context is reset and the window re-placed, whether or not
    // an activation change arrives.
    MDIForm_Activate();
}

// The help file opens at its start in the desktop's viewer (context,
// command and key have no counterpart there); without the file nothing
// happens.
void MDIFrm::Muestra_Ayuda()
{
    ModFuncionesGenerales::Abre_Ayuda(contexto_.ArchivoAyuda);
}
