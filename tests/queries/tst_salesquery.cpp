/*
 * Runs runSalesQuery for its kinds against six lines in songhuodan and checks what it leaves
 * behind: outcome and message, total, grid source, sheet, and the copy of the matched lines staged
 * in songhuodantmp. The sheet is not a finished text: it reads the staged copy from the table
 * whenever it is asked, limited to the query's own ids. A later query empties that table, so a
 * test has to read one result before it runs the next. As init runs before every data row, the
 * lines are the same six each time.
 */
#include "common/module1.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "queries/salesquery.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// bianhao, kehu, pinming, danwei, shuliang, danjia, jine, beizhu, shijian, fahuoren
void addLine(Connection &db, const QStringList &v)
{
    // The product code and beiyong1 are fixed. Neither is shown in the sheet, but both must have a
    // value for the comparison of whole lines in stagedCopyIsTheWholeMatchedLines.
    db.Execute(
        u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, "
        "shijian, fahuoren, beiyong1) values (?, ?, '10010001', ?, ?, ?, ?, ?, ?, ?, ?, '1.5')"_s,
        {v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), v.value(6), v.value(7),
         v.value(8), v.value(9)});
}

// Six lines under five document numbers, the first number having two. Days, months and years
// overlap so that each kind has lines to leave out, and an amount of abc tests a total with no
// number in it.
void addShop(Connection &db)
{
    addLine(db, {u"000001"_s, u"张三"_s, u"螺丝"_s, u"个"_s, u"2"_s, u"6.25"_s, u"12.50"_s, QString(),
                 u"2023-05-01"_s, u"李师傅"_s});
    addLine(db, {u"000001"_s, u"张三"_s, u"螺母"_s, u"个"_s, u"-1"_s, u"3"_s, u"-3"_s, u"退货"_s,
                 u"2023-05-01"_s, u"李师傅"_s});
    addLine(db, {u"000002"_s, u"李四"_s, u"螺丝"_s, u"个"_s, u"1"_s, u"abc"_s, u"abc"_s, u"赠品"_s,
                 u"2023-05-01"_s, u"王师傅"_s});
    addLine(db, {u"000003"_s, u"张三"_s, u"垫片"_s, u"包"_s, u"5"_s, u"2"_s, u"10.00"_s, QString(),
                 u"2023-05-20"_s, u"李师傅"_s});
    addLine(db, {u"000004"_s, u"王五"_s, u"垫片"_s, u"包"_s, u"1"_s, u"2"_s, u"2.00"_s, QString(),
                 u"2023-06-02"_s, u"王师傅"_s});
    addLine(db, {u"000005"_s, u"张三"_s, u"螺丝"_s, u"个"_s, u"1"_s, u"6"_s, u"6.00"_s, QString(),
                 u"2024-01-03"_s, u"李师傅"_s});
}

// The rows of a sheet after its heads, as "bianhao pinming", sorted.
QStringList foundRows(const SalesQueryResult &r)
{
    QStringList out;
    // lines() is taken once for the loop, since a call reads the staged lines again and may differ
    // from the one before if the table changed.
    const QList<QStringList> &lines = r.sheet.lines();
    // Five lines stand before the rows, a blank and the total after them. A refused query has 4
    // lines and one without a match 6, so both give an empty list.
    for (qsizetype i = 5; i + 2 < lines.size(); ++i)
        out << lines.at(i).value(0) + u' ' + lines.at(i).value(2);
    out.sort();
    return out;
}

// Reads the whole table and not just the ids of one query, so a line that should have been removed
// shows up too.
QStringList stagedRows(Connection &db)
{
    QStringList out;
    for (Recordset rs = db.Query(u"select bianhao || ' ' || pinming as v from songhuodantmp"_s); !rs.Eof();
         rs.MoveNext())
        out << rs.Text(u"v"_s);
    out.sort();
    return out;
}

// The lines of addShop in the order they are inserted.
const QString L1 = u"000001 螺丝"_s, L2 = u"000001 螺母"_s, L3 = u"000002 螺丝"_s, L4 = u"000003 垫片"_s,
              L5 = u"000004 垫片"_s, L6 = u"000005 螺丝"_s;

} // namespace

class tst_salesquery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }
    void kinds_data();
    void kinds();
    void monthsAreTheFirstSevenCharacters();
    void totalIsTheSumOfTheAmounts();
    void totalReadsEachAmountAsVal_data();
    void totalReadsEachAmountAsVal();
    void exportReadsOnlyTheQuerysOwnLines();
    void theWorkbookReadsItsRowsAsItIsWritten();
    void sheetOfOneMatch();
    void sheetOfARefusedQueryAndOfNoMatch();
    void documentNumberKindShowsTheRemark();
    void criterionWithQuoteAndComma();
    void stagedCopyIsTheWholeMatchedLines();
    void theQueryTellsTheWindowsWhoseLinesGo();
    void loadGridListsEveryLineHighestNumberFirst();

private:
    std::unique_ptr<test::TestProgramFolder> m_folder;
};

void tst_salesquery::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    Module1::HeaderLine2 = u"地址：天河路1号"_s;
    Module1::HeaderLine3 = u"电话：020-1234"_s;
    Connection db;
    db.Open();
    addShop(db);
}

void tst_salesquery::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rows");
    const QString noData = u"没有数据"_s;
    struct K
    {
        int kind;
        QString first, second;
        QStringList rows;
        // The message expected when a criterion is missing; empty for the kinds that refuse
        // nothing.
        QString missing;
    };
    // The tens digit tells what is searched: 1 the date alone, 2 the product, 3 the customer, 4
    // the fahuoren. The units 1, 2 and 3 stand for day, month and year; 34 takes customer and
    // document number, 35 the number. The loop below turns each entry into three rows: both
    // criteria, the first missing, the second missing.
    const QList<K> kinds = {
        {11, u"2023-05-01"_s, QString(), {L1, L2, L3}, QString()},
        {12, u"2023-05"_s, QString(), {L1, L2, L3, L4}, QString()},
        {13, u"2023"_s, QString(), {L1, L2, L3, L4, L5}, QString()},
        {21, u"螺丝"_s, u"2023-05-01"_s, {L1, L3}, u"请选择商品名称及日期！"_s},
        {22, u"垫片"_s, u"2023-05"_s, {L4}, u"请选择商品名称及月份！"_s},
        {23, u"螺丝"_s, u"2024"_s, {L6}, u"请选择商品名称及年份！"_s},
        {31, u"张三"_s, u"2023-05-01"_s, {L1, L2}, u"请选择客户名称及日期！"_s},
        {32, u"张三"_s, u"2023-05"_s, {L1, L2, L4}, u"请选择客户名称及月份！"_s},
        {33, u"张三"_s, u"2024"_s, {L6}, u"请选择客户名称及年份！"_s},
        {34, u"张三"_s, u"000001"_s, {L1, L2}, u"请选择客户名称及单据编号！"_s},
        {35, u"张三"_s, u"000002"_s, {L3}, u"请选择单据单号！"_s},
        {41, u"李师傅"_s, u"2023-05-01"_s, {L1, L2}, u"请选择发货人名及日期！"_s},
        {42, u"王师傅"_s, u"2023-06"_s, {L5}, u"请选择发货人姓名及月份！"_s},
        {43, u"李师傅"_s, u"2023"_s, {L1, L2, L4}, u"请选择发货人姓名及年份！"_s},
    };
    for (const K &k : kinds) {
        const QByteArray name = QByteArray::number(k.kind);
        QTest::newRow(name + " both") << k.kind << k.first << k.second << QString() << k.rows;
        if (k.missing.isEmpty()) { // 11 to 13 refuse nothing: an empty date matches no line
            QTest::newRow(name + " first missing")
                << k.kind << QString() << k.second << noData << QStringList();
            QTest::newRow(name + " second missing") << k.kind << k.first << QString() << QString() << k.rows;
        } else if (k.kind == 35) { // the document number alone counts
            // The entry itself shows this as well: it gives 张三 with 000002, a document of 李四, and
            // still expects that line.
            QTest::newRow(name + " first missing") << k.kind << QString() << k.second << QString() << k.rows;
            QTest::newRow(name + " second missing")
                << k.kind << k.first << QString() << k.missing << QStringList();
        } else {
            QTest::newRow(name + " first missing")
                << k.kind << QString() << k.second << k.missing << QStringList();
            QTest::newRow(name + " second missing")
                << k.kind << k.first << QString() << k.missing << QStringList();
        }
    }
}

void tst_salesquery::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(QStringList, rows);
    Connection db;
    db.Open();
    // A line left by an earlier document. Its number is Null, so its joined text is Null too, but
    // it would still add an entry to stagedRows and make the lists differ.
    db.Execute(u"insert into songhuodantmp (pinming) values ('前一张单')"_s);
    const SalesQueryResult r = runSalesQuery(db, kind, first, second);
    QCOMPARE(r.message, message);
    QCOMPARE(foundRows(r), rows);
    QCOMPARE(stagedRows(db), rows);
    QCOMPARE(r.staged.ids().size(), rows.size());
    // Works because the table expects no other message for an empty result. A row that expected
    // 没有查询结果！ would be taken for a refusal here.
    const bool refused = !message.isEmpty() && message != u"没有数据"_s;
    QCOMPARE(r.outcome, refused          ? SalesQueryOutcome::Refused
                        : rows.isEmpty() ? SalesQueryOutcome::NothingFound
                                         : SalesQueryOutcome::Found);
    if (refused) {
        QCOMPARE(r.sheet.lines().size(), 4);
        QVERIFY(!r.gridChanged);
    }
    if (!rows.isEmpty()) {
        QVERIFY(r.gridChanged);
        QVERIFY(!r.hidePrint);
        // The grid shows the same lines as the sheet.
        QStringList grid;
        for (Recordset rs = db.Query(r.grid.sql, r.grid.params); !rs.Eof(); rs.MoveNext())
            grid << rs.Text(u"bianhao"_s) + u' ' + rs.Text(u"pinming"_s);
        grid.sort();
        QCOMPARE(grid, rows);
        // A query's grid spells this caption 數量, while the grid of all lines, checked in the last
        // test, has 数量.
        QCOMPARE(r.gridCaptions.at(4), u"數量"_s);
    }
}

void tst_salesquery::monthsAreTheFirstSevenCharacters()
{
    Connection db;
    db.Open();
    // Six characters cannot equal the first seven of 2023-05-01, so the month has to be written
    // with its zero.
    SalesQueryResult r = runSalesQuery(db, 12, u"2023-5"_s, QString());
    QCOMPARE(r.outcome, SalesQueryOutcome::NothingFound);
    QCOMPARE(r.message, u"没有数据"_s);
    QVERIFY(!r.gridChanged);
    // Nine characters are no month either, although dates begin with them. Kind 42 also ends
    // differently from kind 12: another message, a changed grid and a hidden print button.
    r = runSalesQuery(db, 42, u"李师傅"_s, u"2023-05-0"_s);
    QCOMPARE(r.message, u"没有查询结果！"_s);
    QVERIFY(r.gridChanged);
    QVERIFY(r.hidePrint);
    // A date one character short of a month is still a whole date, not a prefix.
    addLine(db, {u"000009"_s, u"张三"_s, u"特殊"_s, u"个"_s, u"1"_s, u"1"_s, u"1"_s, QString(), u"2023-0"_s,
                 u"李师傅"_s});
    // Only the line dated exactly 2023-0 is found, not those of 2023-05 or 2023-06, which merely
    // begin that way.
    r = runSalesQuery(db, 12, u"2023-0"_s, QString());
    QCOMPARE(foundRows(r), QStringList{u"000009 特殊"_s});
    // A year is compared by its first four characters, so 20 matches neither 2023 nor 2024.
    r = runSalesQuery(db, 13, u"20"_s, QString());
    QCOMPARE(r.outcome, SalesQueryOutcome::NothingFound);
}

void tst_salesquery::totalIsTheSumOfTheAmounts()
{
    Connection db;
    db.Open();
    const SalesQueryResult r = runSalesQuery(db, 11, u"2023-05-01"_s, QString());
    // 12.50 - 3 = 9.50; the third line's amount, abc, adds nothing. The label has a blank before
    // the unit, the sheet has none.
    QCOMPARE(r.total, u"9.50 元"_s);
    QCOMPARE(r.sheet.lines().last(), QStringList{u"合计金额：9.50元"_s});
}

// Only the amounts are listed. The expected total is worked out in the test with Val itself, so
// the query is held to whatever Val reads in each text.
void tst_salesquery::totalReadsEachAmountAsVal_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::newRow("blanks, signs, points")
        << QStringList{u" 5"_s, u"\t2.5"_s, u"+3"_s, u"-.5"_s, u".25"_s, u"7."_s};
    QTest::newRow("texts Val stops in")
        << QStringList{u"12kg"_s, u"1 2"_s, u"5e"_s, u"1e3"_s, u"2E-2x"_s, u"3..4"_s, u"--1"_s};
    QTest::newRow("no number at all")
        << QStringList{u"abc"_s, u""_s, u"\n5"_s, u"\u00a05"_s, u"\uff15"_s, u"元5"_s, u"-"_s};
    // Exponents beyond the range of a double, which ends near 1.8e308; the query's sum must still
    // come out as the test's own.
    QTest::newRow("too large to hold") << QStringList{u"1e999"_s, u"4"_s, u"-1e400"_s};
    QTest::newRow("cents that add up unevenly")
        << QStringList{u"0.1"_s, u"0.2"_s, u"0.3"_s, u"1234567.89"_s, u"-0.005"_s, u"0.015"_s};
}

void tst_salesquery::totalReadsEachAmountAsVal()
{
    QFETCH(QStringList, amounts);
    Connection db;
    db.Open();
    double sum = 0;
    for (const QString &amount : amounts) {
        addLine(db, {u"000009"_s, u"赵六"_s, u"钉子"_s, u"个"_s, u"1"_s, amount, amount, QString(),
                     u"2030-01-01"_s, u"王师傅"_s});
        // Added one by one in the order of insertion, because sums of doubles such as 0.1 + 0.2
        // carry rounding errors that depend on the order.
        sum += Val(amount);
    }
    // A Null amount in the same year: kind 13 matches this line too, yet it must leave the sum as
    // it is.
    db.Execute(u"insert into songhuodan (bianhao, jine, shijian) values ('000010', NULL, '2030-01-02')"_s);
    const SalesQueryResult r = runSalesQuery(db, 13, u"2030"_s, QString());
    QCOMPARE(r.total, Format(sum, u"####0.00") + u" 元"_s);
    QCOMPARE(r.sheet.lines().last(), QStringList{u"合计金额："_s + Format(sum, u"####0.00") + u"元"_s});
}

void tst_salesquery::exportReadsOnlyTheQuerysOwnLines()
{
    Connection db;
    db.Open();
    const SalesQueryResult r = runSalesQuery(db, 12, u"2023-05"_s, QString());
    QCOMPARE(r.outcome, SalesQueryOutcome::Found);
    const QStringList before = foundRows(r);
    // Another window stages lines of its own beside the copy; another removes one of the copy.
    db.Execute(u"insert into songhuodantmp (bianhao, pinming, jine) values ('000099', '别的单', '5')"_s);
    // May has four matched lines, so the sheet stays at 5 + 4 + 2 = 11 although the table now
    // holds a fifth line.
    QCOMPARE(r.sheet.lines().size(), 5 + before.size() + 2);
    QCOMPARE(foundRows(r), before);
    // Taking one of the query's own ids out of the table shortens the sheet from four rows to
    // three, which shows that the sheet reads the table and keeps no copy.
    db.Execute(u"delete from songhuodantmp where id = ?"_s, {r.staged.ids().first()});
    QCOMPARE(foundRows(r).size(), before.size() - 1);
    QVERIFY(!foundRows(r).join(u' ').contains(u"别的单"_s));
}

void tst_salesquery::theWorkbookReadsItsRowsAsItIsWritten()
{
    Connection db;
    db.Open();
    const SalesQueryResult r = runSalesQuery(db, 12, u"2023-05"_s, QString());
    QCOMPARE(r.outcome, SalesQueryOutcome::Found);
    const Workbook book = r.sheet.workbook();
    // The workbook carries no rows yet; forEachRow reads and hands them over one at a time, so a
    // large result need not be held in memory by the book.
    QVERIFY(book.rows.isEmpty());
    // Read when written: another window's lines staged after the query are not among them.
    db.Execute(u"insert into songhuodantmp (bianhao, pinming, jine) values ('000099', '别的单', '5')"_s);
    QList<QStringList> rows;
    book.forEachRow([&rows](const QStringList &cells) { rows << cells; });
    QCOMPARE(rows, r.sheet.lines());
    QVERIFY(!rows.isEmpty() && rows.last().value(0).startsWith(u"合计金额："_s));

    // This query empties the staged lines, so it comes after the last read of the first result. A
    // refused query still has a workbook, made of the letterhead lines.
    const SalesQueryResult refused = runSalesQuery(db, 21, u"螺丝"_s, QString());
    rows.clear();
    refused.sheet.workbook().forEachRow([&rows](const QStringList &cells) { rows << cells; });
    QCOMPARE(rows, refused.sheet.lines());
}

void tst_salesquery::sheetOfOneMatch()
{
    Connection db;
    db.Open();
    const SalesQueryResult r = runSalesQuery(db, 34, u"李四"_s, u"000002"_s);
    QCOMPARE(r.sheet.lines().size(), 8);
    // The exact text: cells joined by commas, each line ended by CR LF, and a blank line before
    // the total. The remark 赠品 of this line is absent because kind 34 does not show it.
    QCOMPARE(r.sheet.text(), u"广 州 进 销 存\r\n地址：天河路1号\r\n电话：020-1234\r\n\r\n"
                             "编号,客户,商品名称,单位,数量,单价,金额,时间\r\n"
                             "000002,李四,螺丝,个,1,abc,abc,2023-05-01\r\n\r\n合计金额：0.00元\r\n"_s);
    QCOMPARE(r.total, u"0.00 元"_s);
}

void tst_salesquery::sheetOfARefusedQueryAndOfNoMatch()
{
    Connection db;
    db.Open();
    SalesQueryResult r = runSalesQuery(db, 21, u"螺丝"_s, QString());
    QCOMPARE(r.sheet.text(), u"广 州 进 销 存\r\n地址：天河路1号\r\n电话：020-1234\r\n\r\n"_s);
    r = runSalesQuery(db, 21, u"螺丝"_s, u"2022-01-01"_s);
    // After the letterhead and its blank comes a second empty line in place of the heads, then a
    // total without a number, whereas a match whose amounts are not numbers gives 0.00.
    QCOMPARE(r.sheet.text(),
             u"广 州 进 销 存\r\n地址：天河路1号\r\n电话：020-1234\r\n\r\n\r\n合计金额：元\r\n"_s);
    QCOMPARE(r.total, QString());
}

void tst_salesquery::documentNumberKindShowsTheRemark()
{
    Connection db;
    db.Open();
    SalesQueryResult r = runSalesQuery(db, 35, QString(), u"000001"_s);
    QCOMPARE(r.sheet.lines().at(4), (QStringList{u"编号"_s, u"客户"_s, u"商品名称"_s, u"单位"_s, u"数量"_s,
                                                 u"单价"_s, u"金额"_s, u"时间"_s, u"备注"_s}));
    QStringList remarks;
    for (qsizetype i = 5; i < 7; ++i)
        remarks << r.sheet.lines().at(i).value(8);
    // The test does not rely on the order of the two lines; sorting puts the empty remark first.
    remarks.sort();
    QCOMPARE(remarks, (QStringList{QString(), u"退货"_s}));
    QCOMPARE(r.gridFields.last(), u"beizhu"_s);
    QCOMPARE(r.gridCaptions.last(), u"备注"_s);
    // No other kind shows it.
    r = runSalesQuery(db, 34, u"张三"_s, u"000001"_s);
    QCOMPARE(r.sheet.lines().at(4).size(), 8);
    QCOMPARE(r.sheet.lines().at(5).size(), 8);
    QVERIFY(!r.gridFields.contains(u"beizhu"_s));
}

void tst_salesquery::criterionWithQuoteAndComma()
{
    Connection db;
    db.Open();
    addLine(db, {u"000010"_s, u"O'Brien, Ltd"_s, u"螺丝,M6\n镀锌"_s, u"个"_s, u"1"_s, u"1"_s, u"1.00"_s,
                 QString(), u"2023-07-01"_s, u"李师傅"_s});
    // The quote would end a text literal if the name were pasted into the statement, and a comma
    // or line break taken as a separator would split the row. Eight cells with the date still at
    // index 7 show that neither happened.
    const SalesQueryResult r = runSalesQuery(db, 31, u"O'Brien, Ltd"_s, u"2023-07-01"_s);
    QCOMPARE(r.outcome, SalesQueryOutcome::Found);
    const QStringList row = r.sheet.lines().at(5);
    QCOMPARE(row.size(), 8);
    QCOMPARE(row.at(1), u"O'Brien, Ltd"_s);
    QCOMPARE(row.at(2), u"螺丝,M6\n镀锌"_s);
    QCOMPARE(row.at(7), u"2023-07-01"_s);
}

void tst_salesquery::stagedCopyIsTheWholeMatchedLines()
{
    Connection db;
    db.Open();
    const SalesQueryResult r = runSalesQuery(db, 33, u"张三"_s, u"2024"_s);
    QCOMPARE(r.staged.ids().size(), 1);
    // In SQL a Null joined with || makes the whole text Null. This line may have a Null remark, so
    // coalesce replaces it; without that the two sides could be equal with no column compared.
    const QString all =
        u"bianhao || '|' || kehu || '|' || bianma || '|' || pinming || '|' || danwei || '|' || "
        "shuliang || '|' || danjia || '|' || jine || '|' || coalesce(beizhu, 'NULL') || '|' || "
        "shijian || '|' || fahuoren || '|' || beiyong1 as v"_s;
    QCOMPARE(db.Query(u"select "_s + all + u" from songhuodantmp where id = ?"_s, {r.staged.ids().first()})
                 .Text(u"v"_s),
             db.Query(u"select "_s + all + u" from songhuodan where bianhao = '000005'"_s).Text(u"v"_s));
}

void tst_salesquery::theQueryTellsTheWindowsWhoseLinesGo()
{
    Connection db;
    db.Open();
    int told = 0;
    // The callback refers to told, which is declared first and so outlives the watch. Each run of
    // a query calls it once.
    StagingWatch watch([&told] { ++told; });
    runSalesQuery(db, 21, u"螺丝"_s, QString()); // refused: the table is emptied all the same
    QCOMPARE(told, 1);
    runSalesQuery(db, 11, u"2023-05-01"_s, QString());
    QCOMPARE(told, 2);
}

void tst_salesquery::loadGridListsEveryLineHighestNumberFirst()
{
    Connection db;
    db.Open();
    const RecordSource all = allSalesLines();
    QStringList numbers;
    for (Recordset rs = db.Query(all.sql, all.params); !rs.Eof(); rs.MoveNext())
        numbers << rs.Text(u"bianhao"_s);
    // Six rows for five numbers, as 000001 has two lines. The shop is inserted in ascending order,
    // so a highest number at the top comes from the statement's sorting and not from the order of
    // insertion.
    QCOMPARE(numbers.size(), 6);
    QCOMPARE(numbers.first(), u"000005"_s);
    QCOMPARE(numbers.last(), u"000001"_s);
    QCOMPARE(allSalesLinesCaptions().at(4), u"数量"_s);
}

QTEST_GUILESS_MAIN(tst_salesquery)
#include "tst_salesquery.moc"
