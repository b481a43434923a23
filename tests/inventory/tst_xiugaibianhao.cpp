/*
 * Drives the window that gives a product a new code by moving it to another category, and checks
 * both the refusals and the move. Each test builds a Fixture, which puts categories and products
 * in the database and then opens the window. The test types a code, picks from the two category
 * lists and presses Command3. The outcome is read from the recorded message boxes, the labels and
 * the stored codes.
 */
#include "inventory/xiugaibianhao.h"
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

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    xiugaibianhao *w = nullptr;

    Fixture()
    {
        test::execute(u"insert into spfl (shouhao, shangpinfenlei) values ('20', '20、日用')"_s);
        test::execute(
            u"insert into spfl2 (yijihao, erjifenlei) values ('10', '03、螺丝类'), ('20', '01、毛巾类')"_s);
        test::execute(u"insert into pinming (bianma, pinming) values ('10030001', '螺丝M6'), "
                      "('20010001', '毛巾')"_s);
        w = &Forms::get<xiugaibianhao>();
        w->ShowModal();
    }
    // Ordered by id, not by code, so a moved product keeps its place in the string and only its
    // code differs.
    QString codes() const
    {
        return test::joinedRows(u"select bianma || ' ' || pinming as v from pinming order by id"_s);
    }
};

} // namespace

class tst_xiugaibianhao : public QObject
{
    Q_OBJECT

private slots:
    void refusalsInOrder();
    void moves();
    void aFirstLevelPickAfterASecondLevelOneIsRefused();
};

void tst_xiugaibianhao::refusalsInOrder()
{
    Fixture f;
    QCOMPARE(f.w->windowTitle(), u"更改商品编号"_s);
    QVERIFY(f.w->Label11->isHidden());
    f.w->Command3->click();
    f.w->Text1->setText(u"2001"_s);
    QCOMPARE(f.w->Label3->text(), u"没有此编号的商品，请查正。"_s);
    f.w->Text1->setText(u"20010001"_s);
    QCOMPARE(f.w->Label3->text(), u"毛巾"_s);
    f.w->Command3->click();
    f.w->Text1->setText(QString());
    // The box is empty as at the first press, yet after an edit the answer is the unknown-code
    // prompt, not the request for a code.
    f.w->Command3->click();
    // A second level without a first level is no target either.
    f.w->Text1->setText(u"20010001"_s);
    QVERIFY(f.w->DataList2->clickItem(u"03、螺丝类"_s));
    f.w->Command3->click();
    QCOMPARE(f.boxes.prompts(),
             (QStringList{u"请输入要更改的原编号。"_s, u"请输入要重新存放的目录。"_s,
                          u"没有此编号的商品，请查正。"_s, u"请输入要重新存放的目录。"_s}));
    QCOMPARE(f.codes(), u"10030001 螺丝M6|20010001 毛巾"_s);
}

void tst_xiugaibianhao::moves()
{
    Fixture f;
    f.w->Text1->setText(u"20010001"_s);
    QVERIFY(f.w->DataList1->clickItem(u"10、默认分类"_s));
    QVERIFY(f.w->Label11->isVisible());
    QCOMPARE(test::columnOf(f.w->Adodc2, u"erjifenlei"_s),
             (QStringList{u"01、柜台新增商品"_s, u"03、螺丝类"_s}));
    QVERIFY(f.w->DataList2->clickItem(u"03、螺丝类"_s));
    f.w->Command3->click();
    QVERIFY(f.boxes.calls.isEmpty());
    // A code is two digits of first level, two of second level and a four-digit serial: 10 and 03
    // give 1003, where 0001 is taken, so the towel gets 10030002.
    QCOMPARE(f.codes(), u"10030001 螺丝M6|10030002 毛巾"_s);
    QCOMPARE(f.w->Label5->text(), u"商品移动成功。"_s);
    QCOMPARE(f.w->Text1->text(), QString());
    QCOMPARE(f.w->Label3->text(), QString());
    // The target stays for the next product.
    f.w->Text1->setText(u"10030001"_s);
    f.w->Command3->click();
    // A move within the product's own category still takes a new number: 10030002 is the highest,
    // so 10030001 becomes 10030003.
    QCOMPARE(f.codes(), u"10030003 螺丝M6|10030002 毛巾"_s);
}

void tst_xiugaibianhao::aFirstLevelPickAfterASecondLevelOneIsRefused()
{
    Fixture f;
    f.w->Text1->setText(u"10030001"_s);
    QVERIFY(f.w->DataList1->clickItem(u"10、默认分类"_s));
    QVERIFY(f.w->DataList2->clickItem(u"03、螺丝类"_s));
    QVERIFY(f.w->DataList1->clickItem(u"20、日用"_s));
    // A new first-level pick does not clear the second-level one. The fixture has 03 only under
    // 10, so 20 with 03 is a pair that spfl2 lacks.
    QCOMPARE(f.w->Label7->text(), u"03、螺丝类"_s);
    f.w->Command3->click();
    // Both levels are chosen: the message says the pair does not exist, not that nothing was chosen.
    QCOMPARE(f.boxes.prompts(), QStringList{u"“20、日用”下没有“03、螺丝类”这个分类，请重新选择。"_s});
    QCOMPARE(f.codes(), u"10030001 螺丝M6|20010001 毛巾"_s);
}

QTEST_MAIN(tst_xiugaibianhao)
#include "tst_xiugaibianhao.moc"
