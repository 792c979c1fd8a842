// The declarant list: what each user sees, opening the entry window for a
// new or the current declarant, and the deletion of a declarant with every
// row of it, reserved to administrators and undone whole on a failure.

#include "frmListContrib.h"
#include "RostivTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// The two extra declarant-row tables that the fixture marks in catalogue 996. todasLasFilas and
// the deletion checks count them next to CONT.
const char* const Periodos = "PRUEBA_PERIODOS";
const char* const Comprobantes = "PRUEBA_COMPROB";

// Every test starts with four declarants and, for the two RUCs, ten rows in all: four in CONT,
// four periods and two vouchers. The declarant of document type 9 never shows in any list, whoever
// the user.
class RostivListContrib : public RostivTest {
protected:
    RostivListContrib()
    {
        usuario("PEREZ", 1);
        empresa(6, "20100070970", "TRUVELOK", "ALFA S.A.");
        persona(6, "20131312955", "PEREZ", "QUISPE", "MAMANI", "JUAN");
        persona(1, "12345678", "PEREZ", "ROJAS", "", "ANA");
        empresa(9, "99999", "TRUVELOK", "SIN TIPO EN EL CATALOGO");

        // Two tables of declarant rows, marked in catalogue 996 beside the
        // delivered ones, and a marked table the database does not hold.
        contexto.Conexion.executeScript(s("CREATE TABLE PRUEBA_PERIODOS (Tip_doc_d SHORT, Doc_id_d TEXT(15), Periodo TEXT(6));"
                                          "CREATE TABLE PRUEBA_COMPROB (Tip_doc_d SHORT, Doc_id_d TEXT(15), num_correl LONG);"));
        // Each of the two RUCs gets periods 200501 and 200502 plus one voucher, so PRUEBA_PERIODOS
        // holds 4 rows and PRUEBA_COMPROB holds 2.
        for (const char* ruc : {"20100070970", "20131312955"}) {
            for (const char* periodo : {"200501", "200502"})
                contexto.Conexion.execute(s("INSERT INTO PRUEBA_PERIODOS VALUES (6, ?, ?)"), {s(ruc), s(periodo)});
            contexto.Conexion.execute(s("INSERT INTO PRUEBA_COMPROB VALUES (6, ?, 1)"), {s(ruc)});
        }
        catalogo996("90", "PRUEBA_PERIODOS", 'R');
        catalogo996("91", "PRUEBA_COMPROB", 'R');
        // Code 92 marks a table that does not exist, and the deletion test still expects success
        // with it present.
        catalogo996("92", "PRUEBA_NOEXISTE", 'R');
    }

    void catalogo996(const char* codigo, const char* tabla, char alcance)
    {
        // Funcion is the table name cut or padded to 15 characters, then the scope letter, then a
        // fixed tail. "PRUEBA_PERIODOS" fills all 15, while "PRUEBA_COMPROB" gets one trailing
        // space.
        contexto.Conexion.execute(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', ?, ?, '')"),
                                  {s(codigo), s(tabla).leftJustified(15, u' ', true) + QLatin1Char(alcance) + s(" 1000   3")});
    }

    frmListContrib& abreLista(const char* usuario = "TRUVELOK")
    {
        // The user is set before the window is built and loaded, so the list reflects that user.
        // Each call replaces the previous list, which lets one test reopen the list as several
        // users.
        contexto.UsuarioActivo = s(usuario);
        lista = std::make_unique<frmListContrib>(contexto);
        lista->Form_Load();
        muestra(*lista);
        return *lista;
    }

    // The grid is looked up by name on every call, so it always belongs to the list currently held
    // in `lista`.
    QTableView* grid() { return control<QTableView>(*lista, "grdContribuyentes"); }

    QStringList numeros()
    {
        QStringList list;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            list << grid()->model()->index(r, 2).data().toString();
        return list;
    }

    int filaActual() { return grid()->currentIndex().row(); }

    void eligeFila(int fila)
    {
        // The click lands in the middle of the row's number cell, the way a user would pick it, so
        // the list's own selection handling runs.
        const QRect celda = grid()->visualRect(grid()->model()->index(fila, 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, celda.center());
    }

    // The action buttons are named cmdAccion_ followed by the frmListContrib action value.
    void pulsa(int accion) { QTest::mouseClick(control<QPushButton>(*lista, qPrintable(QStringLiteral("cmdAccion_%1").arg(accion))), Qt::LeftButton); }

    int filasDe(const char* tabla, const char* ruc)
    {
        // Rows are matched on the document number alone, whatever the document type.
        return contexto.Conexion.scalar(s("SELECT count(*) FROM ") + s(tabla) + s(" WHERE Doc_id_d = ?"), {s(ruc)}).toInt();
    }

    int todasLasFilas() { return cuenta(s("CONT")) + cuenta(s(Periodos)) + cuenta(s(Comprobantes)); }

    // Drives the entry window that the next command opens.
    void enLaVentana(std::function<void(QDialog&)> accion)
    {
        // The handler waits for the next modal window, so it must be registered before the command
        // that opens the window. The dialog's result becomes the modal's outcome.
        responder.onNextModal([accion](QDialog& ventana) {
            muestra(ventana);
            accion(ventana);
            return ventana.result();
        });
    }

    std::unique_ptr<frmListContrib> lista;
};

TEST_F(RostivListContrib, EachUserSeesTheDeclarantsHeMay)
{
    struct Case { const char* usuario; QStringList numeros; };
    // TRUVELOK sees every declarant, PEREZ sees only his own two, and an unknown user sees none.
    // Numbers sort as text, so "12345678" comes before "20100070970".
    const Case cases[] = {
        {"TRUVELOK", {s("12345678"), s("20100070970"), s("20131312955")}},
        {"PEREZ", {s("12345678"), s("20131312955")}},
        {"NADIE", {}},
    };
    for (const Case& c : cases) {
        abreLista(c.usuario);
        EXPECT_EQ(lista->windowTitle(), s("Declarantes"));
        EXPECT_EQ(numeros(), c.numeros) << c.usuario;
    }
    abreLista();
    EXPECT_EQ(grid()->model()->headerData(3, Qt::Horizontal).toString(), s("Nombre o Razón Social"));
    // Row 1 is ALFA S.A., of type 6, and its type column is padded text.
    EXPECT_EQ(grid()->model()->index(1, 0).data().toString().trimmed(), s("RUC"));
    // On loading, the first row is the current one.
    EXPECT_EQ(filaActual(), 0);
}

TEST_F(RostivListContrib, OnlyAnAdministratorMayDelete)
{
    // NADIE's list is empty, yet the refusal still comes as the only box, so the administrator
    // check runs before the empty-list check.
    for (const char* usuario : {"PEREZ", "NADIE"}) {   // with declarants, and with an empty list
        responder.clear();
        abreLista(usuario);
        pulsa(frmListContrib::Eliminar);
        ASSERT_EQ(responder.boxes().size(), 1) << usuario;
        EXPECT_EQ(responder.boxes().constFirst().text,
                  s("Solamente el Usuario Administrador puede Eliminar los datos de un Declarante"));
        EXPECT_EQ(responder.boxes().constFirst().title, s("Eliminar Declarante"));
        EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::Critical);
    }
    // After both refusals the fixture's ten rows are all still there.
    EXPECT_EQ(todasLasFilas(), 4 + 4 + 2);
}

TEST_F(RostivListContrib, AnAdministratorDeletesEveryRowOfTheDeclarantAndNoOther)
{
    abreLista();
    // Row 2 is 20131312955, owned by PEREZ. Two Yes answers are queued, one for each confirmation.
    eligeFila(2);
    responder.nextAnswer(ui::Answer::Yes);
    responder.nextAnswer(ui::Answer::Yes);
    pulsa(frmListContrib::Eliminar);

    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().at(0).text, s("¿Confirma que va a eliminar al Declarante y TODOS sus datos asociados?"));
    EXPECT_EQ(responder.boxes().at(1).text,
              s("Si Ud. elimina el declarante, también eliminará todos sus datos asociados \n"
                "                        (padrones, declaraciones e históricos)\n"
                "                    ¿Desea realmente eliminar al Declarante?"));
    for (const ui::MessageBoxRequest& pregunta : responder.boxes()) {
        EXPECT_EQ(pregunta.title, s("Eliminar Declarante"));
        EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(pregunta.defaultButton, 2);
    }
    // The window records that the declarant mode is now deletion.
    EXPECT_EQ(contexto.sModoContrib, ContElimina);

    for (const char* tabla : {"CONT", Periodos, Comprobantes}) {
        // Every row of the chosen RUC has gone from CONT and from both marked tables, while the
        // other RUC keeps its rows.
        EXPECT_EQ(filasDe(tabla, "20131312955"), 0) << tabla;
        EXPECT_GT(filasDe(tabla, "20100070970"), 0) << tabla;
    }
    EXPECT_EQ(numeros(), (QStringList{s("12345678"), s("20100070970")}));
    // After the reload the selection returns to the first row.
    EXPECT_EQ(filaActual(), 0);
}

TEST_F(RostivListContrib, AnsweringNoDeletesNothing)
{
    // A No at the first question stops after one box. A Yes followed by a No stops after two.
    const QList<QList<ui::Answer>> respuestas = {{ui::Answer::No}, {ui::Answer::Yes, ui::Answer::No}};
    for (const QList<ui::Answer>& dadas : respuestas) {
        responder.clear();
        abreLista();
        eligeFila(1);
        for (ui::Answer respuesta : dadas)
            responder.nextAnswer(respuesta);
        pulsa(frmListContrib::Eliminar);
        EXPECT_EQ(responder.boxes().size(), dadas.size());
        EXPECT_EQ(todasLasFilas(), 4 + 4 + 2);
        // A refused deletion leaves the selection where it was.
        EXPECT_EQ(filaActual(), 1);
    }
}

TEST_F(RostivListContrib, AFailedDeletionUndoesEverythingAndSaysSo)
{
    // This table has no Doc_id_d column, so deleting the declarant's rows from it fails.
    contexto.Conexion.execute(s("CREATE TABLE PRUEBA_SINCLAVE (Periodo TEXT(6))"));
    catalogo996("93", "PRUEBA_SINCLAVE", 'R');
    abreLista();
    eligeFila(1);
    responder.nextAnswer(ui::Answer::Yes);
    responder.nextAnswer(ui::Answer::Yes);
    pulsa(frmListContrib::Eliminar);

    ASSERT_EQ(responder.boxes().size(), 3);
    const ui::MessageBoxRequest error = responder.boxes().at(2);
    // The failure is the third box, after the two confirmations. The total is still ten, so no
    // partial deletion remains.
    EXPECT_TRUE(error.text.startsWith(s("Error tecnico:  3061\n"))) << error.text.toStdString();
    EXPECT_TRUE(error.text.endsWith(s("\nIntente nuevamente por favor.")));
    EXPECT_EQ(error.title, s("Error al Preparar Envío"));
    EXPECT_EQ(todasLasFilas(), 4 + 4 + 2);
}

TEST_F(RostivListContrib, AnEmptyListHasNoDeclarantToChangeOrDelete)
{
    // With CONT empty there is no row to act on, even for the administrator TRUVELOK.
    contexto.Conexion.execute(s("DELETE FROM CONT"));
    abreLista();
    pulsa(frmListContrib::Modificar);
    pulsa(frmListContrib::Eliminar);
    // Modificar and Eliminar each give exactly one notice, and no entry window opens.
    EXPECT_EQ(textos(), QStringList(2, s("No existen Declarantes registrados ")));
    for (const ui::MessageBoxRequest& box : responder.boxes())
        EXPECT_EQ(box.title, s("Declarantes"));
    EXPECT_TRUE(responder.modalForms().isEmpty());
}

TEST_F(RostivListContrib, NuevoRegistersADeclarantForTheUser)
{
    abreLista(); 
    enLaVentana([this](QDialog& ventana) {
        // The entry window opens in new mode. The declarant it saves belongs to the active user.
        EXPECT_EQ(contexto.sModoContrib, ContNuevo);
        teclea(control<QLineEdit>(ventana, "txtNumRuc"), s("20600123450"));
        teclea(control<QLineEdit>(ventana, "TxtRazon"), s("GAMMA E.I.R.L."));
        QTest::mouseClick(control<QPushButton>(ventana, "cmdGrabar"), Qt::LeftButton);
    });
    pulsa(frmListContrib::Nuevo);

    EXPECT_EQ(responder.modalForms(), QStringList{s("FrmContrib")});
    EXPECT_EQ(declarante("20600123450").text(s("Usuario")), s("TRUVELOK"));
    EXPECT_EQ(numeros().size(), 4);
    // The new RUC adds a fourth row, and after the reload the selection goes back to row 0.
    EXPECT_EQ(filaActual(), 0);
}

TEST_F(RostivListContrib, ModificarChangesTheNameKindAndKeepsTheRowSelected)
{
    abreLista();
    eligeFila(1);   // ALFA S.A., a business name
    enLaVentana([this](QDialog& ventana) {
        EXPECT_EQ(ventana.windowTitle(), s("Modificar Declarante"));
        EXPECT_EQ(control<QLineEdit>(ventana, "txtNumRuc")->text(), s("20100070970"));
        EXPECT_FALSE(control<QLineEdit>(ventana, "txtNumRuc")->isEnabled());
        EXPECT_EQ(control<QLineEdit>(ventana, "TxtRazon")->text(), s("ALFA S.A."));
        // A business name puts the focus on the name field and keeps the RUC read-only.
        EXPECT_TRUE(control<QLineEdit>(ventana, "TxtRazon")->hasFocus());
        EXPECT_FALSE(contexto.bModificado);
        elige(control<QRadioButton>(ventana, "optDesc_1"));
        teclea(control<QLineEdit>(ventana, "TxtApePat"), s("alvarez"));
        teclea(control<QLineEdit>(ventana, "txtNombre1"), s("luis"));
        QTest::mouseClick(control<QPushButton>(ventana, "cmdGrabar"), Qt::LeftButton);
    });
    pulsa(frmListContrib::Modificar);

    db::Recordset fila = declarante("20100070970");
    // Switching to a person stores Tipo_ingreso 2 and builds the name, upper-cased, as "paternal ,
    // first name".
    EXPECT_EQ(fila.value(s("Tipo_ingreso")).toInt(), 2);
    EXPECT_EQ(fila.text(s("Nombre")), s("ALVAREZ , LUIS"));
    EXPECT_EQ(fila.text(s("Usuario")), s("TRUVELOK"));
    EXPECT_EQ(filaActual(), 1);

    eligeFila(2);   // QUISPE MAMANI, JUAN, a person
    enLaVentana([](QDialog& ventana) {
        EXPECT_TRUE(control<QLineEdit>(ventana, "TxtApePat")->hasFocus());
        EXPECT_EQ(control<QLineEdit>(ventana, "txtApeMat")->text(), s("MAMANI"));
        elige(control<QRadioButton>(ventana, "optDesc_0"));
        teclea(control<QLineEdit>(ventana, "TxtRazon"), s("quispe hermanos s.a."));
        QTest::mouseClick(control<QPushButton>(ventana, "cmdGrabar"), Qt::LeftButton);
    });
    // A double click on a row opens the same entry window as Modificar.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(grid()->model()->index(2, 2)).center());

    fila = declarante("20131312955");
    EXPECT_EQ(fila.value(s("Tipo_ingreso")).toInt(), 1);
    EXPECT_EQ(fila.text(s("Nombre")), s("QUISPE HERMANOS S.A."));
    EXPECT_EQ(fila.text(s("Apellido_p")), s("QUISPE"));   // kept, as stored
    // Saving as TRUVELOK keeps PEREZ as the owner of his declarant, and no message appears in
    // either change.
    EXPECT_EQ(fila.text(s("Usuario")), s("PEREZ"));
    EXPECT_EQ(filaActual(), 2);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(RostivListContrib, AnotherDocumentTypeOpensReadOnlyUnderTheCataloguesRules)
{
    persona(1, "1234567", "TRUVELOK", "DIAZ", "", "EVA");   // seven digits: the catalogue wants eight
    abreLista();
    // The seven-digit number sorts before the eight-digit one, so it is row 0.
    ASSERT_EQ(numeros().mid(0, 2), (QStringList{s("1234567"), s("12345678")}));

    eligeFila(1);
    enLaVentana([](QDialog& ventana) {
        const auto* tipo = control<QComboBox>(ventana, "cboCodDoc");
        EXPECT_TRUE(tipo->currentText().startsWith(s("01")));
        EXPECT_FALSE(tipo->isEnabled());
        // The description shows the combo's text from its fifth character on, up to 30 characters.
        EXPECT_EQ(control<QLineEdit>(ventana, "txtDescDoc")->text(), tipo->currentText().mid(4, 30));
        EXPECT_EQ(control<QLineEdit>(ventana, "TxtNumDoc")->text(), s("12345678"));
        EXPECT_FALSE(control<QLineEdit>(ventana, "TxtNumDoc")->isEnabled());
        // For a non-RUC document the type, the number and the person/company choice are locked,
        // and the RUC field is hidden.
        EXPECT_FALSE(control<QLineEdit>(ventana, "txtNumRuc")->isVisible());
        EXPECT_FALSE(control<QRadioButton>(ventana, "optDesc_0")->isEnabled());
        EXPECT_FALSE(control<QRadioButton>(ventana, "optDesc_1")->isEnabled());
        QLineEdit* nombres = control<QLineEdit>(ventana, "txtNombre1");
        nombres->clear();
        teclea(nombres, s("ana maria"));
        QTest::mouseClick(control<QPushButton>(ventana, "cmdGrabar"), Qt::LeftButton);
    });
    pulsa(frmListContrib::Modificar);
    EXPECT_EQ(declarante("12345678").text(s("Nombre")), s("ROJAS , ANA MARIA"));
    EXPECT_TRUE(responder.boxes().isEmpty());

    eligeFila(0);
    bool abierta = false;
    enLaVentana([&](QDialog& ventana) {
        QTest::mouseClick(control<QPushButton>(ventana, "cmdGrabar"), Qt::LeftButton);
        abierta = ventana.isVisible();
    });
    pulsa(frmListContrib::Modificar);
    // Saving the seven-digit document is refused with catalogue message 10, and the window stays
    // open.
    EXPECT_EQ(textos(), QStringList{mensaje(10)});
    EXPECT_TRUE(abierta);
}

TEST_F(RostivListContrib, AChangeOfADeclarantDeletedMeanwhileIsReportedAndTheWindowStays)
{
    abreLista();
    eligeFila(1);
    bool abierta = false;
    enLaVentana([&](QDialog& ventana) {
        // The row is deleted while the window is open, so the save finds nothing to update.
        contexto.Conexion.execute(s("DELETE FROM CONT WHERE Doc_id_d = '20100070970'"));
        teclea(control<QLineEdit>(ventana, "TxtRazon"), s(" DOS"));
        QTest::mouseClick(control<QPushButton>(ventana, "cmdGrabar"), Qt::LeftButton);
        abierta = ventana.isVisible();
    });
    pulsa(frmListContrib::Modificar);

    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes().constFirst().text.startsWith(s("Error tecnico:  3021\n")));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Error"));
    EXPECT_TRUE(abierta);
    // The failed save reports error 3021 and does not recreate the row.
    EXPECT_EQ(declarante("20100070970").recordCount(), 0);
}

} // namespace
