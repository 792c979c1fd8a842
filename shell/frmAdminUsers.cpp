/*
 * Lists registered users through a data control bound to the shell's connection, and runs five
 * commands on the grid's current row. Every command except Salir goes through Protegido, which
 * turns a database error or a standard exception into one technical-error message. Form_Load must
 * run after construction to give the control its SQL and fill the list. The commands read the user
 * from the recordset's position, and Refresca_Lista moves that position back to the first row
 * after each change.
 */
#include "frmAdminUsers.h"

#include "Catalogos.h"
#include "Dialogos.h"
#include "Main000.h"
#include "ModGen01.h"
#include "ModUsuarios.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "frmNewUser.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"
#include "values/Values.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Administración de Usuarios");
const QString TituloError = QStringLiteral("Error al Preparar Envío");
const QString MensajeSinUsuarios = QStringLiteral("No existen Usuarios Registrados");

// 6000 x 4500 twips.
constexpr int Ancho = 6000 / ModFuncionesGenerales::TwipsPorPixel;
constexpr int Alto = 4500 / ModFuncionesGenerales::TwipsPorPixel;

void Critico(const QString& mensaje)
{
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
}

void Informa(const QString& mensaje)
{
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Information, Titulo);
}

} // namespace

frmAdminUsers::frmAdminUsers(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      contexto_(contexto), principal_(principal)
{
    setObjectName(QStringLiteral("frmAdminUsers"));
    setWindowTitle(Titulo);

    fraUsuarios_ = new QGroupBox(QStringLiteral("Usuarios Registrados"), this);
    fraUsuarios_->setObjectName(QStringLiteral("fraUsuarios"));
    auto* etiqueta = new QLabel(QStringLiteral("Seleccione el usuario que desea actualizar :"), fraUsuarios_);
    etiqueta->setObjectName(QStringLiteral("Label1"));

    // The data control owns the query and its recordset; the grid shows that recordset once attach
    // binds it.
    AdoUsers_ = new controls::DataControl(this);
    AdoUsers_->setObjectName(QStringLiteral("AdoUsers"));
    AdoUsers_->setConnection(&contexto_.Conexion);

    grdUsers_ = new ui::Grid(fraUsuarios_);
    ui::nameByFrame(*grdUsers_);
    grdUsers_->setObjectName(QStringLiteral("grdUsers"));
    grdUsers_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUsers_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdUsers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUsers_->horizontalHeader()->setStretchLastSection(true);
    grdUsers_->verticalHeader()->setDefaultSectionSize(grdUsers_->fontMetrics().height() + 4);
    AdoUsers_->attach(grdUsers_);

    auto* marco = new QVBoxLayout(fraUsuarios_);
    marco->addWidget(etiqueta);
    marco->addWidget(grdUsers_);

    const char* nombres[] = {"&Nuevo", "&Eliminar", "&Inicializar Clave", "&Liberar Usuario", "&Salir"};
    auto* botones = new QHBoxLayout;
    // The loop index is both the suffix of cmdAccion_%1 and the Accion value passed to
    // cmdAccion_Click, so the captions in nombres must stay in enum order and match the array's
    // five slots.
    for (int i = 0; i < int(cmdAccion_.size()); ++i) {
        cmdAccion_[i] = new QPushButton(QString::fromUtf8(nombres[i]), this);
        cmdAccion_[i]->setObjectName(QStringLiteral("cmdAccion_%1").arg(i));
        // Auto-default is off for every button so that Enter goes only to Nuevo, which is made the
        // default below.
        cmdAccion_[i]->setAutoDefault(false);
        connect(cmdAccion_[i], &QPushButton::clicked, this, [this, i] { cmdAccion_Click(i); });
        botones->addWidget(cmdAccion_[i]);
    }
    cmdAccion_[Nuevo]->setDefault(true);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(fraUsuarios_);
    ventana->addLayout(botones);

    Dialogos::Atajo_Ayuda(*this, contexto_);

    // Ancho is only a minimum width, while Alto fixes the height whatever the layout asks for.
    setFixedSize(qMax(Ancho, sizeHint().width()), Alto);
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void frmAdminUsers::Form_Load()
{
    AdoUsers_->setRecordSource(ModUsuarios::SQL_Lista());
    Refresca_Lista();
}

void frmAdminUsers::cmdAccion_Click(int Index)
{
    switch (Index) {
    case Nuevo: Protegido([this] { Accion_Nuevo(); }); break;
    case Eliminar: Protegido([this] { Accion_Eliminar(); }); break;
    case Inicializar:
        Protegido([this] {
            Accion_Usuario(ModUsuarios::Inicializa_Clave, QStringLiteral("La Clave del Usuario ha sido Inicializada"));
        });
        break;
    case Liberar:
        Protegido([this] { Accion_Usuario(ModUsuarios::Libera, QStringLiteral("Usuario ha sido Liberado")); });
        break;
    // Salir closes the dialog with accept; an Index outside 0 to 4 does nothing.
    case Salir: accept(); break;
    default: break;
    }
}

void frmAdminUsers::Accion_Nuevo()
{
    frmNewUser nuevo(contexto_, principal_);
    ui::showModal(nuevo);
    Refresca_Lista();
}

void frmAdminUsers::Accion_Eliminar()
{
    // Only user type "0" may delete. This check runs before the row check, so any other user is
    // refused even when the list is empty.
    if (ModFuncionesGenerales::GetTipoUsuario(contexto_) != QLatin1String("0")) {
        Critico(QStringLiteral("Solamente el Usuario Administrador puede Eliminar los datos de un Usuario"));
        return;
    }
    if (!Hay_Usuario()) {
        Critico(MensajeSinUsuarios);
        return;
    }
    // A warning comes first, then a Yes/No confirmation; any answer but Yes returns focus to the
    // grid and changes nothing.
    Critico(QStringLiteral("Si elimina al Usuario , también eliminará todos los datos asociados "));
    if (ui::MsgBox(QStringLiteral("¿Confirma que va a eliminar al Usuario y TODOS sus datos asociados?"),
                   ui::Buttons::YesNo, ui::Icon::Question, Titulo, 2)
        != ui::Answer::Yes) {
        grdUsers_->setFocus();
        return;
    }
    // The id comes from the row that was current when the user confirmed.
    const QString usuario = Usuario_Actual();
    {
        // The wait cursor lasts only for this block, so it is gone before the message box appears.
        const ModFuncionesGenerales::CursorEspera espera;
        // If the deletion throws, the message and the refresh are skipped, and Protegido reports
        // the error.
        ModUsuarios::Elimina_Usuario(contexto_, usuario);
    }
    Informa(QStringLiteral("Usuario ha sido Eliminado"));
    Refresca_Lista();
}

void frmAdminUsers::Accion_Usuario(bool (*accion)(ContextoShell&, const QString&), const QString& hecha)
{
    if (!Hay_Usuario()) {
        Critico(MensajeSinUsuarios);
        return;
    }
    // The list is refreshed whatever the action returns. A false result reloads the rows but shows
    // no message.
    const bool hecho = accion(contexto_, Usuario_Actual());
    Refresca_Lista();
    if (hecho)
        Informa(hecha);
}

bool frmAdminUsers::Hay_Usuario()
{
    const db::Recordset& filas = AdoUsers_->recordset();
    // Both ends are checked, so a recordset positioned before the first row or after the last one
    // yields no current user.
    return !filas.eof() && !filas.bof();
}

QString frmAdminUsers::Usuario_Actual()
{
    // Reads the Usuario column of the recordset's current row; callers check Hay_Usuario first.
    return AdoUsers_->recordset().text(QStringLiteral("Usuario"));
}

void frmAdminUsers::Refresca_Lista()
{
    const ModFuncionesGenerales::CursorEspera espera;
    AdoUsers_->refresh();
    // The position is set only when rows exist. With none, the grid gets no current index and
    // Hay_Usuario reports no user.
    if (AdoUsers_->recordset().recordCount() > 0) {
        AdoUsers_->recordset().setPosition(0);
        grdUsers_->setCurrentIndex(grdUsers_->model()->index(0, 0));
    }
}

// A failure is shown once and the command ends; a deletion that failed has
// been rolled back whole.
void frmAdminUsers::Protegido(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const db::DbError& error) {
        // A database error shows its own number, and any other standard exception shows number 0
        // with its what() text. Exceptions of other types are not caught here.
        ModGen01::Muestra_Error_Tecnico(vb::Str(qint64(error.number())), error.description(), TituloError);
    } catch (const std::exception& error) {
        ModGen01::Muestra_Error_Tecnico(vb::Str(qint64(0)), QString::fromUtf8(error.what()), TituloError);
    }
}
