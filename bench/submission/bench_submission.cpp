// The submission preparation of a declaration whose service-export table
// holds 400 000 rows, as the user waits for it: the table file written from
// the database with every row marked and given its new check code, zipped
// and encrypted, the control file, the proof text, the final archive and its
// digest, in a fresh process. Compared with the raw tools doing the same
// required work on the same rows: one sqlite3 session on a copy of the
// database, in one transaction, confirming the earlier marks, summing the
// check codes, writing the rows to a text file and marking them with a
// constant code (the tools cannot work the codes out); then zip and openssl
// enc packing the file, zip building the final archive and sha1sum
// digesting it. Goals: preparation / tools doing the same work <= 1.2, in
// processor time and in instructions (counted on a tenth of the rows: costs
// grow in a straight line, and cachegrind runs some fifty times slower);
// peak memory < 100 MB. The tools writing the rows without the confirmation,
// the sum and the marking are measured for the record. Exits 1 when a goal
// is missed.
//
//   bench_submission                 measures and reports
//   bench_submission prepara <dir>   one preparation in the installation <dir>
//   bench_submission instala <dir>   makes that installation, for a profiler

#include "Constancia.h"
#include "ContextoPakrun.h"
#include "Installer.h"
#include "Medida.h"
#include "PrepararEnvio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const ModPreparaEnvio::Declaracion Decl{QStringLiteral("0463"), QStringLiteral("202311"), QStringLiteral("06"),
                                        QStringLiteral("20512345671"), QStringLiteral("0")};
constexpr int Filas = 400000;
constexpr int FilasContadas = 40000;
const QString Tabla = QStringLiteral("F0463SERVICIO");
// The rows the declaration sends.
const QString Enviadas = QStringLiteral("Tip_doc_d = 6 AND Doc_id_d = '20512345671' AND Periodo = '202311' "
                                        "AND Formulario = '0463' AND Envio <> 1");
const QString Seleccion = QStringLiteral("SELECT * FROM F0463SERVICIO WHERE ") + Enviadas;

// `filas` service exports of one declarant's month with their sending
// marks, as a register of a large exporter holds them; a few rows of
// another declarant are not sent.
void llenaBase(const QString& base, int filas)
{
    medida::avance(QStringLiteral("filling a declaration of %1 rows").arg(filas));
    install::createDatabase(base);
    db::Connection conexion;
    conexion.open(base);
    conexion.execute(QStringLiteral(
        "CREATE TABLE F0463SERVICIO (Tip_doc_d SHORT NOT NULL, Doc_id_d TEXT(11) COLLATE NOCASE NOT NULL, "
        "Periodo TEXT(6) COLLATE NOCASE NOT NULL, Formulario TEXT(4) COLLATE NOCASE NOT NULL, "
        "PeriodoCDP TEXT(6) COLLATE NOCASE NOT NULL, Num_correl LONG NOT NULL, cod_det_serv TEXT(2) COLLATE NOCASE, "
        "cod_pais TEXT(2) COLLATE NOCASE, nom_nodom TEXT(100) COLLATE NOCASE, mto_pagado CURRENCY, "
        "cod_forma_pag TEXT(3) COLLATE NOCASE, num_operacion TEXT(30) COLLATE NOCASE, cod_banco TEXT(2) COLLATE NOCASE, "
        "fec_pago DATETIME, Envio SHORT, Fec_Envio DATETIME, cNumero TEXT(6) COLLATE NOCASE, "
        "PRIMARY KEY (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Num_correl))"));
    // The staging copies that the data-update program makes, with their
    // sources' columns.
    for (const char* origen : {"COMP_VTA", "PROVEEDOR"}) {
        const QString definicion = conexion.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                                   {QLatin1String(origen)}).toString();
        conexion.execute(QString(definicion).replace(QLatin1String(origen), QLatin1String(origen) + QLatin1Char('1')));
    }
    conexion.begin();
    conexion.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO F0463SERVICIO SELECT 6, CASE WHEN i % 100 = 0 THEN '20999999999' ELSE '20512345671' END, "
        "'202311', '0463', '2023' || printf('%02d', 1 + i % 11), i, printf('%02d', i % 17), "
        "substr('USCLDEBRFRGBCNJPMXES', 1 + 2 * (i % 10), 2), 'CLIENTE ' || (i * 7919 % 5000) || ' LLC', "
        "(i * 104729 % 10000000) / 100.0, '00' || (1 + i % 3), 'OP' || (i * 31), printf('%02d', i % 9), "
        "'2023-11-' || printf('%02d', 1 + i % 28), 0, NULL, printf('%06d', i * 37 % 1000000) FROM n"),
        {filas});
    conexion.execute(QStringLiteral("INSERT INTO ENVIO_T (Formulario, Tabla_O, Tabla_D, Tabla_Ext, Indice, Obliga, "
                                    "C_Tip_Doc_d, C_Doc_Id_d, C_Formulario, C_Periodo, C_Estado, C_Envio, C_Semana) "
                                    "VALUES ('0463', ?, 'T9031SERVICIO', 'SRV', 6, 1, 1, 1, 1, 1, 0, 1, 0)"),
                     {Tabla});
    conexion.execute(QStringLiteral("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado) "
                                    "VALUES (6, ?, '202311', '0463', 0, 0)"),
                     {Decl.ruc});
    conexion.execute(QStringLiteral("INSERT INTO DET (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Casilla, "
                                    "I_VALOR) VALUES (6, ?, '202311', '0463', 0, '721', '2.5')"),
                     {Decl.ruc});
    conexion.commit();
}

// A stand-in for the proof program: it writes its text where the real one
// does, and nothing else.
void constancia(const QString& sistema)
{
    const QString programa = sistema + Constancia::Programa;
    QDir().mkpath(QFileInfo(programa).path());
    QFile guion(programa);
    if (!guion.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(programa));
    guion.write("#!/bin/sh\na=\"$1\"\nbase=0463$(printf '%s' \"$a\" | cut -c22-27)$(printf '%s' \"$a\" | cut -c28-36)\n"
                "printf 'CONSTANCIA\\r\\n' > \"" + sistema.toUtf8() + "TMP/$base.txt\"\n");
    guion.close();
    guion.setPermissions(guion.permissions() | QFileDevice::ExeOwner);
}

// One installation ready for a preparation: the filled database copied from
// the master, empty work and target folders, the proof program.
void preparaInstalacion(const QString& maestra, const QString& sistema)
{
    QDir(sistema).removeRecursively();
    for (const char* carpeta : {"TMP", "ENVIOS"})
        QDir().mkpath(sistema + QLatin1String(carpeta));
    if (!QFile::copy(maestra, sistema + QStringLiteral("jxw.db")))
        qFatal("cannot copy the database");
    constancia(sistema);
}

int prepara(const QString& sistema)
{
    medida::SinVentanas sinVentanas(QStringLiteral("A continuación se generará el Resumen de Envio.\r\n"
                                                   "Puede ver el reporte generado desde el Administrador de Reportes.\r\n"));
    ui::setResponder(&sinVentanas);
    ContextoPakrun contexto;
    contexto.Conexion.open(sistema + QStringLiteral("jxw.db"));
    contexto.RutaSistema = sistema;
    contexto.RutaTemporal = sistema + QStringLiteral("TMP/");
    contexto.VersionControl = QStringLiteral("2.0");
    const bool hecho = ModPreparaEnvio::PrepararEnvio(contexto, {Decl}, sistema + QStringLiteral("ENVIOS/"));
    ui::setResponder(nullptr);
    return hecho && sinVentanas.cajas == 0 ? 0 : 1;
}

// The raw tools' side, one shell that waits for each in turn: `sesion`
// writes the table file from the database, then the tools pack it.
QString guionHerramientas(const QString& carpeta, const QString& sesion)
{
    const QString claveHex = QString::fromLatin1(ModPreparaEnvio::Clave_Declaracion(Decl).toLatin1().toHex());
    return QStringLiteral("set -e; cd '%1'; rm -f *; %2; "
                          "zip -q -3 0463202311_SRV.ZIP 0463202311.SRV; rm 0463202311.SRV; "
                          "openssl enc -aes-256-cbc -K %3 -iv 00000000000000000000000000000000 "
                          "-in 0463202311_SRV.ZIP -out 0463202311.SRV; rm 0463202311_SRV.ZIP; "
                          "zip -q -3 final.zip 0463202311.SRV; sha1sum final.zip")
        .arg(carpeta, sesion, claveHex);
}

// sqlite3 writing the rows, and nothing else.
QString sesionSoloFilas(const QString& base)
{
    return QStringLiteral("sqlite3 '%1' '.mode list' '.separator | \"\\r\\n\"' '.output 0463202311.SRV' \"%2\"")
        .arg(base, Seleccion);
}

// sqlite3 doing what the preparation must do to the database, in one
// transaction: the earlier marks confirmed, the check codes summed, the
// rows written and marked as sent.
QString sesionCompleta(const QString& base, const QString& guion)
{
    QFile archivo(guion);
    if (!archivo.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(guion));
    archivo.write(QStringLiteral(
                      ".bail on\n.mode list\nBEGIN;\n"
                      "UPDATE F0463SERVICIO SET Envio = 1, cNumero = '000000' "
                      "WHERE Envio = 9 AND Tip_doc_d = 6 AND Doc_id_d = '20512345671';\n"
                      "SELECT coalesce(sum(CAST(cNumero AS INTEGER)), 0) FROM F0463SERVICIO NOT INDEXED WHERE %1;\n"
                      ".separator | \"\\r\\n\"\n.output 0463202311.SRV\n%2;\n.output stdout\n"
                      "UPDATE F0463SERVICIO SET Envio = 1, Fec_Envio = '2023-12-01 10:00:00', cNumero = '000000' "
                      "WHERE %1;\nCOMMIT;\n")
                      .arg(Enviadas, Seleccion)
                      .toUtf8());
    return QStringLiteral("sqlite3 '%1' < '%2'").arg(base, guion);
}

// An installation left in `carpeta` for a run under a profiler, with its
// master database beside it.
int instala(const QString& carpeta)
{
    const QString raiz = QDir(carpeta).absolutePath() + QLatin1Char('/');
    QDir().mkpath(raiz);
    const QString maestra = raiz + QStringLiteral("maestra.db");
    QFile::remove(maestra);
    llenaBase(maestra, Filas);
    preparaInstalacion(maestra, raiz + QStringLiteral("instalacion/"));
    return 0;
}

// A declaration of `filas` rows and the runs measured on it: the
// preparation, the tools doing the same work, the tools writing the rows
// only.
class Muestra {
public:
    explicit Muestra(int filas)
    {
        QDir().mkpath(herramientas_);
        llenaBase(maestra_, filas);
    }

    std::vector<std::function<medida::Consumo()>> lados() const
    {
        const QString mismoTrabajo =
            guionHerramientas(herramientas_, sesionCompleta(copia_, raiz_.filePath(QStringLiteral("sesion.sql"))));
        const QString soloFilas = guionHerramientas(herramientas_, sesionSoloFilas(maestra_));
        const QString maestra = maestra_;
        const QString sistema = raiz_.filePath(QStringLiteral("instalacion")) + QLatin1Char('/');
        const QString copia = copia_;
        return {
            [maestra, sistema] {
                preparaInstalacion(maestra, sistema);
                return medida::ejecutaSubcomando({QStringLiteral("prepara"), sistema});
            },
            [maestra, copia, mismoTrabajo] {
                QFile::remove(copia);
                if (!QFile::copy(maestra, copia))
                    qFatal("cannot copy the database");
                return medida::ejecuta(QStringLiteral("sh"), {QStringLiteral("-c"), mismoTrabajo});
            },
            [soloFilas] { return medida::ejecuta(QStringLiteral("sh"), {QStringLiteral("-c"), soloFilas}); },
        };
    }

private:
    QTemporaryDir raiz_;
    QString maestra_ = raiz_.filePath(QStringLiteral("maestra.db"));
    QString copia_ = raiz_.filePath(QStringLiteral("copia.db"));
    QString herramientas_ = raiz_.filePath(QStringLiteral("herramientas"));
};

int mide()
{
    bool todas = true;
    {
        const Muestra cronometrada(Filas);
        const std::vector<medida::Consumo> medidas = medida::medianas(cronometrada.lados());
        const medida::Consumo& propia = medidas[0];
        const medida::Consumo& crudas = medidas[1];
        const medida::Consumo& soloEscritura = medidas[2];

        std::printf("bench_submission: preparation of a declaration of %d rows (%d sent)\n", Filas, Filas - Filas / 100);
        medida::detalla("preparation (files, packing, digest)", propia);
        medida::detalla("tools, same work (confirm, sum, write, mark)", crudas);
        medida::detalla("tools, rows written only", soloEscritura);
        const double proporcion = medida::proporcion(propia, crudas);
        todas &= medida::informaTiempo("preparation / tools doing the same work", proporcion, "", "<= 1.2",
                                       proporcion <= 1.2);
        medida::anota("preparation / tools writing the rows only", medida::proporcion(propia, soloEscritura), "");
        todas &= medida::informa("preparation peak memory", propia.memoriaMB, "MB", "< 100", propia.memoriaMB < 100);
    }
    const Muestra contada(FilasContadas);
    const std::vector<std::function<medida::Consumo()>> lados = contada.lados();
    const std::vector<double> instrucciones = medida::instrucciones({lados[0], lados[1]});
    const QByteArray meta = "preparation / tools, instructions (" + QByteArray::number(FilasContadas) + " rows)";
    todas &= medida::informaInstrucciones(meta.constData(), instrucciones[0], instrucciones[1], 1.2);
    return todas ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The preparer is a window program (its wait pointer, its boxes); here
    // it runs with no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() == 3 && argumentos[1] == QLatin1String("prepara"))
        return prepara(argumentos[2]);
    if (argumentos.size() == 3 && argumentos[1] == QLatin1String("instala"))
        return instala(argumentos[2]);
    return mide();
}
