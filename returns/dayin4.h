#pragma once

#include "printkit/printpageform.h"

#include <QList>

namespace jxc {

/// The quotation print page "报价单": its load prints the quotation whose lines it was handed,
/// once, then the page stands modal over the quotation window with its status lines until the
/// user closes it.
class dayin4 : public PrintPageForm
{
    Q_OBJECT

public:
    dayin4();

    /// The quotation window's print: loads the page anew for the lines staged under stagedIds,
    /// which prints them, then shows it modal and unloads it once the user has closed it. A print
    /// that failed says so instead and shows no page. True when the document was sent.
    static bool printQuotation(const QList<qint64> &stagedIds);

protected:
    void Form_Load() override;

private:
    QList<qint64> m_stagedIds;
    QString m_failure;
};

} // namespace jxc
