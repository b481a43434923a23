#include "queries/dayinzhangdan.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printkit/centredletterhead.h"
#include "printkit/linedlist.h"
#include "printkit/printcell.h"
#include "printkit/printfailurebox.h"
#include "printkit/ruledlist.h"
#include "queries/customeraccount.h"
#include "queries/kehuzhangdan.h"

namespace jxc {

namespace {

// A number, an amount or a date whole, in a size that keeps it clear of the rule at `right`.
void figure(double x, double y, const QString &text, double right)
{
    prnt1(x, y, fittingSize(text, right - x - kFigureGap, 10, true), text);
}

} // namespace

void printStatement(const QString &customer, const QList<StatementItem> &items, const QString &today)
{
    double receivable = 0, received = 0, balance = 0;
    RuledList list;
    list.tableTop = 1400;
    list.bodyTop = 1780;
    list.left = 700;
    list.right = 11100;
    list.rules = {700, 1600, 4800, 5750, 6900, 8050, 9100, 10000, 11100};
    list.rowTextDy = 120;
    list.totalsDy = 210;
    list.totalsHeight = 500;
    list.rows = int(items.size());
    list.above = [&] {
        CentredLetterhead({10500, 700, 100, 500, 700, 900, 16}, std::nullopt);
        printClippedCell(700, 1000, 10, QStringLiteral("客户名称： ") + customer, 9400);
        prnt1(9400, 1000, 10, QStringLiteral("日期：") + today);
        printer().Line(700, 1300, 11100, 1300);
    };
    list.heads = [] {
        const std::pair<int, const char16_t *> heads[] = {
            {750, u"单据编号"}, {2600, u"客户名称"}, {5000, u"摘要"}, {6000, u"应收款"},
            {7200, u"收款"},    {8400, u"欠款"},     {9300, u"小计"}, {10300, u"时间"}};
        for (const auto &[x, text] : heads)
            prnt1(x, 1500, 10, QString::fromUtf16(text));
    };
    list.row = [&](int i, double y) {
        const StatementItem &item = items.at(i);
        const QString r = moneyText(Val(item.receivable)), d = moneyText(Val(item.received));
        receivable += Val(r);
        received += Val(d);
        balance += Val(r) - Val(d);
        figure(750, y, item.number, 1600);
        printClippedCell(1700, y, 10, item.customer, 4800);
        printClippedCell(4900, y, 10, item.summary, 5750);
        figure(5900, y, r, 6900);
        figure(7000, y, d, 8050);
        figure(8100, y, moneyText(Val(item.owed)), 9100);
        figure(9150, y, moneyText(balance), 10000);
        figure(10000, y, item.date, 11100);
    };
    list.totals = [&](double y, double) {
        QString r, d, owed;
        if (!items.isEmpty()) {
            r = moneyText(receivable);
            d = moneyText(received);
            owed = moneyText(receivable - received);
        }
        prnt1(800, y, 10, QStringLiteral("应收款合计：") + r + QStringLiteral(" 元"));
        prnt1(4000, y, 10, QStringLiteral("实收款：") + d + QStringLiteral(" 元"));
        prnt1(7200, y, 10, QStringLiteral("仍欠款：") + owed + QStringLiteral(" 元"));
    };
    printRuledList(list);
}

dayinzhangdan::dayinzhangdan() : PrintPageForm("dayinzhangdan", QStringLiteral("jxcdesk"), 360, 200) {}

void dayinzhangdan::Form_Load()
{
    Show(); // the page stands on the screen while it prints
    const kehuzhangdan *window = Forms::ifLoaded<kehuzhangdan>();
    const QString customer = window ? window->DataCombo1->Text() : QString();
    QList<StatementItem> items;
    try {
        Connection db;
        db.Open();
        const RecordSource q = statementQuery(customer);
        for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext())
            items.append({rs.Text(QStringLiteral("bianhao")), rs.Text(QStringLiteral("kehu")),
                          rs.Text(QStringLiteral("zhaiyao")), rs.Text(QStringLiteral("yingshou")),
                          rs.Text(QStringLiteral("yishou")), rs.Text(QStringLiteral("qiankuan")),
                          rs.Text(QStringLiteral("shijian"))});
    } catch (const DataError &error) {
        reportPrintFailure(QStringLiteral("读取对帐单失败：") + error.text());
        return;
    }
    printWithStatus([&] { printStatement(customer, items, variantText(Module1::TodayText)); },
                    writePrintingNotice);
}

} // namespace jxc
