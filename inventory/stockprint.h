#pragma once

#include "inventory/stockquery.h"

#include <QList>
#include <QString>

namespace jxc {

/// What the stock window's "打印" prints.
struct StockPrint
{
    QString title;     ///< the query's name (the window's subtitle)
    QString date;      ///< the date line, "时间：" and today
    QString criterion; ///< the criterion line of modes 5, 7 and 8; empty: none
    QList<StockListRow> rows;
};

/// Prints a stock list in one job through prnt1: letterhead line 1 centred by TitleWidth at
/// y 100 (16 points), the query's name (14 points) and the date line (10 points) centred by
/// their printed widths at 600 and 900, the criterion line at (800, 1200), a rule at 1450, the
/// six column heads at 1550 and 47 rows a page from 1850, 300 apart, the heads again on every
/// page; the total line after the last row (after a full page: at 1850 of a page of its own).
/// Every value fits its column (printCell): the code and the figures whole in a smaller size where
/// they must, a name or unit cut only below 6 points. Returns why the job could not be printed,
/// and then nothing of it was sent; empty when it was sent.
QString printStockList(const StockPrint &print);

} // namespace jxc
