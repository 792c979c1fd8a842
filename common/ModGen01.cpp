#include "ModGen01.h"

#include "clock/Clock.h"
#include "runtime/ProgramEnd.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QHash>

namespace ModGen01 {

namespace {

const QString TituloMensaje = QStringLiteral("Mensaje");

// Errors with a fixed information text of their own.
const QHash<int, QString>& textosFijos()
{
    static const QHash<int, QString> texts = {
        {3020, QStringLiteral("Registro ha sido eliminado por otro usuario")},
        {3167, QStringLiteral("Registro ha sido modificado o eliminado por otro usuario")},
        {3186, QStringLiteral("No puede grabarlo. Actualmente bloqueado")},
        {3197, QStringLiteral("La data ha cambiado")},
        {3260, QStringLiteral("Registro bloqueado. Intente luego")},
    };
    return texts;
}

// The run time's own errors that programs report with the technical message.
const QHash<int, QString>& textosEjecucion()
{
    static const QHash<int, QString> texts = {
        {6, QStringLiteral("Desbordamiento")},
        {9, QStringLiteral("Subíndice fuera del intervalo")},
        {13, QStringLiteral("No coinciden los tipos")},
        {53, QStringLiteral("No se ha encontrado el archivo")},
        {75, QStringLiteral("Error de acceso a la ruta o al archivo")},
        {76, QStringLiteral("No se ha encontrado la ruta de acceso")},
    };
    return texts;
}

} // namespace

void Mensaje_Error(const QString& prompt, const QString& title)
{
    ui::MsgBox(prompt, ui::Buttons::Ok, ui::Icon::Critical, title);
}

void Mensaje_Info(const QString& prompt, const QString& title)
{
    ui::MsgBox(prompt, ui::Buttons::Ok, ui::Icon::Information, title);
}

void Muestra_Error_Tecnico(const QString& numero, const QString& descripcion, const QString& titulo)
{
    ui::MsgBox(QStringLiteral("Error tecnico: ") + numero + QLatin1Char('\n') + descripcion + QLatin1Char('\n')
                   + QStringLiteral("Intente nuevamente por favor."),
               ui::Buttons::Ok, ui::Icon::Critical, titulo);
}

void Muestra_Error_BD(bool& enTransaccion, const db::DbError& error)
{
    const int number = error.number();
    if (number <= 0)
        return;
    if (enTransaccion)
        enTransaccion = false;

    if (number == db::DbError::DuplicateKey) {
        Mensaje_Error(QStringLiteral("Registro ya existe."), QStringLiteral("Error"));
        return;
    }
    const auto fixed = textosFijos().constFind(number);
    if (fixed != textosFijos().constEnd()) {
        Mensaje_Info(*fixed, TituloMensaje);
        return;
    }
    Mensaje_Info(QStringLiteral("Error tecnico: ") + vb::Str(qint64(number)) + QLatin1Char('\n')
                     + Descripcion_Error(number, error.description()) + QLatin1Char('\n')
                     + QStringLiteral("Intente nuevamente por favor."),
                 TituloMensaje);
}

void Protegido(bool& enTransaccion, const QString& titulo, const std::function<void()>& manejador)
{
    try {
        manejador();
    } catch (const runtime::ProgramEnded&) {
        throw;
    } catch (const db::DbError& error) {
        Muestra_Error_BD(enTransaccion, error);
    } catch (const std::exception& error) {
        Mensaje_Error(QString::fromLocal8Bit(error.what()), titulo);
    }
}

QString Descripcion_Error(int number, const QString& fallback)
{
    const auto ejecucion = textosEjecucion().constFind(number);
    if (ejecucion != textosEjecucion().constEnd())
        return *ejecucion;
    const QString texto = db::descriptionOf(number);
    return texto.isEmpty() ? fallback : texto;
}

bool Valida_Fecha_Sistema(const QString& fecha)
{
    const QDate hoy = sysclock::today();
    const int anio = int(vb::Val(fecha.mid(6, 4)));
    if (anio != hoy.year())
        return anio < hoy.year();
    const int mes = int(vb::Val(fecha.mid(3, 2)));
    if (mes != hoy.month())
        return mes < hoy.month();
    return int(vb::Val(fecha.left(2))) <= hoy.day();
}

} // namespace ModGen01
