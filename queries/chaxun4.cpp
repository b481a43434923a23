/*
 * Prints the receipts found by the query window shoukuanchaxun as a ruled table with totals.
 * Form_Load copies the two criteria from that window, collects the rows in memory and starts
 * printing only when reading has succeeded. printReceipts gives printPagedTable the heights and
 * the callbacks for title, heads, rows, page change and totals. The callbacks share two counters:
 * the totals, which run on over all pages, and pageRows, which tells how far down the current page
 * the rules must go.
 */
#include "queries/chaxun4.h"

#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/printer.h"
#include "printkit/pagedprint.h"
#include "printkit/printcell.h"
#include "printkit/printfailurebox.h"
#include "queries/receiptsquery.h"
#include "queries/shoukuanchaxun.h"

namespace jxc {

namespace {

constexpr double kTableTop = 2000;
constexpr double kPitch = 400;
constexpr double kLeft = 700;
constexpr double kRight = 11200;
const double kRules[] = {700, 1950, 5600, 6800, 8000, 9000, 10200};

} // namespace

void printReceipts(const QString &payee, const QString &period, const QList<ReceiptPrintRow> &rows)
{
    // The rules are placed from kTableTop and kPitch and not from the y a callback receives, so
    // these heights must stay tied to the same constants or the texts drift away from their lines.
    PagedTableShape shape;
    shape.title = kTableTop;
    shape.heads = kPitch;
    shape.row = kPitch;
    shape.totals = kPitch;

    ReceiptTotals totals;
    int pageRows = 0;
    // Draws the grid of one page once its row count is known. With three rows the horizontals
    // stand at 2000, 2400, 2800, 3200 and 3600: one above the heads, one below them and one under
    // each row. The verticals stop just short of the last one, at 3590, and the right edge at
    // 3550.
    const auto rule = [&pageRows] {
        Printer &p = printer();
        for (int i = 0; i <= pageRows + 1; ++i)
            p.Line(kLeft, kTableTop + kPitch * i, kRight, kTableTop + kPitch * i);
        const double bottom = kTableTop + kPitch * (pageRows + 1);
        for (double x : kRules)
            p.Line(x, kTableTop, x, bottom - 10);
        p.Line(kRight, kTableTop, kRight, bottom - 50);
    };

    PagedTableParts parts;
    parts.title = [&](double, int) {
        prnt1(4800, 400, 16, QStringLiteral("收款人查询表"));
        printCell(CellText::Text, 700, 1400, 10, QStringLiteral("收款人：") + payee, kRight);
        printCell(CellText::Text, 700, 1600, 10, QStringLiteral("时  间：") + period, kRight);
        printer().Line(700, 1900, 11200, 1900);
    };
    parts.heads = [](double) {
        printHeads({{900, u"编号", 1950},
                    {3200, u"客户名称", 5600},
                    {5855, u"应收款", 6800},
                    {7000, u"已收款", 8000},
                    {8250, u"欠款", 9000},
                    {9400, u"时间", 10200},
                    {10400, u"收款人", kRight}},
                   2100);
    };
    parts.row = [&](int i, double y) {
        ++pageRows;
        const ReceiptPrintRow &r = rows.at(i);
        // Number, customer, receivable, received, owed, date, payee: where each begins, where its
        // band ends.
        const double x[] = {800, 2100, 5700, 6900, 8100, 9100, 10300};
        const double right[] = {1950, 5600, 6800, 8000, 9000, 10200, kRight};
        // Columns 1 and 6, customer and payee, print as text, the other five as figures.
        for (int c = 0; c < 7; ++c)
            printCell(c == 1 || c == 6 ? CellText::Text : CellText::Figure, x[c], y + 100, 10, r.value(c),
                      right[c]);
        // Fields 2 to 4 are receivable, received and owed, so the sums follow the field order set
        // in Form_Load.
        totals.add(r.value(2), r.value(3), r.value(4), QString());
    };
    // The rules belong to the page being finished and need its row count, so they come before
    // NewPage, and the reset comes after them. A count carried over would draw too many lines on
    // the next page.
    parts.newPage = [&] {
        rule();
        printer().NewPage();
        pageRows = 0;
    };
    // Rules the page that the totals stand on, since newPage rules only the pages it leaves. With
    // no rows the three captions print without a figure, and the grid is just the band of the
    // heads, from 2000 to 2400.
    parts.totals = [&](double y) {
        rule();
        const auto sum = [&rows](double value) {
            return rows.isEmpty() ? QString() : ReceiptTotals::label(value);
        };
        printCell(CellText::Figure, 800, y + 140, 10, QStringLiteral("应收款：") + sum(totals.receivable),
                  4800);
        printCell(CellText::Figure, 4800, y + 140, 10, QStringLiteral("已收款：") + sum(totals.received),
                  8800);
        printCell(CellText::Figure, 8800, y + 140, 10, QStringLiteral("欠款：") + sum(totals.owed), kRight);
    };
    printPagedTable(shape, int(rows.size()), parts);
}

chaxun4::chaxun4() : PrintPageForm("chaxun4", QStringLiteral("收款人查询"), 360, 200) {}

void chaxun4::Form_Load()
{
    // Without the query window, or with a query kind that is not a receipts kind, the page loads
    // but reads and prints nothing.
    const shoukuanchaxun *query = Forms::ifLoaded<shoukuanchaxun>();
    if (!query || !isReceiptsKind(query->kind))
        return;
    Text1 = query->DataCombo1->Text();
    Text2 = query->DataCombo2->Text();
    QList<ReceiptPrintRow> rows;
    try {
        Connection db;
        db.Open();
        // The seven names are in the order of the printed columns; printReceipts picks the fields
        // by index, so both must change together.
        const RecordSource q =
            receiptsRows(query->kind, Text1, Text2,
                         {QStringLiteral("bianhao"), QStringLiteral("kehu"), QStringLiteral("yingshou"),
                          QStringLiteral("yishou"), QStringLiteral("qiankuan"), QStringLiteral("shijian"),
                          QStringLiteral("shoukuanren")});
        for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext()) {
            ReceiptPrintRow row;
            for (int i = 0; i < 7; ++i)
                row << rs.Text(i);
            rows.append(row);
        }
    } catch (const DataError &error) {
        reportPrintFailure(QStringLiteral("读取收款记录失败：") + error.text());
        return;
    }
    printWithStatus([&] { printReceipts(Text1, Text2, rows); },
                    [](PageWindow &page) {
                        page.printLine();
                        page.printLine();
                        page.printLine(QStringLiteral("正在打印,请稍后......"), 20);
                        page.printLine();
                        page.printLine();
                        page.printLine(QStringLiteral("打印完成后请关闭此页"), 20);
                    });
}

} // namespace jxc
