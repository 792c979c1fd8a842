// Every way out of the register's entry windows: with something typed,
// the window manager's close and Escape either ask the window's own
// question or leave the window and what was typed alone.

#include "FrmDetalleRef.h"
#include "FrmFormaDePago.h"
#include "FrmFormaDePagoDET.h"
#include "FrmReferencia.h"
#include "FrmRegTipoC.h"
#include "FrmRepCompra.h"
#include "FrmRepIndividual.h"
#include "FrmRepProv.h"
#include "FrmTipoCambio.h"
#include "FrmImportar.h"
#include "MDIfrm.h"
#include "WindowWaysOut.h"
#include "clock/Clock.h"
#include "frmAdquisicionCompras.h"
#include "frmAdquisicionVentas.h"
#include "frmAnula.h"
#include "frmCompras.h"
#include "frmContrib.h"
#include "frmImportarTC.h"
#include "frmdatos.h"
#include "register/import/tests/CargaPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace prueba;

namespace {

const char* const Modificado = "¿El formulario ha sido modificado, desea guardar los cambios?";

// A window under test and the window it needs behind it, if any.
struct Abierta {
    std::unique_ptr<QWidget> duena;
    std::unique_ptr<QDialog> ventana;
};

class MorvaneSalidasTest : public CargaTest {
protected:
    MorvaneSalidasTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
        contexto.sRuc = RucAndina;
        contexto.sNombre = s("ANDINA S.A.");
        contexto.sPeriodo = QStringLiteral("201003");
        contexto.sOpcion = QStringLiteral("3");
        contexto.sModo = QStringLiteral("NUEVO");
        contexto.sModoDetalle = QStringLiteral("NUEVO");
        contexto.sModoTC = QStringLiteral("NUEVO");
        contexto.sEstadoCdp = QStringLiteral("1");
        contexto.sTipoOperacion = QStringLiteral("01");
        contexto.sTasaIGV = QStringLiteral("0.18");
        contexto.nTipo = 1;
        contexto.nTipoComp[0] = 7;
        contexto.bReportes = true;
        base.execute(QStringLiteral("INSERT INTO TMP_IMPORTES VALUES ('1', '1', '1', '100.00', '0.00', '18.00', '0.00')"));
    }

    // The first field of the window that takes typing, by its tab order;
    // without one, its first list.
    static QWidget* primeraEntrada(QWidget& ventana)
    {
        QComboBox* lista = nullptr;
        for (QWidget* w = ventana.nextInFocusChain(); w && w != &ventana; w = w->nextInFocusChain()) {
            if (!w->isVisible() || !w->isEnabled() || w->window() != &ventana)
                continue;
            if (auto* campo = qobject_cast<QLineEdit*>(w); campo && !campo->isReadOnly())
                return campo;
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && !lista && combo->count() > 1)
                lista = combo;
        }
        return lista;
    }

    // What the user typed or chose there, as the control shows it.
    static QString contenido(QWidget* entrada)
    {
        if (auto* campo = qobject_cast<QLineEdit*>(entrada))
            return campo->displayText();
        return static_cast<QComboBox*>(entrada)->currentText();
    }

    static void teclea(QWidget* entrada)
    {
        entrada->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (auto* campo = qobject_cast<QLineEdit*>(entrada)) {
            campo->selectAll();
            QTest::keyClicks(campo, QStringLiteral("1"));
        } else {
            QTest::keyClick(entrada, Qt::Key_Down);
        }
        QCoreApplication::processEvents();
    }

    template <typename Ventana, typename... Argumentos>
    static Abierta sola(Argumentos&&... argumentos)
    {
        auto ventana = std::make_unique<Ventana>(std::forward<Argumentos>(argumentos)...);
        ventana->Form_Load();
        return {nullptr, std::move(ventana)};
    }

    Abierta importes()
    {
        const ModImportes::Comprobante comprobante{s("01"), s("01"), s("15/03/2010")};
        if (contexto.sOpcion == QLatin1String("3"))
            return sola<frmAdquisicionCompras>(contexto, nullptr, comprobante);
        return sola<frmAdquisicionVentas>(contexto, nullptr, comprobante);
    }

    Abierta pago()
    {
        auto lista = std::make_unique<FrmFormaDePago>(contexto, nullptr,
                                                      ModFormaPago::Compra{s("2,500.00"), s("1"), s("01"), [] { return false; }});
        lista->Form_Load();
        auto detalle = std::make_unique<FrmFormaDePagoDET>(contexto, *lista);
        detalle->Form_Load();
        return {std::move(lista), std::move(detalle)};
    }

    Abierta referencia()
    {
        auto lista = std::make_unique<FrmReferencia>(contexto, nullptr, s("15/03/2010"));
        lista->Form_Load();
        auto detalle = std::make_unique<FrmDetalleRef>(contexto, *lista);
        detalle->Form_Load();
        return {std::move(lista), std::move(detalle)};
    }

    Abierta tasaDeCambio(bool importa)
    {
        auto lista = std::make_unique<FrmTipoCambio>(contexto, nullptr);
        lista->Form_Load();
        std::unique_ptr<QDialog> ventana;
        if (importa) {
            auto importacion = std::make_unique<frmImportarTC>(contexto, lista.get());
            importacion->Form_Load();
            ventana = std::move(importacion);
        } else {
            auto entrada = std::make_unique<FrmRegTipoC>(contexto, *lista);
            entrada->Form_Load();
            ventana = std::move(entrada);
        }
        return {std::move(lista), std::move(ventana)};
    }

    Abierta declarantes()
    {
        auto principal = std::make_unique<MDIfrm>(contexto);
        auto ventana = std::make_unique<frmContrib>(contexto, *principal);
        ventana->Form_Load();
        // Its fields are those of the search panel.
        control<QPushButton>(*ventana, "CmdBusqueda")->click();
        return {std::move(principal), std::move(ventana)};
    }

    Abierta anulacion()
    {
        contexto.sOpcion = QStringLiteral("4");
        return sola<frmAnula>(contexto, nullptr);
    }

    Abierta consultas()
    {
        auto ventana = std::make_unique<FrmRepIndividual>(contexto, nullptr);
        ventana->Form_Load(0);
        return {nullptr, std::move(ventana)};
    }

    Abierta importacion()
    {
        contexto.sTipoImporta = QStringLiteral("C");
        return sola<FrmImportar>(contexto);
    }
};

TEST_F(MorvaneSalidasTest, NothingTypedIsLostByTheCloseOrByEscape)
{
    const struct {
        const char* ventana;
        const char* clase;   // purchases "3", sales "4", other "1"
        std::function<Abierta()> abre;
        const char* pregunta;   // the window's own question, or none: it stays
    } casos[] = {
        {"frmContrib", "3", [this] { return declarantes(); }, nullptr},
        {"frmdatos", "1", [this] { return sola<frmdatos>(contexto, nullptr); }, nullptr},
        {"frmCompras", "3", [this] { return sola<frmCompras>(contexto, nullptr); }, Modificado},
        {"frmCompras", "4", [this] { return sola<frmCompras>(contexto, nullptr); }, Modificado},
        {"frmAdquisicionCompras", "3", [this] { return importes(); }, nullptr},
        {"frmAdquisicionVentas", "4", [this] { return importes(); }, nullptr},
        {"FrmFormaDePagoDET", "3", [this] { return pago(); }, nullptr},
        {"FrmDetalleRef", "3", [this] { return referencia(); }, nullptr},
        {"FrmRegTipoC", "3", [this] { return tasaDeCambio(false); }, nullptr},
        {"frmImportarTC", "3", [this] { return tasaDeCambio(true); }, nullptr},
        {"frmAnula", "4", [this] { return anulacion(); }, nullptr},
        {"FrmRepCompra", "3", [this] { return sola<FrmRepCompra>(contexto, nullptr); }, nullptr},
        {"FrmRepProv", "4", [this] { return sola<FrmRepProv>(contexto, nullptr); }, nullptr},
        {"FrmRepIndividual", "3", [this] { return consultas(); }, nullptr},
        {"FrmImportar", "3", [this] { return importacion(); }, nullptr},
    };
    for (const auto& caso : casos) {
        for (const bool porEscape : {false, true}) {
            const std::string como =
                std::string(caso.ventana) + " " + caso.clase + (porEscape ? ", Escape" : ", close");
            contexto.sOpcion = s(caso.clase);
            Abierta abierta = caso.abre();
            QDialog& ventana = *abierta.ventana;
            showActive(ventana);
            QWidget* entrada = primeraEntrada(ventana);
            ASSERT_NE(entrada, nullptr) << como;
            const QString antes = contenido(entrada);
            teclea(entrada);
            const QString tecleado = contenido(entrada);
            ASSERT_NE(tecleado, antes) << como << " " << entrada->objectName().toStdString();

            responder.clear();
            if (caso.pregunta)
                responder.nextAnswer(ui::Answer::Cancel);
            if (porEscape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                closeAsTheWindowManagerDoes(ventana);

            EXPECT_TRUE(ventana.isVisible()) << como;
            EXPECT_EQ(contenido(entrada), tecleado) << como;
            if (caso.pregunta) {
                ASSERT_EQ(responder.boxes().size(), 1) << como;
                EXPECT_EQ(ultimaCaja(responder).text, s(caso.pregunta)) << como;
                EXPECT_EQ(ultimaCaja(responder).title, ventana.windowTitle()) << como;
            } else {
                EXPECT_TRUE(responder.boxes().isEmpty()) << como;
            }
        }
    }
}

// A saved rate leaves the entry open for the next: what stays in it was
// saved, so Escape and the close leave again.
TEST_F(MorvaneSalidasTest, AfterASavedRateTheEntryIsLeftByEscapeAndByTheClose)
{
    for (const bool porEscape : {false, true}) {
        base.execute(QStringLiteral("DELETE FROM TIPOCAMBIO"));
        Abierta abierta = tasaDeCambio(false);
        QDialog& ventana = *abierta.ventana;
        showActive(ventana);
        auto* fecha = control<QLineEdit>(ventana, "mskFec_TC");
        fecha->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(fecha, s("10062010"));
        control<QLineEdit>(ventana, "TxtMtoCompra")->setText(s("3.1"));
        control<QLineEdit>(ventana, "TxtMtoVenta")->setText(s("3.25"));
        responder.clear();
        control<QPushButton>(ventana, "CmdAceptar")->click();
        ASSERT_EQ(ultimaCaja(responder).text, s("La información fue grabada satisfactoriamente. "));
        ASSERT_TRUE(ventana.isVisible());
        EXPECT_EQ(fecha->text(), s("10/06/2010"));

        if (porEscape)
            QTest::keyClick(fecha, Qt::Key_Escape);
        else
            closeAsTheWindowManagerDoes(ventana);
        EXPECT_FALSE(ventana.isVisible()) << (porEscape ? "Escape" : "close");
        EXPECT_EQ(ventana.result(), int(QDialog::Rejected));
    }
}

// The cancelled-range entry keeps Escape, even with nothing typed; a typed
// range keeps it open against the close too, until it is saved.
TEST_F(MorvaneSalidasTest, TheCancelledRangeEntryKeepsEscapeAndItsTypedRange)
{
    Abierta abierta = anulacion();
    auto& ventana = *abierta.ventana;
    showActive(ventana);
    QTest::keyClick(control<QWidget>(ventana, "cboTipoComp"), Qt::Key_Escape);
    EXPECT_TRUE(ventana.isVisible());

    auto* tipo = control<QComboBox>(ventana, "cboTipoComp");
    tipo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tipo, Qt::Key_Down);
    for (const auto& [nombre, texto] : {std::pair{"TxtNum_Serie", "7"}, std::pair{"TxtDesde", "250"},
                                        std::pair{"TxtHasta", "260"}}) {
        auto* campo = control<QLineEdit>(ventana, nombre);
        campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(campo, s(texto));
    }
    const QString hasta = control<QLineEdit>(ventana, "TxtHasta")->text();
    for (int vez = 0; vez < 2; ++vez) {
        closeAsTheWindowManagerDoes(ventana);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(control<QLineEdit>(ventana, "TxtHasta")->text(), hasta);
    EXPECT_TRUE(responder.boxes().isEmpty());

    control<QPushButton>(ventana, "cmdGrabar")->click();
    ASSERT_EQ(ultimaCaja(responder).text, s("La información fue grabada satisfactoriamente. "));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM COMP_VTA WHERE ind_estado = '3'")).toInt(), 1);
    QTest::keyClick(tipo, Qt::Key_Escape);
    EXPECT_TRUE(ventana.isVisible());
    closeAsTheWindowManagerDoes(ventana);
    EXPECT_FALSE(ventana.isVisible());
}

} // namespace
