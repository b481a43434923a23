/*
 * Prints a return from its staged lines and then shows the page, if it has status text to show.
 * printReturn hands the ids to the new page before its load, Form_Load prints and stores m_result,
 * and printReturn then decides from that result whether to report, close or show the page modally.
 */
#include "printing/dayin9.h"

#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "printing/mainruler.h"
#include "printkit/printfailurebox.h"
#include "returns/tuihuo.h"

#include <QPointer>

namespace jxc {

dayin9::dayin9() : PrintPageForm("dayin9", QStringLiteral("jxcdesk"), 312, 213) // 4680 by 3195 twips
{
}

DocumentPrintResult dayin9::printReturn(const QList<qint64> &stagedIds)
{
    // The page's load prints the return it was handed.
    dayin9 &page = Forms::loadAnew<dayin9>([&stagedIds](dayin9 &made) { made.m_stagedIds = stagedIds; });
    // Copied, not referenced, because the page is unloaded before the result is returned.
    const DocumentPrintResult result = page.result();
    if (!result.ok() || result.jobsSent == 0) {
        page.Unload();
        if (!result.ok())
            reportPrintFailure(result.error);
        else
            reportNothingPrinted(Module1::PrintCopies);
        return result;
    }
    if (!page.showsText()) { // format "0" writes no status text: the page closes once it printed
        page.Unload();
        return result;
    }
    QPointer<dayin9> self(&page);
    page.ShowModal();
    // The page may be gone once the modal run ends. self is tested first, since a null self would
    // equal a null ifLoaded and then be dereferenced.
    if (self && Forms::ifLoaded<dayin9>() == self)
        self->Unload();
    return result;
}

void dayin9::Form_Load()
{
    dayin1 *main = Forms::ifLoaded<dayin1>();
    tuihuo *returns = Forms::ifLoaded<tuihuo>(); // read, never loaded by the page
    const QString date = main ? main->Text8->text() : QString();
    const QString mainCustomer = main ? main->DataCombo1->Text() : QString();
    const QString mainShipper = main ? main->DataCombo4->Text() : QString();
    const QString returnsCustomer = returns ? returns->DataCombo1->Text() : QString();
    // Customer names from both windows are passed along; a window that is not loaded contributes
    // empty texts.
    m_result = DocumentPrint(
        DocumentPrintInput::salesReturn(m_stagedIds, date, returnsCustomer, mainCustomer, mainShipper),
        mainWindowRuler(), &pageWindow());
    setPrinted(m_result.ok() && m_result.jobsSent > 0);
    showLines();
    if (main)
        main->afterSalePrint();
}

} // namespace jxc
