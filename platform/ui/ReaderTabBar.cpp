/*
 * Tells a screen reader of a tab bar's tabs as children of their own. TabBarPart lists the tabs
 * ahead of the bar's child widgets. It makes a Tab for an index the first time a reader asks,
 * registers it with Qt and keeps its id by index until the part is destroyed. A Tab holds only its
 * bar and index and reads everything else from the bar each time it is asked, so a renamed or
 * moved tab is told as it is then.
 */
#include "ui/ReaderTabBar.h"

#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QTabBar>

namespace ui {

namespace {

// How Qt names a tab: its accessible name, or its text without the
// ampersand of its shortcut.
QString tabName(const QTabBar& bar, int index)
{
    // An empty accessible tab name falls back to the caption.
    const QString name = bar.accessibleTabName(index);
    if (!name.isEmpty())
        return name;
    // A doubled ampersand stands for a literal one, so it is parked on a placeholder while the
    // single ones are stripped: "Save && &Quit" becomes "Save & Quit".
    QString text = bar.tabText(index);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The key that turns to a tab, as Qt tells it ("Alt+U" for "&Uno").
QString hotKey(const QString& caption)
{
    return QKeySequence::mnemonic(caption).toString(QKeySequence::NativeText);
}

// One tab of a bar: pressed, it becomes the current one.
class Tab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Tab(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    // The bar may be gone (the QPointer is null) or may hold fewer tabs than when this tab was
    // made; the methods below answer empty or invalid then.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    // It has no object of its own, and TabBarPart::indexOfChild relies on this to tell a tab apart
    // from a widget child.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString&) override {}

    // The bar's state, as Qt tells it, but focused only as said above.
    QAccessible::State state() const override
    {
        if (!isValid()) {
            QAccessible::State state;
            state.invalid = true;
            return state;
        }
        // The bar's state is copied; only focused is decided here.
        QAccessible::State state = parent()->state();
        state.focused = index_ == bar_->currentIndex() && QApplication::focusWidget() == bar_;
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // tabRect is in the bar's coordinates, and it is mapped to the screen for the reader.
        const QRect tab = bar_->tabRect(index_);
        return {bar_->mapToGlobal(tab.topLeft()), tab.size()};
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
            return tabName(*bar_, index_);
        case QAccessible::Accelerator:
            return hotKey(bar_->tabText(index_));
        case QAccessible::Description:
            return bar_->tabToolTip(index_);
        case QAccessible::Help:
            return bar_->tabWhatsThis(index_);
        default:
            return {};
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        // Only the press action is handled; any other name does nothing.
        if (isValid() && action == pressAction())
            bar_->setCurrentIndex(index_);
    }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

} // namespace

TabBarPart::TabBarPart(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}

TabBarPart::~TabBarPart()
{
    // The tabs were registered with Qt by child(), and deleting their ids here frees them.
    for (const QAccessible::Id id : std::as_const(tabs_))
        QAccessible::deleteAccessibleInterface(id);
}

QTabBar* TabBarPart::bar() const
{
    return static_cast<QTabBar*>(widget());
}

int TabBarPart::childCount() const
{
    // Three tabs and two scroll buttons make five children, and child(3) is the first button.
    return bar()->count() + QAccessibleWidget::childCount();
}

QAccessibleInterface* TabBarPart::child(int index) const
{
    if (index < 0)
        return nullptr;
    if (index >= bar()->count())
        return QAccessibleWidget::child(index - bar()->count());
    // value() yields 0 for an index not yet asked, which is taken to mean no Tab has been made for
    // it.
    if (const QAccessible::Id id = tabs_.value(index))
        return QAccessible::accessibleInterface(id);
    auto* tab = new Tab(bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
}

int TabBarPart::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object()) {
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        return widgetIndex < 0 ? -1 : bar()->count() + widgetIndex;
    }
    // A tab cached at an index the bar no longer has is not counted.
    for (auto tab = tabs_.cbegin(); tab != tabs_.cend(); ++tab) {
        if (QAccessible::accessibleInterface(tab.value()) == child && tab.key() < bar()->count())
            return tab.key();
    }
    return -1;
}

QAccessibleInterface* TabBarPart::focusChild() const
{
    // There is no focused tab unless the bar itself has the focus and a current tab.
    if (QApplication::focusWidget() != bar() || bar()->currentIndex() < 0)
        return nullptr;
    return child(bar()->currentIndex());
}

QString TabBarPart::text(QAccessible::Text kind) const
{
    // Named by its current tab, as Qt names it: its own name is not told.
    const int current = bar()->currentIndex();
    // An empty bar has current index -1, so it has no name and no key.
    if (current < 0)
        return {};
    if (kind == QAccessible::Name)
        return tabName(*bar(), current);
    if (kind == QAccessible::Accelerator)
        return hotKey(bar()->tabText(current));
    return {};
}

} // namespace ui
