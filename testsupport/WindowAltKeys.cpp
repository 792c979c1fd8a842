/*
 * Finds Alt combinations that change a window's focused control even though no access key, menu or
 * shortcut claims them. For each of the 36 letters and digits not taken by the window, it records
 * what the focused control shows, presses Alt with the key, and records again. Any difference
 * becomes a finding. Because the snapshot starts with the control's name and class, a key that
 * moves the focus also shows up as a difference.
 */
#include "WindowAltKeys.h"

#include "ui/Keyboard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace {

// The control with the focus and what it shows: its text, its chosen entry
// or its current cell (a cell opened for editing takes the focus).
QString shown()
{
    QWidget* control = QApplication::focusWidget();
    // With no control focused, the snapshot is fixed text, so a key that gives the focus to a
    // control still counts as a change.
    if (!control)
        return QStringLiteral("no focus");
    const QString name = control->objectName() + QStringLiteral(" (") + control->metaObject()->className()
        + QStringLiteral("): ");
    if (auto* field = qobject_cast<QLineEdit*>(control))
        return name + field->text();
    if (auto* box = qobject_cast<QAbstractSpinBox*>(control))
        return name + box->text();
    if (auto* text = qobject_cast<QTextEdit*>(control))
        return name + text->toPlainText();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return name + text->toPlainText();
    // The index is included alongside the text, so a move between two entries with the same text
    // is still seen.
    if (auto* list = qobject_cast<QComboBox*>(control))
        return name + QString::number(list->currentIndex()) + QLatin1Char(' ') + list->currentText();
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        const QModelIndex current = view->currentIndex();
        // A view reports its current cell as row and column plus that cell's text, so a change of
        // cell shows even when the text is the same.
        return name + QStringLiteral("%1,%2 ").arg(current.row()).arg(current.column()) + current.data().toString();
    }
    return name;
}

QList<Qt::Key> lettersAndDigits()
{
    QList<Qt::Key> keys;
    // Qt numbers Key_A to Key_Z and Key_0 to Key_9 consecutively, giving 26 letters and 10 digits.
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys << Qt::Key(key);
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys << Qt::Key(key);
    return keys;
}

} // namespace

QStringList altKeysThatType(QWidget& window)
{
    QStringList findings;
    for (const Qt::Key key : lettersAndDigits()) {
        const QKeySequence alt(Qt::AltModifier | key);
        // A key the window takes is skipped, since pressing it would carry out its action rather
        // than test typing.
        if (ui::altKeyIsTaken(window, alt))
            continue;
        const QString before = shown();
        // The key goes to the focused control, or to the window itself when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key, Qt::AltModifier);
        const QString after = shown();
        if (after != before)
            findings << alt.toString() + QStringLiteral(": ") + before + QStringLiteral(" became ") + after;
    }
    return findings;
}

QStringList altKeysThatTypeIn(QWidget& window, const char* name)
{
    auto* control = window.findChild<QWidget*>(QLatin1String(name));
    if (!control)
        return {QStringLiteral("no control %1").arg(QLatin1String(name))};
    // The focus is set with the Tab reason so the control behaves as if reached by Tab, then
    // pending events are processed so the focus has settled before it is checked.
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != control)
        return {QStringLiteral("%1 does not keep the focus: %2 has it").arg(QLatin1String(name), shown())};
    // A field gets "AB" first, so a key that clears or changes existing text shows as a
    // difference.
    if (qobject_cast<QLineEdit*>(control))
        QTest::keyClicks(control, QStringLiteral("AB"));
    return altKeysThatType(window);
}
