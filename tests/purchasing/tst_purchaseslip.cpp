/*
 * Runs the staging of purchase, return and order lines against a real database and compares what
 * was stored. A Fixture opens the connection and fills the catalogue table pinming; stageSlipLine
 * then checks an entry, settles its product code and writes a row to songhuodantmp, while the
 * StagedLines object keeps the ids of this slip's rows. That table is shared with other windows,
 * so the tests also plant a foreign row and expect it to be neither counted nor deleted. Slip
 * numbers, product codes and the rule for edited grid lines are tested by calling their functions
 * directly.
 */
#include "common/lineprice.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "purchasing/purchaseslip.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// A product of the catalogue: code, name and stock.
struct Product
{
    QString code, name, stock;
};

// Members are built in the order declared and destroyed in reverse, so the test folder exists
// before the connection opens and outlives it. Keep folder ahead of db.
struct Fixture
{
    test::TestProgramFolder folder;
    Connection db;
    StagedLines slip;

    explicit Fixture(const QList<Product> &products = {})
    {
        // The connection must be open before the inserts. Each product gets cost 5 and a stored
        // value of 0, yet the expected stock values below come from stock times cost: 1000000000
        // pieces count as 5000000000.
        db.Open();
        for (const Product &p : products)
            db.Execute(u"insert into pinming (bianma, pinming, danwei, shuliang, jinhuojia, jine) "
                       "values (?, ?, '个', ?, '5', '0')"_s,
                       {p.code, p.name, p.stock});
    }

    // Fills the entry by position, so the order here must follow the members of PurchaseEntry; the
    // first one, the code, stays empty. The amount 25.00 fits only the default 2 at 12.5 and is
    // not recalculated for another quantity, so tests that depend on it set it themselves.
    static PurchaseEntry entry(const QString &name, const QString &quantity = u"2"_s,
                               const QString &prefix = u"1001"_s)
    {
        return {QString(),  name,          u"个"_s,         quantity, u"12.5"_s,
                u"25.00"_s, u"永兴五金"_s, u"2026-12-15"_s, prefix};
    }

    // With newSlip true the lines staged so far through this slip are discarded first, so only the
    // first line of a slip may pass true.
    StagingOutcome stage(SlipLine kind, const PurchaseEntry &e, bool newSlip = false)
    {
        return stageSlipLine(db, kind, e, slip, newSlip);
    }

    // Reads one column of this slip's rows alone, joined by "|", so a single comparison covers
    // values, row count and order. Rows of other windows don't show up here.
    QString column(const QString &name)
    {
        QStringList out;
        const RecordSource rows = slip.rows();
        for (Recordset rs = db.Query(rows.sql, rows.params); !rs.Eof(); rs.MoveNext())
            out << rs.Text(name);
        return out.join(u'|');
    }

    // Inserts past the slip object, so the row's id is unknown to it, as with a line from another
    // window. last_insert_rowid belongs to the connection, so it has to be asked on the same db,
    // straight after the insert.
    qint64 foreignLine()
    {
        db.Execute(u"insert into songhuodantmp (kehu, bianma, pinming, shuliang, jine) "
                   "values ('张三', '10010077', '毛巾', '1', '10.00')"_s);
        return db.Query(u"select last_insert_rowid() as id"_s).Text(u"id"_s).toLongLong();
    }
};

} // namespace

// Qt Test runs each test slot once per row of its _data partner, if it has one. Tests that need
// the database build their own Fixture, so no staged line passes from one case to the next.
class tst_purchaseslip : public QObject
{
    Q_OBJECT

private slots:
    void slipNumber_data();
    void slipNumber();
    void productCode_data();
    void productCode();
    void newProductsOfOneSlipGetConsecutiveCodes();
    void oneNewNameTwiceGetsOneCode();
    void checks_data();
    void checks();
    void largeFiguresAreRefusedBeforeStaging_data();
    void largeFiguresAreRefusedBeforeStaging();
    void stagedColumnsPerKind();
    void returnAgainstStock_data();
    void returnAgainstStock();
    void aNewSlipDiscardsOnlyTheLastSlip();
    void gridRule_data();
    void gridRule();
};

// The next number is the highest one in the ledger plus one, padded with zeros to six digits. With
// 000041 and 000007 present, 41 + 1 gives 000042, whatever the order of the rows.
void tst_purchaseslip::slipNumber_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty ledger") << QStringList{} << u"000001"_s;
    QTest::newRow("after 000041") << QStringList{u"000041"_s, u"000007"_s} << u"000042"_s;
    // Six digits are a minimum width, not a limit: the number grows to seven instead of wrapping
    // round or being cut.
    QTest::newRow("after 999999") << QStringList{u"999999"_s} << u"1000000"_s;
    // By text "999999" sorts after "1000000".
    QTest::newRow("seven digits read as a number") << QStringList{u"999999"_s, u"1000000"_s} << u"1000001"_s;
    // Text that is no number counts as 0, so the slip gets 0 + 1, the same as with an empty
    // ledger.
    QTest::newRow("no number counts 0") << QStringList{u"abc"_s} << u"000001"_s;
    QTest::newRow("Null and words beside a number")
        << QStringList{QString(), u"abc"_s, u"000008"_s} << u"000009"_s;
}

void tst_purchaseslip::slipNumber()
{
    QFETCH(QStringList, numbers);
    QFETCH(QString, next);
    Fixture f;
    // A null QString is bound as an empty QVariant, so the row holds a database Null and not an
    // empty text.
    for (const QString &b : numbers)
        f.db.Execute(u"insert into jinhuo (b) values (?)"_s, {b.isNull() ? QVariant() : QVariant(b)});
    QCOMPARE(PurchaseSlipNumber(f.db), next);
}

// A name that already has a code keeps it. Otherwise the code is the four-digit prefix plus a
// four-digit serial, one above the highest serial under that prefix in the catalogue and the
// slip's own lines together.
void tst_purchaseslip::productCode_data()
{
    QTest::addColumn<QStringList>("catalogue"); // code:name
    QTest::addColumn<QStringList>("staged");    // code:name, the slip's lines
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("none under 1001") << QStringList{u"20010001:锤子"_s} << QStringList{} << u"1001"_s
                                     << u"新品"_s << u"10010001"_s;
    QTest::newRow("catalogue 0007") << QStringList{u"10010007:锤子"_s} << QStringList{} << u"1001"_s
                                    << u"新品"_s << u"10010008"_s;
    // The staged line's lower serial must not pull the result down: the higher of 9 and 3 counts,
    // so the new serial is 0010.
    QTest::newRow("catalogue 0009, staged 0003")
        << QStringList{u"10010009:锤子"_s, u"10010003:钳子"_s} << QStringList{u"10010003:钳子"_s} << u"1001"_s
        << u"新品"_s << u"10010010"_s;
    // Here the slip is ahead of the catalogue: the higher of 9 and 11 gives serial 0012.
    QTest::newRow("staged above the catalogue")
        << QStringList{u"10010009:锤子"_s} << QStringList{u"10010011:新品甲"_s} << u"1001"_s << u"新品乙"_s
        << u"10010012"_s;
    QTest::newRow("a known name keeps its code under another prefix")
        << QStringList{u"20010005:锤子"_s} << QStringList{} << u"1001"_s << u"锤子"_s << u"20010005"_s;
    // The name is compared without its outer blanks; otherwise one product would end up with two
    // codes.
    QTest::newRow("also with a trailing blank")
        << QStringList{u"20010005:锤子"_s} << QStringList{} << u"1001"_s << u"锤子 "_s << u"20010005"_s;
    QTest::newRow("a known short number gets eight digits")
        << QStringList{u"1234:锤子"_s} << QStringList{} << u"1001"_s << u"锤子"_s << u"00001234"_s;
    // An empty code doesn't count as a code, so the known name is treated like a new one and
    // starts at serial 0001.
    QTest::newRow("a known name without code gets one")
        << QStringList{u":锤子"_s} << QStringList{} << u"1001"_s << u"锤子"_s << u"10010001"_s;
    // Codes have to stay text: worked out as a number, 01010001 would lose its leading zero.
    QTest::newRow("0101 keeps its zero")
        << QStringList{} << QStringList{} << u"0101"_s << u"新品"_s << u"01010001"_s;
    QTest::newRow("prefix with blanks around")
        << QStringList{} << QStringList{} << u" 0101 "_s << u"新品"_s << u"01010001"_s;
    // Four digits leave no serial after 9999, so the result is empty instead of a nine-digit code.
    QTest::newRow("serial 9999 taken")
        << QStringList{u"10019999:锤子"_s} << QStringList{} << u"1001"_s << u"新品"_s << QString();
    // The search by name comes before the search for a free serial, so a full prefix doesn't
    // hinder known products.
    QTest::newRow("serial 9999 taken, a known name still keeps its code")
        << QStringList{u"10019999:锤子"_s} << QStringList{} << u"1001"_s << u"锤子"_s << u"10019999"_s;
}

void tst_purchaseslip::productCode()
{
    QFETCH(QStringList, catalogue);
    QFETCH(QStringList, staged);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, code);
    Fixture f;
    // Splits at the first colon only. Rows such as ":锤子" give an empty code, and a name could
    // itself contain a colon.
    for (const QString &row : catalogue)
        f.db.Execute(u"insert into pinming (bianma, pinming) values (?, ?)"_s,
                     {row.section(u':', 0, 0), row.section(u':', 1)});
    // Only the ids collected here are passed on as the slip's lines. The foreign row planted below
    // sits under prefix 1001 as well; if it were counted, the first row's answer would be 10010078
    // instead of 10010001.
    QList<qint64> ids;
    for (const QString &row : staged) {
        f.db.Execute(u"insert into songhuodantmp (bianma, pinming) values (?, ?)"_s,
                     {row.section(u':', 0, 0), row.section(u':', 1)});
        ids << f.db.Query(u"select last_insert_rowid() as id"_s).Text(u"id"_s).toLongLong();
    }
    f.foreignLine(); // another window's 10010077 counts for nothing
    QCOMPARE(ProductCode(f.db, prefix, name, ids), code);
}

// The catalogue ends at serial 7, so the first new name gets 8. The second gets 9 because the line
// just staged is counted too, and the known name in between falls back to its own code 7.
void tst_purchaseslip::newProductsOfOneSlipGetConsecutiveCodes()
{
    Fixture f({{u"10010007"_s, u"锤子"_s, u"10"_s}});
    QCOMPARE(f.stage(SlipLine::Purchase, Fixture::entry(u"新品甲"_s), true).code, u"10010008"_s);
    QCOMPARE(f.stage(SlipLine::Purchase, Fixture::entry(u"新品乙"_s)).code, u"10010009"_s);
    QCOMPARE(f.stage(SlipLine::Purchase, Fixture::entry(u"锤子"_s)).code, u"10010007"_s);
    QCOMPARE(f.column(u"bianma"_s), u"10010008|10010009|10010007"_s);
}

// The second entry differs only by a trailing blank and shares the first one's code. The third
// contains the first name as a part, yet gets a new code: names match as a whole, not by
// substring.
void tst_purchaseslip::oneNewNameTwiceGetsOneCode()
{
    Fixture f;
    QCOMPARE(f.stage(SlipLine::Purchase, Fixture::entry(u"新品"_s), true).code, u"10010001"_s);
    QCOMPARE(f.stage(SlipLine::Purchase, Fixture::entry(u"新品 "_s)).code, u"10010001"_s);
    QCOMPARE(f.stage(SlipLine::Purchase, Fixture::entry(u"另一新品"_s)).code, u"10010002"_s);
    // Names are staged as typed; the commit trims them.
    QCOMPARE(f.column(u"pinming"_s), u"新品|新品 |另一新品"_s);
}

// Each row changes one field of an entry that would otherwise be staged, so the expected result
// can come from that field alone. Kinds and results travel as int and are converted back in
// checks().
void tst_purchaseslip::checks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("result");
    const int purchase = int(SlipLine::Purchase), giveBack = int(SlipLine::Return),
              order = int(SlipLine::Order);
    // Only an empty text is a missing field; a single blank passes this check.
    QTest::newRow("purchase: a blank unit passes")
        << purchase << u"unit"_s << u" "_s << int(StagingOutcome::Staged);
    QTest::newRow("purchase: a blank supplier passes")
        << purchase << u"supplier"_s << u" "_s << int(StagingOutcome::Staged);
    QTest::newRow("purchase: no name")
        << purchase << u"name"_s << QString() << int(StagingOutcome::EmptyField);
    QTest::newRow("purchase: no supplier")
        << purchase << u"supplier"_s << QString() << int(StagingOutcome::EmptyField);
    // The supplier is required for purchases only; returns and orders may leave it empty.
    QTest::newRow("return: no supplier is allowed")
        << giveBack << u"supplier"_s << QString() << int(StagingOutcome::Staged);
    QTest::newRow("order: no supplier is allowed")
        << order << u"supplier"_s << QString() << int(StagingOutcome::Staged);
    QTest::newRow("order: no amount") << order << u"amount"_s << QString() << int(StagingOutcome::EmptyField);
    QTest::newRow("purchase: three-digit prefix")
        << purchase << u"prefix"_s << u"100"_s << int(StagingOutcome::NoCategory);
    // Outer blanks are removed before the digits are counted: " 100 " has five characters but is
    // still one digit short of a category.
    QTest::newRow("purchase: three digits and blanks")
        << purchase << u"prefix"_s << u" 100 "_s << int(StagingOutcome::NoCategory);
    QTest::newRow("return: the prefix is not asked")
        << giveBack << u"prefix"_s << QString() << int(StagingOutcome::Staged);
    QTest::newRow("purchase: pasted 1.2.3")
        << purchase << u"quantity"_s << u"1.2.3"_s << int(StagingOutcome::NotANumber);
    QTest::newRow("return: pasted price 1.2.3")
        << giveBack << u"price"_s << u"1.2.3"_s << int(StagingOutcome::NotANumber);
    QTest::newRow("order: a point alone")
        << order << u"quantity"_s << u"."_s << int(StagingOutcome::NotANumber);
    // The blank passes the check for empty fields and is stopped by the number check after it,
    // hence NotANumber and not EmptyField.
    QTest::newRow("purchase: a blank quantity")
        << purchase << u"quantity"_s << u" "_s << int(StagingOutcome::NotANumber);
    QTest::newRow("purchase: .5 is a number")
        << purchase << u"quantity"_s << u".5"_s << int(StagingOutcome::Staged);
    QTest::newRow("return: unknown name")
        << giveBack << u"name"_s << u"没有的商品"_s << int(StagingOutcome::NotInCatalogue);
    // The catalogue holds "锤子" exactly; the return looks it up as typed.
    QTest::newRow("return: name with a blank")
        << giveBack << u"name"_s << u"锤子 "_s << int(StagingOutcome::NotInCatalogue);
}

void tst_purchaseslip::checks()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, result);
    // The product is in the catalogue and its stock of 10 covers the entry's quantity of 2, so a
    // return is not refused for either reason unless the row changes the name.
    Fixture f({{u"10010003"_s, u"锤子"_s, u"10"_s}});
    PurchaseEntry e = Fixture::entry(u"锤子"_s);
    // Pointers and names are paired by position, so both lists must keep the same order. A field
    // named in a data row has to appear in both, since indexOf gives -1 for an unknown one.
    QString *const fields[] = {&e.name, &e.unit, &e.quantity, &e.price, &e.amount, &e.supplier, &e.prefix};
    const QStringList names = {u"name"_s,   u"unit"_s,     u"quantity"_s, u"price"_s,
                               u"amount"_s, u"supplier"_s, u"prefix"_s};
    *fields[names.indexOf(field)] = value;
    const StagingOutcome out = f.stage(SlipLine(kind), e, true);
    QCOMPARE(int(out.result), result);
    const bool staged = result == int(StagingOutcome::Staged);
    // A refusal must leave no trace: no id in the outcome, none in the slip and no row in the
    // table. No foreign row is planted here, so the plain count is exact.
    QCOMPARE(out.id != 0, staged);
    QCOMPARE(f.slip.ids().size(), staged ? 1 : 0);
    QCOMPARE(f.db.Query(u"select count(*) as n from songhuodantmp"_s).Text(u"n"_s), staged ? u"1"_s : u"0"_s);
}

// The limits are 9999999999.99 for a line's amount and for the product's resulting stock and stock
// value, and eight characters for quantity and price. Most rows break just one limit, so the
// message shows which check answered.
void tst_purchaseslip::largeFiguresAreRefusedBeforeStaging_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stock");   // of 锤子, cost 5
    QTest::addColumn<QString>("earlier"); // a purchase line of it staged before, price 1; "" for none
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message"); // "" when staged
    const int purchase = int(SlipLine::Purchase), giveBack = int(SlipLine::Return);
    const QString line =
        u"这一行的金额 10000000000.00 太大：一行的金额最多 9999999999.99 元，请检查数量和单价。"_s;
    // The figure in the message is the stock as it would be after the line, not the stock now or
    // the quantity entered.
    const auto stock = [](const QString &figure) {
        return u"进了这一行，“锤子”的库存数量就是 %1，太大了：库存最多 9999999999.99，请检查数量。"_s.arg(
            figure);
    };
    const auto value = [](const QString &figure) {
        return u"进了这一行，“锤子”的库存金额就是 %1 元，太大了：最多 9999999999.99 元，请检查数量和单价。"_s
            .arg(figure);
    };
    // No purchase document spells its total in capitals: a million is an ordinary purchase.
    QTest::newRow("purchase: a line of 1000000.00")
        << purchase << u"10"_s << QString() << u"80000"_s << u"12.5"_s << QString();
    QTest::newRow("purchase: a product worth millions takes more")
        << purchase << u"250000"_s << QString() << u"250"_s << u"5000"_s << QString();
    QTest::newRow("return: a line of 1000000.00")
        << giveBack << u"100000"_s << QString() << u"80000"_s << u"12.5"_s << QString();
    // 80000000 times 125 is 10000000000.00. The quantity has exactly eight characters and passes
    // the length check, so it is the amount that refuses the line.
    QTest::newRow("purchase: a line of 10000000000.00")
        << purchase << u"10"_s << QString() << u"80000000"_s << u"125"_s << line;
    // A quantity prints as typed: no longer than the prints' quantity columns hold.
    const auto tooLong = [](const QString &quantity) {
        return u"数量 %1 太长：数量最多 8 位（小数点也算一位），单据上才印得下，请检查数量。"_s.arg(quantity);
    };
    QTest::newRow("purchase: twenty digits at no price")
        << purchase << u"10"_s << QString() << u"99999999999999999990"_s << u"0"_s
        << tooLong(u"99999999999999999990"_s);
    QTest::newRow("purchase: eight digits at no price")
        << purchase << u"10"_s << QString() << u"99999999"_s << u"0"_s << QString();
    // The decimal point counts as a character: 9999999.9 has eight digits but nine characters.
    QTest::newRow("purchase: nine characters with the point")
        << purchase << u"10"_s << QString() << u"9999999.9"_s << u"0"_s << tooLong(u"9999999.9"_s);
    QTest::newRow("return: nine digits")
        << giveBack << u"1000000000"_s << QString() << u"100000000"_s << u"1"_s << tooLong(u"100000000"_s);
    // 9999999990 + 10 passes the limit for stock. At a cost near 5 the value would be too large as
    // well, so this row also fixes that the stock is reported before the value.
    QTest::newRow("purchase: a stock of 10000000000")
        << purchase << u"9999999990"_s << QString() << u"10"_s << u"0.5"_s << stock(u"10000000000"_s);
    // The old stock is worth 5000000000 and the line adds as much again. Spread over 1010000000
    // pieces that is about 9.90099 each, rounded to 9.901; times the pieces, it gives the
    // 10000010000 of the message, a little above the plain sum.
    QTest::newRow("purchase: a value of 10000000000")
        << purchase << u"1000000000"_s << QString() << u"10000000"_s << u"500"_s << value(u"10000010000"_s);
    // 100 times 99999999 is 9999999900.00, just below the limit, and with no old stock the value
    // is the same.
    QTest::newRow("purchase: a line and a value of 9999999900.00")
        << purchase << u"0"_s << QString() << u"100"_s << u"99999999"_s << QString();
    QTest::newRow("purchase: a price of nine digits")
        << purchase << u"0"_s << QString() << u"1"_s << u"100000000"_s
        << u"单价 100000000 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。"_s;
    // The first line leaves 100000009 pieces at a cost of about 1. The second brings them to
    // 200000008 at an average of 50.5, worth 10100000404. Without the earlier line the value would
    // stay near 9999999950 and pass.
    QTest::newRow("purchase: with the slip's earlier line")
        << purchase << u"10"_s << u"99999999"_s << u"99999999"_s << u"100"_s << value(u"10100000404"_s);
    // The stock of 100000000 covers the quantity, so the return can't be refused as short before
    // its amount is judged.
    QTest::newRow("return: a line of 10000000000.00")
        << giveBack << u"100000000"_s << QString() << u"80000000"_s << u"125"_s << line;
}

void tst_purchaseslip::largeFiguresAreRefusedBeforeStaging()
{
    QFETCH(int, kind);
    QFETCH(QString, stock);
    QFETCH(QString, earlier);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, message);
    Fixture f({{u"10010003"_s, u"锤子"_s, stock}});
    // The earlier line opens the slip, so the tested line below passes newSlip as false; with true
    // it would discard this one and the combined value would never arise.
    if (!earlier.isEmpty()) {
        PurchaseEntry e = Fixture::entry(u"锤子"_s, earlier);
        e.price = u"1"_s;
        e.amount = LineAmount(e.price, e.quantity);
        QCOMPARE(int(f.stage(SlipLine::Purchase, e, true).result), int(StagingOutcome::Staged));
    }
    PurchaseEntry e = Fixture::entry(u"锤子"_s, quantity);
    e.price = price;
    // The entry's fixed 25.00 would hide a large line, so the amount is worked out from this row's
    // price and quantity.
    e.amount = LineAmount(price, quantity);
    const StagingOutcome out = f.stage(SlipLine(kind), e, earlier.isEmpty());
    QCOMPARE(out.refusal, message);
    QCOMPARE(int(out.result), int(message.isEmpty() ? StagingOutcome::Staged : StagingOutcome::TooLarge));
    const int staged = (earlier.isEmpty() ? 0 : 1) + (message.isEmpty() ? 1 : 0);
    QCOMPARE(f.db.Query(u"select count(*) as n from songhuodantmp"_s).Text(u"n"_s), QString::number(staged));
    // Staging only weighs the resulting stock; the catalogue's own figure stays as it was, whether
    // the line is accepted or refused.
    QCOMPARE(f.db.Query(u"select shuliang from pinming"_s).Text(u"shuliang"_s), stock);
}

void tst_purchaseslip::stagedColumnsPerKind()
{
    // One name is contained in the other, so a lookup by part of the name could return the wrong
    // code.
    Fixture f({{u"10010003"_s, u"锤子"_s, u"10"_s}, {u"10010004"_s, u"锤子柄"_s, u"10"_s}});
    PurchaseEntry e = Fixture::entry(u"锤子"_s, u"5"_s);
    // The typed code survives only in the order; purchase and return replace it with the
    // catalogue's code.
    e.code = u"手填"_s;
    // 5 at 12.5 would be 62.50. The different amount shows that staging stores the amount it is
    // given, and a return only turns the sign of quantity and amount, never of the price.
    e.amount = u"60.00"_s;
    f.stage(SlipLine::Purchase, e, true);
    // A return of a name that is part of other names carries that product's own code.
    f.stage(SlipLine::Return, e);
    f.stage(SlipLine::Order, e);
    QCOMPARE(f.column(u"bianma"_s), u"10010003|10010003|手填"_s);
    QCOMPARE(f.column(u"shuliang"_s), u"5|-5|5"_s);
    QCOMPARE(f.column(u"danjia"_s), u"12.5|12.5|12.5"_s);
    QCOMPARE(f.column(u"jine"_s), u"60.00|-60.00|60.00"_s);
    QCOMPARE(f.column(u"beizhu"_s), u"永兴五金|退货给： 永兴五金|永兴五金"_s);
    QCOMPARE(f.column(u"shijian"_s), u"2026-12-15|2026-12-15|2026-12-15"_s);
    QCOMPARE(f.column(u"danwei"_s), u"个|个|个"_s);
}

// A return is checked together with the slip's earlier returns of the product: after 6, another 6
// makes 12 and exceeds 10, while 6 and 4 use up the stock exactly and are allowed.
void tst_purchaseslip::returnAgainstStock_data()
{
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QList<int>>("results");
    const int ok = StagingOutcome::Staged, short_ = StagingOutcome::StockShort;
    QTest::newRow("all of the stock") << QStringList{u"10"_s} << QList<int>{ok};
    QTest::newRow("more than the stock") << QStringList{u"10.5"_s} << QList<int>{short_};
    QTest::newRow("6 and 6 of 10") << QStringList{u"6"_s, u"6"_s} << QList<int>{ok, short_};
    QTest::newRow("6 and 4 of 10") << QStringList{u"6"_s, u"4"_s} << QList<int>{ok, ok};
}

void tst_purchaseslip::returnAgainstStock()
{
    QFETCH(QStringList, quantities);
    QFETCH(QList<int>, results);
    Fixture f({{u"10010003"_s, u"锤子"_s, u"10"_s}});
    // A purchase of the product in the same slip is no return.
    f.stage(SlipLine::Purchase, Fixture::entry(u"锤子"_s, u"3"_s), true);
    // The returns build on each other, so their order matters. If the purchase of 3 counted as
    // stock, 13 would be available and both 10.5 and 6 + 6 would pass; the expected refusals rule
    // that out.
    for (qsizetype i = 0; i < quantities.size(); ++i)
        QCOMPARE(int(f.stage(SlipLine::Return, Fixture::entry(u"锤子"_s, quantities.at(i))).result),
                 results.at(i));
}

void tst_purchaseslip::aNewSlipDiscardsOnlyTheLastSlip()
{
    Fixture f({{u"10010003"_s, u"锤子"_s, u"10"_s}});
    f.stage(SlipLine::Return, Fixture::entry(u"锤子"_s, u"8"_s), true);
    const qint64 foreign = f.foreignLine();
    // The committed slip returned 8; a new slip's return is checked against the stock alone.
    const StagingOutcome next = f.stage(SlipLine::Return, Fixture::entry(u"锤子"_s, u"9"_s), true);
    // 8 and 9 together would exceed the stock of 10, so this succeeds only if the first slip's
    // line was discarded before the check.
    QCOMPARE(int(next.result), int(StagingOutcome::Staged));
    QCOMPARE(f.slip.ids(), QList<qint64>{next.id});
    QCOMPARE(f.db.Query(u"select group_concat(id) as v from songhuodantmp"_s).Text(u"v"_s),
             u"%1,%2"_s.arg(foreign).arg(next.id));
    // A refused first line of a new slip has discarded the last one all the same.
    QCOMPARE(int(f.stage(SlipLine::Return, Fixture::entry(u"不在库中"_s), true).result),
             int(StagingOutcome::NotInCatalogue));
    // The slip is empty after the refusal, and the one row left in the table is the foreign one.
    QVERIFY(f.slip.ids().isEmpty());
    QCOMPARE(f.db.Query(u"select count(*) as v from songhuodantmp"_s).Text(u"v"_s), u"1"_s);
}

// In a return entry a positive quantity turns negative; the amount is then quantity times price
// with two decimals, so 3 at 2.5 becomes -3 and -7.50.
void tst_purchaseslip::gridRule_data()
{
    QTest::addColumn<bool>("returnEntry");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantityAfter");
    QTest::addColumn<QString>("amount");
    QTest::newRow("return entry: 3 becomes -3") << true << u"3"_s << u"2.5"_s << u"-3"_s << u"-7.50"_s;
    QTest::newRow("return entry: 2.5 becomes -2.5") << true << u"2.5"_s << u"4"_s << u"-2.5"_s << u"-10.00"_s;
    // A negative quantity isn't turned again, so editing the same line repeatedly leaves its sign
    // alone.
    QTest::newRow("return entry: -3 stays") << true << u"-3"_s << u"2.5"_s << u"-3"_s << u"-7.50"_s;
    QTest::newRow("return entry: 0 stays") << true << u"0"_s << u"2.5"_s << u"0"_s << u"0.00"_s;
    QTest::newRow("purchase entry: -3 stays") << false << u"-3"_s << u"2.5"_s << u"-3"_s << u"-7.50"_s;
    QTest::newRow("purchase entry: 3 stays") << false << u"3"_s << u"12.5"_s << u"3"_s << u"37.50"_s;
    // Text that is no number stays in the cell as typed and counts as 0 in the amount.
    QTest::newRow("words count 0") << false << u"三"_s << u"12.5"_s << u"三"_s << u"0.00"_s;
}

void tst_purchaseslip::gridRule()
{
    QFETCH(bool, returnEntry);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, quantityAfter);
    QFETCH(QString, amount);
    const EditedSlipLine line = editedSlipLine(returnEntry, quantity, price);
    QCOMPARE(line.quantity, quantityAfter);
    QCOMPARE(line.amount, amount);
}

// No widgets are used, so a main without a GUI application is enough. The .moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_purchaseslip)
#include "tst_purchaseslip.moc"
