#include "ui/Application.h"

#include "ui/Keyboard.h"
#include "ui/Palette.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QPointer>
#include <QTableView>
#include <QTranslator>

namespace ui {

namespace {

// 8 points at 96 dots per inch are 11 pixels of em height.
constexpr int FontPixels = 11;

class StarEchoStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The suite's grids are read and chosen from, and Tab moves on from them to
// the next control as it does from any other; the arrows move among cells.
class GridsPassTab : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto* grid = qobject_cast<QTableView*>(watched))
                grid->setTabKeyNavigation(false);
        }
        return false;
    }
};

// Enter on a focused push button presses it, in every window, as on the
// desktop the programs come from; Qt presses it only inside a dialog.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!enter || !button || (key->modifiers() & ~Qt::KeypadModifier) || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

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
    QApplication::setFont(applicationFont());
    // The style's disabled text is too faint to read on its own background.
    QPalette palette = QApplication::palette();
    makeReadable(palette);
    QApplication::setPalette(palette);
    qApp->installEventFilter(new EnterPressesButton(qApp));
    qApp->installEventFilter(new GridsPassTab(qApp));
    installDesktopKeys();
    // Owned by the application: the translations live as long as it does.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace ui

namespace ui {

int widthForTitle(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 120;
}

void setStarEcho(QLineEdit& field)
{
    // One style for every such field, alive as long as the application.
    static QPointer<StarEchoStyle> style;
    if (!style) {
        style = new StarEchoStyle(QStyleFactory::create(QApplication::style()->name()));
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
