// The desktop's mouse in every window: a click into an empty masked field
// types from its first place.

#include "WindowWaysOut.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(MaskedField, AClickIntoTheEmptyFieldTypesFromItsFirstPlace)
{
    for (const QString& mascara : {QStringLiteral("99/9999;_"), QStringLiteral("00/00/0000;_")}) {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* otro = new QLineEdit(&ventana);
        auto* campo = new QLineEdit(&ventana);
        campo->setInputMask(mascara);
        campo->setFixedWidth(200);
        capa->addWidget(otro);
        capa->addWidget(campo);
        showActive(ventana);
        otro->setFocus();
        // Past the end of the blanks, where the caret would go.
        QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(190, campo->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), campo);
        QTest::keyClicks(campo, QStringLiteral("102026"));
        const QString esperado = mascara.startsWith(QLatin1Char('9')) ? QStringLiteral("10/2026")
                                                                    : QStringLiteral("10/20/26__");
        EXPECT_EQ(campo->displayText(), esperado) << mascara.toStdString();

        // A field with text keeps the caret where the click put it.
        campo->setText(QStringLiteral("11/2025"));
        otro->setFocus();
        QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(190, campo->height() / 2));
        EXPECT_NE(campo->cursorPosition(), 0);
    }
}

} // namespace
