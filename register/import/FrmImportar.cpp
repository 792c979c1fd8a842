/*
 * Loads vouchers or payment means from a text file into the work tables for a chosen declarant and
 * period. Form_Load fills the RUC combo, empties the temp tables and points the drive combo, the
 * folder tree and the file list at the program's folder. Choosing a RUC, a period, a drive or a
 * folder rebuilds patron_, the expected file name, and relists the files of carpetaArchivos_.
 * carpeta_ is the folder opened in the tree, while carpetaArchivos_ is the folder being listed; a
 * single click moves only carpetaArchivos_. Aceptar checks the inputs, records them in the context
 * and runs the import through CorridaVentana, which disables the window while it runs.
 */
#include "FrmImportar.h"

#include "controls/FolderTree.h"
#include "CorridaVentana.h"
#include "ImportaCyV.h"
#include "ImportaFormaPago.h"
#include "ListaCarpetas.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModImporta.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "mod_Combo.h"
#include "ui/ControlNames.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;

// Messages shared by the period checks and by the drive and folder errors.
const QString PeriodoNoValido = QStringLiteral("El periodo no es válido.");
const QString Reintente = QStringLiteral("Intente nuevamente por favor.");

using ListaCarpetas::Estado_Carpeta;
using ListaCarpetas::Estado_Unidad;
using ListaCarpetas::NoDisponible;
using ListaCarpetas::RutaNoEncontrada;
using ListaCarpetas::SinPermiso;
using ListaCarpetas::Unidad_De;

// Adds a trailing slash when there is none: "C:/datos" becomes "C:/datos/", and "/" stays as it
// is.
QString Con_Barra(const QString& carpeta)
{
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

} // namespace

FrmImportar::FrmImportar(ContextoCyV& contexto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto)
{
    setObjectName(QStringLiteral("FrmImportar"));
    setWindowTitle(QStringLiteral("Carga de Comprobantes"));

    const auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, this);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    const auto boton = [this](const char* nombre, const QString& titulo) {
        auto* nuevo = new QPushButton(titulo, this);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setAutoDefault(false);
        return nuevo;
    };

    auto* Label1_1 = etiqueta("Label1_1", QStringLiteral("Seleccione el RUC para el que desea importar la información :"));
    CmbRuc_ = new QComboBox(this);
    CmbRuc_->setObjectName(QStringLiteral("CmbRuc"));
    auto* Label2 = etiqueta("Label2", QStringLiteral("Ingrese el periodo tributario (mm/aaaa) :"));
    MkePeriodo_ = new QLineEdit(this);
    MkePeriodo_->setObjectName(QStringLiteral("MkePeriodo"));
    // Each '9' is an optional digit, so unfilled positions show '_' in displayText; the checks
    // below test for it.
    MkePeriodo_->setInputMask(QStringLiteral("99/9999;_"));
    MkePeriodo_->setFixedWidth(1200 / TwipsPorPixel);
    // Key presses on the period box are filtered by eventFilter and MkePeriodo_KeyPress.
    MkePeriodo_->installEventFilter(this);
    auto* Label3 = etiqueta(
        "Label3", QStringLiteral("Seleccione la unidad y el directorio desde el que desea importar la información :"));
    Label3->setWordWrap(true);
    auto* Label4 = etiqueta("Label4", QStringLiteral("Unidades de Disco :"));
    DrvLst_ = new QComboBox(this);
    DrvLst_->setObjectName(QStringLiteral("DrvLst"));
    auto* Label5 = etiqueta("Label5", QStringLiteral("Directorios :"));
    TxtPath_ = new QLineEdit(this);
    TxtPath_->setObjectName(QStringLiteral("TxtPath"));
    TxtPath_->setReadOnly(true);
    DirList_ = new controls::FolderTree(this);
    DirList_->setObjectName(QStringLiteral("DirList"));
    DirList_->setHeaderHidden(true);
    DirList_->setIndentation(12);
    auto* Label1_0 = etiqueta("Label1_0", QStringLiteral("&Archivos a Importar :"));
    flListaFiles_ = new QListWidget(this);
    flListaFiles_->setObjectName(QStringLiteral("flListaFiles"));
    // The list is disabled; it only shows the files that match patron_.
    flListaFiles_->setEnabled(false);
    Label1_0->setBuddy(flListaFiles_);
    ui::tieLabels({{Label1_1, CmbRuc_}, {Label2, MkePeriodo_}, {Label4, DrvLst_}, {Label5, TxtPath_}});
    // The folder tree is where the directory the instruction asks for is chosen.
    ui::nameByCaptions(*DirList_, {Label3->text()});
    ui::tieLabel(*Label1_0, *flListaFiles_);
    lblTransferidos_ = etiqueta("lblTransferidos", QStringLiteral("0          Reg. Transferidos"));
    lblRechazados_ = etiqueta("lblRechazados", QStringLiteral("0          Reg. Rechazados"));
    CmdGrabar_ = boton("CmdGrabar", QStringLiteral("&Aceptar"));
    CmdCancelar_ = boton("CmdCancelar", QStringLiteral("&Salir"));

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(Label2);
    periodo->addWidget(MkePeriodo_);
    periodo->addStretch();
    auto* carpetas = new QGridLayout;
    carpetas->addWidget(Label4, 0, 0);
    carpetas->addWidget(Label5, 0, 1);
    carpetas->addWidget(DrvLst_, 1, 0, Qt::AlignTop);
    carpetas->addWidget(TxtPath_, 1, 1);
    carpetas->addWidget(Label1_0, 2, 0);
    carpetas->addWidget(DirList_, 2, 1, 3, 1);
    carpetas->addWidget(flListaFiles_, 3, 0);
    carpetas->setColumnStretch(0, 1);
    carpetas->setColumnStretch(1, 1);
    carpetas->setRowStretch(3, 1);
    auto* cuentas = new QVBoxLayout;
    cuentas->addWidget(lblTransferidos_);
    cuentas->addWidget(lblRechazados_);
    auto* pie = new QHBoxLayout;
    pie->addLayout(cuentas);
    pie->addStretch();
    pie->addWidget(CmdGrabar_);
    pie->addWidget(CmdCancelar_);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Label1_1);
    ventana->addWidget(CmbRuc_);
    ventana->addLayout(periodo);
    ventana->addWidget(Label3);
    ventana->addLayout(carpetas, 1);
    ventana->addLayout(pie);
    // The window size is fixed in twips and converted to pixels.
    setFixedSize(7200 / TwipsPorPixel, 6600 / TwipsPorPixel);

    const auto protegido = [this](void (FrmImportar::*manejador)()) {
        return [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); };
    };
    // activated fires only on the user's choice, so setCurrentIndex(-1) in Carga_Contribuyentes
    // does not trigger the handler.
    connect(CmbRuc_, &QComboBox::activated, this, protegido(&FrmImportar::CmbRuc_Click));
    // textChanged fires on every keystroke, so the file pattern follows the period as it is typed.
    connect(MkePeriodo_, &QLineEdit::textChanged, this, protegido(&FrmImportar::MkePeriodo_Change));
    connect(DrvLst_, &QComboBox::currentIndexChanged, this, protegido(&FrmImportar::DrvLst_Change));
    // Activation (a double click or Enter) opens a folder. A single click, connected next, only
    // changes which folder is listed.
    connect(DirList_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        ModCyV::Protegido(contexto_, [this, item] { DirList_Activado(item); });
    });
    connect(DirList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ModCyV::Protegido(contexto_, [this, item] { DirList_Click(item); });
    });
    connect(CmdGrabar_, &QPushButton::clicked, this, protegido(&FrmImportar::CmdGrabar_Click));
    connect(CmdCancelar_, &QPushButton::clicked, this, protegido(&FrmImportar::CmdCancelar_Click));

    auto* ayuda = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens the help file named in the context.
    connect(ayuda, &QShortcut::activated, this, [this] { ModFuncionesGenerales::Abre_Ayuda(contexto_.ArchivoAyuda); });
}

// ---- Opening ----

void FrmImportar::Form_Load()
{
    {
        // The wait cursor lasts only for this block, which covers the declarant query and the
        // clearing of the temp tables.
        const ModFuncionesGenerales::CursorEspera espera;
        Carga_Contribuyentes();
        mod_Combo::Ajusta_Ancho_Combo(*this, *CmbRuc_);
        // The temp tables are emptied when the window opens, so no earlier run's rows remain.
        ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM TMPCAR"));
        ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM TMPCARDET"));
        const QString& tipo = contexto_.sTipoImporta;
        if (tipo == QLatin1String("C") || tipo == QLatin1String("V") || tipo == QLatin1String("F")) {
            setWindowTitle(ModImporta::Titulo_Carga(tipo));
            // An import kind other than C, V or F keeps the default title and help context.
            helpContextId_ = tipo == QLatin1String("C") ? 1003 : tipo == QLatin1String("V") ? 1004 : 1005;
        }
    }
    // The lists start on the program's folder; the file list keeps its
    // first pattern and TxtPath stays empty until the folder changes.
    const QString inicio = QDir::cleanPath(QDir(contexto_.RutaSistema).absolutePath());
    Arma_Unidades();
    // If the program's folder cannot be read, the lists start at the root path instead.
    const QString carpeta = Estado_Carpeta(inicio) == 0 ? inicio : QDir::rootPath();
    carpeta_ = carpeta;
    carpetaArchivos_ = carpeta;
    Muestra_Carpeta(carpeta);
    Selecciona_Unidad(Unidad_De(carpeta));
    Actualiza_Archivos();
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget(), *this);
}

void FrmImportar::Carga_Contribuyentes()
{
    CmbRuc_->clear();
    const SentenciaSQL declarantes = ModCyV::Get_SQL_Declarantes(contexto_);
    const db::Recordset filas = contexto_.Conexion.query(declarantes.texto, declarantes.parametros);
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        const QString ruc = db::Recordset::textOf(filas.valueAt(fila, 0)).left(11).trimmed();
        const QString nombre = db::Recordset::textOf(filas.valueAt(fila, 1));
        // Item layout: the RUC, 5 blanks, the name, then 10 blanks. For an 11-character RUC,
        // CmdGrabar_Click reads the name from position 16, and trimmed drops the trailing blanks.
        CmbRuc_->addItem(ruc + QString(5, QLatin1Char(' ')) + nombre + QString(10, QLatin1Char(' ')));
    }
    CmbRuc_->setCurrentIndex(-1);
}

// ---- Declarant and period ----

void FrmImportar::CmbRuc_Click()
{
    // Picking a RUC resizes the combo, moves focus to the period and rebuilds the file pattern.
    mod_Combo::Ajusta_Ancho_Combo(*this, *CmbRuc_);
    MkePeriodo_->setFocus();
    ArchivoCYV();
}

bool FrmImportar::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == MkePeriodo_ && evento->type() == QEvent::KeyPress) {
        // Translates the key into a character code: 13 for Enter, 8 for Backspace, or the printed
        // character.
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int codigo = 0;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            codigo = 13;
        else if (tecla->key() == Qt::Key_Backspace)
            codigo = 8;
        else if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint())
            codigo = tecla->text().at(0).unicode();
        // Keys without a character (arrows, Delete, Tab) go their way.
        if (codigo == 0)
            return QDialog::eventFilter(objeto, evento);
        // MkePeriodo_KeyPress may set the code to 0. For example, 'a' arrives as 97 and is zeroed,
        // while '5' arrives as 53 and is kept.
        MkePeriodo_KeyPress(codigo);
        // Returning true swallows the key. That happens for a zeroed character and for Enter,
        // which has already moved focus on, so only digits and Backspace reach the box.
        return codigo == 0 || codigo == 13;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Enter moves on; only digits and Backspace reach the box.
void FrmImportar::MkePeriodo_KeyPress(int& tecla)
{
    if (tecla == 13) {
        ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
        tecla = 0;
        return;
    }
    // Backspace passes. Any other code outside '0' to '9' is zeroed and so never reaches the box.
    if (tecla != 8 && (tecla < '0' || tecla > '9'))
        tecla = 0;
}

void FrmImportar::MkePeriodo_Change()
{
    // While the period is unfinished the pattern is still rebuilt. A complete but invalid period
    // shows the message and keeps the previous pattern.
    if (!MkePeriodo_->displayText().contains(QLatin1Char('_')) && !ValidaPeriodo())
        return;
    ArchivoCYV();
}

bool FrmImportar::ValidaPeriodo()
{
    const QString texto = MkePeriodo_->displayText();
    // An unfinished period fails silently here; CmdGrabar_Click shows its own message for that
    // case before calling this.
    if (texto.contains(QLatin1Char('_')))
        return false;
    // "03/2024" becomes "202403". Both values are six-digit strings, so string order matches
    // numeric order: periods after the current month or before 198001 are refused.
    const QString periodo = texto.right(4) + texto.left(2);
    const QString actual = sysclock::today().toString(QStringLiteral("yyyyMMdd")).left(6);
    const int mes = texto.left(2).toInt();
    if (periodo > actual || periodo < QLatin1String("198001") || mes < 1 || mes > 12) {
        ModGen01::Mensaje_Error(PeriodoNoValido, windowTitle());
        MkePeriodo_->setFocus();
        return false;
    }
    return true;
}

void FrmImportar::ArchivoCYV()
{
    const QString periodo = MkePeriodo_->displayText();
    // Built from the import kind, the RUC, the year and the month. Kind "C" with period "03/2024"
    // gives "C", then the RUC, then "202403.TXT". With no RUC chosen, currentText is empty and the
    // RUC part is left out.
    patron_ = contexto_.sTipoImporta + CmbRuc_->currentText().left(11).trimmed() + periodo.right(4) + periodo.left(2)
              + QStringLiteral(".TXT");
    // Resets the listed folder to the opened one, so a folder that was only clicked stops being
    // listed.
    carpetaArchivos_ = carpeta_;
    Actualiza_Archivos();
}

void FrmImportar::Actualiza_Archivos()
{
    ListaCarpetas::Muestra_Archivos(*flListaFiles_, carpetaArchivos_, patron_);
}

// ---- Volume and folder ----

void FrmImportar::Arma_Unidades()
{
    ListaCarpetas::Arma_Unidades(*DrvLst_);
}

// Shows the volume in DrvLst without changing the folder.
void FrmImportar::Selecciona_Unidad(const QString& unidad)
{
    ListaCarpetas::Selecciona_Unidad(*DrvLst_, unidad);
}

void FrmImportar::DrvLst_Change()
{
    const QString unidad = DrvLst_->currentText();
    // The drive is checked first and the folder only if the drive is usable. Either nonzero code
    // stops the change.
    int error = Estado_Unidad(unidad);
    if (error == 0)
        error = DirList_Path(unidad);
    if (error != 0) {
        Mensaje_Unidad(error, unidad);
        // After an error the combo goes back to the drive of the folder still open, so the combo
        // and the tree stay in step.
        Selecciona_Unidad(Unidad_De(carpeta_));
        return;
    }
    ArchivoCYV();
}

void FrmImportar::Mensaje_Unidad(int numero, const QString& unidad)
{
    const QString salto = QStringLiteral("\n");
    // SinPermiso, NoDisponible and RutaNoEncontrada each get their own text; any other code is
    // shown as a technical error with its number.
    switch (numero) {
    case SinPermiso:
        ModGen01::Mensaje_Error(QStringLiteral("El disquete ") + unidad + QStringLiteral(" esta protegido contra escritura. ")
                                    + salto + QStringLiteral("Verifique la correcta disposición del disquete.") + salto
                                    + Reintente,
                                windowTitle());
        break;
    case NoDisponible:
        ModGen01::Mensaje_Error(QStringLiteral("Driver ") + unidad + QStringLiteral(" seleccionado no esta disponible.")
                                    + salto + QStringLiteral("Esta seleccionando un driver que no existe.") + salto
                                    + Reintente,
                                windowTitle());
        break;
    case RutaNoEncontrada:
        ModGen01::Mensaje_Error(QStringLiteral("Ruta de Directorio no encontrado en Driver:") + unidad + salto
                                    + QStringLiteral("Verifique el correcto colocado del disquete.") + salto + Reintente,
                                windowTitle());
        break;
    default:
        ModGen01::Muestra_Error_Tecnico(QString::number(numero),
                                        QStringLiteral("Error de acceso a la ruta o el archivo"), windowTitle());
        break;
    }
}

int FrmImportar::DirList_Path(const QString& carpeta)
{
    // The path is cleaned and made absolute before it is checked. On a nonzero code carpeta_ and
    // the tree are left unchanged.
    const QString ruta = QDir::cleanPath(QDir(carpeta).absolutePath());
    if (const int error = Estado_Carpeta(ruta); error != 0)
        return error;
    carpeta_ = ruta;
    Muestra_Carpeta(ruta);
    // DirList_Change updates TxtPath and rebuilds the pattern, which also makes the new folder the
    // listed one.
    DirList_Change();
    return 0;
}

// The folder's chain from the root, open, and its subfolders below it.
void FrmImportar::Muestra_Carpeta(const QString& carpeta)
{
    ListaCarpetas::Muestra_Carpeta(*DirList_, carpeta);
}

void FrmImportar::DirList_Change()
{
    TxtPath_->setText(Con_Barra(carpeta_));
    ArchivoCYV();
}

// A double click or Enter opens the folder; one that cannot be read gives
// the message of its condition and the folder stays.
void FrmImportar::DirList_Activado(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString ruta = ListaCarpetas::Carpeta_De(*item);
    // Activating the folder that is already open does nothing.
    if (ruta == carpeta_)
        return;
    if (const int error = DirList_Path(ruta); error != 0) {
        Mensaje_Unidad(error, Unidad_De(ruta));
        return;
    }
    // The opened folder may be on another drive, so the drive combo is moved to match it.
    Selecciona_Unidad(Unidad_De(carpeta_));
}

void FrmImportar::DirList_Click(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString ruta = ListaCarpetas::Carpeta_De(*item);
    // A click changes only TxtPath and the listed folder. carpeta_ and the tree stay as they were
    // until a folder is activated.
    TxtPath_->setText(Con_Barra(ruta));
    carpetaArchivos_ = ruta;
    Actualiza_Archivos();
}

// ---- Aceptar and Salir ----

void FrmImportar::CmdGrabar_Click()
{
    // With no item chosen the text is empty, so sRucCarga is empty and the first check refuses the
    // import.
    const QString item = CmbRuc_->currentIndex() < 0 ? QString() : CmbRuc_->currentText();
    const QString sRucCarga = item.left(11).trimmed();
    // Position 16 is the start of the name for an 11-character RUC, given the 5-blank layout built
    // in Carga_Contribuyentes.
    const QString sNombreCarga = item.mid(16).trimmed();
    const QString periodo = MkePeriodo_->displayText();
    const QString sPeriodoCarga = periodo.right(4) + periodo.left(2);

    if (sRucCarga.isEmpty()) {
        ModGen01::Mensaje_Error(QStringLiteral("Seleccione el RUC."), windowTitle());
        CmbRuc_->setFocus();
        return;
    }
    if (periodo.contains(QLatin1Char('_'))) {
        ModGen01::Mensaje_Error(PeriodoNoValido, windowTitle());
        MkePeriodo_->setFocus();
        return;
    }
    if (!ValidaPeriodo())
        return;

    // The run works on what was chosen now, whatever the controls show later.
    const QString carpeta = carpetaArchivos_;
    // The RUC, name and period are published in the shared context before the run starts.
    contexto_.sRucImporta = sRucCarga;
    contexto_.sNombreImporta = sNombreCarga;
    contexto_.sPeriodoImporta = sPeriodoCarga;
    // Lives until this method returns, which covers the whole run below.
    const ModImporta::Contexto_Carga importado(contexto_, sRucCarga, sPeriodoCarga);
    CorridaVentana::Ejecuta(
        [this](bool habilitado) {
            // While the run has the window disabled, enProceso_ makes reject() ignore Escape.
            enProceso_ = !habilitado;
            Habilita(habilitado);
        },
        [&] {
            // The temp tables are cleared again before every run. TMP_REFERENCIA is emptied only
            // for voucher imports, not for payment means.
            ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM TMPCAR"));
            ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM TMPCARDET"));
            if (contexto_.sTipoImporta == QLatin1String("F")) {
                Transferencia_Forma_de_pago(carpeta);
            } else {
                ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM TMP_REFERENCIA"));
                Transferencia_Comprobantes(carpeta);
            }
            return true;
        });
}

namespace {

// Runs an import with the window's two labels following its counts.
template <typename Carga>
void conCuentas(Carga& carga, QLabel* transferidos, QLabel* rechazados, const std::function<void()>& corrida)
{
    const auto muestraCuentas = [&] {
        // An empty count text is skipped, so the label keeps its last value.
        if (!carga.lblTransferidos().isEmpty())
            transferidos->setText(carga.lblTransferidos());
        if (!carga.lblRechazados().isEmpty())
            rechazados->setText(carga.lblRechazados());
    };
    // Called back as the import advances. It refreshes the counts and processes pending events so
    // the labels repaint during the run.
    carga.setAvance([&] {
        muestraCuentas();
        QCoreApplication::processEvents();
    });
    corrida();
    // One last refresh after the run, so the labels show the final counts.
    muestraCuentas();
}

} // namespace

void FrmImportar::Transferencia_Comprobantes(const QString& carpeta)
{
    ImportaCyV carga(contexto_, carpeta);
    conCuentas(carga, lblTransferidos_, lblRechazados_, [&] { carga.Transferencia(); });
    // The wait cursor covers only Temp_Tablas, after the counts have been shown.
    const ModFuncionesGenerales::CursorEspera espera;
    carga.Temp_Tablas();
}

void FrmImportar::Transferencia_Forma_de_pago(const QString& carpeta)
{
    ImportaFormaPago carga(contexto_, carpeta);
    conCuentas(carga, lblTransferidos_, lblRechazados_, [&] { carga.Transferencia_Forma_de_pago(); });
}

void FrmImportar::Habilita(bool habilitado)
{
    // Salir is among the controls disabled, so it cannot be used during a run.
    for (QWidget* control : std::initializer_list<QWidget*>{CmbRuc_, MkePeriodo_, DrvLst_, DirList_, CmdGrabar_,
                                                            CmdCancelar_})
        control->setEnabled(habilitado);
}

void FrmImportar::CmdCancelar_Click()
{
    // Calls the base reject directly, bypassing the enProceso_ guard. This is possible only when
    // Salir is enabled, that is, outside a run.
    QDialog::reject();
}

void FrmImportar::reject()
{
    // Escape does not close the window in the middle of a run.
    if (!enProceso_)
        QDialog::reject();
}
