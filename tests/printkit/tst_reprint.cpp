/*
 * Prints documents that already stand in the songhuodan table and compares the outcome, drawing
 * call by drawing call, with the page expected for each paper format. The printing tests look up
 * the head with readDocumentHead(), wrap it with DocumentPrintInput::reprint() or specialPrint()
 * and hand it to DocumentPrint(), while the recording printer keeps the calls as text. Settings
 * travel through the static fields of Module1. init() refills these before each test, except
 * PaperFormat, which a printing test has to set itself before it calls DocumentPrint(). Rows must
 * be stored before the head is read.
 */
#include "common/module1.h"
#include "platform/ado.h"
#include "printkit/documentprint.h"
#include "printkit/pagewindow.h"
#include "tests/printkit/expectedsalepage.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"

#include <QTest>

#include <memory>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Inserts one line of a document, so a document with several lines takes several calls with the
// same number. Customer, date and shipper are fixed in the SQL, which is why the pages below
// expect 张三, 2026-12-10 and 王五 for every document stored this way. Quantity, price and amount go
// in as given: the amount is not worked out here, so a caller has to pass one that suits its test.
void store(Connection &db, const QString &number, const QString &code, const QString &name,
           const QString &unit, const QString &quantity, const QString &price, const QString &amount,
           const QVariant &remark)
{
    // The eight placeholders are filled by position. The number comes first, the literal customer
    // stands between it and the item code, and the list of values must keep the order of the
    // column list.
    db.Execute(
        u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, "
        "shijian, fahuoren) values (?, '张三', ?, ?, ?, ?, ?, ?, ?, '2026-12-10', '王五')"_s,
        {number, code, name, unit, quantity, price, amount, remark});
}

// Picks the recorded calls at a given place on the page. A call reads "text x y size weight
// content" or "line x1 y1 x2 y2", so "text 6100 " selects a column by its x, and "text 700 1200 "
// a single spot. The prefix should end in a blank, otherwise "text 610" would also take in x 6100.
// Calls are kept in recorded order, and no match gives an empty list, which the tests also use to
// show that a column was left unprinted.
QStringList starting(const QStringList &ops, const QString &prefix)
{
    QStringList out;
    for (const QString &op : ops)
        if (op.startsWith(prefix))
            out << op;
    return out;
}

} // namespace

// QtTest runs the private slots as tests, with init() and cleanup() around each of them and around
// each data row. A slot whose name ends in _data supplies the rows for the slot named like it
// without the ending, so the two have to be renamed together.
class tst_reprint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headOfAStoredDocument();
    void numberIsComparedAsItStands_data();
    void numberIsComparedAsItStands();

    void reprintPage_data();
    void reprintPage();
    void reprintIsOneCopyAndCleansNothing();
    void reprintOfAReturnStatesTheAbsoluteTotal();
    void reprintStatusLines_data();
    void reprintStatusLines();

    void specialPage_data();
    void specialPage();
    void specialPrintOfMoreThanFiveLines();
    void specialPrintWritesNoStatusLines();
    void specialPrintOfAnInvalidFormatSaysSo();

private:
    // Declared before m_db, so that even without cleanup() the folder object would be destroyed
    // after the connection, because members go in reverse order of declaration.
    std::unique_ptr<test::TestProgramFolder> m_folder;
    // Holds the calls of the current test only. It is built anew in init(), so the job counts and
    // the full comparison with lines() start from nothing.
    std::unique_ptr<test::RecordingPrinter> m_rec;
    // The tests write and count rows through this connection, while readDocumentHead() is given
    // only a number. The lookups succeed only because both sides reach the same database.
    Connection m_db;
};

// Builds the same starting state for every test: folder first, then printer, then database, rows
// and settings. Module1 is static and keeps its values from one test to the next, so a setting
// that a test changes, such as DocumentTitle, has to be put back here.
void tst_reprint::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    // A failed check leaves init() at once, so nothing is opened or stored when the folder could
    // not be set up.
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_rec = std::make_unique<test::RecordingPrinter>(); // fixed metric: "送 货 单" at 15 points is 1200
    m_db = Connection();
    m_db.Open();
    // The two lines of rq000005 are stored with a line of rq000006 between them. A page that
    // picked its rows by position instead of by number would show 订书机, and its total would be
    // 44.75 instead of 12.5 + 7.25 = 19.75. The amount 12.5 and the price 1.25 are stored short so
    // that the pages can show the padding to 12.50 and 1.250.
    store(m_db, u"rq000005"_s, u"10010001"_s, u"铅笔"_s, u"支"_s, u"10"_s, u"1.25"_s, u"12.5"_s, u"急"_s);
    // The remark is a null value here and in the second line of rq000005. The latter is the one
    // that reaches a page, where it prints as an empty text.
    store(m_db, u"rq000006"_s, u"10020003"_s, u"订书机"_s, u"台"_s, u"1"_s, u"25"_s, u"25"_s, QVariant());
    store(m_db, u"rq000005"_s, u"10010002"_s, u"橡皮"_s, u"块"_s, u"5"_s, u"1.45"_s, u"7.25"_s, QVariant());
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    Module1::HeaderLine2 = u"地址：天河路1号"_s;
    Module1::HeaderLine3 = u"电话：020-1234"_s;
    // The heading widths are settings and decide where the headings start. In format 0 the
    // expected x values fit a span of 11900: (11900 - 2355) / 2 = 4772.5 gives 4772 for the first
    // line, and (11900 - 3000) / 2 = 4450 for the second and third. Changing a width here shifts
    // the heading lines in all the expected pages.
    Module1::TitleWidth = u"2355"_s;
    Module1::SubtitleWidth = u"3000"_s;
    Module1::DocumentTitle = u"送 货 单"_s;
    Module1::PrintCopies = u"3"_s; // never read by a reprint
    // Number, customer and issuer differ on purpose from the stored document. If a reprint took
    // one of them from these fields instead of from the head, rq000009, 李四 or 收银员 would turn up on
    // the page and the comparison would fail.
    Module1::PrintDocNumber = u"rq000009"_s;
    Module1::PrintCustomer = u"李四"_s;
    Module1::PrintIssuer = u"收银员"_s;
    // The blanks around both footer texts test the trimming: the pages expect 货物当面点清 and 谢谢惠顾
    // without them.
    Module1::FooterLine1 = u"  货物当面点清  "_s;
    Module1::FooterLine2 = u" 谢谢惠顾 "_s;
    // Expected again as the last text of each page, in 8 points at the left margin. It equals the
    // printed form of the first line's price, so a search for the text alone would not tell the
    // two apart; their positions do.
    Module1::PrintCellText = u"1.250"_s;
}

// Takes the state down with the folder last, so that the connection has been replaced by an
// unopened one before the folder object is destroyed. Keep that order when a member is added that
// uses the folder.
void tst_reprint::cleanup()
{
    m_rec.reset();
    m_db = Connection();
    m_folder.reset();
}

// Covers the head twice: first with every column filled, then with customer, date and shipper
// missing, where the lookup must still succeed and the page must still print.
void tst_reprint::headOfAStoredDocument()
{
    const std::optional<StoredDocumentHead> head = readDocumentHead(u"rq000005"_s);
    // The check also guards the lines that follow. It leaves the test when no head was found, so
    // the optional is not dereferenced while empty.
    QVERIFY(head);
    QCOMPARE(head->number, u"rq000005"_s);
    QCOMPARE(head->customer, u"张三"_s);
    QCOMPARE(head->date, u"2026-12-10"_s);
    QCOMPARE(head->shipper, u"王五"_s);

    // A column without a value gives its label alone.
    m_db.Execute(u"insert into songhuodan (bianhao, pinming) values ('rq000007', '样品')"_s);
    // A row with only a number and a name is enough to count as a stored document. Its customer
    // compares equal to QString(), which in Qt holds for a null string as well as for an empty
    // one.
    const std::optional<StoredDocumentHead> bare = readDocumentHead(u"rq000007"_s);
    QVERIFY(bare);
    QCOMPARE(bare->customer, QString());
    Module1::PaperFormat = u"2"_s;
    QVERIFY(DocumentPrint(DocumentPrintInput::reprint(*bare)).ok());
    // value(0) gives an empty list when no job was sent, so a missing job shows up as a failed
    // comparison and not as an index out of range.
    const QStringList job = m_rec->sentJobs().value(0);
    // The blank after the colon belongs to the label, so it remains at the end of the recorded
    // call when no customer follows. The label for the shipper ends in a full-width colon and has
    // no such blank.
    QCOMPARE(starting(job, u"text 200 1200 "_s), QStringList{u"text 200 1200 11 bold 客户名称: "_s});
    QCOMPARE(starting(job, u"text 200 4200 "_s), QStringList{u"text 200 4200 10 bold 发货单位及经手人："_s});
}

// None of these numbers equals a stored one, though three come close to rq000005. They fail if the
// lookup trims blanks or ignores case. The last row is well formed but has no line in songhuodan,
// and a head is found only through such lines.
void tst_reprint::numberIsComparedAsItStands_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("trailing blank") << u"rq000005 "_s;
    QTest::newRow("leading blank") << u" rq000005"_s;
    QTest::newRow("two blanks") << u"  "_s;
    QTest::newRow("upper case") << u"RQ000005"_s;
    QTest::newRow("a repayment's number: no lines") << u"rq000004"_s;
}

void tst_reprint::numberIsComparedAsItStands()
{
    QFETCH(QString, number);
    QVERIFY(!readDocumentHead(number));
}

// One row per paper format, each with the complete page in drawing order: headings, customer and
// date, column titles, item lines, grid, total, outer box, footer. The order counts, since the
// lists are compared element by element; moving a drawing call in the printing code means moving
// it here too.
void tst_reprint::reprintPage_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("page");
    QTest::newRow("0") << u"0"_s
                       << QStringList{
                              u"text 4772 400 16 bold 广 州 进 销 存"_s,
                              u"text 4450 800 10 bold 地址：天河路1号"_s,
                              u"text 4450 1000 10 bold 电话：020-1234"_s,
                              u"text 5350 1200 15 bold 送 货 单"_s,
                              u"text 9200 1400 10 bold 编号: rq000005"_s,
                              u"text 700 1600 11 bold 客户名称: 张三"_s,
                              u"text 9200 1600 10 bold 日期: 2026-12-10"_s,
                              u"line 700 1900 11200 1900"_s,
                              u"text 900 2100 10 bold 商品编号"_s,
                              u"text 3000 2100 10 bold 品 名 及 规 格"_s,
                              u"text 5455 2100 9.5 bold 单 位"_s,
                              u"text 6200 2100 10 bold 数 量"_s,
                              u"text 7150 2100 10 bold 单 价"_s,
                              u"text 8200 2100 10 bold 金 额"_s,
                              u"text 9600 2100 10 bold 备 注"_s,
                              u"text 800 2500 10 bold 10010001"_s,
                              u"text 2100 2500 10 bold 铅笔"_s,
                              u"text 5500 2500 10 bold 支"_s,
                              u"text 6100 2500 10 bold 10"_s,
                              u"text 7000 2500 10 bold 1.250"_s,
                              u"text 8000 2500 10 bold 12.50"_s,
                              u"text 9100 2500 10 bold 急"_s,
                              u"text 800 2900 10 bold 10010002"_s,
                              u"text 2100 2900 10 bold 橡皮"_s,
                              u"text 5500 2900 10 bold 块"_s,
                              u"text 6100 2900 10 bold 5"_s,
                              u"text 7000 2900 10 bold 1.450"_s,
                              u"text 8000 2900 10 bold 7.25"_s,
                              u"text 9100 2900 10 bold "_s,
                              u"line 700 2000 11200 2000"_s,
                              u"line 700 2390 11200 2390"_s,
                              u"line 700 2790 11200 2790"_s,
                              u"line 700 3190 11200 3190"_s,
                              u"line 700 3590 11200 3590"_s,
                              u"line 700 3990 11200 3990"_s,
                              u"line 700 4390 11200 4390"_s,
                              u"line 1950 2000 1950 4390"_s,
                              u"line 5400 2000 5400 4390"_s,
                              u"line 6000 2000 6000 4390"_s,
                              u"line 6900 2000 6900 4390"_s,
                              u"line 7900 2000 7900 4390"_s,
                              u"line 9000 2000 9000 4390"_s,
                              u"text 800 4540 10 bold 合计金额（大写）：壹拾玖元柒角伍分"_s,
                              u"text 8700 4540 10 bold ￥：19.75元"_s,
                              u"line 700 2000 700 4790"_s,
                              u"line 11200 2000 11200 4790"_s,
                              u"line 700 4790 11200 4790"_s,
                              u"text 700 4990 9 bold 说明: 货物当面点清"_s,
                              u"text 700 5690 10 bold 发货单位及经手人：王五"_s,
                              u"text 3100 5690 10 bold 谢谢惠顾"_s,
                              u"text 700 5990 8 bold 1.250"_s,
                          };
    // This page comes from a shared helper, which is given the values that belong to this
    // document. A change in that helper therefore also changes what is expected of a reprint in
    // format 1.
    QTest::newRow("1") << u"1"_s
                       << test::twoLineSalePage({u"送 货 单"_s, u"rq000005"_s, u"2026-12-10"_s,
                                                 u"发货单位及经手人：王五"_s, 3100});
    QTest::newRow("2: unit price moved") << u"2"_s
                                         << QStringList{
                                                u"text 2972 100 16 bold 广 州 进 销 存"_s,
                                                u"text 2650 500 10 bold 地址：天河路1号"_s,
                                                u"text 2650 700 10 bold 电话：020-1234"_s,
                                                u"text 3550 900 15 bold 送 货 单"_s,
                                                u"text 5600 1000 10 bold 编号: rq000005"_s,
                                                u"text 200 1200 11 bold 客户名称: 张三"_s,
                                                u"text 5600 1200 10 bold 日期: 2026-12-10"_s,
                                                u"line 150 1450 7400 1450"_s,
                                                u"text 300 1550 10 bold 商品编号"_s,
                                                u"text 2000 1550 10 bold 品 名 及 规 格"_s,
                                                u"text 3955 1550 9.5 bold 单 位"_s,
                                                u"text 4600 1550 10 bold 数 量"_s,
                                                u"text 5550 1550 10 bold 单 价"_s,
                                                u"text 6600 1550 10 bold 金 额"_s,
                                                u"text 300 1850 10 bold 10010001"_s,
                                                u"text 1380 1850 10 bold 铅笔"_s,
                                                u"text 4000 1850 10 bold 支"_s,
                                                u"text 4600 1850 10 bold 10"_s,
                                                u"text 5400 1850 10 bold 1.250"_s,
                                                u"text 6500 1850 10 bold 12.50"_s,
                                                u"text 300 2150 10 bold 10010002"_s,
                                                u"text 1380 2150 10 bold 橡皮"_s,
                                                u"text 4000 2150 10 bold 块"_s,
                                                u"text 4600 2150 10 bold 5"_s,
                                                u"text 5400 2150 10 bold 1.450"_s,
                                                u"text 6500 2150 10 bold 7.25"_s,
                                                u"line 200 1500 7400 1500"_s,
                                                u"line 200 1800 7400 1800"_s,
                                                u"line 200 2100 7400 2100"_s,
                                                u"line 200 2400 7400 2400"_s,
                                                u"line 200 2700 7400 2700"_s,
                                                u"line 200 3000 7400 3000"_s,
                                                u"line 200 3300 7400 3300"_s,
                                                u"line 1250 1500 1250 3300"_s,
                                                u"line 3900 1500 3900 3300"_s,
                                                u"line 4500 1500 4500 3300"_s,
                                                u"line 5300 1500 5300 3300"_s,
                                                u"line 6400 1500 6400 3300"_s,
                                                u"text 300 3375 10 bold 合计金额（大写）：壹拾玖元柒角伍分"_s,
                                                u"text 5700 3375 10 bold ￥：19.75元"_s,
                                                u"line 200 1500 200 3600"_s,
                                                u"line 7400 1500 7400 3600"_s,
                                                u"line 200 3600 7400 3600"_s,
                                                u"text 200 3650 9 bold 说明: 货物当面点清"_s,
                                                u"text 200 4200 10 bold 发货单位及经手人：王五"_s,
                                                u"text 2600 4200 10 bold 谢谢惠顾"_s,
                                                u"text 200 4500 8 bold 1.250"_s,
                                            };
    // The narrowest page has neither item code nor remark, prints item names in 9 points and uses
    // the short label 合计金额 for the total. The bottom line of the box ends at 5900, level with the
    // grid, whereas the special print in this format draws it to 6000.
    QTest::newRow("3: box bottom to the grid's edge")
        << u"3"_s
        << QStringList{
               u"text 1824 100 15 bold 广 州 进 销 存"_s,
               u"text 1501 500 10 bold 地址：天河路1号"_s,
               u"text 1501 700 10 bold 电话：020-1234"_s,
               u"text 2401 900 15 bold 送 货 单"_s,
               u"text 4000 1000 10 bold 编号: rq000005"_s,
               u"text 200 1200 10 bold 客户名称: 张三"_s,
               u"text 4000 1200 10 bold 日期: 2026-12-10"_s,
               u"line 150 1450 5900 1450"_s,
               u"text 500 1550 10 bold 品 名 及 规 格"_s,
               u"text 2455 1550 10 bold 单 位"_s,
               u"text 3200 1550 10 bold 数 量"_s,
               u"text 4050 1550 10 bold 单 价"_s,
               u"text 5100 1550 10 bold 金 额"_s,
               u"text 300 1850 9 bold 铅笔"_s,
               u"text 2550 1850 10 bold 支"_s,
               u"text 3200 1850 10 bold 10"_s,
               u"text 3950 1850 10 bold 1.250"_s,
               u"text 4950 1850 10 bold 12.50"_s,
               u"text 300 2150 9 bold 橡皮"_s,
               u"text 2550 2150 10 bold 块"_s,
               u"text 3200 2150 10 bold 5"_s,
               u"text 3950 2150 10 bold 1.450"_s,
               u"text 4950 2150 10 bold 7.25"_s,
               u"line 200 1500 5900 1500"_s,
               u"line 200 1800 5900 1800"_s,
               u"line 200 2100 5900 2100"_s,
               u"line 200 2400 5900 2400"_s,
               u"line 200 2700 5900 2700"_s,
               u"line 200 3000 5900 3000"_s,
               u"line 200 3300 5900 3300"_s,
               u"line 2450 1500 2450 3300"_s,
               u"line 3050 1500 3050 3300"_s,
               u"line 3850 1500 3850 3300"_s,
               u"line 4850 1500 4850 3300"_s,
               u"text 300 3375 9 bold 合计金额：壹拾玖元柒角伍分"_s,
               u"text 4500 3375 9 bold ￥：19.75元"_s,
               u"line 200 1500 200 3600"_s,
               u"line 5900 1500 5900 3600"_s,
               u"line 200 3600 5900 3600"_s,
               u"text 200 3650 9 bold 说明: 货物当面点清"_s,
               u"text 200 4200 10 bold 发货单位及经手人：王五"_s,
               u"text 2600 4200 10 bold 谢谢惠顾"_s,
               u"text 200 4500 8 bold 1.250"_s,
           };
}

// Compares everything the printer recorded, not just a selection, so one call too many, too few or
// out of order fails the row.
void tst_reprint::reprintPage()
{
    QFETCH(QString, format);
    QFETCH(QStringList, page);
    Module1::PaperFormat = format;
    const std::optional<StoredDocumentHead> head = readDocumentHead(u"rq000005"_s);
    QVERIFY(head);
    const DocumentPrintResult result = DocumentPrint(DocumentPrintInput::reprint(*head));
    // Checked before the page, because the error text says more about a failed print than a long
    // list that differs.
    QCOMPARE(result.error, QString());
    QCOMPARE(result.jobsSent, 1);
    // A single begin and end around the page also shows that no second copy or extra page
    // followed.
    QCOMPARE(m_rec->lines(), QStringList{u"begin"_s} + page + QStringList{u"end"_s});
    // Printing leaves the measured width of the document title in Module1. With the recorder's
    // fixed metric that is 1200, the same width that puts the title at (11900 - 1200) / 2 = 5350
    // in format 0.
    QCOMPARE(Module1::PrintTextWidth, u"1200"_s);
}

// Puts one row into each of the two temporary tables before printing and counts them afterwards.
// Both counts must still be 1, so a reprint may not clear these tables.
void tst_reprint::reprintIsOneCopyAndCleansNothing()
{
    m_db.Execute(u"insert into songhuodantmp (bianhao, pinming) values ('rq000010', '毛巾')"_s);
    m_db.Execute(u"insert into songhuodantmp1 (bianhao, pinming) values ('rq000001', '毛巾')"_s);
    Module1::PaperFormat = u"1"_s;
    Module1::DocumentTitle = u"退 货 单"_s; // prints like any other title: the stored customer
    // init() has stored rq000005, so the optional holds a head and can be dereferenced without a
    // check. The tests below rely on the same thing.
    const DocumentPrintResult result =
        DocumentPrint(DocumentPrintInput::reprint(*readDocumentHead(u"rq000005"_s)));
    QVERIFY(result.ok());
    QCOMPARE(result.jobsSent, 1); // PrintCopies "3" is not read
    QCOMPARE(starting(m_rec->sentJobs().value(0), u"text 700 1200 "_s),
             QStringList{u"text 700 1200 11 bold 客户名称: 张三"_s});
    QCOMPARE(m_db.Query(u"select count(*) as n from songhuodantmp"_s).Text(u"n"_s), u"1"_s);
    QCOMPARE(m_db.Query(u"select count(*) as n from songhuodantmp1"_s).Text(u"n"_s), u"1"_s);
}

// The item lines keep their minus signs while the total is stated without one: -25.00 and -5.5 add
// up to -30.5, which prints as 30.50 and in words as 叁拾零元伍角零分. The words show that a zero place is
// written out as well.
void tst_reprint::reprintOfAReturnStatesTheAbsoluteTotal()
{
    store(m_db, u"rq000008"_s, u"10010001"_s, u"铅笔"_s, u"支"_s, u"-2"_s, u"12.5"_s, u"-25.00"_s, u"退货"_s);
    store(m_db, u"rq000008"_s, u"10010002"_s, u"橡皮"_s, u"块"_s, u"-1"_s, u"5.5"_s, u"-5.5"_s, u"退货"_s);
    Module1::PaperFormat = u"1"_s;
    DocumentPrint(DocumentPrintInput::reprint(*readDocumentHead(u"rq000008"_s)));
    const QStringList job = m_rec->sentJobs().value(0);
    // In format 1 the quantities start at x 6100 and their title at 6200, so this prefix finds the
    // item lines alone. The amounts at 8000 and their title at 8200 are told apart in the same
    // way.
    QCOMPARE(starting(job, u"text 6100 "_s),
             QStringList({u"text 6100 1850 10 bold -2"_s, u"text 6100 2150 10 bold -1"_s}));
    QCOMPARE(starting(job, u"text 8000 "_s),
             QStringList({u"text 8000 1850 10 bold -25.00"_s, u"text 8000 2150 10 bold -5.50"_s}));
    QCOMPARE(starting(job, u"text 800 3375 "_s),
             QStringList{u"text 800 3375 10 bold 合计金额（大写）：叁拾零元伍角零分"_s});
    QCOMPARE(starting(job, u"text 8700 3375 "_s), QStringList{u"text 8700 3375 10 bold ￥：30.50元"_s});
}

// The wording is the same in all four formats; only the indent differs, with 15 blanks in format 1
// and 20 in the others.
void tst_reprint::reprintStatusLines_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("indent");
    QTest::newRow("0: texts as in the others") << u"0"_s << 20;
    QTest::newRow("1: 15 cells in") << u"1"_s << 15;
    QTest::newRow("2") << u"2"_s << 20;
    QTest::newRow("3") << u"3"_s << 20;
}

void tst_reprint::reprintStatusLines()
{
    QFETCH(QString, format);
    QFETCH(int, indent);
    Module1::PaperFormat = format;
    PageWindow page;
    // The page window is the third parameter, so the measuring function has to be named here
    // although the other calls leave it to its default.
    DocumentPrint(DocumentPrintInput::reprint(*readDocumentHead(u"rq000005"_s)), measureTitle, &page);
    const QString blank;
    const QString in(indent, u' ');
    // Seven texts are expected: three blank ones, the notice that printing is under way, two more
    // blanks, then the notice that the page can be closed. The blanks are compared too, so the
    // vertical position of both notices is fixed.
    QCOMPARE(page.texts(), QStringList({blank, blank, blank, in + u"正在打印,请稍后......"_s, blank, blank,
                                        in + u"打印完成后请关闭此页"_s}));
}

// The special print shows the same document without prices and amounts. The titles 单 价 and 金 额 and
// their columns stay, but the item lines record no call there, and the total reads zero instead of
// 19.75. It also adds a label for the receiver and gives the second footer text a line of its own.
void tst_reprint::specialPage_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("page");
    // Compared with the reprint in format 0, 谢谢惠顾 moves from the shipper's line at 5690 up to
    // 5290, below the first footer text, and the receiver's label takes the right-hand side of the
    // shipper's line.
    QTest::newRow("0") << u"0"_s
                       << QStringList{
                              u"text 4772 400 16 bold 广 州 进 销 存"_s,
                              u"text 4450 800 10 bold 地址：天河路1号"_s,
                              u"text 4450 1000 10 bold 电话：020-1234"_s,
                              u"text 5350 1200 15 bold 送 货 单"_s,
                              u"text 9200 1400 10 bold 编号: rq000005"_s,
                              u"text 700 1600 11 bold 客户名称: 张三"_s,
                              u"text 9200 1600 10 bold 日期: 2026-12-10"_s,
                              u"line 700 1900 11200 1900"_s,
                              u"text 900 2100 10 bold 商品编号"_s,
                              u"text 3000 2100 10 bold 品 名 及 规 格"_s,
                              u"text 5455 2100 9.5 bold 单 位"_s,
                              u"text 6200 2100 10 bold 数 量"_s,
                              u"text 7150 2100 10 bold 单 价"_s,
                              u"text 8200 2100 10 bold 金 额"_s,
                              u"text 9600 2100 10 bold 备 注"_s,
                              u"text 800 2500 10 bold 10010001"_s,
                              u"text 2100 2500 10 bold 铅笔"_s,
                              u"text 5500 2500 10 bold 支"_s,
                              u"text 6100 2500 10 bold 10"_s,
                              u"text 9100 2500 10 bold 急"_s,
                              u"text 800 2900 10 bold 10010002"_s,
                              u"text 2100 2900 10 bold 橡皮"_s,
                              u"text 5500 2900 10 bold 块"_s,
                              u"text 6100 2900 10 bold 5"_s,
                              u"text 9100 2900 10 bold "_s,
                              u"line 700 2000 11200 2000"_s,
                              u"line 700 2390 11200 2390"_s,
                              u"line 700 2790 11200 2790"_s,
                              u"line 700 3190 11200 3190"_s,
                              u"line 700 3590 11200 3590"_s,
                              u"line 700 3990 11200 3990"_s,
                              u"line 700 4390 11200 4390"_s,
                              u"line 1950 2000 1950 4390"_s,
                              u"line 5400 2000 5400 4390"_s,
                              u"line 6000 2000 6000 4390"_s,
                              u"line 6900 2000 6900 4390"_s,
                              u"line 7900 2000 7900 4390"_s,
                              u"line 9000 2000 9000 4390"_s,
                              u"text 800 4540 10 bold 合计金额（大写）：零元零角零分"_s,
                              u"text 8700 4540 10 bold ￥：0.00元"_s,
                              u"line 700 2000 700 4790"_s,
                              u"line 11200 2000 11200 4790"_s,
                              u"line 700 4790 11200 4790"_s,
                              u"text 700 4990 9 bold 说明: 货物当面点清"_s,
                              u"text 1250 5290 9 bold 谢谢惠顾"_s,
                              u"text 700 5690 10 bold 发货单位及经手人：王五"_s,
                              u"text 7500 5690 10 bold 收货单位及经手人："_s,
                              u"text 700 5990 8 bold 1.250"_s,
                          };
    // Written out in full here, while the reprint in this format uses the shared helper. The
    // receiver's label stands at 8300 and not at 7500 as in format 0, and the second footer text
    // follows the first by 250 instead of 300.
    QTest::newRow("1") << u"1"_s
                       << QStringList{
                              u"text 4772 100 16 bold 广 州 进 销 存"_s,
                              u"text 4450 500 10 bold 地址：天河路1号"_s,
                              u"text 4450 700 10 bold 电话：020-1234"_s,
                              u"text 5350 900 15 bold 送 货 单"_s,
                              u"text 9200 1000 10 bold 编号: rq000005"_s,
                              u"text 700 1200 11 bold 客户名称: 张三"_s,
                              u"text 9200 1200 10 bold 日期: 2026-12-10"_s,
                              u"line 700 1450 11200 1450"_s,
                              u"text 900 1550 10 bold 商品编号"_s,
                              u"text 3000 1550 10 bold 品 名 及 规 格"_s,
                              u"text 5455 1550 9.5 bold 单 位"_s,
                              u"text 6200 1550 10 bold 数 量"_s,
                              u"text 7150 1550 10 bold 单 价"_s,
                              u"text 8200 1550 10 bold 金 额"_s,
                              u"text 9600 1550 10 bold 备 注"_s,
                              u"text 800 1850 10 bold 10010001"_s,
                              u"text 2100 1850 10 bold 铅笔"_s,
                              u"text 5500 1850 10 bold 支"_s,
                              u"text 6100 1850 10 bold 10"_s,
                              u"text 9100 1850 10 bold 急"_s,
                              u"text 800 2150 10 bold 10010002"_s,
                              u"text 2100 2150 10 bold 橡皮"_s,
                              u"text 5500 2150 10 bold 块"_s,
                              u"text 6100 2150 10 bold 5"_s,
                              u"text 9100 2150 10 bold "_s,
                              u"line 700 1500 11200 1500"_s,
                              u"line 700 1800 11200 1800"_s,
                              u"line 700 2100 11200 2100"_s,
                              u"line 700 2400 11200 2400"_s,
                              u"line 700 2700 11200 2700"_s,
                              u"line 700 3000 11200 3000"_s,
                              u"line 700 3300 11200 3300"_s,
                              u"line 1950 1500 1950 3300"_s,
                              u"line 5400 1500 5400 3300"_s,
                              u"line 6000 1500 6000 3300"_s,
                              u"line 6900 1500 6900 3300"_s,
                              u"line 7900 1500 7900 3300"_s,
                              u"line 9000 1500 9000 3300"_s,
                              u"text 800 3375 10 bold 合计金额（大写）：零元零角零分"_s,
                              u"text 8700 3375 10 bold ￥：0.00元"_s,
                              u"line 700 1500 700 3600"_s,
                              u"line 11200 1500 11200 3600"_s,
                              u"line 700 3600 11200 3600"_s,
                              u"text 700 3650 9 bold 说明: 货物当面点清"_s,
                              u"text 1250 3900 9 bold 谢谢惠顾"_s,
                              u"text 700 4200 10 bold 发货单位及经手人：王五"_s,
                              u"text 8300 4200 10 bold 收货单位及经手人："_s,
                              u"text 700 4500 8 bold 1.250"_s,
                          };
    // The receiver's label moves in to 4500 so that it starts inside the grid, whose right edge is
    // at 7400. The title 单 价 is at 5450, 100 to the left of its place in the reprint.
    QTest::newRow("2: within the grid's edge at 7400")
        << u"2"_s
        << QStringList{
               u"text 2972 100 16 bold 广 州 进 销 存"_s,
               u"text 2650 500 10 bold 地址：天河路1号"_s,
               u"text 2650 700 10 bold 电话：020-1234"_s,
               u"text 3550 900 15 bold 送 货 单"_s,
               u"text 5600 1000 10 bold 编号: rq000005"_s,
               u"text 200 1200 11 bold 客户名称: 张三"_s,
               u"text 5600 1200 10 bold 日期: 2026-12-10"_s,
               u"line 150 1450 7400 1450"_s,
               u"text 300 1550 10 bold 商品编号"_s,
               u"text 2000 1550 10 bold 品 名 及 规 格"_s,
               u"text 3955 1550 9.5 bold 单 位"_s,
               u"text 4600 1550 10 bold 数 量"_s,
               u"text 5450 1550 10 bold 单 价"_s,
               u"text 6600 1550 10 bold 金 额"_s,
               u"text 300 1850 10 bold 10010001"_s,
               u"text 1380 1850 10 bold 铅笔"_s,
               u"text 4000 1850 10 bold 支"_s,
               u"text 4600 1850 10 bold 10"_s,
               u"text 300 2150 10 bold 10010002"_s,
               u"text 1380 2150 10 bold 橡皮"_s,
               u"text 4000 2150 10 bold 块"_s,
               u"text 4600 2150 10 bold 5"_s,
               u"line 200 1500 7400 1500"_s,
               u"line 200 1800 7400 1800"_s,
               u"line 200 2100 7400 2100"_s,
               u"line 200 2400 7400 2400"_s,
               u"line 200 2700 7400 2700"_s,
               u"line 200 3000 7400 3000"_s,
               u"line 200 3300 7400 3300"_s,
               u"line 1250 1500 1250 3300"_s,
               u"line 3900 1500 3900 3300"_s,
               u"line 4500 1500 4500 3300"_s,
               u"line 5300 1500 5300 3300"_s,
               u"line 6400 1500 6400 3300"_s,
               u"text 300 3375 10 bold 合计金额（大写）：零元零角零分"_s,
               u"text 5700 3375 10 bold ￥：0.00元"_s,
               u"line 200 1500 200 3600"_s,
               u"line 7400 1500 7400 3600"_s,
               u"line 200 3600 7400 3600"_s,
               u"text 200 3650 9 bold 说明: 货物当面点清"_s,
               u"text 750 3900 9 bold 谢谢惠顾"_s,
               u"text 200 4200 10 bold 发货单位及经手人：王五"_s,
               u"text 4500 4200 10 bold 收货单位及经手人："_s,
               u"text 200 4500 8 bold 1.250"_s,
           };
    // Several places differ from the reprint in format 3: the customer is at 700 in 11 points
    // instead of 200 in 10, item names are in 10 points instead of 9, units start at 2600 instead
    // of 2550, and the total carries the long label. The two pages therefore can't share one
    // expected list.
    QTest::newRow("3: customer, name and unit moved")
        << u"3"_s
        << QStringList{
               u"text 1824 100 15 bold 广 州 进 销 存"_s,
               u"text 1501 500 10 bold 地址：天河路1号"_s,
               u"text 1501 700 10 bold 电话：020-1234"_s,
               u"text 2401 900 15 bold 送 货 单"_s,
               u"text 4000 1000 10 bold 编号: rq000005"_s,
               u"text 700 1200 11 bold 客户名称: 张三"_s,
               u"text 4000 1200 10 bold 日期: 2026-12-10"_s,
               u"line 150 1450 5900 1450"_s,
               u"text 500 1550 10 bold 品 名 及 规 格"_s,
               u"text 2455 1550 10 bold 单 位"_s,
               u"text 3200 1550 10 bold 数 量"_s,
               u"text 4050 1550 10 bold 单 价"_s,
               u"text 5100 1550 10 bold 金 额"_s,
               u"text 300 1850 10 bold 铅笔"_s,
               u"text 2600 1850 10 bold 支"_s,
               u"text 3200 1850 10 bold 10"_s,
               u"text 300 2150 10 bold 橡皮"_s,
               u"text 2600 2150 10 bold 块"_s,
               u"text 3200 2150 10 bold 5"_s,
               u"line 200 1500 5900 1500"_s,
               u"line 200 1800 5900 1800"_s,
               u"line 200 2100 5900 2100"_s,
               u"line 200 2400 5900 2400"_s,
               u"line 200 2700 5900 2700"_s,
               u"line 200 3000 5900 3000"_s,
               u"line 200 3300 5900 3300"_s,
               u"line 2450 1500 2450 3300"_s,
               u"line 3050 1500 3050 3300"_s,
               u"line 3850 1500 3850 3300"_s,
               u"line 4850 1500 4850 3300"_s,
               u"text 300 3375 9 bold 合计金额（大写）：零元零角零分"_s,
               u"text 4500 3375 9 bold ￥：0.00元"_s,
               u"line 200 1500 200 3600"_s,
               u"line 5900 1500 5900 3600"_s,
               u"line 200 3600 6000 3600"_s,
               u"text 200 3650 9 bold 说明: 货物当面点清"_s,
               u"text 750 3900 9 bold 谢谢惠顾"_s,
               u"text 200 4200 10 bold 发货单位及经手人：王五"_s,
               u"text 3500 4200 10 bold 收货单位及经手人："_s,
               u"text 200 4500 8 bold 1.250"_s,
           };
}

// Works like reprintPage() but goes through specialPrint(). One job is expected here as well,
// although PrintCopies is "3".
void tst_reprint::specialPage()
{
    QFETCH(QString, format);
    QFETCH(QStringList, page);
    Module1::PaperFormat = format;
    const DocumentPrintResult result =
        DocumentPrint(DocumentPrintInput::specialPrint(*readDocumentHead(u"rq000005"_s)));
    QCOMPARE(result.error, QString());
    QCOMPARE(result.jobsSent, 1);
    QCOMPARE(m_rec->lines(), QStringList{u"begin"_s} + page + QStringList{u"end"_s});
}

// Shows how the page grows once the five lines of the empty grid are not enough. Five lines are
// added to the two from init(), and whatever stands below the items has to move down by 2 * 300 =
// 600.
void tst_reprint::specialPrintOfMoreThanFiveLines()
{
    // Each added line has the amount -6, so the stored amounts sum to 19.75 - 30 = -10.25. The
    // total expected below is still zero, which shows that a special print does not add them up.
    for (int i = 0; i < 5; ++i)
        store(m_db, u"rq000005"_s, u"1003000%1"_s.arg(i), u"尺子"_s, u"把"_s, u"-4"_s, u"1.5"_s, u"-6"_s,
              QVariant());
    Module1::PaperFormat = u"1"_s;
    DocumentPrint(DocumentPrintInput::specialPrint(*readDocumentHead(u"rq000005"_s)));
    const QStringList job = m_rec->sentJobs().value(0);
    // 7 rows: each one prints, quantities with their sign; the foot stands two pitches lower.
    QCOMPARE(starting(job, u"text 6100 "_s).size(), 7);
    // The seventh line stands at 1850 + 6 * 300 = 3650 and holds the last row added, so the rows
    // print in the order in which they were stored, at least at this end.
    QCOMPARE(starting(job, u"text 6100 3650 "_s), QStringList{u"text 6100 3650 10 bold -4"_s});
    // The lowest grid line moves from 3300 to 3900, and the total below from 3375 to 3975.
    QCOMPARE(starting(job, u"line 700 3900 "_s), QStringList{u"line 700 3900 11200 3900"_s});
    QCOMPARE(starting(job, u"text 800 3975 "_s),
             QStringList{u"text 800 3975 10 bold 合计金额（大写）：零元零角零分"_s});
    // The footer moves by the same 600: the second text from 3900 to 4500, the receiver's label
    // from 4200 to 4800.
    QCOMPARE(starting(job, u"text 1250 4500 "_s), QStringList{u"text 1250 4500 9 bold 谢谢惠顾"_s});
    QCOMPARE(starting(job, u"text 8300 4800 "_s),
             QStringList{u"text 8300 4800 10 bold 收货单位及经手人："_s});
    // Prices would start at x 7000 and amounts at 8000. The column titles stand at 7150 and 8200,
    // so they don't disturb this check.
    QVERIFY(starting(job, u"text 7000 "_s).isEmpty());
    QVERIFY(starting(job, u"text 8000 "_s).isEmpty());
}

// The window is handed over just as in reprintStatusLines(), yet it must stay empty. The check on
// ok() comes first, so that a print that failed early can't pass for one that wrote no notices.
void tst_reprint::specialPrintWritesNoStatusLines()
{
    Module1::PaperFormat = u"2"_s;
    PageWindow page;
    QVERIFY(
        DocumentPrint(DocumentPrintInput::specialPrint(*readDocumentHead(u"rq000005"_s)), measureTitle, &page)
            .ok());
    QVERIFY(page.lines().isEmpty());
}

// The formats used elsewhere in these tests are 0 to 3. With "5" the print must stop before it
// touches the printer: the error quotes the value and names the settings page, no job is counted,
// and not even a "begin" is recorded.
void tst_reprint::specialPrintOfAnInvalidFormatSaysSo()
{
    Module1::PaperFormat = u"5"_s;
    const DocumentPrintResult result =
        DocumentPrint(DocumentPrintInput::specialPrint(*readDocumentHead(u"rq000005"_s)));
    QCOMPARE(result.error, u"打印格式无效：“5”，请在“打印表格设置”中选择纸张格式"_s);
    QCOMPARE(result.jobsSent, 0);
    QVERIFY(m_rec->lines().isEmpty());
}

// Runs without a GUI application object, which is enough as the recorder stands in for a real
// printer. The moc output is included below because the class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_reprint)
#include "tst_reprint.moc"
