/*
 * A grid delegate that keeps a lower-cased map from field name to format. Texto looks up the
 * cell's column name in the RecordsetModel and formats numeric text, and initStyleOption puts that
 * text in the style option and right-aligns it.
 */
#include "FormatoCeldas.h"

#include "controls/DataControl.h"
#include "values/Values.h"

FormatoCeldas& FormatoCeldas::Campo(const char* campo, Formato formato)
{
    // The key is lower-cased here and the lookup in Texto lower-cases the field name too, so
    // "Mto_FOB" and "mto_fob" name the same field.
    campos_.insert(QString::fromLatin1(campo).toLower(), formato);
    return *this;
}

QString FormatoCeldas::Formatea(const QString& valor, Formato formato)
{
    QString numero = valor.trimmed();
    if (!vb::IsNumeric(numero))
        return valor;
    switch (formato) {
    case Formato::Cuenta:
        return vb::Format(numero, QStringLiteral("###,###,##0"));
    case Formato::MontoParentesis:
        // The sign is read from the value formatted to four decimals. Then only the first minus is
        // removed from the trimmed text before the parenthesised pattern is applied.
        if (vb::Format(numero, QStringLiteral("0.0000")).startsWith(QLatin1Char('-'))) {
            numero.remove(numero.indexOf(QLatin1Char('-')), 1);
            return vb::Format(numero, QStringLiteral("(###,###,###,##0.#0)"));
        }
        break;
    case Formato::Monto:
        break;
    }
    return vb::Format(numero, QStringLiteral("###,###,###,##0.#0"));
}

QString FormatoCeldas::Texto(const QModelIndex& indice) const
{
    const QString valor = indice.data().toString();
    const auto* modelo = qobject_cast<const controls::RecordsetModel*>(indice.model());
    // A model other than a RecordsetModel has no field names to look up, so its cells show
    // unchanged.
    if (!modelo)
        return valor;
    const auto formato = campos_.constFind(modelo->fieldName(indice.column()).toLower());
    return formato == campos_.cend() ? valor : Formatea(valor, *formato);
}

void FormatoCeldas::initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const
{
    ui::GridDelegate::initStyleOption(opcion, indice);
    const QString texto = Texto(indice);
    // Only a cell whose text was rewritten is right-aligned, so text cells and non-numeric values
    // keep the grid's alignment.
    if (texto != opcion->text) {
        opcion->text = texto;
        opcion->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}
