// The names under which the report list shows the import-error reports.

#include "Module1.h"

#include "clock/Clock.h"

namespace Module1 {

namespace {

// From this day the service exports (type 07) have an error report of their own.
const QString DiaReportesServicios = QStringLiteral("20180501");

// Deleting before inserting keeps one row per code, so a rerun replaces the name and resets
// NumCopias to 1.
void grabaReporte(ProgramContext& context, const QString& codigo, const QString& nombre)
{
    Ejecuta_SQL(context, QStringLiteral("DELETE FROM REPORTES WHERE CodRep = ?"), {codigo});
    Ejecuta_SQL(context, QStringLiteral("INSERT INTO REPORTES (CodRep, DescRep, NumCopias) VALUES (?, ?, 1)"),
                {codigo, nombre});
}

} // namespace

void Graba_Reportes(ProgramContext& context)
{
    grabaReporte(context, QStringLiteral("CDP025"), QStringLiteral("Errores de importación de la forma de pago"));
    grabaReporte(context, QStringLiteral("CDP027"), QStringLiteral("Errores de importación - Exp. 01-02-03-04 y 05"));
    grabaReporte(context, QStringLiteral("CDP028"), QStringLiteral("Errores de importación - Exp. SWAP"));
    grabaReporte(context, QStringLiteral("CDP029"), QStringLiteral("Errores de importación - Exp. tipo 12"));

    // Fixed-width yyyyMMdd strings sort in date order, so the text comparison is a date
    // comparison. For example, 20180430 is before the day and CDP026 keeps 07 in its name; from
    // 20180501 on, 07 moves to CDP030.
    if (sysclock::today().toString(QStringLiteral("yyyyMMdd")) < DiaReportesServicios) {
        grabaReporte(context, QStringLiteral("CDP026"), QStringLiteral("Errores de importación - Exp. 07-09-10 y 11"));
    } else {
        grabaReporte(context, QStringLiteral("CDP026"), QStringLiteral("Errores de importación - Exp. 09-10 y 11"));
        grabaReporte(context, QStringLiteral("CDP030"), QStringLiteral("Errores de importación - Exp. 07"));
    }
}

} // namespace Module1
