/*
 * Reads a money cell that must hold an amount. A Currency value is returned as it is, and any
 * other value ends in a db::DbError.
 */
#include "LeeImporte.h"

namespace ModFuncionesGenerales {

Currency Lee_Importe(const db::Field& campo, const QString& tabla)
{
    const QVariant& valor = campo.value;
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>();
    // The layer hands back a number only when it lies past the range.
    const bool numero = valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::LongLong;
    // Binary content is shown as a fixed marker rather than as text.
    const QString texto = valor.typeId() == QMetaType::QByteArray ? QStringLiteral("(binario)") : valor.toString();
    // A double or 64-bit integer means overflow (6); any other type, text included, is a type
    // mismatch (13).
    throw db::DbError(numero ? ImporteDesbordado : ImporteNoNumerico,
                      QStringLiteral("El importe '") + texto + QStringLiteral("' de la columna ") + campo.name
                          + QStringLiteral(" de la tabla ") + tabla + QStringLiteral(" no se puede leer."));
}

} // namespace ModFuncionesGenerales
