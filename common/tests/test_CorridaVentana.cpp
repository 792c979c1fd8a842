// A window's run: its controls come back however the run ends, and a
// failure that escaped the run ends it with the technical-error box.

#include "CorridaVentana.h"
#include "RecordingResponder.h"
#include "db/DbError.h"
#include "runtime/ProgramEnd.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

TEST(CorridaVentanaTest, TheControlsComeBackAndAnEscapedFailureShowsTheTechnicalError)
{
    const struct {
        const char* caso;
        std::function<bool()> trabajo;
        bool respuesta;
        QString caja;   // empty: no box
    } casos[] = {
        {"done", [] { return true; }, true, {}},
        {"refused", [] { return false; }, false, {}},
        {"overflow", []() -> bool { throw std::overflow_error("Overflow"); }, false, s("Error Tecnico: 6 Desbordamiento")},
        {"disk", []() -> bool { throw db::DbError(db::DbError::DiskError, s("disk I/O error")); }, false,
         s("Error Tecnico: 3043 ") + db::descriptionOf(db::DbError::DiskError)},
        {"other", []() -> bool { throw 42; }, false, s("Error Tecnico: 51 Error interno")},
    };
    for (const auto& caso : casos) {
        RecordingResponder responder;
        QList<bool> habilitados;
        const bool respuesta = CorridaVentana::Ejecuta([&](bool habilitado) { habilitados << habilitado; }, caso.trabajo);
        EXPECT_EQ(respuesta, caso.respuesta) << caso.caso;
        EXPECT_EQ(habilitados, QList<bool>({false, true})) << caso.caso;
        if (caso.caja.isEmpty()) {
            EXPECT_TRUE(responder.boxes().isEmpty()) << caso.caso;
            continue;
        }
        ASSERT_EQ(responder.boxes().size(), 1) << caso.caso;
        EXPECT_EQ(responder.boxes().at(0).text, caso.caja) << caso.caso;
        EXPECT_EQ(responder.boxes().at(0).title, s("Error")) << caso.caso;
        EXPECT_EQ(responder.boxes().at(0).icon, ui::Icon::Critical) << caso.caso;
    }
}

TEST(CorridaVentanaTest, TheEndOfTheProgramPassesThroughWithTheControlsBack)
{
    RecordingResponder responder;
    QList<bool> habilitados;
    EXPECT_THROW(CorridaVentana::Ejecuta([&](bool habilitado) { habilitados << habilitado; },
                                         []() -> bool { throw runtime::ProgramEnded(0); }),
                 runtime::ProgramEnded);
    EXPECT_EQ(habilitados, QList<bool>({false, true}));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

} // namespace
