#pragma once
// The shell's main window "Torvelin - JXW": the module menus and most of the
// toolbar built from the table MENU at every start, the fixed utilities and
// help menus, the status bar with user, date and clock, and the commands
// behind every entry. The modules recognise the running shell by this
// caption, so it never changes. It cannot be maximised.
//
// Controls by object name: menus mnuRegis00, mnuDeclarD00, mnuMedia00,
// mnuUtil00, mnuUtil01, mnuayuda00 with their entries as actions
// "<menu>_<index>"; toolbar tbToolbar whose actions are named "D" + key
// (separators "D0001" to "D0004") and carry the key as data; status panels
// statMain_1 to statMain_4; timer Timer1; the hidden picture Image1.

#include "ContextoShell.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;
namespace db { class Recordset; }

class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMain(ContextoShell& contexto, QWidget* parent = nullptr);
    ~MDIMain() override;

    // The start-up load: menus and toolbar, placement, date, login. A login
    // that ends the shell unloads the window and ends the program.
    void MDIForm_Load();
    // Reloads MENU from the menu file and builds the module menus, the image
    // list and the toolbar. Throws Main000::Falla or db::DbError.
    void CargaMenu();
    // The unload: refused while a module runs; otherwise closes the system
    // and, with a user logged in, compacts the database.
    void MDIForm_Unload(bool& Cancel);

    // The commands, by the index of the entry.
    void mnuRegis00_Click(int Index);
    void mnuDeclarD00_Click(int Index);
    void mnuMedia00_Click(int Index);
    void mnuUtil00_Click(int Index);
    void mnuUtil01_Click(int Index);
    void mnuayuda00_Click(int Index);
    void tbToolbar_ButtonClick(QAction* Button);
    void Timer1_Timer();

    int HelpContextID() const { return helpContextId_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Arma_Menus();
    void Arma_Barra_Estado();
    void Toma_El_Teclado();
    QAction* Nueva_Entrada(QMenu* menu, const QString& arreglo, int indice, const QString& titulo,
                           void (MDIMain::*manejador)(int));

    // Toolbar building.
    void Llena_Entrada(QAction* entrada, const db::Recordset& fila);
    void Agrega_Candidato(const db::Recordset& fila);
    void Agrega_Fijo(const QString& imagen, const QString& clave, const QString& descripcion);
    void Agrega_Separador();
    void Agrega_Boton(const QString& clave, const QString& descripcion);
    void Agrega_Imagen(const QString& ruta, const QString& clave);
    void Arma_Toolbar();
    void Carga_Registro();
    void Carga_Declaraciones();
    void Carga_Medios();

    // Commands.
    void Salir();
    void Lanza_Modulo(const QString& tag);
    void Inicia_Sesion();
    void Cambia_Usuario();
    void Abre_AdminUsuarios();
    void Abre_CambioClave();
    void Abre_Reportes();
    void Abre_Backup();
    void Abre_Restaurar();
    void Abre_Bienvenida();
    void Abre_Acercade();
    void Configura_Impresora();
    void Muestra_Usuario();
    // Runs a handler so that no failure leaves it: a failure is shown.
    void Protegido(const std::function<void()>& manejador);

    ContextoShell& contexto_;
    QMdiArea* picFondo_ = nullptr;
    QLabel* Image1_ = nullptr;
    QToolBar* tbToolbar_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QVector<QLabel*> statMain_;
    QMenu* mnuDeclarD00Menu_ = nullptr;
    QMenu* mnuMedia00Menu_ = nullptr;
    QVector<QAction*> mnuRegis00_;
    QVector<QAction*> mnuDeclarD00_;
    QVector<QAction*> mnuMedia00_;
    std::unique_ptr<QPrinter> cmdlgPrn_;
    int helpContextId_ = 0;
    bool descargada_ = false;

    // The toolbar build list: 50-character entries of position (6),
    // tooltip (40) and key (4), with its counters; the pictures by key.
    QStringList ListaBotones_;
    QHash<QString, QPixmap> imgToolbar_;
    int posicion_ = 1;
    int numeroSeparador_ = 1;
};
