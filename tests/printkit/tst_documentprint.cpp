/*
 * Prints whole sales and return documents to a recording printer and compares the recorded
 * operations with what the paper should carry. A test puts lines into the tables, sets the Module1
 * globals for format, copies, title and footers, builds a DocumentPrintInput and passes it to
 * DocumentPrint, whose result tells the error and the number of jobs sent. Sales are found by
 * document number in songhuodan, returns by the ids of their staged lines in songhuodantmp. The
 * title must be set before a return's input is built, because it decides the customer. Positions
 * and sizes rest on the fixed text metric.
 */
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/printer.h"
#include "printkit/documentprint.h"
#include "printkit/pagewindow.h"
#include "tests/printkit/expectedsalepage.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// One document line with each column as text, the way the tests store it, so that an amount such
// as 12.5 can be told from its printed form 12.50.
struct Row
{
    QString code, name, unit, quantity, price, amount, remark;
};

// Stored as the payment stores them: amounts and prices as typed, printed formatted.
const QList<Row> kRows = {
    {u"10010001"_s, u"铅笔"_s, u"支"_s, u"10"_s, u"1.25"_s, u"12.5"_s, u"急"_s},
    {u"10010002"_s, u"橡皮"_s, u"块"_s, u"5"_s, u"1.45"_s, u"7.25"_s, QString()},
    {u"10020001"_s, u"笔记本A5"_s, u"本"_s, u"2"_s, u"6"_s, u"12"_s, QString()},
    {u"10020002"_s, u"文件夹"_s, u"个"_s, u"1"_s, u"8.5"_s, u"8.5"_s, QString()},
    {u"10020003"_s, u"订书机"_s, u"台"_s, u"1"_s, u"25"_s, u"25"_s, QString()},
    {u"10030001"_s, u"胶水"_s, u"瓶"_s, u"3"_s, u"2"_s, u"6"_s, QString()},
    {u"10030002"_s, u"尺子"_s, u"把"_s, u"4"_s, u"1.5"_s, u"6"_s, QString()},
    {u"10030003"_s, u"计算器"_s, u"台"_s, u"1"_s, u"45.8"_s, u"45.8"_s, u"送"_s},
};

// The table name is joined into the statement because a placeholder can stand only for a value.
// That lets the same columns go to the paid lines and to the staged ones. Customer, date and
// issuer are the same in each row, so a test that expects other names on the print takes them from
// Module1 or from the input.
void insertLine(Connection &db, const QString &table, const QString &number, const Row &r)
{
    db.Execute(
        u"insert into "_s + table +
            u" (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, shijian, fahuoren) "
            "values (?, '张三', ?, ?, ?, ?, ?, ?, ?, '2026-12-15', '王五')"_s,
        {number, r.code, r.name, r.unit, r.quantity, r.price, r.amount, r.remark});
}

// Returns the id of the new row as the highest in the table, which holds as long as ids grow and
// nothing else writes between the two statements.
qint64 stageLine(Connection &db, const QString &number, const Row &r)
{
    insertLine(db, u"songhuodantmp"_s, number, r);
    return db.Query(u"select max(id) as id from songhuodantmp"_s).Text(u"id"_s).toLongLong();
}

int count(Connection &db, const QString &table)
{
    return db.Query(u"select count(*) as n from "_s + table).Text(u"n"_s).toInt();
}

// n rows of one yuan each, named and coded by their number.
void insertNumberedLines(Connection &db, const QString &number, int n)
{
    // The number is padded to four digits, so row 7 has the code 10010007 and the name 商品7. At one
    // yuan a row the total equals the row count, which makes a lost or doubled row show in the
    // sum.
    for (int i = 1; i <= n; ++i)
        insertLine(db, u"songhuodan"_s, number,
                   {u"1001%1"_s.arg(i, 4, 10, QLatin1Char('0')), u"商品%1"_s.arg(i), u"个"_s, u"1"_s, u"1"_s,
                    u"1"_s, QString()});
}

// The operations of a job, page by page.
QList<QStringList> pagesOf(const QStringList &job)
{
    // Starts with one empty page, because "newpage" stands between pages and not before the first:
    // a job without it is one page.
    QList<QStringList> pages(1);
    for (const QString &op : job) {
        if (op == u"newpage")
            pages.append(QStringList());
        else
            pages.last() << op;
    }
    return pages;
}

// The y of a recorded text or line (its second number).
double yOf(const QString &op)
{
    // For a line the second number is the y of its first end, so for the vertical lines of the
    // grid it is the top.
    return op.section(u' ', 2, 2).toDouble();
}

// Keeps the order of drawing. A prefix that names a position needs its closing blank, or "text
// 800" would also catch the cells at 8000.
QStringList starting(const QStringList &ops, const QString &prefix)
{
    QStringList out;
    for (const QString &op : ops)
        if (op.startsWith(prefix))
            out << op;
    return out;
}

} // namespace

class tst_documentprint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholePage_data();
    void wholePage();
    void twoCopiesAreTwoIdenticalJobs();
    void copiesAsked_data();
    void copiesAsked();
    void noRowsGiveAnEmptyGridOfFive();
    void millionAndAboveHaveEmptyWords();
    void titleIsMeasuredOnTheRulerForEachCopy();
    void statusLinesOfEachCopy_data();
    void statusLinesOfEachCopy();
    void positionBeyondTheRangeAbandonsTheCopy();
    void databaseErrorAbandonsTheCopy();

    void returnPrintsItsOwnStagedLines();
    void returnFooterLine2_data();
    void returnFooterLine2();
    void returnWithoutStagedLines();

    // Regressions of the faults mended.
    void failedSendIsReportedAndNothingHalfSent();
    void invalidPaperFormatIsReported_data();
    void invalidPaperFormatIsReported();
    void emptyOrNonNumericCopiesPrintOneCopy_data();
    void emptyOrNonNumericCopiesPrintOneCopy();
    void salePrintsThePaidCustomerUnderTheReturnTitle();
    void salePrintKeepsTheLinesOfADocumentBegunAfterThePayment();
    void nullColumnPrintsAsEmptyText();
    void longDocumentAtThePageEdge_data();
    void longDocumentAtThePageEdge();
    void eightyOneLinesInEveryFormat_data();
    void eightyOneLinesInEveryFormat();
    void longTextsShrinkToTheirCells();

private:
    DocumentPrintInput sale(const QString &format, int rows);

    std::unique_ptr<test::TestProgramFolder> m_folder;
    std::unique_ptr<test::RecordingPrinter> m_rec;
    // Works on the same database that DocumentPrint reads: lines stored through it appear in the
    // print, and a table dropped through it makes the print fail.
    Connection m_db;
};

void tst_documentprint::init()
{
    // The folder is made before the connection is opened, and both are made anew for each test, so
    // that counts of stored lines start from nothing.
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_rec = std::make_unique<test::RecordingPrinter>(); // fixed metric: "销 售 单" at 15 points is 1200
    m_db = Connection();
    m_db.Open();
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    Module1::HeaderLine2 = u"地址：天河路1号"_s;
    Module1::HeaderLine3 = u"电话：020-1234"_s;
    Module1::TitleWidth = u"2355"_s;
    Module1::SubtitleWidth = u"3000"_s;
    Module1::PrintDocNumber = u"rq000007"_s;
    Module1::PrintCustomer = u"张三"_s;
    Module1::PrintIssuer = u"王五"_s;
    Module1::DocumentTitle = u"销 售 单"_s;
    Module1::PaperFormat = u"0"_s;
    Module1::PrintCopies = u"1"_s;
    // The blanks around the footers are part of the test: the pages expect them trimmed, as in 说明:
    // 货物当面点清.
    Module1::FooterLine1 = u"  货物当面点清  "_s;
    Module1::FooterLine2 = u" 谢谢惠顾 "_s;
    Module1::PrintCellText = u"1.250"_s;
}

void tst_documentprint::cleanup()
{
    // The connection is replaced before the folder goes, the reverse of the order in init().
    m_rec.reset();
    m_db = Connection();
    m_folder.reset();
}

// Stores the first rows of kRows, at most its eight, as paid lines of rq000007, and one line of
// another document that must not turn up in the print. It sets the format, leaves the other
// globals alone and returns the input without printing. Calling it twice in a test would store the
// lines twice.
DocumentPrintInput tst_documentprint::sale(const QString &format, int rows)
{
    for (int i = 0; i < rows; ++i)
        insertLine(m_db, u"songhuodan"_s, u"rq000007"_s, kRows.at(i));
    insertLine(m_db, u"songhuodan"_s, u"rq000006"_s, kRows.at(4)); // another document
    Module1::PaperFormat = format;
    return DocumentPrintInput::sale(u"2026-12-15"_s);
}

// By the fixed metric "单 位" is 500 wide: it keeps 50 clear of the column line 545 after it at
// 9.5 points.
void tst_documentprint::wholePage_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("page");
    // Operations are compared in the order drawn: letterhead, header, headings, cells row by row,
    // horizontal lines, column lines, total, box, foot. From 2390 down each row takes 400, so
    // eight rows close at 2390 + 8 x 400 = 5590; the total stands 150 below and the box ends at
    // 5990. Prices show three decimals and amounts two, and the amounts add up to 123.05.
    QTest::newRow("0: 8 rows") << u"0"_s << 8
                               << QStringList{
                                      u"text 4772 400 16 bold 广 州 进 销 存"_s,
                                      u"text 4450 800 10 bold 地址：天河路1号"_s,
                                      u"text 4450 1000 10 bold 电话：020-1234"_s,
                                      u"text 5350 1200 15 bold 销 售 单"_s,
                                      u"text 9200 1400 10 bold 编号: rq000007"_s,
                                      u"text 700 1600 11 bold 客户名称: 张三"_s,
                                      u"text 9200 1600 10 bold 日期: 2026-12-15"_s,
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
                                      u"text 800 3300 10 bold 10020001"_s,
                                      u"text 2100 3300 10 bold 笔记本A5"_s,
                                      u"text 5500 3300 10 bold 本"_s,
                                      u"text 6100 3300 10 bold 2"_s,
                                      u"text 7000 3300 10 bold 6.000"_s,
                                      u"text 8000 3300 10 bold 12.00"_s,
                                      u"text 9100 3300 10 bold "_s,
                                      u"text 800 3700 10 bold 10020002"_s,
                                      u"text 2100 3700 10 bold 文件夹"_s,
                                      u"text 5500 3700 10 bold 个"_s,
                                      u"text 6100 3700 10 bold 1"_s,
                                      u"text 7000 3700 10 bold 8.500"_s,
                                      u"text 8000 3700 10 bold 8.50"_s,
                                      u"text 9100 3700 10 bold "_s,
                                      u"text 800 4100 10 bold 10020003"_s,
                                      u"text 2100 4100 10 bold 订书机"_s,
                                      u"text 5500 4100 10 bold 台"_s,
                                      u"text 6100 4100 10 bold 1"_s,
                                      u"text 7000 4100 10 bold 25.000"_s,
                                      u"text 8000 4100 10 bold 25.00"_s,
                                      u"text 9100 4100 10 bold "_s,
                                      u"text 800 4500 10 bold 10030001"_s,
                                      u"text 2100 4500 10 bold 胶水"_s,
                                      u"text 5500 4500 10 bold 瓶"_s,
                                      u"text 6100 4500 10 bold 3"_s,
                                      u"text 7000 4500 10 bold 2.000"_s,
                                      u"text 8000 4500 10 bold 6.00"_s,
                                      u"text 9100 4500 10 bold "_s,
                                      u"text 800 4900 10 bold 10030002"_s,
                                      u"text 2100 4900 10 bold 尺子"_s,
                                      u"text 5500 4900 10 bold 把"_s,
                                      u"text 6100 4900 10 bold 4"_s,
                                      u"text 7000 4900 10 bold 1.500"_s,
                                      u"text 8000 4900 10 bold 6.00"_s,
                                      u"text 9100 4900 10 bold "_s,
                                      u"text 800 5300 10 bold 10030003"_s,
                                      u"text 2100 5300 10 bold 计算器"_s,
                                      u"text 5500 5300 10 bold 台"_s,
                                      u"text 6100 5300 10 bold 1"_s,
                                      u"text 7000 5300 10 bold 45.800"_s,
                                      u"text 8000 5300 10 bold 45.80"_s,
                                      u"text 9100 5300 10 bold 送"_s,
                                      u"line 700 2000 11200 2000"_s,
                                      u"line 700 2390 11200 2390"_s,
                                      u"line 700 2790 11200 2790"_s,
                                      u"line 700 3190 11200 3190"_s,
                                      u"line 700 3590 11200 3590"_s,
                                      u"line 700 3990 11200 3990"_s,
                                      u"line 700 4390 11200 4390"_s,
                                      u"line 700 4790 11200 4790"_s,
                                      u"line 700 5190 11200 5190"_s,
                                      u"line 700 5590 11200 5590"_s,
                                      u"line 1950 2000 1950 5590"_s,
                                      u"line 5400 2000 5400 5590"_s,
                                      u"line 6000 2000 6000 5590"_s,
                                      u"line 6900 2000 6900 5590"_s,
                                      u"line 7900 2000 7900 5590"_s,
                                      u"line 9000 2000 9000 5590"_s,
                                      u"text 800 5740 10 bold 合计金额（大写）：壹佰贰拾叁元零角伍分"_s,
                                      u"text 8700 5740 10 bold ￥：123.05元"_s,
                                      u"line 700 2000 700 5990"_s,
                                      u"line 11200 2000 11200 5990"_s,
                                      u"line 700 5990 11200 5990"_s,
                                      u"text 700 6190 9 bold 说明: 货物当面点清"_s,
                                      u"text 700 6890 10 bold 开票人：王五"_s,
                                      u"text 2500 6890 10 bold 谢谢惠顾"_s,
                                      u"text 700 7190 8 bold 1.250"_s,
                                  };
    QTest::newRow("1: 2 rows, 12.5 + 7.25")
        << u"1"_s << 2
        << test::twoLineSalePage({u"销 售 单"_s, u"rq000007"_s, u"2026-12-15"_s, u"开票人：王五"_s, 2500});
    // Three rows are fewer than five, so the grid is filled up: its last line is at 1800 + 5 x 300
    // = 3300 though the last cell text stands at 2450. The total, 12.50 + 7.25 + 12.00 = 31.75, is
    // printed under the filled grid at 3375. This format has no remark column.
    QTest::newRow("2: 3 rows") << u"2"_s << 3
                               << QStringList{
                                      u"text 2972 100 16 bold 广 州 进 销 存"_s,
                                      u"text 2650 500 10 bold 地址：天河路1号"_s,
                                      u"text 2650 700 10 bold 电话：020-1234"_s,
                                      u"text 3550 900 15 bold 销 售 单"_s,
                                      u"text 5600 1000 10 bold 编号: rq000007"_s,
                                      u"text 200 1200 11 bold 客户名称: 张三"_s,
                                      u"text 5600 1200 10 bold 日期: 2026-12-15"_s,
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
                                      u"text 5500 1850 10 bold 1.250"_s,
                                      u"text 6500 1850 10 bold 12.50"_s,
                                      u"text 300 2150 10 bold 10010002"_s,
                                      u"text 1380 2150 10 bold 橡皮"_s,
                                      u"text 4000 2150 10 bold 块"_s,
                                      u"text 4600 2150 10 bold 5"_s,
                                      u"text 5500 2150 10 bold 1.450"_s,
                                      u"text 6500 2150 10 bold 7.25"_s,
                                      u"text 300 2450 10 bold 10020001"_s,
                                      u"text 1380 2450 10 bold 笔记本A5"_s,
                                      u"text 4000 2450 10 bold 本"_s,
                                      u"text 4600 2450 10 bold 2"_s,
                                      u"text 5500 2450 10 bold 6.000"_s,
                                      u"text 6500 2450 10 bold 12.00"_s,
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
                                      u"text 300 3375 10 bold 合计金额（大写）：叁拾壹元柒角伍分"_s,
                                      u"text 5700 3375 10 bold ￥：31.75元"_s,
                                      u"line 200 1500 200 3600"_s,
                                      u"line 7400 1500 7400 3600"_s,
                                      u"line 200 3600 7400 3600"_s,
                                      u"text 200 3650 9 bold 说明: 货物当面点清"_s,
                                      u"text 200 4200 10 bold 开票人：王五"_s,
                                      u"text 2000 4200 10 bold 谢谢惠顾"_s,
                                      u"text 200 4500 8 bold 1.250"_s,
                                  };
    // The narrowest paper drops the code column as well as the remarks and prints the names at 9
    // points. Here 单 位 keeps its 10 points: from 2455 to the line at 3050 there are 595, and its
    // 500 leave more than the 50 that must stay clear.
    QTest::newRow("3: 1 row") << u"3"_s << 1
                              << QStringList{
                                     u"text 1824 100 15 bold 广 州 进 销 存"_s,
                                     u"text 1501 500 10 bold 地址：天河路1号"_s,
                                     u"text 1501 700 10 bold 电话：020-1234"_s,
                                     u"text 2401 900 15 bold 销 售 单"_s,
                                     u"text 4000 1000 10 bold 编号: rq000007"_s,
                                     u"text 200 1200 10 bold 客户名称: 张三"_s,
                                     u"text 4000 1200 10 bold 日期: 2026-12-15"_s,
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
                                     u"text 300 3375 9 bold 合计金额：壹拾贰元伍角零分"_s,
                                     u"text 4500 3375 9 bold ￥：12.50元"_s,
                                     u"line 200 1500 200 3600"_s,
                                     u"line 5900 1500 5900 3600"_s,
                                     u"line 200 3600 6000 3600"_s,
                                     u"text 200 3650 9 bold 说明: 货物当面点清"_s,
                                     u"text 200 4200 10 bold 开票人：王五"_s,
                                     u"text 2000 4200 10 bold 谢谢惠顾"_s,
                                     u"text 200 4500 8 bold 1.250"_s,
                                 };
}

void tst_documentprint::wholePage()
{
    QFETCH(QString, format);
    QFETCH(int, rows);
    QFETCH(QStringList, page);
    const DocumentPrintResult result = DocumentPrint(sale(format, rows));
    QCOMPARE(result.error, QString());
    QCOMPARE(result.jobsSent, 1);
    // The whole recording is compared, from begin to end, so an extra, missing or reordered
    // operation fails the row.
    QCOMPARE(m_rec->lines(), QStringList{u"begin"_s} + page + QStringList{u"end"_s});
    // Printing leaves the measured title width behind in the global: 3 ideographs of 300 and 2
    // blanks of 150 at 15 points make 1200, which puts the title at (10500 - 1200) / 2 + 700 =
    // 5350 in format 0.
    QCOMPARE(Module1::PrintTextWidth, u"1200"_s);
}

void tst_documentprint::twoCopiesAreTwoIdenticalJobs()
{
    Module1::PrintCopies = u"2"_s;
    PageWindow page;
    const DocumentPrintResult result = DocumentPrint(sale(u"2"_s, 3), measureTitle, &page);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.jobsSent, 2);
    const QList<QStringList> jobs = m_rec->sentJobs();
    QCOMPARE(jobs.size(), 2);
    // Equal jobs show that nothing is carried from copy to copy. A total that was not started anew
    // would read 63.50 on the second copy instead of 31.75.
    QCOMPARE(jobs.at(1), jobs.at(0));
    QCOMPARE(starting(jobs.at(0), u"text 200 3650 "_s),
             QStringList{u"text 200 3650 9 bold 说明: 货物当面点清"_s});
    QCOMPARE(starting(jobs.at(0), u"text 2000 4200 "_s), QStringList{u"text 2000 4200 10 bold 谢谢惠顾"_s});
    QCOMPARE(m_rec->lines().count(u"begin"_s), 2);
    QCOMPARE(m_rec->lines().count(u"end"_s), 2);
    // Seven status lines for each of the two copies; the window adds to what it holds and is not
    // cleared between them.
    QCOMPARE(page.lines().size(), 14);
}

void tst_documentprint::copiesAsked_data()
{
    QTest::addColumn<QString>("copies");
    QTest::addColumn<int>("jobs");
    QTest::newRow("one") << u"1"_s << 1;
    QTest::newRow("three") << u"3"_s << 3;
    QTest::newRow("zero: no job") << u"0"_s << 0;
    QTest::newRow("negative: no job") << u"-1"_s << 0;
}

void tst_documentprint::copiesAsked()
{
    QFETCH(QString, copies);
    QFETCH(int, jobs);
    Module1::PrintCopies = copies;
    const DocumentPrintResult result = DocumentPrint(sale(u"1"_s, 2));
    // No copy is a valid wish and not a failure: with 0 or -1 the result has no error, and no job
    // is even begun.
    QCOMPARE(result.error, QString());
    QCOMPARE(result.jobsSent, jobs);
    QCOMPARE(m_rec->sentJobs().size(), jobs);
    QCOMPARE(m_rec->lines().count(u"begin"_s), jobs);
}

void tst_documentprint::noRowsGiveAnEmptyGridOfFive()
{
    // sale() still stores its lines under rq000007 and rq000006, so the table is not empty; the
    // number alone makes this a document without lines.
    Module1::PrintDocNumber = u"rq000099"_s;
    DocumentPrint(sale(u"2"_s, 2));
    const QStringList job = m_rec->sentJobs().value(0);
    // The first row would stand at y 1850. The grid still runs to 3300, five rows of 300 below
    // 1800, and the total is spelled as zero and not left out.
    QVERIFY(starting(job, u"text 300 1850 "_s).isEmpty());
    QCOMPARE(starting(job, u"line 200 3300 "_s), QStringList{u"line 200 3300 7400 3300"_s});
    QVERIFY(starting(job, u"line 200 3600 7400"_s).size() == 1);
    QCOMPARE(starting(job, u"text 300 3375 "_s),
             QStringList{u"text 300 3375 10 bold 合计金额（大写）：零元零角零分"_s});
    QCOMPARE(starting(job, u"text 5700 3375 "_s), QStringList{u"text 5700 3375 10 bold ￥：0.00元"_s});
}

void tst_documentprint::millionAndAboveHaveEmptyWords()
{
    insertLine(m_db, u"songhuodan"_s, u"rq000007"_s,
               {u"10010001"_s, u"设备"_s, u"台"_s, u"1"_s, u"1234567"_s, u"1234567"_s, QString()});
    Module1::PrintCopies = u"2"_s;
    // No row is taken from kRows, so the line stored above is the document's one line. Filled up
    // to five rows the grid closes at 2390 + 5 x 400 = 4390, and the total stands 150 below, at
    // 4540.
    DocumentPrint(sale(u"0"_s, 0));
    const QList<QStringList> jobs = m_rec->sentJobs();
    QCOMPARE(jobs.size(), 2);
    for (const QStringList &job : jobs) {
        // Only the words are missing: the label and the figure are still printed, on the second
        // copy just as on the first.
        QCOMPARE(starting(job, u"text 800 4540 "_s),
                 QStringList{u"text 800 4540 10 bold 合计金额（大写）："_s});
        QCOMPARE(starting(job, u"text 8700 4540 "_s),
                 QStringList{u"text 8700 4540 10 bold ￥：1234567.00元"_s});
    }
}

void tst_documentprint::titleIsMeasuredOnTheRulerForEachCopy()
{
    Module1::PrintCopies = u"2"_s;
    Module1::DocumentTitle = u" 收  据 "_s;
    QStringList measured;
    // This ruler takes the place of measureTitle and notes what it is asked. The title arrives
    // with its blanks, unlike the trimmed footers, and is printed with them too.
    const auto ruler = [&](const QString &title) {
        measured << title;
        return 3001.0;
    };
    DocumentPrint(sale(u"1"_s, 1), ruler);
    // The title is measured once for each copy, not once for each print.
    QCOMPARE(measured, QStringList({u" 收  据 "_s, u" 收  据 "_s}));
    QCOMPARE(Module1::PrintTextWidth, u"3001"_s);
    // (10500 - 3001) / 2 + 700 = 4449.5: halves go to the even neighbour.
    QCOMPARE(starting(m_rec->sentJobs().value(0), u"text 4450 900 "_s),
             QStringList{u"text 4450 900 15 bold  收  据 "_s});
}

void tst_documentprint::statusLinesOfEachCopy_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("lines");
    const QString blank;
    const QString indent(20, u' ');
    // Format 0 writes five lines without text, the others seven, of which the fourth and the last
    // carry a message behind twenty blanks.
    QTest::newRow("format 0: empty lines only") << u"0"_s << QStringList{blank, blank, blank, blank, blank};
    const QStringList status{blank,
                             blank,
                             blank,
                             indent + u"正在打印,请稍后......"_s,
                             blank,
                             blank,
                             indent + u"打印完成后请关闭此页"_s};
    for (const char *format : {"1", "2", "3"})
        QTest::newRow(format) << QString::fromLatin1(format) << status;
}

void tst_documentprint::statusLinesOfEachCopy()
{
    QFETCH(QString, format);
    QFETCH(QStringList, lines);
    Module1::PrintCopies = u"2"_s;
    PageWindow page;
    DocumentPrint(sale(format, 1), measureTitle, &page);
    QCOMPARE(page.texts(), lines + lines);
    // texts() gives the indent as blanks in front of the text, while the line itself keeps it as a
    // number. Lines count from 0, so this is the fourth, the first with a message.
    QCOMPARE(page.lines().value(3).indent, format == u"0" ? 0 : 20);
}

void tst_documentprint::positionBeyondTheRangeAbandonsTheCopy()
{
    // A title measured wider than any page is centred at x 40950 in format "0", beyond the
    // printer's 32767 (a letterhead line placed off its paper is fitted onto it instead).
    Module1::PrintCopies = u"2"_s;
    PageWindow page;
    // The sum is (10500 + 70000) / 2 + 700 = 40950. The job has been begun by the time the title
    // is placed, so it has to be aborted and cannot simply be left unsent.
    const DocumentPrintResult result = DocumentPrint(
        sale(u"0"_s, 3), [](const QString &) { return -70000.0; }, &page);
    QVERIFY2(result.error.contains(u"40950"_s), qPrintable(result.error));
    QCOMPARE(result.jobsSent, 0);
    QVERIFY(m_rec->sentJobs().isEmpty());
    const QStringList lines = m_rec->lines();
    QCOMPARE(lines.count(u"begin"_s), 1); // the second copy is not drawn
    QCOMPARE(lines.last(), u"abort"_s);
    // A copy that was abandoned leaves no status lines, since these would tell the user that it is
    // being printed.
    QVERIFY(page.lines().isEmpty());
    QVERIFY(!printer().jobOpen());
}

void tst_documentprint::databaseErrorAbandonsTheCopy()
{
    // The input is built while the table is still there, because sale() writes to it; the table is
    // dropped afterwards so that the read inside DocumentPrint is what fails.
    const DocumentPrintInput in = sale(u"2"_s, 1);
    m_db.Execute(u"drop table songhuodan"_s);
    const DocumentPrintResult result = DocumentPrint(in);
    QVERIFY2(result.error.startsWith(u"读取单据失败："_s), qPrintable(result.error));
    QCOMPARE(result.jobsSent, 0);
    QVERIFY(m_rec->sentJobs().isEmpty());
    // The rows are read before the page is drawn: nothing of the copy was begun.
    QVERIFY(!m_rec->lines().contains(u"end"_s));
    QVERIFY(!printer().jobOpen());
}

void tst_documentprint::returnPrintsItsOwnStagedLines()
{
    const qint64 before = stageLine(m_db, u"rq000010"_s, kRows.at(0)); // a sale begun in the main window
    const Row two{u"10010001"_s, u"铅笔"_s, u"支"_s, u"-2"_s, u"12.000"_s, u"-24.00"_s, u"退货"_s};
    const Row one{u"10010002"_s, u"橡皮"_s, u"块"_s, u"-1"_s, u"5.500"_s, u"-5.50"_s, u"退货"_s};
    // The return is known by the ids of its staged lines. The staging table also holds a line of a
    // sale at this time, so taking whatever the table holds would print and delete that one too.
    const QList<qint64> ids{stageLine(m_db, u"rq000009"_s, two), stageLine(m_db, u"rq000009"_s, one)};
    // Set before salesReturn() is called, which reads the title when the input is built: under 退 货
    // 单 it takes the first name, 李四, under another title the second, 张三, as the last check shows.
    Module1::DocumentTitle = u"退 货 单"_s;
    Module1::PaperFormat = u"1"_s;
    const DocumentPrintResult result = DocumentPrint(
        DocumentPrintInput::salesReturn(ids, u"2026-12-16"_s, u"李四"_s, u"张三"_s, u"admin"_s));
    QCOMPARE(result.error, QString());
    const QStringList job = m_rec->sentJobs().value(0);
    // The number comes from the staged lines: PrintDocNumber still says rq000007 from init().
    QCOMPARE(starting(job, u"text 9200 1000 "_s), QStringList{u"text 9200 1000 10 bold 编号: rq000009"_s});
    QCOMPARE(starting(job, u"text 700 1200 "_s), QStringList{u"text 700 1200 11 bold 客户名称: 李四"_s});
    QCOMPARE(starting(job, u"text 9200 1200 "_s), QStringList{u"text 9200 1200 10 bold 日期: 2026-12-16"_s});
    QCOMPARE(starting(job, u"text 6100 "_s),
             QStringList({u"text 6100 1850 10 bold -2"_s, u"text 6100 2150 10 bold -1"_s}));
    QCOMPARE(starting(job, u"text 7000 "_s),
             QStringList({u"text 7000 1850 10 bold 12.000"_s, u"text 7000 2150 10 bold 5.500"_s}));
    // The rows keep their minus, but the total of -24.00 and -5.50 is printed as 29.50 and spelled
    // without 负.
    QCOMPARE(starting(job, u"text 8000 "_s),
             QStringList({u"text 8000 1850 10 bold -24.00"_s, u"text 8000 2150 10 bold -5.50"_s}));
    QCOMPARE(starting(job, u"text 9100 "_s),
             QStringList({u"text 9100 1850 10 bold 退货"_s, u"text 9100 2150 10 bold 退货"_s}));
    QCOMPARE(starting(job, u"text 800 3375 "_s),
             QStringList{u"text 800 3375 10 bold 合计金额（大写）：贰拾玖元伍角零分"_s});
    QCOMPARE(starting(job, u"text 8700 3375 "_s), QStringList{u"text 8700 3375 10 bold ￥：29.50元"_s});
    QCOMPARE(starting(job, u"text 700 4200 "_s), QStringList{u"text 700 4200 10 bold 开票人：admin"_s});
    QCOMPARE(starting(job, u"text 2500 4200 "_s), QStringList{u"text 2500 4200 10 bold 谢谢惠顾"_s});
    // The clean-up discards the return's lines, not the sale's.
    QCOMPARE(count(m_db, u"songhuodantmp"_s), 1);
    QCOMPARE(m_db.Query(u"select id from songhuodantmp"_s).Text(u"id"_s).toLongLong(), before);
    // Under another title the main window's customer box is printed.
    Module1::DocumentTitle = u"销 售 单"_s;
    QCOMPARE(DocumentPrintInput::salesReturn(ids, {}, u"李四"_s, u"张三"_s, u"admin"_s).customer, u"张三"_s);
}

void tst_documentprint::returnFooterLine2_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("footer2");
    QTest::newRow("0") << u"0"_s << u"text 2500 5690 10 bold 谢谢惠顾"_s;
    QTest::newRow("1") << u"1"_s << u"text 2500 4200 10 bold 谢谢惠顾"_s;
    // In the two narrow formats a return puts the second footer line at 1500, where a sale has it
    // at 2000; in format 0 both use 2500.
    QTest::newRow("2") << u"2"_s << u"text 1500 4200 10 bold 谢谢惠顾"_s;
    QTest::newRow("3") << u"3"_s << u"text 1500 4200 10 bold 谢谢惠顾"_s;
}

void tst_documentprint::returnFooterLine2()
{
    QFETCH(QString, format);
    QFETCH(QString, footer2);
    const QList<qint64> ids{stageLine(m_db, u"rq000009"_s, kRows.at(0))};
    Module1::PaperFormat = format;
    DocumentPrint(DocumentPrintInput::salesReturn(ids, {}, {}, {}, u"admin"_s));
    // The first three fields of the expected text, up to its y, serve as the prefix. The text
    // found there is then compared whole, so a wrong size or wording is shown and not just a
    // missing line.
    QCOMPARE(starting(m_rec->sentJobs().value(0), footer2.section(u' ', 0, 2) + u' '), QStringList{footer2});
}

void tst_documentprint::returnWithoutStagedLines()
{
    Module1::PaperFormat = u"2"_s;
    // Without ids there is no line to take a number from. The page is still printed, with nothing
    // after the label; the number in the global, rq000007, is not used in its place.
    const DocumentPrintResult result = DocumentPrint(DocumentPrintInput::salesReturn({}, {}, {}, {}, {}));
    QCOMPARE(result.jobsSent, 1);
    const QStringList job = m_rec->sentJobs().value(0);
    QCOMPARE(starting(job, u"text 5600 1000 "_s), QStringList{u"text 5600 1000 10 bold 编号: "_s});
    QCOMPARE(starting(job, u"text 300 3375 "_s),
             QStringList{u"text 300 3375 10 bold 合计金额（大写）：零元零角零分"_s});
}

void tst_documentprint::failedSendIsReportedAndNothingHalfSent()
{
    // The recorder now fails with this message, which must reach the result unchanged.
    m_rec->backend().setFailure(u"没有可用的打印机"_s);
    Module1::PrintCopies = u"2"_s;
    PageWindow page;
    const DocumentPrintResult result = DocumentPrint(sale(u"2"_s, 3), measureTitle, &page);
    QVERIFY(!result.ok());
    QCOMPARE(result.error, u"没有可用的打印机"_s);
    QCOMPARE(result.jobsSent, 0);
    // A copy counts only when its job was sent. One failure ends the print, and with the job
    // aborted and closed the printer can take a new one.
    QVERIFY(m_rec->sentJobs().isEmpty());
    const QStringList lines = m_rec->lines();
    QCOMPARE(lines.count(u"begin"_s), 1); // the second copy is not drawn
    QCOMPARE(lines.last(), u"abort"_s);
    QVERIFY(!printer().jobOpen());

    // Printed again once the printer is back, as the still enabled buttons allow.
    m_rec->backend().setFailure(QString());
    // Built directly and not through sale(), which would store the lines a second time. Copies and
    // format are still set from above, so two jobs are sent.
    const DocumentPrintResult again = DocumentPrint(DocumentPrintInput::sale(u"2026-12-15"_s));
    QVERIFY(again.ok());
    QCOMPARE(again.jobsSent, 2);
}

void tst_documentprint::invalidPaperFormatIsReported_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("4") << u"4"_s;
    QTest::newRow("empty (Null in geshi)") << QString();
    // The format is compared as it stands, blank included, unlike the number of copies, where " 3
    // " is read as 3.
    QTest::newRow("with a blank") << u"0 "_s;
}

void tst_documentprint::invalidPaperFormatIsReported()
{
    QFETCH(QString, format);
    // A marker that must survive: it shows that the format is checked before the title is
    // measured, as the empty recording shows that no job is begun.
    Module1::PrintTextWidth = u"untouched"_s;
    const DocumentPrintResult result = DocumentPrint(sale(format, 1));
    QCOMPARE(result.error, u"打印格式无效：“%1”，请在“打印表格设置”中选择纸张格式"_s.arg(format));
    QCOMPARE(result.jobsSent, 0);
    QVERIFY(m_rec->lines().isEmpty());
    QCOMPARE(Module1::PrintTextWidth, u"untouched"_s);
}

void tst_documentprint::emptyOrNonNumericCopiesPrintOneCopy_data()
{
    QTest::addColumn<QString>("copies");
    QTest::newRow("empty (Null in geshi)") << QString();
    // Text that is no number gives one copy, unlike the 0 of copiesAsked, which gives none.
    QTest::newRow("letters") << u"两份"_s;
}

void tst_documentprint::emptyOrNonNumericCopiesPrintOneCopy()
{
    QFETCH(QString, copies);
    Module1::PrintCopies = copies;
    const DocumentPrintResult result = DocumentPrint(sale(u"2"_s, 1));
    QCOMPARE(result.error, QString());
    QCOMPARE(result.jobsSent, 1);
    QCOMPARE(m_rec->sentJobs().size(), 1);
}

void tst_documentprint::salePrintsThePaidCustomerUnderTheReturnTitle()
{
    Module1::DocumentTitle = u"退 货 单"_s;
    // For a sale the customer is PrintCustomer even under the title of a return. Choosing between
    // two names by the title belongs to salesReturn().
    const DocumentPrintInput in = sale(u"0"_s, 1);
    QCOMPARE(in.customer, u"张三"_s);
    DocumentPrint(in);
    QCOMPARE(starting(m_rec->sentJobs().value(0), u"text 700 1600 "_s),
             QStringList{u"text 700 1600 11 bold 客户名称: 张三"_s});
}

void tst_documentprint::salePrintKeepsTheLinesOfADocumentBegunAfterThePayment()
{
    const DocumentPrintInput in = sale(u"2"_s, 2); // paid: its lines left the staging table
    stageLine(m_db, u"rq000008"_s, kRows.at(2));
    stageLine(m_db, u"rq000008"_s, kRows.at(3));
    // A sale is read from songhuodan and has nothing to clear in the staging table, unlike a
    // return. The two staged lines belong to the next document, and clearing the table would lose
    // them.
    const DocumentPrintResult result = DocumentPrint(in);
    QVERIFY(result.ok());
    QCOMPARE(count(m_db, u"songhuodantmp"_s), 2);
    // And after a failed print as well.
    m_rec->backend().setFailure(u"没有可用的打印机"_s);
    QVERIFY(!DocumentPrint(in).ok());
    QCOMPARE(count(m_db, u"songhuodantmp"_s), 2);
}

void tst_documentprint::nullColumnPrintsAsEmptyText()
{
    // The columns left out are null, among them code, unit, price and amount. sale() is then
    // called with no rows, so this is the document's one line.
    m_db.Execute(u"insert into songhuodan (bianhao, pinming, shuliang) values ('rq000007', '样品', '1')"_s);
    const DocumentPrintResult result = DocumentPrint(sale(u"2"_s, 0));
    QCOMPARE(result.error, QString());
    // Thirteen texts come first in format 2: four of the letterhead with the title, three of the
    // header and six headings. The next six are the cells of the row, and null cells are printed
    // as empty texts, not skipped.
    QCOMPARE(starting(m_rec->sentJobs().value(0), u"text "_s)
                 .mid(13, 6), // after the letterhead, header and headings
             QStringList({u"text 300 1850 10 bold "_s, u"text 1380 1850 10 bold 样品"_s,
                          u"text 4000 1850 10 bold "_s, u"text 4600 1850 10 bold 1"_s,
                          u"text 5500 1850 10 bold "_s, u"text 6500 1850 10 bold "_s}));
    // A null amount adds nothing to the total, so the figure is 0.00 and not an error.
    QCOMPARE(starting(m_rec->sentJobs().value(0), u"text 5700 3375 "_s),
             QStringList{u"text 5700 3375 10 bold ￥：0.00元"_s});
}

void tst_documentprint::longDocumentAtThePageEdge_data()
{
    QTest::addColumn<int>("rows");
    // Format "1" with the fixed metric: 1800 above the first row, 300 a row, the box 300 and the
    // foot 1060 (down to the bottom of the 8-point cell line): ten rows fill 6160 exactly.
    QTest::newRow("the rows of one page") << 10;
    QTest::newRow("one more") << 11;
}

void tst_documentprint::longDocumentAtThePageEdge()
{
    QFETCH(int, rows);
    m_rec->backend().setPrintableHeight(6160);
    insertNumberedLines(m_db, u"rq000007"_s, rows);
    Module1::PaperFormat = u"1"_s;
    const DocumentPrintResult result = DocumentPrint(DocumentPrintInput::sale(u"2026-12-15"_s));
    QCOMPARE(result.error, QString());
    QCOMPARE(m_rec->sentJobs().size(), 1); // one job of one or two pages
    const QList<QStringList> pages = pagesOf(m_rec->sentJobs().at(0));
    // The first arg() fills %1 with the y, the second %2 with the last digit: 零 for ten yuan, 壹
    // for eleven.
    const QString totals = u"text 800 %1 10 bold 合计金额（大写）：壹拾%2元零角零分"_s;
    if (rows == 10) {
        QCOMPARE(pages.size(), 1);
        const QStringList &page = pages.at(0);
        // This counts the rows: names stand at 2100, while their heading stands at 3000 and is not
        // included.
        QCOMPARE(starting(page, u"text 2100 "_s).size(), 10);
        QVERIFY(page.contains(totals.arg(1875 + 300 * 10).arg(u"零"_s)));
        QCOMPARE(page.last(), u"text 700 6000 8 bold 1.250"_s); // its cell ends at 6160
        return;
    }
    // The tenth row goes over with the totals; page 2 is headed as page 1 is.
    QCOMPARE(pages.size(), 2);
    const QStringList &first = pages.at(0);
    const QStringList &second = pages.at(1);
    // Eleven rows alone would end at 1800 + 11 x 300 = 5100 and fit, but with the box and the foot
    // they need 6460. Page 1 therefore keeps ten, the last at 1850 + 9 x 300 = 4550, and the
    // eleventh goes over together with the totals.
    QCOMPARE(starting(first, u"text 2100 "_s).size(), 10);
    QCOMPARE(starting(first, u"text 2100 "_s).last(), u"text 2100 4550 10 bold 商品10"_s);
    QCOMPARE(starting(second, u"text 2100 "_s), QStringList{u"text 2100 1850 10 bold 商品11"_s});
    for (const QString &head :
         {u"text 4772 100 16 bold 广 州 进 销 存"_s, u"text 5350 900 15 bold 销 售 单"_s,
          u"text 9200 1000 10 bold 编号: rq000007"_s, u"text 700 1200 11 bold 客户名称: 张三"_s,
          u"line 700 1450 11200 1450"_s, u"text 3000 1550 10 bold 品 名 及 规 格"_s}) {
        QVERIFY2(first.contains(head), qPrintable(head));
        QVERIFY2(second.contains(head), qPrintable(head));
    }
    // Page 1 closes its grid under its last row and carries no totals or foot.
    QVERIFY(first.contains(u"line 700 4800 11200 4800"_s));
    // The sides end with the grid, at 1800 + 10 x 300 = 4800; on a page with the totals they run
    // on around the box.
    QVERIFY(first.contains(u"line 700 1500 700 4800"_s));
    QVERIFY(first.contains(u"line 11200 1500 11200 4800"_s));
    QVERIFY(first.filter(u"合计"_s).isEmpty());
    QVERIFY(first.filter(u"说明"_s).isEmpty());
    // Page 2: its one row, the totals of all eleven in their box, the foot below.
    QCOMPARE(starting(second, u"text 800 2175 "_s), QStringList{totals.arg(2175).arg(u"壹"_s)});
    QVERIFY(second.contains(u"text 8700 2175 10 bold ￥：11.00元"_s));
    QVERIFY(second.contains(u"line 700 2400 11200 2400"_s));
    QVERIFY(second.contains(u"text 700 2450 9 bold 说明: 货物当面点清"_s));
    QCOMPARE(second.last(), u"text 700 3300 8 bold 1.250"_s);
}

void tst_documentprint::eightyOneLinesInEveryFormat_data()
{
    QTest::addColumn<QString>("format");
    for (const char *f : {"0", "1", "2", "3"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void tst_documentprint::eightyOneLinesInEveryFormat()
{
    QFETCH(QString, format);
    // No printable height is set here, so the pages have the recorder's own height, which the
    // checks below hold against A4.
    insertNumberedLines(m_db, u"rq000007"_s, 81);
    Module1::PaperFormat = format;
    const DocumentPrintResult result = DocumentPrint(DocumentPrintInput::sale(u"2026-12-15"_s));
    QCOMPARE(result.error, QString());
    QCOMPARE(result.jobsSent, 1);
    const QList<QStringList> pages = pagesOf(m_rec->sentJobs().at(0));
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    // The digits at the end tell the product names from the column heading 商品编号, which begins with
    // the same characters.
    static const QRegularExpression rowName(u"bold 商品\\d+$"_s);
    QStringList names;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QStringList &page = pages.at(p);
        // Everything within the page: a text's cell (at most 10 points) ends above its foot.
        for (const QString &op : page)
            QVERIFY2(yOf(op) + (op.startsWith(u"text"_s) ? 200 : 0) <= PrintBackend::A4Height,
                     qPrintable(op));
        QVERIFY(!page.filter(u"编号: rq000007"_s).isEmpty());
        QVERIFY(!page.filter(u"金 额"_s).isEmpty());
        const bool last = p == pages.size() - 1;
        // The figure and the foot belong to the last page: once there, and not at all on the pages
        // before it.
        QCOMPARE(page.filter(u"￥："_s).size(), last ? 1 : 0);
        QCOMPARE(page.filter(u"说明: "_s).size(), last ? 1 : 0);
        names << page.filter(rowName);
    }
    // The names were gathered page by page. Together, 81 names and a total of 81.00 would not come
    // out if a page change lost a row or printed one twice.
    QCOMPARE(names.size(), 81);
    QVERIFY(names.first().endsWith(u" 商品1"_s));
    QVERIFY(names.last().endsWith(u" 商品81"_s));
    QVERIFY(!pages.last().filter(u"￥：81.00元"_s).isEmpty());
}

void tst_documentprint::longTextsShrinkToTheirCells()
{
    const QString name = u"超长的商品名称一二三四五六七八九十甲乙丙丁"_s; // 21 characters
    const QString longer = name + name;                                   // 42
    const QString remark = u"请在周五之前送到仓库后门"_s;                 // 12
    const QString customer = u"广州市天河区某某某某某某某某某某某某文具用品批发零售有限公司第一分店"_s; // 34
    insertLine(m_db, u"songhuodan"_s, u"rq000007"_s,
               {u"10010001"_s, name, u"支"_s, u"1"_s, u"1"_s, u"1"_s, remark});
    insertLine(m_db, u"songhuodan"_s, u"rq000007"_s,
               {u"10010002"_s, longer, u"支"_s, u"1"_s, u"1"_s, u"1"_s, QString()});
    Module1::PrintCustomer = customer;
    Module1::PaperFormat = u"0"_s;
    const DocumentPrintResult result = DocumentPrint(DocumentPrintInput::sale(u"2026-12-15"_s));
    QCOMPARE(result.error, QString());
    const QStringList job = m_rec->sentJobs().value(0);
    // A character is 20 twips a point wide, and a text keeps 50 clear of the line after it: the
    // name's cell 2100..5400 holds the 21 at 7.5 points, the remark's 9100..11200 the 12 at 8.5,
    // the customer's 700..9200 its label and the 34 at 10.5. Only below 6 points is a text cut:
    // there the name's cell holds 27 of 42.
    QCOMPARE(starting(job, u"text 2100 2500 "_s), QStringList{u"text 2100 2500 7.5 bold "_s + name});
    // From 9100 to 11200 less 50 there are 2050: twelve characters take 2160 at 9 points and 2040
    // at 8.5.
    QCOMPARE(starting(job, u"text 9100 2500 "_s), QStringList{u"text 9100 2500 8.5 bold "_s + remark});
    // The customer starts from 11 points. The label is as wide as five ideographs, four real ones
    // and two narrow characters, so 39 x 20 x 11 = 8580 is more than the 8450 there is, and 10.5
    // points give 8190.
    QCOMPARE(starting(job, u"text 700 1600 "_s),
             QStringList{u"text 700 1600 10.5 bold 客户名称: "_s + customer});
    // At 6 points, the smallest size, a character takes 120: the 3250 of the cell have room for
    // 27, and the rest of the name is left off without a mark.
    QCOMPARE(starting(job, u"text 2100 2900 "_s), QStringList{u"text 2100 2900 6 bold "_s + longer.left(27)});
    // The stored texts stay whole.
    QCOMPARE(m_db.Query(u"select pinming from songhuodan where bianhao = 'rq000007' order by id"_s)
                 .Text(u"pinming"_s),
             name);
}

// Runs without a GUI application: the widths come from the fixed metric, so no font is needed.
QTEST_GUILESS_MAIN(tst_documentprint)
#include "tst_documentprint.moc"
