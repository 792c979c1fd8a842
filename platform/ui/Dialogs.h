#pragma once
// Common dialogs and modal forms, shown through the same seam as the message
// boxes (MsgBox.h), so a test can answer them.

#include "ui/MsgBox.h"

namespace ui {

QString getOpenFileName(const QString& caption, const QString& folder = {}, const QString& filter = {});
QString getSaveFileName(const QString& caption, const QString& folder = {}, const QString& filter = {});
QString getExistingDirectory(const QString& caption, const QString& folder = {});

// The printer set-up dialog; false when the user cancelled.
bool printerSetup(QPrinter& printer);

// Shows a form modally and returns its result code (QDialog::Accepted or
// Rejected). The form is not deleted.
int showModal(QDialog& dialog);

} // namespace ui
