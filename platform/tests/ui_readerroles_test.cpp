// What a reader is told the parts of a window are: a frame, a dialog or a
// message box inside a window is a part of it; a window keeps its own role.
// Asked where the focus is, a window tells of the control that has it.

#include "WindowReaderNotices.h"
#include "WindowWaysOut.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QRubberBand>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct CasoParte {
    const char* que;
    std::function<QWidget*(QWidget* ventana)> crea;
    QAccessible::Role rol;
};

void PrintTo(const CasoParte& caso, std::ostream* salida)
{
    *salida << caso.que;
}

QFrame* marco(QWidget* padre, QFrame::Shape forma)
{
    auto* f = new QFrame(padre);
    f->setFrameShape(forma);
    return f;
}

// A window's class placed inside the window as a part of it.
QWidget* dentro(QWidget* parte, QWidget* ventana)
{
    parte->setParent(ventana, Qt::Widget);
    return parte;
}

class ReaderRolesTest : public ::testing::TestWithParam<CasoParte> {};

TEST_P(ReaderRolesTest, APartIsToldAsAPartAndAWindowAsAWindow)
{
    QWidget ventana;
    QWidget* parte = GetParam().crea(&ventana);
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(parte);
    ASSERT_NE(accesible, nullptr);
    EXPECT_EQ(accesible->role(), GetParam().rol);
}

INSTANTIATE_TEST_SUITE_P(
    Partes, ReaderRolesTest,
    ::testing::Values(
        CasoParte{"a frame with no border", [](QWidget* v) { return marco(v, QFrame::NoFrame); }, QAccessible::Client},
        CasoParte{"a framed panel", [](QWidget* v) { return marco(v, QFrame::StyledPanel); }, QAccessible::Client},
        CasoParte{"a line across the window", [](QWidget* v) { return marco(v, QFrame::HLine); },
                  QAccessible::Separator},
        CasoParte{"a rubber band", [](QWidget* v) { return new QRubberBand(QRubberBand::Rectangle, v); },
                  QAccessible::Client},
        CasoParte{"a dialog placed in a window", [](QWidget* v) { return dentro(new QDialog, v); },
                  QAccessible::Client},
        CasoParte{"a message box placed in a window", [](QWidget* v) { return dentro(new QMessageBox, v); },
                  QAccessible::Client},
        CasoParte{"a frame that is a window",
                  [](QWidget* v) { return new QFrame(v, Qt::Window); }, QAccessible::Border},
        CasoParte{"a dialog", [](QWidget* v) { return new QDialog(v); }, QAccessible::Dialog},
        CasoParte{"a message box", [](QWidget* v) { return new QMessageBox(QMessageBox::Information, QStringLiteral("Aviso"),
                                                                           QStringLiteral("Listo"), QMessageBox::Ok, v); },
                  QAccessible::AlertMessage}));

// A window of pages with pages inside its first one, as a declaration's.
struct PagedWindow {
    QWidget window;
    QTabWidget* pages = new QTabWidget(&window);
    QWidget* first = new QWidget;
    QLineEdit* field = new QLineEdit(first);
    QTabWidget* inner = new QTabWidget(first);

    PagedWindow()
    {
        field->setAccessibleName(QStringLiteral("RUC"));
        auto* firstLayout = new QVBoxLayout(first);
        firstLayout->addWidget(field);
        firstLayout->addWidget(inner);
        inner->addTab(new QWidget, QStringLiteral("Documentos de exportaciones"));
        inner->addTab(new QWidget, QStringLiteral("Información de DUAS"));
        pages->addTab(first, QStringLiteral("&Identificación"));
        pages->addTab(new QWidget, QStringLiteral("Resumen"));
        (new QVBoxLayout(&window))->addWidget(pages);
    }
};

// Asked where the focus is, the window tells of the one control that has
// it: a tab bar with the focus (and, within it, its current tab), not the
// tab widget it is the focus proxy of; a field on a page, not the current
// tabs of bars that do not have the focus.
TEST(ReaderFocus, TheWindowTellsOfTheOneControlWithTheFocus)
{
    PagedWindow paged;
    showActive(paged.window);
    const QString tabList = toldAs(QAccessible::PageTabList, QString());
    const QString tab = toldAs(QAccessible::PageTab, QString());
    const struct {
        const char* what;
        QWidget* focused;
        QStringList told;
    } cases[] = {
        {"the pages' tab bar", paged.pages->tabBar(),
         {tabList + QStringLiteral("Identificación"), tab + QStringLiteral("Identificación")}},
        {"a field on a page", paged.field, {toldAs(QAccessible::EditableText, QStringLiteral("RUC"))}},
        {"the tab bar of pages within a page", paged.inner->tabBar(),
         {tabList + QStringLiteral("Documentos de exportaciones"),
          tab + QStringLiteral("Documentos de exportaciones")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.focused->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.focused);
        EXPECT_EQ(toldFocusedIn(paged.window).join(QStringLiteral(" | ")).toStdString(),
                  c.told.join(QStringLiteral(" | ")).toStdString());
    }
}

// The tab bar is heard by its current page as it takes the focus, as Qt
// tells it, and its tabs by their captions.
TEST(ReaderFocus, ATabBarIsHeardByItsCurrentPage)
{
    PagedWindow paged;
    showActive(paged.window);
    paged.field->setFocus(Qt::TabFocusReason);
    const ReaderNoticeLog oidos;
    QTabBar* bar = paged.pages->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(oidos.heardOf(*bar), QStringList{QStringLiteral("Identificación")});
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    EXPECT_EQ(tabs->text(QAccessible::Accelerator), QStringLiteral("Alt+I"));
    ASSERT_GE(tabs->childCount(), 2);
    EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), QStringLiteral("Resumen"));
    EXPECT_EQ(tabs->indexOfChild(tabs->child(1)), 1);
    EXPECT_FALSE(tabs->child(1)->state().focused);
}

} // namespace
