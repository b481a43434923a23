/*
 * Checks the functions behind the stock print and export without any window: which catalogue rows
 * each mode selects and in which order, how a supplier's valuation is staged in songhuodantmp, and
 * how rows turn into a sheet, a picture list and a total. The query tests need the program folder
 * to exist before opened() is called and then fill the catalogue. The others work on hand-made
 * rows, so they fix the formatting and summing rules apart from the queries.
 */
#include "common/module1.h"
#include "inventory/stockoutput.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

// Code, name, stock, unit, cost, value; entered out of code order.
void addCatalogue()
{
    // The entries are chosen to tell rules apart: 毛巾 occurs twice with the higher code first, so
    // table order differs from code order; 03010001 stands against the codes of 30; and the stock
    // ' 4' has a leading blank that must come through unchanged.
    opened().Execute(u"insert into pinming (bianma, pinming, shuliang, danwei, jinhuojia, jine) values "
                     "('31010001', '水壶', '2', '个', '20', '40'), "
                     "('30010002', '锅', ' 4', '口', '12.5', '50'), "
                     "('30010001', '勺', '10', '把', '1', '10'), "
                     "('03010001', '碗', '5', '个', '2', '10'), "
                     "('10030001', '螺丝M6', '100', '个', '0.5', '50'), "
                     "('10040001', '钉', '3', '盒', '2', '6'), "
                     "('20010002', '毛巾', '1', '条', '3', '3'), "
                     "('20010001', '毛巾', '20', '条', '3', '60')"_s);
}

QString codes(const QList<StockListRow> &rows)
{
    QStringList out;
    for (const StockListRow &row : rows)
        out << row.code;
    return out.join(u'|');
}

// Only code, name and amount vary. The amount isn't worked out from stock 1 and cost 2, so a total
// over such rows can come only from the amounts given.
StockListRow row(const QString &code, const QString &name, const QString &amount)
{
    return {code, name, u"1"_s, u"个"_s, u"2"_s, amount};
}

} // namespace

class tst_stockoutput : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfEachMode_data();
    void rowsOfEachMode();
    void supplierRowsAreTheValuationStaged();
    void sheet();
    void pictures();
    void printTotal_data();
    void printTotal();
};

void tst_stockoutput::rowsOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text9");
    QTest::addColumn<QString>("levelTwo");
    QTest::addColumn<QString>("codes");
    QTest::newRow("3: all by code")
        << 3 << QString() << QString() << QString()
        << u"03010001|10030001|10040001|20010001|20010002|30010001|30010002|31010001"_s;
    QTest::newRow("5 with 3: codes of 30, not 03")
        << 5 << QString() << u"3"_s << QString() << u"30010001|30010002"_s;
    QTest::newRow("5 with 31") << 5 << QString() << u"31"_s << QString() << u"31010001"_s;
    // An empty code list means that the query ran and found nothing, which differs from a mode
    // that has no query.
    QTest::newRow("5 with nothing") << 5 << QString() << QString() << QString() << QString();
    // The first-level code 10 and the 03 in front of the "、" join to the prefix 1003, which takes
    // in 10030001 but not 10040001.
    QTest::newRow("8 with 10 and 03") << 8 << QString() << u"10"_s << u"03、螺丝类"_s << u"10030001"_s;
    QTest::newRow("4: one name, table order")
        << 4 << u"毛巾"_s << QString() << QString() << u"20010002|20010001"_s;
    // The name has to match in full: 毛 doesn't find 毛巾.
    QTest::newRow("4 without a match") << 4 << u"毛"_s << QString() << QString() << QString();
    QTest::newRow("6") << 6 << u"10040001"_s << QString() << QString() << u"10040001"_s;
}

void tst_stockoutput::rowsOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, text1);
    QFETCH(QString, text9);
    QFETCH(QString, levelTwo);
    QFETCH(QString, codes);
    test::TestProgramFolder folder;
    addCatalogue();
    Connection db = opened();
    // A null staging argument will do here because the supplier mode, 7, isn't among the data
    // rows.
    const std::optional<QList<StockListRow>> rows =
        stockModeRows(db, mode, {text1, text9, levelTwo, {}}, nullptr);
    // Stops the test before an empty optional would be dereferenced.
    QVERIFY(rows);
    // The local variable codes hides the helper of that name, hence the "::".
    QCOMPARE(::codes(*rows), codes);
    if (mode == 3) {
        // Index 6 is the seventh row in code order, 30010002, whose stock keeps its blank.
        const StockListRow &pot = rows->at(6);
        QCOMPARE((QStringList{pot.code, pot.name, pot.stock, pot.unit, pot.cost, pot.amount}),
                 (QStringList{u"30010002"_s, u"锅"_s, u" 4"_s, u"口"_s, u"12.5"_s, u"50"_s}));
    }
    // The modes without a query give none.
    for (int other : {0, 11, 12, 21, 22})
        QVERIFY(!stockModeRows(db, other, {}, nullptr));
}

void tst_stockoutput::supplierRowsAreTheValuationStaged()
{
    test::TestProgramFolder folder;
    addCatalogue();
    Connection db = opened();
    // 永兴 sold 锅 and 勺, so those two are listed and 钉 isn't. For 勺 the later price of 宏达, 1.2 in
    // May, beats 永兴's own 0.9 from March.
    db.Execute(u"insert into jinhuo (pinming, danjia, beizhu, shijian) values "
               "('锅', '12.500', '永兴', '2026-03-01'), ('勺', '0.9', '永兴', '2026-03-02'), "
               "('勺', '1.2', '宏达', '2026-05-01'), ('钉', '2', '宏达', '2026-05-01')"_s);
    // A line that belongs to somebody else in the staging table; the count of 2 further down shows
    // that staging removes it.
    db.Execute(u"insert into songhuodantmp (pinming, shuliang) values ('另一个窗口', '1')"_s);
    // Receives the ids of the staged rows, by which the test finds them again.
    StagedLines staged;
    const std::optional<QList<StockListRow>> rows = stockModeRows(db, 7, {{}, {}, {}, u"永兴"_s}, &staged);
    QVERIFY(rows);
    // The stock and the price as stored, the value "###0.00"; the newer price of another supplier.
    QStringList got;
    for (const StockListRow &r : *rows)
        got << QStringList{r.code, r.name, r.stock, r.unit, r.cost, r.amount}.join(u' ');
    // 4 × 12.500 gives 50.00 and 10 × 1.2 gives 12.00. The rows come in order of entry, 锅 before
    // 勺.
    QCOMPARE(got, (QStringList{u"30010002 锅  4 口 12.500 50.00"_s, u"30010001 勺 10 把 1.2 12.00"_s}));
    // Every row stands in the staging table with the same price and value, and nothing else.
    QCOMPARE(test::joinedRows(u"select bianma || ' ' || danjia || ' ' || jine as v from songhuodantmp "
                              "where id in (?, ?) order by id"_s,
                              {staged.ids().value(0), staged.ids().value(1)}),
             u"30010002 12.5 50|30010001 1.2 12"_s);
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodantmp"_s), u"2"_s);
    // In code order for the print.
    QCOMPARE(codes(*stockModeRows(db, 7, {{}, {}, {}, u"永兴"_s}, &staged, true)), u"30010001|30010002"_s);
}

void tst_stockoutput::sheet()
{
    test::TestProgramFolder folder;
    Module1::HeaderLine1 = u"广州五金店"_s;
    Module1::HeaderLine2 = u"地址：中山路1号"_s;
    Module1::HeaderLine3 = u"电话：1234"_s;
    QString total;
    const ExportSheetText sheet =
        stockExportSheet({row(u"41"_s, u"旧编号"_s, u"10"_s), row(u"01010001"_s, u"碗, 大"_s, u"2.5"_s),
                          row(u"x1"_s, u"勺"_s, u"x"_s)},
                         &total);
    // 10 + 2.5, with the amount "x" counting as 0 yet still standing in its cell.
    QCOMPARE(total, u"12.5"_s);
    // A short numeric code is filled up to six digits, 41 to 000041. Eight digits stay as they
    // are, and so does x1, which isn't a number. An empty list is a blank line in the sheet.
    QCOMPARE(sheet.lines(),
             (QList<QStringList>{
                 {u"广州五金店"_s},
                 {u"地址：中山路1号"_s},
                 {u"电话：1234"_s},
                 {},
                 {u"商品编号"_s, u"名称及规格"_s, u"库存数量"_s, u"单位"_s, u"成本均价"_s, u"金额"_s},
                 {u"000041"_s, u"旧编号"_s, u"1"_s, u"个"_s, u"2"_s, u"10"_s},
                 {u"01010001"_s, u"碗, 大"_s, u"1"_s, u"个"_s, u"2"_s, u"2.5"_s},
                 {u"x1"_s, u"勺"_s, u"1"_s, u"个"_s, u"2"_s, u"x"_s},
                 {},
                 {u"合计金额：12.5元"_s}}));
    QString sum;
    // Added as binary doubles, 0.1 and 0.2 give slightly more than 0.3; the total must not show
    // that.
    stockExportSheet({row(u"1"_s, u"a"_s, u"0.1"_s), row(u"2"_s, u"b"_s, u"0.2"_s)}, &sum);
    QCOMPARE(sum, u"0.3"_s);
}

void tst_stockoutput::pictures()
{
    QList<StockListRow> rows;
    // One row more than the list takes: it ends at 200 names, each without its surrounding blanks.
    for (int i = 1; i <= 201; ++i)
        rows << row(QString::number(i), u" 品%1 "_s.arg(i), u"1"_s);
    const PictureList pictures = stockExportPictures(rows);
    QCOMPARE(pictures.names().size(), 200);
    QCOMPARE(pictures.names().first(), u"品1"_s);
    QCOMPARE(pictures.names().last(), u"品200"_s);
}

void tst_stockoutput::printTotal_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    QTest::newRow("none") << QStringList() << u"0.00"_s;
    QTest::newRow("0.10 + 0.20") << QStringList{u"0.10"_s, u"0.20"_s} << u"0.30"_s;
    // The amounts count as 0.00, 0.00 and 1.01. As a binary double 1.005 lies just under the half,
    // so rounding it needs care to give 1.01 and not 1.00.
    QTest::newRow("each rounded as printed") << QStringList{u"0.004"_s, u"0.004"_s, u"1.005"_s} << u"1.01"_s;
    // The print total has two decimals, 12.50, where the sheet's total would read 12.5.
    QTest::newRow("empty and no number count 0") << QStringList{QString(), u"x"_s, u"12.5"_s} << u"12.50"_s;
    QTest::newRow("negative") << QStringList{u"-3"_s, u"1"_s} << u"-2.00"_s;
}

void tst_stockoutput::printTotal()
{
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    QList<StockListRow> rows;
    for (const QString &amount : amounts)
        rows << row(u"1"_s, u"a"_s, amount);
    QCOMPARE(stockPrintTotal(rows), total);
}

QTEST_GUILESS_MAIN(tst_stockoutput)
#include "tst_stockoutput.moc"
