#pragma once

#include "printkit/printpageform.h"

#include <QList>
#include <QStringList>

namespace jxc {

/// The customer statement print page: its load shows it and prints the open items of the
/// customer now in the statement window's customer box, with their running balance and the
/// totals; it then stays open with its status lines.
class dayinzhangdan : public PrintPageForm
{
    Q_OBJECT

public:
    dayinzhangdan();

protected:
    void Form_Load() override;
};

/// One open item as the statement prints it.
struct StatementItem
{
    QString number, customer, summary, receivable, received, owed, date;
};

/// The statement print into the open job: letterhead (10500 wide after 700, no title), the
/// customer and the date, the ruled items with the running balance, and the three totals.
void printStatement(const QString &customer, const QList<StatementItem> &items, const QString &today);

} // namespace jxc
