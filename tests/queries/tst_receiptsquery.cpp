/*
 * Runs runReceiptsQuery against a small xianjin table and checks each part of its result: the
 * found flag, the message, the four totals, the lines of the sheet and the statement for the grid.
 * Qt Test calls init before every test function and every data row, so each run starts from a new
 * folder holding the same six rows, and rows added by one run do not reach the next.
 */
#include "common/module1.h"
#include "platform/ado.h"
#include "queries/receiptsquery.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, shoukuanren, y1; Null where a
// value is QVariant().
void addRow(const QVariantList &v)
{
    test::execute(u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shijian, "
                  "shoukuanren, y1) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  v);
}

// The bianhao of the rows a sheet lists, sorted (the statement has no order).
QStringList numbersOf(const ReceiptsQueryResult &r)
{
    QStringList out;
    const QList<QStringList> &lines = r.sheet.lines();
    // Indexes 0 to 3 are the letterhead and a blank, 4 the heads, and the last three a blank and
    // two totals. With 11 lines the loop reads 5 to 7; the 7 lines of a search without a match and
    // the 4 of an unknown kind give none.
    for (qsizetype i = 5; i + 3 < lines.size(); ++i)
        out << lines.at(i).value(0);
    out.sort();
    return out;
}

} // namespace

class tst_receiptsquery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }
    void kinds_data();
    void kinds();
    void sheetOfAMatch();
    void sheetOfNoMatch();
    void otherKindsReadNothing();
    void amountsReadTheirLeadingNumber_data();
    void amountsReadTheirLeadingNumber();

private:
    // Held by pointer because the test object lives through all tests, while the folder has to be
    // a new one for each.
    std::unique_ptr<test::TestProgramFolder> m_folder;
};

// The header lines are static and outlive the folder, so they are set again for each run. If the
// folder is not valid, QVERIFY2 returns before any row is written.
void tst_receiptsquery::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    Module1::HeaderLine2 = u"地址：天河路1号"_s;
    Module1::HeaderLine3 = u"电话：020-1234"_s;
    // 李: a sale, a return and a repayment; 王 on the same day; 李 again in June and in 2024.
    addRow({u"000001"_s, u"张三"_s, u"发货"_s, u"100"_s, u"80"_s, u"20"_s, u"2023-05-01"_s, u"李"_s, u"5"_s});
    addRow({u"000002"_s, u"张三"_s, u"退货"_s, u"-30"_s, u"-30"_s, u"0"_s, u"2023-05-01"_s, u"李"_s,
            QVariant()});
    addRow({u"000003"_s, u"张三"_s, u"客户还款"_s, QVariant(), u"15"_s, u"-15"_s, u"2023-05-20"_s, u"李"_s,
            QVariant()});
    addRow({u"000004"_s, u"李四"_s, u"发货"_s, u"50"_s, u"50"_s, u"0"_s, u"2023-05-01"_s, u"王"_s, u"1"_s});
    addRow({u"000005"_s, u"王五"_s, u"发货"_s, u"8"_s, u"8"_s, u"0"_s, u"2023-06-02"_s, u"李"_s, u"0"_s});
    addRow({u"000006"_s, u"王五"_s, u"发货"_s, u"9"_s, u"4"_s, u"5"_s, u"2024-01-03"_s, u"李"_s, u"0"_s});
}

// The totals follow from the rows of init. For the day, 100 - 30 = 70 is receivable, 80 - 30 = 50
// received and 20 + 0 = 20 owed. The month adds the repayment: 15 received and -15 owed make 65
// and 5, and its Null receivable counts as nothing. The year adds the 8 of June, giving 78 and 73.
void tst_receiptsquery::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("totals"); // receivable, received, owed, discount

    QTest::newRow("51 a day") << 51 << u"李"_s << u"2023-05-01"_s << QStringList{u"000001"_s, u"000002"_s}
                              << QStringList{u"70.00 元"_s, u"50.00 元"_s, u"20.00 元"_s, u"5.00 元"_s};
    QTest::newRow("52 a month") << 52 << u"李"_s << u"2023-05"_s
                                << QStringList{u"000001"_s, u"000002"_s, u"000003"_s}
                                << QStringList{u"70.00 元"_s, u"65.00 元"_s, u"5.00 元"_s, u"5.00 元"_s};
    QTest::newRow("53 a year") << 53 << u"李"_s << u"2023"_s
                               << QStringList{u"000001"_s, u"000002"_s, u"000003"_s, u"000005"_s}
                               << QStringList{u"78.00 元"_s, u"73.00 元"_s, u"5.00 元"_s, u"5.00 元"_s};
    QTest::newRow("53 the next year") << 53 << u"李"_s << u"2024"_s << QStringList{u"000006"_s}
                                      << QStringList{u"9.00 元"_s, u"4.00 元"_s, u"5.00 元"_s, u"0.00 元"_s};
    QTest::newRow("51 another payee")
        << 51 << u"王"_s << u"2023-05-01"_s << QStringList{u"000004"_s}
        << QStringList{u"50.00 元"_s, u"50.00 元"_s, u"0.00 元"_s, u"1.00 元"_s};
    // A period of another length than its kind's is no month or year: nothing.
    QTest::newRow("52 a day given") << 52 << u"李"_s << u"2023-05-01"_s << QStringList() << QStringList();
    QTest::newRow("53 a month given") << 53 << u"李"_s << u"2023-05"_s << QStringList() << QStringList();
    QTest::newRow("52 no payee") << 52 << QString() << u"2023-05"_s << QStringList() << QStringList();
    QTest::newRow("51 no day") << 51 << u"李"_s << QString() << QStringList() << QStringList();
}

void tst_receiptsquery::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, payee);
    QFETCH(QString, period);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, totals);
    Connection db;
    db.Open();
    const ReceiptsQueryResult r = runReceiptsQuery(db, kind, payee, period);
    QCOMPARE(numbersOf(r), numbers);
    QCOMPARE(r.found, !numbers.isEmpty());
    QCOMPARE(r.message, numbers.isEmpty() ? u"没有要查询的数据！"_s : QString());
    // The totals are compared for a match only; the rows that expect nothing leave their list of
    // totals empty.
    if (r.found) {
        QCOMPARE(
            (QStringList{ReceiptTotals::label(r.totals.receivable), ReceiptTotals::label(r.totals.received),
                         ReceiptTotals::label(r.totals.owed), ReceiptTotals::label(r.totals.discount)}),
            totals);
        // The grid reads the same rows.
        QStringList grid;
        for (Recordset rs = db.Query(r.grid.sql, r.grid.params); !rs.Eof(); rs.MoveNext())
            grid << rs.Text(u"bianhao"_s);
        grid.sort();
        QCOMPARE(grid, numbers);
    }
}

void tst_receiptsquery::sheetOfAMatch()
{
    Connection db;
    db.Open();
    const ReceiptsQueryResult r = runReceiptsQuery(db, 52, u"李"_s, u"2023-05"_s);
    QList<QStringList> lines = r.sheet.lines();
    // Letterhead with its blank, heads, the three rows of May, then a blank and two totals: 11
    // lines.
    QCOMPARE(lines.size(), 4 + 1 + 3 + 3);
    QCOMPARE(lines.mid(0, 4),
             (QList<QStringList>{{u"广 州 进 销 存"_s}, {u"地址：天河路1号"_s}, {u"电话：020-1234"_s}, {}}));
    QCOMPARE(lines.at(4).join(u','), u"送货单编号,客户,摘要,应收款,已收款,欠款,时间,收款人,优惠"_s);
    // Values as stored, a Null as "".
    QVERIFY(lines.contains(QStringList{u"000003"_s, u"张三"_s, u"客户还款"_s, QString(), u"15"_s, u"-15"_s,
                                       u"2023-05-20"_s, u"李"_s, QString()}));
    // The sheet writes the unit straight after the number, while ReceiptTotals::label puts a blank
    // between them.
    QCOMPARE(lines.mid(8), (QList<QStringList>{{}, {u"应收款合计：70.00元"_s}, {u"已收款合计：65.00元"_s}}));
}

void tst_receiptsquery::sheetOfNoMatch()
{
    Connection db;
    db.Open();
    const ReceiptsQueryResult r = runReceiptsQuery(db, 51, u"赵"_s, u"2023-05-01"_s);
    // Seven lines: an empty one takes the place of the heads, no blank precedes the totals, and
    // the totals have no number, which tells "nothing found" from a sum of 0.00.
    QCOMPARE(r.sheet.lines(), (QList<QStringList>{{u"广 州 进 销 存"_s},
                                                  {u"地址：天河路1号"_s},
                                                  {u"电话：020-1234"_s},
                                                  {},
                                                  {},
                                                  {u"应收款合计：元"_s},
                                                  {u"已收款合计：元"_s}}));
    QVERIFY(r.grid.sql.isEmpty());
}

void tst_receiptsquery::otherKindsReadNothing()
{
    Connection db;
    db.Open();
    // 50 and 54 lie just outside the known kinds 51 to 53. The payee and day would match two rows
    // under kind 51, so it is the kind alone that keeps the result empty, and unlike a search
    // without a match it gives no message.
    for (int kind : {0, 11, 43, 50, 54}) {
        const ReceiptsQueryResult r = runReceiptsQuery(db, kind, u"李"_s, u"2023-05-01"_s);
        QVERIFY(!r.found);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(r.sheet.lines().size(), 4); // the letterhead part only
    }
}

// The amounts are stored as text. A number at the start counts and what follows is dropped, so 3元
// gives 3.00; a text without one, an empty text and a Null give 0.00.
void tst_receiptsquery::amountsReadTheirLeadingNumber_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("label");
    QTest::newRow("plain") << QVariant(u"12.5"_s) << u"12.50 元"_s;
    QTest::newRow("leading blank") << QVariant(u" 7"_s) << u"7.00 元"_s;
    QTest::newRow("negative") << QVariant(u"-15"_s) << u"-15.00 元"_s;
    QTest::newRow("number then text") << QVariant(u"3元"_s) << u"3.00 元"_s;
    QTest::newRow("text") << QVariant(u"abc"_s) << u"0.00 元"_s;
    QTest::newRow("empty") << QVariant(QString()) << u"0.00 元"_s;
    QTest::newRow("null") << QVariant() << u"0.00 元"_s;
}

void tst_receiptsquery::amountsReadTheirLeadingNumber()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, label);
    // One value goes into all four amount columns, so a single label fits every total. No row of
    // init has this payee or year, so nothing else enters the sums.
    addRow({u"000009"_s, u"客"_s, u"发货"_s, amount, amount, amount, u"2025-02-02"_s, u"周"_s, amount});
    Connection db;
    db.Open();
    const ReceiptsQueryResult r = runReceiptsQuery(db, 51, u"周"_s, u"2025-02-02"_s);
    QVERIFY(r.found);
    QCOMPARE((QStringList{ReceiptTotals::label(r.totals.receivable), ReceiptTotals::label(r.totals.received),
                          ReceiptTotals::label(r.totals.owed), ReceiptTotals::label(r.totals.discount)}),
             QStringList(4, label));
}

// No widgets are used here, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_receiptsquery)
#include "tst_receiptsquery.moc"
