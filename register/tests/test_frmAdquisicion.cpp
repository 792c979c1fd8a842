// The two amounts windows driven for real: load, layout by destination or
// operation type, the amount boxes as the user types, the checks before
// accepting and what Aceptar leaves in the work table; and the voucher
// window opening them.

#include "Instalacion.h"
#include "WindowCheck.h"
#include "clock/Clock.h"
#include "frmAdquisicionCompras.h"
#include "frmAdquisicionVentas.h"
#include "frmCompras.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;
using ::testing::IsEmpty;

namespace {

const QColor Gris(0xC0, 0xC0, 0xC0);

class AdquisicionTest : public RegistroTest {
protected:
    AdquisicionTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        prepara();
        contexto.sRuc = RucAndina;
        contexto.sPeriodo = QStringLiteral("201003");
        contexto.sOpcion = QStringLiteral("3");
        contexto.sModo = QStringLiteral("NUEVO");
        contexto.sEstadoCdp = QStringLiteral("1");
        contexto.sTasaIGV = QStringLiteral("0.18");
        contexto.nTipo = 1;
    }

    void tipoCambio(const char* fecha, const char* venta)
    {
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, '0.000', ?, '000000')"),
                     {RucAndina, s(fecha), s(venta)});
    }

    void linea(const char* destino, const char* numero, const char* moneda, const char* venta, const char* isc,
               const char* igv, const char* otros)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {s(destino), s(numero), s(moneda), s(venta), s(isc), s(igv), s(otros)});
    }

    QStringList lineas()
    {
        const db::Recordset filas = base.query(QStringLiteral(
            "SELECT cod_destino, num_destino, tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros FROM TMP_IMPORTES "
            "ORDER BY cod_destino, num_destino"));
        QStringList resultado;
        for (int f = 0; f < filas.recordCount(); ++f) {
            QStringList columnas;
            for (int c = 0; c < 7; ++c)
                columnas << db::Recordset::textOf(filas.valueAt(f, c));
            resultado << columnas.join(QLatin1Char('|'));
        }
        return resultado;
    }

    template <typename Ventana>
    std::unique_ptr<Ventana> abre(const char* tipo, const char* tipoCompra, const char* fecha = "15/03/2010")
    {
        contexto.nTipo = s(tipo).toInt();
        auto ventana = std::make_unique<Ventana>(contexto, nullptr, ModImportes::Comprobante{s(tipo), s(tipoCompra), s(fecha)});
        ventana->Form_Load();
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return ventana;
    }

    std::unique_ptr<frmAdquisicionCompras> compra(const char* tipo = "01", const char* tipoCompra = "01",
                                                  const char* fecha = "15/03/2010")
    {
        return abre<frmAdquisicionCompras>(tipo, tipoCompra, fecha);
    }

    std::unique_ptr<frmAdquisicionVentas> venta(const char* tipo = "01", const char* tipoVenta = "01",
                                                const char* fecha = "15/03/2010")
    {
        contexto.sOpcion = QStringLiteral("4");
        return abre<frmAdquisicionVentas>(tipo, tipoVenta, fecha);
    }

    // The user picks the item of that code and leaves the list.
    void elige(QWidget& ventana, const char* lista, const char* codigo)
    {
        auto* combo = control<QComboBox>(ventana, lista);
        combo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const int indice = combo->findText(s(codigo), Qt::MatchStartsWith);
        ASSERT_GE(indice, 0) << lista << " " << codigo;
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
        control<QWidget>(ventana, "cmdSalir")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    QLineEdit* caja(QWidget& ventana, const char* nombre, int fila)
    {
        return control<QLineEdit>(ventana, QStringLiteral("%1_%2").arg(s(nombre)).arg(fila).toLatin1().constData());
    }

    void entra(QLineEdit* campo)
    {
        campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // Types into the box, replacing what it shows, and leaves it.
    void escribe(QWidget& ventana, const char* nombre, int fila, const char* texto)
    {
        QLineEdit* campo = caja(ventana, nombre, fila);
        ASSERT_TRUE(campo->isEnabled()) << nombre << fila;
        entra(campo);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, s(texto));
        control<QWidget>(ventana, "cmdSalir")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    void aceptar(QWidget& ventana)
    {
        QTest::mouseClick(control<QPushButton>(ventana, "cmdGrabar"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QString total(const QWidget& ventana) { return control<QLabel>(ventana, "Lbltotal")->text(); }
    static bool gris(const QWidget* campo) { return campo->palette().color(QPalette::Base) == Gris; }
};

// ---- Purchases ----

TEST_F(AdquisicionTest, NewPurchaseOpensWithOnlyTheIscBoxesOfTheTaxedRows)
{
    auto ventana = compra();
    EXPECT_EQ(ventana->windowTitle(), s("Adquisiciones"));
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoMoneda")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(*ventana, "cboTipoDestino")->currentIndex(), -1);
    EXPECT_TRUE(control<QComboBox>(*ventana, "cboTipoDestino")->isEnabled());
    EXPECT_EQ(total(*ventana), s("0.00"));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(caja(*ventana, "TxtMonto_ISC1", r)->isEnabled(), r != 4) << r;
        EXPECT_FALSE(caja(*ventana, "TxtVenta1", r)->isEnabled()) << r;
        EXPECT_FALSE(caja(*ventana, "TxtMonto_IGV1", r)->isEnabled()) << r;
        EXPECT_FALSE(caja(*ventana, "TxtMonto_Tributo1", r)->isEnabled()) << r;
    }
    EXPECT_FALSE(caja(*ventana, "TxtMonto_ISC1", 4)->isVisible());
    EXPECT_TRUE(control<QPushButton>(*ventana, "CmdOperac")->isVisible());
    EXPECT_EQ(control<QGroupBox>(*ventana, "Frame3")->title(),
              s("Adquis. Gravadas destin. conjuntamente a operac. gravad. y no gravad. ( Registre importes en Nuevos Soles )"));
    EXPECT_EQ(checkWindow(*ventana).join(QLatin1Char('\n')).toStdString(), "");
    ventana->grab().save(QStringLiteral("/tmp/frmAdquisicionCompras.png"));

    contexto.sPeriodo = QStringLiteral("200312");
    auto antigua = compra();
    EXPECT_FALSE(control<QPushButton>(*antigua, "CmdOperac")->isVisible());
}

TEST_F(AdquisicionTest, VoucherType10ChoosesAndLocksTheUntaxedDestination)
{
    auto ventana = compra("10");
    auto* destino = control<QComboBox>(*ventana, "cboTipoDestino");
    EXPECT_TRUE(destino->currentText().startsWith(QLatin1String("4 ")));
    EXPECT_FALSE(destino->isEnabled());
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 4)->text(), s("0.00"));
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 4)->isEnabled());
    EXPECT_FALSE(gris(caja(*ventana, "TxtVenta1", 4)));
    EXPECT_EQ(caja(*ventana, "TxtMonto_Tributo1", 4)->text(), s("0.00"));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_FALSE(caja(*ventana, "TxtMonto_ISC1", r)->isEnabled()) << r;
        EXPECT_FALSE(caja(*ventana, "TxtMonto_IGV1", r)->isEnabled()) << r;
    }
    for (int r = 1; r <= 3; ++r)
        EXPECT_FALSE(caja(*ventana, "TxtVenta1", r)->isEnabled()) << r;
}

TEST_F(AdquisicionTest, DestinationOpensItsRowAndAnotherClosesIt)
{
    auto ventana = compra();
    elige(*ventana, "cboTipoDestino", "2");
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 2)->isEnabled());
    EXPECT_EQ(caja(*ventana, "TxtMonto_IGV1", 2)->text(), s("0.00"));
    EXPECT_FALSE(caja(*ventana, "TxtVenta1", 1)->isEnabled());
    escribe(*ventana, "TxtVenta1", 2, "250");
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 2)->text(), s("250.00"));
    EXPECT_EQ(caja(*ventana, "TxtMonto_IGV1", 2)->text(), s("45.00"));
    EXPECT_EQ(total(*ventana), s("295.00"));

    elige(*ventana, "cboTipoDestino", "3");
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 2)->text().isEmpty());
    EXPECT_FALSE(caja(*ventana, "TxtVenta1", 2)->isEnabled());
    EXPECT_TRUE(gris(caja(*ventana, "TxtVenta1", 2)));
    EXPECT_EQ(total(*ventana), s("0.00"));

    elige(*ventana, "cboTipoDestino", "5");
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(caja(*ventana, "TxtVenta1", r)->text(), s("0.00")) << r;
}

TEST_F(AdquisicionTest, IgvBelowTheRateAsksWithTheIscSentence)
{
    auto ventana = compra();
    elige(*ventana, "cboTipoMoneda", "1");
    elige(*ventana, "cboTipoDestino", "2");
    escribe(*ventana, "TxtVenta1", 2, "250");
    escribe(*ventana, "TxtMonto_ISC1", 2, "20");
    EXPECT_EQ(caja(*ventana, "TxtMonto_IGV1", 2)->text(), s("48.60"));
    EXPECT_TRUE(ventana->Valida_IGV(2));
    EXPECT_TRUE(responder.boxes().isEmpty());

    escribe(*ventana, "TxtMonto_IGV1", 2, "48.59");
    responder.nextAnswer(ui::Answer::No);
    aceptar(*ventana);
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = ultimaCaja(responder);
    EXPECT_EQ(pregunta.title, s("Confirmación"));
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pregunta.text,
              s("El importe de IGV que esta consignando es menor a la tasa correspondiente. La tasa del IGV es de 18% de "
                "la base imponible de la operación.  En el caso de existir ISC, la base imponible del IGV es la suma de "
                "la Base imponible más el ISC  ¿Desea continuar?"));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(caja(*ventana, "TxtMonto_IGV1", 2)->hasFocus());
    EXPECT_THAT(lineas(), IsEmpty());

    responder.nextAnswer(ui::Answer::Yes);
    aceptar(*ventana);
    EXPECT_EQ(ventana->result(), QDialog::Accepted);
    EXPECT_THAT(lineas(), ::testing::ElementsAre(s("2|1|1|250.00|20.00|48.59|0.00")));
    EXPECT_EQ(ultimaCaja(responder).text, s("Los importes fueron grabados satisfactoriamente. "));
    EXPECT_EQ(ultimaCaja(responder).title, s("Adquisiciones"));
}

TEST_F(AdquisicionTest, PurchaseType02ComputesTheBaseFromIgvAndIsc)
{
    auto ventana = compra("01", "02");
    elige(*ventana, "cboTipoDestino", "1");
    EXPECT_FALSE(caja(*ventana, "TxtVenta1", 1)->isEnabled());
    EXPECT_TRUE(gris(caja(*ventana, "TxtVenta1", 1)));
    escribe(*ventana, "TxtMonto_IGV1", 1, "45");
    escribe(*ventana, "TxtMonto_ISC1", 1, "25");
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 1)->text(), s("225.00"));
    EXPECT_EQ(total(*ventana), s("295.00"));
}

TEST_F(AdquisicionTest, AllDestinationsWithoutBasesAreRefusedThenWrittenAsFourLines)
{
    auto ventana = compra();
    elige(*ventana, "cboTipoMoneda", "1");
    elige(*ventana, "cboTipoDestino", "5");
    for (int r = 1; r <= 4; ++r)
        caja(*ventana, "TxtVenta1", r)->clear();
    aceptar(*ventana);
    EXPECT_EQ(ultimaCaja(responder).text, s("Debe registrar el importe de compras en algun rubro"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    EXPECT_EQ(caja(*ventana, "TxtVenta1", 3)->text(), s("0.00"));
    EXPECT_TRUE(caja(*ventana, "TxtVenta1", 1)->hasFocus());

    escribe(*ventana, "TxtVenta1", 1, "100");
    escribe(*ventana, "TxtVenta1", 2, "200");
    escribe(*ventana, "TxtVenta1", 4, "50");
    escribe(*ventana, "TxtMonto_Tributo1", 4, "5");
    responder.clear();
    aceptar(*ventana);
    EXPECT_THAT(lineas(), ::testing::ElementsAre(s("5|1|1|100.00|0.00|18.00|0.00"), s("5|2|1|200.00|0.00|36.00|0.00"),
                                                 s("5|3|1|0.00|0.00|0.00|0.00"), s("5|4|1|50.00|0.00|0.00|5.00")));
    EXPECT_EQ(ultimaCaja(responder).text, s("Los importes fueron grabados satisfactoriamente. "));
    EXPECT_EQ(ventana->result(), QDialog::Accepted);
}

} // namespace
