#include "queries/dayin5.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printkit/printfailurebox.h"
#include "printkit/ruledlist.h"
#include "queries/customeraccount.h"

namespace jxc {

void printDebtors(const QList<QStringList> &rows, const QString &today)
{
    double total = 0;
    RuledList list;
    list.tableTop = 1400;
    list.bodyTop = 1780;
    list.left = 700;
    list.right = 10300;
    list.rules = {700, 4800, 6900, 8500, 10300};
    list.rowTextDy = 120;
    list.totalsDy = 210;
    list.totalsHeight = 500;
    list.rows = int(rows.size());
    list.above = [&today] {
        prnt1(4500, 400, 16, QStringLiteral("客 户 欠 款 清 单"));
        prnt1(700, 1000, 10, QStringLiteral("打印日期：") + today);
        printer().Line(700, 1310, 10300, 1310);
    };
    list.heads = [] {
        prnt1(800, 1500, 11, QStringLiteral("客户名称"));
        prnt1(5000, 1500, 10, QStringLiteral("应收款"));
        prnt1(7000, 1500, 10, QStringLiteral("已收款"));
        prnt1(9000, 1500, 10, QStringLiteral("欠款"));
    };
    list.row = [&](int i, double y) {
        const QStringList &r = rows.at(i);
        prnt1(800, y, 10, clipToWidth(r.value(0), 4800 - 800, 10, true));
        prnt1(5000, y, 10, Format(Val(r.value(1)), u"####0.00"));
        prnt1(7000, y, 10, Format(Val(r.value(2)), u"####0.00"));
        prnt1(9000, y, 10, Format(Val(r.value(3)), u"####0.00"));
        total += Val(r.value(3));
    };
    list.totals = [&](double y, double) {
        const QString sum = rows.isEmpty() ? QString() : Format(total, u"####0.00");
        prnt1(8200, y, 10, QStringLiteral("欠款合计：") + sum + QStringLiteral(" 元"));
    };
    printRuledList(list);
}

dayin5::dayin5() : PrintPageForm("dayin5", QStringLiteral("欠款单"), 360, 200) {}

void dayin5::Form_Load()
{
    Show(); // the page stands on the screen while it prints
    QList<QStringList> rows;
    try {
        Connection db;
        db.Open();
        const RecordSource q = debtorsPrinted();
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
