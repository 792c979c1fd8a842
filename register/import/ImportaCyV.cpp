#include "ImportaCyV.h"

#include "CheckCode.h"
#include "ImpRepCyV.h"
#include "ModCyV.h"
#include "ModGen01.h"
#include "ModImporta.h"
#include "ModImportacion.h"
#include "Utilidades.h"
#include "db/PreparedStatement.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <array>
#include <limits>
#include <map>

namespace {

using Int128 = ModImporta::Entero128;

const QString Cero = QStringLiteral("0");
const QString FormatoMonto = QStringLiteral("#########0.00");
const QString FormatoTasa = QStringLiteral("##0.000");
const QString SinFecha = QStringLiteral("01/01/1901");
const QString RegistroVoucher = QStringLiteral("1");
const int CamposArchivo = 30;
const QString ReporteNoEscrito = QStringLiteral("No se pudo escribir el reporte de errores: la carga ha fallado y no se "
                                                "transfirió ningún comprobante.");
const int CamposInternos = 31;
// The numbering of the transfer and its parties, tables of the connection's own.
const QString Numeracion = QStringLiteral("TMP_CORREL_CARGA");
const QString Partes = QStringLiteral("TMP_PARTES_CARGA");

const QStringList& tiposNota()
{
    static const QStringList notas = {QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("87"),
                                      QStringLiteral("88"), QStringLiteral("91"), QStringLiteral("97"),
                                      QStringLiteral("98")};
    return notas;
}

QString texto(const QVariant& valor)
{
    return db::Recordset::textOf(valor);
}

// The value of `columna` that ORDER BY columna LIMIT 1 would give over the
// rows `desde` (a table and its conditions) select, a Null sorting first,
// without the sort.
QString primeroEnOrden(const char* columna, const char* desde)
{
    return QStringLiteral("SELECT CASE WHEN count(*) = count(%1) THEN min(%1) END FROM %2")
        .arg(QLatin1String(columna), QLatin1String(desde));
}

// A date written "dd/mm/yyyy", blanks around it aside; an invalid QDate
// for any other text.
QDate fecha(const QString& dia)
{
    return ModImporta::Dia_Del_Archivo(dia.trimmed()).value_or(QDate());
}

// An amount of the file; a text that is no plain amount counts by its
// leading number, as the numeric value of a text does.
Currency monto(const QString& valor)
{
    if (const auto leido = Currency::parse(valor))
        return *leido;
    return Currency::fromDouble(vb::Val(valor));
}

QString dividido(const QString& importe, Currency tasa)
{
    return vb::Format(ModImporta::Al_Centimo(Int128(monto(importe).scaled()) * 100, tasa.scaled()), FormatoMonto);
}

QString multiplicado(const QString& importe, Currency tasa)
{
    return vb::Format(ModImporta::Al_Centimo(Int128(monto(importe).scaled()) * tasa.scaled(), Int128(Currency::Scale) * 100),
                      FormatoMonto);
}

// An amount already written as "#########0.00" would give itself: digits
// without a leading zero, a point and two decimals, a whole part short of
// the currency's limits.
bool escritoConCentimos(const QString& valor)
{
    const qsizetype largo = valor.size();
    if (largo < 4 || largo > 17 || valor.at(largo - 3) != QLatin1Char('.'))
        return false;
    for (qsizetype i = 0; i < largo; ++i) {
        const QChar c = valor.at(i);
        if (i != largo - 3 && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    return valor.at(0) != QLatin1Char('0') || largo == 4;
}

// "#########0.00" of an amount text; a plain amount takes the short way.
QString formatoMonto(const QString& valor)
{
    if (escritoConCentimos(valor))
        return valor;
    if (const auto leido = Currency::parse(valor)) {
        const Currency redondeado = leido->roundHalfAwayFromZero(2);
        return redondeado == Currency() ? QStringLiteral("0.00") : redondeado.toFixed(2);
    }
    return vb::Format(valor, FormatoMonto);
}

// A line of the file in the internal order: columns 10 to 14 move behind
// column 20 and an empty position follows them; whatever trails the last
// separator goes with column 10, in front of it.
QStringList ordenInterno(const QString& linea)
{
    QStringList columnas = linea.split(QLatin1Char('|'));
    const QString cola = columnas.takeLast();
    QStringList campos;
    campos.reserve(CamposInternos);
    for (int i = 0; i < 9; ++i)
        campos << columnas.at(i);
    for (int i = 14; i < 20; ++i)
        campos << columnas.at(i);
    campos << cola + columnas.at(9);
    for (int i = 10; i < 14; ++i)
        campos << columnas.at(i);
    campos << QString();
    for (int i = 20; i < CamposArchivo; ++i)
        campos << columnas.at(i);
    return campos;
}

// A line read in place: once it holds CamposArchivo separators, each field
// in the internal order of ordenInterno, in capitals and trimmed, as the run
// checks it, without the line being cut into a list first.
class LineaInterna {
public:
    // The separators are found, and counted, in one pass over the line.
    explicit LineaInterna(const QString& linea)
        : linea_(linea)
    {
        const QChar* const caracteres = linea.constData();
        for (qsizetype i = 0; i < linea.size(); ++i) {
            if (caracteres[i] != QLatin1Char('|'))
                continue;
            if (separadores_ < CamposArchivo)
                fines_[size_t(separadores_)] = i;
            ++separadores_;
        }
    }

    // The line holds exactly CamposArchivo separators; its fields can only
    // be read then.
    bool completa() const { return separadores_ == CamposArchivo; }

    QString campo(int posicion) const
    {
        if (posicion < 9)
            return capitales(columna(posicion));
        if (posicion < 15)
            return capitales(columna(posicion + 5));
        if (posicion == 15) {
            // Whatever trails the last separator goes in front of column 10.
            const QStringView cola = columna(CamposArchivo);
            return cola.isEmpty() ? capitales(columna(9)) : capitales(cola.toString().append(columna(9)));
        }
        if (posicion < 20)
            return capitales(columna(posicion - 6));
        if (posicion == 20)
            return QString();
        return capitales(columna(posicion - 1));
    }

private:
    // The text before the separator `i` (from 0), or after the last one.
    QStringView columna(int i) const
    {
        const qsizetype inicio = i == 0 ? 0 : fines_[size_t(i - 1)] + 1;
        const qsizetype fin = i == CamposArchivo ? linea_.size() : fines_[size_t(i)];
        return QStringView(linea_).mid(inicio, fin - inicio);
    }

    // toUpper().trimmed(); plain ASCII without small letters, the usual
    // field, is copied as it stands.
    static QString capitales(QStringView texto)
    {
        texto = texto.trimmed();
        for (const QChar c : texto) {
            if (c.unicode() >= 0x80 || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
                return texto.toString().toUpper().trimmed();
        }
        return texto.toString();
    }

    const QString& linea_;
    std::array<qsizetype, CamposArchivo> fines_{};
    qsizetype separadores_ = 0;
};

QString lineaDe(const QStringList& campos)
{
    QString linea;
    for (const QString& campo : campos)
        linea += campo + QLatin1Char('|');
    return linea;
}

// A fingerprint of a work header's key, by its parts.
size_t huella(std::initializer_list<QStringView> partes)
{
    size_t valor = partes.size();
    for (const QStringView parte : partes)
        valor = qHash(parte, valor);
    return valor;
}

// The parts of a key, each after its length, with ASCII capitals made small:
// texts the engine's case-blind comparison takes as equal give one key.
// Written over `clave`, whose room serves again.
void claveSinMayusculas(std::initializer_list<QStringView> partes, QString& clave)
{
    clave.resize(0);
    for (const QStringView parte : partes) {
        clave += QChar(char16_t(parte.size()));
        const qsizetype inicio = clave.size();
        clave.append(parte);
        for (QChar* c = clave.data() + inicio; c != clave.data() + clave.size(); ++c) {
            if (*c >= QLatin1Char('A') && *c <= QLatin1Char('Z'))
                *c = QChar(c->unicode() + 32);
        }
    }
}

// The record identifier of the error file: voucher type, series and number
// as the line gives them.
QString ordenDe(const QString& linea)
{
    QString copia = linea;
    return linea.section(QLatin1Char('|'), 1, 1) + QLatin1Char(' ') + ModImporta::CadDev(copia);
}

} // namespace

// ---- Statements kept for the run --------------------------------------------

struct ImportaCyV::Sentencias {
    explicit Sentencias(db::Connection& conexion)
        : conexion(conexion)
    {
    }

    // The connection keeps the statements: a walk that a failure cut short
    // must not hold its read open after the work.
    void terminaTodas()
    {
        for (db::PreparedStatement* sentencia : std::as_const(usadas))
            sentencia->finish();
    }

    db::PreparedStatement& operator()(const QString& sql)
    {
        db::PreparedStatement& sentencia = conexion.prepared(sql);
        usadas.insert(&sentencia);
        return sentencia;
    }

    db::Connection& conexion;
    QSet<db::PreparedStatement*> usadas;
};

namespace {

// The statement that writes rows of a register table from a query, each
// with its check code: `valores` gives the expression of each named column
// over `desde` (a FROM clause and its conditions), the other columns stay
// Null, and the code over the first k columns goes into the last one. Rows
// are written in the order of the `orden` expressions. Its parameters: the
// table and k, then those of `valores` and `desde` in their order.
QString insercionConCodigo(db::Connection& conexion, const QString& tabla,
                           const QList<std::pair<QString, QString>>& valores, const QString& desde,
                           const QStringList& orden, const QString& alChocar = {})
{
    const QVector<db::Field> columnas = conexion.columns(tabla);
    QHash<QString, QString> expresiones;
    for (const auto& valor : valores) {
        const QString& columna = valor.first;
        const bool existe = std::any_of(columnas.cbegin(), columnas.cend(), [&](const db::Field& campo) {
            return campo.name.compare(columna, Qt::CaseInsensitive) == 0;
        });
        if (!existe)
            db::throwItemNotFound(columna);
        expresiones.insert(columna.toUpper(), valor.second);
    }
    // Every column but the code comes from the query, in table order.
    QStringList escritas;
    QStringList origen;
    for (qsizetype i = 0; i + 1 < columnas.size(); ++i) {
        const QString nombre = db::Connection::quoteIdentifier(columnas.at(i).name);
        escritas << nombre;
        origen << expresiones.value(columnas.at(i).name.toUpper(), QStringLiteral("NULL")) + QStringLiteral(" AS ") + nombre;
    }
    QStringList claves;
    for (int i = 0; i < orden.size(); ++i) {
        claves << QStringLiteral("orden_") + QString::number(i);
        origen << orden.at(i) + QStringLiteral(" AS ") + claves.constLast();
    }
    const QString lista = escritas.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO ") + db::Connection::quoteIdentifier(tabla) + QStringLiteral(" (") + lista
           + QStringLiteral(", ") + db::Connection::quoteIdentifier(columnas.constLast().name)
           + QStringLiteral(") SELECT ") + lista + QStringLiteral(", cNumero(?, ?, ") + lista
           + QStringLiteral(") FROM (SELECT ") + origen.join(QStringLiteral(", ")) + QLatin1Char(' ') + desde
           + QLatin1Char(')') + (claves.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + claves.join(QStringLiteral(", ")))
           + alChocar;
}

} // namespace

// ---- The import ---------------------------------------------------------------

ImportaCyV::ImportaCyV(ContextoCyV& contexto, const QString& carpeta)
    : contexto_(contexto)
    , carpeta_(carpeta)
    , valida_(contexto, estado_)
    , sql_(std::make_unique<Sentencias>(contexto.Conexion))
{
    estado_.sTipoCarga = contexto.sTipoImporta;
    estado_.sRuc = contexto.sRucImporta;
    estado_.sNombre = contexto.sNombreImporta;
    estado_.sPeriodo = contexto.sPeriodoImporta;
    const ModImporta::Contexto_Carga importado(contexto_, estado_.sRuc, estado_.sPeriodo);
    estado_.cMediaUIT = ModCyV::Get_UIT(contexto_).dividedBy(Currency::fromInt(2));
}

ImportaCyV::~ImportaCyV() = default;

QString ImportaCyV::ArchivoLog() const
{
    return ModImporta::Archivo_Log(carpeta_, estado_.sRuc, estado_.sPeriodo);
}

QString ImportaCyV::ArchivoErr() const
{
    return ModImporta::Archivo_Err(carpeta_, estado_.sRuc, estado_.sPeriodo);
}

bool ImportaCyV::CuentaPye1(const QStringList& lineas, int NumPipes)
{
    return ModImportacion::Lineas_Bien_Formadas(lineas, NumPipes);
}

int ImportaCyV::BuscoPye(int Posicion, const QString& Cadena)
{
    int hallados = 0;
    for (qsizetype i = 0; i < Cadena.size(); ++i) {
        if (Cadena.at(i) == QLatin1Char('|') && ++hallados == Posicion)
            return int(i + 1);
    }
    return 0;
}

// ---- The run --------------------------------------------------------------------

void ImportaCyV::Transferencia()
{
    const ModImporta::Contexto_Carga importado(contexto_, estado_.sRuc, estado_.sPeriodo);
    estado_.bDetenerCarga = false;
    estado_.bLogIniciado = false;
    estado_.bEnProceso = true;
    transferidos_ = 0;
    rechazados_ = 0;
    nCorrelCarga_ = 0;
    interrumpida_ = false;
    estado_.Inicia_Dia();
    // The error report reads the run's error file from the work folder.
    contexto_.CarpetaTemporal = QDir::cleanPath(carpeta_);
    contexto_.RutaTemporal = contexto_.CarpetaTemporal + QLatin1Char('/');

    const std::optional<ArchivoRevisado> revisado = validaArchivo();
    if (!revisado) {
        // Nothing was read: there is nothing to transfer.
        interrumpida_ = true;
        return;
    }
    QString rechazo;
    const auto fallo = enTransaccion([&](bool) {
        // Work correlatives start at 1: nothing of an earlier run may stay.
        for (const char* tabla : {"TMPCAR", "TMPCARDET", "TMP_REFERENCIA"})
            contexto_.Conexion.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla));
        buscaSinDocumento_ = false;
        partes_.clear();
        mixtos_.clear();
        cargaListas();
        {
            const IndiceActivo indice(*this);
            rechazo = cicloLineas(*revisado);
        }
        if (!rechazo.isEmpty())
            return false;
        // A stopped run leaves the work tables as they were.
        if (interrumpida_)
            return false;
        completaMixtos();
        return true;
    });
    // A run undone leaves the work tables as they were, whatever they hold.
    if (fallo || !rechazo.isEmpty() || interrumpida_)
        buscaSinDocumento_ = true;
    if (fallo) {
        interrumpida_ = true;
        if (ModImporta::Errores_Transferencia(estado_, *fallo))
            ModImporta::Muestra_Fallo(*fallo);
        estado_.bEnProceso = false;
        return;
    }
    if (!rechazo.isEmpty()) {
        interrumpida_ = true;
        return rechazaArchivo(rechazo, ModImporta::Titulo_Carga(estado_.sTipoCarga));
    }
    if (interrumpida_)
        return;
    termina();
}

std::optional<ModImporta::FalloCarga> ImportaCyV::enTransaccion(const std::function<bool(bool intacta)>& trabajo)
{
    MemoriaCarga& memoria = contexto_.MemoriaImporta;
    const bool propia = !contexto_.Conexion.inTransaction();
    try {
        const bool confirmada = ModCyV::En_Transaccion(contexto_, [&] {
            return trabajo(memoria.valida(contexto_.Conexion, propia));
        });
        memoria.cierra(contexto_.Conexion, confirmada);
    } catch (...) {
        memoria.olvida();
        sql_->terminaTodas();
        return ModImporta::Fallo_Actual();
    }
    return std::nullopt;
}

void ImportaCyV::cargaListas()
{
    // Read once for the imports of a connection while nothing else writes.
    QHash<QString, QString>& listas = contexto_.MemoriaImporta.listas;
    const auto lista = [&](QString& destino, const QString& clave, const std::function<QString()>& lee) {
        auto leida = listas.constFind(clave);
        if (leida == listas.constEnd())
            leida = listas.insert(clave, lee());
        destino = *leida;
    };
    const auto tipos = [&](QString& destino, const QString& tipo) {
        lista(destino, QStringLiteral("CDP ") + estado_.sTipoCarga + QLatin1Char(' ') + tipo,
              [&] { return Carga_CDP(tipo); });
    };
    const auto codigos = [&](QString& destino, const QString& numero) {
        lista(destino, QStringLiteral("PARAM ") + numero, [&] { return Carga_Param(numero); });
    };
    if (estado_.esCompra()) {
        tipos(estado_.sListaCDP01, QStringLiteral("01"));
        tipos(estado_.sListaCDP02, QStringLiteral("02"));
        codigos(estado_.sLista512, QStringLiteral("512"));
        codigos(estado_.sLista506, QStringLiteral("506"));
        codigos(estado_.sLista944, QStringLiteral("944"));
        codigos(estado_.sLista508, QStringLiteral("508"));
    } else {
        tipos(estado_.sListaCDPVenta, QString());
        codigos(estado_.sLista511, QStringLiteral("511"));
    }
}

void ImportaCyV::rechazaArchivo(const QString& mensaje, const QString& titulo)
{
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, titulo);
    lblTransferidos_ = QStringLiteral("0          Reg. Transferidos");
    lblRechazados_ = QStringLiteral("0          Reg. Rechazados");
    estado_.bEnProceso = false;
}

std::optional<ImportaCyV::ArchivoRevisado> ImportaCyV::validaArchivo()
{
    const QString titulo = ModImporta::Titulo_Carga(estado_.sTipoCarga);
    const QString buscado = estado_.sTipoCarga + estado_.sRuc + estado_.sPeriodo + QStringLiteral(".TXT");
    const QString archivo = ModImporta::Busca_Archivo(carpeta_, buscado);
    if (archivo.isEmpty()) {
        rechazaArchivo(QStringLiteral("El archivo no se encuentra en el directorio especificado"), titulo);
        return std::nullopt;
    }

    ModImporta::LectorArchivo lector(archivo);
    if (!lector.abierto()) {
        ModImporta::Errores_Transferencia(estado_, {53, QStringLiteral("No se ha encontrado el archivo")});
        return std::nullopt;
    }
    // Both checks in one reading of the lines, on their bytes; the count of
    // fields speaks first. The file is read to its end even once both are
    // settled: only then is it known to be whole.
    ModImportacion::FormaDeLineas forma(CamposArchivo);
    bool revisando = true;
    bool sinSeparadorFinal = false;
    QByteArrayView linea;
    while (lector.siguiente(linea)) {
        if (!revisando && sinSeparadorFinal)
            continue;
        if (revisando)
            revisando = forma.revisa(linea);
        const QByteArrayView recortada = ModImportacion::Recorta_Linea(linea);
        if (!recortada.isEmpty() && recortada.back() != '|')
            sinSeparadorFinal = true;
    }
    if (!lector.rechazo().isEmpty()) {
        rechazaArchivo(lector.rechazo(), titulo);
        return std::nullopt;
    }
    if (!forma.correcta()) {
        rechazaArchivo(QStringLiteral("El archivo de importación no tiene el número de campos correctos"), titulo);
        return std::nullopt;
    }
    if (sinSeparadorFinal) {
        rechazaArchivo(QStringLiteral("Cada línea del archivo debe terminar con el separador |"),
                       QStringLiteral("Error en archivo a cargar"));
        return std::nullopt;
    }
    return ArchivoRevisado{archivo, lector.huella()};
}

QString ImportaCyV::cicloLineas(const ArchivoRevisado& archivo)
{
    // Read again in pieces rather than held: it must still be the file that
    // was checked.
    ModImporta::LectorArchivo lector(archivo.ruta, archivo.huella);
    if (!lector.abierto())
        return ModImporta::LectorArchivo::cambiado();
    QByteArrayView bytes;
    while (lector.siguiente(bytes)) {
        const QString linea = ansi::decode(QByteArray::fromRawData(bytes.data(), bytes.size()));
        // Blank lines carry nothing and are not counted.
        if (linea.trimmed().isEmpty())
            continue;
        if (!procesaLinea(linea))
            return {};
        if (avance_.debido()) {
            muestraCuentas();
            avance_.informa();
        }
    }
    return lector.rechazo();
}

// False when the run must end after this line.
bool ImportaCyV::procesaLinea(const QString& linea)
{
    const LineaInterna campos(linea);
    if (!campos.completa()) {
        estado_.sCodError = QStringLiteral("0463");
        rechaza(linea, ordenDe(linea));
        return !interrumpida_;
    }

    // The log line is the line in its internal order.
    const auto rechazaLinea = [&] {
        const QString lineaLog = lineaDe(ordenInterno(linea));
        rechaza(lineaLog, ordenDe(lineaLog));
    };
    estado_.Reinicia_Linea();

    const qint32 correlAntes = nCorrelCarga_;
    const int transferidosAntes = transferidos_;
    escritosLinea_.clear();
    indexadasLinea_.clear();
    partesLinea_.clear();
    mixtosLinea_.clear();
    try {
        QStringList valores;
        valores.reserve(CamposInternos);
        bool aceptada = true;
        for (int posicion = 0; posicion < CamposInternos; ++posicion) {
            QString dato = campos.campo(posicion);
            if (!valida_.Val_Transf_CVS(dato, posicion)) {
                aceptada = false;
                break;
            }
            valores.push_back(std::move(dato));
        }
        if (aceptada)
            aceptada = armaRegistro(valores);
        if (!aceptada) {
            deshaceLinea();
            nCorrelCarga_ = correlAntes;
            transferidos_ = transferidosAntes;
            rechazaLinea();
        }
    } catch (...) {
        const ModImporta::FalloCarga fallo = ModImporta::Fallo_Actual();
        // A voucher the line created gives back its correlative and its count.
        nCorrelCarga_ = correlAntes;
        transferidos_ = transferidosAntes;
        // A failure other than a repeated key stops the run, and the run's
        // transaction takes everything back.
        if (!ModImporta::Errores_Transferencia(estado_, fallo)) {
            interrumpida_ = true;
            muestraCuentas();
            return false;
        }
        // Nothing of the line stays.
        deshaceLinea();
        rechazaLinea();
    }
    return !interrumpida_;
}

// The rows of a line are few and each is remembered by its rowid: deleting
// them costs less than a savepoint per line, whose statement journal grew
// with the run's transaction.
void ImportaCyV::graba(const char* tabla, const QString& sql, std::initializer_list<db::Param> valores)
{
    (*sql_)(sql).executeTyped(valores);
    escritosLinea_.emplace_back(tabla, contexto_.Conexion.lastInsertRowId());
}

void ImportaCyV::deshaceLinea()
{
    for (auto escrito = escritosLinea_.rbegin(); escrito != escritosLinea_.rend(); ++escrito) {
        (*sql_)(QStringLiteral("DELETE FROM ") + QString::fromLatin1(escrito->first) + QStringLiteral(" WHERE rowid = ?"))
            .execute({escrito->second});
    }
    escritosLinea_.clear();
    for (const auto& [indice, clave] : indexadasLinea_)
        indice->remove(clave);
    indexadasLinea_.clear();
    for (auto parte = partesLinea_.rbegin(); parte != partesLinea_.rend(); ++parte) {
        if (parte->second)
            partes_[parte->first].ultimo = *parte->second;
        else
            partes_.remove(parte->first);
    }
    partesLinea_.clear();
    for (auto mixto = mixtosLinea_.rbegin(); mixto != mixtosLinea_.rend(); ++mixto) {
        if (mixto->second)
            mixtos_.erase(mixto->first);
        else
            mixtos_[mixto->first].numeros.removeLast();
    }
    mixtosLinea_.clear();
}

// The index serves the lookups only while the lines are read: then the run
// is the only writer of TMPCAR, which it emptied first.
ImportaCyV::IndiceActivo::IndiceActivo(ImportaCyV& carga)
    : carga_(carga)
{
    carga_.porComprobante_.clear();
    carga_.porParte_.clear();
    carga_.conIndice_ = true;
}

ImportaCyV::IndiceActivo::~IndiceActivo()
{
    carga_.conIndice_ = false;
    carga_.porComprobante_.clear();
    carga_.porParte_.clear();
}

// The fingerprints of a work header just written. A line that is undone
// takes back only those it added: another key may share one.
void ImportaCyV::indexaCabecera(size_t comprobante, size_t parte)
{
    if (!conIndice_)
        return;
    for (const auto& [indice, clave] : {std::pair{&porComprobante_, comprobante}, std::pair{&porParte_, parte}}) {
        if (!indice->contains(clave)) {
            indice->insert(clave);
            indexadasLinea_.emplace_back(indice, clave);
        }
    }
}

// The party a work header just written names, for the transfer's parties.
// A header without document names a number the transfer generates, a party
// of its own; type 99 names none.
void ImportaCyV::anotaParte(qint32 correlativo, const QString& tipoPago, const QString& persona,
                            const QString& documento, const QString& numeroDocumento)
{
    if (tipoPago == QLatin1String("99") || documento == QLatin1String("-"))
        return;
    claveSinMayusculas({persona, documento, numeroDocumento}, claveParte_);
    auto parte = partes_.find(claveParte_);
    if (parte == partes_.end()) {
        parte = partes_.insert(QString(claveParte_.constData(), claveParte_.size()), {correlativo, correlativo});
        partesLinea_.emplace_back(parte.key(), std::nullopt);
        return;
    }
    partesLinea_.emplace_back(parte.key(), parte->ultimo);
    parte->ultimo = correlativo;
}

void ImportaCyV::rechaza(const QString& lineaLog, const QString& orden)
{
    ++rechazados_;
    if (!ModImporta::GraboLog(estado_, ArchivoLog(), lineaLog, ArchivoErr(), orden)) {
        lblTransferidos_ = QStringLiteral("0 Importados");
        lblRechazados_ = QStringLiteral("0 Rechazados");
        interrumpida_ = true;
    }
}

void ImportaCyV::muestraCuentas()
{
    lblTransferidos_ = QString::number(transferidos_) + QStringLiteral(" Transferidos");
    lblRechazados_ = QString::number(rechazados_) + QStringLiteral(" Rechazados");
}

bool ImportaCyV::armaRegistro(QStringList& valores)
{
    if (vb::Val(estado_.sBaseCalculada) != 0)
        valores[11] = estado_.sBaseCalculada;
    QString serie = valores.at(3);
    QString numero = valores.at(4);
    ModImporta::Serie_Numero_Almacenados(estado_.esCompra(), valores.at(1), serie, numero);
    QString tipoDocumento = valores.at(6);
    if (!Not_Seek_Cab(valores.at(0), valores.at(1), serie, numero, valores.at(5), tipoDocumento, valores.at(7)))
        return lineaAdicional(valores);

    ++nCorrelCarga_;
    QString fueraPlazo;
    if (estado_.esCompra()) {
        ValidaFechaEmisionPago(valores.at(2));
        fueraPlazo = estado_.FueraPlazo ? QStringLiteral("0") : QStringLiteral("1");
    }
    ++transferidos_;
    grabaCabecera(valores, serie, numero, tipoDocumento, fueraPlazo);
    if (!valores.at(25).isEmpty())
        grabaReferencia(nCorrelCarga_, valores);
    grabaImporte(nCorrelCarga_, valores);
    return true;
}

// A further line of a voucher already loaded: an amount line of a mixed
// destination, or a reference of a note.
bool ImportaCyV::lineaAdicional(QStringList& valores)
{
    const qint32 correlativo = estado_.CorrelActual;
    const bool nota = tiposNota().contains(valores.at(1));
    const bool conReferencia = !valores.at(25).isEmpty();
    const auto nuevaReferencia = [&] {
        return conReferencia && Not_Seek_NOTA(correlativo, valores.at(25), valores.at(26), valores.at(27));
    };
    const auto yaRegistrado = [this] {
        estado_.sCodError = QStringLiteral("0265");
        return false;
    };

    const QString mixto = estado_.esCompra() ? QStringLiteral("5") : QStringLiteral("3");
    if (valores.at(9) != mixto) {
        if (nota && nuevaReferencia()) {
            grabaReferencia(correlativo, valores);
            return true;
        }
        return yaRegistrado();
    }

    bool agrego = false;
    if (Not_Seek_Det(correlativo, valores.at(9), valores.at(10))) {
        if (valores.at(19) != Get_Moneda(correlativo)) {
            estado_.sCodError = QStringLiteral("0266");
            return false;
        }
        grabaImporte(correlativo, valores);
        agrego = true;
    }
    if (nota && nuevaReferencia()) {
        grabaReferencia(correlativo, valores);
        return true;
    }
    return agrego ? true : yaRegistrado();
}

void ImportaCyV::grabaCabecera(const QStringList& valores, const QString& serie, const QString& numero,
                               const QString& tipoDocumento, const QString& fueraPlazo)
{
    const bool compra = estado_.esCompra();
    QString persona = valores.at(5);
    QString documento = tipoDocumento;
    QString numeroDocumento = valores.at(7);
    if (!compra && valores.at(0) == QLatin1String("01") && valores.at(1) == QLatin1String("03")) {
        persona = documento = numeroDocumento = QStringLiteral("99");
    }

    // Detraction data: every purchase, and sales of sale type 01; Null for
    // the others.
    const bool conDatosDetraccion = compra || valores.at(0) == QLatin1String("01");
    const bool conDetraccion = conDatosDetraccion && valores.at(21).trimmed() == QLatin1String("1");
    QString tipTasa;
    QString constancia;
    if (conDetraccion) {
        tipTasa = valores.at(22);
        constancia = compra ? Utilidades::Rellena_Izquierda(valores.at(23).trimmed(), 15, Cero)
                            : Utilidades::Rellena_Izquierda(valores.at(23).trimmed(), 4, Cero)
                                  + Utilidades::Rellena_Izquierda(valores.at(24).trimmed(), 10, Cero);
    }
    const auto siHay = [](bool hay, const QString& texto) { return hay ? db::Param(texto) : db::Param(); };
    if (documento == QLatin1String("-"))
        buscaSinDocumento_ = true;

    graba("TMPCAR",
          QStringLiteral("INSERT INTO TMPCAR (tip_registro, tip_pago, fec_emision, num_serie_cdp, num_cdp, tip_persona, "
                         "tip_docsel, num_docsel, num_correl, ap_paterno, ap_materno, nombre1, nombre2, des_nomsel, "
                         "ind_FueraPlazo, ind_detracc, tip_tasa, num_const_det, ind_retencion, cod_destino) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {valores.at(0), valores.at(1), fecha(valores.at(2)), serie, numero, persona, documento, numeroDocumento,
                  nCorrelCarga_, valores.at(15), valores.at(16), valores.at(17), valores.at(18), valores.at(8), fueraPlazo,
                  siHay(conDatosDetraccion, valores.at(21)), siHay(conDatosDetraccion, tipTasa),
                  siHay(conDatosDetraccion, constancia), siHay(compra, valores.at(24)), valores.at(9)});
    indexaCabecera(huella({valores.at(0), valores.at(1), serie, numero}),
                   huella({valores.at(0), valores.at(1), serie, numero, persona, documento, numeroDocumento}));
    anotaParte(nCorrelCarga_, valores.at(1), persona, documento, numeroDocumento);
    if (valores.at(9) == QLatin1String("3") || valores.at(9) == QLatin1String("5")) {
        mixtos_[nCorrelCarga_] = {valores.at(19), {}};
        mixtosLinea_.emplace_back(nCorrelCarga_, true);
    }
}

void ImportaCyV::grabaReferencia(qint32 correlativo, const QStringList& valores)
{
    const QString& tipoCDP = valores.at(1);
    const bool tasaDelComprobante = tipoCDP == QLatin1String("08") || tipoCDP == QLatin1String("88")
                                    || tipoCDP == QLatin1String("98");
    const QString tasa =
        ModImporta::Tipo_Cambio(contexto_, tasaDelComprobante ? valores.at(2) : valores.at(28), false);
    estado_.sTipoCambio = tasa;
    const Currency cambio = monto(tasa);

    const QString& base = valores.at(29);
    const QString& igv = valores.at(30);
    const QString sinIgv = QStringLiteral("0.00");
    QString baseSoles;
    QString igvSoles;
    QString baseDolares;
    QString igvDolares;
    if (valores.at(19) != QLatin1String("2")) {
        baseSoles = formatoMonto(base);
        igvSoles = formatoMonto(igv);
        baseDolares = dividido(base, cambio);
        igvDolares = igv.isEmpty() ? sinIgv : dividido(igv, cambio);
    } else {
        baseDolares = formatoMonto(base);
        igvDolares = formatoMonto(igv);
        baseSoles = multiplicado(base, cambio);
        igvSoles = igv.isEmpty() ? sinIgv : multiplicado(igv, cambio);
    }

    graba("TMP_REFERENCIA",
          QStringLiteral("INSERT INTO TMP_REFERENCIA (Num_correl, tip_doc_origen, num_serie_cdp, num_doc_origen, "
                         "fec_emision, mto_base_dolares, mto_igv_dolares, mto_tip_cambio, mto_base_soles, mto_igv_soles) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {correlativo, valores.at(25), valores.at(26), valores.at(27),
                  fecha(valores.at(28).isEmpty() ? SinFecha : valores.at(28)), baseDolares, igvDolares,
                  vb::Format(tasa, FormatoTasa), baseSoles, igvSoles});
}

void ImportaCyV::grabaImporte(qint32 correlativo, const QStringList& valores)
{
    const auto importe = [&](int posicion) {
        return formatoMonto(valores.at(posicion).isEmpty() ? Cero : valores.at(posicion));
    };
    graba("TMPCARDET",
          QStringLiteral("INSERT INTO TMPCARDET (num_correl, cod_destino, num_destino, tip_moneda, mto_venta, mto_isc, "
                         "mto_igv, mto_otros) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
          {correlativo, valores.at(9), valores.at(10), valores.at(19), importe(11), importe(12), importe(13),
                  importe(14)});
    const auto mixto = mixtos_.find(correlativo);
    if (mixto != mixtos_.end() && valores.at(9) == (estado_.esCompra() ? QLatin1String("5") : QLatin1String("3"))) {
        mixto->second.numeros << valores.at(10);
        mixtosLinea_.emplace_back(correlativo, false);
    }
}

// A mixed-destination voucher given for some of its destination numbers
// gets empty rows, in its own currency, for the others.
void ImportaCyV::completaMixtos()
{
    const bool compra = estado_.esCompra();
    const QString mixto = compra ? QStringLiteral("5") : QStringLiteral("3");
    const int destinos = compra ? 4 : 2;
    const QString vacio = QStringLiteral("0.00");
    for (const auto& [correlativo, dado] : mixtos_) {
        if (dado.numeros.isEmpty() || dado.numeros.size() >= destinos)
            continue;
        for (int numero = 1; numero <= destinos; ++numero) {
            const QString destino = QString::number(numero);
            if (dado.numeros.contains(destino))
                continue;
            (*sql_)(QStringLiteral("INSERT INTO TMPCARDET (num_correl, cod_destino, num_destino, tip_moneda, mto_venta, "
                                   "mto_isc, mto_igv, mto_otros) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
                .executeTyped({correlativo, mixto, destino, dado.moneda, vacio, vacio, vacio, vacio});
        }
    }
}

void ImportaCyV::termina()
{
    estado_.bEnProceso = false;
    // The window shows the final counts before the question and the preview.
    muestraCuentas();
    avance_.informa();
    if (rechazados_ < 1)
        return;
    const ui::Answer respuesta = ui::MsgBox(QStringLiteral("Algunos registros han sido rechazados!!\nVerifique Archivo Log: ")
                                                + ArchivoLog() + QStringLiteral("\n¿Desea Visualizar Reporte de errores?"),
                                            ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmar"), 2);
    // Vouchers are never transferred without the report of what was refused.
    if (!Reporte_Errores(respuesta == ui::Answer::Yes)) {
        interrumpida_ = true;
        ui::MsgBox(ReporteNoEscrito, ui::Buttons::Ok, ui::Icon::Critical, ModImporta::Titulo_Carga(estado_.sTipoCarga));
    }
}

// The import error report of the refused lines ("CDP010" purchases,
// "CDP011" sales), written from the run's error file and shown when `ver`;
// false, its failure already reported, when it could not be written.
bool ImportaCyV::Reporte_Errores(bool ver)
{
    contexto_.sTipoImporta = estado_.sTipoCarga;
    contexto_.sRucImporta = estado_.sRuc;
    contexto_.sNombreImporta = estado_.sNombre;
    contexto_.sPeriodoImporta = estado_.sPeriodo;
    contexto_.nTotalLineas = rechazados_;
    return ImpRep::Reporte_Errores(contexto_, estado_.sRuc + estado_.sPeriodo, carpeta_, ver);
}

// ---- Lookups of the run ------------------------------------------------------------

bool ImportaCyV::Not_Seek_Cab(const QString& tipRegistro, const QString& tipPago, const QString& serie,
                              const QString& numero, const QString& tipPersona, QString& tipDocumento,
                              const QString& sDoc)
{
    QVariant hallado;
    const bool conParte = estado_.esCompra() && tipPago != QLatin1String("91") && tipPago != QLatin1String("98");
    if (conParte)
        tipDocumento = ModImporta::Tipo_Documento_Clave(tipDocumento);
    // The run's texts are in capitals, so a key that the table's case-blind
    // comparison finds has the fingerprint of the exact key.
    if (conIndice_
        && !(conParte ? porParte_.contains(huella({tipRegistro, tipPago, serie, numero, tipPersona, tipDocumento, sDoc}))
                      : porComprobante_.contains(huella({tipRegistro, tipPago, serie, numero}))))
        return true;
    if (conParte) {
        hallado = (*sql_)(QStringLiteral("SELECT num_correl FROM TMPCAR WHERE tip_registro = ? AND tip_pago = ? AND "
                                         "num_serie_cdp = ? AND num_cdp = ? AND tip_persona = ? AND tip_docsel = ? AND "
                                         "num_docsel = ? LIMIT 1"))
                      .scalar({tipRegistro, tipPago, serie, numero, tipPersona, tipDocumento, sDoc});
    } else {
        static const QString primeroDelComprobante = primeroEnOrden(
            "num_correl", "TMPCAR WHERE tip_registro = ? AND tip_pago = ? AND num_serie_cdp = ? AND num_cdp = ?");
        hallado = (*sql_)(primeroDelComprobante).scalar({tipRegistro, tipPago, serie, numero});
    }
    if (hallado.isNull())
        return true;
    estado_.CorrelActual = hallado.toInt();
    return false;
}

bool ImportaCyV::Not_Seek_Det(qint32 sCorrel, const QString& sCodDestino, const QString& sNumDestino)
{
    return !(*sql_)(QStringLiteral("SELECT 1 FROM TMPCARDET WHERE num_correl = ? AND cod_destino = ? AND num_destino = ?"))
                .exists({sCorrel, sCodDestino, sNumDestino});
}

bool ImportaCyV::Not_Seek_NOTA(qint32 sCorrel, const QString& sTipoCDP, const QString& sSerie, const QString& sNumCDP)
{
    return !(*sql_)(QStringLiteral("SELECT 1 FROM TMP_REFERENCIA WHERE Num_correl = ? AND tip_doc_origen = ? AND "
                                   "num_serie_cdp = ? AND num_doc_origen = ?"))
                .exists({sCorrel, sTipoCDP, sSerie, sNumCDP});
}

QString ImportaCyV::Get_Moneda(qint32 sCorrel)
{
    static const QString primeraMoneda = primeroEnOrden("tip_moneda", "TMPCARDET WHERE num_correl = ?");
    return texto((*sql_)(primeraMoneda).scalar({sCorrel}));
}

bool ImportaCyV::ValidaFechaEmisionPago(const QString& sFecha)
{
    estado_.FueraPlazo = false;
    if (sFecha == QLatin1String("__/__/____"))
        return false;
    if (!Utilidades::Fecha_En_Rango(sFecha, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
        return false;
    if (!ModGen01::Valida_Fecha_Sistema(sFecha, estado_.Hoy()))
        return false;
    const QDate dia = fecha(sFecha);
    if (!estado_.esCompra())
        return true;

    // "YYYYMM", compared as text: the years in range have four digits.
    const auto despuesDelPeriodo = [this](int anio, int mes) {
        char16_t cifras[6];
        for (int i = 5, valor = anio * 100 + mes; i >= 0; --i, valor /= 10)
            cifras[i] = char16_t(u'0' + valor % 10);
        return QStringView(cifras, 6).compare(estado_.sPeriodo) > 0;
    };
    if (despuesDelPeriodo(dia.year(), dia.month()))
        return false;
    int anio = dia.year();
    int mes = dia.month();
    for (int paso = 0; paso < 5; ++paso) {
        if (++mes > 12) {
            mes = 1;
            ++anio;
        }
    }
    if (!despuesDelPeriodo(anio, mes))
        estado_.FueraPlazo = true;
    return true;
}

QString ImportaCyV::Carga_CDP(const QString& sTipo)
{
    db::Recordset filas;
    // Purchases and the payments of purchases read the types of sTipo.
    if (estado_.sTipoCarga != QLatin1String("V")) {
        filas = contexto_.Conexion.query(
            QStringLiteral("SELECT Argumento FROM PARAM WHERE Numero = '233' AND substr(Funcion, 81, 2) = ? "
                           "ORDER BY Argumento"),
            {sTipo});
    } else {
        QVariantList excluidos;
        QStringList marcas;
        for (const char* tipo : {"04", "02", "10", "11", "17", "18", "21", "22", "24", "26", "28", "29", "30", "32", "87",
                                 "88", "55"}) {
            excluidos << QString::fromLatin1(tipo);
            marcas << QStringLiteral("?");
        }
        filas = contexto_.Conexion.query(
            QStringLiteral("SELECT Argumento FROM PARAM WHERE Numero = '233' AND substr(Funcion, 81, 2) = '01' "
                           "AND Argumento NOT IN (")
                + marcas.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY Argumento"),
            excluidos);
    }
    QString lista;
    for (int fila = 0; fila < filas.recordCount(); ++fila)
        lista += texto(filas.valueAt(fila, 0)) + QLatin1Char('-');
    return lista;
}

QString ImportaCyV::Carga_Param(const QString& sNumero)
{
    const db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT Argumento FROM PARAM WHERE Numero = ? ORDER BY Argumento"), {sNumero});
    QString lista;
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        const QString codigo = texto(filas.valueAt(fila, 0));
        lista += (sNumero == QLatin1String("512") ? codigo.left(5) : codigo) + QLatin1Char('-');
    }
    return lista;
}

// ---- The transfer -------------------------------------------------------------------

void ImportaCyV::Temp_Tablas()
{
    if (interrumpida_)
        return;
    const ModImporta::Contexto_Carga importado(contexto_, estado_.sRuc, estado_.sPeriodo);
    ultimoNumeroGenerado_ = -1;
    QString rechazo;
    const auto fallo = enTransaccion([&](bool intacta) {
        // The run's note of headers without document holds only while
        // nothing else has written since.
        if (!intacta)
            buscaSinDocumento_ = true;
        transfiere();
        if (transferidos_ > 0 && Not_Existe_Cabecera(estado_.sRuc, estado_.sPeriodo))
            Graba_cabecera(estado_.sRuc, estado_.sPeriodo);
        return true;
    });
    buscaSinDocumento_ = true;
    if (fallo) {
        ultimoNumeroGenerado_ = -1;
        ModImporta::Muestra_Fallo(*fallo);
        return;
    }
    if (transferidos_ > 0 && rechazados_ == 0)
        ModGen01::Mensaje_Info(QStringLiteral("Archivo transferido satisfactoriamente"), QStringLiteral("Mensaje"));
}

void ImportaCyV::transfiere()
{
    db::Connection& conexion = contexto_.Conexion;
    const bool compra = estado_.esCompra();
    const QString accion = compra ? QStringLiteral("3") : QStringLiteral("4");
    const QString& ruc = estado_.sRuc;
    const QString& periodo = estado_.sPeriodo;
    const int tipoRuc = ModCyV::TipoRuc;

    reemplazaRegistrados(accion);
    const int cuentaCabeceras = (*sql_)(QStringLiteral("SELECT COUNT(*) FROM TMPCAR")).scalar().toInt();
    if (cuentaCabeceras == 0)
        return;

    // The rows go from the work tables to the register inside the engine;
    // each work header becomes a voucher with the next register correlative,
    // and its lines follow it.
    ModFuncionesGenerales::Define_cNumero(conexion);
    const SinDocumento sinDocumento = cabecerasSinDocumento(compra);
    const qint32 primero = ModCyV::Get_Correl_ID(contexto_, 0);
    numeraCabeceras(primero, sinDocumento);
    // The constants of the rows, joined last so that each write reads its
    // rows in the order it writes them, without a sort.
    const QString constantes = QStringLiteral(" CROSS JOIN (SELECT ? AS tipoRuc, ? AS ruc, ? AS periodo, ? AS accion, "
                                              "? AS compra, ? AS estado, ? AS incons) AS K");
    const QString cabeceras =
        QStringLiteral("FROM ") + Numeracion + QStringLiteral(" M CROSS JOIN TMPCAR C ON C.rowid = M.fila") + constantes;
    const auto lineasDe = [&](const QString& tabla, const QString& correlativo) {
        return QStringLiteral("FROM ") + tabla + QStringLiteral(" CROSS JOIN ") + Numeracion
               + QStringLiteral(" M ON M.num_correl = ") + correlativo + constantes;
    };
    const QVariantList valoresCabeceras = {tipoRuc, ruc, periodo, accion, compra ? 1 : 0, RegistroVoucher,
                                           QStringLiteral("1")};
    const auto escribe = [&](const QString& tabla, int k, const QList<std::pair<QString, QString>>& valores,
                             const QString& desde, const QStringList& orden, const QString& alChocar = {}) {
        (*sql_)(sentenciaDeTraspaso(tabla, [&] {
            return insercionConCodigo(conexion, tabla, valores, desde, orden, alChocar);
        })).execute(QVariantList{tabla, k} + valoresCabeceras);
    };
    const auto s = [](const char* texto) { return QString::fromLatin1(texto); };
    const QString detraccion = s("CASE WHEN K.compra OR C.tip_registro = '01' THEN C.%1 END");

    escribe(s("COMP_VTA"), 9,
            {{s("Tip_doc_d"), s("K.tipoRuc")}, {s("Doc_id_d"), s("K.ruc")}, {s("Periodo"), s("K.periodo")},
             {s("ind_accion"), s("K.accion")}, {s("tip_registro"), s("C.tip_registro")},
             {s("tip_pago"), s("C.tip_pago")}, {s("fec_emision"), s("C.fec_emision")},
             {s("num_serie_cdp"), s("C.num_serie_cdp")}, {s("num_cdp"), s("C.num_cdp")},
             {s("tip_persona"), s("C.tip_persona")}, {s("tip_docsel"), s("C.tip_docsel")},
             {s("num_docsel"), s("ifnull(M.documento, C.num_docsel)")}, {s("num_correl"), s("M.nuevo_correl")},
             {s("ind_estado"), s("K.estado")}, {s("ind_FueraPlazo"), s("C.ind_FueraPlazo")},
             {s("ind_detracc"), detraccion.arg(s("ind_detracc"))}, {s("tip_tasa"), detraccion.arg(s("tip_tasa"))},
             {s("num_const_det"), detraccion.arg(s("num_const_det"))},
             {s("ind_retencion"), s("CASE WHEN K.compra THEN C.ind_retencion END")}},
            cabeceras, {s("M.num_correl")});

    // The party of each voucher but those of type 99; the last voucher
    // naming a party gives its names. A party many vouchers name is written
    // once, from its last voucher, in the order of its first: what writing
    // every voucher's party in turn leaves. The parties come numbered
    // (escribePartes), so that no sort is needed.
    const QString partes = s("FROM ") + Partes + s(" P CROSS JOIN ") + Numeracion
                           + s(" M ON M.num_correl = P.ultimo CROSS JOIN TMPCAR C ON C.rowid = M.fila") + constantes;
    escribe(s("PROVEEDOR"), 5,
            {{s("Tip_doc_d"), s("K.tipoRuc")}, {s("Doc_id_d"), s("K.ruc")}, {s("tip_persona"), s("C.tip_persona")},
             {s("tip_documento"), s("C.tip_docsel")}, {s("num_docsel"), s("ifnull(M.documento, C.num_docsel)")},
             {s("ap_paterno"), s("ifnull(C.ap_paterno, '')")}, {s("ap_materno"), s("ifnull(C.ap_materno, '')")},
             {s("nombre1"), s("ifnull(C.nombre1, '')")}, {s("nombre2"), s("ifnull(C.nombre2, '')")},
             {s("Des_nomsel"), s("ifnull(C.des_nomsel, '')")}, {s("ind_incons"), s("K.incons")}},
            partes, {s("P.primero")},
            s(" ON CONFLICT (Tip_doc_d, Doc_id_d, tip_persona, tip_documento, num_docsel) DO UPDATE "
              "SET ap_paterno = excluded.ap_paterno, ap_materno = excluded.ap_materno, nombre1 = excluded.nombre1, "
              "nombre2 = excluded.nombre2, Des_nomsel = excluded.Des_nomsel, ind_incons = excluded.ind_incons, "
              "cNumero = excluded.cNumero"));

    escribe(s("VAL_OPE_IMP"), 6,
            {{s("Tip_doc_d"), s("K.tipoRuc")}, {s("Doc_id_d"), s("K.ruc")}, {s("Periodo"), s("K.periodo")},
             {s("num_correl"), s("M.nuevo_correl")}, {s("cod_destino"), s("D.cod_destino")},
             {s("num_destino"), s("D.num_destino")}, {s("tip_moneda"), s("D.tip_moneda")},
             {s("mto_venta"), s("D.mto_venta")}, {s("mto_isc"), s("D.mto_isc")}, {s("mto_igv"), s("D.mto_igv")},
             {s("mto_otros"), s("D.mto_otros")}},
            lineasDe(s("TMPCARDET D"), s("D.num_correl")),
            {s("D.num_correl"), s("D.cod_destino"), s("D.num_destino")});

    escribe(s("CDP_REFERENC"), 7,
            {{s("Tip_doc_d"), s("K.tipoRuc")}, {s("Doc_id_d"), s("K.ruc")}, {s("Periodo"), s("K.periodo")},
             {s("Num_Correl"), s("M.nuevo_correl")}, {s("tip_doc_origen"), s("R.tip_doc_origen")},
             {s("num_serie_cdp"), s("R.num_serie_cdp")}, {s("num_doc_origen"), s("R.num_doc_origen")},
             {s("fec_emision"), s("R.fec_emision")}, {s("mto_base_dolares"), s("R.mto_base_dolares")},
             {s("mto_igv_dolares"), s("R.mto_igv_dolares")}, {s("mto_tip_cambio"), s("R.mto_tip_cambio")},
             {s("mto_base_soles"), s("R.mto_base_soles")}, {s("mto_igv_soles"), s("R.mto_igv_soles")}},
            lineasDe(s("TMP_REFERENCIA R"), s("R.Num_correl")),
            {s("R.Num_correl"), s("R.tip_doc_origen"), s("R.num_serie_cdp"), s("R.num_doc_origen")});

    if (const qint64 generados = qint64(sinDocumento.generados.size()); generados > 0) {
        ultimoNumeroGenerado_ = sinDocumento.antesDeGenerar;
        Graba_Correlativo(vb::Format(sinDocumento.antesDeGenerar + generados, QStringLiteral("00000000")));
    }
    ModCyV::Get_Correl_ID(contexto_, primero + cuentaCabeceras - int(sinDocumento.omitidas.size()) - 1);
}

// The transfer writes each table by one statement, made from the table's
// columns: kept while the schema stays (MemoriaCarga).
const QString& ImportaCyV::sentenciaDeTraspaso(const QString& tabla, const std::function<QString()>& arma)
{
    QHash<QString, QString>& sentencias = contexto_.MemoriaImporta.sentencias;
    auto hecha = sentencias.constFind(tabla);
    if (hecha == sentencias.constEnd())
        hecha = sentencias.insert(tabla, arma());
    return *hecha;
}

// Replacement: every registered voucher of a work header's key goes, with
// its amount lines, payments and references. A period without vouchers of
// the kind has nothing to replace.
void ImportaCyV::reemplazaRegistrados(const QString& accion)
{
    const bool compra = estado_.esCompra();
    const QString& ruc = estado_.sRuc;
    const QString& periodo = estado_.sPeriodo;
    const int tipoRuc = ModCyV::TipoRuc;
    if (!(*sql_)(QStringLiteral("SELECT 1 FROM COMP_VTA WHERE Doc_id_d = ? AND Periodo = ? AND ind_accion = ? LIMIT 1"))
             .exists({ruc, periodo, accion}))
        return;

    db::PreparedStatement& cabeceras = (*sql_)(QStringLiteral(
        "SELECT tip_pago, num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel FROM TMPCAR ORDER BY num_correl"));
    enum { Pago, Serie, Numero, Persona, Documento, NumDocumento };
    // The register key of the work header: purchases name their party, sales
    // do not.
    const QString condicionClave =
        compra ? QStringLiteral("Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND ind_accion = ? AND tip_pago = ? AND "
                                "num_serie_cdp = ? AND num_cdp = ? AND tip_persona = ? AND tip_docsel = ? AND num_docsel = ?")
               : QStringLiteral("Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND ind_accion = ? AND tip_pago = ? AND "
                                "num_serie_cdp = ? AND num_cdp = ?");
    const auto clave = [&](const db::PreparedStatement& fila) {
        QVariantList valores = {tipoRuc, ruc, periodo, accion, fila.text(Pago), fila.text(Serie),
                                fila.text(Numero)};
        if (compra)
            valores << fila.text(Persona) << ModImporta::Tipo_Documento_Clave(fila.text(Documento))
                    << fila.text(NumDocumento);
        return valores;
    };
    db::PreparedStatement& registrados =
        (*sql_)(QStringLiteral("SELECT num_correl FROM COMP_VTA WHERE ") + condicionClave);
    QStringList detalles = {QStringLiteral("VAL_OPE_IMP")};
    if (compra)
        detalles << QStringLiteral("FORMA_PAGO");
    cabeceras.start();
    while (cabeceras.next()) {
        const QVariantList valoresClave = clave(cabeceras);
        QList<qint32> correlativos;
        registrados.start(valoresClave);
        while (registrados.next())
            correlativos << registrados.value(0).toInt();
        if (correlativos.isEmpty())
            continue;
        QStringList tablas = detalles;
        if (tiposNota().contains(cabeceras.text(Pago)))
            tablas << QStringLiteral("CDP_REFERENC");
        for (const qint32 correlativo : std::as_const(correlativos)) {
            if (correlativo == 0)
                continue;
            for (const QString& tabla : std::as_const(tablas)) {
                (*sql_)(QStringLiteral("DELETE FROM ") + db::Connection::quoteIdentifier(tabla)
                        + QStringLiteral(" WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND num_correl = ?"))
                    .execute({tipoRuc, ruc, periodo, correlativo});
            }
        }
        (*sql_)(QStringLiteral("DELETE FROM COMP_VTA WHERE ") + condicionClave).execute(valoresClave);
    }
}

// After the replacement only the vouchers the transfer writes can hold a
// work header's key, and the run gave every header a key of its own, but
// for the number generated for a party without document: such a header
// whose given number is one already generated for the same voucher and
// party gets no voucher, as a voucher of that key was just written. The
// headers concerned are those without document, in order; each of the
// others gets the next number.
ImportaCyV::SinDocumento ImportaCyV::cabecerasSinDocumento(bool compra)
{
    SinDocumento cabeceras;
    if (!buscaSinDocumento_)
        return cabeceras;
    db::PreparedStatement& sinDocumento = (*sql_)(
        QStringLiteral("SELECT num_correl, tip_registro, tip_pago, num_serie_cdp, num_cdp, tip_persona, num_docsel "
                       "FROM TMPCAR WHERE tip_docsel = '-' ORDER BY num_correl"));
    enum { Correl, Registro, Pago, Serie, Numero, Persona, NumDocumento };
    const auto claveEscrita = [&](const QString& numeroDocumento) {
        QStringList valores = {sinDocumento.text(Registro), sinDocumento.text(Pago),
                               sinDocumento.text(Serie), sinDocumento.text(Numero)};
        if (compra)
            valores << sinDocumento.text(Persona) << QStringLiteral("-") << numeroDocumento;
        return valores.join(QChar(0x1f)).toUpper();
    };
    QSet<QString> escritas;
    qint64 generado = -1;
    sinDocumento.start();
    while (sinDocumento.next()) {
        if (generado < 0) {
            GeneraNumeroDeDocumento();
            generado = cabeceras.antesDeGenerar = ultimoNumeroGenerado_;
        }
        const qint64 correlativo = sinDocumento.value(Correl).toLongLong();
        if (escritas.contains(claveEscrita(sinDocumento.text(NumDocumento)))) {
            cabeceras.omitidas.push_back(correlativo);
            continue;
        }
        const QString numero = vb::Format(++generado, QStringLiteral("00000000"));
        escritas.insert(claveEscrita(numero));
        cabeceras.generados.push_back({correlativo, numero, sinDocumento.text(Pago) != QLatin1String("99")});
    }
    return cabeceras;
}

// The work headers that become vouchers, each with its register correlative
// from `primero` on, in order, and the number generated for a party without
// document; their parties are written after (escribePartes). The run numbers its
// headers from 1 without a gap, as a refused line gives its correlative
// back, so a header's register correlative is its own moved on to
// `primero`, less the headers omitted before it: worked out by the engine
// for all of them at once. Numbered once for the writes of the transfer.
void ImportaCyV::numeraCabeceras(qint32 primero, const SinDocumento& sinDocumento)
{
    // documento is Null but for a generated number; fila is the header's
    // rowid.
    contexto_.Conexion.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + Numeracion
                               + QStringLiteral(" (num_correl INTEGER PRIMARY KEY, nuevo_correl INTEGER NOT NULL, "
                                                "documento TEXT, fila INTEGER NOT NULL)"));
    (*sql_)(QStringLiteral("DELETE FROM ") + Numeracion).execute();
    (*sql_)(QStringLiteral("INSERT INTO ") + Numeracion
            + QStringLiteral(" (num_correl, nuevo_correl, documento, fila) SELECT num_correl, num_correl + ?, NULL, "
                             "rowid FROM TMPCAR"))
        .execute({primero - 1});

    // Each omitted header goes, and those after it move back by one.
    const std::vector<qint64>& omitidas = sinDocumento.omitidas;
    for (size_t i = 0; i < omitidas.size(); ++i) {
        (*sql_)(QStringLiteral("DELETE FROM ") + Numeracion + QStringLiteral(" WHERE num_correl = ?"))
            .execute({omitidas[i]});
        const qint64 hasta = i + 1 < omitidas.size() ? omitidas[i + 1] : std::numeric_limits<qint64>::max();
        (*sql_)(QStringLiteral("UPDATE ") + Numeracion
                + QStringLiteral(" SET nuevo_correl = nuevo_correl - ? WHERE num_correl > ? AND num_correl < ?"))
            .execute({qint64(i + 1), omitidas[i], hasta});
    }
    for (const Generado& generado : sinDocumento.generados) {
        (*sql_)(QStringLiteral("UPDATE ") + Numeracion + QStringLiteral(" SET documento = ? WHERE num_correl = ?"))
            .execute({generado.numero, generado.correlativo});
    }
    escribePartes(sinDocumento);
}

// The first voucher of a party that vouchers but those of type 99 name
// holds the last one naming it, a party being its person type, document
// type and number as the engine's case-blind comparison tells them apart:
// the parties the run kept, and each header without document that becomes
// a voucher, whose generated number is a party of its own. Written by the
// first one's work correlative, a hundred a statement, then ten, and the
// rest one by one: the work of running a statement is shared by its rows.
void ImportaCyV::escribePartes(const SinDocumento& sinDocumento)
{
    QVariantList valores;
    valores.reserve(2 * (partes_.size() + qsizetype(sinDocumento.generados.size())));
    for (const Parte& parte : std::as_const(partes_))
        valores << parte.primero << parte.ultimo;
    for (const Generado& generado : sinDocumento.generados) {
        if (generado.nombraParte)
            valores << generado.correlativo << generado.correlativo;
    }
    contexto_.Conexion.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + Partes
                               + QStringLiteral(" (primero INTEGER PRIMARY KEY, ultimo INTEGER NOT NULL)"));
    (*sql_)(QStringLiteral("DELETE FROM ") + Partes).execute();
    const auto insercion = [this](qsizetype filas) -> db::PreparedStatement& {
        return (*sql_)(QStringLiteral("INSERT INTO ") + Partes + QStringLiteral(" (primero, ultimo) VALUES ")
                       + QStringList(filas, QStringLiteral("(?, ?)")).join(QStringLiteral(", ")));
    };
    qsizetype desde = 0;
    for (const qsizetype porSentencia : {100, 10, 1}) {
        for (; desde + 2 * porSentencia <= valores.size(); desde += 2 * porSentencia)
            insercion(porSentencia).execute(valores.mid(desde, 2 * porSentencia));
    }
}

// ---- Lookups of the transfer -----------------------------------------------------------

bool ImportaCyV::Not_Existe_Cabecera(const QString& sRUC, const QString& sPeriodo)
{
    return contexto_.Conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM DATA_CONTRIB WHERE Tip_doc_d = ? AND Doc_id_d = ? AND "
                                      "Periodo = ?"),
                       {ModCyV::TipoRuc, sRUC, sPeriodo})
               .toInt()
           == 0;
}

void ImportaCyV::Graba_cabecera(const QString& sRUC, const QString& sPeriodo)
{
    if (!Not_Existe_Cabecera(sRUC, sPeriodo))
        return;
    ModFuncionesGenerales::Define_cNumero(contexto_.Conexion);
    const QString tabla = QStringLiteral("DATA_CONTRIB");
    (*sql_)(sentenciaDeTraspaso(tabla, [&] {
        return insercionConCodigo(contexto_.Conexion, tabla,
                                  {{QStringLiteral("Tip_doc_d"), QStringLiteral("?")},
                                   {QStringLiteral("Doc_id_d"), QStringLiteral("?")},
                                   {QStringLiteral("Periodo"), QStringLiteral("?")}},
                                  {}, {});
    })).execute({tabla, 3, ModCyV::TipoRuc, sRUC, sPeriodo});
}

QString ImportaCyV::GeneraNumeroDeDocumento()
{
    if (ultimoNumeroGenerado_ < 0) {
        const QVariant mayor = contexto_.Conexion.scalar(
            QStringLiteral("SELECT MAX(num_correl) FROM CORRELATIVO WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
            {ModCyV::TipoRuc, estado_.sRuc});
        ultimoNumeroGenerado_ = mayor.isNull() ? 0 : qint64(vb::Val(texto(mayor)));
    }
    return vb::Format(ultimoNumeroGenerado_ + 1, QStringLiteral("00000000"));
}

void ImportaCyV::Graba_Correlativo(const QString& sNum_Correl)
{
    (*sql_)(QStringLiteral("INSERT INTO CORRELATIVO (Tip_doc_d, Doc_id_d, Periodo, num_correl) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT (Tip_doc_d, Doc_id_d, Periodo) DO UPDATE SET num_correl = excluded.num_correl"))
        .execute({ModCyV::TipoRuc, estado_.sRuc, estado_.sPeriodo, sNum_Correl});
    if (ultimoNumeroGenerado_ >= 0)
        ultimoNumeroGenerado_ = std::max(ultimoNumeroGenerado_, qint64(vb::Val(sNum_Correl)));
}
