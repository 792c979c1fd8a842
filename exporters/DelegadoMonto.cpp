/*
 * Shows amount cells through vb::Format with the grid's pattern, and shows negatives by a separate
 * pattern without their sign when one is given.
 */
#include "DelegadoMonto.h"

#include "values/Values.h"

DelegadoMonto::DelegadoMonto(QObject* parent, QString patron, QString patronNegativo)
    : QStyledItemDelegate(parent), patron_(std::move(patron)), patronNegativo_(std::move(patronNegativo))
{
}

QString DelegadoMonto::displayText(const QVariant& valor, const QLocale& locale) const
{
    const QString texto = valor.toString();
    if (texto.isEmpty() || !vb::IsNumeric(texto))
        return QStyledItemDelegate::displayText(valor, locale);
    // Grouping commas are removed before Val, so "-1,250.50" reads as -1250.5 and, with the
    // pattern "(#,##0.00)", shows as "(1,250.50)".
    const double monto = vb::Val(texto.trimmed().remove(QLatin1Char(',')));
    if (!patronNegativo_.isEmpty() && monto < 0)
        return vb::Format(-monto, patronNegativo_);
    return vb::Format(texto, patron_);
}
