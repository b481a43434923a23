/*
 * Exercises the corrections of stored documents: voiding a sale or purchase, writing off one sold
 * line, deleting a sale, and the lookups that go with them. Small helpers insert products, sold
 * lines, ledger rows and purchase lines, others read them back as compact text, and a test
 * compares that text before and after a correction. Each test starts with a new program folder
 * from init. Refused or failed corrections are checked with everything, which must read the same
 * as before.
 */
#include "common/documentnumber.h"
#include "maintenance/documentcorrections.h"
#include "platform/ado.h"
#include "queries/customeraccount.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCustomer = u"张三"_s;
// Default number of the sold lines and ledger rows, so a test names a number only when it needs a
// second document.
const QString kSale = u"rq000010"_s;
const QString kPurchase = u"000007"_s;

Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// Numbers are passed as text because the tests compare the stored text, blanks included. The
// arguments come in another order than the columns: name before code, stock before cost.
void product(const QString &name, const QString &code, const QString &stock, const QString &cost,
             const QString &value = u"0"_s)
{
    test::execute(u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, shuliang, jine) "
                  "values (?, ?, '条', ?, '9', ?, ?)"_s,
                  {code, name, cost, stock, value});
}

// The price is fixed at 5 and the amount is given separately, so the two need not agree with the
// quantity. The 3 in beiyong1 is there to be seen turning into 0.
void soldLine(const QString &name, const QString &code, const QString &quantity, const QString &amount,
              const QString &number = kSale)
{
    test::execute(u"insert into songhuodan (bianhao, kehu, bianma, pinming, shuliang, danjia, jine, shijian, "
                  "beiyong1) values (?, ?, ?, ?, ?, '5', ?, '2026-12-01', '3')"_s,
                  {number, kCustomer, code, name, quantity, amount});
}

// qiankuan is 0 whatever the amounts are; y1 and y2 hold 1 and 7 so that a test can see whether
// they were zeroed.
void ledgerRow(const QString &receivable, const QString &received, const QString &number = kSale)
{
    test::execute(
        u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, y1, y2) "
        "values (?, ?, '发货', ?, ?, '0', '2026-12-01', '1', '7')"_s,
        {number, kCustomer, receivable, received});
}

// The supplier goes into beizhu, the column that a void overwrites with its marker. The code is
// the same for each line, whatever the product, so a line can be told apart by its name only.
void purchaseLine(const QString &name, const QString &quantity, const QString &amount,
                  const QString &supplier = u"宏达"_s)
{
    test::execute(u"insert into jinhuo (b, bianma, pinming, shuliang, danjia, jine, beizhu, shijian) "
                  "values (?, '10010001', ?, ?, '2.000', ?, ?, '2026-12-01')"_s,
                  {kPurchase, name, quantity, amount, supplier});
}

// Gives stock/value/cost, with products of the same name separated by a bar. A number written by a
// correction has a blank in front, an untouched one has none, so " 15/ 37.5/2.5" means new stock
// and value but the old cost.
QString stockOf(const QString &name)
{
    return test::joinedRows(u"select shuliang || '/' || jine || '/' || jinhuojia as v from pinming "
                            "where pinming = ? order by id"_s,
                            {name});
}

QString soldLines(const QString &number = kSale)
{
    return test::joinedRows(
        u"select pinming || ':' || kehu || ',' || shuliang || ',' || danjia || ',' || jine "
        "|| ',' || beiyong1 as v from songhuodan where bianhao = ? order by id"_s,
        {number});
}

QString ledger(const QString &number = kSale)
{
    return test::joinedRows(
        u"select kehu || ',' || yingshou || ',' || yishou || ',' || qiankuan || ',' || y1 "
        "|| ',' || y2 as v from xianjin where bianhao = ? order by id"_s,
        {number});
}

// Every row of the tables a correction touches, to compare before and after.
QString everything()
{
    // Reads whichever columns the tables have, so a column added later is compared too. Row order
    // is fixed by id.
    QStringList out;
    for (const QString &table : {u"pinming"_s, u"songhuodan"_s, u"xianjin"_s, u"jinhuo"_s, u"bianhao"_s}) {
        Connection db = opened();
        for (Recordset rs = db.Query(u"select * from "_s + table + u" order by id"_s); !rs.Eof();
             rs.MoveNext()) {
            QStringList row;
            for (const QString &f : rs.FieldNames())
                row << rs.Text(f);
            out << table + u": "_s + row.join(u'|');
        }
    }
    return out.join(u'\n');
}

// What soldLines shows after the product name of a voided line: the marker in place of the
// customer, then quantity, price, amount and beiyong1 as a blank and a 0.
const QString kZeroedLine = u"说明：错单, 0, 0, 0, 0"_s;
// One zero more than a sold line, because ledger shows five values after the customer.
const QString kZeroedLedger = u"说明：错单, 0, 0, 0, 0, 0"_s;

} // namespace

class tst_documentcorrections : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void voidSaleReturnsEveryLineToStock();
    void voidedReturnTakesItsQuantityOutAgain();
    void voidSaleRefusals();
    void voidPurchaseTakesTheQuantitiesOut();
    void markerWithoutNote();
    void writeOff_data();
    void writeOff();
    void writeOffOfOneLineZeroesTheLedgerRow();
    void writeOffZeroesTheLineOfANameWithBlanks();
    void writeOffRefusals();
    void failureMidOperationLeavesEverything_data();
    void failureMidOperationLeavesEverything();
    void deletePaidSale();
    void deleteRefusals();
    void lookups();

private:
    std::unique_ptr<test::TestProgramFolder> m_folder;
};

void tst_documentcorrections::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void tst_documentcorrections::cleanup()
{
    m_folder.reset();
}

void tst_documentcorrections::voidSaleReturnsEveryLineToStock()
{
    product(u"毛巾"_s, u"10010001"_s, u"10"_s, u"2.5"_s, u"25"_s);
    product(u"毛巾"_s, u"10010009"_s, u"1"_s, u"9"_s, u"9"_s); // a second product of that name
    product(u"牙刷"_s, u"10010002"_s, u"-10"_s, u"4"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s);
    soldLine(u"牙刷"_s, u"10010002"_s, u"5"_s, u"25"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"3"_s, u"15"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"1"_s, u"5"_s, u"rq000011"_s); // another document
    ledgerRow(u"50"_s, u"20"_s);
    ledgerRow(u"5"_s, u"0"_s, u"rq000011"_s);

    Connection db = opened();
    // 50 less 20 received, plus 5 from the other document. The qiankuan column, 0 in both rows,
    // plays no part.
    QCOMPARE(statementTotals(db, kCustomer).owed, u"35.00"_s);
    // The blanks around number and note must be dropped: the document is found, and the marker
    // below has none.
    QCOMPARE(voidSale(db, u" rq000010 "_s, u" 错单 "_s).result, CorrectionOutcome::Done);

    // 10 + 2 + 3 at the first product's cost; the stock below zero has no value.
    QCOMPARE(stockOf(u"毛巾"_s), u" 15/ 37.5/2.5| 15/ 37.5/9"_s);
    // -10 + 5 is still below zero, hence the value 0.
    QCOMPARE(stockOf(u"牙刷"_s), u"-5/ 0/4"_s);
    // arg replaces each %1 in the text, so one argument fills three lines.
    QCOMPARE(soldLines(), u"毛巾:%1|牙刷:%1|毛巾:%1"_s.arg(kZeroedLine));
    QCOMPARE(ledger(), kZeroedLedger);
    QCOMPARE(soldLines(u"rq000011"_s), u"毛巾:张三,1,5,5,3"_s);
    QCOMPARE(statementTotals(db, kCustomer).owed, u"5.00"_s);

    // Once more: nothing more comes back into stock, and it still says it went through.
    const QString after = everything();
    QCOMPARE(voidSale(db, kSale, u"错单"_s).result, CorrectionOutcome::Done);
    QCOMPARE(everything(), after);
}

void tst_documentcorrections::voidedReturnTakesItsQuantityOutAgain()
{
    product(u"毛巾"_s, u"10010001"_s, u"10"_s, u"2"_s, u"20"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"-4"_s, u"-20"_s);
    ledgerRow(u"-20"_s, u"-20"_s);
    Connection db = opened();
    QCOMPARE(voidSale(db, kSale, u"错单"_s).result, CorrectionOutcome::Done);
    // 10 + (-4) = 6, at cost 2 a value of 12: voiding adds the signed quantity, so a return leaves
    // stock again.
    QCOMPARE(stockOf(u"毛巾"_s), u" 6/ 12/2"_s);
    QCOMPARE(ledger(), kZeroedLedger);
}

void tst_documentcorrections::voidSaleRefusals()
{
    product(u"毛巾"_s, u"10010001"_s, u"10"_s, u"2"_s, u"20"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s);
    // The second line has no product. The first has one, so its stock would show a void that
    // stopped halfway.
    soldLine(u"已删商品"_s, u"10010005"_s, u"1"_s, u"5"_s);
    ledgerRow(u"15"_s, u"0"_s);
    const QString before = everything();
    Connection db = opened();

    const CorrectionOutcome missing = voidSale(db, kSale, u"错单"_s);
    QCOMPARE(missing.result, CorrectionOutcome::MissingProduct);
    // The outcome names the product that was not found, here the second line's.
    QCOMPARE(missing.missing, u"已删商品"_s);
    QCOMPARE(voidSale(db, u"rq000099"_s, u"错单"_s).result, CorrectionOutcome::NoDocument);
    QCOMPARE(voidPurchase(db, u"000099"_s, QString()).result, CorrectionOutcome::NoDocument);
    QCOMPARE(everything(), before);
}

void tst_documentcorrections::voidPurchaseTakesTheQuantitiesOut()
{
    product(u"毛巾"_s, u"10010001"_s, u"20"_s, u"2"_s, u"40"_s);
    // 3 at 1.255 is 3.765, stored as 3.77; the odd cost is there to check the rounding of the new
    // value.
    product(u"牙刷"_s, u"10010002"_s, u"3"_s, u"1.255"_s, u"3.77"_s);
    purchaseLine(u"毛巾"_s, u"5"_s, u"10.00"_s);
    // Its code is that of 毛巾, yet the stock of 牙刷 changes below: the product is found by name.
    purchaseLine(u"牙刷"_s, u"-2"_s, u"-4.00"_s, u"退货给： 宏达"_s); // a return to the supplier
    Connection db = opened();
    QCOMPARE(voidPurchase(db, u" 000007"_s, u" 进错 "_s).result, CorrectionOutcome::Done);

    // 20 - 5 = 15, at cost 2 a value of 30.
    QCOMPARE(stockOf(u"毛巾"_s), u" 15/ 30/2"_s);
    // 3 - (-2) = 5, and 5 at 1.255 is 6.275, rounded to 6.28.
    QCOMPARE(stockOf(u"牙刷"_s), u" 5/ 6.28/1.255"_s); // the goods come back
    QCOMPARE(
        test::joinedRows(u"select beizhu || ',' || shuliang || ',' || danjia || ',' || jine as v from jinhuo "
                         "order by id"_s),
        u"说明：进错, 0, 0, 0|说明：进错, 0, 0, 0"_s);
}

void tst_documentcorrections::markerWithoutNote()
{
    // Without a note the marker is the bare prefix, so a corrected row can still be recognised.
    QCOMPARE(correctionMarker(QString()), u"说明："_s);
    QCOMPARE(correctionMarker(u"  礼品 "_s), u"说明：礼品"_s);
}

void tst_documentcorrections::writeOff_data()
{
    QTest::addColumn<bool>("spread");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("product"); // stock/value/cost afterwards

    // The column is declared as int, and a test row takes values of exactly the declared type, so
    // the enum value is turned into an int first.
    const int done = CorrectionOutcome::Done;
    // The cost of the goods written off, 2 at 10, is spread over the 8 in stock: (80 + 20) / 8 =
    // 12.5, value 100. The stock itself does not change.
    QTest::newRow("ticked") << true << u"8"_s << u"2"_s << u"10"_s << done << u"8/ 100/ 12.5"_s;
    // (3 × 1 + 1 × 1) / 3 is rounded to 1.33, and the value is 3 × 1.33 = 3.99. The stored value
    // of 80 does not enter into it.
    QTest::newRow("ticked, rounded") << true << u"3"_s << u"1"_s << u"1"_s << done << u"3/ 3.99/ 1.33"_s;
    QTest::newRow("unticked") << false << u"8"_s << u"2"_s << u"10"_s << done << u"8/80/10"_s;
    // With nothing in stock there is nothing to spread over, and no division by zero: the product
    // stays as it was and the line is still written off.
    QTest::newRow("stock 0") << true << u"0"_s << u"2"_s << u"10"_s << done << u"0/80/10"_s;
    QTest::newRow("stock below zero") << true << u"-1"_s << u"2"_s << u"10"_s << done << u"-1/80/10"_s;
    // A returned line of -10 against a stock of 8 would leave -2, so the write-off is refused.
    QTest::newRow("leaves stock below zero")
        << true << u"8"_s << u"-10"_s << u"10"_s << int(CorrectionOutcome::ShortOfStock) << u"8/80/10"_s;
}

void tst_documentcorrections::writeOff()
{
    QFETCH(bool, spread);
    QFETCH(QString, stock);
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    QFETCH(int, result);
    QFETCH(QString, product);

    ::product(u"毛巾"_s, u"10010001"_s, stock, cost, u"80"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, quantity, u"30"_s);
    ledgerRow(u"30"_s, u"30"_s);
    const QString lines = soldLines();
    Connection db = opened();
    const CorrectionOutcome outcome =
        writeOffLine(db, {u" rq000010 "_s, u" 10010001 "_s, u"毛巾"_s, u" 报废 "_s, spread});

    QCOMPARE(int(outcome.result), result);
    // Quantity and amount of the line are reported for refused write-offs as well, so they are
    // checked before the two cases part.
    QCOMPARE(outcome.quantity, quantity);
    QCOMPARE(outcome.amount, u"30"_s);
    QCOMPARE(stockOf(u"毛巾"_s), product);
    if (result == CorrectionOutcome::Done) {
        QCOMPARE(soldLines(), u"毛巾:说明：报废, 0, 0, 0, 0"_s);
        QCOMPARE(ledger(), u"说明：报废, 0, 0, 0, 0, 0"_s);
    } else {
        QCOMPARE(soldLines(), lines);
        // The values ledgerRow put in, unchanged.
        QCOMPARE(ledger(), u"张三,30,30,0,1,7"_s);
    }
}

void tst_documentcorrections::writeOffOfOneLineZeroesTheLedgerRow()
{
    product(u"毛巾"_s, u"10010001"_s, u"8"_s, u"2"_s, u"16"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s);
    // This line has no product row, which does not matter, since only the line of 毛巾 is written
    // off.
    soldLine(u"牙刷"_s, u"10010002"_s, u"1"_s, u"4"_s);
    ledgerRow(u"14"_s, u"0"_s);
    Connection db = opened();
    QCOMPARE(writeOffLine(db, {kSale, u"10010001"_s, u"毛巾"_s, u"礼品"_s, false}).result,
             CorrectionOutcome::Done);
    QCOMPARE(soldLines(), u"毛巾:说明：礼品, 0, 0, 0, 0|牙刷:张三,1,5,4,3"_s);
    // The row goes to zero as a whole, the 4 of the remaining line included; it is not reduced to
    // 4.
    QCOMPARE(ledger(), u"说明：礼品, 0, 0, 0, 0, 0"_s);
}

void tst_documentcorrections::writeOffZeroesTheLineOfANameWithBlanks()
{
    // The blank after the name is part of it, in the product as well as in the sold line. Trimming
    // the name would leave the line unfound.
    product(u"毛巾 "_s, u"10010001"_s, u"8"_s, u"2"_s, u"16"_s);
    soldLine(u"毛巾 "_s, u"10010001"_s, u"2"_s, u"10"_s);
    ledgerRow(u"10"_s, u"0"_s);
    Connection db = opened();
    QCOMPARE(writeOffLine(db, {kSale, u"10010001"_s, u"毛巾 "_s, u"礼品"_s, false}).result,
             CorrectionOutcome::Done);
    QCOMPARE(soldLines(), u"毛巾 :说明：礼品, 0, 0, 0, 0"_s);
    QCOMPARE(ledger(), u"说明：礼品, 0, 0, 0, 0, 0"_s);
}

void tst_documentcorrections::writeOffRefusals()
{
    product(u"毛巾"_s, u"10010001"_s, u"8"_s, u"2"_s, u"16"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s);
    ledgerRow(u"10"_s, u"0"_s);
    const QString before = everything();
    Connection db = opened();

    // The product code finds nothing: refused, naming the code, the line still shown.
    const CorrectionOutcome noProduct =
        writeOffLine(db, {kSale, u" 10019999 "_s, u"毛巾"_s, u"礼品"_s, true});
    QCOMPARE(noProduct.result, CorrectionOutcome::MissingProduct);
    QCOMPARE(noProduct.missing, u"10019999"_s);
    // The quantity is filled although the code matches nothing, so the sold line is found by
    // number and name, not by code.
    QCOMPARE(noProduct.quantity, u"2"_s);
    // The name is compared as typed; another number has no such line.
    QCOMPARE(writeOffLine(db, {kSale, u"10010001"_s, u" 毛巾"_s, u"礼品"_s, true}).result,
             CorrectionOutcome::NoDocument);
    QCOMPARE(writeOffLine(db, {u"rq000011"_s, u"10010001"_s, u"毛巾"_s, u"礼品"_s, true}).result,
             CorrectionOutcome::NoDocument);
    QCOMPARE(everything(), before);
}

void tst_documentcorrections::failureMidOperationLeavesEverything_data()
{
    // The text goes between "create trigger fail" and its body, and the number selects the branch
    // of the switch in the test.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("operation");
    QTest::newRow("void sale, ledger") << u"before update on xianjin"_s << 0;
    QTest::newRow("void sale, second product")
        << u"before update on pinming when new.pinming = '牙刷'"_s << 0;
    QTest::newRow("void purchase, lines") << u"before update on jinhuo"_s << 1;
    QTest::newRow("write-off, ledger") << u"before update on xianjin"_s << 2;
    QTest::newRow("delete, ledger") << u"before delete on xianjin"_s << 3;
}

void tst_documentcorrections::failureMidOperationLeavesEverything()
{
    QFETCH(QString, trigger);
    QFETCH(int, operation);
    product(u"毛巾"_s, u"10010001"_s, u"8"_s, u"2"_s, u"16"_s);
    product(u"牙刷"_s, u"10010002"_s, u"8"_s, u"2"_s, u"16"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s);
    soldLine(u"牙刷"_s, u"10010002"_s, u"1"_s, u"4"_s);
    ledgerRow(u"14"_s, u"0"_s);
    purchaseLine(u"毛巾"_s, u"5"_s, u"10.00"_s);
    // Made after the fixture, with a message that the error text is searched for below.
    test::execute(u"create trigger fail "_s + trigger + u" begin select raise(abort, 'disk full'); end"_s);
    const QString before = everything();

    Connection db = opened();
    try {
        switch (operation) {
        case 0:
            voidSale(db, kSale, u"错单"_s);
            break;
        case 1:
            voidPurchase(db, kPurchase, u"错单"_s);
            break;
        case 2:
            writeOffLine(db, {kSale, u"10010001"_s, u"毛巾"_s, u"礼品"_s, true});
            break;
        case 3:
            deleteDocument(db, kSale);
            break;
        }
        // Reached only if the correction went through; QFAIL then ends the test before the
        // comparison.
        QFAIL("the failure was not reported");
    } catch (const DataError &error) {
        QVERIFY2(error.text().contains(u"disk full"_s), qPrintable(error.text()));
    }
    QCOMPARE(everything(), before);

    // Once the fault is gone the retry adds the stock once.
    test::execute(u"drop trigger fail"_s);
    // Only the sale is retried, on the same connection that saw the failure. 8 + 2 = 10; had the
    // failed attempt kept its addition, this would be 12.
    if (operation == 0) {
        QCOMPARE(voidSale(db, kSale, u"错单"_s).result, CorrectionOutcome::Done);
        QCOMPARE(stockOf(u"毛巾"_s), u" 10/ 20/2"_s);
    }
}

void tst_documentcorrections::deletePaidSale()
{
    product(u"毛巾"_s, u"10010001"_s, u"8"_s, u"2"_s, u"16"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s, u"rq000001"_s);
    ledgerRow(u"10"_s, u"0"_s, u"rq000001"_s);
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s, u"rq000002"_s);
    soldLine(u"牙刷"_s, u"10010002"_s, u"1"_s, u"4"_s, u"rq000002"_s);
    ledgerRow(u"14"_s, u"14"_s, u"rq000002"_s);
    test::execute(u"insert into bianhao (bianhao) values ('rq000001'), ('rq000002')"_s);
    Connection db = opened();

    // Unlike a void, a deletion removes the lines and the ledger row instead of marking them.
    QVERIFY(deleteDocument(db, u"  rq000002 "_s));
    QCOMPARE(soldLines(u"rq000002"_s), QString());
    QCOMPARE(ledger(u"rq000002"_s), QString());
    QCOMPARE(soldLines(u"rq000001"_s), u"毛巾:张三,2,5,10,3"_s);
    QCOMPARE(ledger(u"rq000001"_s), u"张三,10,0,0,1,7"_s);
    // Still 8, without the blank of a rewritten number: deleting does not bring goods back into
    // stock.
    QCOMPARE(stockOf(u"毛巾"_s), u"8/16/2"_s);
    QCOMPARE(test::joinedRows(u"select bianhao as v from bianhao order by id"_s), u"rq000001|rq000002"_s);
    // The deleted number stays in bianhao, so the next free one is 3 and rq000002 is not given out
    // again.
    QCOMPARE(FreeDocumentNumber(db, u"rq"_s), u"rq000003"_s);
}

void tst_documentcorrections::deleteRefusals()
{
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s);
    ledgerRow(u"10"_s, u"0"_s);
    // A repayment has a ledger row and no lines.
    test::execute(u"insert into xianjin (bianhao, kehu, yishou) values ('rq000012', '张三', '10')"_s);
    Connection db = opened();

    // Without sold lines the number does not count as a sale, and the ledger row must survive the
    // attempt.
    QVERIFY(!deleteDocument(db, u"rq000012"_s));
    QCOMPARE(test::joinedRows(u"select kehu as v from xianjin where bianhao = 'rq000012'"_s), kCustomer);
    QVERIFY(!deleteDocument(db, u"   "_s));
    QVERIFY(deleteDocument(db, kSale));
    // The first deletion took the lines, so the second finds no document and says so.
    QVERIFY(!deleteDocument(db, kSale));
}

void tst_documentcorrections::lookups()
{
    soldLine(u"毛巾"_s, u"10010001"_s, u"2"_s, u"10"_s);
    soldLine(u"牙刷"_s, u"10010002"_s, u"1"_s, u"4"_s);
    ledgerRow(u"14"_s, u"0"_s);
    purchaseLine(u"毛巾"_s, u"5"_s, u"10.00"_s);
    // A second line with another supplier and amount, to show which line the lookup reports.
    purchaseLine(u"牙刷"_s, u"5"_s, u"7.00"_s, u"别家"_s);
    Connection db = opened();

    const std::optional<SaleLookup> sale = lookUpSale(db, u" rq000010 "_s);
    QVERIFY(sale);
    QCOMPARE(sale->receivable, u"14"_s);
    QCOMPARE(sale->customer, kCustomer);
    // The beginning of an existing number is not enough; the whole number has to match.
    QVERIFY(!lookUpSale(db, u"rq00001"_s));

    const std::optional<PurchaseLookup> purchase = lookUpPurchase(db, u" 000007 "_s);
    QVERIFY(purchase);
    // Amount and supplier are those of the first line, not the sum of 17.
    QCOMPARE(purchase->amount, u"10.00"_s);
    QCOMPARE(purchase->supplier, u"宏达"_s);
    QVERIFY(!lookUpPurchase(db, u"00000"_s));

    // Here the code is trimmed, but the number is not, so a caller has to pass it without blanks.
    const std::optional<LineLookup> line = lookUpSoldLine(db, u" 10010002 "_s, kSale);
    QVERIFY(line);
    QCOMPARE(line->name, u"牙刷"_s);
    QCOMPARE(line->quantity, u"1"_s);
    QCOMPARE(line->amount, u"4"_s);
    // The number is compared as typed.
    QVERIFY(!lookUpSoldLine(db, u"10010002"_s, u" rq000010"_s));
}

QTEST_GUILESS_MAIN(tst_documentcorrections)
#include "tst_documentcorrections.moc"
