#pragma once
// Alt with the letters and digits that lead nowhere in a window, for tests.

#include <QStringList>

class QWidget;

// Presses Alt with each letter and digit that no access key, menu or
// shortcut of the window takes, in the control with the focus, and returns
// one line for each key that changed what the control shows or moved the
// focus. The window must be shown and active, the focus where the test put it.
QStringList altKeysThatType(QWidget& window);

// Puts the focus in the window's control of that name (typing "AB" into it
// when it is a field) and does as altKeysThatType; a control not found, or
// one that does not keep the focus, is a finding.
QStringList altKeysThatTypeIn(QWidget& window, const char* control);
