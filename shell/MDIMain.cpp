/*
 * Builds the shell's main window and runs the command behind each of its menu entries and toolbar
 * buttons. The constructor creates the fixed widgets and empty menus. MDIForm_Load then calls
 * CargaMenu, which reloads MENU, fills the module menus from its rows in three passes (Registro,
 * Declaraciones, Medios) and gathers toolbar entries into ListaBotones_ and imgToolbar_.
 * Arma_Toolbar then turns that list into buttons. Each action reaches its handler through
 * Protegido, so a thrown failure becomes a message box. contexto_.ProgramaLibre is shared state:
 * Lanza_Modulo clears it while a module runs, and Salir and MDIForm_Unload refuse to close while
 * it is false.
 */
#include "MDIMain.h"

#include "Catalogos.h"
#include "FrmClave.h"
#include "Imagenes.h"
#include "Main000.h"
#include "ModFuncionesGenerales.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "frmAcercade.h"
#include "frmAdminUsers.h"
#include "frmAsistente000.h"
#include "frmBackup.h"
#include "frmRestaurar.h"
#include "frmCambiarClave.h"
#include "frmMensaje.h"
#include "frmMensajeInicio.h"
#include "frmSpool.h"
#include "profile/Profile.h"
#include "runtime/ProgramEnd.h"
#include "ui/Dialogs.h"
#include "values/Values.h"
#include "window/WindowRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPrinter>
#include <QScopeGuard>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// Registro holds fifteen module entries; the sixteenth is "&Salir".
constexpr int EntradasModulo = 15;
// Equal to EntradasModulo, so indexes 0 to 14 are module slots and 15 is the exit entry;
// Arma_Menus creates 16 entries in all.
constexpr int EntradaSalir = 15;

// The toolbar keys of the fixed buttons.
const QString ClaveSalir = QStringLiteral("0115");
// The buttons store these keys in the same data slot that holds MENU Item values.
// tbToolbar_ButtonClick tests them first and hands any other key to Lanza_Modulo, so a MENU row
// with one of these Items would run the fixed command instead.
const QString ClaveCambioClave = QStringLiteral("0401");
const QString ClaveReportes = QStringLiteral("0404");
const QString ClaveBackup = QStringLiteral("0406");
const QString ClaveRestaurar = QStringLiteral("0407");
const QString ClaveAyuda = QStringLiteral("0501");
const QString ClaveBienvenida = QStringLiteral("0502");

// The image list's mask colour: toolbar pictures are drawn on it.
const QColor ColorMascara(0xC0, 0xC0, 0xC0);

// Width of the tooltip field in each ListaBotones_ entry. With the 6-character position before it,
// the key starts at offset 46, which is where Arma_Toolbar reads it.
constexpr int AnchoDescripcion = 40;
// The help context that HelpContextID reports once MDIForm_Load has run; it is 0 before that.
constexpr int AyudaPrincipal = 1013;

// A caption "-" makes the entry a separator, drawn as a plain line.
void Pone_Titulo(QAction* entrada, const QString& titulo)
{
    const bool separador = titulo == QLatin1String("-");
    entrada->setSeparator(separador);
    entrada->setText(separador ? QString() : titulo);
}

// The six-digit, zero-padded position that opens each ListaBotones_ entry, e.g. 7 gives "000007".
QString Posicion(int numero)
{
    return QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

} // namespace

// The constructor only builds widgets, empty menus and the status bar; nothing reads MENU until
// CargaMenu runs from MDIForm_Load.
MDIMain::MDIMain(ContextoShell& contexto, QWidget* parent)
    : QMainWindow(parent), contexto_(contexto)
{
    setObjectName(QStringLiteral("MDIMain"));
    setWindowTitle(Main000::TituloPrincipal);
    // Minimise and close, but no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The MDI area is later passed to Main000::Cierra_Sistema, which closes its child forms.
    picFondo_ = new QMdiArea(this);
    picFondo_->setObjectName(QStringLiteral("picFondo"));
    // 9555 x 6650 twips.
    picFondo_->setBackground(Imagenes::Fondo(QSize(637, 443)));
    setCentralWidget(picFondo_);
    Image1_ = new QLabel(picFondo_);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(Imagenes::Llave(64));
    Image1_->hide();

    // Stays empty until Arma_Toolbar adds the buttons built by CargaMenu.
    tbToolbar_ = addToolBar(QStringLiteral("tbToolbar"));
    tbToolbar_->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar_->setMovable(false);
    tbToolbar_->setIconSize(QSize(24, 24));
    tbToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);

    Arma_Menus();
    // statMain_ must hold its four labels before Muestra_Usuario, MDIForm_Load or Timer1_Timer
    // index into it.
    Arma_Barra_Estado();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // One tick per second refreshes the clock panel. The timer is started in MDIForm_Load, not
    // here, after a first direct refresh.
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, [this] { Protegido([this] { Timer1_Timer(); }); });

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { Main000::Muestra_Ayuda(contexto_); });
}

MDIMain::~MDIMain() = default;

// Creates an entry named "<arreglo>_<indice>", captions it (a "-" caption makes a separator) and
// binds the member handler together with this index. A click therefore runs, for example,
// mnuUtil00_Click(2) inside Protegido.
QAction* MDIMain::Nueva_Entrada(QMenu* menu, const QString& arreglo, int indice, const QString& titulo,
                                void (MDIMain::*manejador)(int))
{
    QAction* entrada = menu->addAction(QString());
    entrada->setObjectName(arreglo + QLatin1Char('_') + QString::number(indice));
    Pone_Titulo(entrada, titulo);
    connect(entrada, &QAction::triggered, this,
            [this, manejador, indice] { Protegido([&] { (this->*manejador)(indice); }); });
    return entrada;
}

void MDIMain::Arma_Menus()
{
    QMenu* registro = menuBar()->addMenu(QStringLiteral("&Registro"));
    registro->setObjectName(QStringLiteral("mnuRegis00"));
    // Entries 1 and 4 start as separators and 15 as "&Salir"; the rest start blank. Carga_Registro
    // later re-captions whichever of entries 0 to 14 receive a MENU row, and CargaMenu hides the
    // ones still blank.
    for (int i = 0; i <= EntradaSalir; ++i) {
        const QString titulo = i == 1 || i == 4 ? QStringLiteral("-")
                               : i == EntradaSalir ? QStringLiteral("&Salir")
                                                   : QString();
        mnuRegis00_ << Nueva_Entrada(registro, QStringLiteral("mnuRegis00"), i, titulo, &MDIMain::mnuRegis00_Click);
    }

    mnuDeclarD00Menu_ = menuBar()->addMenu(QStringLiteral("&Declaraciones"));
    mnuDeclarD00Menu_->setObjectName(QStringLiteral("mnuDeclarD00"));
    // One placeholder entry; Carga_Declaraciones appends more as the rows require.
    mnuDeclarD00_ << Nueva_Entrada(mnuDeclarD00Menu_, QStringLiteral("mnuDeclarD00"), 0, {},
                                   &MDIMain::mnuDeclarD00_Click);

    mnuMedia00Menu_ = menuBar()->addMenu(QStringLiteral("&Generar Medio Magnético"));
    mnuMedia00Menu_->setObjectName(QStringLiteral("mnuMedia00"));
    mnuMedia00_ << Nueva_Entrada(mnuMedia00Menu_, QStringLiteral("mnuMedia00"), 0, {}, &MDIMain::mnuMedia00_Click);

    QMenu* utilitarios = menuBar()->addMenu(QStringLiteral("&Utilitarios"));
    utilitarios->setObjectName(QStringLiteral("mnuUtil00"));
    // The numbers are the indexes that mnuUtil00_Click switches on. Index 5 is the separator and
    // has no case there.
    const QList<std::pair<int, QString>> utiles = {
        {0, QStringLiteral("&Cambiar Contraseña")},
        {1, QStringLiteral("Cambiar &Usuario Activo")},
        {2, QStringLiteral("&Administración de Usuarios")},
        {3, QStringLiteral("A&dministración de Reportes")},
        {4, QStringLiteral("Configurar &Impresora")},
        {5, QStringLiteral("-")},
    };
    for (const auto& [indice, titulo] : utiles)
        Nueva_Entrada(utilitarios, QStringLiteral("mnuUtil00"), indice, titulo, &MDIMain::mnuUtil00_Click);
    QMenu* copia = utilitarios->addMenu(QStringLiteral("Co&pia de Seguridad"));
    copia->menuAction()->setObjectName(QStringLiteral("mnuUtil00_8"));
    copia->setObjectName(QStringLiteral("mnuUtil01"));
    Nueva_Entrada(copia, QStringLiteral("mnuUtil01"), 0, QStringLiteral("&Generar"), &MDIMain::mnuUtil01_Click);
    Nueva_Entrada(copia, QStringLiteral("mnuUtil01"), 1, QStringLiteral("&Restaurar"), &MDIMain::mnuUtil01_Click);

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    ayuda->setObjectName(QStringLiteral("mnuayuda00"));
    // Index 5 is skipped ahead to, and mnuayuda00_Click switches on these same numbers, so the two
    // lists must match.
    const QList<std::pair<int, QString>> ayudas = {
        {0, QStringLiteral("&Contenido")},
        {1, QStringLiteral("&Bienvenida")},
        {2, QStringLiteral("-")},
        {5, QStringLiteral("Acerca &del Torvelin")},
    };
    for (const auto& [indice, titulo] : ayudas)
        Nueva_Entrada(ayuda, QStringLiteral("mnuayuda00"), indice, titulo, &MDIMain::mnuayuda00_Click);
}

void MDIMain::Arma_Barra_Estado()
{
    statusBar()->setObjectName(QStringLiteral("statMain"));
    // Four panels: the first stretches twice as much as the others. Index 0 shows the user, 1 the
    // date, 2 the clock and 3 the F1 hint.
    for (int panel = 1; panel <= 4; ++panel) {
        auto* etiqueta = new QLabel(statusBar());
        etiqueta->setObjectName(QStringLiteral("statMain_%1").arg(panel));
        etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(etiqueta, panel == 1 ? 2 : 1);
        statMain_ << etiqueta;
    }
    statMain_[3]->setText(QStringLiteral("F1 : Ayuda"));
}

void MDIMain::MDIForm_Load()
{
    // Set before anything else, so that Lanza_Modulo can start modules and the unload is not
    // refused.
    contexto_.ProgramaLibre = true;
    // CargaMenu may throw. Main000::Inicia calls this method, and Main000::Main maps such a throw
    // into a start-up failure that ends the program.
    CargaMenu();
    ModFuncionesGenerales::Posiciona_Ventana(*this, 0, 0, 7155, 9555);
    show();
    statMain_[1]->setText(QStringLiteral("Fecha : ") + vb::Format(sysclock::today(), QStringLiteral("dd/mm/yyyy")));
    // A direct call, so the clock shows at once instead of one second later at the first tick.
    Timer1_Timer();
    Timer1_->start();
    // The welcome window comes before the login.
    if (contexto_.MostrarAsistente)
        Abre_Bienvenida();
    // Returns only after an accepted login; otherwise it closes the window and ends the program.
    Inicia_Sesion();
    Muestra_Usuario();
    // The notice appears once. Writing SysAct=1 makes Main000::Lee_Opciones set
    // AvisoInicioMostrado on the next start.
    if (!contexto_.AvisoInicioMostrado) {
        frmMensajeInicio aviso(this);
        ui::showModal(aviso);
        profile::writeString(ModFuncionesGenerales::ArchivoIni, ModFuncionesGenerales::SeccionIni,
                             QStringLiteral("SysAct"), QStringLiteral("1"));
        contexto_.AvisoInicioMostrado = true;
    }
    helpContextId_ = AyudaPrincipal;
    Toma_El_Teclado();
}

// The welcome, login and notice windows had the keyboard; once they are
// gone the main window takes it back, so its menus answer Alt at once.
void MDIMain::Toma_El_Teclado()
{
    raise();
    activateWindow();
    ModFuncionesGenerales::Toma_El_Foco(*this);
}

// ---- Menus and toolbar ------------------------------------------------------

void MDIMain::CargaMenu()
{
    // MENU is rewritten from the menu file on each call. The build list, the images and both
    // counters are reset, because Agrega_Imagen throws on a key it already holds.
    Main000::Carga_TablaMenu(contexto_);
    ListaBotones_.clear();
    imgToolbar_.clear();
    posicion_ = 1;
    numeroSeparador_ = 1;

    // The call order below sets the toolbar order: Registro rows, Salir, a separator,
    // declarations, a separator, media, a separator, the four utilities, a separator, then help
    // and welcome.
    Carga_Registro();
    Agrega_Fijo(QStringLiteral("SALIR.BMP"), ClaveSalir, QStringLiteral("Salir del Sistema"));
    // Hides module slots that got no row; separators stay visible.
    for (QAction* entrada : std::as_const(mnuRegis00_)) {
        if (!entrada->isSeparator() && entrada->text().isEmpty())
            entrada->setVisible(false);
    }
    Agrega_Separador();
    Carga_Declaraciones();
    Agrega_Separador();
    Carga_Medios();
    Agrega_Separador();
    Agrega_Fijo(QStringLiteral("CLAVE.BMP"), ClaveCambioClave, QStringLiteral("Cambiar Contraseña del Usuario Activo"));
    Agrega_Fijo(QStringLiteral("IMPRIMIR.BMP"), ClaveReportes, QStringLiteral("Administrador de Reportes"));
    Agrega_Fijo(QStringLiteral("GENERA.BMP"), ClaveBackup, QStringLiteral("Generar Copia de Seguridad"));
    Agrega_Fijo(QStringLiteral("RESTAURA.BMP"), ClaveRestaurar, QStringLiteral("Restaurar Copia de Seguridad"));
    Agrega_Separador();
    Agrega_Fijo(QStringLiteral("HELP.BMP"), ClaveAyuda, QStringLiteral("Ayuda"));
    Agrega_Fijo(QStringLiteral("HAPPY.BMP"), ClaveBienvenida, QStringLiteral("Bienvenida a VEQ"));
    Arma_Toolbar();
}

void MDIMain::Carga_Registro()
{
    db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT * FROM MENU WHERE substr(Item, 1, 2) = ? ORDER BY Item"), {QStringLiteral("01")});
    // Rows past the fifteenth have no place before "&Salir" and are left out.
    for (int i = 0; !filas.eof() && i < EntradasModulo; filas.moveNext(), ++i) {
        // mnuRegis00_ always has 16 entries, so index i below 15 exists.
        Llena_Entrada(mnuRegis00_[i], filas);
        Agrega_Candidato(filas);
    }
}

void MDIMain::Carga_Declaraciones()
{
    // Rows whose name begins with "3", "-" or the code of form 0855 belong
    // to no declaration of this suite; rows of one form keep the table's order.
    db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT * FROM MENU WHERE substr(Item, 1, 2) = ? AND substr(Nombre, 1, 1) <> ? "
                       "AND substr(Nombre, 1, 4) <> ? AND substr(Nombre, 1, 1) <> ? "
                       "ORDER BY substr(Nombre, 1, 4), rowid"),
        {QStringLiteral("02"), QStringLiteral("3"), QStringLiteral("0855"), QStringLiteral("-")});
    // When there are more rows than entries, a new entry is created at index i, so the index its
    // click handler receives matches its position in mnuDeclarD00_.
    for (int i = 0; !filas.eof(); filas.moveNext(), ++i) {
        if (i >= mnuDeclarD00_.size())
            mnuDeclarD00_ << Nueva_Entrada(mnuDeclarD00Menu_, QStringLiteral("mnuDeclarD00"), i, {},
                                           &MDIMain::mnuDeclarD00_Click);
        Llena_Entrada(mnuDeclarD00_[i], filas);
        Agrega_Candidato(filas);
    }
}

void MDIMain::Carga_Medios()
{
    db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT * FROM MENU WHERE substr(Item, 1, 2) = ? ORDER BY Item"), {QStringLiteral("03")});
    // Same growth rule as Carga_Declaraciones, for the media menu.
    for (int i = 0; !filas.eof(); filas.moveNext(), ++i) {
        if (i >= mnuMedia00_.size())
            mnuMedia00_ << Nueva_Entrada(mnuMedia00Menu_, QStringLiteral("mnuMedia00"), i, {},
                                         &MDIMain::mnuMedia00_Click);
        Llena_Entrada(mnuMedia00_[i], filas);
        Agrega_Candidato(filas);
    }
}

// The Item goes into the entry's data for Lanza_Modulo to look up. The entry is enabled only when
// the Programa file exists at the path Ruta_Programa resolves, relative names being taken against
// RutaSistema.
void MDIMain::Llena_Entrada(QAction* entrada, const db::Recordset& fila)
{
    Pone_Titulo(entrada, fila.text(QStringLiteral("Nombre")));
    entrada->setData(fila.text(QStringLiteral("Item")));
    entrada->setEnabled(
        Utilidades::Existe_Archivo(Main000::Ruta_Programa(contexto_, fila.text(QStringLiteral("Programa")))));
}

// A row becomes a toolbar candidate only when its Toolbar column is 1, its Picture is not blank
// and the image file exists. The image is stored under "D" + Item, the name Arma_Toolbar looks up
// later.
void MDIMain::Agrega_Candidato(const db::Recordset& fila)
{
    const QString imagen = fila.text(QStringLiteral("Picture"));
    const QString ruta = contexto_.RutaImagenes + imagen;
    if (fila.value(QStringLiteral("Toolbar")).toInt() != 1 || imagen.trimmed().isEmpty()
        || !Utilidades::Existe_Archivo(ruta))
        return;
    const QString item = fila.text(QStringLiteral("Item"));
    Agrega_Imagen(ruta, QLatin1Char('D') + item);
    Agrega_Boton(item, fila.text(QStringLiteral("MsgToolbar")));
}

// A fixed button whose bitmap is missing is skipped without a message.
void MDIMain::Agrega_Fijo(const QString& imagen, const QString& clave, const QString& descripcion)
{
    const QString ruta = contexto_.RutaImagenes + imagen;
    if (!Utilidades::Existe_Archivo(ruta))
        return;
    Agrega_Imagen(ruta, QLatin1Char('D') + clave);
    Agrega_Boton(clave, descripcion);
}

void MDIMain::Agrega_Boton(const QString& clave, const QString& descripcion)
{
    // Example: the first button, "Salir del Sistema" with key "0115", gives "000001", the
    // description padded to 40 characters, then "0115". Arma_Toolbar relies on Ajusta_Ancho
    // returning exactly AnchoDescripcion characters.
    ListaBotones_ << Posicion(posicion_++) + Utilidades::Ajusta_Ancho(descripcion, AnchoDescripcion) + clave;
}

void MDIMain::Agrega_Separador()
{
    // Example: the third separator at position 9 gives "000009", 40 spaces, then "0003".
    // Arma_Toolbar recognises a separator by the leading "000" of its key field, which holds for
    // separator numbers 1 to 9.
    ListaBotones_ << Posicion(posicion_++) + QString(AnchoDescripcion, QLatin1Char(' '))
                         + QStringLiteral("%1").arg(numeroSeparador_++, 4, 10, QLatin1Char('0'));
}

void MDIMain::Agrega_Imagen(const QString& ruta, const QString& clave)
{
    // A repeated key, such as two toolbar rows with the same Item, throws and stops CargaMenu.
    if (imgToolbar_.contains(clave))
        throw Main000::Falla(35602, QStringLiteral("La clave no es única en la colección"));
    QPixmap imagen;
    if (!imagen.load(ruta))
        throw Main000::Falla(481, QStringLiteral("Imagen no válida"));
    // Pixels of the mask colour become transparent, so the grey drawn around each picture
    // disappears on the toolbar.
    imagen.setMask(imagen.createMaskFromColor(ColorMascara));
    imgToolbar_.insert(clave, imagen);
}

void MDIMain::Arma_Toolbar()
{
    // Offset 6 (position) plus 40 (description).
    constexpr int InicioClave = 46;
    for (const QString& entrada : std::as_const(ListaBotones_)) {
        const QString clave = entrada.mid(InicioClave, 4);
        const QString nombre = QLatin1Char('D') + clave;
        // Separator actions get names "D0001" and onward; everything else must have a picture
        // stored under its "D" + key name.
        if (entrada.mid(InicioClave, 3) == QLatin1String("000")) {
            tbToolbar_->addSeparator()->setObjectName(nombre);
            continue;
        }
        const auto imagen = imgToolbar_.constFind(nombre);
        if (imagen == imgToolbar_.cend())
            throw Main000::Falla(35601, QStringLiteral("No se encontró el elemento"));
        // The tooltip is recovered from the padded field by trimming.
        const QString descripcion = entrada.mid(6, AnchoDescripcion).trimmed();
        QAction* boton = tbToolbar_->addAction(QIcon(*imagen), descripcion);
        boton->setObjectName(nombre);
        boton->setToolTip(descripcion);
        boton->setData(clave);
        connect(boton, &QAction::triggered, this, [this, boton] { Protegido([&] { tbToolbar_ButtonClick(boton); }); });
    }
}

// ---- Commands ---------------------------------------------------------------

void MDIMain::mnuRegis00_Click(int Index)
{
    // Index 15 exits and indexes 0 to 14 launch the Item stored in the entry. A hidden blank slot
    // has no Item, so Lanza_Modulo would find no row for it.
    if (Index == EntradaSalir)
        Salir();
    else if (Index >= 0 && Index < EntradasModulo)
        Lanza_Modulo(mnuRegis00_[Index]->data().toString());
}

void MDIMain::mnuDeclarD00_Click(int Index)
{
    // The bounds are checked against the current size, which grows with the rows of MENU.
    if (Index >= 0 && Index < mnuDeclarD00_.size())
        Lanza_Modulo(mnuDeclarD00_[Index]->data().toString());
}

void MDIMain::mnuMedia00_Click(int Index)
{
    if (Index >= 0 && Index < mnuMedia00_.size())
        Lanza_Modulo(mnuMedia00_[Index]->data().toString());
}

void MDIMain::mnuUtil00_Click(int Index)
{
    switch (Index) {
    case 0: Abre_CambioClave(); break;
    case 1: Cambia_Usuario(); break;
    case 2: Abre_AdminUsuarios(); break;
    case 3: Abre_Reportes(); break;
    case 4: Configura_Impresora(); break;
    default: break;
    }
}

void MDIMain::mnuUtil01_Click(int Index)
{
    if (Index == 0)
        Abre_Backup();
    else if (Index == 1)
        Abre_Restaurar();
}

void MDIMain::mnuayuda00_Click(int Index)
{
    switch (Index) {
    case 0: Main000::Muestra_Ayuda(contexto_); break;
    case 1: Abre_Bienvenida(); break;
    case 5: Abre_Acercade(); break;
    default: break;
    }
}

// The fixed keys are tested first; any other key is a MENU Item.
void MDIMain::tbToolbar_ButtonClick(QAction* Button)
{
    const QString tag = Button->data().toString();
    if (tag == ClaveSalir)
        Salir();
    else if (tag == ClaveCambioClave)
        Abre_CambioClave();
    else if (tag == ClaveReportes)
        Abre_Reportes();
    else if (tag == ClaveBackup)
        Abre_Backup();
    else if (tag == ClaveRestaurar)
        Abre_Restaurar();
    else if (tag == ClaveAyuda)
        Main000::Muestra_Ayuda(contexto_);
    else if (tag == ClaveBienvenida)
        Abre_Bienvenida();
    else
        Lanza_Modulo(tag);
}

void MDIMain::Timer1_Timer()
{
    statMain_[2]->setText(QStringLiteral("Hora : ") + vb::Format(sysclock::now(), QStringLiteral("hh:mm AMPM")));
}

// Does nothing when no MENU row matches, when Programa is blank, or while another module holds
// ProgramaLibre.
void MDIMain::Lanza_Modulo(const QString& tag)
{
    const db::Recordset fila = contexto_.Conexion.query(
        QStringLiteral("SELECT Item, Programa, Parametros FROM MENU WHERE Item = ?"), {tag});
    const QString programa = fila.isEmpty() ? QString() : fila.text(QStringLiteral("Programa"));
    if (programa.trimmed().isEmpty() || !contexto_.ProgramaLibre)
        return;

    contexto_.ProgramaLibre = false;
    // The scope guard gives ProgramaLibre back on every way out of this method, including a throw
    // from Ejecuta_Programa.
    const auto libre = qScopeGuard([this] { contexto_.ProgramaLibre = true; });
    const Main000::ResultadoEjecucion resultado = Main000::Ejecuta_Programa(contexto_, programa);
    if (resultado.Iniciado)
        return;
    // A missing file gets its own wording; any other failure shows its number and description.
    const QString mensaje = resultado.Numero == Main000::ProgramaNoExiste
                                ? QStringLiteral("El programa a ejecutar no existe\nPor favor verifique")
                                : QStringLiteral("Error ") + QString::number(resultado.Numero) + QLatin1Char('\n')
                                      + resultado.Descripcion;
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error de Ejecución"));
}

void MDIMain::Salir()
{
    const ui::Answer respuesta = ui::MsgBox(QStringLiteral("¿Está seguro que desea salir del Torvelin?"),
                                            ui::Buttons::YesNo, ui::Icon::Question, windowTitle(), 2);
    if (respuesta != ui::Answer::Yes)
        return;
    QCoreApplication::processEvents();
    // Exit is refused while a launched module still holds ProgramaLibre.
    if (!contexto_.ProgramaLibre) {
        ui::MsgBox(QStringLiteral("Se está ejecutando un programa dependiente del actual"), ui::Buttons::Ok,
                   ui::Icon::Critical, windowTitle());
        return;
    }
    Main000::Cierra_Sistema(contexto_, *picFondo_);
    // close() goes through closeEvent, so MDIForm_Unload runs as well and calls Cierra_Sistema a
    // second time, by then with Conectado already false.
    close();
}

void MDIMain::MDIForm_Unload(bool& Cancel)
{
    if (!contexto_.ProgramaLibre) {
        Cancel = true;
        ui::MsgBox(QStringLiteral("Se está ejecutando un programa dependiente del actual"), ui::Buttons::Ok,
                   ui::Icon::Critical, windowTitle());
        return;
    }
    Main000::Cierra_Sistema(contexto_, *picFondo_);
    // Without a logged-in user the start-up login ended the shell: nothing
    // was worked on, and nothing is compacted.
    if (contexto_.UsuarioActivo.trimmed().isEmpty())
        return;
    frmMensaje cierre(contexto_, this);
    cierre.Form_Activate();
}

void MDIMain::closeEvent(QCloseEvent* event)
{
    // Once an unload has gone through, any later close is accepted at once without running it
    // again.
    if (descargada_) {
        event->accept();
        return;
    }
    bool cancelar = false;
    // Run through Protegido, so a failure inside the unload is shown and the close still goes
    // ahead, because cancelar stays false.
    Protegido([&] { MDIForm_Unload(cancelar); });
    if (cancelar) {
        event->ignore();
        return;
    }
    descargada_ = true;
    Timer1_->stop();
    event->accept();
}

void MDIMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A maximised state, for example from a title-bar double-click, is taken back off, so the
    // window keeps the size set by Posiciona_Ventana.
    if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void MDIMain::Inicia_Sesion()
{
    // ModoClave tells FrmClave which flow it is in: "Inicio" at start-up, "CambioUser" from the
    // utilities menu.
    contexto_.ModoClave = QStringLiteral("Inicio");
    FrmClave clave(contexto_, this);
    if (ui::showModal(clave) == QDialog::Accepted)
        return;
    // Cancelled, or three failures: the unload closes the system, and with
    // nobody logged in there is nothing to compact.
    close();
    runtime::endProgram(0);
}

void MDIMain::Cambia_Usuario()
{
    contexto_.ModoClave = QStringLiteral("CambioUser");
    FrmClave clave(contexto_, this);
    if (ui::showModal(clave) == QDialog::Accepted)
        Muestra_Usuario();
}

void MDIMain::Muestra_Usuario()
{
    statMain_[0]->setText(QStringLiteral("Usuario : ") + contexto_.UsuarioActivo);
    // The publisher receives the trimmed name, so the " " placeholder set by Lee_Opciones reaches
    // it as an empty name.
    window::WindowPublisher::setUser(contexto_.UsuarioActivo.trimmed());
}

void MDIMain::Abre_AdminUsuarios()
{
    // Only a user of type "0" may open the window; anyone else gets message 38 from the message
    // table.
    if (ModFuncionesGenerales::GetTipoUsuario(contexto_) != QLatin1String("0")) {
        ui::MsgBox(ModFuncionesGenerales::Get_MensajeError(contexto_, 38), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Administracion de Usuarios"));
        return;
    }
    frmAdminUsers usuarios(contexto_, this);
    usuarios.Form_Load();
    ui::showModal(usuarios);
}

void MDIMain::Abre_CambioClave()
{
    frmCambiarClave clave(contexto_, this);
    ui::showModal(clave);
}

void MDIMain::Abre_Bienvenida()
{
    frmAsistente000 bienvenida(contexto_, this);
    ui::showModal(bienvenida);
}

void MDIMain::Abre_Acercade()
{
    frmAcercade acercade(contexto_, this);
    ui::showModal(acercade);
}

// A new list at every opening, so it shows the reports registered since.
void MDIMain::Abre_Reportes()
{
    frmSpool reportes(contexto_, this);
    reportes.Form_Load();
    ui::showModal(reportes);
}

// A fresh window at every opening: each run starts from its defaults.
void MDIMain::Abre_Backup()
{
    frmBackup backup(contexto_, this);
    backup.Form_Load();
    ui::showModal(backup);
}

void MDIMain::Abre_Restaurar()
{
    frmRestaurar restaurar(contexto_, this);
    restaurar.Form_Load();
    ui::showModal(restaurar);
}

void MDIMain::Configura_Impresora()
{
    // Created on first use and kept for the window's life, so the settings chosen persist between
    // calls.
    if (!cmdlgPrn_)
        cmdlgPrn_ = std::make_unique<QPrinter>();
    Main000::Configura_Impresora(*cmdlgPrn_);
}

void MDIMain::Protegido(const std::function<void()>& manejador)
{
    Main000::Protegido(windowTitle(), manejador);
}
