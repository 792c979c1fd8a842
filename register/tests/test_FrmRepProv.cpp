// The operations-by-party query window, its work table and its report.

#include "FrmRepProv.h"
#include "ImpLineaCyV.h"
#include "Instalacion.h"
#include "MDIfrm.h"
#include "WindowCheck.h"
#include "ModReporte.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace prueba;

// Gives GoogleTest a quoted, readable form of QString values, so a failed EXPECT_EQ on texts
// prints the texts themselves.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// Fixture for the window in client mode: the clock is fixed at 15 June 2014 10:20:30, and the
// context names the declarant, its period and option "4". Each test opens its own window with
// abre().
class FrmRepProvTest : public RegistroTest {
protected:
    FrmRepProvTest()
    {
        // The fixed clock makes the default range June 2014 to June 2014. It also supplies the
        // report header's date 15/06/2014 and time 10:20:30. The range checks use it as the
        // "system" period.
        sysclock::setForTests([] { return QDateTime(QDate(2014, 6, 15), QTime(10, 20, 30)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sNombre = s("COMERCIAL ANDINA S.A.");
        contexto.sPeriodo = QStringLiteral("201406");
        // Option "4" gives the client title and report code QMR007; tests set "3" to get suppliers
        // and QMR008.
        contexto.sOpcion = QStringLiteral("4");
        contexto.bReportes = true;
        // Parameter 044 maps document type "6" to the label "R.U.C.", which the work table shows
        // in Des_documento; a voucher with an empty type gets "OTROS" instead.
        param(QStringLiteral("044"), QStringLiteral("6"), s("R.U.C."));
    }

    // One voucher of the declarant with one amount line in soles.
    void voucher(const QString& periodo, int correlativo, const QString& tipo, const QString& documento,
                 const QString& monto, const QString& tipoDoc = QStringLiteral("6"),
                 const QString& clase = QStringLiteral("4"), const QString& estado = QStringLiteral("1"))
    {
        // Document number and correlative are both set from correlativo, so each call needs a
        // distinct correlative. clase lands in ind_accion ("3" is the purchase case excluded from
        // the sums), and estado "0" is the annulled case.
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, "
                                    "num_correl, ind_estado, cNumero) VALUES (6, ?, ?, ?, '01', ?, 'F001', ?, "
                                    "'2014-01-10', '02', ?, ?, ?, ?, '000000')"),
                     {RucAndina, periodo, clase, tipo, QString::number(correlativo), tipoDoc, documento, correlativo,
                      estado});
        // The amount row is joined to its voucher by period and correlative; only the first amount
        // is non-zero, so monto is the voucher's whole value.
        base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, ?, '1', '1', '1', ?, '0.00', '0.00', "
                                    "'0.00', '000000')"),
                     {RucAndina, periodo, correlativo, monto});
    }
    // Gives a document number its name, which the work table copies into Des_nomsel; documents
    // without such a row get an empty name.
    void parte(const QString& documento, const QString& razon)
    {
        base.execute(QStringLiteral("INSERT INTO PROVEEDOR VALUES (6, ?, '02', '6', ?, '', '', '', '', ?, '1', '000000')"),
                     {RucAndina, documento, razon});
    }

    // Form_Load runs before show so the controls already hold the defaults when a test reads them;
    // the window is owned by the caller, so a test can open several.
    std::unique_ptr<FrmRepProv> abre()
    {
        auto ventana = std::make_unique<FrmRepProv>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }
    // Months are 1-based here and the combo indexes 0-based: mesIni 3 selects index 2, March.
    static void rango(FrmRepProv& v, const QString& anioIni, int mesIni, const QString& anioFin, int mesFin)
    {
        control<QLineEdit>(v, "TxtPerIni")->setText(anioIni);
        control<QComboBox>(v, "CboMesInicial")->setCurrentIndex(mesIni - 1);
        control<QLineEdit>(v, "TxtPerFin")->setText(anioFin);
        control<QComboBox>(v, "CboMesFinal")->setCurrentIndex(mesFin - 1);
    }
    // Reads TMP_PROV itself, ordered by period and document, so the expected rows don't depend on
    // the grid's current sort order.
    QList<QStringList> tabla()
    {
        QList<QStringList> filas;
        const db::Recordset r = base.query(QStringLiteral(
            "SELECT Periodo, tip_docsel, num_docsel, Des_documento, Des_nomsel, mto_operacion FROM TMP_PROV "
            "ORDER BY Periodo, num_docsel"));
        for (int i = 0; i < r.recordCount(); ++i) {
            QStringList fila;
            for (int c = 0; c < 6; ++c)
                fila << db::Recordset::textOf(r.valueAt(i, c));
            filas << fila;
        }
        return filas;
    }
    // The report's lines of the SPOOL row just added.
    QStringList reporteEscrito()
    {
        // Takes the greatest file name in SPOOL as the report just written.
        const QString archivo = base.scalar(QStringLiteral("SELECT Archivo FROM SPOOL ORDER BY Archivo DESC")).toString();
        // The positioned text is the fourth '|' field; the layout tests below also read the y
        // position from field 2 and the sheet index from field 6.
        return ansi::readLines(QDir(contexto.RutaReportes).filePath(archivo));
    }
    // The text of a positioned line.
    static QString texto(const QString& linea) { return linea.section(QLatin1Char('|'), 3, 3); }
};

// Default range, titles and control states in client mode, then the same window opened again in
// supplier mode.
TEST_F(FrmRepProvTest, LaVentanaEmpiezaEnElPeriodoActualConLosRotulosDelModo)
{
    auto v = abre();
    EXPECT_EQ(v->windowTitle(), s("Consultas y Reportes - Tipo de operaciones - Clientes"));
    // Year and month both come from the fixed clock; item 8 is the ninth month, spelled
    // "Setiembre".
    EXPECT_EQ(control<QLineEdit>(*v, "TxtPerIni")->text(), QStringLiteral("2014"));
    EXPECT_EQ(control<QComboBox>(*v, "CboMesFinal")->currentText(), s("Junio"));
    EXPECT_EQ(control<QComboBox>(*v, "CboMesInicial")->itemText(8), s("Setiembre"));
    // Print stays disabled until a load has found rows.
    EXPECT_FALSE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
    // Form_Load writes the report code into the shared context, which the later print uses.
    EXPECT_EQ(contexto.Reporte.sCodigoReporte, QStringLiteral("QMR007"));
    EXPECT_EQ(v->HelpContextID(), 1020);
    EXPECT_EQ(checkWindow(*v), QStringList());

    contexto.sOpcion = QStringLiteral("3");
    auto p = abre();
    EXPECT_EQ(p->windowTitle(), s("Consultas y Reportes - Tipo de operaciones - Proveedores"));
    EXPECT_EQ(contexto.Reporte.sCodigoReporte, QStringLiteral("QMR008"));
}

// Each invalid range must give exactly one "Mensaje" box, with its text matched exactly (trailing
// space included), and must leave focus on the named box.
TEST_F(FrmRepProvTest, LasComprobacionesDelRango)
{
    struct Caso {
        const char* anioIni;
        int mesIni;
        const char* anioFin;
        int mesFin;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"201", 1, "2014", 1, "Registre el período inicial", "TxtPerIni"},
        {"2014", 1, "", 1, "Registre el período final", "TxtPerFin"},
        {"2014", 6, "2014", 1, "El período final no puede ser menor que el período inicial ", "TxtPerFin"},
        {"2014", 6, "2014", 7, "El período final no puede ser mayor al sistema", "TxtPerFin"},
        {"2014", 7, "2014", 7, "Período inicial no puede ser mayor al Sistema", "TxtPerIni"},
    };
    for (const Caso& caso : casos) {
        auto v = abre();
        // Activating the window lets focusWidget() report where the failed check put the focus.
        v->activateWindow();
        rango(*v, QString::fromLatin1(caso.anioIni), caso.mesIni, QString::fromLatin1(caso.anioFin), caso.mesFin);
        // Cleared per case, so the count of one box belongs to that case only.
        responder.clear();
        control<QPushButton>(*v, "CmdVer")->click();
        ASSERT_EQ(responder.boxes().size(), 1) << caso.mensaje;
        EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje));
        EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
        EXPECT_EQ(v->focusWidget(), control<QLineEdit>(*v, caso.foco)) << caso.mensaje;
        // A rejected range leaves Ver enabled for another try.
        EXPECT_TRUE(control<QPushButton>(*v, "CmdVer")->isEnabled());
    }
}

// Sums by period and party, with the notes subtracting. Worked for 201403: invoice 500.00 minus
// the type-87 note 120.00 gives 380.00. For 201404, the type-07 note stands alone as -120.00, and
// the document with an empty type shows as "OTROS" with no name.
TEST_F(FrmRepProvTest, SumaPorPeriodoYParteConLasNotasRestando)
{
    parte(QStringLiteral("20444444441"), s("DISTRIBUIDORA NORTE S.A."));
    voucher(QStringLiteral("201403"), 1, QStringLiteral("01"), QStringLiteral("20444444441"), QStringLiteral("500.00"));
    voucher(QStringLiteral("201403"), 2, QStringLiteral("87"), QStringLiteral("20444444441"), QStringLiteral("120.00"));
    voucher(QStringLiteral("201404"), 3, QStringLiteral("07"), QStringLiteral("20444444441"), QStringLiteral("120.00"));
    voucher(QStringLiteral("201404"), 4, QStringLiteral("01"), QStringLiteral("00012345"), QStringLiteral("10.00"),
            QString());
    // Not counted: annulled, purchases, outside the range.
    voucher(QStringLiteral("201404"), 5, QStringLiteral("01"), QStringLiteral("20444444441"), QStringLiteral("9.00"),
            QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("0"));
    // ind_accion "3" keeps this purchase out of the client sums.
    voucher(QStringLiteral("201404"), 6, QStringLiteral("01"), QStringLiteral("20444444441"), QStringLiteral("9.00"),
            QStringLiteral("6"), QStringLiteral("3"));
    // May is outside the March–April range.
    voucher(QStringLiteral("201405"), 7, QStringLiteral("01"), QStringLiteral("20444444441"), QStringLiteral("9.00"));

    auto v = abre();
    rango(*v, QStringLiteral("2014"), 3, QStringLiteral("2014"), 4);
    control<QPushButton>(*v, "CmdVer")->click();
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(tabla(), (QList<QStringList>{
                           {"201403", "6", "20444444441", "R.U.C.", "DISTRIBUIDORA NORTE S.A.", "380.00"},
                           {"201404", "", "00012345", "OTROS", "", "10.00"},
                           {"201404", "6", "20444444441", "R.U.C.", "DISTRIBUIDORA NORTE S.A.", "-120.00"},
                       }));
    // The label has no space after the colon when there are rows, unlike the zero case below.
    EXPECT_EQ(control<QLabel>(*v, "lblNumRec")->text(), QStringLiteral("Cantidad de registros :3"));
    // After a load Ver stays disabled until something asks for a new load, such as a change of
    // order.
    EXPECT_FALSE(control<QPushButton>(*v, "CmdVer")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
    EXPECT_EQ(checkWindow(*v), QStringList());
    auto* grilla = control<QTableView>(*v, "GrdRegistro");
    EXPECT_EQ(grilla->model()->columnCount(), 6);
    for (int c = 0; c < 6; ++c)
        EXPECT_FALSE(grilla->isColumnHidden(c));
    // Negative amounts are written in parentheses without the minus sign.
    EXPECT_EQ(FrmRepProv::Formato_Monto(QStringLiteral("-120.00")), QStringLiteral("(120.00)"));

    // The amount order sorts by value; a change of order asks for a new load.
    control<QRadioButton>(*v, "OptOrden2")->click();
    EXPECT_FALSE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*v, "CmdVer")->isEnabled());
    control<QPushButton>(*v, "CmdVer")->click();
    // Periods stay grouped: row 0 is March's 380.00, and within April the amounts rise, so -120.00
    // comes before 10.00.
    const auto filas = v->Filas();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[1].monto, QStringLiteral("-120.00"));
    EXPECT_EQ(filas[2].monto, QStringLiteral("10.00"));
}

// A row left in TMP_PROV from an earlier load must be gone after a load that finds nothing.
TEST_F(FrmRepProvTest, UnRangoSinComprobantesDejaLaVistaPreviaDeshabilitada)
{
    base.execute(QStringLiteral("INSERT INTO TMP_PROV VALUES ('201001', '6', '1', '', '', '5')"));
    auto v = abre();
    control<QPushButton>(*v, "CmdVer")->click();
    EXPECT_TRUE(tabla().isEmpty());
    // The empty case has its own spacing: " : 0 ".
    EXPECT_EQ(control<QLabel>(*v, "lblNumRec")->text(), QStringLiteral("Cantidad de registros : 0 "));
    EXPECT_FALSE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
}

// A trigger makes every insert into TMP_PROV fail. The load must show one box and count zero rows.
// The stale row must survive, so the emptying and the inserts are undone together.
TEST_F(FrmRepProvTest, UnaFallaDeLaCargaNoDejaNada)
{
    voucher(QStringLiteral("201406"), 1, QStringLiteral("01"), QStringLiteral("20444444441"), QStringLiteral("5.00"));
    base.execute(QStringLiteral("INSERT INTO TMP_PROV VALUES ('201001', '6', '1', '', '', '5')"));
    base.execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON TMP_PROV BEGIN SELECT RAISE(ABORT, 'no'); END"));
    auto v = abre();
    control<QPushButton>(*v, "CmdVer")->click();
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(tabla().size(), 1);   // the emptying was undone too
    EXPECT_EQ(v->Registros(), 0);
    EXPECT_FALSE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
}

// End-to-end client report ordered by amount. The preview is answered with 0, and exactly one
// SPOOL row for QMR007 must be recorded.
TEST_F(FrmRepProvTest, ElReporteDeClientes)
{
    parte(QStringLiteral("20444444441"), s("DISTRIBUIDORA NORTE S.A."));
    voucher(QStringLiteral("201406"), 1, QStringLiteral("07"), QStringLiteral("20444444441"), QStringLiteral("250.00"));
    voucher(QStringLiteral("201406"), 2, QStringLiteral("01"), QStringLiteral("20555555551"), QStringLiteral("98765.40"));
    auto v = abre();
    control<QRadioButton>(*v, "OptOrden2")->click();
    control<QPushButton>(*v, "CmdVer")->click();
    responder.onNextModal([](QDialog&) { return 0; });
    control<QPushButton>(*v, "CmdImprimir")->click();
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmPreview")});
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE CodRep = 'QMR007'")).toInt(), 1);

    const QStringList lineas = reporteEscrito();
    ASSERT_GT(lineas.size(), 20);
    EXPECT_EQ(lineas[0], QStringLiteral("<!font!>Courier New<!/font!>"));
    EXPECT_EQ(lineas[1], QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));
    const QString titulo = texto(lineas[6]);
    EXPECT_EQ(titulo.mid(45, 30), QStringLiteral("TIPO DE OPERACIONES - CLIENTES"));
    EXPECT_EQ(titulo.mid(111, 6), QStringLiteral("QMR007"));
    const QString fecha = texto(lineas[7]);
    EXPECT_EQ(fecha.mid(1, 10), QStringLiteral("15/06/2014"));
    EXPECT_TRUE(fecha.left(117).endsWith(QStringLiteral("Pag:1"))) << fecha.toStdString();
    EXPECT_TRUE(fecha.contains(s("PERIODO DESDE Junio de 2014 HASTA Junio de 2014")));
    EXPECT_EQ(texto(lineas[8]).mid(1, 8), QStringLiteral("10:20:30"));
    EXPECT_EQ(texto(lineas[16]), s(" PERIODO: 201406"));
    // Ordered by amount, the -250.00 note comes first; its line is one character longer than the
    // positive one.
    const QString negativo = texto(lineas[18]);
    EXPECT_EQ(negativo.mid(1, 30).trimmed(), s("R.U.C."));
    EXPECT_EQ(negativo.mid(48, 45).trimmed(), s("DISTRIBUIDORA NORTE S.A."));
    EXPECT_EQ(negativo.size(), 115);
    EXPECT_TRUE(negativo.endsWith(QStringLiteral(" (250.00)")));
    const QString positivo = texto(lineas[19]);
    EXPECT_EQ(positivo.size(), 114);
    EXPECT_TRUE(positivo.endsWith(QStringLiteral(" 98,765.40")));
    EXPECT_TRUE(texto(lineas[21]).startsWith(QStringLiteral(" TOTAL PERIODO : ")));
    // Worked total: 98,765.40 - 250.00 = 98,515.40, followed by a trailing space.
    EXPECT_TRUE(texto(lineas[21]).endsWith(QStringLiteral("98,515.40 ")));
    EXPECT_EQ(texto(lineas[lineas.size() - 2]), s(" Ordenado por : Monto de la operación"));
    // The last line carries the sheet count.
    EXPECT_EQ(lineas.last(), QStringLiteral("<!nHojas!>1<!/nHojas!>"));
}

// Thirty months with one party each fill sheets by the writer's count,
// not the body's: each sheet still starts with the header.
TEST_F(FrmRepProvTest, CadaHojaEmpiezaConLaCabecera)
{
    // Periods run 201101 to 201112, then 201201 onwards; for example, i=12 gives 201101+100+0 =
    // 201201 and i=29 gives 201306. This makes 30 distinct months, each with its own heading and
    // total.
    QVector<Mod_Reporte::FilaOperacion> filas;
    for (int i = 0; i < 30; ++i)
        filas.append({QString::number(201101 + 100 * (i / 12) + i % 12), QStringLiteral("RUC"),
                      QStringLiteral("20444444441"), QStringLiteral("NORTE"), QStringLiteral("1.00")});
    contexto.Reporte.sCodigoReporte = QStringLiteral("QMR007");
    const int hojas = Mod_Reporte::Imprime_Operaciones(
        contexto, filas,
        ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("QMR007"), 6, RucAndina));
    EXPECT_TRUE(responder.boxes().isEmpty());
    const QStringList lineas = reporteEscrito();
    EXPECT_EQ(lineas.last(), QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(hojas));
    EXPECT_GE(hojas, 3);
    int hoja = 0;
    int ultimaY = 0;
    // After each "pNuevaHoja", the fifth line on must carry the next page number. Every positioned
    // line must carry the current sheet index in field 6, with y at most 83*175 = 14525.
    for (int i = 0; i < lineas.size(); ++i) {
        const QString& linea = lineas[i];
        if (linea == QStringLiteral("pNuevaHoja")) {
            ++hoja;
            EXPECT_TRUE(texto(lineas[i + 5]).contains(QStringLiteral("Pag:%1").arg(hoja + 1))) << i;
            continue;
        }
        if (!linea.startsWith(QStringLiteral("pPos|")))
            continue;
        EXPECT_EQ(linea.section(QLatin1Char('|'), 6, 6).toInt(), hoja) << i;
        ultimaY = linea.section(QLatin1Char('|'), 2, 2).toInt();
        EXPECT_LE(ultimaY, 83 * 175) << i;
    }
    // Breaks found plus the first sheet must equal the count returned.
    EXPECT_EQ(hoja + 1, hojas);
}

TEST_F(FrmRepProvTest, CincuentaYCuatroDetallesAbrenLaSegundaHoja)
{
    QVector<Mod_Reporte::FilaOperacion> filas;
    // 54 detail rows in one period, each with a distinct document number ending in its index.
    for (int i = 0; i < 54; ++i)
        filas.append({QStringLiteral("201406"), QStringLiteral("RUC"), QString::number(20000000000LL + i),
                      QStringLiteral("NORTE"), QStringLiteral("1.00")});
    contexto.Reporte.sCodigoReporte = QStringLiteral("QMR007");
    const int hojas = Mod_Reporte::Imprime_Operaciones(
        contexto, filas, ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("QMR007"), 6, RucAndina));
    EXPECT_EQ(hojas, 2);
    const QStringList lineas = reporteEscrito();
    // Detail 52 is the last on sheet one; detail 53 opens sheet two, 14 lines after the break,
    // once the header has been repeated.
    const int salto = int(lineas.indexOf(QStringLiteral("pNuevaHoja")));
    ASSERT_GT(salto, 0);
    EXPECT_TRUE(texto(lineas[salto - 1]).contains(QStringLiteral("20000000052")));
    EXPECT_TRUE(texto(lineas[salto + 14]).contains(QStringLiteral("20000000053")));
}

TEST_F(FrmRepProvTest, UnReporteLargoPasaPorElRangoDeHojas)
{
    // 17*54 = 918 vouchers with distinct documents.
    for (int i = 0; i < 17 * 54; ++i)
        voucher(QStringLiteral("201406"), i + 1, QStringLiteral("01"), QString::number(20000000000LL + i),
                QStringLiteral("1.00"));
    auto v = abre();
    control<QPushButton>(*v, "CmdVer")->click();
    responder.onNextModal([](QDialog&) { return 0; });
    control<QPushButton>(*v, "CmdImprimir")->click();
    // A report this long opens the page-range window instead of the preview and sets the shared
    // range flag.
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmImpxPag")});
    EXPECT_TRUE(contexto.Rango.bRangoHojas);
}

TEST_F(FrmRepProvTest, ElReporteDeProveedoresYUnoQueFalla)
{
    contexto.sOpcion = QStringLiteral("3");
    contexto.Reporte.sCodigoReporte = QStringLiteral("QMR008");
    // A 60-character name and a negative amount below one unit, in supplier mode.
    const QVector<Mod_Reporte::FilaOperacion> filas{
        {QStringLiteral("201406"), QStringLiteral("RUC"), QStringLiteral("20444444441"), QString(60, QLatin1Char('N')),
         QStringLiteral("-0.50")}};
    EXPECT_EQ(Mod_Reporte::Imprime_Operaciones(
                  contexto, filas, ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("QMR008"), 6, RucAndina)),
              1);
    const QStringList lineas = reporteEscrito();
    EXPECT_EQ(texto(lineas[6]).mid(43, 33), QStringLiteral("TIPO DE OPERACIONES - PROVEEDORES"));
    EXPECT_EQ(texto(lineas[6]).mid(111, 6), QStringLiteral("QMR008"));
    // The name is cut to 45 characters and followed by a space.
    EXPECT_EQ(texto(lineas[18]).mid(48, 46), QString(45, QLatin1Char('N')) + QLatin1Char(' '));
    EXPECT_TRUE(texto(lineas[18]).endsWith(QStringLiteral(" (0.50)")));
    // The period total near the end shows the same (0.50).
    EXPECT_TRUE(texto(lineas[lineas.size() - 4]).endsWith(QStringLiteral(" (0.50) ")));

    // A print file that cannot be written leaves no row behind.
    contexto.RutaReportes = QDir(carpetaRegistro.path()).filePath(QStringLiteral("no/existe"));
    // With a report folder that doesn't exist, the call returns 0 sheets. The SPOOL count stays at
    // the one row of the first call, and an "Impresión" box is shown.
    EXPECT_EQ(Mod_Reporte::Imprime_Operaciones(
                  contexto, filas, ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("QMR008"), 6, RucAndina)),
              0);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE CodRep = 'QMR008'")).toInt(), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).title, s("Impresión"));
}

TEST_F(FrmRepProvTest, ElMenuAbreLaVentanaEnCadaModo)
{
    // The main window's two menu actions must each open FrmRepProv modally in their own mode, with
    // help contexts 1020 for clients and 1021 for suppliers.
    MDIfrm principal(contexto);
    principal.Selecciona(RucAndina, s("COMERCIAL ANDINA S.A."), QStringLiteral("201406"));
    QStringList titulos;
    // Each answer records the title of the modal form, then rejects it so the trigger returns.
    const auto anota = [&titulos](QDialog& ventana) {
        titulos << ventana.windowTitle();
        return int(QDialog::Rejected);
    };
    responder.onNextModal(anota);
    responder.onNextModal(anota);
    control<QAction>(principal, "mnuopercliente")->trigger();
    EXPECT_EQ(principal.HelpContextID(), 1020);
    control<QAction>(principal, "mnuoperprov")->trigger();
    EXPECT_EQ(principal.HelpContextID(), 1021);
    EXPECT_EQ(responder.modalForms(), (QStringList{QStringLiteral("FrmRepProv"), QStringLiteral("FrmRepProv")}));
    EXPECT_EQ(titulos, (QStringList{s("Consultas y Reportes - Tipo de operaciones - Clientes"),
                                    s("Consultas y Reportes - Tipo de operaciones - Proveedores")}));
}

} // namespace
