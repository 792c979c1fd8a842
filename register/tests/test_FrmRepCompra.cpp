// The voucher query window and its text-file register.

#include "FrmRepCompra.h"
#include "Instalacion.h"
#include "MDIfrm.h"
#include "WindowCheck.h"
#include "WindowNames.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace prueba;

namespace {

const QString Ruc = QStringLiteral("20512345675");

class FrmRepCompraTest : public RegistroTest {
protected:
    FrmRepCompraTest()
    {
        // Pins the clock in the month after the session period, so the range checks accept a final
        // month up to the clock's month and reject the one after it.
        sysclock::setForTests([] { return QDateTime(QDate(2014, 10, 15), QTime(10, 20, 30)); });
        prepara();
        contexto.sRuc = Ruc;
        contexto.sNombre = s("COMERCIAL ANDINA S.A.");
        contexto.sPeriodo = QStringLiteral("201409");
        // Option 3 opens the window on purchases; the sales tests set 4 before opening.
        contexto.sOpcion = QStringLiteral("3");
        contexto.bReportes = true;
        // Parameter group 044 gets document type 6, the type that the fixture's declarant and
        // every voucher's party use.
        param(QStringLiteral("044"), QStringLiteral("6"), s("R.U.C."));
        // A prior spool row under another report code; the text files these tests write are
        // numbered after its file.
        base.execute(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, Doc_id_d) "
                                    "VALUES ('QMR007', '000001', '00000030.PRN', '2014-01-01', 'X', 6, ?)"),
                     {Ruc});
    }

    // Inserts one voucher of the declarant. clase fills ind_accion (3 for purchases, 4 for sales
    // here) and estado fills ind_estado (1 registered, 0 or 3 annulled). The correlative goes to
    // num_correl, which the later UPDATEs and amount rows key on.
    void voucher(const QString& periodo, int correlativo, const QString& serie, const QString& numero,
                 const QString& fecha, const QString& clase = QStringLiteral("3"),
                 const QString& estado = QStringLiteral("1"), const QString& ruc = Ruc)
    {
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, "
                                    "num_correl, ind_estado, cNumero) VALUES (6, ?, ?, ?, '01', '01', ?, ?, ?, '02', '6', "
                                    "'20444444441', ?, ?, '000000')"),
                     {ruc, periodo, clase, serie, numero, fecha, correlativo, estado});
    }

    // Runs the load step before showing, as the program does; the tests read the controls only
    // after both.
    std::unique_ptr<FrmRepCompra> abre()
    {
        auto ventana = std::make_unique<FrmRepCompra>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }
    // Months are 1-based here and the month lists are 0-based, so month 9 selects index 8.
    static void rango(FrmRepCompra& v, const QString& anioIni, int mesIni, const QString& anioFin, int mesFin)
    {
        control<QLineEdit>(v, "TxtPerIni")->setText(anioIni);
        control<QComboBox>(v, "CboMesInicial")->setCurrentIndex(mesIni - 1);
        control<QLineEdit>(v, "TxtPerFin")->setText(anioFin);
        control<QComboBox>(v, "CboMesFinal")->setCurrentIndex(mesFin - 1);
    }
    // Period, series and number of the grid's rows, in order.
    static QStringList grilla(FrmRepCompra& v)
    {
        QStringList filas;
        auto* modelo = control<QTableView>(v, "GrdRegistroC")->model();
        for (int i = 0; i < modelo->rowCount(); ++i)
            filas << modelo->index(i, 1).data().toString() + QLatin1Char(' ') + modelo->index(i, 7).data().toString()
                         + QLatin1Char('-') + modelo->index(i, 8).data().toString();
        return filas;
    }
    // Counts spool rows for one report code, so the text-file tests can tell whether a file was
    // registered.
    int spool(const QString& codigo)
    {
        return base.scalar(QStringLiteral("SELECT count(*) FROM SPOOL WHERE CodRep = ?"), {codigo}).toInt();
    }
};

// Option 3 and option 4 give the purchases and sales labels and help contexts 1011 and 1012. Only
// sales show the annulled frame, with its first choice checked.
TEST_F(FrmRepCompraTest, LosRotulosDeComprasYDeVentas)
{
    auto v = abre();
    EXPECT_EQ(v->windowTitle(), s("Consultas y Reportes - Comprobantes de compras"));
    EXPECT_EQ(control<QGroupBox>(*v, "Frame_Registro")->title(), s("Registro de compras"));
    EXPECT_FALSE(control<QGroupBox>(*v, "FrameAnulados")->isVisible());
    // The final period starts at the session period's year and month.
    EXPECT_EQ(control<QLineEdit>(*v, "TxtPerFin")->text(), QStringLiteral("2014"));
    EXPECT_EQ(control<QComboBox>(*v, "CboMesFinal")->currentText(), s("Setiembre"));
    EXPECT_TRUE(control<QPushButton>(*v, "CmdVer")->isEnabled());
    // Printing stays off until a load succeeds.
    EXPECT_FALSE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
    // Opening also sets the report header flag in the shared context.
    EXPECT_EQ(contexto.Reporte.Cabecera_Reporte, QStringLiteral("1"));
    EXPECT_EQ(v->HelpContextID(), 1011);
    EXPECT_EQ(checkWindow(*v), QStringList());

    // The same fixture is reopened as sales while the first window stays open.
    contexto.sOpcion = QStringLiteral("4");
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), s("Consultas y Reportes - Comprobantes de ventas"));
    EXPECT_EQ(control<QGroupBox>(*w, "Frame_Registro")->title(), s("Comprobantes de ventas"));
    EXPECT_TRUE(control<QGroupBox>(*w, "FrameAnulados")->isVisible());
    EXPECT_TRUE(control<QRadioButton>(*w, "OptAnulados0")->isChecked());
    EXPECT_EQ(w->HelpContextID(), 1012);
    // Loads with no sales in the database, then runs the window check again.
    control<QPushButton>(*w, "CmdVer")->click();
    EXPECT_EQ(checkWindow(*w), QStringList());
    // Writes a snapshot image of the window to a temporary path; no assertion reads it.
    w->grab().save(QStringLiteral("/tmp/FrmRepCompra.png"));
}

// Each year box is heard by its own row's caption, each month list by a
// name that says it is that row's month.
TEST_F(FrmRepCompraTest, EachPeriodBoxIsHeardByItsOwnCaption)
{
    auto v = abre();
    const QList<std::pair<const char*, QStringList>> casos = {
        {"TxtPerIni", {s("Período inicial :"), s("Rango de periodos")}},
        {"CboMesInicial", {s("Período inicial mes")}},
        {"TxtPerFin", {s("Período final :"), s("Rango de periodos")}},
        {"CboMesFinal", {s("Período final mes")}},
    };
    // Puts the control name into any failure, so the mismatched box is named.
    for (const auto& [nombre, oido] : casos)
        EXPECT_EQ(heardWithin(*control<QWidget>(*v, nombre)), oido) << nombre;
}

// Each case opens a fresh window, sets the range and loads. A rejected range shows one information
// box titled Mensaje and leaves printing off. An accepted range loads without a box and turns
// printing on.
TEST_F(FrmRepCompraTest, LasComprobacionesDelRango)
{
    // The cases in order are a three-digit first year, a final month before the first, a final
    // month past the clock's, and two accepted ranges ending at the clock's month, one with a
    // first year that is not a number.
    struct Caso {
        const char* anioIni;
        int mesIni;
        const char* anioFin;
        int mesFin;
        const char* mensaje;   // "" when accepted
    } casos[] = {
        {"201", 1, "2014", 1, "Registre el período inicial"},
        {"2014", 9, "2014", 3, "El período final no puede ser menor que el período inicial "},
        {"2014", 9, "2014", 11, "El período final no puede ser mayor al sistema"},
        {"2014", 9, "2014", 10, ""},
        {"20x4", 9, "2014", 10, ""},
    };
    // One purchase in the session month, so an accepted range starting at month 9 counts it.
    voucher(QStringLiteral("201409"), 1, QStringLiteral("F001"), QStringLiteral("1"), QStringLiteral("2014-09-02"));
    for (const Caso& caso : casos) {
        auto v = abre();
        rango(*v, QString::fromLatin1(caso.anioIni), caso.mesIni, QString::fromLatin1(caso.anioFin), caso.mesFin);
        // Clears the boxes of earlier cases, so each case counts only its own.
        responder.clear();
        control<QPushButton>(*v, "CmdVer")->click();
        // An empty message marks a case that must be accepted.
        if (*caso.mensaje) {
            ASSERT_EQ(responder.boxes().size(), 1) << caso.mensaje;
            EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje));
            EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
            EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
            EXPECT_FALSE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
        } else {
            EXPECT_TRUE(responder.boxes().isEmpty()) << caso.anioIni;
            EXPECT_TRUE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
            // A first year that is no number compares as text and finds nothing.
            EXPECT_EQ(v->Registros(), caso.anioIni[2] == 'x' ? 0 : 1) << caso.anioIni;
        }
    }
}

// Of six vouchers, only two qualify. The others are annulled (estado 0), a sale (clase 4), another
// declarant's, or outside the default range of the session month.
TEST_F(FrmRepCompraTest, ComprasListaSoloLasRegistradasDelDeclarante)
{
    voucher(QStringLiteral("201409"), 1, QStringLiteral("F001"), QStringLiteral("10"), QStringLiteral("2014-09-20"));
    voucher(QStringLiteral("201409"), 2, QStringLiteral("F001"), QStringLiteral("2"), QStringLiteral("2014-09-05"));
    voucher(QStringLiteral("201409"), 3, QStringLiteral("F001"), QStringLiteral("3"), QStringLiteral("2014-09-01"),
            QStringLiteral("3"), QStringLiteral("0"));
    voucher(QStringLiteral("201409"), 4, QStringLiteral("F001"), QStringLiteral("4"), QStringLiteral("2014-09-01"),
            QStringLiteral("4"));
    voucher(QStringLiteral("201409"), 5, QStringLiteral("F001"), QStringLiteral("5"), QStringLiteral("2014-09-01"),
            QStringLiteral("3"), QStringLiteral("1"), RucSur);
    voucher(QStringLiteral("201408"), 6, QStringLiteral("F001"), QStringLiteral("6"), QStringLiteral("2014-08-01"));
    auto v = abre();
    control<QPushButton>(*v, "CmdVer")->click();
    // The default order puts F001-2 before F001-10, as a numeric order of the numbers would, not a
    // text order.
    EXPECT_EQ(grilla(*v), (QStringList{QStringLiteral("201409 F001-2"), QStringLiteral("201409 F001-10")}));
    auto* modelo = control<QTableView>(*v, "GrdRegistroC")->model();
    // Column 6 shows the emission date as day/month/year.
    EXPECT_EQ(modelo->index(0, 6).data().toString(), QStringLiteral("05/09/2014"));
    EXPECT_EQ(modelo->headerData(6, Qt::Horizontal).toString(), s("Fecha de emisión/pago"));
    EXPECT_EQ(control<QLabel>(*v, "lblNumRec")->text(), QStringLiteral("Cantidad de comprobantes : 2"));
    // After a load, view turns off and print turns on until something in the range changes.
    EXPECT_FALSE(control<QPushButton>(*v, "CmdVer")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
}

// Sales with three registered vouchers, one annulled with estado 0 and one with estado 3. The test
// checks the default order, the date order and the annulled filter, then shows that each range
// change drops the loaded result.
TEST_F(FrmRepCompraTest, VentasAnuladasYOrdenes)
{
    contexto.sOpcion = QStringLiteral("4");
    voucher(QStringLiteral("201409"), 1, QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2014-09-01"),
            QStringLiteral("4"));
    voucher(QStringLiteral("201409"), 2, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("2014-09-09"),
            QStringLiteral("4"));
    voucher(QStringLiteral("201409"), 3, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2014-09-20"),
            QStringLiteral("4"));
    voucher(QStringLiteral("201409"), 4, QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("2014-09-03"),
            QStringLiteral("4"), QStringLiteral("0"));
    voucher(QStringLiteral("201409"), 5, QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("2014-09-04"),
            QStringLiteral("4"), QStringLiteral("3"));
    auto v = abre();
    control<QPushButton>(*v, "CmdVer")->click();
    // The order of loading: series and number by their leading numbers.
    EXPECT_EQ(grilla(*v), (QStringList{QStringLiteral("201409 2-2"), QStringLiteral("201409 2-10"),
                                       QStringLiteral("201409 10-1")}));

    auto* imprimir = control<QPushButton>(*v, "CmdImprimir");
    auto* ver = control<QPushButton>(*v, "CmdVer");
    // OptOrden0 orders by emission date: 10-1 is dated the 1st, 2-10 the 9th and 2-2 the 20th, the
    // reverse of the numeric order.
    control<QRadioButton>(*v, "OptOrden0")->click();
    // Changing the order disables print until the grid is loaded again.
    EXPECT_FALSE(imprimir->isEnabled());
    EXPECT_TRUE(ver->isEnabled());
    ver->click();
    EXPECT_EQ(grilla(*v), (QStringList{QStringLiteral("201409 10-1"), QStringLiteral("201409 2-10"),
                                       QStringLiteral("201409 2-2")}));

    // The annulled choice lists the estado 0 and estado 3 vouchers and none of the registered
    // ones.
    control<QRadioButton>(*v, "OptAnulados1")->click();
    EXPECT_FALSE(imprimir->isEnabled());
    ver->click();
    EXPECT_EQ(grilla(*v), (QStringList{QStringLiteral("201409 1-7"), QStringLiteral("201409 1-8")}));
    // The choice reaches the report through the shared context.
    EXPECT_TRUE(contexto.Reporte.bAnulados);

    // Any change of the range asks for a new load too.
    struct Cambio {
        const char* nombre;
        std::function<void()> cambia;
    } cambios[] = {
        {"anulados", [&] { control<QRadioButton>(*v, "OptAnulados0")->click(); }},
        {"mes", [&] { QTest::keyClick(control<QComboBox>(*v, "CboMesInicial"), Qt::Key_Up); }},
        {"anio", [&] { QTest::keyClick(control<QLineEdit>(*v, "TxtPerFin"), Qt::Key_Backspace); }},
    };
    // Each change starts from a fresh load, so print is on just before the change.
    for (const Cambio& cambio : cambios) {
        ver->click();
        responder.clear();
        ASSERT_TRUE(imprimir->isEnabled()) << cambio.nombre;
        cambio.cambia();
        EXPECT_FALSE(imprimir->isEnabled()) << cambio.nombre;
        EXPECT_TRUE(ver->isEnabled()) << cambio.nombre;
    }
}

// Printing purchases writes a file into the reports folder, registers it in the spool under CYV001
// and reports the path in one box.
TEST_F(FrmRepCompraTest, ElArchivoDeTextoDeCompras)
{
    voucher(QStringLiteral("201409"), 1, QStringLiteral("F001"), QStringLiteral("1"), QStringLiteral("2014-09-02"));
    auto v = abre();
    control<QPushButton>(*v, "CmdVer")->click();
    control<QPushButton>(*v, "CmdImprimir")->click();
    // The expected name is RC, the RUC 20512345675, the period 201409, then 0031, the number after
    // the fixture's 00000030.PRN.
    const QString ruta = QDir(contexto.RutaReportes).filePath(QStringLiteral("RC205123456752014090031.PRN"));
    EXPECT_TRUE(QFile::exists(ruta));
    // Listed under the purchases code, naming the file written.
    EXPECT_EQ(spool(QStringLiteral("CYV001")), 1);
    // A purchases print leaves the sales code without a row.
    EXPECT_EQ(spool(QStringLiteral("CYV002")), 0);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Archivo FROM SPOOL WHERE CodRep = 'CYV001'")).toString(),
              s("RC205123456752014090031.PRN"));
    // The REPORTES table carries the code's description.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT DescRep FROM REPORTES WHERE CodRep = 'CYV001'")).toString(),
              s("Comprobantes de compras"));
    ASSERT_EQ(responder.boxes().size(), 1);
    // The message shows the path with native separators.
    EXPECT_EQ(ultimaCaja(responder).text,
              s("El archivo de texto se ha generado en el directorio ") + QDir::toNativeSeparators(ruta)
                  + s(" para su posterior impresión. "));
    EXPECT_EQ(ultimaCaja(responder).title, s("Comprobantes de Pago"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
    // The range text joins the first and last months, each named in Spanish with its year, by
    // HASTA.
    EXPECT_EQ(contexto.Reporte.sRangoPeriodo, s("Setiembre de 2014 HASTA Setiembre de 2014"));
}

// The voucher lines of the purchases file, cell by cell: amounts by
// destination and a credit note's in parentheses, a dollar voucher at its
// date's rate, cells left blank, a long party name cut at 20 characters,
// the hidden series, references beyond the first on lines of their own,
// and the detraction and retention marks.
TEST_F(FrmRepCompraTest, LasLineasDeComprobantesDelArchivoDeTexto)
{
    // Three purchases: an ordinary one, a dollar credit note whose series prints blank, and one
    // with a 20-digit number and no amount rows.
    voucher(QStringLiteral("201409"), 1, QStringLiteral("F001"), QStringLiteral("1"), QStringLiteral("2014-09-02"));
    voucher(QStringLiteral("201409"), 2, QStringLiteral("XXXXXXXXXXXXXXXXXXXX"), QStringLiteral("77"),
            QStringLiteral("2014-09-03"));
    voucher(QStringLiteral("201409"), 3, QStringLiteral("B002"), QStringLiteral("12345678901234567890"),
            QStringLiteral("2014-09-04"));
    const auto sql = [this](const char* texto, const QVariantList& valores = {}) { base.execute(s(texto), valores); };
    // Voucher 2 becomes payment type 07, whose amounts print in parentheses, with a detraction
    // mark, certificate 12345 and no retention. Voucher 3 has the reverse marks.
    sql("UPDATE COMP_VTA SET tip_pago = '07', ind_detracc = '1', num_const_det = '12345', ind_retencion = '0' "
        "WHERE num_correl = 2");
    sql("UPDATE COMP_VTA SET ind_detracc = '0', num_const_det = '987654321', ind_retencion = '1' WHERE num_correl = 3");
    // The party's name is longer than 20 characters, so the lines show only DISTRIBUIDORA DEL NO.
    sql("INSERT INTO PROVEEDOR (Tip_doc_d, Doc_id_d, tip_persona, tip_documento, num_docsel, Des_nomsel) "
        "VALUES (6, ?, '02', '6', '20444444441', 'DISTRIBUIDORA DEL NORTE SOCIEDAD ANONIMA')", {Ruc});
    // Adds one amount row of the period for a voucher. moneda 2 is the dollar voucher's currency,
    // and an empty amount leaves that cell blank in the file.
    const auto importe = [&](int correlativo, const char* destino, const char* numero, const char* moneda,
                             const char* venta, const char* isc, const char* igv, const char* otros) {
        sql("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, num_destino, tip_moneda, "
            "mto_venta, mto_isc, mto_igv, mto_otros) VALUES (6, ?, '201409', ?, ?, ?, ?, ?, ?, ?, ?)",
            {Ruc, correlativo, s(destino), s(numero), s(moneda), s(venta), s(isc), s(igv), s(otros)});
    };
    // Voucher 1 is in soles over two destinations; its total of 14,569,086.60 is 1,000.00 + 180.00
    // + 5.50 + 12,345,678.90 + 2,222,222.20.
    importe(1, "1", "1", "1", "1000.00", "0.00", "180.00", "5.50");
    importe(1, "3", "1", "1", "12345678.90", "", "2222222.20", "");
    // Voucher 2 is in dollars and shows at 2.800: 100.00 becomes 280.00, 1.00 becomes 2.80 and
    // 18.00 becomes 50.40, for a total of 333.20, all in parentheses.
    importe(2, "2", "1", "2", "100.00", "1.00", "18.00", "0.00");
    sql("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_compra, mto_venta) "
        "VALUES (6, ?, '2014-09-03', '2.790', '2.800')", {Ruc});
    // Adds a reference document to voucher 2 with fixed soles amounts and rate.
    const auto referencia = [&](const char* tipo, const char* serie, const char* numero) {
        sql("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, num_serie_cdp, "
            "num_doc_origen, mto_base_soles, mto_igv_soles, mto_tip_cambio) "
            "VALUES (6, ?, '201409', 2, ?, ?, ?, '280.00', '50.40', '2.800')",
            {Ruc, s(tipo), s(serie), s(numero)});
    };
    // The first reference goes on the voucher's own line. The second, whose series prints blank,
    // takes a line of its own that holds only its type and number.
    referencia("01", "F001", "31");
    referencia("01", "XXXXXXXXXXXXXXXXXXXX", "32");

    auto v = abre();
    control<QPushButton>(*v, "CmdVer")->click();
    control<QPushButton>(*v, "CmdImprimir")->click();
    const QStringList lineas = ansi::readLines(
        QDir(contexto.RutaReportes).filePath(QStringLiteral("RC205123456752014090031.PRN")));
    // The voucher lines begin two lines below the period heading that ends in PERIODO:201409.
    const qsizetype desde = lineas.indexOf(QRegularExpression(s(".*PERIODO:201409$")));
    ASSERT_GE(desde, 0);
    // Detraction and retention print SI or NO; a detraction also shows its certificate after SI-,
    // and voucher 3 shows its certificate after NO.
    EXPECT_EQ(lineas.mid(desde + 2, 4),
              (QStringList{
                  s(" 02/09/2014 01 F001                 1                    6 20444444441  DISTRIBUIDORA DEL NO        "
                    "   1,000.00                         12,345,678.90                                  0.00             "
                    "180.00                          2,222,222.20               5.50      14,569,086.60                  "
                    "                             -           - "),
                  s(" 03/09/2014 07                      77                   6 20444444441  DISTRIBUIDORA DEL NO        "
                    "                      (280.00)                                                   (2.80)             "
                    "                  (50.40)                                  0.00           (333.20)  01              "
                    "   F001                   31 SI-   12345 NO"),
                  s("                                                                                                    "
                    "                                                                                                    "
                    "                                                                                    01              "
                    "                          32"),
                  s(" 04/09/2014 01 B002                 12345678901234567890 6 20444444441  DISTRIBUIDORA DEL NO        "
                    "                                                                                                    "
                    "                                                           0.00               0.00                  "
                    "                             NO 987654321 SI")}));
}

// With no vouchers, the count label reads 0 with a trailing space, and the file still prints a
// no-operations line. Sales with annulled chosen print the annulled wording.
TEST_F(FrmRepCompraTest, SinComprobantesElArchivoDiceMesSinOperaciones)
{
    struct Caso {
        const char* clase;
        bool anulados;
        const char* archivo;
        const char* linea;
    } casos[] = {
        {"3", false, "RC205123456752014090031.PRN", ": Mes sin operaciones"},
        {"4", true, "RV205123456752014090032.PRN", ": Mes sin operaciones anuladas"},
    };
    for (const Caso& caso : casos) {
        contexto.sOpcion = QString::fromLatin1(caso.clase);
        auto v = abre();
        if (caso.anulados)
            control<QRadioButton>(*v, "OptAnulados1")->click();
        control<QPushButton>(*v, "CmdVer")->click();
        EXPECT_EQ(control<QLabel>(*v, "lblNumRec")->text(), QStringLiteral("Cantidad de comprobantes : 0 "));
        ASSERT_TRUE(control<QPushButton>(*v, "CmdImprimir")->isEnabled());
        control<QPushButton>(*v, "CmdImprimir")->click();
        const QStringList lineas = ansi::readLines(QDir(contexto.RutaReportes).filePath(QLatin1String(caso.archivo)));
        const QString texto = lineas.join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QLatin1String(caso.linea))) << caso.archivo;
        // Each report's row names its own file; the numbers go on across both.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT CodRep FROM SPOOL WHERE Archivo = ?"), {s(caso.archivo)}).toString(),
                  s(caso.clase) == QLatin1String("3") ? s("CYV001") : s("CYV002"));
        // The plain purchases file never mentions annulled ones.
        if (!caso.anulados) {
            EXPECT_FALSE(texto.contains(QLatin1String("anuladas")));
        }
    }
}

// A reports path to a folder that does not exist makes printing fail with one box titled
// Impresión, no file and no spool row.
TEST_F(FrmRepCompraTest, UnaCarpetaQueFaltaNoDejaArchivoNiFila)
{
    voucher(QStringLiteral("201409"), 1, QStringLiteral("F001"), QStringLiteral("1"), QStringLiteral("2014-09-02"));
    auto v = abre();
    control<QPushButton>(*v, "CmdVer")->click();
    const QString carpeta = contexto.RutaReportes;
    // The path is changed after the load, so only the print step sees the missing folder.
    contexto.RutaReportes = QDir(carpeta).filePath(QStringLiteral("falta"));
    responder.clear();
    control<QPushButton>(*v, "CmdImprimir")->click();
    EXPECT_EQ(spool(QStringLiteral("CYV001")), 0);
    EXPECT_FALSE(QFile::exists(QDir(contexto.RutaReportes).filePath(QStringLiteral("RC205123456752014090031.PRN"))));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).title, s("Impresión"));
    EXPECT_FALSE(ultimaCaja(responder).text.contains(QLatin1String("se ha generado")));
    // Restores the reports path for the rest of the fixture.
    contexto.RutaReportes = carpeta;
}

// The menu items open the window modally with option 3 for purchases and 4 for sales, and set the
// main window's help context to match.
TEST_F(FrmRepCompraTest, ElMenuAbreLaVentanaConLaClase)
{
    MDIfrm principal(contexto);
    principal.Selecciona(Ruc, s("COMERCIAL ANDINA S.A."), QStringLiteral("201409"));
    QStringList titulos;
    // Records each modal window's title and rejects it, so trigger returns.
    const auto anota = [&titulos](QDialog& ventana) {
        titulos << ventana.windowTitle();
        return int(QDialog::Rejected);
    };
    // One handler is queued per expected modal window, both before the first trigger.
    responder.onNextModal(anota);
    responder.onNextModal(anota);
    control<QAction>(principal, "mnuregcompra")->trigger();
    EXPECT_EQ(principal.HelpContextID(), 1011);
    control<QAction>(principal, "mnuregventa")->trigger();
    EXPECT_EQ(principal.HelpContextID(), 1012);
    // The last item leaves option 4 in the shared context.
    EXPECT_EQ(contexto.sOpcion, QStringLiteral("4"));
    EXPECT_TRUE(contexto.bReportes);
    EXPECT_EQ(responder.modalForms(), (QStringList{QStringLiteral("FrmRepCompra"), QStringLiteral("FrmRepCompra")}));
    EXPECT_EQ(titulos, (QStringList{s("Consultas y Reportes - Comprobantes de compras"),
                                    s("Consultas y Reportes - Comprobantes de ventas")}));
}

} // namespace
