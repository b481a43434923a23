#include "printkit/printpage.h"

#include "printkit/printfailurebox.h"
#include "printkit/printjob.h"

#include <QLabel>

namespace jxc {

bool printOnPage(QLabel *surface, PageWindow &page, const std::function<void()> &print,
                 const std::function<void(PageWindow &)> &status)
{
    const QString failure = printJob(print);
    // The job goes out whole at its end, so the notices follow it: a failed one leaves none.
    if (failure.isEmpty())
        status(page);
    surface->setText(page.texts().join(u'\n'));
    if (failure.isEmpty())
        return true;
    reportPrintFailure(failure);
    return false;
}

} // namespace jxc
