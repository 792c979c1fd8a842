/*
 * Builds the backup dialog and runs the backup: each catalogued table that exists is copied into a
 * temporary table file, and those files are then packed into one archive in the chosen folder.
 * Form_Load must run after construction to fill the declarant and volume lists and to set the
 * starting folder, which Pone_Carpeta keeps in carpeta_. Aceptar checks the choices, asks for
 * confirmation, and hands Respalda to CorridaVentana::Ejecuta through Genera_Backup, whose
 * callback toggles the dialog's controls. Temporary table files are removed both before and after
 * every run.
 */
#include "frmBackup.h"

#include "Catalogos.h"
#include "CorridaVentana.h"
#include "ListaVolumenes.h"
#include "ModFuncionesGenerales.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "archive/Archive.h"
#include "clock/Clock.h"
#include "drive/Drive.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString Titulo = QStringLiteral("Generar Copia de Seguridad");
// Limpia_Temporales deletes every file with this suffix in the temporary folder, so no other file
// there may use it.
const QString ExtensionTabla = QStringLiteral(".00");

const QString MensajeSinRuc = QStringLiteral("Debe seleccionar el RUC del cual se va a sacar la copia de seguridad!");
const QString MensajeSinDatos =
    QStringLiteral("El usuario actual no tiene datos asociados para efectuar una Copia de seguridad.");
const QString MensajeTerminado = QStringLiteral("El backup ha terminado satisfactoriamente.");
const QString MensajeReemplazo = QStringLiteral("Copia de seguridad ya existe. ¿Desea reemplazarlo?");
const QString MensajeSinDriver =
    QStringLiteral("Ud. No dispone de un driver para realizar el backup\nconsulte con algún técnico para disponerlo.");

// The entry of Carga_Declarantes: type name 1-15, number 16-30, name 31-60,
// the type code in the last two characters.
constexpr int InicioNumero = 15;
// Respalda cuts the number with mid(15, 15), which are the 0-based positions of characters 16 to
// 30.
constexpr int AnchoNumero = 15;
constexpr int AnchoNombre = 30;
constexpr int AnchoTipo = 15;

QString Pregunta(const QString& unidad)
{
    return QStringLiteral("La generación de la copia de seguridad se realizará en el Driver ") + unidad
         + QStringLiteral("\nVerifique el buen estado del disco donde almacenará su copia de seguridad.\n"
                          "Este proceso puede tardar varios minutos dependiendo del volumen de información "
                          "que se va a guardar.\nSi está listo continue por favor.");
}

// Whether a new file can be made in `carpeta`: 0, or the system's error.
int Prueba_Escritura(const QString& carpeta)
{
    // The probe's name is appended to the folder as given, so carpeta must end in a separator, as
    // Pone_Carpeta ensures.
    const QByteArray ruta = QFile::encodeName(carpeta + QStringLiteral(".VEQBACKUP.prueba"));
    // Because of O_EXCL, an existing probe file makes the call fail. That case counts as writable
    // and returns 0, and the file is left alone; a new probe is closed and deleted at once.
    const int archivo = ::open(ruta.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (archivo < 0)
        return errno == EEXIST ? 0 : errno;
    ::close(archivo);
    ::unlink(ruta.constData());
    return 0;
}

} // namespace

frmBackup::frmBackup(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      contexto_(contexto), principal_(principal)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(Titulo);

    auto* fraInformacion = new QGroupBox(QStringLiteral("Información a Guardar"), this);
    fraInformacion->setObjectName(QStringLiteral("fraInformacion"));
    // Option 0 saves all the user's information, and option 1 saves a single declarant chosen in
    // cboRUCs.
    const QString opciones[2] = {QStringLiteral("Toda la información del Usuario"), QStringLiteral("Por RUC")};
    for (int i = 0; i < 2; ++i) {
        optTipo_[i] = new QRadioButton(opciones[i], fraInformacion);
        optTipo_[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
        connect(optTipo_[i], &QRadioButton::clicked, this, [this, i] { optTipo_Click(i); });
    }
    optTipo_[0]->setChecked(true);
    Label5_ = new QLabel(QStringLiteral("Número de RUC :"), fraInformacion);
    Label5_->setObjectName(QStringLiteral("Label5"));
    cboRUCs_ = new QComboBox(fraInformacion);
    cboRUCs_->setObjectName(QStringLiteral("cboRUCs"));
    ui::tieLabel(*Label5_, *cboRUCs_);
    cboRUCs_->setEditable(false);
    // The box is wide enough for a whole entry: 15 + 15 + 30 = 60 characters.
    cboRUCs_->setMinimumContentsLength(AnchoTipo + AnchoNumero + AnchoNombre);
    auto* enInformacion = new QGridLayout(fraInformacion);
    enInformacion->addWidget(optTipo_[0], 0, 0, 1, 2);
    enInformacion->addWidget(optTipo_[1], 1, 0, 1, 2);
    enInformacion->addWidget(Label5_, 2, 0);
    enInformacion->addWidget(cboRUCs_, 2, 1);
    enInformacion->setColumnStretch(1, 1);

    auto* fraDestino = new QGroupBox(QStringLiteral("Destino"), this);
    fraDestino->setObjectName(QStringLiteral("fraDestino"));
    auto* Label1_1 = new QLabel(
        QStringLiteral("Seleccione la unidad y el directorio en el que desea generar la copia de seguridad :"),
        fraDestino);
    Label1_1->setObjectName(QStringLiteral("Label1_1"));
    Label1_1->setWordWrap(true);
    auto* Label1_2 = new QLabel(QStringLiteral("&Unidades de Disco :"), fraDestino);
    Label1_2->setObjectName(QStringLiteral("Label1_2"));
    DrvLst_ = new QComboBox(fraDestino);
    DrvLst_->setObjectName(QStringLiteral("DrvLst"));
    Label1_2->setBuddy(DrvLst_);
    auto* Label1_0 = new QLabel(QStringLiteral("&Directorios :"), fraDestino);
    Label1_0->setObjectName(QStringLiteral("Label1_0"));
    txtPath_ = new QLineEdit(fraDestino);
    txtPath_->setObjectName(QStringLiteral("txtPath"));
    // The path box is for display only; the folder changes through the browse button or the drive
    // list, and Habilita disables the box again after a run.
    txtPath_->setEnabled(false);
    cmdDirectorio_ = new QPushButton(QStringLiteral("&Examinar..."), fraDestino);
    cmdDirectorio_->setObjectName(QStringLiteral("cmdDirectorio"));
    Label1_0->setBuddy(cmdDirectorio_);
    connect(cmdDirectorio_, &QPushButton::clicked, this, [this] { Elige_Carpeta(); });

    fraAvance_ = new QGroupBox(fraDestino);
    fraAvance_->setObjectName(QStringLiteral("fraAvance"));
    pgbRestore_ = new QProgressBar(fraAvance_);
    pgbRestore_->setObjectName(QStringLiteral("pgbRestore"));
    // The bar keeps the range 0 to 1 until Respalda sets it to the number of catalogued tables.
    pgbRestore_->setRange(0, 1);
    pgbRestore_->setValue(0);
    auto* lblback = new QLabel(QStringLiteral("Generando copia de Seguridad."), fraAvance_);
    lblback->setObjectName(QStringLiteral("lblback"));
    auto* enAvance = new QVBoxLayout(fraAvance_);
    enAvance->addWidget(lblback);
    enAvance->addWidget(pgbRestore_);
    // The progress frame appears only once a run is about to write tables.
    fraAvance_->hide();

    auto* enDestino = new QGridLayout(fraDestino);
    enDestino->addWidget(Label1_1, 0, 0, 1, 3);
    enDestino->addWidget(Label1_2, 1, 0);
    enDestino->addWidget(DrvLst_, 1, 1, 1, 2);
    enDestino->addWidget(Label1_0, 2, 0);
    enDestino->addWidget(txtPath_, 2, 1);
    enDestino->addWidget(cmdDirectorio_, 2, 2);
    enDestino->addWidget(fraAvance_, 3, 0, 1, 3);
    enDestino->setColumnStretch(1, 1);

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

    auto* principalLayout = new QVBoxLayout(this);
    principalLayout->addWidget(fraInformacion);
    principalLayout->addWidget(fraDestino);
    principalLayout->addLayout(enBotones);
    // SetFixedSize keeps the dialog at its layout's size, which grows when fraAvance_ appears.
    principalLayout->setSizeConstraint(QLayout::SetFixedSize);

    connect(DrvLst_, &QComboBox::activated, this, [this] { DrvLst_Change(); });
    // The dialog starts on all information, so the RUC label and list start disabled.
    optTipo_Click(0);
}

void frmBackup::Form_Load()
{
    ModFuncionesGenerales::Carga_Declarantes(contexto_, *cboRUCs_, 0, AnchoNumero, AnchoNombre, true, AnchoTipo);
    // No RUC is preselected, and choosing Por RUC with nothing selected is refused on Aceptar.
    cboRUCs_->setCurrentIndex(-1);
    if (principal_)
        ModFuncionesGenerales::Centra_Formulario(*principal_, *this);

    // Llena fills the volume list and returns a starting folder; when it returns an empty string,
    // the home folder is used.
    const QString inicial = ListaVolumenes::Llena(*DrvLst_);
    Pone_Carpeta(inicial.isEmpty() ? QDir::homePath() : inicial);
}

void frmBackup::optTipo_Click(int Index)
{
    optTipo_[Index]->setChecked(true);
    Label5_->setEnabled(Index == 1);
    cboRUCs_->setEnabled(Index == 1);
}

void frmBackup::Pone_Carpeta(const QString& carpeta)
{
    // carpeta_ always ends in a separator, so Respalda can append the file name directly.
    carpeta_ = ModFuncionesGenerales::Con_Separador_Final(carpeta);
    txtPath_->setText(carpeta_);
    ListaVolumenes::Selecciona(*DrvLst_, carpeta_);
}

void frmBackup::DrvLst_Change()
{
    // The folder changes only if the chosen volume is available; otherwise carpeta_ stays as it
    // was.
    if (ListaVolumenes::Volumen_Disponible(*DrvLst_, carpeta_, Titulo))
        Pone_Carpeta(DrvLst_->currentText());
}

void frmBackup::Elige_Carpeta()
{
    // An empty result means the folder dialog was cancelled, so the folder stays as it was.
    const QString carpeta = ui::getExistingDirectory(Titulo, carpeta_);
    if (!carpeta.isEmpty())
        Pone_Carpeta(carpeta);
}

QString frmBackup::Destino() const
{
    return carpeta_;
}

void frmBackup::cmdPreparar_Click(int Index)
{
    // Index 1 is Salir, which closes the dialog without a run.
    if (Index == 1) {
        reject();
        return;
    }
    const QString destino = Destino();
    if (optTipo_[1]->isChecked() && cboRUCs_->currentText().isEmpty()) {
        ui::MsgBox(MensajeSinRuc, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
        return;
    }
    // The user is asked before an empty volume root is refused, so the missing-drive message
    // appears only after a Yes.
    const QString unidad = drive::volumeRoot(destino);
    if (ui::MsgBox(Pregunta(unidad), ui::Buttons::YesNo, ui::Icon::Question, Titulo, 2) != ui::Answer::Yes)
        return;
    if (unidad.isEmpty()) {
        ui::MsgBox(MensajeSinDriver, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
        return;
    }
    // The wait cursor covers the whole run. accept follows whether or not the run completed, so
    // once the user has confirmed, the dialog closes either way.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool terminado = Genera_Backup(destino);
    QApplication::restoreOverrideCursor();
    if (terminado)
        ui::MsgBox(MensajeTerminado, ui::Buttons::Ok, ui::Icon::Exclamation, Titulo);
    accept();
}

void frmBackup::Habilita(bool habilitado)
{
    // Every widget is toggled except the progress frame and its contents, group boxes, and widgets
    // with no parent widget.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control != fraAvance_ && !fraAvance_->isAncestorOf(control) && control->parentWidget() != nullptr
            && qobject_cast<QGroupBox*>(control) == nullptr)
            control->setEnabled(habilitado);
    }
    // Enabling everything would undo per-control states, so the path box is disabled again and the
    // RUC controls follow the selected option.
    if (habilitado) {
        txtPath_->setEnabled(false);
        optTipo_Click(optTipo_[1]->isChecked() ? 1 : 0);
    }
}

// Table files of an earlier run, or of this one, never outlive it.
void frmBackup::Limpia_Temporales() const
{
    const QDir trabajo(contexto_.RutaTemporal);
    for (const QString& nombre : trabajo.entryList({QStringLiteral("*") + ExtensionTabla}, QDir::Files))
        QFile::remove(trabajo.filePath(nombre));
}

bool frmBackup::Genera_Backup(const QString& destino)
{
    // The first callback toggles the form: on re-enabling, the progress frame is hidden before the
    // controls return and pending events are processed. The second callback is the work itself.
    return CorridaVentana::Ejecuta(
        [this](bool habilitado) {
            if (habilitado)
                fraAvance_->hide();
            Habilita(habilitado);
            if (habilitado)
                QApplication::processEvents();
        },
        [&] { return Respalda(destino); });
}

bool frmBackup::Respalda(const QString& destino)
{
    using namespace ModBackup;
    // Leftovers of an earlier run are removed before anything is written.
    Limpia_Temporales();

    const bool porRuc = optTipo_[1]->isChecked();
    const QString entrada = cboRUCs_->currentText();
    // With Por RUC, the number is cut from characters 16 to 30 of the entry and trimmed. With all
    // information, the document is empty, and Nombre_Archivo gets only today's date and that empty
    // document.
    const QString documento = porRuc ? entrada.mid(InicioNumero, AnchoNumero).trimmed() : QString();
    const QString nombre = Nombre_Archivo(sysclock::today(), documento);
    const QString archivo = destino + nombre;

    // The table files never outlive the run, however it ends.
    const auto limpia = qScopeGuard([this] { Limpia_Temporales(); });
    try {
        // The catalogue is read before the replace question, so a database error here is reported
        // without asking. After that, an existing archive must be confirmed: only Yes continues,
        // while No and Cancel return false.
        const QList<TablaRespaldo> tablas = Lee_Catalogo(contexto_);
        // The old archive stays until the new one is complete.
        if (Utilidades::Existe_Archivo(archivo)
            && ui::MsgBox(MensajeReemplazo, ui::Buttons::YesNoCancel, ui::Icon::Question, Titulo, 1)
                   != ui::Answer::Yes)
            return false;

        // The user counts as an administrator when the type is "0"; the flag goes both to the
        // declarant query and to Respaldo.
        const bool administrador = ModFuncionesGenerales::GetTipoUsuario(contexto_) == QLatin1String("0");
        QList<Declarante> declarantes;
        if (porRuc) {
            // With Por RUC, the type code is the entry's last two characters, trimmed; an entry
            // ending in " 6", for example, gives 6.
            declarantes << Declarante{entrada.right(2).trimmed().toInt(), documento};
        } else {
            declarantes = Declarantes_Del_Usuario(contexto_, administrador);
            // With all information and no declarants, the run ends with a message before any file
            // is touched.
            if (declarantes.isEmpty()) {
                ui::MsgBox(MensajeSinDatos, ui::Buttons::Ok, ui::Icon::Critical, Titulo);
                return false;
            }
        }
        // The destination is probed for writability before any table is written, and a failure is
        // thrown as Error_De_Sistema with its errno.
        if (const int error = Prueba_Escritura(destino))
            throw Error_De_Sistema(error);

        fraAvance_->show();
        // The bar counts every catalogued table, existing or not, so each one advances it by one;
        // qMin keeps the value from passing the maximum.
        pgbRestore_->setRange(0, int(tablas.size()));
        pgbRestore_->setValue(0);
        QApplication::processEvents();

        Respaldo respaldo(contexto_, declarantes, administrador);
        escritos_.clear();
        for (const TablaRespaldo& tabla : tablas) {
            // Tables missing from the database are skipped, and only the files actually written
            // are recorded in escritos_.
            if (ModFuncionesGenerales::Existe_Tabla(contexto_, tabla.nombre)) {
                QApplication::processEvents();
                const QString ruta = contexto_.RutaTemporal + tabla.nombre + ExtensionTabla;
                respaldo.Graba_Tabla(tabla.nombre, ruta, tabla.alcance);
                escritos_ << ruta;
            }
            pgbRestore_->setValue(qMin(pgbRestore_->value() + 1, pgbRestore_->maximum()));
        }

        archive::Builder zip;
        zip.archiveName(archivo);
        zip.compressionLevel(2);
        for (const QString& ruta : std::as_const(escritos_))
            zip.include(ruta);
        // With no files written, build is not called, and 0 matches the empty list, so the run
        // succeeds without creating an archive.
        const int agregados = escritos_.isEmpty() ? 0 : zip.build();
        // Fewer entries than files counts as a write failure: the destination is probed again for
        // an errno, and EIO is used when the probe finds none.
        if (agregados != escritos_.size()) {
            const int error = Prueba_Escritura(destino);
            throw Error_De_Sistema(error != 0 ? error : EIO);
        }
    } catch (const ErrorBackup& error) {
        // Backup errors show their own message, and database errors are wrapped in ErrorBackup
        // with their description and number to use the same format. Either way the run returns
        // false, and the scope guard still removes the table files.
        ui::MsgBox(error.mensaje(), ui::Buttons::Ok, ui::Icon::Critical, Titulo);
        return false;
    } catch (const db::DbError& error) {
        ui::MsgBox(ErrorBackup{error.description(), error.number()}.mensaje(), ui::Buttons::Ok, ui::Icon::Critical,
                   Titulo);
        return false;
    }
    return true;
}
