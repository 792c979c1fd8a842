#pragma once
// The register's main window "Comprobantes de pago": the menus, toolbar and
// status bar from which every window of the register opens, and the current
// declarant-period. The nine declarant menus work only while a
// declarant-period is chosen; the import and help entries always work.
// Every window it opens is modal and reads the program context as the
// command left it. Unloading the window closes the connection.
//
// Controls by object name: menus mnucontribuyente, mnuregistro,
// mnuprocesos, mnuconsultas, mnuayuda; their entries as actions of the same
// names as the commands (mnuseleccion ... mnuacerca, separators mnuguion and
// mnuguion2); toolbar Toolbar1 with actions Toolbar1_1 to Toolbar1_5 (2 and
// 4 separators); status bar StatusBar1 with panels StatusBar1_1 to
// StatusBar1_3.

#include "ContextoCyV.h"

#include <QMainWindow>
#include <QVector>

class QAction;
class QLabel;
class QMdiArea;

class MDIfrm : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIfrm(ContextoCyV& contexto, QWidget* parent = nullptr);

    // Places and shows the window, names the help file, and chooses the
    // declarant-period when the user has exactly one.
    void MDIForm_Load();
    // Closes the connection. Safe to run twice.
    void MDIForm_Unload();

    // Makes the declarant-period current: context, status panels, the nine
    // declarant menus enabled.
    void Selecciona(const QString& Ruc, const QString& nombre, const QString& Periodo);
    // No declarant-period current any more: context emptied, panels blank,
    // the nine declarant menus disabled.
    void Limpia_Seleccion();

    void Toolbar1_ButtonClick(int Index);

    void mnuseleccion_Click();
    void mnusalir_Click();
    void mnucompras_Click();
    void mnuventas_Click();
    void mnuanula_Click();
    void mnuTipodeCambio_Click();
    void mnucargacompra_Click();
    void mnucargaventa_Click();
    void mnuCargaFormaPagos_Click();
    void mnuregcompra_Click();
    void mnuregventa_Click();
    void mnuopercliente_Click();
    void mnuoperprov_Click();
    void mnubusqueda_Click();
    void mnucontenido_Click();
    void mnuacerca_Click();

    int HelpContextID() const { return helpContextId_; }
    QMdiArea& Area() const { return *area_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Arma_Menus();
    void Arma_Toolbar();
    void Arma_Barra_Estado();
    QAction* Entrada(QMenu* menu, const char* nombre, const QString& titulo, void (MDIfrm::*manejador)());
    void Separador(QMenu* menu, const char* nombre);
    void Habilita_Menus_Declarante(bool habilitados);
    void Seleccion_Automatica();
    void Muestra_Ayuda();
    void Abre_Comprobante();
    void Abre_Importar();
    void Abre_Operaciones();
    void Abre_Comprobantes();
    void Protegido(void (MDIfrm::*manejador)());

    ContextoCyV& contexto_;
    QMdiArea* area_ = nullptr;
    QVector<QLabel*> StatusBar1_;
    QVector<QAction*> menusDeclarante_;
    int helpContextId_ = 0;
    bool descargada_ = false;
};
