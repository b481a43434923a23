#pragma once

#include "printkit/printpageform.h"

#include <QList>
#include <QStringList>

namespace jxc {

/// The receipts query print "收款人查询": opened modal by the receipts query window, it prints
/// the rows of that window's kind, payee and period as it loads and stays open with its notices
/// until closed.
class chaxun4 : public PrintPageForm
{
    Q_OBJECT

public:
    chaxun4();

    /// The payee and the period as printed.
    QString Text1, Text2;

protected:
    void Form_Load() override;
};

/// One printed row: bianhao, kehu, yingshou, yishou, qiankuan, shijian, shoukuanren.
using ReceiptPrintRow = QStringList;

/// The list "收款人查询表" into the open job: title, payee and period, the ruled rows (those that
/// pass the paper go on to new pages under the heads) and, on the last page, the totals, which
/// are the sums of the printed rows as the window's labels show them.
void printReceipts(const QString &payee, const QString &period, const QList<ReceiptPrintRow> &rows);

} // namespace jxc
