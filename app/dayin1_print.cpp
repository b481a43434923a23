// The two prints of the document just paid.
#include "app/dayin1.h"

#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/textmetrics.h"
#include "printing/dayin2.h"
#include "printing/receipt.h"
#include "printkit/printfailurebox.h"

#include <QPushButton>

namespace jxc {

// Shows the document page, then judges its result. Both print buttons go off only once at least
// one job was sent, so after an error or an empty run either print can still be chosen.
void dayin1::Command2_Click()
{
    dayin2 &page = Forms::loadAnew<dayin2>();
    page.Show();
    // Taken as a value before Unload, since page only refers to the form about to be unloaded.
    const DocumentPrintResult result = page.result();
    page.Unload();
    if (!result.ok()) {
        reportPrintFailure(result.error);
        return;
    }
    if (result.jobsSent == 0) {
        reportNothingPrinted(Module1::PrintCopies);
        return;
    }
    Command2->setEnabled(false);
    Command11->setEnabled(false);
}

void dayin1::Command11_Click()
{
    Connection db;
    db.Open();
    // The receipt gets its heading width as a number, measured here in Label3's own size and
    // weight.
    const double headingWidth =
        measureTextWidth(Label3->text(), Label3->font().pointSizeF(), Label3->font().bold());
    const QString failure =
        printReceipt(db, Module1::PrintDocNumber, Label3->text(), headingWidth,
                     variantText(Module1::TodayText), variantText(Module1::CurrentUserName));
    if (!failure.isEmpty()) {
        reportPrintFailure(failure);
        return;
    }
    Command11->setEnabled(false);
    Command2->setEnabled(false);
}

void dayin1::afterSalePrint()
{
    refreshGrid();
    // Tested after the refresh: while staged lines remain, the fields keep their contents.
    if (!m_staged.isEmpty())
        return;
    Text1->clear();
    Text3->clear();
    Text10->clear();
    Text4->clear();
    Text5->clear();
    Text6->clear();
    DataCombo5->setText(QString());
    DataCombo3->setText(QString());
}

} // namespace jxc
