// The error report of a purchase or sales import: registered under its
// code, written from the run's error file, shown when the user asks.

#include "ArchivoReporte.h"
#include "CargaPrueba.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace prueba;

namespace {

// Left margin of every report text line, 15 blanks.
const QString Margen(15, QLatin1Char(' '));
// Rule drawn above and below the error totals: the margin plus 89 underscores.
const QString Regla = Margen + QString(89, QLatin1Char('_'));

// Fixture for the error report that a purchase or sales import prints when it refuses lines; the
// clock is fixed for every run.
class ReporteCargaTest : public CargaTest {
protected:
    ReporteCargaTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2011, 6, 15), QTime(10, 0)); });
    }

    // The SPOOL rows: code and file.
    std::string spool() { return filasDe(s("SELECT CodRep, Archivo FROM SPOOL ORDER BY Archivo")); }
    // Path of a printed report file in the context's report folder.
    QString impreso(const QString& nombre) const { return QDir(contexto.RutaReportes).filePath(nombre); }

    // Texts of a sheet's commands, in order, as ArchivoReporte::Interpreta reads them.
    static QStringList textos(const ArchivoReporte::Hoja& hoja)
    {
        QStringList resultado;
        for (const ArchivoReporte::Comando& comando : hoja.comandos)
            resultado << comando.texto;
        return resultado;
    }
};

TEST_F(ReporteCargaTest, RefusedSalesGoToARegisteredReportThatIsNotShownOnNo)
{
    // No answers the closing question, so no preview form opens.
    responder.nextAnswer(ui::Answer::No);
    const QString abril = venta({{3, s("15/04/2011")}});
    // Four identical sales lines: three are refused, and their errors fill one report.
    importa(s("V"), s("201104"), {abril, abril, abril, abril});
    ASSERT_EQ(carga->Rechazados(), 3);

    const db::Recordset fila = base.query(s("SELECT CodRep, Archivo, Tip_doc_d, Doc_id_d FROM SPOOL"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.valueAt(0, 0).toString(), s("CDP011"));
    const QString nombre = fila.valueAt(0, 1).toString();
    EXPECT_TRUE(QRegularExpression(s("^\\d{8}\\.PRN$")).match(nombre).hasMatch()) << nombre.toStdString();
    EXPECT_EQ(fila.valueAt(0, 2).toInt(), 6);
    EXPECT_EQ(fila.valueAt(0, 3).toString(), RucAndina);
    EXPECT_TRUE(responder.modalForms().isEmpty());

    const QByteArray bytes = contenido(impreso(nombre));
    // The printed file opens with font, sheet count, orientation and color tags, one per CRLF
    // line.
    EXPECT_TRUE(bytes.startsWith("<!font!>Courier New<!/font!>\r\n<!nHojas!>1<!/nHojas!>\r\n"
                                 "<!Orientacion!>V<!/Orientacion!>\r\n<!Color!>&H80000005&<!/Color!>\r\n"));
    const QStringList lineas = ansi::readLines(impreso(nombre));
    const QStringList errores = ansi::readLines(rutaErr(s("201104")));
    ASSERT_EQ(errores.size(), 3);
    EXPECT_EQ(lineas.at(4 + 12), s("pPos|10|2275|") + Margen + errores.at(0) + s("|true|6.5|0|"));

    const QStringList hoja = textos(ArchivoReporte::Interpreta(lineas).hojas.at(0));
    // Twelve heading lines, three errors, rule, total and rule, and two closing notes.
    ASSERT_EQ(hoja.size(), 12 + 3 + 3 + 2);
    EXPECT_EQ(hoja.at(3).mid(100, 6), s("CDP011"));
    EXPECT_TRUE(hoja.at(3).contains(s("COMPROBANTES DE VENTAS")));
    EXPECT_TRUE(hoja.at(4).contains(s("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO 201104")));
    EXPECT_EQ(hoja.at(8), (Margen + s("CONTRIBUYENTE:  20100066603  ANDINA S.A.")).leftJustified(110));
    EXPECT_EQ(hoja.mid(12, 3), QStringList({Margen + errores.at(0), Margen + errores.at(1), Margen + errores.at(2)}));
    EXPECT_EQ(hoja.mid(15), QStringList({Regla, Margen + s("Total de Errores:      3"), Regla,
                                         Margen + s("En los casos de los documentos que aparecen como duplicados se "
                                                    "ha procedido a cargar el "),
                                         Margen + s("primer registro encontrado, en ese sentido se debe verificar la "
                                                    "información.")}));
}

TEST_F(ReporteCargaTest, YesShowsTheReportInThePreview)
{
    responder.nextAnswer(ui::Answer::Yes);
    // The preview dialog is closed at once as rejected.
    responder.onNextModal([](QDialog&) { return int(QDialog::Rejected); });
    // Two identical purchases: one is refused, giving report CDP010.
    importa(s("C"), s("201104"), {compra(), compra()});
    EXPECT_EQ(responder.modalForms(), QStringList{s("frmPreview")});
    EXPECT_EQ(spool(), lista({s("CDP010|00000001.PRN")}));
}

TEST_F(ReporteCargaTest, SeventyFiveRefusedPurchasesFillASheetAndStartTheNextWithTheirHeader)
{
    // Runs twice, the second after a report window set its own header; both runs must give the
    // same two sheets.
    for (const bool despuesDeReportes : {false, true}) {
        SCOPED_TRACE(despuesDeReportes ? "after a report window" : "first report");
        // A report window opened before names a header of its own.
        contexto.bReportes = despuesDeReportes;
        contexto.Reporte.Cabecera_Reporte = despuesDeReportes ? s("2") : QString();
        base.execute(s("DELETE FROM SPOOL"));
        responder.nextAnswer(ui::Answer::No);
        // 76 identical purchases: one stored, 75 refused.
        importa(s("C"), s("201104"), QStringList(76, compra()));
        ASSERT_EQ(carga->Rechazados(), 75);

        const QStringList lineas = ansi::readLines(impreso(s("00000001.PRN")));
        const ArchivoReporte::Reporte leido = ArchivoReporte::Interpreta(lineas);
        ASSERT_EQ(leido.hojas.size(), 2);
        EXPECT_EQ(lineas.at(1), s("<!nHojas!>2<!/nHojas!>"));
        EXPECT_EQ(lineas.count(s("<!nHojas!>2<!/nHojas!>")), 1);

        const QStringList primera = textos(leido.hojas.at(0));
        // First sheet: twelve heading lines, 69 errors and a sub-total between rules, 84 lines in
        // all.
        ASSERT_EQ(primera.size(), 12 + 69 + 3);
        EXPECT_EQ(primera.mid(81), QStringList({Regla, Margen + s("Sub-Total de Errores:  69"), Regla}));
        // The rule closing the first sheet is its 84th line, so it lies at 84 × 175 = 14700, just
        // before the page break.
        const int ruptura = int(lineas.indexOf(s("pNuevaHoja")));
        ASSERT_GT(ruptura, 0);
        EXPECT_EQ(lineas.at(ruptura - 1), s("pPos|10|") + QString::number(84 * 175) + QLatin1Char('|') + Regla
                                              + s("|true|6.5|0|"));
        EXPECT_FALSE(lineas.at(ruptura + 1).startsWith(s("<!")));
        // The next sheet restarts at 175 with an empty line instead of repeating the file's tag
        // lines.
        EXPECT_EQ(lineas.at(ruptura + 1), s("pPos|10|175||true|6.5|1|"));

        const QStringList segunda = textos(leido.hojas.at(1));
        // Second sheet: heading, the other 75 − 69 = 6 errors, the final total between rules, and
        // the two notes.
        ASSERT_EQ(segunda.size(), 12 + 6 + 3 + 2);
        EXPECT_EQ(segunda.mid(0, 12), primera.mid(0, 4) + QStringList{segunda.at(4)} + primera.mid(5, 7));
        EXPECT_TRUE(segunda.at(4).endsWith(s("Pag:2 ")));
        EXPECT_EQ(segunda.at(19), Margen + s("Total de Errores:      75"));
    }
}

TEST_F(ReporteCargaTest, AReportThatCannotBeWrittenStopsTheRunBeforeTheTransfer)
{
    const QString abril = venta({{3, s("15/04/2011")}});
    for (const bool sinFila : {true, false}) {
        SCOPED_TRACE(sinFila ? "its SPOOL row" : "its file");
        responder.clear();
        if (sinFila)
            base.execute(s("CREATE TRIGGER PRUEBA_Spool BEFORE INSERT ON SPOOL BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END"));
        else
            QFile::setPermissions(contexto.RutaReportes, QFile::ReadOwner | QFile::ExeOwner);
        responder.nextAnswer(ui::Answer::No);
        archivo(s("V"), s("201104"), {abril, abril});
        ImportaCyV& corrida = nuevaCarga(s("V"), s("201104"));
        {
            const SinSuperusuario sinSuperusuario;
            // Transferencia then Temp_Tablas in the run's order; the failed report must stop the
            // run before the register is written.
            corrida.Transferencia();
            corrida.Temp_Tablas();
        }
        // Undoes the fault so the next case and the cleanup find a normal database and folder.
        if (sinFila)
            base.execute(s("DROP TRIGGER PRUEBA_Spool"));
        else
            QFile::setPermissions(contexto.RutaReportes, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The question, the printing failure, and then the run's own word.
        ASSERT_EQ(responder.boxes().size(), 3);
        EXPECT_EQ(responder.boxes().at(0).title, s("Confirmar"));
        EXPECT_EQ(responder.boxes().at(1).icon, ui::Icon::Critical);
        const ui::MessageBoxRequest caja = ultimaCaja(responder);
        EXPECT_EQ(caja.text, s("No se pudo escribir el reporte de errores: la carga ha fallado y no se transfirió "
                               "ningún comprobante."));
        EXPECT_EQ(caja.title, s("Carga de comprobantes de Ventas e Ingresos"));
        EXPECT_EQ(caja.icon, ui::Icon::Critical);
        // Nothing reached the register, no SPOOL row remains and no report file is left.
        EXPECT_EQ(filas(s("COMP_VTA"), RucAndina), 0);
        EXPECT_EQ(filas(s("DATA_CONTRIB"), RucAndina), 0);
        EXPECT_EQ(spool(), lista({}));
        EXPECT_TRUE(QDir(contexto.RutaReportes).entryList(QDir::Files).isEmpty());
    }
}

} // namespace
