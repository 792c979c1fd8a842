// What a submission run changes besides its files: the declaration's state,
// the sending marks, the staging copies, the control totals, the CONTROL
// rows and the encrypted control file.

#include "CheckCode.h"
#include "Main000Control.h"
#include "ModPreparaEnvio.h"
#include "PreparaEnvioTest.h"
#include "TrabajoEnvio.h"
#include "archive/Archive.h"
#include "clock/Clock.h"
#include "crypto/FileCipher.h"
#include "db/DbError.h"
#include "text/Ansi.h"

#include <QDir>
#include <array>
#include <functional>
#include <vector>
#include <QFile>
#include <QTemporaryDir>

namespace {

// ---- Names and lines ----

TEST_F(PreparaEnvio, BasesDeNombre)
{
    // Each case pairs a declaration with the short and the long name built from the code 1234567X.
    struct Caso {
        Declaracion d;
        const char* corta;
        const char* larga;
    };
    // Traced: decl() gives form 0463, period 202311 and fifth field 0, so the short name is
    // 0463202311 and the long one adds 0 and the code. The annual period 2024 with blanks trims to
    // 2024 and gains 00. Form 621 is padded to 0621, and with a fifth field of 2 the short name
    // already carries that field and the code, so both names match.
    const Caso casos[] = {
        {decl(), "0463202311", "046320231101234567X"},
        {decl("2024  "), "0463202400", "046320240001234567X"},
        {{s("621"), s("202311"), s("06"), Ruc, s("2")}, "062120231121234567X", "062120231121234567X"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(ModPreparaEnvio::Base_Corta(caso.d, s("1234567X")), s(caso.corta)) << caso.corta;
        EXPECT_EQ(ModPreparaEnvio::Base_Larga(caso.d, s("1234567X")), s(caso.larga)) << caso.larga;
    }
    // Only the trailing blanks go; the trimmed annual period is what both names use.
    EXPECT_EQ(ModPreparaEnvio::Periodo_Sin_Blancos(s("2024  ")), s("2024"));
}

TEST_F(PreparaEnvio, LineaDeCadaTipoDeColumna)
{
    // One column for each engine type, plus nada to compare NULL with an empty text.
    sql(s("CREATE TABLE TIPOS (b BYTE, e SHORT, l LONG, m CURRENCY, f SINGLE, d DOUBLE, t TEXT(20), "
          "fecha DATETIME, si YESNO, nada TEXT(5))"));
    sql(s("INSERT INTO TIPOS VALUES (6, -3, 2147483647, 1234.5, 0.5, 1234.25, '  A B  ', '2023-11-05 13:45:00', 1, NULL)"));
    sql(s("INSERT INTO TIPOS VALUES (0, 0, 0, 0, 0, 0, '   ', '2024-01-31', 0, '')"));
    // Each cell is followed by a bar. Traced: the single 0.5 loses its leading zero, the text is
    // trimmed on both sides, the date keeps only yyyymmdd, the yes/no cell is blank whether it
    // holds 1 or 0, and NULL and an empty text both give nothing.
    EXPECT_EQ(volcado(s("TIPOS")), (QStringList{s("6|-3|2147483647|1234.5|.5|1234.25|A B|20231105|||"),
                                                s("0|0|0|0|0|0||20240131|||")}));

    // A money cell that is no amount is never written, as 0 or otherwise.
    for (const char* importe : {"'1,250.50'", "1e16"}) {
        // A text with a thousands comma, and then the float 1e16, each go into the money column of
        // the second row.
        sql(s("UPDATE TIPOS SET m = %1 WHERE b = 0").arg(QLatin1String(importe)));
        try {
            volcado(s("TIPOS"));
            // Reaching this line means a line was produced for a bad amount.
            ADD_FAILURE() << importe;
        } catch (const db::DbError& error) {
            // The message names both the column and the table, so the failing cell can be found.
            EXPECT_TRUE(error.description().contains(s("de la columna m de la tabla TIPOS"))) << importe;
        }
    }
}

// The walk reads each row once for its line and its new code; whatever a
// cell holds, both must come out as Linea_Envio and Genera_cNumero give them
// on the row read as a record set, failures included.
TEST_F(PreparaEnvio, LineaYCodigoDeUnaSolaLecturaComoPorRegistro)
{
    // The last three columns are the marking columns that the Marcado values and the new code go
    // into.
    sql(s("CREATE TABLE RARAS (Doc TEXT(25), Num LONG, Monto CURRENCY, Simple SINGLE, Doble DOUBLE, Fecha DATETIME, "
          "Texto TEXT(30), Nota MEMO, Cifra DECIMAL(10,2), Si YESNO, Octeto BYTE, Envio SHORT, Fec_Envio DATETIME, "
          "cNumero TEXT(6))"));
    // Cualquiera has no declared type, so it keeps whatever each insert gives it.
    sql(s("CREATE TABLE SINTIPO (Doc TEXT(11), Cualquiera, Envio SHORT, Fec_Envio DATETIME, cNumero TEXT(6))"));
    // There is no Envio or Fec_Envio here, so the marks have no column of their own to land in.
    sql(s("CREATE TABLE SINMARCA (Doc TEXT(11), Texto TEXT(5), cNumero TEXT(6))"));
    // A row of usual values, then one row for each odd value of a column.
    const QStringList base = {s("'20512345671'"), s("7"),    s("1234.5"), s("0.5"),  s("1234.25"),
                              s("'2023-11-05'"),  s("'  A B  '"), s("'nota'"), s("12.5"), s("1"),
                              s("6"),             s("0"),    s("NULL"),   s("'000001'")};
    struct Rareza {
        int columna;
        std::vector<const char*> valores;
    };
    // Each entry names a column by its place in base (0 is Doc, 13 is cNumero) and the literals
    // put there in turn, one row for each literal: texts with odd characters, numbers too large
    // for their type, blobs and NULLs.
    const Rareza rarezas[] = {
        {0, {"'  Ñandú  '", "'123456789012345678901'", "'12.5'", "'٣'", "'-3'", "''", "NULL", "'1e3'", "x'41'",
             "'café € Ž 中 😀'", "char(129) || 'x'", "' 20512345671'", "'１２３'", "'12' || char(160)"}},
        {1, {"2.5", "3000000000", "1e19", "'x12'", "'7'", "NULL", "x'00'"}},
        {2, {"0.0001", "'12.50'", "-0.5", "922337203685477", "'1,250.50'", "1e16", "0", "NULL", "1", "-3", "100",
             "0.1234", "-1047.2901", "'-0.05'", "-922337203685477"}},
        {3, {"3.4e38", "'y'", "-1e-7", "1", "NULL"}},
        {4, {"1e300", "'z'", "123456789.123456789", "NULL"}},
        {5, {"'2023-11-05 13:45:00'", "'05/11/2023'", "'2023-11-05T10:00:00'", "' 2023-11-05 '", "'0999-01-02'",
             "45000", "x'00'", "NULL", "'2023-11-05 00:00:00'", "'mañana'"}},
        {6, {"'café € Ž 中 😀'", "char(9) || 'a' || char(10)", "''", "'   '", "'tab' || char(9)", "x'41'", "NULL", "42"}},
        {7, {"char(129) || 'x'", "''", "x'41'", "1"}},
        {8, {"'c'", "'1.5'", "NULL", "1"}},
        {9, {"'no'", "2", "NULL"}},
        {10, {"255", "'b'", "300", "NULL"}},
        {11, {"'9'", "4", "NULL"}},
        {12, {"'2026-01-02 03:04:05'", "45000", "'31/12/2023'", "NULL"}},
        {13, {"NULL", "''", "'viejo'"}},
    };
    // The base row comes first, as rowid 1.
    sql(s("INSERT INTO RARAS VALUES (") + base.join(s(", ")) + s(")"));
    for (const Rareza& rareza : rarezas) {
        for (const char* valor : rareza.valores) {
            QStringList fila = base;
            fila[rareza.columna] = s(valor);
            sql(s("INSERT INTO RARAS VALUES (") + fila.join(s(", ")) + s(")"));
        }
    }
    sql(s("INSERT INTO SINTIPO VALUES ('20512345671', 'x', 0, NULL, NULL), ('1', 2.5, 1, '2023-11-05', NULL), "
          "('2', NULL, 1, NULL, NULL)"));
    sql(s("INSERT INTO SINMARCA VALUES ('20512345671', 'a', NULL)"));

    // What the row gives, or how it fails.
    const auto resultado = [](const std::function<std::pair<QByteArray, QString>()>& lee) {
        try {
            const auto [linea, codigo] = lee();
            return QString::fromLatin1(linea.toHex()) + QLatin1Char(' ') + codigo;
        } catch (const db::DbError& error) {
            return s("error %1 %2").arg(error.number()).arg(error.description());
        }
    };
    db::Connection& conexion = contexto.Conexion;
    const QDateTime marcaFecha(QDate(2026, 12, 12), QTime(10, 20, 30));
    // The same marks are applied on both sides before the code is computed: inside Marcado for the
    // walk, and by setValue on the record set for the reference.
    const ModPreparaEnvio::Marcado::Valores marcas{{s("Envio"), 9}, {s("Fec_Envio"), marcaFecha}};
    struct Caso {
        const char* tabla;
        int indice;
        bool conCodigo;
    };
    // Indexes run past both ends of the columns (-1, 14, 15), and the false cases build no code,
    // so a bad index must fail, or not fail, the same way on both sides.
    const Caso casos[] = {{"RARAS", 0, true},  {"RARAS", 2, true},   {"RARAS", 6, true},   {"RARAS", 13, true},
                          {"RARAS", 14, true}, {"RARAS", 15, true},  {"RARAS", -1, true},  {"RARAS", 3, false},
                          {"SINTIPO", 2, true}, {"SINMARCA", 1, true}, {"SINMARCA", 1, false}};
    for (const Caso& caso : casos) {
        const QString tabla = s(caso.tabla);
        const ModPreparaEnvio::Marcado marcado{caso.indice, marcas};
        // One reader per table, reused for every row the walk hands over.
        ModPreparaEnvio::LineaYCodigo lector(conexion, tabla, caso.conCodigo ? &marcado : nullptr);
        int leidas = 0;
        // An empty filter walks every row, passing the cursor and the rowid used to read the same
        // row again.
        ModPreparaEnvio::Recorre_Tabla(
            conexion, tabla, {},
            [&](const db::Cursor& fila, qint64 id) {
                ++leidas;
                const QString directo = resultado([&] {
                    QByteArray linea;
                    const QString codigo = lector.lee(fila, &linea);
                    return std::make_pair(linea, codigo);
                });
                const QString porRegistro = resultado([&] {
                    db::Recordset r = conexion.query(s("SELECT * FROM ") + tabla + s(" WHERE rowid = ?"), {id});
                    // The reference line is encoded the same way with CRLF added, so the reader's
                    // bytes must carry the line end too.
                    const QByteArray linea = ansi::encode(ModPreparaEnvio::Linea_Envio(r, tabla) + s("\r\n"));
                    // With no Marcado the reader gives an empty code, and the reference matches
                    // that.
                    if (!caso.conCodigo)
                        return std::make_pair(linea, QString());
                    for (const auto& [nombre, valor] : marcas)
                        r.setValue(nombre, valor);
                    return std::make_pair(linea, ModFuncionesGenerales::Genera_cNumero(r, caso.indice));
                });
                EXPECT_EQ(directo.toStdString(), porRegistro.toStdString())
                    << caso.tabla << " k=" << caso.indice << " row " << id;
            },
            [] {});
        // Guards against a walk that visits nothing and so compares nothing.
        EXPECT_GT(leidas, 0) << caso.tabla;
    }
}

// ---- Declaration state ----

TEST_F(PreparaEnvio, EstadoDeLaCabeceraConSuCodigo)
{
    const QString fila = s("SELECT * FROM CAB WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND Periodo = '202311'");
    // Runs once with CAB listed in ENVIO_T at index 5, and once with it missing, where the code
    // falls back to index 4.
    for (const bool conFilaCab : {true, false}) {
        SCOPED_TRACE(conFilaCab ? "CAB en ENVIO_T" : "sin CAB en ENVIO_T");
        sql(s("DELETE FROM CAB"));
        sql(s("DELETE FROM ENVIO_T"));
        const int k = conFilaCab ? 5 : 4;
        if (conFilaCab)
            envio("CAB", "T5101CAB", "CAB", 5, {1, 1, 1, 1, 0, 0, 1});
        // Both periods get a declaration row; only 202311 matches decl().
        declaracion(6, "20512345671", "202311", 0);
        declaracion(6, "20512345671", "202310", 0);

        // Sets Estado to 1 and Fec_Env to the fixture's fixed clock time, then recomputes cNumero
        // over the updated row.
        ModPreparaEnvio::ActualizaEstadoCabecera(contexto, decl());
        EXPECT_EQ(valor(fila + s(" AND Estado = 1 AND Fec_Env = '2026-12-12 10:20:30'"), {Ruc}).isNull(), false);
        const QString marcado = valor(s("SELECT cNumero FROM CAB WHERE Periodo = '202311'")).toString();
        EXPECT_EQ(marcado, codigo(fila, {Ruc}, k));
        // Indexes 4 and 5 give different codes on this row, so matching k is a real check.
        EXPECT_NE(codigo(fila, {Ruc}, 4), codigo(fila, {Ruc}, 5));

        // Reset puts Estado back to 0, clears Fec_Env and recomputes the code over the reset row,
        // so the code differs from the marked one.
        ModPreparaEnvio::ResetEstadoCabecera(contexto, decl());
        EXPECT_EQ(valor(s("SELECT Estado FROM CAB WHERE Periodo = '202311'")).toInt(), 0);
        EXPECT_TRUE(valor(s("SELECT Fec_Env FROM CAB WHERE Periodo = '202311'")).isNull());
        const QString repuesto = valor(s("SELECT cNumero FROM CAB WHERE Periodo = '202311'")).toString();
        EXPECT_EQ(repuesto, codigo(fila, {Ruc}, k));
        EXPECT_NE(repuesto, marcado);
        // The other period was never touched.
        EXPECT_TRUE(valor(s("SELECT cNumero FROM CAB WHERE Periodo = '202310'")).isNull());
    }
}

TEST_F(PreparaEnvio, SinCabeceraNadaCambia)
{
    // Neither a fifth field of 1 nor the period 202312 matches the only CAB row, so none of the
    // three calls may change a cell.
    declaracion(6, "20512345671", "202311", 0);
    const QStringList antes = volcado(s("CAB"));
    ModPreparaEnvio::ActualizaEstadoCabecera(contexto, decl("202311", "1"));
    ModPreparaEnvio::ActualizaEstadoCabecera(contexto, decl("202312"));
    ModPreparaEnvio::ResetEstadoCabecera(contexto, decl("202312"));
    EXPECT_EQ(volcado(s("CAB")), antes);
}

TEST_F(PreparaEnvio, ElRetornoTomaSuPropiaSemana)
{
    sql(s("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado, Fec_Env) "
          "VALUES (6, ?, '202311', '0463', 2, 1, '2026-01-01 00:00:00')"),
        {Ruc});
    sql(s("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado, Fec_Env) "
          "VALUES (6, ?, '202311', '0463', 1, 1, '2026-01-01 00:00:00')"),
        {Ruc});
    // A fifth field of 1 picks only the row with Semana 1; the row with Semana 2 keeps Estado 1.
    ModPreparaEnvio::ResetEstadoCabecera(contexto, decl("202311", "1"));
    EXPECT_EQ(valor(s("SELECT Estado FROM CAB WHERE Semana = 2")).toInt(), 1);
    EXPECT_EQ(valor(s("SELECT Estado FROM CAB WHERE Semana = 1")).toInt(), 0);
}

// ---- Sending marks ----

TEST_F(PreparaEnvio, MarcasNueveDelDeclaranteSeConfirman)
{
    sql(s("CREATE TABLE MARCAS (Tip_doc_d SHORT, Doc_id_d TEXT(11), Periodo TEXT(6), Envio SHORT, "
          "Fec_Envio DATETIME, cNumero TEXT(6))"));
    // Every row starts with an old code, so untouched rows can be told apart.
    const auto fila = [this](const char* ruc, const char* periodo, int envio) {
        sql(s("INSERT INTO MARCAS VALUES (6, ?, ?, ?, '2026-01-02 03:04:05', 'viejo')"), {s(ruc), s(periodo), envio});
    };
    fila("20512345671", "202309", 9);
    fila("20512345671", "202311", 9);
    fila("20512345671", "202311", 0);
    fila("20999999999", "202311", 9);

    // Traced: this declarant's two rows with Envio 9, in 202309 and 202311, become 1 with a new
    // index-3 code even though the declaration's period is 202312. The declarant's row with Envio
    // 0 and the other declarant's row with 9 keep their old code.
    ModPreparaEnvio::ActualizaEstadoEnvio(contexto, decl("202312"), s("MARCAS"), 3);

    const db::Recordset r = contexto.Conexion.query(s("SELECT Envio, cNumero FROM MARCAS ORDER BY rowid"));
    const QString consulta = s("SELECT * FROM MARCAS WHERE rowid = ?");
    EXPECT_EQ(r.valueAt(0, 0).toInt(), 1);
    // Each code is computed over its row as it is after the update.
    EXPECT_EQ(r.valueAt(0, 1).toString(), codigo(consulta, {1}, 3));
    EXPECT_EQ(r.valueAt(1, 0).toInt(), 1);
    EXPECT_EQ(r.valueAt(1, 1).toString(), codigo(consulta, {2}, 3));
    EXPECT_EQ(r.valueAt(2, 0).toInt(), 0);
    EXPECT_EQ(r.valueAt(2, 1).toString(), s("viejo"));
    EXPECT_EQ(r.valueAt(3, 0).toInt(), 9);
    EXPECT_EQ(r.valueAt(3, 1).toString(), s("viejo"));
}

// A batch's marks go to the rows the walk noted and no other: a row the
// filter selects among them that was not noted fails the batch untouched.
TEST_F(PreparaEnvio, LasMarcasDeUnTramoVanSoloASusFilasAnotadas)
{
    sql(s("CREATE TABLE MARCAS (Doc_id_d TEXT(11), Envio SHORT, cNumero TEXT(6))"));
    for (const char* ruc : {"20512345671", "20999999999", "20512345671", "20512345671"})
        sql(s("INSERT INTO MARCAS VALUES (?, 0, 'viejo')"), {s(ruc)});
    // The filter selects rows 1, 3 and 4; row 2 belongs to another declarant.
    const SentenciaSQL propias{s("Doc_id_d = ?"), {s("20512345671")}};
    const auto marcas = [&] {
        db::Recordset r = contexto.Conexion.query(s("SELECT Envio || cNumero FROM MARCAS ORDER BY rowid"));
        QStringList lista;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            lista << r.text(0);
        return lista;
    };

    {
        // The braces end this batch before the table is read.
        ModPreparaEnvio::MarcasPorTramo tramo(contexto.Conexion, s("MARCAS"), propias, {{s("Envio"), 9}});
        tramo.anota(1, s("uno"));
        tramo.anota(3, s("tres"));
        // Rows 1 and 3 were noted and row 4 lies past the last noted one, so the write goes
        // through and rows 2 and 4 are not touched.
        tramo.graba();
    }
    EXPECT_EQ(marcas(), QStringList({s("9uno"), s("0viejo"), s("9tres"), s("0viejo")}));

    ModPreparaEnvio::MarcasPorTramo saltada(contexto.Conexion, s("MARCAS"), propias, {{s("Envio"), 1}});
    saltada.anota(1, s("otro"));
    // Row 3 lies between the noted rows 1 and 4 and matches the filter, but it was not noted, so
    // this batch must fail.
    saltada.anota(4, s("cuatro"));
    try {
        saltada.graba();
        ADD_FAILURE() << "row 3 was marked without being noted";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), ModPreparaEnvio::ErrorDatosCambiados);
    }
    // The failed batch wrote nothing: row 1 still holds 9uno, not 1otro.
    EXPECT_EQ(marcas(), QStringList({s("9uno"), s("0viejo"), s("9tres"), s("0viejo")}));
}

TEST_F(PreparaEnvio, TablaDesconocidaEsUnError)
{
    try {
        // A name that is not an existing table ends in TableNotFound, whatever the name holds, and
        // the table named inside it survives.
        ModPreparaEnvio::ActualizaEstadoEnvio(contexto, decl(), s("MARCAS\"; DROP TABLE CAB; --"), 3);
        FAIL() << "sin error";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::DbError::TableNotFound);
    }
    EXPECT_TRUE(contexto.Conexion.hasTable(s("CAB")));
}

// ---- Staging ----

class Preparacion : public PreparaEnvio {
protected:
    Preparacion()
    {
        // Two purchases from one supplier, one export credit note, and a
        // purchase of another period that the declaration does not list.
        comprobante("202311", 1, "3", "01", "0001", "00000000000000000101", "02", "6", "20100070970");
        comprobante("202311", 2, "3", "01", "0001", "00000000000000000102", "02", "6", "20100070970");
        comprobante("202310", 7, "4", "07", "F001", "00000000000000000055", "02", "0", "EXT0001");
        comprobante("202311", 9, "3", "01", "0002", "00000000000000000200", "02", "6", "20600000001");
        for (const auto& [periodo, correl] : {std::pair{"202311", 1}, {"202311", 2}, {"202310", 7}, {"202311", 9}})
            sql(s("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, num_destino, "
                  "tip_moneda, mto_venta) VALUES (6, ?, ?, ?, '01', '01', '1', '100.00')"),
                {Ruc, s(periodo), correl});
        // A second amount for correlative 1 makes four rows for the declaration: 1, 1, 2 and 7.
        sql(s("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, num_destino, "
              "tip_moneda, mto_venta) VALUES (6, ?, '202311', 1, '02', '01', '1', '50.00')"),
            {Ruc});
        // There is no payment row for 7, so only 1 and 2 are staged.
        for (const auto& [periodo, correl] : {std::pair{"202311", 1}, {"202311", 2}, {"202311", 9}})
            sql(s("INSERT INTO FORMA_PAGO (Tip_doc_d, Doc_id_d, Periodo, Num_correl, Num_corr_pago, Cod_pago) "
                  "VALUES (6, ?, ?, ?, 1, '001')"),
                {Ruc, s(periodo), correl});
        sql(s("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, num_serie_cdp, "
              "num_doc_origen, fec_emision) VALUES (6, ?, '202310', 7, '01', 'F001', '00000000000000000040', "
              "'2023-10-01')"),
            {Ruc});
        // The third party appears only on purchase 9, so decl() stages just the first two parties.
        parte("6", "20100070970");
        parte("0", "EXT0001");
        parte("6", "20600000001");
        sql(s("INSERT INTO F0463COMPRAS VALUES (6, ?, '202311', '0463', '202311', 1, 'x')"), {Ruc});
        sql(s("INSERT INTO F0463COMPRAS VALUES (6, ?, '202311', '0463', '202311', 2, 'x')"), {Ruc});
        // Declaration period 202310, voucher period 202311, correlative 9.
        sql(s("INSERT INTO F0463COMPRAS VALUES (6, ?, '202310', '0463', '202311', 9, 'x')"), {Ruc});
        sql(s("INSERT INTO F0463EXPORTA (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, Num_correl, "
              "Tip_Exportacion) VALUES (6, ?, '202311', '0463', '202310', 7, '01')"),
            {Ruc});
    }

    void comprobante(const char* periodo, int correl, const char* accion, const char* tipo, const char* serie,
                     const char* numero, const char* persona, const char* docsel, const char* numDoc)
    {
        sql(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, num_serie_cdp, "
              "num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, cNumero) "
              "VALUES (6, ?, ?, ?, '02', ?, ?, ?, '2023-11-03', ?, ?, ?, ?, '123456')"),
            {Ruc, s(periodo), s(accion), s(tipo), s(serie), s(numero), s(persona), s(docsel), s(numDoc), correl});
    }

    void parte(const char* documento, const char* numero)
    {
        sql(s("INSERT INTO PROVEEDOR (Tip_doc_d, Doc_id_d, tip_persona, tip_documento, num_docsel, Des_nomsel) "
              "VALUES (6, ?, '02', ?, ?, 'PARTE')"),
            {Ruc, s(documento), s(numero)});
    }

    // The five staging tables that Carga_CDP fills and Elimina_DATA empties.
    const QStringList Staging{s("COMP_VTA1"), s("VAL_OPE_IMP1"), s("FORMA_PAGO1"), s("CDP_REFERENC1"),
                              s("PROVEEDOR1")};
};

TEST_F(Preparacion, CargaLosComprobantesDeLaDeclaracion)
{
    // A stale staging row that must be gone after the load, which shows the load empties the
    // staging tables first.
    sql(s("INSERT INTO FORMA_PAGO1 (Tip_doc_d, Doc_id_d, Periodo, Num_correl, Num_corr_pago) "
          "VALUES (6, 'viejo', '201001', 1, 1)"));
    ASSERT_TRUE(ModPreparaEnvio::Carga_CDP(contexto, decl()));

    EXPECT_EQ(volcado(s("COMP_VTA1")).size(), 3);
    EXPECT_EQ(valor(s("SELECT group_concat(num_correl, ',') FROM (SELECT num_correl FROM COMP_VTA1 ORDER BY num_correl)"))
                  .toString(),
              s("1,2,7"));
    // Whole rows, column by column.
    EXPECT_EQ(volcado(s("COMP_VTA1"), s("num_correl = 1")), volcado(s("COMP_VTA"), s("num_correl = 1")));
    EXPECT_EQ(cuenta(s("VAL_OPE_IMP1")), 4);
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM VAL_OPE_IMP1 WHERE num_correl = 9")).toInt(), 0);
    EXPECT_EQ(valor(s("SELECT group_concat(Num_correl, ',') FROM (SELECT Num_correl FROM FORMA_PAGO1 ORDER BY 1)"))
                  .toString(),
              s("1,2"));
    EXPECT_EQ(cuenta(s("CDP_REFERENC1")), 1);
    EXPECT_EQ(valor(s("SELECT Num_Correl FROM CDP_REFERENC1")).toInt(), 7);
    EXPECT_EQ(valor(s("SELECT group_concat(num_docsel, ',') FROM (SELECT num_docsel FROM PROVEEDOR1 ORDER BY 1)"))
                  .toString(),
              s("20100070970,EXT0001"));

    // Empties all five staging tables and shows no message.
    ASSERT_TRUE(ModPreparaEnvio::Elimina_DATA(contexto));
    for (const QString& tabla : Staging)
        EXPECT_EQ(cuenta(tabla), 0) << tabla.toStdString();
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(Preparacion, UnaSentenciaRechazadaDejaTodoComoEstaba)
{
    // Loading 202310 stages only purchase 9, which leaves one COMP_VTA1 row to compare against.
    ASSERT_TRUE(ModPreparaEnvio::Carga_CDP(contexto, decl("202310")));
    QList<QStringList> antes;
    for (const QString& tabla : Staging)
        antes << volcado(tabla);
    ASSERT_EQ(antes[0].size(), 1);
    // Makes each insert into VAL_OPE_IMP1 fail, so the load stops partway.
    sql(s("CREATE TRIGGER rechaza BEFORE INSERT ON VAL_OPE_IMP1 BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));

    // The load returns false with every staging table back as it was, one critical message box and
    // no transaction left open, so the emptying and the loading are undone together.
    EXPECT_FALSE(ModPreparaEnvio::Carga_CDP(contexto, decl()));

    for (int i = 0; i < Staging.size(); ++i)
        EXPECT_EQ(volcado(Staging[i]), antes[i]) << Staging[i].toStdString();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().title, s("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Critical);
    EXPECT_FALSE(contexto.Conexion.inTransaction());
}

// ---- Control totals ----

class Totales : public PreparaEnvio {
protected:
    void servicio(const char* ruc, const char* periodo, int correl, const QVariant& control)
    {
        // The declaration period and the voucher period are the same; the control code is stored
        // as given, NULL included.
        sql(s("INSERT INTO F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl, "
              "cod_tip_doc_d, num_control) VALUES (?, ?, '0463', ?, ?, 6, ?)"),
            {s(ruc), s(periodo), s(periodo), correl, control});
    }
};

TEST_F(Totales, SumaDeLosCodigosDeLaDeclaracion)
{
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    servicio("20512345671", "202311", 1, s("000250"));
    servicio("20512345671", "202311", 2, s("031000"));
    servicio("20999999999", "202311", 1, s("999999"));
    servicio("20512345671", "202310", 3, s("999999"));

    // Traced: 250 + 31000 = 31250, and the other declarant's row and the 202310 row are left out.
    // After a leading empty entry, the line pads the table name to 15 characters and the total to
    // seven digits.
    EXPECT_EQ(Main000::Calcula_TotalesControl(contexto, decl()), 31250);
    EXPECT_EQ(contexto.aTotalesControl, (QStringList{QString(), s("F0463EXPSER    0031250")}));

    // A period with no rows still gets its table's line, filled with zeros.
    EXPECT_EQ(Main000::Calcula_TotalesControl(contexto, decl("202309")), 0);
    EXPECT_EQ(contexto.aTotalesControl, (QStringList{QString(), s("F0463EXPSER    0000000")}));

    // Form 0621 has no tables listed, so only the leading empty entry remains.
    EXPECT_EQ(Main000::Calcula_TotalesControl(contexto, {s("0621"), s("202311"), s("06"), Ruc, s("0")}), 0);
    EXPECT_EQ(contexto.aTotalesControl, QStringList{QString()});
}

TEST_F(Totales, SumasGrandesAnualesYLaTablaDeControl)
{
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    // CONTROL has no Estado: its state flag is passed over.
    envio("CONTROL", "T9999CONTROL", "CTL", 5, {1, 1, 0, 1, 1, 0, 0});
    // Eleven codes of 999999 add up to 10999989.
    for (int i = 1; i <= 11; ++i)
        servicio("20512345671", "2024", i, s("999999"));
    // Leading blanks are skipped and the digits up to the x count, giving 42; the abc and NULL
    // rows below count 0.
    servicio("20512345671", "2024", 12, s("  42x"));
    servicio("20512345671", "2024", 13, s("abc"));
    servicio("20512345671", "2024", 14, QVariant());
    sql(s("INSERT INTO CONTROL (tip_doc_d, Doc_id_d, Periodo, Archivo, cNumero) VALUES (6, ?, '2024', 'A', '000007')"),
        {Ruc});

    // Traced: 10999989 + 42 = 11000031 for the services, plus the CONTROL row's 7, gives 11000038.
    EXPECT_EQ(Main000::Calcula_TotalesControl(contexto, decl("2024  ")), 11 * 999999 + 42 + 7);
    // The eight-digit 11000031 keeps only its last seven digits in the line, 1000031, although the
    // return value holds the whole sum.
    EXPECT_EQ(contexto.aTotalesControl,
              (QStringList{QString(), s("F0463EXPSER    1000031"), s("CONTROL        0000007")}));
}

// Each code counts with the number it begins with as the engine reads it
// ("ltrim(code, ' ') GLOB '[0-9]*'", then CAST AS INTEGER), whatever the
// cell holds.
TEST_F(Totales, CadaCodigoCuentaComoLoLeeElMotor)
{
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    const char* const codigos[] = {
        "'000250'", "'  42x'", "'abc'", "NULL", "''", "'   '", "char(9) || '12'", "'12.9'", "'1e3'", "'-5'",
        "'+5'", "'0009'", "'12 3'", "'٣'", "'１２'", "'9223372036854775807'", "'9223372036854775808'",
        "'99999999999999999999'", "'12' || char(0) || '3'", "17", "-17", "2.5", "1e20", "x'3132'", "x'41'",
    };
    // Each literal is stored as text, integer, real or blob, as the engine takes it, and the
    // expected number comes from the same expression run over the stored cell.
    for (const char* codigo : codigos) {
        sql(s("DELETE FROM F0463EXPSER"));
        sql(s("INSERT INTO F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl, "
              "cod_tip_doc_d, num_control) VALUES ('20512345671', '202311', '0463', '202311', 1, 6, %1)")
                .arg(QLatin1String(codigo)));
        const qint64 esperado = valor(s("SELECT CASE WHEN ltrim(num_control, ' ') GLOB '[0-9]*' "
                                        "THEN CAST(ltrim(num_control, ' ') AS INTEGER) ELSE 0 END FROM F0463EXPSER"))
                                    .toLongLong();
        EXPECT_EQ(Main000::Calcula_TotalesControl(contexto, decl()), esperado) << codigo;
    }
}

TEST_F(Totales, TablaInexistenteEsUnError)
{
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    // NO_EXISTE is listed for this form, but no table of that name exists.
    envio("NO_EXISTE", "T0000", "NOE", 5, {1, 1, 1, 1, 0, 0, 0});
    servicio("20512345671", "202311", 1, s("000250"));
    try {
        Main000::Calcula_TotalesControl(contexto, decl());
        FAIL() << "sin error";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::DbError::TableNotFound);
    }
    // The line of the table summed before the failure stays in the list.
    EXPECT_EQ(contexto.aTotalesControl, (QStringList{QString(), s("F0463EXPSER    0000250")}));
}

// ---- CONTROL rows and the control file ----

TEST_F(PreparaEnvio, GrabaYActualizaLaFilaDeUnArchivo)
{
    const QString fila = s("SELECT * FROM CONTROL WHERE Archivo = '0463202311.SER'");
    // Traced: 4512 becomes 004512, 06 is written as 6, and the code is computed at index 5 over
    // the new row.
    Main000::Graba_Control(contexto, s("0463202311.SER"), s("T9031EXPSER"), 4512, s("0031250"), decl(), s("06"));
    ASSERT_EQ(cuenta(s("CONTROL")), 1);
    EXPECT_EQ(volcado(s("CONTROL")).first(),
              s("6|20512345671|202311|0463|0|0463202311.SER|T9031EXPSER|004512|0031250|6|") + codigo(fila, {}, 5)
                  + s("|"));
    const QString primero = valor(s("SELECT cNumero FROM CONTROL")).toString();

    // A lower-case name matches the same row. The row keeps its key fields from the first call
    // (202311, 0463, 0 and the upper-case name) and takes the new table, size, total and 7.
    Main000::Graba_Control(contexto, s("0463202311.ser"), QString(), 4600, s("0031251"),
                           {s("0621"), s("202312"), s("06"), Ruc, s("3")}, s("07"));
    ASSERT_EQ(cuenta(s("CONTROL")), 1);
    EXPECT_EQ(volcado(s("CONTROL")).first(),
              s("6|20512345671|202311|0463|0|0463202311.SER||004600|0031251|7|") + codigo(fila, {}, 5) + s("|"));
    // The code is recomputed over the updated row.
    EXPECT_NE(valor(s("SELECT cNumero FROM CONTROL")).toString(), primero);
}

class ArchivoControl : public PreparaEnvio {
protected:
    QString ruta(const char* nombre) const { return contexto.RutaTemporal + s(nombre); }
    QStringList archivosTemporales() const
    {
        return QDir(contexto.RutaTemporal).entryList({s("*.CON"), s("*.ZIP")}, QDir::Files, QDir::Name);
    }
};

TEST_F(ArchivoControl, GuardaElCodigoSoloDentroDelArchivoCifrado)
{
    // One run uses a real sending code and one uses a code made only of blanks, which goes into
    // the table as a single blank.
    for (const char* codigoEnvio : {"A1B2C3D4E5F6", "   "}) {
        SCOPED_TRACE(codigoEnvio);
        sql(s("DELETE FROM CONTROL"));
        Main000::Graba_Control(contexto, s("0463202311.SER"), s("T9031EXPSER"), 4512, s("0031250"), decl(),
                               s("06"));
        contexto.sCodigoEnvioDeclaracion = s(codigoEnvio);

        // Writes 0463202311.CON, encrypted with Clave, from this declaration's CONTROL rows plus a
        // new CON row.
        ASSERT_TRUE(ModPreparaEnvio::Graba_Archivo_Control(contexto, Clave, decl(), s("00031250"), s("06")));

        const QString enTabla = QString::fromLatin1(codigoEnvio).trimmed();
        const QString filaCon = s("SELECT * FROM CONTROL WHERE Archivo = '0463202311.CON'");
        // The line carries the code computed while the row held the code.
        const QString codigoFila = valor(s("SELECT cNumero FROM CONTROL WHERE Archivo = '0463202311.CON'")).toString();
        // The stored code is computed over the row while TABLA_D held the sending code, or a
        // single blank when the code is blank.
        EXPECT_EQ(codigoFila, codigo(filaCon, {}, 5, [&](db::Recordset& r) {
                      r.setValue(s("TABLA_D"), enTabla.isEmpty() ? s(" ") : enTabla);
                  }));
        const QByteArray texto = abreControl(ruta("0463202311.CON"), s("0463202311.CON"));
        const QList<QByteArray> lineas = texto.split('\n');
        // Two lines, each ending in CRLF, so splitting on LF leaves an empty last piece.
        ASSERT_EQ(lineas.size(), 3);
        EXPECT_TRUE(lineas[2].isEmpty());
        EXPECT_TRUE(lineas[0].startsWith("6|20512345671|202311|0463|0|0463202311.SER|T9031EXPSER|004512|0031250|6|"));
        // The CON line carries the trimmed code, size 000000, 2.0, the 06 written as 6, and the
        // row's code.
        EXPECT_EQ(lineas[1] + '\n', (s("6|20512345671|202311|0463|0|0463202311.CON|") + enTabla
                                     + s("|000000|2.0|6|") + codigoFila + s("|\r\n"))
                                        .toLatin1());

        // After the file is written, TABLA_D goes back to a single blank, so the code stays only
        // inside the encrypted file.
        EXPECT_EQ(valor(s("SELECT TABLA_D FROM CONTROL WHERE Archivo = '0463202311.CON'")).toString(), s(" "));
        // Only the CON file stays in the temporary folder, with no ZIP beside it.
        EXPECT_EQ(archivosTemporales(), QStringList{s("0463202311.CON")});
        // The sending code is cleared from the context once it has been written.
        EXPECT_TRUE(contexto.sCodigoEnvioDeclaracion.isEmpty());
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ArchivoControl, DeclaracionAnual)
{
    Main000::Graba_Control(contexto, s("0463202400.SER"), s("T9031EXPSER"), 10, s("0000000"), decl("2024  "),
                           s("06"));
    Main000::Graba_Control(contexto, s("0463202311.SER"), s("T9031EXPSER"), 10, s("0000000"), decl(), s("06"));
    contexto.sCodigoEnvioDeclaracion = s("A1B2C3D4E5F6");

    // Traced: the annual 2024 with blanks trims to 2024 and the name gains 00, giving
    // 0463202400.CON.
    ASSERT_TRUE(ModPreparaEnvio::Graba_Archivo_Control(contexto, Clave, decl("2024  "), s("00000000"), s("06")));

    // The new CON row is added under 2024, and the monthly row stays.
    EXPECT_EQ(valor(s("SELECT group_concat(Periodo, ',') FROM CONTROL")).toString(), s("2024,202311,2024"));
    const QList<QByteArray> lineas = abreControl(ruta("0463202400.CON"), s("0463202400.CON")).split('\n');
    // The file holds only the annual SER and CON rows; the 202311 row is left out.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[0].startsWith("6|20512345671|2024|0463|0|0463202400.SER|"));
    EXPECT_TRUE(lineas[1].startsWith("6|20512345671|2024|0463|0|0463202400.CON|A1B2C3D4E5F6|"));
    EXPECT_EQ(valor(s("SELECT TABLA_D FROM CONTROL WHERE Archivo = '0463202400.CON'")).toString(), s(" "));
}

TEST_F(ArchivoControl, CifradoFallidoNoDejaNiFilaNiArchivo)
{
    Main000::Graba_Control(contexto, s("0463202311.SER"), s("T9031EXPSER"), 4512, s("0031250"), decl(), s("06"));
    contexto.sCodigoEnvioDeclaracion = s("A1B2C3D4E5F6");
    try {
        // A key of five characters makes the encryption fail with error number 53.
        ModPreparaEnvio::Graba_Archivo_Control(contexto, s("corta"), decl(), s("00031250"), s("06"));
        FAIL() << "sin error";
    } catch (const ModPreparaEnvio::ErrorArchivo& error) {
        EXPECT_EQ(error.numero(), 53);
    }
    // No CON row stays, no file is left, and no transaction is open.
    EXPECT_EQ(cuenta(s("CONTROL")), 1);
    EXPECT_TRUE(archivosTemporales().isEmpty());
    EXPECT_FALSE(contexto.Conexion.inTransaction());
}

TEST_F(ArchivoControl, FormularioSinTablas)
{
    const Declaracion otra{s("0621"), s("202311"), s("06"), Ruc, s("1")};
    EXPECT_EQ(Main000::Calcula_TotalesControl(contexto, otra), 0);
    // With a fifth field of 1 the name takes the long form: 0621, 202311, 1 and the code 0000000A.
    // The 00 goes into the line as 0.
    ASSERT_TRUE(ModPreparaEnvio::Graba_Archivo_Control(contexto, Clave, otra, s("0000000A"), s("00")));
    const QByteArray texto = abreControl(ruta("062120231110000000A.CON"), s("062120231110000000A.CON"));
    EXPECT_TRUE(texto.startsWith("6|20512345671|202311|0621|1|062120231110000000A.CON||000000|2.0|0|"));
    // No tables means no SER rows, so the file holds the CON line alone.
    EXPECT_EQ(texto.count('\n'), 1);
}

} // namespace
