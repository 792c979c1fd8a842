// The message seam: scripted answers, defaults, and modal forms.

#include "RecordingResponder.h"
#include "ui/Dialogs.h"

#include <QDialog>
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
