// The DUA register import: its field checks by a table of cases, and whole
// runs over fixture files through the shared import run: rows written,
// rejection files byte for byte, counts, end messages, the error report,
// and the runs that end early.

#include "ImportacionDUA.h"
#include "ImportacionPrueba.h"
#include "db/DbError.h"

#include <gmock/gmock.h>

namespace prueba {
namespace {

using ImportacionExp::EstadoCorrida;
using ImportacionExp::Lista;
using ::testing::ElementsAre;

// ---- Field checks ----

struct CasoCampo {
    // Declaration period as six digits, year then month; it goes into contexto.sPeriodo, and the
    // year and date cases depend on it.
    const char* periodo;
    // Field index in the line: 0 customs office, 1 year, 2 correlative, 3 shipment date, 4
    // regularisation date, 5 FOB value.
    int posicion;
    const char* campo;
    const char* codigo;   // "" when the field passes
    const char* mensaje;  // the message the files get; "" not checked
};

// Gives each table row its own ImportacionTest fixture, so contexto and its database start fresh
// for every case.
class ValidaDUATest : public ImportacionTest, public ::testing::WithParamInterface<CasoCampo> {};

// A passing field must return true. A failing one must return false and leave its code in
// sCodError, and the code's text is compared where the case gives one.
TEST_P(ValidaDUATest, LeavesTheCodeOfTheLastFailedCheck)
{
    const CasoCampo& caso = GetParam();
    // Set before the transfer is built and started, because the year cases turn on it: 2024 fails
    // in 202311 but passes in 202312.
    contexto.sPeriodo = QString::fromLatin1(caso.periodo);
    ImportacionDUA::Transferencia dua(contexto);
    EstadoCorrida estado;
    // Each case starts from a fresh EstadoCorrida, so the only code it can hold is the one its own
    // check leaves.
    dua.Inicia(estado);
    // The regularisation date is checked against the shipment date of its line.
    QString embarque = QStringLiteral("10/11/2023");
    if (caso.posicion == 4) {
        // An ASSERT, so a shipment date that fails stops the case instead of comparing the
        // regularisation date against a failed field.
        ASSERT_TRUE(dua.Valida_Transf_DUA(embarque, 3, estado));
    }
    QString campo = s(caso.campo);
    const bool valido = dua.Valida_Transf_DUA(campo, caso.posicion, estado);
    const QString codigo = s(caso.codigo);
    // The result must be true exactly when the case expects no code.
    EXPECT_EQ(valido, codigo.isEmpty());
    if (!codigo.isEmpty()) {
        // Only the first four characters are compared, since sCodError may carry more than the
        // bare code.
        EXPECT_EQ(estado.sCodError.left(4), codigo);
        if (*caso.mensaje) {
            // The message comes from the code plus the run's label, and is compared with its
            // trailing blanks and spelling as they stand. For example, 0101 gives the Aduana text
            // ending in two blanks.
            EXPECT_EQ(ImportacionExp::Mensaje_Codigo(estado.sCodError, estado.sEtiqueta), s(caso.mensaje));
        }
    }
}

// The cases imply a system date no earlier than 15/11/2023 and before 25/11/2023. FOB accepts ten
// integer digits, so 1234567890.125 passes while 12345678901 fails with 0123. The correlative
// takes at most six digits, so 1234567 fails with 0103.
INSTANTIATE_TEST_SUITE_P(
    Campos, ValidaDUATest,
    ::testing::Values(
        CasoCampo{"202311", 0, "118", "", ""}, CasoCampo{"202311", 0, "", "0101", "El código de Aduana no es válido  "},
        CasoCampo{"202311", 0, "11A", "0101", ""}, CasoCampo{"202311", 0, "1180", "0101", ""},
        CasoCampo{"202311", 0, "999", "0102", "El código de Aduana no se encuentra registrado "},
        CasoCampo{"202311", 0, "18", "0101", ""},
        CasoCampo{"202311", 1, "2023", "", ""},
        CasoCampo{"202311", 1, "2024", "0111", "El año de la DUA debe pertenecer al año del periodo que está declarando"},
        CasoCampo{"202312", 1, "2024", "", ""}, CasoCampo{"202312", 1, "2023", "", ""},
        CasoCampo{"202312", 1, "2022", "0110", ""}, CasoCampo{"202401", 1, "2023", "", ""},
        CasoCampo{"202401", 1, "2025", "0124", ""}, CasoCampo{"202311", 1, "23", "0109", "El año de la DUA no es válido"},
        CasoCampo{"202311", 1, "", "0109", ""},
        CasoCampo{"202311", 2, "312", "", ""}, CasoCampo{"202311", 2, "123456", "", ""},
        CasoCampo{"202311", 2, "1234567", "0103", ""}, CasoCampo{"202311", 2, "", "0103", ""},
        CasoCampo{"202311", 2, "12345A", "0103", "El número correlativo no e válido "},
        CasoCampo{"202311", 3, "02/11/2023", "", ""},
        CasoCampo{"202311", 3, "2/11/2023", "0104", "La Fecha de Embarque no es válida "},
        CasoCampo{"202311", 3, "31/02/2023", "0104", ""},
        CasoCampo{"202311", 3, "02/10/2023", "0106",
                  "La Fecha de Embarque debe pertenecer al periodo de la declaración que está declarando"},
        CasoCampo{"202311", 3, "25/11/2023", "0106", "La Fecha de Embarque no puede ser mayor a la fecha del sistema"},
        CasoCampo{"202311", 4, "15/11/2023", "", ""},
        CasoCampo{"202311", 4, "15/12/2023", "0106",
                  "La Fecha de regularización no puede ser mayor a la fecha del sistema"},
        CasoCampo{"202311", 4, "01/11/2023", "0106",
                  "La Fecha de regularización no debe ser menor a la fecha de embarque"},
        CasoCampo{"202311", 4, "xx", "0104", "La Fecha de regularización no es válida "},
        CasoCampo{"202311", 5, "2750", "", ""}, CasoCampo{"202311", 5, "900.5", "", ""},
        CasoCampo{"202311", 5, "1234567890.125", "", ""}, CasoCampo{"202311", 5, "0", "", ""},
        CasoCampo{"202311", 5, "1.2.3", "0122", "El Valor FOB  debe tener un sólo punto decimal"},
        CasoCampo{"202311", 5, "12345678901", "0123", "El Valor FOB  debe tener diez dígitos enteros y dos decimales"},
        CasoCampo{"202311", 5, "12345678901.5", "0123", ""},
        CasoCampo{"202311", 5, "-5", "0121", "El Valor FOB  es incorrecto "},
        CasoCampo{"202311", 5, "", "0107", "El Valor FOB  no es válido"},
        CasoCampo{"202311", 5, ".", "0107", ""}, CasoCampo{"202311", 5, "12A", "0107", ""},
        CasoCampo{"202311", 5, "1,5", "0107", ""}));

// ---- Whole runs ----

class TransferenciaDUATest : public ImportacionTest {
protected:
    // Runs the import over the folder, recording what the window is told.
    void corre()
    {
        // A new transfer for every call, so nothing from Inicia carries from one run to the next.
        // estado, by contrast, is the same fixture member each time.
        ImportacionDUA::Transferencia dua(contexto);
        // The window is only a set of callbacks. Each one below records what the run tells it, so
        // tests can check the order and the values.
        ImportacionExp::Ventana ventana;
        // Records every enable call. A run that reaches its end disables the window first and
        // enables it again last.
        ventana.habilita = [this](bool habilitado) { habilitados << habilitado; };
        // Only the last pair is kept: the transferred label and then the rejected label.
        ventana.etiquetas = [this](const QString& t, const QString& r) { etiquetas = {t, r}; };
        // Counts progress steps. alAvanzar, when set, gets the count after it is raised (1 for the
        // first step), so a test can act in the middle of a run.
        ventana.avance = [this] {
            if (alAvanzar)
                alAvanzar(++avances);
        };
        ventana.recarga = [this](Lista lista) { recargas << lista; };
        // Set before the run, so that the error report written during Ejecuta carries this title.
        contexto.sTituloErrores = QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA DE DUAS");
        // Searches the fixture folder for the import file. Counts and flags are left in the
        // fixture's estado for the test to read afterwards.
        ImportacionExp::Ejecuta(contexto, dua, carpeta.path(), estado, ventana);
    }
    // Reads one column of the stored DUA row with the given num_dua, as text. The column name is
    // spliced into the SQL and the key is bound.
    QString columna(const QString& dua, const char* nombre)
    {
        return db::Recordset::textOf(
            base.scalar(QStringLiteral("SELECT %1 FROM TMP_F0463DUA WHERE num_dua = ?").arg(s(nombre)), {dua}));
    }
    // Counts the report rows kept under a report code. CDP016 is the DUA error report, as the
    // REPORTES test shows.
    int filasSpool(const char* codigo)
    {
        return base.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE CodRep = ?"), {s(codigo)}).toInt();
    }
    // Builds an expected .Err line: the key padded with blanks to 32, one blank, the message,
    // ANSI-encoded and ended with CRLF. For example, the 15-character key 118-2023-12345A gets 17
    // blanks.
    QByteArray lineaErr(const char* clave, const char* mensaje)
    {
        return ansi::encode(s(clave).leftJustified(32) + QLatin1Char(' ') + s(mensaje)) + "\r\n";
    }

    EstadoCorrida estado;
    QList<bool> habilitados;
    QStringList etiquetas;
    QList<Lista> recargas;
    int avances = 0;
    std::function<void(int)> alAvanzar;
};

TEST_F(TransferenciaDUATest, StoresTheGoodLineRejectsTheOtherAndOffersTheReport)
{
    // One good line, and one whose correlative 12345A fails with 0103.
    archivo(duas(), {s("118|2023|312|02/11/2023|10/11/2023|2750|"), s("118|2023|12345A|02/11/2023|10/11/2023|900.5|")});
    responder.nextAnswer(ui::Answer::No);

    corre();

    ASSERT_EQ(filasDUA(), 1);
    // The stored key is office, year and correlative padded with zeros to six digits: 118, 2023
    // and 000312.
    const QString numero = QStringLiteral("1182023000312");
    EXPECT_EQ(columna(numero, "fec_embarque"), QStringLiteral("02/11/2023"));
    EXPECT_EQ(columna(numero, "fec_dua"), QStringLiteral("10/11/2023"));
    // The FOB is stored with two decimals, so 2750 reads back as 2750.00.
    EXPECT_EQ(columna(numero, "Mto_FOB"), QStringLiteral("2750.00"));
    EXPECT_EQ(columna(numero, "Aduana"), QStringLiteral("MARITIMA DEL CALLAO"));
    // The .Log holds the rejected line exactly as read, ended with CRLF.
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Log")), QByteArray("118|2023|12345A|02/11/2023|10/11/2023|900.5|\r\n"));
    // The .Err key joins the first three fields with dashes, and the line is in ANSI bytes rather
    // than UTF-8.
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Err")),
              QByteArray("118-2023-12345A") + QByteArray(17, ' ') + " El n\xFAmero correlativo no e v\xE1lido \r\n");
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("1 Transferidos"), QStringLiteral("1 Rechazados")));
    EXPECT_THAT(recargas, ElementsAre(Lista::DUA));
    // Disabled when the run starts and enabled again at its end.
    EXPECT_THAT(habilitados, ElementsAre(false, true));

    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = responder.boxes().first();
    EXPECT_EQ(pregunta.text, s("Algunos registros han sido rechazados!!\nVerifique Archivo Log: ")
                                 + ruta(RucImporta + QStringLiteral(".Log"))
                                 + s("\n¿Desea Visualizar Reporte de errores?"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Confirmar"));
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pregunta.defaultButton, 2);
    // No still writes the report and keeps it in the report list.
    EXPECT_EQ(filasSpool("CDP016"), 1);
    EXPECT_TRUE(QFile::exists(contexto.Reporte.sArchivoReporte));
    EXPECT_TRUE(ansi::readLines(contexto.Reporte.sArchivoReporte).join(QLatin1Char('\n')).contains(QStringLiteral("118-2023-12345A")));
    // The run leaves the rejected count and the import type in contexto.
    EXPECT_EQ(contexto.nLineasRechazadas, 1);
    EXPECT_EQ(contexto.sTipoImporta, QStringLiteral("DUA"));
    // Answering No opens no preview form.
    EXPECT_TRUE(responder.modalForms().isEmpty());
}

TEST_F(TransferenciaDUATest, YesShowsTheReportInThePreview)
{
    // Office 999 is not registered, so the only line is rejected with 0102.
    archivo(duas(), {s("999|2023|1|02/11/2023|10/11/2023|1|")});
    responder.nextAnswer(ui::Answer::Yes);
    corre();
    EXPECT_EQ(filasSpool("CDP016"), 1);
    // Yes opens exactly one modal form, and the report is still kept once.
    EXPECT_EQ(responder.modalForms().size(), 1);
}

TEST_F(TransferenciaDUATest, ALineWithoutItsFinalSeparatorRefusesTheWholeFile)
{
    // Drops the final '|' from the first, middle or last line in turn. The whole file is refused
    // even when the broken line comes after good ones, so this check runs before anything is
    // stored.
    for (int posicion : {0, 1, 2}) {
        SCOPED_TRACE(posicion);
        // Only the message boxes are cleared between rounds. recargas stays empty across all
        // rounds, and habilitados is checked only at its last entry.
        responder.clear();
        escribe(RucImporta + QStringLiteral(".Log"), "viejo log\r\n");
        escribe(RucImporta + QStringLiteral(".Err"), "viejo err\r\n");
        QStringList lineas = {s("118|2023|312|02/11/2023|10/11/2023|2750|"), s("999|2023|1|02/11/2023|10/11/2023|1|"),
                              s("118|2023|313|02/11/2023|10/11/2023|2750|")};
        lineas[posicion].chop(1);
        archivo(duas(), lineas);

        corre();

        EXPECT_EQ(filasDUA(), 0);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().first().text, s("Cada línea del archivo debe terminar con el separador |"));
        EXPECT_EQ(responder.boxes().first().title, s("Error al cargar archivo de DUAS"));
        EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Critical);
        // A refused file leaves the earlier rejection files untouched.
        EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Log")), QByteArray("viejo log\r\n"));
        EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Err")), QByteArray("viejo err\r\n"));
        EXPECT_TRUE(recargas.isEmpty());
        EXPECT_EQ(habilitados.last(), true);
    }
}

TEST_F(TransferenciaDUATest, OnlyARunThatRejectsEmptiesTheOlderRejectionFiles)
{
    escribe(RucImporta + QStringLiteral(".Log"), "viejo log\r\n");
    escribe(RucImporta + QStringLiteral(".Err"), "viejo err\r\n");
    archivo(duas(), {s("118|2023|312|02/11/2023|10/11/2023|2750|")});
    // A run with no rejection leaves the older .Log and .Err as they were.
    corre();
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Log")), QByteArray("viejo log\r\n"));
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Err")), QByteArray("viejo err\r\n"));

    // A key of 36 characters is cut to 32 before its blank.
    const QString larga = s("118            |2023|12345678901234A|02/11/2023|10/11/2023|1|");
    // The second line's FOB has two points, so it fails with 0122.
    archivo(duas(), {larga, s("235|2023|1|02/11/2023|10/11/2023|2.5.1|")});
    corre();
    // The .Log keeps the long line whole, blanks included; only the .Err key is cut.
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Log")), ansi::encode(larga) + "\r\n"
                                                              + "235|2023|1|02/11/2023|10/11/2023|2.5.1|\r\n");
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Err")),
              lineaErr("118            -2023-12345678901", "El número correlativo no e válido ")
                  + lineaErr("235-2023-1", "El Valor FOB  debe tener un sólo punto decimal"));

    // A later run that rejects starts both files afresh: its report shows only its own lines.
    archivo(duas(), {s("999|2023|1|02/11/2023|10/11/2023|1|")});
    corre();
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Log")), QByteArray("999|2023|1|02/11/2023|10/11/2023|1|\r\n"));
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Err")),
              lineaErr("999-2023-1", "El código de Aduana no se encuentra registrado "));
}

TEST_F(TransferenciaDUATest, DuplicatesAndMissingFieldsRejectOnlyTheirLine)
{
    // Lines are ended with bare LF. The last line's fields are padded with blanks and carry a
    // seventh field, and it is still stored.
    archivo(duas(), {s("118|2023|312|02/11/2023|10/11/2023|2750|"), s("118|2023|000312|03/11/2023|10/11/2023|1|"),
                     s("118|2023|7|02/11/2023|10/11/2023|"), s("118|2023|8|02/11/2023|10/11/2023|   "), QString(),
                     s("  118 | 2023 | 9 | 02/11/2023 | 10/11/2023 | 12.345 | extra |")},
            "\n");
    // The empty line is neither stored nor counted, so five counted lines give 2 stored and 3
    // rejected.
    corre();

    EXPECT_EQ(filasDUA(), 2);
    // The FOB is rounded to two decimals, 12.345 giving 12.35.
    EXPECT_EQ(columna(QStringLiteral("1182023000009"), "Mto_FOB"), QStringLiteral("12.35"));
    // 000312 pads to the same key as 312, so the second line is a duplicate of the first. A sixth
    // field that is only blanks counts as missing, just like an absent one, and that line is not
    // refused as an unended line either.
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Err")),
              lineaErr("118-2023-000312", "Registro duplicado")
                  + lineaErr("118-2023-7", "Faltan campos en su archivo de transferencia")
                  + lineaErr("118-2023-8", "Faltan campos en su archivo de transferencia"));
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("2 Transferidos"), QStringLiteral("3 Rechazados")));
}

TEST_F(TransferenciaDUATest, ADuplicateKeyFromTheStoreRejectsTheLineAndTheRunGoesOn)
{
    // A key that the count before the store does not see.
    base.execute(QStringLiteral("CREATE UNIQUE INDEX TMP_F0463DUA_Prueba ON TMP_F0463DUA (Mto_FOB)"));
    // The second line repeats the first line's FOB of 1 under a new num_dua, so the insert fails
    // on the test index and that line alone is rejected.
    archivo(duas(), {s("118|2023|1|02/11/2023|10/11/2023|1|"), s("118|2023|2|02/11/2023|10/11/2023|1|"),
                     s("118|2023|3|02/11/2023|10/11/2023|3|")});
    corre();
    EXPECT_EQ(filasDUA(), 2);
    EXPECT_EQ(estado.rechazados, 1);
    EXPECT_EQ(bytes(RucImporta + QStringLiteral(".Err")), lineaErr("118-2023-2", "Registro duplicado"));
    // The failed insert leaves no transaction open on the run's connection.
    EXPECT_FALSE(contexto.Conexion.inTransaction());
}

TEST_F(TransferenciaDUATest, ALockedDatabaseEndsTheRunKeepingEarlierLines)
{
    // With a busy timeout of 0, a lock held by another connection fails at once instead of
    // waiting.
    contexto.Conexion.setBusyTimeout(0);
    archivo(duas(), {s("118|2023|1|02/11/2023|10/11/2023|1|"), s("118|2023|2|02/11/2023|10/11/2023|1|"),
                     s("118|2023|3|02/11/2023|10/11/2023|1|")});
    // At the second progress step the other connection opens a transaction. The first line is
    // already stored, and the second cannot be.
    alAvanzar = [this](int avance) {
        if (avance == 2)
            base.begin();
    };
    corre();
    // Released after the run so that the checks below can read the table.
    base.rollback();

    EXPECT_EQ(filasDUA(), 1);
    EXPECT_FALSE(contexto.Conexion.inTransaction());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().text, s("El archivo se encuentra abierto!!\nIntente nuevamente por favor."));
    EXPECT_EQ(responder.boxes().first().title, QStringLiteral("Error"));
    EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Critical);
    // No progress is reported after the failure, and the third line is never reached.
    EXPECT_EQ(avances, 2);
    EXPECT_TRUE(recargas.isEmpty());
    // The line that hit the lock is counted neither as transferred nor as rejected.
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("1 Transferidos"), QStringLiteral("0 Rechazados")));
    EXPECT_THAT(habilitados, ElementsAre(false, true));
    EXPECT_FALSE(estado.bEnProceso);
}

TEST_F(TransferenciaDUATest, BlankLinesOnlyEndWithTheSuccessMessageAndNoReload)
{
    // Only empty or blank lines: none of them is a record, so the run ends as a success.
    archivo(duas(), {QString(), s("   "), QString()});
    corre();
    EXPECT_EQ(filasDUA(), 0);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().text,
              s("Archivo : ") + ruta(duas()) + s(" transferido satisfactoriamente"));
    EXPECT_EQ(responder.boxes().first().title, QStringLiteral("Mensaje"));
    EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Information);
    EXPECT_TRUE(recargas.isEmpty());
    // With nothing rejected, no error report is kept.
    EXPECT_EQ(filasSpool("CDP016"), 0);
}

TEST_F(TransferenciaDUATest, ARejectionThatCannotBeWrittenStopsTheRunWithTheRealCounts)
{
    // A folder in the way of the log file.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(RucImporta + QStringLiteral(".Log")));
    archivo(duas(), {s("118|2023|1|02/11/2023|10/11/2023|1|"), s("999|2023|2|02/11/2023|10/11/2023|1|"),
                     s("118|2023|3|02/11/2023|10/11/2023|1|")});
    corre();

    // The first line is stored and the second is rejected, but its log write fails and the run
    // stops. The third line is never stored.
    EXPECT_EQ(filasDUA(), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes().first().text.startsWith(QStringLiteral("Error tecnico: ")));
    EXPECT_EQ(responder.boxes().first().title, QStringLiteral("Error"));
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("1 Transferidos"), QStringLiteral("1 Rechazados")));
    EXPECT_TRUE(estado.bFalloLog);
    EXPECT_TRUE(recargas.isEmpty());
    // No error report is kept and no list is reloaded after the failed log write.
    EXPECT_EQ(filasSpool("CDP016"), 0);
    EXPECT_THAT(habilitados, ElementsAre(false, true));
}

TEST_F(TransferenciaDUATest, TheFileIsFoundWithoutRegardToCaseAndReadWithBareLineFeeds)
{
    // Named with an upper-case extension and written with bare LF endings. The file is still found
    // and read, and the message names its path as written.
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".DUA"), {s("118|2023|1|02/11/2023|10/11/2023|1|")}, "\n");
    corre();
    EXPECT_EQ(filasDUA(), 1);
    EXPECT_EQ(responder.boxes().first().text,
              s("Archivo : ") + ruta(RucImporta + PeriodoImporta + QStringLiteral(".DUA"))
                  + s(" transferido satisfactoriamente"));
}

TEST_F(TransferenciaDUATest, ExisteDUAGivesTheDatesAndFobOrLeavesThemAlone)
{
    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, fec_embarque, fec_dua, Mto_FOB) "
                                "VALUES ('1182023000312', '2023-11-02', '2023-11-10', '2750.50')"));
    QString embarque = QStringLiteral("x");
    QString regularizacion = QStringLiteral("y");
    Currency fob = Currency::fromInt(7);
    // A key that is missing returns false and leaves all three outputs as they came in.
    EXPECT_FALSE(ImportacionDUA::Existe_DUA(contexto, QStringLiteral("1182023000313"), embarque, regularizacion, fob));
    EXPECT_EQ(embarque, QStringLiteral("x"));
    EXPECT_EQ(fob, Currency::fromInt(7));
    ASSERT_TRUE(ImportacionDUA::Existe_DUA(contexto, QStringLiteral("1182023000312"), embarque, regularizacion, fob));
    EXPECT_EQ(embarque, QStringLiteral("02/11/2023"));
    EXPECT_EQ(regularizacion, QStringLiteral("10/11/2023"));
    EXPECT_EQ(fob, Currency::parse(QStringLiteral("2750.5")).value());
    // False for the office, year and correlative of the inserted row.
    EXPECT_FALSE(ImportacionDUA::Not_Seek(contexto, QStringLiteral("118"), QStringLiteral("2023"), QStringLiteral("312")));
    // An apostrophe is a value like any other.
    EXPECT_TRUE(ImportacionDUA::Not_Seek(contexto, QStringLiteral("1'8"), QStringLiteral("2023"), QStringLiteral("312")));
}

TEST_F(TransferenciaDUATest, TheInstallationNamesTheImportErrorReports)
{
    // Each import error report is set up with its description and one copy; the two are joined
    // with '/' for comparison.
    for (const auto& [codigo, nombre] : {std::pair{"CDP016", "Errores de importación - DUAS"},
                                         std::pair{"CDP017", "Errores de importación - Exp. 08"}})
        EXPECT_EQ(db::Recordset::textOf(base.scalar(
                      QStringLiteral("SELECT DescRep || '/' || NumCopias FROM REPORTES WHERE CodRep = ?"), {s(codigo)})),
                  s(nombre) + QStringLiteral("/1"));
}

} // namespace
} // namespace prueba
