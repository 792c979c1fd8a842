#pragma once
// "Restaurar Copia de Seguridad": puts a backup of the current user back
// into the database, from a "VEQBACKUP*.ZIP" archive of the chosen folder
// or, when the folder has none, from its loose table files. The owner is
// checked and the password asked again before any table is touched; the
// tables are then restored all or nothing (ModRestore). An archive that
// cannot be read whole, or whose table files are damaged, is refused before
// that, with the message of a file that does not exist.
//
// Controls: Label1_1, Label1_2, the volume list DrvLst, Label1_0, the folder
// txtPath (read-only) and cmdDirectorio (folder dialog), fraAvance (shown
// only while the tables are restored) with Label2 and pgbRestore, Label1_3,
// the archive list flListaFiles, cmdPreparar_0 "&Aceptar" and cmdPreparar_1
// "&Salir".

#include "ContextoShell.h"
#include "ModBackup.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmRestaurar : public QDialog {
    Q_OBJECT
public:
    frmRestaurar(ContextoShell& contexto, QWidget* principal);

    void Form_Load();
    void DrvLst_Change();
    void cmdPreparar_Click(int Index);

    // Restores from `carpeta` (ends with "/"); true when every table was.
    bool Restaura_Copia(const QString& carpeta);

    QString Carpeta() const { return carpeta_; }
    // Moves the folder shown (and the volume list and the archives) there.
    void Pone_Carpeta(const QString& carpeta);

private:
    void Elige_Carpeta();
    void Habilita(bool habilitado);
    // The restore proper, with the window already disabled; `tablas` gets
    // the tables of the backup's catalogue.
    bool Restaura(const QString& carpeta, const QString& trabajo, QList<ModBackup::TablaRespaldo>& tablas);

    ContextoShell& contexto_;
    QWidget* principal_;
    QComboBox* DrvLst_ = nullptr;
    QLineEdit* txtPath_ = nullptr;
    QPushButton* cmdDirectorio_ = nullptr;
    QGroupBox* fraAvance_ = nullptr;
    QProgressBar* pgbRestore_ = nullptr;
    QListWidget* flListaFiles_ = nullptr;
    QPushButton* cmdPreparar_[2] = {};
    QString carpeta_;
};
