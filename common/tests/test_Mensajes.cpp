// The boxes that report failures, and the fixed texts of database errors.

#include "ModGen01.h"
#include "RecordingResponder.h"
#include "runtime/ProgramEnd.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Each case covers one database error number. flagBefore and flagAfter are the in-transaction flag
// passed in and the value expected afterwards. icon, title and text describe the expected box, and
// a null text means no box is expected.
struct ErrorCase {
    int number;
    bool flagBefore;
    bool flagAfter;
    ui::Icon icon;
    const char* title;
    const char* text;   // nullptr: no box
};

class MuestraErrorBD : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MuestraErrorBD, ShowsTheBoxOfTheErrorNumber)
{
    const ErrorCase c = GetParam();
    RecordingResponder responder;
    // The flag is passed by reference. In these cases 3022, 3020 and 3021 clear a true flag, while
    // 0 and -2147217900 leave it set and show nothing.
    bool enTransaccion = c.flagBefore;
    ModGen01::Muestra_Error_BD(enTransaccion, db::DbError(c.number, QStringLiteral("descripción del motor")));

    EXPECT_EQ(enTransaccion, c.flagAfter);
    // Numbers that show no box stop here, after the flag has been checked.
    if (!c.text) {
        EXPECT_TRUE(responder.boxes().isEmpty());
        return;
    }
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest box = responder.boxes().constFirst();
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, ui::Buttons::Ok);
    EXPECT_EQ(box.title, QString::fromUtf8(c.title));
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
}

// 3022 is the only critical box, titled "Error". The other known numbers have fixed texts under
// "Mensaje". Any other number gets "Error tecnico:" with the number, then the engine's description
// (4999), and a closing line. 3021 has its own fixed middle line in place of the description.
INSTANTIATE_TEST_SUITE_P(Numbers, MuestraErrorBD, ::testing::Values(
    ErrorCase{0, true, true, ui::Icon::None, "", nullptr},
    ErrorCase{-2147217900, true, true, ui::Icon::None, "", nullptr},
    ErrorCase{3022, true, false, ui::Icon::Critical, "Error", "Registro ya existe."},
    ErrorCase{3260, false, false, ui::Icon::Information, "Mensaje", "Registro bloqueado. Intente luego"},
    ErrorCase{3020, true, false, ui::Icon::Information, "Mensaje", "Registro ha sido eliminado por otro usuario"},
    ErrorCase{3167, false, false, ui::Icon::Information, "Mensaje", "Registro ha sido modificado o eliminado por otro usuario"},
    ErrorCase{3186, false, false, ui::Icon::Information, "Mensaje", "No puede grabarlo. Actualmente bloqueado"},
    ErrorCase{3197, false, false, ui::Icon::Information, "Mensaje", "La data ha cambiado"},
    ErrorCase{3021, true, false, ui::Icon::Information, "Mensaje",
              "Error tecnico:  3021\nNo hay ningún registro activo.\nIntente nuevamente por favor."},
    ErrorCase{4999, false, false, ui::Icon::Information, "Mensaje",
              "Error tecnico:  4999\ndescripción del motor\nIntente nuevamente por favor."}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) {
        // Parameter names may hold only letters, digits and underscores. A negative number is
        // therefore spelled "minus" plus its magnitude; for example, -2147217900 with flagBefore
        // becomes minus2147217900_inTransaction.
        return (param.param.number < 0 ? std::string("minus") + std::to_string(-param.param.number)
                                      : std::to_string(param.param.number))
               + (param.param.flagBefore ? "_inTransaction" : "");
    });

// Mensaje_Error records a Critical icon and Mensaje_Info an Information icon. The newline in the
// info text reaches the box unchanged.
TEST(Mensajes, ErrorAndInfoBoxesCarryTheirIcon)
{
    RecordingResponder responder;
    ModGen01::Mensaje_Error(QStringLiteral("uno"), QStringLiteral("T1"));
    ModGen01::Mensaje_Info(QStringLiteral("dos\ntres"), QStringLiteral("T2"));
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().at(0).icon, ui::Icon::Critical);
    EXPECT_EQ(responder.boxes().at(1).icon, ui::Icon::Information);
    EXPECT_EQ(responder.boxes().at(1).text, QStringLiteral("dos\ntres"));
}

// Protegido runs the handler and reports what it throws. A DuplicateKey DbError gets the same text
// as number 3022 and clears the flag. A std::runtime_error shows its message under the given title
// with a Critical icon. A handler that returns normally adds no box.
TEST(Mensajes, ProtegidoReportsWhatAHandlerThrowsAndLetsTheEndPass)
{
    RecordingResponder responder;
    bool enTransaccion = true;
    ModGen01::Protegido(enTransaccion, QStringLiteral("Módulo"),
                        [] { throw db::DbError(db::DbError::DuplicateKey, QStringLiteral("duplicado")); });
    EXPECT_FALSE(enTransaccion);
    ModGen01::Protegido(enTransaccion, QStringLiteral("Módulo"), [] { throw std::runtime_error("sin disco"); });
    ModGen01::Protegido(enTransaccion, QStringLiteral("Módulo"), [] {});
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().at(0).text, QStringLiteral("Registro ya existe."));
    EXPECT_EQ(responder.boxes().at(1).text, QStringLiteral("sin disco"));
    EXPECT_EQ(responder.boxes().at(1).title, QStringLiteral("Módulo"));
    EXPECT_EQ(responder.boxes().at(1).icon, ui::Icon::Critical);

    // runtime::ProgramEnded passes through to the caller instead of being reported, so the box
    // count stays at 2.
    EXPECT_THROW(ModGen01::Protegido(enTransaccion, QStringLiteral("Módulo"), [] { throw runtime::ProgramEnded(3); }),
                 runtime::ProgramEnded);
    EXPECT_EQ(responder.boxes().size(), 2);
}

} // namespace
