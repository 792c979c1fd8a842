// The purchases register text report of a year, the whole work the user
// waits for in a fresh process: the list the report window loads and the
// file its button writes. Compared in the same run with the sqlite3 shell
// writing the same vouchers, joined with their amount lines, references,
// parties and rates, to a file. The data: a year of mixed purchases (dollar
// lines with their rates, credit notes with references, several
// destinations) loaded through the real import. Goals: report / sqlite3
// <= 2 and peak memory < 150 MB at 100 000 purchase lines; 10 times the
// lines cost at most 11 times the instructions, and the time grows at most
// 1.1 times as fast as sqlite3's. Exits 1 when a goal is missed.
//
// Sub-commands: bench_register reporte <database> <report file>
//               bench_register base <folder> [lines]   makes the database (100 000 lines unless told) there,
//                                                      for a profiler

#include "BaseDeCompras.h"
#include "ContextoCyV.h"
#include "Medida.h"
#include "ModReporte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using medida::Consumo;

constexpr int Pequena = 10000;
constexpr int Grande = 100000;

// The same rows the report reads, joined, as the shell writes them.
QString consultaShell()
{
    return QStringLiteral(
        "SELECT c.Periodo, strftime('%d/%m/%Y', c.fec_emision), c.tip_pago, c.num_serie_cdp, c.num_cdp, c.tip_docsel, "
        "c.num_docsel, p.Des_nomsel, v.cod_destino, v.num_destino, v.tip_moneda, v.mto_venta, v.mto_isc, v.mto_igv, "
        "v.mto_otros, t.mto_venta, r.tip_doc_origen, r.num_serie_cdp, r.num_doc_origen, r.mto_igv_soles, c.ind_detracc, "
        "c.num_const_det, c.ind_retencion "
        "FROM COMP_VTA c "
        "LEFT JOIN PROVEEDOR p ON p.Tip_doc_d = 6 AND p.Doc_id_d = c.Doc_id_d AND p.tip_persona = c.tip_persona "
        "AND p.tip_documento = c.tip_docsel AND p.num_docsel = c.num_docsel "
        "LEFT JOIN VAL_OPE_IMP v ON v.Tip_doc_d = 6 AND v.Doc_id_d = c.Doc_id_d AND v.Periodo = c.Periodo "
        "AND v.num_correl = c.num_correl "
        "LEFT JOIN TIPOCAMBIO t ON t.Tip_doc_d = 6 AND t.Doc_id_d = c.Doc_id_d AND t.fec_cambio = c.fec_emision "
        "LEFT JOIN CDP_REFERENC r ON r.Tip_doc_d = 6 AND r.Doc_id_d = c.Doc_id_d AND r.Periodo = c.Periodo "
        "AND r.Num_Correl = c.num_correl "
        "WHERE c.Tip_doc_d = 6 AND c.Doc_id_d = '%1' AND c.Periodo BETWEEN '%2' AND '%3' AND c.ind_accion = '3' "
        "AND c.ind_estado = '1' "
        "ORDER BY c.Periodo, c.fec_emision, c.num_serie_cdp, c.num_cdp, v.cod_destino, v.num_destino;")
        .arg(comprobantes::Ruc, QString::number(comprobantes::Anio) + QStringLiteral("01"),
             QString::number(comprobantes::Anio) + QStringLiteral("12"));
}

// The sub-command: the list and the file, as the report window makes them.
int reporte(const QString& base, const QString& archivo)
{
    medida::SinVentanas sinVentanas;
    ui::setResponder(&sinVentanas);
    ContextoCyV contexto;
    contexto.Conexion.open(base);
    contexto.sRuc = comprobantes::Ruc;
    contexto.sNombre = comprobantes::Nombre;
    contexto.sOpcion = QStringLiteral("3");
    EstadoReporteCyV& estado = contexto.Reporte;
    const QString anio = QString::number(comprobantes::Anio);
    estado.sPeriodoIni = anio + QStringLiteral("01");
    estado.sPeriodoFin = anio + QStringLiteral("12");
    estado.sRangoPeriodo = QStringLiteral("Enero de %1 HASTA Diciembre de %1").arg(anio);
    estado.sTextoOrden = QStringLiteral("Fecha de emisión o pago");
    estado.sArchivoReporte = archivo;

    const SentenciaSQL sql = Mod_Reporte::CargaGrillaRegistro(contexto, estado.sPeriodoIni, estado.sPeriodoFin, false,
                                                              Mod_Reporte::OrdenRegistro::Carga);
    db::Recordset lista = contexto.Conexion.query(sql.texto, sql.parametros);
    const bool escrito = Mod_Reporte::Imprime_Registro(contexto, lista);
    ui::setResponder(nullptr);
    return escrito && sinVentanas.cajas == 0 ? 0 : 1;
}

// A database of a year of `lineas` purchase lines, loaded through the import.
QString creaBase(const QString& carpeta, int lineas)
{
    std::vector<comprobantes::Archivo> compras;
    for (comprobantes::Archivo& archivo : comprobantes::anioDeComprobantes(2 * lineas)) {
        if (archivo.tipo == QLatin1String("C"))
            compras.push_back(std::move(archivo));
    }
    return comprobantes::baseDeCompras(carpeta, compras);
}

struct Medicion {
    Consumo reporte;
    Consumo shell;
    qint64 bytes = 0;
    // The report's, then on the small size sqlite3's.
    std::vector<double> instrucciones;
};

Medicion mide(int lineas)
{
    QTemporaryDir carpeta;
    const QString base = creaBase(carpeta.path(), lineas);
    const QString archivo = QDir(carpeta.path()).filePath(QStringLiteral("RC.PRN"));
    const QString filas = QDir(carpeta.path()).filePath(QStringLiteral("filas.txt"));
    const std::vector<std::function<Consumo()>> lados = {
        [&] { return medida::ejecutaSubcomando({QStringLiteral("reporte"), base, archivo}); },
        [&] {
            return medida::ejecuta(QStringLiteral("sqlite3"), {QStringLiteral("-separator"), QStringLiteral("|"), base,
                                                               consultaShell()},
                                   {}, filas);
        },
    };
    const std::vector<Consumo> medianas = medida::medianas(lados);
    Medicion medicion{medianas[0], medianas[1], QFileInfo(archivo).size(),
                      medida::instrucciones(lineas == Pequena ? lados : decltype(lados){lados[0]})};
    const QByteArray tamano = QString::number(lineas).toLatin1();
    std::printf("  %s lines: report file %lld bytes, sqlite3 file %lld bytes\n", tamano.constData(),
                static_cast<long long>(medicion.bytes), static_cast<long long>(QFileInfo(filas).size()));
    medida::detalla(("report, list + file, " + tamano).constData(), medicion.reporte);
    medida::detalla(("sqlite3, the same join to a file, " + tamano).constData(), medicion.shell);
    return medicion;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() == 4 && argumentos.at(1) == QLatin1String("reporte"))
        return reporte(argumentos.at(2), argumentos.at(3));
    if ((argumentos.size() == 3 || argumentos.size() == 4) && argumentos.at(1) == QLatin1String("base")) {
        QDir().mkpath(argumentos.at(2));
        const int lineas = argumentos.size() == 4 ? argumentos.at(3).toInt() : Grande;
        std::printf("%s\n", qPrintable(creaBase(argumentos.at(2), lineas > 0 ? lineas : Grande)));
        return 0;
    }

    std::printf("bench_register: purchases register text report of a year, list + file, fresh process\n");
    const Medicion pequena = mide(Pequena);
    const Medicion grande = mide(Grande);

    const medida::DosTamanos tamanos{pequena.reporte, pequena.shell, grande.reporte, grande.shell,
                                     pequena.instrucciones.at(0), grande.instrucciones.at(0)};
    const bool todas = medida::informaAnio("report / sqlite3", tamanos, pequena.instrucciones.at(1), 2);
    return todas ? 0 : 1;
}
