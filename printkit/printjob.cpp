/*
 * Runs pages under a PrintJobGuard; a PrintFailure skips end() and destroys the guard before its
 * reason is returned.
 */
#include "printkit/printjob.h"

#include "platform/printer.h"
#include "printkit/printfailure.h"

namespace jxc {

QString printJob(const std::function<void()> &pages)
{
    try {
        PrintJobGuard job;
        pages();
        if (!job.end())
            return job.error();
    } catch (const PrintFailure &failure) {
        return failure.reason();
    }
    return {};
}

} // namespace jxc
