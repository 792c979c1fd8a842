// A box never takes a key typed before it could be seen: keys that would
// answer it wait for a person's reaction time after it is on the screen.

#include "WindowBoxes.h"
#include "WindowReaderKeys.h"
#include "clock/Clock.h"
#include "ui/BoxKeys.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int ReactionMs = 100;

// The steady clock, moved on by the test alone, and the box's keys rule
// waiting a person's reaction time on it.
struct ReactionClock {
    qint64 ms = 1000;

    ReactionClock()
    {
        sysclock::setSteadyForTests([this] { return ms; });
        ui::setBoxReaction(ReactionMs);
    }
    ~ReactionClock()
    {
        ui::setBoxReaction(0);
        sysclock::setSteadyForTests({});
    }
    ReactionClock(const ReactionClock&) = delete;
    ReactionClock& operator=(const ReactionClock&) = delete;
};

std::string nameOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(key | modifiers).toString().toStdString();
}

// A key pressed as the window system sends it, alone: `repeated` when it
// comes from the key held down.
void press(QWidget& window, Qt::Key key, bool repeated)
{
    qt_handleKeyEvent(window.windowHandle(), QEvent::KeyPress, key, Qt::NoModifier, {}, repeated);
    QCoreApplication::processEvents();
}

void release(QWidget& window, Qt::Key key)
{
    qt_handleKeyEvent(window.windowHandle(), QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::processEvents();
}

} // namespace

// Eliminar asks before deleting and the key typed at once reaches the box:
// it leaves the box up and nothing is deleted, with a reader listening or
// not; the same key typed once the box has been seen a reaction time answers
// it. A box asked by Alt+E or by a click alike; a modal form only when the
// program opened it without a key of the user's (a click): one Alt+E opened
// takes the keys typed after it at once.
TEST(BoxKeys, AKeyAtABoxBeforeItCouldBeSeenLeavesItUpAndOneAfterAnswersIt)
{
    enum Kind { Message, Input, Modal };
    enum Opener { AltE, Click };
    const struct {
        Kind kind;
        Opener opener;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int deletions;
        bool earlyKeyAnswers;
    } cases[] = {
        {Message, AltE, Qt::Key_Return, Qt::NoModifier, 1, false},
        {Message, AltE, Qt::Key_Enter, Qt::KeypadModifier, 1, false},
        {Message, AltE, Qt::Key_S, Qt::NoModifier, 1, false},
        {Message, AltE, Qt::Key_N, Qt::NoModifier, 0, false},
        {Message, AltE, Qt::Key_S, Qt::AltModifier, 1, false},
        {Message, AltE, Qt::Key_Space, Qt::NoModifier, 1, false},
        {Message, Click, Qt::Key_Return, Qt::NoModifier, 1, false},
        {Input, AltE, Qt::Key_Return, Qt::NoModifier, 1, false},
        {Input, AltE, Qt::Key_Escape, Qt::NoModifier, 0, false},
        {Modal, Click, Qt::Key_Return, Qt::NoModifier, 1, false},
        {Modal, Click, Qt::Key_A, Qt::AltModifier, 1, false},
        {Modal, Click, Qt::Key_Escape, Qt::NoModifier, 0, false},
        {Modal, AltE, Qt::Key_Return, Qt::NoModifier, 1, true},
        {Modal, AltE, Qt::Key_Escape, Qt::NoModifier, 0, true},
    };
    for (const bool listening : {false, true}) {
        for (const auto& [kind, opener, key, modifiers, deletions, earlyKeyAnswers] : cases) {
            const BoxKind& box = boxKinds()[kind];
            const std::string what = std::string(box.what) + (opener == AltE ? " by Alt+E, " : " by a click, ")
                                     + nameOf(key, modifiers) + (listening ? ", reader listening" : "");
            ReactionClock clock;
            DeletingWindow w(box.ask);
            std::unique_ptr<ListeningReader> reader;
            if (listening)
                reader = std::make_unique<ListeningReader>();
            const auto answerAll = [&reader] {
                if (reader)
                    reader->answerAll();
            };
            bool upAfterTheEarlyKey = false;
            int deletionsAfterTheEarlyKey = -1;
            AtNextBox atBox([&, key = key, modifiers = modifiers](QDialog& shown) {
                ASSERT_TRUE(shown.windowHandle()->isExposed()) << what;
                clock.ms += ReactionMs - 1;
                typeFromTheKeyboard(key, modifiers, &shown);
                answerAll();
                upAfterTheEarlyKey = shown.isVisible();
                deletionsAfterTheEarlyKey = w.deletions;
                if (!upAfterTheEarlyKey)
                    return;
                clock.ms += 1;
                typeFromTheKeyboard(key, modifiers, &shown);
                answerAll();
            });
            if (opener == AltE)
                typeFromTheKeyboard(Qt::Key_E, Qt::AltModifier);
            else
                QTest::mouseClick(w.window.findChild<QPushButton*>(), Qt::LeftButton);
            answerAll();
            EXPECT_TRUE(atBox.upForAct) << what;
            EXPECT_EQ(upAfterTheEarlyKey, !earlyKeyAnswers) << what;
            EXPECT_EQ(deletionsAfterTheEarlyKey, 0) << what;
            EXPECT_EQ(w.deletions, deletions) << what;
        }
    }
}

// A name typed into a form the program opens as soon as it opens reaches
// its field whole, its blank and its button's letter among it (only a
// message box answers by a letter alone, and Space in a text field types),
// and the Return typed with it leaves the form up.
TEST(BoxKeys, ANameTypedAtOnceIntoAFormReachesItsField)
{
    ReactionClock clock;
    QDialog form;
    auto* name = new QLineEdit(&form);
    auto* accept = new QPushButton(QStringLiteral("&Aceptar"), &form);
    accept->setDefault(true);
    QObject::connect(accept, &QPushButton::clicked, &form, &QDialog::accept);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(name);
    layout->addWidget(accept);
    QString typed;
    bool upAfterTheEarlyReturn = false;
    AtNextBox atForm([&](QDialog& shown) {
        typeFromTheKeyboard(QStringLiteral("Ana Paz"), &shown);
        typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &shown);
        typed = name->text();
        upAfterTheEarlyReturn = shown.isVisible();
        clock.ms += ReactionMs;
        typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &shown);
    });
    EXPECT_EQ(ui::showModal(form), QDialog::Accepted);
    EXPECT_TRUE(atForm.upForAct);
    EXPECT_EQ(typed, QStringLiteral("Ana Paz"));
    EXPECT_TRUE(upAfterTheEarlyReturn);
}

// Return held down from before the box could be seen never answers it, however
// long it is held; pressed again once the box is seen, it does.
TEST(BoxKeys, AKeyHeldDownFromBeforeTheBoxCouldBeSeenNeverAnswersIt)
{
    ReactionClock clock;
    DeletingWindow w(boxKinds()[0].ask);
    bool upWhileHeld = false;
    AtNextBox atBox([&](QDialog& shown) {
        press(shown, Qt::Key_Return, false);
        clock.ms += 10 * ReactionMs;
        press(shown, Qt::Key_Return, true);
        press(shown, Qt::Key_Return, true);
        upWhileHeld = shown.isVisible();
        release(shown, Qt::Key_Return);
        press(shown, Qt::Key_Return, false);
    });
    typeFromTheKeyboard(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(atBox.upForAct);
    EXPECT_TRUE(upWhileHeld);
    EXPECT_EQ(w.deletions, 1);
}
