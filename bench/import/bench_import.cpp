// Imports a generated purchases file of a year's size through the real run
// and transfer, without windows, and compares the time with the sqlite3
// shell loading a dump of the rows the import wrote into an empty file.
// Goals: import / load <= 3; peak memory < 200 MB; 100 000 lines cost at
// most 11 times 10 000 lines. Each size is measured a few times and keeps
// its quickest run. Exits 1 when a goal is missed.

#include "ContextoCyV.h"
#include "Medida.h"
#include "ImportaCyV.h"
#include "Installer.h"
#include "update/Module1.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QString Ruc = QStringLiteral("20100066603");
const QString Periodo = QStringLiteral("201105");
const QStringList TablasEscritas = {QStringLiteral("COMP_VTA"),   QStringLiteral("VAL_OPE_IMP"),
                                    QStringLiteral("CDP_REFERENC"), QStringLiteral("PROVEEDOR"),
                                    QStringLiteral("CORRELATIVO"), QStringLiteral("CORREL_ID"),
                                    QStringLiteral("DATA_CONTRIB")};

// A taxpayer number with its check digit.
QString rucValido(int semilla)
{
    const QString diez = QStringLiteral("20") + QStringLiteral("%1").arg(10000000 + semilla % 89999999, 8, 10, QLatin1Char('0'));
    static const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += diez.at(i).digitValue() * pesos[i];
    int digito = 11 - suma % 11;
    if (digito == 10)
        digito = 0;
    else if (digito == 11)
        digito = 1;
    return diez + QString::number(digito);
}

QString linea(const std::map<int, QString>& columnas)
{
    QString texto;
    for (int columna = 1; columna <= 30; ++columna) {
        const auto valor = columnas.find(columna);
        texto += (valor == columnas.end() ? QString() : valor->second) + QLatin1Char('|');
    }
    return texto;
}

// Invoices of the period from 2 000 suppliers; one voucher in ten has mixed
// destinations given in two lines (the other two destinations are completed).
QStringList archivoDeCompras(int lineas)
{
    QStringList archivo;
    archivo.reserve(lineas);
    for (int voucher = 0; archivo.size() < lineas; ++voucher) {
        const int proveedor = voucher % 2000;
        const qint64 centimos = 1000 + (voucher * 7919) % 900000;
        const qint64 igv = (centimos * 18 + 50) / 100;
        const auto monto = [](qint64 c) { return QString::number(c / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0')); };
        std::map<int, QString> columnas = {
            {1, QStringLiteral("01")},
            {2, QStringLiteral("01")},
            {3, QStringLiteral("%1/05/2011").arg(1 + voucher % 28, 2, 10, QLatin1Char('0'))},
            {4, QStringLiteral("%1").arg(1 + proveedor % 9, 3, 10, QLatin1Char('0'))},
            {5, QString::number(100000 + voucher)},
            {6, QStringLiteral("02")},
            {7, QStringLiteral("6")},
            {8, rucValido(proveedor * 37 + 11)},
            {9, QStringLiteral("PROVEEDOR %1 S.A.C.").arg(proveedor)},
            {14, QStringLiteral("1")},
            {15, QStringLiteral("1")},
            {16, QStringLiteral("1")},
            {17, monto(centimos)},
            {19, monto(igv)},
            {21, QStringLiteral("0")},
            {24, QStringLiteral("0")},
        };
        if (voucher % 10 == 0) {
            columnas[15] = QStringLiteral("5");
            archivo << linea(columnas);
            columnas[16] = QStringLiteral("2");
        }
        if (archivo.size() < lineas)
            archivo << linea(columnas);
    }
    return archivo;
}

// Seconds of processor time: the machine may be shared, and wall time then
// measures the neighbours as much as the work.
struct Resultado {
    double corrida = 0;       // the run alone
    double importacion = 0;   // run and transfer
    double carga = 0;         // the sqlite3 shell loading the dump
    double paredImportacion = 0;   // wall-clock seconds, for the record
    double paredCarga = 0;
    int comprobantes = 0;
};

using medida::cpuDeHijos;
using medida::cpuPropio;
using medida::segundos;

Resultado mide(int lineas)
{
    QTemporaryDir carpeta;
    const QString base = QDir(carpeta.path()).filePath(QStringLiteral("jxw.db"));
    install::createDatabase(base);

    ContextoCyV contexto;
    contexto.Conexion.open(base);
    // A delivered installation after its first update run.
    Module1::Crea_Tablas(contexto);
    Module1::Carga_Parametros(contexto);
    contexto.Conexion.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                                             "VALUES (6, ?, 'TRUVELOK', 'ANDINA S.A.', 2)"),
                              {Ruc});
    contexto.Conexion.execute(
        QStringLiteral("INSERT INTO DATA_CONTRIB (Tip_doc_d, Doc_id_d, Periodo, cNumero) VALUES (6, ?, ?, '000000')"),
        {Ruc, Periodo});
    const QString importacion = QDir(carpeta.path()).filePath(QStringLiteral("C") + Ruc + Periodo + QStringLiteral(".TXT"));
    if (!ansi::writeLines(importacion, archivoDeCompras(lineas)))
        qFatal("cannot write the import file");

    contexto.sTipoImporta = QStringLiteral("C");
    contexto.sRucImporta = Ruc;
    contexto.sNombreImporta = QStringLiteral("ANDINA S.A.");
    contexto.sPeriodoImporta = Periodo;

    Resultado resultado;
    QElapsedTimer reloj;
    reloj.start();
    const double inicio = cpuPropio();
    {
        ImportaCyV carga(contexto, carpeta.path());
        carga.Transferencia();
        resultado.corrida = cpuPropio() - inicio;
        carga.Temp_Tablas();
        if (carga.Rechazados() != 0)
            qFatal("the generated file has refused lines");
        resultado.comprobantes = carga.Transferidos();
    }
    resultado.importacion = cpuPropio() - inicio;
    resultado.paredImportacion = segundos(reloj);
    contexto.Conexion.close();

    const QString volcado = QDir(carpeta.path()).filePath(QStringLiteral("volcado.sql"));
    QProcess vuelca;
    vuelca.setStandardOutputFile(volcado);
    vuelca.start(QStringLiteral("sqlite3"), {base, QStringLiteral(".dump ") + TablasEscritas.join(QLatin1Char(' '))});
    if (!vuelca.waitForFinished(-1) || vuelca.exitCode() != 0)
        qFatal("sqlite3 .dump failed");

    QProcess carga;
    carga.setStandardInputFile(volcado);
    reloj.restart();
    const double hijos = cpuDeHijos();
    carga.start(QStringLiteral("sqlite3"), {QDir(carpeta.path()).filePath(QStringLiteral("vacia.db"))});
    if (!carga.waitForFinished(-1) || carga.exitCode() != 0)
        qFatal("sqlite3 load failed");
    resultado.paredCarga = segundos(reloj);
    resultado.carga = cpuDeHijos() - hijos;
    return resultado;
}

bool informa(const char* nombre, double valor, const char* unidad, const char* meta, bool cumple)
{
    std::printf("  %-34s %10.2f %-3s goal %-7s %s\n", nombre, valor, unidad, meta, cumple ? "met" : "MISSED");
    return cumple;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    medida::SinVentanas sinVentanas(QStringLiteral("Archivo transferido satisfactoriamente"));
    ui::setResponder(&sinVentanas);

    // The machine may be shared: each size keeps its quickest of a few runs.
    const auto mejor = [](int lineas, int veces) {
        Resultado resultado = mide(lineas);
        for (int vez = 1; vez < veces; ++vez) {
            const Resultado otro = mide(lineas);
            resultado.corrida = std::min(resultado.corrida, otro.corrida);
            resultado.importacion = std::min(resultado.importacion, otro.importacion);
            resultado.carga = std::min(resultado.carga, otro.carga);
            resultado.paredImportacion = std::min(resultado.paredImportacion, otro.paredImportacion);
            resultado.paredCarga = std::min(resultado.paredCarga, otro.paredCarga);
        }
        return resultado;
    };
    const Resultado pequena = mejor(10000, 3);
    const Resultado grande = mejor(100000, 3);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const double memoria = double(uso.ru_maxrss) / 1024.0;

    std::printf("bench_import: purchases import and transfer\n");
    for (const auto& [lineas, resultado] : {std::pair{"10 000", pequena}, std::pair{"100 000", grande}}) {
        std::printf("  %7s lines: %d vouchers; processor time: import %.2f s (run %.2f s, transfer %.2f s), "
                    "sqlite3 load %.2f s; wall clock: import %.2f s, load %.2f s\n",
                    lineas, resultado.comprobantes, resultado.importacion, resultado.corrida,
                    resultado.importacion - resultado.corrida, resultado.carga, resultado.paredImportacion,
                    resultado.paredCarga);
    }
    bool cumple = true;
    const double proporcion = grande.importacion / grande.carga;
    cumple &= informa("import / load (100 000 lines)", proporcion, "", "<= 3", proporcion <= 3);
    cumple &= informa("peak memory", memoria, "MB", "< 200", memoria < 200);
    const double lineal = grande.importacion / pequena.importacion;
    cumple &= informa("100 000 lines / 10 000 lines", lineal, "", "<= 11", lineal <= 11);
    cumple &= informa("other boxes shown", sinVentanas.cajas, "", "0", sinVentanas.cajas == 0);
    ui::setResponder(nullptr);
    return cumple ? 0 : 1;
}
