// A declaration from its first window to its save, as a user walks it: a new
// one opened through "&Nueva" and a stored refund ("Devolución") one, each
// loaded, calculated from the summary tab, approved, checked and saved.

#include "Declaracion463Test.h"
#include "MDIFrm.h"
#include "ModFuncionesGeneralesExp.h"
#include "WindowWaysOut.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

namespace prueba {
namespace {

const QString SinInconsistencias = QStringLiteral("La información de la declaración no presenta inconsistencias.");
const QString Grabada = QStringLiteral("Toda la información del formulario fue grabada satisfactoriamente.");

class Camino463Test : public Declaracion463Test {
protected:
    static void clic(const QWidget& ventana, const char* boton)
    {
        // A real mouse click through QTest, so a disabled button ignores it as it would a user's.
        QTest::mouseClick(control<QPushButton>(ventana, boton), Qt::LeftButton);
    }

    // A click on the tab's caption, as the user changes tabs.
    static void pestana(const QWidget& ventana, int indice)
    {
        QTabBar* barra = control<QTabWidget>(ventana, "TabExporta")->tabBar();
        // The click lands on the centre of the caption's rectangle, so the tab bar itself changes
        // the tab.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    }

    // The identification of a new declaration of February 2019 as the user
    // types it: the first declarant, purchases to declare, and the answer
    // `exportaciones` to the exports question.
    static void identifica(frm463& v, const char* exportaciones)
    {
        auto* cmbRuc = control<QComboBox>(v, "cmbRuc");
        cmbRuc->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to run the window's handler.
        emit cmbRuc->activated(0);
        auto* periodo = control<QLineEdit>(v, "mkeperiodo");
        // The cursor goes to the start of the masked field so the six typed digits fill it from
        // the left and it shows 02/2019.
        periodo->setCursorPosition(0);
        QTest::keyClicks(periodo, QStringLiteral("022019"));
        QTest::keyClicks(control<QLineEdit>(v, "TxtTelefono"), QStringLiteral("4567890"));
        QTest::mouseClick(control<QRadioButton>(v, "optAdquis_1"), Qt::LeftButton);
        QTest::mouseClick(control<QRadioButton>(v, exportaciones), Qt::LeftButton);
    }

    // The voucher-loading window, answered by loading what it offers.
    void cargaLoOfrecido()
    {
        // Queued before the click that opens the filter window: when that window runs modally,
        // this handler clicks CmdVer, then CmdCargar, and returns the dialog's own result.
        responder.onNextModal([](QDialog& filtro) {
            clic(filtro, "CmdVer");
            clic(filtro, "CmdCargar");
            return filtro.result();
        });
    }

    // The export detail window of the list's first voucher, given `tipo`.
    void tipoDeExportacion(frm463& v, const char* tipo)
    {
        control<QTableView>(v, "GrdRegistroV")->selectRow(0);
        // Each entry whose text starts with tipo is chosen in turn, so with several matches the
        // last one stays selected before cmdAceptar.
        responder.onNextModal([tipo](QDialog& detalle) {
            auto* tipos = control<QComboBox>(detalle, "CboExportaciones");
            for (int i = 0; i < tipos->count(); ++i)
                if (tipos->itemText(i).startsWith(QLatin1String(tipo))) {
                    tipos->setCurrentIndex(i);
                    emit tipos->activated(i);
                }
            clic(detalle, "cmdAceptar");
            return detalle.result();
        });
        // CmdModificar opens the detail of the selected first row, which the queued handler
        // answers.
        clic(v, "CmdModificar");
    }

    // From the summary tab: "&Calcular" confirmed, then "&Vº Bº".
    void calculaYAprueba(frm463& v)
    {
        // Index 3 is the summary tab; the Yes is queued before CmdCalcular for its confirmation
        // question, and exactly one summary row must exist before the approval.
        pestana(v, 3);
        ASSERT_EQ(control<QTabWidget>(v, "TabExporta")->currentIndex(), 3);
        responder.nextAnswer(ui::Answer::Yes);
        clic(v, "CmdCalcular");
        ASSERT_EQ(control<QTableView>(v, "GridResumen")->model()->rowCount(), 1);
        clic(v, "CmdVistoBueno");
    }

    // "&Validar" finds nothing and "&Grabar" stores the declaration consistent.
    void validaYGraba(frm463& v, const QString& periodo)
    {
        // Boxes are cleared so ultimaCaja sees only this validation's and this save's messages;
        // the inconsistency file must exist and be empty.
        responder.clear();
        clic(v, "cmdGeneral_0");
        EXPECT_EQ(ultimaCaja(responder).text, SinInconsistencias);
        QFile mens(contexto.sArchivoInconsistencias);
        ASSERT_TRUE(mens.open(QIODevice::ReadOnly));
        EXPECT_EQ(mens.readAll(), QByteArray());
        clic(v, "cmdGeneral_1");
        EXPECT_EQ(ultimaCaja(responder).text, Grabada);
        // Estado 0 in CAB is what a consistent save leaves for Ruc and the period.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Estado FROM CAB WHERE Doc_id_d = ? AND Periodo = ?"), {Ruc, periodo})
                      .toString(),
                  QStringLiteral("0"));
    }
};

TEST_F(Camino463Test, NewDeclarationThroughNuevaIsCalculatedCheckedAndSavedConsistent)
{
    const QDate emision(2019, 2, 5);
    comprobante(QStringLiteral("201902"), 1, "3", "01", "F001", "0000101", emision, "1", "1000.00", "180.00");
    comprobante(QStringLiteral("201902"), 2, "4", "01", "E001", "0000201", emision, "1", "5000.00");
    publicaShell();
    const auto principal = ModFuncionesGenerales::Main(contexto);
    ASSERT_TRUE(principal);
    const BarradeEstadoQYV& estado = principal->BarradeEstadoQYV1();

    bool recorrida = false;
    // The whole walk runs inside this handler: mnuNueva shows the declaration window modally and
    // the trigger returns only once it closes. recorrida proves the handler ran at all.
    responder.onNextModal([&](QDialog& dialogo) {
        auto& v = static_cast<frm463&>(dialogo);
        v.show();
        // Every declaration can reach its summary from the start.
        EXPECT_TRUE(control<QTabWidget>(v, "TabExporta")->isTabEnabled(3));
        identifica(v, "optExporta_1");
        EXPECT_EQ(estado.NumDoc(), Ruc);
        EXPECT_EQ(estado.Periodo_Ejercicio(), QStringLiteral("02/2019"));

        pestana(v, 1);
        cargaLoOfrecido();
        clic(v, "CmdCargaCompras");
        pestana(v, 2);
        control<QTabWidget>(v, "SSTab1")->setCurrentIndex(1);
        cargaLoOfrecido();
        clic(v, "CmdAdicionar");
        tipoDeExportacion(v, "10");
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Tip_Exportacion FROM TMP_F0463EXPORTA")).toString(),
                  QStringLiteral("10"));

        calculaYAprueba(v);
        validaYGraba(v, QStringLiteral("201902"));
        // cmdGeneral_2 leaves the saved window, which ends the modal run started by the trigger.
        clic(v, "cmdGeneral_2");
        recorrida = true;
        return v.result();
    });
    control<QAction>(*principal, "mnuNueva")->trigger();
    ASSERT_TRUE(recorrida);
    EXPECT_EQ(cuenta(QStringLiteral("F0463COMPRAS")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("F0463EXPORTA")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("F0463RESUMEN1")), 1);
    // Closed, the declaration leaves the status bar and the program context.
    EXPECT_TRUE(estado.NumDoc().isEmpty());
    EXPECT_TRUE(estado.RazonSocial().isEmpty());
    EXPECT_TRUE(estado.Periodo_Ejercicio().isEmpty());
    EXPECT_EQ(estado.Formulario(), QStringLiteral("0463"));
    EXPECT_TRUE(contexto.sRuc.isEmpty());
    EXPECT_TRUE(contexto.sPeriodo.isEmpty());
}

TEST_F(Camino463Test, StoredRefundDeclarationReachesItsSummaryAndIsSavedConsistent)
{
    const QString periodo = QStringLiteral("201901");
    comprobante(periodo, 1, "3", "01", "F001", "0000101", QDate(2019, 1, 7), "1", "1000.00", "180.00");
    // A stored declaration with Estado 9, which the consistent save at the end turns into 0.
    base.execute(QStringLiteral("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado) "
                                "VALUES (6, ?, ?, '0463', 0, 9)"),
                 {Ruc, periodo});
    // Detail cells of the stored declaration; after Form_Load, OptDeclara_0 is expected checked
    // from what they hold.
    for (const auto& [casilla, valor] : {std::pair{"508", "0"}, std::pair{"514", "1"}, std::pair{"515", "0"},
                                         std::pair{"871", "0"}, std::pair{"028", "4567890"}})
        base.execute(QStringLiteral("INSERT INTO DET (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Casilla, "
                                    "I_VALOR) VALUES (6, ?, ?, '0463', 0, ?, ?)"),
                     {Ruc, periodo, s(casilla), s(valor)});
    // One stored purchase, which the window must list in GrdRegistroC when it loads.
    base.execute(QStringLiteral("INSERT INTO F0463COMPRAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, PeriodoCDP, "
                                "Num_Correl) VALUES (6, ?, ?, '0463', ?, 1)"),
                 {Ruc, periodo, periodo});
    // Mode 2 with the RUC and period set makes Form_Load open this stored declaration rather than
    // a new one.
    contexto.nModo = 2;
    contexto.sRuc = Ruc;
    contexto.sPeriodo = periodo;
    contexto.sRazonSocial = s("EXPORTADORA SUR S.A.");
    frm463 v(contexto, barra, nullptr);
    ASSERT_TRUE(v.Form_Load());
    v.show();
    EXPECT_TRUE(control<QRadioButton>(v, "OptDeclara_0")->isChecked());
    EXPECT_TRUE(control<QTabWidget>(v, "TabExporta")->isTabEnabled(3));
    ASSERT_EQ(control<QTableView>(v, "GrdRegistroC")->model()->rowCount(), 1);

    calculaYAprueba(v);
    validaYGraba(v, periodo);
}

// The window manager's close of a declaration with loaded purchases takes
// "&Salir" with its question: Cancelar keeps the window and what it holds,
// Escape does nothing, and Sí saves before the window closes.
TEST_F(Camino463Test, TheWindowManagersCloseOfAChangedDeclarationAsksAsSalirDoes)
{
    const QDate emision(2019, 2, 5);
    comprobante(QStringLiteral("201902"), 1, "3", "01", "F001", "0000101", emision, "1", "1000.00", "180.00");
    comprobante(QStringLiteral("201902"), 2, "3", "01", "F001", "0000102", emision, "1", "500.00", "90.00");
    publicaShell();
    const auto principal = ModFuncionesGenerales::Main(contexto);
    ASSERT_TRUE(principal);

    bool recorrida = false;
    responder.onNextModal([&](QDialog& dialogo) {
        auto& v = static_cast<frm463&>(dialogo);
        v.show();
        identifica(v, "optExporta_0");
        auto* periodo = control<QLineEdit>(v, "mkeperiodo");
        pestana(v, 1);
        cargaLoOfrecido();
        clic(v, "CmdCargaCompras");
        EXPECT_EQ(cuenta(QStringLiteral("TMP_F0463COMPRA")), 2);

        responder.clear();
        // Cancel on the save question must leave the window visible with its period, both listed
        // purchases and both work rows untouched.
        responder.nextAnswer(ui::Answer::Cancel);
        closeAsTheWindowManagerDoes(v);
        EXPECT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(ultimaCaja(responder).text, QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"));
        EXPECT_EQ(ultimaCaja(responder).buttons, ui::Buttons::YesNoCancel);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(periodo->displayText(), QStringLiteral("02/2019"));
        EXPECT_EQ(control<QTableView>(v, "GrdRegistroC")->model()->rowCount(), 2);
        EXPECT_EQ(cuenta(QStringLiteral("TMP_F0463COMPRA")), 2);

        responder.clear();
        // Escape in the grid raises no box and leaves the window open.
        QTest::keyClick(control<QTableView>(v, "GrdRegistroC"), Qt::Key_Escape);
        EXPECT_TRUE(responder.boxes().isEmpty());
        EXPECT_TRUE(v.isVisible());

        // Yes saves first and only then closes the window, so the two purchases reach
        // F0463COMPRAS.
        responder.nextAnswer(ui::Answer::Yes);
        closeAsTheWindowManagerDoes(v);
        EXPECT_TRUE(ultimaCaja(responder).text.startsWith(QStringLiteral("La información del formulario fue grabada")));
        EXPECT_FALSE(v.isVisible());
        recorrida = true;
        return v.result();
    });
    control<QAction>(*principal, "mnuNueva")->trigger();
    ASSERT_TRUE(recorrida);
    EXPECT_EQ(cuenta(QStringLiteral("F0463COMPRAS")), 2);
}

} // namespace
} // namespace prueba
