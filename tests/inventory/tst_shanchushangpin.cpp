/*
 * Drives the product deletion window by clicking its lists and buttons, and checks the rows left
 * in the catalogue as well as what the lists show afterwards. Fixture prepares the database,
 * replaces the message boxes with a recorder and shows the window. Picking a first level fills the
 * second list and the product list, and picking a second level narrows the products further. Each
 * deletion asks a question first, so the answer has to be set before the button is clicked.
 */
#include "inventory/shanchushangpin.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The members are built in this order before the constructor body runs, so database folder,
// sandbox and box recorder stand before the window appears. They are torn down in reverse, the
// folder last.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    shanchushangpin *w = nullptr;

    Fixture()
    {
        test::execute(u"insert into spfl (shouhao, shangpinfenlei) values ('20', '20、日用')"_s);
        test::execute(u"insert into spfl2 (yijihao, erjifenlei) values ('20', '01、毛巾类')"_s);
        // 浴巾 appears under first levels 20 and 10, so deleting by level and deleting by name give
        // different results. The last row has neither code nor name and must survive all
        // deletions.
        test::execute(u"insert into pinming (bianma, pinming) values ('10010001', '螺丝'), "
                      "('20010001', '毛巾'), ('20020001', '浴巾'), ('10010002', '浴巾'), ('', '')"_s);
        test::execute(u"insert into songhuodan (bianma, pinming) values ('20010001', '毛巾')"_s);
        // Forms hands out a reference; the fixture keeps only a pointer to the window and does not
        // delete it.
        w = &Forms::get<shanchushangpin>();
        // Shown only after the rows are inserted, so that its lists can load them. The tests click
        // after this call has returned, so it must not wait for the window to close.
        w->ShowModal();
    }
    QString left() const
    {
        return test::joinedRows(u"select bianma || ' ' || pinming as v from pinming order by id"_s);
    }
};

// The last entry is a single blank, the row with empty code and name.
const QString kAll = u"10010001 螺丝|20010001 毛巾|20020001 浴巾|10010002 浴巾| "_s;
// The blanks belong to the text, because the prompts are compared in full.
const QString kQuestion = u"      是否真的要删除？ 要请按“是”，不要请按“否”     "_s;

} // namespace

class tst_shanchushangpin : public QObject
{
    Q_OBJECT

private slots:
    void withoutAChoiceTheCategoriesDeleteNothing();
    void deletions_data();
    void deletions();
    void aFirstLevelPickEmptiesTheSecondLevel();
};

void tst_shanchushangpin::withoutAChoiceTheCategoriesDeleteNothing()
{
    Fixture f;
    QCOMPARE(f.w->windowTitle(), u"删除商品"_s);
    // The second list stays disabled as long as no first level is picked.
    QVERIFY(!f.w->DataList2->isEnabled());
    QVERIFY(f.w->Text4->isHidden());
    // The question comes even with nothing chosen, once for each button. No answer is set, so the
    // recorder replies with its own default.
    f.w->Command1->click();
    f.w->Command2->click();
    QCOMPARE(f.boxes.prompts(), (QStringList{kQuestion, kQuestion}));
    QCOMPARE(f.boxes.calls.at(0).title, u"提示"_s);
    QCOMPARE(f.left(), kAll);
}

void tst_shanchushangpin::deletions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("name"); // for Command3 instead of the product clicked
    QTest::addColumn<QString>("left");
    QTest::addColumn<QStringList>("listed"); // the products the window lists afterwards
    const QStringList towel{u"毛巾"_s};
    // Everything under 20 goes, and the 浴巾 with a code under 10 stays. The product list is still
    // narrowed to what was picked, so it ends up empty.
    QTest::newRow("first level") << u"Command1"_s << int(vbYes) << QString()
                                 << u"10010001 螺丝|10010002 浴巾| "_s << QStringList();
    QTest::newRow("second level") << u"Command2"_s << int(vbYes) << QString()
                                  << u"10010001 螺丝|20020001 浴巾|10010002 浴巾| "_s << QStringList();
    // Both 浴巾 rows go although the lists stand on category 2001. The list shows just that
    // category, so 毛巾 remains in it.
    QTest::newRow("by name, every row")
        << u"Command3"_s << int(vbYes) << u"浴巾"_s << u"10010001 螺丝|20010001 毛巾| "_s << towel;
    // With no name given, the product clicked in the list, 毛巾, is the one deleted.
    QTest::newRow("by name, the one listed")
        << u"Command3"_s << int(vbYes) << QString() << u"10010001 螺丝|20020001 浴巾|10010002 浴巾| "_s
        << QStringList();
    QTest::newRow("No") << u"Command1"_s << int(vbNo) << QString() << kAll << towel;
}

void tst_shanchushangpin::deletions()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, name);
    QFETCH(QString, left);
    QFETCH(QStringList, listed);
    Fixture f;
    QVERIFY(f.w->DataList1->clickItem(u"20、日用"_s));
    QCOMPARE(f.w->Text4->text(), u"20"_s);
    // After the first pick the list holds the products under 20; the second pick below cuts it to
    // those under 2001.
    QCOMPARE(test::columnOf(f.w->Adodc3, u"pinming"_s), (QStringList{u"毛巾"_s, u"浴巾"_s}));
    QVERIFY(f.w->DataList2->clickItem(u"01、毛巾类"_s));
    QCOMPARE(f.w->Text5->text(), u"01"_s);
    QCOMPARE(test::columnOf(f.w->Adodc3, u"pinming"_s), QStringList{u"毛巾"_s});
    QVERIFY(f.w->DataList3->clickItem(u"毛巾"_s));
    // Set after the click on the product, so that the typed name is the one in force when Command3
    // is pressed.
    if (!name.isEmpty())
        f.w->Text3->setText(name);
    // The box opens and is answered inside click(), so setting the answer later would have no
    // effect.
    f.boxes.answers = {answer};
    // The lookup goes by object name, so the buttons must carry the names used in the data rows;
    // otherwise this is a null pointer.
    f.w->findChild<QPushButton *>(button)->click();
    QCOMPARE(f.boxes.prompts(), QStringList{kQuestion});
    QCOMPARE(f.left(), left);
    QCOMPARE(test::columnOf(f.w->Adodc3, u"pinming"_s), listed);
    // The fixture adds only 20、日用; the default category is in the folder's database from the
    // start. Deleting products must leave both levels of categories in place.
    QCOMPARE(test::columnOf(f.w->Adodc1, u"shangpinfenlei"_s),
             (QStringList{u"10、默认分类"_s, u"20、日用"_s}));
    QCOMPARE(test::columnOf(f.w->Adodc2, u"erjifenlei"_s), QStringList{u"01、毛巾类"_s});
    // Only the catalogue changes; nothing is said afterwards.
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodan"_s), u"毛巾"_s);
    QCOMPARE(test::joinedRows(u"select count(*) as v from spfl2 where yijihao = '20'"_s), u"1"_s);
}

void tst_shanchushangpin::aFirstLevelPickEmptiesTheSecondLevel()
{
    Fixture f;
    QVERIFY(f.w->DataList1->clickItem(u"20、日用"_s));
    QVERIFY(f.w->DataList2->clickItem(u"01、毛巾类"_s));
    // Changing the first level has to clear the second. A leftover 01 would combine with the new
    // 10 to 1001, and Command2 would then aim at 10010001 螺丝, a product nobody picked.
    QVERIFY(f.w->DataList1->clickItem(u"10、默认分类"_s));
    QCOMPARE(f.w->Text1->text(), u"10、默认分类"_s);
    QCOMPARE(f.w->Text2->text(), QString());
    QCOMPARE(f.w->Text5->text(), QString());
    QCOMPARE(f.w->DataList2->Text(), QString());
    f.w->Command2->click();
    QCOMPARE(f.left(), kAll);
}

// Real widgets need the full application object, so this test uses QTEST_MAIN.
QTEST_MAIN(tst_shanchushangpin)
#include "tst_shanchushangpin.moc"
