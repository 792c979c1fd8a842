/*
 * Holds the routines shared by the voucher import runs: file names and captions, the refusal-code
 * message table, reading an import file whole or line by line, writing refused lines, mapping
 * failures, caching exchange rates, and parsing helpers. LectorArchivo and Lee_Archivo both get an
 * unopened device from Abre_Archivo, which tests can replace, and both refuse a file whose byte
 * count differs from its size at opening. LectorArchivo keeps unread bytes in pieza_ between
 * inicio_ and lleno_, and siguiente refills it through llena. Tipo_Cambio stores rates in the
 * MemoriaCarga the context carries, so it belongs inside an import transaction.
 */
#include "ModImporta.h"

#include "ModCyV.h"
#include "ModImportacion.h"
#include "Utilidades.h"
#include "db/DbError.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace ModImporta {

namespace {

// Marker placed in the table's texts. Mensaje_Error replaces every occurrence with sDetalleError,
// so a detail given for a message without the marker is dropped.
const QString Detalle = QStringLiteral("\x01");   // where the detail goes in a message

const QHash<QString, QString>& mensajes()
{
    // Built once, on the first call, by the lambda. Codes 0100 and 0160 are absent because
    // Mensaje_Error answers them by kind before it looks here.
    static const QHash<QString, QString> tabla = [] {
        const struct {
            const char* codigo;
            const char* mensaje;
        } filas[] = {
            {"0101", "El tipo de comprobante no es válido"},
            {"0103", "Ingrese la fecha de emisión del comprobante"},
            {"0104", "Fecha de emisión del Comprobante no es válida"},
            {"0105", "Número de serie del comprobante no es válido"},
            {"0106", "Número del comprobante de pago no es válido"},
            {"0107", "El tipo de persona no es válida"},
            {"0108", "El tipo de documento no es válido"},
            {"0109", "El tipo de documento debe ser RUC"},
            {"0110", "El tipo de documento no es válido para no domiciliados"},
            {"0111", "El número de documento(\x01) no es válido"},
            {"0112", "La longitud de RUC no es válida"},
            {"0113", "El número de documento(sin documento) no es válido"},
            {"0114", "Ingrese el nombre o la razón social"},
            {"0115", "Se encontró caracter no permitido"},
            {"0116", "El codigo de destino no es válido"},
            {"0117", "El número de destino no es válido"},
            {"0118", "El \x01 no es válido"},
            {"0119", "Ingrese el \x01"},
            {"0120", "El \x01 no es numérico"},
            {"0121", "El \x01 debe ser positivo"},
            {"0122", "El \x01 debe tener un solo punto decimal"},
            {"0123", "El \x01 debe tener diez números enteros y dos decimales"},
            {"0124", "El \x01 es muy grande"},
            {"0125", "El \x01 supera la 1/2 UIT, ingrese datos de la persona"},
            {"0126", "Ingrese Apellidos"},
            {"0127", "Ingrese Nombres"},
            {"0151", "El RUC del proveedor y/o cliente no puede ser igual al del declarante"},
            {"0152", "Este tipo de comprobante no puede tener ISC "},
            {"0153", "El tipo de moneda no es válido"},
            {"0156", "Debe ingresar el Nº de serie de la máquina registradora"},
            {"0158", "Registre el indicador de \x01  correctamente"},
            {"0159", "Registre el tipo de \x01 correctamente"},
            {"0161", "Registre el indicador de retención correctamente"},
            {"0170", "El tipo de cambio no se encuentra registrado para la fecha \x01"},
            {"0171", "Registre el tipo de detracción indicando los dos dígitos adicionales del código de la tasa respectiva"},
            {"0202", "Para el Destino 4(Adq. NO Grav.) sólo debe registrar la Base imponible y otros tributos"},
            {"0203", "Para el Tipo de Comprobante 10(Rec. por arrend.) no debe registrarse el Nº de serie"},
            {"0204", "Para el Tipo de Comprobante 12(Ticket) no debe registrarse el Nº de serie"},
            {"0205", "Para este Tipo de Comprobante sólo debe registrar la Base imponible y otros tributos "},
            {"0206", "Para el Tipo de Comprobante 10(Rec. por arrend.) sólo debe registrar el código de destino 4(Adq. NO grav.) "},
            {"0207", "Para este tipo de comprobante no le corresponde registrar el Tipo de Persona Natural "},
            {"0208", "Para este Tipo de Comprobante no le corresponde registrar el ISC "},
            {"0209", "El número de RUC no es válido. Para este Comprobante le corresponde el RUC \x01"},
            {"0210", "Debe registrar el número de serie"},
            {"0211", "El indicador de \x01 no corresponde"},
            {"0212", "El indicador de Retención no corresponde"},
            {"0217", "Registre correctamente el nombre o Razón social"},
            {"0218", "Registre la fecha de emisión/pago correctamente"},
            {"0219", "Registre el número de formulario correctamente"},
            {"0220", "No puede registrar que si tiene Detracciones y Retenciones en un mismo Comprobante"},
            {"0228", "Registro duplicado"},
            {"0230", "El tipo de documento de la referencia no es válido"},
            {"0231", "Para éste tipo de comprobante de pago no está habilitado el documento de referencia"},
            {"0232", "El número de serie del documento de la referencia no es válido."},
            {"0234", "El número del documento de la referencia no es válido."},
            {"0236", "Registre la fecha de emisión del documento de la referencia"},
            {"0237", "Registre la fecha de emisión del documento de la referencia correctamente"},
            {"0238", "La fecha de emisión del documento de la referencia no es válida"},
            {"0239", "La fecha de emisión del doc. de la ref. no puede ser mayor a la fecha de emisión del CDP"},
            {"0240", "Debe registrar el tipo de cambio para la fecha de emisión del doc. de la ref. \x01"},
            {"0241", "El \x01 no es válido"},
            {"0250", "Para este tipo de CDP debe dejar en blanco(vacío) los datos relacionados al documento de referencia"},
            {"0251", "En las compras externas la columna base imponible debe estar vacío(blanco)."},
            {"0252", "El cálculo de la base imponible en compras externas es incorrecto. Verifique el ISC o el IGV"},
            {"0253", "El IGV del doc. de la referencia debe estar vacío(blanco) o en cero para los CDP con oper. no grav."},
            {"0260", "El código de aduana es incorrecto, no cumple la estructura establecida"},
            {"0261", "El año de emisión de la póliza de Importación debe ser menor o igual al año de la fecha del sistema"},
            {"0262", "El año de emisión de la póliza de Importación es incorrecto"},
            {"0263", "Para las pólizas de Importación el número de documento debe estar vacío(blanco)"},
            {"0264", "El código de aduana es incorrecto, verifique el código y regístrelo correctamente"},
            {"0265", "El comprobante ya se encuentra registrado"},
            {"0266", "Las filas de los CDP con destino mixto deberán tener el mismo tipo de moneda"},
            {"0300", "El código de medio de pago es incorrecto, verifique el código y regístrelo correctamente"},
            {"0301", "El código del banco es incorrecto, verifique el código y regístrelo correctamente"},
            {"0302", "Para los medio de pago 009, 011,013, 014 y 098 no se permite el código del banco."},
            {"0303", "Para los medio de pago 009, 011 y 098 no se permite el número de operación."},
            {"0304", "El nombre del banco del exterior debe ser de hasta 30 caracteres"},
            {"0305", "El nombre del banco del exterior tiene caracteres no permitidos"},
            {"0306", "El número de operación debe ser de hasta 30 caracteres"},
            {"0307", "El número de operación tiene caracteres no permitidos"},
            {"0309", "Debe registrar la fecha de operación del medio de pago "},
            {"0310", "La fecha de operación del medio de pago no es válida"},
            {"0311", "El comprobante de pago no existe en el padrón de comprobantes, regrístrelo para cargar el medio de pago correspondiente."},
            {"0312", "El medio de pago ya fue registrado."},
            {"0313", "El medio de pago no está habilitado por ser el CDP menor o igual al monto requerido S/.3,500 y US$1,000 (S/.5,000 y US$ 1,500 para fechas anteriores a Enero del 2008)"},
            {"0315", "El importe total del medio de pago es mayor al monto total del CDP."},
            {"0317", "Para los medios de pago 009 y 011 no debe consignar el código del banco."},
            {"0318", "El código de medio de pago 099(Consolidado) no es considerado en la importación de datos."},
            {"0319", "Para los medio de pago 009 y 098 no se permite la fecha del medio de pago."},
            {"0320", "El monto del medio de pago debe ser mayor a cero."},
            {"0321", "Para este medio de pago no debe ingresar el monto "},
            {"0322", "Para el medio de pago 001 no se permiten EDPYMES."},
            {"0330", "El número de constancia registrado no corresponde a la estructura de la misma. La estructura debe ser: 18AAMDDZZZZZZZZ"},
            {"0331", "El número de la constancia de detracción"},
            {"0332", "La fecha de la constancia de detracción no es válida"},
            {"0463", "Faltan campos en su archivo de transferencia"},
        };
        // Codes are plain ASCII and are read as Latin-1. The messages carry accented letters and
        // are read as UTF-8 from the source literals.
        QHash<QString, QString> hash;
        for (const auto& fila : filas)
            hash.insert(QString::fromLatin1(fila.codigo), QString::fromUtf8(fila.mensaje));
        return hash;
    }();
    return tabla;
}

// RUC and period joined with no separator; the log and error names add only their extension.
QString nombreBase(const QString& ruc, const QString& periodo)
{
    return ruc + periodo;
}

} // namespace

// Any other kind, including an empty one, gets the generic caption.
QString Titulo_Carga(const QString& tipoCarga)
{
    if (tipoCarga == QLatin1String("C"))
        return QStringLiteral("Carga de comprobantes de Compras");
    if (tipoCarga == QLatin1String("V"))
        return QStringLiteral("Carga de comprobantes de Ventas e Ingresos");
    if (tipoCarga == QLatin1String("F"))
        return QStringLiteral("Carga de forma de pago");
    return QStringLiteral("Carga de Comprobantes");
}

QString Archivo_Log(const QString& carpeta, const QString& ruc, const QString& periodo)
{
    return QDir(carpeta).filePath(nombreBase(ruc, periodo) + ExtensionLog);
}

QString Archivo_Err(const QString& carpeta, const QString& ruc, const QString& periodo)
{
    return QDir(carpeta).filePath(nombreBase(ruc, periodo) + ExtensionErr);
}

QString Busca_Archivo(const QString& carpeta, const QString& nombre)
{
    return ModImportacion::Busca_Archivo(carpeta, nombre);
}

namespace {

// A function-local static, so the hook exists before any use. While it holds an empty function it
// tests false, and Abre_Archivo builds a QFile.
AbreArchivo& abreEnPruebas()
{
    static AbreArchivo abre;
    return abre;
}

// Up to `tamano` bytes of the file into `destino`: how many there were, or
// -1 on an input/output error.
qint64 leeHasta(QIODevice& archivo, char* destino, qint64 tamano)
{
    // QIODevice::read may return fewer bytes than asked, so this loops. A zero read means the data
    // ended early, and the short total is returned for the caller to compare with the size it
    // expected.
    qint64 total = 0;
    while (total < tamano) {
        const qint64 parte = archivo.read(destino + total, tamano - total);
        if (parte < 0)
            return -1;
        if (parte == 0)
            break;
        total += parte;
    }
    return total;
}

QString demasiadoGrande()
{
    // The shift converts bytes to megabytes: 1 << 30 gives 1024.
    return QStringLiteral("El archivo de importación es demasiado grande: su tamaño no debe pasar de %1 MB")
        .arg(TamanoMaximoArchivo >> 20);
}

QString noLeido()
{
    return QStringLiteral("No se pudo leer completo el archivo de importación");
}

QString mensajeCambiado()
{
    return QStringLiteral("El archivo de importación cambió mientras se leía. "
                          "Vuelva a cargarlo cuando ningún otro programa lo esté modificando");
}

// Large enough that reading costs little beside the lines' work, small
// enough to stay in the processor's caches.
constexpr qsizetype TamanoPieza = qsizetype(256) << 10;

} // namespace

// The size is taken once, at opening, and every later read is checked against it. The piece buffer
// is allocated only for a file that is opened and accepted, so a refused reader never touches
// pieza_.
LectorArchivo::LectorArchivo(const QString& ruta, std::optional<size_t> huella)
    : archivo_(Abre_Archivo(ruta))
    , huellaEsperada_(huella)
{
    // Read, not mapped: a file another program cuts short while the run
    // reads it must not take the program down.
    abierto_ = archivo_->open(QIODevice::ReadOnly);
    if (!abierto_)
        return;
    tamano_ = archivo_->size();
    if (tamano_ > TamanoMaximoArchivo)
        rechazo_ = demasiadoGrande();
    else
        pieza_.resize(TamanoPieza);
}

LectorArchivo::~LectorArchivo() = default;

// Unread bytes lie in pieza_ from inicio_ to lleno_. Worked case: with "ab\r\ncd" in the buffer
// and the data ended, the first call finds LF at 3 and gives "ab", consuming 4 bytes. The second
// finds no LF and gives the remaining "cd". The third has fin == inicio_ and ends through termina.
bool LectorArchivo::siguiente(QByteArrayView& linea)
{
    if (!abierto_ || !rechazo_.isEmpty())
        return false;
    for (;;) {
        const char* desde = pieza_.constData() + inicio_;
        // Searches only the unread bytes. When none are left the length is zero, and memchr finds
        // nothing.
        const auto* salto = static_cast<const char*>(std::memchr(desde, '\n', size_t(lleno_ - inicio_)));
        // terminado_ is set only by llena after a read that returned zero bytes. Until then a
        // missing LF means the line continues past the buffer.
        if (salto == nullptr && !terminado_) {
            if (!llena())
                return false;
            continue;
        }
        const qsizetype fin = salto != nullptr ? salto - pieza_.constData() : lleno_;
        if (salto == nullptr && fin == inicio_)
            return termina();
        // The CR is dropped only when it sits just before the line's end, inside this line.
        const qsizetype largo = fin > inicio_ && pieza_.at(fin - 1) == '\r' ? fin - inicio_ - 1 : fin - inicio_;
        // The LF is consumed but is not part of the view.
        const qsizetype consumido = salto != nullptr ? fin + 1 - inicio_ : fin - inicio_;
        // The digest chains over every consumed byte, CR and LF included, so changing CRLF to LF
        // changes it even though the lines are the same.
        huella_ = qHashBits(desde, size_t(consumido), huella_);
        inicio_ += consumido;
        // A last line without its end and without characters is no line.
        if (salto == nullptr && largo == 0)
            return termina();
        // The view points into pieza_, which llena may move or resize on the next call.
        linea = QByteArrayView(desde, largo);
        return true;
    }
}

QString LectorArchivo::cambiado()
{
    return mensajeCambiado();
}

// Called only when the data is exhausted. It always answers false so siguiente stops, and a digest
// mismatch turns that end into a refusal.
bool LectorArchivo::termina()
{
    if (huellaEsperada_ && *huellaEsperada_ != huella_)
        rechazo_ = mensajeCambiado();
    return false;
}

// More of the file after what is left unread; false once it is refused.
bool LectorArchivo::llena()
{
    // Moves the unread partial line to the front so the refill appends to it and the line stays
    // contiguous. The regions can overlap, which is why memmove is used.
    if (inicio_ > 0) {
        std::memmove(pieza_.data(), pieza_.constData() + inicio_, size_t(lleno_ - inicio_));
        lleno_ -= inicio_;
        inicio_ = 0;
    }
    // A line longer than a piece.
    if (lleno_ == pieza_.size())
        pieza_.resize(pieza_.size() * 2);
    // One byte past the size at opening shows a file that grew meanwhile.
    const qint64 parte = archivo_->read(pieza_.data() + lleno_, std::min(qint64(pieza_.size() - lleno_), tamano_ + 1 - leidos_));
    if (parte < 0) {
        rechazo_ = noLeido();
        return false;
    }
    leidos_ += parte;
    lleno_ += qsizetype(parte);
    terminado_ = parte == 0;
    // More bytes than the opening size means the file grew. Ending with fewer means it was cut
    // short.
    if (leidos_ > tamano_ || (terminado_ && leidos_ != tamano_)) {
        rechazo_ = mensajeCambiado();
        return false;
    }
    return true;
}

// The device comes back unopened; each reader opens it itself and checks the result.
std::unique_ptr<QIODevice> Abre_Archivo(const QString& ruta)
{
    if (abreEnPruebas())
        return abreEnPruebas()(ruta);
    return std::make_unique<QFile>(ruta);
}

void setFileOpenerForTests(AbreArchivo abre)
{
    abreEnPruebas() = std::move(abre);
}

// Unlike LectorArchivo, this holds the whole file at once, which the 1 GB limit bounds.
ArchivoLeido Lee_Archivo(const QString& ruta)
{
    // Read, not mapped: a file another program cuts short while the run
    // reads it must not take the program down.
    ArchivoLeido leido;
    const std::unique_ptr<QIODevice> dispositivo = Abre_Archivo(ruta);
    QIODevice& archivo = *dispositivo;
    leido.abierto = archivo.open(QIODevice::ReadOnly);
    if (!leido.abierto)
        return leido;
    const qint64 tamano = archivo.size();
    if (tamano > TamanoMaximoArchivo) {
        leido.rechazo = demasiadoGrande();
        return leido;
    }
    // Sized to the length at opening, so a shorter read leaves hasta below tamano.
    leido.bytes.resize(tamano);
    const qint64 hasta = leeHasta(archivo, leido.bytes.data(), tamano);
    // One byte more shows a file that grew meanwhile.
    char siguiente = 0;
    // Skipped when the main read already failed, so an input/output error takes precedence over a
    // change in size.
    const qint64 sobrante = hasta < 0 ? -1 : leeHasta(archivo, &siguiente, 1);
    if (hasta < 0 || sobrante < 0)
        leido.rechazo = noLeido();
    else if (hasta != tamano || sobrante != 0)
        leido.rechazo = mensajeCambiado();
    // Clears the bytes on any refusal, so a caller never receives part of a file.
    if (!leido.rechazo.isEmpty())
        leido.bytes.clear();
    return leido;
}

// Codes 0100 and 0160 read differently for purchases and sales. Any other code comes from the
// table, and an unknown code gives an empty text, on which the replace does nothing.
QString Mensaje_Error(const EstadoCarga& estado)
{
    const QString& codigo = estado.sCodError;
    if (codigo == QLatin1String("0100")) {
        return estado.sTipoCarga == QLatin1String("V") ? QStringLiteral("El tipo de venta no es válido")
                                                       : QStringLiteral("El tipo de compra no es válido");
    }
    if (codigo == QLatin1String("0160")) {
        if (estado.esCompra())
            return QStringLiteral("Registre el número de constancia de la detracción correctamente");
        // Used for every kind that is not a purchase. The detail names the field that the
        // perception message is about.
        return QStringLiteral("Registre el ") + estado.sDetalleError + QStringLiteral(" de la percepción correctamente");
    }
    QString mensaje = mensajes().value(codigo);
    mensaje.replace(Detalle, estado.sDetalleError);
    return mensaje;
}

bool GraboLog(EstadoCarga& estado, const QString& ArcPla, const QString& Linea, const QString& ArcError,
              const QString& xsOrden)
{
    // Only a payment-means run ("F") gets the wider identifier column.
    const int ancho = estado.sTipoCarga == QLatin1String("F") ? 54 : 32;
    const QString orden = Utilidades::Ajusta_Ancho(xsOrden, ancho);
    // Passing !bLogIniciado makes only the first write of a run empty the files.
    if (ModImportacion::Graba_Rechazo(ArcPla, Linea, ArcError, orden + QLatin1Char(' ') + Mensaje_Error(estado),
                                      !estado.bLogIniciado)) {
        // Set only after a write succeeds.
        estado.bLogIniciado = true;
        return true;
    }
    estado.bEnProceso = false;
    estado.bDetenerCarga = true;
    return false;
}

FalloCarga Fallo_Actual()
{
    return ModImportacion::Fallo_Actual();
}

// A callback takes the place of event processing. Without one, events are served only when an
// application object exists.
void Avance::informa()
{
    if (informe_)
        informe_();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // The timer restarts after the report, so debido counts the interval from the end of the last
    // report, including its cost.
    reloj_.start();
}

void Muestra_Fallo(const FalloCarga& fallo)
{
    ModImportacion::Muestra_Fallo(fallo);
}

bool Errores_Transferencia(EstadoCarga& estado, const FalloCarga& fallo)
{
    // A duplicate key becomes the ordinary refusal 0228, so the line is logged like any other
    // refusal and the run goes on.
    if (fallo.numero == db::DbError::DuplicateKey) {
        estado.sCodError = QStringLiteral("0228");
        return true;
    }
    ModImportacion::Mensaje_Fallo_Transferencia(fallo);
    estado.bEnProceso = false;
    return false;
}

// The key holds the RUC actually used, which is the imported declarant's when `importa` is set,
// and the date as written. A day written two ways is therefore read twice.
QString Tipo_Cambio(ContextoCyV& contexto, const QString& fecha, bool importa)
{
    QHash<QString, QString>& leidas = contexto.MemoriaImporta.tasas;
    const QString clave = MemoriaCarga::tasaClave(importa ? contexto.sRucImporta : contexto.sRuc, fecha);
    auto leida = leidas.constFind(clave);
    if (leida == leidas.constEnd())
        leida = leidas.insert(clave, ModCyV::Get_TipoCambio(contexto, fecha, importa));
    return *leida;
}

// Worked case: "a|b|c|d|e|f" becomes "d|e|f" after the third cut, which is kept, and "e|f" after
// the fourth, giving "d e". With fewer separators the loop stops early: "a|b" gives " b".
QString CadDev(QString& uCad)
{
    QString cuarto;
    for (int caida = 1; caida <= 4; ++caida) {
        const qsizetype separador = uCad.indexOf(QLatin1Char('|'));
        if (separador < 0)
            break;
        uCad.remove(0, separador + 1);
        if (caida == 3)
            cuarto = uCad;
    }
    return cuarto.section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + uCad.section(QLatin1Char('|'), 0, 0);
}

void Serie_Numero_Almacenados(bool compra, const QString& tipoCDP, QString& serie, QString& numero)
{
    static const QStringList rellenados = {
        QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("07"), QStringLiteral("08"),
        QStringLiteral("23"), QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("37"), QStringLiteral("55")};
    static const QStringList aduaneros = {QStringLiteral("50"), QStringLiteral("52"), QStringLiteral("53"),
                                          QStringLiteral("54")};
    const QString cero = QStringLiteral("0");
    // A sales ticket keeps its series and number unchanged.
    if (tipoCDP == QLatin1String("12")) {
        if (compra)
            serie = QString(20, QLatin1Char('X'));
    } else if (rellenados.contains(tipoCDP)) {
        // The series is trimmed, then passed to Utilidades::Rellena_Izquierda with width 4 and
        // "0". Type "23" keeps its number as given.
        serie = Utilidades::Rellena_Izquierda(serie.trimmed(), 4, cero);
        if (tipoCDP != QLatin1String("23"))
            numero = Utilidades::Rellena_Izquierda(numero.trimmed(), 20, cero);
    } else if (aduaneros.contains(tipoCDP)) {
        // Characters 0 to 2 are the office, 3 to 6 the year and 7 to 12 the number:
        // "OOOYYYYNNNNNN" gives series "YYYY" and number "NNNNNN-OOO". A shorter text yields
        // shorter or empty parts and raises no error. Types outside the three lists stay as given.
        const QString poliza = serie;
        serie = poliza.mid(3, 4);
        numero = poliza.mid(7, 6) + QLatin1Char('-') + poliza.left(3);
    }
}

QString Tipo_Documento_Clave(const QString& tipoDocumento)
{
    if (tipoDocumento == QLatin1String("-"))
        return tipoDocumento;
    // One digit, the usual document type, is its own number.
    if (tipoDocumento.size() == 1 && tipoDocumento.at(0) >= QLatin1Char('0') && tipoDocumento.at(0) <= QLatin1Char('9'))
        return tipoDocumento;
    // The qint64 cast drops any fraction that vb::Val returns.
    return QString::number(qint64(vb::Val(tipoDocumento)));
}

bool Es_Entero(const QString& sNumero)
{
    for (const QChar caracter : sNumero) {
        // Only ASCII digits count: no sign and no other Unicode digit.
        if (caracter < QLatin1Char('0') || caracter > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<QDate> Dia_Del_Archivo(const QString& texto)
{
    if (texto.size() != 10 || texto.at(2) != QLatin1Char('/') || texto.at(5) != QLatin1Char('/'))
        return std::nullopt;
    // Day, month and year, read in place: every line has dates to check.
    int partes[3] = {0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        if (i == 2 || i == 5)
            continue;
        const char16_t c = texto.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Places 0 and 1 build the day, 3 and 4 the month, and 6 to 9 the year.
        int& parte = partes[i < 2 ? 0 : i < 5 ? 1 : 2];
        parte = parte * 10 + (c - u'0');
    }
    // QDate rejects a day beyond its month and year 0, so these give nothing.
    const QDate dia(partes[2], partes[1], partes[0]);
    if (!dia.isValid())
        return std::nullopt;
    return dia;
}

bool ValidaNumeroCDP99(const QString& Dato)
{
    const qsizetype guion = Dato.indexOf(QLatin1Char('-'));
    // The position checks are needed because Es_Entero accepts an empty half.
    if (Dato.count(QLatin1Char('-')) != 1 || guion == 0 || guion == Dato.size() - 1)
        return false;
    const QString primero = Dato.left(guion);
    const QString ultimo = Dato.mid(guion + 1);
    if (!Es_Entero(primero) || !Es_Entero(ultimo))
        return false;
    // Compared as digit runs, so no length of number overflows.
    const auto sinCeros = [](const QString& digitos) {
        qsizetype inicio = 0;
        // Keeps at least one digit, so "000" becomes "0".
        while (inicio < digitos.size() - 1 && digitos.at(inicio) == QLatin1Char('0'))
            ++inicio;
        return digitos.mid(inicio);
    };
    const QString desde = sinCeros(primero);
    const QString hasta = sinCeros(ultimo);
    // Without leading zeros, a longer run of digits is the larger number. Equal lengths compare as
    // text in the same order as their values: "007-12" gives "7" and "12", and is accepted.
    if (desde.size() != hasta.size())
        return hasta.size() > desde.size();
    return hasta >= desde;
}

Currency Al_Centimo(Entero128 numerador, Entero128 denominador)
{
    using Int128 = Entero128;
    if (denominador == 0)
        throw std::domain_error("Division by zero");
    // After the flip the divisor is positive, so the sign of the quotient follows the numerator
    // alone.
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    Int128 cociente = numerador / denominador;
    const Int128 resto = numerador % denominador;
    // Rounds halves away from zero. 250/100 gives quotient 2 and remainder 50, and since 2·50 ≥
    // 100 the result is 3. -250/100 gives -2 and -50, which rounds to -3.
    if (2 * (resto < 0 ? -resto : resto) >= denominador)
        cociente += numerador < 0 ? -1 : 1;
    // The rounded quotient times 100 is the scaled value that Currency::fromScaled receives. The
    // check refuses anything a qint64 cannot hold.
    const Int128 escalado = cociente * 100;
    if (escalado > std::numeric_limits<qint64>::max() || escalado < std::numeric_limits<qint64>::min())
        throw std::overflow_error("Overflow");
    return Currency::fromScaled(qint64(escalado));
}

} // namespace ModImporta
