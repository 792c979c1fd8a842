#include "ModRestore.h"

#include "archive/Archive.h"
#include "db/PreparedStatement.h"
#include "db/Transaction.h"
#include "text/Ansi.h"
#include "values/Currency.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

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

// A table file read one line at a time, up to its end or its first empty
// line.
class LectorLineas {
public:
    explicit LectorLineas(const QString& ruta) : archivo_(ruta)
    {
        if (!archivo_.open(QIODevice::ReadOnly))
            throw ErrorBackup{QStringLiteral("Archivo no encontrado"), ErrorArchivoNoExiste};
    }

    bool Siguiente(QString& linea)
    {
        if (fin_ || archivo_.atEnd())
            return false;
        QByteArray cruda = archivo_.readLine();
        if (cruda.endsWith('\n'))
            cruda.chop(1);
        if (cruda.endsWith('\r'))
            cruda.chop(1);
        fin_ = cruda.isEmpty();
        if (fin_)
            return false;
        linea = ansi::decode(cruda);
        return true;
    }

private:
    QFile archivo_;
    bool fin_ = false;
};

// The catalogued tables whose files the restore reads: all but CLAVES, when
// the file is there and the database has the table.
bool Se_Restaura(ProgramContext& context, const QString& trabajo, const TablaRespaldo& tabla)
{
    return !Es(tabla.nombre, TablaClaves) && QFile::exists(Archivo_Tabla(trabajo, tabla.nombre))
        && context.Conexion.hasTable(tabla.nombre);
}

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

ErrorBackup Faltan_Campos(const QString& linea)
{
    return {QStringLiteral("La línea tiene menos campos que columnas la tabla: ") + linea, ErrorFaltanCampos};
}

QString Clave_Declarante(int tipo, const QString& numero) { return QString::number(tipo) + QLatin1Char('|') + numero.trimmed(); }

QString Borrado(const QString& tabla, const QStringList& columnas)
{
    QStringList condiciones;
    for (const QString& columna : columnas)
        condiciones << db::Connection::quoteIdentifier(columna) + QStringLiteral(" = ?");
    return QStringLiteral("DELETE FROM ") + db::Connection::quoteIdentifier(tabla)
         + (condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND ")));
}

QString Insercion(const QString& tabla, const QVector<db::Field>& columnas)
{
    QStringList nombres;
    QStringList marcas;
    for (const db::Field& c : columnas) {
        nombres << db::Connection::quoteIdentifier(c.name);
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + db::Connection::quoteIdentifier(tabla) + QStringLiteral(" (")
         + nombres.join(u',') + QStringLiteral(") VALUES (") + marcas.join(u',') + QStringLiteral(")");
}

// How a table's rows are chosen: all, by user, or by declarant; an ordinary
// user's "T" tables by declarant, as his backup wrote them.
enum class Modo { Todo, Usuario, Declarante };

Modo Modo_De(const QString& alcance, bool administrador)
{
    if (alcance == QLatin1String("U"))
        return Modo::Usuario;
    if (alcance == QLatin1String("R") || !administrador)
        return Modo::Declarante;
    return Modo::Todo;
}

void Borra_Declarantes(db::Connection& conexion, const QString& tabla, const QVector<db::Field>& columnas,
                       const ModBackup::ColumnasDeclarante& declarante, const QList<Declarante>& declarantes)
{
    db::PreparedStatement borra(conexion,
                                Borrado(tabla, {columnas[declarante.tipo].name, columnas[declarante.numero].name}));
    for (const Declarante& d : declarantes)
        borra.execute({d.tipo, d.numero});
}

// An administrator's backup holds every user's rows: each user's rows go
// when his first row is met, before any of them is inserted.
class BorradoPorUsuario {
public:
    BorradoPorUsuario(db::Connection& conexion, const QString& tabla, const QString& columna)
        : borra_(conexion, Borrado(tabla, {columna}))
    {
    }

    void Borra(const QString& usuario)
    {
        // The column compares without case, as the set does.
        if (borrados_.contains(usuario.toUpper()))
            return;
        borra_.execute({usuario});
        borrados_ << usuario.toUpper();
    }

private:
    db::PreparedStatement borra_;
    QSet<QString> borrados_;
};

void Restaura_Tabla(ProgramContext& context, const QString& tabla, const QString& ruta, const QString& alcance,
                    const QList<Declarante>& declarantes, bool administrador)
{
    db::Connection& conexion = context.Conexion;
    const QVector<db::Field> columnas = conexion.columns(tabla);
    const ModBackup::ColumnasDeclarante declarante = ModBackup::Columnas_Declarante(columnas);
    const int usuario = Indice(columnas, QStringLiteral("Usuario"));
    const Modo modo = Modo_De(alcance, administrador);
    if (modo == Modo::Usuario && usuario < 0)
        throw ErrorBackup{QStringLiteral("La tabla ") + tabla + QStringLiteral(" no tiene la columna Usuario"), 3265};
    if (modo == Modo::Declarante && !declarante.existen())
        throw ModBackup::Error_Sin_Declarante(tabla);

    QSet<QString> deLaCopia;
    for (const Declarante& d : declarantes)
        deLaCopia << Clave_Declarante(d.tipo, d.numero);
    const QSet<QString> noNulas = Columnas_No_Nulas(context, tabla);
    QVector<bool> vacioEsTexto(columnas.size());
    for (int c = 0; c < columnas.size(); ++c)
        vacioEsTexto[c] = noNulas.contains(columnas[c].name.toUpper())
                       || (c == ColumnaTipoExportacion && Es(tabla, TablaExporta));

    std::optional<BorradoPorUsuario> porUsuario;
    if (modo == Modo::Todo)
        conexion.execute(Borrado(tabla, {}));
    else if (modo == Modo::Declarante)
        Borra_Declarantes(conexion, tabla, columnas, declarante, declarantes);
    else {
        porUsuario.emplace(conexion, tabla, columnas[usuario].name);
        porUsuario->Borra(context.UsuarioActivo);
    }

    db::PreparedStatement inserta(conexion, Insercion(tabla, columnas));
    LectorLineas lector(ruta);
    QString linea;
    QVariantList valores;
    while (lector.Siguiente(linea)) {
        const QStringList campos = Divide_Linea(linea, int(columnas.size()));
        if (modo == Modo::Usuario) {
            if (!administrador && campos[usuario] != context.UsuarioActivo)
                continue;
            porUsuario->Borra(campos[usuario]);
        }
        if (modo == Modo::Declarante
            && !deLaCopia.contains(Clave_Declarante(campos[declarante.tipo].trimmed().toInt(), campos[declarante.numero])))
            continue;
        valores.clear();
        for (int c = 0; c < columnas.size(); ++c)
            valores << Valor(columnas[c], campos[c], vacioEsTexto[c]);
        inserta.execute(valores);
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
    QStringList nombres;
    QStringList destinos;
    for (const TablaRespaldo& tabla : tablas) {
        for (const archive::Entry& entrada : entradas) {
            if (Es(entrada.name, tabla.nombre + Extension)) {
                nombres << entrada.name;
                destinos << Archivo_Tabla(trabajo, tabla.nombre);
                break;
            }
        }
    }
    const bool conDeclarantes = std::any_of(nombres.cbegin(), nombres.cend(), [](const QString& nombre) {
        return Es(nombre, QStringLiteral("CONT") + Extension);
    });
    if (!conDeclarantes)
        return false;

    // Into a folder of its own first: an entry that cannot be read whole
    // leaves no table file behind.
    QTemporaryDir destino(QDir(trabajo).filePath(QStringLiteral("restXXXXXX")));
    if (!destino.isValid())
        return false;
    archive::Extractor extractor;
    extractor.archiveName(archivo);
    for (const QString& nombre : std::as_const(nombres))
        extractor.include(nombre);
    extractor.overwrite(true);
    extractor.extractTo(destino.path());
    if (extractor.extract() < nombres.size())
        return false;
    for (int i = 0; i < nombres.size(); ++i) {
        QFile::remove(destinos[i]);
        if (!QFile::rename(QDir(destino.path()).filePath(nombres[i]), destinos[i])) {
            for (const QString& ruta : std::as_const(destinos))
                QFile::remove(ruta);
            return false;
        }
    }
    return true;
}

void Verifica_Archivos(ProgramContext& context, const QString& trabajo, const QList<TablaRespaldo>& tablas)
{
    for (const TablaRespaldo& tabla : tablas) {
        if (!Se_Restaura(context, trabajo, tabla))
            continue;
        const int columnas = int(context.Conexion.columns(tabla.nombre).size());
        LectorLineas lector(Archivo_Tabla(trabajo, tabla.nombre));
        QString linea;
        while (lector.Siguiente(linea)) {
            if (linea.count(QLatin1Char('|')) < columnas)
                throw ModBackup::Error_De_Tabla(tabla.nombre, Faltan_Campos(linea));
        }
    }
}

QStringList Divide_Linea(const QString& linea, int columnas)
{
    QStringList campos;
    int desde = 0;
    for (int i = 0; i < columnas; ++i) {
        const int barra = linea.indexOf(QLatin1Char('|'), desde);
        if (barra < 0)
            throw Faltan_Campos(linea);
        campos << linea.mid(desde, barra - desde);
        desde = barra + 1;
    }
    return campos;
}

QStringList Lee_Lineas(const QString& ruta)
{
    LectorLineas lector(ruta);
    QStringList lineas;
    QString linea;
    while (lector.Siguiente(linea))
        lineas << linea;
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
            if (Se_Restaura(context, trabajo, tabla)) {
                Restaura_Tabla(context, tabla.nombre, Archivo_Tabla(trabajo, tabla.nombre), tabla.alcance,
                               declarantes, administrador);
            }
            if (alAvanzar)
                alAvanzar();
        }
        transaccion.commit();
    } catch (const db::DbError& error) {
        throw Error_Bd(error);
    }
}

} // namespace ModRestore
