/*
 * Drives the returns window tuihuo against a test database and checks what it shows, stages, books
 * and prints. A Fixture fills the catalogue and the past documents, then loads the main window and
 * opens tuihuo over it. The tests put text in the boxes, click the buttons and read the outcome
 * from the widgets, the recorded message boxes and print jobs, and the tables. An accepted line
 * waits in songhuodantmp with negative quantity and amount until Command9 books it or command6
 * discards it. The customer has to stand in DataCombo1 before a product name is entered, otherwise
 * the window prompts.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "printing/dayin9.h"
#include "returns/tuihuo.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

QString one(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    Recordset rs = db.Query(sql, params);
    return rs.Eof() ? u"<none>"_s : rs.Text(u"v"_s);
}

// Counts the lines waiting in songhuodantmp, the table that sales and returns share before
// booking.
int staged()
{
    return one(u"select count(*) as v from songhuodantmp"_s).toInt();
}

// Builds the whole refusal text, since the tests compare prompts exactly. The caller passes left
// with its leading blank, as in " 3", and name just as it was entered, blanks included.
QString refusalOf(const QString &left, const QString &name = u"毛巾"_s)
{
    return u"  没有该客户购买  "_s + name +
           u"  的记录，\r\n  或 所退商品的数量超出该客户购买的数量。\r\n  (共购买了： "_s + left + u" 件 )"_s;
}

// How the operator puts the product's name into the name box.
enum class NameEntry {
    Set,       // the box is given the whole name at once
    Keys,      // typed key by key
    Committed, // committed by an input method
    Picked,    // picked in the product list
};

// 张三 bought 5 towels (毛巾) at 4.5 and brought 2 back; the main window is loaded, the returns
// window opened over it. With pens, the catalogue also holds 钢笔芯 (first), 钢笔 and 笔, and
// 张三's first document had one 钢笔 and one 笔 on it too.
struct Fixture
{
    // Members are constructed in this order and destroyed in reverse, so the folder, the sandbox
    // and the recorders exist before the constructor body runs SQL or loads a window, and the
    // folder goes last.
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    // Both pointers refer to windows obtained from Forms::get; the fixture does not delete them.
    dayin1 *main = nullptr;
    tuihuo *w = nullptr;

    // Seeds the tables before either window is loaded, so that both start from the finished data.
    // With pens set, the rows of names contained in one another are added as well.
    explicit Fixture(bool pens = false)
    {
        test::execute(
            u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, shuliang, jine) values "
            "('10010001', '毛巾', '条', '2.5', '5', '10', '25'), "
            "('10010002', '牙刷', '支', '1', '2', '50', '50')"_s);
        // 钢笔芯 goes in ahead of 钢笔, and 笔 is part of both names, so a lookup that took the first
        // partial match would stage the wrong product.
        if (pens) {
            test::execute(u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, shuliang, "
                          u"jine) values "
                          "('10020001', '钢笔芯', '支', '0.5', '1', '40', '20'), "
                          "('10020002', '钢笔', '支', '6', '12', '9', '54'), "
                          "('10020003', '笔', '枝', '1', '3', '30', '30')"_s);
            test::execute(u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, "
                          u"danjia, jine) values "
                          "('rq000001', '张三', '10020002', '钢笔', '支', '1', '12', '12.00'), "
                          "('rq000001', '张三', '10020003', '笔', '枝', '1', '3', '3.00')"_s);
        }
        // A past return is a line with negative quantity and amount: 5 bought and -2 returned
        // leave 3 towels that can still come back, and -2 at 4.5 makes -9.00.
        test::execute(
            u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine) values "
            "('rq000001', '张三', '10010001', '毛巾', '条', '5', '4.5', '22.50'), "
            "('rq000002', '张三', '10010001', '毛巾', '条', '-2', '4.5', '-9.00')"_s);
        // Two numbers are used up, so the return under test gets rq000003.
        test::execute(u"insert into bianhao (bianhao) values ('rq000001'), ('rq000002')"_s);
        Module1::CurrentUserName = u"收银员"_s;
        // The main window is loaded before the Module1 values are assigned and tuihuo after them,
        // so the returns window loads with exactly these values.
        main = &Forms::get<dayin1>();
        Module1::DocumentNumberPrefix = u"rq"_s;
        Module1::NoticeLine = u"欢迎光临"_s;
        Module1::PrintCopies = u"1"_s;
        Module1::PaperFormat = u"1"_s;
        w = &Forms::get<tuihuo>();
        // Drops whatever was recorded during loading; the tests then count their own prompts from
        // zero.
        boxes.calls.clear();
    }

    // Adds a cash ledger row for the same customer. What he owes is yingshou less yishou summed
    // over his rows, and either value may be an empty text.
    void balance(const QString &receivable, const QString &received)
    {
        test::execute(
            u"insert into xianjin (bianhao, kehu, yingshou, yishou) values ('rq000001', '张三', ?, ?)"_s,
            {receivable, received});
    }

    // One line as the operator enters it: the name typed, then quantity and price.
    void add(const QString &quantity, const QString &price = u"10"_s, const QString &name = u"毛巾"_s)
    {
        // Fills the customer only when the box is empty, so a test can choose another one
        // beforehand. It comes before the name because a name without a customer raises a prompt.
        if (w->DataCombo1->Text().isEmpty())
            w->DataCombo1->setText(u"张三"_s);
        // The name is set before the price, because entering a name makes the window offer a price
        // of its own, which the given one then replaces.
        w->Text18->setText(name);
        w->Text4->setText(quantity);
        w->Text5->setText(price);
        w->Command1->click();
    }
};

} // namespace

// Lets the enum travel in a QVariant, which is how Qt Test stores a data column. It stands at
// global scope because the macro specialises a Qt template.
Q_DECLARE_METATYPE(NameEntry)

class tst_tuihuo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared and calls a _data slot before its namesake.
    // Each test builds its own folder and windows, so none depends on what an earlier one left
    // behind.
    void load();
    void nameNeedsACustomer();
    void priceOffered_data();
    void priceOffered();
    void lineAgainstWhatIsHeld_data();
    void lineAgainstWhatIsHeld();
    void stagedLinesOfThisReturnCount();
    void pricesAreBoundedAsTyped_data();
    void pricesAreBoundedAsTyped();
    void refundSplit_data();
    void refundSplit();
    void oneCustomerAndCancel();
    void commitAndPrint();
    void commitWithoutPrint();
    void nothingToCommit();
    void refundAboveItsBoundIsRefused();
    void recentDeal();
};

// Does without the Fixture because a sale has to be staged in the main window before the returns
// window opens.
void tst_tuihuo::load()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    Module1::CurrentUserName = u"收银员"_s;
    dayin1 &main = Forms::get<dayin1>();
    Module1::DocumentNumberPrefix = u"rq"_s;
    Module1::NoticeLine = u"欢迎光临"_s;
    main.DataCombo1->setText(u"张三"_s);
    main.Text18->setText(u"毛巾"_s);
    main.Text4->setText(u"1"_s);
    main.Text5->setText(u"5"_s);
    main.Command1->click();
    QCOMPARE(staged(), 1);
    tuihuo &w = Forms::get<tuihuo>();
    QCOMPARE(staged(), 0); // the sale's unpaid line is gone
    // The discarded sale was never booked and used no number, so the return starts at the first
    // one.
    QCOMPARE(w.Text9->text(), u"rq000001"_s);
    QVERIFY(w.Text9->isReadOnly());
    QCOMPARE(w.DataCombo4->Text(), u"收银员"_s);
    QCOMPARE(w.Label3->text(), u"欢迎光临"_s);
    QCOMPARE(w.Text8->text(), variantText(Module1::TodayText));
    QVERIFY(!w.Command2->isEnabled());
    QVERIFY(!w.Command3->isEnabled());
    QVERIFY(!w.DataList2->isEnabled());
    QVERIFY(w.Text20->isHidden());
    QCOMPARE(w.windowTitle(), u"jxcdesk"_s);
}

void tst_tuihuo::nameNeedsACustomer()
{
    Fixture f;
    f.w->Text1->setText(u"x"_s);
    f.w->Text18->setText(u"毛"_s);
    f.w->Text18->setText(u"毛巾"_s);
    // Each of the two changes to the name prompts once, hence the same text twice.
    QCOMPARE(f.boxes.prompts(), QStringList(2, u"    请输入客户名称！    "_s));
    QCOMPARE(f.boxes.calls.first().buttons, int(vbOKOnly));
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s);
    QCOMPARE(f.w->Text1->text(), u"x"_s); // nothing else happened
    // The pick finds its item but is turned away with a third prompt, and the name box keeps 毛巾.
    QVERIFY(f.w->DataList1->clickItem(u"牙刷"_s));
    QCOMPARE(f.boxes.calls.size(), 3);
    QCOMPARE(f.w->Text18->text(), u"毛巾"_s);
}

void tst_tuihuo::priceOffered_data()
{
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    // Typing a name only one product holds offers what the customer paid last time.
    QTest::newRow("typed, bought before") << false << u"毛巾"_s << u"4.5"_s;
    // None of his documents has 牙刷 on it, so the list price 2 is offered. For 毛巾 the 4.5 he paid
    // wins over the list price 5.
    QTest::newRow("typed, never bought") << false << u"牙刷"_s << u"2"_s;
    // A pick in the list offers the list price.
    QTest::newRow("picked") << true << u"毛巾"_s << u"5"_s;
}

void tst_tuihuo::priceOffered()
{
    QFETCH(bool, picked);
    QFETCH(QString, name);
    QFETCH(QString, price);
    Fixture f;
    f.w->DataCombo1->setText(u"张三"_s);
    // The quantity goes in first, so that the test can see it survive the choice of a product.
    f.w->Text4->setText(u"2"_s);
    if (picked)
        QVERIFY(f.w->DataList1->clickItem(name));
    else
        f.w->Text18->setText(name.left(1));
    // In the typed rows just the first character was set, 毛 or 牙. One product holds it, and the
    // window completes the box to the whole name.
    QCOMPARE(f.w->Text18->text(), name);
    QCOMPARE(f.w->Text5->text(), price);
    QCOMPARE(f.w->Text4->text(), u"2"_s); // the quantity stays
    // The amount follows the offered price at once: 2 at 4.5 gives 9.00.
    QCOMPARE(f.w->Text6->text(), Format(2 * Val(price), u"####0.00"));
    QVERIFY(f.boxes.calls.isEmpty());
}

// An empty refusal means the line must be staged with the given code and unit; otherwise the
// refusal is the one prompt expected. The customer holds 3 towels, one 钢笔 and one 笔.
void tst_tuihuo::lineAgainstWhatIsHeld_data()
{
    QTest::addColumn<NameEntry>("entry");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount"); // typed over the proposal, when given
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code"); // of the line staged
    QTest::addColumn<QString>("unit"); // of the line staged
    QTest::addColumn<QString>("refusal");
    const QString towel = u"10010001"_s;
    QTest::newRow("all he holds") << NameEntry::Set << u"3"_s << u""_s << u"毛巾"_s << towel << u"条"_s
                                  << u""_s;
    QTest::newRow("part of it") << NameEntry::Set << u"0.5"_s << u""_s << u"毛巾"_s << towel << u"条"_s
                                << u""_s;
    QTest::newRow("one more") << NameEntry::Set << u"4"_s << u""_s << u"毛巾"_s << u""_s << u""_s
                              << refusalOf(u" 3"_s);
    // refusalOf names 毛巾 by default, so the product is swapped in the finished text. The count is
    // 0 because he never bought a 牙刷.
    QTest::newRow("never bought") << NameEntry::Set << u"1"_s << u""_s << u"牙刷"_s << u""_s << u""_s
                                  << refusalOf(u" 0"_s).replace(u"毛巾"_s, u"牙刷"_s);
    QTest::newRow("negative") << NameEntry::Set << u"-3"_s << u""_s << u"毛巾"_s << u""_s << u""_s
                              << u"    数量不能为小于或等于 0    "_s;
    QTest::newRow("zero") << NameEntry::Set << u"0"_s << u""_s << u"毛巾"_s << u""_s << u""_s
                          << u"    数量不能为小于或等于 0    "_s;
    // Quantity 3 at price 10 proposes 30, and typing -30 over it must be refused although quantity
    // and price are both valid.
    QTest::newRow("negative amount") << NameEntry::Set << u"3"_s << u"-30"_s << u"毛巾"_s << u""_s << u""_s
                                     << u"    单价、金额不能为 0    "_s;
    // A name that another product's name holds too is still the product of that very name, its
    // code and unit, and it is tested against what he bought of that name, blanks about it aside.
    const QString pen = u"10020002"_s;
    QTest::newRow("钢笔 beside 钢笔芯, typed")
        << NameEntry::Keys << u"1"_s << u""_s << u"钢笔"_s << pen << u"支"_s << u""_s;
    QTest::newRow("钢笔 beside 钢笔芯, input method")
        << NameEntry::Committed << u"1"_s << u""_s << u"钢笔"_s << pen << u"支"_s << u""_s;
    QTest::newRow("笔 beside 钢笔, typed")
        << NameEntry::Keys << u"1"_s << u""_s << u"笔"_s << u"10020003"_s << u"枝"_s << u""_s;
    QTest::newRow("笔 beside 钢笔, input method")
        << NameEntry::Committed << u"1"_s << u""_s << u"笔"_s << u"10020003"_s << u"枝"_s << u""_s;
    QTest::newRow("a blank after 钢笔, typed")
        << NameEntry::Keys << u"1"_s << u""_s << u"钢笔 "_s << pen << u"支"_s << u""_s;
    QTest::newRow("blanks around 钢笔, input method")
        << NameEntry::Committed << u"1"_s << u""_s << u" 钢笔 "_s << pen << u"支"_s << u""_s;
    // The blanks are ignored when counting what he bought, so 1 is found, yet the message repeats
    // the name as it was entered.
    QTest::newRow("more 钢笔 than bought, blanks around")
        << NameEntry::Set << u"2"_s << u""_s << u" 钢笔 "_s << u""_s << u""_s
        << refusalOf(u" 1"_s, u" 钢笔 "_s);
    QTest::newRow("钢笔 picked") << NameEntry::Picked << u"1"_s << u""_s << u"钢笔"_s << pen << u"支"_s
                                 << u""_s;
    QTest::newRow("more 钢笔 than bought")
        << NameEntry::Keys << u"2"_s << u""_s << u"钢笔"_s << u""_s << u""_s << refusalOf(u" 1"_s, u"钢笔"_s);
    // 铅笔 contains 笔, which he did buy, but a partial match must not count, so he holds 0 of it.
    QTest::newRow("a name no product bears")
        << NameEntry::Keys << u"1"_s << u""_s << u"铅笔"_s << u""_s << u""_s << refusalOf(u" 0"_s, u"铅笔"_s);
}

void tst_tuihuo::lineAgainstWhatIsHeld()
{
    QFETCH(NameEntry, entry);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, unit);
    QFETCH(QString, refusal);
    Fixture f(true);
    f.w->DataCombo1->setText(u"张三"_s);
    switch (entry) {
    case NameEntry::Set:
        f.w->Text18->setText(name);
        break;
    case NameEntry::Keys:
        // Key by key, the window also reacts to the unfinished name 钢, which two products hold.
        test::typeKeys(f.w->Text18, name);
        break;
    case NameEntry::Committed:
        test::commitText(f.w->Text18, name);
        break;
    case NameEntry::Picked:
        QVERIFY(f.w->DataList1->clickItem(name));
        break;
    }
    // The box has to keep what was entered; 钢笔 must not be completed to 钢笔芯.
    QCOMPARE(f.w->Text18->text(), name);
    f.w->Text4->setText(quantity);
    // Replaces the offered price with 10, which makes the expected amount quantity times 10.
    f.w->Text5->setText(u"10"_s);
    // Comes after quantity and price, since changing those makes the window propose an amount
    // again.
    if (!amount.isEmpty())
        f.w->Text6->setText(amount);
    f.w->Command1->click();
    if (refusal.isEmpty()) {
        QVERIFY2(f.boxes.calls.isEmpty(), qPrintable(f.boxes.prompts().join(u'|')));
        // Joins the staged fields into one text. For 3 towels it reads
        // 10010001|毛巾|条|-3|-30.00|退货|rq000003: the signs are turned, and the name is stored
        // without the blanks around it.
        QCOMPARE(one(u"select bianma || '|' || pinming || '|' || danwei || '|' || shuliang || '|' || jine || "
                     "'|' || beizhu || '|' || bianhao as v from songhuodantmp"_s),
                 code + u'|' + Trim(name) + u'|' + unit + u"|-"_s + quantity + u"|-"_s +
                     Format(Val(quantity) * 10, u"####0.00") + u"|退货|rq000003"_s);
        // The running total stays positive although the staged amounts are negative. Str puts a
        // blank before a positive number, so it is trimmed here.
        QCOMPARE(f.w->Text2->text(), Str(Val(quantity) * 10).trimmed());
        QCOMPARE(f.w->Adodc1->RecordCount(), 1);
        // The entry row is empty again without asking for a customer, the unit "个".
        QCOMPARE(f.w->Text18->text(), QString());
        QCOMPARE(f.w->DataCombo3->Text(), u"个"_s);
        QCOMPARE(f.w->Text13->text(), u"张三"_s);
        QCOMPARE(f.w->Text14->text(), u"收银员"_s);
        return;
    }
    // A refusal is a single prompt that stages nothing and leaves the total empty.
    QCOMPARE(f.boxes.prompts(), QStringList{refusal});
    QCOMPARE(staged(), 0);
    QCOMPARE(f.w->Text2->text(), QString());
}

// Of the 3 towels held, the first line takes 2, so another 2 is refused with 1 left, and a line of
// 1 still fits. The total is then (2 + 1) * 10 = 30.
void tst_tuihuo::stagedLinesOfThisReturnCount()
{
    Fixture f;
    f.add(u"2"_s);
    f.add(u"2"_s);
    QCOMPARE(f.boxes.prompts(), QStringList{refusalOf(u" 1"_s)});
    f.add(u"1"_s);
    // Still the one earlier refusal, so the last line went in without a prompt.
    QCOMPARE(f.boxes.calls.size(), 1);
    QCOMPARE(staged(), 2);
    QCOMPARE(f.w->Text2->text(), u"30"_s);
}

void tst_tuihuo::pricesAreBoundedAsTyped_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("refusal");
    // The message quotes the price as typed, so each refused row passes its own price.
    const auto tooLong = [](const QString &price) {
        return u"单价 %1 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。"_s.arg(
            price);
    };
    // The tiny quantity keeps the amount below 1000, so this row tests the length of the price and
    // not a large amount.
    QTest::newRow("eight digits") << u".00001"_s << u"99999999"_s << QString();
    QTest::newRow("eight with the point") << u"1"_s << u"99999.99"_s << QString();
    QTest::newRow("nine digits") << u"1"_s << u"100000000"_s << tooLong(u"100000000"_s);
    QTest::newRow("nine with the point") << u"1"_s << u"999999.99"_s << tooLong(u"999999.99"_s);
}

// The return prints its prices as the sale does: a price is bounded as the sale bounds it, and
// the grid shows the widest whole in its three decimals.
void tst_tuihuo::pricesAreBoundedAsTyped()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, refusal);
    Fixture f;
    f.w->DataCombo1->setText(u"张三"_s);
    f.w->Text18->setText(u"毛巾"_s);
    // Entering the name has already put the offered 4.5 in the box, and keyClicks would type on
    // behind it.
    f.w->Text5->clear();
    QTest::keyClicks(f.w->Text4, quantity);
    QTest::keyClicks(f.w->Text5, price);
    // The box takes a price that is too long in full; the refusal comes with the click on
    // Command1.
    QCOMPARE(f.w->Text5->text(), price);
    f.w->Command1->click();
    if (!refusal.isEmpty()) {
        QCOMPARE(f.boxes.prompts(), QStringList{refusal});
        QCOMPARE(staged(), 0);
        return;
    }
    QVERIFY2(f.boxes.calls.isEmpty(), qPrintable(f.boxes.prompts().join(u'|')));
    QCOMPARE(one(u"select danjia as v from songhuodantmp"_s), price);
    QVERIFY(test::showsWhole(f.w->DataGrid1, u"danjia"_s));
}

// The return is worth 30 in each row. It is set against the debt first and the rest is paid in
// cash: a debt of 50 - 30 = 20 falls to 0.00 and leaves 10.00 in cash, while a debt of 100 falls
// to 70.00 with no cash.
void tst_tuihuo::refundSplit_data()
{
    QTest::addColumn<QStringList>("ledger"); // yingshou, yishou pairs
    QTest::addColumn<QStringList>("shown");  // Text11, Text12, Text3
    // What is still owed stands in two decimals beside the balance and the cash.
    QTest::newRow("balance covers") << QStringList{u"100"_s, u"0"_s}
                                    << QStringList{u"100.00"_s, u"70.00"_s, u"0"_s};
    QTest::newRow("balance short") << QStringList{u"50"_s, u"30"_s}
                                   << QStringList{u"20.00"_s, u"0.00"_s, u"10.00"_s};
    QTest::newRow("no ledger rows") << QStringList{} << QStringList{u"0"_s, u"0.00"_s, u"30.00"_s};
    // An empty yingshou counts as 0, so the debt is 60 - 20 = 40 and 10 remains after the return.
    QTest::newRow("a repayment without yingshou")
        << QStringList{u"60"_s, u"0"_s, u""_s, u"20"_s} << QStringList{u"40.00"_s, u"10.00"_s, u"0"_s};
    QTest::newRow("cents left owing")
        << QStringList{u"100.5"_s, u"0"_s} << QStringList{u"100.50"_s, u"70.50"_s, u"0"_s};
}

void tst_tuihuo::refundSplit()
{
    QFETCH(QStringList, ledger);
    QFETCH(QStringList, shown);
    Fixture f;
    // Takes the ledger in pairs; an empty list adds no row. The rows go in after the window is
    // open and before the line is added.
    for (qsizetype i = 0; i + 1 < ledger.size(); i += 2)
        f.balance(ledger.at(i), ledger.at(i + 1));
    f.add(u"3"_s);
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE((QStringList{f.w->Text11->text(), f.w->Text12->text(), f.w->Text3->text()}), shown);
}

// The first staged line ties the document to its customer until the cancel frees it.
void tst_tuihuo::oneCustomerAndCancel()
{
    Fixture f;
    f.add(u"1"_s);
    f.w->DataCombo1->setText(u"李四"_s);
    f.add(u"1"_s);
    QCOMPARE(f.boxes.prompts(), QStringList{u"同一张单只能用一个客户！"_s});
    f.boxes.calls.clear();
    // Left in the entry row on purpose, to show that the cancel keeps a quantity not yet added.
    f.w->Text4->setText(u"7"_s);
    f.w->command6->click();
    QVERIFY(f.boxes.calls.isEmpty()); // the cancel asks for nothing
    QCOMPARE(staged(), 0);
    QCOMPARE(f.w->Adodc1->RecordCount(), 0);
    QCOMPARE(f.w->Text4->text(), u"7"_s);
    // Nothing was booked, so the cancelled return gives its number to the next one.
    QCOMPARE(f.w->Text9->text(), u"rq000003"_s);
    QCOMPARE((QStringList{f.w->DataCombo1->Text(), f.w->DataCombo4->Text(), f.w->Text13->text(),
                          f.w->Text2->text(), f.w->Text3->text(), f.w->Text11->text(), f.w->Text12->text(),
                          f.w->DataCombo3->Text()}),
             (QStringList{u""_s, u""_s, u""_s, u""_s, u"0"_s, u"0"_s, u"0"_s, u"个"_s}));
    // Another customer is taken now: 李四 is refused only for what he holds.
    f.w->DataCombo1->setText(u"李四"_s);
    // The cancel emptied this box too, so it is filled again before the next line.
    f.w->DataCombo4->setText(u"收银员"_s);
    f.add(u"1"_s);
    QCOMPARE(f.boxes.prompts(), QStringList{refusalOf(u" 0"_s)});
    QCOMPARE(one(u"select count(*) as v from bianhao"_s), u"2"_s);
}

void tst_tuihuo::commitAndPrint()
{
    Fixture f;
    f.add(u"3"_s);
    f.w->DataCombo6->setText(u"甘若林"_s);
    // No answer is queued here, and the recorder's own reply leads to printing; commitWithoutPrint
    // queues vbNo to take the other way.
    f.w->Command9->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"      是否要打印？ 要打印请按“是”，不打印请按“否”     "_s});
    QCOMPARE(f.boxes.calls.first().buttons, int(vbYesNo));
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    QCOMPARE(Module1::DocumentTitle, u"退 货 单"_s);
    // The print took the staged lines under the number booked, for the return's customer.
    const QList<QStringList> jobs = f.printer.sentJobs();
    QCOMPARE(jobs.size(), 1);
    const QString page = jobs.first().join(u'\n');
    QVERIFY(page.contains(u"编号: rq000003"_s));
    QVERIFY(page.contains(u"客户名称: 张三"_s));
    QVERIFY(page.contains(u"text 6100 1850 10 bold -3"_s));
    // The print window must not stay loaded once the job has been sent.
    QVERIFY(!Forms::ifLoaded<dayin9>());
    // Booked once; the window shows the next number with its customer kept.
    QCOMPARE(one(u"select group_concat(bianhao) as v from bianhao where bianhao = 'rq000003'"_s),
             u"rq000003"_s);
    // He owes nothing, so all 30 goes back in cash and the open amount is 0. The fields are
    // compared as stored text, down to the blank before the 0.
    QCOMPARE(
        one(u"select yingshou || '|' || yishou || '|' || qiankuan || '|' || yuangong as v from xianjin"_s),
        u"-30|-30.00| 0|甘若林"_s);
    // Stock rises from 10 to 13. Its value rises by the purchase price, not the refund price: 25 +
    // 3 * 2.5 = 32.5.
    QCOMPARE(one(u"select shuliang || '|' || jine as v from pinming where pinming = '毛巾'"_s),
             u" 13| 32.5"_s);
    QCOMPARE(staged(), 0);
    QCOMPARE(f.w->Adodc1->RecordCount(), 0);
    QCOMPARE(f.w->Text9->text(), u"rq000004"_s);
    QCOMPARE(f.w->DataCombo1->Text(), u"张三"_s);
    QCOMPARE(f.w->DataCombo6->Text(), u"甘若林"_s);
    QCOMPARE((QStringList{f.w->Text2->text(), f.w->Text3->text(), f.w->Text11->text(), f.w->Text13->text()}),
             (QStringList{u""_s, u"0"_s, u""_s, u""_s}));
    QVERIFY(!f.w->Command2->isEnabled());
    QVERIFY(!f.w->Command3->isEnabled());
    // Closing puts the main window back on its title and the number after the return.
    f.w->Unload();
    // From here on the test reads the main window and no longer touches the unloaded one.
    QCOMPARE(f.main->Text9->text(), u"rq000004"_s);
    QCOMPARE(Module1::DocumentTitle, u"销 售 单"_s);
}

void tst_tuihuo::commitWithoutPrint()
{
    Fixture f;
    f.balance(u"100"_s, u"0"_s);
    f.add(u"3"_s);
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    f.boxes.answers << vbNo;
    f.w->Command9->click();
    QVERIFY(f.printer.sentJobs().isEmpty());
    QCOMPARE(one(u"select count(*) as v from bianhao where bianhao = 'rq000003'"_s), u"1"_s);
    // The debt of 100 absorbs the whole return: no cash is paid and the open amount changes by
    // -30. The filter on zhaiyao leaves out the row that balance() added.
    QCOMPARE(
        one(u"select yingshou || '|' || yishou || '|' || qiankuan as v from xianjin where zhaiyao = '退货'"_s),
        u"-30|0|-30"_s);
    QCOMPARE(staged(), 0);
    QCOMPARE(f.w->Text9->text(), u"rq000004"_s);
    // Without printing, the customer is cleared as well, whereas after a print he is kept.
    QCOMPARE((QStringList{f.w->DataCombo1->Text(), f.w->DataCombo4->Text(), f.w->Text2->text(),
                          f.w->Text3->text(), f.w->DataCombo3->Text()}),
             (QStringList{u""_s, u""_s, u""_s, u"0"_s, u"个"_s}));
    // The same document cannot be booked twice.
    f.boxes.calls.clear();
    f.w->Command9->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有退货数据！"_s});
    // The two seeded lines and the one returned line; the second click added nothing.
    QCOMPARE(one(u"select count(*) as v from songhuodan"_s), u"3"_s);
}

void tst_tuihuo::nothingToCommit()
{
    Fixture f;
    f.w->Command9->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有退货数据！"_s});
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    // Lines that another window discarded are no return to book.
    f.add(u"1"_s);
    // Empties the table behind the window's back while the window still shows a total of 10. The
    // commit has to go by the table.
    test::execute(u"delete from songhuodantmp"_s);
    f.boxes.calls.clear();
    f.w->Command9->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有退货数据！"_s});
    QCOMPARE(one(u"select count(*) as v from xianjin"_s), u"0"_s);
    QCOMPARE(one(u"select count(*) as v from bianhao"_s), u"2"_s);
    // The outdated total is cleared along with the refusal.
    QCOMPARE(f.w->Text2->text(), QString());
}

// The debt covers the return, so the proposed cash is 0, but the operator may pay out up to the
// return's full 30.00.
void tst_tuihuo::refundAboveItsBoundIsRefused()
{
    Fixture f;
    f.balance(u"100"_s, u"0"_s);
    f.add(u"3"_s);
    f.w->Text3->setText(u"30.01"_s);
    f.w->Command9->click();
    // This is the one prompt, so the question about printing is not reached.
    QCOMPARE(f.boxes.prompts(), QStringList{u"实退现金不能小于 0，也不能大于 30.00 元！"_s});
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    // The one ledger row is the seeded balance, and the line stays staged so that the cash can be
    // corrected.
    QCOMPARE(one(u"select count(*) as v from xianjin"_s), u"1"_s);
    QCOMPARE(staged(), 1);
    f.w->Text3->setText(u"30"_s); // the whole total back is allowed
    f.boxes.answers << vbNo;
    f.w->Command9->click();
    QCOMPARE(one(u"select yishou as v from xianjin where zhaiyao = '退货'"_s), u"-30"_s);
}

// Label9 switches a panel with past deals for the chosen customer and product code, and its
// caption tells which way the next click goes. rq000002 is his latest document with that product.
void tst_tuihuo::recentDeal()
{
    Fixture f;
    f.w->DataCombo1->setText(u"张三"_s);
    f.w->Text1->setText(u"10010001"_s);
    f.w->Label9_Click();
    QVERIFY(!f.w->Text20->isHidden());
    QCOMPARE(f.w->Label9->text(), u"关闭"_s);
    QVERIFY(f.w->Text20->toPlainText().contains(u"单据编号：rq000002"_s));
    f.w->Label9_Click();
    QVERIFY(f.w->Text20->isHidden());
    QCOMPARE(f.w->Label9->text(), u"单价"_s);
}

// Supplies a main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_tuihuo)
#include "tst_tuihuo.moc"
