#pragma once

#include "purchasing/purchasequeries.h"

#include <QList>
#include <QString>

namespace jxc {

/// What the purchasing window's "打 印" prints.
struct PurchasePrint
{
    QString title;          ///< the caption of the window's title label
    QString date;           ///< the caption of its date label, after "时间："
    bool order = false;     ///< a purchase order: its price column is headed "估价"
    bool slipLines = false; ///< the operator and slip number lines (a slip, or one queried)
    QString operatorName;   ///< after "经手人：" (empty for a queried slip)
    QString number;         ///< after "进（退）货单号："
    QList<PurchaseListRow> rows;
};

/// Prints a purchase list in one job through prnt1: letterhead line 1 centred by TitleWidth at
/// y 100, the title (14 points) and the date line (10 points) centred by their printed widths,
/// a rule at y 1450, the column heads at 1550 and 47 rows a page from 1850, 300 apart, the heads
/// again on every page; on the last page the operator and number lines at 1200 when asked for,
/// and the total line after the last row (the row line after a full page: at 1850 of a page of
/// its own). Every value fits its column (printCell): the code, the figures and the date whole in
/// a smaller size where they must, a name, unit or supplier cut only below 6 points. Returns why
/// the job could not be printed, and then nothing of it was sent; empty when it was sent.
QString printPurchaseList(const PurchasePrint &print);

} // namespace jxc
