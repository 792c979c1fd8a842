// Around a box the window it belongs to ends with a focused control, in
// either order of its activation, and each control is heard once.

#include "WindowFocusMoves.h"
#include "WindowWaysOut.h"
#include "ui/BoxFocus.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/RunFocus.h"

#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const struct {
    GiveBack order;
    const char* what;
} orders[] = {{GiveBack::AfterTheProgramGoesOn, "activation given back after the program went on"},
              {GiveBack::BeforeTheProgramGoesOn, "activation given back before the program went on"}};

// A window of three fields, the focus in the second.
struct Window {
    QWidget window;
    QLineEdit* first;
    QLineEdit* second;
    QLineEdit* third;

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit** field : {&first, &second, &third}) {
            *field = new QLineEdit(&window);
            layout->addWidget(*field);
        }
        showActive(window);
        second->setFocus();
    }
};

// A letter typed as the window system delivers it: to the control with the
// focus in the active window, or nowhere.
void typeLetter(QWidget& window, char letter)
{
    QTest::keyClick(window.windowHandle(), letter);
}

// What the program does after its box, each showing where Qt puts the focus:
// the control it had, the next in the Tab chain from a control disabled or
// hidden, the first that can take it when none has it.
TEST(BoxFocus, TheWindowEndsWithAFocusedControlThatTakesWhatIsTyped)
{
    enum class Expected { Second, Third, First };
    const struct {
        std::function<void(Window&)> afterTheBox;
        Expected focused;
        const char* what;
    } cases[] = {
        {[](Window&) {}, Expected::Second, "nothing done"},
        {[](Window& w) { w.second->setEnabled(false); }, Expected::Third, "the control disabled"},
        {[](Window& w) { w.second->hide(); }, Expected::Third, "the control hidden"},
        {[](Window& w) { delete w.second; }, Expected::First, "the control deleted"},
    };
    for (const auto& [order, how] : orders) {
        for (const auto& [afterTheBox, focused, what] : cases) {
            Window w;
            QLineEdit* expected = focused == Expected::First ? w.first : focused == Expected::Third ? w.third : w.second;
            {
                ActivatingResponder responder(RecordingResponder::BoxCheck::Unchecked, order);
                ui::MsgBox(QStringLiteral("El valor no es válido"));
                afterTheBox(w);
                QCoreApplication::processEvents();
            }
            ASSERT_TRUE(w.window.isActiveWindow()) << what << ", " << how;
            EXPECT_EQ(QApplication::focusWidget(), expected) << what << ", " << how;
            typeLetter(w.window, 'z');
            EXPECT_EQ(expected->text(), QStringLiteral("z")) << what << ", " << how;
        }
    }
}

// A run disables every control of its window around its box and enables
// them again once done: the window's activation may come back while none
// can take the focus.
TEST(BoxFocus, ARunThatDisablesEveryControlAroundItsBoxEndsWithAFocusedControl)
{
    for (const auto& [order, how] : orders) {
        for (const bool eventsWhileDisabled : {false, true}) {
            Window w;
            const auto enable = [&w](bool enabled) {
                for (QLineEdit* field : {w.first, w.second, w.third})
                    field->setEnabled(enabled);
            };
            {
                ActivatingResponder responder(RecordingResponder::BoxCheck::Unchecked, order);
                enable(false);
                ui::MsgBox(QStringLiteral("Cada línea del archivo debe terminar con el separador |"));
                // A run that shows its progress serves the event loop.
                if (eventsWhileDisabled)
                    QCoreApplication::processEvents();
                enable(true);
                QCoreApplication::processEvents();
            }
            ASSERT_TRUE(w.window.isActiveWindow()) << how;
            EXPECT_EQ(QApplication::focusWidget(), w.first) << how << (eventsWhileDisabled ? ", events served" : "");
        }
    }
}

// A read-only field takes no typing: the focus rests there only while no
// other control can take it. A run that leaves it enabled puts the focus
// aside, so Qt passes nothing on to it, and gives the focus back to the
// control it was taken from as the run ends; a window the rule gives the
// focus to after a box (the activation came back before the program went
// on, and the program then deleted the focused control) gets its first
// control that takes typing.
TEST(BoxFocus, TheFocusRestsOnAReadOnlyFieldOnlyWhileNothingElseCanTakeIt)
{
    for (const auto& [order, how] : orders) {
        {
            Window w;
            w.first->setReadOnly(true);
            ActivatingResponder responder(RecordingResponder::BoxCheck::Unchecked, order);
            ui::RunFocus run;
            for (QLineEdit* field : {w.second, w.third})
                field->setEnabled(false);
            EXPECT_EQ(QApplication::focusWidget(), &w.window) << how << ": the focus is aside";
            ui::MsgBox(QStringLiteral("Archivo transferido satisfactoriamente"));
            for (QLineEdit* field : {w.second, w.third})
                field->setEnabled(true);
            run.giveBack();
            QCoreApplication::processEvents();
            ASSERT_TRUE(w.window.isActiveWindow()) << how;
            EXPECT_EQ(QApplication::focusWidget(), w.second) << how << ": the run ended";
        }
        if (order == GiveBack::BeforeTheProgramGoesOn) {
            Window w;
            w.first->setReadOnly(true);
            {
                ActivatingResponder responder(RecordingResponder::BoxCheck::Unchecked, order);
                ui::MsgBox(QStringLiteral("El valor no es válido"));
                delete w.second;
                QCoreApplication::processEvents();
            }
            ASSERT_TRUE(w.window.isActiveWindow()) << how;
            EXPECT_EQ(QApplication::focusWidget(), w.third) << how << ": the focused control deleted";
            typeLetter(w.window, 'z');
            EXPECT_EQ(w.third->text(), QStringLiteral("z")) << how;
        }
    }
}

// What a screen reader hears: Qt sends an accessibility focus notice each
// time its focus changes in the active window (QWidget::setFocus, and
// clearFocus for the control losing it). Recorded from the box on: the
// controls of the window whose focus changed, in order; and whether a
// control got two focus-ins with no focus-out between.
struct Heard : QObject {
    QList<QWidget*> notices;
    QList<QObject*> focusIns;
    bool twiceIn = false;

    explicit Heard(QWidget& window)
    {
        connect(qApp, &QApplication::focusChanged, this, [this, &window](QWidget* old, QWidget* now) {
            if (QApplication::activeWindow() == &window)
                notices << (now ? now : old);
        });
        for (QWidget* control : window.findChildren<QWidget*>())
            control->installEventFilter(this);
    }

    bool eventFilter(QObject* control, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            twiceIn = twiceIn || focusIns.contains(control);
            focusIns << control;
        } else if (event->type() == QEvent::FocusOut) {
            focusIns.removeAll(control);
        }
        return false;
    }
};

TEST(BoxFocus, AfterABoxOnlyTheControlTheFocusRestsOnIsHeard)
{
    enum class After { Kept, PutBack, Moved };
    const struct {
        After after;
        const char* what;
    } cases[] = {{After::Kept, "the focus kept"}, {After::PutBack, "put back"}, {After::Moved, "moved"}};
    for (const auto& [order, how] : orders) {
        for (const auto& [after, what] : cases) {
            Window w;
            Heard heard(w.window);
            {
                ActivatingResponder responder(RecordingResponder::BoxCheck::Unchecked, order);
                ui::MsgBox(QStringLiteral("El valor no es válido"));
                if (after == After::PutBack)
                    w.second->setFocus();
                else if (after == After::Moved)
                    w.third->setFocus();
                QCoreApplication::processEvents();
            }
            QWidget* focused = after == After::Moved ? w.third : w.second;
            ASSERT_EQ(QApplication::focusWidget(), focused) << what << ", " << how;
            EXPECT_EQ(heard.notices, QList<QWidget*>{focused}) << what << ", " << how;
            EXPECT_FALSE(heard.twiceIn) << what << ", " << how << ": two focus-ins with no focus-out between";
        }
    }
}

// While no window is active (the box before has just closed, and the window
// manager has yet to give the activation back) a box belongs to the window
// that was active last, whichever kind of window the others are.
TEST(BoxFocus, ABoxWhileNoWindowIsActiveBelongsToTheWindowActiveLast)
{
    for (const bool formLast : {false, true}) {
        QWidget main;
        QDialog form;
        main.resize(240, 120);
        form.resize(240, 120);
        QWidget& last = formLast ? static_cast<QWidget&>(form) : main;
        showActive(formLast ? main : static_cast<QWidget&>(form));
        showActive(last);
        {
            QWidget box;
            box.resize(240, 120);
            showActive(box);
        }
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        EXPECT_EQ(ui::boxOwnerWindow(), &last) << (formLast ? "the form" : "the main window");
    }
}

// A window deleted while its field's list of completions is open: the
// field's focus-out as it goes comes after the window's destroyed signal. A
// window gone is never the one a box belongs to, also once another has come
// and gone at its address.
TEST(BoxFocus, AWindowDeletedWithAListOpenIsNeverTheOneABoxBelongsTo)
{
    for (int round = 0; round < 2; ++round) {
        Window w;
        w.second->setCompleter(new QCompleter(QStringList{QStringLiteral("alfa"), QStringLiteral("alba")}, w.second));
        QTest::keyClicks(w.second, QStringLiteral("al"));
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list is open";
    }
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(ui::boxOwnerWindow(), nullptr);
}

// The chooser's own dialog, answered as the user does: a "/" typed in its
// name field opens its list of names, and Enter at once chooses and closes
// it. In the reader's order the window manager gives the window the
// activation back as the chooser closes, with the list still open.
struct ChooserUser : QObject {
    QWidget& owner;
    GiveBack order;
    bool answered = false;

    ChooserUser(QWidget& window, GiveBack activation) : owner(window), order(activation)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* chooser = qobject_cast<QFileDialog*>(watched);
        if (chooser && event->type() == QEvent::WindowActivate && !answered) {
            answered = true;
            QMetaObject::invokeMethod(this, [this, chooser] { answer(*chooser); }, Qt::QueuedConnection);
        }
        return false;
    }

    void answer(QFileDialog& chooser)
    {
        if (order == GiveBack::BeforeTheProgramGoesOn)
            connect(&chooser, &QDialog::finished, this, [this] { owner.activateWindow(); });
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/"));
        QWidget* names = QApplication::activePopupWidget();
        ASSERT_NE(names, nullptr) << "the list of names is open";
        QTest::keyClick(names, Qt::Key_Return);
    }
};

TEST(BoxFocus, AChooserClosedWithItsListOfNamesOpenLeavesTheFocusInTheField)
{
    for (const auto& [order, how] : orders) {
        Window w;
        ChooserUser user(w.window, order);
        ui::getExistingDirectory(QStringLiteral("Directorio"), QStringLiteral("/"));
        QCoreApplication::processEvents();
        if (order == GiveBack::AfterTheProgramGoesOn)
            showActive(w.window);
        ASSERT_TRUE(user.answered) << how;
        ASSERT_TRUE(w.window.isActiveWindow()) << how;
        EXPECT_EQ(QApplication::focusWidget(), w.second) << how;
        typeLetter(w.window, 'z');
        EXPECT_EQ(w.second->text(), QStringLiteral("z")) << how;
    }
}

// A modal window and an input box take the activation as a box does: the
// field the program moves the focus to after them is ready to type over.
TEST(BoxFocus, AModalWindowAndAnInputBoxAnswerInEitherOrder)
{
    const struct {
        std::function<void(ActivatingResponder&)> show;
        const char* what;
    } boxes[] = {
        {[](ActivatingResponder&) { ui::InputBox(QStringLiteral("Clave")); }, "an input box"},
        {[](ActivatingResponder& responder) {
             responder.onNextModal([](QDialog&) { return int(QDialog::Accepted); });
             QDialog form;
             ui::showModal(form);
         },
         "a modal window"},
    };
    for (const auto& [order, how] : orders) {
        for (const auto& [show, what] : boxes) {
            Window w;
            w.third->setText(QStringLiteral("abc"));
            Heard heard(w.window);
            {
                ActivatingResponder responder(RecordingResponder::BoxCheck::Unchecked, order);
                show(responder);
                w.third->setFocus();
                QCoreApplication::processEvents();
            }
            ASSERT_TRUE(w.window.isActiveWindow()) << what << ", " << how;
            EXPECT_EQ(QApplication::focusWidget(), w.third) << what << ", " << how;
            EXPECT_EQ(w.third->selectedText(), w.third->text()) << what << ", " << how;
            EXPECT_FALSE(heard.twiceIn) << what << ", " << how;
        }
    }
}

} // namespace
