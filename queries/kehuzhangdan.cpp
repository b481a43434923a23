/*
 * Shows what one customer owes and books repayments. Loading rebuilds the debt table and fills the
 * customer list from it. A search then reads the statement, its totals and the export sheet, and
 * reveals the grid and the confirm button, which are hidden until then. Booking takes its texts
 * from the repayment boxes and, when accepted, has the statement and its totals read again.
 * Printing and export work from their own page and from the sheet of the last search.
 */
#include "queries/kehuzhangdan.h"

#include "app/dayin1.h"
#include "common/module1.h"
#include "common/spreadsheetexport.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/waitcursor.h"
#include "queries/customeraccount.h"
#include "queries/dayinzhangdan.h"
#include "queries/debttable.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// Each entry starts with the field of the statement and its caption. The three amounts ask for two
// decimals, while the discount passes no format.
constexpr GridColumnSpec kColumns[] = {
    {u"bianhao", u"发货单编号", 1200},
    {u"kehu", u"客户名称", 1600},
    {u"zhaiyao", u"摘要", 1000},
    {u"yingshou", u"应收款", 1000, u"0.00", kWidestGridAmount},
    {u"yishou", u"收款", 1000, u"0.00", kWidestGridAmount},
    {u"qiankuan", u"欠款", 1000, u"0.00", kWidestGridAmount},
    {u"shijian", u"时间", 1200},
    {u"shoukuanren", u"收款人", 900},
    {u"y1", u"优惠", 800, nullptr, kWidestGridAmount},
};

// The repayment's boxes carry this title, as they always have.
const QString kRepaymentTitle = QStringLiteral("提示“");

} // namespace

kehuzhangdan::kehuzhangdan()
{
    named(this, "kehuzhangdan");
    setWindowTitle(QStringLiteral("客户欠款明细"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("客户欠款、还款、退货记录 "));
    Label15 = namedLabel(this, "Label15", QString());
    Label2 = namedLabel(this, "Label2", QString());
    Label3 = namedLabel(this, "Label3", QString());
    Label8 = namedLabel(this, "Label8", QString());
    Label17 = namedLabel(this, "Label17", QString());
    Label14 = namedLabel(this, "Label14", QString());
    Adodc1 = namedDataControl(this, "Adodc1");
    Adodc2 = namedDataControl(this, "Adodc2");
    DataCombo1 = namedCombo(this, "DataCombo1", Adodc2, QStringLiteral("客户"));
    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setColumns(kColumns, {u"yuangong", u"y2"});
    // A repayment has no receivable: its cell reads 0.00, as on the print.
    for (const char16_t *field : {u"yingshou", u"yishou", u"qiankuan"})
        DataGrid1->Columns(QString::fromUtf16(field)).setEmptyAsZero(true);
    // There is nothing to list until a customer has been searched for; Command1_Click shows the
    // grid.
    DataGrid1->hide();
    Text3 = namedBox(this, "Text3");
    Text1 = namedBox(this, "Text1");
    // A preset summary that can be typed over; booking clears only the amount, so the text stands
    // for the next repayment too.
    Text1->setText(QStringLiteral("客户还款"));
    Text2 = namedBox(this, "Text2");
    Text5 = namedBox(this, "Text5");
    Command1 = namedButton(this, "Command1", QStringLiteral("搜索"));
    Command2 = namedButton(this, "Command2", QStringLiteral("收款确认"));
    // Hidden until the first search, so a repayment cannot be confirmed before a statement was
    // asked for.
    Command2->hide();
    Command3 = namedButton(this, "Command3", QStringLiteral("X"));
    Command3->setFixedWidth(28);
    Command4 = namedButton(this, "Command4", QStringLiteral("打  印"));
    command6 = namedButton(this, "command6", QStringLiteral("输出数据"));
    Command5 = namedButton(this, "Command5", QStringLiteral("关  闭"));

    connect(Command1, &QPushButton::clicked, this, &kehuzhangdan::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &kehuzhangdan::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &kehuzhangdan::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &kehuzhangdan::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &kehuzhangdan::Command5_Click);
    connect(command6, &QPushButton::clicked, this, &kehuzhangdan::command6_Click);
    DataCombo1->Click = [this] { DataCombo1_Click(); };
    // A click on the box's text or on its button copies the name as picking one does.
    DataCombo1->installEventFilter(this);
    // The line edit is a widget of its own inside the combo box and gets its own mouse presses, so
    // it needs the filter as well. A combo box that is not editable has none, hence the test.
    if (DataCombo1->lineEdit())
        DataCombo1->lineEdit()->installEventFilter(this);
    // The key is passed by reference, which lets the handler change it and so swallow it.
    Text2->KeyPress = [this](int &k) { Text2_KeyPress(k); };

    setCaptionFont(Label1, 15);
    Label1->setAlignment(Qt::AlignCenter);

    auto *root = new QVBoxLayout(this);
    root->addWidget(Label1);
    auto *search = new QHBoxLayout;
    search->addWidget(new Label(QStringLiteral("选择客户名称："), this));
    search->addWidget(DataCombo1, 1);
    search->addWidget(Command1);
    search->addStretch(1);
    root->addLayout(search);
    root->addWidget(DataGrid1, 1);
    auto *totals = new QHBoxLayout;
    // Puts a caption, its value label and a gap side by side, so the four totals line up in one
    // row.
    const auto total = [this, totals](const QString &caption, Label *value) {
        totals->addWidget(new Label(caption, this));
        totals->addWidget(value);
        totals->addSpacing(16);
    };
    total(QStringLiteral("应收款合计："), Label2);
    total(QStringLiteral("实收款合计："), Label3);
    total(QStringLiteral("欠款合计："), Label8);
    total(QStringLiteral("优惠："), Label17);
    totals->addStretch(1);
    root->addLayout(totals);

    auto *repay = new QGroupBox(QStringLiteral("客 户 还 款"), this);
    auto *form = new QGridLayout(repay);
    form->addWidget(new Label(QStringLiteral("还 款 操 作"), repay), 0, 0, 1, 2);
    form->addWidget(new Label(QStringLiteral("日期："), repay), 0, 2);
    form->addWidget(Label15, 0, 3);
    form->addWidget(new Label(QStringLiteral("客户名称："), repay), 1, 0);
    form->addWidget(Text3, 1, 1);
    form->addWidget(new Label(QStringLiteral("摘要："), repay), 1, 2);
    form->addWidget(Text1, 1, 3);
    form->addWidget(new Label(QStringLiteral("金额："), repay), 2, 0);
    auto *amount = new QHBoxLayout;
    amount->addWidget(Text2, 1);
    amount->addWidget(Command3);
    form->addLayout(amount, 2, 1);
    form->addWidget(new Label(QStringLiteral("收款人："), repay), 2, 2);
    form->addWidget(Text5, 2, 3);
    form->addWidget(new Label(QStringLiteral("欠款合计："), repay), 3, 0);
    form->addWidget(Label14, 3, 1);
    form->addWidget(Command2, 3, 3, Qt::AlignRight);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    root->addWidget(repay);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (QPushButton *b : {Command4, command6, Command5})
        bottom->addWidget(b);
    root->addLayout(bottom);
    resize(900, 640);
}

// The owed sum stands twice, under the grid and in the repayment box; setting both here keeps them
// alike.
void kehuzhangdan::setOwed(const QString &caption)
{
    Label8->setText(caption);
    Label14->setText(caption);
}

void kehuzhangdan::Form_Load()
{
    // This date is not only shown: Command2_Click passes it on with the repayment. It stays empty
    // when the main window is not loaded.
    if (dayin1 *main = Forms::ifLoaded<dayin1>())
        Label15->setText(main->Label2->text());
    const WaitCursor wait;
    Connection db;
    db.Open();
    // The rebuild has to come first, because debtorsList() reads the table it fills; otherwise the
    // list would show the debts of an earlier rebuild.
    rebuildDebtTable(db);
    Adodc2->setRecordSource(debtorsList());
    Adodc2->Refresh();
}

void kehuzhangdan::DataCombo1_Click()
{
    // Offers the chosen customer as the one who repays; Text3 remains a box of its own and can be
    // changed afterwards.
    Text3->setText(DataCombo1->Text());
}

bool kehuzhangdan::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the combo box handles the press, so Text3 takes the name shown at
    // that moment. Picking another name from the list then copies that one through Click.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == DataCombo1 || watched == DataCombo1->lineEdit()))
        DataCombo1_Click();
    // The press is passed on, so the list still opens and the cursor is still placed.
    return Form::eventFilter(watched, event);
}

void kehuzhangdan::Command1_Click()
{
    // Grid and button appear before the result is known and stay visible when nothing is found.
    DataGrid1->show();
    Command2->show();
    Connection db;
    db.Open();
    const StatementSearch search = searchStatement(db, DataCombo1->Text());
    // Only a search sets the export sheet, so command6_Click exports the last search.
    TText = search.sheet;
    Adodc1->setRecordSource(statementQuery(DataCombo1->Text()));
    Adodc1->Refresh();
    const StatementTotals &t = search.totals;
    // Without open items the totals are cleared, so those of the customer searched before do not
    // stay beside an empty grid.
    if (t.any) {
        Label2->setText(t.receivable + QStringLiteral(" 元"));
        Label3->setText(t.received + QStringLiteral(" 元"));
        setOwed(t.owed + QStringLiteral("元"));
        Label17->setText(t.discount + QStringLiteral("元"));
        // The signed-in user is offered as the collector after each search that finds something,
        // replacing a name typed earlier.
        Text5->setText(variantText(Module1::CurrentUserName));
        return;
    }
    Label2->clear();
    Label3->clear();
    setOwed(QString());
    Label17->clear();
    criticalNotice(QStringLiteral("没有欠款记录！"));
}

void kehuzhangdan::Command2_Click()
{
    Connection db;
    db.Open();
    // The five texts go in by position: customer, summary, amount, collector and date, as they
    // stand in the boxes at the click.
    const Repayment repayment{Text3->text(), Text1->text(), Text2->text(), Text5->text(), Label15->text()};
    const RepaymentOutcome outcome = bookRepayment(db, repayment, Module1::DocumentNumberPrefix);
    // A refusal leaves all boxes as they are, so the entry can be corrected and confirmed again.
    if (!outcome.refusal.isEmpty()) {
        MsgBox(outcome.refusal, vbCritical, kRepaymentTitle);
        return;
    }
    Text4 = outcome.number;
    // Emptied after booking, so the same amount does not stand ready for a second click.
    Text2->clear();
    // The booking used up a document number, so the main window is given the following one.
    if (dayin1 *main = Forms::ifLoaded<dayin1>())
        main->Text9->setText(outcome.nextNumber);
    DataGrid1->show();
    Command2->show();
    // Reads the customer of the search box, the one whose statement is in the grid.
    showStatement(DataCombo1->Text());
}

// The statement of a customer read again after a repayment; the discount and the sheet stay
// those of the search.
void kehuzhangdan::showStatement(const QString &customer)
{
    Connection db;
    db.Open();
    const StatementTotals t = statementTotals(db, customer);
    Adodc1->setRecordSource(statementQuery(customer));
    Adodc1->Refresh();
    if (t.any) {
        Label2->setText(t.receivable + QStringLiteral(" 元"));
        Label3->setText(t.received + QStringLiteral(" 元"));
        setOwed(t.owed + QStringLiteral("元"));
        return;
    }
    Label2->clear();
    Label3->clear();
    setOwed(QString());
    // The discount is otherwise kept from the search, but with no open items left it would belong
    // to nothing shown.
    Label17->clear();
    criticalNotice(QStringLiteral("没有欠款记录！"));
}

void kehuzhangdan::Command3_Click()
{
    Text2->clear();
}

void kehuzhangdan::Text2_KeyPress(int &KeyAscii)
{
    // Only the single key is judged here, not the text already in the box.
    if (isRepaymentAmountKey(KeyAscii))
        return;
    // Zero swallows the key; it is set before the notice, so the character never reaches the
    // amount.
    KeyAscii = 0;
    criticalNotice(QStringLiteral("不能输入字符，只能输入数字。"));
}

void kehuzhangdan::Command4_Click()
{
    // An open page is only brought forward; a closed one prints anew as it loads.
    Forms::get<dayinzhangdan>().Show();
}

void kehuzhangdan::command6_Click()
{
    ExportTextToExcel(TText);
}

void kehuzhangdan::Command5_Click()
{
    Unload();
}

} // namespace jxc
