#pragma once

#include "printkit/documentprint.h"
#include "printkit/printpageform.h"

namespace jxc {

/// The reprint page: its load looks up the number typed into the reprint window (budayin's
/// Text1), shows itself and prints the stored document once under DocumentTitle; it then stays
/// open with its status lines until the user closes it. Closing it deletes nothing. It has
/// printed when the document was found and its one copy sent.
class dayin6 : public PrintPageForm
{
    Q_OBJECT

public:
    dayin6();

    /// Whether the load found no document under the number ("没有该编号的记录！").
    bool documentMissing() const { return m_missing; }
    /// How the print of the load went (an unread database is an error too).
    const DocumentPrintResult &result() const { return m_result; }

protected:
    void Form_Load() override;

private:
    DocumentPrintResult m_result;
    bool m_missing = false;
};

} // namespace jxc
