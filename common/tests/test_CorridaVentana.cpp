// A window's run: its controls come back however the run ends, and a
// failure that escaped the run ends it with the technical-error box.

#include "CorridaVentana.h"
#include "RecordingResponder.h"
#include "WindowFocusMoves.h"
#include "WindowFocusNotices.h"
#include "WindowWaysOut.h"
#include "db/DbError.h"
#include "runtime/ProgramEnd.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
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

// A run's box shows while every control of its window is disabled: the
// window gets the activation back before or after the run has enabled them
// again, and ends with its field focused, ready for what is typed.
// The run disables every control but a read-only field, with or without a
// box on the way, and may serve the event loop after its box (the window
// then gets the activation back within the run): no control is heard as
// the run disables them, and the focus ends where the user left it, heard
// once, in either order of the activation after the box.
TEST(CorridaVentanaTest, NoControlIsHeardAsTheRunDisablesThemAndTheFocusEndsWhereTheUserLeftIt)
{
    enum class Caja { Ninguna, Una, UnaYEventos };
    for (const GiveBack orden : {GiveBack::AfterTheProgramGoesOn, GiveBack::BeforeTheProgramGoesOn}) {
        for (const Caja caja : {Caja::Ninguna, Caja::Una, Caja::UnaYEventos}) {
            const std::string que = std::string(orden == GiveBack::AfterTheProgramGoesOn ? "activation after" : "activation before")
                                    + (caja == Caja::Ninguna ? ", no box" : caja == Caja::Una ? ", a box" : ", a box and events served");
            QWidget ventana;
            auto* capa = new QVBoxLayout(&ventana);
            auto* ruta = new QLineEdit(&ventana);
            ruta->setReadOnly(true);
            auto* directorio = new QLineEdit(&ventana);
            auto* transferir = new QPushButton(s("&Aceptar"), &ventana);
            auto* salir = new QPushButton(s("&Salir"), &ventana);
            for (QWidget* control : std::initializer_list<QWidget*>{ruta, directorio, transferir, salir})
                capa->addWidget(control);
            showActive(ventana);
            transferir->setFocus();
            const FocusNotices oidos;
            {
                ActivatingResponder respuestas(RecordingResponder::BoxCheck::Unchecked, orden);
                CorridaVentana::Ejecuta(
                    [&](bool habilitado) {
                        for (QWidget* control : std::initializer_list<QWidget*>{directorio, transferir, salir})
                            control->setEnabled(habilitado);
                    },
                    [&] {
                        if (caja != Caja::Ninguna)
                            ui::MsgBox(s("Archivo transferido satisfactoriamente"));
                        if (caja == Caja::UnaYEventos)
                            QCoreApplication::processEvents();
                        return true;
                    });
                QCoreApplication::processEvents();
            }
            ASSERT_TRUE(ventana.isActiveWindow()) << que;
            EXPECT_EQ(QApplication::focusWidget(), transferir) << que;
            EXPECT_EQ(oidos.heardIn(ventana), QList<const QWidget*>{transferir}) << que;
        }
    }
}

} // namespace
