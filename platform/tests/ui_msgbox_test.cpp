// The message seam: scripted answers, defaults, and modal forms.

#include "RecordingResponder.h"
#include "WindowCheck.h"
#include "ui/Dialogs.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("No"));
}

} // namespace
