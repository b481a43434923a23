/*
 * Looks up the number typed into budayin and reprints that document during the load. A failed read
 * or an unknown number ends the load before Show, with the reason in m_result.error and setPrinted
 * not called.
 */
#include "printing/dayin6.h"

#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "printing/budayin.h"
#include "printing/mainruler.h"
#include "printkit/printfailurebox.h"

namespace jxc {

dayin6::dayin6() : PrintPageForm("dayin6", QStringLiteral("jxcdesk"), 293, 173) // 4395 by 2595 twips
{
}

void dayin6::Form_Load()
{
    const budayin *window = Forms::ifLoaded<budayin>();
    const QString number = window ? window->Text1->text() : QString();
    std::optional<StoredDocumentHead> head;
    try {
        head = readDocumentHead(number);
    } catch (const DataError &error) {
        m_result.error = QStringLiteral("读取单据失败：") + error.text();
        reportPrintFailure(m_result.error);
        return;
    }
    if (!head) {
        m_missing = true;
        m_result.error = QStringLiteral("没有该编号的记录！");
        criticalNotice(m_result.error);
        return;
    }
    Show(); // the page stands on the screen while it prints
    m_result = DocumentPrint(DocumentPrintInput::reprint(*head), mainWindowRuler(), &pageWindow());
    // Exactly one job has to be sent for the page to count as printed; budayin reads this after
    // the load and unloads a page that did not print.
    setPrinted(m_result.ok() && m_result.jobsSent == 1);
    showLines();
    if (!m_result.ok())
        reportPrintFailure(m_result.error);
}

} // namespace jxc
