#pragma once
// The exporters' main window "0463 Exportadores - v 2.4": the menus and
// toolbar from which every window of the module opens, modally, and the
// status bar that shows the declarant, period and form at work. It reads
// the configuration and opens the connection when it loads; unloading it
// closes the connection and ends the program. Returning from a window it
// opened puts it back at its place.
//
// Controls by object name: menus mnuDeclara, mnuConsultas, mnuayuda; their
// entries as actions mnuNueva, mnuModificar, mnuEliminar, mnuImprimir,
// mnuSalir, mnuTasas (hidden), mnuBancos, mnuAduanas, mnuContenido,
// mnuAcerca, separators Rayita1, Rayita2, mnuRaya; toolbar Toolbar1 with
// actions Toolbar1_1 to Toolbar1_9 (6 and 8 separators); the child area
// AreaMDI, under whose child windows the picture area picFondo holds the
// stretched pictures Image1 (a banner) and Image2 (the ground); the
// status-bar control BarradeEstadoQYV1.

#include "ContextoExp.h"

#include <QMainWindow>

class BarradeEstadoQYV;
class QAction;
class QDialog;
class QMdiArea;
class QToolBar;

class MDIFrm : public QMainWindow {
    Q_OBJECT
public:
    // The caption stays this text whatever version the catalogue holds.
    static inline const QString Titulo = QStringLiteral("0463 Exportadores - v 2.4");

    explicit MDIFrm(ContextoExp& contexto, QWidget* parent = nullptr);

    // Places and shows the window, reads the configuration, opens the
    // connection, names the help file, sets the status bar's first values
    // and reads the version. Ends the program when the installation folder
    // cannot be reached or the database cannot be opened.
    void MDIForm_Load();
    // Each time the window becomes active: back to its place.
    void MDIForm_Activate();
    // Closes the connection. Safe to run twice.
    void MDIForm_Unload();

    // The version and its date from catalogue 856 for the form, else "2.3"
    // of 05/07/2013.
    void IniciaVersion();
    // Normal state, left -60, top -60, 9720 by 7320 twips.
    void pCuadra();

    void Toolbar1_ButtonClick(int Index);

    void mnuNueva_Click();
    void mnuModificar_Click();
    void mnuEliminar_Click();
    void mnuImprimir_Click();
    void mnuSalir_Click();
    void mnuBancos_Click();
    void mnuAduanas_Click();
    void mnuContenido_Click();
    void mnuAcerca_Click();

    // The windows that the declaration commands open.
    void Abre_Declaracion();
    void Abre_Lista();
    void Abre_Impresion();

    // What the help was last asked for: the window's context, and the
    // command and key that the help contents set.
    int HelpContextID() const { return helpContextId_; }
    int HelpCommand() const { return HelpCommand_; }
    const QString& HelpKey() const { return HelpKey_; }
    QMdiArea& Area() const { return *area_; }
    BarradeEstadoQYV& BarradeEstadoQYV1() const { return *BarradeEstadoQYV1_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Arma_Menus();
    void Arma_Toolbar();
    void Carga_Imagenes();
    QAction* Entrada(QMenu* menu, const char* nombre, const QString& titulo, void (MDIFrm::*manejador)());
    void Protegido(void (MDIFrm::*manejador)());
    void Abre_Consulta();
    // Shows a window modally; the main window is active again afterwards.
    void Abre_Modal(QDialog& ventana);
    void Muestra_Ayuda();
    // Unloads what is left, closes the connection and ends the event loop.
    void Termina();

    ContextoExp& contexto_;
    QMdiArea* area_ = nullptr;
    QToolBar* Toolbar1_ = nullptr;
    BarradeEstadoQYV* BarradeEstadoQYV1_ = nullptr;
    int helpContextId_ = 0;
    int HelpCommand_ = 0;
    QString HelpKey_;
    bool descargada_ = false;
};
