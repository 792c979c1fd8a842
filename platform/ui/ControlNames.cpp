#include "ui/ControlNames.h"

#include "ui/ReaderNotices.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace ui {

namespace {

// Qt names a field or a list by the label tied to it, never a grid or a
// button.
bool namedByItsLabel(const QWidget& control)
{
    return !qobject_cast<const QAbstractItemView*>(&control) && !qobject_cast<const QAbstractButton*>(&control);
}

QString withoutAccessKeys(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The captions that together stand for a control, as a user reads them: in
// order, joined by a blank, without access-key marks and trailing colons.
QString heardAs(const QStringList& captions)
{
    QStringList parts;
    for (const QString& caption : captions) {
        QString part = withoutAccessKeys(caption).simplified();
        while (part.endsWith(QLatin1Char(':')))
            part.chop(1);
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts.join(QLatin1Char(' '));
}

// Qt ties an option to its question only through a titled group box around
// it ("labelled by" the box): a reader hears the option within the box's
// name. This one draws nothing and keeps no room for its title, so it
// frames the options without changing the window.
class QuestionFrame : public QGroupBox {
public:
    QuestionFrame(const QString& question, QWidget& parent) : QGroupBox(question, &parent) { keepNoRoom(); }

    QSize sizeHint() const override { return QWidget::sizeHint(); }
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {}

    // The group box makes room for its title again as its style or font changes.
    void changeEvent(QEvent* event) override
    {
        QGroupBox::changeEvent(event);
        keepNoRoom();
    }

private:
    void keepNoRoom() { setContentsMargins(0, 0, 0, 0); }
};

// The captions of the pages of other tab controls that the bar lies on,
// the outermost first.
QStringList pagesAround(const QTabBar& bar)
{
    QStringList captions;
    for (const QWidget* widget = bar.parentWidget(); widget && !widget->isWindow(); widget = widget->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(widget->parentWidget());
        const auto* pages = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (pages)
            captions.prepend(pages->tabText(pages->indexOf(widget)));
    }
    return captions;
}

// Qt names a tab bar, and each of its tabs, by the tab's caption, or by the
// tab's accessible name when it has one. A tab's name set is told to a
// reader, so one is set only when it is another.
void nameByPageInUse(QTabBar& bar)
{
    const QStringList around = pagesAround(bar);
    for (int tab = 0; !around.isEmpty() && tab < bar.count(); ++tab) {
        const QString heard = heardAs(QStringList(around) << bar.tabText(tab));
        if (bar.accessibleTabName(tab) != heard)
            bar.setAccessibleTabName(tab, heard);
    }
    nameByCaptions(bar, QStringList(around) << bar.tabText(bar.currentIndex()));
}

class TabBarNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Polished once, before it is first shown.
        auto* bar = qobject_cast<QTabBar*>(watched);
        if (bar && event->type() == QEvent::Polish) {
            nameByPageInUse(*bar);
            connect(bar, &QTabBar::currentChanged, bar, [bar] { nameByPageInUse(*bar); });
        }
        return false;
    }
};

// Keeps a control named by its page for a turn to the page: while the page
// is hidden, and while the control keeps the focus a turn brought it. It
// gets back the name it had, told, once it is shown without the focus (its
// page turned to from the tab bar), has lost the focus on its shown page,
// or the focus is no longer to come to it on its hidden page: it is not
// focused then, so a reader learns the name without hearing it.
class PageTurnName : public QObject {
public:
    PageTurnName(QWidget& control, QString kept, QString own, QString given)
        : QObject(&control), kept_(std::move(kept)), own_(std::move(own)), given_(std::move(given))
    {
        control.installEventFilter(this);
    }

    // The name the control is heard by without a page's caption.
    const QString& own() const { return own_; }
    const QString& kept() const { return kept_; }

    // Another turn names the control anew: this name steps aside for it.
    void replace(QWidget& control)
    {
        givenBack_ = true;
        control.removeEventFilter(this);
        deleteLater();
    }

    // The name `control` has for a turn to its page, if not given back yet.
    static PageTurnName* on(const QWidget& control)
    {
        for (QObject* child : control.children()) {
            auto* name = dynamic_cast<PageTurnName*>(child);
            if (name && !name->givenBack_)
                return name;
        }
        return nullptr;
    }

    void giveBack(QWidget& control)
    {
        givenBack_ = true;
        control.removeEventFilter(this);
        if (control.accessibleName() == given_)
            control.setAccessibleName(kept_);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& control = static_cast<QWidget&>(*watched);
        if (event->type() == QEvent::Show && !control.hasFocus())
            giveBack(control);
        // After the focus has been told to have left it: a reader that still
        // held it focused would hear the rename.
        if (event->type() == QEvent::FocusOut && !comesBack(static_cast<QFocusEvent&>(*event)))
            QTimer::singleShot(0, this, [this, &control] {
                if (!givenBack_ && control.isVisible() && !control.hasFocus())
                    giveBack(control);
            });
        return false;
    }

private:
    // The focus goes with the window's activation or to a list the control
    // opened, and comes back.
    static bool comesBack(const QFocusEvent& event)
    {
        return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
    }

    QString kept_;
    QString own_;
    QString given_;
    bool givenBack_ = false;
};

enum class Rename { Told, Untold };

// A control named for a turn to one page and then for a turn to another
// (pages within pages) is named by the later page's caption alone.
void nameForPage(QWidget& control, const QString& caption, Rename rename)
{
    PageTurnName* earlier = PageTurnName::on(control);
    const QAccessibleInterface* told = QAccessible::queryAccessibleInterface(&control);
    const QString page = heardAs({caption});
    const QString own = earlier ? earlier->own() : told ? told->text(QAccessible::Name) : control.accessibleName();
    if (page.isEmpty() || own.startsWith(page))
        return;
    const QString given = heardAs({caption, own});
    if (control.accessibleName() == given)
        return;
    const QString kept = earlier ? earlier->kept() : control.accessibleName();
    if (earlier)
        earlier->replace(control);
    new PageTurnName(control, kept, own, given);
    if (rename == Rename::Told)
        control.setAccessibleName(given);
    else
        renameUntold(control, given);
}

} // namespace

void nameAsPageTurnedTo(QWidget& control, const QString& caption)
{
    nameForPage(control, caption, Rename::Untold);
}

void nameAsPageTurnedAway(QWidget& control, const QString& caption)
{
    nameForPage(control, caption, Rename::Told);
}

void giveBackOwnName(QWidget& control)
{
    if (PageTurnName* name = PageTurnName::on(control))
        name->giveBack(control);
}

QGroupBox* questionFrame(QWidget& parent, const QString& question)
{
    const QString heard = withoutAccessKeys(question).simplified();
    // Its '&' stay as they are: a title's '&' would make an access key.
    auto* frame = new QuestionFrame(QString(heard).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    // Qt names a group box within another by the outer one's title, unless
    // it is given a name.
    frame->setAccessibleName(heard);
    return frame;
}

bool isQuestionFrame(const QWidget& widget)
{
    return dynamic_cast<const QuestionFrame*>(&widget) != nullptr;
}

QString drawnCaption(const QLabel& label)
{
    return label.buddy() ? withoutAccessKeys(label.text()) : label.text();
}

void tieLabel(QLabel& label, QWidget& control)
{
    const bool beside = label.parentWidget() == control.parentWidget();
    if (beside && !label.text().contains(QLatin1Char('&')))
        label.setBuddy(&control);
    if (!beside || label.buddy() != &control || !namedByItsLabel(control))
        control.setAccessibleName(drawnCaption(label).simplified());
}

void tieLabels(std::initializer_list<std::pair<QLabel*, QWidget*>> labelsAndControls)
{
    for (const auto& [label, control] : labelsAndControls)
        tieLabel(*label, *control);
}

void nameByCaptions(QWidget& control, const QStringList& captions)
{
    control.setAccessibleName(heardAs(captions));
}

void nameByFrame(QWidget& control)
{
    if (const auto* frame = qobject_cast<const QGroupBox*>(control.parentWidget()))
        nameByCaptions(control, {frame->title()});
}

void installTabBarNames()
{
    qApp->installEventFilter(new TabBarNames(qApp));
}

void setFrameTitle(QGroupBox& frame, const QString& title)
{
    frame.setTitle(title);
    for (QAbstractItemView* view : frame.findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly))
        nameByFrame(*view);
}

} // namespace ui
