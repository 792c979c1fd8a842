/*
 * Lets the user pick an import kind and a folder, then runs that kind's import for the open
 * declaration. Form_Load picks the start folder and either locks the window to the DUA register or
 * fills the type list by today's date; the chosen key lives in contexto_.sAccion. The file sought
 * is stem_ (RUC plus period) followed by the kind's extension from Tipos. Aceptar checks that file
 * in carpeta_, sets the error title, builds the import through Fabrica_De and hands it to
 * ImportacionExp::Ejecuta with callbacks that lock controls, update the counters and reload the
 * declaration's lists. Importa shows the call order: construct, Form_Load, show modally.
 */
#include "FrmImportar.h"

#include "controls/FolderTree.h"
#include "ImportacionDUA.h"
#include "ImportacionExportaciones.h"
#include "ImportacionHospedaje.h"
#include "ImportacionSWP.h"
#include "ImportacionServicios.h"
#include "ImportacionTuristas.h"
#include "ListaCarpetas.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "frm463.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Every geometry in this window is given in twips and divided by this factor with integer
// division, so any remainder below one pixel is dropped.
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;
const QString Titulo = QStringLiteral("Importar");
// Counter texts shown at the start and whenever the type changes; a run replaces them through the
// Etiquetas callback that Ejecuta hands over.
const QString CeroTransferidos = QStringLiteral("0          Registros Transferidos");
const QString CeroRechazados = QStringLiteral("0          Registros Rechazados");
// Compared with sAccion after upper-casing in Form_Load, so a "dua" passed to Importa also selects
// the DUA-register mode.
const QString ClaveDUA = QStringLiteral("DUA");
// The type list changed from this day on.
const QString CambioLista = QStringLiteral("20180501");
// Help context of the window while no type is chosen; cmdTransferir_Click restores it after each
// run started from the type list.
constexpr int AyudaVentana = 1004;

// One row per import kind: the key matched against the upper-cased sAccion, the extension appended
// to stem_ for the searched file, the help context set when the kind is chosen, the message shown
// when the file is missing, and the title copied into contexto_.sTituloErrores before the run.
struct Tipo {
    const char* clave;
    const char* extension;
    int ayuda;
    const char* faltaArchivo;
    const char* tituloErrores;
};

// In the order in which Aceptar compares the import type.
const Tipo Tipos[] = {
    {"DUA", ".dua", 1023, "El archivo de importación de DUAS no existe en el directorio específicado",
     "REPORTE DE ERRORES DE TRANSFERENCIA DE DUAS"},
    {"DUA1", ".du1", 1007,
     "El archivo de importación de los tipos de exportación 01, 02, 03, 04 y 05 no existe en el directorio específicado",
     "REPORTE DE ERRORES DE TRANSFERENCIA - TIPOS DE EXP. 01, 02, 03, 04 Y 05"},
    {"SWAP", ".swp", 1005, "El archivo de importación de las exportaciones SWAP no existe en el directorio específicado",
     "REPORTE DE ERRORES DE TRANSFERENCIA - EXPORTACIONES SWAP"},
    {"HOSPEDAJE", ".hos", 1025, "El archivo de importación de HOSPEDAJE no existe en el directorio específicado",
     "REPORTE DE ERRORES DE TRANSFERENCIA - HOSPEDAJE"},
    {"TIPO 12", ".t12", 1006,
     "El archivo de importación de las exportaciones temporal a definitiva no existe en el directorio específicado",
     "REPORTE DE ERRORES DE TRANSFERENCIA DE EXPORTACIONES TEMPORAL A DEFINITIVA"},
    {"TIPO 07", ".ser", 1024,
     "El archivo de importación de exportación de servicios no existe en el directorio específicado",
     "REPORTE DE ERRORES DE TRANSFERENCIA - EXPORTACION DE SERVICIOS"},
    {"SIN DETALLE", ".exp", 1024,
     "El archivo de importación de tipos de exportación no existe en el directorio específicado",
     "REPORTE DE ERRORES DE TRANSFERENCIA - TIPOS DE EXPORTACIÓN SIN DETALLE"},
    {"TURISTA", ".pet", 1027, "El archivo de relación de turistas no existe en el directorio específicado",
     "REPORTE DE ERRORES DE IMPORTACION DE TURISTAS"},
};

// Linear, case-sensitive search over Tipos; a key not in the table, such as an empty sAccion,
// gives nullptr, and cmdTransferir_Click then runs nothing.
const Tipo* Tipo_De(const QString& clave)
{
    for (const Tipo& tipo : Tipos) {
        if (clave == QLatin1String(tipo.clave))
            return &tipo;
    }
    return nullptr;
}

// Both sides are fixed-width yyyyMMdd texts, so text order equals date order: "20180430" gives the
// old list, "20180501" or any later day the new one.
bool Lista_Nueva()
{
    return sysclock::today().toString(QStringLiteral("yyyyMMdd")) >= CambioLista;
}

// The items of the type list and their keys, by the date of today.
QList<std::pair<QString, QString>> Items_Lista()
{
    const auto item = [](const char* texto, const char* clave) {
        return std::pair{QString::fromUtf8(texto), QString::fromLatin1(clave)};
    };
    QList<std::pair<QString, QString>> items = {
        item("TIPO DE EXPORTACION CON DUA's ( 01, 02, 03, 04 y 05 )", "DUA1"),
        item("TIPO DE EXPORTACION 06 - CONSTANCIA DE EJECUCION SWAP", "SWAP"),
        item("TIPO DE EXPORTACION 08 - ESTABLECIMIENTO DE HOSPEDAJE", "HOSPEDAJE"),
        item("TIPO DE EXPORTACION 12 - EXP. TEMPORAL A EXP. DEFINITIVA", "TIPO 12")};
    // From the change date type 07 gets its own entry, so the list has seven entries instead of
    // six and every later index shifts by one; Claves_Lista rebuilds this same list to map a combo
    // index back to its key.
    if (Lista_Nueva()) {
        items << item("TIPO DE EXPORTACION 07 - EXPORTACION DE SERVICIO", "TIPO 07")
              << item("TIPO DE EXPORTACION SIN DETALLE(09, 10 y 11 )", "SIN DETALLE");
    } else {
        items << item("TIPO DE EXPORTACION SIN DETALLE(07, 09, 10 y 11 )", "SIN DETALLE");
    }
    // TURISTA always closes the list: index 6 on the new list, index 5 on the old one.
    items << item("TIPO DE EXPORTACION 13 - RELACION TURISTAS", "TURISTA");
    return items;
}

} // namespace

// Only a title bar is requested (CustomizeWindowHint with WindowTitleHint), so the window has no
// close button and is left through Salir or reject.
FrmImportar::FrmImportar(ContextoExp& contexto, Recarga recarga, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto),
      recarga_(std::move(recarga))
{
    setObjectName(QStringLiteral("FrmImportar"));
    setWindowTitle(Titulo);

    const auto marco = [this](const char* nombre, const QString& titulo) {
        auto* nuevo = new QGroupBox(titulo, this);
        nuevo->setObjectName(QLatin1String(nombre));
        return nuevo;
    };
    const auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, padre);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    // Buttons never become the default button, so Enter in the type or drive list does not start
    // an import.
    const auto boton = [this](const char* nombre, const QString& titulo) {
        auto* nuevo = new QPushButton(titulo, this);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setAutoDefault(false);
        return nuevo;
    };

    Frame4_ = marco("Frame4", QStringLiteral("Seleccione el tipo de importación:"));
    cmbImportacionEXP_ = new QComboBox(Frame4_);
    cmbImportacionEXP_->setObjectName(QStringLiteral("cmbImportacionEXP"));
    // The frame's caption is the list's own prompt.
    ui::nameByFrame(*cmbImportacionEXP_);
    auto* tipos = new QVBoxLayout(Frame4_);
    // Narrow side margins: the longest type names need the frame's width.
    tipos->setContentsMargins(4, tipos->contentsMargins().top(), 4, tipos->contentsMargins().bottom());
    tipos->addWidget(cmbImportacionEXP_);

    auto* Frame2 = marco("Frame2", QString());
    auto* Label1 = etiqueta(
        Frame2, "Label1",
        QStringLiteral("Seleccione la unidad y el directorio desde el que se desea importar la información :"));
    Label1->setWordWrap(true);
    // The drive list under the prompt that names it, tied to it: a reader
    // names a list by its label alone.
    Drive1_ = new QComboBox(Frame2);
    Drive1_->setObjectName(QStringLiteral("Drive1"));
    ui::tieLabel(*Label1, *Drive1_);
    auto* unidad = new QVBoxLayout(Frame2);
    unidad->addWidget(Label1);
    unidad->addWidget(Drive1_);

    auto* Frame1 = marco("Frame1", QStringLiteral("Directorio :"));
    // The frame's caption names the folder list.
    DirDirectorio_ = new controls::FolderTree(Frame1);
    DirDirectorio_->setObjectName(QStringLiteral("DirDirectorio"));
    ui::nameByFrame(*DirDirectorio_);
    DirDirectorio_->setHeaderHidden(true);
    DirDirectorio_->setIndentation(12);
    File1_ = new QListWidget(Frame1);
    File1_->setObjectName(QStringLiteral("File1"));
    // The list only displays the files matching patron_; Aceptar searches the file by name in
    // carpeta_, never by a selection made here.
    File1_->setEnabled(false);
    // The file list shows an import file's whole name: a RUC and a period
    // (17 digits) and the widest extension of any kind, in either case.
    int nombre = 0;
    // Measures 17 zeros followed by each kind's extension in upper case, e.g.
    // "00000000000000000.DU1"; the widest sets the minimum, plus the frame, the scroll bar, the
    // spacing and a small margin.
    for (const Tipo& tipo : Tipos)
        nombre = qMax(nombre, File1_->fontMetrics().horizontalAdvance(QString(17, QLatin1Char('0'))
                                                                         + QString::fromLatin1(tipo.extension).toUpper()));
    File1_->setMinimumWidth(nombre + 2 * File1_->frameWidth() + File1_->verticalScrollBar()->sizeHint().width()
                            + 4 * File1_->spacing() + 8);
    auto* carpetas = new QHBoxLayout(Frame1);
    carpetas->addWidget(DirDirectorio_, 3);
    carpetas->addWidget(File1_, 2);

    auto* Frame3 = marco("Frame3", QStringLiteral("Resultados de la Importación"));
    lblTransferidos_ = etiqueta(Frame3, "lblTransferidos", CeroTransferidos);
    lblRechazados_ = etiqueta(Frame3, "lblRechazados", CeroRechazados);
    auto* cuentas = new QVBoxLayout(Frame3);
    cuentas->addWidget(lblTransferidos_);
    cuentas->addWidget(lblRechazados_);

    cmdTransferir_ = boton("cmdTransferir", QStringLiteral("&Aceptar"));
    cmCancelar_ = boton("cmCancelar", QStringLiteral("&Salir"));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdTransferir_);
    pie->addWidget(cmCancelar_);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame4_);
    ventana->addWidget(Frame2);
    ventana->addWidget(Frame1, 1);
    ventana->addWidget(Frame3);
    ventana->addLayout(pie);
    // Window size fixed from twips; Form_Load shortens the height further in DUA mode, where the
    // type frame is hidden.
    setFixedSize(6150 / TwipsPorPixel, 6450 / TwipsPorPixel);

    // Every handler except Salir runs through ModGen01::Protegido, given the shared transaction
    // flag and the window title.
    const auto protegido = [this](const std::function<void()>& manejador) {
        ModGen01::Protegido(contexto_.EnTransaccion, Titulo, manejador);
    };
    connect(cmbImportacionEXP_, &QComboBox::currentIndexChanged, this,
            [this, protegido] { protegido([this] { cmbImportacionEXP_Click(); }); });
    connect(Drive1_, &QComboBox::activated, this, [this, protegido] { protegido([this] { Drive1_Change(); }); });
    // itemActivated covers both a double click and Enter on a folder; a null item is ignored.
    connect(DirDirectorio_, &QTreeWidget::itemActivated, this, [this, protegido](QTreeWidgetItem* item) {
        if (item)
            protegido([this, item] { Abre_Carpeta(ListaCarpetas::Carpeta_De(*item)); });
    });
    connect(cmdTransferir_, &QPushButton::clicked, this,
            [this, protegido] { protegido([this] { cmdTransferir_Click(); }); });
    connect(cmCancelar_, &QPushButton::clicked, this, [this] { cmCancelar_Click(); });
    auto* ayuda = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(ayuda, &QShortcut::activated, this, [this] { ModFuncionesGenerales::Abre_Ayuda(contexto_.ArchivoAyuda); });
}

// sAccion is set before construction because Form_Load reads it to pick the mode. The reload
// callback maps the list a run changed to the matching load method of the declaration window,
// which is held by reference and must outlive this modal call.
void FrmImportar::Importa(ContextoExp& contexto, frm463& declaracion, const QString& tipo)
{
    contexto.sAccion = tipo;
    FrmImportar ventana(
        contexto,
        [&declaracion](ImportacionExp::Lista lista) {
            switch (lista) {
            case ImportacionExp::Lista::DUA: declaracion.Carga_DUA(); break;
            case ImportacionExp::Lista::Exporta: declaracion.Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA")); break;
            case ImportacionExp::Lista::RT: declaracion.Carga_RT(); break;
            }
        },
        &declaracion);
    ventana.Form_Load();
    ui::showModal(ventana);
}

// ---- Opening ----

void FrmImportar::Form_Load()
{
    // The lists start on the installation folder.
    const QString inicio = QDir::cleanPath(QDir(contexto_.RutaSistema).absolutePath());
    // Estado_Carpeta returning 0 is taken as usable; otherwise the folder and drive lists start at
    // the root of the file system.
    carpeta_ = ListaCarpetas::Estado_Carpeta(inicio) == 0 ? inicio : QDir::rootPath();
    ListaCarpetas::Arma_Unidades(*Drive1_);
    ListaCarpetas::Selecciona_Unidad(*Drive1_, ListaCarpetas::Unidad_De(carpeta_));
    ListaCarpetas::Muestra_Carpeta(*DirDirectorio_, carpeta_);

    // Run state reset to its defaults, so an opening never starts with a run marked in progress.
    estado_ = {};
    // Example: RUC 20123456789 and period 201801 give the stem "20123456789201801", the 17 digits
    // the file list is sized for.
    stem_ = contexto_.sRuc + contexto_.sPeriodo;
    // DUA mode: the type frame is hidden and disabled, the window is shortened, and the pattern
    // and help context are those of the DUA row in Tipos.
    if (contexto_.sAccion.toUpper() == ClaveDUA) {
        cmbImportacionEXP_->setEnabled(false);
        Frame4_->setEnabled(false);
        Frame4_->hide();
        setFixedHeight(6315 / TwipsPorPixel);
        patron_ = stem_ + QStringLiteral(".dua");
        helpContextId_ = 1023;
    } else {
        helpContextId_ = AyudaVentana;
        // Without the blocker, filling and resetting the list would fire cmbImportacionEXP_Click
        // and write a key into sAccion before the user has chosen one.
        const QSignalBlocker bloqueo(cmbImportacionEXP_);
        cmbImportacionEXP_->clear();
        for (const auto& [texto, clave] : Items_Lista())
            cmbImportacionEXP_->addItem(texto, clave);
        // Index -1 means no type chosen; cmdTransferir_Click refuses to run until the user picks
        // one.
        cmbImportacionEXP_->setCurrentIndex(-1);
        // Nothing is listed before a type is chosen.
        patron_.clear();
    }
    Muestra_Archivos();
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget(), *this);
}

// Built from the same date check as the list itself, so index i of cmbImportacionEXP_ maps to
// claves[i].
QStringList FrmImportar::Claves_Lista()
{
    QStringList claves;
    for (const auto& item : Items_Lista())
        claves << item.second;
    return claves;
}

// Keys compare exactly, so "DUA" and "DUA1" build different imports; each factory returns a new
// import bound to the given context, and a key outside these eight yields an empty function, which
// cmdTransferir_Click skips.
FrmImportar::Fabrica FrmImportar::Fabrica_De(const QString& clave)
{
    using ImportacionExp::Importacion;
    if (clave == ClaveDUA)
        return [](ContextoExp& contexto) -> std::unique_ptr<Importacion> {
            return std::make_unique<ImportacionDUA::Transferencia>(contexto);
        };
    if (clave == QLatin1String("SIN DETALLE"))
        return [](ContextoExp& contexto) -> std::unique_ptr<Importacion> {
            return std::make_unique<ImportacionExportaciones::Transferencia_Exp_SIN_DETALLE>(contexto);
        };
    if (clave == QLatin1String("DUA1"))
        return [](ContextoExp& contexto) -> std::unique_ptr<Importacion> {
            return std::make_unique<ImportacionExportaciones::Transferencia_EXP_DUA>(contexto);
        };
    if (clave == QLatin1String("TIPO 12"))
        return [](ContextoExp& contexto) -> std::unique_ptr<Importacion> {
            return std::make_unique<ImportacionExportaciones::Transferencia_EXP_Tipo12>(contexto);
        };
    if (clave == QLatin1String("SWAP"))
        return [](ContextoExp& contexto) -> std::unique_ptr<Importacion> {
            return std::make_unique<ImportacionSWP::Transferencia_EXP_SWAP>(contexto);
        };
    if (clave == QLatin1String("TIPO 07"))
        return [](ContextoExp& contexto) -> std::unique_ptr<Importacion> {
            return std::make_unique<ImportacionServicios::Transferencia_EXP_Tipo07>(contexto);
        };
    if (clave == QLatin1String("HOSPEDAJE"))
        return [](ContextoExp& contexto) -> std::unique_ptr<Importacion> {
            return std::make_unique<ImportacionHospedaje::Transferencia_EXP_Hospedaje>(contexto);
        };
    if (clave == QLatin1String("TURISTA"))
        return [](ContextoExp& contexto) -> std::unique_ptr<Importacion> {
            return std::make_unique<ImportacionTuristas::Transferencia_TURISTA>(contexto);
        };
    // The kinds not built yet run nothing.
    return {};
}

// ---- Type, folder and files ----

void FrmImportar::cmbImportacionEXP_Click()
{
    const QStringList claves = Claves_Lista();
    const int indice = cmbImportacionEXP_->currentIndex();
    // Index -1 (the reset after a run, or a cleared list) changes neither sAccion nor the pattern;
    // only the counters go back to zero.
    if (indice >= 0 && indice < claves.size()) {
        const Tipo* tipo = Tipo_De(claves[indice]);
        // sAccion carries the choice to cmdTransferir_Click. Example on either list: index 2 is
        // "HOSPEDAJE", giving the pattern stem_ + ".hos" and help context 1025.
        contexto_.sAccion = claves[indice];
        patron_ = stem_ + QLatin1String(tipo->extension);
        helpContextId_ = tipo->ayuda;
        Muestra_Archivos();
    }
    Etiquetas(CeroTransferidos, CeroRechazados);
}

void FrmImportar::Drive1_Change()
{
    const QString unidad = Drive1_->currentText();
    // A non-zero state means the volume cannot be used; the folder and file lists stay where they
    // were.
    if (ListaCarpetas::Estado_Unidad(unidad) != 0) {
        // A volume that went away: the list only loses its choice.
        Drive1_->setCurrentIndex(-1);
        return;
    }
    DirDirectorio_Change(unidad);
}

void FrmImportar::Abre_Carpeta(const QString& carpeta)
{
    // Opening the current folder again, or one that cannot be used, changes nothing and spares a
    // reload of the tree and the file list.
    if (carpeta == carpeta_ || ListaCarpetas::Estado_Carpeta(carpeta) != 0)
        return;
    DirDirectorio_Change(carpeta);
    // The drive list follows the opened folder, which may lie on another volume than the one
    // chosen before.
    ListaCarpetas::Selecciona_Unidad(*Drive1_, ListaCarpetas::Unidad_De(carpeta_));
}

void FrmImportar::DirDirectorio_Change(const QString& carpeta)
{
    // Normalized absolute path, so the equality test in Abre_Carpeta holds for paths written with
    // "..", "." or a trailing separator.
    carpeta_ = QDir::cleanPath(QDir(carpeta).absolutePath());
    ListaCarpetas::Muestra_Carpeta(*DirDirectorio_, carpeta_);
    Muestra_Archivos();
}

void FrmImportar::Muestra_Archivos()
{
    ListaCarpetas::Muestra_Archivos(*File1_, carpeta_, patron_);
}

// ---- Aceptar and Salir ----

void FrmImportar::cmdTransferir_Click()
{
    // Each press starts without a log, whatever a previous run left in the state.
    estado_.bLogIniciado = false;
    // A choice is required only while the type list is in use; in DUA mode the list is disabled
    // and sAccion was already set by Importa.
    if (cmbImportacionEXP_->isEnabled() && cmbImportacionEXP_->currentIndex() < 0) {
        ModGen01::Mensaje_Error(QStringLiteral("Debe seleccionar el tipo de importación que desea procesar."),
                                QStringLiteral("Error"));
        return;
    }
    const QString clave = contexto_.sAccion.toUpper();
    if (const Tipo* tipo = Tipo_De(clave)) {
        // Example: with the stem above and key "DUA1", the file searched is
        // "20123456789201801.du1"; when it is not found, the message shows and the method returns
        // before the list is reset or the controls touched.
        if (ModImportacion::Busca_Archivo(carpeta_, stem_ + QLatin1String(tipo->extension)).isEmpty()) {
            ui::MsgBox(QString::fromUtf8(tipo->faltaArchivo), ui::Buttons::Ok, ui::Icon::Critical, Titulo);
            return;
        }
        // Set before the import is built, so the run's error report carries this kind's title.
        contexto_.sTituloErrores = QString::fromUtf8(tipo->tituloErrores);
        if (const Fabrica fabrica = Fabrica_De(clave)) {
            // The import is owned here and destroyed when this block ends, after Ejecuta has
            // returned.
            const std::unique_ptr<ImportacionExp::Importacion> importacion = fabrica(contexto_);
            Ejecuta(*importacion);
        }
    }
    // After a run from the type list, the list goes back to no choice and F1 to the window's help;
    // in DUA mode both stay as they are.
    if (cmbImportacionEXP_->isEnabled()) {
        cmbImportacionEXP_->setCurrentIndex(-1);
        helpContextId_ = AyudaVentana;
    }
    // Controls are re-enabled on every path that reaches here, including an unknown key that ran
    // nothing.
    Habilita(true);
}

void FrmImportar::Ejecuta(ImportacionExp::Importacion& importacion)
{
    // The callbacks the run uses to reach the window; avance processes pending events so the
    // labels repaint and clicks are handled during a long run, which is why reject checks
    // bEnProceso.
    ImportacionExp::Ventana ventana;
    ventana.habilita = [this](bool habilitado) { Habilita(habilitado); };
    ventana.etiquetas = [this](const QString& transferidos, const QString& rechazados) {
        Etiquetas(transferidos, rechazados);
    };
    ventana.avance = [] { QCoreApplication::processEvents(); };
    ventana.recarga = [this](ImportacionExp::Lista lista) {
        // recarga_ may be an empty function, in which case nothing is reloaded.
        if (recarga_)
            recarga_(lista);
    };
    ImportacionExp::Ejecuta(contexto_, importacion, carpeta_, estado_, ventana);
}

void FrmImportar::Habilita(bool habilitado)
{
    // Only the folder tree and the two buttons are locked; the type list and the drive list keep
    // their state.
    for (QWidget* control : std::initializer_list<QWidget*>{DirDirectorio_, cmdTransferir_, cmCancelar_})
        control->setEnabled(habilitado);
}

void FrmImportar::Etiquetas(const QString& transferidos, const QString& rechazados)
{
    lblTransferidos_->setText(transferidos);
    lblRechazados_->setText(rechazados);
}

void FrmImportar::cmCancelar_Click()
{
    // Calls the base directly, so this button is not held by the run check in reject; during a run
    // it is kept from clicks only while Habilita has disabled it.
    QDialog::reject();
}

// Reached by Escape among other ways; while the run flag is set the request is dropped.
void FrmImportar::reject()
{
    // Escape does not close the window in the middle of a run.
    if (!estado_.bEnProceso)
        QDialog::reject();
}
