// The declaration window's buttons: the checks of the list commands, the
// removals and the refresh against the register with the summary's
// approval, the tourist-package totals, the calculation and approval of the
// summary, the dialogs they open and leaving the window.

#include "Listas463Test.h"
#include "values/Currency.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gmock/gmock.h>

namespace prueba {
namespace {

const QString Mensaje = QStringLiteral("Mensaje");
const QString SinEliminar = QStringLiteral("No existen registros para eliminar");
const QString UsarRefrescar =
    s("El registro no puede ser eliminado con esta opción. Debe utilizar la opción refrescar");
const QString PreguntaRefresco = s("Esta opción puede tardar varios minutos dependiendo del volumen de información "
                                   "existente. ¿Desea Continuar?");

// Works on Listas463Test's window with helpers that fill the work tables directly and reload the
// lists, so each command meets exactly the rows a test lays out.
class Comandos463Test : public Listas463Test {
protected:
    // The answers to the identification's questions open the list tabs.
    Comandos463Test()
    {
        for (int tab = 1; tab <= 3; ++tab)
            control<QTabWidget>(*ventana, "TabExporta")->setTabEnabled(tab, true);
    }

    // QAbstractButton::click does nothing on a disabled button, so a disabled command produces no
    // box.
    void clic(const char* boton) { control<QPushButton>(*ventana, boton)->click(); }
    void elige(const char* grilla, int fila) { control<QTableView>(*ventana, grilla)->selectRow(fila); }
    int filaActual(const char* grilla) { return control<QTableView>(*ventana, grilla)->currentIndex().row(); }
    // condicion is appended as written, so it needs its own leading space, as in " WHERE
    // Num_correl = 1".
    int cuenta(const char* tabla, const QString& condicion = {})
    {
        return base.scalar(QStringLiteral("SELECT count(*) FROM ") + s(tabla) + condicion).toInt();
    }

    // The declared period's summary with its approval mark.
    void resumen(const char* marca, const char* periodo = "201806")
    {
        // Counts and amounts are fixed, and only the period and the mark vary; Carga_Resumen makes
        // the grid and the approval button follow the new row.
        base.execute(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo, Ctd_compras, Mto_compras_igv, Ctd_exporta, "
                                    "Mto_FOB_FACT, Mto_FOB_PARTE, Mto_BASE_IMP, Ind_VistoBueno) "
                                    "VALUES (?, 1, 18, 1, 100, 0, 100, ?)"),
                     {s(periodo), s(marca)});
        ventana->Carga_Resumen();
    }
    QVariant marca() { return base.scalar(QStringLiteral("SELECT Ind_VistoBueno FROM TMP_RESUMEN1")); }
    bool vistoBuenoActivo() { return control<QPushButton>(*ventana, "CmdVistoBueno")->isEnabled(); }

    // An export of Ruc in the work table with its export type.
    void exporta(int correl, const char* tipo)
    {
        // Only the key and the type are written and nothing goes to COMP_VTA, so used alone it
        // makes an export the register does not have.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion) "
                                    "VALUES (?, '201806', ?, ?)"),
                     {Ruc, correl, s(tipo)});
    }
    // The tourist-package row of an export: its own invoice ("SI") or a
    // payment naming another one ("NO").
    void paquete(int correl, const char* pagaTotal, const char* serieRef = "", const char* numeroRef = "")
    {
        // A payment names an invoice by series and number; with comprobante's numbering, "F003"
        // and "103" point at correlative 3 registered with series F003.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463PAQTURIST (num_doc_id_d, per_declaracion, cod_formulario, "
                                    "per_cdp, num_correl, cod_tip_doc_d, num_serie_ref, num_doc_ref, val_factura_paq) "
                                    "VALUES (?, '201806', '0463', '201806', ?, 6, ?, ?, ?)"),
                     {Ruc, correl, s(serieRef), s(numeroRef), s(pagaTotal)});
    }
    void turista(int correl, const char* pasaporte, const char* monto = "100", const char* exportado = "SI")
    {
        // The amount is stored as a number; exportado "SI" adds to the package's exported amount
        // and "NO" to its count of non-exported tourists.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463TURISTA (num_doc_id_d, per_declaracion, cod_formulario, "
                                    "per_cdp, num_correl, num_id_turista, cod_tip_doc_d, mto_unit, val_exportado) "
                                    "VALUES (?, '201806', '0463', '201806', ?, ?, 6, ?, ?)"),
                     {Ruc, correl, s(pasaporte), s(monto).toDouble(), s(exportado)});
    }
    void hospedaje(int correl)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, num_correl, Num_Pasaporte, "
                                    "Fec_Ingreso) VALUES ('201806', ?, 'H1', '2018-06-02')"),
                     {correl});
    }
    void servicio(int correl)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, "
                                    "per_cdp, num_correl, cod_tip_doc_d) VALUES (?, '201806', '0463', '201806', ?, 6)"),
                     {Ruc, correl});
    }
    QString tipo(int correl)
    {
        return base.scalar(QStringLiteral("SELECT Tip_Exportacion FROM TMP_F0463EXPORTA WHERE Num_correl = ?"), {correl})
            .toString();
    }
    QVariant paqueteDe(int correl, const char* columna)
    {
        return base.scalar(QStringLiteral("SELECT %1 FROM TMP_F0463PAQTURIST WHERE num_correl = ?").arg(s(columna)),
                           {correl});
    }
    void compraListada(int correl)
    {
        // A registered voucher with one line of 100 and IGV 18, plus its row in the purchase work
        // table.
        comprobante("201806", correl, "01", "F001", {{"1", "100", "18"}});
        trabajo("TMP_F0463COMPRA", "201806", correl);
    }
    void exportacionListada(int correl, const char* serie = "F001", const char* tipoExp = "01")
    {
        // Registered with action "4" and IGV 0, plus its export work row carrying tipoExp.
        comprobante("201806", correl, "01", serie, {{"1", "100", "0"}}, "4");
        exporta(correl, tipoExp);
    }
    void cargaListas()
    {
        // Reloads the purchase, export and tourist lists from the work tables so the grids show
        // what the helpers wrote.
        ventana->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
        ventana->Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
        ventana->Carga_RT();
    }
    void esperaCaja(const QString& texto, const QString& titulo, ui::Icon icono = ui::Icon::Information)
    {
        // Only the last box is compared, so earlier boxes of the same click are not checked here.
        const ui::MessageBoxRequest caja = ultimaCaja(responder);
        EXPECT_EQ(caja.text, texto);
        EXPECT_EQ(caja.title, titulo);
        EXPECT_EQ(caja.icon, icono);
    }
};

TEST_F(Comandos463Test, ListCommandsOnEmptyListsOnlyExplain)
{
    control<QRadioButton>(*ventana, "optDUAS_1")->click();
    responder.clear();
    struct Caso {
        const char* boton;
        const char* mensaje;
        const char* accion;
    };
    const Caso casos[] = {
        {"CmdEliminaCompras", "No existen registros para eliminar", "ELIMINA"},
        {"CmdEliminar", "No existen registros para eliminar", "ELIMINA"},
        {"CmdEliminaDUA", "No existen registros para eliminar", "ELIMINA"},
        {"cmdRTEliminar", "No existen registros para eliminar", "ELIMINA"},
        {"CmdEliminarTODO_CDP", "No existen registros para eliminar", "ELIMINA"},
        {"CmdEliminarTODO", "No existen registros para eliminar", "ELIMINA"},
        {"cmdRTEliminarTodo", "No existen registros para eliminar", "ELIMINA"},
        {"CmdRefrescarCDP", "No existen registros para refrescar", "REFRESCA"},
        {"CmdRefrescarEXPORTACIONES", "No existen registros para refrescar", "REFRESCA"},
        {"CmdModificar", "No existen registros para modificar", ""},
        {"CmdModificaDUA", "No existen registros para modificar", ""},
        {"CmdVistoBueno", "No existen datos para modificar", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.boton);
        responder.clear();
        // sAccion is cleared for each case, so the value read afterwards is the one that click
        // set, and commands expecting "" set none.
        contexto.sAccion.clear();
        clic(caso.boton);
        // Every command on its empty list shows exactly one box, and none opens a dialog, as
        // checked after the loop.
        ASSERT_EQ(responder.boxes().size(), 1);
        esperaCaja(s(caso.mensaje), Mensaje);
        EXPECT_EQ(contexto.sAccion, s(caso.accion));
    }
    EXPECT_TRUE(responder.modalForms().isEmpty());
}

TEST_F(Comandos463Test, MarkerRowsAreLeftToTheRefresh)
{
    // Correlatives 9 and 8 exist only in the work tables, with no voucher in COMP_VTA, so the
    // lists show them as marker rows.
    compraListada(1);
    trabajo("TMP_F0463COMPRA", "201806", 9);   // left the register
    exportacionListada(2);
    exporta(8, "01");                          // left the register
    cargaListas();
    // The marker rows sort first and are current.
    for (const char* boton : {"CmdEliminaCompras", "CmdEliminar"}) {
        // Both removal commands refuse the current marker row and point to the refresh, and the
        // window stays unmodified.
        responder.clear();
        clic(boton);
        ASSERT_EQ(responder.boxes().size(), 1) << boton;
        esperaCaja(UsarRefrescar, Mensaje);
    }
    EXPECT_FALSE(ventana->Modificado());
    // Double-clicking the list is "&Actualizar tipos de Exp.".
    auto* exportaciones = control<QTableView>(*ventana, "GrdRegistroV");
    // The double click on row 0, the marker, answers with a message, yet it still sets MODIFICA
    // and marks the window modified, while both work tables keep two rows.
    emit exportaciones->doubleClicked(exportaciones->model()->index(0, 0));
    esperaCaja(QStringLiteral("Exte registro no puede ser modificado."), Mensaje);
    EXPECT_TRUE(ventana->Modificado());
    EXPECT_EQ(contexto.sAccion, QStringLiteral("MODIFICA"));
    EXPECT_EQ(cuenta("TMP_F0463COMPRA"), 2);
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 2);
    EXPECT_TRUE(responder.modalForms().isEmpty());

    // A real voucher opens its export detail, and the list stands on it again.
    elige("GrdRegistroV", 1);
    // Row 1 is correlative 2, a registered export, so FrmTipoExp opens and the selection returns
    // to row 1 afterwards.
    clic("CmdModificar");
    EXPECT_EQ(responder.modalForms(), QStringList({QStringLiteral("FrmTipoExp")}));
    EXPECT_EQ(filaActual("GrdRegistroV"), 1);

    // A list whose first row is a real voucher has nothing to refresh.
    base.execute(QStringLiteral("DELETE FROM TMP_F0463COMPRA WHERE Num_Correl = 9"));
    // With correlative 9 gone, the first purchase row is the registered voucher 1, so the refresh
    // finds no marker and only explains.
    ventana->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
    responder.clear();
    clic("CmdRefrescarCDP");
    ASSERT_EQ(responder.boxes().size(), 1);
    esperaCaja(QStringLiteral("No existen registros para refrescar"), Mensaje);
}

TEST_F(Comandos463Test, RefreshingExportsDropsTheVanishedPackageInvoiceAndThePaymentsNamingIt)
{
    // 1 is a package invoice deleted from the register; 2 a payment naming
    // it; 3 an invoice still registered, named by the payment 4.
    exporta(1, "13");
    // Correlative 1 has its own package ("SI") with two tourists and a lodging row. Payment 2
    // names F001 101, the number comprobante would give correlative 1. Payment 4 names F003 103,
    // which is correlative 3's voucher.
    paquete(1, "SI");
    turista(1, "P1");
    turista(1, "P2");
    hospedaje(1);
    exportacionListada(2, "F002", "13");
    paquete(2, "NO", "F001", "101");
    exportacionListada(3, "F003", "13");
    paquete(3, "SI");
    turista(3, "P3");
    exportacionListada(4, "F004", "13");
    paquete(4, "NO", "F003", "103");
    resumen("1");
    cargaListas();

    // Answering No leaves all four exports, the approval mark and the modified flag as they were.
    responder.nextAnswer(ui::Answer::No);
    clic("CmdRefrescarEXPORTACIONES");
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 4);
    EXPECT_EQ(marca().toString(), QStringLiteral("1"));
    EXPECT_FALSE(ventana->Modificado());

    responder.clear();
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdRefrescarEXPORTACIONES");
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = responder.boxes().first();
    EXPECT_EQ(pregunta.text, PreguntaRefresco);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    // The question defaults to button 1 and carries the window's own title.
    EXPECT_EQ(pregunta.defaultButton, 1);
    EXPECT_EQ(pregunta.icon, ui::Icon::Question);
    EXPECT_EQ(pregunta.title, frm463::Titulo);

    // Traced: export 1 goes with its package, both tourists and the lodging row. Payment 2 keeps
    // its row but loses its type and its package. Exports 3 and 4 stay, which leaves 3 exports, 2
    // packages and 1 tourist.
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 3);
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA", QStringLiteral(" WHERE Num_correl = 1")), 0);
    EXPECT_EQ(tipo(2), QString());
    EXPECT_EQ(tipo(3), QStringLiteral("13"));
    EXPECT_EQ(tipo(4), QStringLiteral("13"));
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 2);
    EXPECT_TRUE(paqueteDe(3, "num_correl").isValid());
    EXPECT_TRUE(paqueteDe(4, "num_correl").isValid());
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 1);
    EXPECT_EQ(cuenta("TMP_F0463HOSPEDAJE"), 0);
    // The refresh withdraws the approval, so the mark becomes 0 and the approval button is
    // disabled.
    EXPECT_EQ(marca().toString(), QStringLiteral("0"));
    EXPECT_FALSE(vistoBuenoActivo());
    EXPECT_TRUE(ventana->Modificado());
    EXPECT_EQ(filas("GrdRegistroV"), 3);
    // The reloaded list no longer starts with a removed-voucher marker.
    EXPECT_NE(celda("GrdRegistroV", 0, 2), QStringLiteral("*****ELIMINADO*****"));
}

TEST_F(Comandos463Test, RefreshingPurchasesTouchesNoExportDetailAndEmptiesTheSummaryWhenNothingIsLeft)
{
    // Only the marker purchase 9 is listed; package 5 and its tourist belong to no listed export.
    trabajo("TMP_F0463COMPRA", "201806", 9);   // left the register
    paquete(5, "SI");
    turista(5, "P1");
    resumen("1");
    cargaListas();
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdRefrescarCDP");
    // The refresh removes the marker and leaves package 5 and its tourist alone. With nothing
    // listed, it deletes the summary row and disables the approval.
    EXPECT_EQ(cuenta("TMP_F0463COMPRA"), 0);
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 1);
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 1);
    EXPECT_EQ(cuenta("TMP_RESUMEN1"), 0);
    EXPECT_EQ(filas("GrdRegistroC"), 0);
    EXPECT_FALSE(vistoBuenoActivo());
}

TEST_F(Comandos463Test, RemovingTheLastPurchaseWithdrawsTheApprovalAndTheLastExportEmptiesTheSummary)
{
    compraListada(1);
    exportacionListada(2, "F002", "13");
    paquete(2, "SI");
    turista(2, "P1");
    hospedaje(2);
    servicio(2);
    exportacionListada(3, "F003", "13");
    paquete(3, "NO", "F002", "102");   // names the export removed below
    resumen("1");
    cargaListas();

    // Removing the only purchase withdraws the approval, but the summary row stays because exports
    // remain.
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdEliminaCompras");
    const ui::MessageBoxRequest pregunta = ultimaCaja(responder);
    EXPECT_EQ(pregunta.text, s("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Eliminar Registro"));
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(cuenta("TMP_F0463COMPRA"), 0);
    EXPECT_EQ(marca().toString(), QStringLiteral("0"));
    EXPECT_FALSE(vistoBuenoActivo());
    EXPECT_TRUE(ventana->Modificado());

    // The export with its lodging, service row, package and tourists; the
    // payment naming it loses its package and type.
    elige("GrdRegistroV", 0);
    // Row 0 is export 2. Its lodging, service, package and tourist rows go with it, and export 3,
    // whose payment named F002 102, loses its type. The summary stays for export 3.
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdEliminar");
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 1);
    EXPECT_EQ(cuenta("TMP_F0463HOSPEDAJE"), 0);
    EXPECT_EQ(cuenta("TMP_F0463EXPSER"), 0);
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 0);
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 0);
    EXPECT_EQ(tipo(3), QString());
    EXPECT_EQ(cuenta("TMP_RESUMEN1"), 1);

    responder.nextAnswer(ui::Answer::Yes);
    // With the last export gone, nothing is listed in either list, so the summary row is deleted
    // too.
    clic("CmdEliminar");
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 0);
    EXPECT_EQ(cuenta("TMP_RESUMEN1"), 0);
    EXPECT_EQ(filas("GrdRegistroV"), 0);
}

TEST_F(Comandos463Test, RemovingAllExportsEmptiesTheFiveDetailTables)
{
    exportacionListada(2, "F002", "13");
    paquete(2, "SI");
    turista(2, "P1");
    hospedaje(2);
    servicio(2);
    compraListada(1);
    resumen("1");
    cargaListas();
    responder.nextAnswer(ui::Answer::Yes);
    // After Yes, the export rows and all four detail tables are emptied, whatever correlative they
    // belong to.
    clic("CmdEliminarTODO");
    const ui::MessageBoxRequest pregunta = ultimaCaja(responder);
    EXPECT_EQ(pregunta.text, s("¿Está seguro de Eliminar todas las ventas externas?. Esta información sólo podrá ser "
                               "recuperada si sale de la declaración sin grabar"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Eliminar todos los Registros"));
    for (const char* tabla :
         {"TMP_F0463EXPORTA", "TMP_F0463EXPSER", "TMP_F0463HOSPEDAJE", "TMP_F0463PAQTURIST", "TMP_F0463TURISTA"})
        EXPECT_EQ(cuenta(tabla), 0) << tabla;
    // Purchases remain: the summary stays, unapproved.
    EXPECT_EQ(marca().toString(), QStringLiteral("0"));
    EXPECT_EQ(cuenta("TMP_F0463COMPRA"), 1);

    responder.nextAnswer(ui::Answer::Yes);
    // Once the purchases are removed too, nothing is listed and the summary row is deleted.
    clic("CmdEliminarTODO_CDP");
    EXPECT_EQ(ultimaCaja(responder).text, s("¿Está seguro de Eliminar todas las compras?. Esta información sólo podrá "
                                            "ser recuperada si sale de la declaración sin grabar"));
    EXPECT_EQ(ultimaCaja(responder).title, QStringLiteral("Eliminar Registro"));
    EXPECT_EQ(cuenta("TMP_F0463COMPRA"), 0);
    EXPECT_EQ(cuenta("TMP_RESUMEN1"), 0);
}

TEST_F(Comandos463Test, AnsweringNoRemovesNothingAndOnlyRemovingAllTouristsMarksTheWindow)
{
    compraListada(1);
    exportacionListada(2);
    turista(2, "P1");
    resumen("1");
    cargaListas();
    // Each table starts with one row; after every No, each must still hold it, and the approval
    // mark must stay 1.
    const char* tablas[] = {"TMP_F0463COMPRA", "TMP_F0463EXPORTA", "TMP_F0463TURISTA", "TMP_RESUMEN1"};
    // cmdRTEliminarTodo is the one command here that marks the window modified even when answered
    // No.
    const std::pair<const char*, bool> casos[] = {{"CmdEliminaCompras", false},  {"CmdEliminarTODO_CDP", false},
                                                  {"CmdEliminar", false},        {"CmdEliminarTODO", false},
                                                  {"cmdRTEliminar", false},      {"cmdRTEliminarTodo", true}};
    for (const auto& [boton, marcada] : casos) {
        responder.nextAnswer(ui::Answer::No);
        clic(boton);
        for (const char* tabla : tablas)
            EXPECT_EQ(cuenta(tabla), 1) << boton << " " << tabla;
        EXPECT_EQ(ventana->Modificado(), marcada) << boton;
        EXPECT_EQ(marca().toString(), QStringLiteral("1")) << boton;
    }
}

TEST_F(Comandos463Test, ARefusedRemovalLeavesEverythingAsItWas)
{
    exportacionListada(2, "F002", "13");
    paquete(2, "SI");
    turista(2, "P1");
    servicio(2);
    resumen("1");
    cargaListas();
    // The trigger makes the removal's delete from TMP_F0463EXPSER fail. The export, its type,
    // package, tourist, the mark and the list must all remain, with the window unmodified and no
    // transaction left open.
    base.execute(QStringLiteral("CREATE TRIGGER bloquea BEFORE DELETE ON TMP_F0463EXPSER "
                                "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdEliminar");
    EXPECT_EQ(ultimaCaja(responder).title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 1);
    EXPECT_EQ(tipo(2), QStringLiteral("13"));
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 1);
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 1);
    EXPECT_EQ(marca().toString(), QStringLiteral("1"));
    EXPECT_FALSE(ventana->Modificado());
    EXPECT_FALSE(contexto.EnTransaccion);
    EXPECT_EQ(filas("GrdRegistroV"), 1);
}

TEST_F(Comandos463Test, ARefusedRefreshLeavesEveryRow)
{
    exporta(1, "13");
    paquete(1, "SI");
    turista(1, "P1");
    exportacionListada(2);
    resumen("1");
    cargaListas();
    // Blocking deletes from TMP_F0463TURISTA makes the refresh of the vanished export 1 fail; both
    // exports, the package, the tourist and the mark must remain.
    base.execute(QStringLiteral("CREATE TRIGGER bloquea BEFORE DELETE ON TMP_F0463TURISTA "
                                "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdRefrescarEXPORTACIONES");
    EXPECT_EQ(ultimaCaja(responder).title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(cuenta("TMP_F0463EXPORTA"), 2);
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 1);
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 1);
    EXPECT_EQ(marca().toString(), QStringLiteral("1"));
    EXPECT_EQ(filas("GrdRegistroV"), 2);
}

TEST_F(Comandos463Test, PackageTotalsFollowTheTouristsThatRemain)
{
    paquete(5, "SI");
    paquete(6, "SI");   // no tourists: keeps no totals
    // Both packages start with totals of 9, so the recalculation is seen to overwrite them.
    base.execute(QStringLiteral("UPDATE TMP_F0463PAQTURIST SET mto_cons_exp = 9, cnt_noexporta = 9"));
    turista(5, "P1", "300.00", "SI");
    turista(5, "P2", "200.00", "SI");
    turista(5, "P3", "150.00", "NO");
    resumen("1");
    // Traced: package 5 adds its two "SI" tourists, 300 + 200 = 500, and counts its one "NO".
    // Package 6 has no tourists, so both its totals become null.
    ventana->Actualiza_PaqTuristico();
    EXPECT_EQ(paqueteDe(5, "mto_cons_exp").value<Currency>(), Currency::fromInt(500));
    EXPECT_EQ(paqueteDe(5, "cnt_noexporta").toInt(), 1);
    EXPECT_TRUE(paqueteDe(6, "mto_cons_exp").isNull());
    EXPECT_TRUE(paqueteDe(6, "cnt_noexporta").isNull());
    EXPECT_TRUE(ventana->Modificado());

    ventana->Carga_RT();
    // P2's row is found by scanning every cell, so the test does not depend on the grid's row
    // order or on which column holds the passport.
    const int fila = [this] {
        for (int f = 0; f < filas("GrdRegistroRT"); ++f)
            for (int c = 0; c < control<QTableView>(*ventana, "GrdRegistroRT")->model()->columnCount(); ++c)
                if (celda("GrdRegistroRT", f, c) == QStringLiteral("P2"))
                    return f;
        return -1;
    }();
    ASSERT_GE(fila, 0);
    elige("GrdRegistroRT", fila);
    responder.nextAnswer(ui::Answer::Yes);
    // Without P2, the package keeps 300 from P1 and one non-exported tourist, and
    // lblMontoExportado shows 300.00.
    clic("cmdRTEliminar");
    const ui::MessageBoxRequest pregunta = ultimaCaja(responder);
    EXPECT_EQ(pregunta.text,
              s("¿Está seguro de Eliminar la Relación de Turistas? Esta información NO podrá ser recuperada"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Eliminar Registro"));
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 2);
    EXPECT_EQ(paqueteDe(5, "mto_cons_exp").value<Currency>(), Currency::fromInt(300));
    EXPECT_EQ(paqueteDe(5, "cnt_noexporta").toInt(), 1);
    EXPECT_EQ(etiqueta("lblMontoExportado"), QStringLiteral("300.00"));
    // Tourists never empty the summary, even with no voucher listed.
    EXPECT_EQ(cuenta("TMP_RESUMEN1"), 1);
    EXPECT_EQ(marca().toString(), QStringLiteral("0"));
}

TEST_F(Comandos463Test, ARemovalKeepsThePlaceAndAfterTheLastRowStandsOnTheNewLast)
{
    for (int correl : {1, 2, 3})
        compraListada(correl);
    cargaListas();
    // Removing row 0, correlative 1, keeps the current row at 0, which now shows correlative 2 in
    // column 21.
    elige("GrdRegistroC", 0);
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdEliminaCompras");
    EXPECT_EQ(filaActual("GrdRegistroC"), 0);
    EXPECT_EQ(celda("GrdRegistroC", 0, 21), QStringLiteral("2"));

    // Row 1 is now the last one, correlative 3. After its removal the current row moves to the new
    // last row, 0, and only correlative 2 remains.
    elige("GrdRegistroC", 1);
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdEliminaCompras");
    ASSERT_EQ(filas("GrdRegistroC"), 1);
    EXPECT_EQ(filaActual("GrdRegistroC"), 0);
    EXPECT_EQ(cuenta("TMP_F0463COMPRA", QStringLiteral(" WHERE Num_Correl = 2")), 1);
}

TEST_F(Comandos463Test, CalculatingWithoutVouchersWritesAnUnapprovedRowOfZerosAndApprovalToggles)
{
    // The approval button starts disabled so the calculation is seen to enable it.
    control<QPushButton>(*ventana, "CmdVistoBueno")->setEnabled(false);
    // With no vouchers listed there is no question. A row of zeros for 201806 is written
    // unapproved, the button is enabled and the window stays unmodified.
    clic("CmdCalcular");
    EXPECT_TRUE(responder.boxes().isEmpty());
    const db::Recordset fila = base.query(QStringLiteral("SELECT * FROM TMP_RESUMEN1"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.text(QStringLiteral("Periodo")), QStringLiteral("201806"));
    EXPECT_EQ(fila.text(QStringLiteral("Ctd_compras")), QStringLiteral("0"));
    EXPECT_EQ(fila.text(QStringLiteral("Mto_BASE_IMP")), QStringLiteral("0"));
    EXPECT_EQ(fila.text(QStringLiteral("Ind_VistoBueno")), QStringLiteral("0"));
    EXPECT_TRUE(vistoBuenoActivo());
    EXPECT_EQ(filas("GridResumen"), 1);
    EXPECT_FALSE(ventana->Modificado());

    // A second calculation replaces the row.
    clic("CmdCalcular");
    EXPECT_EQ(cuenta("TMP_RESUMEN1"), 1);

    // Each click toggles the mark, 0 to 1 and back, marks the window modified and keeps the
    // summary row current, without any box.
    clic("CmdVistoBueno");
    EXPECT_EQ(marca().toString(), QStringLiteral("1"));
    EXPECT_TRUE(ventana->Modificado());
    clic("CmdVistoBueno");
    EXPECT_EQ(marca().toString(), QStringLiteral("0"));
    EXPECT_EQ(filaActual("GridResumen"), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(Comandos463Test, CalculatingAnsweredNoChangesNothing)
{
    compraListada(1);
    resumen("1");
    cargaListas();
    // No answer is queued and the question defaults to button 2; the mark stays 1, the approval
    // button stays disabled and nothing is marked modified.
    control<QPushButton>(*ventana, "CmdVistoBueno")->setEnabled(false);
    clic("CmdCalcular");
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest pregunta = responder.boxes().first();
    EXPECT_EQ(pregunta.text, s("Proceso de cálculo de comprobantes de adquisiciones y exportaciones. ¿Desea continuar "
                               "con el proceso?"));
    EXPECT_EQ(pregunta.title, QStringLiteral("Confirmar"));
    EXPECT_EQ(pregunta.defaultButton, 2);
    EXPECT_EQ(marca().toString(), QStringLiteral("1"));
    EXPECT_FALSE(vistoBuenoActivo());
    EXPECT_FALSE(ventana->Modificado());
}

TEST_F(Comandos463Test, CalculatingAnsweredYesWritesTheSummaryAndAllowsTheApproval)
{
    compraListada(1);
    cargaListas();
    control<QPushButton>(*ventana, "CmdVistoBueno")->setEnabled(false);
    responder.nextAnswer(ui::Answer::Yes);
    // Yes writes a summary row counting the one purchase, unapproved, and marks the window
    // modified.
    clic("CmdCalcular");
    ASSERT_EQ(responder.boxes().size(), 1);
    const db::Recordset fila = base.query(QStringLiteral("SELECT * FROM TMP_RESUMEN1"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.text(QStringLiteral("Periodo")), QStringLiteral("201806"));
    EXPECT_EQ(fila.text(QStringLiteral("Ctd_compras")), QStringLiteral("1"));
    EXPECT_EQ(fila.text(QStringLiteral("Ind_VistoBueno")), QStringLiteral("0"));
    EXPECT_TRUE(vistoBuenoActivo());
    EXPECT_TRUE(ventana->Modificado());
    clic("CmdVistoBueno");
    EXPECT_EQ(marca().toString(), QStringLiteral("1"));

    // A list left with only a voucher deleted from the register has nothing
    // to calculate.
    base.execute(QStringLiteral("DELETE FROM COMP_VTA"));
    // With COMP_VTA emptied, the listed purchase has no voucher in the register, so the
    // calculation only shows a message and keeps the mark 1.
    cargaListas();
    responder.clear();
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdCalcular");
    esperaCaja(QStringLiteral("No existen datos para calcular"), Mensaje);
    EXPECT_EQ(marca().toString(), QStringLiteral("1"));
}

TEST_F(Comandos463Test, AFailedCalculationShowsOnlyItsOwnError)
{
    compraListada(1);
    cargaListas();
    // The trigger makes writing the summary fail; the only boxes are the question and one titled
    // "Error", and the window stays unmodified.
    base.execute(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON TMP_RESUMEN1 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdCalcular");
    ASSERT_EQ(responder.boxes().size(), 2);   // the question and the error
    EXPECT_EQ(responder.boxes()[1].title, QStringLiteral("Error"));
    EXPECT_FALSE(ventana->Modificado());
}

TEST_F(Comandos463Test, ASummaryRowWithoutPeriodCannotBeApproved)
{
    // A summary row with an empty period makes the approval refuse with a critical box, leaving
    // the mark 0.
    resumen("0", "");
    clic("CmdVistoBueno");
    esperaCaja(QStringLiteral("Debe Seleccionar un periodo"), frm463::Titulo, ui::Icon::Critical);
    EXPECT_EQ(marca().toString(), QStringLiteral("0"));
}

TEST_F(Comandos463Test, OnlyALoadThatAddedVouchersWithdrawsTheApproval)
{
    resumen("1");
    // Cancelled: nothing loaded.
    clic("CmdCargaCompras");
    // With no handler queued, the filter dialog closes without loading; the load mode is still
    // set, but the approval stays.
    EXPECT_EQ(contexto.sModoCarga, QStringLiteral("COMPRAS"));
    EXPECT_EQ(marca().toString(), QStringLiteral("1"));
    EXPECT_TRUE(vistoBuenoActivo());

    // Stands for a load that added a voucher: it writes an export work row and sets
    // bCargaRealizada. The approval is then withdrawn, while the window still counts as
    // unmodified.
    responder.onNextModal([this](QDialog&) {
        trabajo("TMP_F0463EXPORTA", "201806", 1);
        contexto.bCargaRealizada = true;
        return int(QDialog::Accepted);
    });
    clic("CmdAdicionar");
    EXPECT_EQ(contexto.sModoCarga, QStringLiteral("VENTAS"));
    EXPECT_EQ(marca().toString(), QStringLiteral("0"));
    EXPECT_FALSE(vistoBuenoActivo());
    EXPECT_EQ(responder.modalForms(), QStringList({QStringLiteral("FrmFiltroExp"), QStringLiteral("FrmFiltroExp")}));
    EXPECT_FALSE(ventana->Modificado());
}

TEST_F(Comandos463Test, DuaAndImportButtonsOpenTheirDialogs)
{
    control<QRadioButton>(*ventana, "optDUAS_1")->click();
    // CmdNuevaDUA sets NUEVO and opens FrmDUAS.
    clic("CmdNuevaDUA");
    EXPECT_EQ(contexto.sAccion, QStringLiteral("NUEVO"));
    EXPECT_EQ(responder.modalForms(), QStringList({QStringLiteral("FrmDUAS")}));

    // One DUA row; the modify dialog is expected to show year 2018 and correlative 000081 taken
    // from its number.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA VALUES ('1452018000081', '2018-06-20', '2018-06-05', "
                                "'2500.50', 'MOLLENDO - MATARANI')"));
    ventana->Carga_DUA();
    QString anho, correlativo;
    responder.onNextModal([&](QDialog& d) {
        anho = control<QLineEdit>(d, "TxtAnho")->text();
        correlativo = control<QLineEdit>(d, "TxtCorrelativo")->text();
        return int(QDialog::Rejected);
    });
    clic("CmdModificaDUA");
    EXPECT_EQ(contexto.sAccion, QStringLiteral("MODIFICA"));
    EXPECT_EQ(anho, QStringLiteral("2018"));
    EXPECT_EQ(correlativo, QStringLiteral("000081"));

    responder.nextAnswer(ui::Answer::Yes);
    clic("CmdEliminaDUA");
    EXPECT_EQ(cuenta("TMP_F0463DUA"), 0);
    EXPECT_EQ(filas("GridDUAS"), 0);
    EXPECT_EQ(contexto.sAccion, QStringLiteral("ELIMINA"));

    clic("CmdImportarDUA");
    EXPECT_EQ(contexto.sAccion, QStringLiteral("DUA"));
    clic("CmdImportacion");
    EXPECT_TRUE(contexto.sAccion.isEmpty());
    // mid(2) skips FrmDUAS and the dialog of CmdModificaDUA, leaving the two import dialogs.
    EXPECT_EQ(responder.modalForms().mid(2), QStringList({QStringLiteral("FrmImportar"), QStringLiteral("FrmImportar")}));
    EXPECT_TRUE(ventana->Modificado());
}

class Salir463Test : public Comandos463Test {
protected:
    // A stored declaration of Ruc for 201806 without its telephone.
    std::unique_ptr<frm463> abreGuardada()
    {
        // CAB gets no Estado and DET no telephone, so a save through this window stops at the
        // check "Registre el teléfono".
        base.execute(QStringLiteral("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana) "
                                    "VALUES (6, ?, '201806', '0463', 0)"),
                     {Ruc});
        for (const auto& [casilla, valor] : {std::pair{"514", "1"}, std::pair{"515", "1"}, std::pair{"871", "0"}})
            base.execute(QStringLiteral("INSERT INTO DET (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Casilla, "
                                        "I_VALOR) VALUES (6, ?, '201806', '0463', 0, ?, ?)"),
                         {Ruc, s(casilla), s(valor)});
        // Mode 2 makes Form_Load open this stored declaration; showing it lets visibility tell
        // whether a command closed it.
        contexto.nModo = 2;
        contexto.sRuc = Ruc;
        contexto.sPeriodo = QStringLiteral("201806");
        auto v = std::make_unique<frm463>(contexto, barra, nullptr);
        EXPECT_TRUE(v->Form_Load());
        v->show();
        return v;
    }
};

TEST_F(Salir463Test, SalirAsksOnlyWhenModifiedAndNoKeepsTheWorkTables)
{
    struct Caso {
        bool modificada;
        ui::Answer respuesta;
        bool cerrada;
    };
    // Unmodified, the window closes without a box. Modified, Cancel keeps it open, and No closes
    // it without saving and sets CerrarAlGrabar.
    const Caso casos[] = {{false, ui::Answer::Ok, true}, {true, ui::Answer::Cancel, false}, {true, ui::Answer::No, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modificada);
        responder.clear();
        // A new window for each case, so each one starts from Form_Load.
        ventana = std::make_unique<frm463>(contexto, barra, nullptr);
        ASSERT_TRUE(ventana->Form_Load());
        ventana->show();
        trabajo("TMP_F0463COMPRA", "201806", 1);
        if (caso.modificada) {
            // optRectifica_Click(0) is enough of a change to mark the window modified.
            ventana->optRectifica_Click(0);
            responder.nextAnswer(caso.respuesta);
        }
        clic("cmdGeneral_2");
        EXPECT_EQ(ventana->isVisible(), !caso.cerrada);
        EXPECT_EQ(ventana->Modificado(), caso.modificada);
        EXPECT_EQ(ventana->CerrarAlGrabar(), caso.respuesta == ui::Answer::No);
        // Whatever the answer, the purchase work row written above stays.
        EXPECT_EQ(cuenta("TMP_F0463COMPRA"), 1);
        if (!caso.modificada) {
            EXPECT_TRUE(responder.boxes().isEmpty());
            continue;
        }
        ASSERT_EQ(responder.boxes().size(), 1);
        const ui::MessageBoxRequest pregunta = responder.boxes().first();
        EXPECT_EQ(pregunta.text, s("¿El formulario ha sido modificado, desea guardar los cambios?"));
        EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(pregunta.defaultButton, 1);
        EXPECT_EQ(pregunta.title, frm463::Titulo);
    }
}

TEST_F(Salir463Test, SalirYesWithAFailingCheckStaysOpenUntilTheNextCompletedSave)
{
    auto v = abreGuardada();
    v->optRectifica_Click(0);
    // Yes starts a save that fails the telephone check, so the window stays open with
    // CerrarAlGrabar set, and the next completed save closes it.
    responder.nextAnswer(ui::Answer::Yes);
    control<QPushButton>(*v, "cmdGeneral_2")->click();
    EXPECT_EQ(ultimaCaja(responder).text, s("Registre el teléfono"));
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->CerrarAlGrabar());

    control<QLineEdit>(*v, "TxtTelefono")->setText(QStringLiteral("4567890"));
    control<QPushButton>(*v, "cmdGeneral_1")->click();
    EXPECT_FALSE(v->isVisible());
}

TEST_F(Salir463Test, GrabarAloneLeavesTheWindowOpen)
{
    auto v = abreGuardada();
    control<QLineEdit>(*v, "TxtTelefono")->setText(QStringLiteral("4567890"));
    // A save started from Grabar rather than from leaving keeps the window open. The only box is
    // the save's exclamation, CAB keeps its one row and the modified flag clears.
    control<QPushButton>(*v, "cmdGeneral_1")->click();
    EXPECT_TRUE(v->isVisible());
    // Only the save's own box.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Exclamation);
    EXPECT_EQ(cuenta("CAB"), 1);
    EXPECT_FALSE(v->Modificado());
}

} // namespace
} // namespace prueba
