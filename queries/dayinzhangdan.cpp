/*
 * Prints the open items of the customer chosen in the statement window, with a running balance and
 * three totals. Form_Load takes the name from that window, reads the items through statementQuery,
 * the same query the search uses, and passes them to printStatement under printWithStatus.
 * printStatement sets up a RuledList whose row callback both prints an item and carries the sums
 * forward. The balance and the totals are therefore right only if the rows come once each, in list
 * order, before the totals.
 */
#include "queries/dayinzhangdan.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "printkit/centredletterhead.h"
#include "printkit/printcell.h"
#include "printkit/printfailurebox.h"
#include "printkit/ruledlist.h"
#include "queries/customeraccount.h"
#include "queries/kehuzhangdan.h"

namespace jxc {

namespace {

constexpr double kRight = 11100; // the table's right edge

} // namespace

void printStatement(const QString &customer, const QList<StatementItem> &items, const QString &today)
{
    // These three outlive the single row: the callbacks share them by reference for the length of
    // the printRuledList call below.
    double receivable = 0, received = 0, balance = 0;
    RuledList list;
    list.tableTop = 1400;
    list.bodyTop = 1780;
    list.left = 700;
    list.right = kRight;
    // Nine rules bound eight columns, one for each head. The cell limits in the heads and rows
    // repeat these positions.
    list.rules = {700, 1600, 4800, 5750, 6900, 8050, 9100, 10000, kRight};
    list.rowTextDy = 120;
    list.totalsDy = 210;
    list.totalsHeight = 500;
    list.rows = int(items.size());
    list.above = [&] {
        CentredLetterhead({10500, 700, 100, 500, 700, 900, 16}, std::nullopt);
        printCell(CellText::Text, 700, 1000, 10, QStringLiteral("客户名称： ") + customer, 9400);
        printCell(CellText::Figure, 9400, 1000, 10, QStringLiteral("日期：") + today, kRight);
        printer().Line(700, 1300, kRight, 1300);
    };
    list.heads = [] {
        printHeads({{750, u"单据编号", 1600},
                    {2600, u"客户名称", 4800},
                    {5000, u"摘要", 5750},
                    {6000, u"应收款", 6900},
                    {7200, u"收款", 8050},
                    {8400, u"欠款", 9100},
                    {9300, u"小计", 10000},
                    {10300, u"时间", kRight}},
                   1500);
    };
    list.row = [&](int i, double y) {
        const StatementItem &item = items.at(i);
        // Each amount is rounded first and the rounded value is summed, so the totals agree with
        // the printed figures. Two amounts of 0.004 print as 0.00 and add up to 0.00, where the
        // raw sum of 0.008 would show 0.01.
        const QString r = moneyText(Val(item.receivable)), d = moneyText(Val(item.received));
        receivable += Val(r);
        received += Val(d);
        // The balance runs on from row to row: an item of 100 with nothing received shows 100.00,
        // and a repayment of 30 after it shows 70.00.
        balance += Val(r) - Val(d);
        printCell(CellText::Figure, 750, y, 10, item.number, 1600);
        printCell(CellText::Text, 1700, y, 10, item.customer, 4800);
        printCell(CellText::Text, 4900, y, 10, item.summary, 5750);
        printCell(CellText::Figure, 5900, y, 10, r, 6900);
        printCell(CellText::Figure, 7000, y, 10, d, 8050);
        // This is the ledger's stored qiankuan, printed for the single item. It enters neither the
        // running balance nor the totals, which rest on the receivable and received amounts.
        printCell(CellText::Figure, 8100, y, 10, moneyText(Val(item.owed)), 9100);
        printCell(CellText::Figure, 9150, y, 10, moneyText(balance), 10000);
        // Just right of the rule at 10000, which would run through its first digit.
        printCell(CellText::Figure, 10050, y, 10, item.date, kRight);
    };
    list.totals = [&](double y, double) {
        QString r, d, owed;
        // Without items the three amounts stay blank, so the labels stand with only the unit.
        if (!items.isEmpty()) {
            r = moneyText(receivable);
            d = moneyText(received);
            // Equals the running balance of the last row, because both come from the same rounded
            // amounts.
            owed = moneyText(receivable - received);
        }
        printCell(CellText::Figure, 800, y, 10, QStringLiteral("应收款合计：") + r + QStringLiteral(" 元"),
                  4000);
        printCell(CellText::Figure, 4000, y, 10, QStringLiteral("实收款：") + d + QStringLiteral(" 元"),
                  7200);
        printCell(CellText::Figure, 7200, y, 10, QStringLiteral("仍欠款：") + owed + QStringLiteral(" 元"),
                  kRight);
    };
    printRuledList(list);
}

dayinzhangdan::dayinzhangdan() : PrintPageForm("dayinzhangdan", QStringLiteral("jxcdesk"), 360, 200) {}

void dayinzhangdan::Form_Load()
{
    Show(); // the page stands on the screen while it prints
    // The window may not be loaded. The name is then empty and the query asks for ledger rows with
    // an empty customer, so no separate branch is needed.
    const kehuzhangdan *window = Forms::ifLoaded<kehuzhangdan>();
    const QString customer = window ? window->DataCombo1->Text() : QString();
    QList<StatementItem> items;
    try {
        Connection db;
        db.Open();
        // The query sorts by date and then number, which gives the running balance its order in
        // time.
        const RecordSource q = statementQuery(customer);
        // The columns are read in the order of the StatementItem fields, which are filled by
        // position.
        for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext())
            items.append({rs.Text(QStringLiteral("bianhao")), rs.Text(QStringLiteral("kehu")),
                          rs.Text(QStringLiteral("zhaiyao")), rs.Text(QStringLiteral("yingshou")),
                          rs.Text(QStringLiteral("yishou")), rs.Text(QStringLiteral("qiankuan")),
                          rs.Text(QStringLiteral("shijian"))});
    } catch (const DataError &error) {
        reportPrintFailure(QStringLiteral("读取对帐单失败：") + error.text());
        return;
    }
    // By now all items are in memory and the connection is out of scope, so printing needs no
    // database.
    printWithStatus([&] { printStatement(customer, items, variantText(Module1::TodayText)); },
                    writePrintingNotice);
}

} // namespace jxc
