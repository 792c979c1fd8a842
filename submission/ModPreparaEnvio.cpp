/*
 * Prepares the database side of a submission. It stages a declaration's vouchers into the work
 * tables, walks submitted tables in rowid batches to build each row's pipe-separated line and
 * check code, marks sent rows, sets the CAB state, and writes, compresses and encrypts the control
 * file. Trabajo wraps each step in a transaction, or in a savepoint when one is already open, so
 * steps nest and undo together. Recorre_Tabla drives LineaYCodigo and MarcasPorTramo: each row is
 * read once and its code noted, and at each batch end the noted codes are written by one UPDATE
 * over the batch's rowid range. CopiaTablasDeTrabajo keeps temporary copies of the work tables so
 * they can be put back.
 */
#include "ModPreparaEnvio.h"

#include "CheckCode.h"
#include "LeeImporte.h"
#include "Main000Control.h"
#include "ModFuncionesGenerales.h"
#include "TrabajoEnvio.h"
#include "Utilidades.h"
#include "archive/Archive.h"
#include "clock/Clock.h"
#include "crypto/FileCipher.h"
#include "db/DbError.h"
#include "text/Ansi.h"
#include "values/Currency.h"
#include "values/Values.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace ModPreparaEnvio {

namespace {

// One name serves every level: the engine resolves a savepoint name to its latest use, so each
// nested Trabajo rolls back or releases only its own savepoint.
const QString SavepointTrabajo = QStringLiteral("trabajo_envio");
const QString FormularioExportadores = QStringLiteral("0463");
// Used when ENVIO_T has no CAB row with Obliga 1 for the form.
constexpr int ColumnasClaveCabecera = 4;
// The Envio value of a sent row; rows waiting for it carry 9, as porConfirmar selects them.
constexpr int MarcaEnviado = 1;
constexpr int NivelCompresion = 3;
// Rows held at once while a table is walked: a few hundred kilobytes.
constexpr int FilasPorTramo = 2000;

// A filter's condition joined to one on the rowids that follows it.
QString antesDelRowid(const SentenciaSQL& filtro)
{
    // The parentheses keep an OR inside the filter from binding to the rowid test: "Envio = 9 AND
    // Doc_id_d = ?" becomes "(Envio = 9 AND Doc_id_d = ?) AND ". An empty filter adds nothing, so
    // the rowid test stands alone.
    return filtro.texto.isEmpty() ? QString() : QLatin1Char('(') + filtro.texto + QStringLiteral(") AND ");
}

int numero(const QString& texto)
{
    return int(vb::Val(texto));
}

void compruebaTabla(db::Connection& conexion, const QString& tabla)
{
    // Thrown before any statement is built, with the engine's own wording, so a missing table
    // reads the same as when the engine refuses it.
    if (!conexion.hasTable(tabla))
        throw db::DbError(db::DbError::TableNotFound, QStringLiteral("no such table: ") + tabla);
}

// The key-column count of the form's CAB check code.
int indiceCabecera(db::Connection& conexion, const QString& formulario)
{
    const QVariant indice = conexion.scalar(
        QStringLiteral("SELECT Indice FROM ENVIO_T WHERE Formulario = ? AND Obliga = 1 AND Tabla_O = 'CAB' "
                       "ORDER BY rowid LIMIT 1"),
        {formulario});
    // Any non-null Indice is taken as stored, 0 included.
    return indice.isNull() ? ColumnasClaveCabecera : qint16(indice.toInt());
}

// Sets the state of the first CAB row that the filter finds, and its code.
void cambiaEstado(ContextoPakrun& contexto, const Declaracion& d, const QString& filtro, const QVariantList& valores,
                  int estado, const QVariant& fecha)
{
    db::Connection& conexion = contexto.Conexion;
    const int k = indiceCabecera(conexion, d.formulario);
    Trabajo trabajo(conexion);
    const QVariant id = conexion.scalar(
        QStringLiteral("SELECT rowid FROM CAB WHERE ") + filtro + QStringLiteral(" ORDER BY rowid LIMIT 1"), valores);
    // When no CAB row matches, the return skips commit and the destructor rolls back the
    // still-empty work.
    if (id.isNull())
        return;
    conexion.execute(QStringLiteral("UPDATE CAB SET Fec_Env = ?, Estado = ? WHERE rowid = ?"), {fecha, estado, id});
    // The code is recomputed from the row as now stored, so it covers the new state and date.
    Graba_Codigo(conexion, QStringLiteral("CAB"), id.toLongLong(), k);
    trabajo.commit();
}

// ---- Staging statements ----

struct Sentencia {
    QString texto;
    QVariantList valores;
};

// Copies rows into a staging table by column name: the staging table's
// columns, taken from the schema, each from the source column of that name.
QString copia(db::Connection& conexion, const QString& destino, const QString& origen, const QString& desde,
              bool distintas = false)
{
    // For a staging table with columns A and B filled from COMP_VTA, the result reads INSERT INTO
    // staging (A, B) SELECT COMP_VTA.A, COMP_VTA.B FROM desde WHERE, with each name quoted. The
    // caller appends its condition after WHERE.
    QStringList columnas;
    QStringList origenes;
    for (const db::Field& campo : conexion.columns(destino)) {
        columnas << db::Connection::quoteIdentifier(campo.name);
        origenes << origen + QLatin1Char('.') + db::Connection::quoteIdentifier(campo.name);
    }
    // A missing staging table keeps its name in the statement, so the
    // engine's "no such table" is what the user reads.
    const QString lista = columnas.isEmpty() ? QString() : QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString valores = origenes.isEmpty() ? origen + QStringLiteral(".*") : origenes.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO ") + destino + lista + QStringLiteral(" SELECT ")
           + (distintas ? QStringLiteral("DISTINCT ") : QString()) + valores + QStringLiteral(" FROM ") + desde
           + QStringLiteral(" WHERE ");
}

// The declaration's vouchers of list L in COMP_VTA, with the document type
// of L first when `conTipo`.
Sentencia delListado(const QString& listado, const Declaracion& d, bool conTipo)
{
    Sentencia s;
    if (conTipo) {
        // Placeholders and values grow in the same order: the type first when asked for, then
        // number, period and form.
        s.texto = listado + QStringLiteral(".Tip_doc_d = ? AND ");
        s.valores << numero(d.tipoDoc);
    }
    // The listed voucher joins COMP_VTA by declarant number, by its PeriodoCDP against COMP_VTA's
    // Periodo, and by the correlative.
    s.texto += listado + QStringLiteral(".Doc_id_d = ? AND ") + listado + QStringLiteral(".Periodo = ? AND ") + listado
               + QStringLiteral(".Formulario = ? AND ") + listado + QStringLiteral(".Doc_id_d = COMP_VTA.Doc_id_d AND ")
               + listado + QStringLiteral(".PeriodoCDP = COMP_VTA.Periodo AND ") + listado
               + QStringLiteral(".Num_correl = COMP_VTA.num_correl");
    s.valores << d.ruc << d.periodo << d.formulario;
    return s;
}

// The rows of `tabla` hung on the listed voucher.
QString colgadas(const QString& tabla, const QString& listado)
{
    // Begins with a blank because callers place it right after an AND.
    return QLatin1Char(' ') + tabla + QStringLiteral(".Doc_id_d = ") + listado + QStringLiteral(".Doc_id_d AND ") + tabla
           + QStringLiteral(".Periodo = ") + listado + QStringLiteral(".PeriodoCDP AND ") + tabla
           + QStringLiteral(".num_correl = ") + listado + QStringLiteral(".Num_correl");
}

QVector<Sentencia> sentenciasCarga(db::Connection& conexion, const Declaracion& d)
{
    const QString compras = QStringLiteral("F0463COMPRAS");
    const QString exporta = QStringLiteral("F0463EXPORTA");
    const auto borra = [](const char* tabla) { return Sentencia{QStringLiteral("DELETE FROM ") + QLatin1String(tabla), {}}; };
    // The appended rest carries no placeholders, so the condition's values stay aligned with the
    // statement.
    const auto con = [](QString texto, const Sentencia& condicion, const QString& resto = {}) {
        return Sentencia{texto + condicion.texto + resto, condicion.valores};
    };
    const QString comprobante = QStringLiteral("COMP_VTA1");
    const QString montos = QStringLiteral("VAL_OPE_IMP1");
    const QString pagos = QStringLiteral("FORMA_PAGO1");
    const QString referencias = QStringLiteral("CDP_REFERENC1");
    const QString partes = QStringLiteral("PROVEEDOR1");

    // Each staging table is emptied once, before its first fill, so export rows are appended after
    // purchase rows in the same table. PROVEEDOR1 comes last because it joins on the filled
    // COMP_VTA1; its DISTINCT gives a party used by several vouchers a single row.
    return {
        borra("COMP_VTA1"),
        con(copia(conexion, comprobante, QStringLiteral("COMP_VTA"), compras + QStringLiteral(", COMP_VTA")),
            delListado(compras, d, false)),
        borra("VAL_OPE_IMP1"),
        con(copia(conexion, montos, QStringLiteral("VAL_OPE_IMP"), compras + QStringLiteral(", COMP_VTA, VAL_OPE_IMP")),
            delListado(compras, d, false),
            QStringLiteral(" AND VAL_OPE_IMP.Tip_doc_d = F0463COMPRAS.Tip_doc_d AND")
                + colgadas(QStringLiteral("VAL_OPE_IMP"), compras)),
        con(copia(conexion, comprobante, QStringLiteral("COMP_VTA"), exporta + QStringLiteral(", COMP_VTA")),
            delListado(exporta, d, false)),
        con(copia(conexion, montos, QStringLiteral("VAL_OPE_IMP"), exporta + QStringLiteral(", COMP_VTA, VAL_OPE_IMP")),
            delListado(exporta, d, false),
            QStringLiteral(" AND VAL_OPE_IMP.Tip_doc_d = 6 AND") + colgadas(QStringLiteral("VAL_OPE_IMP"), exporta)),
        borra("FORMA_PAGO1"),
        con(copia(conexion, pagos, QStringLiteral("FORMA_PAGO"), compras + QStringLiteral(", COMP_VTA, FORMA_PAGO")),
            delListado(compras, d, true),
            QStringLiteral(" AND FORMA_PAGO.Tip_doc_d = 6 AND FORMA_PAGO.Doc_id_d = COMP_VTA.Doc_id_d "
                           "AND FORMA_PAGO.Periodo = COMP_VTA.Periodo AND FORMA_PAGO.Num_correl = COMP_VTA.num_correl")),
        borra("CDP_REFERENC1"),
        con(copia(conexion, referencias, QStringLiteral("CDP_REFERENC"),
                  compras + QStringLiteral(", COMP_VTA, CDP_REFERENC")),
            delListado(compras, d, true),
            QStringLiteral(" AND CDP_REFERENC.Tip_doc_d = 6 AND") + colgadas(QStringLiteral("CDP_REFERENC"), compras)),
        con(copia(conexion, referencias, QStringLiteral("CDP_REFERENC"),
                  exporta + QStringLiteral(", COMP_VTA, CDP_REFERENC")),
            delListado(exporta, d, true),
            QStringLiteral(" AND CDP_REFERENC.Tip_doc_d = 6 AND") + colgadas(QStringLiteral("CDP_REFERENC"), exporta)),
        borra("PROVEEDOR1"),
        Sentencia{copia(conexion, partes, QStringLiteral("PROVEEDOR"), QStringLiteral("COMP_VTA1, PROVEEDOR"), true)
                      + QStringLiteral("PROVEEDOR.Tip_doc_d = COMP_VTA1.Tip_doc_d "
                                       "AND PROVEEDOR.Doc_id_d = COMP_VTA1.Doc_id_d "
                                       "AND PROVEEDOR.tip_persona = COMP_VTA1.tip_persona "
                                       "AND PROVEEDOR.tip_documento = COMP_VTA1.tip_docsel "
                                       "AND PROVEEDOR.num_docsel = COMP_VTA1.num_docsel"),
                  {}},
    };
}

// Runs the statements as one piece of work: the first refused one is
// reported by the executor and undoes all of them.
bool ejecutaJuntas(ContextoPakrun& contexto, const QVector<Sentencia>& sentencias)
{
    Trabajo trabajo(contexto.Conexion);
    for (const Sentencia& sentencia : sentencias) {
        // A false return leaves commit undone, so the destructor rolls back every statement
        // already run.
        if (!ModFuncionesGenerales::Ejecuta_SQL(contexto, sentencia.texto, sentencia.valores))
            return false;
    }
    trabajo.commit();
    return true;
}

void eliminaArchivo(const QString& ruta)
{
    // A missing file is no error.
    if (Utilidades::Existe_Archivo(ruta))
        QFile::remove(ruta);
}

} // namespace

// ---- Shared pieces ----

Trabajo::Trabajo(db::Connection& conexion) : conexion_(conexion), anidado_(conexion.inTransaction())
{
    // When the connection is already inside a transaction, the work becomes a savepoint within it,
    // so a Trabajo opened inside another undoes only its own part.
    if (anidado_)
        conexion_.savepoint(SavepointTrabajo);
    else
        conexion_.begin();
}

Trabajo::~Trabajo()
{
    // After commit there is nothing to undo; otherwise the work is undone on any early return or
    // exception that leaves the scope.
    if (!abierto_)
        return;
    try {
        if (anidado_) {
            // Rolling back to a savepoint keeps it open, so it is then released, leaving the outer
            // transaction as it was before this work began.
            conexion_.rollbackToSavepoint(SavepointTrabajo);
            conexion_.releaseSavepoint(SavepointTrabajo);
        } else {
            conexion_.rollback();
        }
    } catch (const db::DbError&) {
        // The engine already ended the transaction; nothing is left to undo.
    }
}

void Trabajo::commit()
{
    // Releasing folds the changes into the outer transaction; they last only if the outermost work
    // commits.
    if (anidado_)
        conexion_.releaseSavepoint(SavepointTrabajo);
    else
        conexion_.commit();
    // Cleared only after the commit call returns, so a commit that throws still leaves the
    // destructor to undo.
    abierto_ = false;
}

void Graba_Codigo(db::Connection& conexion, const QString& tabla, qint64 rowid, int k, const QString& columna)
{
    const QString nombre = db::Connection::quoteIdentifier(tabla);
    // The row is read back after the caller's writes, so the code is built from the values as
    // stored; k is the number of leading key columns Genera_cNumero takes.
    const db::Recordset fila = conexion.query(QStringLiteral("SELECT * FROM ") + nombre + QStringLiteral(" WHERE rowid = ?"), {rowid});
    const QString codigo = ModFuncionesGenerales::Genera_cNumero(fila, k);
    conexion.execute(QStringLiteral("UPDATE ") + nombre + QStringLiteral(" SET ") + db::Connection::quoteIdentifier(columna)
                         + QStringLiteral(" = ? WHERE rowid = ?"),
                     {codigo, rowid});
}

void Recorre_Tabla(db::Connection& conexion, const QString& tabla, const SentenciaSQL& filtro,
                   const std::function<void(const db::Cursor& fila, qint64 id)>& porFila,
                   const std::function<void()>& finDeTramo, const QString& anadida)
{
    // NOT INDEXED: each batch goes on from the last rowid read along the
    // table itself, whichever index the filter could have used.
    const QString lectura = QStringLiteral("SELECT rowid, *") + (anadida.isEmpty() ? QString() : QStringLiteral(", ") + anadida)
                            + QStringLiteral(" FROM ") + db::Connection::quoteIdentifier(tabla)
                            + QStringLiteral(" NOT INDEXED WHERE ") + antesDelRowid(filtro)
                            + QStringLiteral("rowid > ? ORDER BY rowid LIMIT ") + QString::number(FilasPorTramo);
    // Starts below any rowid, so the first batch may begin with any row, negative rowids included.
    qint64 ultimo = std::numeric_limits<qint64>::min();
    int leidas = FilasPorTramo;
    // A short batch ends the walk. With 4500 matching rows the batches hold 2000, 2000 and 500,
    // and finDeTramo runs three times. Exactly 2000 rows need a second, empty batch, which still
    // calls it.
    while (leidas == FilasPorTramo) {
        leidas = 0;
        {
            // Past its last row the cursor holds no reading of the table.
            db::Cursor fila(conexion, lectura, filtro.parametros + QVariantList{ultimo});
            while (fila.next()) {
                // Column 0 is the rowid selected first, so the callback's row columns start at 1.
                ultimo = fila.cell(0).integer;
                porFila(fila, ultimo);
                ++leidas;
            }
        }
        // Runs after the cursor is gone, so writes made at the batch's end, such as
        // MarcasPorTramo::graba, never meet an open read of the table.
        finDeTramo();
    }
}

// ---- One reading of a row for its line and its code ----

namespace {

using db::detail::Kind;

bool esEntero(Kind kind)
{
    return kind == Kind::Byte || kind == Kind::Short || kind == Kind::Long || kind == Kind::LongLong;
}

QByteArrayView sinBlancos(QByteArrayView bytes)
{
    // Only ASCII blanks at either end are removed; tabs stay.
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}

bool esAscii(QByteArrayView bytes)
{
    // Bytes below 0x80 are the same in UTF-8 and Windows-1252, so such text can go to the line and
    // the code without conversion.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; });
}

} // namespace

// A cell's text as the line and the code both take it, in Windows-1252
// bytes, with its characters kept when it is no plain ASCII (a key column
// counts by them).
struct LineaYCodigo::Celda {
    QByteArrayView ansi;
    bool ascii = true;
    QString texto;
    QByteArray propio;
    // Room for a signed 64-bit integer (at most 20 characters) and for the longest amount: a sign,
    // fifteen integer digits, the point and four decimals.
    char cifras[24];

    void ponCifras(const char* fin)
    {
        // ansi then points into this cell's own buffer and stays valid until the next write into
        // the cell.
        ansi = QByteArrayView(cifras, fin - cifras);
    }

    // vb::numberText of the amount (its scaled units of 1/10000), written
    // in place: no point without decimals, none before the point below one,
    // no trailing zeros ("1047.29", ".5", "-3", "0").
    void ponImporte(qint64 escalado)
    {
        if (escalado == 0) {
            cifras[0] = '0';
            ponCifras(cifras + 1);
            return;
        }
        // Negated in unsigned arithmetic, so the most negative value does not overflow.
        const quint64 magnitud = escalado < 0 ? quint64(0) - quint64(escalado) : quint64(escalado);
        char* fin = cifras;
        if (escalado < 0)
            *fin++ = '-';
        // With Currency::Scale at 10000, 10472900 gives the integer part 1047 and the fraction
        // 2900. The loop below writes 2 with peso 1000, then 9 with peso 100, and stops once the
        // fraction is 0, giving "1047.29"; -5000 gives "-.5".
        if (const quint64 entero = magnitud / Currency::Scale; entero > 0)
            fin = std::to_chars(fin, std::end(cifras), entero).ptr;
        int fraccion = int(magnitud % Currency::Scale);
        if (fraccion != 0) {
            *fin++ = '.';
            for (int peso = Currency::Scale / 10; fraccion != 0; peso /= 10) {
                *fin++ = char('0' + fraccion / peso);
                fraccion %= peso;
            }
        }
        ponCifras(fin);
    }

    // vb::compactDate, written in place for the years it writes by hand.
    void ponFecha(const QDate& fecha)
    {
        int anio = 0, mes = 0, dia = 0;
        fecha.getDate(&anio, &mes, &dia);
        // Invalid dates and years outside 0 to 9999 go to the library function, whose text is then
        // encoded like any other.
        if (!fecha.isValid() || anio < 0 || anio > 9999) {
            ponTexto(vb::compactDate(fecha));
            return;
        }
        // Century, year within the century, month and day each become two digits, giving eight
        // digits in year, month, day order.
        const int partes[] = {anio / 100, anio % 100, mes, dia};
        char* fin = cifras;
        for (const int parte : partes) {
            *fin++ = char('0' + parte / 10);
            *fin++ = char('0' + parte % 10);
        }
        ponCifras(fin);
    }

    void ponTexto(QString valor)
    {
        // The characters are kept because key columns sum by characters; ascii set to false tells
        // leeDirecto to use them.
        texto = std::move(valor);
        propio = ansi::encode(texto);
        ansi = propio;
        ascii = false;
    }

    // False when Linea_Envio and the code read the value differently from
    // the column's type (a text in a number column, an amount that is no
    // amount): the row then goes through them.
    bool lee(db::FieldType tipo, const db::detail::Value& valor)
    {
        ansi = {};
        ascii = true;
        // A null cell writes nothing for every column type and still counts as read.
        if (valor.kind == Kind::Null)
            return true;
        switch (tipo) {
        case db::FieldType::Text:
        case db::FieldType::Memo: {
            if (valor.kind != Kind::Text)
                return false;
            // valor.text holds UTF-8 bytes. An ASCII value is used as is, trimmed in place; any
            // other value is decoded, trimmed and re-encoded to Windows-1252.
            const QByteArrayView recortado = sinBlancos(valor.text);
            if (esAscii(recortado))
                ansi = recortado;
            else
                ponTexto(vb::Trim(QString::fromUtf8(valor.text)));
            return true;
        }
        case db::FieldType::Decimal:
        case db::FieldType::YesNo:
            // Neither writes anything for these.
            return true;
        case db::FieldType::Byte:
        case db::FieldType::Short:
        case db::FieldType::Long:
        case db::FieldType::Counter: {
            if (!esEntero(valor.kind))
                return false;
            // The stored integer goes straight to digits; a value of another kind in the column
            // returns false.
            ponCifras(std::to_chars(std::begin(cifras), std::end(cifras), valor.integer).ptr);
            return true;
        }
        case db::FieldType::Currency:
            if (valor.kind != Kind::Currency)
                return false;
            ponImporte(valor.integer);
            return true;
        case db::FieldType::Single:
            if (valor.kind != Kind::Single)
                return false;
            ponTexto(vb::numberText(float(valor.real)));
            return true;
        case db::FieldType::Double:
            if (valor.kind != Kind::Double)
                return false;
            ponTexto(vb::numberText(valor.real));
            return true;
        case db::FieldType::DateTime:
            // A Date value carries a Julian day number; a boxed QDateTime gives its date part.
            if (valor.kind == Kind::Date)
                ponFecha(QDate::fromJulianDay(valor.integer));
            else if (valor.kind == Kind::Boxed && valor.boxed.typeId() == QMetaType::QDateTime)
                ponFecha(valor.boxed.toDateTime().date());
            else
                return false;
            return true;
        case db::FieldType::Unknown:
            break;
        }
        // Unknown types send the row to the record path.
        return false;
    }
};

LineaYCodigo::LineaYCodigo(db::Connection& conexion, const QString& tabla, const Marcado* marcado)
    : tabla_(tabla), registro_(conexion.newRecord(tabla)), conCodigo_(marcado != nullptr)
{
    const int columnas = registro_.fieldCount();
    // One slot per column; a null QString in marcas_ means the column carries no mark.
    marcas_.resize(columnas);
    marcasAnsi_.resize(columnas);
    if (!marcado)
        return;
    indice_ = marcado->indice;
    valores_ = marcado->valores;
    // A key count out of range or a mark on a missing column fails on the
    // first row, as the code and the record set make it fail.
    directo_ = indice_ >= 0 && indice_ <= columnas;
    for (const auto& [nombre, valor] : valores_) {
        const int i = registro_.indexOf(nombre);
        if (i < 0) {
            // A mark on a missing column disables the direct path for every row.
            directo_ = false;
            continue;
        }
        // The mark goes into the record so that Texto_Del_Campo formats it as the column's type
        // would.
        registro_.setValue(i, valor);
        marcas_[i] = ModFuncionesGenerales::Texto_Del_Campo(registro_.field(i));
        // A marked value with no text must still count as marked, so it becomes an empty but
        // non-null string.
        if (marcas_[i].isNull())
            marcas_[i] = QLatin1String("");
        // Kept in both forms: key columns sum the characters, the other columns the Windows-1252
        // bytes.
        marcasAnsi_[i] = ansi::encode(marcas_[i]);
    }
}

QString LineaYCodigo::lee(const db::Cursor& fila, QByteArray* lineas)
{
    QString codigo;
    // The batch's length before this row, to cut back to should the direct reading fail.
    const qsizetype inicio = lineas ? lineas->size() : 0;
    if (directo_ && leeDirecto(fila, lineas, codigo))
        return codigo;
    if (lineas)
        lineas->truncate(inicio);
    // The record path then writes this row's only line.
    return leePorRegistro(fila, lineas);
}

bool LineaYCodigo::leeDirecto(const db::Cursor& fila, QByteArray* lineas, QString& codigo) const
{
    const QVector<db::Field>& columnas = registro_.columns();
    const int cuenta = int(columnas.size());
    ModFuncionesGenerales::SumasDelCodigo sumas;
    Celda celda;
    // The line is gathered here and added to the batch whole.
    QVarLengthArray<char, 1024> linea;
    for (int i = 0; i < cuenta; ++i) {
        // Cursor cell i + 1 holds column i, since cell 0 is the rowid.
        if (!celda.lee(columnas[i].type, fila.cell(i + 1)))
            return false;
        if (lineas) {
            linea.append(celda.ansi.data(), celda.ansi.size());
            linea.append('|');
        }
        // The code column itself counts only inside the key.
        if (!conCodigo_ || (i >= indice_ && i > cuenta - 2))
            continue;
        // With 10 columns, the column skipped above is column 9, the last, and only when indice_
        // is 9 or less; with indice_ at 10 it is a key column and counts. A marked column counts
        // with its mark, not its stored value, so the code is the one the row will carry once the
        // mark is written.
        if (!marcas_[i].isNull()) {
            if (i < indice_)
                sumas.clave(marcas_[i]);
            else
                sumas.restoAnsi(marcasAnsi_[i]);
        } else if (i < indice_) {
            // An ASCII key cell is summed from its bytes; any other key cell is summed from the
            // characters ponTexto kept.
            if (celda.ascii)
                sumas.claveAscii(celda.ansi);
            else
                sumas.clave(celda.texto);
        } else {
            sumas.restoAnsi(celda.ansi);
        }
    }
    if (lineas) {
        // Every cell, even an empty one, ends in '|', and the line ends in CR LF, as in
        // Linea_Envio.
        linea.append("\r\n", 2);
        lineas->append(linea.constData(), linea.size());
    }
    if (conCodigo_)
        codigo = sumas.codigo();
    return true;
}

QString LineaYCodigo::leePorRegistro(const db::Cursor& fila, QByteArray* lineas)
{
    for (int i = 0; i < registro_.fieldCount(); ++i)
        registro_.setValue(i, fila.value(i + 1));
    if (lineas)
        lineas->append(ansi::encode(Linea_Envio(registro_, tabla_) + QStringLiteral("\r\n")));
    if (!conCodigo_)
        return {};
    // The next row's copy at the top overwrites these marks, so they never reach another row's
    // line.
    for (const auto& [nombre, valor] : valores_)
        registro_.setValue(nombre, valor);
    return ModFuncionesGenerales::Genera_cNumero(registro_, indice_);
}

namespace {

// The SQL function that gives a marked row its noted code.
const QString CodigoAnotado = QStringLiteral("Codigo_Anotado");

} // namespace

// The codes of a batch, in the order of their rowids, and where the engine
// is in them: it visits the batch's rows in that same order.
struct MarcasPorTramo::Anotadas {
    std::vector<std::pair<qint64, QString>> filas;
    std::size_t siguiente = 0;
    // Set when the engine asked for a row that was not noted.
    bool ajena = false;

    QVariant codigo(qint64 id)
    {
        // The engine usually asks for the next noted row. Any other id is found by binary search,
        // which holds because rows are noted in ascending rowid order.
        if (siguiente >= filas.size() || filas[siguiente].first != id) {
            const auto fila = std::lower_bound(filas.cbegin(), filas.cend(), id,
                                               [](const auto& anotada, qint64 buscado) { return anotada.first < buscado; });
            if (fila == filas.cend() || fila->first != id) {
                // A row the walk never saw, such as one added or changed to match the filter
                // since, fails the statement.
                ajena = true;
                throw db::DbError(ErrorDatosCambiados, DatosCambiados);
            }
            siguiente = std::size_t(fila - filas.cbegin());
        }
        return filas[siguiente++].second;
    }
};

MarcasPorTramo::MarcasPorTramo(db::Connection& conexion, const QString& tabla, const SentenciaSQL& filtro,
                               const Marcado::Valores& valores, const QString& columnaCodigo)
    : anotadas_(std::make_shared<Anotadas>())
{
    QStringList asignaciones;
    // The parameter order follows the statement: the mark values, then the filter's parameters,
    // then the two rowid bounds that graba adds for each batch.
    for (const auto& [columna, valor] : valores) {
        asignaciones << db::Connection::quoteIdentifier(columna) + QStringLiteral(" = ?");
        parametros_ << valor;
    }
    asignaciones << db::Connection::quoteIdentifier(columnaCodigo) + QStringLiteral(" = ") + CodigoAnotado
                        + QStringLiteral("(rowid)");
    parametros_ << filtro.parametros;
    // The statement keeps the function's batch alive after this writer.
    conexion.defineFunction(CodigoAnotado, [anotadas = anotadas_](const db::FunctionArguments& argumentos) {
        return anotadas->codigo(argumentos.integer(0));
    });
    // NOT INDEXED and the same filter make the update pick rows as the walk did; BETWEEN spans the
    // batch's first to last noted rowid.
    marca_ = std::make_unique<db::PreparedStatement>(
        conexion, QStringLiteral("UPDATE ") + db::Connection::quoteIdentifier(tabla) + QStringLiteral(" NOT INDEXED SET ")
                      + asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + antesDelRowid(filtro)
                      + QStringLiteral("rowid BETWEEN ? AND ?"));
}

MarcasPorTramo::~MarcasPorTramo() = default;

void MarcasPorTramo::anota(qint64 id, const QString& codigo)
{
    anotadas_->filas.emplace_back(id, codigo);
}

// The batch's rows are marked along the table, the filter choosing them as
// it chose them for the walk; any other row fails the work.
void MarcasPorTramo::graba()
{
    auto& filas = anotadas_->filas;
    if (filas.empty())
        return;
    // Each batch starts the engine at its first noted row, with no unnoted row seen yet.
    anotadas_->siguiente = 0;
    anotadas_->ajena = false;
    int marcadas = 0;
    try {
        marcadas = marca_->execute(parametros_ + QVariantList{filas.front().first, filas.back().first});
    } catch (const db::DbError&) {
        // The engine undid the statement; the reason is the rows, not it.
        if (anotadas_->ajena)
            throw db::DbError(ErrorDatosCambiados, DatosCambiados);
        throw;
    }
    // A row that was walked but no longer matches the filter leaves the count short: 2000 noted
    // rows and 1999 updated fail the work.
    if (std::size_t(marcadas) != filas.size())
        throw db::DbError(ErrorDatosCambiados, DatosCambiados);
    // Cleared only on success, ready for the next batch.
    filas.clear();
}

ErrorArchivo::ErrorArchivo(const QString& detalle) : std::runtime_error(detalle.toStdString()) {}

void Comprime_Archivo(const QString& destino, const QString& incluido)
{
    const auto construye = [&] {
        archive::Builder zip;
        zip.archiveName(destino);
        zip.compressionLevel(NivelCompresion);
        zip.include(incluido);
        return zip.build();
    };
    // A result of 0 counts as failure; one retry is made before the error names the archive.
    if (construye() == 0 && construye() == 0)
        throw ErrorArchivo(destino);
}

// ---- Names ----

QString Periodo_Sin_Blancos(const QString& periodo)
{
    // Only trailing blanks go; filters and CONTROL queries bind the period in this form.
    return vb::RTrim(periodo);
}

QString Periodo_Nombre(const QString& periodo)
{
    // A period ending in two blanks has them replaced by "00" after trimming: "1234  " gives
    // "123400".
    if (periodo.endsWith(QLatin1String("  ")))
        return vb::Trim(periodo.left(periodo.size() - 2)) + QStringLiteral("00");
    return periodo;
}

QString Base_Larga(const Declaracion& d, const QString& numeroControl)
{
    // The form padded to four digits, the named period, the week and the control number, with
    // nothing between them.
    return vb::Format(d.formulario, QStringLiteral("0000")) + Periodo_Nombre(d.periodo) + d.semana + numeroControl;
}

QString Base_Corta(const Declaracion& d, const QString& numeroControl)
{
    const QString formulario = vb::Format(d.formulario, QStringLiteral("0000"));
    // For this form the name stops after the period, leaving out the week and the control number.
    if (formulario == FormularioExportadores)
        return formulario + Periodo_Nombre(d.periodo);
    return Base_Larga(d, numeroControl);
}

// ---- Rows of a submitted table ----

TablaEnvio TablaEnvio::De_Fila(const db::Recordset& fila)
{
    // A flag is set only when its column holds 1; null or any other value clears it.
    const auto marca = [&fila](const char* columna) { return fila.value(QLatin1String(columna)).toInt() == 1; };
    TablaEnvio tabla;
    tabla.tablaO = fila.text(QStringLiteral("Tabla_O"));
    tabla.tablaD = fila.text(QStringLiteral("Tabla_D"));
    tabla.tablaExt = fila.text(QStringLiteral("Tabla_Ext"));
    tabla.indice = fila.value(QStringLiteral("Indice")).toInt();
    tabla.cTipDocD = marca("C_Tip_Doc_d");
    tabla.cDocIdD = marca("C_Doc_Id_d");
    tabla.cFormulario = marca("C_Formulario");
    tabla.cPeriodo = marca("C_Periodo");
    tabla.cEstado = marca("C_Estado");
    tabla.cEnvio = marca("C_Envio");
    tabla.cSemana = marca("C_Semana");
    return tabla;
}

bool Usa_Claves_Nuevas(const QString& tablaO)
{
    // These three tables use other names for the declarant, period and form columns in
    // Filtro_Tabla, and keep their check code in num_control.
    return tablaO == QLatin1String("F0463TURISTA") || tablaO == QLatin1String("F0463PAQTURISTI")
           || tablaO == QLatin1String("F0463EXPSER");
}

SentenciaSQL Filtro_Tabla(db::Connection& conexion, const TablaEnvio& tabla, const Declaracion& d, bool conEstado)
{
    compruebaTabla(conexion, tabla.tablaO);
    const bool nuevas = Usa_Claves_Nuevas(tabla.tablaO);
    QStringList filtros;
    SentenciaSQL filtro;
    // Each flag adds its condition and its parameter together, so placeholders and values stay in
    // order; the Estado and Envio tests carry no parameter.
    if (tabla.cTipDocD) {
        filtros << QStringLiteral("Tip_Doc_d = ?");
        filtro.parametros << numero(d.tipoDoc);
    }
    if (tabla.cDocIdD) {
        filtros << (nuevas ? QStringLiteral("num_doc_id_d = ?") : QStringLiteral("Doc_id_d = ?"));
        filtro.parametros << d.ruc;
    }
    if (tabla.cPeriodo) {
        filtros << (nuevas ? QStringLiteral("per_declaracion = ?") : QStringLiteral("Periodo = ?"));
        // The period is bound without trailing blanks and the form trimmed; the type and the week
        // are bound as numbers.
        filtro.parametros << Periodo_Sin_Blancos(d.periodo);
    }
    if (tabla.cFormulario) {
        filtros << (nuevas ? QStringLiteral("cod_formulario = ?") : QStringLiteral("Formulario = ?"));
        filtro.parametros << vb::Trim(d.formulario);
    }
    if (tabla.cSemana) {
        filtros << QStringLiteral("Semana = ?");
        filtro.parametros << numero(d.semana);
    }
    if (tabla.cEstado && conEstado)
        filtros << QStringLiteral("Estado = 0");
    if (tabla.cEnvio)
        filtros << QStringLiteral("Envio <> 1");
    // When no flag is set the text is empty, which callers read as no filter.
    filtro.texto = filtros.join(QStringLiteral(" AND "));
    return filtro;
}

QString Linea_Envio(const db::Recordset& fila, const QString& tabla)
{
    QString linea;
    const QVector<db::Field>& columnas = fila.columns();
    for (int i = 0; i < fila.fieldCount(); ++i) {
        const QVariant valor = fila.value(i);
        // A null or invalid value leaves the cell empty, followed only by its '|'.
        if (!valor.isNull() && valor.isValid()) {
            // LineaYCodigo::Celda::lee writes the same text for the common types without this
            // function. A change here must be matched there, or rows read directly and rows read
            // through the record would differ.
            switch (columnas[i].type) {
            case db::FieldType::Byte:
            case db::FieldType::Short:
            case db::FieldType::Long:
            case db::FieldType::Counter:
                linea += QString::number(valor.toLongLong());
                break;
            case db::FieldType::Single:
                linea += vb::numberText(valor.toFloat());
                break;
            case db::FieldType::Double:
                linea += vb::numberText(valor.toDouble());
                break;
            case db::FieldType::Currency:
                // The amount goes through Lee_Importe with the table name, not as the value was
                // read.
                linea += vb::numberText(ModFuncionesGenerales::Lee_Importe(fila.field(i), tabla));
                break;
            case db::FieldType::DateTime:
                linea += vb::compactDate(valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date()
                                                                                : valor.toDate());
                break;
            case db::FieldType::Text:
            case db::FieldType::Memo:
                linea += vb::Trim(valor.toString());
                break;
            // Decimal, YesNo and unknown columns write nothing.
            default:
                break;
            }
        }
        linea += QLatin1Char('|');
    }
    return linea;
}

// ---- Declaration state and sending marks ----

void ActualizaEstadoCabecera(ContextoPakrun& contexto, const Declaracion& d, const QDateTime& momento)
{
    // Sets state 1 with the given moment on the declaration's first CAB row; the period is bound
    // as stored, blanks included.
    cambiaEstado(contexto, d,
                 QStringLiteral("Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND Semana = ? AND Formulario = ?"),
                 {numero(d.tipoDoc), d.ruc, d.periodo, numero(d.semana), d.formulario}, 1, momento);
}

void ResetEstadoCabecera(ContextoPakrun& contexto, const Declaracion& d)
{
    // Sets state 0 with no date on the same row.
    cambiaEstado(contexto, d,
                 QStringLiteral("Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? AND Semana = ? AND Formulario = ?"),
                 {numero(d.tipoDoc), d.ruc, d.periodo, numero(d.semana), d.formulario}, 0, QVariant());
}

namespace {

// The declarant's rows marked 9, of any period. The mark first: it rules out
// nearly every row of a walk before the declarant's number is compared
// without regard to case.
SentenciaSQL porConfirmar(const Declaracion& d)
{
    return {QStringLiteral("Envio = 9 AND Tip_doc_d = ? AND Doc_id_d = ?"), {numero(d.tipoDoc), d.ruc}};
}

} // namespace

void ActualizaEstadoEnvio(ContextoPakrun& contexto, const Declaracion& d, const QString& tabla, int indice)
{
    db::Connection& conexion = contexto.Conexion;
    compruebaTabla(conexion, tabla);
    Trabajo trabajo(conexion);
    // Each row's code is computed as if Envio already held 1.
    const Marcado marcado{qint16(indice), {{QStringLiteral("Envio"), MarcaEnviado}}};
    const SentenciaSQL confirmables = porConfirmar(d);
    // The walk and the marker share one filter. Marked rows stop matching Envio = 9, which does
    // not matter because the walk resumes after the last rowid read.
    MarcasPorTramo enviadas(conexion, tabla, confirmables, marcado.valores);
    LineaYCodigo codigos(conexion, tabla, &marcado);
    Recorre_Tabla(
        conexion, tabla, confirmables,
        [&](const db::Cursor& fila, qint64 id) { enviadas.anota(id, codigos.lee(fila, nullptr)); },
        [&] { enviadas.graba(); });
    // One transaction spans every batch: a failure in any batch leaves all the rows at 9.
    trabajo.commit();
}

void Confirma_Marcas(db::Connection& conexion, const Declaracion& d, const QString& tabla)
{
    compruebaTabla(conexion, tabla);
    const SentenciaSQL filas = porConfirmar(d);
    // No Trabajo and no new codes: the rows change inside whatever transaction the caller holds.
    conexion.execute(QStringLiteral("UPDATE ") + db::Connection::quoteIdentifier(tabla)
                         + QStringLiteral(" SET Envio = ? WHERE ") + filas.texto,
                     QVariantList{MarcaEnviado} + filas.parametros);
}

// ---- Staging ----

bool Carga_CDP(ContextoPakrun& contexto, const Declaracion& d)
{
    // All statements run or none; false when one was refused.
    return ejecutaJuntas(contexto, sentenciasCarga(contexto.Conexion, d));
}

bool Elimina_DATA(ContextoPakrun& contexto)
{
    QVector<Sentencia> sentencias;
    // Every work table is emptied, all or none.
    for (const QString& tabla : TablasDeTrabajo)
        sentencias << Sentencia{QStringLiteral("DELETE FROM ") + tabla, {}};
    return ejecutaJuntas(contexto, sentencias);
}

namespace {

QString nombreCopia(const QString& tabla)
{
    // The temporary copy is named copia_ followed by the table, quoted.
    return QStringLiteral("temp.") + db::Connection::quoteIdentifier(QStringLiteral("copia_") + tabla);
}

} // namespace

CopiaTablasDeTrabajo::CopiaTablasDeTrabajo(db::Connection& conexion) : conexion_(conexion)
{
    for (const QString& tabla : TablasDeTrabajo) {
        // Tables missing from the database are skipped, and later neither restored nor dropped.
        if (!conexion_.hasTable(tabla))
            continue;
        // A copy left by an earlier object is replaced.
        conexion_.execute(QStringLiteral("DROP TABLE IF EXISTS ") + nombreCopia(tabla));
        // The rowid is kept as fila_copiada so that restaura can put each row back under its old
        // rowid.
        conexion_.execute(QStringLiteral("CREATE TABLE ") + nombreCopia(tabla)
                          + QStringLiteral(" AS SELECT rowid AS fila_copiada, * FROM main.") + tabla);
        copiadas_ << tabla;
    }
}

CopiaTablasDeTrabajo::~CopiaTablasDeTrabajo()
{
    for (const QString& tabla : std::as_const(copiadas_)) {
        try {
            conexion_.execute(QStringLiteral("DROP TABLE IF EXISTS ") + nombreCopia(tabla));
        } catch (const db::DbError&) {
            // A temporary table; it goes with the connection at the latest.
        }
    }
}

void CopiaTablasDeTrabajo::restaura()
{
    Trabajo trabajo(conexion_);
    for (const QString& tabla : std::as_const(copiadas_)) {
        QStringList columnas;
        // Columns come from the main table's current schema, so the copy's extra fila_copiada
        // column is left out.
        for (const db::Field& campo : conexion_.columns(tabla))
            columnas << db::Connection::quoteIdentifier(campo.name);
        const QString lista = columnas.join(QStringLiteral(", "));
        conexion_.execute(QStringLiteral("DELETE FROM main.") + tabla);
        conexion_.execute(QStringLiteral("INSERT INTO main.") + tabla + QStringLiteral(" (rowid, ") + lista
                          + QStringLiteral(") SELECT fila_copiada, ") + lista + QStringLiteral(" FROM ")
                          + nombreCopia(tabla) + QStringLiteral(" ORDER BY fila_copiada"));
    }
    // All tables are restored in one work, or none.
    trabajo.commit();
}

// ---- Control file ----

void Genera_Archivo_Control(ContextoPakrun& contexto, const QString& clave, const Declaracion& d,
                            const QString& numeroControl)
{
    const QString base = contexto.RutaTemporal + Base_Corta(d, numeroControl);
    const QString texto = base + QStringLiteral(".CON");
    const QString comprimido = base + QStringLiteral("_CON.ZIP");
    // A leftover text file of the same name is removed first.
    eliminaArchivo(texto);
    try {
        // These are the rows Graba_Control writes, including its uncommitted row when this runs
        // inside Graba_Archivo_Control's work.
        db::Recordset filas = contexto.Conexion.query(
            QStringLiteral("SELECT * FROM CONTROL WHERE tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? "
                           "AND Formulario = ? AND Semana = ? ORDER BY rowid"),
            {numero(d.tipoDoc), d.ruc, Periodo_Sin_Blancos(d.periodo), d.formulario, numero(d.semana)});
        QStringList lineas;
        for (filas.moveFirst(); !filas.eof(); filas.moveNext())
            lineas << Linea_Envio(filas, QStringLiteral("CONTROL"));
        // A failed write throws with the file's name.
        if (!ansi::writeLines(texto, lineas))
            throw ErrorArchivo(texto);

        // The text is zipped, and the cipher writes the encrypted archive over the text's own
        // path, replacing the plain text; the zip is then deleted.
        Comprime_Archivo(comprimido, texto);
        if (crypto::aesFile(comprimido, texto, QStringLiteral("E"), clave) != crypto::CipherDone)
            throw ErrorArchivo(texto);
        eliminaArchivo(comprimido);
    } catch (...) {
        // The text holds the submission code in clear: it never stays behind.
        eliminaArchivo(texto);
        eliminaArchivo(comprimido);
        throw;
    }
}

bool Limpia_Codigo_Envio(ContextoPakrun& contexto, const Declaracion& d)
{
    // Blanks TABLA_D, where Graba_Control put the submission code, on the declaration's
    // control-file row; the last four characters of Archivo are compared without regard to case.
    return ModFuncionesGenerales::Ejecuta_SQL(
        contexto,
        QStringLiteral("UPDATE CONTROL SET TABLA_D = ' ' WHERE tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? "
                       "AND Formulario = ? AND Semana = ? AND upper(substr(Archivo, -4)) = '.CON'"),
        {numero(d.tipoDoc), d.ruc, Periodo_Sin_Blancos(d.periodo), d.formulario, numero(d.semana)});
}

bool Graba_Archivo_Control(ContextoPakrun& contexto, const QString& clave, const Declaracion& d,
                           const QString& numeroControl, const QString& indice)
{
    const QString archivo = Base_Corta(d, numeroControl) + QStringLiteral(".CON");
    const QString ruta = contexto.RutaTemporal + archivo;
    // One work covers the CONTROL row, the file and the clearing of the code.
    Trabajo trabajo(contexto.Conexion);
    // Graba_Control opens its own work, which nests here as a savepoint.
    Main000::Graba_Control(contexto, archivo, QStringLiteral(" "), 0, numeroControl, d, indice);
    // The file is written from the row just stored, code included, before the code is cleared from
    // the context and the database.
    Genera_Archivo_Control(contexto, clave, d, numeroControl);
    // The context drops the code even if the update below is refused.
    contexto.sCodigoEnvioDeclaracion.clear();
    try {
        if (!Limpia_Codigo_Envio(contexto, d)) {
            // When the update is refused, the encrypted file is removed and the work rolls back,
            // so no CONTROL change remains.
            eliminaArchivo(ruta);
            return false;
        }
        trabajo.commit();
    } catch (...) {
        // Any exception also removes the file before the work rolls back.
        eliminaArchivo(ruta);
        throw;
    }
    return true;
}

} // namespace ModPreparaEnvio
