/*
 * Drives the analysis window fenxi through its lists and compares labels and grids with figures
 * worked out from a small set of data. The fixture writes stock, sales and purchases before the
 * window is loaded, because loading takes a snapshot of the products sold into songhuodantmp1. One
 * row in songhuodantmp plays the part of another window's work and has to survive the analyses and
 * the closing.
 */
#include "inventory/fenxi.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Sale dates are relative to today, so the ten-day window gives the same figures whenever the test
// runs.
QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(u"yyyy-MM-dd"_s);
}

void click(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    list->setCurrentItem(items.constFirst());
    // Making an item current does not emit itemClicked, so the signal is sent by hand.
    emit list->itemClicked(items.constFirst());
}

QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The folder is declared first, so it exists before the window and is destroyed last of the
// members.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    fenxi *w = nullptr;

    Fixture()
    {
        test::execute(u"insert into spfl (shouhao, shangpinfenlei) values ('2', '2、日用')"_s);
        test::execute(u"insert into pinming (bianma, pinming, shuliang) values ('10010001', '钢笔', '100'), "
                      "('20010001', '毛巾', '30'), ('20010002', '浴巾', '5')"_s);
        // 钢笔 sold 20 today and 10 eleven days ago; only the 20 fall into the last ten days.
        test::execute(u"insert into songhuodan (pinming, shuliang, jine, shijian) values "
                      "('钢笔', '20', '100', ?), ('钢笔', '10', '50', ?), ('毛巾', '1', '5', ?)"_s,
                      {day(0), day(-11), day(-3)});
        test::execute(u"insert into jinhuo (pinming, danjia, beizhu) values ('钢笔', '12.000', '甲'), "
                      "('钢笔', '9.000', '乙')"_s);
        test::execute(u"insert into songhuodantmp (pinming) values ('别的窗口的行')"_s);
        w = &Forms::get<fenxi>();
        w->ShowModal();
    }
};

} // namespace

class tst_fenxi : public QObject
{
    Q_OBJECT

private slots:
    void load();
    void stockAnalysis();
    void salesAnalysisLeavesTheStagingTable();
    void productPanel();
    void closeRemovesTheSnapshot();
};

void tst_fenxi::load()
{
    Fixture f;
    QCOMPARE(f.w->windowTitle(), u"jxcdesk"_s);
    QCOMPARE(entries(f.w->List1), (QStringList{u"商品库存数量最大10名"_s, u"商品库存数量最小10名"_s}));
    QCOMPARE(f.w->List4->count(), 5);
    QCOMPARE(entries(f.w->List2), (QStringList{u"10、默认分类"_s, u"2、日用"_s}));
    QStringList names = entries(f.w->List3);
    names.sort();
    QCOMPARE(names, (QStringList{u"毛巾"_s, u"浴巾"_s, u"钢笔"_s}));
    // 钢笔 has two sales but stands in the snapshot once, and the unsold 浴巾 is missing.
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp1 order by id"_s), u"钢笔|毛巾"_s);
    for (Adodc *a : {f.w->Adodc1, f.w->Adodc2, f.w->Adodc3})
        QCOMPARE(test::columnOf(a, u"商品编号"_s),
                 (QStringList{u"10010001"_s, u"20010001"_s, u"20010002"_s}));
}

void tst_fenxi::stockAnalysis()
{
    Fixture f;
    click(f.w->List1, u"商品库存数量最大10名"_s);
    // Without a category the click asks for one, yet the heading already takes the chosen
    // analysis.
    QCOMPARE(f.boxes.prompts(), QStringList{u"     请选择商品类别    "_s});
    QCOMPARE(f.w->Label2->text(), u"商品库存数量最大10名"_s);
    // A one-character code is completed with "0".
    click(f.w->List2, u"2、日用"_s);
    QCOMPARE(f.w->Text1->text(), u"20"_s);
    QCOMPARE(entries(f.w->List3), (QStringList{u"毛巾"_s, u"浴巾"_s}));
    click(f.w->List1, u"商品库存数量最小10名"_s);
    // Smallest stock first, compared as numbers: 5 before 30.
    QCOMPARE(test::columnOf(f.w->Adodc1, u"商品名称及规格"_s), (QStringList{u"浴巾"_s, u"毛巾"_s}));
    QCOMPARE(f.w->Label4->text(), u"2、日用 类"_s);
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp"_s), u"别的窗口的行"_s);
}

void tst_fenxi::salesAnalysisLeavesTheStagingTable()
{
    Fixture f;
    click(f.w->List4, u"近10日销售数量最大10名"_s);
    QCOMPARE(f.w->Label9->text(), u"近10日销售数量最大10名"_s);
    QCOMPARE(test::columnOf(f.w->Adodc2, u"销售数量"_s), (QStringList{u"20"_s, u"1"_s}));
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp"_s), u"别的窗口的行"_s);
}

void tst_fenxi::productPanel()
{
    Fixture f;
    click(f.w->List3, u"钢笔"_s);
    QCOMPARE(f.w->Label25->text(), u"钢笔"_s);
    QCOMPARE(f.w->Label5->text(), u"100"_s);
    // 20 sold divided by the 10 in Text2 is 2 a day, and a stock of 100 lasts 100 / 2 = 50 days.
    // With 4 typed below it is 20 / 4 = 5 and 100 / 5 = 20.
    QCOMPARE(f.w->Label6->text(), u"2"_s);
    QCOMPARE(f.w->Label16->text(), u"50"_s);
    QCOMPARE(f.w->Label10->text(), u"供货价格最低的三个供货单位"_s);
    // Prices are ordered as numbers; as text "12.000" would come before "9.000".
    QCOMPARE(test::columnOf(f.w->Adodc3, u"供货价"_s), (QStringList{u"9.000"_s, u"12.000"_s}));
    f.w->Text2->setText(u"4"_s);
    QCOMPARE(f.w->Label6->text(), u"5"_s);
    QCOMPARE(f.w->Label16->text(), u"20"_s);
    // A divisor of 0 leaves no figures of the last divisor behind.
    f.w->Text2->setText(u"0"_s);
    QCOMPARE(f.w->Label6->text(), QString());
    QCOMPARE(f.w->Label16->text(), QString());
    f.w->Text2->setText(u"10"_s);
    click(f.w->List3, u"浴巾"_s);
    QCOMPARE(f.w->Label5->text(), u"5"_s);
    QCOMPARE(f.w->Label6->text(), u"0"_s);
    // Nothing was sold, so the daily figure is 0 and there is no number of days to show.
    QCOMPARE(f.w->Label16->text(), QString());
    QCOMPARE(f.w->Adodc3->RecordCount(), 0);
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_fenxi::closeRemovesTheSnapshot()
{
    Fixture f;
    f.w->Command1->click();
    QVERIFY(!Forms::ifLoaded<fenxi>());
    // Closing empties the window's own snapshot and leaves songhuodantmp alone.
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodantmp1"_s), u"0"_s);
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp"_s), u"别的窗口的行"_s);
}

QTEST_MAIN(tst_fenxi)
#include "tst_fenxi.moc"
