/*
 * Tests a data control that runs a record source, either a SELECT with values for its ? marks or a
 * bare table name, on a connection and shows the rows through an item model. The fixture builds
 * table MOV with two rows: Ana, who has an amount and a date, and Luis, whose amount and date are
 * NULL. It then binds the control to the connection. Each test sets a source and calls refresh
 * before reading the model or the control's recordset. The tests cover headers, captions, columns
 * designed by field name, grid selection moving the current record, refused sources, and a proxy
 * answering several roles at once.
 */
#include "controls/DataControl.h"
#include "values/Currency.h"

#include <QDate>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace {

class DbDataControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so nothing runs against a folder that could
        // not be made.
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("base.db")), db::Connection::OpenMode::CreateIfMissing);
        db.execute(QStringLiteral("CREATE TABLE MOV (Nombre TEXT(20) COLLATE NOCASE, Monto CURRENCY, Fecha DATETIME)"));
        // 12500 scaled units are later shown as 1.25.
        db.execute(QStringLiteral("INSERT INTO MOV VALUES (?, ?, ?)"),
                   {QStringLiteral("Ana"), QVariant::fromValue(Currency::fromScaled(12500)), QDate(2024, 3, 5)});
        // Luis's NULL amount and date check that empty cells show as empty text.
        db.execute(QStringLiteral("INSERT INTO MOV VALUES (?, NULL, NULL)"), {QStringLiteral("Luis")});
        data.setConnection(&db);
    }

    QString cell(int row, int column) const
    {
        // This reads through the default DisplayRole, so it sees the formatted text and not the
        // stored value.
        return data.model()->data(data.model()->index(row, column)).toString();
    }

    // Members are destroyed in reverse order: the control first, then the connection it points to,
    // then the folder holding the file.
    QTemporaryDir dir;
    db::Connection db;
    controls::DataControl data;
};

TEST_F(DbDataControl, ShowsTheRowsOfItsRecordSource)
{
    // The bound value excludes nobody, so both rows appear, Ana before Luis.
    data.setRecordSource(QStringLiteral("SELECT Nombre, Monto, Fecha AS Dia FROM MOV WHERE Nombre <> ? ORDER BY Nombre"),
                         {QStringLiteral("nadie")});
    data.refresh();
    const auto* model = data.model();
    ASSERT_EQ(model->rowCount(), 2);
    ASSERT_EQ(model->columnCount(), 3);
    // The alias Dia, not the table's Fecha, becomes the header.
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Dia"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("Ana"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("1.25"));
    // The date is shown day first, as dd/MM/yyyy.
    EXPECT_EQ(cell(0, 2), QStringLiteral("05/03/2024"));
    EXPECT_EQ(cell(1, 1), QString());
    // After refresh the recordset sits on the first row, and its field names are matched without
    // regard to case.
    EXPECT_EQ(data.recordset().text(QStringLiteral("nombre")), QStringLiteral("Ana"));
}

TEST_F(DbDataControl, CaptionsStandForTheFirstColumnNames)
{
    // Captions are set before any source and apply by position: two captions rename only the first
    // two columns, and the third keeps its field name.
    data.model()->setCaptions({QStringLiteral("Nombre o Razón Social"), QStringLiteral("Importe")});
    data.setRecordSource(QStringLiteral("SELECT Nombre, Monto, Fecha FROM MOV"));
    data.refresh();
    const auto* model = data.model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nombre o Razón Social"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Importe"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Fecha"));
    EXPECT_EQ(data.recordset().text(QStringLiteral("Nombre")), QStringLiteral("Ana"));
}

TEST_F(DbDataControl, DesignedColumnsShowTheirFieldsByNameWhateverTheSourceReturns)
{
    // Each pair is a caption and a field name. Fields are matched by name without regard to case,
    // so the model's column order comes from this list and not from the SELECT.
    data.model()->setColumns({{QStringLiteral("Fecha de pago"), QStringLiteral("fecha")},
                              {QStringLiteral("Cliente"), QStringLiteral("NOMBRE")},
                              {QStringLiteral("Importe"), QStringLiteral("Monto")}});
    const auto* model = data.model();
    // One source returns all three fields in another order, the other only Nombre; both must give
    // the three designed columns.
    for (const char* fuente : {"SELECT Monto, Nombre, Fecha FROM MOV ORDER BY Nombre", "SELECT Nombre FROM MOV ORDER BY Nombre"}) {
        data.setRecordSource(QString::fromLatin1(fuente));
        data.refresh();
        ASSERT_EQ(model->columnCount(), 3) << fuente;
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Fecha de pago"));
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Importe"));
        // fieldName gives the name as written in the design, NOMBRE, not as the source spells it.
        EXPECT_EQ(model->fieldName(1), QStringLiteral("NOMBRE"));
        EXPECT_EQ(cell(0, 1), QStringLiteral("Ana")) << fuente;
    }
    // The bare source has no date or amount: those columns stay empty.
    EXPECT_EQ(cell(0, 0), QString());
    EXPECT_EQ(cell(0, 2), QString());
    // Switching back to the full source fills those columns again, so each refresh matches the
    // fields anew.
    data.setRecordSource(QStringLiteral("SELECT Monto, Nombre, Fecha FROM MOV ORDER BY Nombre"));
    data.refresh();
    EXPECT_EQ(cell(0, 0), QStringLiteral("05/03/2024"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("1.25"));
}

TEST_F(DbDataControl, TableNameAsRecordSource)
{
    // A bare name, in another case than MOV, is read as the whole table.
    data.setRecordSource(QStringLiteral("mov"));
    data.refresh();
    EXPECT_EQ(data.model()->rowCount(), 2);
    data.setRecordSource(QStringLiteral("NADA"));
    // The missing table is reported only on refresh; setting the source alone does not throw.
    EXPECT_THROW(data.refresh(), db::DbError);
}

TEST_F(DbDataControl, GridSelectionMovesTheRecordset)
{
    QTableView grid;
    // attach ties the view's current index to the recordset, so choosing row 1 moves the current
    // record to Luis.
    data.attach(&grid);
    data.setRecordSource(QStringLiteral("SELECT Nombre FROM MOV ORDER BY Nombre"));
    data.refresh();
    grid.setCurrentIndex(data.model()->index(1, 0));
    EXPECT_EQ(data.recordset().text(QStringLiteral("Nombre")), QStringLiteral("Luis"));
}

TEST_F(DbDataControl, RefusedRecordSourceThrowsAndKeepsTheRowsShown)
{
    data.setRecordSource(QStringLiteral("SELECT Nombre FROM MOV"));
    data.refresh();
    data.setRecordSource(QStringLiteral("SELECT Nada FROM MOV"));
    try {
        data.refresh();
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::DbError::UnknownField);
    }
    // The failed refresh leaves the model with the two rows of the previous source.
    EXPECT_EQ(data.model()->rowCount(), 2);
    controls::DataControl unbound;
    // A control never given a connection throws DbError on refresh.
    EXPECT_THROW(unbound.refresh(), db::DbError);
}

} // namespace

namespace {

// Shows a stored text in capitals and an empty cell as "-".
class Capitals : public controls::ShownRows {
public:
    using controls::ShownRows::ShownRows;

protected:
    QVariant shown(const QModelIndex& index, const QVariant& stored) const override
    {
        const QString text = stored.toString();
        // The isValid test keeps an invalid index from getting a dash; it gets the upper-cased
        // text instead, empty here.
        return text.isEmpty() && index.isValid() ? QStringLiteral("-") : QVariant(text.toUpper());
    }
};

// What a view gets by asking all its roles of a cell at once, and by asking
// them one by one.
void expectAllRolesAtOnceAsOneByOne(const QAbstractItemModel& model, const QModelIndex& index)
{
    // Five roles, some of which the model may leave unanswered, so empty answers are compared too.
    const std::array roles{Qt::FontRole, Qt::DisplayRole, Qt::ToolTipRole, Qt::EditRole, Qt::DecorationRole};
    std::array<QModelRoleData, roles.size()> atOnce{QModelRoleData(roles[0]), QModelRoleData(roles[1]),
                                                    QModelRoleData(roles[2]), QModelRoleData(roles[3]),
                                                    QModelRoleData(roles[4])};
    // Left over from an earlier cell: each role must be answered afresh.
    for (QModelRoleData& roleData : atOnce)
        roleData.setData(QStringLiteral("stale"));
    // Every slot must be overwritten, an unanswered role included, or the stale text would differ
    // from what data returns.
    model.multiData(index, atOnce);
    for (std::size_t i = 0; i < roles.size(); ++i)
        EXPECT_EQ(atOnce[i].data(), model.data(index, roles[i])) << roles[i] << " row " << index.row();
}

} // namespace

TEST_F(DbDataControl, AViewAskingEveryRoleOfACellAtOnceGetsWhatItGetsRoleByRole)
{
    data.setRecordSource(QStringLiteral("SELECT Nombre, Monto FROM MOV ORDER BY Nombre"));
    data.refresh();
    Capitals shown;
    shown.setSourceModel(data.model());
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Each of the four cells is checked on the bare model and through the proxy.
            expectAllRolesAtOnceAsOneByOne(*data.model(), data.model()->index(row, column));
            expectAllRolesAtOnceAsOneByOne(shown, shown.index(row, column));
        }
    }
    expectAllRolesAtOnceAsOneByOne(shown, {});
    EXPECT_EQ(shown.index(0, 0).data(), QStringLiteral("ANA"));
    // Luis's NULL amount is empty, so the proxy shows a dash.
    EXPECT_EQ(shown.index(1, 1).data(), QStringLiteral("-"));
}
