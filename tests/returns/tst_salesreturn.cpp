/*
 * Follows a customer's return through its functions, without a window. A line is checked, compared
 * with what the customer still has left to return, and staged in songhuodantmp under an id;
 * commitReturn then turns the given ids into committed lines, stock, a ledger row and a document
 * number. Database tests work on a database of their own and prepare it with plain SQL, so the
 * expected numbers do not depend on the code under test. The refund arithmetic and the line checks
 * run on strings alone.
 */
#include "platform/ado.h"
#include "returns/salesreturn.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCustomer = u"张三"_s;

// Tests create their TestProgramFolder before calling this. Being declared first, the folder is
// also destroyed after the connection has gone.
Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// A committed line of the customer (a sale, or a return with a negative quantity).
void sold(Connection &db, const QString &quantity, const QString &name = u"毛巾"_s,
          const QString &code = u"10010001"_s, const QString &customer = kCustomer)
{
    // Just the fields that say who bought how much of what are filled in. No number is entered in
    // bianhao, so these rows do not take one from a later commit.
    db.Execute(
        u"insert into songhuodan (bianhao, kehu, bianma, pinming, shuliang) values ('rq000001', ?, ?, ?, ?)"_s,
        {customer, code, name, quantity});
}

// Callers pass the quantity as the clerk enters it, positive; staging turns the sign. Price 5 and
// the default amount 10.00 are fixed, so the amount need not equal quantity x price.
ReturnLine line(const QString &quantity, const QString &amount = u"10.00"_s, const QString &name = u"毛巾"_s)
{
    return {kCustomer, u"10010001"_s, name,          u"条"_s,         quantity,
            u"5"_s,    amount,        u"rq000002"_s, u"2026-12-15"_s, u"收银员"_s};
}

// The stored value starts at 0 whatever stock and cost are, so another value found later was
// written by the commit. The bound values run name, cost, stock, unlike the parameters.
void product(Connection &db, const QString &name, const QString &stock, const QString &cost)
{
    db.Execute(u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, shuliang, jine) "
               "values ('10010001', ?, '条', ?, '5', ?, '0')"_s,
               {name, cost, stock});
}

// Amounts are QVariant so that a test can store a null by passing an empty one.
void ledger(Connection &db, const QVariant &receivable, const QVariant &received,
            const QString &customer = kCustomer)
{
    db.Execute(u"insert into xianjin (bianhao, kehu, yingshou, yishou) values ('rq000001', ?, ?, ?)"_s,
               {customer, receivable, received});
}

// The number is the one the document asks for; the commit may book under another, as
// aTakenNumberGivesWay shows.
ReturnLedgerRow returnRow(const QString &total, const QString &cash)
{
    return {u"rq000002"_s, kCustomer, total, cash, u"收银员"_s, u"2026-12-15"_s, u"甘若林"_s};
}

QString one(Connection &db, const QString &sql, const QVariantList &params = {})
{
    Recordset rs = db.Query(sql, params);
    return rs.Eof() ? u"<none>"_s : rs.Text(u"v"_s);
}

int count(Connection &db, const QString &table)
{
    // A table name cannot be a bound parameter, so it is joined into the text; the callers pass
    // fixed names.
    return one(db, u"select count(*) as v from "_s + table).toInt();
}

} // namespace

// Tests run in the order of the slots, and none relies on what another one stored: those that need
// a database open their own.
class tst_salesreturn : public QObject
{
    Q_OBJECT

private slots:
    void lineChecks_data();
    void lineChecks();
    void quantityLeft_data();
    void quantityLeft();
    void stagedLinesOfTheDocumentCount();
    void stagedWithTheSignsOfAReturn();
    void balance();
    void split_data();
    void split();
    void refundBound_data();
    void refundBound();
    void stockAndValue_data();
    void stockAndValue();
    void twoLinesOfOneName();
    void ledgerRow_data();
    void ledgerRow();
    void booksItsOwnLinesUnderOneNumber();
    void aTakenNumberGivesWay();
    void nothingLeftIsRefused();
    void failureAfterTheCopyLeavesNothing();
    void productGoneFromTheCatalogue();
};

void tst_salesreturn::lineChecks_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    // An empty customer stands for a document that has no line yet, so there is nothing for the
    // new line to differ from.
    QTest::addColumn<QString>("customer"); // of the document's first line
    QTest::addColumn<QString>("refusal");
    QTest::newRow("accepted") << u"3"_s << u"15.00"_s << u""_s << u""_s;
    QTest::newRow("empty quantity") << u""_s << u"15.00"_s << u""_s
                                    << u"客户、发货人、数量、单价、金额不能空白！"_s;
    // Quantity and amount are both negative here, and the message has to be the one about the
    // quantity.
    QTest::newRow("negative quantity")
        << u"-3"_s << u"-15.00"_s << u""_s << u"    数量不能为小于或等于 0    "_s;
    QTest::newRow("zero quantity") << u"0"_s << u"0.00"_s << u""_s << u"    数量不能为小于或等于 0    "_s;
    // The wording speaks of zero, but a negative amount is refused with it too.
    QTest::newRow("negative amount") << u"3"_s << u"-30"_s << u""_s << u"    单价、金额不能为 0    "_s;
    QTest::newRow("another customer") << u"3"_s << u"15.00"_s << u"李四"_s << u"同一张单只能用一个客户！"_s;
    // Both limits are met exactly, eight characters and 999999.99, and the line is accepted. The
    // next two cases go past one limit each.
    QTest::newRow("eight digits") << u"99999999"_s << u"999999.99"_s << u""_s << u""_s;
    QTest::newRow("nine digits")
        << u"100000000"_s << u"100000.00"_s << u""_s
        << u"数量 100000000 太长：数量最多 8 位（小数点也算一位），单据上才印得下，请检查数量。"_s;
    QTest::newRow("too large for capitals")
        << u"1"_s << u"1000000.00"_s << u""_s
        << u"这一行的金额 1000000.00 太大：一行的金额最多 999999.99 元，请检查数量和单价。"_s;
}

void tst_salesreturn::lineChecks()
{
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(QString, customer);
    QFETCH(QString, refusal);
    // An empty result means accepted; otherwise it is the text for the user, compared here to the
    // letter, spaces included.
    QCOMPARE(checkReturnLine(line(quantity, amount), customer, QString(), u"0"_s), refusal);
}

void tst_salesreturn::quantityLeft_data()
{
    QTest::addColumn<QStringList>("committed");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("shown"); // as the refusal gives it
    // 5 - 2 = 3 left, so 3 may go back and 4 may not. The refusal writes a non-negative number
    // with a space in front, hence " 3".
    QTest::newRow("bought 5, returned 2: 3") << QStringList{u"5"_s, u"-2"_s} << u"3"_s << true << u" 3"_s;
    QTest::newRow("bought 5, returned 2: 4") << QStringList{u"5"_s, u"-2"_s} << u"4"_s << false << u" 3"_s;
    QTest::newRow("never bought") << QStringList{} << u"1"_s << false << u" 0"_s;
    QTest::newRow("all returned") << QStringList{u"2"_s, u"-2"_s} << u"1"_s << false << u" 0"_s;
    // In doubles 0.7 - 0.4 is 0.29999999999999993, a little below 0.3. A bare comparison would
    // refuse the 0.3 that is really left, so the check needs some tolerance, yet 0.31 has to fail.
    QTest::newRow("decimals") << QStringList{u"0.7"_s, u"-0.4"_s} << u"0.3"_s << true << u" 0.3"_s;
    QTest::newRow("decimals, one more")
        << QStringList{u"0.7"_s, u"-0.4"_s} << u"0.31"_s << false << u" 0.3"_s;
}

void tst_salesreturn::quantityLeft()
{
    QFETCH(QStringList, committed);
    QFETCH(QString, quantity);
    QFETCH(bool, allowed);
    QFETCH(QString, shown);
    test::TestProgramFolder folder;
    Connection db = opened();
    for (const QString &q : std::as_const(committed))
        sold(db, q);
    // Other customers, codes and names are not his of this product.
    sold(db, u"9"_s, u"毛巾"_s, u"10010001"_s, u"李四"_s);
    // Same code and customer, and 毛巾 is part of this name: the name has to match as a whole. Each
    // of these rows would add 9 to what is left.
    sold(db, u"9"_s, u"大毛巾"_s);
    sold(db, u"9"_s, u"毛巾"_s, u"10010002"_s);
    const double left = quantityLeftToReturn(db, u"10010001"_s, kCustomer, u"毛巾"_s, {});
    QCOMPARE(returnAllowed(left, quantity.toDouble()), allowed);
    QVERIFY(returnRefusal(u"毛巾"_s, left).endsWith(u"  (共购买了： "_s + shown + u" 件 )"_s));
}

// Lines already staged in the same document use up the quantity as well; otherwise the same goods
// could be entered twice before the commit.
void tst_salesreturn::stagedLinesOfTheDocumentCount()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    sold(db, u"5"_s);
    sold(db, u"-2"_s);
    QList<qint64> document;
    QVERIFY(returnAllowed(quantityLeftToReturn(db, u"10010001"_s, kCustomer, u"毛巾"_s, document), 2));
    // The returned id is what ties a staged line to its document. The next line is staged without
    // keeping its id, which makes it foreign to this one.
    document << stageReturnLine(db, line(u"2"_s));
    // Another window's staged line of the same product is not this document's.
    stageReturnLine(db, line(u"2"_s));
    const double left = quantityLeftToReturn(db, u"10010001"_s, kCustomer, u"毛巾"_s, document);
    // 5 - 2 bought, less the 2 staged here, leaves 1. Counting the foreign line too would give -1.
    QCOMPARE(left, 1.0);
    QVERIFY(!returnAllowed(left, 2));
    QVERIFY(returnRefusal(u"毛巾"_s, left).endsWith(u"(共购买了：  1 件 )"_s));
}

void tst_salesreturn::stagedWithTheSignsOfAReturn()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    // The spaces around the 3 are intended: the quantity has to be trimmed before the minus sign
    // goes in front. Quantity and amount become negative, the price keeps its sign.
    const qint64 id = stageReturnLine(db, line(u" 3 "_s, u"15.00"_s));
    QCOMPARE(
        one(db,
            u"select kehu || '|' || bianma || '|' || pinming || '|' || danwei || '|' || shuliang || '|' || "
            "danjia || '|' || jine || '|' || beizhu || '|' || bianhao || '|' || shijian || '|' || fahuoren "
            "|| "
            "'|' || coalesce(beiyong1, 'Null') as v from songhuodantmp where id = ?"_s,
            {id}),
        u"张三|10010001|毛巾|条|-3|5|-15.00|退货|rq000002|2026-12-15|收银员|Null"_s);
}

void tst_salesreturn::balance()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    // A customer without ledger rows has no balance at all, which differs from a balance of 0.
    QVERIFY(!customerBalance(db, kCustomer));
    ledger(db, u"100"_s, u"20"_s);
    // 100 - 20 - 30 = 50. The null has to count as 0; subtracting from it in SQL would give null,
    // and the 30 would be lost from the sum.
    ledger(db, QVariant(), u"30"_s); // a repayment writes no yingshou
    ledger(db, u"500"_s, u"0"_s, u"李四"_s);
    QCOMPARE(*customerBalance(db, kCustomer), 50.0);
}

// The refund first reduces what the customer owes, and the rest is paid in cash. With a balance of
// 20 and a total of 30, 20 is written off and 10.00 paid out.
void tst_salesreturn::split_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("owedAfter");
    QTest::addColumn<QString>("cash");
    QTest::newRow("balance covers") << u"100.00"_s << u"30"_s << u"70.00"_s << u"0"_s;
    QTest::newRow("balance short") << u"20.00"_s << u"30"_s << u"0.00"_s << u"10.00"_s;
    QTest::newRow("no ledger rows") << u"0"_s << u"30"_s << u"0.00"_s << u"30.00"_s;
    // An empty balance counts as 0, so the whole total is paid out, written with two decimals. No
    // cash at all is a plain 0.
    QTest::newRow("empty after a commit") << u""_s << u"12.5"_s << u"0.00"_s << u"12.50"_s;
    QTest::newRow("decimals") << u"100.00"_s << u"30.1"_s << u"69.90"_s << u"0"_s;
    // A negative balance means that the shop owes the customer: 50 + 30 = 80.00 in cash.
    QTest::newRow("a credit is paid back") << u"-50.00"_s << u"30"_s << u"0.00"_s << u"80.00"_s;
}

void tst_salesreturn::split()
{
    QFETCH(QString, balance);
    QFETCH(QString, total);
    QFETCH(QString, owedAfter);
    QFETCH(QString, cash);
    const RefundSplit s = splitRefund(balance, total);
    QCOMPARE(s.owedAfter, owedAfter);
    QCOMPARE(s.cash, cash);
}

// The total is 30 in every case. Cash may run from 0 up to that total, plus the customer's credit
// if there is one: 30 + 50 = 80.
void tst_salesreturn::refundBound_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing back") << u"100.00"_s << u"0"_s << false;
    // Allowed although the balance would cover the return: the split is a proposal, and paying it
    // all out stays within the bound.
    QTest::newRow("the whole total") << u"100.00"_s << u"30"_s << false;
    QTest::newRow("above the total") << u"100.00"_s << u"30.01"_s << true;
    QTest::newRow("negative") << u"100.00"_s << u"-1"_s << true;
    QTest::newRow("a credit paid back") << u"-50.00"_s << u"80.00"_s << false;
    QTest::newRow("above the credit") << u"-50.00"_s << u"80.01"_s << true;
}

void tst_salesreturn::refundBound()
{
    QFETCH(QString, balance);
    QFETCH(QString, cash);
    QFETCH(bool, refused);
    // Just whether a refusal comes back is compared, not its wording. The cash is the first
    // argument here, while splitRefund starts with the balance.
    QCOMPARE(!checkRefund(cash, balance, u"30"_s).isEmpty(), refused);
}

// Three pieces come back in each case. Stock and value are stored as text with a space before a
// number that is not negative, hence " 8" and "-2".
void tst_salesreturn::stockAndValue_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("newStock");
    QTest::addColumn<QString>("newValue");
    // -5 + 3 = -2: the stock may stay negative, but its value is then 0 and not -5.
    QTest::newRow("below zero stays below") << u"-5"_s << u"2.5"_s << u"-2"_s << u" 0"_s;
    QTest::newRow("valued at cost") << u"5"_s << u"2.5"_s << u" 8"_s << u" 20"_s;
    QTest::newRow("to zero") << u"-3"_s << u"2.5"_s << u" 0"_s << u" 0"_s;
    // 3 x 1.255 = 3.765 is rounded to 3.77. Zeros at the end are dropped, as in " 20" above.
    QTest::newRow("value loses its zeros") << u"0"_s << u"1.255"_s << u" 3"_s << u" 3.77"_s;
}

void tst_salesreturn::stockAndValue()
{
    QFETCH(QString, stock);
    QFETCH(QString, cost);
    QFETCH(QString, newStock);
    QFETCH(QString, newValue);
    test::TestProgramFolder folder;
    Connection db = opened();
    product(db, u"毛巾"_s, stock, cost);
    const qint64 id = stageReturnLine(db, line(u"3"_s));
    QCOMPARE(commitReturn(db, returnRow(u"15"_s, u"0"_s), {id}, QVariant()).result, ReturnOutcome::Booked);
    // Cost, code and unit are read back too, because a return may change nothing but stock and
    // value.
    QCOMPARE(one(db,
                 u"select shuliang || '|' || jine || '|' || jinhuojia || '|' || bianma || '|' || danwei as v "
                 "from pinming"_s),
             newStock + u"|"_s + newValue + u"|"_s + cost + u"|10010001|条"_s);
}

// The second line has to start from the stock the first one wrote: 1 + 2 + 0.5 = 3.5, valued at
// 3.5 x 2 = 7. Starting again from 1 would end at 1.5.
void tst_salesreturn::twoLinesOfOneName()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    product(db, u"毛巾"_s, u"1"_s, u"2"_s);
    const QList<qint64> ids{stageReturnLine(db, line(u"2"_s)), stageReturnLine(db, line(u"0.5"_s))};
    QCOMPARE(commitReturn(db, returnRow(u"12.5"_s, u"0"_s), ids, QVariant()).lines, 2);
    QCOMPARE(one(db, u"select shuliang || '|' || jine as v from pinming"_s), u" 3.5| 7"_s);
}

// Amounts are booked negative, and qiankuan is the difference within the row: -30 - (-10) = -20.
// Empty cash is booked as 0.
void tst_salesreturn::ledgerRow_data()
{
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("row"); // yingshou, yishou, qiankuan
    QTest::newRow("nothing paid back") << u"0"_s << u"-30|0|-30"_s;
    QTest::newRow("10 paid back") << u"10.00"_s << u"-30|-10.00|-20"_s;
    QTest::newRow("empty cash") << u""_s << u"-30|0|-30"_s;
}

void tst_salesreturn::ledgerRow()
{
    QFETCH(QString, cash);
    QFETCH(QString, row);
    test::TestProgramFolder folder;
    Connection db = opened();
    product(db, u"毛巾"_s, u"0"_s, u"1"_s);
    // An earlier debt of 20 that must not enter the new row's qiankuan. Because of this row the
    // queries below select by zhaiyao.
    ledger(db, u"20"_s, u"0"_s);
    const ReturnOutcome out =
        commitReturn(db, returnRow(u"30"_s, cash), {stageReturnLine(db, line(u"3"_s))}, {});
    QCOMPARE(
        one(db,
            u"select yingshou || '|' || yishou || '|' || qiankuan as v from xianjin where zhaiyao = '退货'"_s),
        row);
    // The outcome reports the cash as it was booked, sign included; it is the middle field of the
    // expected row.
    QCOMPARE(out.cash, row.section(u'|', 1, 1));
    QCOMPARE(
        one(db,
            u"select bianhao || '|' || kehu || '|' || shoukuanren || '|' || shijian || '|' || yuangong || "
            "'|' || coalesce(y1, 'Null') || '|' || coalesce(y2, 'Null') as v from xianjin "
            "where zhaiyao = '退货'"_s),
        u"rq000002|张三|收银员|2026-12-15|甘若林|Null|Null"_s);
}

// The commit goes by the ids it is given, not by whatever the shared staging table holds. The
// foreign line of 9 must reach neither songhuodan nor the stock, which ends at 3 and not 12.
void tst_salesreturn::booksItsOwnLinesUnderOneNumber()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    product(db, u"毛巾"_s, u"0"_s, u"1"_s);
    const qint64 other = stageReturnLine(db, line(u"9"_s)); // another window's line
    const qint64 own = stageReturnLine(db, line(u"3"_s));
    const ReturnOutcome out = commitReturn(db, returnRow(u"15"_s, u"0"_s), {own}, QVariant());
    QCOMPARE(out.number, u"rq000002"_s);
    QCOMPARE(
        one(db,
            u"select group_concat(shuliang || '/' || bianhao || '/' || beizhu, ',') as v from songhuodan"_s),
        u"-3/rq000002/退货"_s);
    QCOMPARE(one(db, u"select group_concat(bianhao) as v from bianhao"_s), u"rq000002"_s);
    // The lines stay staged for the print; the other window's line is untouched.
    QCOMPARE(one(db, u"select group_concat(id) as v from songhuodantmp"_s),
             QString::number(other) + u","_s + QString::number(own));
    QCOMPARE(one(db, u"select shuliang as v from pinming"_s), u" 3"_s);
}

void tst_salesreturn::aTakenNumberGivesWay()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    product(db, u"毛巾"_s, u"0"_s, u"1"_s);
    // Takes both the number the document asks for and the one before it, so the next free one is
    // rq000003.
    db.Execute(u"insert into bianhao (bianhao) values ('rq000001'), ('rq000002')"_s);
    const ReturnOutcome out =
        commitReturn(db, returnRow(u"15"_s, u"0"_s), {stageReturnLine(db, line(u"3"_s))}, u"rq"_s);
    QCOMPARE(out.number, u"rq000003"_s);
    // The new number has to reach the committed line, the ledger, the list of numbers and the
    // staged line alike, or the parts of one document would no longer match.
    QCOMPARE(one(db, u"select bianhao as v from songhuodan"_s), u"rq000003"_s);
    QCOMPARE(one(db, u"select bianhao as v from xianjin"_s), u"rq000003"_s);
    QCOMPARE(count(db, u"bianhao"_s), 3);
    QCOMPARE(one(db, u"select bianhao as v from songhuodantmp"_s), u"rq000003"_s); // as the print shows it
}

// Two ways to have nothing to book: no ids at all, and ids whose rows have been deleted meanwhile.
// Both report NoLines and leave no line, ledger row or number behind.
void tst_salesreturn::nothingLeftIsRefused()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    QCOMPARE(commitReturn(db, returnRow(u"15"_s, u"0"_s), {}, QVariant()).result, ReturnOutcome::NoLines);
    const qint64 id = stageReturnLine(db, line(u"3"_s));
    db.Execute(u"delete from songhuodantmp"_s); // another window emptied the table
    QCOMPARE(commitReturn(db, returnRow(u"15"_s, u"0"_s), {id}, QVariant()).result, ReturnOutcome::NoLines);
    for (const char *table : {"songhuodan", "xianjin", "bianhao"})
        QCOMPARE(count(db, QString::fromLatin1(table)), 0);
}

void tst_salesreturn::failureAfterTheCopyLeavesNothing()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    product(db, u"毛巾"_s, u"5"_s, u"1"_s);
    const qint64 id = stageReturnLine(db, line(u"3"_s));
    // The trigger makes the ledger insert fail in the middle of the commit, so whatever was
    // written before it has to be rolled back.
    db.Execute(
        u"create trigger fail_ledger before insert on xianjin begin select raise(abort, 'disk full'); end"_s);
    QVERIFY_THROWS_EXCEPTION(DataError, commitReturn(db, returnRow(u"15"_s, u"0"_s), {id}, QVariant()));
    for (const char *table : {"songhuodan", "xianjin", "bianhao"})
        QCOMPARE(count(db, QString::fromLatin1(table)), 0);
    // The stock is still the text stored at the start, without the leading space a booked value
    // would carry. The staged line remains too, so the return can be tried again.
    QCOMPARE(one(db, u"select shuliang as v from pinming"_s), u"5"_s);
    QCOMPARE(count(db, u"songhuodantmp"_s), 1);
}

// No product is set up, so the catalogue is empty. The commit enters the product again from the
// staged line, with its code and the 3 returned, but with a value of 0 although the line's amount
// is 15.00.
void tst_salesreturn::productGoneFromTheCatalogue()
{
    test::TestProgramFolder folder;
    Connection db = opened();
    const qint64 id = stageReturnLine(db, line(u"3"_s, u"15.00"_s, u"已删商品"_s));
    QCOMPARE(commitReturn(db, returnRow(u"15"_s, u"0"_s), {id}, QVariant()).result, ReturnOutcome::Booked);
    QCOMPARE(
        one(db, u"select pinming || '|' || bianma || '|' || shuliang || '|' || jine as v from pinming"_s),
        u"已删商品|10010001| 3| 0"_s);
}

// No widget is used here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(tst_salesreturn)
#include "tst_salesreturn.moc"
