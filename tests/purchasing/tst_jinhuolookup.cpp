#include "app/dayin1.h"
#include "common/module1.h"
#include "inventory/kucunguanli.h"
#include "inventory/shangpinfenlei.h"
#include "platform/numbertext.h"
#include "purchasing/gonghuodanwei.h"
#include "purchasing/jinhuo.h"
#include "purchasing/xinshangpin.h"
#include "tests/purchasing/jinhuofixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace jxc::test::purchasing;
using namespace Qt::StringLiterals;

namespace {

// Beside the fixture's 锤子 (10010007) and 钳子 (10010003): two more hammers, the later of them
// by name without a code, and the suppliers of 锤子 with a return to one of them.
void catalogue()
{
    exec(u"insert into pinming (bianma, pinming, danwei, shuliang, jinhuojia, jine) values "
         "('30010001', '锤钉', '盒', '4', '2.5', '10'), (NULL, '锤锥', '个', '1', '1', '1')"_s);
    ledgerLine(u"000001"_s, u"锤子"_s, u"10"_s, u"5"_s, u"50.00"_s, u"永兴五金"_s, u"2026-12-01"_s);
    ledgerLine(u"000002"_s, u"锤子"_s, u"3"_s, u"5"_s, u"15.00"_s, u"宏达"_s, u"2026-12-02"_s);
    ledgerLine(u"000003"_s, u"锤子"_s, u"-2"_s, u"5"_s, u"-10.00"_s, u"退货给： 永兴五金"_s, u"2026-12-03"_s);
}

// Names that other names hold (钢笔 inside 钢笔芯 and 英雄钢笔, 笔 inside all of them, 毛笔 inside
// 毛笔 大号), and names told apart only by ASCII case or by "_" against "-". Each comes by id after
// a name that holds it or that it could be taken for (a4纸 before A4纸, T恤-红 before T恤_红), and
// those are filed outside 3001: a prefix of theirs shows the wrong product. 钢笔 was bought from
// 文具批发.
void namesInsideNames()
{
    exec(
        u"insert into pinming (bianma, pinming, danwei, shuliang, jinhuojia, jine) values "
        "('40010001', '钢笔芯', '盒', '40', '3', '120'), ('30010002', '钢笔', '支', '50', '8', '400'), "
        "('50010001', '英雄钢笔', '支', '100', '5', '500'), ('30010003', '笔', '枝', '100', '1.5', '150'), "
        "('40010002', '毛笔 大号', '支', '20', '9', '180'), ('30010005', '毛笔', '杆', '30', '5', '150'), "
        "('40010003', 'a4纸', '箱', '5', '90', '450'), ('30010006', 'A4纸', '包', '30', '18', '540'), "
        "('40010004', 'T恤-红', '打', '4', '200', '800'), ('30010007', 'T恤_红', '件', '12', '25', '300')"_s);
    ledgerLine(u"000004"_s, u"钢笔"_s, u"10"_s, u"8"_s, u"80.00"_s, u"文具批发"_s, u"2026-12-04"_s,
               u"30010002"_s);
}

// Into the name box: "keys:" key by key, "ime:" committed at once as an input method does,
// "pick:" a pick in the product list, "code:" a level-1 code typed into its box and then a pick
// in the list it gives ("code:30:钢笔"); any other text is written into the box.
void enterName(jinhuo &w, const QString &typed)
{
    const QString how = typed.section(u':', 0, 0), what = typed.section(u':', 1);
    if (how == u"keys") {
        test::typeKeys(w.Text8, what);
    } else if (how == u"ime") {
        test::commitText(w.Text8, what);
    } else if (how == u"pick") {
        w.Label23->Click(); // every product in the list
        QVERIFY(w.DataList1->clickItem(what));
    } else if (how == u"code") {
        test::typeKeys(w.Text9, what.section(u':', 0, 0));
        QVERIFY(w.DataList1->clickItem(what.section(u':', 1)));
    } else {
        w.Text8->setText(typed);
    }
}

struct Entry
{
    QString name, code, unit, stock, cost, prefix;
};

Entry entryOf(const jinhuo &w)
{
    return {w.Text8->text(),   w.Text1->text(),   w.Text7->text(),
            w.Label17->text(), w.Label20->text(), w.Text10->text()};
}

QString shown(const Entry &e)
{
    return QStringList{e.name, e.code, e.unit, e.stock, e.cost, e.prefix}.join(u'|');
}

} // namespace

class tst_jinhuolookup : public QObject
{
    Q_OBJECT

private slots:
    void liveSearch_data();
    void liveSearch();
    void typingCompletesTheName();
    void aNameBoxEmptiedAfterALineCompletesNothing_data();
    void aNameBoxEmptiedAfterALineCompletesNothing();
    void theLiveSearchListsEverySupplierOfTheName();
    void aMutedSearchAfterANewProduct();
    void aProductPickListsItsSuppliers();
    void categories();
    void oneDigitListsNothing();
    void unitsKeywordsAndRefresh();
    void theCostShortcut();
    void openers();
    void leaving_data();
    void leaving();
};

void tst_jinhuolookup::liveSearch_data()
{
    QTest::addColumn<QString>("typed"); // as enterName takes it
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("booked"); // code|name|unit of the ledger's line when the entry row is
                                         // booked as a purchase; "" for no booking
    QTest::newRow("one product holds it") << u"钳"_s << u"钳子|10010003|把|10|5|1001"_s << QString();
    // 锤子, 锤钉 and 锤锥: the latest by name has no code, so the prefix is 锤钉's.
    QTest::newRow("three hold it") << u"锤"_s << u"锤|||||3001"_s << QString();
    QTest::newRow("none holds it") << u"扳手"_s << u"扳手|||||"_s << QString();
    QTest::newRow("a % is itself") << u"%"_s << u"%|||||"_s << QString();

    // A name typed whole is the product that bears it, however many other names hold it too, key
    // by key as at once; the box keeps what was typed, its blanks too, and the line is booked
    // under that product with its unit.
    const auto whole = [](const char *tag, const QString &typed, const QString &entry) {
        const QStringList e = entry.split(u'|');
        QTest::newRow(tag) << typed << entry << e.at(1) + u'|' + Trim(e.at(0)) + u'|' + e.at(2);
    };
    const QString pen = u"钢笔|30010002|支|50|8|3001"_s;
    whole("钢笔 beside 钢笔芯 and 英雄钢笔, keys", u"keys:钢笔"_s, pen);
    whole("钢笔 beside 钢笔芯 and 英雄钢笔, at once", u"ime:钢笔"_s, pen);
    whole("笔 beside all of them, keys", u"keys:笔"_s, u"笔|30010003|枝|100|1.5|3001"_s);
    whole("笔 beside all of them, at once", u"ime:笔"_s, u"笔|30010003|枝|100|1.5|3001"_s);
    whole("毛笔 beside 毛笔 大号, keys", u"keys:毛笔"_s, u"毛笔|30010005|杆|30|5|3001"_s);
    // Past 毛笔 and "毛笔 " (毛笔 too), the blank stays for the rest of the name.
    whole("毛笔 大号, a blank inside, keys", u"keys:毛笔 大号"_s, u"毛笔 大号|40010002|支|20|9|4001"_s);
    whole("毛笔 大号, a blank inside, at once", u"ime:毛笔 大号"_s, u"毛笔 大号|40010002|支|20|9|4001"_s);
    whole("blanks around a name, keys", u"keys: 钢笔 "_s, u" 钢笔 |30010002|支|50|8|3001"_s);
    whole("blanks around a name, at once", u"ime: 钢笔 "_s, u" 钢笔 |30010002|支|50|8|3001"_s);
    // Told apart by ASCII case, and "_" is no "-".
    whole("A4纸 beside a4纸, keys", u"keys:A4纸"_s, u"A4纸|30010006|包|30|18|3001"_s);
    whole("A4纸 beside a4纸, at once", u"ime:A4纸"_s, u"A4纸|30010006|包|30|18|3001"_s);
    whole("T恤_红 beside T恤-红, keys", u"keys:T恤_红"_s, u"T恤_红|30010007|件|12|25|3001"_s);
    whole("T恤_红 beside T恤-红, at once", u"ime:T恤_红"_s, u"T恤_红|30010007|件|12|25|3001"_s);
    // As before: a pick in the list, and one in the list of a typed level-1 code.
    whole("钢笔 picked", u"pick:钢笔"_s, pen);
    whole("钢笔 picked after its level-1 code", u"code:30:钢笔"_s, pen);
}

void tst_jinhuolookup::liveSearch()
{
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, booked);
    Fixture f;
    catalogue();
    namesInsideNames();
    jinhuo &w = *f.w;
    // Quantity, price and amount are left as they are; a pick empties them.
    w.Text4->setText(u"3"_s);
    w.Text5->setText(u"2"_s);
    enterName(w, typed);
    QCOMPARE(shown(entryOf(w)), entry);
    if (!typed.startsWith(u"pick:"_s) && !typed.startsWith(u"code:"_s)) {
        QCOMPARE(w.Text4->text(), u"3"_s);
        QCOMPARE(w.Text6->text(), u"6.00"_s);
    }
    if (booked.isEmpty())
        return;
    // The supplier list offers those who delivered that very product.
    QCOMPARE(column(w.Adodc4, u"beizhu"_s).join(u'|'),
             test::joinedRows(u"select distinct beizhu as v from jinhuo where bianma = ? order by beizhu"_s,
                              {booked.section(u'|', 0, 0)}));
    const QString products = one(u"select count(*) from pinming"_s);
    w.Text4->setText(u"3"_s);
    w.Text5->setText(u"2"_s);
    w.DataCombo5->setText(u"永兴五金"_s); // chosen after the name, which empties it
    w.Command11->click();
    w.Command12->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"   入库操作完成。 进货单号是：000005   "_s});
    QCOMPARE(one(u"select bianma || '|' || pinming || '|' || danwei from jinhuo order by id desc limit 1"_s),
             booked);
    // No new product, and the product keeps its unit.
    QCOMPARE(one(u"select count(*) from pinming"_s), products);
    QCOMPARE(one(u"select danwei from pinming where bianma = ?"_s, {booked.section(u'|', 0, 0)}),
             booked.section(u'|', 2, 2));
}

void tst_jinhuolookup::typingCompletesTheName()
{
    Fixture f;
    catalogue();
    jinhuo &w = *f.w;
    w.Text8->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"钳"_s);
    QCoreApplication::sendEvent(w.Text8, &key);
    QCOMPARE(w.Text8->text(), u"钳子"_s);
    QCOMPARE(w.Text8->selectedText(), u"子"_s);
    QCOMPARE(w.Text1->text(), u"10010003"_s);
    // A removing key completes nothing.
    QTest::keyClick(w.Text8, Qt::Key_Backspace);
    QCOMPARE(w.Text8->text(), u"钳"_s);
    QCOMPARE(w.Text1->text(), QString());
}

void tst_jinhuolookup::aNameBoxEmptiedAfterALineCompletesNothing_data()
{
    QTest::addColumn<bool>("inputMethod");
    QTest::newRow("keys") << false;
    QTest::newRow("input method") << true;
}

// The staged line empties the name box, and the search of the empty text finds every product:
// with one in the catalogue it filled the box with that one, and the next name went after it.
void tst_jinhuolookup::aNameBoxEmptiedAfterALineCompletesNothing()
{
    QFETCH(bool, inputMethod);
    Fixture f;
    exec(u"delete from pinming where pinming = '钳子'"_s); // 锤子 alone
    jinhuo &w = *f.w;
    w.Show();
    QApplication::setActiveWindow(&w);
    w.Text8->setFocus();
    const QStringList names{u"钢笔"_s, u"铅笔"_s};
    for (const QString &typed : names) {
        QCOMPARE(QApplication::focusWidget(), w.Text8);
        if (inputMethod)
            test::commitText(w.Text8, typed);
        else
            test::typeKeys(w.Text8, typed);
        QCOMPARE(w.Text8->text(), typed);
        // The search of the name empties the supplier: it is chosen after the name.
        QVERIFY(test::typeRoad(u"↵支⇥2↵12.5↵⇥永兴五金↵1001⇥␣"_s));
    }
    QCOMPARE(f.boxes.prompts(), QStringList{});
    QCOMPARE(column(w.Adodc3, u"pinming"_s), names);
    QCOMPARE(column(w.Adodc3, u"bianma"_s), (QStringList{u"10010008"_s, u"10010009"_s}));
}

void tst_jinhuolookup::theLiveSearchListsEverySupplierOfTheName()
{
    Fixture f;
    catalogue();
    jinhuo &w = *f.w;
    w.DataCombo5->setText(u"宏达"_s);
    w.Text8->setText(u"锤子"_s);
    QCOMPARE(column(w.Adodc4, u"beizhu"_s), (QStringList{u"宏达"_s, u"永兴五金"_s, u"退货给： 永兴五金"_s}));
    QCOMPARE(w.DataCombo5->Text(), QString());
    QCOMPARE(column(w.Adodc1, u"pinming"_s), QStringList{u"锤子"_s});
}

void tst_jinhuolookup::aMutedSearchAfterANewProduct()
{
    Fixture f;
    catalogue();
    jinhuo &w = *f.w;
    w.DataCombo5->setText(u"宏达"_s);
    w.Text7->setText(u"只"_s);
    w.Label17->setText(u"9"_s);
    w.Command5->click();
    QCOMPARE(w.SearchMute, 1);
    // The new-product button offers the suppliers of purchases only.
    QCOMPARE(column(w.Adodc4, u"beizhu"_s), (QStringList{u"宏达"_s, u"永兴五金"_s}));
    xinshangpin *dialog = Forms::ifLoaded<xinshangpin>();
    QVERIFY(dialog && dialog->isVisible());
    dialog->Text1->setText(u" 钳"_s);
    dialog->Command1->click();
    QVERIFY(!Forms::ifLoaded<xinshangpin>());
    QCOMPARE(w.Text8->text(), u" 钳"_s); // as typed, not completed
    QCOMPARE(w.Text7->text(), u"只"_s);
    QCOMPARE(w.Label17->text(), QString());
    QCOMPARE(w.DataCombo5->Text(), u"宏达"_s);
    // Typing searches nothing until a click into the box.
    w.Text8->setText(u"钳"_s);
    QCOMPARE(w.Text1->text(), QString());
    QTest::mouseClick(w.Text8, Qt::LeftButton);
    QCOMPARE(w.SearchMute, 0);
    w.Text8->setText(u"钳子"_s);
    QCOMPARE(w.Text1->text(), u"10010003"_s);
    // A staged line unmutes it too.
    w.Command5->click();
    Forms::ifLoaded<xinshangpin>()->Unload();
    f.purchase(u"新铁锤"_s);
    QCOMPARE(w.SearchMute, 0);
}

void tst_jinhuolookup::aProductPickListsItsSuppliers()
{
    Fixture f;
    catalogue();
    jinhuo &w = *f.w;
    w.Text8->setText(u"钳子"_s);
    w.Text4->setText(u"2"_s);
    w.Label23->Click(); // every product in the list
    QVERIFY(w.DataList1->clickItem(u"锤子"_s));
    QCOMPARE(shown(entryOf(w)), u"锤子|10010007|把|10|5|1001"_s);
    QCOMPARE(w.Text4->text(), QString());
    QCOMPARE(column(w.Adodc4, u"beizhu"_s), (QStringList{u"宏达"_s, u"永兴五金"_s}));
    QCOMPARE(w.DataCombo5->Text(), QString());
    // With an empty level-1 code box the product list is then empty.
    QCOMPARE(w.Adodc1->RecordCount(), 0);
}

void tst_jinhuolookup::categories()
{
    Fixture f;
    exec(u"insert into spfl (shouhao, shangpinfenlei) values ('30', '30、紧固件')"_s);
    exec(u"insert into spfl2 (yijihao, erjifenlei) values ('30', '01、钉子')"_s);
    catalogue();
    jinhuo &w = *f.w;
    w.Adodc2->Refresh();
    w.Text8->setText(u"钳子"_s);
    QVERIFY(w.DataList7->clickItem(u"30、紧固件"_s));
    QVERIFY(w.DataList2->isEnabled());
    QCOMPARE(w.Text9->text(), u"30"_s);
    QCOMPARE(w.Text10->text(), u"30"_s);
    QCOMPARE(w.Text8->text(), u"钳子"_s); // no entry box emptied
    QCOMPARE(column(w.Adodc1, u"pinming"_s), QStringList{u"锤钉"_s});
    QCOMPARE(column(w.Adodc8, u"erjifenlei"_s), QStringList{u"01、钉子"_s});
    QVERIFY(w.DataList2->clickItem(u"01、钉子"_s));
    QCOMPARE(w.Text3->text(), u"01"_s);
    QCOMPARE(w.Text10->text(), u"3001"_s);
    QCOMPARE(column(w.Adodc1, u"bm"_s), QStringList{u"3001"_s});
}

void tst_jinhuolookup::oneDigitListsNothing()
{
    Fixture f;
    jinhuo &w = *f.w;
    w.Text9->setText(u"1"_s);
    QCOMPARE(w.Adodc1->RecordCount(), 0);
    QCOMPARE(w.Adodc8->RecordCount(), 0);
    w.Text9->setText(u"10"_s);
    QCOMPARE(column(w.Adodc1, u"pinming"_s), (QStringList{u"钳子"_s, u"锤子"_s}));
    QCOMPARE(column(w.Adodc8, u"erjifenlei"_s), QStringList{u"01、柜台新增商品"_s});
}

void tst_jinhuolookup::unitsKeywordsAndRefresh()
{
    Fixture f;
    catalogue();
    exec(u"insert into guanjian (guanjian) values ('锤')"_s);
    jinhuo &w = *f.w;
    w.Adodc5->Refresh();
    w.Adodc6->Refresh();
    QVERIFY(w.DataList5->clickItem(u"盒"_s));
    QCOMPARE(w.Text7->text(), u"盒"_s);
    QCOMPARE(column(w.Adodc1, u"pinming"_s), QStringList{u"锤钉"_s});
    w.Text8->setText(u"钳子"_s);
    w.Text4->setText(u"2"_s);
    QVERIFY(w.DataList6->clickItem(u"锤"_s));
    QCOMPARE(w.Text8->text(), QString());
    QCOMPARE(w.Text4->text(), QString());
    QCOMPARE(w.Text10->text(), QString());
    QCOMPARE(column(w.Adodc1, u"pinming"_s), (QStringList{u"锤子"_s, u"锤钉"_s, u"锤锥"_s}));
    // The live search on the emptied box listed the suppliers of lines without a name: none.
    QCOMPARE(w.Adodc4->RecordCount(), 0);
    w.Label23->Click();
    QCOMPARE(w.Adodc1->RecordCount(), 4);
}

void tst_jinhuolookup::theCostShortcut()
{
    Fixture f;
    jinhuo &w = *f.w;
    w.Text8->setText(u"钳子"_s);
    w.Text4->setText(u"3"_s);
    w.Label20->Click();
    QCOMPARE(w.Text5->text(), u"5"_s);
    QCOMPARE(w.Text6->text(), u"15.00"_s);
    w.Label20->clear();
    w.Label20->Click();
    QCOMPARE(w.Text5->text(), QString());
}

void tst_jinhuolookup::openers()
{
    Fixture f;
    jinhuo &w = *f.w;
    w.Command4->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"  请选择供货单位简名。"_s});
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s); // a plain box, without title
    QVERIFY(!Forms::ifLoaded<gonghuodanwei>());
    QStringList modal;
    Forms::setModalHook([&](Form &shown) { modal << shown.objectName(); });
    // The category editor needs the rights.
    Module1::CurrentUserKey = u"other"_s;
    w.felei->trigger();
    QVERIFY(modal.isEmpty());
    Module1::CurrentUserKey = Module1::ManagerGrant;
    w.felei->trigger();
    w.Label11->DblClick();
    w.tuxiang_0->trigger();
    w.DataCombo5->setText(u"永兴五金"_s);
    w.Command4->click();
    w.Command5->click();
    QCOMPARE(modal, (QStringList{u"shangpinfenlei"_s, u"xiugaixinxi"_s, u"tuxiang"_s, u"gonghuodanwei"_s,
                                 u"xinshangpin"_s}));
    QCOMPARE(f.boxes.calls.size(), 1);
}

void tst_jinhuolookup::leaving_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("stock");
    QTest::newRow("库存管理") << u"Label26"_s << true;
    QTest::newRow("the stock picture") << u"Picture3"_s << true;
    QTest::newRow("销售管理") << u"Label27"_s << false;
    QTest::newRow("the sales picture") << u"Picture2"_s << false;
}

void tst_jinhuolookup::leaving()
{
    QFETCH(QString, way);
    QFETCH(bool, stock);
    Fixture f;
    jinhuo &w = *f.w;
    f.purchase(u"钳子"_s);
    exec(u"insert into songhuodantmp (pinming) values ('别的窗口的')"_s);
    Label *target = w.findChild<Label *>(way);
    QVERIFY(target);
    target->Click();
    QCOMPARE(one(u"select count(*) from songhuodantmp"_s), u"0"_s);
    QVERIFY(!Forms::ifLoaded<jinhuo>());
    QCOMPARE(Forms::ifLoaded<kucunguanli>() != nullptr, stock);
    if (stock)
        QVERIFY(Forms::ifLoaded<kucunguanli>()->isVisible());
}

QTEST_MAIN(tst_jinhuolookup)
#include "tst_jinhuolookup.moc"
