#pragma once

#include <QString>

#include <stdexcept>

namespace jxc {

/// A print that cannot go on: the reason as the user should read it. The print page that
/// catches it abandons its job (nothing of it is sent) and says why.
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
