#include "ModBackup.h"

#include "text/Ansi.h"
#include "values/Values.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace ModBackup {

namespace {

const QString CatalogoDeTablas = QStringLiteral("996");
constexpr int AnchoTabla = 15;
constexpr int PosicionAlcance = 16;
const QString TablaDeclarantes = QStringLiteral("BACKUP_DECLARANTES");
const QString TablaClaves = QStringLiteral("CLAVES");
const QByteArray FinDeLinea("\r\n");
constexpr int ErrorTextoInvalido = 5;

bool Tiene_Columna(ProgramContext& context, const QString& tabla, const QString& columna)
{
    for (const db::Field& campo : context.Conexion.columns(tabla)) {
        if (campo.name.compare(columna, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Tiene_Declarante(ProgramContext& context, const QString& tabla)
{
    return Tiene_Columna(context, tabla, QStringLiteral("Tip_doc_d"))
        && Tiene_Columna(context, tabla, QStringLiteral("Doc_id_d"));
}

} // namespace

ErrorBackup Error_De_Sistema(int codigoSistema)
{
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

QList<TablaRespaldo> Lee_Catalogo(ProgramContext& context)
{
    const db::Recordset filas = context.Conexion.query(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE trim(Numero) = ? ORDER BY Argumento"), {CatalogoDeTablas});
    QList<TablaRespaldo> tablas;
    for (int r = 0; r < filas.recordCount(); ++r) {
        const QString funcion = db::Recordset::textOf(filas.valueAt(r, 0)).trimmed();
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
    const QString numero = documento.trimmed().isEmpty() ? QStringLiteral("00000000000") : documento.trimmed();
    return QStringLiteral("VEQBACKUP") + fecha.toString(QStringLiteral("yyyyMMdd")) + numero + QStringLiteral(".ZIP");
}

QList<Declarante> Declarantes_Del_Usuario(ProgramContext& context, bool administrador)
{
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
        return vb::numberText(valor.value<Currency>());
    case db::FieldType::Single:
        return vb::numberText(valor.toFloat());
    case db::FieldType::Double:
        return vb::numberText(valor.toDouble());
    case db::FieldType::DateTime:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case db::FieldType::Text:
    case db::FieldType::Memo: {
        const QString texto = valor.toString();
        valido = !texto.contains(QLatin1Char('|')) && !texto.contains(QLatin1Char('\r'))
              && !texto.contains(QLatin1Char('\n'));
        return texto;
    }
    default:
        return {};
    }
}

Respaldo::Respaldo(ProgramContext& context, const QList<Declarante>& declarantes, bool administrador)
    : context_(context), administrador_(administrador)
{
    db::Connection& conexion = context_.Conexion;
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

QString Respaldo::Sentencia(const QString& tabla, const QString& alcance, bool& omitir, QVariantList& valores) const
{
    omitir = false;
    const QString desde = QStringLiteral("SELECT t.* FROM ") + db::Connection::quoteIdentifier(tabla)
                        + QStringLiteral(" t");
    const QString deLosDeclarantes = desde + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM temp.") + TablaDeclarantes
                                   + QStringLiteral(" d WHERE d.Tip_doc_d = t.Tip_doc_d AND d.Doc_id_d = t.Doc_id_d)");
    if (alcance == QLatin1String("R"))
        return deLosDeclarantes;
    if (alcance == QLatin1String("U")) {
        if (administrador_)
            return desde;
        valores << context_.UsuarioActivo.trimmed();
        return desde + QStringLiteral(" WHERE t.Usuario = ?");
    }
    if (administrador_)
        return desde;
    if (Tiene_Declarante(context_, tabla))
        return deLosDeclarantes;
    omitir = true;
    return {};
}

bool Respaldo::Graba_Tabla(const QString& tabla, const QString& ruta, const QString& alcance)
{
    bool omitir = false;
    QVariantList valores;
    const QString sentencia = Sentencia(tabla, alcance, omitir, valores);
    if (omitir)
        return false;
    db::Recordset filas;
    try {
        filas = context_.Conexion.query(sentencia, valores);
    } catch (const db::DbError& error) {
        throw ErrorBackup{error.description(), error.number()};
    }
    // No password hash leaves the database: the restore takes only the names.
    const int clave = tabla.compare(TablaClaves, Qt::CaseInsensitive) == 0
        ? filas.indexOf(QStringLiteral("Clave")) : -1;

    QByteArray contenido;
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        QString linea;
        for (int c = 0; c < filas.fieldCount(); ++c) {
            bool valido = true;
            if (c != clave)
                linea += Texto_Campo(filas.field(c), valido);
            if (!valido) {
                throw ErrorBackup{QStringLiteral("La tabla ") + tabla
                                      + QStringLiteral(" tiene un texto con \"|\" o un salto de línea"),
                                  ErrorTextoInvalido};
            }
            linea += QLatin1Char('|');
        }
        contenido += ansi::encode(linea) + FinDeLinea;
    }

    QFile archivo(ruta);
    errno = 0;
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || archivo.write(contenido) != contenido.size()
        || !archivo.flush()) {
        const int codigo = errno != 0 ? errno : EIO;
        archivo.close();
        throw Error_De_Sistema(codigo);
    }
    archivo.close();
    return true;
}

} // namespace ModBackup
