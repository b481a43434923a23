/*
 * Tests the purchasing window through a whole slip: load, entry of purchase and return lines,
 * edits in the grid, booking and closing. Lines are first staged in songhuodantmp, which the sale
 * window uses too, and the window keeps the ids of its own; a booking moves them into the ledger
 * jinhuo and updates the stock in pinming. The static SlipOpen becomes 1 with the first staged
 * line and 0 with a booking, and it outlives the window. The tests press buttons, then compare the
 * boxes and grid with the tables, and some change the tables behind the window to see what a
 * booking makes of it.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/beep.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "purchasing/jinhuo.h"
#include "tests/purchasing/jinhuofixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::StringLiterals;

using namespace jxc::test::purchasing;

// Qt Test runs a slot once for each row of the slot of the same name ending in _data. Each run
// builds its own Fixture, so no slip or stock carries over.
class tst_jinhuo : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTheNextNumber_data();
    void loadShowsTheNextNumber();
    void loadLeavesTheButtonsAsBuilt();
    void purchaseLinesMakeTheSlip();
    void refusedLinesSayWhyAndKeepTheEntry_data();
    void refusedLinesSayWhyAndKeepTheEntry();
    void returnLines();
    void pricesAreBoundedAsTyped_data();
    void pricesAreBoundedAsTyped();
    void amountFollowsQuantityAndPrice();
    void keys_data();
    void keys();
    void enterMovesOn();
    void gridRule_data();
    void gridRule();
    void aLineTypedIntoTheGridBelongsToTheSlip();
    void aSaleStagedMeanwhileIsNoPartOfTheSlip();
    void aDiscardElsewhereShowsWhatIsLeft();
    void closingKeepsTheSlipOpenFlag();
    void bookingAPurchaseSlip();
    void withoutRightsNothingIsBooked();
    void f10BooksOnlyWhatCanBePressed();
    void aSlipEmptiedElsewhereBooksNothing();
    void afterACloseTheOldSlipIsNotBooked();
    void aFailedBookingKeepsTheSlip();
    void thePendingGridEditIsBookedForItsLineOnly();
    void refusedLineNamesTheProduct();
};

// The number shown is the last one plus one, filled with zeros to six digits. Six digits are a
// minimum width, not a limit: 999999 is followed by the seven digits of 1000000.
void tst_jinhuo::loadShowsTheNextNumber_data()
{
    QTest::addColumn<QStringList>("ledger");
    QTest::addColumn<QString>("number");
    QTest::newRow("empty ledger") << QStringList{} << u"000001"_s;
    QTest::newRow("after 000041") << QStringList{u"000040"_s, u"000041"_s} << u"000042"_s;
    QTest::newRow("after 999999") << QStringList{u"999999"_s} << u"1000000"_s;
}

// With 000040 and 000041 the fixture seeds one purchase and one return from the same supplier, so
// the list must hold that supplier once.
void tst_jinhuo::loadShowsTheNextNumber()
{
    QFETCH(QStringList, ledger);
    QFETCH(QString, number);
    Fixture f(ledger);
    QCOMPARE(f.w->Text11->text(), number);
    // Return rows ("退货给：…") are no supplier of the list.
    QCOMPARE(column(f.w->Adodc4, u"beizhu"_s), ledger.isEmpty() ? QStringList{} : QStringList{u"永兴五金"_s});
}

// The window is unloaded and loaded again because the fixture had already loaded it before the
// foreign row was staged. That row has to be gone afterwards, so a new slip starts on an empty
// grid.
void tst_jinhuo::loadLeavesTheButtonsAsBuilt()
{
    Fixture f;
    exec(u"insert into songhuodantmp (pinming) values ('别的窗口的行')"_s);
    f.w->Unload();
    jinhuo &w = Forms::get<jinhuo>();
    QCOMPARE(w.PurchaseMode, 10);
    QCOMPARE(w.SearchMute, 0);
    QCOMPARE(w.Label3->text(), u"2026-12-15"_s);
    QCOMPARE(w.DataCombo1->Text(), u"2026-12-15"_s);
    QCOMPARE(w.Label22->text(), u"本店通知"_s);
    QCOMPARE(w.Label1->text(), u"进货录入"_s);
    QVERIFY(w.Command6->isEnabled());
    // The casts give the list one element type; the widgets are of different classes, and the
    // compiler could not deduce a common one.
    for (QWidget *off : {static_cast<QWidget *>(w.Command7), static_cast<QWidget *>(w.Command15),
                         static_cast<QWidget *>(w.Command8), static_cast<QWidget *>(w.Command12),
                         static_cast<QWidget *>(w.Command1), static_cast<QWidget *>(w.Command9),
                         static_cast<QWidget *>(w.DataList2)})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(!w.Command11->isHidden());
    QVERIFY(!w.Command12->isHidden());
    QVERIFY(!w.Command1->isHidden());
    QVERIFY(w.Command3->isHidden());
    QVERIFY(w.Text12->isHidden());
    QVERIFY(!w.DataGrid1->AllowUpdate());
    QCOMPARE(one(u"select count(*) from songhuodantmp"_s), u"0"_s);
    QCOMPARE(w.Adodc3->RecordCount(), 0);
    // The two products seeded by the fixture.
    QCOMPARE(w.Adodc1->RecordCount(), 2);
}

// The unknown name takes the next code after 10010007, while the known product keeps its own. The
// amounts are 2 × 12.5 = 25.00 and 3 × 6 = 18.00, together 43.00. The first line also opens the
// slip and enables the booking button and the grid's editing.
void tst_jinhuo::purchaseLinesMakeTheSlip()
{
    Fixture f;
    f.purchase(u"新品"_s, u"2"_s, u"12.5"_s);
    f.purchase(u"锤子"_s, u"3"_s, u"6"_s);
    QVERIFY(f.boxes.calls.isEmpty());
    jinhuo &w = *f.w;
    QCOMPARE(column(w.Adodc3, u"bianma"_s), (QStringList{u"10010008"_s, u"10010007"_s}));
    QCOMPARE(column(w.Adodc3, u"jine"_s), (QStringList{u"25.00"_s, u"18.00"_s}));
    QCOMPARE(w.Text2->text(), u"43.00"_s);
    QCOMPARE(w.slipIds().size(), 2);
    QCOMPARE(jinhuo::SlipOpen, 1);
    // The load sets 10; adding a line brings it to 0.
    QCOMPARE(w.PurchaseMode, 0);
    QVERIFY(w.Command12->isEnabled());
    QVERIFY(w.DataGrid1->AllowAddNew() && w.DataGrid1->AllowDelete() && w.DataGrid1->AllowUpdate());
    for (TextBox *emptied : {w.Text1, w.Text8, w.Text7, w.Text4, w.Text5, w.Text6, w.Text10})
        QVERIFY2(emptied->text().isEmpty(), qPrintable(emptied->objectName()));
    // The next line starts with the same supplier.
    QCOMPARE(w.DataCombo5->Text(), u"永兴五金"_s);
    // Asked of the window, not of the application, so the check works without the window being
    // active.
    QCOMPARE(w.focusWidget(), w.Text8);
    QCOMPARE(one(u"select count(*) from pinming"_s), u"2"_s); // created only when booked
}

// Each row breaks one rule and expects its message alone. The critical column selects both the
// icon and the title: refused input comes as a critical box titled 提示, the others as a plain box
// with the program's title. The return rows for an unknown name and for too much stock have
// neither supplier nor prefix, which shows that a return asks for neither.
void tst_jinhuo::refusedLinesSayWhyAndKeepTheEntry_data()
{
    QTest::addColumn<bool>("asReturn");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("critical");
    QTest::newRow("purchase without supplier")
        << false << u"锤子"_s << u"1"_s << QString() << u"1001"_s
        << u"商品名称规格、单位、数量、单价、金额、供货商单位 不能空白！、"_s << true;
    QTest::newRow("return without quantity") << true << u"锤子"_s << QString() << QString() << QString()
                                             << u"商品名称规格、单位、数量、单价、金额不能空白！"_s << true;
    QTest::newRow("pasted 1.2.3") << false << u"锤子"_s << u"1.2.3"_s << u"永兴五金"_s << u"1001"_s
                                  << u"不能输入字符，只能输入数字。"_s << true;
    QTest::newRow("three-digit prefix, known product") << false << u"锤子"_s << u"1"_s << u"永兴五金"_s
                                                       << u"100"_s << u"请选择一、二级商品归类。"_s << false;
    // The test stores a product with the code 10029999. The next code follows the highest one
    // under the prefix, so that single product is enough to end the range, whatever is free below
    // it.
    QTest::newRow("codes used up")
        << false << u"新品"_s << u"1"_s << u"永兴五金"_s << u"1002"_s
        << u"商品归类 1002 下的商品编号 10020001 至 10029999 已用完，不能再新建商品！\n请为新商品选择其他商品归类。"_s
        << false;
    QTest::newRow("return of an unknown name") << true << u"没有的"_s << u"1"_s << QString() << QString()
                                               << u"库中没有此商品，请查正后再退货"_s << false;
    QTest::newRow("return of more than the stock") << true << u"锤子"_s << u"10.5"_s << QString() << QString()
                                                   << u"      库存数量不够退货！     "_s << false;
}

void tst_jinhuo::refusedLinesSayWhyAndKeepTheEntry()
{
    QFETCH(bool, asReturn);
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(QString, supplier);
    QFETCH(QString, prefix);
    QFETCH(QString, message);
    QFETCH(bool, critical);
    Fixture f;
    exec(u"insert into pinming (bianma, pinming) values ('10029999', '满号商品')"_s);
    // Called for the purchase rows as well: it enables Command1, which the load leaves disabled
    // and whose click would otherwise do nothing. Command11 is hidden by it but still enabled, and
    // a hidden button can be clicked from code.
    f.returnEntry();
    f.fill(name, quantity, u"6"_s, supplier, prefix);
    (asReturn ? f.w->Command1 : f.w->Command11)->click();
    QCOMPARE(f.boxes.prompts(), QStringList{message});
    const MsgBoxCall box = f.boxes.calls.first();
    QCOMPARE(box.buttons, critical ? int(vbCritical) : int(vbOKOnly));
    QCOMPARE(box.title, critical ? u"提示"_s : u"jxcdesk"_s);
    // A refused line leaves the entry as typed, so that it can be corrected and added again.
    QCOMPARE(f.w->Text8->text(), name);
    QCOMPARE(f.w->Text4->text(), quantity);
    QCOMPARE(f.w->Text10->text(), prefix);
    QCOMPARE(jinhuo::SlipOpen, 0);
    // Even a refused try leaves the 10 of the load behind, though no slip is open and nothing is
    // staged.
    QCOMPARE(f.w->PurchaseMode, 0);
    QCOMPARE(one(u"select count(*) from songhuodantmp"_s), u"0"_s);
}

// Of the 10 in stock the first return takes 6, staged as -6 with the amount -36.00. The second
// asks for 6 more while only 4 are left, so it is refused although pinming itself still says 10
// until the booking.
void tst_jinhuo::returnLines()
{
    Fixture f;
    f.returnEntry();
    f.giveBack(u"锤子"_s, u"6"_s);
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(column(f.w->Adodc3, u"shuliang"_s), QStringList{u"-6"_s});
    QCOMPARE(column(f.w->Adodc3, u"bianma"_s), QStringList{u"10010007"_s});
    QCOMPARE(f.w->Text2->text(), u"-36.00"_s);
    QCOMPARE(f.w->DataCombo5->Text(), QString()); // the supplier is not kept
    QCOMPARE(jinhuo::SlipOpen, 1);
    // What the slip returns already counts against the stock.
    f.giveBack(u"锤子"_s, u"6"_s);
    QCOMPARE(f.boxes.prompts(), QStringList{u"      库存数量不够退货！     "_s});
    QCOMPARE(f.w->Adodc3->RecordCount(), 1);
}

void tst_jinhuo::pricesAreBoundedAsTyped_data()
{
    QTest::addColumn<QString>("slip"); // the add button: purchase, return or order
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("refusal");
    // Builds the expected message around the price exactly as it was typed.
    const auto tooLong = [](const QString &price) {
        return u"单价 %1 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。"_s.arg(
            price);
    };
    // The same four prices go through all three add buttons. The length counts characters, not
    // value: 99999.99 has eight with its point and passes, while 100000000 has nine and is
    // refused. The button's name is part of the row's name to keep the names distinct.
    for (const QString &slip : {u"Command11"_s, u"Command1"_s, u"Command3"_s}) {
        QTest::addRow("%s: eight digits", qPrintable(slip)) << slip << u"99999999"_s << QString();
        QTest::addRow("%s: eight with the point", qPrintable(slip)) << slip << u"99999.99"_s << QString();
        QTest::addRow("%s: nine digits", qPrintable(slip))
            << slip << u"100000000"_s << tooLong(u"100000000"_s);
        QTest::addRow("%s: thirteen with the point", qPrintable(slip))
            << slip << u"9999999999.99"_s << tooLong(u"9999999999.99"_s);
    }
}

// The purchase print and the slips' prints hold a price of eight characters with its decimals:
// every slip bounds it as the sale does, before anything is staged.
void tst_jinhuo::pricesAreBoundedAsTyped()
{
    QFETCH(QString, slip);
    QFETCH(QString, price);
    QFETCH(QString, refusal);
    Fixture f;
    // The return button is disabled after the load and needs the switch. The order button is only
    // hidden, which does not stop a click from code.
    if (slip == u"Command1")
        f.returnEntry();
    // Quantity and price stay empty here and are typed key by key below, because setText would go
    // round the key filter.
    f.fill(u"锤子"_s, QString(), QString(), u"永兴五金"_s);
    QTest::keyClicks(f.w->Text4, u"1"_s);
    QTest::keyClicks(f.w->Text5, price);
    // The box itself takes the long price in full, so the refusal comes from the add button and
    // not from the typing.
    QCOMPARE(f.w->Text5->text(), price);
    f.w->findChild<QPushButton *>(slip)->click();
    if (!refusal.isEmpty()) {
        QCOMPARE(f.boxes.prompts(), QStringList{refusal});
        QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
        QCOMPARE(one(u"select count(*) from songhuodantmp"_s), u"0"_s);
        QCOMPARE(f.w->Text5->text(), price);
        return;
    }
    QVERIFY2(f.boxes.calls.isEmpty(), qPrintable(f.boxes.prompts().join(u'|')));
    QCOMPARE(one(u"select danjia from songhuodantmp"_s), price);
    QVERIFY(test::showsWhole(f.w->DataGrid1, u"danjia"_s));
}

// The amount is worked out anew after each change of either box. With no price yet it is 0.00,
// then 3 × 12.5 = 37.50, and 0.333 × 12.5 = 4.1625 is shown as 4.16.
void tst_jinhuo::amountFollowsQuantityAndPrice()
{
    Fixture f;
    f.w->Text4->setText(u"3"_s);
    QCOMPARE(f.w->Text6->text(), u"0.00"_s);
    f.w->Text5->setText(u"12.5"_s);
    QCOMPARE(f.w->Text6->text(), u"37.50"_s);
    f.w->Text4->setText(u"0.333"_s);
    QCOMPARE(f.w->Text6->text(), u"4.16"_s);
}

// Each refused key beeps once and leaves the text alone: 1a-2 loses the letter and the minus,
// which gives 12 and two beeps. A point is accepted in the quantity but refused in the prefix and
// would split no number there.
void tst_jinhuo::keys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("quantity takes digits and a point") << u"Text4"_s << u"12.5"_s << u"12.5"_s << 0;
    QTest::newRow("quantity refuses a letter and a minus") << u"Text4"_s << u"1a-2"_s << u"12"_s << 2;
    QTest::newRow("price refuses a blank") << u"Text5"_s << u"3 5"_s << u"35"_s << 1;
    QTest::newRow("prefix refuses a point") << u"Text10"_s << u"10.01"_s << u"1001"_s << 1;
    QTest::newRow("query number takes digits only") << u"Text12"_s << u"0a1"_s << u"01"_s << 1;
}

// Typed as single key events, since the filter works on keys, and counted through the beep hook
// that the fixture installs.
void tst_jinhuo::keys()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    Fixture f;
    auto *field = f.w->findChild<TextBox *>(box);
    QVERIFY(field);
    QTest::keyClicks(field, keys);
    QCOMPARE(field->text(), text);
    QCOMPARE(f.beeps, beeps);
}

void tst_jinhuo::enterMovesOn()
{
    Fixture f;
    f.w->Show();
    // QApplication::focusWidget reports a widget only for the active window, so the window has to
    // be shown and activated first.
    QApplication::setActiveWindow(f.w);
    f.w->Text4->setFocus();
    QTest::keyClick(f.w->Text4, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.w->Text5);
    QCOMPARE(f.beeps, 1); // the swallowed Enter reaches the key filter as no key
    QCOMPARE(f.w->Text4->text(), QString());
    // As the query by slip number leaves the window.
    f.w->Text12->show();
    // Command8 is disabled and Text12 hidden after the load, and neither could take the focus in
    // that state.
    f.w->Command8->setEnabled(true);
    f.w->Text12->setFocus();
    QTest::keyClick(f.w->Text12, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.w->Command8);
}

// In return entry a quantity typed as positive turns negative and a negative one is kept; in
// purchase entry the sign stays as typed. The amount follows at the line's price of 12.5: -3 gives
// -37.50 and 4 gives 50.00.
void tst_jinhuo::gridRule_data()
{
    QTest::addColumn<bool>("returnEntry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::newRow("return entry: 3 becomes -3") << true << u"3"_s << u"-3"_s << u"-37.50"_s;
    QTest::newRow("return entry: -3 stays") << true << u"-3"_s << u"-3"_s << u"-37.50"_s;
    QTest::newRow("purchase entry: -3 stays") << false << u"-3"_s << u"-3"_s << u"-37.50"_s;
    QTest::newRow("purchase entry: 4") << false << u"4"_s << u"4"_s << u"50.00"_s;
}

void tst_jinhuo::gridRule()
{
    QFETCH(bool, returnEntry);
    QFETCH(QString, typed);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    Fixture f;
    f.purchase(u"锤子"_s, u"2"_s, u"12.5"_s);
    // The line was staged as a purchase; what decides the sign is the entry mode at the time the
    // cell is edited.
    if (returnEntry)
        f.returnEntry();
    QCOMPARE(f.w->Text2->text(), u"25.00"_s);
    f.editCell(0, u"shuliang"_s, typed);
    QVERIFY(f.boxes.calls.isEmpty());
    // Quantity and amount are read back from the table, so the edit has to be stored and not
    // merely shown.
    QCOMPARE(one(u"select shuliang || ' ' || jine from songhuodantmp"_s), quantity + u' ' + amount);
    QCOMPARE(column(f.w->Adodc3, u"jine"_s), QStringList{amount});
    // The total waits for the next line.
    QCOMPARE(f.w->Text2->text(), QString());
}

// Row 1 is the empty row below the one staged line. Ending the first edit creates the line, and
// the next two edits go to that same row. It counts toward the slip like a line from the button:
// 25.00 + 5 × 4 + 1.00 = 46.00.
void tst_jinhuo::aLineTypedIntoTheGridBelongsToTheSlip()
{
    Fixture f;
    f.purchase(u"锤子"_s, u"2"_s, u"12.5"_s);
    f.editCell(1, u"pinming"_s, u"钳子"_s); // the grid's new row
    f.editCell(1, u"danjia"_s, u"4"_s);
    f.editCell(1, u"shuliang"_s, u"5"_s);
    // The typed line's id has joined the slip's, which is what keeps it on the grid and in the
    // total after the next purchase.
    QCOMPARE(f.w->slipIds().size(), 2);
    f.purchase(u"新品"_s, u"1"_s, u"1"_s);
    QCOMPARE(column(f.w->Adodc3, u"pinming"_s), (QStringList{u"锤子"_s, u"钳子"_s, u"新品"_s}));
    QCOMPARE(f.w->Text2->text(), u"46.00"_s);
}

// Both windows stage into the same table, so each must tell its own lines by their ids. The sale's
// new product has taken 10010008, hence 10010009 for the purchase's. The slip's total is 25.00 +
// 3.00 = 28.00, without the sale's 10.00.
void tst_jinhuo::aSaleStagedMeanwhileIsNoPartOfTheSlip()
{
    Fixture f;
    exec(u"insert into yonghu (name, mima, yuangong) values ('li', '88pw', 'li88pw')"_s);
    Module1::CurrentUserKey = u"li88pw"_s;
    dayin1 &sale = Forms::get<dayin1>();
    f.purchase(u"锤子"_s, u"2"_s, u"12.5"_s);

    // The main window beside stages a sale line of a product new to it.
    sale.DataCombo1->setText(u"张三"_s);
    sale.DataCombo4->setText(u"收银员"_s);
    sale.Text18->setText(u"毛巾"_s);
    sale.Text4->setText(u"1"_s);
    sale.Text5->setText(u"10"_s);
    sale.Text6->setText(u"10.00"_s);
    sale.Command1->click();
    QCOMPARE(sale.stagedIds().size(), 1);

    // A new product's code passes the sale's new one; the sale line is not on the slip.
    f.purchase(u"新品"_s, u"1"_s, u"3"_s);
    QCOMPARE(column(f.w->Adodc3, u"pinming"_s), (QStringList{u"锤子"_s, u"新品"_s}));
    QCOMPARE(column(f.w->Adodc3, u"bianma"_s), (QStringList{u"10010007"_s, u"10010009"_s}));
    QCOMPARE(f.w->Text2->text(), u"28.00"_s);

    // Closing the purchasing window takes its slip away, not the sale.
    f.w->Command2->click();
    QVERIFY(!Forms::ifLoaded<jinhuo>());
    // Only the sale's line is left in the shared table, and the sale window still shows it with
    // its total.
    QCOMPARE(one(u"select group_concat(pinming) from songhuodantmp"_s), u"毛巾"_s);
    QCOMPARE(sale.Adodc1->RecordCount(), 1);
    QCOMPARE(sale.Text2->text(), u"10.00"_s);
}

// The single delete goes behind the window's back, while discardStaging clears the remaining line.
// The window follows without a call of its own: its grid, total and slip ids all end up empty.
void tst_jinhuo::aDiscardElsewhereShowsWhatIsLeft()
{
    Fixture f;
    f.purchase(u"锤子"_s);
    f.purchase(u"钳子"_s);
    exec(u"delete from songhuodantmp where pinming = '锤子'"_s);
    {
        Connection db;
        db.Open();
        discardStaging(db, StagingTables::Lines);
    }
    QCOMPARE(f.w->Adodc3->RecordCount(), 0);
    QCOMPARE(f.w->Text2->text(), u"0.00"_s);
    QVERIFY(f.w->slipIds().isEmpty());
}

// Closing deletes the staged lines but leaves the static flag at 1. A new window must therefore
// not take the flag as a sign of lines: it starts without any, and its booking button is disabled.
void tst_jinhuo::closingKeepsTheSlipOpenFlag()
{
    Fixture f;
    f.purchase(u"锤子"_s);
    f.w->Command2->click();
    QCOMPARE(one(u"select count(*) from songhuodantmp"_s), u"0"_s);
    QCOMPARE(jinhuo::SlipOpen, 1);
    jinhuo &again = Forms::get<jinhuo>();
    QCOMPARE(again.Adodc3->RecordCount(), 0);
    QVERIFY(!again.Command12->isEnabled());
    QVERIFY(again.slipIds().isEmpty());
    // The fixture's helpers work on f.w, so it has to point at the new window before the next
    // purchase.
    f.w = &again;
    f.purchase(u"钳子"_s);
    QCOMPARE(column(again.Adodc3, u"pinming"_s), QStringList{u"钳子"_s});
}

// The seeded ledger ends at 000041, so this slip gets 000042. The booking averages the price of a
// known product over old and new stock, and creates the unknown one in pinming only now.
void tst_jinhuo::bookingAPurchaseSlip()
{
    Fixture f({u"000041"_s});
    jinhuo &w = *f.w;
    f.purchase(u"锤子"_s, u"10"_s, u"6"_s);
    f.purchase(u"新品"_s, u"3"_s, u"12.5"_s);
    w.Command12->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"   入库操作完成。 进货单号是：000042   "_s});
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s);
    QCOMPARE(
        one(u"select group_concat(b || ':' || pinming || ':' || jingshouren, ' ') from jinhuo where b = '000042'"_s),
        u"000042:锤子:李会计 000042:新品:李会计"_s);
    // Stock was 10 for 50; 10 more at 6 add 60. That makes 20 for 110, and 110 / 20 = 5.5 as the
    // new price. The updated figures are stored with a leading blank, which the comparison
    // includes.
    QCOMPARE(one(u"select shuliang || '|' || jinhuojia || '|' || jine from pinming where pinming = '锤子'"_s),
             u" 20| 5.5| 110"_s);
    QCOMPARE(one(u"select bianma || '|' || shuliang || '|' || jinhuojia || '|' || jine from pinming "
                 "where pinming = '新品'"_s),
             u"10010008|3|12.500|37.50"_s);
    QCOMPARE(w.Text11->text(), u"000043"_s);
    QCOMPARE(jinhuo::SlipOpen, 0);
    QVERIFY(!w.Command12->isEnabled());
    QVERIFY(!w.DataGrid1->AllowUpdate() && !w.DataGrid1->AllowAddNew() && !w.DataGrid1->AllowDelete());
    QCOMPARE(w.focusWidget(), w.Command6);
    // The committed lines stay on the grid for the print; the product list shows their names.
    QCOMPARE(column(w.Adodc3, u"pinming"_s), (QStringList{u"锤子"_s, u"新品"_s}));
    QCOMPARE(column(w.Adodc1, u"pinming"_s), (QStringList{u"锤子"_s, u"新品"_s}));
    // The total stays with the lines on the grid: 10 × 6 + 3 × 12.5 = 97.50.
    QCOMPARE(w.Text2->text(), u"97.50"_s);
    QCOMPARE(column(w.Adodc4, u"jianming"_s), QStringList{u"永兴五金"_s});
    QCOMPARE(w.DataCombo5->Text(), QString());

    // A second press books nothing.
    w.Command12->setEnabled(true);
    w.Command12->click();
    QCOMPARE(f.boxes.prompts().last(), u"    此单已经录入!    "_s);
    // One seeded line and the two booked ones.
    QCOMPARE(one(u"select count(*) from jinhuo"_s), u"3"_s);
    // The next slip's first line takes the booked lines off the grid.
    f.purchase(u"钳子"_s);
    QCOMPARE(column(w.Adodc3, u"pinming"_s), QStringList{u"钳子"_s});
}

void tst_jinhuo::withoutRightsNothingIsBooked()
{
    Fixture f;
    f.purchase(u"锤子"_s);
    // The key now differs from ManagerGrant, and the user table has no row for it. The booking
    // then ends without a message, and the slip stays open.
    Module1::CurrentUserKey = u"other"_s;
    f.w->Command12->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(one(u"select count(*) from jinhuo"_s), u"0"_s);
    QCOMPARE(jinhuo::SlipOpen, 1);
}

// Runs the key handler directly in three states: nothing to book, a purchase slip, and a return
// slip. The key has to pick the commit button that is both visible and enabled.
void tst_jinhuo::f10BooksOnlyWhatCanBePressed()
{
    Fixture f;
    jinhuo &w = *f.w;
    int f10 = vbKeyF10;
    // Right after the load neither commit can be pressed.
    w.Text8_KeyDown(f10, 0);
    QVERIFY(f.boxes.calls.isEmpty());

    f.purchase(u"锤子"_s);
    w.Text8_KeyDown(f10, 0);
    QCOMPARE(f.boxes.prompts(), QStringList{u"   入库操作完成。 进货单号是：000001   "_s});

    // Return entry leaves the purchase button enabled but hidden: F10 books the return lines as a return.
    f.returnEntry();
    // The purchase booking has disabled Command12, so it is enabled again to leave being hidden as
    // the only thing that rules it out. Command9 is switched off to show that a staged return
    // enables it.
    w.Command12->setEnabled(true);
    w.Command9->setEnabled(false);
    f.giveBack(u"钳子"_s, u"4"_s);
    QVERIFY(w.Command9->isEnabled());
    w.Text8_KeyDown(f10, 0);
    QCOMPARE(f.boxes.prompts().last(), u"   退货操作完成。 退货单号是：000002   "_s);
    // Purchases and returns share one run of numbers, so the return gets 000002. It is stored with
    // the negative quantity and the return remark, and the stock falls from 10 to 6.
    QCOMPARE(one(u"select shuliang || '|' || beizhu from jinhuo where b = '000002'"_s),
             u"-4|退货给： 永兴五金"_s);
    QCOMPARE(one(u"select shuliang from pinming where pinming = '钳子'"_s), u" 6"_s);
    QVERIFY(!w.Command9->isEnabled());
    int other = vbKeyF12;
    w.Text8_KeyDown(other, 0);
    // Still the two messages of the two bookings: the other key did nothing.
    QCOMPARE(f.boxes.calls.size(), 2);
}

// The window still holds the id of its line, but the booking goes by what is in the table. Finding
// nothing there, it says so and leaves ledger and stock untouched.
void tst_jinhuo::aSlipEmptiedElsewhereBooksNothing()
{
    Fixture f;
    f.purchase(u"锤子"_s);
    exec(u"delete from songhuodantmp"_s);
    f.w->Command12->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有数据！"_s});
    QCOMPARE(one(u"select count(*) from jinhuo"_s), u"0"_s);
    QCOMPARE(one(u"select shuliang from pinming where pinming = '锤子'"_s), u"10"_s);
}

// Neither the flag nor the button protects here: SlipOpen is still 1 after the close, and the
// button is enabled by hand. Only the ids count, and the new window has none, so the foreign line
// is not booked.
void tst_jinhuo::afterACloseTheOldSlipIsNotBooked()
{
    Fixture f;
    f.purchase(u"锤子"_s);
    f.w->Command2->click();
    f.w = &Forms::get<jinhuo>();
    QCOMPARE(jinhuo::SlipOpen, 1);
    // Another window's line in the staging table is none of this window's.
    exec(
        u"insert into songhuodantmp (bianma, pinming, shuliang, danjia) values ('10010007', '锤子', '1', '1')"_s);
    f.w->Command12->setEnabled(true);
    f.w->Command12->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"没有数据！"_s});
    QCOMPARE(one(u"select count(*) from jinhuo"_s), u"0"_s);
}

// The trigger fails the update of the second product, after the first line has been worked on. The
// booking must be all or nothing: no ledger line remains, the number 000001 is not used up, and
// the slip can be booked again with the same button.
void tst_jinhuo::aFailedBookingKeepsTheSlip()
{
    Fixture f;
    f.purchase(u"锤子"_s, u"10"_s, u"6"_s);
    f.purchase(u"钳子"_s, u"10"_s, u"6"_s);
    exec(u"create trigger fail_second before update on pinming when old.pinming = '钳子' "
         "begin select raise(abort, 'disk full'); end"_s);
    f.w->Command12->click();
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY(f.boxes.prompts().first().endsWith(u"此单没有入账，可以再按一次确认。"_s));
    QCOMPARE(one(u"select count(*) from jinhuo"_s), u"0"_s);
    QCOMPARE(jinhuo::SlipOpen, 1);
    QVERIFY(f.w->Command12->isEnabled());
    QCOMPARE(f.w->Text11->text(), u"000001"_s);
    exec(u"drop trigger fail_second"_s);
    f.w->Command12->click();
    QCOMPARE(f.boxes.prompts().last(), u"   入库操作完成。 进货单号是：000001   "_s);
    QCOMPARE(one(u"select count(*) from jinhuo"_s), u"2"_s);
    // The repeated booking counts the stock once: 10 at 5 and 10 at 6 make 20 at 5.5.
    QCOMPARE(one(u"select shuliang || '|' || jinhuojia from pinming where pinming = '钳子'"_s),
             u" 20| 5.5"_s);
}

// Both lines are of the same product, so an edit matched by product instead of by line would
// change the two alike. Booking first commits the open editor to its own line: 3 × 6 = 18.00,
// while the other keeps 5 × 6 = 30.00. The stock becomes 10 + 3 + 5 = 18.
void tst_jinhuo::thePendingGridEditIsBookedForItsLineOnly()
{
    Fixture f;
    f.purchase(u"锤子"_s, u"2"_s, u"6"_s);
    f.purchase(u"锤子"_s, u"5"_s, u"6"_s);
    // The quantity of the first line is still being typed when the slip is booked.
    QLineEdit *editor = f.openCell(0, u"shuliang"_s);
    QVERIFY(editor);
    editor->setText(u"3"_s);
    f.w->Command12->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"   入库操作完成。 进货单号是：000001   "_s});
    QCOMPARE(
        one(u"select group_concat(shuliang || ':' || jine, ' ') from (select * from jinhuo order by id)"_s),
        u"3:18.00 5:30.00"_s);
    QCOMPARE(one(u"select shuliang from pinming where pinming = '锤子'"_s), u" 18"_s);
}

// The product disappears between staging and booking. The return is refused as a whole, and the
// message gives name and code so that the user can find the row to delete; the slip stays open for
// that.
void tst_jinhuo::refusedLineNamesTheProduct()
{
    Fixture f;
    f.returnEntry();
    f.giveBack(u"锤子"_s, u"1"_s);
    exec(u"delete from pinming where pinming = '锤子'"_s);
    f.w->Command9->click();
    QCOMPARE(
        f.boxes.prompts(),
        QStringList{u"商品“锤子”（编号 10010007）已不在商品库中，此单不能退货。请在表格中删除这一行。"_s});
    QCOMPARE(one(u"select count(*) from jinhuo"_s), u"0"_s);
    QCOMPARE(jinhuo::SlipOpen, 1);
}

// QTEST_MAIN supplies the main function with an application object, which the widgets in these
// tests need before the first one is created.
QTEST_MAIN(tst_jinhuo)
#include "tst_jinhuo.moc"
