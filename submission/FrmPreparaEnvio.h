#pragma once
// The declaration window, opened modally from the declarant window for its
// chosen declarant. It lists the declarant's informative declarations that
// may be sent, takes the one to send and the volume and folder for the
// package, checks a removable target, asks the submission code of a RUC
// declarant and starts the run; every failure of these steps ends in one
// fixed message and leaves the window ready again.
//
// Controls by object name: DrvLst (mounted volumes by mount folder), Dir1
// (the opened folder's chain from the drive down, then its subfolders; the
// highlighted folder is the target, and Enter or a double-click opens it),
// fraTipoEnvio with optTipoEnvio_0 and optTipoEnvio_1, grdContrib
// (the row selector selects several rows), DtaEnvio1, cmdAccion_0
// "&Enviar", cmdAccion_1 "&Salir".

#include "ContextoPakrun.h"
#include "ModPreparaEnvio.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QRadioButton;
class QTableView;
namespace controls { class DataControl; }

class FrmPreparaEnvio : public QDialog {
    Q_OBJECT
public:
    enum Accion { Enviar = 0, Salir = 1 };
    using Ejecucion = std::function<bool(ContextoPakrun&, const QList<ModPreparaEnvio::Declaracion>&,
                                         const QString&, int)>;

    FrmPreparaEnvio(ContextoPakrun& contexto, int tipDoc, const QString& docId, QWidget* parent = nullptr);

    void Form_Load();
    void cmdAccion_Click(int index);
    void grdContrib_DblClick();
    // Fills the drive list and selects its first readable drive.
    void Carga_Unidades(const QStringList& unidades);
    void DrvLst_Change();
    // Opens the folder: shows it, the folders above it up to the drive, and
    // its subfolders, highlighted as the target; false when it cannot be
    // entered.
    bool Dir1_Path(const QString& carpeta);
    void Dir1_Click(QTreeWidgetItem* item);

    // True when a selected row's form is in force; walks the selection in
    // its order, making each row current, and stops at the first match.
    bool ForEnv();

    // The target: the highlighted folder.
    const QString& Carpeta() const { return carpeta_; }
    bool bEnvio() const { return bEnvio_; }

    // The run; tests put their own in its place.
    Ejecucion PrepararEnvio;

    // Error numbers of the system errors this window reports.
    static int Numero_Error(int errorSistema, bool esCarpeta);

private:
    void Construye_Controles();
    void Llena_Lista();
    void Enviar_Click();
    void Muestra_Error(int numero, const QString& descripcion);
    void Listo();
    QString Unidad() const;
    QList<ModPreparaEnvio::Declaracion> Seleccionadas() const;
    void Fila_Actual(int fila);

    ContextoPakrun& contexto_;
    int tipDoc_;
    QString docId_;
    bool bEnvio_ = true;
    QString carpeta_;
    QList<int> seleccion_;
    QMetaObject::Connection seguimiento_;

    QComboBox* DrvLst = nullptr;
    QTreeWidget* Dir1 = nullptr;
    std::array<QRadioButton*, 2> optTipoEnvio{};
    QTableView* grdContrib = nullptr;
    controls::DataControl* DtaEnvio1 = nullptr;
    std::array<QPushButton*, 2> cmdAccion{};
};
