// With a screen reader listening, every key reaches the control that has the
// focus when it is delivered, in the order typed, once, however late the
// reader answers and whatever went away meanwhile.

#include "WindowReaderKeys.h"
#include "WindowWaysOut.h"
#include "ui/Application.h"
#include "ui/ReaderKeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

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

} // namespace
