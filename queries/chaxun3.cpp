/*
 * Prints the statement of a sales query from the lines that chaxun2 staged. Form_Load takes the
 * caption and the query object from the open query window, reads the staged rows into memory and
 * only then starts printing, so a DataError while reading ends in a message with nothing printed.
 * printQueryStatement describes the page to printRuledList as positions and callbacks. Its row
 * callback adds to the tally that the totals callback prints, so the rows have to be printed
 * before the totals.
 */
#include "queries/chaxun3.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "printing/mainruler.h"
#include "printkit/amountincapitals.h"
#include "printkit/centredletterhead.h"
#include "printkit/documentfigures.h"
#include "printkit/printcell.h"
#include "printkit/printfailurebox.h"
#include "printkit/ruledlist.h"
#include "queries/chaxun2.h"

namespace jxc {

namespace {

const QString kTitle = QStringLiteral("对 帐 单");
constexpr double kRight = 11300; // the frame's right edge

} // namespace

void printQueryStatement(const QString &queryCaption, const QString &queryObject,
                         const QList<QueryPrintRow> &rows, const TitleRuler &ruler)
{
    Module1::PrintTextWidth = QString::number(RoundHalfEven(ruler(kTitle)));
    DocumentTally tally;
    RuledList list;
    list.tableTop = 2000;
    list.bodyTop = 2390;
    list.left = 400;
    list.right = kRight;
    // Nine positions bound eight columns. The right limits in heads and row repeat these numbers,
    // so a rule that is moved has to be moved there too: the quantity, for example, starts at 7800
    // inside the band from 7750 to 8300.
    list.rules = {400, 1300, 3900, 7200, 7750, 8300, 9250, 10250, kRight};
    list.rowTextDy = 110;
    list.totalsDy = 150;
    list.totalsHeight = 400;
    list.horizontalsFirst = true;
    list.rows = int(rows.size());
    list.above = [&] {
        CentredLetterhead({10500, 700, 100, 500, 700, 900, 16}, kTitle);
        // Both texts stand on the line at 1600. The object's limit of 7450 is the point where the
        // caption begins.
        printCell(CellText::Text, 7450, 1600, 10, QStringLiteral("查询类型： ") + queryCaption, kRight);
        printCell(CellText::Text, 700, 1600, 10, QStringLiteral("查询对象： ") + queryObject, 7450);
        printer().Line(700, 1900, 11000, 1900);
    };
    list.heads = [] {
        printHeads({{500, u"单据编号", 1300},
                    {1900, u"客户名称", 3900},
                    {4900, u"商品名称", 7200},
                    {7250, u"单位", 7750},
                    {7800, u"数量", 8300},
                    {8600, u"单价", 9250},
                    {9400, u"金 额", 10250},
                    {10600, u"时 间", kRight}},
                   2100);
    };
    list.row = [&](int i, double y) {
        const QueryPrintRow &r = rows.at(i);
        // The amount is formatted once, and the same text is printed and tallied, so the total is
        // built from the amounts as the rows show them.
        const QString amount = moneyText(Val(r.value(6)));
        printCell(CellText::Figure, 430, y, 10, r.value(0), 1300);
        printCell(CellText::Text, 1400, y, 10, r.value(1), 3900);
        printCell(CellText::Text, 4000, y, 10, r.value(2), 7200);
        printCell(CellText::Text, 7250, y, 10, r.value(3), 7750);
        printCell(CellText::Figure, 7800, y, 10, r.value(4), 8300);
        Module1::PrintCellText = r.value(5);
        printCell(CellText::Figure, 8400, y, 10, Module1::PrintCellText, 9250);
        printCell(CellText::Figure, 9300, y, 10, amount, 10250);
        printCell(CellText::Figure, 10260, y, 10, r.value(7), kRight);
        tally.addRow(amount);
    };
    list.totals = [&](double y, double bottom) {
        // A return's total prints with its minus: its words say so too.
        const QString words = SignedAmountInCapitals(tally.RunningTotal);
        // The box reaches 400 below the end of the rows, matching totalsHeight: with bottom at
        // 5000 it ends at 5400. The side rules run from the table top down to it, so the frame
        // closes around the totals.
        const double boxBottom = bottom + 400;
        // The words state the amount too: cut short they would state another.
        printCell(CellText::Figure, 500, y, 10, QStringLiteral("合计金额（大写）：") + words, 8500,
                  boxBottom);
        printCell(CellText::Figure, 8500, y, 10,
                  QStringLiteral("￥：") + tally.RunningTotal + QStringLiteral("元"), kRight, boxBottom);
        Printer &p = printer();
        p.Line(400, list.tableTop, 400, boxBottom);
        p.Line(kRight, list.tableTop, kRight, boxBottom);
        p.Line(400, boxBottom, kRight, boxBottom);
    };
    printRuledList(list);
}

chaxun3::chaxun3() : PrintPageForm("chaxun3", QStringLiteral("jxcdesk"), 360, 200) {}

void chaxun3::Form_Load()
{
    // Without a loaded query window both texts stay empty, and the rows are still read and
    // printed.
    const chaxun2 *query = Forms::ifLoaded<chaxun2>();
    const QString caption = query ? query->Label5->text() : QString();
    const QString object = query ? query->DataCombo1->Text() : QString();
    QList<QueryPrintRow> rows;
    try {
        Connection db;
        db.Open();
        // printQueryStatement addresses the fields by their place in this list: 0 is bianhao, 6
        // the jine it totals, 7 shijian. A change of order here must be made there as well.
        const RecordSource q =
            lines.rows(QStringLiteral("bianhao, kehu, pinming, danwei, shuliang, danjia, jine, shijian"));
        for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext()) {
            QueryPrintRow row;
            for (int i = 0; i < 8; ++i)
                row << rs.Fields(i).toString();
            rows.append(row);
        }
    } catch (const DataError &error) {
        reportPrintFailure(QStringLiteral("读取查询结果失败：") + error.text());
        return;
    }
    printWithStatus([&] { printQueryStatement(caption, object, rows, mainWindowRuler()); },
                    writePrintingNotice);
}

} // namespace jxc
