// The bank and customs-office lookups and the about box, opened from the
// main window.

#include "MDIFrm.h"
#include "ModFuncionesGeneralesExp.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "controls/DataControl.h"
#include "frmAcercade.h"
#include "frmBancos.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

using namespace prueba;
using ::testing::IsEmpty;

namespace {

// Tests that open the bank and customs-office lookups and the about box from the main window's
// menu actions, and check what each dialog shows. Each test registers a handler with
// responder.onNextModal before triggering an action, because the dialog runs modally inside
// trigger(). The handler reads the dialog, runs the window check, saves a screenshot and then
// closes it. SetUp builds the main window from the shared context. The fixture then checks the
// grid's codes against PARAM rows queried from the same database.
struct Consulta {
    QString titulo;
    QStringList encabezados;
    QStringList codigos;
    QStringList descripciones;
    QStringList hallazgos;   // of the window check
};

// Reads the dialog's title, each column header, the column 0 codes and the trimmed column 1
// descriptions. Both lookups must expose a QTableView named "grdBancos".
Consulta lee(QDialog& ventana)
{
    Consulta leida;
    leida.titulo = ventana.windowTitle();
    const auto* grilla = control<QTableView>(ventana, "grdBancos");
    const QAbstractItemModel* modelo = grilla->model();
    for (int columna = 0; columna < modelo->columnCount(); ++columna)
        leida.encabezados << modelo->headerData(columna, Qt::Horizontal).toString();
    for (int fila = 0; fila < modelo->rowCount(); ++fila) {
        leida.codigos << modelo->index(fila, 0).data().toString();
        leida.descripciones << modelo->index(fila, 1).data().toString().trimmed();
    }
    leida.hallazgos = showAndCheckWindow(ventana);
    // The screenshot is named after the last word of the title, so "Consulta de Bancos" is saved
    // as tamblin_Bancos.png in the temp directory.
    ventana.grab().save(QDir::temp().filePath(s("tamblin_%1.png").arg(leida.titulo.section(QLatin1Char(' '), -1))));
    return leida;
}

class TamblinConsultasTest : public TamblinTest {
protected:
    void SetUp() override
    {
        publicaShell();
        principal = ModFuncionesGenerales::Main(contexto);
        // ASSERT_TRUE ends the test here if Main returned no window, so no later test step runs
        // against a null pointer.
        ASSERT_TRUE(principal);
    }

    // Opens the lookup through the menu entry and reads it; "&Salir" closes it.
    Consulta abre(const char* entrada)
    {
        Consulta leida;
        // The handler fills leida, which is captured by reference and outlives the call. It
        // returns the result the dialog holds after "CmdSalir" is clicked.
        responder.onNextModal([&leida](QDialog& ventana) {
            leida = lee(ventana);
            QTest::mouseClick(control<QPushButton>(ventana, "CmdSalir"), Qt::LeftButton);
            return ventana.result();
        });
        control<QAction>(*principal, entrada)->trigger();
        // If no modal opens, the returned Consulta stays empty.
        return leida;
    }

    // The catalogue's codes in code order, without those given.
    QStringList codigos(const QString& catalogo, const QStringList& fuera)
    {
        QStringList lista;
        // Rows come back sorted by Argumento. Each code is trimmed before it is checked against
        // fuera, so padded codes still match the exclusions.
        const db::Recordset filas = base.query(
            QStringLiteral("SELECT Argumento FROM PARAM WHERE Numero = ? ORDER BY Argumento"), {catalogo});
        for (int fila = 0; fila < filas.recordCount(); ++fila) {
            const QString codigo = db::Recordset::textOf(filas.valueAt(fila, 0)).trimmed();
            if (!fuera.contains(codigo))
                lista << codigo;
        }
        return lista;
    }

    std::unique_ptr<MDIFrm> principal;
};

TEST_F(TamblinConsultasTest, BanksLeaveOutTheHeaderAndTheClosedBanks)
{
    const QStringList cerrados = {s("00"), s("05"), s("12"), s("16"), s("22"), s("25"), s("39"), s("40")};
    const Consulta bancos = abre("mnuBancos");
    EXPECT_EQ(contexto.sAccion, s("BANCOS"));
    EXPECT_EQ(responder.modalForms(), QStringList{s("frmBancos")});
    EXPECT_EQ(bancos.titulo, s("Consulta de Bancos"));
    EXPECT_EQ(bancos.encabezados, (QStringList{s("Código"), s("Descripción")}));
    // Comparing against the query proves two things: the grid keeps code order, and it leaves out
    // exactly the eight listed codes.
    EXPECT_EQ(bancos.codigos, codigos(s("004"), cerrados));
    EXPECT_TRUE(bancos.codigos.contains(s("99")));
    for (const QString& codigo : cerrados)
        EXPECT_FALSE(bancos.codigos.contains(codigo)) << codigo.toStdString();
    // When "02" is missing, indexOf gives -1 and value() returns an empty string, so the check
    // fails instead of reading out of range.
    EXPECT_EQ(bancos.descripciones.value(bancos.codigos.indexOf(s("02"))), s("BANCO DE CREDITO DEL PERU"));
    EXPECT_THAT(bancos.hallazgos, IsEmpty());
}

TEST_F(TamblinConsultasTest, CustomsOfficesHaveThreeCharacterCodes)
{
    param(s("508"), s("00"), s("ADUANAS"));
    // The four-character code and the long description are used to check truncation: the grid is
    // expected to show the code as "000" and the description cut to 36 characters.
    param(s("508"), s("0001"), s("OFICINA DE PRUEBA CON UNA DESCRIPCION MAS LARGA QUE 36"));
    const Consulta aduanas = abre("mnuAduanas");
    EXPECT_EQ(contexto.sAccion, s("ADUANAS"));
    EXPECT_EQ(aduanas.titulo, s("Consulta de Aduanas"));
    QStringList esperados = codigos(s("508"), {s("00")});
    // replaceInStrings turns "0001" into "000" in the expected list, to match the three-character
    // code the grid shows.
    esperados.replaceInStrings(s("0001"), s("000"));
    EXPECT_EQ(aduanas.codigos, esperados);
    EXPECT_EQ(aduanas.descripciones.value(aduanas.codigos.indexOf(s("235"))), s("AEREA Y POSTAL DEL CALLAO"));
    EXPECT_EQ(aduanas.descripciones.value(aduanas.codigos.indexOf(s("000"))).size(), 36);
    EXPECT_THAT(aduanas.hallazgos, IsEmpty());
}

TEST_F(TamblinConsultasTest, TheMainWindowGoesBackToItsPlaceAfterAWindowCloses)
{
    // With 15 per pixel, -60 gives -4, 9720 gives 648 and 7320 gives 488 pixels. The window must
    // return there after each dialog, whatever position it was moved to before.
    constexpr int Twips = 15;
    for (const char* entrada : {"mnuBancos", "mnuAduanas", "mnuAcerca"}) {
        principal->move(200, 150);
        principal->resize(300, 200);
        responder.onNextModal([](QDialog&) { return int(QDialog::Rejected); });
        control<QAction>(*principal, entrada)->trigger();
        EXPECT_EQ(principal->pos(), QPoint(-60 / Twips, -60 / Twips)) << entrada;
        EXPECT_EQ(principal->size(), QSize(9720 / Twips, 7320 / Twips)) << entrada;
        EXPECT_EQ(principal->HelpContextID(), 1003) << entrada;
    }

    // Toolbar button 5 opens nothing, so nothing moves.
    principal->move(200, 150);
    control<QAction>(*principal, "Toolbar1_5")->trigger();
    EXPECT_EQ(principal->pos(), QPoint(200, 150));
    // Only the three dialogs from the loop were counted, so the toolbar action opened no form and
    // showed no message box.
    EXPECT_EQ(responder.modalForms().size(), 3);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(TamblinConsultasTest, TheAboutBoxShowsTheVersionOfTheCatalogue)
{
    struct Caso {
        const char* funcion;   // nullptr: no row for the form
        const char* version;
        const char* fecha;
    };
    // With no "0463" row for catalogue 856, the box shows "Versión 2.3". Once a row is added and
    // IniciaVersion reruns, the box shows version 2.5 and the date taken from that row.
    const Caso casos[] = {{nullptr, "Versión 2.3", "Actualización al 05/07/2013"},
                          {"2.5 15/09/2019     790", "Versión 2.5", "Actualización al 15/09/2019"}};
    for (const Caso& caso : casos) {
        if (caso.funcion) {
            param(s("856"), s("0463"), s(caso.funcion));
            principal->IniciaVersion();
        }
        QStringList textos;
        QStringList hallazgos;
        QString titulo;
        responder.onNextModal([&](QDialog& acercade) {
            titulo = acercade.windowTitle();
            textos << control<QLineEdit>(acercade, "txtVersion_0")->text()
                   << control<QLineEdit>(acercade, "txtVersion_1")->text();
            hallazgos = showAndCheckWindow(acercade);
            acercade.grab().save(QDir::temp().filePath(s("tamblin_frmAcercade.png")));
            QTest::mouseClick(control<QPushButton>(acercade, "cmdAceptar"), Qt::LeftButton);
            return acercade.result();
        });
        control<QAction>(*principal, "mnuAcerca")->trigger();
        EXPECT_EQ(titulo, s("Acerca de Hestral"));
        EXPECT_EQ(textos, (QStringList{s(caso.version), s(caso.fecha)}));
        EXPECT_THAT(hallazgos, IsEmpty());
        // The main window's title is expected to stay the same whatever version row exists.
        EXPECT_EQ(principal->windowTitle(), s("0463 Exportadores - v 2.4"));
    }
    // Each case opens one about box, so exactly two are recorded.
    EXPECT_EQ(responder.modalForms(), (QStringList{s("frmAcercade"), s("frmAcercade")}));
}

} // namespace
