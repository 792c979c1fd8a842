// Calculates the benefit summary of a declaration over a year of vouchers
// (the declaration window's "Calcular") in a fresh process and compares it
// with the sqlite3 shell computing the same counts and sums in one
// statement on the same rows: purchases and their IGV in soles (dollars at
// the day's rate, notes by their references), exports by export type and
// voucher type, the tourist packages.
// Goals at 100 000 lines: summary / sqlite3 <= 2; peak memory < 150 MB;
// 100 000 lines cost at most 11 times 10 000 in instructions, and the time
// grows at most 1.1 times as fast as sqlite3's; the statement's counts and
// sums are the summary's. Exits 1 when one is missed.

#include "Declaracion463.h"
#include "Medida.h"
#include "ResumenExp.h"
#include "TablasTemporales.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using declaracion463::Ruc;

// One row per loaded voucher still in the register with a line of a
// positive value in soles, other currency or dollars: the work table's
// `propias` columns and its lines of `columna` summed by currency.
QString porComprobante(const char* tabla, const char* columna, const char* propias)
{
    const QString monto = QStringLiteral("CAST(v.%1 AS REAL)").arg(QLatin1String(columna));
    return QStringLiteral(R"(
  SELECT t.PeriodoCDP AS per, c.num_correl AS correl, c.tip_pago AS tp, c.fec_emision AS emision, %2
         AVG(CASE WHEN %3 > 0 THEN CAST(v.tip_moneda AS REAL) END) AS moneda,
         total(CASE WHEN %3 > 0 AND v.tip_moneda IN ('1', '9') THEN %3 END) AS soles,
         total(CASE WHEN %3 > 0 AND v.tip_moneda = '2' THEN %3 END) AS dolares
  FROM %1 t CROSS JOIN COMP_VTA c ON c.Doc_id_d = t.Doc_id_d AND c.Periodo = t.PeriodoCDP
       AND c.num_correl = t.Num_Correl
  CROSS JOIN VAL_OPE_IMP v ON v.Tip_doc_d = 6 AND v.Doc_id_d = '%4' AND v.Periodo = t.PeriodoCDP
       AND v.num_correl = c.num_correl
  GROUP BY t.rowid, c.ind_accion, c.rowid
  HAVING MAX(v.tip_moneda IN ('1', '9', '2') AND CAST(v.mto_venta AS REAL) > 0))")
        .arg(QLatin1String(tabla), QLatin1String(propias), monto, Ruc);
}

// Each voucher's lines summed by currency, its rate and its references'
// sums, then the summary's rules over them, as one statement.
QString sentenciaResumen()
{
    return QStringLiteral(R"(
WITH
tasa AS (SELECT fec_cambio AS dia, CAST(mto_venta AS REAL) AS venta FROM TIPOCAMBIO
         WHERE Tip_doc_d = 6 AND Doc_id_d = '%1'),
ref AS (SELECT Periodo, Num_Correl, max(total(CAST(mto_base_soles AS REAL)), 0) AS base,
               max(total(CAST(mto_igv_soles AS REAL)), 0) AS igv, max(total(CAST(mto_igv_dolares AS REAL)), 0) AS igvd,
               MIN(date(fec_emision)) AS dia
        FROM CDP_REFERENC WHERE Tip_doc_d = 6 AND Doc_id_d = '%1' GROUP BY Periodo, Num_Correl),
compra AS (%3),
exporta AS (%4),
compras AS (
  SELECT count(*) AS cuenta, total(CASE
      WHEN tp IN ('87', '97') THEN -COALESCE(r.igv, 0)
      WHEN tp = '07' THEN CASE
          WHEN moneda = 2 THEN -(CASE WHEN dolares = r.igvd THEN r.igv
                                      ELSE round(dolares * (SELECT venta FROM tasa WHERE dia = r.dia), 4) END)
          WHEN moneda = 1 THEN -soles ELSE 0 END
      WHEN tp = '03' THEN 0
      WHEN moneda = 2 THEN round(dolares * (SELECT venta FROM tasa WHERE dia = emision), 4)
      ELSE soles END) AS igv
  FROM compra LEFT JOIN ref r ON r.Periodo = per AND r.Num_Correl = correl),
efecto AS (
  SELECT e.*, CASE WHEN tp = '07' THEN COALESCE(r.base, 0) ELSE soles END AS base_soles,
         CASE WHEN te IN ('01', '02', '05', '12') THEN 'F' WHEN te IN ('03', '04') THEN 'P'
              WHEN te IN ('06', '07', '08', '09', '10', '11') THEN 'B' END AS grupo,
         CASE WHEN tp = '01' THEN 'propio'
              WHEN tp IN ('34', '35') THEN CASE WHEN te IN ('01', '12', '04', '10') THEN 'propio' ELSE '' END
              WHEN tp = '08' THEN 'venta' WHEN tp = '07' THEN 'menos'
              WHEN te = '10' THEN 'venta' ELSE '' END AS como
  FROM exporta e LEFT JOIN ref r ON r.Periodo = per AND r.Num_Correl = correl),
importe AS (
  SELECT grupo, CASE
      WHEN como = 'propio' AND grupo IN ('F', 'P') THEN round(COALESCE(fob, 0) * COALESCE(cambio, 0), 4)
      WHEN como = 'venta' OR como = 'propio' THEN
          CASE WHEN moneda = 2 THEN round(dolares * (SELECT venta FROM tasa WHERE dia = emision), 4) ELSE base_soles END
      WHEN como = 'menos' THEN -base_soles ELSE 0 END AS valor
  FROM efecto)
SELECT (SELECT cuenta FROM compras) || '|' || printf('%.4f', (SELECT igv FROM compras)) || '|' || (SELECT count(*) FROM exporta) || '|' ||
       printf('%.4f', (SELECT total(valor) FROM importe WHERE grupo = 'F')) || '|' ||
       printf('%.4f', (SELECT total(valor) FROM importe WHERE grupo = 'P')) || '|' ||
       printf('%.4f', (SELECT total(valor) FROM importe WHERE grupo = 'B')) || '|' ||
       printf('%.4f', (SELECT total(CAST(mto_cons_exp AS REAL)) FROM TMP_F0463PAQTURIST
                       WHERE per_declaracion = '%2' AND num_doc_id_d = '%1'));
)")
        .arg(Ruc, declaracion463::Periodo,
             porComprobante("TMP_F0463COMPRA", "mto_igv", ""),
             porComprobante("TMP_F0463EXPORTA", "mto_venta",
                            "t.Tip_Exportacion AS te, CAST(t.Tip_Cambio AS REAL) AS cambio, "
                            "CASE WHEN t.Tip_Exportacion = '12' THEN CAST(t.Mto_Fob_fact_def AS REAL) "
                            "WHEN t.Tip_Exportacion IN ('03', '04') THEN CAST(t.Mto_Fob_Parte AS REAL) "
                            "ELSE CAST(t.Mto_Fob_Fact AS REAL) END AS fob,"));
}

// The measured run: the calculation as the window's button starts it.
int calcula(char** argv)
{
    int argc = 1;
    QCoreApplication aplicacion(argc, argv);
    medida::SinVentanas sinVentanas;
    ui::setResponder(&sinVentanas);
    ContextoExp contexto;
    contexto.Conexion.open(QString::fromLocal8Bit(argv[2]));
    contexto.sRuc = Ruc;
    contexto.sPeriodo = declaracion463::Periodo;
    const bool calculado = ResumenExp::Procesa_CDP(contexto) == ResumenExp::Resultado::Calculado;
    ui::setResponder(nullptr);
    return calculado && sinVentanas.cajas == 0 ? 0 : 2;
}

using declaracion463::Muestra;

// The sub-command "prepara": the sample's database with the declaration
// loaded into its work tables as the window loads it, and the statement.
int preparaMuestra(char** argv)
{
    int argc = 1;
    QCoreApplication aplicacion(argc, argv);
    const QString base = QString::fromLocal8Bit(argv[2]);
    declaracion463::prepara(base, QByteArray(argv[4]).toInt());
    ContextoExp contexto;
    contexto.Conexion.open(base);
    contexto.Conexion.begin();
    ModGen01::Carga_Tablas_Temporales(contexto, Ruc, declaracion463::Periodo, QStringLiteral("F0463COMPRAS"),
                                      QStringLiteral("TMP_F0463COMPRA"), 4, 5);
    ModGen01::Carga_Tablas_Temporales(contexto, Ruc, declaracion463::Periodo, QStringLiteral("F0463EXPORTA"),
                                      QStringLiteral("TMP_F0463EXPORTA"), 4, 27);
    ModGen01::Carga_Tablas_Temporales13(contexto, Ruc, declaracion463::Periodo, QStringLiteral("F0463PAQTURISTI"),
                                        QStringLiteral("TMP_F0463PAQTURIST"), 0, 17);
    contexto.Conexion.commit();
    QFile sentencia(QString::fromLocal8Bit(argv[3]));
    if (!sentencia.open(QIODevice::WriteOnly))
        return 1;
    sentencia.write(sentenciaResumen().toUtf8());
    return 0;
}

// The summary row as the suite wrote it and as the statement gives it.
QString fila(const Muestra& m)
{
    ContextoExp contexto;
    contexto.Conexion.open(m.base);
    return contexto.Conexion
        .scalar(QStringLiteral("SELECT Ctd_compras || '|' || printf('%.4f', Mto_compras_igv) || '|' || Ctd_exporta "
                               "|| '|' || printf('%.4f', Mto_FOB_FACT) || '|' || printf('%.4f', Mto_FOB_PARTE) || '|' "
                               "|| printf('%.4f', Mto_BASE_IMP) || '|' || printf('%.4f', Mto_Cons_Exp) "
                               "FROM TMP_RESUMEN1"))
        .toString();
}

// Counts equal; amounts within a cent, and a ten-thousandth more per
// voucher: the statement adds floating values and rounds each product half
// away from zero where the summary is exact and rounds halves to even.
bool iguales(const QString& suite, const QString& sqlite, int vouchers)
{
    const double tolerancia = 0.01 + 0.0001 * vouchers;
    const QStringList a = suite.split(QLatin1Char('|'));
    const QStringList b = sqlite.split(QLatin1Char('|'));
    if (a.size() != 7 || b.size() != 7)
        return false;
    for (int i = 0; i < 7; ++i) {
        const bool cuenta = i == 0 || i == 2;
        if (cuenta ? a[i] != b[i] : std::fabs(a[i].toDouble() - b[i].toDouble()) > tolerancia)
            return false;
    }
    return true;
}

QString filaShell(const Muestra& m)
{
    QProcess shell;
    shell.setStandardInputFile(m.sentencias);
    shell.start(QStringLiteral("sqlite3"), {m.base});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        qFatal("sqlite3 failed: %s", shell.readAllStandardError().constData());
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "resumen") == 0)
        return calcula(argv);
    if (argc >= 5 && std::strcmp(argv[1], "prepara") == 0)
        return preparaMuestra(argv);

    QCoreApplication aplicacion(argc, argv);
    const auto mismasCuentas = [](const declaracion463::Muestras& muestras) {
        bool todas = true;
        for (const Muestra* m : {&muestras.pequena, &muestras.grande}) {
            const QString suite = fila(*m);
            const QString sqlite = filaShell(*m);
            std::printf("  %d lines, %d vouchers: summary %s; sqlite3 %s\n", m->lineas, m->vouchers, qPrintable(suite),
                        qPrintable(sqlite));
            const bool mismas = iguales(suite, sqlite, m->vouchers);
            todas &= medida::informa(m == &muestras.grande ? "same counts and sums (100 000 lines)"
                                                            : "same counts and sums (10 000 lines)",
                                     mismas ? 1 : 0, "", "1", mismas);
        }
        return todas;
    };
    return declaracion463::mideMuestras("resumen",
                                        "bench_resumen: benefit summary of a declaration over a year of vouchers",
                                        "summary", "sqlite3 statement", mismasCuentas);
}
