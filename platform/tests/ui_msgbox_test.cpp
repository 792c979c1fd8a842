// The message seam: scripted answers, defaults, and modal forms.

#include "RecordingResponder.h"
#include "WindowCheck.h"
#include "WindowReaderNotices.h"
#include "WindowWaysOut.h"
#include "ui/Dialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QWindow>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(MsgBoxSeam, UnscriptedBoxesTakeTheirDefaultButton)
{
    RecordingResponder responder;
    EXPECT_EQ(ui::MsgBox(QStringLiteral("¿Salir?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("T"), 2),
              ui::Answer::No);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("x"), ui::Buttons::YesNoCancel), ui::Answer::Yes);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("x"), ui::Buttons::OkCancel, ui::Icon::None, {}, 9), ui::Answer::Cancel);
    ASSERT_EQ(responder.boxes().size(), 3);
    EXPECT_EQ(responder.boxes().at(0).title, QStringLiteral("T"));
}

TEST(MsgBoxSeam, ScriptedAnswersAreGivenInOrder)
{
    RecordingResponder responder;
    responder.nextAnswer(ui::Answer::Retry);
    responder.nextInput(QStringLiteral("123"));
    responder.nextFileName(QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(ui::MsgBox(QStringLiteral("x"), ui::Buttons::RetryCancel), ui::Answer::Retry);
    EXPECT_EQ(ui::InputBox(QStringLiteral("Número"), QStringLiteral("T"), QStringLiteral("0")), QStringLiteral("123"));
    EXPECT_EQ(ui::InputBox(QStringLiteral("Otra vez")), QString());
    EXPECT_EQ(ui::getOpenFileName(QStringLiteral("Abrir")), QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(ui::getSaveFileName(QStringLiteral("Guardar")), QString());
    ASSERT_EQ(responder.inputBoxes().size(), 2);
    EXPECT_EQ(responder.inputBoxes().at(0).defaultText, QStringLiteral("0"));
    ASSERT_EQ(responder.fileDialogs().size(), 2);
    EXPECT_EQ(responder.fileDialogs().at(1).kind, ui::FileDialogKind::Save);
}

TEST(MsgBoxSeam, ModalFormsAreDrivenByTheTest)
{
    RecordingResponder responder;
    QDialog form;
    form.setObjectName(QStringLiteral("frmPrueba"));
    responder.onNextModal([](QDialog& dialog) {
        dialog.setWindowTitle(QStringLiteral("tocado"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ui::showModal(form), QDialog::Accepted);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("tocado"));
    EXPECT_EQ(ui::showModal(form), QDialog::Rejected);
    EXPECT_EQ(responder.modalForms(), QStringList({QStringLiteral("frmPrueba"), QStringLiteral("frmPrueba")}));
}

TEST(MsgBoxSeam, TheResponderIsRemovedWithItsObject)
{
    {
        RecordingResponder responder;
        EXPECT_EQ(ui::responder(), &responder);
    }
    EXPECT_EQ(ui::responder(), nullptr);
}

} // namespace

namespace {

// A box keeps the lines its text breaks itself, however long, and shows its
// whole title.
TEST(MsgBoxReal, KeepsTheTextsLineBreaksAndItsTitle)
{
    const QString pregunta = QStringLiteral("Si Ud. elimina el declarante, también eliminará todos sus datos asociados \n")
                             + QString(24, QLatin1Char(' ')) + QStringLiteral("(padrones, declaraciones e históricos)\n")
                             + QString(20, QLatin1Char(' ')) + QStringLiteral("¿Desea realmente eliminar al Declarante?");
    const QString titulo = QStringLiteral("Eliminar Declarante y todos sus datos asociados del sistema");
    const std::unique_ptr<QMessageBox> box =
        ui::makeMessageBox({pregunta, titulo, ui::Icon::Question, ui::Buttons::YesNo, 2});
    EXPECT_THAT(showAndCheckWindow(*box), ::testing::IsEmpty());

    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->wordWrap());
    const QFontMetrics metrics = label->fontMetrics();
    EXPECT_LE(3 * metrics.lineSpacing() - metrics.leading(), label->height() + 1);
    EXPECT_GE(box->width(), metrics.horizontalAdvance(titulo));
    ASSERT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&No"));
}

// A line wider than a normal box (five eighths of the screen) wraps at that
// width and shows whole, as the desktop's boxes wrap it; lines the text
// breaks itself within that width stay as written.
TEST(MsgBoxReal, WrapsALineWiderThanANormalBox)
{
    const QString aviso = QStringLiteral("Muy importante: Este procedimiento está destinado al registro de los "
                                         "comprobantes que se anularon sin emitirse, de acuerdo a lo señalado en los "
                                         "numerales 4 y 5 del artículo 12º del Reglamento de Comprobantes de Pago RS Nº "
                                         "031-98/KERVO");
    const std::unique_ptr<QMessageBox> box = ui::makeMessageBox(
        {aviso, QStringLiteral("Registro de Compras y Ventas"), ui::Icon::Information, ui::Buttons::Ok, 1});
    EXPECT_THAT(showAndCheckWindow(*box), ::testing::IsEmpty());
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wordWrap());
    const QRect free = box->screen()->availableGeometry();
    EXPECT_LE(box->width(), free.width() * 5 / 8);
    EXPECT_GE(label->height(), 2 * label->fontMetrics().lineSpacing());
    EXPECT_TRUE(free.contains(box->frameGeometry())) << box->frameGeometry().x();
}

// A box opens centred on the window it belongs to, whether it is given its
// window or the seam finds it (the program's active window), one box after
// another.
TEST(MsgBoxReal, OpensCentredOnTheWindowItBelongsTo)
{
    QWidget principal;
    principal.setWindowTitle(QStringLiteral("Declaración"));
    principal.setGeometry(20, 30, 560, 420);
    showActive(principal);

    const std::unique_ptr<QMessageBox> box =
        ui::makeMessageBox({QStringLiteral("Listo."), QStringLiteral("Mensaje"), ui::Icon::None, ui::Buttons::Ok, 1},
                           &principal);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_NEAR(box->frameGeometry().center().x(), principal.frameGeometry().center().x(), 2);
    EXPECT_NEAR(box->frameGeometry().center().y(), principal.frameGeometry().center().y(), 2);
    box->close();

    struct Vista {
        QWidget* ventana = nullptr;
        QPoint centro;
    };
    QList<Vista> vistas;
    const auto observa = [&vistas] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        vistas << Vista{caja->parentWidget(), caja->frameGeometry().center()};
        caja->button(QMessageBox::Ok)->click();
    };
    for (const char* texto : {" Cantidad Exportaciones : 1", " Cantidad Exportaciones Servicio : 1"}) {
        QTimer::singleShot(0, &principal, observa);
        EXPECT_EQ(ui::MsgBox(QString::fromUtf8(texto)), ui::Answer::Ok);
    }
    ASSERT_EQ(vistas.size(), 2);
    for (const Vista& vista : vistas) {
        EXPECT_EQ(vista.ventana, &principal);
        EXPECT_NEAR(vista.centro.x(), principal.frameGeometry().center().x(), 2);
        EXPECT_NEAR(vista.centro.y(), principal.frameGeometry().center().y(), 2);
    }
}

// While the window manager frames a box, the box may be sent to the
// screen's corner (a position Qt heard in passing goes back with the next
// size the box asks for); it goes back over its window. Once it is shown
// and active in its place, the user may move it.
TEST(MsgBoxReal, GoesBackOverItsWindowWhenMovedWhileFramedAndThenLetsTheUserMoveIt)
{
    QWidget principal;
    principal.setWindowTitle(QStringLiteral("Comprobantes de Compras"));
    principal.setGeometry(200, 150, 560, 420);
    showActive(principal);

    const std::unique_ptr<QMessageBox> box = ui::makeMessageBox(
        {QStringLiteral("La información fue grabada satisfactoriamente. "), QStringLiteral("Comprobantes de Compras"),
         ui::Icon::Information, ui::Buttons::Ok, 1},
        &principal);
    box->show();
    box->windowHandle()->setPosition(0, 0);
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    QCoreApplication::processEvents();
    EXPECT_NEAR(box->frameGeometry().center().x(), principal.frameGeometry().center().x(), 2);
    EXPECT_NEAR(box->frameGeometry().center().y(), principal.frameGeometry().center().y(), 2);

    box->windowHandle()->setPosition(10, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->windowHandle()->position(), QPoint(10, 20));
}

// Every button has its letter: alone or with Alt it answers the box.
TEST(MsgBoxReal, ButtonLettersAnswerTheBox)
{
    const struct {
        ui::Buttons botones;
        QStringList textos;
    } juegos[] = {
        {ui::Buttons::YesNo, {QStringLiteral("&Sí"), QStringLiteral("&No")}},
        {ui::Buttons::OkCancel, {QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar")}},
        {ui::Buttons::YesNoCancel, {QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("&Cancelar")}},
        {ui::Buttons::AbortRetryIgnore,
         {QStringLiteral("&Anular"), QStringLiteral("&Reintentar"), QStringLiteral("&Omitir")}},
    };
    for (const auto& juego : juegos) {
        const std::unique_ptr<QMessageBox> box = ui::makeMessageBox({QStringLiteral("¿Continuar?"), QStringLiteral("T"),
                                                                     ui::Icon::Question, juego.botones, 1});
        QStringList textos;
        for (QAbstractButton* boton : box->buttons())
            textos << boton->text();
        textos.sort();
        QStringList esperados = juego.textos;
        esperados.sort();
        EXPECT_EQ(textos, esperados);
    }

    const struct {
        Qt::Key letra;
        Qt::KeyboardModifiers modificadores;
        QMessageBox::StandardButton respuesta;
    } casos[] = {
        {Qt::Key_S, Qt::NoModifier, QMessageBox::Yes},
        {Qt::Key_N, Qt::NoModifier, QMessageBox::No},
        {Qt::Key_S, Qt::AltModifier, QMessageBox::Yes},
        {Qt::Key_N, Qt::AltModifier, QMessageBox::No},
    };
    for (const auto& caso : casos) {
        const std::unique_ptr<QMessageBox> box = ui::makeMessageBox(
            {QStringLiteral("¿Desea grabar?"), QStringLiteral("Grabar"), ui::Icon::Question, ui::Buttons::YesNo, 2});
        showActive(*box);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.get(), caso.letra, caso.modificadores);
        EXPECT_FALSE(box->isVisible()) << caso.letra << " " << caso.modificadores;
        EXPECT_EQ(box->result(), caso.respuesta) << caso.letra << " " << caso.modificadores;
    }
}

// A question of "Sí" and "No" is answered by the user alone: it has no close
// box, and Escape or a close of the window manager leaves it open. A box
// with "Cancelar" takes Escape as "Cancelar"; a box of one button closes.
TEST(MsgBoxReal, AQuestionOfYesAndNoIsAnsweredByTheUserAlone)
{
    const struct {
        ui::Buttons botones;
        bool cierraSinRespuesta;
        QMessageBox::StandardButton respuesta;
    } casos[] = {
        {ui::Buttons::YesNo, false, QMessageBox::NoButton},
        {ui::Buttons::YesNoCancel, true, QMessageBox::Cancel},
        {ui::Buttons::OkCancel, true, QMessageBox::Cancel},
        {ui::Buttons::Ok, true, QMessageBox::Ok},
    };
    for (const auto& caso : casos) {
        for (const bool porEscape : {true, false}) {
            const std::unique_ptr<QMessageBox> box = ui::makeMessageBox(
                {QStringLiteral("¿Desea grabar?"), QStringLiteral("Grabar"), ui::Icon::Question, caso.botones, 1});
            showActive(*box);
            const int botones = int(box->buttons().size());
            EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowCloseButtonHint), caso.cierraSinRespuesta) << botones;
            if (porEscape)
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.get(), Qt::Key_Escape);
            else
                closeAsTheWindowManagerDoes(*box);
            EXPECT_EQ(box->isVisible(), !caso.cierraSinRespuesta) << botones << " " << porEscape;
            if (caso.cierraSinRespuesta) {
                EXPECT_EQ(box->result(), caso.respuesta) << botones << " " << porEscape;
            }
        }
    }
}

} // namespace

namespace {

// The first part of the window told focused, as a reader looking for the
// focus finds it: each part before its parts.
const QObject* firstToldFocused(QAccessibleInterface& part)
{
    if (part.state().focused)
        return part.object();
    for (int i = 0; i < part.childCount(); ++i) {
        if (QAccessibleInterface* child = part.child(i)) {
            if (const QObject* found = firstToldFocused(*child))
                return found;
        }
    }
    return nullptr;
}

} // namespace

// A box is heard once, by its default button as it takes the focus: the
// names Qt gives the box and its buttons as it is made are not told a
// reader (told late, they were heard as renames of the focused button). A
// button renamed once the box is on the screen is told.
TEST(MsgBoxReal, ItsButtonsAreNotRenamedToAReaderWhileItIsMade)
{
    const ReaderNoticeLog oidos;
    const std::unique_ptr<QMessageBox> box = ui::makeMessageBox(
        {QStringLiteral("¿Desea grabar?"), QStringLiteral("Grabar"), ui::Icon::Question, ui::Buttons::YesNo, 1});
    EXPECT_EQ(oidos.renamesWithin(*box), QStringList{});
    showActive(*box);
    QAbstractButton* si = box->button(QMessageBox::Yes);
    ASSERT_EQ(QApplication::focusWidget(), si);
    EXPECT_EQ(oidos.heardOf(*si), QStringList{QStringLiteral("Sí")});
    EXPECT_EQ(oidos.renamesWithin(*box), QStringList{});
    si->setText(QStringLiteral("&Grabar"));
    EXPECT_EQ(oidos.renamesWithin(*box), QStringList{QStringLiteral("Grabar")});
}

// The focused button is told focused, and the row of buttons it stands in
// is not, though the button is the row's focus proxy: a reader looking for
// the focus finds the button, not an unnamed panel.
TEST(MsgBoxReal, TheFocusedButtonIsToldFocusedAndItsRowIsNot)
{
    const std::unique_ptr<QMessageBox> box = ui::makeMessageBox(
        {QStringLiteral("¿Desea grabar?"), QStringLiteral("Grabar"), ui::Icon::Question, ui::Buttons::YesNoCancel, 1});
    showActive(*box);
    QAbstractButton* si = box->button(QMessageBox::Yes);
    ASSERT_EQ(QApplication::focusWidget(), si);
    auto* fila = box->findChild<QDialogButtonBox*>();
    ASSERT_NE(fila, nullptr);
    ASSERT_EQ(fila->focusProxy(), si) << "the row this test is about";
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(si)->state().focused);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(fila)->state().focused);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fila)->role(), QAccessible::Grouping);
    EXPECT_EQ(firstToldFocused(*QAccessible::queryAccessibleInterface(box.get())), si);
}
