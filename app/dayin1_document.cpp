// The open document of the main window: adding, deleting and paying lines, the cancel, and the
// cash block whose boxes keep each other consistent.
#include "app/dayin1.h"

#include "app/addline.h"
#include "app/payment.h"
#include "common/documentlineentry.h"
#include "common/documentnumber.h"
#include "common/lineprice.h"
#include "common/liststatements.h"
#include "common/module1.h"
#include "common/printsettings.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace jxc {

namespace {

// The amount received stands in the ledger: a cash text that is no plain number goes in as
// the number it begins with, never as words.
QString asReceived(const QString &cash)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    // A plain number such as "12.50" is kept exactly as typed, while "50元" fails the match and
    // goes in as the 50 that Val reads. Empty text fails the match too and becomes a zero amount.
    return plain.match(cash).hasMatch() ? cash : moneyText(Val(cash));
}

} // namespace

void dayin1::wireDocument()
{
    connect(Command1, &QPushButton::clicked, this, &dayin1::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &dayin1::Command5_Click);
    connect(command6, &QPushButton::clicked, this, &dayin1::command6_Click);
    connect(Command8, &QPushButton::clicked, this, &dayin1::Command8_Click);
    connect(Command10, &QPushButton::clicked, this, &dayin1::Command10_Click);
    connect(Command2, &QPushButton::clicked, this, &dayin1::Command2_Click);
    connect(Command11, &QPushButton::clicked, this, &dayin1::Command11_Click);
    // Deleting in the grid works on this staging table, whose rows refreshGrid narrows to the ones
    // this window staged.
    DataGrid1->setUpdateTable(QStringLiteral("songhuodantmp"));
    DataGrid1->AfterDelete = [this] { DataGrid1_AfterDelete(); };
    Text2->Change = [this] { Text2_Change(); };
    Text3->Change = [this] { Text3_Change(); };
    Text15->Change = [this] { Text15_Change(); };
    Text16->Change = [this] { Text16_Change(); };
    Text15->KeyPress = [this](int &k) { Text15_KeyPress(k); };
    Text3->KeyPress = [this](int &k) { Text3_KeyPress(k); };
    Text16->KeyPress = [this](int &k) { Text16_KeyPress(k); };
    // The key goes in by reference so that a handler can swallow it by setting it to zero.
    Text16->KeyDown = [this](int &k, int shift) { Text16_KeyDown(k, shift); };
    Label22->Click = [this] { Label22_Click(); };
    Label13->Click = [this] { Label13_Click(); };
    Label19->Click = [this] { Label19_Click(); };
}

void dayin1::refreshGrid()
{
    // Lines that another window stages beside ours are no part of this sale: not shown, so
    // the Delete key cannot reach them either.
    Adodc1->setRecordSource(m_staged.rows());
    Adodc1->Refresh();
}

QList<qint64> dayin1::stagedIdsLeft()
{
    // With nothing staged the answer is known, so no connection is opened.
    if (m_staged.isEmpty())
        return {};
    Connection db;
    db.Open();
    // Rows deleted in the grid or discarded by another window drop out here, though m_staged still
    // lists their ids.
    return m_staged.still(db);
}

// ---- adding a line

void dayin1::Command1_Click()
{
    // The discount goes back to zero before the total is read. With lines of 100 and a discount of
    // 5, Text2 shows 95; Text15_Change puts it back to 100, and the next statement takes that 100.
    // Read in the other order, LinesTotal would lose the 5 for good.
    Text15->setText(QStringLiteral("0"));
    LinesTotal = moneyText(Val(Text2->text()));

    // The values are matched to the fields by position, so their order must follow the declaration
    // of DocumentLine.
    DocumentLine line{DataCombo1->Text(), Text18->text(),     DataCombo3->Text(), Text4->text(),
                      Text5->text(),      Text6->text(),      DataCombo5->Text(), Text9->text(),
                      Text8->text(),      DataCombo4->Text(), Text23->text()};
    // Text13 and Text14 are empty until a line has been staged; after that they carry the
    // document's customer and shipper into the check.
    const QString refusal = checkLine(line, Text13->text(), Text14->text(), LinesTotal);
    if (!refusal.isEmpty()) {
        criticalNotice(refusal);
        return;
    }

    Connection db;
    db.Open();
    const StagedLine staged = stageLine(db, line);
    // An id of 0 means that no row was staged because the range of product codes is used up.
    // Returning here leaves the totals and the entry row as they were.
    if (staged.id == 0) {
        criticalNotice(QStringLiteral(
            "商品编号 10010001 至 10019999 已用完，不能再新建商品！\n请先在商品分类中为它建立编号。"));
        return;
    }
    // The grid, the sums after a deletion and the payment all work from these ids, so the id must
    // be listed before refreshGrid runs.
    m_staged.add(staged.id);
    command6->setEnabled(true);
    Command8->setEnabled(true);

    LinesTotal = moneyText(Val(LinesTotal) + Val(line.amount));
    Text24->setText(moneyText(Val(Text24->text()) + Val(staged.profit)));
    // Writing the total sets off the cash block: a line of 30 on top of 100 makes Text2 130,
    // Text2_Change copies 130 to the cash box, and Text16_Change makes 130 the amount received
    // with no change to give. Unless other cash is typed, nothing is owed.
    Text2->setText(LinesTotal);
    Text10->setText(moneyText(Val(Trim(Text2->text())) - Val(Trim(Text3->text()))));

    refreshGrid();
    // Staging can create a new product, so the lists are read again before the next line is
    // entered.
    Adodc3->setRecordSource(lists::productNames());
    Adodc3->Refresh();
    Adodc4->setRecordSource(lists::units());
    Adodc4->Refresh();
    Adodc6->setRecordSource(lists::shippers());
    Adodc6->Refresh();

    Text1->clear();
    Text18->clear();
    DataCombo3->setText(QString());
    Text4->clear();
    Text5->clear();
    Text6->clear();
    DataCombo5->setText(QString());
    Text11->clear();
    // The discount counts in tenths, so 10 stands for the full price.
    Text12->setText(QStringLiteral("10"));
    // LineDiscountOpen mirrors whether Frame2 is shown; the two must change together or the next
    // click on Label13 goes the wrong way.
    if (LineDiscountOpen == 1) {
        Frame2->hide();
        LineDiscountOpen = 0;
    }
    Text13->setText(line.customer);
    Text14->setText(line.shipper);
    DataGrid1->setAllowDelete(true);
    Text18->setFocus();
}

// ---- deleting a line

void dayin1::DataGrid1_AfterDelete()
{
    // Starts the deletion mode: the totals still include the deleted row, so adding and paying are
    // hidden until Command5_Click has summed the rest. Hiding Command8 also blocks F10, which
    // tests its visibility.
    Command1->hide();
    Command8->hide();
    Command5->show();
    Command5->setEnabled(true);
}

void dayin1::Command5_Click()
{
    // The rows are read before the buttons change, so a read that fails here leaves the window in
    // deletion mode and the deletion can be confirmed again.
    const QList<qint64> left = stagedIdsLeft();
    Command1->show();
    Command8->show();
    Command5->hide();
    if (left.isEmpty()) {
        // Every line is gone: no lines and no totals, but the document keeps its customer and
        // shipper until it is paid or cancelled.
        emptyLines();
        Text18->setFocus();
        return;
    }
    Connection db;
    db.Open();
    // The sums come back in the order of the columns asked for: amounts first, then profit. They
    // are taken from the remaining rows, so several deletions can be confirmed at once.
    const QList<double> sums = m_staged.sums(db, {QStringLiteral("jine"), QStringLiteral("beiyong1")});
    Text2->setText(moneyText(sums.at(0)));
    Text10->setText(moneyText(Val(Trim(Text2->text())) - Val(Trim(Text3->text()))));
    // LinesTotal must be right before the discount is reset below, because Text15_Change computes
    // Text2 from it. If a deletion takes the lines from 100 to 60 while a discount stands,
    // resetting the discount first would bring the 100 back.
    LinesTotal = moneyText(Val(Trim(Text2->text())));
    Text24->setText(moneyText(sums.at(1)));
    Text15->setText(QStringLiteral("0"));
    Text18->setFocus();
}

void dayin1::emptyLines()
{
    refreshGrid();
    // Zero goes in before the discount is reset, so that Text15_Change arrives at a zero total.
    // Text2 and then Text10 are cleared afterwards, since the handlers write numbers into both.
    LinesTotal = QStringLiteral("0");
    Text15->setText(QStringLiteral("0"));
    Frame3->hide();
    Text2->clear();
    Text10->clear();
    Text24->clear();
    Text16->clear();
    Text17->setText(QStringLiteral("0"));
    Command8->setEnabled(false); // nothing is left to pay
}

// ---- cancel

void dayin1::resetDocument()
{
    // databaseReplaced relies on this test: it forgets the ids first, so that no id of the old
    // file is used to delete rows in the new one.
    if (!m_staged.isEmpty()) {
        Connection db;
        db.Open();
        m_staged.discard(db);
    }
    refreshGrid();
    Text1->clear();
    Text3->setText(QStringLiteral("0"));
    Text10->clear();
    Text4->clear();
    Text5->clear();
    Text6->clear();
    DataCombo5->setText(QString());
    Text18->clear();
    DataCombo3->setText(QString());
    Text2->clear();
    Command1->show();
    Command11->setEnabled(false);
    Command2->setEnabled(false);
    Command8->show();
    Command8->setEnabled(false); // nothing is left to pay
    Command5->setEnabled(false);
    Label17->setText(QStringLiteral("合计："));
    Text11->clear();
    Text12->setText(QStringLiteral("10"));
    // This comes before the discount is reset; otherwise Text15_Change would work out the
    // cancelled total again and put it back into Text2.
    LinesTotal = QStringLiteral("0");
    Text15->setText(QStringLiteral("0"));
    Text16->clear();
    Text17->setText(QStringLiteral("0"));
    closeDocument();
}

void dayin1::closeDocument()
{
    Text13->clear();
    Text14->clear();
    Frame3->hide();
    Text10->show();
    Label20->show();
    Label18->setText(QStringLiteral("收款："));
    Text23->clear();
    // Command1_Click adds to whatever stands here, so a profit left behind would be booked with
    // the next sale.
    Text24->clear();
    DataGrid1->setAllowDelete(false);
}

void dayin1::command6_Click()
{
    resetDocument();
}

// ---- payment

void dayin1::Command8_Click()
{
    const QString refusal = checkPayment(Text2->text(), Text3->text());
    if (!refusal.isEmpty()) {
        criticalNotice(refusal);
        return;
    }

    Text7->setText(QStringLiteral("发货"));
    // Opening the discount panel leaves this box empty. It gets its zero before the ledger row is
    // gathered, so that the row carries a number.
    if (Text15->text().isEmpty())
        Text15->setText(QStringLiteral("0"));
    const SaleLedgerRow sale{Text9->text(), DataCombo1->Text(), Text2->text(),
                             Text3->text(), Text10->text(),     variantText(Module1::CurrentUserName),
                             Text8->text(), DataCombo6->Text(), Text15->text(),
                             Text24->text()};
    Connection db;
    db.Open();
    const PaymentOutcome outcome = commitSale(db, sale, m_staged.ids(), Module1::DocumentNumberPrefix);
    // The result is tested before anything is cleared, as both refusals below still need the
    // document's state.
    if (outcome.result == PaymentOutcome::NoLines) {
        // Another window discarded the lines: nothing of this document can be paid.
        criticalNotice(QStringLiteral("没有数据！"));
        resetDocument();
        return;
    }
    if (outcome.result == PaymentOutcome::OtherCustomer) {
        // One arg call fills both places marked %1. The lines stay staged and the boxes keep their
        // values, so payment can be tried again once the customer is put back.
        criticalNotice(QStringLiteral("同一张单只能用一个客户！\n这张单的客户是“%1”：请把客户改回“%1”再收款，"
                                      "或者取消开单。")
                           .arg(Text13->text()));
        DataCombo1->setFocus();
        return;
    }
    // The sale is booked. What follows brings the window up to date; a step that fails there is
    // said as such, and the window still goes on to the next document.
    m_staged.clear();
    // The print values are set aside now, because the customer box is given the preferred customer
    // further down.
    Module1::PrintCustomer = sale.customer;
    Module1::PrintIssuer = DataCombo4->Text();
    Module1::PrintDocNumber = outcome.number;
    QString failure;
    // Runs one refresh and keeps the text of the first DataError, so that later steps still run.
    // Other exceptions are not caught here.
    const auto step = [&failure](const std::function<void()> &f) {
        try {
            f();
        } catch (const DataError &e) {
            if (failure.isEmpty())
                failure = e.text();
        }
    };

    // Both lists share one step: if the customers fail to load, the remarks are not refreshed
    // either.
    step([this] {
        Adodc2->setRecordSource(lists::customers());
        Adodc7->setRecordSource(lists::remarks());
        Adodc2->Refresh();
        Adodc7->Refresh();
    });
    Command11->setEnabled(true);
    Command2->setEnabled(true);
    Command8->setEnabled(false);
    command6->setEnabled(false);
    DataCombo6->setText(QStringLiteral("甘若林"));
    step([&db] {
        const PrintSettings print = readPrintSettings(db);
        // When no valid setting is stored, the number of copies in use stays as it is.
        if (print.copies.isValid())
            Module1::PrintCopies = print.copies.toString();
    });
    step([this] {
        Adodc5->setRecordSource(lists::numbers());
        Adodc5->Refresh();
    });
    Text9->setText(outcome.nextNumber);
    step([this] { refreshGrid(); });

    // The cash block ends empty, whatever the rules write on the way there.
    LinesTotal = QStringLiteral("0");
    Text12->setText(QStringLiteral("10"));
    Text11->clear();
    Text15->setText(QStringLiteral("0"));
    Text2->clear();
    Text16->clear();
    Text3->setText(QStringLiteral("0"));
    Text17->setText(QStringLiteral("0"));
    Text10->clear();
    Text18->setFocus();
    DataCombo1->setText(Module1::PreferredCustomer);
    closeDocument();
    // The notice gives the booked number, so that the user does not take a failed refresh for a
    // failed payment and enter the sale twice.
    if (!failure.isEmpty())
        criticalNotice(QStringLiteral("这张单已经收款入账，单号 %1。\n之后更新窗口时出错：%2")
                           .arg(outcome.number, failure));
}

void dayin1::Command10_Click()
{
    // Moves to the cash box without paying; from there F10 pays.
    Text16->setFocus();
}

void dayin1::Text16_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // F10 pays only while the payment button could be pressed (not in deletion mode).
    // A payment that a check refuses leaves the button as it was, so the document can be paid
    // once it is put right; a payment made disables it itself.
    if (KeyCode == vbKeyF10 && Command8->isEnabled() && Command8->isVisible()) {
        KeyCode = 0;
        Command8_Click();
    }
}

// ---- the cash block

void dayin1::Text2_Change()
{
    // Any change of the total replaces the cash typed so far with the new total, so cash has to be
    // entered after the lines and the discount.
    Text16->setText(Text2->text());
}

void dayin1::Text3_Change()
{
    // With a total of 100 and 80 received, 20 is owed.
    Text10->setText(moneyText(Val(Text2->text()) - Val(Text3->text())));
}

void dayin1::Text16_Change()
{
    // With a total of 100, cash of 80 is received in full with no change, while cash of 120 counts
    // as 100 received and 20 change. The received amount thus does not exceed the total, and
    // Text3_Change derives what is owed.
    if (Val(Text2->text()) >= Val(Text16->text())) {
        Text3->setText(asReceived(Text16->text()));
        Text17->setText(QStringLiteral("0"));
    }
    if (Val(Text2->text()) < Val(Text16->text())) {
        Text3->setText(Text2->text());
        Text17->setText(moneyText(Val(Text16->text()) - Val(Text2->text())));
    }
    // An empty cash box means nothing received. The test comes last because it must override what
    // the comparisons above wrote.
    if (Trim(Text16->text()).isEmpty()) {
        Text3->setText(QStringLiteral("0"));
        Text17->setText(QStringLiteral("0"));
    }
}

void dayin1::Text15_Change()
{
    // The discount is taken from LinesTotal and not from the shown total, because this runs at
    // each keystroke: on 200, typing 1 and then 15 gives 199 and then 185, without taking the 1
    // off twice.
    Text2->setText(moneyText(Val(LinesTotal) - Val(Text15->text())));
    Text10->setText(moneyText(Val(Text2->text()) - Val(Text3->text())));
    if (Val(Text2->text()) < 0) {
        criticalNotice(QStringLiteral(" 优惠款不能大于应收款! "));
        // Resetting the box runs this handler again, and that inner run restores the total and the
        // cash boxes. The outer run must therefore stop here.
        Text15->setText(QStringLiteral("0"));
        return;
    }
    // Writing Text2 above has already copied the total to the cash box. A discount of 5 on 100
    // therefore ends with 95 to collect, 95 received and no change.
    if (Val(Text2->text()) <= Val(Text16->text())) {
        Text17->setText(moneyText(Val(Text16->text()) - Val(Text2->text())));
        Text3->setText(Text2->text());
    } else {
        Text3->setText(asReceived(Text16->text()));
        Text17->setText(QStringLiteral("0"));
    }
    if (Trim(Text16->text()).isEmpty()) {
        Text3->setText(QStringLiteral("0"));
        Text17->setText(QStringLiteral("0"));
    }
}

void dayin1::Text15_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        Text16->setFocus();
        return;
    }
    filterNumberKey(KeyAscii, NumberKeys::Unsigned);
}

void dayin1::Text3_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        SendTab(Text3);
        return;
    }
    filterNumberKey(KeyAscii, NumberKeys::Signed);
}

void dayin1::Text16_KeyPress(int &KeyAscii)
{
    // Enter is swallowed and the focus stays, so it does not pay by accident. Other keys are not
    // filtered here, which is why asReceived has to cope with text that is no number.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        Text16->setFocus();
    }
}

void dayin1::Label22_Click()
{
    // An open panel can always be closed, also at a zero total.
    if (!Frame3->isHidden()) {
        Frame3->hide();
        // The zero runs Text15_Change, which brings back the undiscounted total.
        Text15->setText(QStringLiteral("0"));
        return;
    }
    if (Val(Text2->text()) == 0) {
        criticalNotice(QStringLiteral("  请先输入商品后再行优惠!  "));
        return;
    }
    Frame3->show();
    Text15->setText(QString());
    Text15->setFocus();
}

void dayin1::Label13_Click()
{
    if (LineDiscountOpen == 0) {
        Frame2->show();
        LineDiscountOpen = 1;
    } else {
        Frame2->hide();
        LineDiscountOpen = 0;
    }
    // Both opening and closing go back to 10, so a closed panel leaves no discount behind.
    Text12->setText(QStringLiteral("10"));
}

void dayin1::Label19_Click()
{
    // The label's state decides for the price box as well, which keeps the pair in step.
    const bool show = Label36->isHidden();
    Label36->setVisible(show);
    Text22->setVisible(show);
}

} // namespace jxc
