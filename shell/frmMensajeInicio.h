#pragma once
// The notice "Actualizando Parámetros del Sistema": shown modally, it lets
// the pending window events be handled once, so that it paints, and closes
// itself. The first run shows it as frmMensajeInicio, the restore as
// frmMensajeInicioGen; the window is the same.

#include <QDialog>

class frmMensajeInicio : public QDialog {
    Q_OBJECT
public:
    explicit frmMensajeInicio(QWidget* parent = nullptr,
                              const QString& nombre = QStringLiteral("frmMensajeInicio"));

    void Form_Activate();

protected:
    void showEvent(QShowEvent* event) override;
};
