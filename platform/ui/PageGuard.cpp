#include "ui/PageGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QShortcutEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace ui {
namespace {

bool canBeTurnedTo(const QTabBar& strip, int page)
{
    return page >= 0 && page < strip.count() && page != strip.currentIndex() && strip.isTabEnabled(page)
           && strip.isTabVisible(page);
}

// The first tab the strip can turn to, stepping from its current one by
// `step` without wrapping, as its arrow keys and the wheel do; -1 for none.
int nextTurnable(const QTabBar& strip, int step)
{
    if (step == 0)
        return -1;
    for (int page = strip.currentIndex() + step; page >= 0 && page < strip.count(); page += step)
        if (canBeTurnedTo(strip, page))
            return page;
    return -1;
}

int arrowTarget(const QTabBar& strip, const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right)
        return -1;
    const Qt::Key back = strip.isRightToLeft() ? Qt::Key_Right : Qt::Key_Left;
    return nextTurnable(strip, key.key() == back ? -1 : 1);
}

// A wheel turns the page by whole notches; a device that scrolls by pixels
// scrolls the strip instead.
int wheelTarget(const QTabBar& strip, const QWheelEvent& wheel)
{
    if (!strip.style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, &strip)
        || wheel.device()->capabilities().testFlag(QInputDevice::Capability::PixelScroll))
        return -1;
    const QPoint delta = wheel.angleDelta();
    if (delta.x() > 0 || delta.y() > 0)
        return nextTurnable(strip, -1);
    if (delta.x() < 0 || delta.y() < 0)
        return nextTurnable(strip, 1);
    return -1;
}

bool carriesKey(const QTabBar& strip, int page, const QKeySequence& key)
{
    return QKeySequence::mnemonic(strip.tabText(page)) == key;
}

bool someTabCarries(const QTabBar& strip, const QKeySequence& key)
{
    for (int page = 0; page < strip.count(); ++page)
        if (carriesKey(strip, page, key))
            return true;
    return false;
}

// Alt with a tab's access key: the first tab after the current one, round
// the strip, that carries the key and can be turned to; -1 for none. Qt
// turns to the tab whose shortcut the event names, which only Qt knows: where
// two tabs share a key the guard chooses as above and turns the page itself.
int accessKeyTarget(const QTabBar& strip, const QShortcutEvent& shortcut)
{
    const int count = strip.count();
    for (int step = 1; step < count; ++step) {
        const int page = (strip.currentIndex() + step) % count;
        if (carriesKey(strip, page, shortcut.key()) && canBeTurnedTo(strip, page))
            return page;
    }
    return -1;
}

// The page the event would turn the strip to; -1 when it turns none.
int targetOf(const QTabBar& strip, QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& press = static_cast<const QMouseEvent&>(event);
        const int page = strip.tabAt(press.position().toPoint());
        return press.button() == Qt::LeftButton && canBeTurnedTo(strip, page) ? page : -1;
    }
    case QEvent::KeyPress: return arrowTarget(strip, static_cast<const QKeyEvent&>(event));
    case QEvent::Wheel: return wheelTarget(strip, static_cast<const QWheelEvent&>(event));
    default: return -1;
    }
}

class PageGuard : public QObject {
    Q_OBJECT
public:
    PageGuard(QTabWidget& pages, PageLeavingCheck check)
        : QObject(&pages)
        , strip_(*pages.tabBar())
        , check_(std::move(check))
    {
        strip_.installEventFilter(this);
    }

    bool allows(int to) { return check_(strip_.currentIndex(), to); }

protected:
    // A refused change is swallowed before the strip sees it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &strip_)
            return false;
        if (event->type() == QEvent::Shortcut)
            return turnByAccessKey(static_cast<QShortcutEvent&>(*event));
        const int to = targetOf(strip_, *event);
        if (to < 0 || allows(to))
            return false;
        event->accept();
        return true;
    }

private:
    // The page is turned here, asked first, and the key goes no further:
    // the strip would turn to the tab of the shortcut's own, unseen here.
    bool turnByAccessKey(QShortcutEvent& shortcut)
    {
        if (!someTabCarries(strip_, shortcut.key()))
            return false;
        const int to = accessKeyTarget(strip_, shortcut);
        if (to >= 0 && allows(to))
            strip_.setCurrentIndex(to);
        shortcut.accept();
        return true;
    }

    // The tab widget's strip, which lives as long as the guard.
    QTabBar& strip_;
    PageLeavingCheck check_;
};

} // namespace

void checkBeforeLeavingPage(QTabWidget& pages, PageLeavingCheck check)
{
    new PageGuard(pages, std::move(check));
}

bool mayTurnPage(QTabWidget& pages, int to)
{
    auto* guard = pages.findChild<PageGuard*>(QString(), Qt::FindDirectChildrenOnly);
    return !guard || guard->allows(to);
}

} // namespace ui

#include "PageGuard.moc"
