/*
 * Runs the file import of any kind described by a Clase. Ejecuta builds the file, log and
 * error-file paths from the RUC, the period and the kind, then hands Corre to CorridaVentana.
 * Corre pre-checks the file, then reads it one line at a time: Campos_Linea splits a line, the
 * kind's Valida checks each field, Guarda stores it, and a refused line is counted and logged by
 * GraboLog with the text from Mensaje_Codigo. EstadoCorrida carries the error code, the label, the
 * counts, the paths and the flags through all of them. A run that reads to the end reloads the
 * list, records the rejections and may produce the error report.
 */
#include "ImportacionExp.h"

#include "CorridaVentana.h"
#include "ImpRepExp.h"
#include "ModObjetos.h"
#include "ModuloExp.h"
#include "Spool.h"
#include "Utilidades.h"
#include "db/DbError.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <optional>

namespace ImportacionExp {

namespace {

// Matches the "\x01" in the messages below, which Mensaje_Codigo replaces with estado.sEtiqueta.
const QChar Etiqueta = QChar(1);   // where the label goes in a message
// Width of the record-key column that opens each log line.
constexpr int AnchoClave = 32;

// Built once. A code with a suffix, such as "0228 banco", is a separate key, and an unknown code
// yields an empty message.
const QHash<QString, QString>& mensajes()
{
    static const QHash<QString, QString> tabla = [] {
        const struct {
            const char* codigo;
            const char* mensaje;
        } filas[] = {
            {"0463", "Faltan campos en su archivo de transferencia"},
            {"0463 nombre", "El primer nombre del turista no posee la estructura establecida por KERVO"},
            {"0228", "Registro duplicado"},
            {"0228 banco", "El código del Banco no corresponde  a la lista de códigos de Bancos válido"},
            {"0101", "El código de Aduana no es válido  "},
            {"0102", "El código de Aduana no se encuentra registrado "},
            {"0103", "El número correlativo no e válido "},
            {"0104", "La \x01 no es válida "},
            {"0105", "La \x01 no debe ser mayor a la fecha del Sistema"},
            {"0107", "El \x01 no es válido"},
            {"0109", "El año de la DUA no es válido"},
            {"0110", "El año de la DUA debe pertenecer al año del periodo que está declarando o al siguiente año"},
            {"0111", "El año de la DUA debe pertenecer al año del periodo que está declarando"},
            {"0121", "El \x01 es incorrecto "},
            {"0122", "El \x01 debe tener un sólo punto decimal"},
            {"0123", "El \x01 debe tener diez dígitos enteros y dos decimales"},
            {"0124", "El año de la DUA debe pertenecer al año del periodo que está declarando o al año anterior"},
            {"0125", "El periodo del CDP de venta externa no es válido"},
            {"0126", "El periodo del CDP de venta externa debe ser igual al periodo de la declaración"},
            {"0127", "El tipo de CDP de venta externa no es válido"},
            {"0128", "El tipo de CDP no se encuentra habilitado en el CDP de venta externa "},
            {"0129", "Debe ingresar [1]=SI ó [0]=NO en el indicador de agencia de viajes"},
            {"0130", "El campo serie no posee la estructura establecida por KERVO"},
            {"0131", "El campo Nº de factura no posee la estructura establecida por KERVO"},
            {"0132", "El campo RUC de la agencia de viajes no posee la estructura establecida por KERVO"},
            {"0133", "El nombre de la agencia de viajes no posee la estructura establecida por KERVO"},
            {"0135", "El Nro. de pasaporte/otros doc. no posee la estructura establecida por KERVO"},
            {"0136", "El campo Apellido paterno del sujeto no domiciliado no posee la estructura establecida por KERVO"},
            {"0137", "El apellido materno del sujeto no domiciliado no posee la estructura establecida por KERVO"},
            {"0138", "El nombre del sujeto no domiciliado no posee la estructura establecida por KERVO"},
            {"0139", "El código de pais de residencia no posee la estructura establecida por KERVO"},
            {"0140", "El código de país de residencia no se encuentra registrado en la tabla de países"},
            {"0141", "El código de pais de emisión del pasaporte no posee la estructura establecida por KERVO"},
            {"0142", "El código de país de emisión del pasaporte no se encuentra registrado en la tabla de países"},
            {"0143", "El campo Nro. de días de permanencia en el pais no posee la estructura establecida por KERVO"},
            {"0146", "La fecha de ingreso al establecimiento es inválida"},
            {"0147", "La fecha de salida del establecimiento no posee la estructura establecida por KERVO"},
            {"0148", "La fecha de salida del establecimiento es inválida"},
            {"0149", "El Nº de días entre la fecha de ingreso al país y salida al estab. debe ser hasta 60 días"},
            {"0153", "La fecha de ingreso al país según pasaporte es inválida"},
            {"0154", "Comprobante no existe en ventas externas"},
            {"0155", "Debe registrar el Nro. de pasaporte/otros doc."},
            {"0156", "El tipo de exportacion no es válido"},
            {"0157", "La declaración única de Aduanas(DUA) debe tener 13 dígitos"},
            {"0158", "La declaración única de Aduanas(DUA) no existe"},
            {"0159", "El año de la declaración única de Aduanas(DUA) no es válido"},
            {"0160", "La declaración única de Aduanas(DUA) no existe en el padrón de DUAS"},
            {"0162", "La fecha de regularización de la DUA debe ser mayor o igual a la fecha de emisión del CDP"},
            {"0163", "La suma total del valor FOB facturado de la exp. en dólares debe ser menor o igual al valor FOB de la DUA."},
            {"0164", "El \x01 debe estar vacío."},
            {"0165", "El valor FOB facturado de la exportación en dólares debe ser mayor o igual al valor FOB por la parte de la mercadería que es propietario en dólares."},
            {"0166", "El porcentaje de participación debe ser debe ser mayor a cero y menor o igual a 100"},
            {"0167", "El RUC del operador no tiene la longitud establecida"},
            {"0168", "El RUC del operador debe ser de 11 dígitos"},
            {"0169", "Debe registrar el tipo de cambio para la fecha \x01"},
            {"0170", "Las notas de crédito/débito deben pertenecer al periodo de la declaración"},
            {"0180", "Debe registrar el número de constancia"},
            {"0181", "El número de constancia debe tener hasta 8 dígitos"},
            {"0182", "El número de constancia debe contener sólo dígitos"},
            {"0183", "El número de constancia debe ser mayor a cero"},
            {"0184", "Debe registrar el código del banco interviniente"},
            {"0185", "El código del banco interviniente debe ser de dos dígitos"},
            {"0186", "El código del banco interviniente no existe"},
            {"0187", "Debe registrar la cantidad de metal"},
            {"0188", "La cantidad de metal debe tener hasta 15 dígitos"},
            {"0189", "La cantidad de metal debe contener sólo dígitos"},
            {"0190", "La cantidad de metal debe ser mayor a cero"},
            {"0191", "Debe registrar la unidad de metal"},
            {"0192", "La unidad de metal debe ser de dos dígitos"},
            {"0193", "La unidad de metal no existe"},
            {"0194", "El RUC del responsable de la exportación no tiene la longitud establecida"},
            {"0195", "El RUC del responsable de la exportación debe ser de 11 dígitos"},
            {"0196", "La declaración única de Aduanas(DUA) \x01 debe tener 13 dígitos"},
            {"0197", "La declaración única de Aduanas(DUA) \x01 no existe"},
            {"0198", "El año de la declaración única de Aduanas(DUA) \x01  no es válido"},
            {"0199", "El campo Apellido paterno del turista no posee la estructura establecida por KERVO"},
            {"0200", "El campo Apellido materno del turista no posee la estructura establecida por KERVO"},
            {"0202", "El segundo nombre del turista no posee la estructura establecida por KERVO"},
            {"0203", "La fecha de inicio del paquete turístico es inválida"},
            {"0204", "La fecha de fin del paquete turístico es inválida"},
            {"0205", "La fecha de fin del paquete turístico debe ser mayor o igual a la fecha de inicio del paquete turístico"},
            {"0206", "La fecha de fin del paquete turístico no debe ser mayor a la fecha del sistema"},
            {"0207", "La fecha de ingreso al país debe ser menor o igual a la fecha de fin del paquete turístico"},
            {"0208", "No existe Factura de Referencia con la serie y número indicados"},
            {"0209", "La cantidad de paquetes turísticos asociados a una Factura de Referencia debe ser menor o igual a su cantidad de paquetes ingresados"},
            {"0210", "La suma de los precios unitarios por cada FR debe ser menor o igual a las bases imponibles de la FR más FPP"},
            {"0211", "Ya se ha registrado un turista con el mismo número de pasaporte o documento de identidad"},
            {"0212", "El precio unitario no puede ser vacío"},
            {"0213", "Ingrese el código de Detallle Servicio Exportador"},
            {"0214", "El código del Detalle  del Servicio Exportador no corresponde  a la lista de códigos de Detalle válido"},
            {"0215", "Ingrese el País"},
            {"0216", "El código del Pais no corresponde  a la lista de códigos de Países válido"},
            {"0217", "Ingrese el Nombre de Sujeto No Domiciliado"},
            {"0218", "El Nombre no debe exceder los 100 caracteres"},
            {"0219", "El Nombre de Sujeto No Domiciliado solo puede contener caracteres alfanuméricos"},
            {"0220", "Ingrese el monto"},
            {"0221", "El monto no es válido"},
            {"0222", "Ingrese la Forma de Pago"},
            {"0223", "El código de la Forma de Pago no corresponde  a la lista de códigos de Forma de Pago válido"},
            {"0224", "Ingrese el número de Operación Bancaria"},
            {"0225", "El número de Operación Bancaria debe ser numérico"},
            {"0226", "El número de Operación Bancaria no debe exceder los 30 caracteres numéricos"},
            {"0227", "Ingrese el código de Banco"},
            {"0229", "Ingrese la Fecha de Pago"},
            {"0230", "El formato de la Fecha de Pago, no corresponde al establecido (AAAAMMDD)."},
            {"0231", "El monto debe ser menor o igual que el monto total de la Operación asociado al Comprobante de Pago."},
            {"0232", "No se debe ingresar valor en el campo Fecha de Pago."},
            {"0233", "No se debe ingresar valor en el campo Monto Pagado."},
            {"0234", "No se debe ingresar valor en el campo Numero de Operacion Bancaria."},
            {"0235", "No se debe ingresar valor en el campo Banco."},
        };
        QHash<QString, QString> hash;
        for (const auto& fila : filas)
            hash.insert(QString::fromUtf8(fila.codigo), QString::fromUtf8(fila.mensaje));
        return hash;
    }();
    return tabla;
}

// The import file read one line at a time, as Windows-1252, without its
// line end (CR LF or LF). Closed when the reader goes, however a run ends.
class LectorLineas {
public:
    explicit LectorLineas(const QString& ruta) : archivo_(ruta) {}
    bool abre() { return archivo_.open(QIODevice::ReadOnly); }
    bool siguiente(QString& linea)
    {
        // A last line without a line end is still returned whole by readLine.
        if (archivo_.atEnd())
            return false;
        QByteArray bytes = archivo_.readLine();
        // "\n" is chopped before "\r", so "abc\r\n" gives "abc", while a lone "\r" inside the line
        // stays.
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        linea = ansi::decode(bytes);
        return true;
    }

private:
    QFile archivo_;
};

// A line of spaces or tabs counts as blank and is skipped everywhere.
bool Blanca(const QString& linea)
{
    return linea.trimmed().isEmpty();
}

// The file refused before anything is stored: a line that does not end in
// "|", or (kinds that count) lines without their number of fields. False
// after the message.
bool Archivo_Aceptado(const Clase& clase, const QString& ruta, const Ventana& ventana)
{
    // The whole file is read once before anything is stored. Blank lines are skipped, and spaces
    // after the final "|" are allowed because the line is trimmed first.
    if (clase.pasoFinLinea) {
        LectorLineas lector(ruta);
        // Thrown rather than returned, so Corre's catch reports the missing file through
        // Errores_Transferencia.
        if (!lector.abre())
            throw db::DbError(53, QStringLiteral("No se ha encontrado el archivo"));
        QString linea;
        while (lector.siguiente(linea)) {
            if (!Blanca(linea) && !linea.trimmed().endsWith(QLatin1Char('|'))) {
                ui::MsgBox(QStringLiteral("Cada línea del archivo debe terminar con el separador |"), ui::Buttons::Ok,
                           ui::Icon::Critical, clase.tituloFinLinea);
                return false;
            }
        }
    }
    if (clase.cuentaCampos && !ModuloExp::Valida_Formato_Archivo(ruta, clase.campos)) {
        ui::MsgBox(QStringLiteral("El archivo de importación no tiene el número de campos correctos"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Error"));
        // The counters are reset to zero because nothing was read.
        ventana.etiquetas(QStringLiteral("0          Reg. Transferidos"), QStringLiteral("0          Reg. Rechazados"));
        return false;
    }
    return true;
}

// Stores the line, or leaves why it is refused. False when the run must end.
bool Procesa_Linea(Importacion& importacion, const QString& linea, EstadoCorrida& estado, bool& rechazada)
{
    const Clase& clase = importacion.clase();
    QStringList campos = Campos_Linea(linea, clase.campos);
    // Fields are checked in order and the first refusal stops the line, so later fields go
    // unchecked. Valida may rewrite a field before Guarda sees it.
    for (int posicion = 0; posicion < campos.size(); ++posicion) {
        if (!importacion.Valida(campos[posicion], posicion, estado)) {
            rechazada = true;
            return true;
        }
    }
    // Checked after the fields that are present, so a field's own code outranks FaltanCampos.
    if (campos.size() < clase.campos) {
        estado.sCodError = FaltanCampos;
        rechazada = true;
        return true;
    }
    try {
        rechazada = !importacion.Guarda(campos, estado);
    } catch (...) {
        // A duplicate key becomes a rejection with code Duplicado; any other failure has already
        // been shown, and the run ends.
        if (!Errores_Transferencia(estado, ModImportacion::Fallo_Actual()))
            return false;
        rechazada = true;
    }
    // Kinds with cuentaAlFinal are not counted here.
    if (!rechazada && !clase.cuentaAlFinal)
        ++estado.transferidos;
    return true;
}

// The end of a run that read the whole file: the message and, after
// rejections, the report.
void Fin_Corrida(ContextoExp& contexto, const Clase& clase, const QString& stem, const EstadoCorrida& estado)
{
    if (estado.rechazados == 0) {
        ui::MsgBox(QStringLiteral("Archivo : ") + estado.rutaArchivo + QStringLiteral(" transferido satisfactoriamente"),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Mensaje"));
        return;
    }
    // The question is asked before the report is written, but its answer is used only after the
    // report succeeds.
    const ui::Answer respuesta =
        ui::MsgBox(QStringLiteral("Algunos registros han sido rechazados!!\nVerifique Archivo Log: ") + estado.rutaLog
                       + QStringLiteral("\n¿Desea Visualizar Reporte de errores?"),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmar"), 2);
    contexto.Reporte.iTipoReporte = ImpRep::TipoErrores;
    contexto.Reporte.sSalida = ImpLinea::SalidaArchivo;
    ModFuncionesGenerales::RegistroSpool registro =
        ModFuncionesGenerales::Get_ArchivoSpool(contexto, clase.codigoReporte, 6, contexto.sRuc);
    // The name is read before registro is moved into Imprime_Reporte and can no longer be used.
    const QString archivo = registro.archivo();
    contexto.Reporte.sArchivoReporte = registro.rutaArchivo();
    // The preview opens only when the report was written whole and the user answered Yes.
    if (ImpRep::Imprime_Reporte(contexto, stem, std::move(registro)) && respuesta == ui::Answer::Yes)
        ModObjetos::Muestra_Reporte(contexto, RangoHojas{}, archivo, ModObjetos::Vprevia);
}

} // namespace

// Example: code "0104" with label "Fecha de Embarque" gives "La Fecha de Embarque no es válida ".
QString Mensaje_Codigo(const QString& codigo, const QString& etiqueta)
{
    if (codigo.startsWith(QLatin1String("0106")))
        return codigo.mid(4);
    QString mensaje = mensajes().value(codigo);
    mensaje.replace(Etiqueta, etiqueta);
    return mensaje;
}

// Each check that follows overwrites the code, so the last one that applies wins. Traced examples:
// "-5" gets 0107, then 0121. "1.2.3" gets 0122. "12345678901" with 10 integers gets 0123.
QString Prueba_Importe(const QString& importe, int enteros)
{
    QString codigo;
    bool digitos = false;
    // Points are skipped here, so only characters other than digits and points give 0107.
    for (const QChar c : importe) {
        if (c == QLatin1Char('.'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            codigo = QStringLiteral("0107");
            break;
        }
        digitos = true;
    }
    // Nothing to read as a number ("" or "."): refused as not valid, where
    // the old run stopped on it.
    if (!digitos)
        codigo = QStringLiteral("0107");
    if (importe.startsWith(QLatin1Char('-')) && vb::Val(importe) < 0)
        codigo = QStringLiteral("0121");
    const qsizetype puntos = importe.count(QLatin1Char('.'));
    if (puntos > 1)
        codigo = QStringLiteral("0122");
    else if (importe.indexOf(QLatin1Char('.')) > 10)
        codigo = QStringLiteral("0123");
    if (puntos == 0 && importe.size() > enteros)
        codigo = QStringLiteral("0123");
    return codigo;
}

void Muestra_Cuentas(const EstadoCorrida& estado, const Ventana& ventana)
{
    ventana.etiquetas(QString::number(estado.transferidos) + QStringLiteral(" Transferidos"),
                      QString::number(estado.rechazados) + QStringLiteral(" Rechazados"));
}

// An empty name passes only when opcional is set; otherwise the name must have at most 20
// characters and pass Cadena_Todos.
bool Nombre_Valido(const QString& nombre, bool opcional)
{
    if (nombre.isEmpty())
        return opcional;
    return nombre.size() <= 20 && ModImportacion::Cadena_Todos(nombre, false);
}

QDate Fecha_Archivo(const QString& dato)
{
    // Expects "yyyyMMdd". Example: "20240315" is rebuilt as "15/03/2024" for the range check and
    // then parsed as 15 March 2024. Any failure gives an invalid QDate.
    if (dato.size() != 8 || !Utilidades::Valida_Caracteres(dato))
        return {};
    const QString texto = dato.mid(6, 2) + QLatin1Char('/') + dato.mid(4, 2) + QLatin1Char('/') + dato.left(4);
    if (!Utilidades::Fecha_En_Rango(texto, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
        return {};
    return QDate::fromString(dato, QStringLiteral("yyyyMMdd"));
}

// Example: "118|2024|123|01/02/2024|..." with 3 fields gives "118-2024-123"; the parts are not
// trimmed.
QString Clave_Registro(const QString& linea, int campos)
{
    QStringList partes = linea.split(QLatin1Char('|'));
    while (partes.size() > campos)
        partes.removeLast();
    return partes.join(QLatin1Char('-'));
}

// Traced example: "a|b||" gives "A", "B" and "", and then stops because the rest of the line is
// empty. A trailing "|" adds no field, but an empty field between two separators does.
QStringList Campos_Linea(const QString& linea, int campos)
{
    QStringList resultado;
    qsizetype inicio = 0;
    while (resultado.size() < campos) {
        const QString resto = linea.mid(inicio);
        if (Blanca(resto))
            break;
        const qsizetype separador = linea.indexOf(QLatin1Char('|'), inicio);
        const qsizetype fin = separador < 0 ? linea.size() : separador;
        resultado << linea.mid(inicio, fin - inicio).toUpper().trimmed();
        // Moving past the separator; on the last field fin is the line's size, so the rest becomes
        // empty and the loop ends.
        inicio = fin + 1;
    }
    return resultado;
}

bool GraboLog(EstadoCorrida& estado, const QString& ArcPla, const QString& linea, const QString& ArcError,
              const QString& xsOrden)
{
    // A key with 32 or more non-blank characters is cut, and Ajusta_Ancho then brings it to
    // exactly 32.
    QString clave = xsOrden;
    if (clave.trimmed().size() >= AnchoClave)
        clave = clave.left(AnchoClave);
    const QString error =
        Utilidades::Ajusta_Ancho(clave, AnchoClave) + QLatin1Char(' ') + Mensaje_Codigo(estado.sCodError, estado.sEtiqueta);
    // A failed write clears bEnProceso and sets bFalloLog. Corre then stops, because GraboLog
    // returns false.
    if (!ModImportacion::Graba_Rechazo(ArcPla, linea, ArcError, error, !estado.bLogIniciado)) {
        estado.bEnProceso = false;
        estado.bFalloLog = true;
        return false;
    }
    estado.bLogIniciado = true;
    return true;
}

// Returns true only for a duplicate key, which Procesa_Linea treats as a rejected line. Any other
// failure is shown and returns false.
bool Errores_Transferencia(EstadoCorrida& estado, const ModImportacion::FalloCarga& fallo)
{
    if (fallo.numero == db::DbError::DuplicateKey) {
        estado.sCodError = Duplicado;
        return true;
    }
    ModImportacion::Mensaje_Fallo_Transferencia(fallo);
    estado.bEnProceso = false;
    return false;
}

namespace {

// The run proper: the file's lines read, checked and stored, then its end.
void Corre(ContextoExp& contexto, Importacion& importacion, const QString& stem, EstadoCorrida& estado,
           const Ventana& ventana)
{
    const Clase& clase = importacion.clase();
    try {
        // Prepara runs before the pre-check, while Inicia runs only once the file has been
        // accepted.
        importacion.Prepara();
        if (!Archivo_Aceptado(clase, estado.rutaArchivo, ventana))
            return;
        importacion.Inicia(estado);
        LectorLineas lector(estado.rutaArchivo);
        if (!lector.abre())
            throw db::DbError(53, QStringLiteral("No se ha encontrado el archivo"));
        QString linea;
        while (true) {
            // Advanced before each read, including the final read that finds the end of the file.
            ventana.avance();
            if (!lector.siguiente(linea))
                break;
            bool sigue = true;
            if (!Blanca(linea)) {
                // The code and label are cleared for each line so that a refusal never shows the
                // reason left by an earlier line.
                importacion.Inicia_Linea();
                estado.sCodError.clear();
                estado.sEtiqueta.clear();
                estado.linea = linea;
                bool rechazada = false;
                sigue = Procesa_Linea(importacion, linea, estado, rechazada);
                if (sigue && rechazada) {
                    // The rejection is counted before logging, so a log failure ends the run with
                    // this line already counted.
                    ++estado.rechazados;
                    sigue = GraboLog(estado, estado.rutaLog, linea, estado.rutaErr,
                                     Clave_Registro(linea, clase.camposClave));
                }
            }
            // The counts stay true however the run ends.
            Muestra_Cuentas(estado, ventana);
            if (!sigue)
                return;
        }
        // A false result ends the run with no reload, no message and no report.
        if (!importacion.Termina(estado, ventana))
            return;
    } catch (...) {
        // Here both outcomes end the run, including a duplicate key raised outside Guarda.
        Errores_Transferencia(estado, ModImportacion::Fallo_Actual());
        return;
    }

    // The list is reloaded after any stored line, or always for kinds with recargaSiempre.
    if (estado.transferidos > 0 || clase.recargaSiempre)
        ventana.recarga(clase.lista);
    contexto.nLineasRechazadas = estado.rechazados;
    estado.bEnProceso = false;
    Fin_Corrida(contexto, clase, stem, estado);
}

} // namespace

void Ejecuta(ContextoExp& contexto, Importacion& importacion, const QString& carpeta, EstadoCorrida& estado,
             const Ventana& ventana)
{
    const Clase& clase = importacion.clase();
    // The log and error files share this stem. For example, RUC "20123456789" with a DUA import
    // gives the error file that Ruta_Errores expects.
    const QString stem = contexto.sRuc + clase.sufijoRechazo;
    const QString nombre = contexto.sRuc + contexto.sPeriodo + clase.extension;
    contexto.sTipoImporta = clase.clave;
    estado.transferidos = 0;
    estado.rechazados = 0;
    estado.bLogIniciado = false;   // the run's first rejection empties older files
    estado.bFalloLog = false;
    estado.bEnProceso = true;
    // When no file is found, the expected path is used anyway, and opening it later throws error
    // 53.
    estado.rutaArchivo = ModImportacion::Busca_Archivo(carpeta, nombre);
    if (estado.rutaArchivo.isEmpty())
        estado.rutaArchivo = QDir(carpeta).filePath(nombre);
    estado.rutaLog = QDir(carpeta).filePath(stem + QStringLiteral(".Log"));
    estado.rutaErr = QDir(carpeta).filePath(stem + ImpRep::ExtensionErrores);
    contexto.RutaTrabajo = carpeta;
    // When the window is enabled again, bEnProceso is cleared before the window's controls change.
    CorridaVentana::Ejecuta(
        [&](bool habilitado) {
            if (habilitado)
                estado.bEnProceso = false;
            ventana.habilita(habilitado);
        },
        [&] {
            Corre(contexto, importacion, stem, estado, ventana);
            return true;
        });
}

} // namespace ImportacionExp
