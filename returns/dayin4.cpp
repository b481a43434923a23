#include "returns/dayin4.h"

#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "printing/mainruler.h"
#include "printing/printfailurebox.h"
#include "returns/baojiadan.h"
#include "returns/quotationprint.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace jxc {

dayin4::dayin4()
{
    named(this, "dayin4");
    setWindowTitle(QStringLiteral("报价单"));
    setStyleSheet(QStringLiteral("background: white"));
    m_surface = new QLabel(this);
    m_surface->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_surface);
    resize(360, 220);
}

bool dayin4::printQuotation(const QList<qint64> &stagedIds)
{
    dayin4 &page = Forms::loadAnew<dayin4>([&stagedIds](dayin4 &made) { made.m_stagedIds = stagedIds; });
    if (!page.m_printed) {
        const QString failure = page.m_failure;
        page.Unload();
        reportPrintFailure(failure);
        return false;
    }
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
        m_failure = QStringLiteral("读取报价单失败：") + error.text();
        return;
    }
    m_failure = jxc::printQuotation(print, mainWindowRuler());
    m_printed = m_failure.isEmpty();
    if (m_printed)
        writePrintingStatus(m_page, u"1"); // a quotation has one layout, whatever PaperFormat holds
    m_surface->setText(m_page.texts().join(u'\n'));
}

} // namespace jxc
