/*
 * Starts the shell and holds the procedures its window shares. Main checks that no other copy is
 * running, then Inicia shows the splash for 2 to 3 seconds, loads the ini, connects the database,
 * reads the options, and builds and loads MDIMain. A Falla, db::DbError or std::exception from any
 * of those steps ends the program through Falla_Inicio, while runtime::ProgramEnded passes through
 * untouched. Carga_TablaMenu rebuilds the MENU table from the menu file in one transaction.
 * Protegido applies the same exception mapping to window handlers but only shows the message.
 * Cierra_Sistema releases the user, clears SysUser, and closes the connection and the child
 * windows.
 */
#include "Main000.h"

#include "FrmInicio.h"
#include "MDIMain.h"
#include "ModFuncionesGenerales.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "db/Transaction.h"
#include "process/Process.h"
#include "profile/Profile.h"
#include "runtime/ProgramEnd.h"
#include "text/Ansi.h"
#include "ui/Dialogs.h"
#include "ui/ReaderNotices.h"
#include "window/WindowRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QDir>
#include <QFileInfo>

namespace Main000 {

namespace {

const QString TituloFallaInicio = QStringLiteral("Torvelin");
constexpr int ComponenteNoCreado = 429;
const QString LlamadaNoValida = QStringLiteral("Argumento o llamada a procedimiento no válida");

// The columns of MENU in the order of the menu file's fields: Item before
// "=", the other eight each closed by "|".
const QStringList ColumnasMenu = {
    QStringLiteral("Item"),       QStringLiteral("Nombre"),  QStringLiteral("Identificador"),
    QStringLiteral("Programa"),   QStringLiteral("Parametros"), QStringLiteral("Toolbar"),
    QStringLiteral("Picture"),    QStringLiteral("MsgToolbar"), QStringLiteral("MsgToolbarLong")};
// The position of Toolbar in ColumnasMenu (5); Carga_TablaMenu swaps that parameter for a number.
const qsizetype CampoToolbar = ColumnasMenu.indexOf(QStringLiteral("Toolbar"));

QString LeeOpcionSinRecortar(const QString& clave)
{
    return profile::getString(ModFuncionesGenerales::ArchivoIni, ModFuncionesGenerales::SeccionIni, clave);
}

// Shows the message, closes the connection if it was opened, and ends the program with code 1.
[[noreturn]] void Falla_Inicio(ContextoShell& contexto, int numero, const QString& descripcion)
{
    ui::MsgBox(Mensaje_Falla(numero, descripcion), ui::Buttons::Ok, ui::Icon::Critical, TituloFallaInicio);
    if (contexto.Conectado) {
        contexto.Conexion.close();
        contexto.Conectado = false;
    }
    runtime::endProgram(1);
}

void Confirma_Copia_Unica(ContextoShell& contexto)
{
    // A second instance cannot acquire the name, so it shows a notice and ends with code 0.
    if (contexto.CopiaUnica.tryAcquire(NombrePrograma))
        return;
    ui::MsgBox(QStringLiteral("La aplicación ya se encuentra en Ejecución"), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("Presentación Electrónica"));
    runtime::endProgram(0);
}

std::unique_ptr<MDIMain> Inicia(ContextoShell& contexto)
{
    // The splash is destroyed once the options are read, before the main window is built.
    auto presentacion = std::make_unique<FrmInicio>();
    Muestra_Presentacion(*presentacion);
    Espera_Presentacion();

    if (!ModFuncionesGenerales::Carga_Ini(contexto))
        throw Falla(76, QStringLiteral("No se ha encontrado la ruta de acceso"));
    ModFuncionesGenerales::Conecta_Base(contexto);
    contexto.Conectado = true;
    Lee_Opciones(contexto);
    presentacion.reset();

    auto principal = std::make_unique<MDIMain>(contexto);
    principal->MDIForm_Load();
    return principal;
}

// One data line of the menu file split into Item and its eight fields.
QStringList Separa_Linea_Menu(const QString& linea)
{
    // Example: "0101=A|B|C|D|1|E|F|G|" gives Item "0101" and eight fields. Text after the eighth
    // "|" is ignored, and a line with no "=" or with fewer bars throws Falla 5.
    const qsizetype igual = linea.indexOf(QLatin1Char('='));
    if (igual < 0)
        throw Falla(5, LlamadaNoValida);
    QStringList valores{linea.left(igual)};
    qsizetype desde = igual + 1;
    while (valores.size() < ColumnasMenu.size()) {
        const qsizetype barra = linea.indexOf(QLatin1Char('|'), desde);
        if (barra < 0)
            throw Falla(5, LlamadaNoValida);
        valores << linea.mid(desde, barra - desde);
        desde = barra + 1;
    }
    return valores;
}

// An empty Toolbar field stores 0; anything else must read as a number.
int Valor_Toolbar(const QString& campo)
{
    // Examples: "" gives 0, " 1 " gives 1, and "x", or a value outside the range of short, throws
    // Falla 13.
    if (campo.isEmpty())
        return 0;
    bool esNumero = false;
    const short valor = campo.trimmed().toShort(&esNumero);
    if (!esNumero)
        throw Falla(13, QStringLiteral("No coinciden los tipos"));
    return valor;
}

// The engine refused a text longer than its column; SQLite would keep it,
// and an Item longer than four characters would break the toolbar keys.
void Verifica_Largos(const QVector<db::Field>& columnas, const QStringList& valores)
{
    for (const db::Field& columna : columnas) {
        // Columns are matched by name without regard to case. Only text columns with a positive
        // size are checked; for example, an Item of "01011" in a column of size 4 throws.
        const qsizetype i = ColumnasMenu.indexOf(columna.name, Qt::CaseInsensitive);
        if (i >= 0 && columna.type == db::FieldType::Text && columna.size > 0 && valores.at(i).size() > columna.size)
            throw Falla(3163, QStringLiteral("El campo es demasiado pequeño para aceptar la cantidad de datos "
                                             "que intentó agregar. Intente insertar o pegar menos datos."));
    }
}

QStringList Lee_Archivo_Menu(const QString& ruta)
{
    bool leido = false;
    const QStringList lineas = ansi::readLines(ruta, &leido);
    // A failed read is split into a missing file (53) and any other access failure (75).
    if (!leido) {
        if (!QFileInfo(ruta).isFile())
            throw Falla(53, QStringLiteral("No se ha encontrado el archivo"));
        throw Falla(75, QStringLiteral("Error de acceso a la ruta o el archivo"));
    }
    // An empty file throws Falla 62; a file with only its first line inserts no rows.
    if (lineas.isEmpty())
        throw Falla(62, QStringLiteral("La entrada pasó del final del archivo"));
    return lineas;
}

} // namespace

// Keeps the number and description for the message boxes; what() carries the description converted
// to UTF-8.
Falla::Falla(int numero, const QString& descripcion)
    : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion)
{
}

std::unique_ptr<MDIMain> Main(ContextoShell& contexto)
{
    // Runs outside the try, so a second copy ends without the start-up failure message.
    Confirma_Copia_Unica(contexto);
    try {
        return Inicia(contexto);
    } catch (const runtime::ProgramEnded&) {
        throw;
    } catch (const Falla& falla) {
        // Falla_Inicio does not return, so no value is needed after these handlers.
        Falla_Inicio(contexto, falla.Numero(), falla.Descripcion());
    } catch (const db::DbError& error) {
        Falla_Inicio(contexto, error.number(), error.description());
    } catch (const std::exception& error) {
        Falla_Inicio(contexto, 0, QString::fromUtf8(error.what()));
    }
}

void Muestra_Presentacion(QWidget& presentacion)
{
    presentacion.show();
    // The window system shows a new window a moment later; the splash is
    // painted once it is shown, since the wait that follows serves no
    // window events. A window system that never shows it costs a second.
    QElapsedTimer espera;
    espera.start();
    // Waits in 50 ms slices, at most one second in all, until the window system reports the splash
    // as exposed.
    while (presentacion.windowHandle() && !presentacion.windowHandle()->isExposed() && espera.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    presentacion.repaint();
    QCoreApplication::processEvents();
}

void Espera_Presentacion()
{
    // Whole seconds from a mark rounded to the second, so the wait lasts 2 to
    // 3 seconds; full date-times keep it right across midnight. The thread
    // sleeps until the rounded count reaches 3 (2.5 s after the mark),
    // handling no window events meanwhile.
    const auto aSegundos = [](qint64 ms) { return (ms + 500) / 1000; };
    constexpr qint64 FinEspera = 2500;
    const QDateTime inicio = sysclock::now();
    // Example: a start at 10:00:00.700 rounds up, so the mark is 10:00:01.000 and the wait ends at
    // 10:00:03.500, 2.8 s later. A start at 10:00:00.300 gives a mark of 10:00:00.000 and an end
    // at 10:00:02.500, 2.2 s later.
    const QDateTime marca = inicio.addMSecs(aSegundos(inicio.time().msec()) * 1000 - inicio.time().msec());
    for (qint64 transcurrido = marca.msecsTo(sysclock::now()); aSegundos(transcurrido) < 3;
         transcurrido = marca.msecsTo(sysclock::now()))
        sysclock::sleepFor(int(qBound<qint64>(1, FinEspera - transcurrido, FinEspera)));
}

void Lee_Opciones(ContextoShell& contexto)
{
    contexto.ArchivoAyuda = contexto.RutaSistema + ModFuncionesGenerales::LeeIni(QStringLiteral("SysHelp"));
    // A user left in SysUser by an earlier run is released in CLAVES, then UsuarioActivo is
    // emptied; otherwise it stays " ". Both trim to empty.
    contexto.UsuarioActivo = QStringLiteral(" ");
    const QString dejado = ModFuncionesGenerales::LeeIni(QStringLiteral("SysUser"));
    if (!dejado.isEmpty()) {
        contexto.UsuarioActivo = dejado;
        Libera_Usuario(contexto);
        contexto.UsuarioActivo.clear();
    }
    // Read without trimming, so only an exact "1" turns these options on.
    contexto.MostrarAsistente = LeeOpcionSinRecortar(QStringLiteral("SysAsist")) == QLatin1String("1");
    contexto.AvisoInicioMostrado = LeeOpcionSinRecortar(QStringLiteral("SysAct")) == QLatin1String("1");
}

QString Mensaje_Falla(int numero, const QString& descripcion)
{
    QString mensaje = QStringLiteral("Error Nro : ") + QString::number(numero) + QStringLiteral(" - ") + descripcion;
    // Only this error number gets the added reinstall and help-desk hint.
    if (numero == ComponenteNoCreado)
        mensaje += QStringLiteral("\nProbablemente algún archivo se encuentra dañado, se sugiere reinstalar el VEQ o "
                                  "comunicarse al ")
                   + TelefonoMesaAyuda + QLatin1Char('.');
    return mensaje;
}

void Carga_TablaMenu(ContextoShell& contexto)
{
    // The file is read and checked before the transaction starts, so a missing or empty file
    // leaves MENU as it was.
    const QStringList lineas = Lee_Archivo_Menu(contexto.RutaMenu);
    db::Connection& conexion = contexto.Conexion;
    const QVector<db::Field> columnas = conexion.columns(QStringLiteral("MENU"));
    const QString insercion = QStringLiteral("INSERT INTO MENU (%1) VALUES (%2)")
                                  .arg(ColumnasMenu.join(QStringLiteral(", ")),
                                       QStringList(ColumnasMenu.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    // The delete and every insert are committed together, and only after every line has passed its
    // checks.
    db::Transaction transaccion(conexion);
    conexion.execute(QStringLiteral("DELETE FROM MENU"));
    // The first line is skipped, and reading stops at the first blank line.
    for (qsizetype i = 1; i < lineas.size() && !lineas.at(i).trimmed().isEmpty(); ++i) {
        const QStringList valores = Separa_Linea_Menu(lineas.at(i));
        Verifica_Largos(columnas, valores);
        QVariantList parametros(valores.cbegin(), valores.cend());
        parametros[CampoToolbar] = Valor_Toolbar(valores.at(CampoToolbar));
        conexion.execute(insercion, parametros);
    }
    transaccion.commit();
}

QString Ruta_Programa(const ContextoShell& contexto, const QString& programa)
{
    // Backslashes become slashes, and a relative name is taken against RutaSistema; for example,
    // "bin\mod.exe" becomes RutaSistema + "/bin/mod.exe". An empty name is returned unchanged.
    QString ruta = programa;
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ruta.isEmpty() || QDir::isAbsolutePath(ruta))
        return ruta;
    return QDir(contexto.RutaSistema).filePath(ruta);
}

ResultadoEjecucion Ejecuta_Programa(const ContextoShell& contexto, const QString& programa)
{
    const QString ruta = Ruta_Programa(contexto, programa);
    const QFileInfo archivo(ruta);
    // The result codes returned here are ProgramaNoExiste for a missing file, 5 for a file that is
    // not executable, and 193 for a process that did not start; MDIMain::Lanza_Modulo words the
    // first one differently.
    if (!archivo.isFile())
        return {false, ProgramaNoExiste, QStringLiteral("El sistema no puede encontrar el archivo especificado.")};
    if (!archivo.isExecutable())
        return {false, 5, QStringLiteral("Acceso denegado.")};
    // The module's window is where the user goes.
    ui::dropFocusGivenBackByTheMenu();
    if (!process::runAndWait(ruta, {}, contexto.RutaSistema).started)
        return {false, 193, QStringLiteral("%1 no es una aplicación válida.").arg(archivo.fileName())};
    return {true, 0, {}};
}

void Libera_Usuario(ContextoShell& contexto)
{
    // Marks the active user's row as available again.
    contexto.Conexion.execute(QStringLiteral("UPDATE CLAVES SET Disponible = 1 WHERE Usuario = ?"),
                              {contexto.UsuarioActivo});
}

void Cierra_Sistema(ContextoShell& contexto, QMdiArea& hijas)
{
    if (contexto.Conectado) {
        try {
            Libera_Usuario(contexto);
        } catch (const db::DbError&) {
            // Nothing ever marks a user as taken, so a release that fails
            // loses nothing; the exit goes on.
        }
    }
    // SysUser is cleared, so Lee_Opciones finds no user left behind on the next start.
    profile::writeString(ModFuncionesGenerales::ArchivoIni, ModFuncionesGenerales::SeccionIni,
                         QStringLiteral("SysUser"), QString());
    if (contexto.Conectado) {
        contexto.Conexion.close();
        QCoreApplication::processEvents();
        contexto.Conectado = false;
    }
    window::WindowPublisher::setUser({});
    ModFuncionesGenerales::Cierra_Formularios(hijas);
}

void Configura_Impresora(QPrinter& impresora)
{
    ui::printerSetup(impresora);
}

// runtime::ProgramEnded is rethrown so that ending the program is not swallowed; every other
// failure is only shown under the given title.
void Protegido(const QString& titulo, const std::function<void()>& manejador)
{
    try {
        manejador();
    } catch (const runtime::ProgramEnded&) {
        throw;
    } catch (const Falla& falla) {
        ui::MsgBox(Mensaje_Falla(falla.Numero(), falla.Descripcion()), ui::Buttons::Ok, ui::Icon::Critical, titulo);
    } catch (const db::DbError& error) {
        ui::MsgBox(Mensaje_Falla(error.number(), error.description()), ui::Buttons::Ok, ui::Icon::Critical, titulo);
    } catch (const std::exception& error) {
        ui::MsgBox(QString::fromUtf8(error.what()), ui::Buttons::Ok, ui::Icon::Critical, titulo);
    }
}

void Muestra_Ayuda(const ContextoShell& contexto)
{
    ModFuncionesGenerales::Abre_Ayuda(contexto.ArchivoAyuda);
}

} // namespace Main000
