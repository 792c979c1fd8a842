#pragma once
// The shell's module: its start (one copy only, splash, configuration,
// connection, start-up options, main window), the menu table loaded from
// the menu file, starting a module and waiting for it, releasing a user,
// closing the system, the printer set-up and the help file.
//
// Start-up failures travel as Main000::Falla (or db::DbError) up to Main,
// which shows "Error Nro : ..." under "Torvelin" and ends the program.

#include "ContextoShell.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class MDIMain;
class QMdiArea;
class QPrinter;
class QWidget;

namespace Main000 {

inline const QString NombrePrograma = QStringLiteral("QMR00");
inline const QString TituloPrincipal = QStringLiteral("Torvelin - JXW");
// The tax administration's help desk, which the messages and the welcome name.
inline const QString TelefonoMesaAyuda = QStringLiteral("0-801-12-100");

// A failure with the number and description that the start-up message shows.
class Falla : public std::runtime_error {
public:
    Falla(int numero, const QString& descripcion);
    int Numero() const { return numero_; }
    const QString& Descripcion() const { return descripcion_; }

private:
    int numero_;
    QString descripcion_;
};

// The program's start. Returns the loaded main window, which the caller keeps
// for as long as the shell lives. Ends the program (runtime::endProgram) for
// a second copy, a failed start-up, and a start-up login that was cancelled
// or failed three times.
std::unique_ptr<MDIMain> Main(ContextoShell& contexto);

// Shows the splash and lets it paint once the window system shows it.
void Muestra_Presentacion(QWidget& presentacion);

// The splash wait: 2 to 3 seconds by the clock (sysclock), events not served.
void Espera_Presentacion();

// The start-up options of the INI, and the release of a user that a run
// which did not end through the exit left in SysUser.
void Lee_Opciones(ContextoShell& contexto);

// The failure text: "Error Nro : n - description", with the reinstall
// advice for number 429 (a component that cannot be created).
QString Mensaje_Falla(int numero, const QString& descripcion);

// Empties MENU and reloads it from the menu file (RutaMenu): line 1 skipped,
// then "Item=" and eight fields each closed by "|", up to the end of the
// file or the first blank line. Throws Falla or db::DbError, leaving MENU as
// it was.
void Carga_TablaMenu(ContextoShell& contexto);

// Where a MENU row's Programa lies: absolute as written, otherwise inside
// the installation folder.
QString Ruta_Programa(const ContextoShell& contexto, const QString& programa);

struct ResultadoEjecucion {
    bool Iniciado = false;
    int Numero = 0;          // why it did not start: 2 no such file, 5 not executable, 193 not runnable
    QString Descripcion;
};
inline constexpr int ProgramaNoExiste = 2;

// Starts the program file with no arguments, in the installation folder,
// and returns when it has ended; window events are served meanwhile, user
// input is not.
ResultadoEjecucion Ejecuta_Programa(const ContextoShell& contexto, const QString& programa);

// CLAVES.Disponible of UsuarioActivo becomes 1. A refused statement throws.
void Libera_Usuario(ContextoShell& contexto);

// Releases the user, writes SysUser empty, closes the connection and the
// main window's child windows. Safe to run twice.
void Cierra_Sistema(ContextoShell& contexto, QMdiArea& hijas);

// The printer set-up dialog; the answer is not used.
void Configura_Impresora(QPrinter& impresora);

// Runs a window's handler so that no failure leaves it: a failure is shown
// under the window's title and the handler is left.
void Protegido(const QString& titulo, const std::function<void()>& manejador);

// Opens the help file with the desktop's viewer when it exists.
void Muestra_Ayuda(const ContextoShell& contexto);

} // namespace Main000
