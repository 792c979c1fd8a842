// The shared entry-field behaviour: the key filter governs typed characters
// only, and pastes are refused.

#include "CampoEntrada.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

void tecla(QLineEdit& campo, Qt::Key key, Qt::KeyboardModifiers modificadores, const QString& texto)
{
    QKeyEvent evento(QEvent::KeyPress, key, modificadores, texto);
    QApplication::sendEvent(&campo, &evento);
}

TEST(CampoEntradaTest, TheFilterTakesTypedCharactersAndLeavesEditingKeysAlone)
{
    QLineEdit campo;
    // Digits only, as most of the programs' number fields.
    CampoEntrada::Configura(campo, [](int codigo) { return codigo >= '0' && codigo <= '9' ? codigo : 0; });
    QTest::keyClicks(&campo, s("12a3"));
    EXPECT_EQ(campo.text(), s("123"));

    // Keys whose text is a control character, as the desktop sends them.
    tecla(campo, Qt::Key_Backspace, Qt::NoModifier, s("\b"));
    EXPECT_EQ(campo.text(), s("12"));
    campo.setCursorPosition(0);
    tecla(campo, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    EXPECT_EQ(campo.text(), s("2"));
    campo.setText(s("4567"));
    tecla(campo, Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
    EXPECT_EQ(campo.selectedText(), s("4567"));

    // A paste is refused, the clipboard left as it was.
    QApplication::clipboard()->setText(s("99"));
    campo.deselect();
    tecla(campo, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    EXPECT_EQ(campo.text(), s("4567"));
    EXPECT_EQ(QApplication::clipboard()->text(), s("99"));
}

} // namespace
