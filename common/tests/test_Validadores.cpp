// The field validators: dates with their rules, amounts, digit keys, and
// the code lists that the import checks fields against.

#include "ModGen01.h"
#include "RecordingResponder.h"
#include "TestInstallation.h"
#include "clock/Clock.h"

#include <gtest/gtest.h>

using ModGen01::FechasReferencia;

namespace {

// Checks ModGen01's field validators against a clock fixed at 20 November 2017, 9:00, and a
// declaration period of October 2017. The fixture sends every date call through one ProgramContext
// and a recording responder. Date failures show a critical box unless silent and leave their text
// in context.MensajeValidacion; amount failures leave text only when silent. Each loop clears both
// before a row, or boxes and text would carry over between rows. The last tests need no fixture:
// the digit-key check, Es_Numerico, and Get_Lista_Codigos reading PARAM code lists from a prepared
// test installation.
QString s(const char* text) { return QString::fromUtf8(text); }

class Validadores : public ::testing::Test {
protected:
    // Fixing the clock makes the "later than the system date" checks repeatable. The destructor
    // passes an empty function so later tests see the real clock.
    Validadores() { sysclock::setForTests([] { return QDateTime(QDate(2017, 11, 20), QTime(9, 0)); }); }
    ~Validadores() override { sysclock::setForTests({}); }

    // Passes the rule key, typed date and field name, with period "201710" (year then month) and
    // no reference dates by default. The title is fixed, which is why period failures show
    // "Detalle de Exportación".
    bool fecha(const char* regla, const char* valor, const char* campo, bool silencioso = false,
               const FechasReferencia& ref = {}, const char* periodo = "201710")
    {
        return ModGen01::Valida_Fecha(context, s(periodo), s(regla), s(valor), s(campo), silencioso,
                                      s("Detalle de Exportación"), ref);
    }

    ProgramContext context;
    RecordingResponder responder;
};

// A null message means the date passes with no box and no text. Otherwise exactly one critical box
// is expected, and its text is also left in MensajeValidacion.
struct CasoFecha {
    const char* regla;
    const char* fecha;
    const char* mensaje;   // nullptr: passes
    const char* titulo;
};

TEST_F(Validadores, ShipmentDateCommonChecksAndPeriod)
{
    // EMBARQUE and REGULAR bind the date to October 2017, first and last days included. The
    // remaining rows show the common checks: empty or masked, impossible, before 1850, and after
    // the fixed day, where 21/11/2017 is one day late.
    const CasoFecha casos[] = {
        {"EMBARQUE", "31/10/2017", nullptr, ""},
        {"EMBARQUE", "01/10/2017", nullptr, ""},
        {"EMBARQUE", "01/11/2017",
         "La fecha de embarque debe pertenecer al periodo de la declaración que está declarando", "Detalle de Exportación"},
        {"REGULAR", "30/09/2017",
         "La fecha de embarque debe pertenecer al periodo de la declaración que está declarando", "Detalle de Exportación"},
        {"EMBARQUE", "__/__/____", "Debe registrar la fecha de embarque", "Detalle de Exportación"},
        {"EMBARQUE", "", "Debe registrar la fecha de embarque", "Detalle de Exportación"},
        {"EMBARQUE", "30/02/2017", "La fecha de embarque no es válida", "Detalle de Exportación"},
        {"EMBARQUE", "31/12/1849", "La fecha de embarque no es válida", "Detalle de Exportación"},
        {"EMBARQUE", "21/11/2017", "La fecha de embarque no puede ser mayor a la fecha del sistema",
         "Detalle de Exportación"},
        // Keys without a rule of their own check only the common things.
        {"EMBARQUE1", "01/11/2017", nullptr, ""},
        {"PAIS", "15/03/2010", nullptr, ""},
    };
    for (const CasoFecha& caso : casos) {
        responder.clear();
        context.MensajeValidacion.clear();
        const bool valida = fecha(caso.regla, caso.fecha, "fecha de embarque");
        EXPECT_EQ(valida, caso.mensaje == nullptr) << caso.regla << " " << caso.fecha;
        if (!caso.mensaje) {
            EXPECT_TRUE(responder.boxes().isEmpty()) << caso.fecha;
            EXPECT_TRUE(context.MensajeValidacion.isEmpty());
            continue;
        }
        ASSERT_EQ(responder.boxes().size(), 1) << caso.fecha;
        EXPECT_EQ(responder.boxes().constFirst().text, s(caso.mensaje));
        EXPECT_EQ(responder.boxes().constFirst().title, s(caso.titulo));
        EXPECT_EQ(responder.boxes().constFirst().icon, ui::Icon::Critical);
        EXPECT_EQ(context.MensajeValidacion, s(caso.mensaje));
    }
}

TEST_F(Validadores, RegularisationNotBeforeShipmentUnlessShipmentIsNoDate)
{
    // The first FechasReferencia member is the shipment date. DUA may not precede it, and this
    // failure is titled "Error" rather than with the form title.
    EXPECT_FALSE(fecha("DUA", "04/10/2017", "fecha de regularización", false, {s("05/10/2017"), {}, {}, {}}));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("La fecha de regularización no debe ser menor a la fecha de embarque"));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Error"));

    responder.clear();
    EXPECT_TRUE(fecha("DUA", "05/10/2017", "fecha de regularización", false, {s("05/10/2017"), {}, {}, {}}));
    // An empty, masked or impossible shipment date skips the comparison instead of failing it.
    for (const char* referencia : {"", "__/__/____", "31/02/2017"})
        EXPECT_TRUE(fecha("DUA", "04/10/2017", "fecha de regularización", false, {s(referencia), {}, {}, {}})) << referencia;
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(Validadores, SwapFailingBothTestsShowsTwoBoxesAndKeepsTheSecond)
{
    // The second member is the receipt's issue date. 10/11/2017 fails twice: it lies after October
    // 2017 and before 15/11/2017. When shown, each failure gives its own box, the period one first
    // under the form title, then one titled "Error".
    const FechasReferencia ref{{}, s("15/11/2017"), {}, {}};
    EXPECT_FALSE(fecha("SWAP", "10/11/2017", "fecha de ejecución", false, ref));
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].text, s("La fecha de ejecución no debe ser mayor al periodo de la declaración que está declarando"));
    EXPECT_EQ(responder.boxes()[0].title, s("Detalle de Exportación"));
    EXPECT_EQ(responder.boxes()[1].title, s("Error"));

    responder.clear();
    // Silent, no box appears and MensajeValidacion holds only the second message, trailing space
    // included, so the later failure replaces the earlier text.
    EXPECT_FALSE(fecha("SWAP", "10/11/2017", "fecha de ejecución", true, ref));
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(context.MensajeValidacion, s("La fecha de ejecución no debe ser menor a la fecha de emisión del Comprobante "));

    // Only the period fails: still false.
    EXPECT_FALSE(fecha("SWAP", "20/11/2017", "fecha de ejecución", true, ref));
    // A masked issue date skips that comparison, leaving only the period, which 20/10/2017 meets.
    EXPECT_TRUE(fecha("SWAP", "20/10/2017", "fecha de ejecución", true, {{}, s("__/__/____"), {}, {}}));
}

TEST_F(Validadores, EntryIntoTheEstablishmentNotBeforeEntryIntoTheCountry)
{
    // The fourth member is the passport entry into the country. An equal date passes, and a masked
    // one skips the check.
    EXPECT_FALSE(fecha("INGRESO", "09/03/2016", "fecha de ingreso", true, {{}, {}, {}, s("10/03/2016")}));
    EXPECT_EQ(context.MensajeValidacion, s("La fecha de ingreso no debe ser menor a la fecha de ingreso al país según pasaporte"));
    EXPECT_TRUE(fecha("INGRESO", "10/03/2016", "fecha de ingreso", true, {{}, {}, {}, s("10/03/2016")}));
    EXPECT_TRUE(fecha("INGRESO", "01/01/2016", "fecha de ingreso", true, {{}, {}, {}, s("__/__/____")}));
}

// Passport entry, establishment entry, departure, the expected last message, and how many boxes
// are shown.
struct CasoSalida {
    const char* pais;
    const char* ingreso;
    const char* salida;
    const char* mensaje;   // nullptr: passes
    int cajas;
};

TEST_F(Validadores, DepartureStaysWithinSixtyDaysPerYear)
{
    const char* sesenta =
        "El Nº de días entre la fecha de ingreso al país y la fecha de salida al establecimiento debe ser menor a 60 días.";
    const char* ejercicio = "No cumple el rango de los 60 días de permanencia por cada ejercicio registrado";
    // Days count from the passport entry: 10/03 to 09/05 and 01/03 to 30/04 are both 60 days and
    // pass, while one day more fails. A stay crossing a year end is checked per year, with one box
    // for each year that overruns, so 2007 and 2008 together give two boxes but one kept message.
    // A stay starting two years back gets the plain 60-day message. A departure before either
    // entry fails with its own text, and a masked passport entry passes.
    const CasoSalida casos[] = {
        {"10/03/2016", "11/03/2016", "09/05/2016", nullptr, 0},
        {"10/03/2016", "11/03/2016", "10/05/2016", sesenta, 1},
        {"01/03/2008", "__/__/____", "30/04/2008", nullptr, 0},
        {"01/03/2008", "__/__/____", "01/05/2008", sesenta, 1},
        {"15/12/2007", "__/__/____", "10/01/2008", nullptr, 0},
        {"01/10/2007", "__/__/____", "05/01/2008", ejercicio, 1},
        {"01/12/2007", "__/__/____", "05/03/2008", ejercicio, 1},
        {"01/10/2007", "__/__/____", "05/03/2008", ejercicio, 2},
        {"01/10/2006", "__/__/____", "05/01/2008", sesenta, 1},
        {"10/03/2016", "12/03/2016", "11/03/2016", "La fecha de salida no debe ser menor a la fecha de ingreso", 1},
        {"10/03/2016", "__/__/____", "09/03/2016",
         "La fecha de salida no debe ser menor a la fecha de ingreso al país según pasaporte", 1},
        {"__/__/____", "__/__/____", "09/03/2010", nullptr, 0},
    };
    for (const CasoSalida& caso : casos) {
        responder.clear();
        context.MensajeValidacion.clear();
        const FechasReferencia ref{{}, {}, s(caso.ingreso), s(caso.pais)};
        EXPECT_EQ(fecha("SALIDA", caso.salida, "fecha de salida", false, ref), caso.mensaje == nullptr)
            << caso.pais << " " << caso.salida;
        EXPECT_EQ(responder.boxes().size(), caso.cajas) << caso.pais << " " << caso.salida;
        EXPECT_EQ(context.MensajeValidacion, caso.mensaje ? s(caso.mensaje) : QString()) << caso.salida;
        // Every box of this rule is titled "Error", whatever the failure.
        for (const auto& caja : responder.boxes())
            EXPECT_EQ(caja.title, s("Error"));
    }

    // Silent: nothing shown, the text left for the caller.
    responder.clear();
    // Silent: no box is shown, and the text is left for the caller.
    EXPECT_FALSE(fecha("SALIDA", "10/05/2016", "fecha de salida", true, {{}, {}, s("11/03/2016"), s("10/03/2016")}));
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(context.MensajeValidacion, s(sesenta));
}

struct CasoImporte {
    const char* importe;
    int enteros;
    const char* tipo;
    const char* mensaje;   // nullptr: passes
    ui::Icon icono;
};

TEST_F(Validadores, AmountLengthsAndPoints)
{
    // Allowed are the given number of integer digits plus at most two decimals. A length failure
    // gives a critical box, and two points give a box with no icon. Length is judged first:
    // "1.123456.3" reports the length, while "1.2.3", whose pieces are all short, reports the
    // points. A lone point passes, as does "5.00" under NOTAS.
    const CasoImporte casos[] = {
        {"987654321", 8, "", "Registre como máximo 8 enteros y 2 decimales", ui::Icon::Critical},
        {"7.5.0", 8, "", "No registre mas de un punto decimal", ui::Icon::None},
        {"12345678.5", 8, "", nullptr, ui::Icon::None},
        {"12345.67", 5, "", nullptr, ui::Icon::None},
        {"123456", 5, "", "Registre como máximo 5 enteros y 2 decimales", ui::Icon::Critical},
        {"123456.1", 5, "", "Registre como máximo 5 enteros y 2 decimales", ui::Icon::Critical},
        {"1.234", 5, "", "Registre como máximo 5 enteros y 2 decimales", ui::Icon::Critical},
        {"1.123456.3", 5, "", "Registre como máximo 5 enteros y 2 decimales", ui::Icon::Critical},
        {"1.2.3", 5, "", "No registre mas de un punto decimal", ui::Icon::None},
        {".", 5, "", nullptr, ui::Icon::None},
        {"5.00", 5, "NOTAS", nullptr, ui::Icon::None},
    };
    for (const CasoImporte& caso : casos) {
        responder.clear();
        QString importe = s(caso.importe);
        int decimales = 0;
        EXPECT_EQ(ModGen01::Valida_Importe(context, importe, caso.enteros, decimales, s(caso.tipo), false),
                  caso.mensaje == nullptr)
            << caso.importe;
        // For non-empty input, `decimales` comes back as 2 and the typed text is left unchanged.
        EXPECT_EQ(decimales, 2);
        EXPECT_EQ(importe, s(caso.importe));
        if (!caso.mensaje) {
            EXPECT_TRUE(responder.boxes().isEmpty()) << caso.importe;
            continue;
        }
        ASSERT_EQ(responder.boxes().size(), 1) << caso.importe;
        EXPECT_EQ(responder.boxes().constFirst().text, s(caso.mensaje));
        EXPECT_EQ(responder.boxes().constFirst().title, s("Validación"));
        EXPECT_EQ(responder.boxes().constFirst().icon, caso.icono);
    }
    // Shown boxes leave MensajeValidacion empty; only silent calls store text.
    EXPECT_TRUE(context.MensajeValidacion.isEmpty()) << "shown boxes leave no text behind";
}

TEST_F(Validadores, AmountEmptySilentAndNotes)
{
    // An empty amount passes and is rewritten to "0.00". `decimales` given as 3 stays 3, and the
    // silent message below reports 3 decimals.
    QString importe;
    int decimales = 3;
    EXPECT_TRUE(ModGen01::Valida_Importe(context, importe, 8, decimales, {}, false));
    EXPECT_EQ(importe, s("0.00"));
    EXPECT_EQ(decimales, 3);

    importe = s("1.2345");
    EXPECT_FALSE(ModGen01::Valida_Importe(context, importe, 8, decimales, {}, true));
    EXPECT_EQ(context.MensajeValidacion, s("Registre como máximo 8 enteros y 3 decimales"));

    context.MensajeValidacion.clear();
    // Under NOTAS a zero amount, empty or "0" included, fails without a box or any text.
    for (const char* cero : {"0.00", "", "0"}) {
        importe = s(cero);
        EXPECT_FALSE(ModGen01::Valida_Importe(context, importe, 8, decimales, s("NOTAS"), false)) << cero;
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(context.MensajeValidacion.isEmpty());
}

TEST(ValidaTeclaNumero, DigitsBackspaceAndEnterOnly)
{
    // Digits, Backspace and Enter pass with the code untouched. Any other key fails and is zeroed
    // through the reference, Ctrl+V (0x16) included.
    for (int tecla : {int('0'), int('9'), 8, 13}) {
        int codigo = tecla;
        EXPECT_TRUE(ModGen01::Valida_Tecla_Numero(codigo));
        EXPECT_EQ(codigo, tecla);
    }
    for (int tecla : {int('A'), int('.'), int('/'), int(':'), 0x16}) {
        int codigo = tecla;
        EXPECT_FALSE(ModGen01::Valida_Tecla_Numero(codigo)) << tecla;
        EXPECT_EQ(codigo, 0);
    }
}

TEST(EsNumerico, EveryCharacterADigit)
{
    // Unlike Utilidades::Es_Numero, an empty text counts as numeric. Signs, points, spaces,
    // exponents and non-ASCII digits fail.
    EXPECT_TRUE(ModGen01::Es_Numerico(QString()));
    EXPECT_TRUE(ModGen01::Es_Numerico(s("0123456789")));
    for (const char* texto : {"12.5", "-1", " 1", "1e3", "١"})
        EXPECT_FALSE(ModGen01::Es_Numerico(s(texto))) << texto;
}

TEST(GetListaCodigos, CodesOfACatalogueInCodeOrder)
{
    TestInstallation installation;
    ProgramContext context;
    installation.prepare(context);
    // Each code is followed by '-', and an unknown catalogue gives an empty string.
    EXPECT_EQ(ModGen01::Get_Lista_Codigos(context, s("509"), 1, 2), s("01-02-03-04-"));
    EXPECT_EQ(ModGen01::Get_Lista_Codigos(context, s("777"), 1, 2), QString());

    // Banks: only those offered to the exporters (mark at 60), never the closed ones.
    context.Conexion.execute(s("DELETE FROM PARAM WHERE Numero = '004'"));
    const QString marcado = QString(59, QLatin1Char(' ')) + QLatin1Char('1');
    for (const auto& [codigo, funcion] :
         {std::pair{"11", marcado}, std::pair{"02", marcado}, std::pair{"05", marcado}, std::pair{"99", marcado},
          std::pair{"03", QString(60, QLatin1Char(' '))}})
        context.Conexion.execute(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', ?, ?, '')"),
                                 {s(codigo), funcion});
    EXPECT_EQ(ModGen01::Get_Lista_Codigos(context, s("004"), 1, 2), s("02-11-"));
}

} // namespace
