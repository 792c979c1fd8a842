// The exchange-rate import, its log and error files and its error report.

#include "ArchivoReporte.h"
#include "FrmTipoCambio.h"
#include "Instalacion.h"
#include "WindowCheck.h"
#include "WindowNames.h"
#include "clock/Clock.h"
#include "frmImportarTC.h"
#include "text/Ansi.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;

// Gives googletest a readable, quoted form of QString values in failure messages.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// Fixes the clock at 15/06/2010 09:00 and stores one rate for 14/06/2010, so that later dates
// count as future and 14/06 counts as a duplicate.
class MorvaneImportarTCTest : public RegistroTest {
protected:
    MorvaneImportarTCTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        declarante(RucAndina, s("COMERCIAL ANDINA S.A."));
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sNombre = s("COMERCIAL ANDINA S.A.");
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2010-06-14', '2.830', '2.835', '000000')"),
                     {RucAndina});
        // Loads the rate list that the import window belongs to. Its Registros() count shows
        // whether the import refreshed it.
        lista.Form_Load();
    }

    // The import file, log and error file are all named after the RUC in the temporary folder,
    // with the extensions .tc, .Log and .Err.
    QString ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }
    QString archivo() const { return ruta(RucAndina + QStringLiteral(".tc")); }
    QString log() const { return ruta(RucAndina + QStringLiteral(".Log")); }
    QString err() const { return ruta(RucAndina + QStringLiteral(".Err")); }

    // Writes the import file and runs Aceptar on a window pointed at its folder.
    void importa(const QStringList& lineas)
    {
        ASSERT_TRUE(ansi::writeLines(archivo(), lineas));
        ventana.Form_Load();
        control<QLineEdit>(ventana, "DirDirectorio")->setText(carpeta.path());
        control<QPushButton>(ventana, "cmdTransferir")->click();
    }

    QString etiqueta(const char* nombre) { return control<QLabel>(ventana, nombre)->text(); }

    // The stored rates of the declarant: date, purchase, sale.
    QStringList tasas()
    {
        QStringList resultado;
        const db::Recordset filas = base.query(QStringLiteral("SELECT fec_cambio, mto_compra, mto_venta FROM TIPOCAMBIO "
                                                              "WHERE Doc_id_d = ? ORDER BY fec_cambio"),
                                               {RucAndina});
        // Amounts come back with three decimals, so 3.12 is listed as 3.120.
        for (int fila = 0; fila < filas.recordCount(); ++fila)
            resultado << db::Recordset::textOf(filas.valueAt(fila, 0)).left(10) + QLatin1Char(' ')
                             + db::Recordset::textOf(filas.valueAt(fila, 1)) + QLatin1Char(' ')
                             + db::Recordset::textOf(filas.valueAt(fila, 2));
        return resultado;
    }

    int spool() { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM SPOOL")).toInt(); }

    // The key is padded or cut to exactly 32 characters, then a space and the message follow. For
    // example, "01/06/2010" gets 22 padding spaces.
    static QString errLinea(const QString& clave, const char* mensaje)
    {
        return clave.leftJustified(32, QLatin1Char(' '), true) + QLatin1Char(' ') + s(mensaje);
    }

    // Members are destroyed in reverse order, so the window goes before its parent list and the
    // list before the folder.
    QTemporaryDir carpeta;
    FrmTipoCambio lista{contexto, nullptr};
    frmImportarTC ventana{contexto, &lista};
};

TEST_F(MorvaneImportarTCTest, WindowShowsItsWholeTexts)
{
    ventana.Form_Load();
    // An empty list of findings means every text of the window shows whole.
    EXPECT_THAT(showAndCheckWindow(ventana), ::testing::IsEmpty());
}

// The folder button, drawn as dots, is heard by what it does, within the
// folder's frame.
TEST_F(MorvaneImportarTCTest, TheFolderButtonIsHeardByWhatItDoes)
{
    ventana.Form_Load();
    auto* examinar = control<QPushButton>(ventana, "cmdDirectorio");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(examinar)->text(QAccessible::Name), s("Examinar"));
    EXPECT_EQ(heardWithin(*examinar), QStringList{s("Directorio :")});
}

TEST_F(MorvaneImportarTCTest, AMissingFileIsReported)
{
    ventana.Form_Load();
    control<QLineEdit>(ventana, "DirDirectorio")->setText(carpeta.path());
    control<QPushButton>(ventana, "cmdTransferir")->click();
    EXPECT_EQ(ultimaCaja(responder).text,
              s("El archivo de importación del Tipo de Cambio no existe en el directorio específicado"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Importar"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    EXPECT_EQ(responder.boxes().size(), 1);
}

// Only the second line lacks the final "|", yet nothing is stored and no log or error file is
// written.
TEST_F(MorvaneImportarTCTest, ALineWithoutItsFinalSeparatorRefusesTheWholeFile)
{
    importa({QStringLiteral("10/06/2010|3.1|3.2|"), QStringLiteral("11/06/2010|3.1|3.2")});
    EXPECT_EQ(ultimaCaja(responder).text, s("Cada línea del archivo debe terminar con el separador |"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error al cargar archivo de Tipo de cambio"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    EXPECT_EQ(tasas().size(), 1);
    EXPECT_FALSE(QFile::exists(log()));
    EXPECT_FALSE(QFile::exists(err()));
    EXPECT_TRUE(control<QPushButton>(ventana, "cmdTransferir")->isEnabled());
}

TEST_F(MorvaneImportarTCTest, EveryLineIsStoredOrRefusedWithItsReason)
{
    // This key is over 32 characters, so errLinea cuts it in the error file.
    const QString larga = QStringLiteral("10/06/2010-es-una-clave-de-mas-de-32");
    const struct {
        QString linea;
        QString err;   // empty: stored
    } casos[] = {
        {QStringLiteral("10/06/2010|3.12|3.14|extra|"), {}},
        {QStringLiteral(" 11/06/2010 | 3.1 | 3 |"), {}},
        {QString(), errLinea({}, "Faltan campos en su archivo de transferencia")},
        {QStringLiteral("   "), errLinea({}, "Faltan campos en su archivo de transferencia")},
        {QStringLiteral("01/06/2010|3.1|"), errLinea(QStringLiteral("01/06/2010"), "Faltan campos en su archivo de transferencia")},
        {QStringLiteral("02/06/2010||3.2|"), errLinea(QStringLiteral("02/06/2010"), "Faltan campos en su archivo de transferencia")},
        {QStringLiteral("03/06/2010|3.1234|3.2|"),
         errLinea(QStringLiteral("03/06/2010"), "El promedio ponderado compra debe tener tres(3) números decimales")},
        {QStringLiteral("04/06/2010|1234|3.2|"),
         errLinea(QStringLiteral("04/06/2010"), "El promedio ponderado compra debe tener tres(3) números enteros")},
        {QStringLiteral("05/06/2010|1234.5|3.2|"),
         errLinea(QStringLiteral("05/06/2010"), "El promedio ponderado compra debe tener tres(3) números enteros")},
        {QStringLiteral("06/06/2010|3.1.2|3.2|"),
         errLinea(QStringLiteral("06/06/2010"), "El promedio ponderado compra debe tener un solo punto decimal")},
        {QStringLiteral("07/06/2010|-3.1|3.2|"), errLinea(QStringLiteral("07/06/2010"), "El promedio ponderado compra debe ser positivo")},
        {QStringLiteral("08/06/2010|3,5|3.2|"), errLinea(QStringLiteral("08/06/2010"), "El promedio ponderado compra no es numérico")},
        {QStringLiteral("09/06/2010|3.1|3.2a|"), errLinea(QStringLiteral("09/06/2010"), "El promedio ponderado Venta no es numérico")},
        {QStringLiteral("01/06/10|3.1|3.2|"), errLinea(QStringLiteral("01/06/10"), "La fecha del tipo de cambio es inválida  ")},
        {QStringLiteral("31/02/2010|3.1|3.2|"), errLinea(QStringLiteral("31/02/2010"), "La fecha del tipo de cambio es inválida  ")},
        {QStringLiteral("16/06/2010|3.1|3.2|"),
         errLinea(QStringLiteral("16/06/2010"), "La fecha del tipo de cambio es mayor a la del Sistema ")},
        {QStringLiteral("14/06/2010|3.1|3.2|"), errLinea(QStringLiteral("14/06/2010"), "Registro duplicado")},
        {QStringLiteral("10/06/2010|3.5|3.6|"), errLinea(QStringLiteral("10/06/2010"), "Registro duplicado")},
        {larga + QStringLiteral("|3.1|3.2|"), errLinea(larga.left(32), "La fecha del tipo de cambio es inválida  ")},
    };
    // The log collects the refused lines exactly as written, and the error file collects their
    // reasons, both in file order.
    QStringList lineas, log, err;
    int refusals = 0;
    for (const auto& caso : casos) {
        lineas << caso.linea;
        if (!caso.err.isEmpty()) {
            log << caso.linea;
            err << caso.err;
            ++refusals;
        }
    }
    // No declines the error report.
    responder.nextAnswer(ui::Answer::No);
    importa(lineas);

    // Two new rates join the one stored by the fixture, and the list reloads to all 3.
    EXPECT_EQ(tasas(), QStringList({s("10/06/2010 3.120 3.140"), s("11/06/2010 3.100 3.000"), s("14/06/2010 2.830 2.835")}));
    // Stored without a time of day, as other programs join on the date.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM TIPOCAMBIO WHERE fec_cambio IN ('2010-06-10', '2010-06-11')")),
              2);
    EXPECT_EQ(ansi::readLines(this->log()), log);
    EXPECT_EQ(ansi::readLines(this->err()), err);
    EXPECT_EQ(etiqueta("lblTransferidos"), s("2 Transferidos"));
    EXPECT_EQ(etiqueta("lblRechazados"), QString::number(refusals) + s(" Rechazados"));
    EXPECT_EQ(lista.Registros(), 3);
    // nTotalLineas ends equal to the number of refused lines.
    EXPECT_EQ(contexto.nTotalLineas, refusals);
    EXPECT_TRUE(control<QPushButton>(ventana, "cmdTransferir")->isEnabled());
}

TEST_F(MorvaneImportarTCTest, RefusalsAreReportedInARegisteredErrorReport)
{
    responder.nextAnswer(ui::Answer::No);
    // The first line is stored, the duplicate 14/06 is refused, and 16/06 is refused as after the
    // fixed clock date.
    importa({QStringLiteral("10/06/2010|3.1|3.2|"), QStringLiteral("14/06/2010|3.1|3.2|"),
             QStringLiteral("16/06/2010|3.1|3.2|")});

    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = responder.boxes().at(0);
    EXPECT_EQ(pregunta.text, s("Algunos registros han sido rechazados!!\nVerifique Archivo Log: ") + log()
                                 + s("\n¿Desea Visualizar Reporte de errores?"));
    EXPECT_EQ(pregunta.title, s("Confirmar"));
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.defaultButton, 2);
    EXPECT_EQ(etiqueta("lblTransferidos"), s("1 Transferidos"));
    EXPECT_EQ(etiqueta("lblRechazados"), s("2 Rechazados"));
    // No was answered, so no preview opens, but a report is still written and registered.
    EXPECT_TRUE(responder.modalForms().isEmpty());

    const db::Recordset fila = base.query(QStringLiteral("SELECT * FROM SPOOL"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.text(QStringLiteral("CodRep")), s("QMR009"));
    EXPECT_EQ(fila.text(QStringLiteral("Tip_doc_d")), s("6"));
    EXPECT_EQ(fila.text(QStringLiteral("Doc_id_d")), RucAndina);
    // The report list names it from the delivered row.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT DescRep || '/' || NumCopias FROM REPORTES WHERE CodRep = 'QMR009'")),
              s("Errores de importación del tipo de cambio/1"));
    // The report file lies in the reports folder under the name stored in the SPOOL row.
    const QString impreso = QDir(contexto.RutaReportes).filePath(fila.text(QStringLiteral("Archivo")));
    const ArchivoReporte::Reporte reporte = ArchivoReporte::Interpreta(ansi::readLines(impreso));
    ASSERT_EQ(reporte.hojas.size(), 1);
    QStringList textos;
    for (const ArchivoReporte::Comando& comando : reporte.hojas.at(0).comandos)
        textos << comando.texto.trimmed();
    // Trimmed report lines are checked at fixed positions: heading, declarant, column titles, one
    // line per refusal, then the total.
    EXPECT_TRUE(textos.at(3).startsWith(s("KERVO")));
    EXPECT_TRUE(textos.at(3).endsWith(s("REPORTE DE ERRORES DE TRANSFERENCIA DEL TIPO DE CAMBIO - VEQ        QMR009")));
    EXPECT_EQ(textos.at(8), s("CONTRIBUYENTE:  20100066603  COMERCIAL ANDINA S.A."));
    EXPECT_EQ(textos.at(10), s("FECHA                         DESCRIPCIÓN DEL ERROR"));
    EXPECT_EQ(textos.at(12), s("14/06/2010                       Registro duplicado"));
    EXPECT_EQ(textos.at(13), s("16/06/2010                       La fecha del tipo de cambio es mayor a la del Sistema"));
    EXPECT_EQ(textos.at(15), s("Total de Errores:      2"));
    // The work folder is the register's own again for later runs.
    EXPECT_EQ(contexto.RutaTemporal, instalacion.systemFolder() + QStringLiteral("TMP") + QDir::separator());
}

TEST_F(MorvaneImportarTCTest, YesShowsTheReportInThePreview)
{
    responder.nextAnswer(ui::Answer::Yes);
    // The preview is dismissed at once. The SPOOL row stays afterwards.
    responder.onNextModal([](QDialog&) { return int(QDialog::Rejected); });
    importa({QStringLiteral("16/06/2010|3.1|3.2|")});
    EXPECT_EQ(responder.modalForms(), QStringList{s("frmPreview")});
    EXPECT_EQ(spool(), 1);
}

TEST_F(MorvaneImportarTCTest, AReportThatCannotBeWrittenLeavesNoRow)
{
    // Without the reports folder the report cannot be written. An error box follows the question,
    // and no preview or SPOOL row results.
    ASSERT_TRUE(QDir(contexto.RutaReportes).removeRecursively());
    responder.nextAnswer(ui::Answer::Yes);
    importa({QStringLiteral("16/06/2010|3.1|3.2|")});
    EXPECT_EQ(ultimaCaja(responder).text, s("Error Técnico : ( 75) Error de acceso a la ruta o el archivo"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Impresión"));
    EXPECT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.modalForms().isEmpty());
    EXPECT_EQ(spool(), 0);
}

TEST_F(MorvaneImportarTCTest, OldFilesAreStartedAfreshOnlyByARunThatRefuses)
{
    ASSERT_TRUE(ansi::writeLines(log(), {QStringLiteral("anterior")}));
    ASSERT_TRUE(ansi::writeLines(err(), {QStringLiteral("anterior")}));
    // A run that refuses nothing shows the transferred message and leaves the old log as it was.
    importa({QStringLiteral("10/06/2010|3.1|3.2|")});
    EXPECT_EQ(ultimaCaja(responder).text, s("Archivo : ") + archivo() + s(" transferido"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    EXPECT_EQ(ansi::readLines(log()), QStringList{s("anterior")});
    EXPECT_EQ(spool(), 0);

    responder.nextAnswer(ui::Answer::No);
    // 10/06 was stored by the first run, so both lines are refused this time, and the log is
    // rewritten with just these two.
    importa({QStringLiteral("10/06/2010|3.1|3.2|"), QStringLiteral("|3.1|3.2|")});
    EXPECT_EQ(ansi::readLines(log()), QStringList({s("10/06/2010|3.1|3.2|"), s("|3.1|3.2|")}));
    EXPECT_EQ(ansi::readLines(err()).size(), 2);
    EXPECT_EQ(etiqueta("lblTransferidos"), s("0 Transferidos"));
}

TEST_F(MorvaneImportarTCTest, ARateBeyondAnyNumberEndsTheRunAndLeavesTheWindowUsable)
{
    // "d" is read as an exponent: the rate is beyond range.
    const QStringList desbordada{QStringLiteral("03/06/2010|3.123d407|3.2|")};
    const struct {
        const char* cierre;
        std::function<void()> cierra;
    } casos[] = {
        {"Escape", [&] { QTest::keyClick(&ventana, Qt::Key_Escape); }},
        {"Salir", [&] { control<QPushButton>(ventana, "cmCancelar")->click(); }},
    };
    // The overflow is run once for each way of closing: each time every control must still be
    // enabled, and closing must hide the window.
    for (const auto& caso : casos) {
        responder.clear();
        ventana.show();
        importa(desbordada);
        ASSERT_EQ(responder.boxes().size(), 1) << caso.cierre;
        EXPECT_EQ(ultimaCaja(responder).text, s("Error Tecnico: 6 Desbordamiento"));
        EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        EXPECT_EQ(tasas(), QStringList{s("14/06/2010 2.830 2.835")});
        for (const char* nombre : {"DirDirectorio", "cmdDirectorio", "cmdTransferir", "cmCancelar"})
            EXPECT_TRUE(control<QWidget>(ventana, nombre)->isEnabled()) << nombre;
        caso.cierra();
        EXPECT_FALSE(ventana.isVisible()) << caso.cierre;
    }

    // The window imports a good file afterwards.
    importa({QStringLiteral("03/06/2010|3.123|3.2|")});
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    EXPECT_EQ(tasas(), QStringList({s("03/06/2010 3.123 3.200"), s("14/06/2010 2.830 2.835")}));
}

TEST_F(MorvaneImportarTCTest, ALogThatCannotBeWrittenStopsTheRun)
{
    // A folder with a file inside takes the log's name, so the log cannot be written.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(RucAndina + QStringLiteral(".Log")));
    ASSERT_TRUE(ansi::writeLines(ruta(RucAndina + QStringLiteral(".Log/x")), {QStringLiteral("x")}));
    // The first line is refused and so needs the log at once. The failure ends the run before the
    // valid second line is stored.
    importa({QStringLiteral("16/06/2010|3.1|3.2|"), QStringLiteral("10/06/2010|3.1|3.2|")});
    EXPECT_EQ(ultimaCaja(responder).text,
              s("Permiso denegado\nCierre el Archivo ") + log() + s("\nIntente nuevamente por favor."));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(etiqueta("lblTransferidos"), s("0 Importados"));
    EXPECT_EQ(etiqueta("lblRechazados"), s("0 Rechazados"));
    EXPECT_EQ(tasas().size(), 1);
    EXPECT_EQ(spool(), 0);
}

TEST_F(MorvaneImportarTCTest, TheFileNameIsMatchedWithoutRegardToCase)
{
    // The extension is written in upper case, yet the file list shows it and the import stores its
    // rate.
    ASSERT_TRUE(ansi::writeLines(ruta(RucAndina + QStringLiteral(".TC")), {QStringLiteral("10/06/2010|3.1|3.2|")}));
    ventana.Form_Load();
    control<QLineEdit>(ventana, "DirDirectorio")->setText(carpeta.path());
    EXPECT_EQ(control<QListWidget>(ventana, "File1")->count(), 1);
    control<QPushButton>(ventana, "cmdTransferir")->click();
    EXPECT_EQ(tasas().size(), 2);
}

TEST_F(MorvaneImportarTCTest, TheFolderIsChosenThroughTheDialog)
{
    // The folder dialog's answer is queued before the click.
    responder.nextFileName(carpeta.path());
    ventana.Form_Load();
    // Before browsing, the folder box shows the cleaned system folder.
    EXPECT_EQ(control<QLineEdit>(ventana, "DirDirectorio")->text(), QDir::cleanPath(instalacion.systemFolder()));
    control<QPushButton>(ventana, "cmdDirectorio")->click();
    ASSERT_EQ(responder.fileDialogs().size(), 1);
    EXPECT_EQ(responder.fileDialogs().at(0).kind, ui::FileDialogKind::Folder);
    EXPECT_EQ(ventana.Carpeta(), carpeta.path());
}

} // namespace
