/*
 * Restores a backup of the current user from the chosen folder. Form_Load fills the volume list
 * and shows the home folder; Pone_Carpeta lists that folder's VEQBACKUP*.ZIP archives; "&Aceptar"
 * asks for confirmation, checks the drive and folder, then runs Restaura_Copia. Restaura_Copia
 * sets the wait cursor and hands Restaura to CorridaVentana::Ejecuta together with a callback that
 * enables or disables the window's controls. Restaura reads the catalogue, fills the work folder
 * RutaTemporal from the selected archive or from the folder's loose files, verifies them, checks
 * the owner, asks the password through FrmClave and only then restores the tables while a progress
 * bar advances.
 */
#include "frmRestaurar.h"

#include "Catalogos.h"
#include "CorridaVentana.h"
#include "FrmClave.h"
#include "ListaVolumenes.h"
#include "ModFuncionesGenerales.h"
#include "ModRestore.h"
#include "Ventanas.h"
#include "frmMensajeInicio.h"
#include "drive/Drive.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Caption of the window and of every message it shows.
const QString Titulo = QStringLiteral("Restaurar Copia de Seguridad");
const QString MensajeSinSeleccion = QStringLiteral("Debe seleccionar la copia de seguridad que desea restaurar.");
const QString MensajeAjena = QStringLiteral("Copia de Seguridad a Restaurar no pertenece al Usuario Actual");
const QString MensajeSinClaves = QStringLiteral("No Existe copia de Seguridad");
const QString MensajeTerminado = QStringLiteral("La restauración de la información ha terminado satisfactoriamente.");
const QString MensajeSinDriver =
    QStringLiteral("Ud. No dispone de un driver para restaurar información\nconsulte con algún técnico para disponerlo.");
const QString MensajeSinCarpeta = QStringLiteral(
    "Ruta de Directorio no encontrado en Driver:%1\nVerifique el correcto colocado del disquete.\n"
    "Intente nuevamente por favor.");
// An archive that cannot be read whole, or is no backup.
const QString MensajeIlegible = QStringLiteral("Archivo no existente.\nIntente nuevamente por favor.");
// Without QDir::CaseSensitive the name filter ignores case, so lower-case archive names are listed
// as well.
const QString PatronArchivos = QStringLiteral("VEQBACKUP*.ZIP");

} // namespace

frmRestaurar::frmRestaurar(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      contexto_(contexto), principal_(principal)
{
    setObjectName(QStringLiteral("frmRestaurar"));
    setWindowTitle(Titulo);

    auto* Label1_1 = new QLabel(
        QStringLiteral("Seleccione la unidad y el directorio desde el que desea restaurar la copia de seguridad :"), this);
    Label1_1->setObjectName(QStringLiteral("Label1_1"));
    Label1_1->setWordWrap(true);
    auto* Label1_2 = new QLabel(QStringLiteral("&Unidades de Disco :"), this);
    Label1_2->setObjectName(QStringLiteral("Label1_2"));
    DrvLst_ = new QComboBox(this);
    DrvLst_->setObjectName(QStringLiteral("DrvLst"));
    Label1_2->setBuddy(DrvLst_);
    auto* Label1_0 = new QLabel(QStringLiteral("&Directorios :"), this);
    Label1_0->setObjectName(QStringLiteral("Label1_0"));
    txtPath_ = new QLineEdit(this);
    txtPath_->setObjectName(QStringLiteral("txtPath"));
    // The folder changes only through cmdDirectorio or the volume list; Habilita never enables
    // this box.
    txtPath_->setEnabled(false);
    txtPath_->setMinimumWidth(300);
    cmdDirectorio_ = new QPushButton(QStringLiteral("&Examinar..."), this);
    cmdDirectorio_->setObjectName(QStringLiteral("cmdDirectorio"));
    // The label's shortcut goes to cmdDirectorio because the disabled path box cannot take the
    // focus.
    Label1_0->setBuddy(cmdDirectorio_);
    connect(cmdDirectorio_, &QPushButton::clicked, this, [this] { Elige_Carpeta(); });

    fraAvance_ = new QGroupBox(this);
    fraAvance_->setObjectName(QStringLiteral("fraAvance"));
    auto* Label2 = new QLabel(QStringLiteral("Restaurando copia de Seguridad."), fraAvance_);
    Label2->setObjectName(QStringLiteral("Label2"));
    pgbRestore_ = new QProgressBar(fraAvance_);
    pgbRestore_->setObjectName(QStringLiteral("pgbRestore"));
    // A placeholder range; Restaura sets it to the number of tables just before restoring.
    pgbRestore_->setRange(0, 1);
    pgbRestore_->setValue(0);
    auto* enAvance = new QVBoxLayout(fraAvance_);
    enAvance->addWidget(Label2);
    enAvance->addWidget(pgbRestore_);
    // Shown only while the tables are restored; the enable callback in Restaura_Copia hides it
    // again.
    fraAvance_->hide();

    auto* Label1_3 = new QLabel(QStringLiteral("&Archivos a Restaurar :"), this);
    Label1_3->setObjectName(QStringLiteral("Label1_3"));
    flListaFiles_ = new QListWidget(this);
    flListaFiles_->setObjectName(QStringLiteral("flListaFiles"));
    flListaFiles_->setSelectionMode(QAbstractItemView::SingleSelection);
    flListaFiles_->setMinimumHeight(100);
    Label1_3->setBuddy(flListaFiles_);
    ui::tieLabel(*Label1_3, *flListaFiles_);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(Label1_1, 0, 0, 1, 3);
    rejilla->addWidget(Label1_2, 1, 0);
    rejilla->addWidget(DrvLst_, 1, 1, 1, 2);
    rejilla->addWidget(Label1_0, 2, 0);
    rejilla->addWidget(txtPath_, 2, 1);
    rejilla->addWidget(cmdDirectorio_, 2, 2);
    rejilla->addWidget(fraAvance_, 3, 0, 1, 3);
    rejilla->addWidget(Label1_3, 4, 0, 1, 3);
    rejilla->addWidget(flListaFiles_, 5, 0, 1, 3);
    rejilla->setColumnStretch(1, 1);

    // Index 0 is "&Aceptar" and index 1 "&Salir"; cmdPreparar_Click treats every index other than
    // 0 as leaving.
    const QString botones[2] = {QStringLiteral("&Aceptar"), QStringLiteral("&Salir")};
    auto* enBotones = new QHBoxLayout;
    enBotones->addStretch();
    for (int i = 0; i < 2; ++i) {
        cmdPreparar_[i] = new QPushButton(botones[i], this);
        cmdPreparar_[i]->setObjectName(QStringLiteral("cmdPreparar_%1").arg(i));
        cmdPreparar_[i]->setAutoDefault(false);
        connect(cmdPreparar_[i], &QPushButton::clicked, this, [this, i] { cmdPreparar_Click(i); });
        enBotones->addWidget(cmdPreparar_[i]);
    }

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(enBotones);
    // The window follows its layout's size, so it grows when fraAvance is shown and shrinks when
    // it is hidden.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // activated is emitted only for a choice made by the user, so ListaVolumenes::Selecciona in
    // Pone_Carpeta does not call DrvLst_Change again.
    connect(DrvLst_, &QComboBox::activated, this, [this] { DrvLst_Change(); });
}

void frmRestaurar::Form_Load()
{
    if (principal_)
        ModFuncionesGenerales::Centra_Formulario(*principal_, *this);
    // A confirmation left by an earlier password dialog must not count for this window.
    contexto_.ClaveConfirmada = false;
    ListaVolumenes::Llena(*DrvLst_);
    Pone_Carpeta(QDir::homePath());
}

void frmRestaurar::Pone_Carpeta(const QString& carpeta)
{
    // The folder is kept with a final separator, as Restaura_Copia expects.
    carpeta_ = ModFuncionesGenerales::Con_Separador_Final(carpeta);
    txtPath_->setText(carpeta_);
    flListaFiles_->clear();
    // Only files are listed, sorted by name regardless of case; the list is emptied first, so a
    // folder with no archive leaves it empty, which Restaura reads as a restore from loose files.
    const QStringList archivos = QDir(carpeta_).entryList({PatronArchivos}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    flListaFiles_->addItems(archivos);
    // Keeps the volume list on the volume that holds the new folder.
    ListaVolumenes::Selecciona(*DrvLst_, carpeta_);
}

void frmRestaurar::DrvLst_Change()
{
    // When ListaVolumenes::Volumen_Disponible refuses the chosen volume, carpeta_ and the archive
    // list stay as they were.
    if (ListaVolumenes::Volumen_Disponible(*DrvLst_, carpeta_, Titulo))
        Pone_Carpeta(DrvLst_->currentText());
}

void frmRestaurar::Elige_Carpeta()
{
    // An empty answer leaves the folder unchanged.
    const QString carpeta = ui::getExistingDirectory(Titulo, carpeta_);
    if (!carpeta.isEmpty())
        Pone_Carpeta(carpeta);
}

void frmRestaurar::Habilita(bool habilitado)
{
    // Covers both buttons, the folder button, the volume list and the archive list, so nothing can
    // be started or changed during a restore.
    for (QPushButton* boton : cmdPreparar_)
        boton->setEnabled(habilitado);
    cmdDirectorio_->setEnabled(habilitado);
    DrvLst_->setEnabled(habilitado);
    flListaFiles_->setEnabled(habilitado);
}

void frmRestaurar::cmdPreparar_Click(int Index)
{
    if (Index != 0) {
        reject();
        return;
    }
    // The confirmation is asked first; the drive and the folder are checked only after Ok.
    const QString unidad = drive::volumeRoot(carpeta_);
    const QString pregunta = QStringLiteral("La copia de seguridad se realizará desde el Drive ") + unidad
        + QStringLiteral("\nEste proceso puede tardar varios minutos dependiendo del volumen de información que se va a "
                         "restaurar.\nSi está listo continue por favor.");
    if (ui::MsgBox(pregunta, ui::Buttons::OkCancel, ui::Icon::Question, Titulo, 2) != ui::Answer::Ok)
        return;
    if (unidad.isEmpty()) {
        ui::MsgBox(MensajeSinDriver, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
        return;
    }
    // The folder may no longer exist, for instance when its disk was removed after it was listed.
    if (!QFileInfo(carpeta_).isDir()) {
        ui::MsgBox(MensajeSinCarpeta.arg(unidad), ui::Buttons::Ok, ui::Icon::Critical, Titulo);
        return;
    }
    // Restaura_Copia has already shown the reason of any failure.
    if (!Restaura_Copia(carpeta_))
        return;
    frmMensajeInicio aviso(this, QStringLiteral("frmMensajeInicioGen"));
    ui::showModal(aviso);
    ui::MsgBox(MensajeTerminado, ui::Buttons::Ok, ui::Icon::Information, Titulo);
    accept();
}

bool frmRestaurar::Restaura_Copia(const QString& carpeta)
{
    // The temporary folder from the context holds the table files while they are checked and
    // restored.
    const QString trabajo = contexto_.RutaTemporal;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the run so that the guard below can delete the files of whatever tables
    // Restaura learned, even when it fails or returns early.
    QList<ModBackup::TablaRespaldo> tablas;
    // Runs on every way out: it deletes the work files and undoes the wait cursor set above.
    // Restaura removes and sets the cursor again around the password dialog, so this call still
    // pairs with the one at the start.
    const auto alTerminar = qScopeGuard([&] {
        ModRestore::Borra_Archivos(trabajo, tablas);
        QApplication::restoreOverrideCursor();
    });
    return CorridaVentana::Ejecuta(
        [this](bool habilitado) {
            // With the controls enabled again the progress frame is hidden, so a later restore
            // starts without it.
            if (habilitado)
                fraAvance_->hide();
            Habilita(habilitado);
        },
        [&] { return Restaura(carpeta, trabajo, tablas); });
}

bool frmRestaurar::Restaura(const QString& carpeta, const QString& trabajo, QList<ModBackup::TablaRespaldo>& tablas)
{
    try {
        // The catalogue names the tables; their old files are deleted before the work folder is
        // filled, so leftovers of an earlier run are never restored.
        tablas = ModBackup::Lee_Catalogo(contexto_);
        ModRestore::Borra_Archivos(trabajo, tablas);
        QDir().mkpath(trabajo);
        // The source follows from whether the folder listed any archive, not from the selection:
        // once an archive is listed, a selection is required and loose files in that folder are
        // ignored.
        const bool desdeArchivo = flListaFiles_->count() > 0;
        if (!desdeArchivo) {
            ModRestore::Copia_Archivos(carpeta, trabajo, tablas);
        } else if (flListaFiles_->currentItem() == nullptr || !flListaFiles_->currentItem()->isSelected()) {
            ui::MsgBox(MensajeSinSeleccion, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
            return false;
        } else if (!ModRestore::Extrae_Archivo(QDir(carpeta).filePath(flListaFiles_->currentItem()->text()), trabajo,
                                               tablas)) {
            ui::MsgBox(MensajeIlegible, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
            return false;
        }
        // A damaged file refuses the restore before any table is touched.
        try {
            ModRestore::Verifica_Archivos(contexto_, trabajo, tablas);
        } catch (const ModBackup::ErrorBackup&) {
            // For loose files the error goes to the outer handler, which shows its own message; an
            // archive gets the message of an unreadable file instead.
            if (!desdeArchivo)
                throw;
            ui::MsgBox(MensajeIlegible, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
            return false;
        }

        // The declarants come from the CONT table file of the backup and are used by the owner
        // check and by the restore.
        const QList<ModBackup::Declarante> declarantes
            = ModRestore::Lee_Declarantes(contexto_, ModRestore::Archivo_Tabla(trabajo, QStringLiteral("CONT")));
        const QString claves = ModRestore::Archivo_Tabla(trabajo, QStringLiteral("CLAVES"));
        // Without a CLAVES file in the work folder the backup is refused.
        if (!QFileInfo::exists(claves)) {
            ui::MsgBox(MensajeSinClaves, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
            return false;
        }
        // A user type of "0" is taken as administrator and passed to both the owner check and the
        // table restore.
        const bool administrador = ModFuncionesGenerales::GetTipoUsuario(contexto_) == QLatin1String("0");
        if (!ModRestore::Propietario_Valido(contexto_, claves, declarantes, administrador)) {
            ui::MsgBox(MensajeAjena, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
            return false;
        }

        // Only a confirmation given by this password dialog, in "Restore" mode, lets the restore
        // go on.
        contexto_.ClaveConfirmada = false;
        contexto_.ModoClave = QStringLiteral("Restore");
        // The dialog gets the normal cursor; the block destroys it before the wait cursor returns.
        QApplication::restoreOverrideCursor();
        {
            FrmClave clave(contexto_, principal_);
            ui::showModal(clave);
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!contexto_.ClaveConfirmada)
            return false;

        // One step per table: with 12 tables the range is 0 to 12 and each callback adds one,
        // capped at the maximum so extra calls cannot overrun it.
        pgbRestore_->setRange(0, int(tablas.size()));
        pgbRestore_->setValue(0);
        fraAvance_->show();
        // Lets the frame and the bar paint while user input stays out of the event loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ModRestore::Restaura_Tablas(contexto_, trabajo, tablas, declarantes, administrador, [this] {
            pgbRestore_->setValue(std::min(pgbRestore_->value() + 1, pgbRestore_->maximum()));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        return true;
    } catch (const ModBackup::ErrorBackup& error) {
        ui::MsgBox(error.mensaje(), ui::Buttons::Ok, ui::Icon::Critical, Titulo);
    } catch (const db::DbError& error) {
        // A database error is shown as its description, a hyphen and its number.
        ui::MsgBox(error.description() + QStringLiteral("-") + QString::number(error.number()), ui::Buttons::Ok,
                   ui::Icon::Critical, Titulo);
    }
    // Reached only after one of the errors above was shown.
    return false;
}
