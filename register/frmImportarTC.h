#pragma once
// "Importar": loads the current declarant's exchange rates from the file
// <RUC>.tc of a chosen folder ("|"-separated, Windows-1252, every line
// ending with "|": date, purchase rate, sale rate). A file with a line
// that lacks its final "|" is refused whole. Each other line is stored on
// its own as a TIPOCAMBIO row, or refused: the line as read goes to
// <RUC>.Log and its key with the reason's message to <RUC>.Err beside the
// file (both started afresh at a run's first refusal). After a run with
// refusals the error report "QMR009" is registered and written, and shown
// when the user asks for it. Opened modally by the exchange-rate list,
// whose grid it reloads when it stored rows.
//
// Controls by object name: Frame2 (Label1_1), Frame1 with DirDirectorio
// (the folder), cmdDirectorio (chooses it) and File1 (the matching files,
// disabled), Frame3 with lblTransferidos and lblRechazados, cmdTransferir,
// cmCancelar.

#include "ContextoCyV.h"

#include <QDialog>

class FrmTipoCambio;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmImportarTC : public QDialog {
    Q_OBJECT
public:
    // `lista` may be null; its grid is reloaded after a run that stored rows.
    frmImportarTC(ContextoCyV& contexto, FrmTipoCambio* lista);

    void Form_Load();
    void DirDirectorio_Change();
    void cmdDirectorio_Click();
    void cmdTransferir_Click();
    void cmCancelar_Click();

    // One import run of the file found in the chosen folder.
    void Transferencia();
    // Checks field `posicion` (0 date, 1 purchase, 2 sale), trimmed in
    // place; false with sCodigo set when it fails.
    bool Valida_Transf(QString& campo, int posicion);
    // True when sRuc has no rate for the date ("dd/mm/yyyy").
    bool Not_Seek(const QString& fecha);
    // True when the failure only refuses the line (a duplicate key, reason
    // "0228"); otherwise its message is shown and the run must end.
    bool Errores_Transferencia(int numero, const QString& descripcion);
    // Writes one refusal to both files; a failed write is shown and stops
    // the run after the line in hand.
    void GraboLog(const QString& rutaLog, const QString& linea, const QString& rutaErr, const QString& clave);

    // The chosen folder and the import file in it (the name matched
    // without regard to case).
    QString Carpeta() const;
    QString Archivo_Importacion() const;
    const QString& sCodigo() const { return sCodigo_; }

    void reject() override;

private:
    // Fields of one line, checked; false with sCodigo set when it is refused.
    bool Revisa_Linea(const QString& linea, QStringList& campos);
    void Graba_Tasa(const QStringList& campos);
    void Rechaza(const QString& rutaLog, const QString& linea, const QString& clave);
    void Muestra_Cuentas();
    void Fin_Interrumpido();
    void Habilita(bool habilitado);
    void Imprime_Errores(bool visualizar);

    ContextoCyV& contexto_;
    FrmTipoCambio* lista_;
    QLineEdit* DirDirectorio_ = nullptr;
    QPushButton* cmdDirectorio_ = nullptr;
    QListWidget* File1_ = nullptr;
    QLabel* lblTransferidos_ = nullptr;
    QLabel* lblRechazados_ = nullptr;
    QPushButton* cmdTransferir_ = nullptr;
    QPushButton* cmCancelar_ = nullptr;

    QString sArcErr_;
    QString sCodigo_;
    QString sNombreCampo_;
    bool primeraEscritura_ = false;
    bool detener_ = false;
    bool enProceso_ = false;
    int transferidos_ = 0;
    int rechazados_ = 0;
};
