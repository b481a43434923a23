#pragma once

#include "platform/forms.h"
#include "printing/documentprint.h"
#include "printing/pagewindow.h"

class QLabel;

namespace jxc {

/// The reprint page: its load looks up the number typed into the reprint window (budayin's
/// Text1), shows itself and prints the stored document once under DocumentTitle; it then stays
/// open with its status lines until the user closes it. Closing it deletes nothing.
class dayin6 : public Form
{
    Q_OBJECT

public:
    dayin6();

    /// Whether the load found no document under the number ("没有该编号的记录！").
    bool documentMissing() const { return m_missing; }
    /// Whether the load printed the document: found, and its one copy sent.
    bool printed() const { return m_found && m_result.ok() && m_result.jobsSent == 1; }
    /// How the print of the load went (an unread database is an error too).
    const DocumentPrintResult &result() const { return m_result; }
    const PageWindow &page() const { return m_page; }

protected:
    void Form_Load() override;

private:
    QLabel *m_surface;
    PageWindow m_page;
    DocumentPrintResult m_result;
    bool m_found = false;
    bool m_missing = false;
};

} // namespace jxc
