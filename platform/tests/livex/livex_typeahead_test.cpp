// Keys typed on a live X display while the program is busy: a person types
// through the X server, which sends each key to the window holding the
// input focus as it is typed, and the program reads them only when it is
// free again. A window a key opened takes what was typed after that key;
// a box takes nothing typed before it was shown.

#include "WindowBoxes.h"
#include "WindowReaderKeys.h"
#include "WindowWaysOut.h"
#include "ui/BoxKeys.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Long enough for a window manager on a loaded machine.
constexpr int UpToMs = 10000;

bool onALiveXDisplay()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb")
           && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Types through the X server, as a person at the keyboard does, 15 ms a
// key: "<Tab>" a key by its name, any other step as text. The program reads
// none of the keys until this returns.
void typeWhileBusy(const QStringList& steps)
{
    for (const QString& step : steps) {
        const bool named = step.startsWith(QLatin1Char('<'));
        const QStringList arguments{named ? QStringLiteral("key") : QStringLiteral("type"), QStringLiteral("--delay"),
                                    QStringLiteral("15"), named ? step.mid(1, step.size() - 2) : step};
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << step.toStdString();
    }
}

// The box's keys rule as the programs have it, for one test.
struct ProgramsReaction {
    ProgramsReaction() { ui::setBoxReaction(100); }
    ~ProgramsReaction() { ui::setBoxReaction(0); }
    ProgramsReaction(const ProgramsReaction&) = delete;
    ProgramsReaction& operator=(const ProgramsReaction&) = delete;
};

// A reader that answers each key a moment after it was held, as long as it
// lives.
struct AnsweringReader {
    ListeningReader reader;
    QTimer answering;

    AnsweringReader()
    {
        QObject::connect(&answering, &QTimer::timeout, &reader, [this] { reader.answerAll(); });
        answering.start(10);
    }
};

} // namespace

// Alt+N, the RUC, two Tabs, the name with its blank and Enter, typed while
// the program is busy: the form Alt+N opens takes them all, in order, and
// Enter saves it, with a reader listening or not.
TEST(TypedAhead, AFormOpenedByAKeyTakesWhatIsTypedWhileTheProgramIsBusy)
{
    if (!onALiveXDisplay())
        GTEST_SKIP() << "needs a live X display and xdotool";
    const ProgramsReaction reaction;
    for (const bool listening : {false, true}) {
        DeclarantList w;
        std::unique_ptr<AnsweringReader> reader;
        if (listening)
            reader = std::make_unique<AnsweringReader>();
        w.whileUp = [](QDialog& form) {
            if (!QTest::qWaitFor([&form] { return !form.isVisible(); }, UpToMs))
                form.reject();
        };
        typeWhileBusy({QStringLiteral("<alt+n>"), QStringLiteral("20100066000"), QStringLiteral("<Tab>"),
                       QStringLiteral("<Tab>"), QStringLiteral("Ana Paz"), QStringLiteral("<Return>")});
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.formsOpened > 0 && !QApplication::activeModalWidget(); }, UpToMs));
        const char* what = listening ? "reader listening" : "no reader";
        EXPECT_EQ(w.formsOpened, 1) << what;
        EXPECT_TRUE(w.saved) << what;
        EXPECT_EQ(w.ruc, QStringLiteral("20100066000")) << what;
        EXPECT_EQ(w.name, QStringLiteral("Ana Paz")) << what;
        EXPECT_EQ(w.search->text(), QString()) << what;
    }
}

// A question typed past while the program is busy, whether Alt+E asked it
// or the program raised it by itself: none of the keys typed before it was
// shown answers it, "s" (its Sí) and Enter among them; "n" typed once it is
// up does.
TEST(TypedAhead, ABoxTakesNoKeyTypedBeforeItWasShown)
{
    if (!onALiveXDisplay())
        GTEST_SKIP() << "needs a live X display and xdotool";
    const auto question = [] {
        return ui::MsgBox(QStringLiteral("¿Está seguro de Eliminar?"), ui::Buttons::YesNo, ui::Icon::Question)
               == ui::Answer::Yes;
    };
    for (const bool byAltE : {true, false}) {
        const char* what = byAltE ? "asked by Alt+E" : "raised by the program";
        DeletingWindow w(question);
        bool upAfterTheKeysTypedBefore = false;
        AtNextBox atBox([&](QDialog& box) {
            upAfterTheKeysTypedBefore = box.isVisible();
            typeWhileBusy({QStringLiteral("<n>")});
            EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.isVisible(); }, UpToMs));
        });
        if (byAltE) {
            typeWhileBusy({QStringLiteral("<alt+e>"), QStringLiteral("s"), QStringLiteral("<Return>")});
        } else {
            typeWhileBusy({QStringLiteral("s"), QStringLiteral("<Return>")});
            if (question())
                ++w.deletions;
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&atBox] { return atBox.boxesShown > 0 && !QApplication::activeModalWidget(); }, UpToMs));
        EXPECT_TRUE(atBox.upForAct) << what;
        EXPECT_TRUE(upAfterTheKeysTypedBefore) << what;
        EXPECT_EQ(w.deletions, 0) << what;
    }
}
