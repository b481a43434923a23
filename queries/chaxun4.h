#pragma once

#include "platform/forms.h"
#include "printing/pagewindow.h"

#include <QList>
#include <QStringList>

class QLabel;

namespace jxc {

/// The receipts query print "收款人查询": opened modal by the receipts query window, it prints
/// the rows of that window's kind, payee and period as it loads and stays open with its notices
/// until closed.
class chaxun4 : public Form
{
    Q_OBJECT

public:
    chaxun4();

    /// The payee and the period as printed.
    QString Text1, Text2;

    /// Whether the load's print was sent.
    bool printed() const { return m_printed; }
    const PageWindow &page() const { return m_page; }

protected:
    void Form_Load() override;

private:
    QLabel *m_surface;
    PageWindow m_page;
    bool m_printed = false;
};

/// One printed row: bianhao, kehu, yingshou, yishou, qiankuan, shijian, shoukuanren.
using ReceiptPrintRow = QStringList;

/// The list "收款人查询表" into the open job: title, payee and period, the ruled rows (those that
/// pass the paper go on to new pages under the heads) and, on the last page, the totals, which
/// are the sums of the printed rows as the window's labels show them.
void printReceipts(const QString &payee, const QString &period, const QList<ReceiptPrintRow> &rows);

} // namespace jxc
