#pragma once

#include "printkit/documentprint.h"
#include "printkit/printpageform.h"

#include <QList>

namespace jxc {

/// The return print page: its load prints the return whose lines are staged, then the page
/// stands modal with its status lines until the user closes it; without a status text to show
/// it closes once it has printed.
class dayin9 : public PrintPageForm
{
    Q_OBJECT

public:
    dayin9();

    /// The returns window's print, after it has set DocumentTitle ("退 货 单"): loads the page
    /// anew for the return staged under stagedIds (the rows the returns window staged), which
    /// prints PrintCopies copies of it and discards those lines; then shows the page modal and
    /// unloads it once the user has closed it, or unloads it at once when its status lines hold
    /// no text (format "0"). A print that failed or sent no copy says so instead and shows no
    /// page. Returns how the print went.
    static DocumentPrintResult printReturn(const QList<qint64> &stagedIds);

    /// How the print of the load went.
    const DocumentPrintResult &result() const { return m_result; }

protected:
    void Form_Load() override;

private:
    DocumentPrintResult m_result;
    QList<qint64> m_stagedIds; // the return's own staged lines, handed over before the load
};

} // namespace jxc
