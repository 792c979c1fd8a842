/*
 * Shows the shared error and information messages, turns database and run-time errors into them,
 * and validates dates, amounts, keys and codes typed in the windows. Protegido runs a handler and
 * routes what it throws. A program end passes through; a db::DbError goes to Muestra_Error_BD,
 * which also clears the caller's transaction flag; other standard exceptions show their own text.
 * The date checks store each failure text in the context's MensajeValidacion and show it unless
 * silent. Dates are dd/MM/yyyy text, compared as yyyyMMdd strings.
 */
#include "ModGen01.h"

#include "Utilidades.h"
#include "clock/Clock.h"
#include "runtime/ProgramEnd.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QHash>

#include <algorithm>

namespace ModGen01 {

namespace {

const QString TituloMensaje = QStringLiteral("Mensaje");

// Errors with a fixed information text of their own.
const QHash<int, QString>& textosFijos()
{
    // Built once on first use and shared by every later call.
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
    // These texts take precedence over the database layer's own descriptions in Descripcion_Error.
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
    // The number is shown exactly as the caller wrote it, unlike Muestra_Error_BD, which formats
    // it with vb::Str.
    ui::MsgBox(QStringLiteral("Error tecnico: ") + numero + QLatin1Char('\n') + descripcion + QLatin1Char('\n')
                   + QStringLiteral("Intente nuevamente por favor."),
               ui::Buttons::Ok, ui::Icon::Critical, titulo);
}

void Muestra_Error_BD(bool& enTransaccion, const db::DbError& error)
{
    const int number = error.number();
    // A zero or negative number shows nothing and leaves the transaction flag as it was.
    if (number <= 0)
        return;
    // Any number that is reported clears the caller's flag, the duplicate-key and fixed-text cases
    // below included.
    if (enTransaccion)
        enTransaccion = false;

    // A duplicate key gets a short error message, the fixed texts come as information, and every
    // other number gets the technical text.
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
        // Anything thrown that is not a std::exception is not caught here and reaches the caller.
        Mensaje_Error(QString::fromLocal8Bit(error.what()), titulo);
    }
}

QString Descripcion_Error(int number, const QString& fallback)
{
    // Run-time numbers are looked up first, then the database layer's text, and the caller's text
    // only when both are empty. Example: 13 gives "No coinciden los tipos" whatever the error's
    // own description says.
    const auto ejecucion = textosEjecucion().constFind(number);
    if (ejecucion != textosEjecucion().constEnd())
        return *ejecucion;
    const QString texto = db::descriptionOf(number);
    return texto.isEmpty() ? fallback : texto;
}

bool Valida_Fecha_Sistema(const QString& fecha)
{
    // Compares against today's date from sysclock; the second overload takes the day from the
    // caller.
    return Valida_Fecha_Sistema(fecha, sysclock::today());
}

bool Valida_Fecha_Sistema(const QString& fecha, const QDate& hoy)
{
    // Each part as its numeric value; plain digits, the usual part, are read
    // in place: imports check a date on every line.
    const auto parte = [&fecha](qsizetype desde, qsizetype largo) {
        const QStringView texto = QStringView(fecha).mid(desde, largo);
        int valor = 0;
        for (const QChar c : texto) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return int(vb::Val(texto.toString()));
            valor = valor * 10 + (c.unicode() - u'0');
        }
        return valor;
    };
    // Year, month and day sit at fixed offsets 6, 3 and 0, and each is compared only when the
    // earlier ones tie. Example: 15/03/2023 against a today of 10/05/2024 is accepted on the year
    // alone.
    const int anio = parte(6, 4);
    if (anio != hoy.year())
        return anio < hoy.year();
    const int mes = parte(3, 2);
    if (mes != hoy.month())
        return mes < hoy.month();
    // A date equal to today passes.
    return parte(0, 2) <= hoy.day();
}

namespace {

const QString MascaraFecha = QStringLiteral("__/__/____");
const QString TituloError = QStringLiteral("Error");
const QString TituloValidacion = QStringLiteral("Validación");
const QString MensajeSesentaDias = QStringLiteral(
    "El Nº de días entre la fecha de ingreso al país y la fecha de salida al establecimiento debe ser menor a 60 días.");
const QString MensajeEjercicio = QStringLiteral("No cumple el rango de los 60 días de permanencia por cada ejercicio registrado");
constexpr int DiasDePermanencia = 60;

QString mesDe(const QString& fecha)
{
    // Year then month, as yyyyMM, so that text comparison follows time order: 05/03/2024 gives
    // 202403.
    return fecha.mid(6, 4) + fecha.mid(3, 2);
}

QString diaDe(const QString& fecha)
{
    // Year, month, day as yyyyMMdd, so two well-formed dates compare as text in time order.
    return fecha.mid(6, 4) + fecha.mid(3, 2) + fecha.left(2);
}

QDate comoFecha(const QString& fecha)
{
    // An empty or malformed date gives an invalid QDate, which the rules test with isValid.
    return QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"));
}

// Stores the message and shows it unless silent; always false, so that a
// failing step can return it.
bool falla(ProgramContext& context, bool silencioso, const QString& mensaje, const QString& titulo)
{
    context.MensajeValidacion = mensaje;
    if (!silencioso)
        Mensaje_Error(mensaje, titulo);
    return false;
}

bool reglaSalida(ProgramContext& context, const QString& fecha, const QString& campo, bool silencioso,
                 const FechasReferencia& ref)
{
    // The empty mask means the entry date was not typed, and the comparison is skipped.
    if (ref.ingreso != MascaraFecha && diaDe(fecha) < diaDe(ref.ingreso))
        return falla(context, silencioso, QStringLiteral("La ") + campo + QStringLiteral(" no debe ser menor a la fecha de ingreso"),
                     TituloError);
    if (ref.ingresoPais == MascaraFecha)
        return true;
    if (diaDe(fecha) < diaDe(ref.ingresoPais))
        return falla(context, silencioso,
                     QStringLiteral("La ") + campo + QStringLiteral(" no debe ser menor a la fecha de ingreso al país según pasaporte"),
                     TituloError);

    const QDate salida = comoFecha(fecha);
    const QDate entrada = comoFecha(ref.ingresoPais);
    // Same year: the stay may be at most 60 calendar days. Example: entry 01/01/2023 and exit
    // 02/03/2023 is exactly 60 days and passes.
    if (fecha.right(4) == ref.ingresoPais.right(4)) {
        if (entrada.daysTo(salida) > DiasDePermanencia)
            return falla(context, silencioso, MensajeSesentaDias, TituloError);
        return true;
    }
    // Years more than one apart fail. An exit before the entry already failed above, so past this
    // line the years differ by exactly one.
    if (vb::Val(fecha.right(4)) - vb::Val(ref.ingresoPais.right(4)) > 1)
        return falla(context, silencioso, MensajeSesentaDias, TituloError);

    // Across the turn of the year each year's part counts on its own.
    bool resultado = true;
    // Entry to 31 December and 1 January to exit are each limited to 60 days. When both fail, the
    // message shows twice and false is returned. Example: 15/12/2023 to 20/01/2024 gives 16 and 19
    // days, which passes.
    if (entrada.daysTo(QDate(entrada.year(), 12, 31)) > DiasDePermanencia)
        resultado = falla(context, silencioso, MensajeEjercicio, TituloError);
    if (QDate(salida.year(), 1, 1).daysTo(salida) > DiasDePermanencia)
        return falla(context, silencioso, MensajeEjercicio, TituloError);
    return resultado;
}

} // namespace

bool Valida_Fecha(ProgramContext& context, const QString& periodo, const QString& regla, const QString& fecha,
                  const QString& campo, bool silencioso, const QString& titulo, const FechasReferencia& ref)
{
    // The checks run in order and stop at the first failure, except in the SWAP and SALIDA steps
    // that go on after a failure.
    if (fecha.isEmpty() || fecha == MascaraFecha)
        return falla(context, silencioso, QStringLiteral("Debe registrar la ") + campo, titulo);
    if (!Utilidades::Fecha_En_Rango(fecha, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
        return falla(context, silencioso, QStringLiteral("La ") + campo + QStringLiteral(" no es válida"), titulo);
    if (!Valida_Fecha_Sistema(fecha))
        return falla(context, silencioso, QStringLiteral("La ") + campo + QStringLiteral(" no puede ser mayor a la fecha del sistema"),
                     titulo);

    // The date's year and month must equal the period, so periodo is yyyyMM text: 05/03/2024 fits
    // 202403.
    if (regla == QLatin1String("EMBARQUE") || regla == QLatin1String("REGULAR")) {
        if (mesDe(fecha) != periodo)
            return falla(context, silencioso,
                         QStringLiteral("La ") + campo
                             + QStringLiteral(" debe pertenecer al periodo de la declaración que está declarando"),
                         titulo);
    } else if (regla == QLatin1String("DUA")) {
        // A shipment date that is no date leaves nothing to compare with.
        if (comoFecha(ref.embarque).isValid() && diaDe(fecha) < diaDe(ref.embarque))
            return falla(context, silencioso,
                         QStringLiteral("La ") + campo + QStringLiteral(" no debe ser menor a la fecha de embarque"), TituloError);
    } else if (regla == QLatin1String("SWAP")) {
        bool resultado = true;
        // A later month fails, but the emission check still runs. A failure there returns at once,
        // so one or two messages can be shown.
        if (mesDe(fecha) > periodo)
            resultado = falla(context, silencioso,
                              QStringLiteral("La ") + campo
                                  + QStringLiteral(" no debe ser mayor al periodo de la declaración que está declarando"),
                              titulo);
        if (comoFecha(ref.emision).isValid() && diaDe(fecha) < diaDe(ref.emision))
            return falla(context, silencioso,
                         QStringLiteral("La ") + campo + QStringLiteral(" no debe ser menor a la fecha de emisión del Comprobante "),
                         TituloError);
        return resultado;
    } else if (regla == QLatin1String("INGRESO")) {
        if (ref.ingresoPais != MascaraFecha && diaDe(fecha) < diaDe(ref.ingresoPais))
            return falla(context, silencioso,
                         QStringLiteral("La ") + campo + QStringLiteral(" no debe ser menor a la fecha de ingreso al país según pasaporte"),
                         TituloError);
    } else if (regla == QLatin1String("SALIDA")) {
        return reglaSalida(context, fecha, campo, silencioso, ref);
    }
    // An unknown rule, or none, passes once the general checks have passed.
    return true;
}

bool Valida_Importe(ProgramContext& context, QString& importe, int enteros, int& decimales, const QString& tipo,
                    bool silencioso)
{
    // A zero count of decimals becomes 2, in the caller's variable too.
    if (decimales == 0)
        decimales = 2;
    // For NOTAS a zero amount fails with no message shown and nothing stored.
    if (tipo == QLatin1String("NOTAS") && vb::Val(importe) == 0)
        return false;
    // An empty amount is filled in as 0.00 in the caller's text and accepted.
    if (importe.isEmpty()) {
        importe = QStringLiteral("0.00");
        return true;
    }

    const QString mensajeA = QStringLiteral("Registre como máximo ") + QString::number(enteros)
                             + QStringLiteral(" enteros y ") + QString::number(decimales) + QStringLiteral(" decimales");
    // Silent mode stores the message without showing it; shown mode shows it without storing it.
    const auto rechaza = [&](const QString& mensaje, ui::Icon icono) {
        if (silencioso)
            context.MensajeValidacion = mensaje;
        else
            ui::MsgBox(mensaje, ui::Buttons::Ok, icono, TituloValidacion);
        return false;
    };

    const qsizetype punto = importe.indexOf(QLatin1Char('.'));
    // With no point, only the length is limited. Example: with enteros 5, "12345" passes and
    // "123456" fails.
    if (punto < 0)
        return importe.size() > enteros ? rechaza(mensajeA, ui::Icon::Critical) : true;
    // The point's index is the count of characters before it.
    if (punto > enteros)
        return rechaza(mensajeA, ui::Icon::Critical);
    const QString parteDecimal = importe.mid(punto + 1);
    const qsizetype otroPunto = parteDecimal.indexOf(QLatin1Char('.'));
    // A second point gives the size message when it lies past enteros characters into the
    // decimals, and the two-points message otherwise. Example: "1.2.3" gets the two-points
    // message.
    if (otroPunto >= 0) {
        if (otroPunto > enteros)
            return rechaza(mensajeA, ui::Icon::Critical);
        return rechaza(QStringLiteral("No registre mas de un punto decimal"), ui::Icon::None);
    }
    // Example with enteros 5 and decimales 2: "123.45" passes and "123.456" fails.
    if (parteDecimal.size() > decimales)
        return rechaza(mensajeA, ui::Icon::Critical);
    return true;
}

bool Valida_Tecla_Numero(int& tecla)
{
    // Keys are compared as character codes; any other key is set to 0 in the caller's variable.
    if ((tecla >= '0' && tecla <= '9') || tecla == 8 || tecla == 13)
        return true;
    tecla = 0;
    return false;
}

bool Es_Numerico(const QString& texto)
{
    // Only the digits 0 to 9 count, and an empty text is numeric because all_of holds on no
    // characters.
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString Get_Lista_Codigos(ProgramContext& context, const QString& numero, int inicio, int longitud)
{
    QString sql = QStringLiteral("SELECT substr(Argumento, ?, ?) FROM PARAM WHERE Numero = ?");
    // Start, length and number are bound in this order, matching the three placeholders of the
    // statement.
    QVariantList parametros{inicio, longitud, numero};
    // List 004 keeps only rows whose Funcion has '1' at position 60 and leaves out eight fixed
    // codes; their placeholders follow the first three parameters.
    if (numero == QLatin1String("004")) {
        sql += QStringLiteral(" AND substr(Funcion, 60, 1) = '1' AND Argumento NOT IN (?, ?, ?, ?, ?, ?, ?, ?)");
        for (const char* banco : {"05", "12", "16", "22", "25", "39", "40", "99"})
            parametros << QString::fromLatin1(banco);
    }
    sql += QStringLiteral(" ORDER BY Argumento");
    const db::Recordset filas = context.Conexion.query(sql, parametros);
    QString lista;
    // Every code is followed by '-', the last one too. Rows 01 and 02 give "01-02-", and no rows
    // give empty text.
    for (int r = 0; r < filas.recordCount(); ++r)
        lista += db::Recordset::textOf(filas.valueAt(r, 0)) + QLatin1Char('-');
    return lista;
}

} // namespace ModGen01
