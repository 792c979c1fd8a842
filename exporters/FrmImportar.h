#pragma once
// The import window "Importar" of the declaration window: the user chooses
// the import kind (the type list, or only the DUA register when opened with
// the import type "DUA") and the folder; "&Aceptar" looks there for the
// kind's file <RUC><YYYYMM><extension> of the open declaration and runs the
// kind's import (ImportacionExp.h), which reloads the declaration window's
// list it changed.
//
// Controls by object name: Frame4 "Seleccione el tipo de importación:" with
// cmbImportacionEXP; Frame2 with its label; Frame1 "Directorio :" with
// Drive1 (the mounted volumes), DirDirectorio (the folder's chain and its
// subfolders: a double click or Enter opens one) and File1 (disabled, the
// files of the chosen kind); Frame3 "Resultados de la Importación" with
// lblTransferidos and lblRechazados; cmdTransferir "&Aceptar", cmCancelar
// "&Salir".

#include "ContextoExp.h"
#include "ImportacionExp.h"

#include <QDialog>

#include <functional>
#include <memory>

class frm463;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmImportar : public QDialog {
    Q_OBJECT
public:
    using Recarga = std::function<void(ImportacionExp::Lista)>;
    // What runs a kind: a new import of it, or none for a kind not offered.
    using Fabrica = std::function<std::unique_ptr<ImportacionExp::Importacion>(ContextoExp&)>;

    FrmImportar(ContextoExp& contexto, Recarga recarga, QWidget* parent = nullptr);

    // The declaration window's import buttons: sets the import type
    // (sAccion: "DUA" for the DUA register, empty for the type list) and
    // shows the window modally over the declaration window, whose lists the
    // runs reload.
    static void Importa(ContextoExp& contexto, frm463& declaracion, const QString& tipo);

    void Form_Load();
    void cmbImportacionEXP_Click();
    void cmdTransferir_Click();
    void cmCancelar_Click();
    void Drive1_Change();
    void DirDirectorio_Change(const QString& carpeta);

    // The keys of the type list by index, for the date of today.
    static QStringList Claves_Lista();
    // The run of a key; DUA and the kinds built so far.
    static Fabrica Fabrica_De(const QString& clave);

    const QString& Carpeta() const { return carpeta_; }
    const QString& Patron() const { return patron_; }
    int HelpContextID() const { return helpContextId_; }
    const ImportacionExp::EstadoCorrida& Estado() const { return estado_; }

    void reject() override;

private:
    void Ejecuta(ImportacionExp::Importacion& importacion);
    void Habilita(bool habilitado);
    void Etiquetas(const QString& transferidos, const QString& rechazados);
    void Muestra_Archivos();
    void Abre_Carpeta(const QString& carpeta);

    ContextoExp& contexto_;
    Recarga recarga_;
    QGroupBox* Frame4_ = nullptr;
    QComboBox* cmbImportacionEXP_ = nullptr;
    QComboBox* Drive1_ = nullptr;
    QTreeWidget* DirDirectorio_ = nullptr;
    QListWidget* File1_ = nullptr;
    QLabel* lblTransferidos_ = nullptr;
    QLabel* lblRechazados_ = nullptr;
    QPushButton* cmdTransferir_ = nullptr;
    QPushButton* cmCancelar_ = nullptr;

    QString stem_;
    QString carpeta_;
    QString patron_;
    int helpContextId_ = 0;
    ImportacionExp::EstadoCorrida estado_;
};
