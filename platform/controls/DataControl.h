#pragma once
// The data control of a form and the grid model it feeds. The control runs
// its record source on the program's connection and shows the rows in the
// grids attached to it; a grid's current row is the record set's position.
// A refused record source throws DbError to the caller and leaves the rows
// shown before.

#include "db/Connection.h"
#include "db/Recordset.h"

#include <QAbstractTableModel>
#include <QIdentityProxyModel>
#include <QStringList>
#include <QVariantList>

class QAbstractItemView;

namespace controls {

// The rows of a record set as a read-only table: headers are the column
// names, cells the values as Recordset::textOf writes them (Null empty).
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);

    void setRecordset(db::Recordset recordset);
    // Column headers shown in place of the column names, from the first
    // column on; the columns after the last caption keep their names.
    void setCaptions(const QStringList& captions);
    // A grid laid out at design time: each column shows the field of its
    // name (any case) under its caption, whatever the record source
    // returns; a field the source does not return shows empty. Kept across
    // refreshes; captions set with setCaptions then have no effect.
    struct Column {
        QString caption;
        QString field;
    };
    void setColumns(const QList<Column>& columns);
    // The name of the field a column shows.
    QString fieldName(int column) const;

    db::Recordset& recordset() { return recordset_; }
    const db::Recordset& recordset() const { return recordset_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The roles a view asks of a cell at once, answered in one pass.
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The record set's column of each designed column, -1 when absent.
    void bindColumns();
    // The record set's column a grid column shows, -1 for none.
    int sourceColumn(int column) const;

    db::Recordset recordset_;
    QStringList captions_;
    QList<Column> columns_;
    QList<int> sources_;
};

// A data control's rows as a form shows them: a derived view rewrites the
// display value of a cell (shown); every other role, and the rows, are the
// source's. The roles a view asks of a cell at once cost one trip to it.
class ShownRows : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;

protected:
    // The text shown for the source's display value of `index`.
    virtual QVariant shown(const QModelIndex& index, const QVariant& stored) const = 0;
};

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);

    // Not owned; must outlive the control's refreshes.
    void setConnection(db::Connection* connection) { connection_ = connection; }
    db::Connection* connection() const { return connection_; }

    // A SELECT statement with its parameters, or the name of a table.
    void setRecordSource(const QString& source, const QVariantList& params = {});
    const QString& recordSource() const { return source_; }

    // Runs the record source and shows its rows from the first.
    void refresh();

    db::Recordset& recordset() { return model_->recordset(); }
    RecordsetModel* model() const { return model_; }

    // Shows the rows in `grid`; selecting a row there moves the record set.
    void attach(QAbstractItemView* grid);

private:
    QString statementText() const;

    db::Connection* connection_ = nullptr;
    QString source_;
    QVariantList params_;
    RecordsetModel* model_;
};

} // namespace controls
