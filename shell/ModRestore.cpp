#include "ModRestore.h"

#include "archive/Archive.h"
#include "db/Transaction.h"
#include "text/Ansi.h"
#include "values/Currency.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace ModRestore {

namespace {

const QString Extension = QStringLiteral(".00");
const QString TablaClaves = QStringLiteral("CLAVES");
const QString TablaExporta = QStringLiteral("F0463EXPORTA");
constexpr int ColumnaTipoExportacion = 6;  // the seventh, counted from 0
constexpr int ErrorArchivoNoExiste = 53;
constexpr int ErrorTipos = 13;
constexpr int ErrorFaltanCampos = 62;

bool Es(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int Indice(const QVector<db::Field>& columnas, const QString& nombre)
{
    for (int i = 0; i < columnas.size(); ++i) {
        if (Es(columnas[i].name, nombre))
            return i;
    }
    return -1;
}

ErrorBackup Error_Bd(const db::DbError& error) { return {error.description(), error.number()}; }

// The text of a field turned into the column's value.
QVariant Valor(const db::Field& columna, const QString& campo, bool vacioEsTexto)
{
    if (campo.isEmpty())
        return vacioEsTexto ? QVariant(QString()) : QVariant();
    bool ok = true;
    QVariant valor;
    switch (columna.type) {
    case db::FieldType::Byte:
    case db::FieldType::Short:
    case db::FieldType::Long:
    case db::FieldType::Counter:
        valor = campo.trimmed().toLongLong(&ok);
        break;
    case db::FieldType::Currency: {
        const auto importe = Currency::parse(campo.trimmed());
        ok = importe.has_value();
        if (ok)
            valor = QVariant::fromValue(*importe);
        break;
    }
    case db::FieldType::Single:
    case db::FieldType::Double:
        valor = campo.trimmed().toDouble(&ok);
        break;
    case db::FieldType::DateTime: {
        const QDate fecha = QDate::fromString(campo.trimmed(), QStringLiteral("dd/MM/yyyy"));
        ok = fecha.isValid();
        valor = fecha;
        break;
    }
    case db::FieldType::YesNo: {
        const QString t = campo.trimmed().toLower();
        ok = t == QLatin1String("0") || t == QLatin1String("-1") || t == QLatin1String("1")
          || t == QLatin1String("true") || t == QLatin1String("false");
        valor = !(t == QLatin1String("0") || t == QLatin1String("false"));
        break;
    }
    default:
        valor = campo;
    }
    if (!ok) {
        throw ErrorBackup{QStringLiteral("No coinciden los tipos (") + columna.name + QStringLiteral(": ") + campo
                              + QStringLiteral(")"),
                          ErrorTipos};
    }
    return valor;
}

QSet<QString> Columnas_No_Nulas(ProgramContext& context, const QString& tabla)
{
    QSet<QString> nombres;
    const db::Recordset filas
        = context.Conexion.query(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE \"notnull\" <> 0"), {tabla});
    for (int r = 0; r < filas.recordCount(); ++r)
        nombres << db::Recordset::textOf(filas.valueAt(r, 0)).toUpper();
    return nombres;
}

QString Clave_Declarante(int tipo, const QString& numero) { return QString::number(tipo) + QLatin1Char('|') + numero.trimmed(); }

void Restaura_Tabla(ProgramContext& context, const QString& tabla, const QString& ruta, const QString& alcance,
                    const QList<Declarante>& declarantes, bool administrador)
{
    db::Connection& conexion = context.Conexion;
    const QVector<db::Field> columnas = conexion.columns(tabla);
    const int tipo = Indice(columnas, QStringLiteral("Tip_doc_d"));
    const int numero = Indice(columnas, QStringLiteral("Doc_id_d"));
    const int usuario = Indice(columnas, QStringLiteral("Usuario"));
    const QString nombre = db::Connection::quoteIdentifier(tabla);

    // How the table's rows are chosen: all, by user, or by declarant.
    enum class Modo { Todo, Usuario, Declarante } modo = Modo::Todo;
    if (alcance == QLatin1String("U"))
        modo = Modo::Usuario;
    else if (alcance == QLatin1String("R"))
        modo = Modo::Declarante;
    else if (!administrador) {
        if (tipo < 0 || numero < 0)
            return;  // another user's data may be there: left as it is
        modo = Modo::Declarante;
    }
    if (modo == Modo::Usuario && usuario < 0)
        throw ErrorBackup{QStringLiteral("La tabla ") + tabla + QStringLiteral(" no tiene la columna Usuario"), 3265};
    if (modo == Modo::Declarante && (tipo < 0 || numero < 0)) {
        throw ErrorBackup{QStringLiteral("La tabla ") + tabla + QStringLiteral(" no tiene las columnas del declarante"),
                          3265};
    }

    QSet<QString> deLaCopia;
    for (const Declarante& d : declarantes)
        deLaCopia << Clave_Declarante(d.tipo, d.numero);
    const QSet<QString> noNulas = Columnas_No_Nulas(context, tabla);

    QList<QVariantList> filas;
    QSet<QString> usuarios{context.UsuarioActivo};
    for (const QString& linea : Lee_Lineas(ruta)) {
        const QStringList campos = Divide_Linea(linea, int(columnas.size()));
        if (modo == Modo::Usuario) {
            if (!administrador && campos[usuario] != context.UsuarioActivo)
                continue;
            usuarios << campos[usuario];
        }
        if (modo == Modo::Declarante
            && !deLaCopia.contains(Clave_Declarante(campos[tipo].trimmed().toInt(), campos[numero])))
            continue;
        QVariantList valores;
        for (int c = 0; c < columnas.size(); ++c) {
            const bool vacioEsTexto = noNulas.contains(columnas[c].name.toUpper())
                || (c == ColumnaTipoExportacion && Es(tabla, TablaExporta));
            valores << Valor(columnas[c], campos[c], vacioEsTexto);
        }
        filas << valores;
    }

    try {
        switch (modo) {
        case Modo::Todo:
            conexion.execute(QStringLiteral("DELETE FROM ") + nombre);
            break;
        case Modo::Usuario:
            for (const QString& u : usuarios) {
                conexion.execute(QStringLiteral("DELETE FROM ") + nombre + QStringLiteral(" WHERE ")
                                     + db::Connection::quoteIdentifier(columnas[usuario].name) + QStringLiteral(" = ?"),
                                 {u});
            }
            break;
        case Modo::Declarante:
            for (const Declarante& d : declarantes) {
                conexion.execute(QStringLiteral("DELETE FROM ") + nombre + QStringLiteral(" WHERE ")
                                     + db::Connection::quoteIdentifier(columnas[tipo].name) + QStringLiteral(" = ? AND ")
                                     + db::Connection::quoteIdentifier(columnas[numero].name) + QStringLiteral(" = ?"),
                                 {d.tipo, d.numero});
            }
            break;
        }
        QStringList nombres;
        QStringList marcas;
        for (const db::Field& c : columnas) {
            nombres << db::Connection::quoteIdentifier(c.name);
            marcas << QStringLiteral("?");
        }
        const QString inserta = QStringLiteral("INSERT INTO ") + nombre + QStringLiteral(" (") + nombres.join(u',')
                              + QStringLiteral(") VALUES (") + marcas.join(u',') + QStringLiteral(")");
        for (const QVariantList& valores : filas)
            conexion.execute(inserta, valores);
    } catch (const db::DbError& error) {
        throw Error_Bd(error);
    }
}

} // namespace

QString Archivo_Tabla(const QString& carpeta, const QString& tabla) { return QDir(carpeta).filePath(tabla + Extension); }

void Borra_Archivos(const QString& carpeta, const QList<TablaRespaldo>& tablas)
{
    for (const TablaRespaldo& tabla : tablas)
        QFile::remove(Archivo_Tabla(carpeta, tabla.nombre));
}

void Copia_Archivos(const QString& origen, const QString& trabajo, const QList<TablaRespaldo>& tablas)
{
    for (const TablaRespaldo& tabla : tablas) {
        const QString fuente = Archivo_Tabla(origen, tabla.nombre);
        if (QFile::exists(fuente) && !QFile::copy(fuente, Archivo_Tabla(trabajo, tabla.nombre)))
            throw ErrorBackup{QStringLiteral("No se pudo copiar ") + fuente, 75};
    }
}

bool Extrae_Archivo(const QString& archivo, const QString& trabajo, const QList<TablaRespaldo>& tablas)
{
    bool ok = false;
    const QList<archive::Entry> entradas = archive::entries(archivo, &ok);
    if (!ok)
        return false;
    // Entries are matched against the catalogue, so nothing else is written.
    QTemporaryDir destino(QDir(trabajo).filePath(QStringLiteral("restXXXXXX")));
    if (!destino.isValid())
        return false;
    for (const TablaRespaldo& tabla : tablas) {
        for (const archive::Entry& entrada : entradas) {
            if (!Es(entrada.name, tabla.nombre + Extension))
                continue;
            archive::Extractor extractor;
            extractor.archiveName(archivo);
            extractor.include(entrada.name);
            extractor.overwrite(true);
            extractor.extractTo(destino.path());
            if (extractor.extract() != 1)
                return false;
            const QString destinoFinal = Archivo_Tabla(trabajo, tabla.nombre);
            QFile::remove(destinoFinal);
            if (!QFile::rename(QDir(destino.path()).filePath(entrada.name), destinoFinal))
                return false;
            break;
        }
    }
    return true;
}

QStringList Divide_Linea(const QString& linea, int columnas)
{
    QStringList campos;
    int desde = 0;
    for (int i = 0; i < columnas; ++i) {
        const int barra = linea.indexOf(QLatin1Char('|'), desde);
        if (barra < 0) {
            throw ErrorBackup{QStringLiteral("La línea tiene menos campos que columnas la tabla: ") + linea,
                              ErrorFaltanCampos};
        }
        campos << linea.mid(desde, barra - desde);
        desde = barra + 1;
    }
    return campos;
}

QStringList Lee_Lineas(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorBackup{QStringLiteral("Archivo no encontrado"), ErrorArchivoNoExiste};
    QStringList lineas;
    for (const QByteArray& cruda : archivo.readAll().split('\n')) {
        QByteArray linea = cruda;
        if (linea.endsWith('\r'))
            linea.chop(1);
        if (linea.isEmpty())
            break;
        lineas << ansi::decode(linea);
    }
    return lineas;
}

QList<Declarante> Lee_Declarantes(ProgramContext& context, const QString& ruta)
{
    const int columnas = std::min(int(context.Conexion.columns(QStringLiteral("CONT")).size()), 50);
    static const QRegularExpression entero(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression documento(QStringLiteral("^[A-Za-z0-9]{0,15}$"));
    QList<Declarante> declarantes;
    for (const QString& linea : Lee_Lineas(ruta)) {
        const QStringList campos = Divide_Linea(linea, std::max(columnas, 2));
        const QString numero = campos[1].trimmed();
        if (!entero.match(campos[0].trimmed()).hasMatch() || !documento.match(numero).hasMatch())
            throw ErrorBackup{QStringLiteral("Declarante no válido en CONT.00: ") + linea, ErrorTipos};
        declarantes << Declarante{campos[0].trimmed().toInt(), numero};
    }
    return declarantes;
}

bool Propietario_Valido(ProgramContext& context, const QString& rutaClaves, const QList<Declarante>& declarantes,
                        bool administrador)
{
    if (administrador)
        return true;
    const QStringList lineas = Lee_Lineas(rutaClaves);
    if (lineas.isEmpty() || lineas.first().section(QLatin1Char('|'), 0, 0) != context.UsuarioActivo)
        return false;
    for (const Declarante& d : declarantes) {
        const db::Recordset otros = context.Conexion.query(
            QStringLiteral("SELECT 1 FROM CONT WHERE Tip_doc_d = ? AND Doc_id_d = ? AND trim(Usuario) <> ?"),
            {d.tipo, d.numero, context.UsuarioActivo.trimmed()});
        if (otros.recordCount() > 0)
            return false;
    }
    return true;
}

void Restaura_Tablas(ProgramContext& context, const QString& trabajo, const QList<TablaRespaldo>& tablas,
                     const QList<Declarante>& declarantes, bool administrador, const std::function<void()>& alAvanzar)
{
    try {
        db::Transaction transaccion(context.Conexion);
        for (const TablaRespaldo& tabla : tablas) {
            const QString ruta = Archivo_Tabla(trabajo, tabla.nombre);
            if (!Es(tabla.nombre, TablaClaves) && QFile::exists(ruta) && context.Conexion.hasTable(tabla.nombre))
                Restaura_Tabla(context, tabla.nombre, ruta, tabla.alcance, declarantes, administrador);
            if (alAvanzar)
                alAvanzar();
        }
        transaccion.commit();
    } catch (const db::DbError& error) {
        throw Error_Bd(error);
    }
}

} // namespace ModRestore
