#include "ui/WindowPlace.h"

#include <QApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Half of a difference, the fraction dropped towards the left and the top,
// also when the difference is negative.
int halfOf(int difference)
{
    return int(std::floor(difference / 2.0));
}

// The start of a length on a line kept within the free length: its end
// first, then its start, which wins when it does not fit.
int keptWithin(int start, int length, int freeStart, int freeLength)
{
    return std::max(freeStart, std::min(start, freeStart + freeLength - length));
}

// A window's frame as the manager drew it; a child widget has none.
QRect frameOf(const QWidget& owner)
{
    return owner.isWindow() ? owner.geometry().marginsAdded(drawnFrame(owner))
                            : QRect(owner.mapToGlobal(QPoint()), owner.size());
}

// Puts the window's own corner at the place, not its frame's: Qt would
// take a frame it has not heard of yet for none. Setting it is no resize.
void putCorner(QWidget& window, const QPoint& place)
{
    const bool resized = window.testAttribute(Qt::WA_Resized);
    window.setGeometry(QRect(place, window.size()));
    window.setAttribute(Qt::WA_Resized, resized);
}

// The window's keeper of its centred place, one for each window: a child
// of the window, found among its children by its class.
class CentredKeeper : public QObject {
    Q_OBJECT

public:
    explicit CentredKeeper(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

    static CentredKeeper& of(QWidget& window)
    {
        auto* keeper = window.findChild<CentredKeeper*>(QString(), Qt::FindDirectChildrenOnly);
        return keeper ? *keeper : *new CentredKeeper(window);
    }

    void centre(const QWidget* owner)
    {
        owner_ = owner;
        put();
        if (window_.isVisible())
            keep();
        else
            pending_ = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous() && pending_) {
            pending_ = false;
            put();
            keep();
        }
        return false;
    }

private:
    QWidget& window_;
    QPointer<const QWidget> owner_;
    bool pending_ = false;
    QPointer<PlaceKeeper> keeper_;

    QPoint place() const { return centredPlace(window_, owner_.data()); }

    void put() { putCorner(window_, place()); }

    void keep()
    {
        QWindow* handle = window_.windowHandle();
        if (!handle)
            return;
        delete keeper_;
        keeper_ = new PlaceKeeper(*this, *handle, [this] { return place(); });
    }
};

} // namespace

QMargins drawnFrame(const QWidget& widget)
{
    // While the manager frames a window, its frame may still be a pixel wide
    // and read as margins that take from the window, which would put the
    // window's corner where its middle belongs: that is no frame yet.
    const QWindow* window = widget.isWindow() ? widget.windowHandle() : nullptr;
    const QMargins frame = window ? window->frameMargins() : QMargins();
    const bool drawn = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    return drawn ? frame : QMargins();
}

QMargins expectedFrame(const QWidget& window, const QWidget* model)
{
    // Until the window is on the screen Qt's margins for it are no frame: a
    // size the window asked for and has yet to take reads as a frame's edge.
    const QWindow* handle = window.windowHandle();
    QMargins frame = handle && handle->isExposed() ? drawnFrame(window) : QMargins();
    if (frame.isNull() && model)
        frame = drawnFrame(*model->window());
    return frame;
}

QPoint centredPlace(const QRect& over, const QSize& size, const QMargins& frame, const QRect& free)
{
    const QSize outer = size.grownBy(frame);
    int left = over.left() + halfOf(over.width() - outer.width());
    int top = over.top() + halfOf(over.height() - outer.height());
    if (!free.isEmpty()) {
        left = keptWithin(left, outer.width(), free.left(), free.width());
        top = keptWithin(top, outer.height(), free.top(), free.height());
    }
    return {left + frame.left(), top + frame.top()};
}

QPoint centredPlace(const QWidget& window, const QWidget* owner)
{
    const bool overOwner = owner && owner->isVisible();
    const QRect ownerFrame = overOwner ? frameOf(*owner) : QRect();
    const QScreen* screen = overOwner ? QGuiApplication::screenAt(ownerFrame.center()) : nullptr;
    if (!screen)
        screen = window.screen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const QRect over = overOwner ? ownerFrame : free;
    if (over.isEmpty())
        return window.geometry().topLeft();
    const QSize size = window.minimumSize() == window.maximumSize() ? window.maximumSize() : window.size();
    const QWidget* model = owner ? owner->window() : QApplication::activeWindow();
    return centredPlace(over, size, expectedFrame(window, model), free);
}

void keepCentred(QWidget& window, const QWidget* owner)
{
    CentredKeeper::of(window).centre(owner);
}

void widenAboutItsMiddle(QWidget& window, int width)
{
    const QRect before = frameOf(window);
    if (window.minimumWidth() == window.maximumWidth())
        window.setFixedWidth(width);
    else
        window.resize(width, window.height());
    if (!window.testAttribute(Qt::WA_Moved))
        return;
    const QScreen* screen = window.screen();
    const QPoint place =
        centredPlace(before, window.size(), drawnFrame(window), screen ? screen->availableGeometry() : QRect());
    putCorner(window, place);
}

PlaceKeeper::PlaceKeeper(QObject& owner, QWindow& window, std::function<QPoint()> place)
    : QObject(&owner), place_(std::move(place))
{
    window.installEventFilter(this);
}

bool PlaceKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose && type != QEvent::FocusIn)
        return false;
    auto* window = static_cast<QWindow*>(watched);
    const QPoint moved = type == QEvent::Move ? static_cast<QMoveEvent*>(event)->pos() : QPoint();
    // Until the manager has framed and shown the window, Qt hears the
    // answers to how the window was shown, and its place may be read from a
    // size it has yet to take: it is sent nowhere then.
    if (!window->isExposed()) {
        if (type == QEvent::Move)
            heard_.append(moved);
        return false;
    }
    const QPoint place = place_();
    if (type == QEvent::Move && moved == place)
        answered_ = true;
    if (settled_) {
        if (type != QEvent::Move || moved == place)
            return false;
        // A place never heard of is where the user took the window.
        if (!heard_.contains(moved)) {
            window->removeEventFilter(this);
            deleteLater();
            return false;
        }
    }
    if (window->position() != place) {
        // A move reported may be older than where the window has since been
        // sent: only a window known elsewhere is sent again, and the
        // manager's answer awaited.
        if (++tries_ <= MostTries) {
            answered_ = false;
            window->setPosition(place);
        }
    } else if (answered_ && window->isActive()) {
        settled_ = true;
    }
    return false;
}

} // namespace ui

#include "WindowPlace.moc"
