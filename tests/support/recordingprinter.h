#pragma once

#include "platform/printbackends.h"
#include "platform/textmetrics.h"

namespace jxc::test {

/// While it lives, every job of the program's printer goes to a recording backend and texts
/// are measured with FixedTextMetrics. Starts from a clean printer and restores what it replaced.
class RecordingPrinter
{
public:
    RecordingPrinter();
    ~RecordingPrinter();
    RecordingPrinter(const RecordingPrinter &) = delete;
    RecordingPrinter &operator=(const RecordingPrinter &) = delete;

    RecordingPrintBackend &backend() { return m_backend; }
    QStringList lines() const { return m_backend.lines(); }
    QList<QStringList> sentJobs() const { return m_backend.sentJobs(); }

private:
    RecordingPrintBackend m_backend;
    FixedTextMetrics m_metrics;
    PrintBackend *m_oldBackend = nullptr;
    const TextMetrics *m_oldMetrics = nullptr;
};

} // namespace jxc::test
