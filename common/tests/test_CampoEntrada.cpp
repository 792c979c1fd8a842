// The shared entry-field behaviour: the key filter governs typed characters
// only, pastes are refused, and a field that selects its text on entry does
// so whether the focus came by Tab or by a click.

#include "CampoEntrada.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QVBoxLayout>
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

// Navigation keys pass a filter that refuses every character: the focus
// moves on from a field whose text the filter would no longer extend.
TEST(CampoEntradaTest, NavigationKeysPassWhatTheFilterRefuses)
{
    QWidget ventana;
    auto* disposicion = new QVBoxLayout(&ventana);
    QLineEdit* campos[3];
    for (QLineEdit*& campo : campos) {
        campo = new QLineEdit(&ventana);
        disposicion->addWidget(campo);
        CampoEntrada::Configura(*campo, [](int) { return 0; });
    }
    campos[1]->setText(s("F001"));
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    campos[1]->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(campos[1], s("x1"));
    EXPECT_EQ(campos[1]->text(), s("F001"));
    QTest::keyClick(campos[1], Qt::Key_Tab);
    EXPECT_TRUE(campos[2]->hasFocus());
    QTest::keyClick(campos[2], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(campos[1]->hasFocus());
    // Enter moves on through the Tab it sends.
    QTest::keyClick(campos[1], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(campos[2]->hasFocus());
}

TEST(CampoEntradaTest, OnlyPrintableCharactersAreTyped)
{
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        QString texto;
        int codigo;
    } casos[] = {
        {Qt::Key_A, Qt::NoModifier, s("a"), 'a'},
        {Qt::Key_Ntilde, Qt::ShiftModifier, s("Ñ"), 0xD1},
        {Qt::Key_Space, Qt::NoModifier, s(" "), ' '},
        {Qt::Key_Tab, Qt::NoModifier, s("\t"), 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, QString(), 0},
        {Qt::Key_Return, Qt::NoModifier, s("\r"), 0},
        {Qt::Key_Backspace, Qt::NoModifier, s("\b"), 0},
        {Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)), 0},
        {Qt::Key_C, Qt::ControlModifier, QString(QChar(0x03)), 0},
        {Qt::Key_Left, Qt::NoModifier, QString(), 0},
    };
    for (const auto& caso : casos) {
        const QKeyEvent evento(QEvent::KeyPress, caso.tecla, caso.modificadores, caso.texto);
        EXPECT_EQ(CampoEntrada::Caracter_Tecleado(evento), caso.codigo) << caso.tecla;
    }
}

// A field that selects "0.00" on entry, as the amount fields do.
class SeleccionAlEntrarTest : public ::testing::Test {
protected:
    SeleccionAlEntrarTest()
    {
        auto* disposicion = new QVBoxLayout(&ventana);
        for (QLineEdit** campo : {&antes, &monto}) {
            *campo = new QLineEdit(&ventana);
            disposicion->addWidget(*campo);
        }
        monto->setText(s("0.00"));
        monto->installEventFilter(&entrada);
        ventana.show();
        ventana.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
        antes->setFocus(Qt::OtherFocusReason);
    }

    struct Entrada : QObject {
        bool eventFilter(QObject* objeto, QEvent* evento) override
        {
            if (evento->type() == QEvent::FocusIn)
                CampoEntrada::Selecciona_Texto(*static_cast<QLineEdit*>(objeto));
            return false;
        }
    } entrada;
    QWidget ventana;
    QLineEdit* antes = nullptr;
    QLineEdit* monto = nullptr;
};

TEST_F(SeleccionAlEntrarTest, AClickSelectsTheTextAsTabDoes)
{
    QTest::mouseClick(monto, Qt::LeftButton, Qt::NoModifier, QPoint(4, monto->height() / 2));
    EXPECT_TRUE(monto->hasFocus());
    EXPECT_EQ(monto->selectedText(), s("0.00"));
    QTest::keyClicks(monto, s("5319.15"));
    EXPECT_EQ(monto->text(), s("5319.15"));

    antes->setFocus(Qt::OtherFocusReason);
    monto->setText(s("0.00"));
    QTest::keyClick(antes, Qt::Key_Tab);
    EXPECT_TRUE(monto->hasFocus());
    QTest::keyClicks(monto, s("5319.15"));
    EXPECT_EQ(monto->text(), s("5319.15"));
}

TEST_F(SeleccionAlEntrarTest, AClickInAFieldAlreadyEnteredPlacesTheCursor)
{
    QTest::mouseClick(monto, Qt::LeftButton, Qt::NoModifier, QPoint(4, monto->height() / 2));
    QCoreApplication::processEvents();
    QTest::mouseClick(monto, Qt::LeftButton, Qt::NoModifier, QPoint(monto->width() - 4, monto->height() / 2));
    EXPECT_FALSE(monto->hasSelectedText());
    EXPECT_EQ(monto->cursorPosition(), 4);
}

} // namespace
