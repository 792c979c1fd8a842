#pragma once
// Window routines that many windows share: Enter as Tab, placing a window,
// closing every child window of a main window, centring a window over the
// main window. Sizes and positions are in twips (1/1440 inch) as the
// windows' layouts give them, at 15 twips to a device-independent pixel.

#include <QString>

class QMdiArea;
class QWidget;

namespace ModFuncionesGenerales {

constexpr int TwipsPorPixel = 15;

// With the command exactly "TAB" (case counts), moves the focus on as a Tab
// key typed in the focused field would: the key is posted to the field and
// handled after the caller's key handler has returned. Any other command,
// or no focused field, does nothing.
void Envia_Tab(const QString& comando);

// Brings the window out of the minimised or maximised state, then sets its
// left, top, height and width, in this order.
void Posiciona_Ventana(QWidget& ventana, int izquierda, int arriba, int alto, int ancho);

// The main window holds the focus itself: its child windows are windows of
// their own, and nothing in it takes the focus, so without it the window
// would be active with no focused control (keys would reach nothing, and a
// screen reader would find no focus). Qt gives it back each time the window
// gets the activation again. Call once it is shown.
void Toma_El_Foco(QWidget& principal);

// Closes the main window's child windows, the active one first each time,
// until none is left. A child that refuses to close stays open and is not
// asked again; nothing is reported.
void Cierra_Formularios(QMdiArea& area);

// Centres the window's frame (title bar and borders) over the main window's
// frame, by the one rule for centred windows (ui::centredPlace in
// platform/ui/WindowPlace.h): half the difference of the sizes, the
// fraction dropped; kept on the screen's free area, a window larger than the
// main window starting left of or above it but never left of or above the
// free area, where its title bar could not be reached. A main window that is
// not visible counts as none: the window is centred on the screen. A window
// not yet shown is measured at the size its layout gives it, and with the
// frame the main window has until the window manager has framed it; it is
// put right as it is shown and once its own frame is known. A window shown
// again keeps where it was unless it is centred again. A main window that is
// no window of its own (a child widget) is measured without a frame. A
// `ventana` that is a child widget is centred inside its parent, taken to be
// `principal`, and not kept on the screen.
void Centra_Formulario(const QWidget& principal, QWidget& ventana);

// The same over the screen's free area (without the task bar).
void Centra_Pantalla(QWidget& ventana);

// The least width at which the window's title bar shows its whole caption
// beside the title bar's own buttons.
int Ancho_Titulo(const QWidget& ventana);

// Opens the help file in the desktop's viewer. Help topics have no
// counterpart: the file opens at its start, and without it nothing happens.
void Abre_Ayuda(const QString& archivoAyuda);

// The hourglass pointer while the object lives.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

} // namespace ModFuncionesGenerales
