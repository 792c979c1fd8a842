#pragma once
// The voucher import window, opened modally by the main window's three
// import entries after they set sTipoImporta: "C" purchases, "V" sales, "F"
// payment means. The user picks one of his RUC declarants, types the tax
// period and picks the volume and folder; the file list shows the expected
// file <kind><RUC><YYYYMM>.TXT when the folder holds it (in any case).
// "&Aceptar" checks the choice, captures declarant, period and folder, and
// runs the import of the kind with every control disabled; the program's
// declarant-period is the imported one only while the run works. Purchases
// and sales run ImportaCyV (the run, then the transfer into the register);
// payment means run Transferencia_Forma_de_pago.
//
// Controls by object name: Label1_1, CmbRuc, Label2, MkePeriodo (mask
// "99/9999", "_" for empty places), Label3, Label4, DrvLst (the mounted
// volumes), Label5, TxtPath (read-only, ending in "/"), DirList (the folder
// and, below it, its subfolders: a double click or Enter opens one, a click
// points the file list at it), Label1_0, flListaFiles (disabled),
// lblTransferidos, lblRechazados, CmdGrabar, CmdCancelar.

#include "ContextoCyV.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmImportar : public QDialog {
    Q_OBJECT
public:
    FrmImportar(ContextoCyV& contexto, QWidget* parent = nullptr);

    void Form_Load();
    void CmbRuc_Click();
    void MkePeriodo_Change();
    void DrvLst_Change();
    void DirList_Change();
    void DirList_Click(QTreeWidgetItem* item);
    void CmdGrabar_Click();
    void CmdCancelar_Click();

    // Fills CmbRuc: RUC, 5 blanks, name, 10 blanks.
    void Carga_Contribuyentes();
    // Points the file list at DirList's folder with the expected file's name.
    void ArchivoCYV();
    // False without a message while the period box has an empty place;
    // otherwise false, after its message, for a period before 01/1980,
    // after the current month or with a month outside 1 to 12.
    bool ValidaPeriodo();

    // Opens the folder in DirList as its path (a change of folder). A
    // folder that cannot be read is left alone: its condition's number
    // (70 no permission, 76 missing, 68 unavailable, 75 other).
    int DirList_Path(const QString& carpeta);
    const QString& Carpeta() const { return carpeta_; }
    int HelpContextID() const { return helpContextId_; }

    // The payment-means run over the import of sRucImporta and
    // sPeriodoImporta in `carpeta`.
    void Transferencia_Forma_de_pago(const QString& carpeta);

    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MkePeriodo_KeyPress(int& tecla);
    void DirList_Activado(QTreeWidgetItem* item);
    void Muestra_Carpeta(const QString& carpeta);
    void Actualiza_Archivos();
    void Arma_Unidades();
    void Selecciona_Unidad(const QString& unidad);
    void Mensaje_Unidad(int numero, const QString& unidad);
    void Habilita(bool habilitado);
    void Transferencia_Comprobantes(const QString& carpeta);

    ContextoCyV& contexto_;
    QComboBox* CmbRuc_ = nullptr;
    QLineEdit* MkePeriodo_ = nullptr;
    QComboBox* DrvLst_ = nullptr;
    QLineEdit* TxtPath_ = nullptr;
    QTreeWidget* DirList_ = nullptr;
    QListWidget* flListaFiles_ = nullptr;
    QLabel* lblTransferidos_ = nullptr;
    QLabel* lblRechazados_ = nullptr;
    QPushButton* CmdGrabar_ = nullptr;
    QPushButton* CmdCancelar_ = nullptr;

    // DirList's folder, and the folder and pattern of the file list.
    QString carpeta_;
    QString carpetaArchivos_;
    QString patron_ = QStringLiteral("*.DJT");
    int helpContextId_ = 0;
    bool enProceso_ = false;
};
