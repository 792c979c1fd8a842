// The page guard is asked before every way the user turns a page, and a
// change it refuses never happens.

#include "WindowWaysOut.h"
#include "ui/PageGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Three pages, each with an access key of its own.
struct Paginas {
    QWidget ventana;
    QTabWidget* paginas;
    QLineEdit* campo;
    QList<std::pair<int, int>> preguntas;
    bool permite = false;

    Paginas()
    {
        auto* capa = new QVBoxLayout(&ventana);
        paginas = new QTabWidget(&ventana);
        campo = new QLineEdit;
        paginas->addTab(campo, QStringLiteral("&Identificación"));
        paginas->addTab(new QLineEdit, QStringLiteral("&Exportaciones"));
        paginas->addTab(new QLineEdit, QStringLiteral("&Resumen"));
        capa->addWidget(paginas);
        ui::checkBeforeLeavingPage(*paginas, [this](int desde, int hacia) {
            preguntas.append({desde, hacia});
            return permite;
        });
        showActive(ventana);
        campo->setFocus();
    }
};

struct Manera {
    const char* nombre;
    std::function<void(Paginas&)> pasa;
};

void PrintTo(const Manera& manera, std::ostream* salida)
{
    *salida << manera.nombre;
}

class PageGuardTest : public ::testing::TestWithParam<Manera> {};

// Each way asks to go from the first page to the second.
TEST_P(PageGuardTest, EachWayOfTurningThePageAsksTheGuardFirst)
{
    Paginas p;
    GetParam().pasa(p);
    EXPECT_EQ(p.paginas->currentIndex(), 0);
    EXPECT_EQ(p.preguntas, (QList<std::pair<int, int>>{{0, 1}}));

    p.permite = true;
    GetParam().pasa(p);
    EXPECT_EQ(p.paginas->currentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Maneras, PageGuardTest,
    ::testing::Values(
        Manera{"a click on its tab",
               [](Paginas& p) {
                   QTabBar& tiras = *p.paginas->tabBar();
                   QTest::mouseClick(&tiras, Qt::LeftButton, {}, tiras.tabRect(1).center());
               }},
        Manera{"Right on the tab strip",
               [](Paginas& p) {
                   p.paginas->tabBar()->setFocus();
                   QTest::keyClick(p.paginas->tabBar(), Qt::Key_Right);
               }},
        Manera{"Ctrl+Tab", [](Paginas& p) { QTest::keyClick(p.campo, Qt::Key_Tab, Qt::ControlModifier); }},
        Manera{"Alt with its tab's access key",
               [](Paginas& p) { QTest::keyClick(p.campo, Qt::Key_E, Qt::AltModifier); }}));

// Two tabs of one access key: each press goes to the next of them after the
// current tab, asked first.
TEST(PageGuard, ASharedAccessKeyGoesToTheNextTabThatCarriesIt)
{
    Paginas p;
    p.paginas->setTabText(1, QStringLiteral("&Identificación adicional"));
    p.permite = true;
    QTest::keyClick(p.campo, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(p.paginas->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(p.paginas->currentIndex(), 0);
    p.paginas->setTabEnabled(1, false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(p.paginas->currentIndex(), 0);
    EXPECT_EQ(p.preguntas, (QList<std::pair<int, int>>{{0, 1}, {1, 0}}));
}

} // namespace
