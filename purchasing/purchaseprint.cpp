#include "purchasing/purchaseprint.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printing/centredletterhead.h"
#include "printing/pagedprint.h"
#include "printing/printfailure.h"

namespace jxc {

namespace {

// The list's page: 10500 twips wide after a margin of 700; the heads at 1550 on every page and
// 47 row lines of 300 from 1850.
constexpr int kWidth = 10500;
constexpr int kMargin = 700;
constexpr double kHeadsY = 1550;
constexpr double kLine = 300;
constexpr int kRowLines = 47;
constexpr double kSize = 10;
constexpr double kRuleY = 1450;
constexpr double kSlipLinesY = 1200;

struct Column
{
    double headX;
    double valueX;
    double end; // where the next column's values begin
};

// Code, name (its values 200 left of its head), unit, quantity, price, amount, supplier, date.
constexpr Column kColumns[] = {{200, 200, 1100},    {1300, 1100, 4300},   {4300, 4300, 4900},
                               {4900, 4900, 5500},  {5500, 5500, 6500},   {6500, 6500, 7700},
                               {7700, 7700, 10300}, {10300, 10300, 11500}};

// A text is cut to its column, so a long name or supplier never prints over the next one.
void cell(int column, double y, const QString &text)
{
    const Column &c = kColumns[column];
    prnt1(c.valueX, y, kSize, clipToWidth(text, c.end - c.valueX, kSize, true));
}

// Quantities, prices and amounts print whole: a figure cut short would read as another figure.
void figure(int column, double y, const QString &text)
{
    prnt1(kColumns[column].valueX, y, kSize, text);
}

} // namespace

bool printPurchaseList(const PurchasePrint &in, QString *error)
{
    const QStringList heads = {QStringLiteral("商品编号"),
                               QStringLiteral("品 名 及 规 格"),
                               QStringLiteral("单位"),
                               QStringLiteral("数量"),
                               in.order ? QStringLiteral("估价") : QStringLiteral("单价"),
                               QStringLiteral("金额"),
                               QStringLiteral("供货单位"),
                               QStringLiteral("时间")};
    const QString dateLine = QStringLiteral("时间：") + in.date;
    const QString total = purchaseListTotal(in.rows);
    try {
        const double letterheadWidth = centringWidth(Module1::TitleWidth, QStringLiteral("TitleWidth"));
        PrintJobGuard job;

        PagedTableShape shape;
        shape.top = kHeadsY;
        shape.heads = kLine;
        shape.row = kLine;
        shape.totals = kLine;
        shape.rowLines = kRowLines;
        shape.totalsAlone = true;

        PagedTableParts parts;
        // The first page's head stands above the heads at places of its own.
        parts.header = [&](double) {
            prnt1(CentredX(kWidth, kMargin, letterheadWidth), 100, 16, Module1::HeaderLine1);
            prnt1(CentredX(kWidth, kMargin, measureTextWidth(in.title, 14, true)) + 200, 600, 14, in.title);
            prnt1(CentredX(kWidth, kMargin, measureTextWidth(dateLine, kSize, true)), 900, kSize, dateLine);
            printer().Line(200, kRuleY, 11500, kRuleY);
        };
        parts.heads = [&](double y) {
            for (qsizetype c = 0; c < heads.size(); ++c)
                prnt1(kColumns[c].headX, y, kSize, heads.at(c));
        };
        parts.row = [&](int r, double y) {
            const PurchaseListRow &row = in.rows.at(r);
            cell(0, y, row.code);
            cell(1, y, row.name);
            cell(2, y, row.unit);
            figure(3, y, row.quantity);
            figure(4, y, Format(Val(row.price), u"####0.000"));
            figure(5, y, Format(Val(row.amount), u"####0.00"));
            cell(6, y, row.supplier);
            cell(7, y, row.date);
        };
        parts.totals = [&](double y) {
            if (in.slipLines) {
                prnt1(200, kSlipLinesY, kSize, QStringLiteral("经手人：") + in.operatorName);
                prnt1(9000, kSlipLinesY, kSize, QStringLiteral("进（退）货单号：") + in.number);
            }
            prnt1(5500, y, kSize, QStringLiteral("合计金额：") + total + QStringLiteral("元"));
        };
        printPagedTable(shape, int(in.rows.size()), parts);
        if (job.end())
            return true;
        if (error)
            *error = job.error();
        return false;
    } catch (const PrintFailure &failure) {
        if (error)
            *error = failure.reason();
        return false;
    }
}

} // namespace jxc
