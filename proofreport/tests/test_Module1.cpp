// The proof report run end to end: configuration, argument, lookups, the
// two outputs, the named copies and what a failure leaves behind.

#include "Constancia.h"
#include "ContextoReporte.h"
#include "ModGen01.h"
#include "Module1.h"
#include "RecordingResponder.h"
#include "TablasDelActualizador.h"
#include "TestInstallation.h"
#include "clock/Clock.h"
#include "runtime/ProgramEnd.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Builds expected text from UTF-8 literals, so accented letters such as the Ó of RAZÓN compare as
// the same Unicode characters the program decodes.
QString s(const char* text) { return QString::fromUtf8(text); }

// The whole argument, blanks included, as main passes it. Constancia::Nombre_Base reduces it to
// Base, which names both copies: Base.PRN in RPT and Base.txt in TMP.
const QString Argumento = s("0620512345675    0463201409900004321");
const QString Base = s("0463201409900004321");

// Makes a program end throw runtime::ProgramEnded with its exit code instead of ending the test
// process. The destructor sets an empty handler again, so the catcher must live across the call it
// guards.
struct ProgramEndCatcher {
    ProgramEndCatcher() { runtime::setEndHandler([](int code) { throw runtime::ProgramEnded(code); }); }
    ~ProgramEndCatcher() { runtime::setEndHandler({}); }
};

class ProofReportTest : public ::testing::Test {
protected:
    // The update program's tables must exist before the connection opens. The clock is fixed at
    // 15/10/2014 16:05:09 so the header's date and time lines are exact. The TMP files present
    // before any run are noted so temporales() reports only what a run leaves.
    ProofReportTest()
    {
        creaTablasDelActualizador(installation);
        installation.setIni(s("SysUser"), s("USU01"));
        sysclock::setForTests([] { return QDateTime(QDate(2014, 10, 15), QTime(16, 5, 9)); });
        datos = installation.connect();
        entregados = archivos(tmp());
    }
    // Clears the fixed clock so other tests see the real time again.
    ~ProofReportTest() override { sysclock::setForTests({}); }

    // The taxpayer row a run needs: its user matches SysUser USU01 and its RUC the one in
    // Argumento. Without it the run ends with the no-data message.
    void contribuyente(const char* ruc, const QString& nombre = s("EXPORTADORA ANDINA S.A.C."))
    {
        datos.execute(s("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) VALUES (6, ?, 'USU01', ?, 1)"),
                      {s(ruc), nombre});
    }

    // A box value of form 0463 for the fixed RUC. Semana is stored as given, and weeks 0 and 9
    // both load.
    void casilla(const char* periodo, int semana, const char* numero, const char* valor)
    {
        datos.execute(s("INSERT INTO DET (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Casilla, I_VALOR) "
                        "VALUES (6, '20512345675', ?, '0463', ?, ?, ?)"),
                      {s(periodo), semana, s(numero), s(valor)});
    }

    // Earlier SPOOL rows, which decide the run's new sequence and file name, as the first test
    // traces.
    void spool(const char* codigo, const char* secuencia, const char* archivo)
    {
        datos.execute(s("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Usuario, Tip_doc_d, Doc_id_d) "
                        "VALUES (?, ?, ?, 'X', 6, '1')"),
                      {s(codigo), s(secuencia), s(archivo)});
    }

    // Each run gets a fresh context, kept in the fixture so a test can read Module1::Casilla from
    // it after Main returns.
    int corre(const QString& argumento = Argumento)
    {
        contexto = std::make_unique<ContextoReporte>();
        return Module1::Main(*contexto, argumento);
    }

    // With no name these return the folder itself with its trailing slash, the form archivos()
    // takes.
    QString rpt(const QString& nombre = QString()) const { return installation.systemFolder() + s("RPT/") + nombre; }
    QString tmp(const QString& nombre = QString()) const { return installation.systemFolder() + s("TMP/") + nombre; }

    // A missing or unreadable file gives an empty array, so an absent output fails the comparison
    // instead of throwing.
    static QByteArray bytes(const QString& ruta)
    {
        QFile file(ruta);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every output must end in CRLF; splitting "a\r\nb\r\n" gives a, b and an empty piece, which
    // removeLast drops.
    static QStringList lineas(const QString& ruta)
    {
        const QByteArray contenido = bytes(ruta);
        EXPECT_TRUE(contenido.endsWith("\r\n"));
        QStringList list = ansi::decode(contenido).split(s("\r\n"));
        list.removeLast();
        return list;
    }

    // Files only, sorted by name, so 00000008.PRN comes before 0463…PRN and the expected lists
    // keep that order.
    static QStringList archivos(const QString& carpeta)
    {
        return QDir(carpeta).entryList(QDir::Files, QDir::Name);
    }

    // The work folder's files that this program put there.
    QStringList temporales() const
    {
        QStringList list = archivos(tmp());
        // removeAll drops each name the constructor noted, leaving only files created since.
        for (const QString& entregado : entregados)
            list.removeAll(entregado);
        return list;
    }

    // Counts the rows registered under a report code; CDP012 is the code a run's new row carries.
    int filasSpool(const char* codigo = "CDP012")
    {
        return datos.scalar(s("SELECT count(*) FROM SPOOL WHERE CodRep = ?"), {s(codigo)}).toInt();
    }

    TestInstallation installation;
    // Records each message box the program asks for instead of showing it, so tests can check its
    // text, title and icon.
    RecordingResponder responder;
    // The test's own connection, used to seed rows and to check SPOOL after a run.
    db::Connection datos;
    std::unique_ptr<ContextoReporte> contexto;
    // TMP file names present before any run.
    QStringList entregados;
};

TEST_F(ProofReportTest, WritesTheRegisteredPrintFileAndBothNamedCopies)
{
    contribuyente("20512345675");
    spool("QMR001", "000001", "00000007.PRN");
    spool("CDP012", "000004", "00000003.PRN");

    // Exit status 0 means the proof was written, and a successful run shows no box.
    ASSERT_EQ(corre(), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());

    // The new row follows its own code's last sequence, 000004 to 000005, while the file number
    // follows the highest of any code, 00000007.PRN to 00000008.PRN. It carries the SysUser user
    // and the taxpayer's document type and RUC.
    db::Recordset fila = datos.query(s("SELECT * FROM SPOOL WHERE CodRep = 'CDP012' AND Secuencia = '000005'"));
    ASSERT_EQ(fila.recordCount(), 1);
    fila.moveFirst();
    EXPECT_EQ(fila.text(s("Archivo")), s("00000008.PRN"));
    EXPECT_EQ(fila.text(s("Usuario")), s("USU01"));
    EXPECT_EQ(fila.value(s("Tip_doc_d")).toInt(), 6);
    EXPECT_EQ(fila.text(s("Doc_id_d")), s("20512345675"));

    // RPT holds the registered print file and its named copy, which must be equal byte for byte.
    EXPECT_EQ(archivos(rpt()), (QStringList{s("00000008.PRN"), Base + s(".PRN")}));
    const QByteArray impresion = bytes(rpt(s("00000008.PRN")));
    EXPECT_FALSE(impresion.isEmpty());
    EXPECT_EQ(bytes(rpt(Base + s(".PRN"))), impresion);
    // Only the text copy is left in the work folder: the temporary file went.
    EXPECT_EQ(temporales(), QStringList{Base + s(".txt")});
    EXPECT_EQ(Constancia::Nombre_Base(Argumento), Base);

    // Both files show the same header, the print file with its margin.
    const QStringList texto = lineas(tmp(Base + s(".txt")));
    ASSERT_GT(texto.size(), 8);
    EXPECT_EQ(texto[0], s(" "));
    // Date, 72 blanks, KERVO, 62 blanks and the page count: 10 + 72 + 5 + 62 + 14 = 163
    // characters.
    EXPECT_EQ(texto[1], s("15/10/2014") + QString(72, u' ') + s("KERVO") + QString(62, u' ') + s("Pag. 0001/0001"));
    // The time comes from the fixed clock.
    EXPECT_EQ(texto[2], s("16:05:09") + QString(61, u' ') + s("RESUMEN DE DATOS DE EXPORTADORES"));
    // The RUC field is 25 wide ("RUC     : " plus 11 digits plus 4 blanks) and the name is padded
    // to 40, each followed by 10 blanks.
    EXPECT_EQ(texto[6], QString(16, u' ') + s("RUC     : 20512345675    ") + QString(10, u' ') + s("RAZÓN SOCIAL   : ")
                            + s("EXPORTADORA ANDINA S.A.C.").leftJustified(40) + QString(10, u' ')
                            + s("FORMULARIO     : 0463"));
    // Period 201409 appears as 09/2014; without box 871 the flag reads NO.
    EXPECT_EQ(texto[7], QString(16, u' ') + s("PERIODO : 09/2014") + QString(18, u' ') + s("RECTIFICATORIA : NO")
                            + QString(38, u' '));

    const QStringList impreso = lineas(rpt(s("00000008.PRN")));
    ASSERT_GT(impreso.size(), 12);
    // Three setup lines come first, then the blank first line as a position 175 with no text, then
    // a color line. Each text line follows as pPos|10|y|, 15 blanks, the line and |False|7|0|,
    // with texto[1] at y 350.
    EXPECT_EQ(impreso.mid(0, 6),
              (QStringList{s("<!Orientacion!>H<!/Orientacion!>"), s("<!font!>Courier New<!/font!>"),
                           s("<!nHojas!>1<!/nHojas!>"), s("pPos|10|175||False|7|0|"),
                           s("<!Color!>&H80000005&<!/Color!>"),
                           s("pPos|10|350|") + QString(15, u' ') + texto[1] + s("|False|7|0|")}));
    // Positions are multiples of 175; texto[6] is printed at 1050.
    EXPECT_EQ(impreso[9], s("pPos|10|1050|") + QString(15, u' ') + texto[6] + s("|False|7|0|"));
}

TEST_F(ProofReportTest, TablesCarryTheShortTitlesAndZeroFiguresWithoutSummaries)
{
    contribuyente("20512345675");
    ASSERT_EQ(corre(), 0);
    const QStringList texto = lineas(tmp(Base + s(".txt")));
    const QStringList impreso = lineas(rpt(Base + s(".PRN")));

    // Text copy: the tables start after the header's eight lines.
    EXPECT_EQ(texto[8], QString(164, u'-'));
    // The title is centred in the 164 dashes: 1 + 69 + 24 + 69 + 1 = 164.
    EXPECT_EQ(texto[9], s("I") + QString(69, u' ') + s("RESUMEN DE ADQUISICIONES") + QString(69, u' ') + s("I"));
    // One 18-character figure: 14 blanks and 0.00.
    const QString ceros = QString(14, u' ') + s("0.00");
    // The period row has ten characters of period, six 18-wide figures, then two 19-wide
    // credit-note figures, each after one blank, and three closing blanks.
    EXPECT_EQ(texto[15], s(" 09/2014  ") + ceros + (s(" ") + ceros).repeated(5) + (s(" ") + QString(15, u' ') + s("0.00")).repeated(2)
                             + s("   "));
    // The TOTALES row keeps the same widths but puts each blank after its figure.
    EXPECT_EQ(texto[17], s("TOTALES   ") + (ceros + s(" ")).repeated(6) + QString(15, u' ') + s("0.00 ") + QString(15, u' ')
                             + s("0.00   "));
    // With no summaries every net figure is 0.00, over the declared period.
    EXPECT_EQ(texto[19], QString(10, u' ') + s("TOTAL NETO CORRESPONDIENTE A ADQUISICIONES PARA EL PERIODO 09/2014:")
                             + s("          BASE IMPONIBLE:  S/. 0.00    I.G.V.:   S/. 0.00"));
    // The export table is wider: 1 + 72 + 35 + 74 + 1 = 183.
    EXPECT_EQ(texto[28], QString(183, u'-'));
    EXPECT_EQ(texto[29], s("I") + QString(72, u' ') + s("RESUMEN DE EXPORTACIONES EMBARCADAS") + QString(74, u' ') + s("I"));
    // A zero credit-note figure is printed plain, without parentheses.
    EXPECT_FALSE(texto[36].contains(u'(')) << texto[36].toStdString();
    EXPECT_EQ(texto[38].trimmed(),
              s("MONTO VALOR NETO CORRESPONDIENTE A EXPORTACIONES EMBARCADAS Y/O REALIZADAS PARA EL PERIODO 09/2014:  S/. 0.00"));
    EXPECT_EQ(texto.size(), 50);
    EXPECT_EQ(texto.mid(39), QStringList(11, s(" ")));

    // Print file: same lines with the margin; the purchases title one blank to the left.
    const auto textoDe = [](const QString& linea) { return linea.section(u'|', 3, 3); };
    EXPECT_EQ(textoDe(impreso[11]), QString(15, u' ') + QString(164, u'-'));
    // The print file's purchases title has 68 blanks before it and 70 after, where the text copy
    // has 69 and 69.
    EXPECT_EQ(textoDe(impreso[12]), QString(15, u' ') + s("I") + QString(68, u' ') + s("RESUMEN DE ADQUISICIONES")
                                        + QString(70, u' ') + s("I"));
    // The print file drops the net line's ten-blank indent in favour of its 15-blank margin, and
    // the next print line is empty.
    EXPECT_EQ(textoDe(impreso[22]), QString(15, u' ') + texto[19].mid(10));
    EXPECT_EQ(textoDe(impreso[23]), QString());
    // The zero export row has its own spacing in the print file, also without parentheses.
    EXPECT_TRUE(textoDe(impreso[39]).contains(s("0.00  ") + QString(14, u' ') + s("0.00")));
    EXPECT_FALSE(textoDe(impreso[39]).contains(u'('));
    // The file closes with a position at 175 × 49 and no text.
    EXPECT_EQ(impreso.last(), s("pPos|10|") + QString::number(175 * 49) + s("||False|7|0|"));
}

TEST_F(ProofReportTest, AccentedLettersAreWindows1252AndLongNamesStayWhole)
{
    const QString nombre = s("COMERCIALIZADORA DE PRODUCTOS AGRICOLAS SAC X");
    // 45 characters, five more than the name's 40-wide field.
    ASSERT_EQ(nombre.size(), 45);
    contribuyente("20512345675", nombre);
    ASSERT_EQ(corre(), 0);
    const QByteArray texto = bytes(tmp(Base + s(".txt")));
    const QByteArray impreso = bytes(rpt(Base + s(".PRN")));
    // The text copy writes accented letters as single Windows-1252 bytes. The print file writes
    // TURISTICO without its accent but keeps the one in RAZÓN.
    EXPECT_TRUE(texto.contains("TUR\xCDSTICO"));
    EXPECT_FALSE(texto.contains("TURISTICO"));
    EXPECT_TRUE(impreso.contains("TURISTICO"));
    EXPECT_TRUE(texto.contains("RAZ\xD3N SOCIAL"));
    EXPECT_TRUE(impreso.contains("RAZ\xD3N SOCIAL"));
    EXPECT_TRUE(texto.contains("CR\xC9" "DITO"));
    // A name longer than its field is kept whole, and its 10 following blanks still come after it.
    EXPECT_TRUE(texto.contains(ansi::encode(nombre + QString(10, u' ') + s("FORMULARIO     : 0463"))));
}

TEST_F(ProofReportTest, WithoutTheTaxpayerNothingIsWritten)
{
    // An empty argument ends the same way as a taxpayer with no CONT row.
    for (const QString& argumento : {Argumento, QString()}) {
        SCOPED_TRACE(argumento.toStdString());
        // Clears the earlier iteration's boxes so each iteration expects exactly one.
        responder.clear();
        ASSERT_EQ(corre(argumento), 1);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].text, s("No existe data para generar el reporte de envío\r\n\n"));
        EXPECT_EQ(responder.boxes()[0].title, s("Error"));
        EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
        // No print file, no named copy, no temporary and no SPOOL row remain.
        EXPECT_TRUE(archivos(rpt()).isEmpty());
        EXPECT_TRUE(temporales().isEmpty());
        EXPECT_EQ(filasSpool(), 0);
    }
}

TEST_F(ProofReportTest, AnUnplacedBoxEndsTheRunWithTheTechnicalMessageAndLeavesNothing)
{
    contribuyente("20512345675");
    // Boxes 100 and 640 in the declared period; with them the run ends in technical error 9.
    casilla("201409", 0, "100", "5");
    casilla("201409", 0, "640", "1");
    // The named copies of an earlier run with this base are not left for the preparer.
    ASSERT_TRUE(ansi::writeLines(rpt(Base + s(".PRN")), {s("viejo")}));
    ASSERT_TRUE(ansi::writeLines(tmp(Base + s(".txt")), {s("viejo")}));

    ASSERT_EQ(corre(), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest box = responder.boxes()[0];
    EXPECT_EQ(box.title, s("Mensaje"));
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    // The technical message gives the error number, its description and a request to retry, under
    // the title Mensaje.
    EXPECT_EQ(box.text, s("Error tecnico:  9\nSubíndice fuera del intervalo\nIntente nuevamente por favor."));
    // The copies written before the run are gone as well.
    EXPECT_TRUE(archivos(rpt()).isEmpty());
    EXPECT_TRUE(temporales().isEmpty());
    EXPECT_EQ(filasSpool(), 0);
}

TEST_F(ProofReportTest, AFailedPrintFileTakesItsRowTheTemporaryTextAndTheCopiesWithIt)
{
    contribuyente("20512345675");
    // The report folder cannot hold files: it is a file itself.
    ASSERT_TRUE(QDir(rpt()).removeRecursively());
    // A plain file now stands at the RPT path.
    ASSERT_TRUE(ansi::writeLines(installation.systemFolder() + s("RPT"), {s("x")}));

    ASSERT_EQ(corre(), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    // Error 75; the full box text is printed when it does not match.
    EXPECT_TRUE(responder.boxes()[0].text.startsWith(s("Error tecnico:  75\n"))) << responder.boxes()[0].text.toStdString();
    // The registered row and the temporary text are removed with the failed print file.
    EXPECT_EQ(filasSpool(), 0);
    EXPECT_TRUE(temporales().isEmpty());
}

TEST_F(ProofReportTest, AnEarlierCopyThatCannotBeRemovedStopsTheRunBeforeAnyOutput)
{
    contribuyente("20512345675");
    // A folder stands where the text copy goes: it is neither removed nor replaced.
    ASSERT_TRUE(QDir(tmp()).mkdir(Base + s(".txt")));

    ASSERT_EQ(corre(), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    // Error 75, raised before any output is written.
    EXPECT_TRUE(responder.boxes()[0].text.startsWith(s("Error tecnico:  75\n"))) << responder.boxes()[0].text.toStdString();
    EXPECT_EQ(filasSpool(), 0);
    EXPECT_TRUE(archivos(rpt()).isEmpty());
    EXPECT_TRUE(temporales().isEmpty());
    // The folder is still in place after the run.
    EXPECT_TRUE(QFileInfo(tmp(Base + s(".txt"))).isDir());
}

TEST_F(ProofReportTest, TheRectificationFlagComesFromBox871AndSomeBoxesAreNeverLoaded)
{
    contribuyente("20512345675");
    struct Caso { const char* valor; const char* bandera; };
    // Box 871 set to 1 gives SI; 0 and an empty value both give NO.
    for (const Caso& caso : {Caso{"1", "SI"}, Caso{"0", "NO"}, Caso{"", "NO"}}) {
        SCOPED_TRACE(caso.valor);
        // Each case starts from an empty DET, so only its own boxes load.
        datos.execute(s("DELETE FROM DET"));
        casilla("201409", 0, "871", caso.valor);
        casilla("201409", 0, "721", "version");
        casilla("201409", 0, "790", "x");
        casilla("201409", 0, "722", "firma");
        ASSERT_EQ(corre(), 0);
        // Box 721 is in DET but reads empty from the run's context.
        EXPECT_TRUE(Module1::Casilla(*contexto, 721).isEmpty());
        EXPECT_EQ(Module1::Casilla(*contexto, 871), s(caso.valor));
        EXPECT_TRUE(lineas(tmp(Base + s(".txt")))[7].contains(s("RECTIFICATORIA : ") + s(caso.bandera) + QString(38, u' ')));
    }
    // One CDP012 row for each of the three successful runs.
    EXPECT_EQ(filasSpool(), 3);
}

TEST_F(ProofReportTest, BoxesOfBothWeeksLoadAndTheLaterWeekWins)
{
    contribuyente("20512345675");
    // Box 871 is in weeks 9 and 0, and the week 9 value, 1, is the one read.
    casilla("201409", 9, "871", "1");
    casilla("201409", 0, "871", "0");
    casilla("201409", 0, "100", "10");
    casilla("201409", 9, "999", "z");
    casilla("201408", 0, "101", "otro periodo");
    ASSERT_EQ(corre(), 0);
    EXPECT_EQ(Module1::Casilla(*contexto, 871), s("1"));
    EXPECT_EQ(Module1::Casilla(*contexto, 100), s("10"));
    // A box found only in week 9 loads too; box 101 of period 201408 does not.
    EXPECT_EQ(Module1::Casilla(*contexto, 999), s("z"));
    EXPECT_TRUE(Module1::Casilla(*contexto, 101).isEmpty());
}

TEST_F(ProofReportTest, AnAnnualPeriodIsShownMonthFirstAndNamesTheFiles)
{
    contribuyente("20512345675");
    casilla("201400", 0, "871", "1");
    // Period 201400 in the argument; the base name changes with it.
    const QString anual = s("0620512345675    0463201400000004321");
    ASSERT_EQ(corre(anual), 0);
    const QString base = s("0463201400000004321");
    const QStringList texto = lineas(tmp(base + s(".txt")));
    // Month 00 comes first, as 00/2014.
    EXPECT_TRUE(texto[7].startsWith(QString(16, u' ') + s("PERIODO : 00/2014")));
    EXPECT_TRUE(texto[7].contains(s("RECTIFICATORIA : SI")));
    EXPECT_TRUE(QFile::exists(rpt(base + s(".PRN"))));
}

TEST_F(ProofReportTest, AnEmptyUserRegistersTheAdministratorAndAnotherRunReplacesTheCopies)
{
    // Empty SysUser.
    installation.setIni(s("SysUser"), QString());
    contribuyente("20512345675");
    ASSERT_EQ(corre(), 0);
    // A second run registers 00000002.PRN and overwrites the named copy with it.
    ASSERT_EQ(corre(), 0);
    db::Recordset filas = datos.query(s("SELECT Secuencia, Archivo, Usuario FROM SPOOL ORDER BY Secuencia"));
    ASSERT_EQ(filas.recordCount(), 2);
    filas.moveLast();
    EXPECT_EQ(filas.text(s("Archivo")), s("00000002.PRN"));
    // With an empty SysUser the row's user is TRUVELOK.
    EXPECT_EQ(filas.text(s("Usuario")), s("TRUVELOK"));
    EXPECT_EQ(archivos(rpt()), (QStringList{s("00000001.PRN"), s("00000002.PRN"), Base + s(".PRN")}));
    EXPECT_EQ(bytes(rpt(Base + s(".PRN"))), bytes(rpt(s("00000002.PRN"))));
    // After the runs, SystemDB in the ini is DBPath followed by QMR000.MDW.
    EXPECT_EQ(installation.ini(s("SystemDB")), installation.ini(s("DBPath")) + s("QMR000.MDW"));
}

TEST_F(ProofReportTest, ALockedDatabaseIsReportedUnderTheConnectionTitle)
{
    // The fixture's connection is closed so the holder can take the exclusive lock.
    datos.close();
    db::Connection holder = installation.connect();
    // Exclusive locking mode plus an open write transaction keep the database locked until the
    // rollback below.
    holder.execute(s("PRAGMA locking_mode=EXCLUSIVE"));
    holder.begin();
    holder.execute(s("UPDATE CLAVES SET Disponible = 1"));

    // Here Main ends the program through the end handler instead of returning, and the catcher
    // turns that into ProgramEnded.
    ProgramEndCatcher catcher;
    contexto = std::make_unique<ContextoReporte>();
    // A zero busy timeout reports the lock at once instead of waiting.
    contexto->Conexion.setBusyTimeout(0);
    try {
        Module1::Main(*contexto, Argumento);
        ADD_FAILURE() << "the program went on";
    } catch (const runtime::ProgramEnded& fin) {
        EXPECT_EQ(fin.exitCode, 1);
    }
    ASSERT_EQ(responder.boxes().size(), 1);
    // The lock message, shown under the connection title and with no icon.
    EXPECT_EQ(responder.boxes()[0].text, s(" 3051- Base esta bloqueda"));
    EXPECT_EQ(responder.boxes()[0].title, s("Error de Conección"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::None);
    // Releases the lock the holder took.
    holder.rollback();
}

TEST_F(ProofReportTest, ThePrintFileShowsCreditNotesAndNegativeAmountsInParentheses)
{
    // The context is filled by hand, without Main or the summaries, so the report shows exactly
    // these amounts.
    ContextoReporte c;
    installation.prepare(c, s("USU01"));
    c.Periodo = s("201409");
    c.CampoPeriodo = c.Periodo;
    c.RUC = s("20512345675");
    const auto soles = [](qint64 unidades) { return Currency::fromInt(unidades); };
    c.Base_Internas = soles(100);
    c.IGV_Internas = soles(18);
    c.Base_NoDomiciliados = soles(-1000);
    c.Base_NotasCredito = soles(250);
    c.Tot_ExpDefinitiva = soles(1234567);
    c.Tot_NotasCredito = soles(50);

    // The second argument is the RUC padded with blanks to 15.
    Module1::Genera_Reporte_Spool(c, s("20512345675    "));
    const QStringList impreso = lineas(c.ArchivoImpresion);
    const auto textoDe = [&impreso](int i) { return impreso[i].section(u'|', 3, 3).mid(15); };

    // With these figures set, the title carries the period 09/2014 taken from Periodo.
    EXPECT_EQ(textoDe(12), s("I") + QString(51, u' ') + s("RESUMEN DE ADQUISICIONES EFECTUADAS EN EL PERIODO (09/2014)")
                               + QString(52, u' ') + s("I"));
    const auto ancho = [](const char* texto, int n) { return s(texto).rightJustified(n); };
    // Negative amounts and credit-note figures show in parentheses with thousands separators:
    // -1000 as (1,000.00), and the positive 250 of credit notes as (250.00).
    EXPECT_EQ(textoDe(18), s(" 09/2014  ") + ancho("100.00", 18) + s(" ") + ancho("18.00", 18) + s(" ")
                               + ancho("0.00", 18) + s(" ") + ancho("0.00", 18) + s(" ") + ancho("(1,000.00)", 18) + s(" ")
                               + ancho("0.00", 18) + s(" ") + ancho("(250.00)", 19) + s(" ") + ancho("0.00", 19) + s(" "));
    EXPECT_EQ(textoDe(20), s("TOTALES   ") + ancho("100.00", 18) + s(" ") + ancho("18.00", 18) + s(" ")
                               + ancho("0.00", 18) + s(" ") + ancho("0.00", 18) + s(" ") + ancho("(1,000.00)", 18) + s(" ")
                               + ancho("0.00", 18) + s(" ") + ancho("(250.00)", 19) + s(" ") + ancho("0.00", 19) + s(" "));
    // Net base 100 + 0 + (-1000) - 250 = -1150, shown as (1,150.00); the net IGV is the 18 of
    // domestic purchases.
    EXPECT_TRUE(textoDe(22).endsWith(s("BASE IMPONIBLE:  S/. (1,150.00)    I.G.V.:   S/. 18.00")))
        << textoDe(22).toStdString();

    EXPECT_TRUE(textoDe(32).contains(s("RESUMEN DE EXPORTACIONES EMBARCADAS EFECTUADAS EN EL PERIODO (09/2014)")));
    EXPECT_TRUE(textoDe(37).startsWith(s(" 09/2014  ") + ancho("1,234,567.00", 18) + s(" ")));
    // The export credit notes, 50, in parentheses in a 20-wide column.
    EXPECT_TRUE(textoDe(37).contains(s(" ") + ancho("(50.00)", 20) + s(" "))) << textoDe(37).toStdString();
    // Exports net of credit notes: 1,234,567 - 50 = 1,234,517.
    EXPECT_TRUE(textoDe(41).endsWith(s("PARA EL PERIODO 09/2014:  S/. 1,234,517.00")));
}

TEST_F(ProofReportTest, ExportCreditNotesAreInParenthesesOnBothLinesOfBothOutputsButZeroIsPlain)
{
    // Zero is plain, 19 wide with two blanks after it; 50 becomes (50.00), 20 wide with one blank;
    // -50 keeps its sign before the parentheses.
    const struct {
        qint64 soles;
        QString celda;   // the credit-note column with the blanks after it
    } casos[] = {
        {0, s("0.00").rightJustified(19) + s("  ")},
        {50, s("(50.00)").rightJustified(20) + s(" ")},
        {-50, s("-(50.00)").rightJustified(20) + s(" ")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.soles);
        ContextoReporte c;
        installation.prepare(c, s("USU01"));
        c.Periodo = s("201409");
        c.CampoPeriodo = c.Periodo;
        c.RUC = s("20512345675");
        c.Tot_NotasCredito = Currency::fromInt(caso.soles);
        // Both outputs are written from the same context; each print line sits three indexes after
        // its text line.
        Module1::Genera_Reporte_Texto(c, s("20512345675    "));
        Module1::Genera_Reporte_Spool(c, s("20512345675    "));
        const QStringList texto = lineas(c.ArchivoTemporal);
        const QStringList impreso = lineas(c.ArchivoImpresion);
        ASSERT_GT(texto.size(), 36);
        ASSERT_GT(impreso.size(), 39);

        // The column starts after the period or TOTALES and five figures.
        const auto columna = [](const QString& linea) { return linea.mid(10 + 5 * 19, 21).toStdString(); };
        const auto impresa = [&](int i) { return columna(impreso[i].section(u'|', 3, 3).mid(15)); };
        const std::string celda = caso.celda.toStdString();
        // The period row and the totals row of each output must match the case's cell.
        EXPECT_EQ(columna(texto[34]), celda);
        EXPECT_EQ(columna(texto[36]), celda);
        EXPECT_EQ(impresa(37), celda);
        EXPECT_EQ(impresa(39), celda);
    }
}

TEST(ProofReportRoutines, AlignAndCount)
{
    using namespace Module1;
    // Alinea_Derecha trims before padding: "  12.00 " becomes 12.00 with three blanks ahead, 8
    // wide.
    EXPECT_EQ(Alinea_Derecha(s("  12.00 "), 8, s(" ")), s("   12.00"));
    // The third argument is the fill text.
    EXPECT_EQ(Alinea_Izquierda(s("ABC "), 5, s("*")), s("ABC**"));
    // Text longer than the width is kept whole.
    EXPECT_EQ(Alinea_Derecha(s("123456"), 4, s(" ")), s("123456"));
    // 255 is the widest accepted; 256 throws ErrorEjecucion.
    EXPECT_EQ(Alinea_Izquierda(QString(), 255, s(" ")), QString(255, u' '));
    EXPECT_THROW(Alinea_Izquierda(QString(), 256, s(" ")), ErrorEjecucion);

    // 32592 + 175 = 32767 is accepted; one more throws and leaves the counter at 32767.
    int contador = 32592;
    EXPECT_EQ(Incrementa(contador, 175), s("32767"));
    EXPECT_THROW(Incrementa(contador, 1), ErrorEjecucion);
    EXPECT_EQ(contador, 32767);

    // Descripcion_Error turns an error number into its message text.
    EXPECT_EQ(ModGen01::Descripcion_Error(53, s("x")), s("No se ha encontrado el archivo"));
    EXPECT_EQ(ModGen01::Descripcion_Error(3044, s("x")), s("La ruta de acceso a la base de datos no es válida."));
}

} // namespace
