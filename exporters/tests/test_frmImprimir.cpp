// The print selection window: its list of stored declarations, its options
// and annex boxes, the declaration printout it registers and writes, and
// how it hands the file to the preview, the page-range dialog or the
// printer.

#include "ArchivoReporte.h"
#include "BarradeEstadoQYV.h"
#include "Impresora.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "frmImprimir.h"
#include "frmImpxPag.h"
#include "frmPreview.h"
#include "db/Transaction.h"
#include "text/Ansi.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;

namespace {

// Drives frmImprimir through a fixture that seeds two declarants and three declarations, opens the
// window as a chosen user and reaches its widgets by object name. Tests click option radios, tick
// annex boxes and press the numbered command buttons. The responder answers each modal dialog and
// records message boxes. Tests then check the SPOOL rows, the lines of the written .PRN file and
// the fields left in the context. PDF-only printing is switched on for the fixture's lifetime, and
// the printing test reads the PDF written beside the report.
const QString RucA = QStringLiteral("20100000001");
const QString RucB = QStringLiteral("20200000002");
const QString Otro = QStringLiteral("USU01");

class ImprimirTest : public TamblinTest {
protected:
    // RucA belongs to the administrator and RucB to Otro, so abre(Otro) lists one row. RucA gets a
    // 202311 declaration with semana 0 and rectifica "1", and a 202401 one with semana 9. The list
    // test reads these back as "11/2023 SI Declaración" and "01/2024 NO Boleta".
    ImprimirTest()
    {
        instalacion.prepare(contexto);
        Impresora::Solo_Pdf(true);
        declarante(RucA, s("ANDINA EXPORT S.A."), Administrador);
        declarante(RucB, s("BOSQUES DEL SUR S.A.C."), Otro);
        declaracion(RucA, QStringLiteral("202311"), 0, QStringLiteral("1"));
        declaracion(RucA, QStringLiteral("202401"), 9, QStringLiteral("0"));
        declaracion(RucB, QStringLiteral("202310"), 0, QStringLiteral("0"));
    }
    // The window is destroyed first, while PDF-only printing is still on, and only then is the
    // printer mode restored.
    ~ImprimirTest() override
    {
        ventana.reset();
        Impresora::Solo_Pdf(false);
    }

    // The document type is always 6, and the Usuario column decides which logged-in user sees this
    // declarant's declarations.
    void declarante(const QString& ruc, const QString& nombre, const QString& usuario)
    {
        base.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre) VALUES (6, ?, ?, ?)"),
                     {ruc, usuario, nombre});
    }
    // Every declaration is form 0463 with Estado 1, and semana plus rectifica are what the list
    // turns into the type and rectification columns.
    void declaracion(const QString& ruc, const QString& periodo, int semana, const QString& rectifica)
    {
        base.execute(QStringLiteral("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, rectifica, "
                                    "Estado) VALUES (6, ?, ?, '0463', ?, ?, 1)"),
                     {ruc, periodo, semana, rectifica});
    }
    // The box number is passed as text with leading zeros, such as "005". Semana defaults to 0, so
    // boxes land on the monthly declaration unless a week is given.
    void casilla(const QString& ruc, const QString& periodo, const QString& numero, const QString& valor,
                 int semana = 0)
    {
        base.execute(QStringLiteral("INSERT INTO DET (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Casilla, "
                                    "I_VALOR) VALUES (6, ?, ?, '0463', ?, ?, ?)"),
                     {ruc, periodo, semana, numero, valor});
    }
    // All rows go in one transaction, so the thousands of rows in the long-report test commit
    // once. Each DUA number is "2352023" followed by i padded to six digits, e.g. i = 12 gives
    // 2352023000012.
    void duas(const QString& ruc, const QString& periodo, int cuantas)
    {
        db::Transaction transaccion(base);
        for (int i = 1; i <= cuantas; ++i)
            base.execute(QStringLiteral("INSERT INTO F0463DUA (Tip_doc_d, Doc_id_d, Periodo, Formulario, num_dua, "
                                        "fec_dua, fec_embarque, Mto_FOB) VALUES (6, ?, ?, '0463', ?, '2023-11-20', "
                                        "'2023-11-02', '10')"),
                         {ruc, periodo, QStringLiteral("2352023%1").arg(i, 6, 10, QLatin1Char('0'))});
        transaccion.commit();
    }

    // The active user must be set before construction because Form_Load fills the list for that
    // user. Reassigning the unique_ptr destroys any window opened earlier in the same test.
    frmImprimir& abre(const QString& usuario = Administrador)
    {
        contexto.UsuarioActivo = usuario;
        ventana = std::make_unique<frmImprimir>(contexto, barra);
        ventana->Form_Load();
        return *ventana;
    }
    QTableView& grilla() { return *control<QTableView>(*ventana, "GrdContrib"); }
    // Reads the cell through its styled delegate, so the test compares the text the grid displays,
    // not the raw model value. A cell without a QStyledItemDelegate yields an empty string.
    QString celda(int fila, int columna)
    {
        QTableView& g = grilla();
        const QModelIndex indice = g.model()->index(fila, columna);
        auto* presentacion = qobject_cast<QStyledItemDelegate*>(g.itemDelegateForIndex(indice));
        return presentacion ? presentacion->displayText(indice.data(), QLocale()) : QString();
    }
    // The radio buttons are named OptImp_N, where N is a frmImprimir option value such as
    // frmImprimir::Anexo.
    void opcion(int indice)
    {
        control<QRadioButton>(*ventana, QStringLiteral("OptImp_%1").arg(indice).toLatin1().constData())->click();
    }
    QCheckBox& anexo(int indice)
    {
        return *control<QCheckBox>(*ventana, QStringLiteral("chkAnexos_%1").arg(indice).toLatin1().constData());
    }
    // Uses a real mouse click so the button's clicked signal reaches the window through normal
    // event handling. Buttons are named CmdImprimir_N after frmImprimir's button values.
    void pulsa(int boton)
    {
        QTest::mouseClick(control<QPushButton>(*ventana, QStringLiteral("CmdImprimir_%1").arg(boton).toLatin1().constData()),
                          Qt::LeftButton);
    }
    // Changing the current row is what the list test shows updating the status bar and the
    // context.
    void fila(int numero) { grilla().setCurrentIndex(grilla().model()->index(numero, 0)); }

    // The report list's rows, "code file".
    QStringList spool()
    {
        // Ordering by file name keeps the list stable when several reports were registered.
        QStringList filas;
        const db::Recordset r = base.query(QStringLiteral("SELECT CodRep, Archivo FROM SPOOL ORDER BY Archivo"));
        for (int i = 0; i < r.recordCount(); ++i)
            filas << r.valueAt(i, 0).toString() + u' ' + r.valueAt(i, 1).toString();
        return filas;
    }
    // Reads the report as lines through the ANSI reader, from the folder in contexto.RutaReportes.
    QStringList archivo(const QString& nombre)
    {
        return ansi::readLines(QDir(contexto.RutaReportes).filePath(nombre));
    }
    // The preview shows; the test looks at it and closes it.
    void respondePrevia(int* paginas = nullptr)
    {
        // Answers only the next modal dialog and accepts it. The dynamic_cast on a reference
        // throws std::bad_cast if that dialog is not a frmPreview, and the page count is read only
        // when a pointer was given.
        responder.onNextModal([paginas](QDialog& dialogo) {
            if (paginas)
                *paginas = dynamic_cast<frmPreview&>(dialogo).Numero_Paginas();
            return int(QDialog::Accepted);
        });
    }

    // Handed to the window, which writes the current declarant and period into it; tests read
    // those back through NumDoc and Periodo_Ejercicio.
    BarradeEstadoQYV barra;
    std::unique_ptr<frmImprimir> ventana;
};

// Rows come sorted by RUC and then newest period first, which puts RucA's 202401 boleta at row 0.
// Columns 2 and 5 stay hidden.
TEST_F(ImprimirTest, TheListShowsTheUsersDeclarations)
{
    abre();
    ASSERT_EQ(grilla().model()->rowCount(), 3);
    const QList<std::array<const char*, 4>> esperadas = {{"20100000001", "01/2024", "NO", "Boleta"},
                                                        {"20100000001", "11/2023", "SI", "Declaración"},
                                                        {"20200000002", "10/2023", "NO", "Declaración"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(celda(i, 0), s(esperadas[i][0])) << i;
        EXPECT_EQ(celda(i, 3), s(esperadas[i][1])) << i;
        EXPECT_EQ(celda(i, 6), s(esperadas[i][2])) << i;
        EXPECT_EQ(celda(i, 7), s(esperadas[i][3])) << i;
    }
    EXPECT_TRUE(grilla().isColumnHidden(2));
    EXPECT_TRUE(grilla().isColumnHidden(5));
    // Right after loading, the status bar already shows row 0.
    EXPECT_EQ(barra.NumDoc(), RucA);
    EXPECT_EQ(barra.Periodo_Ejercicio(), QStringLiteral("01/2024"));

    // Another row goes into the status bar and the context.
    fila(1);
    EXPECT_EQ(barra.Periodo_Ejercicio(), QStringLiteral("11/2023"));
    EXPECT_EQ(contexto.sPeriodo, QStringLiteral("202311"));
    EXPECT_EQ(contexto.nSemana, 0);
    fila(0);
    EXPECT_EQ(contexto.nSemana, 9);
    EXPECT_EQ(contexto.sRazonSocial, s("ANDINA EXPORT S.A."));

    // Any other user sees only his declarants'.
    abre(Otro);
    ASSERT_EQ(grilla().model()->rowCount(), 1);
    EXPECT_EQ(celda(0, 0), RucB);

    // showAndCheckWindow returns the problems it finds on the shown window, so an empty list is
    // expected. The title keeps its trailing space.
    ventana->show();
    EXPECT_THAT(showAndCheckWindow(*ventana), ::testing::IsEmpty());
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Imprimir "));
}

TEST_F(ImprimirTest, OptionsAndAnnexBoxes)
{
    abre();
    // Under the default option all ten annex boxes start disabled.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(anexo(i).isEnabled()) << i;
    EXPECT_EQ(anexo(8).text(), QStringLiteral("Exportaciones - Sin detalle"));

    // Choosing the annex-only option enables the boxes. Previewing with none ticked stops at an
    // error box, with no report registered and no dialog opened.
    opcion(frmImprimir::Anexo);
    EXPECT_TRUE(anexo(9).isEnabled());
    pulsa(frmImprimir::Preliminar);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, QStringLiteral("Debe seleccionar algún anexo"));
    EXPECT_EQ(responder.boxes()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(spool().isEmpty());
    EXPECT_TRUE(responder.modalForms().isEmpty());

    anexo(8).setChecked(true);
    anexo(2).setChecked(true);
    // Moving between the two annex options keeps the ticks, and going back to the form alone
    // clears and disables every box.
    opcion(frmImprimir::DeclaracionYAnexo);
    EXPECT_TRUE(anexo(8).isChecked());
    EXPECT_TRUE(anexo(2).isChecked());
    opcion(frmImprimir::Declaracion);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(anexo(i).isChecked()) << i;
        EXPECT_FALSE(anexo(i).isEnabled()) << i;
    }
}

// The 202311 declaration gets four boxes and two DUAs. Previewing it with annex box 1 yields two
// pages: the form on the first, and the annex after a single page break.
TEST_F(ImprimirTest, TheFormAndItsAnnexInOneReport)
{
    casilla(RucA, QStringLiteral("202311"), QStringLiteral("005"), QStringLiteral("0"));
    casilla(RucA, QStringLiteral("202311"), QStringLiteral("514"), QString());
    casilla(RucA, QStringLiteral("202311"), QStringLiteral("508"), QStringLiteral("1"));
    casilla(RucA, QStringLiteral("202311"), QStringLiteral("028"), QStringLiteral("4451234"));
    duas(RucA, QStringLiteral("202311"), 2);
    abre();
    fila(1);
    opcion(frmImprimir::DeclaracionYAnexo);
    anexo(1).setChecked(true);
    int paginas = 0;
    respondePrevia(&paginas);
    pulsa(frmImprimir::Preliminar);

    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmPreview")});
    EXPECT_EQ(paginas, 2);
    ASSERT_EQ(spool(), QStringList{QStringLiteral("CDP013 00000001.PRN")});
    const QStringList lineas = archivo(QStringLiteral("00000001.PRN"));
    // Each expected line gives a position, the text printed there, a bold flag, a size and one
    // more field. The value 4451234 of box 028 appears at 9030,1440, and "Compensación" at
    // 9275,2880.
    for (const char* linea : {"pPos|7350|1170|11/2023|True|8|0|", "pPos|9275|2880|Compensación|False|8|0|",
                              "pPos|9275|3150|     SI|False|8|0|", "pPos|9275|3690|     NO|False|8|0|",
                              "pPos|9030|1440|4451234|False|8|0|", "pPos|9000|700|Contribuyente (1)|False|8|0|",
                              "pPos|3150|1450|ANDINA EXPORT S.A.|True|8|0|"})
        EXPECT_TRUE(lineas.contains(s(linea))) << linea;
    EXPECT_FALSE(lineas.join(u'\n').contains(QStringLiteral("NRO. CONTROL: ")));
    // Exactly one page break is expected, and it is followed by the portrait orientation marker
    // and the annex's heading.
    const qsizetype salto = lineas.indexOf(ArchivoReporte::NuevaHoja);
    ASSERT_GT(salto, 0);
    EXPECT_EQ(lineas.indexOf(ArchivoReporte::NuevaHoja, salto + 1), -1);
    EXPECT_EQ(lineas.value(salto + 1), ArchivoReporte::OrientacionVertical);
    EXPECT_EQ(lineas.value(salto + 2), QStringLiteral("pPos|400|350|KERVO|True|16|1|"));
    // The file ends with the page count, which also matches the context's sheet counter.
    EXPECT_EQ(lineas.last(), QStringLiteral("<!nHojas!>2<!/nHojas!>"));
    EXPECT_EQ(contexto.Reporte.iContHoja, 2);
    // The remembered row is current again.
    EXPECT_EQ(grilla().currentIndex().row(), 1);
}

// Box 8 is ticked before box 0, yet box 0's report comes first: it starts the file in landscape,
// and box 8's report follows the page break in portrait. Annexes alone register code CDP014, while
// a report that includes the form registers CDP013.
TEST_F(ImprimirTest, AnnexesAloneInTheOrderOfTheirBoxes)
{
    abre();
    fila(1);
    opcion(frmImprimir::Anexo);
    anexo(8).setChecked(true);
    anexo(0).setChecked(true);
    respondePrevia();
    pulsa(frmImprimir::Preliminar);
    ASSERT_EQ(spool(), QStringList{QStringLiteral("CDP014 00000001.PRN")});
    const QStringList lineas = archivo(QStringLiteral("00000001.PRN"));
    EXPECT_EQ(lineas.mid(0, 4),
              (QStringList{QStringLiteral("<!font!>Courier New<!/font!>"), ArchivoReporte::OrientacionHorizontal,
                           QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"),
                           QStringLiteral("pPos|440|350|KERVO|True|16|0|")}));
    EXPECT_TRUE(lineas.contains(QStringLiteral("pPos|5844|1680|COMPROBANTES DE ADQUISICIONES|True|13|0|")));
    const qsizetype salto = lineas.indexOf(ArchivoReporte::NuevaHoja);
    ASSERT_GT(salto, 0);
    EXPECT_EQ(lineas.value(salto + 1), ArchivoReporte::OrientacionVertical);
    EXPECT_TRUE(lineas.indexOf(QStringLiteral("pPos|3396|1680|EXPORTACIONES SIN DETALLE |True|13|1|")) > salto);
    EXPECT_EQ(lineas.last(), QStringLiteral("<!nHojas!>2<!/nHojas!>"));
    // NumRegistros counts two pages in the file.
    EXPECT_EQ(ArchivoReporte::NumRegistros(QDir(contexto.RutaReportes).filePath(QStringLiteral("00000001.PRN"))), 2);
}

// Boxes 705, 721, 722 and 800 are read as empty, while 001, 700, 861, 999 and 508 keep their
// values. Box 508 = "2" turns into the refund text "Devol. y Compens.".
TEST_F(ImprimirTest, BoxesOutsideTheTablesAreSkippedAndTheRefundChoiceIsNotCarriedOver)
{
    const QString periodo = QStringLiteral("202311");
    for (const auto& [numero, valor] : {std::pair{"721", "2.4"}, std::pair{"722", "FIRMA"}, std::pair{"705", "X"},
                                        std::pair{"800", "Y"}, std::pair{"508", "2"}, std::pair{"001", "A"},
                                        std::pair{"700", "B"}, std::pair{"861", "C"}, std::pair{"999", "D"}})
        casilla(RucA, periodo, s(numero), s(valor));
    casilla(RucA, periodo, QStringLiteral("001"), QStringLiteral("boleta"), 9);
    contexto.sRuc = RucA;
    contexto.sPeriodo = periodo;
    contexto.nSemana = 0;
    frmImprimir::CargarCasillas(contexto);
    EXPECT_EQ(contexto.sOpcionDevolucion, QStringLiteral("Devol. y Compens."));
    EXPECT_EQ(contexto.Casilla(1), QStringLiteral("A"));
    EXPECT_EQ(contexto.Casilla(700), QStringLiteral("B"));
    EXPECT_EQ(contexto.Casilla(861), QStringLiteral("C"));
    EXPECT_EQ(contexto.Casilla(999), QStringLiteral("D"));
    EXPECT_EQ(contexto.Casilla(508), QStringLiteral("2"));
    for (int n : {705, 721, 722, 800})
        EXPECT_EQ(contexto.Casilla(n), QString()) << n;
    const auto llenas = std::count_if(contexto.Casillas.begin(), contexto.Casillas.end(),
                                      [](const QString& v) { return !v.isEmpty(); });
    EXPECT_EQ(llenas, 3);

    // Loading the weekly 202401 declaration, which has no 508 box, empties the refund text instead
    // of keeping the one from 202311.
    contexto.sPeriodo = QStringLiteral("202401");
    contexto.nSemana = 9;
    frmImprimir::CargarCasillas(contexto);
    EXPECT_EQ(contexto.sOpcionDevolucion, QString());
    EXPECT_EQ(contexto.Casilla(1), QString());

    // The form prints no refund answer then.
    abre();
    // Row 0 is the 202401 weekly declaration, so the printed form shows a blank refund answer
    // where 202311 showed "Compensación".
    respondePrevia();
    pulsa(frmImprimir::Preliminar);
    const QStringList lineas = archivo(QStringLiteral("00000001.PRN"));
    EXPECT_TRUE(lineas.contains(QStringLiteral("pPos|9275|2880|  |False|8|0|")));
}

// 1348 DUAs fill page 1 with 62 rows, 21 pages with 61 each, and 5 rows on page 23. That length
// sends the preview to the page-range dialog, which the test rejects, leaving bRangoHojas set.
TEST_F(ImprimirTest, LongReportsGoThroughThePageRangeAndPrintingPrintsThemWhole)
{
    // 62 rows on the first portrait page, 61 on each further: 23 pages.
    duas(RucA, QStringLiteral("202311"), 62 + 61 * 21 + 5);
    abre();
    fila(1);
    opcion(frmImprimir::Anexo);
    anexo(1).setChecked(true);
    responder.onNextModal([](QDialog& dialogo) {
        EXPECT_EQ(dialogo.windowTitle(), s("Impresión de 23 páginas"));
        EXPECT_EQ(dialogo.findChild<QLineEdit*>(QStringLiteral("txtPagDesde"))->text(), QStringLiteral("1"));
        EXPECT_EQ(dialogo.findChild<QLineEdit*>(QStringLiteral("txtPagHasta"))->text(), QStringLiteral("23"));
        EXPECT_EQ(dialogo.findChild<QLineEdit*>(QStringLiteral("txtTotPaginas"))->text(), QStringLiteral("23"));
        return int(QDialog::Rejected);
    });
    pulsa(frmImprimir::Preliminar);
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmImpxPag")});
    EXPECT_TRUE(contexto.Rango.bRangoHojas);

    // Printing opens no further dialog. It clears the range flag and registers 00000002.PRN, whose
    // 23 pages all reach the PDF.
    pulsa(frmImprimir::Imprimir);
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmImpxPag")});
    EXPECT_FALSE(contexto.Rango.bRangoHojas);
    const QString ruta = QDir(contexto.RutaReportes).filePath(QStringLiteral("00000002.PRN"));
    EXPECT_EQ(ArchivoReporte::NumRegistros(ruta), 23);
    QFile pdf(Impresora::Archivo_Pdf(ruta));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray contenido = pdf.readAll();
    // "/Type /Page" also matches inside "/Type /Pages", so the page-tree objects are subtracted.
    EXPECT_EQ(contenido.count("/Type /Page") - contenido.count("/Type /Pages"), 23);

    // A shorter report opens the preview at once.
    base.execute(QStringLiteral("DELETE FROM F0463DUA"));
    // 494 DUAs make 62 + 7 × 61 + 5 rows, which is 9 pages. That is short enough for the preview
    // to open straight after the dialog recorded earlier.
    duas(RucA, QStringLiteral("202311"), 62 + 61 * 7 + 5);
    int paginas = 0;
    respondePrevia(&paginas);
    pulsa(frmImprimir::Preliminar);
    EXPECT_EQ(responder.modalForms(), (QStringList{QStringLiteral("frmImpxPag"), QStringLiteral("frmPreview")}));
    EXPECT_EQ(paginas, 9);
    EXPECT_FALSE(contexto.Rango.bRangoHojas);
}

TEST_F(ImprimirTest, AFailedReportIsNeitherShownNorKept)
{
    // Seeds a 202311 sale, its export values and a purchases link. With these rows, building annex
    // box 0 is expected to end in the technical error box.
    base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, "
                                "num_correl) VALUES (6, ?, '202311', '1', NULL, '01', 'F001', '1', '2023-11-05', "
                                "'02', '6', '20500000001', 1)"),
                 {RucA});
    base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                                "num_destino, tip_moneda, mto_venta, mto_igv) VALUES (6, ?, '202311', 1, '1', '1', "
                                "'1', '100', '18')"),
                 {RucA});
    base.execute(QStringLiteral("INSERT INTO F0463COMPRAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, "
                                "Num_correl) VALUES (6, ?, '202311', '0463', '202311', 1)"),
                 {RucA});
    abre();
    fila(1);
    opcion(frmImprimir::DeclaracionYAnexo);
    anexo(0).setChecked(true);
    // The failed preview shows no dialog, registers no report and leaves no file in the reports
    // folder.
    pulsa(frmImprimir::Preliminar);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].text.startsWith(s("Error Técnico : (")));
    EXPECT_EQ(responder.boxes()[0].title, s("Impresión"));
    EXPECT_TRUE(responder.modalForms().isEmpty());
    EXPECT_TRUE(spool().isEmpty());
    EXPECT_TRUE(QDir(contexto.RutaReportes).entryList(QDir::Files).isEmpty());

    // Printing fails the same way, adding a second error box and again leaving nothing behind.
    pulsa(frmImprimir::Imprimir);
    EXPECT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(spool().isEmpty());
    EXPECT_TRUE(QDir(contexto.RutaReportes).entryList(QDir::Files).isEmpty());
}

// Row 2 is RucB's declaration, so Enter previews its form alone (CDP013), loads RucB into the
// context and keeps row 2 current.
TEST_F(ImprimirTest, EnterAndADoubleClickInTheListPreviewTheCurrentDeclaration)
{
    abre();
    fila(2);
    respondePrevia();
    QTest::keyClick(&grilla(), Qt::Key_Return);
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmPreview")});
    EXPECT_EQ(spool(), QStringList{QStringLiteral("CDP013 00000001.PRN")});
    EXPECT_EQ(contexto.sRuc, RucB);
    EXPECT_EQ(grilla().currentIndex().row(), 2);

    respondePrevia();
    // A double click on the current row registers a second report and opens a second preview.
    emit grilla().doubleClicked(grilla().currentIndex());
    EXPECT_EQ(responder.modalForms().size(), 2);
    EXPECT_EQ(spool().size(), 2);
}

} // namespace
