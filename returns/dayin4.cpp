/*
 * Printing happens inside the page's load, so the page that is shown stands for a print already
 * sent. printQuotation hands over the ids, loads the page, then asks printed() whether to show it
 * or report m_failure. Form_Load gathers title, customer, date and rows, and settles both of those
 * values.
 */
#include "returns/dayin4.h"

#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "printing/mainruler.h"
#include "printkit/printfailurebox.h"
#include "returns/baojiadan.h"
#include "returns/quotationprint.h"

#include <QPointer>

namespace jxc {

dayin4::dayin4() : PrintPageForm("dayin4", QStringLiteral("报价单"), 360, 220)
{
    setStyleSheet(QStringLiteral("background: white"));
}

bool dayin4::printQuotation(const QList<qint64> &stagedIds)
{
    dayin4 &page = Forms::loadAnew<dayin4>([&stagedIds](dayin4 &made) { made.m_stagedIds = stagedIds; });
    if (!page.printed()) {
        // Copied out before Unload, since the page and its members may not outlive it.
        const QString failure = page.m_failure;
        page.Unload();
        reportPrintFailure(failure);
        return false;
    }
    // The page may be destroyed while it is modal, so it is unloaded below only if it still exists
    // and is still the loaded one.
    QPointer<dayin4> self(&page);
    page.ShowModal();
    if (self && Forms::ifLoaded<dayin4>() == self)
        self->Unload();
    return true;
}

void dayin4::Form_Load()
{
    // The customer at the time of printing and the main window's date, read, never loaded.
    const baojiadan *quotation = Forms::ifLoaded<baojiadan>();
    const dayin1 *main = Forms::ifLoaded<dayin1>();
    QuotationPrint print;
    print.title = Module1::QuoteTitle;
    print.customer = quotation ? quotation->DataCombo1->Text() : QString();
    print.date = main ? main->Text8->text() : QString();
    try {
        Connection db;
        db.Open();
        print.rows = quotationRows(db, m_stagedIds);
    } catch (const DataError &error) {
        // Returning here leaves printed() false, so the caller reports this text and shows no
        // page.
        m_failure = QStringLiteral("读取报价单失败：") + error.text();
        return;
    }
    m_failure = jxc::printQuotation(print, mainWindowRuler());
    setPrinted(m_failure.isEmpty());
    if (printed())
        writePrintingStatus(pageWindow(), u"1"); // a quotation has one layout, whatever PaperFormat holds
    showLines();
}

} // namespace jxc
