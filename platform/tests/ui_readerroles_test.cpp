// What a reader is told the parts of a window are: a frame, a dialog or a
// message box inside a window is a part of it; a window keeps its own role.

#include <QAccessible>
#include <QDialog>
#include <QFrame>
#include <QMessageBox>
#include <QRubberBand>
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

} // namespace
