// The declarant window: which declarants each user sees, the chosen row,
// the empty list, and the forms in force on the day the window loads.

#include "PakrunTest.h"
#include "WindowCheck.h"
#include "WindowFocusNotices.h"
#include "clock/Clock.h"
#include "frmEnvio.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <gmock/gmock.h>

#include <memory>

using ::testing::IsEmpty;

namespace {

class PakrunEnvio : public PakrunTest {
protected:
    // Seeds two users and their declarants; one declarant has no declarations and one is of type
    // 88. It also pins the clock to 2024-03-15 10:30, so that "today" is fixed for the
    // forms-in-force cases.
    PakrunEnvio()
    {
        usuario("USU01", 1);
        usuario("USU02", 1);
        declarante(6, "20512345671", "USU01", "EXPORTADORA ANDINA S.A.C.");
        for (const char* periodo : {"202309", "202310", "202311"})
            declaracion(6, "20512345671", periodo, 0);
        declarante(6, "20100070970", "USU01", "SIN DECLARACIONES S.A.");
        declarante(6, "20999999991", "USU02", "OTRO USUARIO S.A.");
        declaracion(6, "20999999991", "202311", 9);          // inconsistent: still listed
        declarante(1, "12345678", "USU02", "QUISPE MAMANI, JUAN");
        declaracion(1, "12345678", "202311", 1, "0621");
        declarante(88, "X-1", "USU01", "TIPO FUERA DEL CATALOGO");
        declaracion(88, "X-1", "202311", 0);
        sysclock::setForTests([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); });
    }
    // Handing back an empty function undoes the pinned clock, so later tests don't inherit the
    // fixed day.
    ~PakrunEnvio() override { sysclock::setForTests({}); }

    // The active user is set before the window is built, so Form_Load lists that user's
    // declarants. Assigning the unique_ptr destroys any earlier window, which lets a test call
    // this once per case.
    frmEnvio& abre(const char* usuario)
    {
        contexto.UsuarioActivo = s(usuario);
        ventana = std::make_unique<frmEnvio>(contexto);
        ventana->Form_Load();
        ventana->show();
        return *ventana;
    }

    QTableView* lista() { return control<QTableView>(*ventana, "GrdContrib"); }

    // Reads the display text of every cell, row by row, across all model columns, so whole rows
    // can be compared with literal lists.
    QList<QStringList> filas()
    {
        QList<QStringList> todas;
        const QAbstractItemModel* modelo = lista()->model();
        for (int r = 0; r < modelo->rowCount(); ++r) {
            QStringList fila;
            for (int c = 0; c < modelo->columnCount(); ++c)
                fila << modelo->index(r, c).data().toString();
            todas << fila;
        }
        return todas;
    }

    // Column 2 holds the document number. value() gives an empty string for a short row instead of
    // failing.
    QStringList numeros()
    {
        QStringList list;
        for (const QStringList& fila : filas())
            list << fila.value(2);
        return list;
    }

    // Buttons are named cmdAccion_ plus their index. Passing frmEnvio::Aceptar or frmEnvio::Salir
    // clicks the button whose index is that enumerator's value.
    void pulsa(int accion)
    {
        QTest::mouseClick(control<QPushButton>(*ventana, qPrintable(s("cmdAccion_%1").arg(accion))), Qt::LeftButton);
    }

    std::unique_ptr<frmEnvio> ventana;
};

TEST_F(PakrunEnvio, AUserSeesHisOwnDeclarantsWithDeclarationsOnce)
{
    abre("USU01");
    // Only one row, although USU01 owns three declarants: the one without declarations is left
    // out, and so is the type-88 one.
    ASSERT_EQ(filas().size(), 1);
    EXPECT_EQ(filas().constFirst(),
              (QStringList{s("RUC         "), s("6"), s("20512345671"), s("EXPORTADORA ANDINA S.A.C.")}));
    EXPECT_TRUE(lista()->isEnabled());
    EXPECT_TRUE(ventana->Hay_Declarante());
}

// The list opens with the focus: a reader hears the list, not first the
// cell that the arriving focus would make current.
TEST_F(PakrunEnvio, OpeningTellsNoCellBeforeTheList)
{
    contexto.UsuarioActivo = s("TRUVELOK");
    ventana = std::make_unique<frmEnvio>(contexto);
    ventana->Form_Load();
    // The recorder exists before show(), so it would catch a current-item notice sent while the
    // focus arrives.
    const CurrentItemNotices celdas(*lista());
    ventana->show();
    ventana->activateWindow();
    // Lets activation and focus events be delivered before focus and notices are checked.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), lista());
    EXPECT_TRUE(lista()->currentIndex().isValid());
    EXPECT_EQ(celdas.told(), 0);
}

TEST_F(PakrunEnvio, WhoSeesWhat)
{
    struct Case { const char* usuario; QStringList numeros; };
    const Case cases[] = {
        // The administrator: every declarant with a declaration, by type then number.
        {"TRUVELOK", {s("12345678"), s("20512345671"), s("20999999991")}},
        {"USU02", {s("12345678"), s("20999999991")}},
        {"usu02", {s("12345678"), s("20999999991")}},   // names compare without case
        {"NADIE", {}},                                    // not in CLAVES: an ordinary user
        {"", {}},
    };
    for (const Case& c : cases) {
        // Each case reopens the window, so the grid is rebuilt for that user alone.
        abre(c.usuario);
        EXPECT_EQ(numeros(), c.numeros) << c.usuario;
        EXPECT_EQ(lista()->isEnabled(), !c.numeros.isEmpty()) << c.usuario;
        EXPECT_EQ(ventana->Hay_Declarante(), !c.numeros.isEmpty()) << c.usuario;
    }
}

TEST_F(PakrunEnvio, TheCurrentRowIsTheChosenDeclarant)
{
    abre("TRUVELOK");
    DeclaranteElegido elegido = ventana->Declarante_Actual();
    EXPECT_EQ(elegido.Tip_doc_d, 1);
    EXPECT_EQ(elegido.Doc_id_d, s("12345678"));

    // Row 2 is the third row in TRUVELOK's list. In the order WhoSeesWhat expects, that row is
    // 20999999991.
    const QRect celda = lista()->visualRect(lista()->model()->index(2, 2));
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, celda.center());
    elegido = ventana->Declarante_Actual();
    EXPECT_EQ(elegido.Tip_doc_d, 6);
    EXPECT_EQ(elegido.Doc_id_d, s("20999999991"));
    EXPECT_EQ(elegido.Nombre, s("OTRO USUARIO S.A."));

    // Accepting, by the button or a double-click, opens the declarations
    // of the chosen declarant and shows no message.
    pulsa(frmEnvio::Aceptar);
    // The double-click on the same cell opens the form a second time, which is why two modal forms
    // are expected.
    QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(responder.modalForms(), QStringList({s("FrmPreparaEnvio"), s("FrmPreparaEnvio")}));
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(contexto.Conexion.isOpen());
}

TEST_F(PakrunEnvio, AnEmptyListOnlyResetsThePointer)
{
    abre("NADIE");
    pulsa(frmEnvio::Aceptar);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(responder.modalForms().isEmpty());
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PakrunEnvio, SalirClosesTheWindowAndTheConnectionOnce)
{
    abre("USU01");
    pulsa(frmEnvio::Salir);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_FALSE(contexto.bConectado);
    EXPECT_FALSE(contexto.Conexion.isOpen());
    // After Salir the connection is already closed. Calling reject() again must leave bConectado
    // false rather than fail.
    ventana->reject();   // a second unload finds nothing to close
    EXPECT_FALSE(contexto.bConectado);
}

TEST_F(PakrunEnvio, FormsInForceOnTheDayTheWindowLoads)
{
    // The clock says 2024-03-15.
    struct Case { std::vector<std::pair<const char*, const char*>> filas; const char* vigentes; };
    // Each value reads as an active flag, a start date and an end date, and the ends count as in
    // force. In the first case, 0463 starts today and is kept. 0621 ended yesterday and 0697 has
    // flag 0, so both are dropped, giving "0463-".
    const Case cases[] = {
        {{{"0463", "1 20240315 20241231 20240101"}, {"0621", "1 20230101 20240314 20230101"},
          {"0697", "0 20200101 20991231 20200101"}},
         "0463-"},
        {{{"0463", "1 20070601 20991231 20070301"}}, "0463-"},      // the row the data-update program writes
        {{{"0001", "1 20240101 20240315 20240101"}}, "0001-"},      // ends today
        {{{"0002", "1 20240316 20241231 20240101"}}, ""},           // starts tomorrow
        {{{"0003", " 20200101 20991231 20200101"}}, ""},            // not active
        {{{"0697", "1 20200101 20991231"}, {"0463", "1 20200101 20991231"}, {"0621", "1 20200101 20991231"}},
         "0697-0463-0621-"},                                          // in the order stored
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Catalogue 880 is emptied before each case, so rows from earlier cases don't add up.
        contexto.Conexion.execute(s("DELETE FROM PARAM WHERE Numero = '880'"));
        for (const auto& [argumento, funcion] : c.filas)
            catalogo("880", argumento, funcion);
        // A row in force in catalogue 881 must not show up in 880's list. It is removed after each
        // case.
        catalogo("881", "9999", "1 20000101 20991231");   // another catalogue
        abre("USU01");
        EXPECT_EQ(contexto.sObligatorios, s(c.vigentes)) << c.vigentes;
        // Asking QYVObligatorios for 880 directly must give the same string that loading stored in
        // the context.
        EXPECT_EQ(ventana->QYVObligatorios(s("880")), s(c.vigentes));
        contexto.Conexion.execute(s("DELETE FROM PARAM WHERE Numero = '881'"));
    }
}

TEST_F(PakrunEnvio, TheWindowShowsItsTexts)
{
    abre("TRUVELOK");
    EXPECT_THAT(showAndCheckWindow(*ventana), IsEmpty());
    // Saves a picture of the window only when JXW_GRAB names a file.
    if (qEnvironmentVariableIsSet("JXW_GRAB"))
        ventana->grab().save(qEnvironmentVariable("JXW_GRAB"));
}

} // namespace
