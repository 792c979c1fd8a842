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

// Closes the main window's child windows, the active one first each time,
// until none is left. A child that refuses to close stays open and is not
// asked again; nothing is reported.
void Cierra_Formularios(QMdiArea& area);

// Places the window over the main window's middle: half the difference of
// the widths (the fraction dropped) and of the heights. A window larger than
// the main window starts left of or above it. A window not yet shown is
// measured at the size its layout gives it.
void Centra_Formulario(const QWidget& principal, QWidget& ventana);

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
