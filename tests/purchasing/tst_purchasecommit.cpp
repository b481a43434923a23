/*
 * Checks commitPurchaseSlip against a real database, without any window. The Fixture seeds
 * catalogue products, stages slip lines while collecting their ids, and hands those ids with a
 * slip kind and number to the commit. The tests then read back the ledger, catalogue, supplier and
 * staging tables as joined strings. Between them they fix the cost arithmetic, the refusals that
 * must leave the tables unchanged, the choice of the slip number and the rollback after a database
 * error.
 */
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "purchasing/purchasecommit.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// The folder is declared before the connection, so it exists when the database is opened and
// outlives it on destruction. The slip list keeps the staged ids in order and is passed as it
// stands to each commit, so a test can commit the same slip twice.
struct Fixture
{
    test::TestProgramFolder folder;
    Connection db;
    QList<qint64> slip;

    Fixture() { db.Open(); }

    // The stock value always starts as '0', whatever stock and cost are, so a value computed by
    // the commit stands out from the seeded one.
    void product(const QString &code, const QString &name, const QString &stock, const QString &cost)
    {
        db.Execute(u"insert into pinming (bianma, pinming, danwei, shuliang, jinhuojia, jine) "
                   "values (?, ?, '把', ?, ?, '0')"_s,
                   {code, name, stock, cost});
    }
    // Stages a line of the slip; a return line as its staging writes it.
    qint64 stage(const QString &code, const QString &name, const QString &quantity, const QString &price,
                 const QString &supplier = u"永兴五金"_s, const QString &amount = u"0.00"_s)
    {
        db.Execute(
            u"insert into songhuodantmp (bianma, pinming, danwei, shuliang, danjia, jine, beizhu, shijian) "
            "values (?, ?, '把', ?, ?, ?, ?, '2026-12-15')"_s,
            {code, name, quantity, price, amount, supplier});
        // The row id belongs to this connection's latest insert, so it has to be read before
        // anything else is inserted through db.
        slip << db.Query(u"select last_insert_rowid() as id"_s).Text(u"id"_s).toLongLong();
        return slip.last();
    }
    // The last argument is the id of the line being edited. The default 0 matches no staged row,
    // since row ids here start at 1.
    PurchaseCommitOutcome commit(SlipKind kind, const QString &number = u"000042"_s, qint64 current = 0)
    {
        return commitPurchaseSlip(db, {kind, number, u"李会计"_s, slip, current});
    }
    QString one(const QString &sql, const QVariantList &params = {})
    {
        Recordset rs = db.Query(sql, params);
        return rs.Eof() ? u"<none>"_s : rs.Text(rs.FieldNames().first());
    }
    // Joins the rows that share the name with ' / ', in id order, so a test sees at once whether
    // one or several products have it and what each holds.
    QString productRow(const QString &name)
    {
        return one(
            u"select group_concat(bianma || '|' || shuliang || '|' || jinhuojia || '|' || jine, ' / ') "
            "from (select * from pinming where pinming = ? order by id)"_s,
            {name});
    }
    QString ledger()
    {
        return one(
            u"select group_concat(b || '|' || bianma || '|' || pinming || '|' || shuliang || '|' || danjia "
            "|| '|' || jine || '|' || beizhu || '|' || shijian || '|' || jingshouren, ' / ') "
            "from (select * from jinhuo order by id)"_s);
    }
    // A table name can't be bound as a parameter, so it is joined into the SQL; callers pass fixed
    // names.
    int count(const QString &table) { return one(u"select count(*) from "_s + table).toInt(); }
};

} // namespace

class tst_purchasecommit : public QObject
{
    Q_OBJECT

private slots:
    void movingAverageCost_data();
    void movingAverageCost();
    void priceAndAmountAreTheLedgersOwn();
    void aNewProductAndItsSecondLine();
    void returnLinesInTheLedger();
    void oneNewSupplierOnThreeLines();
    void everyRowOfASharedNameIsUpdated();
    void onlyTheCurrentLinesAmountIsWrittenBack();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void slipsOfMillionsBook_data();
    void slipsOfMillionsBook();
    void noLinesLeft();
    void aTakenNumberGivesWayToTheNext();
    void aFailureWritesNothingAndARetryBooksOnce();
};

void tst_purchasecommit::movingAverageCost_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    // Numbers the commit writes have a leading blank where a minus sign would stand, as in " 20"
    // and "-6". Seeded values have none, which shows whether a row was rewritten.
    QTest::addColumn<QString>("after"); // stock|cost|value as the catalogue stores them
    // The weighted average: (10 x 5 + 10 x 6) / 20 = 110 / 20 = 5.5, and the value is the 110.
    QTest::newRow("purchase onto stock")
        << true << u"10"_s << u"5.000"_s << u"10"_s << u"6"_s << u" 20| 5.5| 110"_s;
    // With negative stock the average is dropped and the new price becomes the cost: -4 + 10 = 6
    // pieces at 6 are worth 36. Averaging would have given (-20 + 60) / 6 = 6.667.
    QTest::newRow("purchase onto negative stock")
        << true << u"-4"_s << u"5.000"_s << u"10"_s << u"6"_s << u" 6| 6| 36"_s;
    // The stock ends at -10 + 4 = -6, so the cost is again the price and the value is written as
    // 0, not as -36.
    QTest::newRow("purchase that leaves stock negative")
        << true << u"-10"_s << u"5"_s << u"4"_s << u"6"_s << u"-6| 6| 0"_s;
    // A resulting stock of 0 must not be divided by; the price is taken as the cost instead.
    QTest::newRow("purchase of 0 onto 0") << true << u"0"_s << u"5"_s << u"0"_s << u"6"_s << u" 0| 6| 0"_s;
    // (1 x 1 + 2 x 1.5) / 3 = 1.333 after rounding. The value stays 4 because it comes from the
    // sum and not from 3 x 1.333 = 3.999.
    QTest::newRow("purchase rounds the cost to three places")
        << true << u"1"_s << u"1"_s << u"2"_s << u"1.5"_s << u" 3| 1.333| 4"_s;
    // A return takes value out at its own price: (10 x 5 - 2 x 6) / 8 = 38 / 8 = 4.75.
    QTest::newRow("return out of stock")
        << false << u"10"_s << u"5.000"_s << u"-2"_s << u"6"_s << u" 8| 4.75| 38"_s;
    QTest::newRow("return of the whole stock")
        << false << u"2"_s << u"5.000"_s << u"-2"_s << u"6"_s << u" 0| 6| 0"_s;
    // Returns are averaged below zero too: (2 x 5 - 5 x 6) / (2 - 5) = -20 / -3 = 6.667. The value
    // stays at -20, where a purchase that leaves negative stock writes 0.
    QTest::newRow("return past the stock")
        << false << u"2"_s << u"5"_s << u"-5"_s << u"6"_s << u"-3| 6.667|-20"_s;
}

void tst_purchasecommit::movingAverageCost()
{
    QFETCH(bool, purchase);
    QFETCH(QString, stock);
    QFETCH(QString, cost);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, after);
    Fixture f;
    f.product(u"10010007"_s, u"锤子"_s, stock, cost);
    f.stage(u"10010007"_s, u"锤子"_s, quantity, price, purchase ? u"永兴五金"_s : u"退货给： 永兴五金"_s);
    QCOMPARE(f.commit(purchase ? SlipKind::Purchase : SlipKind::Return).result,
             PurchaseCommitOutcome::Booked);
    QCOMPARE(f.one(u"select shuliang || '|' || jinhuojia || '|' || jine from pinming"_s), after);
}

void tst_purchasecommit::priceAndAmountAreTheLedgersOwn()
{
    Fixture f;
    f.product(u"10010007"_s, u"锤子"_s, u"0"_s, u"0"_s);
    // Whatever amount was staged or typed.
    f.stage(u"10010007"_s, u" 锤子 "_s, u"3"_s, u"12.5"_s, u"永兴五金"_s, u"99.99"_s);
    const PurchaseCommitOutcome out = f.commit(SlipKind::Purchase, u"000042"_s);
    QCOMPARE(out.result, PurchaseCommitOutcome::Booked);
    QCOMPARE(out.number, u"000042"_s);
    QCOMPARE(out.lines, 1);
    QCOMPARE(f.ledger(), u"000042|10010007|锤子|3|12.500|37.50|永兴五金|2026-12-15|李会计"_s);
    QCOMPARE(f.productRow(u"锤子"_s), u"10010007| 3| 12.5| 37.5"_s);
    // The lines stay staged for the print.
    QCOMPARE(f.count(u"songhuodantmp"_s), 1);
}

void tst_purchasecommit::aNewProductAndItsSecondLine()
{
    Fixture f;
    f.stage(u"10010008"_s, u"新品"_s, u"3"_s, u"12.5"_s);
    // The trailing blank must not create a second product. The first line leaves 3 pieces worth
    // 37.5, and this one makes it (37.5 + 16.5) / 4 = 54 / 4 = 13.5.
    f.stage(u"10010008"_s, u"新品 "_s, u"1"_s, u"16.5"_s);
    QCOMPARE(f.commit(SlipKind::Purchase).result, PurchaseCommitOutcome::Booked);
    // Made by the first line as it stands, averaged by the second.
    QCOMPARE(f.count(u"pinming"_s), 1);
    QCOMPARE(f.productRow(u"新品"_s), u"10010008| 4| 13.5| 54"_s);
    QCOMPARE(f.one(u"select danwei from pinming"_s), u"把"_s);
    QCOMPARE(f.one(u"select group_concat(shuliang || '@' || danjia || '=' || jine, ' ') from jinhuo"_s),
             u"3@12.500=37.50 1@16.500=16.50"_s);
}

void tst_purchasecommit::returnLinesInTheLedger()
{
    Fixture f;
    f.product(u"10010007"_s, u"锤子"_s, u"10"_s, u"5"_s);
    // The name stands as staged; the product is the one of the code.
    f.stage(u"10010007"_s, u"锤子 "_s, u"-2"_s, u"6"_s, u"退货给： 永兴五金"_s);
    const PurchaseCommitOutcome out = f.commit(SlipKind::Return, u" 000042 "_s);
    QCOMPARE(out.number, u"000042"_s);
    QCOMPARE(f.ledger(), u"000042|10010007|锤子 |-2|6.000|-12.00|退货给： 永兴五金|2026-12-15|李会计"_s);
    QCOMPARE(f.productRow(u"锤子"_s), u"10010007| 8| 4.75| 38"_s);
    QCOMPARE(f.count(u"gonghuodanwei"_s), 0);
}

void tst_purchasecommit::oneNewSupplierOnThreeLines()
{
    Fixture f;
    // A supplier already known keeps its full name and is not added again. The new one comes up on
    // three lines but gets a single row, with no full name, shown as '-'.
    f.db.Execute(u"insert into gonghuodanwei (jianming, quanming) values ('老客户', '老客户有限公司')"_s);
    f.stage(u"10010001"_s, u"甲"_s, u"1"_s, u"1"_s, u"新供货商"_s);
    f.stage(u"10010002"_s, u"乙"_s, u"1"_s, u"1"_s, u"新供货商"_s);
    f.stage(u"10010003"_s, u"丙"_s, u"1"_s, u"1"_s, u"老客户"_s);
    f.stage(u"10010004"_s, u"丁"_s, u"1"_s, u"1"_s, u"新供货商"_s);
    f.commit(SlipKind::Purchase);
    QCOMPARE(f.one(u"select group_concat(jianming || '/' || coalesce(quanming, '-'), ' ') from "
                   "(select * from gonghuodanwei order by id)"_s),
             u"老客户/老客户有限公司 新供货商/-"_s);
}

void tst_purchasecommit::everyRowOfASharedNameIsUpdated()
{
    Fixture f;
    f.product(u"10010007"_s, u"锤子"_s, u"10"_s, u"5"_s);
    f.product(u"10010099"_s, u"锤子"_s, u"99"_s, u"1"_s);
    f.stage(u"10010007"_s, u"锤子"_s, u"10"_s, u"6"_s);
    f.commit(SlipKind::Purchase);
    // The catalogue update goes by name, so both rows end up alike, code included: (10 x 5 + 10 x
    // 6) / 20 = 5.5. The second row's own code and its stock of 99 are overwritten.
    QCOMPARE(f.productRow(u"锤子"_s), u"10010007| 20| 5.5| 110 / 10010007| 20| 5.5| 110"_s);
}

void tst_purchasecommit::onlyTheCurrentLinesAmountIsWrittenBack()
{
    Fixture f;
    f.product(u"10010007"_s, u"锤子"_s, u"0"_s, u"0"_s);
    const qint64 edited = f.stage(u"10010007"_s, u"锤子"_s, u"3"_s, u"2"_s, u"永兴五金"_s, u"1.00"_s);
    f.stage(u"10010007"_s, u"锤子"_s, u"5"_s, u"2"_s, u"永兴五金"_s, u"1.00"_s);
    // Only the line whose id is passed gets its computed amount back, 3 x 2 = 6.00. The other
    // keeps its staged 1.00 although 5 x 2 is 10, yet both lines are booked.
    f.commit(SlipKind::Purchase, u"000042"_s, edited);
    QCOMPARE(f.one(u"select group_concat(shuliang || ':' || jine, ' ') from (select * from songhuodantmp "
                   "order by id)"_s),
             u"3:6.00 5:1.00"_s);
    QCOMPARE(f.one(u"select group_concat(shuliang, ' ') from jinhuo"_s), u"3 5"_s);
}

void tst_purchasecommit::refusalsWriteNothing_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("refusal");
    // A return needs the product in the catalogue. A purchase with an unknown code would create it
    // instead.
    QTest::newRow("return of a deleted product")
        << false << u"10010050"_s << u"已删商品"_s << u"-1"_s << u"6"_s
        << u"商品“已删商品”（编号 10010050）已不在商品库中，此单不能退货。请在表格中删除这一行。"_s;
    // A name of blanks counts as missing, and the message gives the position in the slip, 2,
    // because a good line is staged before this one.
    QTest::newRow("a line without a name")
        << true << u"10010009"_s << u"  "_s << u"1"_s << u"6"_s
        << u"第 2 行没有商品名称，此单不能入库。请在表格中补上或删除这一行。"_s;
    QTest::newRow("a quantity typed as words") << true << u"10010009"_s << u"钳子"_s << u"三"_s << u"6"_s
                                               << u"商品“钳子”的数量或单价不是数字，请在表格中改正。"_s;
    QTest::newRow("a price typed as 1.2.3") << false << u"10010007"_s << u"锤子"_s << u"-1"_s << u"1.2.3"_s
                                            << u"商品“锤子”的数量或单价不是数字，请在表格中改正。"_s;
    QTest::newRow("twenty digits typed into the grid")
        << true << u"10010009"_s << u"钳子"_s << u"99999999999999999999"_s << u"6"_s
        << u"商品“钳子”的数量 99999999999999999999 太长：数量最多 8 位（小数点也算一位），单据上才印得下，请检查数量。"_s;
    // Nine characters, one more than the price may have.
    QTest::newRow("a price of nine digits typed into the grid")
        << true << u"10010009"_s << u"钳子"_s << u"1"_s << u"100000000"_s
        << u"商品“钳子”的单价 100000000 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。"_s;
    // Both inputs fit their eight characters, but 80000000 x 125 = 10000000000.00 is one cent over
    // the largest line amount.
    QTest::newRow("a line of 10000000000.00 typed into the grid")
        << true << u"10010009"_s << u"钳子"_s << u"80000000"_s << u"125"_s
        << u"商品“钳子”这一行的金额 10000000000.00 太大：一行的金额最多 9999999999.99 元，请在表格中改正。"_s;
    // The minus sign does not count towards the length of a quantity, so -80000000 passes that
    // check and fails on the amount, which the message gives without its sign.
    QTest::newRow("a return line of 10000000000.00 from the grid")
        << false << u"10010007"_s << u"锤子"_s << u"-80000000"_s << u"125"_s
        << u"商品“锤子”这一行的金额 10000000000.00 太大：一行的金额最多 9999999999.99 元，请在表格中改正。"_s;
    QTest::newRow("a line without a code") << true << QString() << u"钳子"_s << u"1"_s << u"6"_s
                                           << u"商品“钳子”没有商品编号，请在表格中填写。"_s;
}

void tst_purchasecommit::refusalsWriteNothing()
{
    QFETCH(bool, purchase);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, refusal);
    Fixture f;
    f.product(u"10010007"_s, u"锤子"_s, u"10"_s, u"5"_s);
    // A line that could be booked comes first, with a supplier not yet known. If the commit wrote
    // line by line and stopped at the bad one, a ledger row, a supplier and a changed stock would
    // remain.
    f.stage(u"10010007"_s, u"锤子"_s, purchase ? u"1"_s : u"-1"_s, u"6"_s, u"新供货商"_s);
    f.stage(code, name, quantity, price, u"新供货商"_s);
    const PurchaseCommitOutcome out = f.commit(purchase ? SlipKind::Purchase : SlipKind::Return);
    QCOMPARE(out.result, PurchaseCommitOutcome::Refused);
    QCOMPARE(out.refusal, refusal);
    QCOMPARE(f.count(u"jinhuo"_s), 0);
    QCOMPARE(f.count(u"gonghuodanwei"_s), 0);
    // The seeded text without leading blanks proves that the row was not even rewritten with equal
    // numbers.
    QCOMPARE(f.productRow(u"锤子"_s), u"10010007|10|5|0"_s);
}

void tst_purchasecommit::slipsOfMillionsBook_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("stock"); // of 锤子
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("after"); // the product's row after the commit
    // 250 x 5000 + 400 x 5000 = 3250000, and divided by 650 pieces that is 5000 again. The stored
    // number must show its full digits, with no exponent or grouping.
    QTest::newRow("a product worth millions takes more")
        << true << u"250"_s << u"5000"_s << u"400"_s << u"5000"_s << u"10010007| 650| 5000| 3250000"_s;
    // The largest price of eight digits times 100 is 9999999900, just below the limit of
    // 9999999999.99 for a line.
    QTest::newRow("the largest price's line onto nothing")
        << true << u"0"_s << u"0"_s << u"100"_s << u"99999999"_s << u"10010007| 100| 99999999| 9999999900"_s;
    QTest::newRow("a return of millions")
        << false << u"1000"_s << u"5000"_s << u"-300"_s << u"5000"_s << u"10010007| 700| 5000| 3500000"_s;
}

void tst_purchasecommit::slipsOfMillionsBook()
{
    QFETCH(bool, purchase);
    QFETCH(QString, stock);
    QFETCH(QString, cost);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, after);
    Fixture f;
    f.product(u"10010007"_s, u"锤子"_s, stock, cost);
    f.stage(u"10010007"_s, u"锤子"_s, quantity, price);
    const PurchaseCommitOutcome out = f.commit(purchase ? SlipKind::Purchase : SlipKind::Return);
    // Compared before the result so that an unexpected refusal shows its text in the test output.
    QCOMPARE(out.refusal, QString());
    QCOMPARE(out.result, PurchaseCommitOutcome::Booked);
    QCOMPARE(f.productRow(u"锤子"_s), after);
    // The expected amount carries the sign of the quantity, so the return row gives -300 x 5000 =
    // -1500000.00.
    QCOMPARE(f.one(u"select jine from jinhuo"_s), Format(Val(quantity) * Val(price), u"####0.00"));
}

void tst_purchasecommit::noLinesLeft()
{
    Fixture f;
    f.stage(u"10010007"_s, u"锤子"_s, u"1"_s, u"6"_s);
    f.db.Execute(u"delete from songhuodantmp"_s);
    // The slip still lists an id, but its row is gone from the staging table. The second commit
    // covers the other case, a slip with no ids at all. Neither is treated as an error or writes
    // anything.
    QCOMPARE(f.commit(SlipKind::Purchase).result, PurchaseCommitOutcome::NoLines);
    f.slip.clear();
    QCOMPARE(f.commit(SlipKind::Return).result, PurchaseCommitOutcome::NoLines);
    QCOMPARE(f.count(u"jinhuo"_s), 0);
    QCOMPARE(f.count(u"pinming"_s), 0);
}

void tst_purchasecommit::aTakenNumberGivesWayToTheNext()
{
    Fixture f;
    f.db.Execute(u"insert into jinhuo (b) values ('000042'), ('000050')"_s);
    f.stage(u"10010007"_s, u"锤子"_s, u"1"_s, u"6"_s);
    // The next number follows the highest one in use, 000050, and does not fill the gap at 000043.
    // The caller has to take the number from the outcome, since it can differ from the one passed
    // in.
    QCOMPARE(f.commit(SlipKind::Purchase, u"000042"_s).number, u"000051"_s);
    QCOMPARE(f.one(u"select count(*) from jinhuo where b = '000051'"_s), u"1"_s);
}

void tst_purchasecommit::aFailureWritesNothingAndARetryBooksOnce()
{
    Fixture f;
    f.product(u"10010007"_s, u"锤子"_s, u"10"_s, u"5"_s);
    f.product(u"10010003"_s, u"钳子"_s, u"10"_s, u"5"_s);
    f.stage(u"10010007"_s, u"锤子"_s, u"10"_s, u"6"_s, u"新供货商"_s);
    f.stage(u"10010003"_s, u"钳子"_s, u"10"_s, u"6"_s, u"新供货商"_s);
    // The second line's product update fails.
    f.db.Execute(u"create trigger fail_second before update on pinming when old.pinming = '钳子' "
                 "begin select raise(abort, 'disk full'); end"_s);
    QVERIFY_THROWS_EXCEPTION(DataError, f.commit(SlipKind::Purchase));
    QCOMPARE(f.count(u"jinhuo"_s), 0);
    QCOMPARE(f.count(u"gonghuodanwei"_s), 0);
    QCOMPARE(f.productRow(u"锤子"_s), u"10010007|10|5|0"_s);
    // The staged lines survive the failure, and the fixture still has their ids, so the retry
    // commits the same slip.
    QCOMPARE(f.count(u"songhuodantmp"_s), 2);
    f.db.Execute(u"drop trigger fail_second"_s);
    QCOMPARE(f.commit(SlipKind::Purchase).result, PurchaseCommitOutcome::Booked);
    // Two rows and not more: the failed attempt left nothing behind to be booked twice. The stock
    // of 20 for both products likewise shows that the quantity was added once.
    QCOMPARE(f.count(u"jinhuo"_s), 2);
    QCOMPARE(f.productRow(u"锤子"_s), u"10010007| 20| 5.5| 110"_s);
    QCOMPARE(f.productRow(u"钳子"_s), u"10010003| 20| 5.5| 110"_s);
}

// The commit needs no widgets, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(tst_purchasecommit)
#include "tst_purchasecommit.moc"
