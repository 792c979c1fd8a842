#pragma once
// The stored declaration the exporters' benchmarks open: a year of the
// declarant's vouchers in the register, imported as Comprobantes.h makes
// them (purchases and sales, dollars with the day's rate, credit notes with
// their references, several destinations), all of them loaded in the
// declaration of December: the purchases, the sales as exports of the
// several export types with their DUAs and FOB, the invoices of tourist
// packages, the declaration's header and boxes.

#include "ContextoExp.h"
#include "Medida.h"
#include "db/PreparedStatement.h"
#include "update/Module1.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

#include <QDate>
#include <QString>

namespace declaracion463 {

// The declarant Comprobantes.h imports the year of.
inline const QString Ruc = QStringLiteral("20100066603");
inline const QString RazonSocial = QStringLiteral("ANDINA S.A.");
inline const QString Periodo = QStringLiteral("201112");
constexpr int Duas = 400;

inline QString monto(qint64 centimos)
{
    return QString::number(centimos / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

inline QString dua(int n)
{
    // Customs office, year, number: the office picks the catalogue's name.
    static const char* const aduanas[] = {"118", "145", "172", "235", "262"};
    return QLatin1String(aduanas[n % 5]) + QStringLiteral("2011") + QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'));
}

// The stored declaration of December over every voucher of the register:
// the purchases; the sales as exports, their export type taken in turn
// (tourist packages only for invoices), FOB and DUA where the type has them.
inline void llenaDeclaracion(db::Connection& base)
{
    base.execute(QStringLiteral("INSERT INTO CAB VALUES (6, ?, ?, '0463', 0, '2012-01-10', '0', 0, NULL, '000000')"),
                 {Ruc, Periodo});
    db::PreparedStatement casilla(base, QStringLiteral(
        "INSERT INTO DET VALUES (6, ?, ?, '0463', 0, ?, ?, '01', 0, '000000')"));
    const std::pair<const char*, const char*> casillas[] = {
        {"002", "20100066603"}, {"028", "014445566"}, {"507", "1"}, {"508", "0"},
        {"514", "1"},           {"515", "1"},         {"871", "0"}, {"721", "2.4"}};
    for (const auto& [numero, valor] : casillas)
        casilla.execute({Ruc, Periodo, QLatin1String(numero), QLatin1String(valor)});

    db::PreparedStatement aduana(base, QStringLiteral(
        "INSERT INTO F0463DUA VALUES (6, ?, ?, '0463', ?, ?, ?, ?, '000000')"));
    for (int n = 0; n < Duas; ++n)
        aduana.execute({Ruc, Periodo, dua(n), QDate(2011, 1 + n % 12, 10), QDate(2011, 1 + n % 12, 12),
                        monto(500000 + n * 131)});

    base.execute(QStringLiteral("INSERT INTO F0463COMPRAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, "
                                "Num_correl, cNumero) SELECT 6, Doc_id_d, ?, '0463', Periodo, num_correl, '000000' "
                                "FROM COMP_VTA WHERE Doc_id_d = ? AND ind_accion = '3'"),
                 {Periodo, Ruc});
    db::PreparedStatement ventas(base, QStringLiteral(
        "SELECT Periodo, num_correl, tip_pago FROM COMP_VTA WHERE Doc_id_d = ? AND ind_accion <> '3' "
        "ORDER BY Periodo, num_correl"));
    db::PreparedStatement exporta(base, QStringLiteral(
        "INSERT INTO F0463EXPORTA (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Num_correl, "
        "Tip_Exportacion, Num_Dua, Mto_Fob_Fact, Mto_Fob_Parte, Por_Particip, Mto_Fob_fact_def, Tip_Cambio, cNumero) "
        "VALUES (6, ?, ?, '0463', ?, ?, ?, ?, ?, ?, ?, ?, '2.810', '000000')"));
    db::PreparedStatement paquete(base, QStringLiteral(
        "INSERT INTO F0463PAQTURISTI (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl, "
        "cod_tip_doc_d, cod_tip_doc_ref, num_serie_ref, num_doc_ref, mto_pagado_cdp, cod_forma_pag, "
        "val_factura_paq, cnt_paq_vendido, mto_cons_exp, cnt_noexporta, num_control) "
        "VALUES (?, ?, '0463', ?, ?, 6, '01', 'F001', ?, ?, '001', '1', 1, ?, 0, '000000')"));
    static const char* const tipos[] = {"01", "03", "06", "10", "01", "02", "04", "09", "12", "13"};
    int v = 0;
    for (ventas.start({Ruc}); ventas.next(); ++v) {
        const QString periodoCDP = ventas.value(0).toString();
        const qint32 correlativo = ventas.value(1).toInt();
        const bool factura = ventas.value(2).toString() == QLatin1String("01");
        QString tipo = QLatin1String(tipos[v % 10]);
        if (tipo == QLatin1String("13") && !factura)
            tipo = QStringLiteral("10");
        const qint64 centimos = 1000 + (qint64(v) * 7919) % 900000;
        const bool conFob = tipo == QLatin1String("01") || tipo == QLatin1String("02");
        const bool definitiva = tipo == QLatin1String("12");
        const bool conParte = tipo == QLatin1String("03") || tipo == QLatin1String("04");
        exporta.execute({Ruc, Periodo, periodoCDP, correlativo, tipo,
                         conFob || conParte || definitiva ? dua(v % Duas) : QString(),
                         conFob ? monto(centimos) : QString(), conParte ? monto(centimos / 2) : QString(),
                         conParte ? QStringLiteral("50.00") : QString(), definitiva ? monto(centimos) : QString()});
        if (tipo == QLatin1String("13"))
            paquete.execute({Ruc, Periodo, periodoCDP, correlativo, QString::number(100000 + v), monto(centimos),
                             monto(centimos)});
    }
    base.execute(QStringLiteral("INSERT INTO F0463RESUMEN1 (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, "
                                "Ctd_compras, Mto_compras_igv, Ctd_exporta, Mto_FOB_FACT, Mto_FOB_PARTE, Mto_BASE_IMP, "
                                "Ind_VistoBueno, Mto_Cons_Exp) VALUES (6, ?, ?, '0463', ?, 0, 0, 0, 0, 0, 0, '0', 0)"),
                 {Ruc, Periodo, Periodo});
}

// A database file of a year imported from files of `comprobantes` lines (by
// the program CREA_ANIO names) and its declaration,
// after the data-update program has brought the exporters' tables. Returns
// how many vouchers the import wrote.
inline int prepara(const QString& ruta, int comprobantes)
{
    QProcess anio;
    anio.start(QStringLiteral(CREA_ANIO), {ruta, QString::number(comprobantes)});
    if (!anio.waitForFinished(-1) || anio.exitStatus() != QProcess::NormalExit || anio.exitCode() != 0)
        qFatal("the year of vouchers could not be imported: %s", anio.readAllStandardError().constData());
    const int vouchers = anio.readAllStandardOutput().trimmed().toInt();
    // The update's boxes (tables already there, no list of submission
    // tables in this folder) are answered by default, unseen.
    struct Callado : medida::SinVentanas {
        ui::Answer messageBox(const ui::MessageBoxRequest& caja) override { return ui::defaultAnswer(caja); }
    } sinPreguntas;
    ui::Responder* anterior = ui::responder();
    ui::setResponder(&sinPreguntas);
    ContextoExp contexto;
    contexto.Conexion.open(ruta);
    Module1::Actualiza_Base(contexto);   // closes the connection
    ui::setResponder(anterior);
    contexto.Conexion.open(ruta);
    contexto.Conexion.begin();
    llenaDeclaracion(contexto.Conexion);
    contexto.Conexion.commit();
    contexto.Conexion.close();
    return vouchers;
}

// A measured sample: the database of a year imported from files of `lineas`
// lines with its declaration, and the statements sqlite3 runs on it.
struct Muestra {
    int lineas;
    QString base;
    QString sentencias;
    int vouchers = 0;   // as the import counted them
};

// The sample of `lineas` lines in `carpeta`, made by the benchmark's
// sub-command "prepara <database> <statements file> <lines>" in a process of
// its own: a child's peak memory counts from its parent's when it starts, so
// the measuring process must stay small.
inline Muestra muestra(const QDir& carpeta, int lineas, const char* sentencias)
{
    Muestra m{lineas, carpeta.filePath(QStringLiteral("jxw%1.db").arg(lineas)),
              carpeta.filePath(QStringLiteral("%1%2.sql").arg(QLatin1String(sentencias)).arg(lineas)), 0};
    medida::avance(QStringLiteral("preparing the sample of %1 lines").arg(lineas));
    medida::ejecutaSubcomando({QStringLiteral("prepara"), m.base, m.sentencias, QString::number(lineas)});
    db::Connection base;
    base.open(m.base);
    m.vouchers = base.scalar(QStringLiteral("SELECT count(*) FROM COMP_VTA")).toInt();
    return m;
}

// The benchmark's two samples, of 10 000 and 100 000 lines, in a folder of
// their own; `sentencias` names their statement files.
struct Muestras {
    explicit Muestras(const char* sentencias)
        : pequena(muestra(QDir(carpeta.path()), 10000, sentencias))
        , grande(muestra(QDir(carpeta.path()), 100000, sentencias))
    {
    }

    QTemporaryDir carpeta;
    Muestra pequena;
    Muestra grande;
};

// Runs the benchmark's sub-command and sqlite3's statements on both samples
// in fresh processes (turns of each, medians), prints them and the goals
// the exporters' benchmarks share at 100 000 lines: suite / sqlite3 <= 2,
// peak memory < 150 MB, ten times the lines at most 11 times the
// instructions, and the time growing at most 1.1 times as fast as sqlite3's.
// True when all are met.
inline bool mideContraSqlite(const QString& subcomando, const char* suite, const char* shell, const Muestra& pequena,
                             const Muestra& grande)
{
    const auto propio = [&subcomando](const Muestra& m) {
        return [m, subcomando] { return medida::ejecutaSubcomando({subcomando, m.base}); };
    };
    const auto crudo = [](const Muestra& m) {
        return [m] { return medida::ejecuta(QStringLiteral("sqlite3"), {m.base}, m.sentencias); };
    };
    const std::vector<medida::Consumo> r =
        medida::medianas({propio(pequena), crudo(pequena), propio(grande), crudo(grande)});

    std::printf("  %d and %d vouchers, imported from files of %d and %d lines\n", pequena.vouchers, grande.vouchers,
                pequena.lineas, grande.lineas);
    const Muestra* muestras[] = {&pequena, &pequena, &grande, &grande};
    for (int i = 0; i < 4; ++i) {
        const QString que = QStringLiteral("%1, %2 lines").arg(QLatin1String(i % 2 == 0 ? suite : shell)).arg(muestras[i]->lineas);
        medida::detalla(qPrintable(que), r[std::size_t(i)]);
    }
    const std::vector<double> instrucciones =
        medida::instrucciones({propio(pequena), crudo(pequena), propio(grande)});
    const medida::DosTamanos tamanos{r[0], r[1], r[2], r[3], instrucciones.at(0), instrucciones.at(2)};
    return medida::informaAnio("suite / sqlite3", tamanos, instrucciones.at(1), 2);
}

// The measuring run of an exporters' benchmark: its title, both samples
// (their statements named by the sub-command) against sqlite3, the
// benchmark's own goals from `propias` when it has any, and no box shown
// throughout. The program's exit status: 0 when every goal is met.
inline int mideMuestras(const char* subcomando, const char* titulo, const char* suite, const char* shell,
                        const std::function<bool(const Muestras&)>& propias = {})
{
    medida::SinVentanas sinVentanas;
    ui::setResponder(&sinVentanas);
    const Muestras muestras(subcomando);
    std::printf("%s\n", titulo);
    bool todas = mideContraSqlite(QLatin1String(subcomando), suite, shell, muestras.pequena, muestras.grande);
    if (propias)
        todas &= propias(muestras);
    todas &= medida::informa("boxes shown", sinVentanas.cajas, "", "0", sinVentanas.cajas == 0);
    ui::setResponder(nullptr);
    return todas ? 0 : 1;
}

} // namespace declaracion463
