// With a screen reader listening, every key reaches the control that has the
// focus when it is delivered, in the order typed, once, however late the
// reader answers and whatever went away meanwhile.

#include "WindowBoxes.h"
#include "WindowFocusMoves.h"
#include "WindowReaderKeys.h"
#include "WindowWaysOut.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/ReaderKeys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

namespace {

// A key the window system has sent to `window` and Qt has yet to read, as a
// busy program finds the keys typed meanwhile.
void queueKey(QWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {})
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(&window, type, key,
                                                                                           modifiers, text);
}

void queueText(QWindow& window, const QString& text)
{
    for (const QChar character : text) {
        const auto key = character.isDigit() ? Qt::Key(Qt::Key_0 + character.digitValue())
                         : character.isLetter() ? Qt::Key(character.toUpper().unicode())
                                                : Qt::Key_Space;
        queueKey(window, key, character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(character));
    }
}

ui::ReaderKeys& readerKeys()
{
    return static_cast<ui::Application*>(qApp)->readerKeys();
}

// A main window with a menu bar, "Utilidades" and its "Copia de seguridad",
// and a field.
struct MenuWindow {
    QMainWindow window;
    QMenu* menu;
    QAction* backup;
    QLineEdit* field;

    MenuWindow()
    {
        menu = window.menuBar()->addMenu(QStringLiteral("&Utilidades"));
        backup = menu->addAction(QStringLiteral("Copia de &seguridad"));
        field = new QLineEdit(&window);
        window.setCentralWidget(field);
        window.resize(400, 200);
        showActive(window);
        field->setFocus();
    }
};

// A window with a field, and a box over it that Enter answers and that goes
// as it is answered.
struct BoxOverField {
    QWidget window;
    QLineEdit* field;
    QPointer<QDialog> box;

    BoxOverField()
    {
        field = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(field);
        showActive(window);
        field->setFocus();
        box = new QDialog(&window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        auto* accept = new QPushButton(QStringLiteral("Aceptar"), box);
        accept->setDefault(true);
        QObject::connect(accept, &QPushButton::clicked, box, &QDialog::accept);
        box->setModal(true);
        showActive(*box);
    }

    // Enter and the text typed at once, in the box, as the reader holds them.
    void typeEnterAndText(const QString& text)
    {
        typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, box);
        typeFromTheKeyboard(text, box);
    }

    // The box's answer is delivered, and the box is gone.
    void answerBoxAndLetItGo(ListeningReader& reader)
    {
        reader.answer(2);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(box.isNull());
    }
};

// Alt with a menu's access key opens the menu; the Alt the reader held comes
// after, and the menu stays open until a key chooses in it.
TEST(ReaderKeys, AMenuOpenedByItsAccessKeyStaysOpenUntilAKeyChoosesInIt)
{
    const struct {
        bool answeredLate;
        const char* what;
    } cases[] = {{false, "the reader answers each key as it comes"}, {true, "the reader answers every key late"}};
    for (const auto& [late, what] : cases) {
        MenuWindow w;
        QSignalSpy chosen(w.backup, &QAction::triggered);
        ListeningReader reader;
        typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier);
        if (!late)
            reader.answerAll();
        // The item's key, typed while the menu is (or is about to be) open.
        typeFromTheKeyboard(Qt::Key_S);
        reader.answerAll();
        EXPECT_EQ(chosen.count(), 1) << what;
        EXPECT_EQ(w.field->text(), QString()) << what;
        EXPECT_FALSE(w.menu->isVisible()) << what;
    }
}

TEST(ReaderKeys, AMenuOpenedByItsAccessKeyIsOpenOnceTheReaderHasAnswered)
{
    MenuWindow w;
    ListeningReader reader;
    typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier);
    reader.answerAll();
    EXPECT_TRUE(w.menu->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), w.menu);
    typeFromTheKeyboard(Qt::Key_Escape);
    reader.answerAll();
    EXPECT_FALSE(w.menu->isVisible());
}

// Keys typed for a window while its menu is open go to the menu at once,
// wherever the platform put the focus: Qt hands them to the menu, and none
// waits behind it for its window to take keys again.
TEST(ReaderKeys, KeysForAWindowWithItsMenuOpenGoToTheMenuAtOnce)
{
    MenuWindow w;
    QSignalSpy chosen(w.backup, &QAction::triggered);
    ListeningReader reader;
    // Alt+U opens the menu; its U and Alt are released, and the item's key
    // typed, before the reader hands back the first of them.
    typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier, &w.window);
    typeFromTheKeyboard(Qt::Key_S, Qt::NoModifier, &w.window);
    // One at a time: the menu is open, with the focus, when the rest come.
    while (reader.held() > 0)
        reader.answer(1);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(w.menu->isVisible());
    EXPECT_EQ(w.field->text(), QString());
}

// Enter answers the box and the digits typed at once follow it: they reach
// the field the focus returns to, though the box they were typed in is gone
// before the reader hands them back.
TEST(ReaderKeys, DigitsTypedRightAfterEnterOnABoxReachTheFieldUnderIt)
{
    BoxOverField w;
    ListeningReader reader;
    w.typeEnterAndText(QStringLiteral("20100066000"));
    w.answerBoxAndLetItGo(reader);
    showActive(w.window);
    reader.answerAll();
    EXPECT_EQ(w.field->text(), QStringLiteral("20100066000"));
}

// Handed back while no window has the focus yet, the keys wait for the
// activation; when it does not come, for the window the focus returns to.
TEST(ReaderKeys, KeysHandedBackBeforeTheActivationWaitForIt)
{
    for (const bool activationComes : {true, false}) {
        BoxOverField w;
        ListeningReader reader;
        w.typeEnterAndText(QStringLiteral("123"));
        w.answerBoxAndLetItGo(reader);
        ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
        reader.answerAll();
        EXPECT_EQ(w.field->text(), QString()) << "nothing is typed while no window has the focus";
        if (activationComes) {
            showActive(w.window);
        } else {
            const int wait = readerKeys().waitForFocusMs();
            readerKeys().setWaitForFocusMs(0);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            readerKeys().setWaitForFocusMs(wait);
        }
        EXPECT_EQ(w.field->text(), QStringLiteral("123")) << (activationComes ? "activation" : "no activation");
    }
}

// However the reader answers (each key, all late, past its time limit, or
// keeping some for itself) the keys it does not keep arrive once, in order.
TEST(ReaderKeys, KeysArriveOnceInTheOrderTypedHoweverTheReaderAnswers)
{
    const struct {
        std::function<void(ListeningReader&)> answer;
        QString expected;
        const char* what;
    } cases[] = {
        {[](ListeningReader& r) { r.answerAll(); }, QStringLiteral("abc"), "answered late, all at once"},
        {[](ListeningReader& r) { r.timeOut(); }, QStringLiteral("abc"), "past the time limit"},
        {[](ListeningReader& r) {
             r.answer(2);
             r.answer(2, true);
             r.answerAll();
         },
         QStringLiteral("ac"), "the reader keeps the second key"},
    };
    for (const auto& [answer, expected, what] : cases) {
        MenuWindow w;
        ListeningReader reader;
        typeFromTheKeyboard(QStringLiteral("abc"));
        EXPECT_EQ(w.field->text(), QString()) << what;
        answer(reader);
        EXPECT_EQ(w.field->text(), expected) << what;
    }
}

// Without a reader, and once it stops listening, the keys and shortcuts go
// at once, as they always did.
TEST(ReaderKeys, WithoutAReaderKeysAndShortcutsGoAtOnce)
{
    for (const bool readerBefore : {false, true}) {
        MenuWindow w;
        if (readerBefore) {
            ListeningReader reader;
            typeFromTheKeyboard(QStringLiteral("a"));
            reader.answerAll();
        }
        typeFromTheKeyboard(QStringLiteral("b"));
        typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier);
        EXPECT_TRUE(w.menu->isVisible()) << readerBefore;
        QSignalSpy chosen(w.backup, &QAction::triggered);
        typeFromTheKeyboard(Qt::Key_S);
        EXPECT_EQ(chosen.count(), 1) << readerBefore;
        EXPECT_EQ(w.field->text(), readerBefore ? QStringLiteral("ab") : QStringLiteral("b"));
    }
}


// How the reader hands back the keys typed before a box, Alt+E that shows it
// and the Return right after.
const struct {
    std::function<void(ListeningReader&)> answer;
    const char* what;
} altEReturnAnswers[] = {
    {[](ListeningReader& r) { r.answerAll(); }, "all at once"},
    {[](ListeningReader& r) {
         while (r.held() > 0)
             r.answer(1);
     },
     "one by one"},
    {[](ListeningReader& r) { r.answer(4); }, "the access key's first, the rest once its window is up"},
    {[](ListeningReader& r) { r.timeOut(); }, "past the time limit"},
};

// Alt+E then Return typed at once: the Return, held behind the Alt+E that
// shows the box, never answers it; the Return typed once the box is up does.
TEST(ReaderKeys, ABoxTakesOnlyTheKeysTypedAfterItWasShown)
{
    // The boxes proper: a message box and an input box.
    for (const auto& [ask, box] : boxKinds().first(2)) {
        for (const auto& [answer, how] : altEReturnAnswers) {
            DeletingWindow w(ask);
            ListeningReader reader;
            int deletionsAtTheBox = -1;
            AtNextBox atBox([&](QDialog& shown) {
                deletionsAtTheBox = w.deletions;
                typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &shown);
                reader.answerAll();
            });
            typeFromTheKeyboard(Qt::Key_E, Qt::AltModifier);
            typeFromTheKeyboard(Qt::Key_Return);
            answer(reader);
            reader.answerAll();
            EXPECT_TRUE(atBox.upForAct) << box << ", " << how;
            EXPECT_EQ(deletionsAtTheBox, 0) << box << ", " << how;
            EXPECT_EQ(w.deletions, 1) << box << ", " << how;
        }
    }
}

// Alt+N opens the form and the RUC, two Tabs and the name are typed at once,
// all held by the reader: the form takes every key typed after the Alt+N,
// in the order typed, however the reader hands them back.
TEST(ReaderKeys, AFormOpenedByAKeyTakesTheKeysTypedAfterThatKey)
{
    for (const auto& [answer, how] : altEReturnAnswers) {
        DeclarantList w;
        ListeningReader reader;
        bool focusInTheForm = false;
        w.whileUp = [&](QDialog& form) {
            reader.answerAll();
            QCoreApplication::processEvents();
            focusInTheForm = form.isAncestorOf(QApplication::focusWidget());
            form.reject();
        };
        typeFromTheKeyboard(Qt::Key_N, Qt::AltModifier);
        typeFromTheKeyboard(QStringLiteral("20100066000"));
        typeFromTheKeyboard(Qt::Key_Tab);
        typeFromTheKeyboard(Qt::Key_Tab);
        typeFromTheKeyboard(QStringLiteral("Ana Paz"));
        answer(reader);
        reader.answerAll();
        EXPECT_EQ(w.formsOpened, 1) << how;
        EXPECT_TRUE(focusInTheForm) << how;
        EXPECT_EQ(w.ruc, QStringLiteral("20100066000")) << how;
        EXPECT_EQ(w.name, QStringLiteral("Ana Paz")) << how;
        EXPECT_EQ(w.search->text(), QString()) << how;
    }
}

// Without a reader: Alt+N and what follows it wait, unread, in Qt's queue of
// the window system's keys while the program is busy, all addressed to the
// list. Read once Alt+N has opened the form, they reach the form in order,
// the Enter at their end saving it.
TEST(ReaderKeys, WithoutAReaderAFormOpenedByAKeyTakesTheKeysQueuedBehindIt)
{
    DeclarantList w;
    w.whileUp = [](QDialog& form) {
        if (!QTest::qWaitFor([&form] { return !form.isVisible(); }))
            form.reject();
    };
    QWindow* list = w.list.windowHandle();
    queueKey(*list, Qt::Key_N, Qt::AltModifier);
    queueText(*list, QStringLiteral("20100066000"));
    queueKey(*list, Qt::Key_Tab);
    queueKey(*list, Qt::Key_Tab);
    queueText(*list, QStringLiteral("Ana Paz"));
    queueKey(*list, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.formsOpened > 0 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(w.formsOpened, 1);
    EXPECT_TRUE(w.saved);
    EXPECT_EQ(w.ruc, QStringLiteral("20100066000"));
    EXPECT_EQ(w.name, QStringLiteral("Ana Paz"));
    EXPECT_EQ(w.search->text(), QString());
}

// The same Alt+E and Return at once, where Alt+E opens a modal form rather
// than a box: the Return goes to the form, as it would a moment later, and
// presses its default button.
TEST(ReaderKeys, AModalFormOpenedByAKeyTakesTheReturnTypedWithIt)
{
    DeletingWindow w(boxKinds()[2].ask);
    ListeningReader reader;
    typeFromTheKeyboard(Qt::Key_E, Qt::AltModifier);
    typeFromTheKeyboard(Qt::Key_Return);
    reader.answerAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.deletions, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A key typed into a box that the program closes before the reader answers
// acts nowhere, least of all in the window beneath.
TEST(ReaderKeys, AKeyTypedIntoABoxTheProgramClosesActsNowhere)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_G, Qt::AltModifier}};
    for (const auto& [ask, box] : boxKinds()) {
        for (const auto& [key, modifiers] : keys) {
            QDialog window;
            auto* save = new QPushButton(QStringLiteral("&Grabar"), &window);
            save->setDefault(true);
            QSignalSpy saved(save, &QPushButton::clicked);
            showActive(window);
            save->setFocus();
            ListeningReader reader;
            AtNextBox atBox([&, key = key, modifiers = modifiers](QDialog& shown) {
                typeFromTheKeyboard(key, modifiers, &shown);
                shown.reject();
            });
            ask();
            showActive(window);
            reader.answerAll();
            QCoreApplication::processEvents();
            EXPECT_TRUE(atBox.upForAct) << box << ", " << QKeySequence(key | modifiers).toString().toStdString();
            EXPECT_EQ(saved.count(), 0) << box << ", " << QKeySequence(key | modifiers).toString().toStdString();
        }
    }
}

// Enter answers a box refusing a value and the right one is typed at once:
// it arrives whole, in the field the program moves the focus back to, made
// ready to type over before the first digit reaches it, whichever comes
// first, the window's activation or the program going on.
TEST(ReaderKeys, DigitsTypedRightAfterEnterOnABoxArriveWholeInTheFieldMadeReadyToTypeOver)
{
    const struct {
        std::function<void(ListeningReader&)> inTheBox;
        const char* what;
    } answers[] = {
        {[](ListeningReader& r) { r.answerAll(); }, "all handed back at once"},
        {[](ListeningReader& r) { r.answer(2); }, "the Enter handed back, the digits after"},
        {[](ListeningReader& r) { r.timeOut(); }, "past the time limit"},
    };
    for (const auto& [order, activation] : {std::pair{GiveBack::AfterTheProgramGoesOn, "activation after"},
                                            std::pair{GiveBack::BeforeTheProgramGoesOn, "activation before"}}) {
        for (const auto& [inTheBox, how] : answers) {
            QWidget window;
            auto* ruc = new QLineEdit(QStringLiteral("2010006600"), &window);
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(ruc);
            layout->addWidget(new QLineEdit(&window));
            showActive(window);
            ruc->setFocus();
            ListeningReader reader;
            AtNextBox atBox([&, order = order, inTheBox = inTheBox](QDialog& box) {
                if (order == GiveBack::BeforeTheProgramGoesOn)
                    QObject::connect(&box, &QDialog::finished, &window, [&window] { showActive(window); });
                typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &box);
                typeFromTheKeyboard(QStringLiteral("20100066000"), &box);
                inTheBox(reader);
            });
            ui::MsgBox(QStringLiteral("El RUC ingresado no es válido"));
            ruc->setFocus();
            QCoreApplication::processEvents();
            if (order == GiveBack::AfterTheProgramGoesOn)
                showActive(window);
            reader.answerAll();
            QCoreApplication::processEvents();
            EXPECT_EQ(ruc->text(), QStringLiteral("20100066000")) << activation << ", " << how;
        }
    }
}

// A window with a RUC field holding a RUC just refused, and its "&Grabar",
// which has the focus.
struct RucWindow {
    QWidget window;
    QLineEdit* ruc;

    explicit RucWindow(const QString& refused)
    {
        ruc = new QLineEdit(refused, &window);
        ruc->setMaxLength(11);
        auto* save = new QPushButton(QStringLiteral("&Grabar"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(ruc);
        layout->addWidget(save);
        showActive(window);
        save->setFocus();
    }
};

// Without a reader too: the digits typed right after Enter on a box, which
// reach the program while the box is going, wait for the focus the program
// gives back once the box is answered, and arrive whole.
TEST(ReaderKeys, WithoutAReaderDigitsTypedRightAfterEnterOnABoxWaitForTheFocusTheProgramGives)
{
    RucWindow w(QStringLiteral("2010007097"));
    auto& [window, ruc] = w;
    AtNextBox atBox([](QDialog& box) {
        typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &box);
        typeFromTheKeyboard(QStringLiteral("20100066000"), &box);
    });
    ui::MsgBox(QStringLiteral("El RUC ingresado NO es correcto. Favor ingresar nuevamente"));
    ruc->setFocus();
    QCoreApplication::processEvents();
    showActive(window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(atBox.upForAct);
    EXPECT_EQ(ruc->text(), QStringLiteral("20100066000"));
}

// Whether the reader listens follows the keys its bridge still holds: keys
// that pass the bridge come after them, and the answers owed after a time-out
// take later keys.
TEST(ReaderKeys, KeysThatPassTheBridgeComeAfterTheKeysItStillHolds)
{
    const struct {
        std::function<void(ListeningReader&)> between;
        std::function<void(ListeningReader&)> answer;
        const char* what;
    } cases[] = {
        {[](ListeningReader& r) { r.stopListening(); }, [](ListeningReader& r) { r.answerAll(); },
         "the reader stops listening"},
        {[](ListeningReader& r) { r.timeOut(); }, [](ListeningReader& r) { r.answer(3); },
         "past the time limit, the answers owed come"},
    };
    for (const auto& [between, answer, what] : cases) {
        MenuWindow w;
        ListeningReader reader;
        typeFromTheKeyboard(QStringLiteral("ab"));
        between(reader);
        typeFromTheKeyboard(QStringLiteral("c"));
        answer(reader);
        EXPECT_EQ(w.field->text(), QStringLiteral("abc")) << what;
    }
}

// As the window system delivers a key, without serving the event loop
// after it: what the window system has queued meanwhile (an activation)
// comes after.
void pressAndRelease(QWidget& window, Qt::Key key, const QString& text = {})
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(window.windowHandle(), type, key, Qt::NoModifier, text);
}

// Escape closes a window and "x" is typed at once; a modal window was shown
// over the window beneath before the "x". The window manager activates the
// window beneath first: the "x" waits for the modal window to get the focus
// and goes there.
TEST(ReaderKeys, KeysWaitBehindAModalWindowUntilItHasTheFocus)
{
    MenuWindow w;
    QDialog tool;
    tool.setWindowTitle(QStringLiteral("Herramienta"));
    showActive(tool);
    QDialog form(&w.window);
    auto* field = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(field);
    form.setWindowModality(Qt::WindowModal);
    ListeningReader reader;
    pressAndRelease(tool, Qt::Key_Escape);
    w.window.activateWindow();
    form.show();
    pressAndRelease(tool, Qt::Key_X, QStringLiteral("x"));
    reader.answerAll();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QCoreApplication::processEvents();
    EXPECT_FALSE(tool.isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("x"));
    EXPECT_EQ(w.field->text(), QString());
}

// Without a reader, the Return's release and the digits typed while a box
// was going may reach the window beneath after the program has gone on from
// the box but before the window has its activation back (the window system
// sent them to the box; they follow the focus handed over). They wait for
// the activation, which makes the full field ready to type over, and the
// digits arrive whole.
TEST(ReaderKeys, WithoutAReaderKeysReachingTheWindowBeforeItIsActiveAgainWaitForIt)
{
    RucWindow w(QStringLiteral("20100070971"));
    auto& [window, ruc] = w;
    AtNextBox atBox([](QDialog& box) {
        qt_handleKeyEvent(box.windowHandle(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    });
    ui::MsgBox(QStringLiteral("El RUC ingresado NO es correcto. Favor ingresar nuevamente"));
    ruc->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.isActiveWindow());
    qt_handleKeyEvent(window.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    typeFromTheKeyboard(QStringLiteral("20100070970"), &window);
    showActive(window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(atBox.upForAct);
    EXPECT_EQ(ruc->text(), QStringLiteral("20100070970"));
}

// A window whose Aceptar refuses what its field holds: the box tells so,
// and the field gets the focus back, ready to type over.
struct RefusingForm {
    QDialog form;
    QLineEdit* field;

    explicit RefusingForm(QWidget& owner) : form(&owner)
    {
        field = new QLineEdit(&form);
        auto* accept = new QPushButton(QStringLiteral("&Aceptar"), &form);
        accept->setDefault(true);
        QObject::connect(accept, &QPushButton::clicked, &form, [this] {
            ui::MsgBox(QStringLiteral("El ingreso de la contraseña antigua esta errada..!!"));
            field->setFocus();
        });
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(field);
        layout->addWidget(accept);
    }
};

// A key that waited out the wait for its window opens a window, whose loop
// runs within that key's delivery: the keys typed into it later wait for it
// in their turn. Enter on a box there and the value typed at once reach the
// field only once the box rule has made it ready to type over.
TEST(ReaderKeys, KeysInAWindowOpenedByAKeyThatWaitedWaitForItInTurn)
{
    QWidget window;
    auto* open = new QPushButton(QStringLiteral("&Cambiar"), &window);
    (new QVBoxLayout(&window))->addWidget(open);
    RefusingForm w(window);
    QObject::connect(open, &QPushButton::clicked, &window, [&w] { ui::showModal(w.form); });
    showActive(window);
    open->setFocus();
    // Another window is active: a key typed for `window` waits for it.
    QDialog other;
    showActive(other);

    ListeningReader reader;
    const int wait = readerKeys().waitForFocusMs();
    QString typed;
    AtNextBox atForm([&](QDialog& form) {
        readerKeys().setWaitForFocusMs(wait);
        typeFromTheKeyboard(QStringLiteral("ABC"), &form);
        reader.answerAll();
        AtNextBox atRefusal([&](QDialog& box) {
            typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &box);
            typeFromTheKeyboard(QStringLiteral("12345"), &box);
            reader.answerAll();
        });
        typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &form);
        reader.answerAll();
        // The window manager gives the form its activation back.
        showActive(form);
        QCoreApplication::processEvents();
        typed = w.field->text();
        form.reject();
    });
    readerKeys().setWaitForFocusMs(0);
    typeFromTheKeyboard(Qt::Key_Space, Qt::NoModifier, &window);
    reader.answerAll();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    readerKeys().setWaitForFocusMs(wait);
    EXPECT_TRUE(atForm.upForAct);
    EXPECT_EQ(typed, QStringLiteral("12345"));
}

// Whether a box was closed by a key of the user's or by the program is told
// both while it is being hidden and once it is: the keys still on their way
// to it follow the focus only in the first case (FocusHandOver.h).
TEST(ReaderKeys, ABoxClosedByAKeyIsToldFromOneTheProgramClosed)
{
    const struct {
        std::function<void(QDialog&, ListeningReader&)> close;
        bool byAKey;
        const char* what;
    } closings[] = {
        {[](QDialog& box, ListeningReader& r) {
             typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &box);
             r.answerAll();
         },
         true, "Enter, handed back by the reader"},
        {[](QDialog& box, ListeningReader& r) {
             r.stopListening();
             typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, &box);
         },
         true, "Enter, without a reader"},
        {[](QDialog& box, ListeningReader&) { box.reject(); }, false, "the program"},
        {[](QDialog& box, ListeningReader& r) {
             typeFromTheKeyboard(QStringLiteral("x"), &box);
             box.reject();
             r.answerAll();
         },
         false, "the program, a key held"},
    };
    for (const auto& [ask, box] : boxKinds()) {
        for (const auto& [close, byAKey, what] : closings) {
            QDialog window;
            showActive(window);
            ListeningReader reader;
            int toldWhileHidden = -1;
            int toldOnceHidden = -1;
            AtNextBox atBox([&, close = close](QDialog& shown) {
                QWindow* handle = shown.windowHandle();
                QObject::connect(handle, &QWindow::visibleChanged, &window, [&, handle](bool visible) {
                    if (!visible)
                        toldWhileHidden = readerKeys().closedByAKey(*handle);
                });
                close(shown, reader);
                QCoreApplication::processEvents();
                toldOnceHidden = readerKeys().closedByAKey(*handle);
            });
            ask();
            EXPECT_TRUE(atBox.upForAct) << box << ", " << what;
            EXPECT_EQ(toldWhileHidden, int(byAKey)) << box << ", closed by " << what;
            EXPECT_EQ(toldOnceHidden, int(byAKey)) << box << ", closed by " << what;
        }
    }
}

// A button's access key closes its window through the shortcut Qt matches
// after the key's own delivery: without a reader as with one, the window is
// closed by a key, and one that a shortcut opens is opened by a key.
TEST(ReaderKeys, AShortcutIsTheDeliveryOfTheKeyThatMatchedIt)
{
    for (const bool withReader : {false, true}) {
        std::unique_ptr<ListeningReader> reader = withReader ? std::make_unique<ListeningReader>() : nullptr;
        DeletingWindow w(boxKinds()[2].ask);
        bool openedByAKey = false;
        int closedByAKey = -1;
        AtNextBox atForm([&](QDialog& form) {
            QWindow* handle = form.windowHandle();
            openedByAKey = readerKeys().takesKeysTypedAhead(*handle);
            typeFromTheKeyboard(Qt::Key_A, Qt::AltModifier, &form);
            if (reader)
                reader->answerAll();
            QCoreApplication::processEvents();
            closedByAKey = readerKeys().closedByAKey(*handle);
        });
        typeFromTheKeyboard(Qt::Key_E, Qt::AltModifier);
        if (reader)
            reader->answerAll();
        EXPECT_TRUE(atForm.upForAct) << withReader;
        EXPECT_TRUE(openedByAKey) << withReader;
        EXPECT_EQ(closedByAKey, 1) << withReader;
        EXPECT_EQ(w.deletions, 1) << withReader;
    }
}

// Counts the Enter presses a control gets.
struct EntersCounted : QObject {
    int count = 0;
    explicit EntersCounted(QWidget& control) { control.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            ++count;
        return false;
    }
};

// Enter in a drop-down list's open list chooses there, and only there: Qt's
// list takes it as its shortcut and closes, and the program gives the focus
// to the next field as the choice is made. The key's press, which follows
// to the list now closed, was used up there: it never reaches the field
// (where Enter would move on), reader or not.
TEST(ReaderKeys, EnterThatChoosesInAnOpenListActsThereOnly)
{
    for (const bool withReader : {false, true}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QComboBox(&window);
        list->addItems({QStringLiteral("20100000001"), QStringLiteral("20100000002")});
        list->setCurrentIndex(-1);
        auto* period = new QLineEdit(&window);
        for (QWidget* control : std::initializer_list<QWidget*>{list, period})
            layout->addWidget(control);
        QObject::connect(list, &QComboBox::activated, period, [period] { period->setFocus(); });
        EntersCounted entersInPeriod(*period);
        showActive(window);
        list->setFocus();
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window())) << withReader;
        std::unique_ptr<ListeningReader> reader = withReader ? std::make_unique<ListeningReader>() : nullptr;
        typeFromTheKeyboard(Qt::Key_Down, Qt::NoModifier, list->view());
        typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, list->view());
        if (reader)
            reader->answerAll();
        QCoreApplication::processEvents();

        EXPECT_FALSE(list->view()->isVisible()) << withReader;
        EXPECT_EQ(list->currentIndex(), 1) << withReader;
        EXPECT_EQ(QApplication::focusWidget(), period) << withReader;
        EXPECT_EQ(entersInPeriod.count, 0) << withReader;
    }
}

} // namespace
