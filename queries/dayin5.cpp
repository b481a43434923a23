/*
 * Prints the customers with a balance other than 0. Form_Load shows the page, reads all rows into
 * memory and only then hands printDebtors to printWithStatus, so a failed read ends with a message
 * and no print. printDebtors describes the table to a RuledList through positions and callbacks.
 * The row callback also adds up the balances that the totals callback prints, so the rows have to
 * be printed first, each of them once.
 */
#include "queries/dayin5.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "printkit/printcell.h"
#include "printkit/printfailurebox.h"
#include "printkit/ruledlist.h"
#include "queries/customeraccount.h"

namespace jxc {

namespace {

constexpr double kRight = 10300; // the table's right edge

} // namespace

void printDebtors(const QList<QStringList> &rows, const QString &today)
{
    // The callbacks hold this sum and the rows by reference, which works because printRuledList is
    // called before this function returns.
    double total = 0;
    RuledList list;
    list.tableTop = 1400;
    list.bodyTop = 1780;
    list.left = 700;
    list.right = kRight;
    // Five rules bound four columns. The right limits given to the heads and row cells repeat
    // these numbers, so move them together.
    list.rules = {700, 4800, 6900, 8500, kRight};
    list.rowTextDy = 120;
    list.totalsDy = 210;
    list.totalsHeight = 500;
    list.rows = int(rows.size());
    list.above = [&today] {
        prnt1(4500, 400, 16, QStringLiteral("客 户 欠 款 清 单"));
        printCell(CellText::Figure, 700, 1000, 10, QStringLiteral("打印日期：") + today, kRight);
        printer().Line(700, 1310, kRight, 1310);
    };
    list.heads = [] {
        printCell(CellText::Text, 800, 1500, 11, QStringLiteral("客户名称"), 4800);
        printHeads({{5000, u"应收款", 6900}, {7000, u"已收款", 8500}, {9000, u"欠款", kRight}}, 1500);
    };
    list.row = [&](int i, double y) {
        // value() gives an empty text for a missing column, so a short row prints 0.00 there
        // instead of reading past its end.
        const QStringList &r = rows.at(i);
        printCell(CellText::Text, 800, y, 10, r.value(0), 4800);
        printCell(CellText::Figure, 5000, y, 10, moneyText(Val(r.value(1))), 6900);
        printCell(CellText::Figure, 7000, y, 10, moneyText(Val(r.value(2))), 8500);
        printCell(CellText::Figure, 9000, y, 10, moneyText(Val(r.value(3))), kRight);
        // Adds the stored balance, not the rounded text. Credits lower the sum: 50 and -20 give
        // 30.00.
        total += Val(r.value(3));
    };
    list.totals = [&](double y, double) {
        // With no rows the amount stays blank between its label and the unit.
        const QString sum = rows.isEmpty() ? QString() : moneyText(total);
        printCell(CellText::Figure, 8200, y, 10, QStringLiteral("欠款合计：") + sum + QStringLiteral(" 元"),
                  kRight);
    };
    printRuledList(list);
}

dayin5::dayin5() : PrintPageForm("dayin5", QStringLiteral("欠款单"), 360, 200) {}

void dayin5::Form_Load()
{
    Show(); // the page stands on the screen while it prints
    QList<QStringList> rows;
    // The connection lives only inside this block, so it is gone before printing starts.
    try {
        Connection db;
        db.Open();
        const RecordSource q = debtorsPrinted();
        // The four columns are stored in the order that printDebtors reads by index.
        for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext())
            rows.append({rs.Text(QStringLiteral("客户")), rs.Text(QStringLiteral("应收款")),
                         rs.Text(QStringLiteral("已收款")), rs.Text(QStringLiteral("欠款"))});
    } catch (const DataError &error) {
        reportPrintFailure(QStringLiteral("读取欠款客户失败：") + error.text());
        return;
    }
    printWithStatus([&] { printDebtors(rows, variantText(Module1::TodayText)); },
                    [](PageWindow &page) { writePrintingStatus(page, u"1"); });
}

} // namespace jxc
