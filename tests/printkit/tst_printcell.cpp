/*
 * Prints the business documents with their widest figures and longest names, and checks that what
 * lands on the page stays inside its cell. The functions from salesQuery() to document() run real
 * print code against a recording printer; pageOf() turns the recorded operations into texts and
 * rules. The functions ending in Cells restate by hand which value belongs at which place, and
 * everyPrint() joins them into one list. widestCellStaysInItsColumn() finds the texts by place and
 * measures them in the printing face, while fitsItsCell() checks printCell() alone under the fixed
 * metric. The prints share Module1's fields and the document tables, so a print sets or clears
 * what it depends on first.
 */
#include "common/module1.h"
#include "inventory/stockprint.h"
#include "inventory/stockquery.h"
#include "platform/ado.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printing/blankdocument.h"
#include "printing/receipt.h"
#include "printkit/documentprint.h"
#include "printkit/paperlayout.h"
#include "printkit/printcell.h"
#include "purchasing/purchaseprint.h"
#include "purchasing/purchasequeries.h"
#include "queries/chaxun3.h"
#include "queries/chaxun4.h"
#include "queries/dayin5.h"
#include "queries/dayinzhangdan.h"
#include "queries/shippinglabel.h"
#include "returns/quotation.h"
#include "returns/quotationprint.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTest>

#include <memory>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

// Lets the kind of a cell travel through the QTest data columns and QFETCH. The macro specialises
// a Qt template, so it has to stand at global scope, outside jxc and the unnamed namespace.
Q_DECLARE_METATYPE(jxc::CellText)

namespace {

// The widest figures the system takes, and names longer than their columns.
const QString kNumber = u"WM000001"_s; // eight characters, two of them the widest letters
const QString kCode = u"20010001"_s;
// Ten characters. Paired with kLoss in the rows below it cancels to 0.00, which is how a print can
// show both extremes and still end on a chosen total.
const QString kAmount = u"9999999.99"_s;
const QString kLoss = u"-9999999.99"_s;
const QString kPrice = u"9999999.990"_s; // "####0.000"
// The longest price a line takes, as typed and as the documents print it ("####0.000").
const QString kTypedPrice = u"99999999"_s;
const QString kPrintedPrice = u"99999999.000"_s;
// What a purchase line's amount and a product's stock value may reach.
const QString kPurchaseBound = u"9999999999.99"_s;
// The longest quantity a line takes, and returned (a return stores it with its sign).
const QString kQuantity = u"99999999"_s;
const QString kReturned = u"-99999999"_s;
const QString kDate = u"2026-12-16"_s;
const QString kName = u"不锈钢加长型十字螺丝刀套"_s;                                     // 12
const QString kLongName = u"不锈钢加长型十字螺丝刀套装二十件装工具箱加厚防锈特别版本"_s; // 28
const QString kCustomer = u"广州市某某五金贸易有限公"_s;                                 // 12
const QString kPerson = u"收银员张三丰王五赵六钱七"_s;                                   // 12
const QString kUnit = u"_x0041_"_s;
const QString kRemark = u"请在周五之前送到仓库后门"_s; // 12
const QString kAddress = u"广州市天河区某某路一二三号某某大厦十二楼一二零五室收发室"_s;
const QString kPhone = u"020-12345678-9999"_s;
// The total whose capitals are the longest, and those capitals.
const QString kCapitalsTotal = u"999999.99"_s;
const QString kCapitals = u"玖拾玖万玖仟玖佰玖拾玖元玖角玖分"_s;

// The printing face over the recording printer's fixed metric, while it lives.
struct PrintingFace
{
    // Installing null hands back the metric that was in force, and the destructor puts it back. An
    // object that installed that metric must outlive this one, so declare the face after the
    // recording printer.
    const TextMetrics *fixed = installTextMetrics(nullptr);
    ~PrintingFace() { installTextMetrics(fixed); }
};

// One text as it was recorded: the place it starts, its point size and its characters. The y is
// the top of the line, not the baseline; the checks add the font's ascent to get the baseline.
struct Text
{
    double x, y, size;
    QString text;
};

// A ruled line by its two ends, in the order they were drawn. Nothing sorts them, so code that
// needs the upper or the right end has to compare both.
struct Rule
{
    double x1, y1, x2, y2;
};

// One page of a job: its texts and rules.
struct Page
{
    QList<Text> texts;
    QList<Rule> rules;
};

// Reads the recorded operations of one job back into positions. Operations other than text, line
// and newpage are passed over. A page break is fatal because texts of two pages would then share
// one set of coordinates, and a lookup by place could find the wrong one.
Page pageOf(const QStringList &job)
{
    Page page;
    for (const QString &op : job) {
        const QStringList parts = op.split(u' ');
        // The fields are the word text, x, y, size and weight, then the text itself. The text is
        // taken as everything from field 5 on, since it may hold spaces: "text 700 1600 10 bold a
        // b" gives "a b", where parts.value(5) would give only "a".
        if (parts.value(0) == u"text")
            page.texts.append({parts.value(1).toDouble(), parts.value(2).toDouble(),
                               parts.value(3).toDouble(), op.section(u' ', 5)});
        else if (parts.value(0) == u"line")
            page.rules.append({parts.value(1).toDouble(), parts.value(2).toDouble(),
                               parts.value(3).toDouble(), parts.value(4).toDouble()});
        else if (parts.value(0) == u"newpage")
            qFatal("a print of the widest values took a second page");
    }
    return page;
}

// ---- the prints at their widest

QStringList printed(const std::function<void()> &print)
{
    // The recorder has to exist before the print runs, and before the face, which takes over its
    // metric. Destruction goes the other way round, so the metric is restored while the recorder
    // is still alive.
    test::RecordingPrinter p;
    PrintingFace face;
    print();
    // Exactly one job is required, because the caller reads the first one as the whole print. A
    // failure here is fatal instead of a failed check, as this runs in a helper that must return a
    // job.
    if (p.sentJobs().size() != 1)
        qFatal("the print was not sent as one job");
    return p.sentJobs().first();
}

// A print that makes its own job and says why it was not sent.
QStringList printedJob(const std::function<QString()> &print)
{
    // The print returns an empty string when it was sent and the reason when it was not, so the
    // reason ends up in the fatal message instead of a bare count of jobs.
    return printed([&] {
        const QString why = print();
        if (!why.isEmpty())
            qFatal("%s", qPrintable(why));
    });
}

// Supplies the job for prints that draw but do not open one themselves. Those that open their own
// go through printedJob() instead. A job that does not end properly stops the test program, so no
// half-recorded page is ever measured.
void inJob(const std::function<void()> &print)
{
    PrintJobGuard job;
    print();
    if (!job.end())
        qFatal("the print was not sent");
}

// Fills the Module1 fields the page headers are drawn from. They are global and keep their values
// from print to print, so document() and the blank forms call this again before they print instead
// of relying on initTestCase().
void letterhead()
{
    Module1::HeaderLine1 = u"广州市某某五金贸易有限公司"_s;
    Module1::HeaderLine2 = u"地址：广州市天河区某某路123号"_s;
    Module1::HeaderLine3 = u"电话：020-12345678"_s;
    Module1::TitleWidth = u"4160"_s;
    Module1::SubtitleWidth = u"2930"_s;
    Module1::TodayText = kDate;
}

// Gives every title the same width of 1500, whatever its characters, so the place of a title does
// not depend on a font.
const TitleRuler kRuler = [](const QString &) { return 1500.0; };

// Each print's rows: the widest figures beside 12-character names, then negative figures beside
// names longer than their columns, then the row that brings the total to the longest one
// written in capitals (in the purchase and stock lists, to the purchase bound); or one row whose
// figures make the totals 9,999,999.99; or, in the sales query, one returned line whose total is
// the longest negative one written in capitals.
enum class Rows { Widest, WidestTotal, WidestReturn };

// In the widest rows the first two amounts cancel and the third is left: 9999999.99 - 9999999.99 +
// 999999.99 = 999999.99, the total with the longest capitals. salesQueryCells() repeats these rows
// by hand, so a change here needs the same change there.
QStringList salesQuery(Rows rows)
{
    QList<QueryPrintRow> list;
    if (rows == Rows::Widest)
        list = {{kNumber, kCustomer, kName, kUnit, kQuantity, kTypedPrice, kAmount, kDate},
                {kNumber, kLongName, kLongName, kLongName, kReturned, kTypedPrice, kLoss, kDate},
                {kNumber, kCustomer, kName, kUnit, kQuantity, kTypedPrice, kCapitalsTotal, kDate}};
    else if (rows == Rows::WidestReturn)
        list = {{kNumber, kCustomer, kName, kUnit, kReturned, kTypedPrice, u"-"_s + kCapitalsTotal, kDate}};
    else
        list = {{kNumber, kCustomer, kName, kUnit, kQuantity, kAmount, kAmount, kDate}};
    return printed([&] { inJob([&] { printQueryStatement(u"按日汇总查询"_s, kCustomer, list, kRuler); }); });
}

// The second row holds the first one's figures with their signs turned, so all three totals come
// to 0.00. The single row of the other case carries 9999999.99 into each total.
QStringList receiptsQuery(Rows rows)
{
    QList<ReceiptPrintRow> list;
    if (rows == Rows::Widest)
        list = {{kNumber, kCustomer, kAmount, kAmount, kLoss, kDate, kPerson},
                {kNumber, kLongName, kLoss, kLoss, kAmount, kDate, kLongName}};
    else
        list = {{kNumber, kCustomer, kAmount, kAmount, kAmount, kDate, kPerson}};
    return printed([&] { inJob([&] { printReceipts(kPerson, kDate, list); }); });
}

QStringList customerStatement(Rows rows)
{
    // A repayment of the widest amount brings the balance to its widest negative.
    QList<StatementItem> items;
    // The two items are a payment and then a debt of the same amount. The running balance goes to
    // -9999999.99 after the first and back to 0.00 after the second, so both the widest negative
    // and a zero are printed. The side left as an empty string is expected on paper as 0.00.
    if (rows == Rows::Widest)
        items = {{kNumber, kCustomer, u"01010001"_s, QString(), kAmount, kLoss, kDate},
                 {kNumber, kLongName, kLongName, kAmount, QString(), kAmount, kDate}};
    else
        items = {{kNumber, kCustomer, u"客户还款"_s, QString(), kAmount, kLoss, kDate}};
    return printed([&] { inJob([&] { printStatement(kCustomer, items, kDate); }); });
}

// The widest rows cancel to a total of 0.00; the other case has one debtor who has paid nothing,
// which leaves the whole 9999999.99 owing.
QStringList debtors(Rows rows)
{
    QList<QStringList> list;
    if (rows == Rows::Widest)
        list = {{kCustomer, kAmount, kAmount, kAmount}, {kLongName, kLoss, kLoss, kLoss}};
    else
        list = {{kCustomer, kAmount, u"0"_s, kAmount}};
    return printed([&] { inJob([&] { printDebtors(list, kDate); }); });
}

// The criterion joins two long names, 56 characters, to overrun its line. The unit "@SUM(1)" reads
// like a formula and is expected to print as plain text. The first two amounts cancel, so the
// total is the third row's purchase bound.
QStringList stockList(Rows rows)
{
    StockPrint in;
    in.title = u"按全库查询"_s;
    in.date = u"时间："_s + kDate;
    in.criterion = u"供货单位： "_s + kLongName + kLongName;
    if (rows == Rows::Widest)
        in.rows = {{kCode, kName, kAmount, kUnit, kAmount, kAmount},
                   {kCode, kLongName, kLoss, u"@SUM(1)"_s, kAmount, kLoss},
                   {kCode, kName, kQuantity, kUnit, kAmount, kPurchaseBound}};
    else
        in.rows = {{kCode, kName, kAmount, kUnit, kAmount, kAmount}};
    return printedJob([&] { return printStockList(in); });
}

// The third row has the purchase bound as both price and amount, which makes the longest price
// this list prints. As the other two amounts cancel, the bound is the total too.
QStringList purchaseList(Rows rows)
{
    PurchasePrint in;
    in.title = u"库存退货录入"_s;
    in.date = kDate;
    in.slipLines = true;
    in.operatorName = kPerson;
    in.number = kNumber;
    if (rows == Rows::Widest)
        in.rows = {
            {kCode, kName, kUnit, kQuantity, kTypedPrice, kAmount, kCustomer, kDate},
            {kCode, kLongName, kLongName, kReturned, kTypedPrice, kLoss, u"退货给： "_s + kLongName, kDate},
            {kCode, kName, kUnit, kQuantity, kPurchaseBound, kPurchaseBound, kCustomer, kDate}};
    else
        in.rows = {{kCode, kName, kUnit, kQuantity, kAmount, kAmount, kCustomer, kDate}};
    return printedJob([&] { return printPurchaseList(in); });
}

// The amounts are those of the sales query: two that cancel and 999999.99, so the total is again
// the one with the longest capitals. The second row also puts the long name into the unit and the
// remark.
QStringList quotation(Rows rows)
{
    QuotationPrint in;
    in.title = u"报 价 单"_s;
    in.customer = kLongName;
    in.date = kDate;
    if (rows == Rows::Widest)
        in.rows = {{kCode, kName, kUnit, kQuantity, kTypedPrice, kAmount, kRemark},
                   {kCode, kLongName, kLongName, kReturned, kTypedPrice, kLoss, kLongName},
                   {kCode, kName, kUnit, kQuantity, kTypedPrice, kCapitalsTotal, kRemark}};
    else
        in.rows = {{kCode, kName, kUnit, kQuantity, kAmount, kAmount, kRemark}};
    return printedJob([&] { return printQuotation(in, kRuler); });
}

// A paid sale of two lines whose amounts make the widest total in capitals, the first with the
// longest name, both with the longest quantity.
QStringList receipt()
{
    // The table is emptied first because other prints store lines under the same number, and these
    // would otherwise join the receipt and change its total.
    Connection db;
    db.Open();
    db.Execute(u"delete from songhuodan"_s);
    // Each list is name, price and amount. The amounts 999999.98 and 0.01 add up to 999999.99,
    // while the prices put the shortest and one of the longest side by side.
    for (const QStringList &l :
         {QStringList{kLongName, u"0.01"_s, u"999999.98"_s}, QStringList{kName, kPrice, u"0.01"_s}})
        db.Execute(u"insert into songhuodan (bianhao, kehu, pinming, shuliang, danjia, jine, shijian) "
                   "values (?, ?, ?, ?, ?, ?, ?)"_s,
                   {kNumber, kCustomer, l.at(0), kQuantity, l.at(1), l.at(2), kDate});
    Module1::HeaderLineExtra1 = u" "_s;
    Module1::HeaderLineExtra2 = u" "_s;
    return printedJob([&] {
        return printReceipt(db, kNumber, u"广 州 市 某 某 五 金 贸 易 有 限 公 司"_s, 4000, kDate, kPerson);
    });
}

QStringList shippingLabel()
{
    return printedJob([] {
        return printShippingLabel({kPerson, kLongName, kAddress, kPhone, kDate, kPerson});
    });
}

// One line of a document, used twice: document() stores it in the database and documentCells()
// expects it on the page. Keeping both on documentLines() is what makes them agree.
struct DocumentLine
{
    QString name, unit, quantity, amount, remark;
};

// A return differs only in its quantities, which carry a minus sign on all three lines; the
// amounts stay as they are. They add up to 9999999.99 - 9999999.99 + 999999.99 = 999999.99. The
// one-line case for the widest total keeps a positive quantity for a return as well.
QList<DocumentLine> documentLines(Rows rows, bool isReturn)
{
    if (rows == Rows::WidestTotal)
        return {{kName, kUnit, kQuantity, kAmount, kRemark}};
    const QString quantity = isReturn ? kReturned : kQuantity;
    return {{kName, kUnit, quantity, kAmount, kRemark},
            {kLongName, kLongName, quantity, kLoss, kLongName},
            {kName, kUnit, quantity, kCapitalsTotal, kRemark}};
}

// A document of the kind in the paper format, its lines stored (or, for a return, staged) under
// the widest number.
QStringList document(DocumentPrintInput::Kind kind, const QString &format, Rows rows)
{
    // Both tables are emptied because the documents all use the same number, so lines left by an
    // earlier print would be taken for lines of this one.
    Connection db;
    db.Open();
    db.Execute(u"delete from songhuodan"_s);
    db.Execute(u"delete from songhuodantmp"_s);
    const bool isReturn = kind == DocumentPrintInput::Return;
    QList<qint64> staged;
    for (const DocumentLine &l : documentLines(rows, isReturn)) {
        // Only the table differs between the kinds; the columns and their order are the same, so
        // one statement serves both. Each line stores kTypedPrice, which is why documentCells()
        // can expect one printed price throughout.
        db.Execute(u"insert into "_s + (isReturn ? u"songhuodantmp"_s : u"songhuodan"_s) +
                       u" (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, shijian, "
                       "fahuoren) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {kNumber, kCustomer, kCode, l.name, l.unit, l.quantity, kTypedPrice, l.amount, l.remark,
                    kDate, kPerson});
        // A return is printed from the ids of its staged lines. The highest id right after an
        // insert is the new line's, as long as ids rise and nothing else writes to the table; the
        // list therefore keeps the order of the lines.
        if (isReturn)
            staged << db.Query(u"select max(id) as id from songhuodantmp"_s).Text(u"id"_s).toLongLong();
    }
    // These fields are global and hold whatever the last print left, so they are all set before
    // the document is built. PaperFormat picks the layout, and PrintCellText is the 8-point figure
    // documentCells() looks for at cellY().
    letterhead();
    Module1::PrintDocNumber = kNumber;
    Module1::PrintCustomer = kCustomer;
    Module1::PrintIssuer = kPerson;
    Module1::DocumentTitle = isReturn ? u"退 货 单"_s : u"销 售 单"_s;
    Module1::PaperFormat = format;
    Module1::PrintCopies = u"1"_s;
    Module1::FooterLine1 = u"货物当面点清，过后概不负责，如有质量问题请于七日内凭本单调换"_s;
    Module1::FooterLine2 = u"欢迎再次光临本店敬请多提宝贵意见"_s;
    Module1::PrintCellText = kAmount;
    const StoredDocumentHead head{kNumber, kCustomer, kDate, kPerson};
    DocumentPrintInput in;
    // The kinds are handed different things: a sale only its date, a return its staged ids and
    // parties, and a reprint or special print the head of the stored document. What a sale is not
    // handed must already be in the fields or the table above.
    switch (kind) {
    case DocumentPrintInput::Sale:
        in = DocumentPrintInput::sale(kDate);
        break;
    case DocumentPrintInput::Return:
        in = DocumentPrintInput::salesReturn(staged, kDate, kCustomer, kCustomer, kPerson);
        break;
    case DocumentPrintInput::Reprint:
        in = DocumentPrintInput::reprint(head);
        break;
    case DocumentPrintInput::SpecialPrint:
        in = DocumentPrintInput::specialPrint(head);
        break;
    }
    return printedJob([&] { return DocumentPrint(in, kRuler).error; });
}

// ---- the cells of each print, at the places their pages give them

struct Cell
{
    // The place serves as the key: the test looks for a text recorded at exactly this x and y, so
    // the numbers have to be those the print uses, not near ones.
    double x, y;
    QString value; ///< what it holds, whole
    CellText kind;
    // The size the print asks for. It is an upper limit for the check, as a cell may shrink to fit
    // but not grow.
    double size = 10;
    double bottom = 0; ///< the rule under it, where one closes it
};

// One print with the cells expected on it. The name is also the key of the page cache, so two
// prints must not share one. The job is a function so that building the list prints nothing.
struct PrintCells
{
    QString print;
    std::function<QStringList()> job;
    QList<Cell> cells;
};

// Makes the cells of one heading row, which share a height, a size and the kind Text, so that only
// the x and the words have to be listed.
QList<Cell> heads(double y, std::initializer_list<std::pair<double, QString>> texts, double size = 10)
{
    QList<Cell> out;
    for (const auto &[x, text] : texts)
        out.append({x, y, text, CellText::Text, size});
    return out;
}

QList<PrintCells> salesQueryCells()
{
    // The totals stand below five rows whether the query has three lines or one: 2540 + 2000 =
    // 4540, with the closing rule at 4790. All three prints below can therefore share both values.
    const double totalsY = 2540 + 400 * 5, bottom = 2790 + 400 * 5;
    QList<Cell> cells = {{7450, 1600, u"查询类型： 按日汇总查询"_s, CellText::Text},
                         {700, 1600, u"查询对象： "_s + kCustomer, CellText::Text}};
    cells << heads(2100, {{500, u"单据编号"_s},
                          {1900, u"客户名称"_s},
                          {4900, u"商品名称"_s},
                          {7250, u"单位"_s},
                          {7800, u"数量"_s},
                          {8600, u"单价"_s},
                          {9400, u"金 额"_s},
                          {10600, u"时 间"_s}});
    // These lists run in step with the rows of salesQuery(), one entry a row. The loop takes entry
    // k for the row at 2500 + 400 * k, that is 2500, 2900 and 3300.
    const QStringList names = {kName, kLongName, kName}, units = {kUnit, kLongName, kUnit},
                      customers = {kCustomer, kLongName, kCustomer},
                      quantities = {kQuantity, kReturned, kQuantity},
                      amounts = {kAmount, kLoss, kCapitalsTotal};
    for (int k = 0; k < 3; ++k) {
        const double y = 2500 + 400 * k;
        cells << Cell{430, y, kNumber, CellText::Figure} << Cell{1400, y, customers.at(k), CellText::Text}
              << Cell{4000, y, names.at(k), CellText::Text} << Cell{7250, y, units.at(k), CellText::Text}
              << Cell{7800, y, quantities.at(k), CellText::Figure}
              << Cell{8400, y, kTypedPrice, CellText::Figure}
              << Cell{9300, y, amounts.at(k), CellText::Figure} << Cell{10260, y, kDate, CellText::Figure};
    }
    cells << Cell{500, totalsY, u"合计金额（大写）："_s + kCapitals, CellText::Figure, 10, bottom}
          << Cell{8500, totalsY, u"￥："_s + kCapitalsTotal + u"元"_s, CellText::Figure, 10, bottom};
    // The one-row prints list only their totals, since their rows hold nothing wider than the
    // first print's. A total of 9999999.99 is expected with the label alone and no capitals after
    // it; the negative total has 负 before the same capitals.
    return {{u"sales query"_s, [] { return salesQuery(Rows::Widest); }, cells},
            {u"sales query, total 9999999.99"_s,
             [] { return salesQuery(Rows::WidestTotal); },
             {{500, totalsY, u"合计金额（大写）："_s, CellText::Figure, 10, bottom},
              {8500, totalsY, u"￥："_s + kAmount + u"元"_s, CellText::Figure, 10, bottom}}},
            {u"sales query, total -999999.99"_s,
             [] { return salesQuery(Rows::WidestReturn); },
             {{500, totalsY, u"合计金额（大写）：负"_s + kCapitals, CellText::Figure, 10, bottom},
              {8500, totalsY, u"￥：-"_s + kCapitalsTotal + u"元"_s, CellText::Figure, 10, bottom}}}};
}

QList<PrintCells> receiptsQueryCells()
{
    QList<Cell> cells = {{700, 1400, u"收款人："_s + kPerson, CellText::Text},
                         {700, 1600, u"时  间："_s + kDate, CellText::Text}};
    cells << heads(2100, {{900, u"编号"_s},
                          {3200, u"客户名称"_s},
                          {5855, u"应收款"_s},
                          {7000, u"已收款"_s},
                          {8250, u"欠款"_s},
                          {9400, u"时间"_s},
                          {10400, u"收款人"_s}});
    const QStringList customers = {kCustomer, kLongName}, payees = {kPerson, kLongName};
    // The signs swap between the two rows: the first has 9999999.99 due and paid and its negative
    // owing, the second the reverse. Each figure column thus meets both extremes.
    for (int k = 0; k < 2; ++k) {
        const double y = 2500 + 400 * k;
        const QString plus = k == 0 ? kAmount : kLoss, minus = k == 0 ? kLoss : kAmount;
        cells << Cell{800, y, kNumber, CellText::Figure} << Cell{2100, y, customers.at(k), CellText::Text}
              << Cell{5700, y, plus, CellText::Figure} << Cell{6900, y, plus, CellText::Figure}
              << Cell{8100, y, minus, CellText::Figure} << Cell{9100, y, kDate, CellText::Figure}
              << Cell{10300, y, payees.at(k), CellText::Text};
    }
    // Here the totals follow the number of rows directly, without room for five: two rows put them
    // at 3340, and the single row of the second print at 2940.
    const double totalsY = 2540 + 400 * 2;
    cells << Cell{800, totalsY, u"应收款：0.00 元"_s, CellText::Figure}
          << Cell{4800, totalsY, u"已收款：0.00 元"_s, CellText::Figure}
          << Cell{8800, totalsY, u"欠款：0.00 元"_s, CellText::Figure};
    const double oneY = 2540 + 400;
    return {{u"receipts query"_s, [] { return receiptsQuery(Rows::Widest); }, cells},
            {u"receipts query, totals 9999999.99"_s,
             [] { return receiptsQuery(Rows::WidestTotal); },
             {{800, oneY, u"应收款："_s + kAmount + u" 元"_s, CellText::Figure},
              {4800, oneY, u"已收款："_s + kAmount + u" 元"_s, CellText::Figure},
              {8800, oneY, u"欠款："_s + kAmount + u" 元"_s, CellText::Figure}}}};
}

QList<PrintCells> customerStatementCells()
{
    QList<Cell> cells = {{700, 1000, u"客户名称： "_s + kCustomer, CellText::Text},
                         {9400, 1000, u"日期："_s + kDate, CellText::Figure}};
    cells << heads(1500, {{750, u"单据编号"_s},
                          {2600, u"客户名称"_s},
                          {5000, u"摘要"_s},
                          {6000, u"应收款"_s},
                          {7200, u"收款"_s},
                          {8400, u"欠款"_s},
                          {9300, u"小计"_s},
                          {10300, u"时间"_s}});
    // The payment row. Its empty debit side prints as 0.00, and the running balance at 9150 equals
    // the amount owing of this first item, -9999999.99.
    cells << Cell{750, 1900, kNumber, CellText::Figure} << Cell{1700, 1900, kCustomer, CellText::Text}
          << Cell{4900, 1900, u"01010001"_s, CellText::Text} << Cell{5900, 1900, u"0.00"_s, CellText::Figure}
          << Cell{7000, 1900, kAmount, CellText::Figure} << Cell{8100, 1900, kLoss, CellText::Figure}
          << Cell{9150, 1900, kLoss, CellText::Figure} << Cell{10050, 1900, kDate, CellText::Figure};
    // The debt row brings the running balance back: -9999999.99 + 9999999.99 = 0.00, although the
    // item's own amount at 8100 is still the widest.
    cells << Cell{750, 2300, kNumber, CellText::Figure} << Cell{1700, 2300, kLongName, CellText::Text}
          << Cell{4900, 2300, kLongName, CellText::Text} << Cell{5900, 2300, kAmount, CellText::Figure}
          << Cell{7000, 2300, u"0.00"_s, CellText::Figure} << Cell{8100, 2300, kAmount, CellText::Figure}
          << Cell{9150, 2300, u"0.00"_s, CellText::Figure} << Cell{10050, 2300, kDate, CellText::Figure};
    // Five rows are allowed for at the least: 1990 + 2000 = 3990 holds for the two items and for
    // the single one.
    const double totalsY = 1990 + 400 * 5;
    cells << Cell{800, totalsY, u"应收款合计："_s + kAmount + u" 元"_s, CellText::Figure}
          << Cell{4000, totalsY, u"实收款："_s + kAmount + u" 元"_s, CellText::Figure}
          << Cell{7200, totalsY, u"仍欠款：0.00 元"_s, CellText::Figure};
    // With the payment as its only item the second print ends on 0 - 9999999.99, the widest figure
    // the balance line can show here. Of its row, only the summary not seen in the first print is
    // listed.
    return {{u"customer statement"_s, [] { return customerStatement(Rows::Widest); }, cells},
            {u"customer statement, owed -9999999.99"_s,
             [] { return customerStatement(Rows::WidestTotal); },
             {{4900, 1900, u"客户还款"_s, CellText::Text},
              {7200, totalsY, u"仍欠款："_s + kLoss + u" 元"_s, CellText::Figure}}}};
}

// The customer heading starts from 11 points and the other three from 10, so it is listed apart
// from heads(). The totals stand at 3990 for two debtors and for one, as in the customer
// statement.
QList<PrintCells> debtorsCells()
{
    QList<Cell> cells = {{700, 1000, u"打印日期："_s + kDate, CellText::Figure},
                         {800, 1500, u"客户名称"_s, CellText::Text, 11}};
    cells << heads(1500, {{5000, u"应收款"_s}, {7000, u"已收款"_s}, {9000, u"欠款"_s}});
    cells << Cell{800, 1900, kCustomer, CellText::Text} << Cell{5000, 1900, kAmount, CellText::Figure}
          << Cell{7000, 1900, kAmount, CellText::Figure} << Cell{9000, 1900, kAmount, CellText::Figure};
    cells << Cell{800, 2300, kLongName, CellText::Text} << Cell{5000, 2300, kLoss, CellText::Figure}
          << Cell{7000, 2300, kLoss, CellText::Figure} << Cell{9000, 2300, kLoss, CellText::Figure};
    const double totalsY = 1990 + 400 * 5;
    cells << Cell{8200, totalsY, u"欠款合计：0.00 元"_s, CellText::Figure};
    return {{u"debtors"_s, [] { return debtors(Rows::Widest); }, cells},
            {u"debtors, total 9999999.99"_s,
             [] { return debtors(Rows::WidestTotal); },
             {{8200, totalsY, u"欠款合计："_s + kAmount + u" 元"_s, CellText::Figure}}}};
}

QList<PrintCells> stockListCells()
{
    QList<Cell> cells = {{800, 1200, u"供货单位： "_s + kLongName + kLongName, CellText::Text}};
    const QStringList names = {kName, kLongName, kName}, stocks = {kAmount, kLoss, kQuantity},
                      units = {kUnit, u"@SUM(1)"_s, kUnit}, amounts = {kAmount, kLoss, kPurchaseBound};
    // Rows are 300 apart here, at 1850, 2150 and 2450, and the total follows directly at 2750
    // without a rule to close it. The price given as 9999999.99 is expected with three decimals,
    // 9999999.990.
    for (int i = 0; i < 3; ++i) {
        const double y = 1850 + 300 * i;
        cells << Cell{800, y, kCode, CellText::Figure} << Cell{1700, y, names.at(i), CellText::Text}
              << Cell{5300, y, stocks.at(i), CellText::Figure} << Cell{6100, y, units.at(i), CellText::Text}
              << Cell{6800, y, kPrice, CellText::Figure} << Cell{8000, y, amounts.at(i), CellText::Figure};
    }
    cells << Cell{6800, 1850 + 300 * 3, u"合计金额："_s + kPurchaseBound + u"元"_s, CellText::Figure};
    return {{u"stock list"_s, [] { return stockList(Rows::Widest); }, cells}};
}

QList<PrintCells> purchaseListCells()
{
    QList<Cell> cells = {{200, 1200, u"经手人："_s + kPerson, CellText::Text},
                         {9000, 1200, u"进（退）货单号："_s + kNumber, CellText::Figure}};
    const QStringList names = {kName, kLongName, kName}, units = {kUnit, kLongName, kUnit},
                      quantities = {kQuantity, kReturned, kQuantity},
                      amounts = {kAmount, kLoss, kPurchaseBound},
                      suppliers = {kCustomer, u"退货给： "_s + kLongName, kCustomer},
                      // the price of a line of one at the purchase bound
        prices = {kPrintedPrice, kPrintedPrice, kPurchaseBound + u"0"_s};
    // Prices print with three decimals: the typed 99999999 becomes 99999999.000, and the purchase
    // bound gains a zero, 9999999999.990. The price column is only 1000 wide, from 5500 to the
    // amounts at 6500, which makes that last one the hardest figure to place.
    for (int i = 0; i < 3; ++i) {
        const double y = 1850 + 300 * i;
        cells << Cell{200, y, kCode, CellText::Figure} << Cell{1100, y, names.at(i), CellText::Text}
              << Cell{4300, y, units.at(i), CellText::Text}
              << Cell{4900, y, quantities.at(i), CellText::Figure}
              << Cell{5500, y, prices.at(i), CellText::Figure}
              << Cell{6500, y, amounts.at(i), CellText::Figure}
              << Cell{7700, y, suppliers.at(i), CellText::Text} << Cell{10300, y, kDate, CellText::Figure};
    }
    cells << Cell{5500, 1850 + 300 * 3, u"合计金额："_s + kPurchaseBound + u"元"_s, CellText::Figure};
    return {{u"purchase list"_s, [] { return purchaseList(Rows::Widest); }, cells}};
}

QList<PrintCells> quotationCells()
{
    // As in the sales query, five rows are allowed for: the totals line starts at 4540 and the
    // rule under it is at 4790, for three rows and for one.
    const double totalsY = 2540 + 400 * 5, bottom = 2790 + 400 * 5;
    QList<Cell> cells = {{700, 1600, u"客名户称: "_s + kLongName, CellText::Text, 11},
                         {9200, 1600, u"日期: "_s + kDate, CellText::Figure}};
    cells << heads(2100, {{800, u"编 号"_s},
                          {3000, u"品 名 及 规 格"_s},
                          {5455, u"单 位"_s},
                          {6200, u"数 量"_s},
                          {7150, u"单 价"_s},
                          {8200, u"金 额"_s},
                          {9600, u"备 注"_s}});
    const QStringList names = {kName, kLongName, kName}, units = {kUnit, kLongName, kUnit},
                      quantities = {kQuantity, kReturned, kQuantity},
                      amounts = {kAmount, kLoss, kCapitalsTotal}, remarks = {kRemark, kLongName, kRemark};
    for (int i = 0; i < 3; ++i) {
        const double y = 2500 + 400 * i;
        cells << Cell{800, y, kCode, CellText::Figure} << Cell{2100, y, names.at(i), CellText::Text}
              << Cell{5500, y, units.at(i), CellText::Text}
              << Cell{6100, y, quantities.at(i), CellText::Figure}
              << Cell{7000, y, kPrintedPrice, CellText::Figure}
              << Cell{8000, y, amounts.at(i), CellText::Figure}
              << Cell{9100, y, remarks.at(i), CellText::Text};
    }
    cells << Cell{800, totalsY, u"合计金额（大写）："_s + kCapitals, CellText::Figure, 10, bottom}
          << Cell{8700, totalsY, u"￥："_s + kCapitalsTotal + u"元"_s, CellText::Figure, 10, bottom};
    // The second print expects the capitals label with nothing after it, because 9999999.99 is
    // beyond the totals written in capitals; the figure beside it still has to print whole.
    return {{u"quotation"_s, [] { return quotation(Rows::Widest); }, cells},
            {u"quotation, total 9999999.99"_s,
             [] { return quotation(Rows::WidestTotal); },
             {{800, totalsY, u"合计金额（大写）："_s, CellText::Figure, 10, bottom},
              {8700, totalsY, u"￥："_s + kAmount + u"元"_s, CellText::Figure, 10, bottom}}}};
}

QList<PrintCells> receiptCells()
{
    // The heading is expected as letterhead() spells it, without the spaces that the title passed
    // by receipt() has between its characters. It starts from 11 points, the rest of the slip from
    // 9.
    QList<Cell> cells = {{1100, 100, u"广州市某某五金贸易有限公司"_s, CellText::Text, 11},
                         {100, 700, u"编号："_s + kNumber, CellText::Figure, 9},
                         {2000, 700, u"时间："_s + kDate, CellText::Figure, 9}};
    cells << heads(1000, {{100, u"商品名称及规格"_s}}, 9)
          << heads(1200, {{1000, u"数量"_s}, {1800, u"单价"_s}, {3000, u"金额"_s}}, 9);
    // A line of the slip takes two printed lines, the name and its figures 200 below: 1400 and
    // 1600 for the first, 1800 and 2000 for the second. That leaves the name the whole width of
    // the slip instead of a column.
    cells << Cell{100, 1400, kLongName, CellText::Text, 9} << Cell{1000, 1600, kQuantity, CellText::Figure, 9}
          << Cell{1800, 1600, u"0.010"_s, CellText::Figure, 9}
          << Cell{3000, 1600, u"999999.98"_s, CellText::Figure, 9};
    cells << Cell{100, 1800, kName, CellText::Text, 9} << Cell{1000, 2000, kQuantity, CellText::Figure, 9}
          << Cell{1800, 2000, kPrice, CellText::Figure, 9}
          << Cell{3000, 2000, u"0.01"_s, CellText::Figure, 9};
    cells << Cell{100, 2500, u"收款人："_s + kPerson, CellText::Text, 9}
          << Cell{2000, 2500, u"合计金额："_s + kCapitalsTotal, CellText::Figure, 9};
    return {{u"receipt"_s, [] { return receipt(); }, cells}};
}

QList<PrintCells> shippingLabelCells()
{
    return {{u"shipping label"_s,
             [] { return shippingLabel(); },
             {{3000, 1500, kPerson, CellText::Text, 16},
              {3000, 2100, kLongName, CellText::Text, 16},
              {3000, 2700, kAddress, CellText::Text, 16},
              {3000, 4500, kPhone, CellText::Figure, 16},
              {3000, 5100, kDate, CellText::Figure, 16},
              {8100, 5100, kPerson, CellText::Text, 16}}}};
}

// A document's cells, at the places its paper layout gives them.
QList<PrintCells> documentCells(DocumentPrintInput::Kind kind, const QString &name, DocumentVariant variant)
{
    QList<PrintCells> out;
    for (const QString &format : {u"0"_s, u"1"_s, u"2"_s, u"3"_s}) {
        // The result is used without a null check, so each format listed in the loop must be one
        // that paperLayout() knows for this variant. Places are read from the layout, so moving a
        // column there needs no change here.
        const PaperLayout &l = *paperLayout(format, variant);
        const bool isReturn = kind == DocumentPrintInput::Return;
        const bool special = kind == DocumentPrintInput::SpecialPrint;
        const bool stored = kind == DocumentPrintInput::Reprint || special;
        QList<Cell> cells = {
            {double(l.number.x), double(l.number.y), u"编号: "_s + kNumber, CellText::Figure, l.number.size},
            {double(l.customer.x), double(l.customer.y), u"客户名称: "_s + kCustomer, CellText::Text,
             l.customer.size, double(l.customerBottom)},
            {double(l.date.x), double(l.date.y), u"日期: "_s + kDate, CellText::Figure, l.date.size}};
        // A heading is closed below by the rule over the first row, so its line must end above
        // rowLineY(0) besides keeping to its column.
        for (const PaperColumn &c : l.columns)
            cells << Cell{double(c.headingX), double(l.headingY), c.heading,
                          CellText::Text,     l.headingSize,      double(l.rowLineY(0))};
        const QList<DocumentLine> lines = documentLines(Rows::Widest, isReturn);
        for (int i = 0; i < lines.size(); ++i) {
            const DocumentLine &line = lines.at(i);
            for (const PaperColumn &c : l.columns) {
                // A column may have a heading but print no field of its own; no text is expected
                // in its rows, and a cell listed for it would not be found.
                if (!c.printsField)
                    continue;
                // The price is the same for every line because document() stores kTypedPrice in
                // all of them. A field not named in the chain counts as the remark, so a new kind
                // of column needs its own case here.
                const QString value = c.field == PaperColumn::Code       ? kCode
                                      : c.field == PaperColumn::Name     ? line.name
                                      : c.field == PaperColumn::Unit     ? line.unit
                                      : c.field == PaperColumn::Quantity ? line.quantity
                                      : c.field == PaperColumn::Price    ? kPrintedPrice
                                      : c.field == PaperColumn::Amount   ? line.amount
                                                                         : line.remark;
                // Names, units and remarks may be cut at the smallest size; codes, quantities,
                // prices and amounts have to stay whole.
                const bool text = c.field == PaperColumn::Name || c.field == PaperColumn::Unit ||
                                  c.field == PaperColumn::Remark;
                cells << Cell{double(c.fieldX), double(l.rowY(i)), value,
                              text ? CellText::Text : CellText::Figure, c.fieldSize};
            }
        }
        // Three lines and a single line are both laid out as five rows, so the places worked out
        // from this count serve the widest-total print further down as well.
        const int rowCount = 5;
        // A special print is expected to show a zero total whatever amounts its lines hold. That
        // is also why it gets no second print with the widest total.
        const QString total = special ? u"0.00"_s : kCapitalsTotal;
        const QString words = special ? u"零元零角零分"_s : kCapitals;
        const double totalsY = l.totalsY(rowCount), bottom = l.boxBottomY(rowCount);
        cells << Cell{double(l.capitalsX), totalsY,      l.capitalsLabel + words,
                      CellText::Figure,    l.totalsSize, bottom}
              << Cell{double(l.figureX), totalsY,      u"￥："_s + total + u"元"_s,
                      CellText::Figure,  l.totalsSize, bottom};
        cells << Cell{double(l.footX), double(l.footer1Y(rowCount)),
                      u"说明: 货物当面点清，过后概不负责，如有质量问题请于七日内凭本单调换"_s, CellText::Text,
                      9};
        // The documents printed from a stored head name the sender before the person; a sale and a
        // return name the issuer.
        const QString issuer = (stored ? u"发货单位及经手人："_s : u"开票人："_s) + kPerson;
        cells << Cell{double(l.footX), double(l.issuerY(rowCount)), issuer, CellText::Text};
        const QString footer2 = u"欢迎再次光临本店敬请多提宝贵意见"_s;
        // The second footer line starts from 10 points beside the issuer and from 9 on a line of
        // its own. With any other place in the layout no text is expected for it.
        if (l.footer2Place == Footer2Place::IssuerLine)
            cells << Cell{double(l.footer2X), double(l.issuerY(rowCount)), footer2, CellText::Text};
        if (l.footer2Place == Footer2Place::OwnLine)
            cells << Cell{double(l.footer2X), double(l.footer2LineY(rowCount)), footer2, CellText::Text, 9};
        if (special)
            cells << Cell{double(l.receiverX), double(l.issuerY(rowCount)), u"收货单位及经手人："_s,
                          CellText::Text};
        cells << Cell{double(l.footX), double(l.cellY(rowCount)), kAmount, CellText::Figure, 8};
        // The function runs long after this loop has ended, so kind and format are captured by
        // value. The layout is used only for the cells, which are finished here.
        out.append({u"%1 in format %2"_s.arg(name, format),
                    [kind, format] { return document(kind, format, Rows::Widest); }, cells});
        if (!special)
            out.append(
                {u"%1 in format %2, total 9999999.99"_s.arg(name, format),
                 [kind, format] { return document(kind, format, Rows::WidestTotal); },
                 {{double(l.capitalsX), totalsY, l.capitalsLabel, CellText::Figure, l.totalsSize, bottom},
                  {double(l.figureX), totalsY, u"￥："_s + kAmount + u"元"_s, CellText::Figure, l.totalsSize,
                   bottom}}});
    }
    return out;
}

// A blank form of each 210-mm-wide format: its labels in the cells a document of the layout
// fills, beside foot lines longer than the grid.
QList<PrintCells> blankFormCells()
{
    const QString footer1 =
        u"货物当面点清，过后概不负责，如有质量问题请于七日内凭本单调换，调换时请带好本单据原件及购货发票，逾期恕不受理，谢谢合作"_s;
    const QString footer2 =
        u"欢迎再次光临本店敬请多提宝贵意见，本店将竭诚为您服务，祝您生意兴隆，财源广进，万事如意，阖家幸福，谢谢惠顾，欢迎下次光临"_s;
    QList<PrintCells> out;
    for (const QString &format : {u"0"_s, u"1"_s}) {
        const PaperLayout &l = *paperLayout(format);
        // A blank form is ruled for eight rows, against five for the short documents above, so its
        // totals and foot lie three rows lower in the same layout.
        const int rows = 8;
        // The labels stand where a document prints label and value together, but with nothing
        // after them. Being shorter they fit easily; the hard cells of a form are its two foot
        // lines, which have to be shrunk or cut.
        QList<Cell> cells = {
            {double(l.number.x), double(l.number.y), u"编号: "_s, CellText::Figure, l.number.size},
            {double(l.customer.x), double(l.customer.y), u"客户名称: "_s, CellText::Text, l.customer.size,
             double(l.customerBottom)},
            {double(l.date.x), double(l.date.y), u"日期: "_s, CellText::Figure, l.date.size}};
        for (const PaperColumn &c : l.columns)
            cells << Cell{double(c.headingX), double(l.headingY), c.heading,
                          CellText::Text,     l.headingSize,      double(l.rowLineY(0))};
        const double totalsY = l.totalsY(rows), bottom = l.boxBottomY(rows);
        cells << Cell{double(l.capitalsX), totalsY, l.capitalsLabel, CellText::Figure, l.totalsSize, bottom}
              << Cell{double(l.figureX), totalsY, u"￥："_s, CellText::Figure, l.totalsSize, bottom};
        cells << Cell{double(l.footX), double(l.footer1Y(rows)), u"说明: "_s + footer1, CellText::Text, 9}
              << Cell{double(l.footX), double(l.issuerY(rows)), u"收款人："_s, CellText::Text}
              << Cell{double(l.footer2X), double(l.issuerY(rows)), footer2, CellText::Text}
              << Cell{double(l.footX), double(l.cellY(rows)), kAmount, CellText::Figure, 8};
        out.append({u"blank form in format %1"_s.arg(format),
                    [format, footer1, footer2] {
                        // The form takes its heading from the Module1 fields, so they are set each
                        // time the job runs, not when the list is built.
                        letterhead();
                        return printed([&] {
                            const BlankDocumentResult result = printBlankDocument(
                                {format, u"销 售 单"_s, footer1, footer2, kAmount}, kRuler);
                            if (result.outcome != BlankDocumentResult::Printed)
                                qFatal("%s", qPrintable(result.reason));
                        });
                    },
                    cells});
    }
    return out;
}

// Building this list prints nothing, because the jobs are only stored as functions. It is called
// for the data rows and again when a page is not yet cached, so it has to give the same names and
// cells each time.
QList<PrintCells> everyPrint()
{
    return salesQueryCells() + receiptsQueryCells() + customerStatementCells() + debtorsCells() +
           stockListCells() + purchaseListCells() + quotationCells() + receiptCells() + shippingLabelCells() +
           documentCells(DocumentPrintInput::Sale, u"sale"_s, DocumentVariant::Sale) +
           documentCells(DocumentPrintInput::Return, u"return"_s, DocumentVariant::Return) +
           documentCells(DocumentPrintInput::Reprint, u"reprint"_s, DocumentVariant::Reprint) +
           documentCells(DocumentPrintInput::SpecialPrint, u"special print"_s, DocumentVariant::Special) +
           blankFormCells();
}

// What keeps two texts of a line apart as two words (a PDF's text layer joins them when they
// stand closer).
constexpr double kWordGap = 20;

} // namespace

class tst_printcell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fitsItsCell_data();
    void fitsItsCell();
    void widestCellStaysInItsColumn_data();
    void widestCellStaysInItsColumn();

private:
    // Held from initTestCase() to cleanupTestCase(), because the receipts and documents open their
    // database while the cells are being checked, not before.
    std::unique_ptr<test::TestProgramFolder> m_folder;
    // The pages already printed, by the name of the print. Many data rows look at the same page,
    // and the cache lets it be printed once for all of them.
    QHash<QString, Page> m_pages;
};

void tst_printcell::initTestCase()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    letterhead();
}

void tst_printcell::cleanupTestCase()
{
    m_folder.reset();
}

// Each row gives a cell starting at 1000, 1000 in 10 points and what should come out of it. The
// expected sizes follow from the room, which is the right edge less 1000 and less the 50 kept
// free: 1850 leaves 800, just what eight narrow characters take at 10 points.
void tst_printcell::fitsItsCell_data()
{
    QTest::addColumn<CellText>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("right");  // the cell from x 1000 to here
    QTest::addColumn<double>("bottom"); // from y 1000 to here, or 0
    QTest::addColumn<double>("size");   // what it prints in
    QTest::addColumn<QString>("shown");

    // By the fixed metric a character below U+0080 is 10 twips a point wide, any other 20, and a
    // line is 20 a point high; the cell keeps 50 free before its right edge, and its line ends 5
    // above the rule under it.
    QTest::newRow("a figure that fits keeps its size")
        << CellText::Figure << u"20010001"_s << 1850.0 << 0.0 << 10.0 << u"20010001"_s;
    // Ten narrow characters take 100 a point, and the room is 1900 - 1000 - 50 = 850, so 8.5
    // points fit exactly and 9 would not.
    QTest::newRow("a figure too wide takes the next half point that fits")
        << CellText::Figure << u"9999999.99"_s << 1900.0 << 0.0 << 8.5 << u"9999999.99"_s;
    // Nine characters take 90 a point in a room of 450, which gives 5 points. A text would have
    // stopped at 6 and been cut.
    QTest::newRow("a figure goes below 6 points only as far as it must")
        << CellText::Figure << u"-99999999"_s << 1500.0 << 0.0 << 5.0 << u"-99999999"_s;
    // Thirteen characters would need about 3.4 points to fit the room of 450. The size stops at 4,
    // where they take 520, and the figure runs over its edge: a figure with digits missing would
    // read as another amount.
    QTest::newRow("a figure stays whole at 4 points")
        << CellText::Figure << u"1234567890123"_s << 1500.0 << 0.0 << 4.0 << u"1234567890123"_s;
    // Twelve wide characters take 240 a point in a room of 2000. At 8.5 points they need 2040, at
    // 8 points 1920, so the whole name prints at 8.
    QTest::newRow("a text shrinks before it is cut")
        << CellText::Text << kName << 3050.0 << 0.0 << 8.0 << kName;
    // All 28 characters need 3360 at 6 points, more than the 2000 there are. At 120 a character 16
    // take 1920 and a 17th would make 2040, so 16 are left.
    QTest::newRow("a text is cut only at 6 points")
        << CellText::Text << kLongName << 3050.0 << 0.0 << 6.0 << kLongName.left(16);
    // The width is ample, so the height decides: from 1000 to 5 above the rule at 1155 there are
    // 150, and at 20 a point that is 7.5 points.
    QTest::newRow("a line too high for the rule under it")
        << CellText::Figure << u"合计"_s << 5000.0 << 1155.0 << 7.5 << u"合计"_s;
    // The right edge is where the cell starts, so the room is below zero even before the gap. The
    // size still goes down to 6 first, and then no character is left.
    QTest::newRow("a cell without room shows nothing of a text")
        << CellText::Text << u"单位"_s << 1000.0 << 0.0 << 6.0 << QString();
}

void tst_printcell::fitsItsCell()
{
    QFETCH(CellText, kind);
    QFETCH(QString, text);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(double, size);
    QFETCH(QString, shown);
    test::RecordingPrinter p;
    FittedCell cell;
    // The recorder is in place before the job opens, so the cell is fitted by its fixed metric and
    // recorded there. The printing face is left out on purpose, as the expected sizes are worked
    // out from that metric.
    inJob([&] {
        // A bottom of 0 stands for a cell without a rule under it. The argument is then left out,
        // so the call is made the way such a print makes it.
        cell = bottom > 0 ? printCell(kind, 1000, 1000, 10, text, right, bottom)
                          : printCell(kind, 1000, 1000, 10, text, right);
    });
    QCOMPARE(cell.size, size);
    QCOMPARE(cell.text, shown);
    // Compares the whole job, so the fitted cell that is returned and the text that is printed
    // must agree. The text is expected in bold at the unchanged place, and a text cut to nothing
    // is still expected as an operation with empty words.
    QCOMPARE(p.sentJobs(), QList<QStringList>{{u"text 1000 1000 %1 bold %2"_s.arg(size).arg(shown)}});
}

void tst_printcell::widestCellStaysInItsColumn_data()
{
    QTest::addColumn<QString>("print");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("value");
    QTest::addColumn<CellText>("kind");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("bottom");
    // Every cell becomes a data row of its own, named after its print, place and value, so a
    // failure names the cell and the others are still checked.
    for (const PrintCells &print : everyPrint())
        for (const Cell &c : print.cells)
            QTest::addRow("%s: %g %g %s", qPrintable(print.print), c.x, c.y, qPrintable(c.value))
                << print.print << c.x << c.y << c.value << c.kind << c.size << c.bottom;
}

// Each cell of every print, measured in the face that prints it at the size it printed in: a
// figure prints whole and a text whole unless 6 points cannot hold it, in no size below 6; it
// crosses no rule of its page, keeps apart from the texts beside it, and stays above the rule
// that closes it.
void tst_printcell::widestCellStaysInItsColumn()
{
    QFETCH(QString, print);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, value);
    QFETCH(CellText, kind);
    QFETCH(double, size);
    QFETCH(double, bottom);
    // Prints the page when its first cell comes up and keeps it for the rest. If no print has this
    // name, nothing is inserted, the lookup below yields an empty page, and the count of texts at
    // the place fails.
    if (!m_pages.contains(print))
        for (const PrintCells &p : everyPrint())
            if (p.print == print)
                m_pages.insert(print, pageOf(p.job()));
    const Page &page = m_pages[print];
    PrintingFace face;

    // Places are whole numbers, so comparing the doubles for equality holds. Exactly one text must
    // start there: none means the print moved or left out the cell, two mean it printed over
    // itself.
    QList<Text> here;
    for (const Text &t : page.texts)
        if (t.x == x && t.y == y)
            here << t;
    QCOMPARE(here.size(), 1);
    const Text cell = here.first();
    // A figure may shrink further than a text, as it cannot be cut instead. The size must also not
    // exceed the one asked for, since fitting only makes a cell smaller.
    const double smallest = kind == CellText::Figure ? kSmallestFigureSize : kSmallestCellSize;
    QVERIFY2(cell.size >= smallest && cell.size <= size, qPrintable(QString::number(cell.size)));
    // The bound of a price is what every price column holds at 6 points.
    if (value == kPrintedPrice || (print.startsWith(u"sales query"_s) && x == 8400))
        QVERIFY2(cell.size >= kSmallestCellSize, qPrintable(QString::number(cell.size)));
    // A figure has to match to the last character. A text may be shorter only if it is already at
    // the smallest cell size, something is left of it, and what is left is the beginning of the
    // value.
    if (kind == CellText::Figure)
        QCOMPARE(cell.text, value);
    else if (cell.text != value)
        QVERIFY2(cell.size == kSmallestCellSize && !cell.text.isEmpty() && value.startsWith(cell.text),
                 qPrintable(cell.text));

    // Across, a text takes its advance; down, to its baseline for the rules beside it, and its
    // whole line (as a PDF's text layer gives it) for the rule under it. What is clear of a text
    // ending at `right`, keeping `gap` from the texts beside it and `stroke` from a rule.
    const double baseline = y + QFontMetricsF(printingFont(cell.size, true)).ascent();
    // Where the glyphs of a line stand: the face's em square, 0.88 of it above the baseline.
    const auto glyphs = [](const Text &t) {
        // A point is 20 twips, so at size 10 the em square is 200 high and reaches from 176 above
        // the baseline to 24 below it.
        const double em = 20 * t.size, base = t.y + QFontMetricsF(printingFont(t.size, true)).ascent();
        return std::pair{base - 0.88 * em, base + 0.12 * em};
    };
    const auto [glyphTop, glyphLow] = glyphs(cell);
    // Tells what a text from x to the given right end would run into, or returns an empty string.
    // The end is a parameter so that the same check serves both the text as printed and the text
    // with one more character.
    const auto crossed = [&](double right, double stroke, double gap) {
        // Only upright rules count, and only those that reach into the band between the top of the
        // line and its baseline. With a stroke of 5, a text ending at 1900 meets a rule at 1904,
        // as 1899 lies before its end, but not one at 1905.
        for (const Rule &r : page.rules)
            if (r.x1 == r.x2 && qMin(r.y1, r.y2) < baseline && qMax(r.y1, r.y2) > y && r.x1 + stroke > x &&
                r.x1 - stroke < right)
                return u"the rule at %1 from %2 to %3"_s.arg(r.x1).arg(r.y1).arg(r.y2);
        for (const Text &t : page.texts) {
            if (t.x == x && t.y == y)
                continue;
            const double otherRight = t.x + measureTextWidth(t.text, t.size, true);
            // A text of another line meets this one only where their glyphs would.
            const auto [otherTop, otherLow] = glyphs(t);
            // Texts on the same line are always compared. On another line they count only if the
            // two em squares overlap in height, so lines set close together pass even where their
            // full line heights overlap.
            if (t.y != y && (otherLow <= glyphTop || otherTop >= glyphLow))
                continue;
            // The gap is wanted on both sides. With 20, a cell ending at 1900 is too near a text
            // starting at 1919 but clear of one starting at 1920.
            if (otherRight + gap > x && t.x < right + gap)
                return u"%1 at %2 %3 to %4"_s.arg(t.text).arg(t.y).arg(t.x).arg(otherRight);
        }
        // Nothing runs past the page's rules to the right: the grid's edge, the slip's line.
        double edge = -1;
        // The furthest right end of any rule bounds the whole page. The -1 stays only if the page
        // has no rules, as a label may not, and then there is no edge to keep to.
        for (const Rule &r : page.rules)
            edge = qMax(edge, qMax(r.x1, r.x2));
        if (edge >= 0 && right > edge)
            return u"the right end of the rules at %1"_s.arg(edge);
        return QString();
    };
    const double right = x + measureTextWidth(cell.text, cell.size, true);
    // Asks only for what the eye needs: clear of the ink of a rule and a word's gap from the next
    // text. That is looser than the gap printCell() keeps.
    const QString crossing = crossed(right, kRuleHalfWidth, kWordGap);
    QVERIFY2(crossing.isEmpty(), qPrintable(u"ending at %1 it meets "_s.arg(right) + crossing));
    // A text is cut no shorter than it must be: one more character would come too near.
    if (cell.text != value) {
        // The longer text is tried with kCellGap on both counts, since that is what the fitting
        // keeps free. It need not touch anything; coming nearer than the gap is enough to show
        // that the cut was needed.
        const QString longer = value.left(cell.text.size() + 1);
        QVERIFY(!crossed(x + measureTextWidth(longer, cell.size, true), kCellGap, kCellGap).isEmpty());
    }
    // Uses the height of the whole line, not the baseline, because descenders and the space under
    // them must also stay off the rule. For the totals of the sales query that leaves 4790 - 4540
    // = 250, less half the width of the rule.
    if (bottom > 0) {
        const double low = y + measureTextHeight(cell.size, true);
        QVERIFY2(low <= bottom - kRuleHalfWidth, qPrintable(u"its line ends at %1"_s.arg(low)));
    }
}

QTEST_MAIN(tst_printcell)
#include "tst_printcell.moc"
