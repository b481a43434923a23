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

#include <cmath>

namespace jxc {

namespace {

const QString kTitle = QStringLiteral("对 帐 单");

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
    list.right = 11300;
    list.rules = {400, 1300, 3900, 7200, 7750, 8300, 9250, 10250, 11300};
    list.rowTextDy = 110;
    list.totalsDy = 150;
    list.totalsHeight = 400;
    list.horizontalsFirst = true;
    list.rows = int(rows.size());
    list.above = [&] {
        CentredLetterhead({10500, 700, 100, 500, 700, 900, 16}, kTitle);
        prnt1(7450, 1600, 10, QStringLiteral("查询类型： ") + queryCaption);
        printClippedCell(700, 1600, 10, QStringLiteral("查询对象： ") + queryObject, 7450);
        printer().Line(700, 1900, 11000, 1900);
    };
    list.heads = [] {
        const std::pair<int, const char16_t *> heads[] = {
            {500, u"单据编号"}, {1900, u"客户名称"}, {4900, u"商品名称"}, {7250, u"单位"},
            {7800, u"数量"},    {8600, u"单价"},     {9400, u"金 额"},    {10600, u"时 间"}};
        for (const auto &[x, text] : heads)
            prnt1(x, 2100, 10, QString::fromUtf16(text));
    };
    list.row = [&](int i, double y) {
        const QueryPrintRow &r = rows.at(i);
        const QString amount = Format(Val(r.value(6)), u"####0.00");
        prnt1(430, y, 10, r.value(0));
        printClippedCell(1400, y, 10, r.value(1), 3900);
        printClippedCell(4000, y, 10, r.value(2), 7200);
        printClippedCell(7250, y, 10, r.value(3), 7750);
        prnt1(7800, y, 10, r.value(4));
        Module1::PrintCellText = r.value(5);
        prnt1(8400, y, 10, Module1::PrintCellText);
        prnt1(9300, y, 10, amount);
        prnt1(10260, y, 10, r.value(7));
        tally.addRow(amount);
    };
    list.totals = [&](double y, double bottom) {
        const QString words = AmountInCapitals(Format(std::abs(Val(tally.RunningTotal)), u"####0.00"));
        prnt1(500, y, 10, QStringLiteral("合计金额（大写）：") + words);
        prnt1(8500, y, 10, QStringLiteral("￥：") + tally.RunningTotal + QStringLiteral("元"));
        Printer &p = printer();
        p.Line(400, list.tableTop, 400, bottom + 400);
        p.Line(11300, list.tableTop, 11300, bottom + 400);
        p.Line(400, bottom + 400, 11300, bottom + 400);
    };
    printRuledList(list);
}

chaxun3::chaxun3() : PrintPageForm("chaxun3", QStringLiteral("jxcdesk"), 360, 200) {}

void chaxun3::Form_Load()
{
    const chaxun2 *query = Forms::ifLoaded<chaxun2>();
    const QString caption = query ? query->Label5->text() : QString();
    const QString object = query ? query->DataCombo1->Text() : QString();
    QList<QueryPrintRow> rows;
    try {
        Connection db;
        db.Open();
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
