/*
 * Writes database tables to text files for a backup, one file per table, limited to the rows the
 * current user may take. Lee_Catalogo reads the list of tables and each one's scope letter from
 * PARAM. A Respaldo loads the run's declarants into a temporary table, which Sentencia joins
 * against. Graba_Tabla writes each selected row as ANSI-encoded fields, each closed by "|", with
 * CR LF after the row. Failures are thrown as ErrorBackup values carrying a number and a
 * description, with the table name in front, and the temporary table is dropped when the Respaldo
 * ends.
 */
#include "ModBackup.h"

#include "db/PreparedStatement.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace ModBackup {

namespace {

// The PARAM rows with this Numero list the tables: Funcion holds the table name in its first 15
// characters and the scope letter in character 16.
const QString CatalogoDeTablas = QStringLiteral("996");
constexpr int AnchoTabla = 15;
constexpr int PosicionAlcance = 16;
const QString TablaDeclarantes = QStringLiteral("BACKUP_DECLARANTES");
const QString TablaClaves = QStringLiteral("CLAVES");
const QByteArray FinDeLinea("\r\n");
constexpr int ErrorTextoInvalido = 5;

constexpr int ErrorImporteIlegible = 13;
constexpr int ErrorImporteFueraDeRango = 6;
constexpr int ErrorSinColumna = 3265;

// Column names are compared without regard to case. The first match wins, and -1 means there is
// none.
int Indice_Columna(const QVector<db::Field>& columnas, const QString& nombre)
{
    for (int i = 0; i < columnas.size(); ++i) {
        if (columnas[i].name.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Es_Numero(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Why a cell cannot be written, naming its table and column.
ErrorBackup Error_De_Campo(const QString& tabla, const db::Field& campo)
{
    if (campo.type == db::FieldType::Currency) {
        // A currency cell holding a plain number was read, but not as a Currency value, so it is
        // reported as out of range (6); anything else, such as text, is reported as unreadable
        // (13).
        const int numero = Es_Numero(campo.value) ? ErrorImporteFueraDeRango : ErrorImporteIlegible;
        return {QStringLiteral("La tabla ") + tabla + QStringLiteral(" tiene en la columna ") + campo.name
                    + QStringLiteral(" un importe que no se puede leer (") + campo.value.toString()
                    + QStringLiteral(")"),
                numero};
    }
    // Texto_Campo refuses only text and memo cells apart from currency, so every other invalid
    // cell lands here.
    return {QStringLiteral("La tabla ") + tabla + QStringLiteral(" tiene un texto con \"|\" o un salto de línea"),
            ErrorTextoInvalido};
}

} // namespace

ErrorBackup Error_De_Sistema(int codigoSistema)
{
    // Common errno values map to fixed numbers and messages. Any other value keeps its own code as
    // the number and uses the C library's text.
    switch (codigoSistema) {
    case ENOENT:
    case ENOTDIR: return {QStringLiteral("Ruta de acceso no encontrada"), 76};
    case EACCES:
    case EPERM: return {QStringLiteral("Permiso denegado"), 70};
    case EROFS: return {QStringLiteral("Error de E/S de dispositivo"), 57};
    case ENOSPC:
    case EDQUOT: return {QStringLiteral("Disco lleno"), 61};
    case ENODEV:
    case ENXIO: return {QStringLiteral("Dispositivo no disponible"), 68};
    case EIO: return {QStringLiteral("Disco no preparado"), 71};
    default: return {QString::fromLocal8Bit(std::strerror(codigoSistema)), codigoSistema};
    }
}

ErrorBackup Error_De_Tabla(const QString& tabla, const ErrorBackup& error)
{
    return {QStringLiteral("Tabla ") + tabla + QStringLiteral(": ") + error.descripcion, error.numero};
}

ColumnasDeclarante Columnas_Declarante(const QVector<db::Field>& columnas)
{
    // The CONT column names are tried first; a table that names these columns cod_tip_doc_d and
    // num_doc_id_d is matched by the second pair.
    ColumnasDeclarante propias{Indice_Columna(columnas, QStringLiteral("Tip_doc_d")),
                               Indice_Columna(columnas, QStringLiteral("Doc_id_d"))};
    if (propias.existen())
        return propias;
    return {Indice_Columna(columnas, QStringLiteral("cod_tip_doc_d")),
            Indice_Columna(columnas, QStringLiteral("num_doc_id_d"))};
}

ErrorBackup Error_Sin_Declarante(const QString& tabla)
{
    return {QStringLiteral("La tabla ") + tabla + QStringLiteral(" no tiene las columnas del declarante"),
            ErrorSinColumna};
}

QList<TablaRespaldo> Lee_Catalogo(ProgramContext& context)
{
    // Rows are sorted by Argumento, so the order of the backup follows the catalogue.
    const db::Recordset filas = context.Conexion.query(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE trim(Numero) = ? ORDER BY Argumento"), {CatalogoDeTablas});
    QList<TablaRespaldo> tablas;
    for (int r = 0; r < filas.recordCount(); ++r) {
        const QString funcion = db::Recordset::textOf(filas.valueAt(r, 0)).trimmed();
        // Positions are counted after trimming. For "CONT" padded to 15 characters and then
        // followed by "u", the table is "CONT" and the scope is "U"; a blank or missing letter
        // gives "T".
        QString alcance = funcion.mid(PosicionAlcance - 1, 1).trimmed().toUpper();
        // The restore reads any other letter as "T".
        if (alcance != QLatin1String("U") && alcance != QLatin1String("R"))
            alcance = QStringLiteral("T");
        tablas << TablaRespaldo{funcion.left(AnchoTabla).trimmed(), alcance};
    }
    return tablas;
}

QString Nombre_Archivo(const QDate& fecha, const QString& documento)
{
    // A blank document becomes eleven zeros, so the name keeps one shape: VEQBACKUP, the date as
    // yyyyMMdd, the number and ".ZIP".
    const QString numero = documento.trimmed().isEmpty() ? QStringLiteral("00000000000") : documento.trimmed();
    return QStringLiteral("VEQBACKUP") + fecha.toString(QStringLiteral("yyyyMMdd")) + numero + QStringLiteral(".ZIP");
}

QList<Declarante> Declarantes_Del_Usuario(ProgramContext& context, bool administrador)
{
    // An administrator gets every declarant. Any other user gets only the CONT rows whose trimmed
    // Usuario equals the trimmed active user.
    const db::Recordset filas = administrador
        ? context.Conexion.query(QStringLiteral("SELECT Tip_doc_d, Doc_id_d FROM CONT"))
        : context.Conexion.query(QStringLiteral("SELECT Tip_doc_d, Doc_id_d FROM CONT WHERE trim(Usuario) = ?"),
                                 {context.UsuarioActivo.trimmed()});
    QList<Declarante> declarantes;
    for (int r = 0; r < filas.recordCount(); ++r)
        declarantes << Declarante{filas.valueAt(r, 0).toInt(), db::Recordset::textOf(filas.valueAt(r, 1))};
    return declarantes;
}

QString Texto_Campo(const db::Field& campo, bool& valido)
{
    // A null cell is written as nothing and is always valid.
    valido = true;
    if (campo.isNull())
        return {};
    const QVariant& valor = campo.value;
    switch (campo.type) {
    case db::FieldType::Byte:
    case db::FieldType::Short:
    case db::FieldType::Long:
    case db::FieldType::Counter:
        return QString::number(valor.toLongLong());
    case db::FieldType::Currency:
        // A currency cell that does not hold a Currency value is valid only when it holds blank
        // text, and it is then written empty.
        if (valor.metaType() == QMetaType::fromType<Currency>())
            return vb::numberText(valor.value<Currency>());
        valido = valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty();
        return {};
    case db::FieldType::Single:
        return vb::numberText(valor.toFloat());
    case db::FieldType::Double:
        return vb::numberText(valor.toDouble());
    case db::FieldType::DateTime:
        // Only the date is kept, as dd/MM/yyyy; any time part is dropped.
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case db::FieldType::Text:
    case db::FieldType::Memo: {
        const QString texto = valor.toString();
        // "|" closes each field and CR LF ends each row, so text holding either of them would
        // break the file's layout.
        valido = !texto.contains(QLatin1Char('|')) && !texto.contains(QLatin1Char('\r'))
              && !texto.contains(QLatin1Char('\n'));
        return texto;
    }
    default:
        // Any other column type is written as an empty field.
        return {};
    }
}

Respaldo::Respaldo(ProgramContext& context, const QList<Declarante>& declarantes, bool administrador)
    : context_(context), administrador_(administrador)
{
    db::Connection& conexion = context_.Conexion;
    // The table is emptied as well as created, so the declarants of an earlier Respaldo on the
    // same connection never widen this run. NOCASE lets document numbers match regardless of
    // letter case.
    conexion.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + TablaDeclarantes
                     + QStringLiteral(" (Tip_doc_d INTEGER, Doc_id_d TEXT COLLATE NOCASE)"));
    conexion.execute(QStringLiteral("DELETE FROM temp.") + TablaDeclarantes);
    for (const Declarante& declarante : declarantes) {
        conexion.execute(QStringLiteral("INSERT INTO temp.") + TablaDeclarantes
                             + QStringLiteral(" (Tip_doc_d, Doc_id_d) VALUES (?, ?)"),
                         {declarante.tipo, declarante.numero.trimmed()});
    }
}

Respaldo::~Respaldo()
{
    try {
        context_.Conexion.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + TablaDeclarantes);
    } catch (const db::DbError&) {
        // The temporary table goes with the connection anyway.
    }
}

QString Respaldo::Sentencia(const QString& tabla, const QVector<db::Field>& columnas, const QString& alcance,
                            QVariantList& valores) const
{
    const QString desde = QStringLiteral("SELECT t.* FROM ") + db::Connection::quoteIdentifier(tabla)
                        + QStringLiteral(" t");
    // For scope U, an administrator takes the whole table. Any other user takes only the rows
    // whose Usuario equals the trimmed active user, which is passed as the bound value.
    if (alcance == QLatin1String("U")) {
        if (administrador_)
            return desde;
        valores << context_.UsuarioActivo.trimmed();
        return desde + QStringLiteral(" WHERE t.Usuario = ?");
    }
    // An administrator takes the whole table for scope T; scope R limits even an administrator to
    // the given declarants.
    if (alcance != QLatin1String("R") && administrador_)
        return desde;
    // "R", and "T" for an ordinary user: the run's declarants only.
    const ColumnasDeclarante declarante = Columnas_Declarante(columnas);
    // A restricted table without declarant columns cannot be filtered, so it fails instead of
    // being written whole.
    if (!declarante.existen())
        throw Error_Sin_Declarante(tabla);
    // The table's own column names are quoted and used here, because the second pair of names
    // differs from those of the temporary table.
    return desde + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM temp.") + TablaDeclarantes
         + QStringLiteral(" d WHERE d.Tip_doc_d = t.")
         + db::Connection::quoteIdentifier(columnas[declarante.tipo].name) + QStringLiteral(" AND d.Doc_id_d = t.")
         + db::Connection::quoteIdentifier(columnas[declarante.numero].name) + QStringLiteral(")");
}

void Respaldo::Graba_Tabla(const QString& tabla, const QString& ruta, const QString& alcance)
{
    QVector<db::Field> columnas = context_.Conexion.columns(tabla);
    QVariantList valores;
    const QString sentencia = Sentencia(tabla, columnas, alcance, valores);
    // No password hash leaves the database: the restore takes only the names.
    const int clave = tabla.compare(TablaClaves, Qt::CaseInsensitive) == 0
        ? Indice_Columna(columnas, QStringLiteral("Clave")) : -1;

    QFile archivo(ruta);
    // errno is read at the moment of failure; a failure that left it at 0 is reported as EIO,
    // which maps to number 71.
    const auto falla = [&tabla, &archivo] {
        const int codigo = errno != 0 ? errno : EIO;
        archivo.close();
        return Error_De_Tabla(tabla, Error_De_Sistema(codigo));
    };
    // errno is cleared so that a value left by an earlier call is not blamed on this file.
    errno = 0;
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw falla();
    try {
        // filas.value(c) is read by position, so t.* must return the columns in the order that
        // columns() gave.
        db::PreparedStatement filas(context_.Conexion, sentencia);
        filas.start(valores);
        QString linea;
        while (filas.next()) {
            linea.clear();
            // Every column is followed by "|", including the last one and a skipped Clave: three
            // columns holding 7, "ABC" and null give "7|ABC||" and then CR LF.
            for (int c = 0; c < columnas.size(); ++c) {
                if (c != clave) {
                    // The value is stored in the column's Field, so Texto_Campo and Error_De_Campo
                    // see the column type and the cell together.
                    columnas[c].value = filas.value(c);
                    bool valido = true;
                    linea += Texto_Campo(columnas[c], valido);
                    if (!valido)
                        throw Error_De_Campo(tabla, columnas[c]);
                }
                linea += QLatin1Char('|');
            }
            const QByteArray bytes = ansi::encode(linea) + FinDeLinea;
            if (archivo.write(bytes) != bytes.size())
                throw falla();
        }
    } catch (const db::DbError& error) {
        // Database failures get the table name in front. An ErrorBackup thrown inside the loop
        // passes through this catch unchanged.
        throw Error_De_Tabla(tabla, ErrorBackup{error.description(), error.number()});
    }
    // The flush, and the error check after close, catch a write that fails only when buffered data
    // reaches the disk.
    if (!archivo.flush())
        throw falla();
    archivo.close();
    if (archivo.error() != QFileDevice::NoError)
        throw falla();
}

} // namespace ModBackup
