// The export detail window: the type rules, the layouts, the exchange rate,
// the stored detail it shows and what "&Aceptar" and the lodging "&Salir"
// write to the work tables.

#include "FrmTipoExpPrueba.h"
#include "WindowFocusMoves.h"
#include "WindowReaderKeys.h"
#include "WindowWaysOut.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

namespace prueba {
namespace {

using ::testing::IsEmpty;

// Opening a voucher with payment type 01 and no stored detail gives an empty type list of 13
// entries, no frame and the smallest layout. showAndCheckWindow must return no lines for the shown
// window, and accepting at this point is refused.
TEST_F(FrmTipoExpTest, VoucherWithoutTypeShowsOnlyTheTypeRow)
{
    comprobante(1, "01");
    auto v = abre(1);

    EXPECT_EQ(v->windowTitle(), s("Detalle de la Exportación"));
    EXPECT_EQ(control<QComboBox>(*v, "CboExportaciones")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(*v, "CboExportaciones")->count(), 13);
    EXPECT_THAT(marcosVisibles(*v), IsEmpty());
    // 2010 and 1080 are the layout that refused choices return to later and that types 07 and 11
    // keep, so this pair marks the window with no detail frame.
    EXPECT_EQ(v->Alto(), 2010);
    EXPECT_EQ(v->ArribaBotones(), 1080);
    EXPECT_EQ(control<QPushButton>(*v, "cmdAceptar")->y(), 72);
    EXPECT_EQ(control<QLineEdit>(*v, "TxtTipoCambio")->text(), QString());
    EXPECT_EQ(showAndCheckWindow(*v).join(QLatin1Char('\n')).toStdString(), "");

    // Accept without a type refuses and writes nothing.
    responder.clear();
    // Accepting with nothing chosen must stop at a single Critical box and leave the window open.
    clic(*v, "cmdAceptar");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("Debe seleccionar el Tipo de Exportación"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(v->isVisible());
    // Ind_VistoBueno still reads 1, and a successful save in the SWAP test turns it to 0, so
    // nothing was written here.
    EXPECT_EQ(base.scalar(s("SELECT Ind_VistoBueno FROM TMP_RESUMEN1")).toString(), s("1"));
}

// Each case builds a new voucher from a payment type and a period, then chooses one export type.
// Either exactly one Error box appears with the case's text and the choice is undone, or no box
// appears and the choice is kept.
TEST_F(FrmTipoExpTest, PeriodRulesOfTheTypesRefuseAndResetTheChoice)
{
    struct Caso {
        const char* pago;
        const char* periodo;
        const char* tipo;
        const char* mensaje;   // empty: accepted
    };
    // The declaration is for 201710, as the SQL elsewhere binds. So 201711 for type 13 is refused
    // as later than the declaration, and 201710 for type 10 passes.
    const Caso casos[] = {
        {"07", "201709", "02", "La nota de crédito/débito debe corresponder al periodo de la declaración"},
        {"07", "201709", "12", "La nota de crédito/débito debe corresponder al periodo de la declaración"},
        {"08", "201709", "02", ""},
        {"01", "201709", "04", ""},
        {"01", "201709", "09", "El Comprobante de pago debe corresponder al periodo de la declaración"},
        {"01", "201709", "06", "El Comprobante de pago debe corresponder al periodo de la declaración"},
        {"01", "201710", "10", ""},
        {"01", "201711", "13", "El periodo del comprobante de pago no debe ser mayor al periodo de la declaración."},
        {"07", "201709", "13", "El periodo del comprobante de pago debe ser igual al periodo de la declaración."},
        {"03", "201710", "13",
         "En la exportación de paquetes turísticos sólo puede considerar facturas, notas de crédito y notas de débito "
         "como documentos que sustentan la exportación."},
    };
    // The rate for 14/10/2017 is registered so that a DUA type such as 04 raises no missing-rate
    // box, which would break the case's box count.
    tasa("2017-10-14", "3.251");
    int correl = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.pago) + " " + caso.periodo + " " + caso.tipo);
        // ++correl gives every case a voucher of its own, so a choice kept in one case cannot
        // carry into the next.
        comprobante(++correl, caso.pago, caso.periodo);
        auto v = abre(correl);
        responder.clear();
        elige(*v, caso.tipo);
        // Only the first character is tested: an empty message string marks an accepted case.
        if (*caso.mensaje) {
            ASSERT_EQ(responder.boxes().size(), 1);
            EXPECT_EQ(responder.boxes()[0].text, s(caso.mensaje));
            EXPECT_EQ(responder.boxes()[0].title, s("Error"));
            EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
            // A refused choice clears the chosen type and returns to the 2010/1080 layout of a
            // window with no type.
            EXPECT_EQ(v->TipoElegido(), QString());
            EXPECT_EQ(v->Alto(), 2010);
            EXPECT_EQ(v->ArribaBotones(), 1080);
        } else {
            EXPECT_THAT(responder.boxes(), IsEmpty());
            EXPECT_EQ(v->TipoElegido(), s(caso.tipo));
        }
    }
}

// One window is walked through the types in order, so each choice must rebuild the layout left by
// the one before. For example, after 08 the next type must enable "&Aceptar" again and hide
// CmdSalirH.
TEST_F(FrmTipoExpTest, LayoutFollowsTheChosenType)
{
    struct Caso {
        const char* tipo;
        QStringList marcos;
        int alto;
        int botones;
    };
    const Caso casos[] = {
        {"01", {QStringLiteral("FrameDUA")}, 5100, 4250},
        {"03", {QStringLiteral("FrameDUA")}, 5100, 4250},
        {"04", {QStringLiteral("FrameDUA")}, 5805, 4980},
        {"05", {QStringLiteral("FrameDUA")}, 5100, 4250},
        {"06", {QStringLiteral("FrameSWAP")}, 3840, 2940},
        {"07", {}, 2010, 1080},   // before the service-export rules
        {"08", {QStringLiteral("FrameHospedaje")}, 5300, 5020},
        {"12", {QStringLiteral("FrameTemDef")}, 5475, 4560},
        {"13", {QStringLiteral("FramePaq")}, 4400, 3560},
        {"11", {}, 2010, 1080},
    };
    // The rate is registered so that DUA types do not stop on the missing-rate box while the
    // layout is checked.
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        elige(*v, caso.tipo);
        EXPECT_EQ(marcosVisibles(*v), caso.marcos);
        EXPECT_EQ(v->Alto(), caso.alto);
        EXPECT_EQ(v->ArribaBotones(), caso.botones);
        // Only type 08 swaps the buttons: "&Aceptar" is disabled, cmdSalir is hidden and CmdSalirH
        // is enabled. Every other type expects the reverse.
        const bool hospedaje = QLatin1String(caso.tipo) == QLatin1String("08");
        EXPECT_EQ(control<QPushButton>(*v, "cmdAceptar")->isEnabled(), !hospedaje);
        EXPECT_EQ(control<QPushButton>(*v, "cmdSalir")->isVisible(), !hospedaje);
        EXPECT_EQ(control<QPushButton>(*v, "CmdSalirH")->isEnabled(), hospedaje);
        // checkWindow must return no lines for every layout, including the ones with no frame.
        EXPECT_EQ(checkWindow(*v).join(QLatin1Char('\n')).toStdString(), "");
    }
    // Type 04 alone shows the percentage field and its own FOB caption. Choosing 02 right after
    // checks that both are put back, not left over from 04.
    elige(*v, "04");
    EXPECT_TRUE(control<QLineEdit>(*v, "TxtPorcentaje")->isVisible());
    EXPECT_EQ(control<QLabel>(*v, "LblMto_Fact_Soles")->text(),
              s("Valor FOB por la parte de la mercadería que es propietario en Nuevos Soles"));
    elige(*v, "02");
    EXPECT_FALSE(control<QLineEdit>(*v, "TxtPorcentaje")->isVisible());
    EXPECT_EQ(control<QGroupBox>(*v, "FrameDUA")->title(), s("DUA EMBARQUE"));
    EXPECT_EQ(control<QLabel>(*v, "LblMto_Fact_Soles")->text(), s("Valor FOB facturado de la Exportación en Nuevos Soles"));
    // Type 13 starts with the first paid-in-full option checked, which keeps the reference series
    // locked. The package test clicks the second option to unlock it.
    elige(*v, "13");
    EXPECT_TRUE(control<QRadioButton>(*v, "optPagaTotalidad_0")->isChecked());
    EXPECT_FALSE(control<QLineEdit>(*v, "txtNumSerie")->isEnabled());
}

// The definitive and the temporary DUA show the same captions: a screen
// reader hears each field by its caption and its frame's.
TEST_F(FrmTipoExpTest, TheFieldsOfBothDuasAreHeardWithTheirFrame)
{
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "12");
    // Each pair names a widget and the name a screen reader hears: the field's caption followed by
    // its frame's. Suffix _0 belongs to the definitive DUA and _1 to the temporary one.
    const std::pair<const char*, const char*> casos[] = {
        {"CboAduanas_0", "Aduana DUA definitiva"},
        {"TxtAnho1_0", "Año DUA definitiva"},
        {"TxtCorrelativo1_0", "Correlativo DUA definitiva"},
        {"mskFecha_Reg_0", "Fecha de regularización DUA definitiva"},
        {"TxtMto_FOB_Fact_Dolares1_0", "Valor FOB facturado de la Exportación en Dólares DUA definitiva"},
        {"CboAduanas_1", "Aduana DUA temporal"},
        {"TxtAnho1_1", "Año DUA temporal"},
        {"TxtCorrelativo1_1", "Correlativo DUA temporal"},
        {"mskFecha_Reg_1", "Fecha de regularización DUA temporal"},
    };
    // The widget name streamed after a failure tells which of the nine fields differed.
    for (const auto& [nombre, oido] : casos)
        EXPECT_EQ(control<QWidget>(*v, nombre)->accessibleName(), s(oido)) << nombre;
}

// Tab or Enter from the type list goes on to the first field of the frame
// that the chosen type shows; "&Aceptar" and "&Salir" come after it.
TEST_F(FrmTipoExpTest, TabAndEnterFromTheTypeGoOnToTheFirstFieldOfTheType)
{
    // Each case pairs a type with the object name that must hold focus after leaving the type
    // list.
    struct Caso {
        const char* tipo;
        const char* primero;
    };
    const Caso casos[] = {
        {"01", "LstDUA"},
        {"04", "LstDUA"},
        {"06", "TxtNro_Constancia"},
        {"08", "GrdHospedaje"},
        {"12", "CboAduanas_0"},
        {"13", "txtMontoPagado"},
        {"07", "cmdAceptar"},   // no detail before the service-export rules
        {"11", "cmdAceptar"},
    };
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    // The clock is set to 30/04/2018 so that 07 still has no detail. From 01/05/2018 on, the
    // service test shows 07 getting FrameExpoServ.
    fijaReloj(QDate(2018, 4, 30));
    auto v = abre(1);
    // The window is activated so that keyboard focus can move between its widgets.
    v->activateWindow();
    auto* tipos = control<QComboBox>(*v, "CboExportaciones");
    // The lambda puts focus on the type list as Tab would, lets pending events run, presses the
    // key, and lets the focus move land. It returns the focused widget's object name, or an empty
    // string if none has focus.
    const auto siguiente = [&](Qt::Key tecla) {
        tipos->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(tipos, tecla);
        QApplication::processEvents();
        return v->focusWidget() ? v->focusWidget()->objectName() : QString();
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        elige(*v, caso.tipo);
        // Tab and Enter must both reach the same first field of the chosen type's frame.
        EXPECT_EQ(siguiente(Qt::Key_Tab), s(caso.primero));
        EXPECT_EQ(siguiente(Qt::Key_Return), s(caso.primero));
        EXPECT_THAT(checkWindow(*v), IsEmpty());
    }

    // A service export's pages: their tab strip first, then the page's fields.
    fijaReloj(QDate(2018, 5, 1));
    elige(*v, "07");
    // QTabWidget gives its tab bar the object name qt_tabwidget_tabbar, so this checks that focus
    // went to the page strip.
    EXPECT_EQ(siguiente(Qt::Key_Return), s("qt_tabwidget_tabbar"));
    // Tab from the strip must enter the current page at CboDetSerExpo.
    QTest::keyClick(v->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(v->focusWidget()->objectName(), s("CboDetSerExpo"));
}

// No rate is registered at first. Choosing 01 shows the missing-rate Error for the issue date
// 14/10/2017, but unlike the period rules it keeps the type and its DUA frame.
TEST_F(FrmTipoExpTest, DuaTypesTakeTheRateOfTheIssueDateOrOfTheNotesReferences)
{
    comprobante(1, "01");
    auto v = abre(1);
    responder.clear();
    elige(*v, "01");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text,
              s("El tipo de cambio para la fecha 14/10/2017 no está registrado. Para continuar la captura de los datos "
                "debe actualizar el tipo de cambio en la opción Procesos/Tipo de cambio del Hestral"));
    EXPECT_EQ(responder.boxes()[0].title, s("Error"));
    EXPECT_EQ(v->TipoElegido(), s("01"));
    EXPECT_EQ(marcosVisibles(*v), QStringList{s("FrameDUA")});

    // Once the rate exists, choosing 01 again looks it up again. With 1000 dollars entered, 1000 ×
    // 3.251 gives 3,251.00 in soles, shown with a thousands separator.
    tasa("2017-10-14", "3.251");
    texto(*v, "TxtMto_FOB_Fact_Dolares", "1000");
    elige(*v, "01");
    EXPECT_EQ(control<QLineEdit>(*v, "TxtTipoCambio")->text(), s("3.251"));
    EXPECT_EQ(control<QLineEdit>(*v, "TxtMto_FOB_Fact_Soles")->text(), s("3,251.00"));

    // A credit note's rate is that of the earliest voucher it references.
    tasa("2017-09-03", "3.199");
    comprobante(2, "07");
    // Two references are dated 20/09/2017 and 03/09/2017. The date is bound both as the origin
    // number and as the issue date, and only 03/09 has a rate (3.199).
    for (const char* dia : {"2017-09-20", "2017-09-03"})
        base.execute(s("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, "
                       "num_serie_cdp, num_doc_origen, fec_emision) VALUES (6, ?, '201710', 2, '01', 'F001', ?, ?)"),
                     {Ruc, s(dia), s(dia)});
    // A payment-07 voucher opens with the rate of 03/09, 3.199, not the 3.251 of the issue date
    // 14/10.
    auto nota = abre(2);
    EXPECT_EQ(control<QLineEdit>(*nota, "TxtTipoCambio")->text(), s("3.199"));
    // Type 12 copies the same note rate into the definitive DUA's rate field, and the context
    // keeps its date as dd/MM/yyyy.
    elige(*nota, "12");
    EXPECT_EQ(control<QLineEdit>(*nota, "TxtTipoCambio1_0")->text(), s("3.199"));
    EXPECT_EQ(contexto.sFechaCambioNota, s("03/09/2017"));
}

// Before 01/05/2018, type 07 has no frame and saving it stores only the type, with no service row.
TEST_F(FrmTipoExpTest, ServiceExportsFollowTheRulesOfTheClock)
{
    comprobante(1, "01");
    fijaReloj(QDate(2018, 4, 30));
    {
        auto v = abre(1);
        elige(*v, "07");
        EXPECT_THAT(marcosVisibles(*v), IsEmpty());
        clic(*v, "cmdAceptar");
        EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), s("07"));
        EXPECT_EQ(cuenta("TMP_F0463EXPSER"), 0);
    }
    fijaReloj(QDate(2018, 5, 1));
    // The operation's total covers the amount paid.
    base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                                "num_destino, tip_moneda, mto_venta, mto_igv) VALUES (6, ?, '201710', 1, '2', '1', '2', "
                                "'1400.50', '0')"),
                 {Ruc});
    // The voucher is saved twice, with PRIMERO and then SEGUNDO. The single row found afterwards
    // holds SEGUNDO, so a second save replaces the service row instead of adding one.
    for (const char* nombre : {"PRIMERO", "SEGUNDO"}) {
        auto v = abre(1);
        elige(*v, "07");
        EXPECT_EQ(marcosVisibles(*v), QStringList{s("FrameExpoServ")});
        // The service currency is locked and the service rate field stays hidden.
        EXPECT_FALSE(control<QComboBox>(*v, "CboTipMoneda")->isEnabled());
        EXPECT_FALSE(control<QLineEdit>(*v, "txtTipoCambioSE")->isVisible());
        // The second page is made current before checkWindow, which must then return no lines.
        control<QTabWidget>(*v, "STbExporServ")->setCurrentIndex(1);
        EXPECT_EQ(checkWindow(*v).join(QLatin1Char('\n')).toStdString(), "");
        control<QComboBox>(*v, "CboDetSerExpo")->setCurrentIndex(0);
        auto* pais = control<QComboBox>(*v, "CboPais");
        pais->setCurrentIndex(pais->findText(s("US"), Qt::MatchStartsWith));
        texto(*v, "txtSujetoNoDom", nombre);
        auto* forma = control<QComboBox>(*v, "CboFormaPagoSE");
        forma->setCurrentIndex(forma->findText(s("001"), Qt::MatchStartsWith));
        texto(*v, "txtMontoPagadoSE", "1500.5");
        texto(*v, "MaskFec_Pago_SE", "05/10/2017");
        // The apostrophe in the operation number must come back unchanged in the stored row below.
        texto(*v, "txtNumOpeBancaria", "O'Brien-1");
        control<QComboBox>(*v, "CboBanco")->setCurrentIndex(0);
        clic(*v, "cmdAceptar");
        // A save that succeeds closes the window.
        EXPECT_FALSE(v->isVisible());
    }
    // Only one service row may exist after the two saves.
    const db::Recordset fila = base.query(s("SELECT * FROM TMP_F0463EXPSER"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.text(s("cod_tip_doc_d")), s("6"));
    EXPECT_EQ(fila.text(s("cod_formulario")), s("0463"));
    EXPECT_EQ(fila.text(s("per_declaracion")), s("201710"));
    EXPECT_EQ(fila.text(s("nom_nodom")), s("SEGUNDO"));
    EXPECT_EQ(fila.text(s("cod_det_serv")), s("01"));
    EXPECT_EQ(fila.text(s("cod_pais")), s("US"));
    EXPECT_EQ(fila.text(s("cod_forma_pag")), s("001"));
    // The 1500.5 typed in is stored as the currency value 1500.50.
    EXPECT_EQ(fila.value(s("mto_pagado")).value<Currency>(), Currency::parse(s("1500.50")).value());
    EXPECT_EQ(fila.text(s("num_operacion")), s("O'Brien-1"));
    EXPECT_EQ(fila.text(s("fec_pago")), s("05/10/2017"));
    // The row carries the fixture's Administrador user and the fixed clock's date, 01/05/2018, as
    // fec_act.
    EXPECT_EQ(fila.text(s("cod_usuario")), Administrador);
    EXPECT_EQ(fila.value(s("fec_act")).toDate(), QDate(2018, 5, 1));

    // Reopened, the stored service detail shows.
    auto v = abre(1);
    EXPECT_EQ(control<QLineEdit>(*v, "txtSujetoNoDom")->text(), s("SEGUNDO"));
    // On reopening, the stored amount is shown with two decimals.
    EXPECT_EQ(control<QLineEdit>(*v, "txtMontoPagadoSE")->text(), s("1500.50"));
    EXPECT_TRUE(control<QComboBox>(*v, "CboFormaPagoSE")->currentText().startsWith(s("001")));
    // Pending payment empties and locks the payment fields.
    auto* forma = control<QComboBox>(*v, "CboFormaPagoSE");
    const int pendiente = forma->findText(s("098"), Qt::MatchStartsWith);
    forma->setCurrentIndex(pendiente);
    // setCurrentIndex does not emit activated, because Qt emits that only for user choices. The
    // signal is emitted by hand so the window's payment-form handler runs.
    emit forma->activated(pendiente);
    EXPECT_EQ(control<QLineEdit>(*v, "txtMontoPagadoSE")->text(), QString());
    EXPECT_FALSE(control<QComboBox>(*v, "CboBanco")->isEnabled());
    // The empty date mask shows only its placeholders.
    EXPECT_EQ(control<QLineEdit>(*v, "MaskFec_Pago_SE")->displayText(), s("__/__/____"));
}

// Each RUC case saves a SWAP detail on its own voucher over a stored DUA detail, and checks that
// the row, the approval and the closing all follow.
TEST_F(FrmTipoExpTest, SwapDetailIsSavedWithTheRucCheckAndWithdrawsTheApproval)
{
    struct Caso {
        const char* ruc;
        int estado;
    };
    int correl = 0;
    // The case with estado 1 shows a Confirmación box before the saved box, and its row then
    // stores Est_Ruc_Swap 1. The case with estado 0 goes straight to the saved box.
    for (const Caso& caso : {Caso{"20100066604", 1}, Caso{"20100066603", 0}}) {
        SCOPED_TRACE(caso.ruc);
        comprobante(++correl, "01");
        // The DUA number and FOB stored beforehand let the check below confirm that a SWAP save
        // empties them.
        detalle(correl, s("Num_Dua = ?, Mto_Fob_Fact = ?"), {s("2352017000012"), s("10.00")});
        // The approval button is enabled and its flag set to 1, so the save can be seen
        // withdrawing both.
        control<QPushButton>(*declaracion, "CmdVistoBueno")->setEnabled(true);
        base.execute(s("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '1'"));
        auto v = abre(correl);
        responder.clear();
        elige(*v, "06");
        texto(*v, "TxtNro_Constancia", "12345678");
        control<QComboBox>(*v, "CboBancos")->setCurrentIndex(1);
        texto(*v, "MskFechaSWAP", "15/10/2017");
        texto(*v, "TxtCtdMetal", "250");
        control<QComboBox>(*v, "CboUnidMetal")->setCurrentIndex(0);
        texto(*v, "TxtNum_RUC_Resp", caso.ruc);
        clic(*v, "cmdAceptar");

        // A RUC that fails its check is kept when the user says so.
        ASSERT_EQ(responder.boxes().size(), caso.estado == 1 ? 2 : 1);
        if (caso.estado == 1) {
            EXPECT_EQ(responder.boxes()[0].title, s("Confirmación"));
        }
        EXPECT_EQ(responder.boxes().constLast().text, Grabado);
        EXPECT_EQ(responder.boxes().constLast().title, s("Detalle de la Exportación"));
        EXPECT_EQ(responder.boxes().constLast().icon, ui::Icon::Information);
        const db::Recordset fila = base.query(s("SELECT * FROM TMP_F0463EXPORTA WHERE Num_correl = ?"), {correl});
        EXPECT_EQ(fila.text(s("Tip_Exportacion")), s("06"));
        EXPECT_EQ(fila.text(s("Num_const_Swap")), s("12345678"));
        // The bank is stored as the first two characters of the chosen entry's text.
        EXPECT_EQ(fila.text(s("Cod_Banco_Swap")), control<QComboBox>(*v, "CboBancos")->itemText(1).left(2));
        EXPECT_EQ(fila.text(s("Fec_Ejec_Swap")), s("15/10/2017"));
        EXPECT_EQ(fila.text(s("Ctd_Metal_Swap")), s("250"));
        EXPECT_EQ(fila.text(s("Num_Ruc_Swap")), s(caso.ruc));
        EXPECT_EQ(fila.value(s("Est_Ruc_Swap")).toInt(), caso.estado);
        // Every DUA-side column is emptied, including the ones the SWAP frame never shows.
        for (const char* vacio : {"Num_Dua", "Mto_Fob_Fact", "Mto_Fob_Parte", "Num_dua_def", "Tip_Cambio"})
            EXPECT_EQ(fila.text(s(vacio)), QString()) << vacio;
        EXPECT_EQ(fila.value(s("Est_Ruc_Oper")).toInt(), 0);
        // The save sets Ind_VistoBueno to 0 for 201710 and disables CmdVistoBueno on the
        // declaration window.
        EXPECT_EQ(base.scalar(s("SELECT Ind_VistoBueno FROM TMP_RESUMEN1 WHERE Periodo = '201710'")).toString(), s("0"));
        EXPECT_FALSE(control<QPushButton>(*declaracion, "CmdVistoBueno")->isEnabled());
        EXPECT_FALSE(v->isVisible());
    }
    // Reopened, the SWAP detail shows in its frame.
    auto v = abre(2);
    EXPECT_EQ(marcosVisibles(*v), QStringList{s("FrameSWAP")});
    EXPECT_EQ(control<QLineEdit>(*v, "TxtNum_RUC_Resp")->text(), s("20100066603"));
    EXPECT_EQ(control<QLineEdit>(*v, "MskFechaSWAP")->displayText(), s("15/10/2017"));
    // The bank list is positioned back on entry 1 from the stored two-character code.
    EXPECT_EQ(control<QComboBox>(*v, "CboBancos")->currentIndex(), 1);
}

// Two DUAs are registered. Row 1 of the list turns out to be 2352017000045, the one registered
// first, as the stored number shows.
TEST_F(FrmTipoExpTest, DuaDetailIsZeroFilledFormattedAndShownAgain)
{
    tasa("2017-10-14", "3.251");
    dua("2352017000045");
    dua("1182017000007");
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "03");
    auto* lista = control<QListWidget>(*v, "LstDUA");
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(1);
    // setCurrentRow does not count as a click, so the click handler is called directly to fill in
    // the DUA's fields.
    v->LstDUA_Click();
    EXPECT_EQ(control<QLineEdit>(*v, "TxtAnho")->text(), s("2017"));
    // Customs 235, year 2017 and correlative 45 are stored as 235 + 2017 + 000045 = 2352017000045,
    // with the correlative zero-filled to six digits.
    texto(*v, "TxtCorrelativo", "45");
    texto(*v, "TxtMto_FOB_Fact_Dolares", "1234.5");
    texto(*v, "TxtMto_FOB_Fact_Partes", "1000");
    // 3,251.00 is 1000 × 3.251, the part amount times the rate, not 1234.5 × 3.251.
    EXPECT_EQ(control<QLineEdit>(*v, "TxtMto_FOB_Fact_Soles")->text(), s("3,251.00"));
    clic(*v, "cmdAceptar");

    const db::Recordset fila = base.query(s("SELECT * FROM TMP_F0463EXPORTA WHERE Num_correl = 1"));
    EXPECT_EQ(fila.text(s("Num_Dua")), s("2352017000045"));
    // Amounts are stored with two decimals: 1234.5 becomes 1234.50 and 1000 becomes 1000.00.
    EXPECT_EQ(fila.text(s("Mto_Fob_Fact")), s("1234.50"));
    EXPECT_EQ(fila.text(s("Mto_Fob_Parte")), s("1000.00"));
    EXPECT_EQ(fila.text(s("Tip_Cambio")), s("3.251"));
    // A plain DUA type leaves the SWAP constancy column empty.
    EXPECT_EQ(fila.text(s("Num_const_Swap")), QString());

    auto otra = abre(1);
    EXPECT_EQ(otra->TipoElegido(), s("03"));
    // Reopening selects the stored DUA's row again and shows its correlative zero-filled as
    // 000045.
    EXPECT_EQ(control<QListWidget>(*otra, "LstDUA")->currentRow(), 1);
    EXPECT_EQ(control<QLineEdit>(*otra, "TxtCorrelativo")->text(), s("000045"));
    EXPECT_EQ(control<QLineEdit>(*otra, "TxtMto_FOB_Fact_Partes")->text(), s("1000.00"));
    EXPECT_EQ(control<QLineEdit>(*otra, "TxtMto_FOB_Fact_Soles")->text(), s("3,251.00"));
    EXPECT_EQ(marcosVisibles(*otra), QStringList{s("FrameDUA")});

    // A note's detail saved on the notes' entry keeps its customs office.
    comprobante(2, "07");
    // A payment-07 voucher's stored detail carries Num_const_Swap 'DUA' and the number
    // 1182016000321. The window selects row 0 and splits that number into customs 118, year 2016
    // and correlative 000321.
    detalle(2, s("Tip_Exportacion = '01', Num_Dua = '1182016000321', Num_const_Swap = 'DUA'"), {});
    auto nota = abre(2);
    EXPECT_EQ(control<QListWidget>(*nota, "LstDUA")->currentRow(), 0);
    EXPECT_TRUE(control<QComboBox>(*nota, "CboAduanas_2")->currentText().startsWith(s("118")));
    EXPECT_EQ(control<QLineEdit>(*nota, "TxtAnho")->text(), s("2016"));
    EXPECT_EQ(control<QLineEdit>(*nota, "TxtCorrelativo")->text(), s("000321"));
}

// A DUA chosen by the keyboard fills its customs office, year and
// correlative as a click on it does.
TEST_F(FrmTipoExpTest, ADuaChosenByTheKeyboardIsFilledInAsByAClick)
{
    tasa("2017-10-14", "3.251");
    dua("2352017000045");
    dua("1182017000007");
    comprobante(1, "01");
    // The lambda returns the customs, year and correlative fields in that order, the three a DUA
    // choice fills.
    const auto detalleDua = [](FrmTipoExp& v) {
        return QStringList{control<QLineEdit>(v, "TxtAduana")->text(), control<QLineEdit>(v, "TxtAnho")->text(),
                           control<QLineEdit>(v, "TxtCorrelativo")->text()};
    };
    enum class Como { Click, Down, Home, Space };
    const struct {
        Como como;
        int desde;
        int elegida;
        const char* what;
    } casos[] = {{Como::Click, 0, 1, "a click"},
                 {Como::Down, 0, 1, "Down"},
                 {Como::Home, 1, 0, "Home"},
                 {Como::Space, -1, 0, "Space on the line the caret stands on"}};
    // For each case, a first window chosen by a click gives the expected fields. A second window,
    // with the fields cleared, must reach the same fields by the case's key or mouse action.
    for (const auto& [como, desde, elegida, what] : casos) {
        auto porClic = abre(1);
        elige(*porClic, "03");
        auto* lista = control<QListWidget>(*porClic, "LstDUA");
        ASSERT_EQ(lista->count(), 2);
        lista->setCurrentRow(elegida);
        porClic->LstDUA_Click();
        const QStringList esperado = detalleDua(*porClic);
        ASSERT_EQ(esperado.size(), 3);
        // A non-empty customs field shows that the click path really filled the fields, so the
        // comparison below is not between two empty lists.
        ASSERT_FALSE(esperado.at(0).isEmpty()) << what;

        auto v = abre(1);
        elige(*v, "03");
        lista = control<QListWidget>(*v, "LstDUA");
        lista->setFocus();
        // qMax keeps row 0 current for -1, and clearing the selection leaves the caret there with
        // nothing chosen, so Space must choose it.
        lista->setCurrentRow(qMax(desde, 0));
        if (desde < 0)
            lista->clearSelection();
        // The fields are cleared so that only the action below can fill them.
        for (const char* campo : {"TxtAduana", "TxtAnho", "TxtCorrelativo"})
            control<QLineEdit>(*v, campo)->clear();
        switch (como) {
        case Como::Click:
            // Mouse events go to the list's viewport, at the center of the target item's
            // rectangle.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(elegida)).center());
            break;
        case Como::Down: QTest::keyClick(lista, Qt::Key_Down); break;
        case Como::Home: QTest::keyClick(lista, Qt::Key_Home); break;
        case Como::Space: QTest::keyClick(lista, Qt::Key_Space); break;
        }
        EXPECT_EQ(lista->currentRow(), elegida) << what;
        EXPECT_EQ(detalleDua(*v), esperado) << what;
    }
}

// Voucher 1 has no lodged tourists and voucher 2 has two (P100 and P200). Lodging exits and
// deletions are checked on each, and then a change of type drops the lodging rows.
TEST_F(FrmTipoExpTest, LodgingTypeDependsOnItsTouristsAndOtherTypesDropThem)
{
    comprobante(1, "01");
    comprobante(2, "01");
    hospedado(2, "P100");
    hospedado(2, "P200");
    {
        auto v = abre(1);
        responder.clear();
        elige(*v, "08");
        clic(*v, "CmdSalirH");
        EXPECT_THAT(responder.boxes(), IsEmpty());
        // With no tourists, CmdSalirH closes without a box and stores no type.
        EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), QString());
        EXPECT_FALSE(v->isVisible());
    }
    {
        auto v = abre(2);
        // The count label is filled from the stored tourists as soon as the window opens, before
        // any type is chosen.
        EXPECT_EQ(control<QLabel>(*v, "LblCuenta_Hosp")->text(), s("Cantidad de registros: 2"));
        elige(*v, "08");
        EXPECT_EQ(checkWindow(*v).join(QLatin1Char('\n')).toStdString(), "");
        clic(*v, "CmdSalirH");
        EXPECT_EQ(exporta(2, "Tip_Exportacion").toString(), s("08"));
    }
    {
        // One tourist deleted from the list, after the question.
        auto v = abre(2);
        elige(*v, "08");
        responder.clear();
        // The deletion asks first, and Yes is queued as the answer.
        responder.nextAnswer(ui::Answer::Yes);
        clic(*v, "CmdEliminaHosp");
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, s("Eliminar Registro"));
        // Only one of the two lodging rows is gone, and the label follows it.
        EXPECT_EQ(cuenta("TMP_F0463HOSPEDAJE"), 1);
        EXPECT_EQ(control<QLabel>(*v, "LblCuenta_Hosp")->text(), s("Cantidad de registros: 1"));
    }
    auto v = abre(2);
    responder.clear();
    elige(*v, "09");
    clic(*v, "cmdAceptar");
    // Choosing 09 and accepting shows only the saved box, removes every lodging row of the voucher
    // and stores 09.
    EXPECT_EQ(textos(), QStringList{Grabado});
    EXPECT_EQ(cuenta("TMP_F0463HOSPEDAJE"), 0);
    EXPECT_EQ(exporta(2, "Tip_Exportacion").toString(), s("09"));
}

// With no lodged tourists, modify and delete only show a Mensaje box each and leave the window
// open.
TEST_F(FrmTipoExpTest, LodgingButtonsWithAnEmptyListOnlySaySo)
{
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "08");
    responder.clear();
    clic(*v, "CmdModificaHosp");
    clic(*v, "CmdEliminaHosp");
    EXPECT_EQ(textos(), (QStringList{s("No existen registros para modificar"), s("No existen registros para eliminar")}));
    EXPECT_EQ(responder.boxes()[0].title, s("Mensaje"));
    // The delete button still records ELIMINA as the action in the context even though nothing was
    // deleted, and the new button then records NUEVO.
    EXPECT_EQ(contexto.sAccion, s("ELIMINA"));
    clic(*v, "CmdNuevaHosp");
    EXPECT_EQ(contexto.sAccion, s("NUEVO"));
    EXPECT_TRUE(v->isVisible());
}

// The tourist button of type 13 refuses while the invoice has no tourists. Once two exist, it
// shows FrameRT, grows the window and fills its grid.
TEST_F(FrmTipoExpTest, TouristListShowsOnlyWhenTheInvoiceHasTourists)
{
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "13");
    responder.clear();
    clic(*v, "cmdVerRT");
    EXPECT_EQ(textos(), QStringList{s("Usted no cuenta con exportaciones asignadas a esta factura. Verifique que haya "
                                      "registrado la Información de Turistas")});
    EXPECT_FALSE(control<QGroupBox>(*v, "FrameRT")->isVisible());

    turista(1, "T1");
    turista(1, "T2");
    responder.clear();
    clic(*v, "cmdVerRT");
    EXPECT_THAT(responder.boxes(), IsEmpty());
    EXPECT_EQ(marcosVisibles(*v), (QStringList{s("FramePaq"), s("FrameRT")}));
    // 7000/6100 is the height of type 13 with the tourist list open. The second option returns to
    // 4400, the plain type-13 height from the layout test.
    EXPECT_EQ(v->Alto(), 7000);
    EXPECT_EQ(v->ArribaBotones(), 6100);
    EXPECT_EQ(control<QTableView>(*v, "GrdRT")->model()->rowCount(), 2);
    EXPECT_EQ(showAndCheckWindow(*v).join(QLatin1Char('\n')).toStdString(), "");
    // "NO" hides the list again and shrinks the window.
    control<QRadioButton>(*v, "optPagaTotalidad_1")->click();
    EXPECT_EQ(marcosVisibles(*v), QStringList{s("FramePaq")});
    EXPECT_EQ(v->Alto(), 4400);
    // The second option also disables cmdVerRT, so the list cannot be reopened without paying in
    // full.
    EXPECT_FALSE(control<QPushButton>(*v, "cmdVerRT")->isEnabled());
}

// The stored rate is 3.100 and no rate is registered for the issue date. Focusing the type list
// must say that the rate changed.
TEST_F(FrmTipoExpTest, RateIsLookedUpAgainOnSavingAndAChangedRateIsNoticed)
{
    comprobante(1, "01");
    detalle(1, s("Tip_Exportacion = '01', Tip_Cambio = '3.100'"), {});
    auto v = abre(1);
    // The rate stored differs from the one of today (none).
    responder.clear();
    // The focus handler is called directly, so the rate comparison runs without moving real focus.
    v->CboExportaciones_GotFocus();
    EXPECT_EQ(textos(), QStringList{s("El tipo de cambio ha sido modificado. Se actualizará el Tipo de Cambio para la "
                                      "presente información")});
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Information);

    tasa("2017-10-14", "3.251");
    dua("2352017000045");
    // With 3.251 registered and a DUA chosen, saving stores the rate looked up again, replacing
    // the stored 3.100.
    v = abre(1);
    control<QListWidget>(*v, "LstDUA")->setCurrentRow(0);
    v->LstDUA_Click();
    texto(*v, "TxtMto_FOB_Fact_Dolares", "10");
    clic(*v, "cmdAceptar");
    EXPECT_EQ(exporta(1, "Tip_Cambio").toString(), s("3.251"));

    // A code outside the known types keeps the type and no detail.
    param(QStringLiteral("507"), QStringLiteral("14"), s("NUEVO TIPO"));
    // A DUA number and FOB are stored beforehand so that saving type 14 can be seen clearing them.
    detalle(1, s("Num_Dua = '2352017000001', Mto_Fob_Fact = '5.00'"), {});
    auto otra = abre(1);
    // Code 14 can be chosen only because param added it just above. It gets no frame, and saving
    // stores the type alone with the DUA number and rate emptied.
    elige(*otra, "14");
    clic(*otra, "cmdAceptar");
    EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), s("14"));
    EXPECT_EQ(exporta(1, "Num_Dua").toString(), QString());
    EXPECT_EQ(exporta(1, "Tip_Cambio").toString(), QString());
}

// Voucher 1 is an invoice with tourist T1, and tourist T3 belongs to correlative 3. The sale at
// correlative 9 (F001-00000077) is marked as a package so it can serve as a reference invoice.
TEST_F(FrmTipoExpTest, PackageInvoicesAndNotesWriteTheirPackageRow)
{
    comprobante(1, "01");
    comprobante(2, "07");
    turista(1, "T1");
    turista(3, "T3");
    base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_pago, num_serie_cdp, "
                                "num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl) VALUES (6, ?, "
                                "'201710', '3', '01', 'F001', '00000077', '2017-10-20', '02', '6', '20500000001', 9)"),
                 {Ruc});
    paquete(9, "SI");
    {
        auto v = abre(1);
        elige(*v, "13");
        // The second paid-in-full option unlocks the reference series and locks the package count.
        control<QRadioButton>(*v, "optPagaTotalidad_1")->click();
        EXPECT_TRUE(control<QLineEdit>(*v, "txtNumSerie")->isEnabled());
        EXPECT_FALSE(control<QLineEdit>(*v, "TxtCtdPaq")->isEnabled());
        texto(*v, "txtNumSerie", "F001");
        texto(*v, "txtNumDoc", "00000077");
        texto(*v, "txtNumOperacionBancaria", "OP-1");
        texto(*v, "txtMontoPagado", "800");
        // Entry 1 of the payment-form list is stored as code 001.
        control<QComboBox>(*v, "cboFormaPago")->setCurrentIndex(1);
        clic(*v, "cmdAceptar");
        EXPECT_FALSE(v->isVisible());
    }
    const db::Recordset fila = base.query(s("SELECT * FROM TMP_F0463PAQTURIST WHERE num_correl = 1"));
    ASSERT_EQ(fila.recordCount(), 1);
    // Not paid in full is stored as val_factura_paq NO with a 01 reference and a null package
    // count. The export row gets Mto_Fob_Fact 0.
    EXPECT_EQ(fila.text(s("val_factura_paq")), s("NO"));
    EXPECT_EQ(fila.text(s("cod_tip_doc_ref")), s("01"));
    EXPECT_EQ(fila.text(s("num_serie_ref")), s("F001"));
    EXPECT_EQ(fila.text(s("num_doc_ref")), s("00000077"));
    EXPECT_TRUE(fila.value(s("cnt_paq_vendido")).isNull());
    EXPECT_EQ(fila.value(s("mto_pagado_cdp")).value<Currency>(), Currency::fromInt(800));
    EXPECT_EQ(fila.text(s("cod_forma_pag")), s("001"));
    EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), s("13"));
    EXPECT_EQ(exporta(1, "Mto_Fob_Fact").toString(), s("0"));
    // Only the invoice's own tourists go.
    EXPECT_EQ(base.scalar(s("SELECT group_concat(num_id_turista) FROM TMP_F0463TURISTA")).toString(), s("T3"));

    {
        // On a payment-07 voucher, type 13 shows no frame and keeps the base 2010 height.
        // Accepting still writes a package row that holds only the key, user and date columns.
        auto v = abre(2);
        elige(*v, "13");
        EXPECT_THAT(marcosVisibles(*v), IsEmpty());
        EXPECT_EQ(v->Alto(), 2010);
        clic(*v, "cmdAceptar");
    }
    const db::Recordset nota = base.query(s("SELECT * FROM TMP_F0463PAQTURIST WHERE num_correl = 2"));
    ASSERT_EQ(nota.recordCount(), 1);
    EXPECT_EQ(nota.text(s("num_doc_id_d")), Ruc);
    EXPECT_EQ(nota.text(s("per_cdp")), s("201710"));
    EXPECT_EQ(nota.text(s("cod_usuario")), Administrador);
    // No clock is fixed here, and the row's fec_act is 20/11/2017.
    EXPECT_EQ(nota.value(s("fec_act")).toDate(), QDate(2017, 11, 20));
    for (const char* vacio : {"val_factura_paq", "num_serie_ref", "mto_pagado_cdp", "cod_forma_pag", "cnt_paq_vendido"})
        EXPECT_TRUE(nota.value(s(vacio)).isNull()) << vacio;
}

// A voucher is stored as type 13 with a package row, one tourist and totals (3 sold, 250, 1 not
// exported). Moving it to 01 first asks whether to delete them.
TEST_F(FrmTipoExpTest, LeavingAPaidInFullPackageAsksFirst)
{
    comprobante(1, "01");
    detalle(1, s("Tip_Exportacion = '13'"), {});
    paquete(1, "SI");
    turista(1, "T1");
    base.execute(s("UPDATE TMP_F0463PAQTURIST SET cnt_paq_vendido = 3, mto_cons_exp = 250, cnt_noexporta = 1"));
    tasa("2017-10-14", "3.251");

    auto v = abre(1);
    EXPECT_EQ(control<QLineEdit>(*v, "TxtCtdPaq")->text(), s("3"));
    responder.clear();
    responder.nextAnswer(ui::Answer::No);
    // Answering No undoes the change: the type stays 13, FramePaq stays shown and both related
    // tables keep their row.
    elige(*v, "01");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text,
              s("La factura seleccionada está siendo referenciada por otras FPP o tiene información de turistas, de "
                "confirmarse se eliminará la información relacionada ¿Desea Continuar? (SI/NO)."));
    EXPECT_EQ(responder.boxes()[0].title, s("Eliminar Registro"));
    EXPECT_EQ(responder.boxes()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(v->TipoElegido(), s("13"));
    EXPECT_EQ(marcosVisibles(*v), QStringList{s("FramePaq")});
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 1);
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 1);

    // Saved again as paid in full, the stored totals stay.
    clic(*v, "cmdAceptar");
    const db::Recordset fila = base.query(s("SELECT * FROM TMP_F0463PAQTURIST"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.value(s("mto_cons_exp")).value<Currency>(), Currency::fromInt(250));
    EXPECT_EQ(fila.value(s("cnt_noexporta")).toInt(), 1);
    EXPECT_EQ(fila.value(s("cnt_paq_vendido")).toInt(), 3);
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 1);

    // Yes takes the package and its tourists away; "&Salir" then reloads the list.
    auto otra = abre(1);
    // Yes deletes the package and tourist rows and clears the stored type at once, before any
    // accept.
    responder.nextAnswer(ui::Answer::Yes);
    elige(*otra, "01");
    EXPECT_EQ(otra->TipoElegido(), s("01"));
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 0);
    EXPECT_EQ(cuenta("TMP_F0463TURISTA"), 0);
    EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), QString());
    // Leaving with cmdSalir refreshes the declaration's list, whose Celda_Exporta(13) then reads
    // empty.
    clic(*otra, "cmdSalir");
    EXPECT_EQ(declaracion->Celda_Exporta(13).toString(), QString());
}

// A voucher is stored as 07 with a lodging row, a package row and a service row. A trigger makes
// any update of TMP_F0463EXPORTA abort, so the save of 09 fails partway through.
TEST_F(FrmTipoExpTest, FailedSaveLeavesEveryWorkTableAsItWasAndTheWindowOpen)
{
    comprobante(1, "01");
    detalle(1, s("Tip_Exportacion = '07'"), {});
    hospedado(1, "P1");
    paquete(1, "NO");
    base.execute(s("INSERT INTO TMP_F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl, "
                   "cod_tip_doc_d, nom_nodom) VALUES (?, '201710', '0463', '201710', 1, 6, 'X')"),
                 {Ruc});
    fijaReloj(QDate(2018, 6, 1));
    // RAISE(ABORT) inside a BEFORE UPDATE trigger makes the SQLite update statement fail with the
    // message 'rechazado'.
    base.execute(s("CREATE TRIGGER falla BEFORE UPDATE ON TMP_F0463EXPORTA BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));

    auto v = abre(1);
    responder.clear();
    elige(*v, "09");
    clic(*v, "cmdAceptar");
    // The failure shows some box but never the saved one, and the window stays open.
    EXPECT_FALSE(textos().contains(Grabado));
    EXPECT_FALSE(responder.boxes().isEmpty());
    EXPECT_TRUE(v->isVisible());
    // The type, the three related rows and the approval flag all keep their earlier values, so the
    // steps done before the failing update were undone too.
    EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), s("07"));
    EXPECT_EQ(cuenta("TMP_F0463EXPSER"), 1);
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 1);
    EXPECT_EQ(cuenta("TMP_F0463HOSPEDAJE"), 1);
    EXPECT_EQ(base.scalar(s("SELECT Ind_VistoBueno FROM TMP_RESUMEN1")).toString(), s("1"));
    // EnTransaccion must be false after the failure, so the window does not leave its transaction
    // open.
    EXPECT_FALSE(contexto.EnTransaccion);

    // Once the database takes it, the voucher moved from 07 to 09 loses its service row.
    base.execute(s("DROP TRIGGER falla"));
    // With the trigger dropped, the same accept succeeds and removes the service, package and
    // lodging rows, since 09 uses none of them.
    clic(*v, "cmdAceptar");
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), s("09"));
    EXPECT_EQ(cuenta("TMP_F0463EXPSER"), 0);
    EXPECT_EQ(cuenta("TMP_F0463PAQTURIST"), 0);
    EXPECT_EQ(cuenta("TMP_F0463HOSPEDAJE"), 0);
}

// The rate 3.5 is shown with three decimals as 3.500 but stored as 3.5, exactly as registered.
TEST_F(FrmTipoExpTest, TemporaryToDefinitiveDetailIsSavedAndShownAgain)
{
    tasa("2017-10-14", "3.5");
    comprobante(1, "01");
    {
        auto v = abre(1);
        elige(*v, "12");
        EXPECT_EQ(control<QLineEdit>(*v, "TxtTipoCambio1_0")->text(), s("3.500"));
        for (int i = 0; i < 2; ++i) {
            auto* aduanas = control<QComboBox>(*v, i == 0 ? "CboAduanas_0" : "CboAduanas_1");
            aduanas->setCurrentIndex(aduanas->findText(s(i == 0 ? "235" : "118"), Qt::MatchStartsWith));
        }
        texto(*v, "TxtAnho1_0", "2017");
        // Correlative 9 becomes 000009, so the definitive DUA is 235 + 2017 + 000009 =
        // 2352017000009 and the temporary one is 118 + 2016 + 123456.
        texto(*v, "TxtCorrelativo1_0", "9");
        texto(*v, "TxtAnho1_1", "2016");
        texto(*v, "TxtCorrelativo1_1", "123456");
        texto(*v, "TxtMto_FOB_Fact_Dolares1_0", "100");
        // 100 dollars × 3.5 gives 350.00 soles in the definitive DUA's field.
        EXPECT_EQ(control<QLineEdit>(*v, "TxtMto_FOB_Fact_Soles1_0")->text(), s("350.00"));
        texto(*v, "mskFecha_Emb1", "01/10/2017");
        texto(*v, "mskFecha_Reg_0", "03/10/2017");
        texto(*v, "mskFecha_Reg_1", "02/10/2017");
        clic(*v, "cmdAceptar");
    }
    const db::Recordset fila = base.query(s("SELECT * FROM TMP_F0463EXPORTA WHERE Num_correl = 1"));
    EXPECT_EQ(fila.text(s("Num_dua_def")), s("2352017000009"));
    EXPECT_EQ(fila.text(s("Num_dua_tem")), s("1182016123456"));
    EXPECT_EQ(fila.text(s("Mto_Fob_fact_def")), s("100.00"));
    EXPECT_EQ(fila.text(s("fec_embarque_def")), s("01/10/2017"));
    EXPECT_EQ(fila.text(s("fec_regulariz_def")), s("03/10/2017"));
    EXPECT_EQ(fila.text(s("fec_regulariz_tem")), s("02/10/2017"));
    EXPECT_EQ(fila.text(s("Tip_Cambio")), s("3.5"));

    // Reopening shows FrameTemDef with both customs offices, the zero-filled correlative, the
    // shipping date and the soles amount back in place.
    auto v = abre(1);
    EXPECT_EQ(marcosVisibles(*v), QStringList{s("FrameTemDef")});
    EXPECT_TRUE(control<QComboBox>(*v, "CboAduanas_1")->currentText().startsWith(s("118")));
    EXPECT_EQ(control<QLineEdit>(*v, "TxtCorrelativo1_0")->text(), s("000009"));
    EXPECT_EQ(control<QLineEdit>(*v, "mskFecha_Emb1")->displayText(), s("01/10/2017"));
    EXPECT_EQ(control<QLineEdit>(*v, "TxtMto_FOB_Fact_Soles1_0")->text(), s("350.00"));
}

TEST_F(FrmTipoExpTest, TheDeclarationWindowOpensItOnTheCurrentExportRow)
{
    comprobante(1, "01");
    comprobante(2, "01");
    declaracion->Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
    auto* grilla = control<QTableView>(*declaracion, "GrdRegistroV");
    // The row whose column 6 holds 2 is selected, so the window must open on voucher 2 and not on
    // the first row.
    for (int fila = 0; fila < grilla->model()->rowCount(); ++fila)
        if (grilla->model()->index(fila, 6).data().toInt() == 2)
            grilla->selectRow(fila);
    // The handler drives the modal dialog: it chooses 10, accepts, and returns the dialog's own
    // result as the modal's result.
    responder.onNextModal([this](QDialog& dialogo) {
        auto& v = static_cast<FrmTipoExp&>(dialogo);
        elige(v, "10");
        clic(v, "cmdAceptar");
        return dialogo.result();
    });
    declaracion->Abre_TipoExp();
    EXPECT_EQ(responder.modalForms(), QStringList{s("FrmTipoExp")});
    // Opening from the declaration sets the action to MODIFICA, and only voucher 2 gets type 10.
    EXPECT_EQ(contexto.sAccion, s("MODIFICA"));
    EXPECT_EQ(exporta(2, "Tip_Exportacion").toString(), s("10"));
    EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), QString());
}

// CmdNuevaHosp opens FrmHospedaje as a modal window. The handler fills in a stay for P200 and
// accepts it, and the count label then reads 2.
TEST_F(FrmTipoExpTest, LodgingButtonsOpenTheLodgedTouristWindow)
{
    comprobante(1, "01");
    hospedado(1, "P100");
    auto v = abre(1);
    elige(*v, "08");
    responder.clear();
    responder.onNextModal([](QDialog& ventana) {
        EXPECT_EQ(ventana.windowTitle(), s("Detalle de Establecimientos de hospedaje"));
        control<QRadioButton>(ventana, "OptAgencia_0")->click();
        control<QLineEdit>(ventana, "TxtNumPasaporte")->setText(s("P200"));
        control<QLineEdit>(ventana, "TxtApePat")->setText(s("ROSS"));
        control<QLineEdit>(ventana, "txtPriNom")->setText(s("ANA"));
        for (const char* nombre : {"CboPaisEmi", "CboPaisRes"}) {
            auto* paises = control<QComboBox>(ventana, nombre);
            paises->setCurrentIndex(paises->findText(s("US"), Qt::MatchStartsWith));
        }
        control<QLineEdit>(ventana, "MskFecIngPais")->setText(s("01/10/2017"));
        control<QLineEdit>(ventana, "MskFecIng")->setText(s("02/10/2017"));
        control<QLineEdit>(ventana, "MskFecSal")->setText(s("05/10/2017"));
        QTest::mouseClick(control<QPushButton>(ventana, "cmdAceptar"), Qt::LeftButton);
        // The handler returns Rejected, yet the saved box and the count of 2 show that the stay
        // was written from inside the lodging window.
        return int(QDialog::Rejected);
    });
    clic(*v, "CmdNuevaHosp");
    EXPECT_EQ(responder.modalForms(), QStringList{s("FrmHospedaje")});
    EXPECT_EQ(textos(), QStringList{Grabado});
    EXPECT_EQ(control<QLabel>(*v, "LblCuenta_Hosp")->text(), s("Cantidad de registros: 2"));

    // The change opens on the list's current stay.
    auto* grilla = control<QTableView>(*v, "GrdHospedaje");
    // Row 1 holds P200, the stay just added, and the modify button must open on it with its
    // passport locked.
    grilla->selectRow(1);
    responder.onNextModal([](QDialog& ventana) {
        EXPECT_EQ(control<QLineEdit>(ventana, "TxtNumPasaporte")->text(), s("P200"));
        EXPECT_FALSE(control<QLineEdit>(ventana, "TxtNumPasaporte")->isEnabled());
        return int(QDialog::Rejected);
    });
    clic(*v, "CmdModificaHosp");
    // The modify button opened a second modal window.
    EXPECT_EQ(responder.modalForms().size(), 2);
}

// Type 01 with no DUA registered is refused on accept, with that message. The text is given
// exactly, trailing space included.
TEST_F(FrmTipoExpTest, AcceptRunsTheChecksOfTheType)
{
    tasa("2017-10-14", "3.251");
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "01");
    responder.clear();
    clic(*v, "cmdAceptar");
    EXPECT_EQ(textos(), QStringList{s("No existen DUAS para relacionarlo con el Comprobante de Venta Externa ")});
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(exporta(1, "Tip_Exportacion").toString(), QString());
}

// A check that names a field of the other page shows that page with the
// field ready to take what the user types.
TEST_F(FrmTipoExpTest, ACheckOnAFieldOfTheHiddenPageShowsItsPage)
{
    comprobante(1, "01");
    fijaReloj(QDate(2018, 5, 1));
    auto v = abre(1);
    // The window is shown active so that hasFocus can become true for CboFormaPagoSE.
    showActive(*v);
    elige(*v, "07");
    auto* paginas = control<QTabWidget>(*v, "STbExporServ");
    ASSERT_EQ(paginas->currentIndex(), 0);
    control<QComboBox>(*v, "CboDetSerExpo")->setCurrentIndex(0);
    auto* pais = control<QComboBox>(*v, "CboPais");
    pais->setCurrentIndex(pais->findText(s("US"), Qt::MatchStartsWith));
    texto(*v, "txtSujetoNoDom", "PRIMERO");
    responder.clear();
    clic(*v, "cmdAceptar");
    // Events are run once so that a focus move the window posts takes effect before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(textos(), QStringList{s("El campo Forma de pago es obligatorio")});
    // The payment-form check switches to page 1 and focuses the field the message names.
    EXPECT_EQ(paginas->currentIndex(), 1);
    EXPECT_TRUE(control<QComboBox>(*v, "CboFormaPagoSE")->hasFocus());
}

TEST_F(FrmTipoExpTest, ReferenceInvoiceIsFilledAndCheckedWhenLeft)
{
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "13");
    control<QRadioButton>(*v, "optPagaTotalidad_1")->click();
    auto* serie = control<QLineEdit>(*v, "txtNumSerie");
    auto* numero = control<QLineEdit>(*v, "txtNumDoc");
    // The focus events are sent by hand so that the window's enter and leave handlers run without
    // real focus changes.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(serie, &entra);
    serie->setText(s("7"));
    QApplication::sendEvent(serie, &sale);
    // The series 7 is zero-filled to four characters when focus leaves it.
    EXPECT_EQ(serie->text(), s("0007"));
    responder.clear();
    QApplication::sendEvent(numero, &entra);
    numero->setText(s("77"));
    QApplication::sendEvent(numero, &sale);
    // 77 matches no sale marked as a reference invoice in this test. Leaving the number shows the
    // refusal and clears both the series and the number.
    EXPECT_EQ(textos(), QStringList{s("El número de Factura que se está consignando no ha sido registrado como Factura de "
                                      "Referencia. No se permitirá continuar con el registro.")});
    EXPECT_EQ(serie->text(), QString());
    EXPECT_EQ(numero->text(), QString());
}

TEST_F(FrmTipoExpTest, ServiceCurrencyIsTheVouchersOwn)
{
    // The list shows the currency by name; the window chooses it by its code.
    param(QStringLiteral("313"), QStringLiteral("1"), s("SOLES"));
    // With entries 1 and 9 added to the list, the selected entry must still be the one whose text
    // starts with 2.
    param(QStringLiteral("313"), QStringLiteral("9"), s("OTRAS"));
    fijaReloj(QDate(2018, 5, 1));
    comprobante(1, "01");
    auto v = abre(1);
    elige(*v, "07");
    EXPECT_TRUE(control<QComboBox>(*v, "CboTipMoneda")->currentText().startsWith(s("2")));
}

// Chosen by the keyboard from the open list, a type whose rate is missing
// says so once, whichever comes first after its box: the window's
// activation or the program going on; and also while a screen reader
// listens, which hands Enter back after the list has closed with it.
TEST_F(FrmTipoExpTest, TheMissingRateOfATypeChosenByTheKeyboardIsSaidOnce)
{
    // The four cases cross the two orders that ActivatingResponder can give the window's
    // activation with whether a ListeningReader is present.
    const struct {
        GiveBack orden;
        bool lector;
    } casos[] = {{GiveBack::AfterTheProgramGoesOn, false},
                 {GiveBack::BeforeTheProgramGoesOn, false},
                 {GiveBack::AfterTheProgramGoesOn, true},
                 {GiveBack::BeforeTheProgramGoesOn, true}};
    int correl = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.orden == GiveBack::AfterTheProgramGoesOn ? "activation after" : "activation before")
                     + (caso.lector ? ", reader listening" : ""));
        comprobante(++correl, "01");
        auto v = abre(correl);
        showActive(*v);
        // This responder replaces the default one for this case. Its boxes are the only ones
        // counted below.
        ActivatingResponder respuestas(RecordingResponder::BoxCheck::Unchecked, caso.orden);
        auto* tipos = control<QComboBox>(*v, "CboExportaciones");
        tipos->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        respuestas.clear();
        // Alt+Down opens a QComboBox's popup list, where the choice is then made with Enter.
        QTest::keyClick(tipos, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(tipos->view()->isVisible());
        int fila = 0;
        // The loop finds the first entry starting with 01. If none existed, fila would equal the
        // count and the index set below would be invalid.
        while (fila < tipos->count() && !tipos->itemText(fila).startsWith(s("01")))
            ++fila;
        tipos->view()->setCurrentIndex(tipos->model()->index(fila, 0));
        if (caso.lector) {
            ListeningReader lector;
            // With the reader listening, Enter is typed into the popup and the reader then hands
            // back whatever it holds.
            typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, tipos->view());
            lector.answerAll();
        } else
            QTest::keyClick(tipos->view(), Qt::Key_Return);
        // Five rounds of events let queued activations and a deferred box appear before the count.
        for (int vuelta = 0; vuelta < 5; ++vuelta)
            QCoreApplication::processEvents();
        QStringList textos;
        for (const ui::MessageBoxRequest& caja : respuestas.boxes())
            textos << caja.text;
        // No rate is registered in this test, so the single expected box is the missing-rate
        // message, and type 01 stays chosen.
        EXPECT_EQ(textos.size(), 1) << textos.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(v->TipoElegido(), s("01"));
    }
}

} // namespace
} // namespace prueba
