// A main window's menus and the focus: the window never gets the focus back
// on its bare menu bar (BoxFocus.h), and an item that opens a window is
// heard by that window alone (ReaderNotices.h).

#include "RecordingResponder.h"
#include "WindowReaderKeys.h"
#include "WindowReaderNotices.h"
#include "WindowWaysOut.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The form an item opens, shown modally as QDialog::exec shows it, then
// closed by the user.
struct Form {
    QDialog dialog;
    QLineEdit* folder = new QLineEdit(&dialog);

    Form()
    {
        dialog.setWindowTitle(QStringLiteral("Copia de seguridad"));
        folder->setAccessibleName(QStringLiteral("Carpeta"));
        (new QVBoxLayout(&dialog))->addWidget(folder);
    }
};

// A main window as the programs make theirs: menus, a toolbar and a child
// window area, none of which takes the focus, so the window holds it
// itself. Its item "Copia de seguridad" opens the form through the seam.
struct MainWindow {
    QMainWindow window;
    QMenu* menu;
    Form form;
    RecordingResponder responder;

    MainWindow()
    {
        window.setWindowTitle(QStringLiteral("Comprobantes de pago"));
        window.setCentralWidget(new QMdiArea);
        window.addToolBar(QStringLiteral("Toolbar1"))->addAction(QStringLiteral("Salir"));
        menu = window.menuBar()->addMenu(QStringLiteral("&Utilidades"));
        QAction* item = menu->addAction(QStringLiteral("&Copia de seguridad"));
        QObject::connect(item, &QAction::triggered, &window, [this] { ui::showModal(form.dialog); });
        window.resize(500, 300);
        showActive(window);
        window.setFocus(Qt::ActiveWindowFocusReason);
        ui::setResponder(&responder);
        responder.onNextModal([](QDialog& dialog) {
            dialog.setWindowModality(Qt::ApplicationModal);
            showActive(dialog);
            dialog.hide();
            return int(QDialog::Rejected);
        });
    }

    ~MainWindow() { ui::setResponder(nullptr); }

    // The form closed: the window manager gives the activation back, and
    // the rules' steps that wait for the event loop are taken.
    void activationBack()
    {
        showActive(window);
        settle();
    }

    // The menu closed: the keyboard is the window's again (the offscreen
    // platform leaves it to the menu's window).
    void menuClosed() { showActive(window); }

    static void settle()
    {
        for (int step = 0; step < 3; ++step)
            QCoreApplication::processEvents();
    }
};

// Qt's menu bar takes the focus from no control when its menu opens by a
// key that came before the window had the activation back (a window just
// closed); it keeps it as the menu closes, and the window gets the
// activation back to it after the window the item opened.
TEST(MenuFocus, AMainWindowGetsTheFocusBackOnItselfNeverOnItsBareMenuBar)
{
    const struct {
        Qt::Key leave;
        const char* what;
    } cases[] = {{Qt::Key_Return, "the item chosen opens a form, then the form is closed"},
                 {Qt::Key_Escape, "the menu left by Escape, then the menu bar by Escape"}};
    for (const auto& [key, what] : cases) {
        MainWindow w;
        QApplication::setActiveWindow(nullptr);
        typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier, &w.window);
        ASSERT_TRUE(w.menu->isVisible()) << what;
        showActive(w.window);
        const ReaderNoticeLog heard;
        typeFromTheKeyboard(key);
        if (key == Qt::Key_Escape) {
            w.menuClosed();
            typeFromTheKeyboard(key);
        }
        w.activationBack();
        EXPECT_EQ(w.responder.modalForms().size(), key == Qt::Key_Return ? 1 : 0) << what;
        EXPECT_EQ(QApplication::focusWidget(), &w.window) << what;
        EXPECT_EQ(heard.heardOf(w.window), QStringList{w.window.windowTitle()}) << what;
    }
}

// The bar keeps the focus while the user is in it: Alt makes its first
// menu current.
TEST(MenuFocus, TheMenuBarKeepsTheFocusWhileAMenuOfItIsCurrent)
{
    MainWindow w;
    typeFromTheKeyboard(Qt::Key_Alt);
    MainWindow::settle();
    EXPECT_EQ(QApplication::focusWidget(), w.window.menuBar());
    EXPECT_EQ(w.window.menuBar()->activeAction(), w.menu->menuAction());
    typeFromTheKeyboard(Qt::Key_Escape);
    MainWindow::settle();
    EXPECT_EQ(QApplication::focusWidget(), &w.window);
}

// Qt gives the focus back to the main window as the menu closes, before
// the item runs: a reader heard the main window, then the form.
TEST(MenuFocus, AnItemThatOpensAWindowIsHeardByThatWindowAloneAndLeavingTheMenuByTheMainWindow)
{
    {
        MainWindow w;
        const ReaderNoticeLog heard;
        typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier);
        typeFromTheKeyboard(Qt::Key_Return);
        ASSERT_EQ(w.responder.modalForms().size(), 1);
        EXPECT_EQ(heard.heardOf(w.window), QStringList{}) << "heard before the form closed";
        EXPECT_EQ(heard.heardOf(*w.form.folder), QStringList{QStringLiteral("Carpeta")});
        w.activationBack();
        EXPECT_EQ(heard.heardOf(w.window), QStringList{w.window.windowTitle()}) << "heard as the form closed";
    }
    {
        MainWindow w;
        const ReaderNoticeLog heard;
        typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier);
        typeFromTheKeyboard(Qt::Key_Escape);
        w.menuClosed();
        typeFromTheKeyboard(Qt::Key_Escape);
        MainWindow::settle();
        EXPECT_EQ(QApplication::focusWidget(), &w.window);
        EXPECT_EQ(heard.heardOf(w.window), QStringList{w.window.windowTitle()}) << "the menus left";
    }
}

// Qt closes an open menu as Alt is pressed, before the letter typed with
// it opens another: the main window was heard between the two menus. Alt
// alone leaves the menus for the window, heard once Alt is released.
TEST(MenuFocus, AnotherMenuOpenedByItsAccessKeyIsHeardWithoutTheMainWindowBetween)
{
    MainWindow w;
    QMenu* help = w.window.menuBar()->addMenu(QStringLiteral("&Ayuda"));
    help->addAction(QStringLiteral("&Contenido"));
    typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(w.menu->isVisible());
    {
        const ReaderNoticeLog heard;
        typeFromTheKeyboard(Qt::Key_A, Qt::AltModifier);
        MainWindow::settle();
        ASSERT_TRUE(help->isVisible());
        EXPECT_EQ(heard.heard(ReaderNoticeLog::Pace::InStep),
                  (QStringList{QStringLiteral("Ayuda"), QStringLiteral("Contenido")}));
    }
    const ReaderNoticeLog heard;
    typeFromTheKeyboard(Qt::Key_Alt);
    MainWindow::settle();
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &w.window);
    EXPECT_EQ(heard.heard(ReaderNoticeLog::Pace::InStep), QStringList{w.window.windowTitle()});
}

// A menu whose items are all disabled is not silent under the arrows: a
// reader hears each item (as unavailable), and Enter runs none of them.
TEST(MenuFocus, TheArrowsGoOverAMenusDisabledItems)
{
    MainWindow w;
    QMenu* reports = w.window.menuBar()->addMenu(QStringLiteral("Consultas y &reportes"));
    QAction* purchases = reports->addAction(QStringLiteral("Comprobantes de compras"));
    QAction* sales = reports->addAction(QStringLiteral("Comprobantes de ventas"));
    purchases->setEnabled(false);
    sales->setEnabled(false);
    bool ran = false;
    QObject::connect(purchases, &QAction::triggered, [&ran] { ran = true; });
    typeFromTheKeyboard(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(reports->isVisible());
    EXPECT_EQ(reports->activeAction(), purchases) << "the menu opens on its first item";
    const ReaderNoticeLog heard;
    typeFromTheKeyboard(Qt::Key_Down);
    EXPECT_EQ(reports->activeAction(), sales);
    typeFromTheKeyboard(Qt::Key_Up);
    EXPECT_EQ(reports->activeAction(), purchases);
    typeFromTheKeyboard(Qt::Key_Return);
    MainWindow::settle();
    EXPECT_FALSE(ran);
    EXPECT_EQ(heard.heard(ReaderNoticeLog::Pace::InStep),
              (QStringList{sales->text(), purchases->text()}));
}

// The open menu takes the focus from the bar as the arrows go in it: that
// is no focus given back to the window, and every item is heard.
TEST(MenuFocus, EachItemTheArrowsReachIsHeard)
{
    MainWindow w;
    w.menu->addAction(QStringLiteral("&Restaurar"));
    w.menu->addAction(QStringLiteral("C&ompactar"));
    typeFromTheKeyboard(Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(w.menu->isVisible());
    const ReaderNoticeLog heard;
    QStringList reached;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
        typeFromTheKeyboard(key);
        reached << w.menu->activeAction()->text().remove(u'&');
    }
    EXPECT_EQ(heard.heard(ReaderNoticeLog::Pace::InStep), reached);
}

} // namespace
