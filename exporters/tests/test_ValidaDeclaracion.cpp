// The consistency check of a declaration: the findings written to Mens.txt,
// the silent check of a save, the count checks and the tourist-package
// checks against the register.

#include "Declaracion463Test.h"
#include "ValidaDeclaracion.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gmock/gmock.h>

namespace prueba {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expected when the declaration has no purchase vouchers loaded. Mens.txt is compared byte for
// byte, so the leading space and the double space are part of the line.
const QString SinAdquisiciones = QStringLiteral(
    " Debe registrar su información de Comprobantes de Adquisiciones.  (opción ubicada en el rubro Comprobantes de "
    "Adquisiciones)");
// Expected while any loaded export has no export type. The tests get it by setting Tip_Exportacion
// to NULL before the full check.
const QString SinTipo = QStringLiteral(
    " Debe registrar el Tipo de Exportación en los Comprobantes de Venta Externa  (opción ubicada en el rubro "
    "Documentos de Exportaciones - Información de Exportaciones)");
// Text of the last message box when the full check finds nothing and the week field is not set.
const QString SinInconsistencias = QStringLiteral("La información de la declaración no presenta inconsistencias.");

// Builds on Declaracion463Test, which supplies nueva, comprobante, base, responder, Ruc and Otro.
// Every check result is read back from Mens.txt or from the boxes the responder recorded.
class ValidaDeclaracionTest : public Declaracion463Test {
protected:
    // The findings file sits in the context's system folder. The first test also expects
    // contexto.sArchivoInconsistencias to name this path.
    QString mens() const { return QDir(contexto.RutaSistema).filePath(QStringLiteral("Mens.txt")); }

    // Reads the findings file as raw bytes, so the encoding and the CRLF endings are checked as
    // well as the text.
    QByteArray contenido() const
    {
        QFile archivo(mens());
        // A file that cannot be opened reads as "(no existe)". That keeps a missing file apart
        // from an emptied one, which reads as an empty QByteArray.
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("(no existe)");
    }

    // Builds the exact bytes the check should write: each text ANSI-encoded and ended with CRLF.
    // For example, lineas({SinTipo}) is the encoded SinTipo followed by "\r\n". An empty list
    // gives empty bytes.
    static QByteArray lineas(const QStringList& textos)
    {
        QByteArray bytes;
        for (const QString& texto : textos)
            bytes += ansi::encode(texto) + "\r\n";
        return bytes;
    }

    void olvidaRegistro()
    {
        // Empties the register, the exchange rates and the package and tourist tables, so each
        // case starts with only what it inserts. TMP_F0463COMPRA is not cleared here; the list
        // test deletes it itself.
        for (const char* tabla : {"COMP_VTA", "VAL_OPE_IMP", "TIPOCAMBIO", "TMP_F0463PAQTURIST", "TMP_F0463TURISTA"})
            base.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
    }

    // One tourist-package row. The declared period defaults to 201902, the count to five and the
    // payment form to 001, with no reference. pagado and cantidad are QVariants, so a null
    // QVariant stores NULL.
    void paquete(const char* perCdp, int correl, const char* factura, const QVariant& pagado, const char* serieRef = "",
                 const char* numeroRef = "", const QVariant& cantidad = 5, const char* perDeclaracion = "201902",
                 const char* forma = "001")
    {
        // The form code 0463, the document type 6 and the operation number are fixed. Only the
        // voucher's period, correlative, reference, amounts and flags vary by case.
        base.execute(QStringLiteral("INSERT INTO TMP_F0463PAQTURIST (num_doc_id_d, per_declaracion, cod_formulario, "
                                    "per_cdp, num_correl, cod_tip_doc_d, num_serie_ref, num_doc_ref, mto_pagado_cdp, "
                                    "cod_forma_pag, num_operacion, val_factura_paq, cnt_paq_vendido) "
                                    "VALUES (?, ?, '0463', ?, ?, 6, ?, ?, ?, ?, 'OP-1', ?, ?)"),
                     {Ruc, s(perDeclaracion), s(perCdp), correl, s(serieRef), s(numeroRef), pagado, s(forma), s(factura),
                      cantidad});
    }

    // A tourist under the voucher with the given correlative, always in period 201902. The unit
    // price goes in as text, such as "750.00".
    void turista(int correl, const char* pasaporte, const char* precio)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463TURISTA (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                                    "num_correl, num_id_turista, cod_tip_doc_d, mto_unit) "
                                    "VALUES (?, '201902', '0463', '201902', ?, ?, 6, ?)"),
                     {Ruc, correl, s(pasaporte), s(precio)});
    }

    // An exchange rate for one ruc on one date. A rate stored for Otro does not serve the
    // declarant (see the dollar cases).
    void cambio(const QString& ruc, const QDate& fecha, const char* venta)
    {
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_venta) VALUES (6, ?, ?, ?)"),
                     {ruc, fecha, s(venta)});
    }

    // The full invoice F001-0000730 of 10/02/2019 for 1000 soles, paid in
    // full, for five packages.
    void facturaFR(const char* moneda = "1", const QVariant& pagado = 1000, const QVariant& cantidad = 5)
    {
        // Registers voucher 10 of 201902 as F001-0000730, issued 10/02/2019, with the given
        // currency and an amount of 1000.00.
        comprobante(QStringLiteral("201902"), 10, "4", "01", "F001", "0000730", QDate(2019, 2, 10), moneda, "1000.00");
        // Its package row has val_factura_paq "SI", no reference, and the given payment and count.
        paquete("201902", 10, "SI", pagado, "", "", cantidad);
    }

    // A partial payment F001-0000731 for 500 soles naming F001-0000730.
    void pagoFPP(const QDate& emision)
    {
        // Voucher 11 of 201902, F001-0000731, for 500.00 in currency "1", issued on the given
        // date. The date cases place it on or after the FR's 10/02/2019.
        comprobante(QStringLiteral("201902"), 11, "4", "01", "F001", "0000731", emision, "1", "500.00");
        // Marked "NO" and referring to F001-0000730, which makes it the partial payment of
        // facturaFR's invoice.
        paquete("201902", 11, "NO", 500, "F001", "0000730");
    }
};

// Each full check rewrites Mens.txt instead of appending, so a later run holds only the findings
// still present.
TEST_F(ValidaDeclaracionTest, FullCheckWritesEveryFindingAndASecondCheckOnlyItsOwn)
{
    // Starts with no purchases and with exports that have no type, giving exactly the two findings
    // SinAdquisiciones and SinTipo.
    auto v = nueva(QStringLiteral("02/2019"));
    base.execute(QStringLiteral("DELETE FROM TMP_F0463COMPRA"));
    base.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET Tip_Exportacion = NULL"));
    v->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
    v->Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
    responder.clear();

    // Mode "0" is the full check. It returns false when there are findings, writes them to
    // Mens.txt and opens FrmConsist to show them.
    EXPECT_FALSE(v->ValidaTodo(QStringLiteral("0")));
    EXPECT_EQ(contenido(), lineas({SinAdquisiciones, SinTipo}));
    EXPECT_EQ(contexto.sArchivoInconsistencias, mens());
    EXPECT_THAT(responder.modalForms(), ElementsAre(QStringLiteral("FrmConsist")));
    ASSERT_EQ(responder.boxes().size(), 2);   // the service counts only
    EXPECT_EQ(responder.boxes()[0].text, s(" Cantidad Exportaciones : 0"));

    // With one purchase of the declared period loaded, only SinTipo remains. The file is rewritten
    // down to that single line.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, '201902', 1)"), {Ruc});
    v->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
    EXPECT_FALSE(v->ValidaTodo(QStringLiteral("0")));
    EXPECT_EQ(contenido(), lineas({SinTipo}));

    // Type '09' clears the last finding. The file is emptied (empty bytes, not "(no existe)"), no
    // form opens, and the result is reported in a "Mensaje" box.
    base.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET Tip_Exportacion = '09'"));
    responder.clear();
    EXPECT_TRUE(v->ValidaTodo(QStringLiteral("0")));
    EXPECT_EQ(contenido(), QByteArray());
    EXPECT_THAT(responder.modalForms(), IsEmpty());
    EXPECT_EQ(ultimaCaja(responder).text, SinInconsistencias);
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Exclamation);

    // With nSemana set, the no-findings message speaks of the pay slip instead of the declaration.
    contexto.nSemana = 9;
    EXPECT_TRUE(v->ValidaTodo(QStringLiteral("0")));
    EXPECT_EQ(ultimaCaja(responder).text, s("La información de la boleta de pago no presenta inconsistencias."));
}

TEST_F(ValidaDeclaracionTest, IdentificationFindingsComeFirst)
{
    auto v = nueva(QStringLiteral("02/2019"));
    // An empty phone gives an identification finding. It is written before the export finding, so
    // the order of lines in Mens.txt is fixed.
    control<QLineEdit>(*v, "TxtTelefono")->clear();
    base.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET Tip_Exportacion = NULL"));
    EXPECT_FALSE(v->ValidaTodo(QStringLiteral("0")));
    EXPECT_EQ(contenido(), lineas({s("Identificación : Registre el teléfono"), SinTipo}));
}

TEST_F(ValidaDeclaracionTest, MensTxtThatCannotBeWrittenIsSaidAndNothingIsClaimed)
{
    auto v = nueva(QStringLiteral("02/2019"));
    // A directory named Mens.txt makes writing the file fail. The check then reports the path in
    // an "Error" box, returns false and opens no findings form.
    ASSERT_TRUE(QDir(contexto.RutaSistema).mkdir(QStringLiteral("Mens.txt")));
    responder.clear();
    EXPECT_FALSE(v->ValidaTodo(QStringLiteral("0")));
    EXPECT_EQ(ultimaCaja(responder).text, s("No se pudo escribir el archivo de inconsistencias ") + mens());
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    // Three boxes in all, with the error box last.
    EXPECT_EQ(responder.boxes().size(), 3);
    EXPECT_THAT(responder.modalForms(), IsEmpty());
}

TEST_F(ValidaDeclaracionTest, SilentCheckStopsAtTheFirstFindingAndWritesNothing)
{
    // Mens.txt is seeded with a line so that the test can show the silent check leaves the file
    // untouched.
    ASSERT_TRUE(ansi::writeLines(mens(), {QStringLiteral("anterior")}));
    auto v = nueva(QStringLiteral("02/2019"), false);
    responder.clear();
    // Only the approval is missing: checks 1 to 10 pass, 11 stops it before
    // the service counts.
    EXPECT_FALSE(v->ValidaTodo(QStringLiteral("2")));
    // Mode "2" reports a finding with no box, no form and no file.
    EXPECT_THAT(responder.boxes(), IsEmpty());
    EXPECT_EQ(contenido(), lineas({QStringLiteral("anterior")}));

    // Once the summary is approved, the silent check passes. It shows the same two boxes the full
    // check shows for the service counts, and Mens.txt still holds only the seeded line.
    base.execute(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '1'"));
    EXPECT_TRUE(v->ValidaTodo(QStringLiteral("2")));
    EXPECT_EQ(responder.boxes().size(), 2);
    EXPECT_THAT(responder.modalForms(), IsEmpty());
    EXPECT_EQ(contenido(), lineas({QStringLiteral("anterior")}));
}

TEST_F(ValidaDeclaracionTest, EachListAndCountCheckGivesItsLine)
{
    // Suffix shared by the export findings. It is appended to the expected text the way the check
    // appends it.
    const QString enExportaciones =
        s(" (opción ubicada en el rubro Documentos de Exportaciones - Información de Exportaciones)");
    struct Caso {
        const char* nombre;
        std::function<void(frm463&)> prepara;
        QString linea;
    };
    // Each case prepares exactly one flaw on an otherwise clean declaration. The expected Mens.txt
    // must then hold that single line and nothing else.
    const std::vector<Caso> casos = {
        {"purchase left the register",
         [&](frm463& v) {
             // Removing purchase 1 from the register and reloading the purchase list leaves a
             // purchase whose voucher is gone.
             base.execute(QStringLiteral("DELETE FROM COMP_VTA WHERE num_correl = 1"));
             v.Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
         },
         s(" Existen comprobantes de compras que han sido eliminados en el Hestral. Debe utilizar la opción refrescar "
           "para eliminarlas del JXW Exportadores (opción ubicada en el rubro Comprobantes de Adquisiciones)")},
        {"export left the register",
         [&](frm463& v) {
             // Same as the purchase case, for the export with correlative 2.
             base.execute(QStringLiteral("DELETE FROM COMP_VTA WHERE num_correl = 2"));
             v.Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
         },
         s(" Existen comprobantes de ventas externas que han sido eliminados en el Hestral. Debe utilizar la opción "
           "refrescar para eliminarlas del JXW Exportadores")
             + enExportaciones},
        {"exports answered yes without any",
         [&](frm463& v) {
             // No export rows remain while the declaration still says it has exports.
             base.execute(QStringLiteral("DELETE FROM TMP_F0463EXPORTA"));
             v.Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
         },
         s(" Debe registrar su información de Comprobantes de Exportaciones. ") + enExportaciones},
        {"purchase of another period",
         [&](frm463&) {
             // A purchase voucher of 201901 is put in the purchase list of a 201902 declaration.
             comprobante(QStringLiteral("201901"), 3, "3", "01", "F001", "0000099", QDate(2019, 1, 9), "1", "10.00");
             base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, '201901', 3)"), {Ruc});
         },
         s(" Las adquisiciones deben informarse en el periodo de la declaración  (opción ubicada en el rubro "
           "Comprobantes de adquisiciones)")},
        {"package note of another period",
         [&](frm463&) {
             // A voucher of type "07" from 201901 with a package row. The expected line names it a
             // credit note of the wrong period.
             comprobante(QStringLiteral("201901"), 5, "4", "07", "F001", "0000050", QDate(2019, 1, 9), "1", "10.00");
             paquete("201901", 5, "NO", 10);
         },
         s("En la exportación de paquetes turísticos, Nota de Crédito F001-0000050 deben corresponder al periodo por el "
           "cual se presenta la declaración del JXW Exportadores")},
        {"DUAs answered yes without any",
         [&](frm463& v) { control<QRadioButton>(v, "optDUAS_1")->click(); },
         s(" Debe registrar su información de DUAS.  (opción ubicada en el rubro Documentos de Exportaciones - "
           "Información de DUAS)")},
        {"type 10 of another period",
         [&](frm463&) {
             // An export of type 10 whose voucher period (201901) differs from the declared
             // period.
             comprobante(QStringLiteral("201901"), 4, "4", "01", "E001", "0000199", QDate(2019, 1, 9), "1", "10.00");
             base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, "
                                         "Tip_Exportacion) VALUES (?, '201901', 4, '10')"),
                          {Ruc});
         },
         s(" Los tipos de exportación 06, 07, 08, 09, 10, 11 no deben informarse en periodos de venta externa "
           "diferentes al periodo de la declaración.  ")
             + enExportaciones + QStringLiteral(" ")},
        {"summary not calculated",
         [&](frm463& v) {
             // Emptying the summary and reloading it gives the unprocessed-summary finding.
             base.execute(QStringLiteral("DELETE FROM TMP_RESUMEN1"));
             v.Carga_Resumen();
         },
         s(" Debe procesar el resumen de comprobantes.  (opción ubicada en el rubro Resumen de comprobantes)")},
        {"summary not approved",
         [&](frm463&) { base.execute(QStringLiteral("UPDATE TMP_RESUMEN1 SET Ind_VistoBueno = '0'")); },
         s(" Debe registrar la conformidad de los comprobantes mediante la opción de VºBº.  (opción ubicada en el "
           "rubro Resumen de comprobantes)")},
        {"service export without its detail",
         [&](frm463&) { base.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET Tip_Exportacion = '07'")); },
         s(" Todos los Tipos de exportación 07 deben tener llenado su Detalle de Exportacion de Servicios.  (opción "
           "ubicada en el rubro Documentos de Exportaciones - Información de Exportaciones - Actualizar tipos de Exp. "
           ") ")},
    };
    // The register and the purchase list are reset, and a fresh declaration is opened for every
    // case, so one case's flaw never reaches the next.
    for (const Caso& caso : casos) {
        olvidaRegistro();
        base.execute(QStringLiteral("DELETE FROM TMP_F0463COMPRA"));
        auto v = nueva(QStringLiteral("02/2019"));
        caso.prepara(*v);
        EXPECT_FALSE(v->ValidaTodo(QStringLiteral("0"))) << caso.nombre;
        EXPECT_EQ(contenido(), lineas({caso.linea})) << caso.nombre;
        // The silent check finds the same.
        EXPECT_FALSE(v->ValidaTodo(QStringLiteral("2"))) << caso.nombre;
    }
}

TEST_F(ValidaDeclaracionTest, ServiceCountsAreShownAndCompared)
{
    contexto.sRuc = Ruc;
    contexto.sPeriodo = QStringLiteral("201902");
    // Three type-07 exports: the declarant's in 201902, the declarant's in 201901, and Otro's in
    // 201902. Only the first is counted, so both shown counts below are 1.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion) VALUES "
                                "(?, '201902', 1, '07'), (?, '201901', 2, '07'), (?, '201902', 3, '07')"),
                 {Ruc, Ruc, Otro});
    // Before any service detail exists, this call returns true.
    EXPECT_TRUE(ValidaDeclaracion::VALIDA_ExpServicios(contexto));
    base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, "
                                "num_correl, cod_tip_doc_d) VALUES (?, '201902', '0463', '201902', 1, 6)"),
                 {Ruc});
    responder.clear();
    EXPECT_FALSE(ValidaDeclaracion::VALIDA_ExpServicios(contexto));
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].text, s(" Cantidad Exportaciones : 1"));
    EXPECT_EQ(responder.boxes()[1].text, s(" Cantidad Exportaciones Servicio : 1"));
    EXPECT_EQ(responder.boxes()[1].buttons, ui::Buttons::Ok);
    EXPECT_TRUE(responder.boxes()[1].title.isEmpty());
    // Type 07 of another period is finding 9's, not a missing detail.
    EXPECT_TRUE(ValidaDeclaracion::VALIDA_Exportadores(contexto));

    // A count that fails is shown and finds nothing.
    base.execute(QStringLiteral("DROP TABLE TMP_F0463EXPSER"));
    responder.clear();
    EXPECT_FALSE(ValidaDeclaracion::VALIDA_ExpServicios(contexto));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(ultimaCaja(responder).text.startsWith(s("Error : ")));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Information);
}

TEST_F(ValidaDeclaracionTest, PurchasePeriodCountsOnlyTheDeclarantsOtherPeriods)
{
    contexto.sRuc = Ruc;
    contexto.sPeriodo = QStringLiteral("201902");
    // The declarant's row here is of the declared period, and the 201901 row is Otro's. Neither
    // makes the check return true.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, '201902', 1), (?, '201901', 2)"), {Ruc, Otro});
    EXPECT_FALSE(ValidaDeclaracion::VALIDA_Periodo_COMPRAS(contexto));
    // Only a purchase of the declarant in another period makes VALIDA_Periodo_COMPRAS return true.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, '201901', 3)"), {Ruc});
    EXPECT_TRUE(ValidaDeclaracion::VALIDA_Periodo_COMPRAS(contexto));
}

// validacionTotal13 returns the text of one finding, or an empty string when there is none. Each
// case expects exactly that string.
TEST_F(ValidaDeclaracionTest, TouristPackagesAgainstTheRegister)
{
    contexto.sRuc = Ruc;
    contexto.sPeriodo = QStringLiteral("201902");
    const QString fechaFR = s("Para el CDP F001-0000731 la Fecha de Emisión debe ser menor o igual a la Fecha de la FR "
                              "asociado");
    const QString sumaRT = s("Para el CDP F001-0000730 la suma de los precios unitarios de la RT debe ser menor o igual "
                             "a la suma de las bases imponibles de la FR más la FPP");
    const QString sinCambio = s("Para el CDP F001-0000730 debe existir tipo de cambio para la fecha de emisión");
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString hallazgo;
    };
    const std::vector<Caso> casos = {
        {"no package rows", [] {}, {}},
        {"FPP issued a day after its FR", [&] { facturaFR(); pagoFPP(QDate(2019, 2, 11)); }, fechaFR},
        {"FPP issued the same day", [&] { facturaFR(); pagoFPP(QDate(2019, 2, 10)); }, {}},
        {"FPP whose FR is itself partial",
         [&] {
             facturaFR();
             // The FR row is turned into a partial payment that refers to 0000001. The FPP added
             // next then points at F001-0000730, which is no longer a full invoice, so the finding
             // names it.
             base.execute(QStringLiteral("UPDATE TMP_F0463PAQTURIST SET val_factura_paq = 'NO', num_serie_ref = 'F001', "
                                         "num_doc_ref = '0000001'"));
             pagoFPP(QDate(2019, 2, 10));
         },
         s("La FPP número F001-0000730 hace referencia a una FR que no existe.")},
        {"FR without its payment",
         [&] { facturaFR("1", QVariant()); },
         s("El CDP F001-0000730 no tiene registrado el monto pagado y/o la forma de pago")},
        {"FR paid below its base",
         [&] { facturaFR("1", 999.99); },
         s("El monto pagado en el CDP F001-0000730 debe ser mayor o igual a la base imponible de la factura menos las "
           "notas de crédito asociada")},
        {"FR of no packages and no tourists", [&] { facturaFR("1", 1000, 0); }, {}},
        {"FR of no packages with a tourist",
         [&] {
             facturaFR("1", 1000, 0);
             turista(10, "P1", "10.00");
         },
         s("En la exportación de paquetes turísticos, la cantidad de paquetes de la factura F001-0000730 debe ser menor "
           "o igual a la cantidad de paquetes pendientes de imputarse")},
        {"FR of a negative count",
         [&] { facturaFR("1", 1000, -1); },
         s("Para el CDP F001-0000730 la cantidad de paquetes turísticos vendidos debe ser mayor o  igual a cero.")},
        {"unit prices within FR and FPP",
         [&] {
             // The FR's 1000 plus the FPP's 500 allow unit prices summing to 1500. Here 750.00 +
             // 750.00 = 1500.00 passes, while 750.00 + 750.01 = 1500.01 in the next case gives
             // sumaRT.
             facturaFR();
             pagoFPP(QDate(2019, 2, 10));
             turista(10, "P1", "750.00");
             turista(10, "P2", "750.00");
         },
         {}},
        {"unit prices beyond FR and FPP",
         [&] {
             facturaFR();
             pagoFPP(QDate(2019, 2, 10));
             turista(10, "P1", "750.00");
             turista(10, "P2", "750.01");
         },
         sumaRT},
        {"FR in dollars at the declarant's rate",
         [&] {
             // A dollar invoice needs a rate for its issue date. A rate of the declarant exists
             // here, so there is no finding. The next case stores the same rate under Otro and
             // gets sinCambio.
             facturaFR("2", 3300);
             cambio(Ruc, QDate(2019, 2, 10), "3.300");
             turista(10, "P1", "3300.00");
         },
         {}},
        {"FR in dollars without a rate of the declarant",
         [&] {
             facturaFR("2", 3300);
             cambio(Otro, QDate(2019, 2, 10), "3.300");
         },
         sinCambio},
        {"debit note of another period",
         [&] {
             comprobante(QStringLiteral("201901"), 12, "4", "08", "F001", "0000012", QDate(2019, 1, 9), "1", "10.00");
             paquete("201901", 12, "NO", 10);
         },
         s("En la exportación de paquetes turísticos, Nota de Débito F001-0000012 deben corresponder al periodo por el "
           "cual se presenta la declaración del JXW Exportadores")},
        {"credit note of the declared period",
         [&] {
             comprobante(QStringLiteral("201902"), 12, "4", "07", "F001", "0000012", QDate(2019, 2, 9), "1", "10.00");
             paquete("201902", 12, "NO", 10);
         },
         {}},
        {"package row whose voucher left the register", [&] { paquete("201902", 40, "SI", QVariant()); }, {}},
        {"two findings: the first voucher's",
         [&] {
             // Two flaws exist: the FR's missing payment and the debit note's period. Only the
             // debit note's finding is returned.
             facturaFR("1", QVariant());
             comprobante(QStringLiteral("201901"), 12, "4", "08", "F001", "0000012", QDate(2019, 1, 9), "1", "10.00");
             paquete("201901", 12, "NO", 10);
         },
         s("En la exportación de paquetes turísticos, Nota de Débito F001-0000012 deben corresponder al periodo por el "
           "cual se presenta la declaración del JXW Exportadores")},
    };
    // Rows are cleared before each case. The strings are compared as std::string so that a failure
    // prints both texts.
    for (const Caso& caso : casos) {
        olvidaRegistro();
        caso.prepara();
        EXPECT_EQ(ValidaDeclaracion::validacionTotal13(contexto).toStdString(), caso.hallazgo.toStdString()) << caso.nombre;
    }
}

} // namespace
} // namespace prueba
