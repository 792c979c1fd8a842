#pragma once
// The property bag in which a host keeps a control's properties between
// sessions: one entry per property under the property's name. A control
// writes its values into it and reads them back with its current value as
// the default, as the container's calls did.

#include <QString>
#include <QVariantMap>

namespace ocx {

inline QString readProperty(const QVariantMap& bag, const QString& name, const QString& defaultValue)
{
    const auto entry = bag.constFind(name);
    return entry == bag.cend() ? defaultValue : entry->toString();
}

} // namespace ocx
