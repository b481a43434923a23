#pragma once

#include "platform/forms.h"
#include "printing/pagewindow.h"

class QLabel;

namespace jxc {

/// The debtors print page "欠款单": its load shows it and prints every customer of qiankuan whose
/// balance is not 0, largest first, with the total; it then stays open with its status lines.
class dayin5 : public Form
{
    Q_OBJECT

public:
    dayin5();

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

/// The debtors print into the open job: rows of 客户, 应收款, 已收款, 欠款 as stored.
void printDebtors(const QList<QStringList> &rows, const QString &today);

} // namespace jxc
