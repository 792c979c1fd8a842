/*
 * Drives the page-range dialog that ModObjetos::Presenta_Reporte opens for reports of 16 pages or
 * more. Each test writes a report of a given number of sheets through the ReportesPrueba fixture,
 * then arms a handler on the recording responder for the next modal before Presenta_Reporte runs.
 * The handler works the dialog's boxes and buttons by object name. Button 0 checks the range and
 * opens a nested preview modal, which Espera_Previa catches with a second handler armed before the
 * click. Button 1 closes the dialog. Afterwards the tests read the shared RangoHojas, the recorded
 * message boxes and the order of the modal forms.
 */
#include "ModObjetos.h"
#include "ReportesPrueba.h"
#include "WindowWaysOut.h"
#include "frmImpxPag.h"
#include "frmPreview.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Adds helpers that find the dialog's controls by object name, so renaming a control in the form
// breaks these tests.
class ImpxPagTest : public ReportesPrueba {
protected:
    // Shows a report of `hojas` pages as a report window does after writing
    // it, and lets `maneja` drive the page-range dialog.
    void Presenta(int hojas, const std::function<void(frmImpxPag&)>& maneja, bool paginaFinalEsTotal = true)
    {
        // Always written as 00000007.PRN; the dialog is expected to carry that name as its Tag.
        nombre = Escribe(QStringLiteral("00000007.PRN"), Reporte_De_Hojas(hojas));
        // Must be armed before Presenta_Reporte, which runs the dialog as a modal through the
        // responder. The handler's return becomes the modal's outcome: the result left by whatever
        // `maneja` pressed, or Rejected when the cast fails.
        responder.onNextModal([&](QDialog& dialogo) {
            auto* frm = qobject_cast<frmImpxPag*>(&dialogo);
            EXPECT_NE(frm, nullptr);
            if (frm) {
                // Shown explicitly so that key clicks reach the dialog and isVisible reports
                // whether a button or a way out has closed it.
                frm->show();
                maneja(*frm);
            }
            return frm ? frm->result() : int(QDialog::Rejected);
        });
        // With `paginaFinalEsTotal` false the "to" box does not start at the total.
        ModObjetos::Presenta_Reporte(contexto, rango, nombre, hojas, paginaFinalEsTotal);
    }

    static QLineEdit& Caja(frmImpxPag& frm, const char* nombreCaja)
    {
        // A missing box is reported with its name through the non-fatal EXPECT.
        auto* caja = frm.findChild<QLineEdit*>(QLatin1String(nombreCaja));
        EXPECT_NE(caja, nullptr) << nombreCaja;
        return *caja;
    }

    static void Escribe_Rango(frmImpxPag& frm, const QString& desde, const QString& hasta)
    {
        // Both boxes are overwritten whole; the text is not typed key by key, so the key filter of
        // the boxes is bypassed.
        Caja(frm, "txtPagDesde").setText(desde);
        Caja(frm, "txtPagHasta").setText(hasta);
    }

    static void Clic(frmImpxPag& frm, int indice)
    {
        // Buttons share the cmdAccion_ prefix plus an index. In these tests 0 checks the range and
        // previews it, and 1 closes the dialog. A failed ASSERT here returns only from this
        // helper, so the calling lambda goes on.
        auto* boton = frm.findChild<QPushButton*>(QStringLiteral("cmdAccion_%1").arg(indice));
        ASSERT_NE(boton, nullptr);
        QTest::mouseClick(boton, Qt::LeftButton);
    }

    // Pages of the preview that the next "&Preliminar" opens, or -1 until it opens.
    int& Espera_Previa()
    {
        // Reset to -1 so a test can tell a preview that never opened apart from one with pages.
        paginasPrevia = -1;
        // Captures `this` and not locals because the handler runs later, during the click, after
        // this function has returned.
        responder.onNextModal([this](QDialog& dialogo) {
            auto* previa = qobject_cast<frmPreview*>(&dialogo);
            EXPECT_NE(previa, nullptr);
            if (previa) {
                paginasPrevia = previa->Numero_Paginas();
                // The first text of the first page shows which sheet the previewed range starts
                // at.
                primeraPrevia = previa->picPrevia(0).hoja().comandos.value(0).texto;
            }
            return int(QDialog::Accepted);
        });
        // Returned by reference, so the caller's `const int&` sees the count written when the
        // preview opens during a later click.
        return paginasPrevia;
    }

    QString nombre;
    // -1 means no preview has opened since the last Espera_Previa.
    int paginasPrevia = -1;
    QString primeraPrevia;
};

// 16 pages is the smallest count in these tests that opens the dialog; 15 goes straight to the
// preview.
TEST_F(ImpxPagTest, SixteenPagesOpenTheDialogWithTheWholeRange)
{
    Presenta(16, [](frmImpxPag& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Impresión de 16 páginas"));
        EXPECT_EQ(Caja(frm, "txtTotPaginas").text(), QStringLiteral("16"));
        EXPECT_EQ(Caja(frm, "txtPagDesde").text(), QStringLiteral("1"));
        EXPECT_EQ(Caja(frm, "txtPagHasta").text(), QStringLiteral("16"));
        // The dialog keeps the report's file name as its Tag.
        EXPECT_EQ(frm.Tag(), QStringLiteral("00000007.PRN"));
        Clic(frm, 1);
    });
    // Closing with button 1 leaves the range flag set.
    EXPECT_TRUE(rango.bRangoHojas);
    // Only the dialog ran as a modal; no preview was opened.
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmImpxPag")});
}

// The title still counts all 40 pages, but without `paginaFinalEsTotal` the "to" box starts at 15.
TEST_F(ImpxPagTest, WindowThatDoesNotSetTheLastPageLeavesFifteen)
{
    Presenta(40, [](frmImpxPag& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Impresión de 40 páginas"));
        EXPECT_EQ(Caja(frm, "txtPagHasta").text(), QStringLiteral("15"));
        Clic(frm, 1);
    }, false);
}

TEST_F(ImpxPagTest, FifteenPagesGoStraightToThePreview)
{
    // A leftover range of 3 to 5 is set first, to show that the direct path clears it.
    rango = {true, 3, 5};
    nombre = Escribe(QStringLiteral("00000007.PRN"), Reporte_De_Hojas(15));
    const int& paginas = Espera_Previa();
    ModObjetos::Presenta_Reporte(contexto, rango, nombre, 15);
    // Below the dialog's threshold the range is switched off, and the preview gets all 15 pages,
    // not 3.
    EXPECT_FALSE(rango.bRangoHojas);
    EXPECT_EQ(paginas, 15);
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmPreview")});
}

// The page range only sets up a printing: every way out cancels it.
TEST_F(ImpxPagTest, EscapeAndTheCloseCancelWhateverWasTyped)
{
    // Four runs: each way out, with and without a digit typed into the "from" box.
    for (const WayOut salida : {WayOut::Escape, WayOut::Close}) {
        for (const bool tecleado : {false, true}) {
            Presenta(40, [&](frmImpxPag& frm) {
                QLineEdit& desde = Caja(frm, "txtPagDesde");
                desde.setFocus();
                // A typed digit changes the box, showing that edits do not survive the way out
                // either.
                if (tecleado)
                    QTest::keyClick(&desde, Qt::Key_2);
                leaveBy(frm, salida);
                EXPECT_FALSE(frm.isVisible()) << nameOf(salida) << " " << tecleado;
                // Every combination ends Rejected, the same as never having set a range.
                EXPECT_EQ(frm.result(), int(QDialog::Rejected));
            });
        }
    }
    // No box appeared, so the typed value was never checked.
    EXPECT_TRUE(responder.boxes().isEmpty());
}

struct CasoRangoInvalido {
    const char* desde;
    const char* hasta;
    const char* mensaje;
};

// Lets googletest print each parameter as its two texts in test names and failure output.
void PrintTo(const CasoRangoInvalido& caso, std::ostream* salida)
{
    *salida << "from '" << caso.desde << "' to '" << caso.hasta << "'";
}

class RangoInvalidoTest : public ImpxPagTest, public ::testing::WithParamInterface<CasoRangoInvalido> {};

// A bad range makes the check button show one critical box, titled as the window. The dialog stays
// open with the typed text as it was, and button 1 then closes it.
TEST_P(RangoInvalidoTest, CheckFailsWithItsMessageAndTheDialogStays)
{
    const CasoRangoInvalido& caso = GetParam();
    Presenta(40, [&](frmImpxPag& frm) {
        Escribe_Rango(frm, QString::fromUtf8(caso.desde), QString::fromUtf8(caso.hasta));
        Clic(frm, 0);
        EXPECT_TRUE(frm.isVisible());
        // The "from" box is not reset after the error.
        EXPECT_EQ(Caja(frm, "txtPagDesde").text(), QString::fromUtf8(caso.desde));
        Clic(frm, 1);
    });
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, QString::fromUtf8(caso.mensaje));
    EXPECT_EQ(responder.boxes()[0].title, QStringLiteral("Impresión de 40 páginas"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
    // No preview modal was opened.
    EXPECT_EQ(responder.modalForms(), QStringList{QStringLiteral("frmImpxPag")});
}

// The cases are a blank start, a start read as below 1 ("0", and ".." with the same message), a
// start beyond the 40-page total, a blank end, and an end below the start.
INSTANTIATE_TEST_SUITE_P(
    Verificaciones, RangoInvalidoTest,
    ::testing::Values(CasoRangoInvalido{"  ", "40", "Ingrese página de inicio"},
                      CasoRangoInvalido{"0", "40", "Página inicial debe ser a partir de 1"},
                      CasoRangoInvalido{"..", "40", "Página inicial debe ser a partir de 1"},
                      CasoRangoInvalido{"41", "60", "Página inicial no debe ser mayor a total de páginas del reporte"},
                      CasoRangoInvalido{"5", " ", "Ingrese página de Fin"},
                      CasoRangoInvalido{"5", "3", "Página de Inicio debe ser mayor a página de Fin"}));

// A range of 3 to 60 on a 40-page report previews pages 3 through 40, that is 40 - 3 + 1 = 38
// pages. The range keeps 60 as typed, and the dialog stays open for another range.
TEST_F(ImpxPagTest, ValidRangeIsPreviewedAndTheDialogStaysForAnother)
{
    Presenta(40, [&](frmImpxPag& frm) {
        Escribe_Rango(frm, QStringLiteral("3"), QStringLiteral("60"));
        const int& paginas = Espera_Previa();
        Clic(frm, 0);
        EXPECT_EQ(paginas, 38);
        EXPECT_EQ(primeraPrevia, QStringLiteral("Hoja 3"));
        EXPECT_EQ(rango.iHojaDesde, 3);
        EXPECT_EQ(rango.iHojaHasta, 60);
        EXPECT_TRUE(frm.isVisible());

        // "2.5" is read as 2, since the point ends the number, and "1 5" as 15, since the blank is
        // dropped. The preview has 15 - 2 + 1 = 14 pages.
        Escribe_Rango(frm, QStringLiteral("2.5"), QStringLiteral("1 5"));
        Espera_Previa();
        Clic(frm, 0);
        EXPECT_EQ(rango.iHojaDesde, 2);
        EXPECT_EQ(rango.iHojaHasta, 15);
        EXPECT_EQ(paginasPrevia, 14);

        Clic(frm, 1);
        EXPECT_FALSE(frm.isVisible());
    });
    EXPECT_TRUE(responder.boxes().isEmpty());
    // One dialog and one preview for each check, in order.
    EXPECT_EQ(responder.modalForms(), QStringList({QStringLiteral("frmImpxPag"), QStringLiteral("frmPreview"),
                                                   QStringLiteral("frmPreview")}));
}

// The boxes take only digits, points and blanks. Enter in a box works like the check button.
TEST_F(ImpxPagTest, PageBoxesTakeOnlyDigitsPointsAndBlanksAndEnterPreviews)
{
    Presenta(40, [&](frmImpxPag& frm) {
        QLineEdit& desde = Caja(frm, "txtPagDesde");
        desde.clear();
        // From "a1b.2 x" the letters are dropped, leaving "1.2 ".
        QTest::keyClicks(&desde, QStringLiteral("a1b.2 x"));
        EXPECT_EQ(desde.text(), QStringLiteral("1.2 "));
        QTest::keyClick(&desde, Qt::Key_Backspace);
        EXPECT_EQ(desde.text(), QStringLiteral("1.2"));

        const int& paginas = Espera_Previa();
        // "1.2" is read as 1, and the "to" box still holds the total of 40, so the preview has 40
        // pages.
        QTest::keyClick(&desde, Qt::Key_Return);
        EXPECT_EQ(paginas, 40);
        EXPECT_EQ(rango.iHojaDesde, 1);
        Clic(frm, 1);
    });
}

} // namespace
