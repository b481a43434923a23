/*
 * Prints a sale while the page loads: the date comes from dayin1 if that window is loaded, and
 * dayin1's afterSalePrint runs last, after a failed print too.
 */
#include "printing/dayin2.h"

#include "app/dayin1.h"
#include "platform/controls.h"
#include "printing/mainruler.h"

namespace jxc {

dayin2::dayin2() : PrintPageForm("dayin2", QStringLiteral("jxcdesk"), 295, 186) // 4425 by 2790 twips
{
}

void dayin2::Form_Load()
{
    dayin1 *main = Forms::ifLoaded<dayin1>();
    const QString date = main ? main->Text8->text() : QString();
    m_result = DocumentPrint(DocumentPrintInput::sale(date), mainWindowRuler(), &pageWindow());
    setPrinted(m_result.ok() && m_result.jobsSent > 0);
    showLines();
    if (main)
        main->afterSalePrint();
}

} // namespace jxc
