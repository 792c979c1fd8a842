// The voucher import of two mixes (bench/Comprobantes.h): a year (purchases
// and sales, dollar lines with their rates, credit notes with their
// references, several destinations), and a month of purchases from 2 000
// suppliers whose credit notes refer to invoices outside the register. Run
// and transfer of every file, with the progress the import window shows (a
// window-less callback that takes the counts as the window's labels do),
// each run in a fresh process. Against it, in the same turns: the sqlite3
// shell importing the rows that the import wrote (as CSV) into the same
// tables and indexes of the same starting database, in one transaction.
// Goals, for each mix, on processor time: import / sqlite3 .import <= 3 at
// 100 000 lines; peak memory < 150 MB; 100 000 lines cost at most 11 times
// 10 000 lines. Exits 1 when a goal is missed.
//
// Sub-commands (the benchmark runs itself); <mix> is "anio" or "mes":
//   prepara <folder> <lines> <mix>   writes the mix's files and the starting database preparada.db
//   importa <folder> <mix>           imports the mix's files of <folder> into <folder>/corrida.db
// The preparation runs in a process of its own, so that this one stays small:
// a child's peak memory is read as at least its parent's.

#include "Comprobantes.h"
#include "Medida.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The tables whose rows the import writes into the register.
const QStringList TablasEscritas = {QStringLiteral("COMP_VTA"),     QStringLiteral("VAL_OPE_IMP"),
                                    QStringLiteral("CDP_REFERENC"), QStringLiteral("PROVEEDOR"),
                                    QStringLiteral("CORRELATIVO"),  QStringLiteral("CORREL_ID"),
                                    QStringLiteral("DATA_CONTRIB")};

const QString Preparada = QStringLiteral("preparada.db");
const QString Corrida = QStringLiteral("corrida.db");

// The mixes, by the name the sub-commands take.
const QString Anio = QStringLiteral("anio");
const QString Mes = QStringLiteral("mes");

// The files a mix imports, by name only.
std::vector<comprobantes::Archivo> archivosDe(const QString& mezcla)
{
    if (mezcla == Mes)
        return {comprobantes::mesDeCompras(0)};
    return comprobantes::archivosDelAnio();
}

void copia(const QString& desde, const QString& hasta)
{
    QFile::remove(hasta);
    if (!QFile::copy(desde, hasta))
        qFatal("cannot copy %s", qPrintable(desde));
}

// The measured work: the import of the mix with the window's progress.
int importa(const QString& carpeta, const QString& mezcla)
{
    medida::SinVentanas sinVentanas(QStringLiteral("Archivo transferido satisfactoriamente"));
    ui::setResponder(&sinVentanas);
    ContextoCyV contexto;
    contexto.Conexion.open(QDir(carpeta).filePath(Corrida));
    QString transferidos;
    QString rechazados;
    int avisos = 0;
    const comprobantes::Carga carga = comprobantes::importaArchivos(
        contexto, carpeta, archivosDe(mezcla), [&](const ImportaCyV& corrida) {
            // What the window does with each report of the counts, short of painting.
            ++avisos;
            transferidos = corrida.lblTransferidos();
            rechazados = corrida.lblRechazados();
            QCoreApplication::processEvents();
        });
    contexto.Conexion.close();
    ui::setResponder(nullptr);
    // Every line is accepted; anything else makes the figures lie.
    if (sinVentanas.cajas == 0 && carga.rechazados == 0 && avisos > 0)
        return 0;
    std::fprintf(stderr, "%d vouchers, %d refused, %d progress reports; last shown: %s, %s\n", carga.transferidos,
                 carga.rechazados, avisos, qPrintable(transferidos), qPrintable(rechazados));
    return 1;
}

// The starting point of every run: a delivered database with the declarant
// and its rates, and the mix's files beside it.
int prepara(const QString& carpeta, int lineas, const QString& mezcla)
{
    const QString preparada = QDir(carpeta).filePath(Preparada);
    install::createDatabase(preparada);
    ContextoCyV contexto;
    contexto.Conexion.open(preparada);
    if (mezcla == Mes) {
        comprobantes::preparaMesDeCompras(contexto);
        comprobantes::escribeArchivos(carpeta, {comprobantes::mesDeCompras(lineas)});
    } else {
        comprobantes::preparaDeclarante(contexto);
        comprobantes::escribeArchivos(carpeta, comprobantes::anioDeComprobantes(lineas));
    }
    contexto.Conexion.close();
    return 0;
}

// One mix at one size: the prepared database and files, the rows the import
// writes as CSV, and the sqlite3 script that imports them.
struct Tamano {
    Tamano(const QString& mezcla, int lineas)
        : mezcla(mezcla)
        , lineas(lineas)
    {
        medida::ejecutaSubcomando({QStringLiteral("prepara"), carpeta.path(), QString::number(lineas), mezcla});

        // One run of the import gives the rows the raw tool loads.
        importaUnaVez();
        QString guion = QStringLiteral(".bail on\n.mode csv\nBEGIN;\n");
        for (const QString& tabla : TablasEscritas) {
            const QString csv = ruta(tabla + QStringLiteral(".csv"));
            medida::ejecuta(QStringLiteral("sqlite3"),
                            {QStringLiteral("-csv"), ruta(Corrida), QStringLiteral("SELECT * FROM ") + tabla}, {}, csv);
            guion += QStringLiteral(".import '%1' %2\n").arg(csv, tabla);
            filas += contar(tabla);
        }
        guion += QStringLiteral("COMMIT;\n");
        QFile archivo(ruta(QStringLiteral("carga.sql")));
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(guion.toUtf8()) < 0)
            qFatal("cannot write the sqlite3 script");
    }

    QString ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }

    int contar(const QString& tabla) const
    {
        db::Connection base;
        base.open(ruta(Corrida));
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
    }

    medida::Consumo importaUnaVez() const
    {
        copia(ruta(Preparada), ruta(Corrida));
        return medida::ejecutaSubcomando({QStringLiteral("importa"), carpeta.path(), mezcla});
    }

    medida::Consumo cargaConSqlite() const
    {
        const QString destino = ruta(QStringLiteral("sqlite3.db"));
        copia(ruta(Preparada), destino);
        return medida::ejecuta(QStringLiteral("sqlite3"), {destino}, ruta(QStringLiteral("carga.sql")));
    }

    QString mezcla;
    int lineas;
    int filas = 0;
    QTemporaryDir carpeta;
};

// One line per goal of a mix, each labelled with it: the import against the
// raw tool at 100 000 lines, its peak memory there, and its scale.
bool informaMezcla(const char* mezcla, const medida::Consumo& pequeno, const medida::Consumo& grande,
                   const medida::Consumo& crudoGrande)
{
    const auto meta = [mezcla](const char* que) { return QByteArray(mezcla) + ": " + que; };
    const double proporcion = grande.cpu / crudoGrande.cpu;
    bool todas = medida::informa(meta("import / sqlite3 .import (100 000 lines)").constData(), proporcion, "x", "<= 3",
                                 proporcion <= 3);
    todas &= medida::informa(meta("peak memory (100 000 lines)").constData(), grande.memoriaMB, "MB", "< 150",
                             grande.memoriaMB < 150);
    const double escala = grande.cpu / pequeno.cpu;
    todas &= medida::informa(meta("100 000 lines / 10 000 lines").constData(), escala, "x", "<= 11", escala <= 11);
    return todas;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() == 4 && argumentos.at(1) == QLatin1String("importa"))
        return importa(argumentos.at(2), argumentos.at(3));
    if (argumentos.size() == 5 && argumentos.at(1) == QLatin1String("prepara"))
        return prepara(argumentos.at(2), argumentos.at(3).toInt(), argumentos.at(4));

    std::printf("bench_import: the voucher import, run and transfer with progress, against sqlite3 .import\n");
    struct Mezcla {
        const char* nombre;
        Tamano pequeno;
        Tamano grande;
    };
    const Mezcla mezclas[] = {
        {"year", Tamano(Anio, 10000), Tamano(Anio, 100000)},
        {"month", Tamano(Mes, 10000), Tamano(Mes, 100000)},
    };
    std::vector<std::function<medida::Consumo()>> mediciones;
    for (const Mezcla& mezcla : mezclas) {
        for (const Tamano* tamano : {&mezcla.pequeno, &mezcla.grande}) {
            mediciones.push_back([tamano] { return tamano->importaUnaVez(); });
            mediciones.push_back([tamano] { return tamano->cargaConSqlite(); });
        }
    }
    const std::vector<medida::Consumo> consumos = medida::medianas(mediciones);

    bool todas = true;
    for (std::size_t m = 0; m < std::size(mezclas); ++m) {
        const Mezcla& mezcla = mezclas[m];
        const medida::Consumo* consumo = &consumos[4 * m];
        std::printf("  %s: 10 000 lines, %d rows written; 100 000 lines, %d rows written\n", mezcla.nombre,
                    mezcla.pequeno.filas, mezcla.grande.filas);
        medida::detalla("import, 10 000 lines", consumo[0]);
        medida::detalla("sqlite3 .import, the same rows", consumo[1]);
        medida::detalla("import, 100 000 lines", consumo[2]);
        medida::detalla("sqlite3 .import, the same rows", consumo[3]);
        todas &= informaMezcla(mezcla.nombre, consumo[0], consumo[2], consumo[3]);
    }
    return todas ? 0 : 1;
}
