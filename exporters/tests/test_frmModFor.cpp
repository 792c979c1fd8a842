// The list of stored declarations: who sees what and in which order, the
// status bar and context that follow the current row, opening one in the
// declaration window, and deleting one from all its tables.

#include "BarradeEstadoQYV.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "WindowNames.h"
#include "frmModFor.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

namespace prueba {
namespace {

// Two declarants: RucA holds every 0463 header but one; RucB's single header is the only one
// Usuaria may see.
const QString RucA = QStringLiteral("20100000001");
const QString RucB = QStringLiteral("20100000002");
const QString Usuaria = QStringLiteral("ANA");

// The eight tables keyed by Doc_id_d and Periodo; CAB is kept here so deletion counts include
// headers, but filas skips it because cabecera writes it.
const char* const Tablas[] = {"CAB",         "F0463COMPRAS", "F0463DUA",      "F0463EXPORTA",
                              "F0463HOSPED", "F0463RESUMEN", "F0463RESUMEN1", "DET"};
// Three tables that key by num_doc_id_d and per_declaracion instead; cuenta chooses its columns by
// membership in this list.
const char* const Tablas13[] = {"F0463PAQTURISTI", "F0463TURISTA", "F0463EXPSER"};

// Fixture with five CAB headers: four of form 0463 across two declarants, and one of form 0621
// that never appears in the list.
class FrmModForTest : public TamblinTest {
protected:
    FrmModForTest()
    {
        // These names are what column 1 and the status bar later show for each RUC.
        actualizada({{RucA, "EXPORTADORA SUR S.A."}, {RucB, "MINERA NORTE S.A."}});
        // An ordinary user, Tipo 1, unlike the Tipo 0 administrator the installer writes.
        base.execute(QStringLiteral("INSERT INTO CLAVES (Usuario, Clave, Tipo, Disponible) VALUES (?, 'x', 1, 1)"),
                     {Usuaria});
        // Assigning RucB to Usuaria in CONT is what limits her list to that declarant.
        base.execute(QStringLiteral("UPDATE CONT SET Usuario = ? WHERE Doc_id_d = ?"), {Usuaria, RucB});
        cabecera(RucA, "201605", 0, 0);
        // Period 201612 twice: week 0 with state 9 lists as Declaración, week 9 with state 1 as
        // Boleta.
        cabecera(RucA, "201612", 0, 9);
        cabecera(RucA, "201612", 9, 1);
        cabecera(RucB, "201603", 0, 0);
        cabecera(RucA, "201701", 0, 0, "0621");   // another form
    }

    // Writes one CAB header with Tip_doc_d 6; semana and estado let tests tell two headers of one
    // period apart.
    void cabecera(const QString& ruc, const char* periodo, int semana, int estado, const char* formulario = "0463")
    {
        base.execute(QStringLiteral("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado) "
                                    "VALUES (6, ?, ?, ?, ?, ?)"),
                     {ruc, s(periodo), s(formulario), semana, estado});
    }
    // One row of the declaration in each of its form tables but CAB.
    void filas(const QString& ruc, const char* periodo)
    {
        for (const char* tabla : Tablas)
            if (QLatin1String(tabla) != QLatin1String("CAB"))
                filaCualquiera(s(tabla), {{"Doc_id_d", ruc}, {"Periodo", s(periodo)}, {"Formulario", QStringLiteral("0463")}});
        // The newer tables carry the same declaration under their own column names.
        for (const char* tabla : Tablas13)
            filaCualquiera(s(tabla),
                 {{"num_doc_id_d", ruc}, {"per_declaracion", s(periodo)}, {"cod_formulario", QStringLiteral("0463")}});
    }
    // Counts one declaration's rows in one table, e.g. cuenta("F0463TURISTA", RucA, "201612")
    // filters on num_doc_id_d and per_declaracion, while "DET" filters on Doc_id_d and Periodo.
    int cuenta(const char* tabla, const QString& ruc, const char* periodo)
    {
        const bool nueva = std::find_if(std::begin(Tablas13), std::end(Tablas13), [&](const char* t) {
                               return QLatin1String(t) == QLatin1String(tabla);
                           }) != std::end(Tablas13);
        return base
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                        .arg(s(tabla), nueva ? QStringLiteral("num_doc_id_d") : QStringLiteral("Doc_id_d"),
                             nueva ? QStringLiteral("per_declaracion") : QStringLiteral("Periodo")),
                    {ruc, s(periodo)})
            .toInt();
    }

    // Puts mode and user in the shared context, then builds, loads and shows the list; mode 2
    // modifies and mode 3 deletes, as the texts test shows.
    std::unique_ptr<frmModFor> abre(int modo, const QString& usuario = Administrador)
    {
        contexto.nModo = modo;
        contexto.UsuarioActivo = usuario;
        auto lista = std::make_unique<frmModFor>(contexto, barra, nullptr);
        lista->Form_Load();
        lista->show();
        return lista;
    }
    static QTableView* grilla(const frmModFor& l) { return control<QTableView>(l, "GrdContrib"); }
    static QString celda(const frmModFor& l, int f, int c) { return grilla(l)->model()->index(f, c).data().toString(); }
    // Button 0 performs the mode's action, Modificar or Eliminar; button 1 leaves.
    static void clic(const frmModFor& l, int boton)
    {
        control<QPushButton>(l, boton == 0 ? "cmdOpciones_0" : "cmdOpciones_1")->click();
    }

    // The list writes the current declaration here; tests read it back directly.
    BarradeEstadoQYV barra;
};

// Administrador sees all four 0463 headers, newest period first; within 201612 the week-0
// Declaración precedes the week-9 Boleta, and the 0621 header is absent.
TEST_F(FrmModForTest, EachUserSeesHisDeclarantsDeclarationsNewestPeriodFirst)
{
    auto todas = abre(2);
    // Each row reduced to RUC, period as MM/YYYY from column 2, and kind from column 7.
    const auto filas = [](const frmModFor& l) {
        QStringList r;
        for (int f = 0; f < grilla(l)->model()->rowCount(); ++f)
            r << celda(l, f, 0) + QLatin1Char(' ') + celda(l, f, 2) + QLatin1Char(' ') + celda(l, f, 7);
        return r;
    };
    EXPECT_THAT(filas(*todas),
                ::testing::ElementsAre(RucA + s(" 12/2016 Declaración"), RucA + s(" 12/2016 Boleta"),
                                       RucA + s(" 05/2016 Declaración"), RucB + s(" 03/2016 Declaración")));
    EXPECT_EQ(celda(*todas, 0, 1), s("EXPORTADORA SUR S.A."));
    EXPECT_EQ(celda(*todas, 0, 3), QStringLiteral("0463"));

    // Usuaria sees only RucB, the declarant whose CONT row names her.
    auto propias = abre(2, Usuaria);
    EXPECT_THAT(filas(*propias), ::testing::ElementsAre(RucB + s(" 03/2016 Declaración")));
}

TEST_F(FrmModForTest, TextsFollowTheModeAndShowWhole)
{
    struct Caso {
        int modo;
        const char* titulo;
        const char* etiqueta;
        const char* boton;
        const char* abrir;
    };
    // LblAbrir's text follows the button, &Abrir in modify mode but &Eliminar in delete mode.
    const Caso casos[] = {
        {2, "Modificar Formulario", "Seleccione la Declaración  que desea modificar :", "&Modificar", "&Abrir"},
        {3, "Eliminar Formularios", "Seleccione la Declaración que desea eliminar :", "&Eliminar", "&Eliminar"},
    };
    for (const Caso& caso : casos) {
        auto lista = abre(caso.modo);
        EXPECT_EQ(lista->windowTitle(), s(caso.titulo));
        EXPECT_EQ(control<QLabel>(*lista, "Label1_0")->text(), s(caso.etiqueta));
        EXPECT_EQ(control<QPushButton>(*lista, "cmdOpciones_0")->text(), s(caso.boton));
        EXPECT_EQ(control<QLabel>(*lista, "LblAbrir")->text(), s(caso.abrir));
        // Each key label is buddied to its button, which is how that label's Alt key presses the
        // button.
        EXPECT_EQ(control<QLabel>(*lista, "LblAbrir")->buddy(), control<QPushButton>(*lista, "cmdOpciones_0"));
        EXPECT_EQ(control<QLabel>(*lista, "LblSalir")->buddy(), control<QPushButton>(*lista, "cmdOpciones_1"));
        // The key labels are heard nowhere: each button by its own caption alone.
        for (const char* boton : {"cmdOpciones_0", "cmdOpciones_1"})
            EXPECT_THAT(heardWithin(*control<QPushButton>(*lista, boton)), ::testing::IsEmpty()) << boton;
        EXPECT_THAT(showAndCheckWindow(*lista), ::testing::IsEmpty());
        // Setting FRMMODFOR_PNG saves a picture of each mode under /tmp.
        if (!qEnvironmentVariableIsEmpty("FRMMODFOR_PNG"))
            lista->grab().save(QStringLiteral("/tmp/frmModFor_%1.png").arg(caso.modo));
    }
    // The state shows as a picture of its own; columns 5 and 6 stay hidden.
    auto lista = abre(2);
    // The icon of column 4 under DecorationRole; the cell's display text stays empty.
    const auto dibujo = [&](int f) { return grilla(*lista)->model()->index(f, 4).data(Qt::DecorationRole).value<QIcon>(); };
    EXPECT_TRUE(celda(*lista, 0, 4).isEmpty());
    // Rows 0, 1 and 2 hold states 9, 1 and 0, so both comparisons show state 1 drawn differently
    // from each of the others.
    EXPECT_NE(dibujo(0).pixmap(16).toImage(), dibujo(1).pixmap(16).toImage());   // 9 and 1
    EXPECT_NE(dibujo(2).pixmap(16).toImage(), dibujo(1).pixmap(16).toImage());   // 0 and 1
    EXPECT_TRUE(grilla(*lista)->isColumnHidden(5));
    EXPECT_TRUE(grilla(*lista)->isColumnHidden(6));
    EXPECT_FALSE(grilla(*lista)->isColumnHidden(4));
}

TEST_F(FrmModForTest, TheCurrentRowNamesTheDeclarationAndClosingEmptiesTheStatusBar)
{
    auto lista = abre(2);
    // Row 2 is RucA's 201605 declaration.
    grilla(*lista)->selectRow(2);
    EXPECT_EQ(barra.NumDoc(), RucA);
    EXPECT_EQ(barra.RazonSocial(), s("EXPORTADORA SUR S.A."));
    EXPECT_EQ(barra.Periodo_Ejercicio(), QStringLiteral("05/2016"));
    EXPECT_EQ(barra.Formulario(), QStringLiteral("0463"));
    // The context keeps the period as YYYYMM while the bar shows MM/YYYY.
    EXPECT_EQ(contexto.sRuc, RucA);
    EXPECT_EQ(contexto.sPeriodo, QStringLiteral("201605"));
    EXPECT_EQ(contexto.sRazonSocial, s("EXPORTADORA SUR S.A."));

    // Coming back requeries the list at the same row.
    cabecera(RucA, "201501", 0, 0);
    lista->Form_Activate();
    EXPECT_EQ(grilla(*lista)->model()->rowCount(), 5);
    EXPECT_EQ(grilla(*lista)->currentIndex().row(), 2);

    // Leaving hides the window and blanks all four status-bar fields.
    clic(*lista, 1);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(barra.NumDoc().isEmpty());
    EXPECT_TRUE(barra.RazonSocial().isEmpty());
    EXPECT_TRUE(barra.Periodo_Ejercicio().isEmpty());
    EXPECT_TRUE(barra.Formulario().isEmpty());
}

TEST_F(FrmModForTest, ModifyOpensTheChosenDeclarationAndComesBackToItsRow)
{
    auto lista = abre(2);
    // Snapshot taken while the modal runs: the context handed to it and whether the grid was
    // enabled meanwhile.
    struct Visto {
        QString ruc, periodo;
        int semana = -1, modo = -1;
        bool listaActiva = true;
    };
    QList<Visto> vistos;
    // Answers the next modal: checks it is frm463, records the context and accepts.
    const auto mira = [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frm463"));
        vistos.append({contexto.sRuc, contexto.sPeriodo, contexto.nSemana, contexto.nModo, grilla(*lista)->isEnabled()});
        return int(QDialog::Accepted);
    };
    responder.onNextModal(mira);
    // Row 1 is the 201612 Boleta, so the form must see week 9.
    grilla(*lista)->selectRow(1);
    clic(*lista, 0);
    responder.onNextModal(mira);
    grilla(*lista)->selectRow(2);
    // Return on the grid opens the declaration just as the button does.
    QTest::keyClick(grilla(*lista), Qt::Key_Return);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0].ruc, RucA);
    EXPECT_EQ(vistos[0].periodo, QStringLiteral("201612"));
    EXPECT_EQ(vistos[0].semana, 9);
    EXPECT_EQ(vistos[0].modo, 2);
    // The grid is disabled while the declaration window is open.
    EXPECT_FALSE(vistos[0].listaActiva);
    EXPECT_EQ(vistos[1].periodo, QStringLiteral("201605"));
    EXPECT_EQ(vistos[1].semana, 0);
    // After the second opening the list is back on row 2, enabled, and showed no message box.
    EXPECT_EQ(grilla(*lista)->currentIndex().row(), 2);
    EXPECT_TRUE(grilla(*lista)->isEnabled());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// The list driven by the keyboard: Alt with the key of the mode's button,
// or of the label that stands for it, presses that button; Alt+S and Escape
// leave.
TEST_F(FrmModForTest, AltPressesTheButtonOfItsKeyAndEscapeLeaves)
{
    enum Efecto { Abre, Pregunta, Sale };
    const struct {
        int modo;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificador;
        Efecto efecto;
    } casos[] = {
        {2, Qt::Key_M, Qt::AltModifier, Abre},       {2, Qt::Key_A, Qt::AltModifier, Abre},
        {2, Qt::Key_S, Qt::AltModifier, Sale},       {2, Qt::Key_Escape, Qt::NoModifier, Sale},
        {3, Qt::Key_E, Qt::AltModifier, Pregunta},   {3, Qt::Key_S, Qt::AltModifier, Sale},
        {3, Qt::Key_Escape, Qt::NoModifier, Sale},
    };
    for (const auto& caso : casos) {
        // Clears recorded dialogs so each case's counts stand alone.
        responder.clear();
        auto lista = abre(caso.modo);
        lista->activateWindow();
        // Alt shortcuts reach the buttons only in the active window, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
        grilla(*lista)->setFocus();
        grilla(*lista)->selectRow(0);
        // The first question's default, Cancelar, stops the deletion.
        QTest::keyClick(grilla(*lista), caso.tecla, caso.modificador);
        // Tags failures with mode and key, e.g. "3 E".
        const std::string clave = std::to_string(caso.modo) + " " + QKeySequence(caso.tecla).toString().toStdString();
        EXPECT_EQ(responder.modalForms(), caso.efecto == Abre ? QStringList{QStringLiteral("frm463")} : QStringList{})
            << clave;
        EXPECT_EQ(responder.boxes().size(), caso.efecto == Pregunta ? 1 : 0) << clave;
        EXPECT_EQ(lista->isVisible(), caso.efecto != Sale) << clave;
    }
    // Every case leaves all five headers in place.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM CAB")).toInt(), 5);
}

// With no rows there is nothing to name: the period stays blank and the action button neither
// opens nor asks, in either mode.
TEST_F(FrmModForTest, AcceptOnAnEmptyListDoesNothing)
{
    base.execute(QStringLiteral("DELETE FROM CAB"));
    for (int modo : {2, 3}) {
        auto lista = abre(modo);
        EXPECT_TRUE(barra.Periodo_Ejercicio().isEmpty());
        clic(*lista, 0);
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(responder.modalForms().isEmpty());
}

TEST_F(FrmModForTest, DeleteAsksTwiceThenRemovesTheDeclarationFromItsElevenTables)
{
    // Rows for two periods, so deleting 201612 can be shown to leave 201605 alone.
    filas(RucA, "201612");
    filas(RucA, "201605");
    auto lista = abre(3);
    grilla(*lista)->selectRow(0);
    const auto todas = [&](const char* periodo) {
        int total = 0;
        for (const char* t : Tablas)
            total += cuenta(t, RucA, periodo);
        for (const char* t : Tablas13)
            total += cuenta(t, RucA, periodo);
        return total;
    };
    ASSERT_EQ(todas("201612"), 12);   // two headers: the declaration and its receipt

    // First press: Cancel at the first question ends it; second press: Ok, then No at the second
    // question.
    responder.nextAnswer(ui::Answer::Cancel);
    clic(*lista, 0);
    responder.nextAnswer(ui::Answer::Ok);
    responder.nextAnswer(ui::Answer::No);
    clic(*lista, 0);
    EXPECT_EQ(todas("201612"), 12);
    // One box from the first press and two from the second.
    ASSERT_EQ(responder.boxes().size(), 3);
    const ui::MessageBoxRequest primera = responder.boxes()[0];
    EXPECT_EQ(primera.text, s("Se eliminarán todos los registros de la declaración "));
    EXPECT_EQ(primera.buttons, ui::Buttons::OkCancel);
    // Default button 2 is the second one, Cancelar here and No below.
    EXPECT_EQ(primera.defaultButton, 2);
    EXPECT_EQ(primera.icon, ui::Icon::Exclamation);
    EXPECT_EQ(primera.title, QStringLiteral("Eliminar Formulario"));
    const ui::MessageBoxRequest segunda = responder.boxes()[2];
    EXPECT_EQ(segunda.text, s("¿Confirma que va a eliminar la declaración?"));
    EXPECT_EQ(segunda.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(segunda.defaultButton, 2);
    EXPECT_EQ(segunda.icon, ui::Icon::Question);
    EXPECT_EQ(segunda.title, QStringLiteral("Eliminar Formularios"));

    responder.nextAnswer(ui::Answer::Ok);
    responder.nextAnswer(ui::Answer::Yes);
    clic(*lista, 0);
    // Both 201612 headers and all their table rows are gone.
    EXPECT_EQ(todas("201612"), 0);
    // 201605 keeps 11 rows: one header, seven in the other Tablas and three in Tablas13.
    EXPECT_EQ(todas("201605"), 12 - 1);
    // Two list rows remain, and the current one moves to 05/2016.
    EXPECT_EQ(grilla(*lista)->model()->rowCount(), 2);
    EXPECT_EQ(celda(*lista, grilla(*lista)->currentIndex().row(), 2), QStringLiteral("05/2016"));
    EXPECT_TRUE(responder.modalForms().isEmpty());
}

TEST_F(FrmModForTest, ARefusedDeletionLeavesTheDeclarationWhole)
{
    filas(RucA, "201612");
    // Any delete from F0463TURISTA now aborts partway through the deletion.
    base.execute(QStringLiteral("CREATE TRIGGER bloquea BEFORE DELETE ON F0463TURISTA "
                                "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    auto lista = abre(3);
    grilla(*lista)->selectRow(0);
    responder.nextAnswer(ui::Answer::Ok);
    responder.nextAnswer(ui::Answer::Yes);
    clic(*lista, 0);
    // The SQL failure is reported in a box with this title.
    EXPECT_EQ(ultimaCaja(responder).title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    // Every table still holds its rows, so nothing of the deletion remains; CAB holds two.
    for (const char* t : Tablas)
        EXPECT_GE(cuenta(t, RucA, "201612"), 1) << t;
    for (const char* t : Tablas13)
        EXPECT_EQ(cuenta(t, RucA, "201612"), 1) << t;
    // The list keeps its four rows and the context has left the transaction.
    EXPECT_EQ(grilla(*lista)->model()->rowCount(), 4);
    EXPECT_FALSE(contexto.EnTransaccion);
}

} // namespace
} // namespace prueba
