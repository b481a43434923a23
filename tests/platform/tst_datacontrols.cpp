/*
 * Drives the data control and the widgets bound to it (list, combo and grid) over a real database
 * in a program folder of each test's own. An Adodc runs its record source on Refresh and fills one
 * model, which the bound widgets show; until then they have no rows. Edits and deletes in the grid
 * go back to the named update table by the row's id. The tests act through keys, clicks or code,
 * then read the database with separate queries, so a check does not rely on what the widget
 * claims. Tests with 600 or more rows cover results that are read in chunks.
 */
#include "platform/adodc.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Needs a live program folder, whose registered database it opens; a failed open throws DataError
// into the calling test.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// Inserts in the order given, so on a new table "order by id" returns that order.
void addUnits(const QStringList &units)
{
    Connection db = opened();
    for (const QString &u : units)
        db.Execute(QStringLiteral("insert into danwei (danwei) values (?)"), {u});
}

// Goes by rowCount, so for a result read in chunks it returns only the rows read so far; fetch the
// rest first where all are needed.
QStringList texts(QAbstractItemModel *model, int column)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data().toString();
    return out;
}

// Returns the first field of the first row. Text gives an empty string both for '' and for Null,
// so "<no row>" keeps an empty result apart from those two.
QString cell(const QString &sql, const QVariantList &params = {})
{
    Connection db = opened();
    Recordset rs = db.Query(sql, params);
    return rs.Eof() ? QStringLiteral("<no row>") : rs.Text(rs.FieldNames().first());
}

// Returns the editor now open in the grid, or nullptr if there is none.
QLineEdit *openedEditor(DataGrid &grid)
{
    // The editor of an earlier edit is hidden and waits for its deletion.
    for (QLineEdit *editor : grid.viewport()->findChildren<QLineEdit *>()) {
        // isVisibleTo asks whether the editor would show if the grid did, so this also works for
        // grids that the tests never put on screen.
        if (editor->isVisibleTo(&grid))
            return editor;
    }
    return nullptr;
}

// Opens a cell as an edit by the user would, and returns nullptr when the cell refuses. The column
// number comes from the data control's model and is used on the grid's model: both number the
// fields alike, also for the empty new row.
QLineEdit *openEditor(DataGrid &grid, int row, const QString &field)
{
    const QModelIndex index = grid.model()->index(row, grid.DataSource()->model()->fieldIndex(field));
    grid.setCurrentIndex(index);
    grid.edit(index);
    return openedEditor(grid);
}

// Ends a cell edit with a key as the user does; the delegate commits Enter from the event loop.
void endEdit(QLineEdit *editor, Qt::Key key)
{
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();
}

// In the order of the table's columns after id, so entry 0 is model column 1 and entry 7 is column
// 8.
const QStringList PhoneBookFields = {QStringLiteral("xingming"), QStringLiteral("danwei"),
                                     QStringLiteral("dianhua"),  QStringLiteral("shouji"),
                                     QStringLiteral("QQ"),       QStringLiteral("E_Mail"),
                                     QStringLiteral("dizhi"),    QStringLiteral("beizhu")};

} // namespace

class tst_datacontrols : public QObject
{
    Q_OBJECT

private slots:
    void recordSourceBindsItsValues_data();
    void recordSourceBindsItsValues();
    void failedRefreshKeepsTheRowsShown();
    void boundWidgetsFollowTheirControl();
    void comboKeepsItsTextAcrossRefresh();
    void comboPickAndLeavingTheBox();
    void listOnlyComboTakesOnlyItsEntries();
    void listClickGivesTheEntryText();
    void gridDeletesTheSelectedRowById_data();
    void gridDeletesTheSelectedRowById();
    void gridEditWritesThatRowById_data();
    void gridEditWritesThatRowById();
    void gridWriteErrorsAreReported();
    void gridNewRowInsertsOneRecord();
    void modelsSignalTheRowsThatChange();
    void gridWritesAnOpenEditWhenItsWindowCloses();
    void gridTellsOfEachWrittenCellById();
    void gridColumnsByName();
    void gridColumnsFromATable();
    void gridNumberFormatShowsOnly_data();
    void gridNumberFormatShowsOnly();
    void gridWidestTextShowsWhole_data();
    void gridWidestTextShowsWhole();
    void largeResultIsCountedNotLoaded();
    void idleListLetsAnotherWriterIn();
    void writeThatKeepsPlacesLeavesTheRestUnread();
};

// The expected counts follow from the rows the test inserts: O'Neil is there twice, and 100%
// matches itself but not 100. The injection text would match rows if it were pasted into the SQL,
// but as a bound value it equals none.
void tst_datacontrols::recordSourceBindsItsValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("quote") << QStringLiteral("O'Neil") << 2;
    QTest::newRow("percent") << QStringLiteral("100%") << 1;
    QTest::newRow("quote and percent") << QStringLiteral("it's 50% \"off\"") << 1;
    QTest::newRow("injection") << QStringLiteral("x' or '1'='1") << 0;
    // Matches only the row holding ''. The Null row stays out, since a comparison with Null is
    // never true in SQL.
    QTest::newRow("empty text") << QString() << 1;
}

void tst_datacontrols::recordSourceBindsItsValues()
{
    QFETCH(QString, value);
    QFETCH(int, rows);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    {
        Connection db = opened();
        for (const QString &k :
             {QStringLiteral("O'Neil"), QStringLiteral("O'Neil"), QStringLiteral("100%"),
              QStringLiteral("100"), QStringLiteral("it's 50% \"off\""), QStringLiteral("")})
            db.Execute(QStringLiteral("insert into kehu (kehu) values (?)"), {k});
        db.Execute(QStringLiteral("insert into kehu (kehu) values (null)"));
    }
    Adodc adodc;
    // Before a record source is set, the count is 0 and asking for it is no error.
    QCOMPARE(adodc.RecordCount(), 0);
    const QString sql = QStringLiteral("select * from kehu where kehu = ? order by id");
    adodc.setRecordSource(sql, {value});
    adodc.Refresh();
    QCOMPARE(adodc.RecordSource(), sql);
    QCOMPARE(adodc.RecordSourceParameters(), QVariantList{value});
    QCOMPARE(adodc.RecordCount(), rows);
    RecordsetModel *model = adodc.model();
    QCOMPARE(model->rowCount(), rows);
    // Fields are found without regard to case, and fieldName gives the spelling of the table.
    const int kehu = model->fieldIndex(QStringLiteral("KEHU"));
    QCOMPARE(model->fieldName(kehu), QStringLiteral("kehu"));
    for (int r = 0; r < rows; ++r)
        QCOMPARE(model->value(r, kehu).toString(), value);
}

// A refresh whose query fails throws and leaves the model as it was, so a window keeps showing its
// last good rows.
void tst_datacontrols::failedRefreshKeepsTheRowsShown()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("箱"), QStringLiteral("个")});
    Adodc adodc;
    QSignalSpy refreshed(&adodc, &Adodc::refreshed);
    adodc.setRecordSource(QStringLiteral("select * from danwei"));
    adodc.Refresh();
    adodc.setRecordSource(QStringLiteral("select * from nosuchtable"));
    QVERIFY_THROWS_EXCEPTION(DataError, adodc.Refresh());
    // Only the first, successful refresh was announced; the failed one must not tell listeners of
    // new rows.
    QCOMPARE(refreshed.size(), 1);
    QCOMPARE(adodc.model()->rowCount(), 2);
    QCOMPARE(adodc.RecordCount(), 2);
}

// Binds three widgets to one control, then changes its source, its rows and its lifetime, and
// expects the widgets to follow each time.
void tst_datacontrols::boundWidgetsFollowTheirControl()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("箱"), QStringLiteral("个"), QStringLiteral("件"), QStringLiteral("台")});
    Adodc adodc;
    DataList list;
    DataCombo combo;
    DataGrid grid;
    // The list gets its field before its source and the combo the other way round: either order
    // must work.
    list.setListField(QStringLiteral("danwei"));
    list.setRowSource(&adodc);
    combo.setRowSource(&adodc);
    combo.setListField(QStringLiteral("danwei"));
    grid.setDataSource(&adodc);
    // Binding alone reads nothing; rows appear with the first Refresh.
    QCOMPARE(list.model()->rowCount(), 0);

    adodc.setRecordSource(QStringLiteral("select * from danwei order by danwei"));
    adodc.Refresh();
    // SQLite compares the stored bytes by default, which for these characters is the order of
    // their code points: 4E2A, 4EF6, 53F0, 7BB1.
    const QStringList sorted = {QStringLiteral("个"), QStringLiteral("件"), QStringLiteral("台"),
                                QStringLiteral("箱")};
    QCOMPARE(list.modelColumn(), adodc.model()->fieldIndex(QStringLiteral("danwei")));
    QCOMPARE(texts(list.model(), list.modelColumn()), sorted);
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemText(3), QStringLiteral("箱"));
    QCOMPARE(grid.model()->rowCount(), 4);
    // The grid hides the id column by itself; it stays in the model because writes need it.
    QVERIFY(grid.isColumnHidden(adodc.model()->fieldIndex(QStringLiteral("id"))));
    QVERIFY(!grid.isColumnHidden(adodc.model()->fieldIndex(QStringLiteral("danwei"))));

    // This source has no id, so danwei moves from a later column to column 0, and the widgets must
    // look their field up again by name.
    adodc.setRecordSource(QStringLiteral("select danwei from danwei where danwei <> ? order by danwei desc"),
                          {QStringLiteral("件")});
    adodc.Refresh();
    const QStringList rest = {QStringLiteral("箱"), QStringLiteral("台"), QStringLiteral("个")};
    QCOMPARE(texts(list.model(), list.modelColumn()), rest);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("箱"));
    QCOMPARE(texts(grid.model(), 0), rest);

    // The new unit arrives through another connection and shows only after the Refresh: 箱, 台 and 个
    // plus 包 make 4.
    addUnits({QStringLiteral("包")});
    adodc.Refresh();
    QCOMPARE(list.model()->rowCount(), 4);
    QCOMPARE(combo.count(), 4);
    QCOMPARE(grid.model()->rowCount(), 4);

    // A window's data controls may go before its widgets.
    auto *gone = new Adodc;
    gone->setRecordSource(QStringLiteral("select * from danwei"));
    gone->Refresh();
    list.setRowSource(gone);
    combo.setRowSource(gone);
    combo.setText(QStringLiteral("箱"));
    grid.setDataSource(gone);
    delete gone;
    // The widgets must notice that the control is gone and drop their pointers, or the next access
    // would use freed memory.
    QVERIFY(!list.RowSource() && !combo.RowSource() && !grid.DataSource());
    QVERIFY(!list.model()); // the view's own empty model
    QCOMPARE(list.Text(), QString());
    QCOMPARE(combo.count(), 0);
    // The entries went with the control, but the text in the box belongs to the user and stays.
    QCOMPARE(combo.Text(), QStringLiteral("箱"));
    QCOMPARE(grid.model()->rowCount(), 0);
}

// The text of a combo is independent of its list: neither a refresh nor another source may alter
// it or report a change.
void tst_datacontrols::comboKeepsItsTextAcrossRefresh()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("箱"), QStringLiteral("个"), QStringLiteral("箱子")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from danwei order by danwei"));
    DataCombo combo;
    combo.setListField(QStringLiteral("danwei"));
    combo.setRowSource(&adodc);
    adodc.Refresh();
    QStringList changes;
    combo.Change = [&] { changes << combo.Text(); };

    test::typeKeys(combo.lineEdit(), QStringLiteral("新单位"));
    // One Change for each character typed, and the handler already sees the new text.
    QCOMPARE(changes, (QStringList{QStringLiteral("新"), QStringLiteral("新单"), QStringLiteral("新单位")}));
    adodc.Refresh();
    // The typed text is in neither result, so a box that matched its text to an entry would lose
    // it here.
    adodc.setRecordSource(QStringLiteral("select * from danwei where danwei = ?"), {QStringLiteral("个")});
    adodc.Refresh();
    QCOMPARE(combo.Text(), QStringLiteral("新单位"));
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("新单位"));
    QCOMPARE(changes.size(), 3);

    // Setting the text it already has is no change; setting another from code is reported like
    // typing.
    combo.setText(QStringLiteral("新单位"));
    QCOMPARE(changes.size(), 3);
    combo.setText(QStringLiteral("箱"));
    QCOMPARE(changes.size(), 4);
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("箱"));

    // A change handler that re-points the box's own list as the user types, as the name searches do.
    combo.setText(QString());
    // Forgets the change that emptying the box may have reported, so only the keys typed below are
    // counted.
    changes.clear();
    // This handler resets the list while the box is still handling a key. The text must survive
    // that, and the refresh must not call Change again, which would recurse.
    combo.Change = [&] {
        changes << combo.Text();
        adodc.setRecordSource(
            QStringLiteral("select * from danwei where danwei like '%' || ? || '%' order by danwei"),
            {combo.Text()});
        adodc.Refresh();
    };
    test::typeKeys(combo.lineEdit(), QStringLiteral("箱子"));
    QCOMPARE(changes, (QStringList{QStringLiteral("箱"), QStringLiteral("箱子")}));
    QCOMPARE(combo.Text(), QStringLiteral("箱子"));
    // Typing 箱 leaves 箱 and 箱子 in the list; after the second character only 箱子 contains the text.
    QCOMPARE(combo.count(), 1);
}

// Tells a pick from typing: a pick fires Change, if the text differs, and then Click, while typing
// fires Change alone.
void tst_datacontrols::comboPickAndLeavingTheBox()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("台"), QStringLiteral("abc"), QStringLiteral("箱")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from danwei order by id"));
    DataCombo combo;
    combo.setRowSource(&adodc);
    combo.setListField(QStringLiteral("danwei"));
    adodc.Refresh();
    QStringList events;
    combo.Change = [&] { events << QStringLiteral("Change ") + combo.Text(); };
    combo.Click = [&] { events << QStringLiteral("Click ") + combo.Text(); };

    QVERIFY(combo.clickItem(QStringLiteral("箱")));
    // Change comes first, and both handlers already read the new text.
    QCOMPARE(events, (QStringList{QStringLiteral("Change 箱"), QStringLiteral("Click 箱")}));
    // Index 2 is 箱 again, the third unit by id.
    QVERIFY(combo.clickItem(2));
    QCOMPARE(events.size(), 3); // the same entry again: a click, no change
    QCOMPARE(events.last(), QStringLiteral("Click 箱"));
    // A text without an entry is refused and returns false.
    QVERIFY(!combo.clickItem(QStringLiteral("件")));

    // Typing the text of an entry is no pick, also when the user leaves the box.
    combo.setText(QString());
    events.clear();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("abc"));
    // An editable QComboBox takes Return on a matching text as choosing that entry; here that must
    // not reach Click.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    QCOMPARE(combo.Text(), QStringLiteral("abc"));
    QCOMPARE(events, (QStringList{QStringLiteral("Change a"), QStringLiteral("Change ab"),
                                  QStringLiteral("Change abc")}));

    // A disabled box refuses a pick from code as it would one by mouse.
    combo.setEnabled(false);
    QVERIFY(!combo.clickItem(0));
}

// With list-only on, the keyboard can neither add to nor delete from the text; only a pick changes
// it.
void tst_datacontrols::listOnlyComboTakesOnlyItsEntries()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("台"), QStringLiteral("箱")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from danwei order by id"));
    DataCombo combo;
    combo.setRowSource(&adodc);
    combo.setListField(QStringLiteral("danwei"));
    combo.setListOnly(true);
    adodc.Refresh();
    QStringList changes;
    combo.Change = [&] { changes << combo.Text(); };

    // The typed unit is in no entry, so nothing appears, and the Backspace after it finds nothing
    // to report either.
    test::typeKeys(combo.lineEdit(), QStringLiteral("件"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    QCOMPARE(combo.Text(), QString());
    QVERIFY(changes.isEmpty());
    QVERIFY(combo.clickItem(QStringLiteral("箱")));
    QCOMPARE(combo.Text(), QStringLiteral("箱"));
    // After a pick Backspace must not shorten the text either, or it would no longer be an entry;
    // the single recorded change is the pick.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    QCOMPARE(combo.Text(), QStringLiteral("箱"));
    QCOMPARE(changes, QStringList{QStringLiteral("箱")});
}

// Compares a real mouse click with clickItem: both run Click, and the handler can read the chosen
// entry through Text.
void tst_datacontrols::listClickGivesTheEntryText()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("箱"), QStringLiteral("个"), QStringLiteral("件")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from danwei order by id"));
    DataList list;
    list.setRowSource(&adodc);
    list.setListField(QStringLiteral("danwei"));
    adodc.Refresh();
    QStringList seen;
    list.Click = [&] { seen << list.Text(); };
    QCOMPARE(list.Text(), QString());

    list.resize(200, 300);
    list.show();
    // The list has to be laid out on screen before visualRect gives a place that can be clicked.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QRect third = list.visualRect(list.model()->index(2, list.modelColumn()));
    // Item views receive their mouse events through the viewport, and visualRect uses its
    // coordinates too.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QCOMPARE(seen, QStringList{QStringLiteral("件")});
    QVERIFY(list.clickItem(QStringLiteral("箱")));
    QCOMPARE(seen.last(), QStringLiteral("箱"));
    QCOMPARE(list.Text(), QStringLiteral("箱"));

    adodc.Refresh();
    // A refresh drops the selection, since the row chosen may not be there any more.
    QCOMPARE(list.Text(), QString());
    list.setEnabled(false); // a list that is switched off takes no pick
    QVERIFY(!list.clickItem(0));
    // Two picks in all: neither the refresh nor the refused click ran the handler.
    QCOMPARE(seen.size(), 2);
}

// The counts are how often each handler runs. A cancelled delete still asks BeforeDelete but never
// reaches AfterDelete, and where deleting is not allowed neither of them runs.
void tst_datacontrols::gridDeletesTheSelectedRowById_data()
{
    QTest::addColumn<bool>("allowDelete");
    QTest::addColumn<int>("cancel");
    QTest::addColumn<int>("beforeDeletes");
    QTest::addColumn<int>("afterDeletes");
    QTest::addColumn<int>("remaining");
    QTest::newRow("deleted") << true << 0 << 1 << 1 << 2;
    QTest::newRow("cancelled") << true << 1 << 1 << 0 << 3;
    QTest::newRow("not allowed") << false << 0 << 0 << 0 << 3;
}

// The second and third rows are equal in all but their id, so a delete that searched by the shown
// values would hit the wrong twin or both.
void tst_datacontrols::gridDeletesTheSelectedRowById()
{
    QFETCH(bool, allowDelete);
    QFETCH(int, cancel);
    QFETCH(int, beforeDeletes);
    QFETCH(int, afterDeletes);
    QFETCH(int, remaining);
    test::TestProgramFolder folder;
    {
        Connection db = opened();
        const QString insert =
            QStringLiteral("insert into songhuodantmp (kehu, pinming, jine) values (?, ?, ?)");
        db.Execute(insert, {QStringLiteral("甲"), QStringLiteral("笔"), QStringLiteral("10.00")});
        db.Execute(insert, {QStringLiteral("甲"), QStringLiteral("纸"), QStringLiteral("5.00")});
        db.Execute(insert, {QStringLiteral("甲"), QStringLiteral("纸"), QStringLiteral("5.00")});
    }
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from songhuodantmp "));
    adodc.Refresh();
    // Notes the ids before the delete; if a row is expected to go, the one at index 2 is taken out
    // of the list to compare with.
    QStringList kept = texts(adodc.model(), adodc.model()->fieldIndex(QStringLiteral("id")));
    if (remaining < kept.size())
        kept.removeAt(2);
    DataGrid grid;
    grid.setDataSource(&adodc);
    grid.setUpdateTable(QStringLiteral("songhuodantmp"));
    grid.setAllowDelete(allowDelete);
    int before = 0;
    int after = 0;
    QString stagedAtAfterDelete;
    grid.BeforeDelete = [&](int &Cancel) {
        ++before;
        // The handler answers through the reference: a value other than 0 stops the delete.
        Cancel = cancel;
    };
    grid.AfterDelete = [&] {
        ++after;
        // Counts inside the handler, to show that the row has already left the table when
        // AfterDelete runs, so totals worked out there are right.
        stagedAtAfterDelete = cell(QStringLiteral("select count(*) from songhuodantmp"));
    };

    grid.selectRow(2); // the second of the twins
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCOMPARE(before, beforeDeletes);
    QCOMPARE(after, afterDeletes);
    QCOMPARE(cell(QStringLiteral("select count(*) from songhuodantmp")), QString::number(remaining));
    QCOMPARE(adodc.RecordCount(), remaining);
    QCOMPARE(grid.model()->rowCount(), remaining);
    // The inner select sorts the ids before they are joined, so that the text can be compared with
    // the list kept above.
    QCOMPARE(cell(QStringLiteral("select group_concat(id) from (select id from songhuodantmp order by id)")),
             kept.join(u','));
    if (afterDeletes > 0)
        QCOMPARE(stagedAtAfterDelete, QStringLiteral("2"));
}

// The typed texts must arrive unaltered, including one with a quote and SQL comment marks, and one
// that empties the cell.
void tst_datacontrols::gridEditWritesThatRowById_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("digits") << QStringLiteral("555");
    QTest::newRow("quote and percent") << QStringLiteral("O'Neil 100% --");
    QTest::newRow("emptied") << QString();
}

// Edits the second of two equal contacts and checks that its twin and the third row keep their
// numbers, then tries cells that may not be edited.
void tst_datacontrols::gridEditWritesThatRowById()
{
    QFETCH(QString, typed);
    test::TestProgramFolder folder;
    {
        Connection db = opened();
        const QString insert = QStringLiteral("insert into dianhua (xingming, dianhua) values (?, ?)");
        db.Execute(insert, {QStringLiteral("张三"), QStringLiteral("123")});
        db.Execute(insert, {QStringLiteral("张三"), QStringLiteral("123")});
        db.Execute(insert, {QStringLiteral("李四"), QStringLiteral("456")});
    }
    Adodc adodc;
    // 张三 sorts before 李四, so the twins are rows 0 and 1, with the lower id first.
    adodc.setRecordSource(QStringLiteral("select * from dianhua order by xingming, id"));
    adodc.Refresh();
    DataGrid grid;
    grid.setDataSource(&adodc);
    grid.setUpdateTable(QStringLiteral("dianhua"));
    grid.setAllowUpdate(true);
    grid.Columns(QStringLiteral("xingming")).setLocked(true);
    QStringList errors;
    grid.Error = [&](const DataError &e) { errors << e.text(); };
    // Column 0 is id, hidden in the grid but present in the model.
    const QString secondTwin = adodc.model()->value(1, 0).toString();

    QLineEdit *editor = openEditor(grid, 1, QStringLiteral("dianhua"));
    QVERIFY(editor);
    editor->setText(typed);
    endEdit(editor, Qt::Key_Return);
    QCOMPARE(errors, QStringList());
    QCOMPARE(cell(QStringLiteral("select dianhua from dianhua where id = ?"), {secondTwin}), typed);
    // An emptied cell is written as '' and not as Null.
    QCOMPARE(cell(QStringLiteral("select count(*) from dianhua where dianhua is null")), QStringLiteral("0"));
    QCOMPARE(cell(QStringLiteral("select group_concat(dianhua, '|') from dianhua where id <> ? order by id"),
                  {secondTwin}),
             QStringLiteral("123|456"));
    // The current cell stays where it was after Return, so a handler or the next key still refers
    // to the edited row.
    QCOMPARE(grid.Row(), 1);
    // Col counts visible columns only: id is hidden, so xingming is 0, danwei 1 and dianhua 2,
    // although dianhua is column 3 of the model.
    QCOMPARE(grid.Col(), 2);
    QCOMPARE(grid.Columns(QStringLiteral("dianhua")).Text(), typed);
    QCOMPARE(grid.Columns(2).DataField(), QStringLiteral("dianhua"));

    // A locked column takes no edit by the user; neither does any column of a read-only grid.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    // Qt logs the announced warning when a cell refuses to open; ignoreMessage also fails the test
    // if that warning does not come.
    QVERIFY(!openEditor(grid, 1, QStringLiteral("xingming")));
    QVERIFY(!(grid.model()->flags(grid.currentIndex()) & Qt::ItemIsEditable));
    // Turning updates off for the grid closes dianhua too, which was editable a moment ago.
    grid.setAllowUpdate(false);
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    QVERIFY(!openEditor(grid, 0, QStringLiteral("dianhua")));
    QCOMPARE(
        cell(QStringLiteral("select count(*) from dianhua where xingming = ?"), {QStringLiteral("张三")}),
        QStringLiteral("2"));
}

// A failed write must reach someone: the message box if there is no handler, the Error handler if
// there is one, and the caller as an exception if the write came from code.
void tst_datacontrols::gridWriteErrorsAreReported()
{
    test::TestProgramFolder folder;
    // Records the message boxes that would be shown, so that none waits for a click.
    test::MsgBoxRecorder boxes;
    opened().Execute(QStringLiteral("insert into dianhua (xingming, dianhua) values (?, ?)"),
                     {QStringLiteral("张三"), QStringLiteral("123")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from dianhua"));
    adodc.Refresh();
    DataGrid grid;
    grid.setDataSource(&adodc);
    // Reading works, since the record source names a real table; only the write goes to a table
    // that does not exist.
    grid.setUpdateTable(QStringLiteral("nosuchtable"));
    grid.setAllowUpdate(true);

    // Without an Error handler the error shows in a message box; the cell keeps its value.
    QLineEdit *editor = openEditor(grid, 0, QStringLiteral("dianhua"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("999"));
    endEdit(editor, Qt::Key_Return);
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(grid.Columns(QStringLiteral("dianhua")).Text(), QStringLiteral("123"));
    // From code the error is thrown.
    QVERIFY_THROWS_EXCEPTION(DataError,
                             grid.Columns(QStringLiteral("dianhua")).setText(QStringLiteral("999")));

    // A row that is no longer in the table is not written silently.
    QStringList errors;
    grid.Error = [&](const DataError &e) { errors << e.text(); };
    grid.setUpdateTable(QStringLiteral("dianhua"));
    // Deletes the row behind the grid's back. The update then matches no row, which SQL does not
    // treat as an error, so the grid has to report it by itself.
    opened().Execute(QStringLiteral("delete from dianhua"));
    editor = openEditor(grid, 0, QStringLiteral("dianhua"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("999"));
    endEdit(editor, Qt::Key_Return);
    QCOMPARE(errors.size(), 1);
    // Still the one box from before: with a handler set, the error goes there instead.
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(cell(QStringLiteral("select count(*) from dianhua")), QStringLiteral("0"));
}

// Follows the empty row at the end of a grid from an empty table to its first record. It belongs
// to the grid's model only, so RecordCount does not include it.
void tst_datacontrols::gridNewRowInsertsOneRecord()
{
    test::TestProgramFolder folder;
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from dianhua order by xingming"));
    DataGrid grid;
    const QStringList captions = {QStringLiteral("姓名"),     QStringLiteral("单位名称"),
                                  QStringLiteral("电话号码"), QStringLiteral("手机号码"),
                                  QStringLiteral("QQ帐号"),   QStringLiteral("电子信箱"),
                                  QStringLiteral("地址"),     QStringLiteral("备注")};
    // Captions are set by field name before the grid has a data source, and must be applied once
    // the fields are known.
    for (int i = 0; i < PhoneBookFields.size(); ++i)
        grid.Columns(PhoneBookFields.at(i)).setCaption(captions.at(i));
    grid.setDataSource(&adodc);
    grid.setUpdateTable(QStringLiteral("dianhua"));
    grid.setAllowUpdate(true);
    grid.setAllowAddNew(true);
    adodc.Refresh();

    // An empty table: the captions and the empty row for a new contact.
    QCOMPARE(adodc.RecordCount(), 0);
    QCOMPARE(grid.model()->rowCount(), 1);
    QStringList shown;
    // Starts at 1 because column 0 is the hidden id.
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8})
        shown << grid.model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shown, captions);
    QCOMPARE(grid.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));

    // Leaving the new row untouched writes nothing.
    QLineEdit *editor = openEditor(grid, 0, QStringLiteral("xingming"));
    QVERIFY(editor);
    // Return without typing commits nothing; an insert here would leave an empty record for each
    // visit to the row.
    endEdit(editor, Qt::Key_Return);
    QCOMPARE(cell(QStringLiteral("select count(*) from dianhua")), QStringLiteral("0"));

    // The first cell inserts the record; the grid stays on it and the next cell updates it.
    editor = openEditor(grid, 0, QStringLiteral("xingming"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("王五"));
    // Tab commits the cell and moves on, unlike Return, which stays.
    endEdit(editor, Qt::Key_Tab);
    QCOMPARE(cell(QStringLiteral("select count(*) from dianhua")), QStringLiteral("1"));
    QCOMPARE(grid.Row(), 0);
    // Row 0 is now the record, and a fresh empty row has appeared below it.
    QCOMPARE(grid.model()->rowCount(), 2);
    QCOMPARE(grid.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
    QCOMPARE(grid.currentIndex().column(), adodc.model()->fieldIndex(QStringLiteral("danwei")));
    editor = openedEditor(grid); // Tab went on to the next cell of the same record
    QVERIFY(editor);
    editor->setText(QStringLiteral("某公司"));
    endEdit(editor, Qt::Key_Return);
    QCOMPARE(cell(QStringLiteral("select count(*) from dianhua")), QStringLiteral("1"));
    QCOMPARE(cell(QStringLiteral("select xingming || '/' || danwei from dianhua")),
             QStringLiteral("王五/某公司"));
    // Cells of the new record that nobody wrote stay Null, unlike a cell the user emptied, which
    // holds ''.
    QCOMPARE(cell(QStringLiteral("select count(*) from dianhua where dianhua is null")), QStringLiteral("1"));
    QCOMPARE(adodc.RecordCount(), 1);
    QCOMPARE(grid.Columns(QStringLiteral("xingming")).Text(), QStringLiteral("王五"));

    grid.setAllowAddNew(false);
    // Without the new row only the one record is left.
    QCOMPARE(grid.model()->rowCount(), 1);
}

// Qt's model tester watches both models while rows are read in chunks, edited, and added from
// the grid's new row, which must announce the fresh new row after the record it became.
void tst_datacontrols::modelsSignalTheRowsThatChange()
{
    test::TestProgramFolder folder;
    {
        Connection db = opened();
        // One transaction for all inserts: SQLite would otherwise commit each of the 600
        // separately, which is slow. The number is chosen above what one read brings in.
        Transaction t(db);
        for (int i = 0; i < 600; ++i)
            db.Execute(QStringLiteral("insert into dianhua (xingming) values (?)"),
                       {QStringLiteral("联系人%1").arg(i)});
        t.commit();
    }
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from dianhua order by id"));
    DataGrid grid;
    grid.setDataSource(&adodc);
    grid.setUpdateTable(QStringLiteral("dianhua"));
    grid.setAllowUpdate(true);
    grid.setAllowAddNew(true);
    adodc.Refresh();
    QVERIFY(grid.model()->rowCount() < 600); // the first rows only, and no new row yet
    // The testers come after the refresh: they read more rows while a reset is announced, which
    // their own bookkeeping takes for rows inserted during the reset.
    QAbstractItemModelTester records(adodc.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester rows(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Going to row 599 makes the grid read up to it. All records are then loaded, so the empty row
    // appears as well: 600 + 1.
    grid.setRow(599);
    QCOMPARE(grid.Row(), 599);
    QCOMPARE(grid.model()->rowCount(), 601);
    // Columns(...).setText writes to the current row, here the last record.
    grid.Columns(QStringLiteral("dianhua")).setText(QStringLiteral("123"));

    // Row 600 is the empty row. Its first write turns it into a record in place and a fresh one
    // follows at 601, so the count goes to 602.
    grid.setRow(600);
    grid.Columns(QStringLiteral("xingming")).setText(QStringLiteral("新联系人"));
    QCOMPARE(grid.model()->rowCount(), 602);
    QCOMPARE(
        grid.model()->index(600, adodc.model()->fieldIndex(QStringLiteral("xingming"))).data().toString(),
        QStringLiteral("新联系人"));
    QCOMPARE(grid.model()->headerData(601, Qt::Vertical).toString(), QStringLiteral("*"));
    // The grid is still on row 600, now a record, so this updates it; the 601 records below show
    // that no second insert took place.
    grid.Columns(QStringLiteral("dianhua")).setText(QStringLiteral("456"));
    QCOMPARE(cell(QStringLiteral("select count(*) from dianhua")), QStringLiteral("601"));
    QCOMPARE(cell(QStringLiteral("select dianhua from dianhua where xingming = '新联系人'")),
             QStringLiteral("456"));

    grid.setAllowAddNew(false);
    QCOMPARE(grid.model()->rowCount(), 601);
}

// A user may close a window while still typing in a cell. Hiding the window must write that edit,
// whether it belongs to an existing record or to the new row.
void tst_datacontrols::gridWritesAnOpenEditWhenItsWindowCloses()
{
    test::TestProgramFolder folder;
    opened().Execute(QStringLiteral("insert into dianhua (xingming, dianhua) values (?, ?)"),
                     {QStringLiteral("张三"), QStringLiteral("123")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from dianhua"));
    adodc.Refresh();
    // Declared after the data control, so it is destroyed first and takes its child grid along
    // while the control still exists.
    QWidget window;
    auto *grid = new DataGrid(&window);
    grid->setDataSource(&adodc);
    grid->setUpdateTable(QStringLiteral("dianhua"));
    grid->setAllowUpdate(true);
    grid->setAllowAddNew(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The edit of an existing row, and then a new contact whose only cell is still being typed.
    QLineEdit *editor = openEditor(*grid, 0, QStringLiteral("dianhua"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("456"));
    // No key ends this edit: hiding alone must commit it.
    window.hide();
    QCOMPARE(cell(QStringLiteral("select dianhua from dianhua")), QStringLiteral("456"));
    window.show();
    // Row 1 is the empty row below the single record, so this commit is an insert.
    editor = openEditor(*grid, 1, QStringLiteral("xingming"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("李四"));
    window.hide();
    // The "-" stands for Null: the new contact was written with its name only.
    QCOMPARE(cell(QStringLiteral("select group_concat(xingming || '/' || coalesce(dianhua, '-'), '|') "
                                 "from (select * from dianhua order by id)")),
             QStringLiteral("张三/456|李四/-"));
    // The hidden window must not leave an editor open that would write again later.
    QVERIFY(!openedEditor(*grid));
}

// AfterColEdit runs once for each cell the user wrote, with the record's id and the field, after
// the value has reached the table.
void tst_datacontrols::gridTellsOfEachWrittenCellById()
{
    test::TestProgramFolder folder;
    // One statement inserts both contacts, with ids 1 and 2, which the checks below use.
    opened().Execute(
        QStringLiteral("insert into dianhua (xingming, dianhua) values (?, ?), (?, ?)"),
        {QStringLiteral("张三"), QStringLiteral("123"), QStringLiteral("李四"), QStringLiteral("456")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from dianhua order by id"));
    adodc.Refresh();
    DataGrid grid;
    grid.setDataSource(&adodc);
    grid.setUpdateTable(QStringLiteral("dianhua"));
    grid.setAllowUpdate(true);
    grid.setAllowAddNew(true);
    QStringList told;
    // The handler writes another cell of the edited row, as a window's rule for a line does.
    grid.AfterColEdit = [&](qint64 id, const QString &field) {
        told << QStringLiteral("%1:%2").arg(id).arg(field);
        grid.Columns(QStringLiteral("beizhu")).setText(field + QStringLiteral("改"));
    };

    QLineEdit *editor = openEditor(grid, 1, QStringLiteral("dianhua"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("789"));
    endEdit(editor, Qt::Key_Return);
    // One entry only: the handler's own write to beizhu does not call it again, or it would run
    // without end.
    QCOMPARE(told, QStringList{QStringLiteral("2:dianhua")});
    QCOMPARE(cell(QStringLiteral("select dianhua || '/' || beizhu from dianhua where id = 2")),
             QStringLiteral("789/dianhua改"));
    // The handler's write went to the edited row alone, so the current row was still the right one
    // while it ran.
    QCOMPARE(cell(QStringLiteral("select count(*) from dianhua where beizhu is not null")),
             QStringLiteral("1"));

    // An untouched new row tells nothing; its first written cell tells the new record's id.
    editor = openEditor(grid, 2, QStringLiteral("xingming"));
    QVERIFY(editor);
    endEdit(editor, Qt::Key_Return);
    QCOMPARE(told.size(), 1);
    editor = openEditor(grid, 2, QStringLiteral("xingming"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("王五"));
    endEdit(editor, Qt::Key_Return);
    // The record exists by the time the handler runs, so it gets the real id 3 and can write to
    // the same row.
    QCOMPARE(told.last(), QStringLiteral("3:xingming"));
    QCOMPARE(cell(QStringLiteral("select xingming || '/' || beizhu from dianhua where id = 3")),
             QStringLiteral("王五/xingming改"));

    // An edit still open is written, and told, when the window asks for it.
    editor = openEditor(grid, 0, QStringLiteral("dianhua"));
    QVERIFY(editor);
    editor->setText(QStringLiteral("000"));
    // EndEdit commits without a key and returns when the cell has been written and told.
    grid.EndEdit();
    QCOMPARE(told.last(), QStringLiteral("1:dianhua"));
    QCOMPARE(cell(QStringLiteral("select dianhua from dianhua where id = 1")), QStringLiteral("000"));
    grid.EndEdit(); // nothing open: nothing more
    // Three cells told in all: 2:dianhua, 3:xingming and 1:dianhua.
    QCOMPARE(told.size(), 3);
}

// Column settings are kept by field name. They may be given before any data is there, and they
// move with the field when the record source changes.
void tst_datacontrols::gridColumnsByName()
{
    test::TestProgramFolder folder;
    opened().Execute(QStringLiteral("insert into dianhua (xingming, dianhua, beizhu) values (?, ?, ?)"),
                     {QStringLiteral("张三"), QStringLiteral("123"), QStringLiteral("老客户")});
    DataGrid grid;
    grid.Columns(QStringLiteral("xingming")).setCaption(QStringLiteral("姓名"));
    // Widths are in twips, 1440 to the inch: at 96 dpi 825 becomes 825 * 96 / 1440 = 55 pixels.
    // Width returns the twips as they were set.
    grid.Columns(QStringLiteral("xingming")).setWidth(825);
    grid.Columns(QStringLiteral("dianhua")).setCaption(QStringLiteral("电话号码"));
    grid.Columns(QStringLiteral("beizhu")).setVisible(false);
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from dianhua"));
    adodc.Refresh();
    grid.setDataSource(&adodc);

    const RecordsetModel *rows = adodc.model();
    const int xingming = rows->fieldIndex(QStringLiteral("xingming"));
    QCOMPARE(grid.model()->headerData(xingming, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    // A field without a caption shows its own name.
    QCOMPARE(grid.model()->headerData(rows->fieldIndex(QStringLiteral("QQ")), Qt::Horizontal).toString(),
             QStringLiteral("QQ"));
    QCOMPARE(grid.Columns(QStringLiteral("xingming")).Width(), 825);
    QCOMPARE(grid.columnWidth(xingming), qRound(825 * grid.logicalDpiX() / 1440.0));
    QVERIFY(grid.isColumnHidden(rows->fieldIndex(QStringLiteral("id"))));
    QVERIFY(grid.isColumnHidden(rows->fieldIndex(QStringLiteral("beizhu"))));
    QVERIFY(!grid.Columns(QStringLiteral("beizhu")).Visible());
    QCOMPARE(grid.Columns(QStringLiteral("beizhu")).Caption(), QStringLiteral("beizhu"));

    // No row is current yet. Reading a column then gives empty text and no error.
    QCOMPARE(grid.Row(), -1);
    QCOMPARE(grid.Columns(QStringLiteral("dianhua")).Text(), QString());
    grid.setRow(0);
    // Positions count visible columns: with id and beizhu hidden, xingming is 0 and dizhi is 6,
    // the last one. Position 7 is therefore out of range and throws.
    grid.setCol(6);
    QCOMPARE(grid.Col(), 6);
    QCOMPARE(grid.Columns(6).DataField(), QStringLiteral("dizhi"));
    QVERIFY_THROWS_EXCEPTION(DataError, grid.Columns(7));
    // Settings for a field not yet known are accepted, as above, but reading the text of one that
    // the loaded rows lack throws.
    QVERIFY_THROWS_EXCEPTION(DataError, grid.Columns(QStringLiteral("nosuchfield")).Text());

    // The settings follow the fields into another record source.
    adodc.setRecordSource(QStringLiteral("select id, dianhua, xingming from dianhua"));
    adodc.Refresh();
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("电话号码"));
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    QVERIFY(grid.isColumnHidden(0));
    QCOMPARE(grid.columnWidth(2), qRound(825 * grid.logicalDpiX() / 1440.0));
    grid.setRow(0);
    // Visible column 1 is xingming, since the hidden id is not counted; Columns and Col must agree
    // on that.
    grid.setCol(1);
    QCOMPARE(grid.Columns(grid.Col()).Text(), QStringLiteral("张三"));
}

// The same settings given as one table, plus a list of fields to hide.
void tst_datacontrols::gridColumnsFromATable()
{
    test::TestProgramFolder folder;
    // Named in another order than the table has them: each entry is looked up by field and the
    // columns stay in their places. At 96 dpi 1380 twips are 92 pixels.
    static constexpr GridColumnSpec shown[] = {{u"dianhua", u"电话号码", 1380}, {u"xingming", u"姓名", 825}};
    DataGrid grid;
    grid.setColumns(shown, {u"beizhu", u"QQ"});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from dianhua"));
    adodc.Refresh();
    grid.setDataSource(&adodc);
    const RecordsetModel *rows = adodc.model();
    for (const GridColumnSpec &c : shown) {
        const int column = rows->fieldIndex(QString::fromUtf16(c.field));
        QCOMPARE(grid.model()->headerData(column, Qt::Horizontal).toString(), QString::fromUtf16(c.caption));
        QCOMPARE(grid.columnWidth(column), qRound(c.twips * grid.logicalDpiX() / 1440.0));
        QVERIFY(!grid.isColumnHidden(column));
    }
    QVERIFY(grid.isColumnHidden(rows->fieldIndex(QStringLiteral("beizhu"))));
    QVERIFY(grid.isColumnHidden(rows->fieldIndex(QStringLiteral("QQ"))));
    // A field in neither list stays visible; being left out of the table does not hide it.
    QVERIFY(!grid.isColumnHidden(rows->fieldIndex(QStringLiteral("dizhi"))));
}

// The format changes what a cell shows, not what it holds. Text that is no number, or empty, is
// shown as stored, so nothing the user entered disappears.
void tst_datacontrols::gridNumberFormatShowsOnly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("price") << u"12.5"_s << u"0.000"_s << u"12.500"_s;
    QTest::newRow("amount") << u"40"_s << u"0.00"_s << u"40.00"_s;
    QTest::newRow("negative amount") << u"-29.5"_s << u"0.00"_s << u"-29.50"_s;
    // As a binary double 2.675 lies slightly below that value and would round to 2.67; 2.68
    // requires rounding the decimal text.
    QTest::newRow("rounded half away") << u"2.675"_s << u"0.00"_s << u"2.68"_s;
    QTest::newRow("not a number stays") << u"12kg"_s << u"0.00"_s << u"12kg"_s;
    QTest::newRow("empty stays") << u""_s << u"0.00"_s << u""_s;
    QTest::newRow("no format") << u"12.5"_s << u""_s << u"12.5"_s;
}

void tst_datacontrols::gridNumberFormatShowsOnly()
{
    QFETCH(QString, stored);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    test::TestProgramFolder folder;
    opened().Execute(u"insert into songhuodantmp (danjia) values (?)"_s, {stored});
    DataGrid grid;
    // The table sets a format of three decimals, and setNumberFormat then replaces it; the row
    // with an empty format shows that it can be taken away again.
    static constexpr GridColumnSpec columns[] = {{u"danjia", u"单价", 1200, u"0.000"}};
    grid.setColumns(columns);
    grid.Columns(u"danjia"_s).setNumberFormat(format);
    Adodc adodc;
    adodc.setRecordSource(u"select id, danjia from songhuodantmp"_s);
    adodc.Refresh();
    grid.setDataSource(&adodc);
    // Column 1 is danjia, after id.
    QCOMPARE(grid.model()->index(0, 1).data().toString(), shown);
    grid.setRow(0);
    QCOMPARE(grid.Columns(u"danjia"_s).Text(), stored); // the stored text is read unchanged
    QCOMPARE(grid.Columns(u"danjia"_s).NumberFormat(), format);
}

// At 96 dpi 1000 twips are 67 pixels and 4000 are 267. The width given is a minimum: a column
// grows if its widest text needs more, and otherwise keeps it exactly.
void tst_datacontrols::gridWidestTextShowsWhole_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pointSize"); // of the grid's font; 0 keeps it
    QTest::addColumn<bool>("keepsTwips");
    QTest::newRow("too narrow a width grows") << 1000 << 0 << false;
    QTest::newRow("a width that fits stays") << 4000 << 0 << true;
    QTest::newRow("a larger font grows it again") << 1000 << 20 << false;
}

void tst_datacontrols::gridWidestTextShowsWhole()
{
    QFETCH(int, twips);
    QFETCH(int, pointSize);
    QFETCH(bool, keepsTwips);
    test::TestProgramFolder folder;
    const QString widest = QString::fromUtf16(kWidestGridAmount);
    // The widest amount stands in the rows too, so there is a real cell that must not be cut off.
    opened().Execute(u"insert into songhuodantmp (jine) values (?), ('9999999.99'), ('1.00')"_s, {widest});
    DataGrid grid;
    // The last member names the text the column must be able to show whole.
    const GridColumnSpec columns[] = {{u"jine", u"金额", twips, u"0.00", kWidestGridAmount}};
    grid.setColumns(columns);
    Adodc adodc;
    adodc.setRecordSource(u"select id, jine from songhuodantmp"_s);
    adodc.Refresh();
    grid.setDataSource(&adodc);
    // The font changes after the columns and data are set, so the width has to be worked out again
    // at that moment.
    if (pointSize > 0) {
        QFont font = grid.font();
        font.setPointSize(pointSize);
        grid.setFont(font);
    }
    QCOMPARE(grid.Columns(u"jine"_s).WidestText(), widest);
    // The failure text prints both widths. The cast is needed because QTableView makes
    // sizeHintForColumn protected, while its base class leaves it public.
    QVERIFY2(test::showsWhole(&grid, u"jine"_s),
             qPrintable(u"%1 px for %2 px of text"_s.arg(grid.columnWidth(1))
                            .arg(static_cast<QAbstractItemView &>(grid).sizeHintForColumn(1))));
    // Compares two truths: the width equals the converted twips exactly when the row expects it to
    // be kept.
    QCOMPARE(grid.columnWidth(1) == qRound(twips * grid.logicalDpiX() / 1440.0), keepsTwips);
}

// The full count of a long result must be known without loading its rows, and showing three
// widgets on it must not pull them all in.
void tst_datacontrols::largeResultIsCountedNotLoaded()
{
    test::TestProgramFolder folder;
    const int products = 50000;
    {
        Connection db = opened();
        Transaction t(db);
        // Lets SQLite generate the products itself in one statement: codes 00000001 to 00050000,
        // with the number repeated in the name.
        db.Execute(
            QStringLiteral("insert into pinming (bianma, pinming, shuliang) "
                           "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                           "select printf('%08d', i), '商品' || i, '0' from n"),
            {products});
        t.commit();
    }
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from pinming order by bianma"));
    DataList list;
    list.setRowSource(&adodc);
    list.setListField(QStringLiteral("pinming"));
    DataCombo combo;
    combo.setRowSource(&adodc);
    combo.setListField(QStringLiteral("pinming"));
    DataGrid grid;
    grid.setDataSource(&adodc);
    grid.setUpdateTable(QStringLiteral("pinming"));
    adodc.Refresh();
    // Layout and painting ask the model for rows, so the widgets are shown first and the counts
    // checked afterwards.
    for (QWidget *w :
         {static_cast<QWidget *>(&list), static_cast<QWidget *>(&combo), static_cast<QWidget *>(&grid)}) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    QCoreApplication::processEvents();

    QCOMPARE(adodc.RecordCount(), products);
    QVERIFY(adodc.model()->canFetchMore(QModelIndex()));
    QVERIFY(adodc.model()->rowCount() < products);
    QVERIFY(list.model()->rowCount() < products);
    QVERIFY(combo.count() < products);
    QVERIFY(grid.model()->rowCount() < products);
    QCOMPARE(list.model()->index(0, list.modelColumn()).data().toString(), QStringLiteral("商品1"));

    // A bound value in a large result, and a write into its sort column before the rest is read:
    // the written row is there once, in its place.
    adodc.setRecordSource(QStringLiteral("select * from pinming where bianma like ? || '%' order by bianma"),
                          {QStringLiteral("0000")});
    adodc.Refresh();
    // The codes starting with 0000 run from 00000001 to 00009999.
    QCOMPARE(adodc.RecordCount(), 9999);
    // Row 5000 counts from 0, so it holds code 00005001 and the name 商品5001.
    grid.setRow(5000);
    // The new code sorts behind 00009999. If the remaining rows were simply read on in sorted
    // order, this record would come a second time at the end.
    grid.Columns(QStringLiteral("bianma")).setText(QStringLiteral("0000zzzz"));
    QCOMPARE(
        cell(QStringLiteral("select pinming from pinming where bianma = ?"), {QStringLiteral("0000zzzz")}),
        QStringLiteral("商品5001"));
    while (adodc.model()->canFetchMore(QModelIndex()))
        adodc.model()->fetchMore(QModelIndex());
    const int bianma = adodc.model()->fieldIndex(QStringLiteral("bianma"));
    const QStringList codes = texts(adodc.model(), bianma);
    QCOMPARE(codes.size(), 9999);
    QCOMPARE(adodc.RecordCount(), 9999);
    QCOMPARE(codes.count(QStringLiteral("0000zzzz")), 1);
    // The record keeps the place it had when it was edited, and the last row is still 00009999;
    // the new order would show only after a Refresh.
    QCOMPARE(codes.at(5000), QStringLiteral("0000zzzz"));
    QCOMPARE(codes.last(), QStringLiteral("00009999"));
}

// A list of more rows than one read sits idle: a writer on its own connection, as another
// process would be, must not wait for it ("database is locked").
void tst_datacontrols::idleListLetsAnotherWriterIn()
{
    test::TestProgramFolder folder;
    {
        Connection db = opened();
        Transaction t(db);
        for (int i = 0; i < 600; ++i)
            db.Execute(QStringLiteral("insert into dianhua (xingming) values (?)"),
                       {QStringLiteral("联系人%1").arg(i)});
        t.commit();
    }
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from dianhua order by id"));
    DataList list;
    list.setRowSource(&adodc);
    list.setListField(QStringLiteral("xingming"));
    adodc.Refresh();
    // Proves the precondition: part of the result is still unread while the other connection
    // writes.
    QVERIFY(adodc.model()->canFetchMore(QModelIndex()));
    QCOMPARE(adodc.RecordCount(), 600);

    {
        // A separate connection name gives a connection that shares nothing with the program's
        // own. The block ends before removeDatabase, which needs the QSqlDatabase and the query to
        // be gone.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(folder.file(QStringLiteral("shd.mdb")));
        // With no busy timeout a lock fails the write at once instead of being waited out
        // unnoticed.
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(other.open());
        QSqlQuery write(other);
        QVERIFY2(write.exec(QStringLiteral("insert into dianhua (xingming) values ('另一个')")),
                 qPrintable(write.lastError().text()));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    // Reading on after the write goes on where it stopped.
    while (adodc.model()->canFetchMore(QModelIndex()))
        adodc.model()->fetchMore(QModelIndex());
    // The foreign record has the highest id, so it lies beyond the place where reading stopped and
    // is picked up: 600 + 1.
    QCOMPARE(adodc.model()->rowCount(), 601);
    // Row 599 is still the last of the original records, so none was skipped or read twice around
    // the write.
    QCOMPARE(adodc.model()->value(599, adodc.model()->fieldIndex(QStringLiteral("xingming"))).toString(),
             QStringLiteral("联系人599"));
}

// A grid over a long result whose order reads no written column: an edit writes its row and
// reads nothing more; the rows read later follow in their places.
void tst_datacontrols::writeThatKeepsPlacesLeavesTheRestUnread()
{
    test::TestProgramFolder folder;
    {
        Connection db = opened();
        Transaction t(db);
        for (int i = 0; i < 600; ++i)
            db.Execute(QStringLiteral("insert into dianhua (xingming) values (?)"),
                       {QStringLiteral("联系人%1").arg(i)});
        t.commit();
    }
    Adodc adodc;
    // The order uses id alone, so changing xingming cannot move a row.
    adodc.setRecordSource(QStringLiteral("select id, xingming from dianhua order by id desc"));
    // The caller's promise that writes do not alter the order; it is given before the Refresh that
    // reads the rows.
    adodc.model()->setWritesKeepPlaces(true);
    adodc.Refresh();
    const int read = adodc.model()->rowCount();
    QVERIFY(read < 600);
    // Row 3, column 1: in descending order the ids are 600, 599, 598, 597, so the record with id
    // 597 gets the new name.
    adodc.model()->updateValue(QStringLiteral("dianhua"), 3, 1, QStringLiteral("改过的"));
    // The number of loaded rows is unchanged, so the write did not read the remainder first.
    QCOMPARE(adodc.model()->rowCount(), read);
    QCOMPARE(cell(QStringLiteral("select xingming from dianhua where id = 597")), QStringLiteral("改过的"));
    while (adodc.model()->canFetchMore(QModelIndex()))
        adodc.model()->fetchMore(QModelIndex());
    const QStringList names = texts(adodc.model(), 1);
    QCOMPARE(names.size(), 600);
    // The edited record comes once and at its old place after the rest is read, and the list ends
    // with id 1, 联系人0.
    QCOMPARE(names.count(QStringLiteral("改过的")), 1);
    QCOMPARE(names.at(3), QStringLiteral("改过的"));
    QCOMPARE(names.last(), QStringLiteral("联系人0"));
}

// Starts a full application object, which widgets need before they can be created.
QTEST_MAIN(tst_datacontrols)
#include "tst_datacontrols.moc"
