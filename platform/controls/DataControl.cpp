/*
 * Shows query results in grids. RecordsetModel presents a Recordset as a flat table, either with
 * every field or with designed columns that bindColumns maps to record set columns. ShownRows
 * passes every role through but rewrites display values via shown. DataControl runs its record
 * source on the connection, hands the result to the model with setRecordset, and attach ties a
 * grid's current row to the record set's position.
 */
#include "controls/DataControl.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QRegularExpression>

namespace controls {

RecordsetModel::RecordsetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RecordsetModel::setRecordset(db::Recordset recordset)
{
    // The reset brackets the change so views drop their indexes first. bindColumns must follow the
    // new record set, because sources_ holds that record set's column numbers.
    beginResetModel();
    recordset_ = std::move(recordset);
    bindColumns();
    endResetModel();
}

void RecordsetModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    columns_ = columns;
    bindColumns();
    endResetModel();
}

void RecordsetModel::bindColumns()
{
    // Rebuilt whole, so sources_ stays parallel to columns_ with one entry per designed column.
    sources_.clear();
    for (const Column& column : columns_)
        sources_ << recordset_.indexOf(column.field);
}

int RecordsetModel::sourceColumn(int column) const
{
    // With no designed columns, grid column n is record set column n: with 3 fields, column 3
    // gives -1.
    if (columns_.isEmpty())
        return column < recordset_.fieldCount() ? column : -1;
    return column < sources_.size() ? sources_.at(column) : -1;
}

QString RecordsetModel::fieldName(int column) const
{
    if (column < 0)
        return {};
    if (!columns_.isEmpty())
        return column < columns_.size() ? columns_.at(column).field : QString();
    return column < recordset_.fieldCount() ? recordset_.columns()[column].name : QString();
}

void RecordsetModel::setCaptions(const QStringList& captions)
{
    captions_ = captions;
    // The count check avoids announcing the range 0 to -1 when there are no columns.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : recordset_.recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return columns_.isEmpty() ? recordset_.fieldCount() : int(columns_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const int source = sourceColumn(index.column());
    // A designed column whose field the record set lacks shows an empty string.
    return source < 0 ? QString() : recordset_.textAt(index.row(), source);
}

void RecordsetModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    for (QModelRoleData& roleData : roleDataSpan) {
        // Only the display role is answered; any other role that already holds data is cleared, so
        // a reused span keeps no stale value.
        if (roleData.role() == Qt::DisplayRole)
            roleData.setData(data(index, Qt::DisplayRole));
        else if (roleData.data().isValid())
            roleData.clearData();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1, so row 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCount())
        return {};
    // Designed captions win; captions_ applies only without designed columns.
    if (!columns_.isEmpty())
        return columns_.at(section).caption;
    if (section < captions_.size())
        return captions_.at(section);
    return recordset_.columns()[section].name;
}

QVariant ShownRows::data(const QModelIndex& index, int role) const
{
    QVariant stored = QIdentityProxyModel::data(index, role);
    return role == Qt::DisplayRole ? shown(index, stored) : stored;
}

void ShownRows::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    const QAbstractItemModel* source = sourceModel();
    // For a missing source, or an index of another model, the base class answers.
    if (!source || !index.isValid() || index.model() != this) {
        QIdentityProxyModel::multiData(index, roleDataSpan);
        return;
    }
    // One call fills every role from the source; only display values are then rewritten through
    // shown.
    source->multiData(mapToSource(index), roleDataSpan);
    for (QModelRoleData& roleData : roleDataSpan)
        if (roleData.role() == Qt::DisplayRole)
            roleData.setData(shown(index, roleData.data()));
}

DataControl::DataControl(QObject* parent)
    : QObject(parent)
    , model_(new RecordsetModel(this))
{
}

void DataControl::setRecordSource(const QString& source, const QVariantList& params)
{
    source_ = source;
    params_ = params;
}

// A record source of one word names a table; the name is checked against
// the schema before it goes into the statement.
QString DataControl::statementText() const
{
    // Matches one token with optional spaces around it. " Orders " captures "Orders" and becomes a
    // SELECT if the schema has that table. "SELECT * FROM x" fails the match and is sent as
    // written.
    static const QRegularExpression oneWord(QStringLiteral(R"(^\s*(\S+)\s*$)"));
    const auto match = oneWord.match(source_);
    if (match.hasMatch() && connection_->hasTable(match.captured(1)))
        return QStringLiteral("SELECT * FROM ") + db::Connection::quoteIdentifier(match.captured(1));
    return source_;
}

void DataControl::refresh()
{
    if (!connection_)
        throw db::DbError(db::DbError::CommandError, QStringLiteral("The data control has no connection."));
    // If query throws, setRecordset is never reached and the model keeps its rows.
    model_->setRecordset(connection_->query(statementText(), params_));
}

void DataControl::attach(QAbstractItemView* grid)
{
    // The model is set first because the view's selection model is made with it.
    grid->setModel(model_);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, as when the selection is cleared, leaves the position
                // where it was.
                if (current.isValid())
                    model_->recordset().setPosition(current.row());
            });
}

} // namespace controls
