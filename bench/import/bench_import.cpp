// The voucher import of two mixes (bench/Comprobantes.h): a year (purchases
// and sales, dollar lines with their rates, credit notes with their
// references, several destinations), and a month of purchases from 2 000
// suppliers whose credit notes refer to invoices outside the register. Run
// and transfer of every file, with the progress the import window shows (a
// window-less callback that takes the counts as the window's labels do),
// each run in a fresh process. Against it, in the same turns, the sqlite3
// shell loading the rows that the import wrote (as CSV) into the same
// tables and indexes of the same starting database, in one transaction, in
// two ways: doing the same work, and, for the record, with .import alone.
// Doing the same work, the vouchers of each file are loaded with .import
// into a work table of the import's own header table's definition (its
// case-blind key and its indexes), emptied for each file, and moved from it
// by INSERT ... SELECT; the rows the import moves from its other work tables
// go the same way through work tables of the register tables' own
// definitions, and the other rows are loaded with .import.
// Goals, for each mix: import / sqlite3 doing the same work <= 1.2 in
// instructions at 10 000 lines, and <= 1.5 in processor time at 100 000
// lines (judged when the machine has room, Medida.h); peak memory < 150 MB;
// 100 000 lines cost at most 11 times 10 000 lines in instructions, and the
// time grows at most 1.1 times as fast as sqlite3's doing the same work.
// Exits 1 when a goal is missed.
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
#include <utility>

namespace {

// The tables whose rows the import writes into the register.
const QStringList TablasEscritas = {QStringLiteral("COMP_VTA"),     QStringLiteral("VAL_OPE_IMP"),
                                    QStringLiteral("CDP_REFERENC"), QStringLiteral("PROVEEDOR"),
                                    QStringLiteral("CORRELATIVO"),  QStringLiteral("CORREL_ID"),
                                    QStringLiteral("DATA_CONTRIB")};

// Of those, the ones the import fills from its work tables inside the engine
// (the vouchers, COMP_VTA, go through the header table CabeceraDeTrabajo).
const QStringList TablasTraspasadas = {QStringLiteral("VAL_OPE_IMP"), QStringLiteral("CDP_REFERENC"),
                                       QStringLiteral("PROVEEDOR")};
const QString Comprobantes = QStringLiteral("COMP_VTA");
// The import's own work table of the vouchers' headers, one file's at a time.
const QString Cabeceras = QStringLiteral("TMPCAR");
// The name of the raw side's work table of a register table.
QString tablaDeTrabajo(const QString& tabla)
{
    return QStringLiteral("CARGA_") + tabla;
}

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
// writes as CSV, and the sqlite3 scripts that load them.
struct Tamano {
    Tamano(const QString& mezcla, int lineas)
        : mezcla(mezcla)
        , lineas(lineas)
    {
        medida::ejecutaSubcomando({QStringLiteral("prepara"), carpeta.path(), QString::number(lineas), mezcla});

        // One run of the import gives the rows the raw tool loads.
        importaUnaVez();
        const QString inicio = QStringLiteral(".bail on\n.mode csv\nBEGIN;\n");
        QString soloImport = inicio;
        QString mismoTrabajo = inicio;
        for (const QString& tabla : TablasEscritas) {
            const QString csv = exporta(tabla, QStringLiteral("SELECT * FROM ") + tabla);
            soloImport += QStringLiteral(".import '%1' %2\n").arg(csv, tabla);
            if (tabla == Comprobantes)
                mismoTrabajo += cabecerasPorArchivo();
            else if (TablasTraspasadas.contains(tabla))
                mismoTrabajo += traspaso(csv, tabla);
            else
                mismoTrabajo += QStringLiteral(".import '%1' %2\n").arg(csv, tabla);
            filas += contar(tabla);
        }
        escribe(QStringLiteral("carga.sql"), soloImport + QStringLiteral("COMMIT;\n"));
        escribe(QStringLiteral("traspaso.sql"), mismoTrabajo + QStringLiteral("COMMIT;\n"));
    }

    // The rows of a query of the import's database, as CSV in a file named
    // after `nombre`.
    QString exporta(const QString& nombre, const QString& consulta) const
    {
        const QString csv = ruta(nombre + QStringLiteral(".csv"));
        medida::ejecuta(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), ruta(Corrida), consulta}, {}, csv);
        return csv;
    }

    // The definition of `tabla` in the starting database, under the name of
    // its work table; its indexes too when `conIndices`.
    QString definicionDeTrabajo(const QString& tabla, bool conIndices) const
    {
        db::Connection base;
        base.open(ruta(Preparada));
        const db::Recordset definiciones = base.query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL AND (type = 'table' OR ?) "
                           "ORDER BY type = 'index'"),
            {tabla, conIndices ? 1 : 0});
        QString guion;
        for (int i = 0; i < definiciones.recordCount(); ++i) {
            QString definicion = definiciones.valueAt(i, 0).toString();
            // The table's name, quoted or not, after ON in an index.
            const qsizetype nombre = definicion.indexOf(tabla, i == 0 ? 0 : definicion.indexOf(QStringLiteral(" ON ")));
            if (nombre < 0)
                qFatal("no definition of %s", qPrintable(tabla));
            definicion.replace(nombre, tabla.size(), tablaDeTrabajo(tabla));
            if (i > 0) {
                // An index's own name must not clash with the table's.
                const qsizetype indice = definicion.indexOf(QStringLiteral("INDEX ")) + 6;
                definicion.insert(definicion.at(indice) == QLatin1Char('"') ? indice + 1 : indice, QStringLiteral("CARGA_"));
            }
            guion += definicion + QStringLiteral(";\n");
        }
        return guion;
    }

    // The vouchers of each imported file loaded into a work table of the
    // import's header table's definition, its key and indexes included,
    // which holds the columns of the vouchers it lacks as well, emptied for
    // each file, and moved from it into the register.
    QString cabecerasPorArchivo() const
    {
        db::Connection base;
        base.open(ruta(Corrida));
        QStringList columnasDeTrabajo;
        for (const db::Field& campo : base.columns(Cabeceras))
            columnasDeTrabajo << campo.name;
        QStringList columnasDelRegistro;
        for (const db::Field& campo : base.columns(Comprobantes))
            columnasDelRegistro << campo.name;
        QString guion = definicionDeTrabajo(Cabeceras, true);
        const QString trabajo = tablaDeTrabajo(Cabeceras);
        for (const QString& columna : std::as_const(columnasDelRegistro)) {
            if (!columnasDeTrabajo.contains(columna, Qt::CaseInsensitive)) {
                guion += QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;\n").arg(trabajo, columna);
                columnasDeTrabajo << columna;
            }
        }
        // The CSV gives the columns in the work table's order; those of the
        // header table alone stay empty.
        QStringList seleccion;
        for (const QString& columna : std::as_const(columnasDeTrabajo)) {
            seleccion << (columnasDelRegistro.contains(columna, Qt::CaseInsensitive) ? columna
                                                                                      : QStringLiteral("NULL"));
        }
        const QString lista = columnasDelRegistro.join(QStringLiteral(", "));
        const db::Recordset archivos = base.query(
            QStringLiteral("SELECT DISTINCT Periodo, ind_accion FROM COMP_VTA ORDER BY ind_accion, Periodo"));
        for (int i = 0; i < archivos.recordCount(); ++i) {
            const QString periodo = archivos.valueAt(i, 0).toString();
            const QString accion = archivos.valueAt(i, 1).toString();
            const QString csv = exporta(Comprobantes + accion + periodo,
                                        QStringLiteral("SELECT %1 FROM COMP_VTA WHERE Periodo = '%2' AND ind_accion = '%3' "
                                                       "ORDER BY num_correl")
                                            .arg(seleccion.join(QStringLiteral(", ")), periodo, accion));
            guion += QStringLiteral("DELETE FROM %1;\n.import '%2' %1\nINSERT INTO %3 (%4) SELECT %4 FROM %1;\n")
                         .arg(trabajo, csv, Comprobantes, lista);
        }
        return guion;
    }

    // The rows of `tabla` loaded into a work table made with the table's own
    // definition under another name, then moved into the table; the
    // definitions are the same, so the columns pair by position.
    QString traspaso(const QString& csv, const QString& tabla) const
    {
        return definicionDeTrabajo(tabla, false)
               + QStringLiteral(".import '%1' %2\nINSERT INTO %3 SELECT * FROM %2;\n").arg(csv, tablaDeTrabajo(tabla), tabla);
    }

    void escribe(const QString& nombre, const QString& guion) const
    {
        QFile archivo(ruta(nombre));
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(guion.toUtf8()) < 0)
            qFatal("cannot write the sqlite3 script %s", qPrintable(nombre));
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

    // sqlite3 running one of the scripts on a copy of the starting database.
    medida::Consumo cargaConSqlite(const QString& guion) const
    {
        const QString destino = ruta(QStringLiteral("sqlite3.db"));
        copia(ruta(Preparada), destino);
        return medida::ejecuta(QStringLiteral("sqlite3"), {destino}, ruta(guion));
    }
    medida::Consumo mismoTrabajo() const { return cargaConSqlite(QStringLiteral("traspaso.sql")); }
    medida::Consumo soloImport() const { return cargaConSqlite(QStringLiteral("carga.sql")); }

    QString mezcla;
    int lineas;
    int filas = 0;
    QTemporaryDir carpeta;
};

// One line per goal of a mix, each labelled with it: the import against the
// raw tool doing the same work, in instructions at 10 000 lines
// (`instruccionesCrudas`: the tool's count there) and in processor time at
// 100 000 lines, its peak memory there, and its growth; against .import
// alone for the record.
bool informaMezcla(const char* mezcla, const medida::DosTamanos& tamanos, double instruccionesCrudas,
                   const medida::Consumo& soloImport)
{
    const auto meta = [mezcla](const char* que) { return QByteArray(mezcla) + ": " + que; };
    bool todas = medida::informaInstrucciones(meta("import / sqlite3, instructions (10 000 lines)").constData(),
                                              tamanos.instruccionesPequeno, instruccionesCrudas, 1.2);
    const double proporcion = medida::proporcion(tamanos.grande, tamanos.crudoGrande);
    todas &= medida::informaTiempo(meta("import / sqlite3 same work (100 000 lines)").constData(), proporcion, "x",
                                   "<= 1.5", proporcion <= 1.5);
    medida::anota(meta("import / sqlite3 .import (100 000 lines)").constData(),
                  medida::proporcion(tamanos.grande, soloImport), "x");
    todas &= medida::informa(meta("peak memory (100 000 lines)").constData(), tamanos.grande.memoriaMB, "MB", "< 150",
                             tamanos.grande.memoriaMB < 150);
    todas &= medida::informaCrecimiento(meta(""), "sqlite3", tamanos);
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

    std::printf("bench_import: the voucher import, run and transfer with progress, against sqlite3\n");
    struct Mezcla {
        const char* nombre;
        Tamano pequeno;
        Tamano grande;
    };
    const Mezcla mezclas[] = {
        {"year", Tamano(Anio, 10000), Tamano(Anio, 100000)},
        {"month", Tamano(Mes, 10000), Tamano(Mes, 100000)},
    };
    // Per size: the import, sqlite3 doing the same work, sqlite3 .import alone.
    constexpr std::size_t PorTamano = 3;
    std::vector<std::function<medida::Consumo()>> mediciones;
    for (const Mezcla& mezcla : mezclas) {
        for (const Tamano* tamano : {&mezcla.pequeno, &mezcla.grande}) {
            mediciones.push_back([tamano] { return tamano->importaUnaVez(); });
            mediciones.push_back([tamano] { return tamano->mismoTrabajo(); });
            mediciones.push_back([tamano] { return tamano->soloImport(); });
        }
    }
    const std::vector<medida::Consumo> consumos = medida::medianas(mediciones);

    bool todas = true;
    for (std::size_t m = 0; m < std::size(mezclas); ++m) {
        const Mezcla& mezcla = mezclas[m];
        const medida::Consumo* pequeno = &consumos[2 * PorTamano * m];
        const medida::Consumo* grande = pequeno + PorTamano;
        std::printf("  %s: 10 000 lines, %d rows written; 100 000 lines, %d rows written\n", mezcla.nombre,
                    mezcla.pequeno.filas, mezcla.grande.filas);
        for (const auto& [que, consumo] : {std::pair{"10 000 lines", pequeno}, std::pair{"100 000 lines", grande}}) {
            medida::detalla((QByteArray("import, ") + que).constData(), consumo[0]);
            medida::detalla("sqlite3, the same work", consumo[1]);
            medida::detalla("sqlite3 .import alone", consumo[2]);
        }
        const std::vector<double> instrucciones =
            medida::instrucciones({[&mezcla] { return mezcla.pequeno.importaUnaVez(); },
                                   [&mezcla] { return mezcla.pequeno.mismoTrabajo(); },
                                   [&mezcla] { return mezcla.grande.importaUnaVez(); }});
        const medida::DosTamanos tamanos{pequeno[0], pequeno[1], grande[0], grande[1], instrucciones.at(0),
                                         instrucciones.at(2)};
        todas &= informaMezcla(mezcla.nombre, tamanos, instrucciones.at(1), grande[2]);
    }
    return todas ? 0 : 1;
}
