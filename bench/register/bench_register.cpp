// Writes the purchases register text file of twelve months through the real
// list and report, without windows, and compares the time of the file (the
// list being loaded already, as the window has it) with the sqlite3
// shell writing the same vouchers joined with their amount lines,
// references and parties to a "|"-separated file. Goals: report / shell
// <= 3; 100 000 vouchers cost at most 11 times 10 000. Each size is measured
// a few times and keeps its quickest run. Exits 1 when a goal is missed.

#include "ContextoCyV.h"
#include "Medida.h"
#include "Installer.h"
#include "ModReporte.h"
#include "db/PreparedStatement.h"
#include "update/Module1.h"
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
constexpr int Proveedores = 2000;

QString monto(qint64 centimos)
{
    return QString::number(centimos / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// A year of purchases spread over the months: one voucher in ten of mixed
// destinations (two amount lines), one in five in dollars, one in twenty a
// credit note with two references; 2 000 suppliers, a rate for every day.
void llena(ContextoCyV& contexto, int comprobantes)
{
    db::Connection& base = contexto.Conexion;
    base.begin();
    db::PreparedStatement parte(base, QStringLiteral("INSERT INTO PROVEEDOR VALUES (6, ?, '02', '6', ?, '', '', '', '', ?, '1', '000000')"));
    for (int p = 0; p < Proveedores; ++p)
        parte.execute({Ruc, QStringLiteral("20%1").arg(100000000 + p), QStringLiteral("PROVEEDOR %1 S.A.C.").arg(p)});
    db::PreparedStatement tasa(base, QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, '2.800', '2.815', '000000')"));
    for (QDate dia(2011, 1, 1); dia.year() == 2011; dia = dia.addDays(1))
        tasa.execute({Ruc, dia});
    db::PreparedStatement cabecera(base, QStringLiteral(
        "INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, num_serie_cdp, "
        "num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado, ind_detracc, "
        "num_const_det, ind_retencion, cNumero) VALUES (6, ?, ?, '3', '01', ?, ?, ?, ?, '02', '6', ?, ?, '1', ?, ?, '0', '000000')"));
    db::PreparedStatement linea(base, QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, ?, ?, ?, ?, ?, '0.00', ?, '0.00', '000000')"));
    db::PreparedStatement referencia(base, QStringLiteral(
        "INSERT INTO CDP_REFERENC VALUES (6, ?, ?, ?, '01', 'F001', ?, '2010-12-01', '0.00', '0.00', '2.815', ?, ?, '000000')"));
    for (int v = 0; v < comprobantes; ++v) {
        const int mes = 1 + v % 12;
        const QString periodo = QStringLiteral("2011%1").arg(mes, 2, 10, QLatin1Char('0'));
        const qint32 correlativo = 1 + v / 12;
        const bool nota = v % 20 == 7;
        const qint64 centimos = 1000 + (qint64(v) * 7919) % 900000;
        const qint64 igv = (centimos * 18 + 50) / 100;
        cabecera.execute({Ruc, periodo, nota ? QStringLiteral("07") : QStringLiteral("01"),
                          QStringLiteral("%1").arg(1 + v % 9, 3, 10, QLatin1Char('0')), QString::number(100000 + v),
                          QDate(2011, mes, 1 + v % 28), QStringLiteral("20%1").arg(100000000 + v % Proveedores),
                          correlativo, v % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0"), QString::number(v)});
        const QString moneda = v % 5 == 0 ? QStringLiteral("2") : QStringLiteral("1");
        if (v % 10 == 0) {
            linea.execute({Ruc, periodo, correlativo, QStringLiteral("5"), QStringLiteral("1"), moneda, monto(centimos), monto(igv)});
            linea.execute({Ruc, periodo, correlativo, QStringLiteral("5"), QStringLiteral("2"), moneda, monto(centimos / 2), monto(igv / 2)});
        } else {
            linea.execute({Ruc, periodo, correlativo, QStringLiteral("1"), QStringLiteral("1"), moneda, monto(centimos), monto(igv)});
        }
        if (nota) {
            referencia.execute({Ruc, periodo, correlativo, QString::number(v), monto(centimos / 2), monto(igv / 2)});
            referencia.execute({Ruc, periodo, correlativo, QString::number(v + 1), monto(centimos / 2), monto(igv / 2)});
        }
    }
    base.commit();
}

// The same rows the report reads, joined, as the shell writes them.
const QString ConsultaShell = QStringLiteral(
    "SELECT c.Periodo, strftime('%d/%m/%Y', c.fec_emision), c.tip_pago, c.num_serie_cdp, c.num_cdp, c.tip_docsel, "
    "c.num_docsel, p.Des_nomsel, v.cod_destino, v.num_destino, v.tip_moneda, v.mto_venta, v.mto_isc, v.mto_igv, "
    "v.mto_otros, t.mto_venta, r.tip_doc_origen, r.num_serie_cdp, r.num_doc_origen, r.mto_igv_soles, c.ind_detracc, "
    "c.num_const_det, c.ind_retencion "
    "FROM COMP_VTA c "
    "LEFT JOIN PROVEEDOR p ON p.Tip_doc_d = 6 AND p.Doc_id_d = c.Doc_id_d AND p.tip_persona = c.tip_persona "
    "AND p.tip_documento = c.tip_docsel AND p.num_docsel = c.num_docsel "
    "LEFT JOIN VAL_OPE_IMP v ON v.Tip_doc_d = 6 AND v.Doc_id_d = c.Doc_id_d AND v.Periodo = c.Periodo AND v.num_correl = c.num_correl "
    "LEFT JOIN TIPOCAMBIO t ON t.Tip_doc_d = 6 AND t.Doc_id_d = c.Doc_id_d AND t.fec_cambio = c.fec_emision "
    "LEFT JOIN CDP_REFERENC r ON r.Tip_doc_d = 6 AND r.Doc_id_d = c.Doc_id_d AND r.Periodo = c.Periodo AND r.Num_Correl = c.num_correl "
    "WHERE c.Doc_id_d = '20100066603' AND c.Periodo BETWEEN '201101' AND '201112' AND c.ind_accion = '3' "
    "AND c.ind_estado = '1' "
    "ORDER BY c.Periodo, c.fec_emision, c.num_serie_cdp, c.num_cdp, v.cod_destino, v.num_destino;");

struct Resultado {
    double reporte = 0;        // processor seconds of the text file from the loaded list
    double lista = 0;          // of loading the list
    double shell = 0;          // processor seconds of the sqlite3 shell
    double paredReporte = 0;   // wall clock, for the record
    double paredShell = 0;
    qint64 bytes = 0;
};

using medida::cpuDeHijos;
using medida::cpuPropio;
using medida::segundos;

Resultado mide(int comprobantes, int veces)
{
    QTemporaryDir carpeta;
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("jxw.db"));
    install::createDatabase(ruta);

    ContextoCyV contexto;
    contexto.Conexion.open(ruta);
    Module1::Crea_Tablas(contexto);
    Module1::Carga_Parametros(contexto);
    llena(contexto, comprobantes);

    contexto.sRuc = Ruc;
    contexto.sNombre = QStringLiteral("ANDINA S.A.");
    contexto.sOpcion = QStringLiteral("3");
    EstadoReporteCyV& estado = contexto.Reporte;
    estado.sPeriodoIni = QStringLiteral("201101");
    estado.sPeriodoFin = QStringLiteral("201112");
    estado.sRangoPeriodo = QStringLiteral("Enero de 2011 HASTA Diciembre de 2011");
    estado.sTextoOrden = QStringLiteral("Fecha de emisión o pago");
    estado.sArchivoReporte = QDir(carpeta.path()).filePath(QStringLiteral("RC.PRN"));

    Resultado mejor;
    for (int vez = 0; vez < veces; ++vez) {
        // The window loads the list ("Ver Datos"); the button writes the file
        // from it. Both are timed; the goal is on the file.
        const double inicio = cpuPropio();
        const SentenciaSQL sql = Mod_Reporte::CargaGrillaRegistro(contexto, estado.sPeriodoIni, estado.sPeriodoFin,
                                                                  false, Mod_Reporte::OrdenRegistro::Carga);
        db::Recordset lista = contexto.Conexion.query(sql.texto, sql.parametros);
        const double listaCargada = cpuPropio() - inicio;
        QElapsedTimer reloj;
        reloj.start();
        const double archivo = cpuPropio();
        if (!Mod_Reporte::Imprime_Registro(contexto, lista))
            qFatal("the register report failed");
        const double reporte = cpuPropio() - archivo;
        const double pared = segundos(reloj);
        if (vez == 0 || reporte < mejor.reporte) {
            mejor.reporte = reporte;
            mejor.paredReporte = pared;
        }
        if (vez == 0 || listaCargada < mejor.lista)
            mejor.lista = listaCargada;
        mejor.bytes = QFileInfo(estado.sArchivoReporte).size();
    }
    contexto.Conexion.close();

    for (int vez = 0; vez < veces; ++vez) {
        QProcess shell;
        shell.setStandardOutputFile(QDir(carpeta.path()).filePath(QStringLiteral("filas.txt")));
        QElapsedTimer reloj;
        reloj.start();
        const double hijos = cpuDeHijos();
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-separator"), QStringLiteral("|"), ruta, ConsultaShell});
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            qFatal("sqlite3 failed: %s", shell.readAllStandardError().constData());
        const double cpu = cpuDeHijos() - hijos;
        if (vez == 0 || cpu < mejor.shell) {
            mejor.shell = cpu;
            mejor.paredShell = segundos(reloj);
        }
    }
    return mejor;
}

bool informa(const char* nombre, double valor, const char* meta, bool cumple)
{
    std::printf("  %-38s %10.2f goal %-7s %s\n", nombre, valor, meta, cumple ? "met" : "MISSED");
    return cumple;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    medida::SinVentanas sinVentanas;
    ui::setResponder(&sinVentanas);

    const Resultado pequena = mide(10000, 3);
    const Resultado grande = mide(100000, 3);

    std::printf("bench_register: purchases register text file over 12 periods\n");
    for (const auto& [cuantos, resultado] : {std::pair{"10 000", pequena}, std::pair{"100 000", grande}}) {
        std::printf("  %7s vouchers: %lld bytes; processor time: report %.2f s, list %.2f s, sqlite3 %.2f s; "
                    "wall clock: report %.2f s, sqlite3 %.2f s\n",
                    cuantos, static_cast<long long>(resultado.bytes), resultado.reporte, resultado.lista, resultado.shell,
                    resultado.paredReporte, resultado.paredShell);
    }
    bool cumple = true;
    const double proporcion = grande.reporte / grande.shell;
    cumple &= informa("report / sqlite3 (100 000 vouchers)", proporcion, "<= 3", proporcion <= 3);
    std::printf("  %-38s %10.2f (for the record)\n", "list and report / sqlite3", (grande.lista + grande.reporte) / grande.shell);
    const double lineal = grande.reporte / pequena.reporte;
    cumple &= informa("100 000 vouchers / 10 000 vouchers", lineal, "<= 11", lineal <= 11);
    cumple &= informa("boxes shown", sinVentanas.cajas, "0", sinVentanas.cajas == 0);
    ui::setResponder(nullptr);
    return cumple ? 0 : 1;
}
