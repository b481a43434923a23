/*
 * Drives the two-level category window through its own widgets and compares what it leaves in the
 * tables spfl and spfl2 and in the recordsets behind its grids. A test builds its Fixture before
 * it touches the database, writes any extra rows next, and opens the window last, because the
 * window takes its proposal and lists from the rows it finds. Refused actions are checked twice
 * over: by the exact text of the message box and by a table that stayed as it was. The close tests
 * also load other windows and look at whether their category lists were read again.
 */
#include "app/dayin1.h"
#include "inventory/shangpinfenlei.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "purchasing/jinhuo.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Each call opens a connection of its own. Used as a temporary, as in opened().Execute(...), it
// lives to the end of that statement.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// The whole first-level table in one string, in order of entry, such as "10=10、五金|11=11、电器". The
// code stands on both sides because the name column carries it as a prefix too.
QString levelOne()
{
    return test::joinedRows(u"select shouhao || '=' || shangpinfenlei as v from spfl order by id"_s);
}

// Pairs the parent's code with the text of the child, so "11=01、灯泡" also proves that the entry
// went under the right parent.
QString levelTwo()
{
    return test::joinedRows(u"select yijihao || '=' || erjifenlei as v from spfl2 order by id"_s);
}

// The members are built from top to bottom and destroyed in reverse, so the program folder is
// there before the sandbox and the recorder and outlasts them both.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    QList<Form *> modal;

    Fixture()
    {
        // The hook keeps a pointer to this Fixture, so the object has to stay at its address while
        // forms are shown. It only notes the form, and ShowModal comes back with the window still
        // loaded, which lets open() hand it to the test.
        Forms::setModalHook([this](Form &f) { modal << &f; });
    }
    // The reference is good until the window closes. After that the tests ask Forms::ifLoaded and
    // leave the reference alone.
    shangpinfenlei &open()
    {
        shangpinfenlei &w = Forms::get<shangpinfenlei>();
        w.ShowModal();
        return w;
    }
};

} // namespace

// Slots ending in _data supply the rows for the slot of the same name, which Qt Test runs once for
// each row. As the Fixture is a local variable, every row starts with a new one.
class tst_shangpinfenlei : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsBothLevelsAndTheProposal();
    void levelOneAddMessages_data();
    void levelOneAddMessages();
    void levelOneAddsInARow();
    void levelTwoNeedsAParentPickEachTime();
    void levelTwoPastNinetyNineIsRefused();
    void gridDeletionAsksFirst_data();
    void gridDeletionAsksFirst();
    void closeRefreshesTheOpenCategoryLists_data();
    void closeRefreshesTheOpenCategoryLists();
    void closeBoxRefreshesNothing();
};

void tst_shangpinfenlei::loadShowsBothLevelsAndTheProposal()
{
    Fixture f;
    shangpinfenlei &w = f.open();
    QCOMPARE(f.modal, QList<Form *>{&w});
    QCOMPARE(w.windowTitle(), u"商品分类"_s);
    QCOMPARE(w.Label1->text(), u"增加、修改商品分类"_s);
    // The new database already holds the code 10, so 11 is proposed.
    QCOMPARE(w.Text3->text(), u"11"_s);
    // isVisibleTo asks whether the box would show if the window did, so the answer doesn't depend
    // on the window being on screen. Both boxes still carry codes that the tests read.
    QVERIFY(!w.Text3->isVisibleTo(&w));
    QVERIFY(!w.Text1->isVisibleTo(&w));
    QCOMPARE(test::columnOf(w.Adodc1, u"shangpinfenlei"_s), QStringList{u"10、默认分类"_s});
    QCOMPARE(test::columnOf(w.Adodc2, u"erjifenlei"_s), QStringList{u"01、柜台新增商品"_s});
    QCOMPARE(w.DataGrid1->Columns(0).Caption(), u"一级代号"_s);
    QCOMPARE(w.DataGrid1->Columns(1).Caption(), u"一级分类代号+名称"_s);
    QCOMPARE(w.DataGrid2->Columns(0).Caption(), u"一级代号"_s);
    QCOMPARE(w.DataGrid2->Columns(1).Caption(), u"二级分类代号+名称"_s);
    QVERIFY(w.DataGrid1->Columns(u"shouhao"_s).Locked());
    QVERIFY(!w.DataGrid1->Columns(u"shangpinfenlei"_s).Locked());
    QVERIFY(!w.DataGrid2->Columns(u"yijihao"_s).Locked());
    // Rows can be edited and deleted in either grid but not added there; adding goes through
    // Command4 and Command2.
    for (DataGrid *g : {w.DataGrid1, w.DataGrid2}) {
        QVERIFY(g->AllowUpdate());
        QVERIFY(g->AllowDelete());
        QVERIFY(!g->AllowAddNew());
    }
}

void tst_shangpinfenlei::levelOneAddMessages_data()
{
    QTest::addColumn<QStringList>("codes"); // spfl before the window opens
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The code 5 is entered last and is also the greater of the two when compared as text.
    QTest::newRow("a one-character code stored")
        << QStringList{u"10"_s, u"5"_s} << u"五金"_s << u"一级分类代号不能小于10！"_s;
    QTest::newRow("past 99") << QStringList{u"99"_s} << u"五金"_s
                             << u"一级分类代号已用到99，不能再增加一级分类！"_s;
    QTest::newRow("no name") << QStringList{u"10"_s} << u""_s
                             << u"     请填写一级分类代号,填写一级分类名称！    "_s;
}

void tst_shangpinfenlei::levelOneAddMessages()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    Connection db = opened();
    // Removes the default row 10, so the table holds just the codes of this data row.
    db.Execute(u"delete from spfl"_s);
    for (const QString &code : codes)
        db.Execute(u"insert into spfl (shouhao, shangpinfenlei) values (?, ?)"_s, {code, code + u"、类"_s});
    const QString before = levelOne();
    shangpinfenlei &w = f.open();
    w.Text4->setText(name);
    w.Command4->click();
    // Comparing the whole list demands exactly one box. QCOMPARE leaves the function on a
    // mismatch, so first() below isn't reached with an empty list.
    QCOMPARE(f.boxes.prompts(), QStringList{message});
    QCOMPARE(f.boxes.calls.first().buttons, int(vbOKOnly));
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s);
    QCOMPARE(levelOne(), before);
    // A refusal keeps the typed name, whereas a successful add empties the box.
    QCOMPARE(w.Text4->text(), name);
}

void tst_shangpinfenlei::levelOneAddsInARow()
{
    Fixture f;
    opened().Execute(u"delete from spfl"_s);
    shangpinfenlei &w = f.open();
    // With no first-level row at all the numbering starts at 10.
    QCOMPARE(w.Text3->text(), u"10"_s);
    // The blanks around the name must not reach the table: it is stored as "10、五金".
    w.Text4->setText(u" 五金 "_s);
    w.Command4->click();
    QCOMPARE(w.Text3->text(), u"11"_s);
    QCOMPARE(w.Text4->text(), QString());
    w.Text4->setText(u"电器"_s);
    w.Command4->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(levelOne(), u"10=10、五金|11=11、电器"_s);
    QCOMPARE(w.Text3->text(), u"12"_s);
    // The grid and the parent list show the new rows at once.
    QCOMPARE(test::columnOf(w.Adodc1, u"shangpinfenlei"_s), (QStringList{u"10、五金"_s, u"11、电器"_s}));
    QCOMPARE(w.DataList1->model()->rowCount(), 2);
}

void tst_shangpinfenlei::levelTwoNeedsAParentPickEachTime()
{
    Fixture f;
    opened().Execute(u"insert into spfl (shouhao, shangpinfenlei) values ('11', '11、电器')"_s);
    shangpinfenlei &w = f.open();
    // The blanks at both ends belong to the message, since the comparison is exact.
    const QString choose = u"     请选择一级分类,填写二级分类名称！    "_s;
    w.Text2->setText(u"灯泡"_s);
    w.Command2->click();
    QCOMPARE(f.boxes.prompts(), QStringList{choose});

    QVERIFY(w.DataList1->clickItem(u"11、电器"_s));
    QCOMPARE(w.Text1->text(), u"11"_s);
    QCOMPARE(test::columnOf(w.Adodc2, u"erjifenlei"_s), QStringList()); // that parent's rows only
    w.Command2->click();
    // Second-level codes count within their parent: 11 gets its own 01 although 10 already has
    // one.
    QCOMPARE(levelTwo(), u"10=01、柜台新增商品|11=01、灯泡"_s);
    QCOMPARE(test::columnOf(w.Adodc2, u"erjifenlei"_s), QStringList{u"01、灯泡"_s});
    // The picked parent is dropped together with the name, which is why the next click without a
    // pick is refused.
    QCOMPARE(w.Text1->text(), QString());
    QCOMPARE(w.Text2->text(), QString());

    w.Text2->setText(u"开关"_s);
    w.Command2->click();
    // The recorder gathers prompts over the whole test, so the second refusal makes two.
    QCOMPARE(f.boxes.prompts(), (QStringList{choose, choose}));
    QVERIFY(w.DataList1->clickItem(u"11、电器"_s));
    // The name wasn't typed again: the refusal kept 开关, and it now becomes 02.
    w.Command2->click();
    QCOMPARE(levelTwo(), u"10=01、柜台新增商品|11=01、灯泡|11=02、开关"_s);
}

void tst_shangpinfenlei::levelTwoPastNinetyNineIsRefused()
{
    Fixture f;
    // Parent 10 now has two rows, 01 and 99. The refusal therefore follows from the code 99 and
    // not from the number of rows.
    opened().Execute(u"insert into spfl2 (yijihao, erjifenlei) values ('10', '99、满')"_s);
    shangpinfenlei &w = f.open();
    QVERIFY(w.DataList1->clickItem(u"10、默认分类"_s));
    w.Text2->setText(u"再一个"_s);
    w.Command2->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"此一级分类下的二级分类代号已用到99，不能再增加二级分类！"_s});
    QCOMPARE(levelTwo(), u"10=01、柜台新增商品|10=99、满"_s);
}

void tst_shangpinfenlei::gridDeletionAsksFirst_data()
{
    QTest::addColumn<bool>("levelOneGrid");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("levelOneAfter");
    QTest::addColumn<QString>("levelTwoAfter");
    QTest::newRow("first level, no") << true << int(vbNo) << u"10=10、默认分类"_s << u"10=01、柜台新增商品"_s;
    // An empty string stands for an empty table. The second-level row stays although its parent is
    // gone, as a deletion doesn't reach into the other table.
    QTest::newRow("first level, yes") << true << int(vbYes) << QString() << u"10=01、柜台新增商品"_s;
    QTest::newRow("second level, no")
        << false << int(vbNo) << u"10=10、默认分类"_s << u"10=01、柜台新增商品"_s;
    QTest::newRow("second level, yes") << false << int(vbYes) << u"10=10、默认分类"_s << QString();
}

void tst_shangpinfenlei::gridDeletionAsksFirst()
{
    QFETCH(bool, levelOneGrid);
    QFETCH(int, answer);
    QFETCH(QString, levelOneAfter);
    QFETCH(QString, levelTwoAfter);
    Fixture f;
    shangpinfenlei &w = f.open();
    DataGrid *grid = levelOneGrid ? w.DataGrid1 : w.DataGrid2;
    // The answer is queued before the key press because the box is asked and answered while the
    // key is handled.
    f.boxes.answers << answer;
    grid->selectRow(0);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(f.boxes.calls.size(), 1);
    QCOMPARE(f.boxes.calls.first().prompt, u"      是否真的要删除？ 要请按“是”，不要请按“否”     "_s);
    QCOMPARE(f.boxes.calls.first().buttons, int(vbYesNo));
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    QCOMPARE(levelOne(), levelOneAfter);
    QCOMPARE(levelTwo(), levelTwoAfter);
}

void tst_shangpinfenlei::closeRefreshesTheOpenCategoryLists_data()
{
    QTest::addColumn<bool>("purchasingOpen");
    QTest::newRow("purchasing window not loaded") << false;
    QTest::newRow("purchasing window open") << true;
}

void tst_shangpinfenlei::closeRefreshesTheOpenCategoryLists()
{
    QFETCH(bool, purchasingOpen);
    Fixture f;
    dayin1 &main = Forms::get<dayin1>();
    // Forms::get would load the purchasing window, so it's called only for the row that wants it
    // open.
    jinhuo *purchasing = purchasingOpen ? &Forms::get<jinhuo>() : nullptr;
    shangpinfenlei &w = f.open();
    w.Text4->setText(u"电器"_s);
    w.Command4->click();
    // An edit of a grid cell still open at the close is written and shown too.
    const QModelIndex cell =
        w.DataGrid1->model()->index(0, w.Adodc1->model()->fieldIndex(u"shangpinfenlei"_s));
    w.DataGrid1->setCurrentIndex(cell);
    w.DataGrid1->edit(cell);
    // The viewport may hold more than one line edit; the visible one is the editor of this cell.
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : w.DataGrid1->viewport()->findChildren<QLineEdit *>())
        if (e->isVisibleTo(w.DataGrid1))
            editor = e;
    QVERIFY(editor);
    // The text is set without Enter or a change of focus, so the edit is still uncommitted when
    // the close button is clicked.
    editor->setText(u"10、日用"_s);
    // The main window still shows only the old row, although 11 is already in the table: the list
    // changes at the close and not at the add.
    QCOMPARE(test::columnOf(main.Adodc9, u"shangpinfenlei"_s), QStringList{u"10、默认分类"_s});

    w.Command1->click();
    QVERIFY(!Forms::ifLoaded<shangpinfenlei>());
    QCOMPARE(levelOne(), u"10=10、日用|11=11、电器"_s);
    QCOMPARE(test::columnOf(main.Adodc9, u"shangpinfenlei"_s), (QStringList{u"10、日用"_s, u"11、电器"_s}));
    // When the purchasing window wasn't loaded both sides are null, so the close must not load it
    // just to refresh it.
    QCOMPARE(Forms::ifLoaded<jinhuo>(), purchasing);
    if (purchasing)
        QCOMPARE(test::columnOf(purchasing->Adodc2, u"shangpinfenlei"_s),
                 (QStringList{u"10、日用"_s, u"11、电器"_s}));
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_shangpinfenlei::closeBoxRefreshesNothing()
{
    Fixture f;
    dayin1 &main = Forms::get<dayin1>();
    shangpinfenlei &w = f.open();
    w.Text4->setText(u"电器"_s);
    w.Command4->click();
    // Closing the window itself instead of clicking Command1 keeps the added row in the table but
    // leaves the main window's list unrefreshed.
    w.close();
    QVERIFY(!Forms::ifLoaded<shangpinfenlei>());
    QCOMPARE(levelOne(), u"10=10、默认分类|11=11、电器"_s);
    QCOMPARE(test::columnOf(main.Adodc9, u"shangpinfenlei"_s), QStringList{u"10、默认分类"_s});
}

QTEST_MAIN(tst_shangpinfenlei)
#include "tst_shangpinfenlei.moc"
