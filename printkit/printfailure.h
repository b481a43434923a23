#pragma once

#include <QString>

#include <stdexcept>

namespace jxc {

/// A print that cannot go on: the reason as the user should read it. Thrown while the pages of a
/// printJob are laid out: the job catches it, is abandoned (nothing of it is sent) and gives the
/// reason back; the window that asked for the print says it (reportPrintFailure).
class PrintFailure : public std::runtime_error
{
public:
    explicit PrintFailure(const QString &reason) : std::runtime_error(reason.toStdString()), m_reason(reason)
    {
    }
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

} // namespace jxc
