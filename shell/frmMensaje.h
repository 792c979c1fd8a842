#pragma once
// The closing window "Cerrando el sistema": shown while the database is
// compacted at the exit. The compaction copies the database compactly to
// "CBase.mdb" in the installation folder and writes the copy back onto the
// database file, which keeps its identity for the programs that open it;
// a failure leaves the database as it was and says so. The window is
// painted before the compaction starts and keeps painting while it runs;
// it cannot be closed meanwhile.

#include "ContextoShell.h"

#include <QDialog>

class frmMensaje : public QDialog {
    Q_OBJECT
public:
    frmMensaje(ContextoShell& contexto, QWidget* parent = nullptr);

    // Shows the window painted, compacts, then closes the window.
    void Form_Activate();
    void Compacta();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Muestra_Pintada();

    ContextoShell& contexto_;
    bool compactando_ = false;
};
