// A tab control turning its page takes the focus from the page turned away
// straight to the page turned to: no control outside the pages is visited,
// and a screen reader hears the one the focus rests on.

#include "WindowFocusNotices.h"
#include "WindowReaderNotices.h"
#include "WindowWaysOut.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace {

// A page of fields, one above the other.
QWidget* page(std::initializer_list<QLineEdit**> fields)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (QLineEdit** field : fields) {
        *field = new QLineEdit(page);
        column->addWidget(*field);
    }
    return page;
}

// Two pages, "Validar" below them; the focus in the first page's lower
// field.
struct Window : QObject {
    QWidget window;
    QTabWidget* pages;
    QLineEdit* upper;
    QLineEdit* first;
    QLineEdit* second;
    QPushButton* validar;
    int validarFocusIns = 0;

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        pages = new QTabWidget(&window);
        pages->addTab(page({&upper, &first}), QStringLiteral("Identi&ficación"));
        pages->addTab(page({&second}), QStringLiteral("&Documentos"));
        layout->addWidget(pages);
        validar = new QPushButton(QStringLiteral("&Validar"), &window);
        layout->addWidget(validar);
        validar->installEventFilter(this);
        showActive(window);
        first->setFocus();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        validarFocusIns += event->type() == QEvent::FocusIn;
        return false;
    }
};

TEST(PageFocus, ATurnedPageGivesTheFocusStraightToThePageTurnedTo)
{
    const struct {
        std::function<void(Window&)> turn;
        const char* how;
    } turns[] = {
        {[](Window& w) { w.pages->setCurrentIndex(1); }, "by the program"},
        {[](Window& w) { QTest::keyClick(w.first, Qt::Key_Tab, Qt::ControlModifier); }, "by Ctrl+Tab"},
        {[](Window& w) { QTest::keyClick(w.first, Qt::Key_D, Qt::AltModifier); }, "by the tab's access key"},
        {[](Window& w) {
             QTabBar* bar = w.pages->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
         },
         "by a click on the tab"},
    };
    for (const auto& [turn, how] : turns) {
        Window w;
        FocusNotices notices;
        turn(w);
        ASSERT_EQ(w.pages->currentIndex(), 1) << how;
        EXPECT_EQ(QApplication::focusWidget(), w.second) << how;
        EXPECT_EQ(notices.heardIn(w.window), QList<const QWidget*>{w.second}) << how;
        EXPECT_EQ(w.validarFocusIns, 0) << how;
    }
}

// Back on a page, the focus returns to the control it had there.
TEST(PageFocus, ThePageTurnedBackToGetsTheFocusItHad)
{
    Window w;
    w.pages->setCurrentIndex(1);
    FocusNotices notices;
    QTest::keyClick(w.second, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(w.pages->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w.first);
    EXPECT_EQ(notices.heardIn(w.window), QList<const QWidget*>{w.first});
    EXPECT_EQ(w.validarFocusIns, 0);
}

// The fields named as a reader hears them.
void nameFields(Window& w)
{
    w.upper->setAccessibleName(QStringLiteral("RUC"));
    w.first->setAccessibleName(QStringLiteral("Teléfono"));
    w.second->setAccessibleName(QStringLiteral("Aduana"));
}

// Each key as the user types it, waiting for a late reader to come to what
// it was told.
void press(ReaderNoticeLog& notices, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
    notices.catchUp();
}

std::string heard(const ReaderNoticeLog& notices, ReaderNoticeLog::Pace pace)
{
    return notices.heard(pace).join(QStringLiteral(" | ")).toStdString();
}

const ReaderNoticeLog::Pace paces[] = {ReaderNoticeLog::Pace::InStep, ReaderNoticeLog::Pace::Late};

const char* named(ReaderNoticeLog::Pace pace)
{
    return pace == ReaderNoticeLog::Pace::InStep ? "reader in step" : "late reader";
}

// A reader keeps the names it has read: a control it heard by its own name
// is heard by the page's caption with it each time its page is turned back
// to, once, and by its own name again once the user moves on in the page.
TEST(PageFocus, EachTurnBackToAPageIsHeardOnceByItsCaption)
{
    for (const ReaderNoticeLog::Pace pace : paces) {
        Window w;
        nameFields(w);
        w.upper->setFocus();
        ReaderNoticeLog notices;
        press(notices, Qt::Key_Tab);
        for (int turn = 0; turn < 4; ++turn)
            press(notices, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.first) << named(pace);
        press(notices, Qt::Key_Tab);
        press(notices, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.first) << named(pace);
        EXPECT_EQ(heard(notices, pace), "Teléfono | Documentos Aduana | Identificación Teléfono | Documentos Aduana | "
                                        "Identificación Teléfono | Validar | Teléfono")
            << named(pace);
    }
}

// A page shown from its tab bar, the focus staying on the bar, leaves its
// controls their own names: Tab into the page hears each by its own.
TEST(PageFocus, APageShownFromItsTabBarKeepsItsControlsNames)
{
    for (const ReaderNoticeLog::Pace pace : paces) {
        Window w;
        nameFields(w);
        ReaderNoticeLog notices;
        press(notices, Qt::Key_Tab, Qt::ControlModifier);
        press(notices, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.pages->tabBar()) << named(pace);
        press(notices, Qt::Key_Left);
        ASSERT_EQ(w.pages->currentIndex(), 0) << named(pace);
        press(notices, Qt::Key_Tab);
        press(notices, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.first) << named(pace);
        EXPECT_EQ(heard(notices, pace), "Documentos Aduana | Documentos | Identificación | RUC | Teléfono")
            << named(pace);
    }
}

// While a page is turned away, the program changes the control the focus
// will come back to there: the one it comes to instead, which a reader met
// by its own name, is heard by the page's caption with it, once, and has
// its own name again once it lost the focus; the one named for the turn
// back before has its own name again as well.
TEST(PageFocus, AControlThatComesToTakeTheFocusOnAHiddenPageIsHeardByItsCaption)
{
    const struct {
        std::function<void(Window&)> change;
        std::function<void(Window&)> undo;
        const char* heardLast;
        const char* what;
    } changes[] = {
        {[](Window& w) { w.first->setEnabled(false); }, [](Window& w) { w.first->setEnabled(true); },
         "Teléfono", "the one named disabled"},
        {[](Window& w) { w.first->hide(); }, [](Window& w) { w.first->show(); }, "Teléfono",
         "the one named hidden"},
        {[](Window& w) {
             delete w.first;
             w.first = nullptr;
         },
         [](Window&) {}, "Validar", "the one named deleted"},
    };
    for (const auto& [change, undo, heardLast, what] : changes) {
        for (const ReaderNoticeLog::Pace pace : paces) {
            Window w;
            nameFields(w);
            // What the user types on the other page makes the program change
            // the page turned away.
            QObject::connect(w.second, &QLineEdit::textEdited, w.second, [&w, apply = change] { apply(w); });
            ReaderNoticeLog notices;
            press(notices, Qt::Key_Tab, Qt::ShiftModifier);
            press(notices, Qt::Key_Tab);
            press(notices, Qt::Key_Tab, Qt::ControlModifier);
            press(notices, Qt::Key_X);
            press(notices, Qt::Key_Tab, Qt::ControlModifier);
            ASSERT_EQ(QApplication::focusWidget(), w.upper) << what << ", " << named(pace);
            if (w.first) {
                EXPECT_EQ(QAccessible::queryAccessibleInterface(w.first)->text(QAccessible::Name).toStdString(),
                          "Teléfono")
                    << what << ", " << named(pace);
            }
            press(notices, Qt::Key_Tab);
            press(notices, Qt::Key_Tab, Qt::ShiftModifier);
            // The one named before, back where it was, is heard by its own.
            undo(w);
            press(notices, Qt::Key_Tab);
            EXPECT_EQ(heard(notices, pace), "RUC | Teléfono | Documentos Aduana | Identificación RUC | Validar | RUC | "
                                                + std::string(heardLast))
                << what << ", " << named(pace);
        }
    }
}

} // namespace
