#pragma once

#include "platform/forms.h"
#include "printing/pagewindow.h"

#include <QList>
#include <QStringList>

class QLabel;

namespace jxc {

/// The customer statement print page: its load shows it and prints the open items of the
/// customer now in the statement window's customer box, with their running balance and the
/// totals; it then stays open with its status lines.
class dayinzhangdan : public Form
{
    Q_OBJECT

public:
    dayinzhangdan();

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

/// One open item as the statement prints it.
struct StatementItem
{
    QString number, customer, summary, receivable, received, owed, date;
};

/// The statement print into the open job: letterhead (10500 wide after 700, no title), the
/// customer and the date, the ruled items with the running balance, and the three totals.
void printStatement(const QString &customer, const QList<StatementItem> &items, const QString &today);

} // namespace jxc
