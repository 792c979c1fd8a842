/*
 * Builds the pipe-separated lines the import tests feed in, and the fixture that runs an import
 * over them. compra and venta start from one shared set of column values, set a few of their own,
 * and let the caller's map replace any column before lineaArchivo renders all 30 columns.
 * CargaTest writes those lines into a file named from kind, RUC and period inside its temporary
 * folder. It then makes an ImportaCyV over that folder with the context's import fields set, and
 * runs Transferencia and, when asked, Temp_Tablas. filasDe flattens a query's rows into one
 * string, so a test compares whole tables with a single equality.
 */
#include "CargaPrueba.h"

#include "update/Module1.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFile>

namespace prueba {

// Columns missing from the map come out empty and keys outside 1..30 are never read, so every line
// has exactly 30 separators; for example {1:"01", 3:"x"} gives "01||x|" followed by 27 more "|".
QString lineaArchivo(const std::map<int, QString>& columnas)
{
    QString linea;
    for (int columna = 1; columna <= 30; ++columna) {
        const auto valor = columnas.find(columna);
        linea += (valor == columnas.end() ? QString() : valor->second) + QLatin1Char('|');
    }
    return linea;
}

namespace {

// Columns 10 to 13, 18, 20 and 22 to 30 are left out here and so stay empty unless a caller sets
// them.
std::map<int, QString> comun()
{
    return {{1, QStringLiteral("01")},          {2, QStringLiteral("01")},     {3, QStringLiteral("15/03/2011")},
            {4, QStringLiteral("F002")},        {5, QStringLiteral("1088")},   {6, QStringLiteral("02")},
            {7, QStringLiteral("6")},           {8, QStringLiteral("20601234567")}, {9, QStringLiteral("ACME SAC")},
            {14, QStringLiteral("1")},          {15, QStringLiteral("1")},     {16, QStringLiteral("1")},
            {17, QStringLiteral("100.00")},     {19, QStringLiteral("18.00")}, {21, QStringLiteral("0")}};
}

// The map arrives by value, so each call starts from a fresh copy; an empty string in cambios
// overwrites a column and renders the same as an absent one.
QString conCambios(std::map<int, QString> columnas, const std::map<int, QString>& cambios)
{
    for (const auto& [columna, valor] : cambios)
        columnas[columna] = valor;
    return lineaArchivo(columnas);
}

} // namespace

// The purchase's own series, number and column 24 are set before cambios is applied, so a test can
// still override any of them.
QString compra(const std::map<int, QString>& cambios)
{
    std::map<int, QString> columnas = comun();
    columnas[4] = QStringLiteral("1");
    columnas[5] = QStringLiteral("77");
    columnas[24] = QStringLiteral("0");   // no retention
    return conCambios(columnas, cambios);
}

QString venta(const std::map<int, QString>& cambios)
{
    return conCambios(comun(), cambios);
}

// The fixture is prepared first, the work tables are then created in the context, and only then is
// the declarant registered.
CargaTest::CargaTest()
{
    prepara();
    // The work headers' table is the data-update program's.
    Module1::Crea_Tablas(contexto);
    declarante(RucAndina, QStringLiteral("ANDINA S.A."));
}

QString CargaTest::rutaArchivo(const QString& tipo, const QString& periodo, const QString& ruc) const
{
    // Kind, RUC and period run together with no separator, e.g. "C" + RucAndina + "201105" +
    // ".TXT".
    return QDir(carpeta.path()).filePath(tipo + ruc + periodo + QStringLiteral(".TXT"));
}

void CargaTest::archivo(const QString& tipo, const QString& periodo, const QStringList& lineas, const QString& ruc)
{
    ASSERT_TRUE(ansi::writeLines(rutaArchivo(tipo, periodo, ruc), lineas));
}

ImportaCyV& CargaTest::nuevaCarga(const QString& tipo, const QString& periodo, const QString& ruc)
{
    // Each call replaces carga, which destroys the run an earlier call returned, so a reference
    // from that call must not be used afterwards.
    contexto.sTipoImporta = tipo;
    contexto.sRucImporta = ruc;
    contexto.sNombreImporta = QStringLiteral("ANDINA S.A.");
    contexto.sPeriodoImporta = periodo;
    carga = std::make_unique<ImportaCyV>(contexto, carpeta.path());
    // Progress reports go to an empty callback, so a run needs no window to report into.
    carga->setAvance([] {});
    return *carga;
}

ImportaCyV& CargaTest::importa(const QString& tipo, const QString& periodo, const QStringList& lineas, bool transfiere)
{
    archivo(tipo, periodo, lineas);
    ImportaCyV& corrida = nuevaCarga(tipo, periodo);
    // Transferencia loads the file into the work tables. Temp_Tablas is skipped when transfiere is
    // false, so a test can read TMPCAR and TMPCARDET as the run left them.
    corrida.Transferencia();
    if (transfiere)
        corrida.Temp_Tablas();
    return corrida;
}

QString CargaTest::rutaLog(const QString& periodo, const QString& ruc) const
{
    // Log and error files are named by RUC and period only, with no kind letter, so a purchase and
    // a sale import of the same period share them.
    return QDir(carpeta.path()).filePath(ruc + periodo + QStringLiteral(".Log"));
}

QString CargaTest::rutaErr(const QString& periodo, const QString& ruc) const
{
    return QDir(carpeta.path()).filePath(ruc + periodo + QStringLiteral(".Err"));
}

QByteArray CargaTest::contenido(const QString& ruta) const
{
    QFile archivo(ruta);
    // A missing or unreadable file yields an empty array, the same as an existing empty file.
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return archivo.readAll();
}

std::string lista(const QStringList& filas)
{
    // Rows are joined by "\n" with none after the last, and an empty list gives "".
    return filas.join(QLatin1Char('\n')).toStdString();
}

std::string CargaTest::filasDe(const QString& sql, const QVariantList& parametros)
{
    // Each value goes through textOf and a row's columns are joined by "|"; rows (1,"a") and
    // (2,"b") give "1|a\n2|b".
    const db::Recordset filas = base.query(sql, parametros);
    QStringList resultado;
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        QStringList columnas;
        for (int columna = 0; columna < filas.fieldCount(); ++columna)
            columnas << db::Recordset::textOf(filas.valueAt(fila, columna));
        resultado << columnas.join(QLatin1Char('|'));
    }
    return lista(resultado);
}

} // namespace prueba
