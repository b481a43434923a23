#include "printing/printpage.h"

#include "platform/printer.h"
#include "printing/printfailure.h"
#include "printing/printfailurebox.h"

#include <QLabel>

namespace jxc {

bool printOnPage(QLabel *surface, PageWindow &page, const std::function<void()> &print,
                 const std::function<void(PageWindow &)> &status)
{
    QString failure;
    try {
        PrintJobGuard job;
        print();
        // The job goes out whole at its end, so the notices follow it: a failed one leaves none.
        if (job.end())
            status(page);
        else
            failure = job.error();
    } catch (const PrintFailure &e) {
        failure = e.reason();
    }
    surface->setText(page.texts().join(u'\n'));
    if (failure.isEmpty())
        return true;
    reportPrintFailure(failure);
    return false;
}

} // namespace jxc
