// The voucher import of a year (bench/Comprobantes.h: purchases and sales,
// dollar lines with their rates, credit notes with their references, several
// destinations), run and transfer of every file, with the progress the import
// window shows (a window-less callback that takes the counts as the window's
// labels do), each run in a fresh process. Against it, in the same turns:
// the sqlite3 shell importing the rows that the import wrote (as CSV) into
// the same tables and indexes of the same starting database, in one
// transaction.
// Goals: import / sqlite3 .import <= 3 at 100 000 lines; peak memory
// < 150 MB; 100 000 lines cost at most 11 times 10 000 lines.
// Exits 1 when a goal is missed.
//
// Sub-commands (the benchmark runs itself):
//   prepara <folder> <lines>   writes the year's files and the starting database preparada.db
//   importa <folder>           imports the year's files of <folder> into <folder>/corrida.db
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

void copia(const QString& desde, const QString& hasta)
{
    QFile::remove(hasta);
    if (!QFile::copy(desde, hasta))
        qFatal("cannot copy %s", qPrintable(desde));
}

// The measured work: the import of the year with the window's progress.
int importa(const QString& carpeta)
{
    medida::SinVentanas sinVentanas(QStringLiteral("Archivo transferido satisfactoriamente"));
    ui::setResponder(&sinVentanas);
    ContextoCyV contexto;
    contexto.Conexion.open(QDir(carpeta).filePath(Corrida));
    QString transferidos;
    QString rechazados;
    int avisos = 0;
    const comprobantes::Carga carga = comprobantes::importaArchivos(
        contexto, carpeta, comprobantes::archivosDelAnio(), [&](const ImportaCyV& corrida) {
            // What the window does with each report of the counts, short of painting.
            ++avisos;
            transferidos = corrida.lblTransferidos();
            rechazados = corrida.lblRechazados();
            QCoreApplication::processEvents();
        });
    contexto.Conexion.close();
    ui::setResponder(nullptr);
    // Every line of the year is accepted; anything else makes the figures lie.
    if (sinVentanas.cajas == 0 && carga.rechazados == 0 && avisos > 0)
        return 0;
    std::fprintf(stderr, "%d vouchers, %d refused, %d progress reports; last shown: %s, %s\n", carga.transferidos,
                 carga.rechazados, avisos, qPrintable(transferidos), qPrintable(rechazados));
    return 1;
}

// The starting point of every run: a delivered database with the declarant
// and its rates, and the year's files beside it.
int prepara(const QString& carpeta, int lineas)
{
    const QString preparada = QDir(carpeta).filePath(Preparada);
    install::createDatabase(preparada);
    ContextoCyV contexto;
    contexto.Conexion.open(preparada);
    comprobantes::preparaDeclarante(contexto);
    contexto.Conexion.close();
    comprobantes::escribeArchivos(carpeta, comprobantes::anioDeComprobantes(lineas));
    return 0;
}

// One size: the prepared database and files, the rows the import writes as
// CSV, and the sqlite3 script that imports them.
struct Tamano {
    explicit Tamano(int lineas)
        : lineas(lineas)
    {
        medida::ejecutaSubcomando({QStringLiteral("prepara"), carpeta.path(), QString::number(lineas)});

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
        return medida::ejecutaSubcomando({QStringLiteral("importa"), carpeta.path()});
    }

    medida::Consumo cargaConSqlite() const
    {
        const QString destino = ruta(QStringLiteral("sqlite3.db"));
        copia(ruta(Preparada), destino);
        return medida::ejecuta(QStringLiteral("sqlite3"), {destino}, ruta(QStringLiteral("carga.sql")));
    }

    int lineas;
    int filas = 0;
    QTemporaryDir carpeta;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() == 3 && argumentos.at(1) == QLatin1String("importa"))
        return importa(argumentos.at(2));
    if (argumentos.size() == 4 && argumentos.at(1) == QLatin1String("prepara"))
        return prepara(argumentos.at(2), argumentos.at(3).toInt());

    std::printf("bench_import: a year of vouchers, run and transfer with progress, against sqlite3 .import\n");
    const Tamano pequeno(10000);
    const Tamano grande(100000);
    const std::vector<medida::Consumo> consumos = medida::medianas({
        [&] { return pequeno.importaUnaVez(); },
        [&] { return pequeno.cargaConSqlite(); },
        [&] { return grande.importaUnaVez(); },
        [&] { return grande.cargaConSqlite(); },
    });
    const medida::Consumo& importaPequeno = consumos[0];
    const medida::Consumo& sqlitePequeno = consumos[1];
    const medida::Consumo& importaGrande = consumos[2];
    const medida::Consumo& sqliteGrande = consumos[3];
    std::printf("  10 000 lines: %d rows written; 100 000 lines: %d rows written\n", pequeno.filas, grande.filas);
    medida::detalla("import, 10 000 lines", importaPequeno);
    medida::detalla("sqlite3 .import, the same rows", sqlitePequeno);
    medida::detalla("import, 100 000 lines", importaGrande);
    medida::detalla("sqlite3 .import, the same rows", sqliteGrande);

    const bool todas =
        medida::informaAnio("import / sqlite3 .import", importaPequeno, importaGrande, sqliteGrande, 3);
    return todas ? 0 : 1;
}
