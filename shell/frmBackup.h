#pragma once
// "Generar Copia de Seguridad": saves all the current user's data, or one
// declarant's, into a backup archive (ModBackup) in a folder the user
// chooses, showing the tables' progress.
//
// Controls: fraInformacion with optTipo_0 "Toda la información del
// Usuario", optTipo_1 "Por RUC", Label5 and the declarant list cboRUCs;
// fraDestino with Label1_1, Label1_2, the volume list DrvLst, Label1_0, the
// folder txtPath (read-only) and cmdDirectorio, which chooses the folder
// through the folder dialog; fraAvance (hidden but during a run) with the
// progress bar pgbRestore and lblback; cmdPreparar_0 "&Aceptar" and
// cmdPreparar_1 "&Salir".
//
// Linux has no drive letters: the volume list holds the mounted volumes,
// and a volume's mount point stands for the drive letter in the messages.

#include "ContextoShell.h"
#include "ModBackup.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmBackup : public QDialog {
    Q_OBJECT
public:
    // Centred over `principal`, the main window.
    frmBackup(ContextoShell& contexto, QWidget* principal);

    // Fills the declarant list and moves to the first removable volume, or
    // to the home folder when none is mounted.
    void Form_Load();
    void optTipo_Click(int Index);
    void DrvLst_Change();
    void cmdPreparar_Click(int Index);

    // Runs the backup into `destino` (ends with "/"); true when the archive
    // was written. Failures are shown here and answer false.
    bool Genera_Backup(const QString& destino);

    // The folder the archive goes to, with its closing "/".
    QString Destino() const;
    // Moves the folder shown (and the volume list) to `carpeta`.
    void Pone_Carpeta(const QString& carpeta);

private:
    void Elige_Carpeta();
    void Habilita(bool habilitado);
    void Limpia_Temporales() const;
    // The backup proper, with the window already disabled.
    bool Respalda(const QString& destino);

    ContextoShell& contexto_;
    QWidget* principal_;
    QRadioButton* optTipo_[2] = {};
    QLabel* Label5_ = nullptr;
    QComboBox* cboRUCs_ = nullptr;
    QComboBox* DrvLst_ = nullptr;
    QLineEdit* txtPath_ = nullptr;
    QPushButton* cmdDirectorio_ = nullptr;
    QGroupBox* fraAvance_ = nullptr;
    QProgressBar* pgbRestore_ = nullptr;
    QPushButton* cmdPreparar_[2] = {};
    QString carpeta_;
    QStringList escritos_;
};
