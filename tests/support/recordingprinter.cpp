/*
 * Puts its own backend and text metrics in place and later the old ones back, calling KillDoc
 * before each swap.
 */
#include "tests/support/recordingprinter.h"

namespace jxc::test {

RecordingPrinter::RecordingPrinter()
{
    printer().KillDoc();
    m_oldBackend = printer().installBackend(&m_backend);
    m_oldMetrics = installTextMetrics(&m_metrics);
}

RecordingPrinter::~RecordingPrinter()
{
    printer().KillDoc();
    printer().installBackend(m_oldBackend);
    installTextMetrics(m_oldMetrics);
}

} // namespace jxc::test
