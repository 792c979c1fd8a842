/*
 * Imports exchange rates for the current declarant from a "|"-separated file into TIPOCAMBIO, one
 * committed row per accepted line. Form_Load puts the system folder in the folder field and lists
 * the matching files. cmdTransferir_Click checks that the file exists, fills the import fields of
 * the context and runs Transferencia through CorridaVentana. Transferencia reads every line,
 * refuses the whole file if a line lacks its final "|", then checks, stores or refuses each line.
 * Validation leaves sCodigo_ and sNombreCampo_ for GraboLog to turn into a message;
 * primeraEscritura_ makes each run restart the .Log and .Err files once; detener_ ends the loop
 * and enProceso_ blocks Escape.
 */
#include "frmImportarTC.h"

#include "CheckCode.h"
#include "CorridaVentana.h"
#include "FrmTipoCambio.h"
#include "ImpRepCyV.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModImportacion.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "text/Ansi.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;
const QString Extension = QStringLiteral(".tc");
const QString TituloError = QStringLiteral("Error");
// Width of the key written to the .Err file: GraboLog cuts longer keys to it and passes it to
// Utilidades::Ajusta_Ancho.
constexpr int AnchoClave = 32;
// Fields taken from a line; Revisa_Linea ignores any field after the third.
constexpr int CamposLinea = 3;

// Reasons of a refused line.
const QString FechaInvalida = QStringLiteral("0200");
const QString FechaFutura = QStringLiteral("0202");
const QString NoNumerico = QStringLiteral("0120");
const QString Negativo = QStringLiteral("0121");
const QString VariosPuntos = QStringLiteral("0122");
const QString MuchosEnteros = QStringLiteral("0123");
const QString MuchosDecimales = QStringLiteral("0203");
const QString Duplicado = QStringLiteral("0228");
const QString FaltanCampos = QStringLiteral("0463");

// Indexed by field position; Valida_Transf copies the entry into sNombreCampo_, which
// Mensaje_Codigo puts into the numeric messages.
const QString NombresCampo[CamposLinea] = {QStringLiteral("Fecha"), QStringLiteral("promedio ponderado compra"),
                                           QStringLiteral("promedio ponderado Venta")};

// The field name is used only by the numeric reasons; FaltanCampos and any code not listed both
// fall through to the missing-fields message.
QString Mensaje_Codigo(const QString& codigo, const QString& campo)
{
    const QString el = QStringLiteral("El ") + campo;
    if (codigo == FechaInvalida)
        return QStringLiteral("La fecha del tipo de cambio es inválida  ");
    if (codigo == FechaFutura)
        return QStringLiteral("La fecha del tipo de cambio es mayor a la del Sistema ");
    if (codigo == NoNumerico)
        return el + QStringLiteral(" no es numérico");
    if (codigo == Negativo)
        return el + QStringLiteral(" debe ser positivo");
    if (codigo == VariosPuntos)
        return el + QStringLiteral(" debe tener un solo punto decimal");
    if (codigo == MuchosEnteros)
        return el + QStringLiteral(" debe tener tres(3) números enteros");
    if (codigo == MuchosDecimales)
        return el + QStringLiteral(" debe tener tres(3) números decimales");
    if (codigo == Duplicado)
        return QStringLiteral("Registro duplicado");
    return QStringLiteral("Faltan campos en su archivo de transferencia");
}

// Appends one line; at a run's first write a file with content is started
// afresh. False when the file cannot be written.
bool Agrega_Linea(const QString& ruta, const QString& linea, bool primeraEscrita)
{
    QFile archivo(ruta);
    // The old content is removed only while no refusal of this run has been written yet, because
    // GraboLog sets the flag only after both files were written; later calls just append.
    if (!primeraEscrita && archivo.exists() && archivo.size() > 0 && !archivo.remove())
        return false;
    // The line is encoded by ansi::encode and ended with CR LF; a failed open, write or flush all
    // count as a failed write.
    return archivo.open(QIODevice::WriteOnly | QIODevice::Append)
           && archivo.write(ansi::encode(linea) + QByteArrayLiteral("\r\n")) >= 0 && archivo.flush();
}

// A run ended by a failure to read the import file.
struct FallaLectura {
    int numero;
};

// Strict day/month/four-digit-year parse; a day that does not exist in its month gives an invalid
// QDate, which Valida_Transf refuses.
QDate Dia(const QString& fecha)
{
    return QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The parent is the list window, which may be null; CustomizeWindowHint with only WindowTitleHint
// leaves a title bar with no close button.
frmImportarTC::frmImportarTC(ContextoCyV& contexto, FrmTipoCambio* lista)
    : QDialog(lista, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      contexto_(contexto), lista_(lista)
{
    setObjectName(QStringLiteral("frmImportarTC"));
    setWindowTitle(QStringLiteral("Importar"));

    const auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto) {
        auto* nueva = new QLabel(texto, padre);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    const auto boton = [this](const char* nombre, const QString& titulo) {
        auto* nuevo = new QPushButton(titulo, this);
        nuevo->setObjectName(QLatin1String(nombre));
        // Without auto-default, pressing Enter in the folder field clicks no button.
        nuevo->setAutoDefault(false);
        return nuevo;
    };

    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* Label1 = etiqueta(Frame2, "Label1_1",
                            QStringLiteral("Seleccione la unidad y el directorio desde el que se desea importar la información :"));
    Label1->setWordWrap(true);
    (new QVBoxLayout(Frame2))->addWidget(Label1);

    auto* Frame1 = new QGroupBox(QStringLiteral("Directorio :"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    DirDirectorio_ = new QLineEdit(Frame1);
    DirDirectorio_->setObjectName(QStringLiteral("DirDirectorio"));
    ui::nameByFrame(*DirDirectorio_);
    cmdDirectorio_ = new QPushButton(QStringLiteral("..."), Frame1);
    cmdDirectorio_->setObjectName(QStringLiteral("cmdDirectorio"));
    cmdDirectorio_->setAutoDefault(false);
    // Its caption is dots: a reader hears what it does.
    cmdDirectorio_->setAccessibleName(QStringLiteral("Examinar"));
    File1_ = new QListWidget(Frame1);
    File1_->setObjectName(QStringLiteral("File1"));
    // The list only shows the matching files; the file imported is always chosen by
    // Archivo_Importacion, never by a selection here.
    File1_->setEnabled(false);
    auto* carpeta = new QHBoxLayout;
    carpeta->addWidget(DirDirectorio_, 1);
    carpeta->addWidget(cmdDirectorio_);
    auto* directorio = new QVBoxLayout(Frame1);
    directorio->addLayout(carpeta);
    directorio->addWidget(File1_, 1);

    auto* Frame3 = new QGroupBox(QStringLiteral("Resultados de la Importación"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    lblTransferidos_ = etiqueta(Frame3, "lblTransferidos", QStringLiteral("0          Registros Transferidos"));
    lblRechazados_ = etiqueta(Frame3, "lblRechazados", QStringLiteral("0          Registros Rechazados"));
    auto* resultados = new QVBoxLayout(Frame3);
    resultados->addWidget(lblTransferidos_);
    resultados->addWidget(lblRechazados_);

    cmdTransferir_ = boton("cmdTransferir", QStringLiteral("&Aceptar"));
    cmCancelar_ = boton("cmCancelar", QStringLiteral("&Salir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdTransferir_);
    botones->addWidget(cmCancelar_);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame2);
    ventana->addWidget(Frame1, 1);
    ventana->addWidget(Frame3);
    ventana->addLayout(botones);
    // The fixed size is given in twips and turned into pixels by integer division.
    setFixedSize(6180 / TwipsPorPixel, 6345 / TwipsPorPixel);

    // Every button and field handler below runs inside ModCyV::Protegido with the context.
    const auto protegido = [this](void (frmImportarTC::*manejador)()) {
        return [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); };
    };
    // Each edit of the folder text, including setText from Form_Load and cmdDirectorio_Click,
    // reloads the file list.
    connect(DirDirectorio_, &QLineEdit::textChanged, this, protegido(&frmImportarTC::DirDirectorio_Change));
    connect(cmdDirectorio_, &QPushButton::clicked, this, protegido(&frmImportarTC::cmdDirectorio_Click));
    connect(cmdTransferir_, &QPushButton::clicked, this, protegido(&frmImportarTC::cmdTransferir_Click));
    connect(cmCancelar_, &QPushButton::clicked, this, protegido(&frmImportarTC::cmCancelar_Click));
}

// ---- The folder ----

void frmImportarTC::Form_Load()
{
    // Cleared so the first refusal of the next run starts the .Log and .Err files afresh.
    primeraEscritura_ = false;
    DirDirectorio_->setText(QDir::toNativeSeparators(QDir::cleanPath(contexto_.RutaSistema)));
    // Called directly because setText emits no textChanged when the text did not change, and the
    // list still has to be filled.
    DirDirectorio_Change();
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget(), *this);
}

void frmImportarTC::cmdDirectorio_Click()
{
    // An empty result means the user cancelled, and the folder is kept.
    const QString elegida = ui::getExistingDirectory(windowTitle(), Carpeta());
    if (!elegida.isEmpty())
        DirDirectorio_->setText(QDir::toNativeSeparators(elegida));
}

void frmImportarTC::DirDirectorio_Change()
{
    File1_->clear();
    const QDir carpeta(Carpeta());
    if (!carpeta.exists())
        return;
    // The filter has no QDir::CaseSensitive flag, so "<RUC>.TC" matches too; a missing folder
    // leaves the list empty.
    File1_->addItems(carpeta.entryList({contexto_.sRuc + Extension}, QDir::Files, QDir::Name));
}

QString frmImportarTC::Carpeta() const
{
    return QDir::fromNativeSeparators(DirDirectorio_->text().trimmed());
}

QString frmImportarTC::Archivo_Importacion() const
{
    const QString nombre = contexto_.sRuc + Extension;
    const QDir carpeta(Carpeta());
    // The exact name is preferred; otherwise the first case-insensitive match in name order is
    // used. With no match the exact path is returned, so Existe_Archivo reports it as missing.
    const QStringList encontrados = carpeta.entryList({nombre}, QDir::Files, QDir::Name);
    if (encontrados.contains(nombre) || encontrados.isEmpty())
        return carpeta.filePath(nombre);
    return carpeta.filePath(encontrados.constFirst());
}

// ---- Aceptar ----

void frmImportarTC::cmdTransferir_Click()
{
    // Reset here too, so each click starts the output files afresh.
    primeraEscritura_ = false;
    const QString ruta = Archivo_Importacion();
    if (!Utilidades::Existe_Archivo(ruta)) {
        ModGen01::Mensaje_Error(
            QStringLiteral("El archivo de importación del Tipo de Cambio no existe en el directorio específicado"),
            windowTitle());
        return;
    }
    // The import fields of the context describe this run; rates carry no period, so the period is
    // cleared.
    contexto_.sTipoImporta = QStringLiteral("TC");
    contexto_.sRucImporta = contexto_.sRuc;
    contexto_.sNombreImporta = contexto_.sNombre;
    contexto_.sPeriodoImporta.clear();
    CorridaVentana::Ejecuta(
        [this](bool habilitado) {
            Habilita(habilitado);
            if (habilitado)
                enProceso_ = false;
        },
        [this] {
            Transferencia();
            return true;
        });
}

void frmImportarTC::Habilita(bool habilitado)
{
    // Only the folder field, browse, accept and exit buttons are toggled; the file list stays
    // disabled.
    for (QWidget* control : std::initializer_list<QWidget*>{DirDirectorio_, cmdDirectorio_, cmdTransferir_, cmCancelar_})
        control->setEnabled(habilitado);
}

void frmImportarTC::cmCancelar_Click()
{
    QDialog::reject();
}

// cmCancelar_Click calls QDialog::reject directly, so it skips this check, but Habilita disables
// that button during a run.
void frmImportarTC::reject()
{
    // Escape does not close the window in the middle of a run.
    if (!enProceso_)
        QDialog::reject();
}

// ---- The run ----

void frmImportarTC::Transferencia()
{
    // Counters start at zero on every run; nTotalLineas ends as the refused count.
    contexto_.nTotalLineas = 0;
    detener_ = false;
    enProceso_ = true;
    transferidos_ = 0;
    rechazados_ = 0;

    const QString ruta = Archivo_Importacion();
    const QDir carpeta(Carpeta());
    const QString rutaLog = carpeta.filePath(contexto_.sRuc + ImpRep::ExtensionLog);
    sArcErr_ = carpeta.filePath(contexto_.sRuc + ImpRep::ExtensionErrores);

    try {
        bool leido = false;
        const QStringList lineas = ansi::readLines(ruta, &leido);
        if (!leido)
            throw FallaLectura{53};
        // The controls are disabled only once the file has been read, so a failed read leaves them
        // usable.
        Habilita(false);

        // The check runs before any line is stored, so a file with one unterminated non-blank line
        // stores nothing.
        for (const QString& linea : lineas) {
            const QString recortada = linea.trimmed();
            if (!recortada.isEmpty() && !recortada.endsWith(QLatin1Char('|'))) {
                enProceso_ = false;
                ModGen01::Mensaje_Error(QStringLiteral("Cada línea del archivo debe terminar con el separador |"),
                                        QStringLiteral("Error al cargar archivo de Tipo de cambio"));
                return;
            }
        }

        for (const QString& linea : lineas) {
            // Keeps the window painting and lets the counters update between lines.
            QCoreApplication::processEvents();
            // The key is the text before the first "|"; only a blank line has no "|" here, and it
            // gets an empty key.
            const QString clave = linea.contains(QLatin1Char('|')) ? linea.section(QLatin1Char('|'), 0, 0) : QString();
            QStringList campos;
            if (!Revisa_Linea(linea, campos)) {
                Rechaza(rutaLog, linea, clave);
            } else if (!Not_Seek(campos.at(0))) {
                sCodigo_ = Duplicado;
                Rechaza(rutaLog, linea, clave);
            } else {
                // A duplicate key raised by the insert itself is also just a refusal with reason
                // Duplicado.
                try {
                    Graba_Tasa(campos);
                    ++transferidos_;
                } catch (const db::DbError& error) {
                    // A duplicate only refuses the line; anything else ends the run.
                    if (!Errores_Transferencia(error.number(), error.description()))
                        throw;
                    sCodigo_ = Duplicado;
                    Rechaza(rutaLog, linea, clave);
                }
            }
            // detener_ is set by GraboLog after a failed write; the loop ends without refreshing
            // the counters.
            if (detener_)
                break;
            Muestra_Cuentas();
        }
    } catch (const FallaLectura& falla) {
        Errores_Transferencia(falla.numero, QString());
        Fin_Interrumpido();
        return;
    } catch (...) {
        // Whatever stopped the line (a number beyond range too) ends the run.
        const ModImportacion::FalloCarga fallo = ModImportacion::Fallo_Actual();
        Errores_Transferencia(fallo.numero, fallo.descripcion);
        Fin_Interrumpido();
        return;
    }

    // The list is reloaded only when something was stored; rows committed before a stop stay
    // stored.
    if (transferidos_ > 0 && lista_)
        lista_->Carga_Grilla();
    contexto_.nTotalLineas = rechazados_;
    enProceso_ = false;
    if (detener_)
        return;

    if (rechazados_ == 0) {
        ModGen01::Mensaje_Info(QStringLiteral("Archivo : ") + QDir::toNativeSeparators(ruta) + QStringLiteral(" transferido"),
                               QStringLiteral("Mensaje"));
        return;
    }
    const ui::Answer respuesta =
        ui::MsgBox(QStringLiteral("Algunos registros han sido rechazados!!\nVerifique Archivo Log: ")
                       + QDir::toNativeSeparators(rutaLog) + QStringLiteral("\n¿Desea Visualizar Reporte de errores?"),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmar"), 2);
    try {
        // The report is always registered and written; the answer only decides whether it is
        // shown.
        Imprime_Errores(respuesta == ui::Answer::Yes);
    } catch (const db::DbError& error) {
        Errores_Transferencia(error.number(), error.description());
    }
}

// A run that ended before the end of the file: the rows stored so far stay
// and the list shows them.
void frmImportarTC::Fin_Interrumpido()
{
    enProceso_ = false;
    if (transferidos_ > 0 && lista_)
        lista_->Carga_Grilla();
}

// For example "<date>|3.500|3.510|" splits into four parts and the empty text after the last "|"
// is dropped, leaving three fields. "<date>|3.500|" leaves two and is refused with FaltanCampos.
bool frmImportarTC::Revisa_Linea(const QString& linea, QStringList& campos)
{
    // The default reason, so a blank line or a line with too few fields reports missing fields.
    sCodigo_ = FaltanCampos;
    if (linea.trimmed().isEmpty())
        return false;
    // Only a text closed by "|" is a field.
    QStringList partes = linea.split(QLatin1Char('|'));
    partes.removeLast();
    for (int posicion = 0; posicion < CamposLinea && posicion < partes.size(); ++posicion) {
        QString campo = partes.at(posicion);
        if (!Valida_Transf(campo, posicion))
            return false;
        campos << campo;
    }
    if (campos.size() < CamposLinea) {
        sCodigo_ = FaltanCampos;
        return false;
    }
    return true;
}

// The date must have exactly ten characters, parse as dd/MM/yyyy and fall within Fecha_En_Rango's
// bounds (FechaInvalida); it must then pass Valida_Fecha_Sistema (FechaFutura).
bool frmImportarTC::Valida_Transf(QString& campo, int posicion)
{
    campo = campo.trimmed();
    if (posicion == 0) {
        sNombreCampo_ = NombresCampo[0];
        sCodigo_ = FechaInvalida;
        if (campo.size() != 10 || !Dia(campo).isValid()
            || !Utilidades::Fecha_En_Rango(campo, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
            return false;
        if (!ModGen01::Valida_Fecha_Sistema(campo)) {
            sCodigo_ = FechaFutura;
            return false;
        }
        return true;
    }
    // Revisa_Linea never passes a position above 2; such a field would be accepted unchecked.
    if (posicion > 2)
        return true;

    sNombreCampo_ = NombresCampo[posicion];
    bool valido = true;
    // Every check below runs, so the last one that fails sets the reason. For example "12345.6789"
    // fails MuchosEnteros (point at 5) and then MuchosDecimales (four decimals), and is reported
    // as MuchosDecimales.
    const auto falla = [&](const QString& codigo) {
        sCodigo_ = codigo;
        valido = false;
    };
    for (const QChar caracter : std::as_const(campo)) {
        // A character above 255 counts as non-numeric; only '.' is exempt from Solo_Numeros.
        int tecla = caracter.unicode() < 256 ? caracter.unicode() : 0;
        if (caracter != QLatin1Char('.') && (tecla == 0 || !ModCyV::Solo_Numeros(tecla)))
            falla(NoNumerico);
    }
    const double valor = vb::Val(campo);
    if (valor != std::abs(valor))
        falla(Negativo);
    const qsizetype puntos = campo.count(QLatin1Char('.'));
    const qsizetype punto = campo.indexOf(QLatin1Char('.'));
    if (puntos >= 2)
        falla(VariosPuntos);
    // "1234" (no point, four characters) and "1234.5" (point at index 4) both fail; "100.5" (point
    // at 3) passes.
    if ((puntos == 1 && punto > 3) || (puntos == 0 && campo.size() > 3))
        falla(MuchosEnteros);
    // "3.5000": size 6, point at 1, 6 - 1 - 1 = 4 decimals, more than 3.
    if (puntos == 1 && campo.size() - punto - 1 > 3)
        falla(MuchosDecimales);
    // An empty rate cannot be stored: the line lacks a field.
    if (valido && campo.isEmpty())
        falla(FaltanCampos);
    return valido;
}

bool frmImportarTC::Not_Seek(const QString& fecha)
{
    // Compares only the date part of fec_cambio against the ISO date, so a stored time of day does
    // not hide a duplicate; a count of zero means the line is new.
    return contexto_.Conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM TIPOCAMBIO WHERE Tip_doc_d = ? AND Doc_id_d = ? "
                                      "AND date(fec_cambio) = ?"),
                       {ModCyV::TipoRuc, contexto_.sRuc, Dia(fecha).toString(Qt::ISODate)})
               .toInt()
           == 0;
}

// Each line is committed on its own: lines stored before a failure stay.
void frmImportarTC::Graba_Tasa(const QStringList& campos)
{
    // Runs inside ModCyV::En_Transaccion; the lambda returns true once the insert is done.
    ModCyV::En_Transaccion(contexto_, [&] {
        db::Recordset fila = contexto_.Conexion.newRecord(QStringLiteral("TIPOCAMBIO"));
        fila.setValue(QStringLiteral("Tip_doc_d"), ModCyV::TipoRuc);
        fila.setValue(QStringLiteral("Doc_id_d"), contexto_.sRuc);
        fila.setValue(QStringLiteral("fec_cambio"), Dia(campos.at(0)));
        fila.setValue(QStringLiteral("mto_compra"), vb::Format(campos.at(1), QStringLiteral("##0.000")));
        fila.setValue(QStringLiteral("mto_venta"), vb::Format(campos.at(2), QStringLiteral("##0.000")));
        // Set after the other columns, since it is computed from the row filled so far.
        fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 3));
        contexto_.Conexion.insert(QStringLiteral("TIPOCAMBIO"), fila);
        return true;
    });
}

void frmImportarTC::Rechaza(const QString& rutaLog, const QString& linea, const QString& clave)
{
    // sCodigo_ must already hold the reason, because GraboLog builds the message from it.
    ++rechazados_;
    GraboLog(rutaLog, linea, sArcErr_, clave);
}

void frmImportarTC::Muestra_Cuentas()
{
    lblTransferidos_->setText(QString::number(transferidos_) + QStringLiteral(" Transferidos"));
    lblRechazados_->setText(QString::number(rechazados_) + QStringLiteral(" Rechazados"));
}

bool frmImportarTC::Errores_Transferencia(int numero, const QString& descripcion)
{
    // Only DuplicateKey returns true; every other number shows its message and returns false,
    // which ends the run.
    switch (numero) {
    case db::DbError::DuplicateKey:
        return true;
    case 5:
        ModGen01::Mensaje_Info(QStringLiteral("Seleccionar directorio donde se encuentran\nlos archivos a transferir"),
                               QStringLiteral("Mensaje"));
        break;
    case 53:
    case 3011:
    case 3024:
        ModGen01::Mensaje_Error(
            QStringLiteral("En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta"), TituloError);
        break;
    case 3051:
        ModGen01::Mensaje_Error(QStringLiteral("El archivo se encuentra abierto!!\nIntente nuevamente por favor."),
                                TituloError);
        break;
    default:
        ModGen01::Mensaje_Error(QStringLiteral("Error Tecnico: ") + QString::number(numero) + QLatin1Char(' ')
                                    + ModGen01::Descripcion_Error(numero, descripcion),
                                TituloError);
        break;
    }
    return false;
}

void frmImportarTC::GraboLog(const QString& rutaLog, const QString& linea, const QString& rutaErr, const QString& clave)
{
    const QString mensaje = Mensaje_Codigo(sCodigo_, sNombreCampo_);
    // Cut only when the trimmed key has at least 32 characters; a longer key keeps its first 32.
    const QString llave = clave.trimmed().size() >= AnchoClave ? clave.left(AnchoClave) : clave;
    const bool escrito =
        Agrega_Linea(rutaLog, linea, primeraEscritura_)
        && Agrega_Linea(rutaErr, Utilidades::Ajusta_Ancho(llave, AnchoClave) + QLatin1Char(' ') + mensaje,
                        primeraEscritura_);
    if (escrito) {
        // From now on both files are appended to for the rest of the run.
        primeraEscritura_ = true;
    } else {
        // A file that cannot be written here is held by another program or
        // not ours to write: the old runtime's "Permiso denegado".
        ModGen01::Mensaje_Error(QStringLiteral("Permiso denegado\nCierre el Archivo ") + QDir::toNativeSeparators(rutaLog)
                                    + QStringLiteral("\nIntente nuevamente por favor."),
                                TituloError);
        // The counters are reset only during a run; either way the run is marked stopped, and the
        // loop ends after the current line.
        if (enProceso_) {
            lblTransferidos_->setText(QStringLiteral("0 Importados"));
            lblRechazados_->setText(QStringLiteral("0 Rechazados"));
        }
        enProceso_ = false;
        detener_ = true;
    }
}

// ---- The error report ----

// Registered in the report list and written; a report that fails is shown
// under "Impresión" and leaves neither its row nor its file.
void frmImportarTC::Imprime_Errores(bool visualizar)
{
    // The report is produced for the current declarant in the chosen folder.
    ImpRep::Reporte_Errores(contexto_, contexto_.sRuc, Carpeta(), visualizar);
}
