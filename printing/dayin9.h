#pragma once

#include "platform/forms.h"
#include "printing/documentprint.h"
#include "printing/pagewindow.h"

#include <QList>

class QLabel;

namespace jxc {

/// The return print page: its load prints the return whose lines are staged, then the page
/// stands modal with its status lines until the user closes it.
class dayin9 : public Form
{
    Q_OBJECT

public:
    dayin9();

    /// The returns window's print, after it has set DocumentTitle ("退 货 单"): loads the page
    /// anew for the return staged under stagedIds (the rows the returns window staged), which
    /// prints PrintCopies copies of it and discards those lines; then shows the page modal and
    /// unloads it once the user has closed it. A print that failed or sent no copy says so
    /// instead and shows no page. Returns how the print went.
    static DocumentPrintResult printReturn(const QList<qint64> &stagedIds);

    /// How the print of the load went.
    const DocumentPrintResult &result() const { return m_result; }
    const PageWindow &page() const { return m_page; }

protected:
    void Form_Load() override;

private:
    QLabel *m_surface;
    PageWindow m_page;
    DocumentPrintResult m_result;
    QList<qint64> m_stagedIds; // the return's own staged lines, handed over before the load
};

} // namespace jxc
