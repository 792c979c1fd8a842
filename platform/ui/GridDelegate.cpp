#include "ui/GridDelegate.h"

#include <QByteArray>
#include <QMultiHash>

#include <algorithm>
#include <array>
#include <utility>

namespace ui {

namespace {

// What Qt's item layout reads from the model for a size.
constexpr std::array SizingRoles{Qt::DisplayRole,  Qt::FontRole,       Qt::TextAlignmentRole,
                                 Qt::CheckStateRole, Qt::DecorationRole, Qt::SizeHintRole};
using Roles = std::array<QVariant, SizingRoles.size()>;

Roles sizingRolesOf(const QModelIndex& index)
{
    std::array<QModelRoleData, SizingRoles.size()> data{
        QModelRoleData(SizingRoles[0]), QModelRoleData(SizingRoles[1]), QModelRoleData(SizingRoles[2]),
        QModelRoleData(SizingRoles[3]), QModelRoleData(SizingRoles[4]), QModelRoleData(SizingRoles[5])};
    index.multiData(data);
    Roles roles;
    for (std::size_t i = 0; i < data.size(); ++i)
        roles[i] = std::move(data[i].data());
    return roles;
}

// Values of different types may compare equal (the number 1 and true) yet
// show differently.
bool same(const QVariant& a, const QVariant& b)
{
    return a.metaType() == b.metaType() && a == b;
}

// Only the display role tells a column's items apart; the others are
// compared on a match.
size_t hashOf(const QVariant& display)
{
    const int type = display.typeId();
    switch (type) {
    case QMetaType::QString: return qHash(display.toString(), size_t(type));
    case QMetaType::QByteArray: return qHash(display.toByteArray(), size_t(type));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return qHash(display.toLongLong(), size_t(type));
    case QMetaType::Double: return qHash(display.toDouble(), size_t(type));
    default: return qHash(type);
    }
}

} // namespace

struct GridDelegate::Sizes {
    struct Measured {
        Roles roles;
        QSize size;
    };
    QMultiHash<size_t, Measured> byDisplay;
};

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

GridDelegate::~GridDelegate() = default;

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!measured_)
        return QStyledItemDelegate::sizeHint(option, index);
    Roles roles = sizingRolesOf(index);
    const size_t key = hashOf(roles[0]);
    const auto [first, last] = std::as_const(measured_->byDisplay).equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (std::equal(roles.begin(), roles.end(), it->roles.begin(), same))
            return it->size;
    }
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    measured_->byDisplay.insert(key, {std::move(roles), size});
    return size;
}

GridDelegate::Measurement::Measurement(QAbstractItemDelegate* delegate)
{
    const auto* grid = qobject_cast<const GridDelegate*>(delegate);
    if (grid && !grid->measured_) {
        delegate_ = grid;
        grid->measured_ = std::make_unique<Sizes>();
    }
}

GridDelegate::Measurement::~Measurement()
{
    if (delegate_)
        delegate_->measured_.reset();
}

} // namespace ui
