#pragma once
// Alt with the letters and digits that lead nowhere in a window, for tests.

#include <QStringList>

class QWidget;

// Presses Alt with each letter and digit that no access key, menu or
// shortcut of the window takes, in the control with the focus, and returns
// one line for each key that changed what the control shows or moved the
// focus. The window must be shown and active, the focus where the test put it.
QStringList altKeysThatType(QWidget& window);
