#pragma once
// What the shell's small windows share: the "&Aceptar" / "&Cancelar" pair
// they end with, and F1 opening the help file.

#include "ContextoShell.h"

#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace Dialogos {

struct Botones {
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QHBoxLayout* Fila = nullptr;   // right-aligned, for the caller's layout
};

// Aceptar runs `aceptar` so that no failure leaves it (shown under
// `titulo`); Cancelar rejects the window. Neither is the default button.
Botones Aceptar_Cancelar(QDialog& ventana, const QString& titulo, std::function<void()> aceptar);

// F1 in the window opens the help file.
void Atajo_Ayuda(QWidget& ventana, const ContextoShell& contexto);

} // namespace Dialogos
