/*
 * A sales return is entered line by line, booked once and then printed or not, with the rules and
 * the booking left to the functions of salesreturn. Two id lists carry the state: m_staged holds
 * lines still to be booked, m_booked those booked and kept for the print. Command1_Click adds to
 * the first; Command9_Click moves it to the second and goes on to Command2_Click or
 * Command3_Click, which both finish through showNextNumber. Text13, Text14 and LinesTotal hold the
 * document's customer, shipper and running total, and have to be reset together between documents.
 */
#include "returns/tuihuo.h"

#include "app/dayin1.h"
#include "common/documentlineentry.h"
#include "common/documentnumber.h"
#include "common/entertotab.h"
#include "common/liststatements.h"
#include "common/module1.h"
#include "common/printsettings.h"
#include "common/productlookup.h"
#include "inventory/xiugaixinxi.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/numbertext.h"
#include "printing/dayin9.h"
#include "returns/salesreturn.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace jxc {

tuihuo::tuihuo()
{
    named(this, "tuihuo");
    setWindowTitle(QStringLiteral("jxcdesk"));
    // The order matters: layOut places controls that must exist, and wire uses the entry panel
    // that buildControls makes.
    buildControls();
    layOut();
    wire();
}

void tuihuo::buildControls()
{
    Adodc1 = namedDataControl(this, "Adodc1", m_staged.rows());
    Adodc2 = namedDataControl(this, "Adodc2", lists::customers());
    Adodc5 = namedDataControl(this, "Adodc5", lists::numbers());
    Adodc6 = namedDataControl(this, "Adodc6", lists::shippers());
    Adodc8 = namedDataControl(this, "Adodc8", lists::staff());

    Label8 = namedLabel(this, "Label8", QStringLiteral("开 销 售 退 货 单"));
    Label3 = namedLabel(this, "Label3", QString());
    Label2 = namedLabel(this, "Label2", QString());

    DataCombo1 = namedCombo(this, "DataCombo1", Adodc2, QStringLiteral("kehu"));
    DataCombo4 = namedCombo(this, "DataCombo4", Adodc6, QStringLiteral("fahuoren"));
    DataCombo6 = namedCombo(this, "DataCombo6", Adodc8, QStringLiteral("yuangong1"));

    Text9 = namedBox(this, "Text9");
    Text9->setReadOnly(true); // one document, one number: the window gives it
    Text8 = namedBox(this, "Text8");
    m_entry = makeLineEntryPanel(this, {.products = lists::productNames(),
                                        .priceCaption = QStringLiteral("单价"),
                                        .quickFindName = "Label31",
                                        .addTip = QStringLiteral("添加退货商品")});
    // Hands the panel's controls to this window's own members, so later code that uses Command1 or
    // Label9 depends on this having run.
    takeLineEntryPanel(*this, m_entry);
    Label31 = m_entry.quickFind;

    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    static constexpr GridColumnSpec kShown[] = {{u"bianma", u"商品编号", 1500},
                                                {u"pinming", u"品名规格", 3600},
                                                {u"danwei", u"单位", 800},
                                                {u"shuliang", u"数量", 1100, nullptr, kWidestGridQuantity},
                                                {u"danjia", u"单价", 1200, u"0.000", kWidestGridPrice},
                                                {u"jine", u"金额", 1300, u"0.00", kWidestGridAmount},
                                                {u"beizhu", u"备注", 1600}};
    DataGrid1->setColumns(
        kShown, {u"bianhao", u"kehu", u"shijian", u"fahuoren", u"beiyong1", u"dingdan", u"beiyong4"});
    Text20 = named(new QTextEdit(this), "Text20");
    Text20->setReadOnly(true);

    Text2 = namedBox(this, "Text2");
    Text11 = namedBox(this, "Text11");
    Text12 = namedBox(this, "Text12");
    for (TextBox *figure : {Text2, Text11, Text12})
        figure->setReadOnly(true); // they follow the lines added
    Text11->setText(QStringLiteral("0"));
    Text12->setText(QStringLiteral("0"));
    Text3 = namedBox(this, "Text3");
    Text3->setText(QStringLiteral("0"));
    Text13 = namedBox(this, "Text13");
    Text14 = namedBox(this, "Text14");
    Text7 = namedBox(this, "Text7");
    // These keep state rather than show it: Text13 and Text14 stay empty until the first line is
    // added, and Text7 receives the kind of document at booking.
    for (TextBox *hidden : {Text13, Text14, Text7})
        hidden->hide();

    Command9 = namedButton(this, "Command9", QStringLiteral("退货确认"), EnterPresses::Never);
    Command2 = namedButton(this, "Command2", QStringLiteral("打印"), EnterPresses::Never);
    Command3 = namedButton(this, "Command3", QStringLiteral("不打印"), EnterPresses::Never);
    command6 = namedButton(this, "command6", QStringLiteral("取消退单"), EnterPresses::Never);
    Command8 = namedButton(this, "Command8", QStringLiteral("关闭"), EnterPresses::Never);
}

void tuihuo::layOut()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 6, 10, 10);
    root->setSpacing(8);

    setCaptionFont(Label3, 14);
    Label3->setAlignment(Qt::AlignCenter);
    root->addWidget(Label3);
    setCaptionFont(Label8, 16);
    Label8->setStyleSheet(QStringLiteral("color: #b00000"));
    auto *titleRow = new QHBoxLayout;
    titleRow->addStretch(1);
    titleRow->addWidget(Label8);
    titleRow->addStretch(1);
    titleRow->addWidget(Label2);
    root->addLayout(titleRow);

    auto *head = new QHBoxLayout;
    head->addWidget(new Label(QStringLiteral("客  户："), this));
    head->addWidget(DataCombo1, 3);
    head->addSpacing(10);
    head->addWidget(new Label(QStringLiteral("发货人："), this));
    head->addWidget(DataCombo4, 2);
    head->addWidget(new Label(QStringLiteral("业绩"), this));
    head->addWidget(DataCombo6, 2);
    head->addSpacing(10);
    head->addWidget(new Label(QStringLiteral("编  号："), this));
    head->addWidget(Text9, 2);
    head->addWidget(new Label(QStringLiteral("日  期："), this));
    head->addWidget(Text8, 2);
    root->addLayout(head);

    root->addLayout(layOutLineEntryLists(this, m_entry), 2);
    root->addLayout(layOutLineEntryRow(this, m_entry));

    auto *middle = new QHBoxLayout;
    middle->addWidget(DataGrid1, 4);
    Text20->setFixedWidth(230);
    middle->addWidget(Text20);
    root->addLayout(middle, 3);

    auto *figures = new QHBoxLayout;
    QFont figureFont = Text2->font();
    figureFont.setPointSize(13);
    figureFont.setBold(true);
    const auto figure = [&](const QString &text, TextBox *box) {
        figures->addWidget(new Label(text, this));
        box->setFont(figureFont);
        figures->addWidget(box, 1);
    };
    figure(QStringLiteral("本次退货合计："), Text2);
    figure(QStringLiteral("此客户欠款金额："), Text11);
    figure(QStringLiteral("本次退货后仍欠款："), Text12);
    figure(QStringLiteral("实退现金："), Text3);
    root->addLayout(figures);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {Command9, Command2, Command3, command6, Command8})
        buttons->addWidget(b);
    root->addLayout(buttons);

    setTabOrder(DataCombo1, DataCombo4);
    orderLineEntryTabs(m_entry, DataCombo4);
    setTabOrder(Command1, Text3);
    setTabOrder(Text3, Command9);
    resize(1080, 720);
}

void tuihuo::wire()
{
    LineEntryPolicy policy;
    policy.customer = DataCombo1;
    policy.customersLastPrice = true;
    policy.nameEmptiesQuantity = false;
    policy.pickEmptiesQuantity = false;
    policy.pickNarrowsToLevelOne = false;
    policy.levelOneCodeAsItStands = true;
    policy.resetUnit = QStringLiteral("个");
    LineEntry = new DocumentLineEntry(m_entry.controls, this, policy);

    attachEnterToTab(DataCombo1);
    attachEnterToTab(DataCombo4);
    attachEnterToTab(Command1);
    Text3->KeyPress = [this](int &k) { Text3_KeyPress(k); };
    Label9->Click = [this] { Label9_Click(); };
    Label31->DblClick = [this] { Label31_DblClick(); };
    connect(Command1, &QPushButton::clicked, this, &tuihuo::Command1_Click);
    connect(command6, &QPushButton::clicked, this, &tuihuo::command6_Click);
    connect(Command9, &QPushButton::clicked, this, &tuihuo::Command9_Click);
    connect(Command2, &QPushButton::clicked, this, &tuihuo::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &tuihuo::Command3_Click);
    connect(Command8, &QPushButton::clicked, this, &Form::Unload);
}

void tuihuo::refreshGrid()
{
    // The query is built from the ids held now, so a bare Refresh would show the old set; call
    // this after a change to m_staged.
    Adodc1->setRecordSource(m_staged.rows());
    Adodc1->Refresh();
}

void tuihuo::Form_Load()
{
    DataCombo4->setText(variantText(Module1::CurrentUserName));
    LinesTotal = 0;
    Text2->clear();
    // Both buttons concern a booked return, so they stay off until Command9_Click has booked one.
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Module1::TodayText = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    Label2->setText(variantText(Module1::TodayText));
    Text8->setText(variantText(Module1::TodayText));
    LastSaleOpen = 0;
    Text20->hide();
    Connection db;
    db.Open();
    // Lines left in the staging table from before are removed before the grid is first filled.
    discardStaging(db, StagingTables::Lines);
    refreshGrid();
    for (Adodc *a : {Adodc2, Adodc3, Adodc4, Adodc5, Adodc6, Adodc7, Adodc8, Adodc9, Adodc10, Adodc11})
        a->Refresh();
    // This is a proposal; commitReturn takes another number if a document has been given this one
    // in the meantime.
    Text9->setText(DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)));
    Label3->setText(Module1::NoticeLine);
    DataList2->setEnabled(false);
}

void tuihuo::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    Connection db;
    db.Open();
    // Command2_Click leaves its own heading in DocumentTitle, so the print settings are taken
    // again before the main window selects its title option by that value.
    takePrintSettings(db);
    // ifLoaded does not open a main window that is closed; an open one gets a fresh number, since
    // returns booked here may have used the one it shows.
    if (dayin1 *main = Forms::ifLoaded<dayin1>()) {
        main->selectTitleOption(Module1::DocumentTitle);
        main->Text9->setText(DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)));
    }
    discardStaging(db, StagingTables::LinesAndAnalysis);
}

// ---- adding a line and cancelling the return

void tuihuo::Command1_Click()
{
    // Filled by position, so the controls must follow the field order of ReturnLine. Quantity and
    // amount are still positive here; stageReturnLine adds the sign.
    ReturnLine line{DataCombo1->Text(), Text1->text(),     Text18->text(), DataCombo3->Text(),
                    Text4->text(),      Text5->text(),     Text6->text(),  Text9->text(),
                    Text8->text(),      DataCombo4->Text()};
    const QString refusal = checkReturnLine(line, Text13->text(), Text14->text(), moneyText(LinesTotal));
    if (!refusal.isEmpty()) {
        criticalNotice(refusal);
        return;
    }
    Connection db;
    db.Open();
    // A line whose code box was emptied is still the product of that very name, as a sale books
    // it: the name trimmed.
    if (line.code.isEmpty())
        line.code = productCodeByName(db, Trim(line.name)).value_or(QString());
    // The code has to be settled before this, because sales are matched on code, customer and name
    // together. Passing the staged ids makes earlier lines of this document count against the
    // quantity left.
    const double left = quantityLeftToReturn(db, line.code, line.customer, line.name, m_staged.ids());
    if (!returnAllowed(left, Val(Trim(line.quantity)))) {
        MsgBox(returnRefusal(line.name, left));
        return;
    }
    DataCombo5->setText(QStringLiteral("退货"));
    // The id is kept at once, so the grid and the next line's check take this line in. If the
    // insert throws, the id list and the totals are unchanged.
    m_staged.add(stageReturnLine(db, line));

    // Rounded to cents at each step, so binary remainders do not pile up: 0.1 and 0.2 give 0.3.
    LinesTotal = Val(moneyText(LinesTotal + Val(line.amount)));
    Text2->setText(Trim(Str(std::fabs(LinesTotal))));
    refreshGrid();
    Adodc3->setRecordSource(lists::productNames());
    Adodc3->Refresh();
    Adodc4->setRecordSource(lists::catalogueUnits());
    Adodc4->Refresh();
    // A customer without ledger rows leaves Text11 as it stands, "0" or empty at the first line,
    // and the split reads both as 0.
    if (const std::optional<double> balance = customerBalance(db, line.customer))
        Text11->setText(moneyText(*balance));
    // The split is worked out for the whole document, not the line: with 100 owed, a first line of
    // 60 gives 40.00 owed and no cash; a second of 80 makes 140, so nothing is owed and 40.00 is
    // cash. Cash typed before is overwritten.
    const RefundSplit split = splitRefund(Text11->text(), Text2->text());
    Text12->setText(split.owedAfter);
    Text3->setText(split.cash);

    LineEntry->resetEntry();
    // Taken from line, the copy made before the entry row was reset. From now on another customer
    // or shipper is refused until the document ends.
    Text13->setText(line.customer);
    Text14->setText(line.shipper);
    Text18->setFocus();
}

void tuihuo::command6_Click()
{
    Connection db;
    db.Open();
    m_staged.discard(db);
    refreshGrid();
    // The name box empties first, while the customer is still there: a reset asks for nothing.
    LineEntry->resetEntry(true);
    DataCombo1->setText(QString());
    DataCombo4->setText(QString());
    DataCombo6->setText(QString());
    Text2->clear();
    Text13->clear();
    Text14->clear();
    Text3->setText(QStringLiteral("0"));
    Text11->setText(QStringLiteral("0"));
    Text12->setText(QStringLiteral("0"));
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    // Zeroed along with Text2, or the next return would start from the cancelled total. Text9
    // keeps its number, since cancelling books nothing under it.
    LinesTotal = 0;
}

// ---- booking the return

void tuihuo::Command9_Click()
{
    // Text2 stays empty until a line has been added, so it serves as the test for an empty
    // document.
    if (Text2->text().isEmpty()) {
        criticalNotice(QStringLiteral("没有退货数据！"));
        return;
    }
    const QString refusal = checkRefund(Text3->text(), Text11->text(), Text2->text());
    if (!refusal.isEmpty()) {
        criticalNotice(refusal);
        Text3->setFocus();
        return;
    }
    Text7->setText(QStringLiteral("退货"));
    const ReturnLedgerRow row{Text9->text(),
                              DataCombo1->Text(),
                              Text2->text(),
                              Text3->text(),
                              variantText(Module1::CurrentUserName),
                              Text8->text(),
                              DataCombo6->Text()};
    Connection db;
    db.Open();
    // If this throws, nothing is booked and m_staged is untouched, so the return can be confirmed
    // again.
    const ReturnOutcome outcome = commitReturn(db, row, m_staged.ids(), Module1::DocumentNumberPrefix);
    if (outcome.result == ReturnOutcome::NoLines) {
        criticalNotice(QStringLiteral("没有退货数据！"));
        // The window shows lines whose staged rows are gone, so it is emptied as for a cancelled
        // return.
        command6_Click();
        return;
    }
    // Booked: the lines stay staged for the print, no longer this window's to book again.
    m_booked = m_staged.ids();
    // Forgets the ids but leaves the rows. The copy to m_booked has to come first, and without
    // this clearing a second confirmation would book the same lines again.
    m_staged.clear();
    // The number may differ from the one shown before, and positive cash now appears with the
    // minus sign it was booked with.
    Text9->setText(outcome.number);
    Text3->setText(outcome.cash);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    const int answer = MsgBox(QStringLiteral("      是否要打印？ 要打印请按“是”，不打印请按“否”     "),
                              vbYesNo, QStringLiteral("提示"));
    try {
        if (answer == vbYes)
            Command2_Click();
        else
            Command3_Click();
    } catch (const DataError &e) {
        // The return is booked whatever fails now: say so, and still go on to the next number.
        criticalNotice(
            QStringLiteral("退货单 %1 已经记入账目。\n之后的步骤出错：%2").arg(outcome.number, e.text()));
        // A further failure is swallowed: the user has already been told of the first one, and the
        // return stays booked.
        try {
            showNextNumber();
        } catch (const DataError &) {
        }
    }
}

void tuihuo::Command2_Click()
{
    Module1::DocumentTitle = QStringLiteral("退 货 单");
    dayin9::printReturn(m_booked); // prints, then discards the lines it printed
    Adodc2->setRecordSource(lists::customers());
    Adodc2->Refresh();
    // Has to follow the print, because it discards the booked rows and empties m_booked, which
    // printReturn needs.
    showNextNumber();
    Text2->clear();
    Text11->clear();
    Text12->clear();
    Text13->clear();
    Text14->clear();
    Text3->setText(QStringLiteral("0"));
}

void tuihuo::Command3_Click()
{
    LineEntry->resetEntry();
    DataCombo1->setText(QString());
    DataCombo4->setText(QString());
    Text2->clear();
    Text3->setText(QStringLiteral("0"));
    // The unprinted staged lines are discarded in here; the copies in songhuodan and the ledger
    // row remain.
    showNextNumber();
    Text11->clear();
    Text12->clear();
    Text13->clear();
    Text14->clear();
}

void tuihuo::showNextNumber()
{
    Connection db;
    db.Open();
    // After a print the rows are already gone and this finds nothing to delete. m_booked is
    // emptied afterwards, so if the delete throws, the ids remain for another attempt such as the
    // one in Command9_Click.
    StagedLines(m_booked).discard(db);
    m_booked.clear();
    refreshGrid();
    Adodc5->setRecordSource(lists::numbers());
    Adodc5->Refresh();
    // The commit has recorded the booked number in bianhao, so the count of used numbers, and the
    // proposal with it, has moved on.
    Text9->setText(DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)));
    LinesTotal = 0;
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}

// ---- the recent deal, the keywords, the cash box

void tuihuo::Label9_Click()
{
    // LastSaleOpen goes with the visibility of Text20: Form_Load sets it to 0 and hides the box,
    // and the two have to stay in step.
    toggleRecentDeal(Label9, Text20, LastSaleOpen, QStringLiteral("单价"), Text1->text(), DataCombo1->Text());
}

void tuihuo::Label31_DblClick()
{
    Forms::get<xiugaixinxi>().ShowModal();
}

void tuihuo::Text3_KeyPress(int &KeyAscii)
{
    // Enter moves the focus and skips the filter; other keys go through it. Signed entry suits a
    // box that shows negative cash after booking, while checkRefund still refuses a negative
    // amount at confirmation.
    if (!EnterToTab(KeyAscii, Text3))
        filterNumberKey(KeyAscii, NumberKeys::Signed);
}

} // namespace jxc
