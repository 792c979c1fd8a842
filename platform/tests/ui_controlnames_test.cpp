// A label names the control it stands for as Qt's own tie where it can (its
// buddy, beside it), and by the caption as drawn where a buddy would change
// the caption or Qt would not see the tie; joined captions read as the user
// reads them; a frame's title names the grid it frames as the title changes.

#include "ui/ControlNames.h"

#include <QAccessible>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

QString heard(QWidget& control)
{
    return QAccessible::queryAccessibleInterface(&control)->text(QAccessible::Name);
}

TEST(ControlNames, ALabelBesideItsFieldBecomesItsBuddyAndAnyOtherNamesIt)
{
    struct Caso {
        const char* caso;
        const char* rotulo;
        bool alLado;            // the label and the field share their parent
        bool amigo;             // the label ends as the field's buddy
        const char* oido;       // what a reader hears for the field
    };
    const Caso casos[] = {
        {"beside it", "Nº de R.U.C.:", true, true, "Nº de R.U.C.:"},
        {"in another frame", "Periodo Mensual:", false, false, "Periodo Mensual:"},
        // A buddy would turn the '&' into an access key.
        {"with an '&' of its caption", "Compras & Ventas", true, false, "Compras & Ventas"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QWidget ventana;
        auto* marco = new QGroupBox(QStringLiteral("Datos"), &ventana);
        auto* campo = new QLineEdit(marco);
        auto* rotulo = new QLabel(QString::fromUtf8(caso.rotulo), caso.alLado ? static_cast<QWidget*>(marco) : &ventana);
        ui::tieLabel(*rotulo, *campo);
        EXPECT_EQ(rotulo->buddy() == campo, caso.amigo);
        EXPECT_EQ(rotulo->text(), QString::fromUtf8(caso.rotulo)) << "the caption stays";
        EXPECT_EQ(heard(*campo), QString::fromUtf8(caso.oido));
    }
}

TEST(ControlNames, CaptionsJoinAsReadAndAFramesTitleNamesItsGridAsItChanges)
{
    QLineEdit base;
    ui::nameByCaptions(base, {QStringLiteral("Operación  gravada"), QStringLiteral("&Base imponible:")});
    EXPECT_EQ(heard(base), QStringLiteral("Operación gravada Base imponible"));

    QGroupBox marco(QStringLiteral("Comprobantes de compra"));
    auto* grilla = new QTableView(&marco);
    ui::nameByFrame(*grilla);
    EXPECT_EQ(heard(*grilla), QStringLiteral("Comprobantes de compra"));
    ui::setFrameTitle(marco, QStringLiteral("Comprobantes de ventas e ingresos"));
    EXPECT_EQ(marco.title(), QStringLiteral("Comprobantes de ventas e ingresos"));
    EXPECT_EQ(heard(*grilla), QStringLiteral("Comprobantes de ventas e ingresos"));
}

// Qt names no list by its buddy: the list takes the caption as drawn, and
// keeps the access key its label leads to it by.
TEST(ControlNames, AListBesideItsLabelIsNamedByTheCaptionAsDrawn)
{
    QWidget ventana;
    auto* rotulo = new QLabel(QStringLiteral("&Archivos a Importar :"), &ventana);
    auto* archivos = new QListWidget(&ventana);
    rotulo->setBuddy(archivos);
    ui::tieLabel(*rotulo, *archivos);
    EXPECT_EQ(rotulo->buddy(), archivos);
    EXPECT_EQ(heard(*archivos), QStringLiteral("Archivos a Importar :"));
}

// Qt ties an option to nothing but a titled group box around it: within a
// question frame a reader hears it labelled by the question, renamed as the
// question changes; the frame draws nothing and keeps no room for a title.
TEST(ControlNames, AnOptionInAQuestionFrameIsHeardWithinTheQuestion)
{
    QGroupBox marco(QStringLiteral("Retención"));
    QGroupBox* pregunta = ui::questionFrame(marco, QStringLiteral("¿Sujeto a &retención?"));
    auto* capa = new QHBoxLayout(pregunta);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* si = new QRadioButton(QStringLiteral("Si"), pregunta);
    capa->addWidget(si);
    capa->addWidget(new QRadioButton(QStringLiteral("No"), pregunta));

    const auto dentroDe = [si] {
        QStringList nombres;
        for (const auto& [rotulo, relacion] : QAccessible::queryAccessibleInterface(si)->relations(QAccessible::Label))
            nombres << rotulo->text(QAccessible::Name);
        return nombres;
    };
    EXPECT_EQ(heard(*si), QStringLiteral("Si"));
    EXPECT_EQ(dentroDe(), QStringList{QStringLiteral("¿Sujeto a retención?")});
    QAccessibleInterface* padre = QAccessible::queryAccessibleInterface(si)->parent();
    EXPECT_EQ(padre->role(), QAccessible::Grouping);
    EXPECT_EQ(padre->parent()->object(), &marco);
    pregunta->setAccessibleName(QStringLiteral("¿Sujeto a percepción?"));
    EXPECT_EQ(dentroDe(), QStringList{QStringLiteral("¿Sujeto a percepción?")});

    EXPECT_TRUE(ui::isQuestionFrame(*pregunta));
    EXPECT_FALSE(ui::isQuestionFrame(marco));
    EXPECT_EQ(pregunta->contentsMargins(), QMargins());
    EXPECT_EQ(pregunta->sizeHint(), capa->sizeHint());
    pregunta->setFont(QFont(QStringLiteral("Liberation Sans"), 20));
    EXPECT_EQ(pregunta->contentsMargins(), QMargins()) << "its font changed";
}

} // namespace
