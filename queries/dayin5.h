#pragma once

#include "printkit/printpageform.h"

namespace jxc {

/// The debtors print page "欠款单": its load shows it and prints every customer of qiankuan whose
/// balance is not 0, largest first, with the total; it then stays open with its status lines.
class dayin5 : public PrintPageForm
{
    Q_OBJECT

public:
    dayin5();

protected:
    void Form_Load() override;
};

/// The debtors print into the open job: rows of 客户, 应收款, 已收款, 欠款 as stored.
void printDebtors(const QList<QStringList> &rows, const QString &today);

} // namespace jxc
