/*
 * Checks the phone book window from both sides: what its grid shows and what the dianhua table
 * holds. Contacts are seeded by SQL, the window is opened through its modal call, cells are edited
 * with key presses in the grid's own editor, and the table is read back as one string over a
 * separate connection. A Fixture must exist before any of this, as it provides the folder and
 * records message boxes. Rows are told apart by id throughout, because two contacts may be equal
 * in every other field.
 */
#include "app/dianhuaben.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace jxc;

namespace {

// Returns an open connection by value, for use as a temporary within one statement.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

void addContact(const QString &name, const QString &phone)
{
    // The id is left to the table. In a fresh folder contacts get 1, 2, 3 in the order they are
    // added, and the expected strings rely on that.
    opened().Execute(QStringLiteral("insert into dianhua (xingming, dianhua) values (?, ?)"), {name, phone});
}

// The table by id: "id:name/phone|…", Null as "-".
QString table()
{
    // Joining with Null gives Null, and group_concat skips Nulls, so without the inner coalesce a
    // contact lacking a phone would vanish from the string. The outer one turns an empty table
    // into an empty text. The temporary connection is already gone when the recordset is read
    // below.
    Recordset rs = opened().Query(
        QStringLiteral("select coalesce(group_concat(id || ':' || coalesce(xingming, '-') || '/' || "
                       "coalesce(dianhua, '-'), '|'), '') as v from (select * from dianhua order by id)"));
    return rs.Text(QStringLiteral("v"));
}

// The phone book as the main window opens it (the test's modal hook returns at once).
dianhuaben &openPhoneBook()
{
    dianhuaben &w = Forms::get<dianhuaben>();
    w.ShowModal();
    return w;
}

QStringList shownNames(dianhuaben &w)
{
    // The column number is looked up in the data source's model and used on the grid's model,
    // which numbers its columns alike. The grid has one row more, the blank one for a new contact,
    // so the list ends in an empty name.
    const int column = w.Adodc1->model()->fieldIndex(QStringLiteral("xingming"));
    QStringList out;
    for (int row = 0; row < w.DataGrid1->model()->rowCount(); ++row)
        out << w.DataGrid1->model()->index(row, column).data().toString();
    return out;
}

int rowOfId(dianhuaben &w, const QString &id)
{
    // Searches by id so that tests do not depend on the sort order; gives -1 when no row has it.
    RecordsetModel *rows = w.Adodc1->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->value(row, rows->fieldIndex(QStringLiteral("id"))).toString() == id)
            return row;
    return -1;
}

QLineEdit *openedEditor(DataGrid *grid)
{
    // Editors are children of the viewport, and a closed one may still exist there. Visibility
    // relative to the grid picks the open one whether or not the window itself is on screen.
    for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>())
        if (editor->isVisibleTo(grid))
            return editor;
    return nullptr;
}

// Types a cell as the user does: the cell's editor, its text, and the key that ends the edit.
void typeCell(dianhuaben &w, int row, const QString &field, const QString &text, Qt::Key end)
{
    const QModelIndex index = w.DataGrid1->model()->index(row, w.Adodc1->model()->fieldIndex(field));
    // The cell becomes current first, so moving here from another cell also leaves that one, as it
    // would for a user.
    w.DataGrid1->setCurrentIndex(index);
    w.DataGrid1->edit(index);
    QLineEdit *editor = openedEditor(w.DataGrid1);
    QVERIFY(editor);
    editor->setText(text);
    // Key_unknown stands for no key at all: the editor stays open with its text not yet committed,
    // which the closing test needs.
    if (end != Qt::Key_unknown) {
        QTest::keyClick(editor, end);
        // Lets a commit that was queued by the key run before the caller looks at the table.
        QCoreApplication::processEvents();
    }
}

// Members are built in this order and destroyed in reverse, so the folder with the database
// outlives the sandbox and the recorder.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
};

} // namespace

class tst_dianhuaben : public QObject
{
    Q_OBJECT

private slots:
    void emptyBookShowsTheCaptionsAndTheNewRow();
    void contactsAreListedByName();
    void twoIdenticalContactsStayTwo_data();
    void twoIdenticalContactsStayTwo();
    void newContactIsStoredWhenTheWindowCloses_data();
    void newContactIsStoredWhenTheWindowCloses();
    void unreadableTableIsReported();
};

void tst_dianhuaben::emptyBookShowsTheCaptionsAndTheNewRow()
{
    Fixture f;
    bool modal = false;
    // Replaces the hook to look at the window at the moment it is shown modally; afterwards that
    // state could no longer be relied on.
    Forms::setModalHook([&](Form &shown) { modal = shown.isShownModal() && shown.isVisible(); });
    dianhuaben &w = openPhoneBook();
    QVERIFY(modal);
    QCOMPARE(w.windowTitle(), QStringLiteral("jxcdesk"));
    QCOMPARE(w.Label1->text(), QStringLiteral("电 话 本"));
    QCOMPARE(w.Command1->text(), QStringLiteral("关 闭"));

    const QStringList fields = {QStringLiteral("xingming"), QStringLiteral("danwei"),
                                QStringLiteral("dianhua"),  QStringLiteral("shouji"),
                                QStringLiteral("QQ"),       QStringLiteral("E_Mail"),
                                QStringLiteral("dizhi"),    QStringLiteral("beizhu")};
    const QStringList captions = {QStringLiteral("姓名"),     QStringLiteral("单位名称"),
                                  QStringLiteral("电话号码"), QStringLiteral("手机号码"),
                                  QStringLiteral("QQ帐号"),   QStringLiteral("电子信箱"),
                                  QStringLiteral("地址"),     QStringLiteral("备注")};
    // Widths in twips, 1440 to the inch. The pixel check below converts one of them: at 96 dpi,
    // 2835 * 96 / 1440 = 189.
    const QList<int> widths = {825, 2835, 1380, 1350, 1320, 2310, 3090, 1560};
    QStringList shownFields;
    QStringList shownCaptions;
    QList<int> shownWidths;
    for (int col = 0; col < fields.size(); ++col) {
        // Columns counts only what the grid shows, while the model also holds id. The header is
        // therefore found by field name and not by this position.
        const DataGridColumn column = w.DataGrid1->Columns(col);
        shownFields << column.DataField();
        shownCaptions << w.DataGrid1->model()
                             ->headerData(w.Adodc1->model()->fieldIndex(column.DataField()), Qt::Horizontal)
                             .toString();
        shownWidths << column.Width();
    }
    QCOMPARE(shownFields, fields);
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shownWidths, widths);
    QCOMPARE(w.DataGrid1->columnWidth(w.Adodc1->model()->fieldIndex(QStringLiteral("danwei"))),
             qRound(2835 * w.DataGrid1->logicalDpiX() / 1440.0));
    QVERIFY_THROWS_EXCEPTION(DataError, w.DataGrid1->Columns(int(fields.size()))); // id is not shown

    // An empty book still has one row, the one for a new contact, marked with a star in its row
    // header.
    QCOMPARE(w.DataGrid1->model()->rowCount(), 1);
    QCOMPARE(w.DataGrid1->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
    QCOMPARE(f.boxes.calls.size(), 0);

    // "关 闭" unloads the window; nothing was written.
    w.Command1->click();
    QCOMPARE(Forms::ifLoaded<dianhuaben>(), nullptr);
    QCOMPARE(table(), QString());
}

void tst_dianhuaben::contactsAreListedByName()
{
    Fixture f;
    // Added out of order and with one name twice, so neither insertion order nor a sort that swaps
    // equal names gives the expected list.
    addContact(QStringLiteral("Zhou"), QStringLiteral("1"));
    addContact(QStringLiteral("Li"), QStringLiteral("2"));
    addContact(QStringLiteral("Wang"), QStringLiteral("3"));
    addContact(QStringLiteral("Li"), QStringLiteral("4"));
    dianhuaben &w = openPhoneBook();
    QCOMPARE(shownNames(w), (QStringList{QStringLiteral("Li"), QStringLiteral("Li"), QStringLiteral("Wang"),
                                         QStringLiteral("Zhou"), QString()}));
    // Two of one name keep the order they were written in.
    QCOMPARE(w.Adodc1->model()->value(0, w.Adodc1->model()->fieldIndex(QStringLiteral("dianhua"))).toString(),
             QStringLiteral("2"));
}

void tst_dianhuaben::twoIdenticalContactsStayTwo_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("after");
    // Only id 2 may change. An update that searched by the old name and phone would hit both
    // twins.
    QTest::newRow("edit the second of the twins")
        << QStringLiteral("edit") << QStringLiteral("1:张三/123|2:张三/789|3:李四/456");
    // The remaining contacts keep their ids; nothing is renumbered after a delete.
    QTest::newRow("delete the first of the twins")
        << QStringLiteral("delete") << QStringLiteral("2:张三/123|3:李四/456");
    QTest::newRow("add a third twin")
        << QStringLiteral("add") << QStringLiteral("1:张三/123|2:张三/123|3:李四/456|4:张三/123");
}

void tst_dianhuaben::twoIdenticalContactsStayTwo()
{
    QFETCH(QString, action);
    QFETCH(QString, after);
    Fixture f;
    addContact(QStringLiteral("张三"), QStringLiteral("123"));
    addContact(QStringLiteral("张三"), QStringLiteral("123"));
    addContact(QStringLiteral("李四"), QStringLiteral("456"));
    dianhuaben &w = openPhoneBook();
    // The data source counts stored contacts only, so its count is the index of the blank row:
    // three contacts at 0 to 2, the new one at 3. It is taken before typing, since adding a
    // contact raises the count.
    const int newRow = w.Adodc1->model()->rowCount();

    if (action == QLatin1String("edit")) {
        typeCell(w, rowOfId(w, QStringLiteral("2")), QStringLiteral("dianhua"), QStringLiteral("789"),
                 Qt::Key_Return);
    } else if (action == QLatin1String("delete")) {
        // The whole row is selected first, so that the Delete key applies to the contact and not
        // to a cell.
        w.DataGrid1->selectRow(rowOfId(w, QStringLiteral("1")));
        QTest::keyClick(w.DataGrid1, Qt::Key_Delete);
    } else {
        typeCell(w, newRow, QStringLiteral("xingming"), QStringLiteral("张三"), Qt::Key_Tab);
        // The same index again: the contact begun by the name above stays in that row, so the
        // phone completes it instead of starting another.
        typeCell(w, newRow, QStringLiteral("dianhua"), QStringLiteral("123"), Qt::Key_Return);
    }
    QCOMPARE(f.boxes.calls.size(), 0);
    QCOMPARE(table(), after);
    // The rows in the model and the count reported by the data source must still agree after the
    // change.
    QCOMPARE(qint64(w.Adodc1->model()->rowCount()), w.Adodc1->RecordCount());
}

void tst_dianhuaben::newContactIsStoredWhenTheWindowCloses_data()
{
    // One row per way to close, as both have to store the open edit.
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("关 闭") << false;
    QTest::newRow("the title bar's close box") << true;
}

void tst_dianhuaben::newContactIsStoredWhenTheWindowCloses()
{
    QFETCH(bool, closeBox);
    Fixture f;
    addContact(QStringLiteral("Li"), QStringLiteral("2"));
    addContact(QStringLiteral("Wang"), QStringLiteral("3"));
    dianhuaben &w = openPhoneBook();

    // A new contact: the name written by leaving its cell, the phone still being typed at the close.
    typeCell(w, 2, QStringLiteral("xingming"), QStringLiteral("Adams"), Qt::Key_Tab);
    QCOMPARE(shownNames(w), (QStringList{QStringLiteral("Li"), QStringLiteral("Wang"),
                                         QStringLiteral("Adams"), QString()})); // not re-sorted while open
    // Leaves the 9 in an open editor. The close has to commit it, or the contact would be stored
    // without its phone.
    typeCell(w, 2, QStringLiteral("dianhua"), QStringLiteral("9"), Qt::Key_unknown);
    if (closeBox)
        w.close();
    else
        w.Command1->click();
    QCOMPARE(Forms::ifLoaded<dianhuaben>(), nullptr);
    QCOMPARE(table(), QStringLiteral("1:Li/2|2:Wang/3|3:Adams/9"));

    // The next opening reads the table again and lists the contact in its place by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The new contact has id 3 and stood last before; only a fresh read of the table puts it
    // first.
    dianhuaben &again = openPhoneBook();
    QCOMPARE(shownNames(again),
             (QStringList{QStringLiteral("Adams"), QStringLiteral("Li"), QStringLiteral("Wang"), QString()}));
    QCOMPARE(f.boxes.calls.size(), 0);
}

void tst_dianhuaben::unreadableTableIsReported()
{
    Fixture f;
    // With the table gone, the window's query fails as it opens.
    opened().Execute(QStringLiteral("drop table dianhua"));
    dianhuaben &w = openPhoneBook();
    QCOMPARE(f.boxes.calls.size(), 1);
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    // After the one message the window stays open with a grid that has no columns, and it must
    // still close normally.
    QCOMPARE(w.DataGrid1->model()->columnCount(), 0);
    w.Command1->click();
    QCOMPARE(Forms::ifLoaded<dianhuaben>(), nullptr);
}

// Supplies main with an application object. The test class is declared in a source file, so its
// generated moc code has to be included below.
QTEST_MAIN(tst_dianhuaben)
#include "tst_dianhuaben.moc"
