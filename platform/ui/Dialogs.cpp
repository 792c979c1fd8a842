/*
 * Sends each common dialog (open, save, folder, printer set-up, a modal form) through one seam.
 * While a BoxHoldsActivation guard is alive, a responder, when one is set, answers in place of the
 * real Qt dialog. Otherwise the dialog is shown, owned by boxOwnerWindow().
 */
#include "ui/Dialogs.h"

#include "ui/BoxFocus.h"

#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

QString showRealFileDialog(const FileDialogRequest& request)
{
    QWidget* parent = boxOwnerWindow();
    switch (request.kind) {
    case FileDialogKind::Open:
        return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
    case FileDialogKind::Save:
        return QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filter);
    case FileDialogKind::Folder:
        return QFileDialog::getExistingDirectory(parent, request.caption, request.folder);
    }
    // Reached only for a kind outside the three enumerators: an empty name, as a cancelled dialog
    // gives.
    return {};
}

QString fileDialog(FileDialogKind kind, const QString& caption, const QString& folder, const QString& filter)
{
    // Made before the responder check, so a test's answer and a real dialog run under the same
    // hold.
    const BoxHoldsActivation holding;
    const FileDialogRequest request{kind, caption, folder, filter};
    return responder() ? responder()->fileDialog(request) : showRealFileDialog(request);
}

} // namespace

QString getOpenFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return fileDialog(FileDialogKind::Open, caption, folder, filter);
}

QString getSaveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return fileDialog(FileDialogKind::Save, caption, folder, filter);
}

QString getExistingDirectory(const QString& caption, const QString& folder)
{
    return fileDialog(FileDialogKind::Folder, caption, folder, {});
}

bool printerSetup(QPrinter& printer)
{
    const BoxHoldsActivation holding;
    if (responder())
        return responder()->printerSetup(printer);
    QPrintDialog dialog(&printer, boxOwnerWindow());
    // Only Accepted counts: closing the dialog also gives false.
    return dialog.exec() == QDialog::Accepted;
}

int showModal(QDialog& dialog)
{
    const BoxHoldsActivation holding;
    return responder() ? responder()->modal(dialog) : dialog.exec();
}

} // namespace ui
