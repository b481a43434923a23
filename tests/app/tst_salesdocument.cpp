/*
 * Drives the sales window through its own boxes and buttons against a throwaway database, and
 * checks both what the window shows and what reaches the tables. An added line is staged in
 * songhuodantmp and counted into the total and the profit; payment moves the document into
 * songhuodan and xianjin and lowers the stock, while cancelling discards the staged lines. The
 * tests start from a Fixture, which supplies the folder, the products, a customer and a recorder
 * for message boxes. Two small SQL helpers read results and change tables behind the window's
 * back.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace jxc;

namespace {

QString one(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    Recordset rs = db.Query(sql, params);
    return rs.Eof() ? QStringLiteral("<none>") : rs.Text(QStringLiteral("v"));
}

// Changes tables without going through the window, either to set the scene or to act as another
// window would.
void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// Members are built in the order declared and destroyed in reverse, so the folder with its
// database exists before the constructor's inserts and outlasts the sandbox and the recorder. The
// window is obtained from Forms by reference and is not deleted here.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    dayin1 *w = nullptr;

    Fixture()
    {
        // Set before the window is fetched. The tests expect this name as the document's shipper
        // without typing one, and as the person who took the money in xianjin.
        Module1::CurrentUserName = QStringLiteral("收银员");
        // The towel costs 4 and sells at 10, the toothbrush costs 1 and sells at 3. The stock
        // value is quantity times cost, 20 x 4 = 80 and 50 x 1 = 50, and paymentBooksTheDocument
        // counts down from these numbers.
        exec(QStringLiteral("insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, "
                            "shuliang, jine) values "
                            "('10010001', '毛巾', '条', '4', '10', '8', '20', '80'), "
                            "('10010002', '牙刷', '支', '1', '3', '2', '50', '50')"));
        w = &Forms::get<dayin1>();
        w->DataCombo1->setText(QStringLiteral("张三"));
    }

    // Types quantity, price and, when given, an amount over the one worked out, key by key into
    // the entry row's boxes, and adds the line.
    void type(const QString &quantity, const QString &price, const QString &amount = QString())
    {
        // The name goes in first because entering it fills other boxes of the row. The cost and
        // the typed values then replace what it offered.
        w->Text18->setText(QStringLiteral("毛巾"));
        w->Text23->setText(QStringLiteral("4"));
        // Over what the name offered.
        w->Text4->clear();
        w->Text5->clear();
        // Real key events are sent, so the window reacts after each character, as it does for a
        // user. The add method below sets whole texts at once.
        QTest::keyClicks(w->Text4, quantity);
        QTest::keyClicks(w->Text5, price);
        // A null amount keeps the one the window worked out. An empty text that is not null would
        // clear the box instead.
        if (!amount.isNull()) {
            w->Text6->clear();
            QTest::keyClicks(w->Text6, amount);
        }
        w->Command1->click();
    }

    // Types one line into the entry row and adds it.
    void add(const QString &name, const QString &quantity, const QString &price, const QString &amount,
             const QString &cost = QString())
    {
        w->Text18->setText(name);
        // Quantity and price go in before the amount, so that the given amount stands over one
        // worked out from them. The cost comes last, and when left out it is an empty text that
        // counts as zero, which makes the profit equal to the amount.
        w->Text4->setText(quantity);
        w->Text5->setText(price);
        w->Text6->setText(amount);
        w->Text23->setText(cost);
        w->Command1->click();
    }
};

} // namespace

// Text2 shows the total after discount, Text24 the profit, Text15 the discount, Text16 the cash
// handed over, Text3 the part received, Text17 the change and Text10 what stays owed. Text9 is the
// document number and Text13 the customer the document is bound to. Command1 adds a line, Command8
// takes payment, command6 cancels and Command5 deletes the picked rows. DataCombo1 holds the
// customer and DataCombo4 the shipper.
class tst_salesdocument : public QObject
{
    Q_OBJECT

private slots:
    void addedLinesAreStagedWithTheirTotals();
    void secondCustomerIsRefused();
    void secondShipperIsRefused();
    void checks_data();
    void checks();
    void amountsTheCapitalsCannotSpellAreRefused_data();
    void amountsTheCapitalsCannotSpellAreRefused();
    void pricesAreBoundedAsTyped_data();
    void pricesAreBoundedAsTyped();
    void anOvertypedAmountBooksItsProfit_data();
    void anOvertypedAmountBooksItsProfit();
    void newProductsGetCounterCodes();
    void counterCodesUsedUp();
    void cash_data();
    void cash();
    void discountOnTheTotal();
    void discountPanelClosesAtZeroTotal();
    void paymentBooksTheDocument();
    void paymentChecks_data();
    void paymentChecks();
    void f10PaysOnlyWhilePaymentIsPossible();
    void refusedF10LeavesThePaymentPossible();
    void paymentForAnotherCustomerSaysWhatToDo();
    void theNumberBoxIsNotTypedInto();
    void failureAfterTheCommitSaysTheSaleIsBooked();
    void linesDiscardedElsewhereAreNotPaid();
    void deletingTheMiddleLine();
    void deletingEveryLineEmptiesTheDocument();
    void deletingEveryLineKeepsTheCustomer();
    void cancelKeepsTheNumber();
    void foreignStagedLineIsNoPartOfTheSale();
};

void tst_salesdocument::addedLinesAreStagedWithTheirTotals()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20.00"),
          QStringLiteral("4"));
    // An overtyped amount counts for the total and for the profit.
    f.add(QStringLiteral("牙刷 "), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("8"),
          QStringLiteral("1"));
    QVERIFY(f.boxes.calls.isEmpty());
    // The total is 20.00 + 8 = 28.00. The profit takes quantity times cost off the booked amounts:
    // 20 - 2 x 4 = 12 and 8 - 3 x 1 = 5, together 17.00.
    QCOMPARE(f.w->Text2->text(), QStringLiteral("28.00"));
    QCOMPARE(f.w->LinesTotal, QStringLiteral("28.00"));
    QCOMPARE(f.w->Text24->text(), QStringLiteral("17.00"));
    // The cash box follows the total, so without further typing nothing is owed.
    QCOMPARE(f.w->Text16->text(), QStringLiteral("28.00"));
    QCOMPARE(f.w->Text10->text(), QStringLiteral("0.00"));
    QCOMPARE(f.w->Adodc1->RecordCount(), 2);
    // The second name was entered with a trailing space and still found the existing product
    // 10010002. The count of products below stays at two for the same reason.
    QCOMPARE(one(QStringLiteral(
                 "select group_concat(bianma || ':' || pinming || ':' || beiyong1 || ':' || kehu || ':' || "
                 "fahuoren || ':' || bianhao, ' ') as v from songhuodantmp")),
             QStringLiteral("10010001:毛巾:12.00:张三:收银员:000001 10010002:牙刷:5.00:张三:收银员:000001"));
    QCOMPARE(one(QStringLiteral("select count(*) as v from pinming")), QStringLiteral("2"));
    QVERIFY(f.w->Command8->isEnabled());
    QVERIFY(f.w->command6->isEnabled());
    QVERIFY(f.w->DataGrid1->AllowDelete());
    QCOMPARE(f.w->Text18->text(), QString());
    QCOMPARE(f.w->Text12->text(), QStringLiteral("10"));
    // The first line binds the document to its customer. Later lines and the payment are held
    // against this.
    QCOMPARE(f.w->Text13->text(), QStringLiteral("张三"));
}

void tst_salesdocument::secondCustomerIsRefused()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->Label22_Click();
    f.w->Text15->setText(QStringLiteral("2"));
    // 10.00 less the discount of 2.
    QCOMPARE(f.w->Text2->text(), QStringLiteral("8.00"));
    f.w->DataCombo1->setText(QStringLiteral("李四"));
    f.add(QStringLiteral("牙刷"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3.00"));
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral("同一张单只能用一个客户！")});
    // The refused line also drops the discount, so the total returns to the full 10.00 of the one
    // staged line.
    QCOMPARE(f.w->Text15->text(), QStringLiteral("0"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("10.00"));
    QCOMPARE(f.w->Adodc1->RecordCount(), 1);
}

void tst_salesdocument::secondShipperIsRefused()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->DataCombo4->setText(QStringLiteral("另一个发货人"));
    f.add(QStringLiteral("牙刷"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3.00"));
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral("同一张单只能同一个发货人！")});
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("10.00"));
    QCOMPARE(f.w->Adodc1->RecordCount(), 1);
    // A refused line must not leave its shipper behind in the list of known shippers either.
    QCOMPARE(one(QStringLiteral("select count(*) as v from fahuoren where fahuoren = '另一个发货人'")),
             QStringLiteral("0"));
    // Back to the document's shipper, the line is welcome.
    f.w->DataCombo4->setText(QStringLiteral("收银员"));
    f.add(QStringLiteral("牙刷"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3.00"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("13.00"));
}

void tst_salesdocument::checks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // The texts are the exact prompts expected, including their padding spaces. The rows have no
    // price column, since checks() uses 5 throughout.
    QTest::newRow("empty quantity") << "毛巾"
                                    << ""
                                    << "1"
                                    << "客户、发货人、数量、单价、金额不能空白！";
    QTest::newRow("zero amount") << "毛巾"
                                 << "1"
                                 << "0"
                                 << "    单价、金额不能为 0    ";
    QTest::newRow("negative quantity") << "毛巾"
                                       << "-1"
                                       << "5"
                                       << "    数量不能为小于或等于 0    ";
    // Nine characters is one over the limit of eight. The -1 above is short enough, so that row
    // reaches the message about the sign.
    QTest::newRow("a quantity of nine digits")
        << "毛巾"
        << "123456789"
        << "5"
        << "数量 123456789 太长：数量最多 8 位（小数点也算一位），单据上才印得下，请检查数量。";
    QTest::newRow("no name") << "  "
                             << "1"
                             << "5"
                             << "品名及规格不能空白！";
}

void tst_salesdocument::checks()
{
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Fixture f;
    f.add(name, quantity, QStringLiteral("5"), amount);
    // Exactly one box is expected, so the first check that fails has to end the add. The last line
    // makes sure that nothing was staged on the way.
    QCOMPARE(f.boxes.prompts(), QStringList{message});
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(f.boxes.calls.first().title, QStringLiteral("提示"));
    QCOMPARE(one(QStringLiteral("select count(*) as v from songhuodantmp")), QStringLiteral("0"));
}

void tst_salesdocument::amountsTheCapitalsCannotSpellAreRefused_data()
{
    QTest::addColumn<QString>("before"); // the amount of a line added first, if any
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("refused");
    // The largest amount accepted is 999999.99, for a single line as well as for the total.
    QTest::newRow("the largest line") << QString() << "1"
                                      << "999999.99" << false;
    QTest::newRow("the first line too large") << QString() << "1"
                                              << "1000000.00" << true;
    // Eight digits are allowed for a quantity, so here it is the amount that leads to the refusal.
    QTest::newRow("an eight-digit quantity") << QString() << "99999999"
                                             << "99999999.00" << true;
    // 999999.00 + 0.99 = 999999.99 just fits. With 1.00 in the next row the total would be
    // 1000000.00, although both lines are within the limit taken alone.
    QTest::newRow("the largest total") << "999999.00"
                                       << "1"
                                       << "0.99" << false;
    QTest::newRow("the first total too large") << "999999.00"
                                               << "1"
                                               << "1.00" << true;
}

void tst_salesdocument::amountsTheCapitalsCannotSpellAreRefused()
{
    QFETCH(QString, before);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(bool, refused);
    Fixture f;
    if (!before.isEmpty())
        f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("1"), before);
    // The state is noted after the optional first line, so the same comparisons serve with and
    // without one.
    const QString staged = one(QStringLiteral("select count(*) as v from songhuodantmp"));
    const QString total = f.w->Text2->text();
    f.add(QStringLiteral("牙刷"), quantity, QStringLiteral("1"), amount);
    if (!refused) {
        QVERIFY2(f.boxes.calls.isEmpty(), qPrintable(f.boxes.prompts().join(u'|')));
        QCOMPARE(one(QStringLiteral("select count(*) as v from songhuodantmp")),
                 QString::number(staged.toInt() + 1));
        return;
    }
    // The prompt has to name the limit. A refusal leaves the staged lines, the total and the
    // product list as they were before the attempt.
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY2(f.boxes.calls.first().prompt.contains(QStringLiteral("999999.99")),
             qPrintable(f.boxes.prompts().first()));
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(one(QStringLiteral("select count(*) as v from songhuodantmp")), staged);
    QCOMPARE(f.w->Text2->text(), total);
    QCOMPARE(one(QStringLiteral("select count(*) as v from pinming")), QStringLiteral("2"));
}

void tst_salesdocument::pricesAreBoundedAsTyped_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("refusal");
    const auto tooLong = [](const QString &price) {
        return QStringLiteral(
                   "单价 %1 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。")
            .arg(price);
    };
    // The tiny quantity keeps the amount small, .00001 x 99999999 = 999.99999, so that only the
    // length of the price is put to the test.
    QTest::newRow("eight digits") << ".00001"
                                  << "99999999" << QString();
    // Five digits, the point and two decimals make exactly eight characters.
    QTest::newRow("eight with the point") << "1"
                                          << "99999.99" << QString();
    QTest::newRow("nine digits") << "1"
                                 << "100000000" << tooLong(QStringLiteral("100000000"));
    // As an amount 999999.99 would still be accepted, but as a price it has nine characters.
    QTest::newRow("nine with the point") << "1"
                                         << "999999.99" << tooLong(QStringLiteral("999999.99"));
    // The amount would be .0000001 x 1234567890123 = 123456.7890123, well within the limit for
    // amounts. The refusal therefore has to come from the thirteen characters of the price.
    QTest::newRow("thirteen digits at .0000001")
        << ".0000001"
        << "1234567890123" << tooLong(QStringLiteral("1234567890123"));
}

// A price prints beside its amount in columns that hold eight characters and its decimals; the
// grid shows the widest the line takes whole.
void tst_salesdocument::pricesAreBoundedAsTyped()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, refusal);
    Fixture f;
    f.type(quantity, price);
    if (!refusal.isEmpty()) {
        // The box still holds the price as typed. It is refused at the add, not shortened while
        // typing, so the user sees what the message is about.
        QCOMPARE(f.w->Text5->text(), price);
        QCOMPARE(f.boxes.prompts(), QStringList{refusal});
        QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
        QCOMPARE(one(QStringLiteral("select count(*) as v from songhuodantmp")), QStringLiteral("0"));
        return;
    }
    QVERIFY2(f.boxes.calls.isEmpty(), qPrintable(f.boxes.prompts().join(u'|')));
    // The price is stored as the text that was typed, without rounding or added decimals.
    QCOMPARE(one(QStringLiteral("select danjia as v from songhuodantmp")), price);
    QVERIFY(test::showsWhole(f.w->DataGrid1, QStringLiteral("danjia")));
}

void tst_salesdocument::anOvertypedAmountBooksItsProfit_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount"); // typed over the worked-out one, or null
    QTest::addColumn<QString>("profit");
    // 2 x 10 = 20 less the cost of 2 x 4 = 8 leaves 12.00.
    QTest::newRow("as worked out") << "2"
                                   << "10" << QString() << "12.00";
    QTest::newRow("the worked-out amount typed again") << "2"
                                                       << "10"
                                                       << "20.00"
                                                       << "12.00";
    // The price would give 30, but the booked amount is 24, and 24 - 3 x 4 = 12.00.
    QTest::newRow("typed below the price") << "3"
                                           << "10"
                                           << "24"
                                           << "12.00";
    // 1 - 4 = -3.00. A loss is booked as such, and the price of 99999999 plays no part in it.
    QTest::newRow("1 for a price of eight digits") << "1"
                                                   << "99999999"
                                                   << "1"
                                                   << "-3.00";
}

// The profit is what the booked amount brings in over the cost (4 a towel), never what the
// price would have brought.
void tst_salesdocument::anOvertypedAmountBooksItsProfit()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(QString, profit);
    Fixture f;
    f.type(quantity, price, amount);
    QVERIFY2(f.boxes.calls.isEmpty(), qPrintable(f.boxes.prompts().join(u'|')));
    // The line keeps its profit in beiyong1. With a single line staged, the profit shown for the
    // document has to be the same text.
    QCOMPARE(one(QStringLiteral("select beiyong1 as v from songhuodantmp")), profit);
    QCOMPARE(f.w->Text24->text(), profit);
}

void tst_salesdocument::newProductsGetCounterCodes()
{
    Fixture f;
    // With the product list emptied, the counter starts from its first code, 10010001.
    exec(QStringLiteral("delete from pinming"));
    f.add(QStringLiteral("新品甲"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5.00"));
    f.add(QStringLiteral("新品乙"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5.00"));
    f.add(QStringLiteral("新品甲 "), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5.00"));
    // The third name differs from the first just by a trailing space, so it adds no product and
    // its line reuses 10010001. The unit is an empty text and not null: in SQLite a null would
    // turn the whole joined text null, and group_concat would skip the row. By contrast by5 is
    // null, which coalesce makes visible.
    QCOMPARE(one(QStringLiteral(
                 "select group_concat(bianma || '=' || pinming || '=' || danwei || '=' || shuliang || '=' || "
                 "coalesce(by5, 'null'), ' ') as v from pinming")),
             QStringLiteral("10010001=新品甲==0=null 10010002=新品乙==0=null"));
    QCOMPARE(one(QStringLiteral("select group_concat(bianma, ' ') as v from songhuodantmp")),
             QStringLiteral("10010001 10010002 10010001"));
}

void tst_salesdocument::counterCodesUsedUp()
{
    Fixture f;
    // This takes the last code of the range. Counting on from 10019999 would give 10020000, which
    // must not be handed out: the add ends with a message and stores neither a line nor a product.
    exec(QStringLiteral("insert into pinming (bianma, pinming) values ('10019999', '最后一个')"));
    f.add(QStringLiteral("又一个新品"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5.00"));
    QCOMPARE(f.boxes.calls.size(), 1);
    QCOMPARE(one(QStringLiteral("select count(*) as v from songhuodantmp")), QStringLiteral("0"));
    QCOMPARE(one(QStringLiteral("select count(*) as v from pinming where bianma = '10020000'")),
             QStringLiteral("0"));
}

void tst_salesdocument::cash_data()
{
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("owed");
    // The total is 100.00 in these rows. Cash of 60 is taken over as typed and leaves 100 - 60 =
    // 40.00 owed.
    QTest::newRow("less than the total") << "60"
                                         << "60"
                                         << "0"
                                         << "40.00";
    // No more than the total counts as received. The rest of the 150 is change, 150 - 100 = 50.00.
    QTest::newRow("more than the total") << "150"
                                         << "100.00"
                                         << "50.00"
                                         << "0.00";
    // 100 and 100.00 are the same number in different texts. They are compared as numbers, so
    // there is no change and the typed text is kept.
    QTest::newRow("the total, another text") << "100"
                                             << "100"
                                             << "0"
                                             << "0.00";
    QTest::newRow("emptied") << ""
                             << "0"
                             << "0"
                             << "100.00";
    // The leading number counts and the rest is ignored. The received box then shows the number
    // with two decimals and not the typed text.
    QTest::newRow("words are read as their number") << "60元"
                                                    << "60.00"
                                                    << "0"
                                                    << "40.00";
}

void tst_salesdocument::cash()
{
    QFETCH(QString, cash);
    QFETCH(QString, received);
    QFETCH(QString, change);
    QFETCH(QString, owed);
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("100.00"));
    f.w->Text16->setText(cash);
    QCOMPARE(f.w->Text3->text(), received);
    QCOMPARE(f.w->Text17->text(), change);
    QCOMPARE(f.w->Text10->text(), owed);
}

void tst_salesdocument::discountOnTheTotal()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("100.00"),
          QStringLiteral("4"));
    f.w->Label22_Click();
    QVERIFY(!f.w->Frame3->isHidden());
    // The panel opens with an empty discount box.
    QCOMPARE(f.w->Text15->text(), QString());
    f.w->Text15->setText(QStringLiteral("20"));
    // 100 - 20 = 80.00, and the cash and received boxes move along with the new total, so nothing
    // is owed and no change is due.
    QCOMPARE(f.w->Text2->text(), QStringLiteral("80.00"));
    QCOMPARE(f.w->Text16->text(), QStringLiteral("80.00"));
    QCOMPARE(f.w->Text17->text(), QStringLiteral("0.00"));
    QCOMPARE(f.w->Text3->text(), QStringLiteral("80.00"));
    QCOMPARE(f.w->Text10->text(), QStringLiteral("0.00"));
    // The profit shown is that of the lines, 100 - 10 x 4 = 60.00. The discount is not taken off
    // it.
    QCOMPARE(f.w->Text24->text(), QStringLiteral("60.00"));
    // More than the 100.00 of the lines can't be given away. The refusal puts the discount back to
    // 0 and with it the full total.
    f.w->Text15->setText(QStringLiteral("120"));
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral(" 优惠款不能大于应收款! ")});
    QCOMPARE(f.w->Text15->text(), QStringLiteral("0"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("100.00"));
    f.w->Label22_Click(); // closing drops the discount
    QVERIFY(f.w->Frame3->isHidden());
}

void tst_salesdocument::discountPanelClosesAtZeroTotal()
{
    Fixture f;
    // With no line added there is nothing to discount, so the click gives a message and the panel
    // stays closed.
    f.w->Label22_Click();
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral("  请先输入商品后再行优惠!  ")});
    QVERIFY(f.w->Frame3->isHidden());
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->Label22_Click();
    // A discount equal to the whole total is allowed and leaves 0.00. The next click must still
    // close the panel and not treat the document as empty, and closing brings the 10.00 back.
    f.w->Text15->setText(QStringLiteral("10"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("0.00"));
    f.w->Label22_Click();
    QVERIFY(f.w->Frame3->isHidden());
    QCOMPARE(f.w->Text2->text(), QStringLiteral("10.00"));
}

void tst_salesdocument::paymentBooksTheDocument()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20.00"),
          QStringLiteral("4"));
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"),
          QStringLiteral("4"));
    f.w->DataCombo1->setText(QStringLiteral("张三"));
    f.w->Label22_Click();
    f.w->Text15->setText(QStringLiteral("0.5")); // a discount, so the reset has rules to run
    f.w->Text16->setText(QStringLiteral("25"));
    f.w->Command8->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(one(QStringLiteral("select count(*) as v from songhuodan where bianhao = '000001'")),
             QStringLiteral("2"));
    // The lines come to 20 + 10 = 30, less the discount of 0.5 makes 29.50 due. Cash of 25 leaves
    // 4.50 owed. The profit is 12 + 6 = 18.00, booked without taking the discount off.
    QCOMPARE(
        one(QStringLiteral(
            "select yingshou || '|' || yishou || '|' || qiankuan || '|' || shoukuanren || '|' || y1 || '|' "
            "|| y2 as v from xianjin")),
        QStringLiteral("29.50|25|4.50|收银员|0.5|18.00"));
    // Three towels leave the stock at cost: 20 - 3 = 17 pieces and 80 - 3 x 4 = 68 in value. Both
    // numbers are stored with a leading space, which the comparison includes.
    QCOMPARE(one(QStringLiteral("select shuliang || '|' || jine as v from pinming where pinming = '毛巾'")),
             QStringLiteral(" 17| 68"));
    // The print values keep the number of the document just booked, while the window has already
    // moved on to the next one.
    QCOMPARE(Module1::PrintDocNumber, QStringLiteral("000001"));
    QCOMPARE(Module1::PrintCustomer, QStringLiteral("张三"));
    QCOMPARE(Module1::PrintIssuer, QStringLiteral("收银员"));
    QCOMPARE(f.w->Text9->text(), QStringLiteral("000002"));
    QCOMPARE(f.w->Adodc1->RecordCount(), 0);
    QVERIFY(f.w->Command2->isEnabled());
    QVERIFY(f.w->Command11->isEnabled());
    QVERIFY(!f.w->Command8->isEnabled());
    // After a payment the total, owed and cash boxes are empty, while received, discount and
    // change read 0. The tests compare texts, so the two forms are not interchangeable.
    QCOMPARE(f.w->Text2->text(), QString());
    QCOMPARE(f.w->Text10->text(), QString());
    QCOMPARE(f.w->Text16->text(), QString());
    QCOMPARE(f.w->Text3->text(), QStringLiteral("0"));
    QCOMPARE(f.w->Text15->text(), QStringLiteral("0"));
    QVERIFY(f.w->Frame3->isHidden());
    QCOMPARE(f.w->Text17->text(), QStringLiteral("0"));
    QCOMPARE(f.w->LinesTotal, QStringLiteral("0"));
    // The new customer is offered at once.
    QVERIFY(f.w->DataCombo1->findText(QStringLiteral("张三")) >= 0);
}

void tst_salesdocument::paymentChecks_data()
{
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("message");
    QTest::newRow("more than the total") << ""
                                         << "收款数不能大于应收款";
    QTest::newRow("below zero") << "-5"
                                << "收款数不能小于0";
}

void tst_salesdocument::paymentChecks()
{
    QFETCH(QString, cash);
    QFETCH(QString, message);
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("99.5"), QStringLiteral("99.50"));
    f.w->Text16->setText(cash);
    // Excess cash would turn into change and never reach this check, so the received box is set
    // directly. 100 against 99.50 also shows that numbers are compared, since as texts 100 would
    // sort first.
    if (cash.isEmpty())
        f.w->Text3->setText(QStringLiteral("100"));
    f.w->Command8->click();
    QCOMPARE(f.boxes.prompts(), QStringList{message});
    QCOMPARE(one(QStringLiteral("select count(*) as v from xianjin")), QStringLiteral("0"));
}

void tst_salesdocument::f10PaysOnlyWhilePaymentIsPossible()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->Show();
    // The key code is passed as a variable and set again before the second press, so that press
    // does not depend on what the first call left in it.
    int f10 = vbKeyF10;
    f.w->Text16_KeyDown(f10, 0);
    QCOMPARE(one(QStringLiteral("select count(*) as v from xianjin")), QStringLiteral("1"));
    f10 = vbKeyF10;
    f.w->Text16_KeyDown(f10, 0); // right after a payment: nothing
    QCOMPARE(one(QStringLiteral("select count(*) as v from xianjin")), QStringLiteral("1"));
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_salesdocument::refusedF10LeavesThePaymentPossible()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->Show();
    // Written into the received box directly, past the cash box, which would have capped it at the
    // total of 10.00.
    f.w->Text3->setText(QStringLiteral("100")); // more than the total
    int f10 = vbKeyF10;
    f.w->Text16_KeyDown(f10, 0);
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral("收款数不能大于应收款")});
    QVERIFY(f.w->Command8->isEnabled());
    // New cash brings the received box back within the total. The refusal above left the document
    // as it was, so the second F10 can book it, and the one recorded message is still the first.
    f.w->Text16->setText(QStringLiteral("10"));
    f10 = vbKeyF10;
    f.w->Text16_KeyDown(f10, 0);
    QCOMPARE(f.boxes.calls.size(), 1);
    QCOMPARE(one(QStringLiteral("select count(*) as v from xianjin")), QStringLiteral("1"));
    QVERIFY(!f.w->Command8->isEnabled());
}

void tst_salesdocument::paymentForAnotherCustomerSaysWhatToDo()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->Show();
    // A widget has keyboard focus only while its window is the active one, so the window is
    // activated first. The focus then starts in the cash box, which makes its move to the customer
    // visible.
    QApplication::setActiveWindow(f.w);
    f.w->Text16->setFocus();
    f.w->DataCombo1->setText(QStringLiteral("李四"));
    f.w->Command8->click();
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral("同一张单只能用一个客户！\n这张单的客户是“张三”："
                                                           "请把客户改回“张三”再收款，或者取消开单。")});
    QCOMPARE(one(QStringLiteral("select count(*) as v from xianjin")), QStringLiteral("0"));
    // An editable combo box may hand the focus to the edit field inside it, so both places are
    // accepted.
    QVERIFY(f.w->DataCombo1->hasFocus() || f.w->DataCombo1->isAncestorOf(QApplication::focusWidget()));
    f.w->DataCombo1->setText(QStringLiteral("张三"));
    f.w->Command8->click();
    QCOMPARE(one(QStringLiteral("select count(*) as v from xianjin")), QStringLiteral("1"));
}

void tst_salesdocument::theNumberBoxIsNotTypedInto()
{
    Fixture f;
    f.w->Show();
    QVERIFY(f.w->Text9->isReadOnly());
    f.w->Text9->setFocus();
    // The box is read-only, so the keys change nothing, and the two payments below must use the
    // window's own consecutive numbers.
    QTest::keyClicks(f.w->Text9, QStringLiteral("rq000003"));
    QCOMPARE(f.w->Text9->text(), QStringLiteral("000001"));
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->Command8->click();
    // The second document gets its customer entered before its line, as the entry row alone does
    // not supply one.
    f.w->DataCombo1->setText(QStringLiteral("张三"));
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->Command8->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(one(QStringLiteral("select group_concat(bianhao, ',') as v from xianjin")),
             QStringLiteral("000001,000002"));
}

void tst_salesdocument::failureAfterTheCommitSaysTheSaleIsBooked()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    exec(QStringLiteral("drop table geshi")); // the print settings read after the commit fails
    f.w->Text16->setText(QStringLiteral("10"));
    f.w->Command8->click();
    // A single message has to carry both facts, that something failed and that the sale is booked
    // under its number. Without the number a user might enter the same sale twice.
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY2(f.boxes.calls.first().prompt.startsWith(QStringLiteral("这张单已经收款入账，单号 000001。")),
             qPrintable(f.boxes.calls.first().prompt));
    QCOMPARE(one(QStringLiteral("select count(*) as v from xianjin")), QStringLiteral("1"));
    QCOMPARE(Module1::PrintDocNumber, QStringLiteral("000001"));
    // The window goes on to the next document all the same.
    QCOMPARE(f.w->Text9->text(), QStringLiteral("000002"));
    QCOMPARE(f.w->Text2->text(), QString());
    QCOMPARE(f.w->Text16->text(), QString());
    QVERIFY(!f.w->Command8->isEnabled());
    QVERIFY(f.w->Command2->isEnabled());
    QVERIFY(f.w->stagedIds().isEmpty());
}

void tst_salesdocument::linesDiscardedElsewhereAreNotPaid()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    exec(QStringLiteral("delete from songhuodantmp")); // say, the purchasing window opened
    exec(QStringLiteral("insert into songhuodantmp (pinming, shuliang, jine) values ('进货行', '5', '50')"));
    // The window still shows its line and offers payment, since it has not been told about the
    // change. It has to look for its own staged lines at this moment: the foreign row in the table
    // must neither be paid nor removed.
    f.w->Command8->click();
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral("没有数据！")});
    QCOMPARE(one(QStringLiteral("select count(*) as v from xianjin")), QStringLiteral("0"));
    QCOMPARE(one(QStringLiteral("select pinming as v from songhuodantmp")), QStringLiteral("进货行"));
    // After the refusal the window starts over with no total and payment switched off, in line
    // with its lines being gone.
    QCOMPARE(f.w->Text2->text(), QString());
    QCOMPARE(f.w->LinesTotal, QStringLiteral("0"));
    QVERIFY(!f.w->Command8->isEnabled());
}

void tst_salesdocument::deletingTheMiddleLine()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"),
          QStringLiteral("9"));
    f.add(QStringLiteral("毛巾"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20.00"),
          QStringLiteral("9"));
    f.add(QStringLiteral("毛巾"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("30.00"),
          QStringLiteral("9"));
    f.w->Label22_Click();
    f.w->Text15->setText(QStringLiteral("5"));
    // Row 1 is the second line, as rows count from 0. With a cost of 9 the three lines earn 1, 2
    // and 3, so that it shows in the profit which one was removed.
    f.w->DataGrid1->selectRow(1);
    QTest::keyClick(f.w->DataGrid1, Qt::Key_Delete);
    // Pressing Delete does not remove anything yet. It swaps the add and payment buttons for the
    // delete button, so no payment can start while the deletion is pending.
    QVERIFY(f.w->Command1->isHidden());
    QVERIFY(f.w->Command8->isHidden());
    QVERIFY(!f.w->Command5->isHidden() && f.w->Command5->isEnabled());
    f.w->Command5->click();
    // Without the second line the total is 10 + 30 = 40.00 and the profit 1 + 3 = 4.00. The
    // discount of 5 is dropped by the deletion, otherwise the total would read 35.00.
    QCOMPARE(f.w->Text2->text(), QStringLiteral("40.00"));
    QCOMPARE(f.w->Text24->text(), QStringLiteral("4.00"));
    QCOMPARE(f.w->Text15->text(), QStringLiteral("0"));
    QVERIFY(!f.w->Command1->isHidden());
    QVERIFY(f.w->Command5->isHidden());
    QCOMPARE(f.w->stagedIds().size(), 2);
}

void tst_salesdocument::deletingEveryLineEmptiesTheDocument()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->DataGrid1->selectRow(0);
    QTest::keyClick(f.w->DataGrid1, Qt::Key_Delete);
    f.w->Command5->click();
    QVERIFY(f.boxes.calls.isEmpty());
    // With no line left the total box is empty and not 0.00. The payment button is visible again
    // after the deletion but stays disabled.
    QCOMPARE(f.w->Text2->text(), QString());
    QCOMPARE(f.w->LinesTotal, QStringLiteral("0"));
    QVERIFY(!f.w->Command8->isEnabled());
    QVERIFY(!f.w->Command8->isHidden());
}

void tst_salesdocument::deletingEveryLineKeepsTheCustomer()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    f.w->DataGrid1->selectRow(0);
    QTest::keyClick(f.w->DataGrid1, Qt::Key_Delete);
    f.w->Command5->click();
    QCOMPARE(f.w->Text2->text(), QString());
    QCOMPARE(f.w->Text24->text(), QString());
    // The binding to the customer outlives the last line. The next line for another customer is
    // refused although nothing is staged, and the original customer can go on.
    QCOMPARE(f.w->Text13->text(), QStringLiteral("张三"));
    // The customer and shipper stay the document's until it is paid or cancelled.
    f.w->DataCombo1->setText(QStringLiteral("李四"));
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral("同一张单只能用一个客户！")});
    QCOMPARE(one(QStringLiteral("select count(*) as v from songhuodantmp")), QStringLiteral("0"));
    f.w->DataCombo1->setText(QStringLiteral("张三"));
    f.add(QStringLiteral("毛巾"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20.00"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("20.00"));
    QVERIFY(f.w->Command8->isEnabled());
}

void tst_salesdocument::cancelKeepsTheNumber()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    // Cash of 50 for a total of 10.00 puts 40.00 into the change box, so the reset checked below
    // has something to clear.
    f.w->Text16->setText(QStringLiteral("50"));
    f.w->command6->click();
    QCOMPARE(one(QStringLiteral("select count(*) as v from songhuodantmp")), QStringLiteral("0"));
    // Nothing was booked, so the number is not used up and serves the next document.
    QCOMPARE(f.w->Text9->text(), QStringLiteral("000001"));
    QCOMPARE(f.w->Text16->text(), QString());
    QCOMPARE(f.w->Text17->text(), QStringLiteral("0"));
    QCOMPARE(f.w->Text3->text(), QStringLiteral("0"));
    QCOMPARE(f.w->Text15->text(), QStringLiteral("0"));
    // Clearing the bound customer is what frees the document for another one, even though the
    // customer box itself keeps its text.
    QCOMPARE(f.w->Text13->text(), QString());
    QVERIFY(!f.w->Command8->isEnabled());
    QVERIFY(!f.w->Command2->isEnabled());
    QCOMPARE(f.w->DataCombo1->Text(), QStringLiteral("张三"));
    // A line for another customer is welcome again.
    f.w->DataCombo1->setText(QStringLiteral("李四"));
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_salesdocument::foreignStagedLineIsNoPartOfTheSale()
{
    Fixture f;
    f.add(QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"));
    // Another window stages a line beside the sale, say a purchase slip.
    exec(
        QStringLiteral("insert into songhuodantmp (pinming, shuliang, jine, beiyong1) values ('进货行', '5', "
                       "'50', '7')"));
    f.add(QStringLiteral("牙刷"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3.00"));
    // Reads the names from the record source behind the grid, so it tells which rows the window
    // has loaded and not just what is painted.
    const auto shownNames = [&f] {
        QStringList names;
        const RecordsetModel *rows = f.w->Adodc1->model();
        for (int r = 0; r < rows->rowCount(); ++r)
            names << rows->value(r, rows->fieldIndex(QStringLiteral("pinming"))).toString();
        return names;
    };
    QCOMPARE(shownNames(), (QStringList{QStringLiteral("毛巾"), QStringLiteral("牙刷")}));
    QCOMPARE(f.w->DataGrid1->model()->rowCount(), 2);
    // 10.00 + 3.00 = 13.00. The foreign line's 50 is left out although it sits in the same table
    // between the two lines of the sale.
    QCOMPARE(f.w->Text2->text(), QStringLiteral("13.00"));

    // Every row of the grid picked and deleted: the foreign line stays staged, out of the totals.
    f.w->DataGrid1->selectRow(0);
    QTest::keyClick(f.w->DataGrid1, Qt::Key_Delete);
    f.w->Command5->click();
    QCOMPARE(f.w->Text2->text(), QStringLiteral("3.00"));
    // Both lines were added without a cost, so the profit equals the amount, 3.00 for the
    // toothbrush. The 7 of the foreign line does not appear.
    QCOMPARE(f.w->Text24->text(), QStringLiteral("3.00"));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("牙刷")});
    // Selecting everything covers only the rows the grid shows, so the deletion has to go by those
    // rows and must not empty the table.
    f.w->DataGrid1->selectAll();
    QTest::keyClick(f.w->DataGrid1, Qt::Key_Delete);
    f.w->Command5->click();
    QCOMPARE(f.w->Text2->text(), QString());
    QVERIFY(shownNames().isEmpty());
    QCOMPARE(one(QStringLiteral("select group_concat(pinming) as v from songhuodantmp")),
             QStringLiteral("进货行"));
    QVERIFY(f.boxes.calls.isEmpty());
}

// Creates a full QApplication, which the widgets of the window need.
QTEST_MAIN(tst_salesdocument)
#include "tst_salesdocument.moc"
