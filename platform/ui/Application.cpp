#include "ui/Application.h"

#include "ui/BoxKeys.h"
#include "ui/ControlNames.h"
#include "ui/FocusHandOver.h"
#include "ui/FocusMoves.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/Palette.h"
#include "ui/ReaderKeys.h"
#include "ui/ReaderNotices.h"
#include "ui/ReaderRoles.h"
#include "ui/TabOrder.h"
#include "ui/WindowExit.h"
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QPointer>
#include <QScopeGuard>
#include <QTranslator>
#include <QWindow>

namespace ui {

namespace {

// 8 points at 96 dots per inch are 11 pixels of em height.
constexpr int FontPixels = 11;

// The desktop's style, but for its hints: the arrows go over a menu's
// disabled items as well, as over its others (a menu whose items are all
// disabled, in a program with no taxpayer chosen yet, was silent under
// them: a screen reader heard the menu's name and nothing of what it
// holds); and a password field given this style echoes "*".
class SuiteStyle : public QProxyStyle {
public:
    enum class Echo { Desktops, Star };
    SuiteStyle(QStyle* desktop, Echo echo) : QProxyStyle(desktop), echo_(echo) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        if (hint == SH_LineEdit_PasswordCharacter && echo_ == Echo::Star)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    Echo echo_;
};

// The desktop's own style under the suite's.
QStyle* desktopStyle()
{
    const QStyle* style = QApplication::style();
    if (const auto* suite = qobject_cast<const QProxyStyle*>(style))
        style = suite->baseStyle();
    return QStyleFactory::create(style->name());
}

// A window is widened as it is shown, and when its title changes while it
// is shown, until its title bar holds the whole title (WindowPlace.h: a
// window placed by its program grows about its middle).
class TitlesShowWhole : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
            auto* window = qobject_cast<QWidget*>(watched);
            if (window && window->isWindow() && (event->type() == QEvent::Show || window->isVisible()))
                widen(*window);
        }
        return false;
    }

private:
    static void widen(QWidget& window)
    {
        const int width = widthForTitle(window);
        if (width > window.width())
            widenAboutItsMiddle(window, width);
    }
};

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv),
      boxKeys_(std::make_unique<BoxKeys>())
{
    readerKeys_ = new ReaderKeys([this](QObject* receiver, QEvent* event) { return QApplication::notify(receiver, event); },
                                 this);
}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event)
{
    // The rules start with the key rule, which is made right after the
    // application.
    if (!receiver || !event || !readerKeys_)
        return QApplication::notify(receiver, event);
    if (boxKeys_->drops(*receiver, *event, *readerKeys_))
        return true;
    if (ReaderKeys::takes(*receiver, *event))
        return readerKeys_->deliver(receiver, event);
    if (event->type() == QEvent::Shortcut)
        return readerKeys_->deliverShortcut(receiver, event);
    // The key rule needs to know which keys were typed before a window was
    // shown, and which windows an earlier key closed.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && receiver->isWindowType())
        readerKeys_->windowShownOrHidden(*static_cast<QWindow*>(receiver), *event);
    const auto ended = qScopeGuard([event] { deliveryEnded(event); });
    return QApplication::notify(receiver, event);
}

ReaderKeys& Application::readerKeys()
{
    return *readerKeys_;
}

QFont applicationFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FontPixels);
    return font;
}

QFont largerFont(const QFont& base, int points)
{
    QFont font(base);
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() + points);
    else
        font.setPixelSize(base.pixelSize() + points * 96 / 72);
    return font;
}

void prepareApplication()
{
    // Before the palette: a style set later would reset it.
    QApplication::setStyle(new SuiteStyle(desktopStyle(), SuiteStyle::Echo::Desktops));
    QApplication::setFont(applicationFont());
    // The style's disabled text is too faint to read on its own background.
    QPalette palette = QApplication::palette();
    makeReadable(palette);
    QApplication::setPalette(palette);
    // Qt shows an event to the filter installed last first: the filters are
    // installed from the last to see an event to the first (Application.h).
    auto* application = dynamic_cast<Application*>(qApp);
    installFocusHandOver(application ? &application->readerKeys() : nullptr);
    qApp->installEventFilter(new TitlesShowWhole(qApp));
    installTabBarNames();
    installChosenOptionTabStops();
    installDesktopKeys();
    installDesktopMouse();
    installWindowExits();
    installFocusMoves();
    installReaderRoles();
    installReaderNotices();
    // Owned by the application: the translations live as long as it does.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace ui

namespace ui {

QFont titleBarFont()
{
    QFont bound(QStringLiteral("Sans Serif"));
    bound.setStyleHint(QFont::SansSerif);
    bound.setBold(true);
    bound.setPointSize(10);
    // Where the desktop does not tell its title font, Qt answers with its
    // fallback, the same one it gives for any other font left untold.
    QFont told = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (told == QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont))
        return bound;
    told.setBold(true);
    return QFontMetrics(told).averageCharWidth() > QFontMetrics(bound).averageCharWidth() ? told : bound;
}

int widthForTitle(const QString& title)
{
    const QFontMetrics metrics(titleBarFont());
    // The window's icon and up to three buttons, each about as wide as the
    // title bar is high, and the margins between them.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * button + 16;
}

int widthForTitle(const QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType type = window.windowType();
    const bool framed = type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
    const bool titled = !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowTitleHint);
    if (!window.isWindow() || !framed || !titled || flags.testFlag(Qt::FramelessWindowHint)
        || window.windowTitle().isEmpty())
        return 0;
    return widthForTitle(window.windowTitle());
}

void setStarEcho(QLineEdit& field)
{
    // One style for every such field, alive as long as the application.
    static QPointer<SuiteStyle> style;
    if (!style) {
        style = new SuiteStyle(desktopStyle(), SuiteStyle::Echo::Star);
        style->setParent(qApp);
    }
    field.setStyle(style);
    field.setEchoMode(QLineEdit::Password);
}

void setFixedWindow(QWidget& window, int width, int height)
{
    Qt::WindowFlags flags = window.windowFlags();
    // A window that chose its title-bar buttons keeps them; any other gets
    // a title, its system menu and the close button.
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags &= ~Qt::WindowMaximizeButtonHint;
    window.setWindowFlags(flags);
    window.setFixedSize(width, height);
}

} // namespace ui
