/*
 * Books repayments and builds statements and debtor lists on a small hand-written ledger, then
 * compares refusal texts, stored rows, totals and sheet lines with values worked out by hand. A
 * fresh program folder is set up before a test and dropped after it, so a test that reads the
 * database opens its own connection and starts from an empty ledger. Rows go in through one
 * helper, the function under test runs on the same connection, and plain SQL then shows what was
 * stored. The debtor functions read a separate table, so that test has to rebuild it from the
 * ledger first.
 */
#include "common/module1.h"
#include "platform/ado.h"
#include "queries/customeraccount.h"
#include "queries/debttable.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

// Makes Repayment a meta type, so that a test data column can carry it from refusals_data to
// refusals. The macro specialises a Qt template and must therefore stay at global scope, outside
// the namespaces.
Q_DECLARE_METATYPE(jxc::Repayment)

namespace {

// bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian; an absent amount stays Null.
void ledger(Connection &db, const QStringList &v)
{
    // A list that ends early and a null string both give a Null column, while an empty but
    // non-null string is stored as text. A list of three values, for example, leaves the three
    // amounts and the date Null.
    const auto value = [&v](int i) {
        return i < v.size() && !v.at(i).isNull() ? QVariant(v.at(i)) : QVariant();
    };
    // The payee is a literal between the sixth and the seventh marker, so value(6) lands in
    // shijian and not in shoukuanren.
    db.Execute(
        u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, shijian) "
        "values (?, ?, ?, ?, ?, ?, '收银员', ?)"_s,
        {value(0), value(1), value(2), value(3), value(4), value(5), value(6)});
}

// Takes the first column of the first row as text. A Null also comes back as an empty string, so a
// query that must tell the two apart has to use coalesce itself.
QString one(Connection &db, const QString &sql, const QVariantList &params = {})
{
    return db.Query(sql, params).Fields(0).toString();
}

// The values go in by position: customer, summary, amount, payee, date. Tests that need a missing
// field clear it on the result, and one test finds the booked row by this summary.
Repayment repaymentOf(const QString &customer, const QString &amount)
{
    return {customer, u"客户还款"_s, amount, u"收银员"_s, u"2023-05-02"_s};
}

} // namespace

// Qt Test calls init and cleanup around each test function, and for a data-driven one around each
// data row, so a row never sees what the row before it booked.
class tst_customeraccount : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }
    void saleThenRepaymentOfTheWholeDebt();
    void refusals_data();
    void refusals();
    void repaymentIsCheckedAgainstTheCustomerInTheBox();
    void repaymentsAreBookedInMoneyForm_data();
    void repaymentsAreBookedInMoneyForm();
    void openItemsCompareAsNumbers();
    void sheetWithoutOpenItems();
    void amountKeys_data();
    void amountKeys();
    void debtorsListTotalAndSheet();

private:
    std::unique_ptr<test::TestProgramFolder> m_folder;
};

void tst_customeraccount::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    // The three heading lines return as the first lines of the statement sheet, and with a Null
    // prefix the document numbers are plain digits such as 000002. They are shared by the whole
    // process, so they are set again before each test.
    Module1::HeaderLine1 = u"某某商行"_s;
    Module1::HeaderLine2 = u"地址"_s;
    Module1::HeaderLine3 = u"电话"_s;
    Module1::DocumentNumberPrefix = QVariant();
}

void tst_customeraccount::saleThenRepaymentOfTheWholeDebt()
{
    Connection db;
    db.Open();
    ledger(db, {u"000001"_s, u"张三"_s, u"发货"_s, u"100"_s, u"30"_s, u"70"_s, u"2023-05-01"_s});
    // With the sale's number registered, the repayment takes 000002 and reports 000003 as the one
    // to follow.
    db.Execute(u"insert into bianhao (bianhao) values ('000001')"_s);

    const RepaymentOutcome booked = bookRepayment(db, repaymentOf(u"张三"_s, u"70"_s), QVariant());
    QCOMPARE(booked.refusal, QString());
    QCOMPARE(booked.number, u"000002"_s);
    QCOMPARE(booked.nextNumber, u"000003"_s);
    // In SQL a single Null turns the whole joined text into Null, hence the coalesce around the
    // two columns a repayment leaves Null. The 70 received is stored as 70.00 and, with nothing
    // billed, as -70.00 owed.
    QCOMPARE(one(db,
                 u"select coalesce(yingshou, 'Null') || '|' || yishou || '|' || qiankuan || '|' || zhaiyao "
                 "|| '|' || shijian || '|' || coalesce(y1, 'Null') from xianjin where bianhao = '000002'"_s),
             u"Null|70.00|-70.00|客户还款|2023-05-02|Null"_s);
    // Booking also registers the number it used, exactly once.
    QCOMPARE(one(db, u"select count(*) from bianhao where bianhao = '000002'"_s), u"1"_s);

    const StatementSearch s = searchStatement(db, u"张三"_s);
    // Billed is 100 plus a Null that counts as zero, received is 30 + 70 = 100, and owed is 70 -
    // 70 = 0.
    QCOMPARE(s.totals.receivable, u"100.00"_s);
    QCOMPARE(s.totals.received, u"100.00"_s);
    QCOMPARE(s.totals.owed, u"0.00"_s);
    QCOMPARE(s.totals.discount, u"0.00"_s);
    // The sheet is three heading lines, an empty line, the captions, the rows, another empty line
    // and the totals. The 欠款小计 column repeats the row's own owed amount without decimals; it is no
    // running balance, which would end at 0 and not at -70.
    const QList<QStringList> expected = {
        {u"某某商行"_s},
        {u"地址"_s},
        {u"电话"_s},
        {},
        u"单据编号,客户名称,摘要,应收款,已收款,欠款,欠款小计,时间,收款人"_s.split(u','),
        {u"000001"_s, u"张三"_s, u"发货"_s, u"100.00"_s, u"30.00"_s, u"70.00"_s, u"70"_s, u"2023-05-01"_s,
         u"收银员"_s},
        {u"000002"_s, u"张三"_s, u"客户还款"_s, u"0.00"_s, u"70.00"_s, u"-70.00"_s, u"-70"_s, u"2023-05-02"_s,
         u"收银员"_s},
        {},
        {u"应收款合计：100.00元"_s},
        {u"已收款合计：100.00元"_s},
        {u"欠款合计：0.00元"_s},
    };
    QCOMPARE(s.sheet.lines(), expected);
    // Nothing is owed any more: a second repayment is refused.
    QCOMPARE(bookRepayment(db, repaymentOf(u"张三"_s, u"1"_s), QVariant()).refusal, u"金额不能大于欠款!"_s);
}

void tst_customeraccount::refusals_data()
{
    QTest::addColumn<QString>("owed");
    QTest::addColumn<Repayment>("repayment");
    QTest::addColumn<QString>("message");
    const QString empty = u"客户名称、摘要、金额、收款人 不能空白!"_s;
    Repayment r = repaymentOf(u"张三"_s, u"10"_s);
    r.payee.clear();
    QTest::newRow("no payee") << u"70"_s << r << empty;
    r = repaymentOf(QString(), u"10"_s);
    QTest::newRow("no customer") << u"70"_s << r << empty;
    QTest::newRow("no amount") << u"70"_s << repaymentOf(u"张三"_s, QString()) << empty;
    r = repaymentOf(u"张三"_s, u"10"_s);
    r.summary.clear();
    QTest::newRow("no summary") << u"70"_s << r << empty;
    // From here on the fields are filled, so the refusal depends on the amount and the debt alone.
    QTest::newRow("80 against 70") << u"70"_s << repaymentOf(u"张三"_s, u"80"_s) << u"金额不能大于欠款!"_s;
    QTest::newRow("0 against 70") << u"70"_s << repaymentOf(u"张三"_s, u"0"_s)
                                  << u"还款金额不能小于或等于 0 ！"_s;
    // Booked in two decimals, a tenth of a cent is nothing.
    QTest::newRow("0.004 against 70")
        << u"70"_s << repaymentOf(u"张三"_s, u"0.004"_s) << u"还款金额不能小于或等于 0 ！"_s;
    // Rounds to 70.01 and so exceeds the debt, while 70.004 rounds to 70.00 and is accepted in
    // repaymentsAreBookedInMoneyForm.
    QTest::newRow("70.006 against 70")
        << u"70"_s << repaymentOf(u"张三"_s, u"70.006"_s) << u"金额不能大于欠款!"_s;
    QTest::newRow("-5 against 70") << u"70"_s << repaymentOf(u"张三"_s, u"-5"_s)
                                   << u"还款金额不能小于或等于 0 ！"_s;
    QTest::newRow("5 against 0") << u"0"_s << repaymentOf(u"张三"_s, u"5"_s) << u"金额不能大于欠款!"_s;
    // An amount of 0 does not exceed a debt of 0, so the missing debt is reported, and it wins
    // over the complaint about a zero amount. In the row above, 5 exceeds 0 and the comparison
    // with the debt wins.
    QTest::newRow("0 against 0") << u"0"_s << repaymentOf(u"张三"_s, u"0"_s) << u"客户没有欠款!"_s;
    // The shop owes the customer 20 here, and since 5 is more than -20 the comparison with the
    // debt refuses it.
    QTest::newRow("a credit") << u"-20"_s << repaymentOf(u"张三"_s, u"5"_s) << u"金额不能大于欠款!"_s;
    // Amounts that are no number were booked by their leading digits.
    for (const QString &amount : {u"1.2.3"_s, u"20.0.5"_s, u"5-"_s, u"1E+1"_s, u" "_s, u"-"_s, u"."_s})
        QTest::addRow("no number %s", qPrintable(amount))
            << u"70"_s << repaymentOf(u"张三"_s, amount)
            << u"还款金额“%1”不是数字，请重新输入！"_s.arg(amount);
}

void tst_customeraccount::refusals()
{
    QFETCH(QString, owed);
    QFETCH(Repayment, repayment);
    QFETCH(QString, message);
    Connection db;
    db.Open();
    // The received amount is derived so that the row adds up: a debt of 70 gives 30, a credit of
    // -20 gives 120. toInt needs whole numbers in the owed column; other text would count as 0.
    ledger(db, {u"000001"_s, u"张三"_s, u"发货"_s, u"100"_s, QString::number(100 - owed.toInt()), owed,
                u"2023-05-01"_s});
    QCOMPARE(bookRepayment(db, repayment, QVariant()).refusal, message);
    // A refusal must leave no trace: the seeded row stays the only one in the ledger, and no
    // document number is used up.
    QCOMPARE(one(db, u"select count(*) from xianjin"_s), u"1"_s);
    QCOMPARE(one(db, u"select count(*) from bianhao"_s), u"0"_s);
}

void tst_customeraccount::repaymentIsCheckedAgainstTheCustomerInTheBox()
{
    Connection db;
    db.Open();
    // The two debts are chosen so that 50 fits into one and not into the other; a check against
    // the wrong customer would let it pass.
    ledger(db, {u"000001"_s, u"张三"_s, u"发货"_s, u"100"_s, u"30"_s, u"70"_s, u"2023-05-01"_s});
    ledger(db, {u"000002"_s, u"李四"_s, u"发货"_s, u"10"_s, u"0"_s, u"10"_s, u"2023-05-01"_s});
    db.Execute(u"insert into bianhao (bianhao) values ('000001'), ('000002')"_s);
    // The last search was 张三's (70 owed); the repayment is typed for 李四, who owes 10.
    QCOMPARE(bookRepayment(db, repaymentOf(u"李四"_s, u"50"_s), QVariant()).refusal, u"金额不能大于欠款!"_s);
    const RepaymentOutcome ok = bookRepayment(db, repaymentOf(u"李四"_s, u"10"_s), QVariant());
    QCOMPARE(ok.refusal, QString());
    QCOMPARE(one(db, u"select kehu from xianjin where bianhao = ?"_s, {ok.number}), u"李四"_s);
}

void tst_customeraccount::repaymentsAreBookedInMoneyForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("booked"); // yishou and qiankuan
    // The value is 1 however many digits are typed, and the booking must not carry the forty zeros
    // along.
    QTest::newRow("1. and forty zeros") << u"1."_s + QString(40, u'0') << u"1.00|-1.00"_s;
    QTest::newRow("a whole number") << u"70"_s << u"70.00|-70.00"_s;
    // Blanks around a number are accepted, whereas a lone blank is refused as no number.
    QTest::newRow("blanks around") << u" 12.5 "_s << u"12.50|-12.50"_s;
    QTest::newRow("a tenth of a cent over the debt") << u"70.004"_s << u"70.00|-70.00"_s;
}

// What the ledger books, its prints show: the repayment is written as the sale writes its
// amounts, whatever digits were typed.
void tst_customeraccount::repaymentsAreBookedInMoneyForm()
{
    QFETCH(QString, typed);
    QFETCH(QString, booked);
    Connection db;
    db.Open();
    ledger(db, {u"000001"_s, u"张三"_s, u"发货"_s, u"100"_s, u"30"_s, u"70"_s, u"2023-05-01"_s});
    const RepaymentOutcome out = bookRepayment(db, repaymentOf(u"张三"_s, typed), QVariant());
    QCOMPARE(out.refusal, QString());
    // The row is found by its summary, which the seeded sale does not share, so the test does not
    // depend on the number that was given out.
    QCOMPARE(one(db, u"select yishou || '|' || qiankuan from xianjin where zhaiyao = '客户还款'"_s), booked);
}

void tst_customeraccount::openItemsCompareAsNumbers()
{
    Connection db;
    db.Open();
    // 100 and 100.00 differ as texts but are equal as numbers, so this sale is closed.
    ledger(db, {u"000001"_s, u"张三"_s, u"发货"_s, u"100"_s, u"100.00"_s, u"0"_s, u"2023-05-01"_s});
    ledger(db, {u"000002"_s, u"张三"_s, u"退货"_s, u"-40"_s, u"-40"_s, u"0"_s, u"2023-05-03"_s});
    ledger(db, {u"000004"_s, u"张三"_s, u"退货"_s, u"-15"_s, u"0"_s, u"-15"_s, u"2023-05-02"_s});
    // Entered after 000004 on the same date, so the expected order can only come from sorting by
    // number within the date.
    ledger(db, {u"000003"_s, u"张三"_s, u"发货"_s, u"50"_s, u"20"_s, u"30"_s, u"2023-05-02"_s});
    ledger(db, {u"000005"_s, u"张三 "_s, u"发货"_s, u"9"_s, u"0"_s, u"9"_s, u"2023-05-02"_s});
    QStringList numbers;
    const RecordSource q = statementQuery(u"张三"_s);
    for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext())
        numbers << rs.Text(u"bianhao"_s);
    // Paid in full and the fully refunded return are no open items; by date, then number; the
    // name is matched exactly.
    QCOMPARE(numbers, (QStringList{u"000003"_s, u"000004"_s}));
    // 30 for the open sale less 15 for the open return; the 9 belongs to the name with the
    // trailing blank.
    QCOMPARE(statementTotals(db, u"张三"_s).owed, u"15.00"_s);
}

void tst_customeraccount::sheetWithoutOpenItems()
{
    Connection db;
    db.Open();
    const StatementSearch s = searchStatement(db, u"无名"_s);
    // Without open items the totals are empty texts, so the sheet shows no figure before 元. Items
    // that cancel out give 0.00 instead.
    QVERIFY(!s.totals.any);
    QCOMPARE(s.totals.owed, QString());
    const QList<QStringList> &lines = s.sheet.lines();
    // Three headings, an empty line, the captions, an empty line and three totals make nine. The
    // size is checked first because a failed comparison ends the test before at() could go out of
    // range.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.at(4).size(), 9);
    QCOMPARE(lines.mid(5),
             (QList<QStringList>{{}, {u"应收款合计：元"_s}, {u"已收款合计：元"_s}, {u"欠款合计：元"_s}}));
}

void tst_customeraccount::amountKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("taken");
    // The minus sign is let through while typing, although a negative amount is refused when it is
    // booked.
    for (char c : QByteArray("0123456789-."))
        QTest::newRow(QByteArray(1, c).constData()) << int(c) << true;
    // Enter and Backspace arrive as character codes 13 and 8 and have to pass the same check as
    // the digits.
    QTest::newRow("Enter") << 13 << true;
    QTest::newRow("Backspace") << 8 << true;
    QTest::newRow("/") << int('/') << false;
    QTest::newRow("a") << int('a') << false;
    QTest::newRow("blank") << int(' ') << false;
    QTest::newRow("+") << int('+') << false;
}

void tst_customeraccount::amountKeys()
{
    QFETCH(int, key);
    QFETCH(bool, taken);
    QCOMPARE(isRepaymentAmountKey(key), taken);
}

void tst_customeraccount::debtorsListTotalAndSheet()
{
    Connection db;
    db.Open();
    ledger(db, {u"1"_s, u"乙"_s, u"发货"_s, u"200"_s, u"0"_s, u"200"_s, u"2023-05-01"_s});
    ledger(db, {u"2"_s, u"甲"_s, u"发货"_s, u"500"_s, u"0"_s, u"500"_s, u"2023-05-01"_s});
    ledger(db, {u"3"_s, u"丙"_s, u"发货"_s, u"100"_s, u"100"_s, u"0"_s, u"2023-05-01"_s});
    ledger(db, {u"4"_s, u"丁"_s, u"退货"_s, u"-50"_s, u"0"_s, u"-50"_s, u"2023-05-01"_s});
    ledger(db, {u"5"_s, u"戊"_s, u"发货"_s, u"90"_s, u"0"_s, u"90"_s, u"2023-05-01"_s});
    // The debtor queries below read the table this fills, so it has to run after the ledger rows
    // are in.
    rebuildDebtTable(db);
    const auto names = [&db](const RecordSource &q) {
        QStringList out;
        for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext())
            out << rs.Text(u"客户"_s);
        return out;
    };
    // 500 before 90: as numbers, not as texts.
    QCOMPARE(names(debtorsList()), (QStringList{u"甲"_s, u"乙"_s, u"戊"_s}));
    // The printed list also holds the credit of 丁, sorted last by amount, but not 丙, who is
    // settled.
    QCOMPARE(names(debtorsPrinted()), (QStringList{u"甲"_s, u"乙"_s, u"戊"_s, u"丁"_s}));
    // 200 + 500 + 90 - 50 = 740: the credit lowers the total although the list on screen leaves it
    // out.
    QCOMPARE(debtorsTotal(db), u"欠款合计：740.00元"_s);
    const QList<QStringList> lines = debtorsSheet(db).lines();
    QCOMPARE(lines.mid(4), (QList<QStringList>{{u"客户"_s, u"应收款"_s, u"已收款"_s, u"欠款"_s},
                                               {u"甲"_s, u"500.00"_s, u"0.00"_s, u"500.00"_s},
                                               {u"乙"_s, u"200.00"_s, u"0.00"_s, u"200.00"_s},
                                               {u"戊"_s, u"90.00"_s, u"0.00"_s, u"90.00"_s}}));

    db.Execute(u"delete from xianjin"_s);
    rebuildDebtTable(db);
    QCOMPARE(debtorsTotal(db), u"欠款合计：0.00元"_s);
    // With no debtor the sheet ends after its four leading lines, without even the captions, while
    // the total still reads 0.00.
    QCOMPARE(debtorsSheet(db).lines().size(), 4);
}

// No window is shown, so a main without a GUI application is enough. The moc include after it is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_customeraccount)
#include "tst_customeraccount.moc"
