/*
 * Works out commissions and monthly totals from the ledger and shows them. The constructor creates
 * the data controls, then the two frames whose combos read from them, and connects the handlers
 * last; Form_Load fills the lists, the start choices and the table. From there Check1 splits the
 * work: off, Command1_Click computes one staff member's sums and the rate boxes recompute from
 * those shown; on, it computes the whole staff's table, which Command2_Click can export.
 * Command3_Click is separate and uses its own month, DataCombo3.
 */
#include "maintenance/yejitongji.h"

#include "common/liststatements.h"
#include "common/spreadsheetexport.h"
#include "maintenance/commission.h"
#include "maintenance/userwindows.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/numbertext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// Two decimals and no thousands separator: 1234.5 becomes 1234.50 and 0 becomes 0.00.
const QString kTotalFormat = QStringLiteral("###0.00");

// The first value of a field of what a data control read; "" when it read no row.
QString firstValue(const Adodc *control, const QString &field)
{
    // Row 0 is the first in the query's own order, so the month Form_Load starts with depends on
    // how ledgerMonths() sorts.
    const RecordsetModel *rows = control->model();
    return rows->value(0, rows->fieldIndex(field)).toString();
}

} // namespace

yejitongji::yejitongji()
{
    named(this, "yejitongji");
    setWindowTitle(QStringLiteral("业绩统计"));

    // Created before the frames, because calculationFrame() and monthFrame() hand Adodc2 and
    // Adodc3 to their combos.
    Adodc2 = namedDataControl(this, "Adodc2");
    Adodc3 = namedDataControl(this, "Adodc3");
    Adodc4 = namedDataControl(this, "Adodc4");

    Frame1 = calculationFrame();
    Frame2 = monthFrame();

    DataGrid2 = named(new DataGrid(this), "DataGrid2");
    DataGrid2->setDataSource(Adodc4);
    Text6 = namedBox(this, "Text6");
    Command2 = namedButton(this, "Command2", QStringLiteral("数据输出"));
    TText1 = named(new QPlainTextEdit(this), "TText1");
    TText1->hide();
    Label1 = namedLabel(this, "Label1", QStringLiteral("（填上给员工提成的百分比就很容易算出业绩提成了）"));

    auto *allStaff = new QVBoxLayout;
    allStaff->addWidget(new Label(QStringLiteral("全体员工业绩总表："), this));
    allStaff->addWidget(DataGrid2, 1);
    auto *total = new QHBoxLayout;
    total->addWidget(new Label(QStringLiteral("业绩提成总金额："), this));
    total->addWidget(Text6, 1);
    total->addWidget(Command2);
    allStaff->addLayout(total);

    auto *left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Label1);
    left->addWidget(Frame2);
    left->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(allStaff, 1);

    // The start texts, before the handlers: opening computes nothing.
    for (TextBox *rate : {Text2, Text11, Text4})
        rate->setText(QStringLiteral("1"));

    connect(Command1, &QPushButton::clicked, this, &yejitongji::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &yejitongji::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &yejitongji::Command3_Click);
    Text2->Change = [this] { Text2_Change(); };
    Text11->Change = [this] { Text11_Change(); };
    Text4->Change = [this] { Text4_Change(); };

    resize(1180, 520);
}

// Builds the frame and assigns the member pointers in it, so it must run before the start texts
// and the connects.
QGroupBox *yejitongji::calculationFrame()
{
    auto *frame = named(new QGroupBox(QStringLiteral("业绩计算"), this), "Frame1");
    DataCombo1 = namedCombo(frame, "DataCombo1", Adodc2, QStringLiteral("yuangong1"));
    DataCombo2 = namedCombo(frame, "DataCombo2", Adodc3, QStringLiteral("ye"));
    Text1 = namedBox(frame, "Text1");
    Text2 = namedBox(frame, "Text2");
    Text3 = namedBox(frame, "Text3");
    Text12 = namedBox(frame, "Text12");
    Text11 = namedBox(frame, "Text11");
    Text10 = namedBox(frame, "Text10");
    Check1 = named(new QCheckBox(QStringLiteral("全体员工提成      %"), frame), "Check1");
    Text4 = namedBox(frame, "Text4");
    Command1 = namedButton(frame, "Command1", QStringLiteral("确定"));
    // A twip is 1/1440 inch, so 700 twips keep a rate box just under half an inch wide.
    for (TextBox *rate : {Text2, Text11, Text4})
        rate->setMaximumWidth(twipsToPixels(rate, 700));

    auto *grid = new QGridLayout(frame);
    grid->addWidget(new Label(QStringLiteral("选择员工"), frame), 0, 0);
    grid->addWidget(DataCombo1, 0, 1);
    grid->addWidget(new Label(QStringLiteral("选择时间"), frame), 0, 2);
    grid->addWidget(DataCombo2, 0, 3, 1, 3);
    // One row of the six-column grid: caption, sum, X, rate with its percent sign, caption,
    // amount. Profit and sales share it so that their columns line up.
    const auto commissionLine = [&](int row, const QString &caption, TextBox *sum, TextBox *rate,
                                    TextBox *amount) {
        grid->addWidget(new Label(caption, frame), row, 0);
        grid->addWidget(sum, row, 1);
        grid->addWidget(new Label(QStringLiteral("X"), frame), row, 2, Qt::AlignRight);
        auto *rateBox = new QHBoxLayout;
        rateBox->addWidget(rate);
        rateBox->addWidget(new Label(QStringLiteral("％"), frame));
        grid->addLayout(rateBox, row, 3);
        grid->addWidget(new Label(QStringLiteral("业绩提成金额"), frame), row, 4);
        auto *amountBox = new QHBoxLayout;
        amountBox->addWidget(amount, 1);
        amountBox->addWidget(new Label(QStringLiteral("提成"), frame));
        grid->addLayout(amountBox, row, 5);
    };
    commissionLine(1, QStringLiteral("实现利润总额"), Text1, Text2, Text3);
    commissionLine(2, QStringLiteral("销售商品总额"), Text12, Text11, Text10);
    auto *all = new QHBoxLayout;
    all->addWidget(Check1);
    all->addWidget(Text4);
    all->addStretch(1);
    all->addWidget(Command1);
    grid->addLayout(all, 3, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    return frame;
}

// DataCombo3 lists the same months as DataCombo2, both from Adodc3, so one refresh serves both
// while each keeps its own choice.
QGroupBox *yejitongji::monthFrame()
{
    auto *frame = named(new QGroupBox(QStringLiteral("利润查询"), this), "Frame2");
    DataCombo3 = namedCombo(frame, "DataCombo3", Adodc3, QStringLiteral("ye"));
    Command3 = namedButton(frame, "Command3", QStringLiteral("查询"));
    Text7 = namedBox(frame, "Text7");
    Text5 = namedBox(frame, "Text5");
    Text8 = namedBox(frame, "Text8");
    Text9 = namedBox(frame, "Text9");

    auto *grid = new QGridLayout(frame);
    auto *heading = new Label(QStringLiteral("利润查询"), frame);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, 0);
    grid->addWidget(new Label(QStringLiteral("选择查询时间："), frame), 0, 1);
    grid->addWidget(DataCombo3, 0, 2);
    grid->addWidget(Command3, 0, 3);
    grid->addWidget(new Label(QStringLiteral("月销售总金额："), frame), 1, 0);
    grid->addWidget(Text7, 1, 1);
    grid->addWidget(new Label(QStringLiteral("月利润总金额："), frame), 1, 2);
    grid->addWidget(Text5, 1, 3);
    grid->addWidget(new Label(QStringLiteral("已收款合计："), frame), 2, 0);
    grid->addWidget(Text8, 2, 1);
    grid->addWidget(new Label(QStringLiteral("欠款合计："), frame), 2, 2);
    grid->addWidget(Text9, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return frame;
}

void yejitongji::Form_Load()
{
    // One try covers the whole sequence: a failure part way skips the rest, and what was filled
    // before it stays.
    try {
        Adodc3->setRecordSource(ledgerMonths());
        Adodc3->Refresh();
        Adodc2->setRecordSource(lists::staff());
        Adodc2->Refresh();
        const QString month = firstValue(Adodc3, QStringLiteral("ye"));
        DataCombo2->setText(month);
        DataCombo3->setText(month);
        DataCombo1->setText(firstValue(Adodc2, QStringLiteral("yuangong1")));
        Connection db;
        db.Open();
        Adodc4->setRecordSource(wholeLedgerProfit(db));
        Adodc4->Refresh();
    } catch (const DataError &error) {
        userDataError(error);
    }
}

void yejitongji::Command1_Click()
{
    // Emptied before the checks, so a missing choice or a failed query doesn't leave the previous
    // sums standing. In the all-staff case they stay empty.
    Text1->clear();
    Text12->clear();
    try {
        Connection db;
        if (!Check1->isChecked()) {
            if (DataCombo1->Text().isEmpty() || DataCombo2->Text().isEmpty()) {
                MsgBox(QStringLiteral("   请选择员工和时间。   "));
                return;
            }
            db.Open();
            const StaffSums sums = staffSums(db, DataCombo1->Text(), DataCombo2->Text());
            Text1->setText(moneyText(sums.profit));
            Text12->setText(moneyText(sums.sales));
            // The commissions of the sums as shown, to two decimals.
            Text2_Change();
            Text11_Change();
            return;
        }
        if (DataCombo2->Text().isEmpty()) {
            MsgBox(QStringLiteral("   请选择时间。   "));
            return;
        }
        // Month and rate are read once and passed to both calls below, so that the total in Text6
        // and the rows in the grid are computed from the same input.
        const QString month = DataCombo2->Text();
        const double rate = commissionRate(Text4->text());
        db.Open();
        const AllStaffCommission table = allStaffCommission(db, month, rate);
        // A month without rows shows an empty table, and so a total of nothing.
        Text6->setText(Format(table.totalCommission, kTotalFormat));
        Adodc4->setRecordSource(allStaffQuery(month, rate));
        Adodc4->Refresh();
    } catch (const DataError &error) {
        userDataError(error);
    }
}

void yejitongji::Text2_Change()
{
    // Takes the sum back from Text1 and not from a stored value. Val gives 0 for an empty box, so
    // a rate typed before the first calculation gives the commission on 0.
    Text3->setText(moneyText(commission(Val(Text1->text()), commissionRate(Text2->text()))));
}

void yejitongji::Text11_Change()
{
    // The sales counterpart of Text2_Change, with the sum in Text12.
    Text10->setText(moneyText(commission(Val(Text12->text()), commissionRate(Text11->text()))));
}

void yejitongji::Text4_Change()
{
    // Goes the same way as the button, message boxes included. With Check1 set, each change of the
    // rate queries the ledger again; without it the single staff member is recomputed, and Text4
    // has no part in that.
    Command1_Click();
}

void yejitongji::Command2_Click()
{
    // The sheet is for the whole staff and one month, so both the tick and the month are needed
    // before anything is read.
    if (!Check1->isChecked() || DataCombo2->Text().isEmpty()) {
        MsgBox(QStringLiteral("   请勾选全体员工和时间。  "));
        return;
    }
    const double rate = commissionRate(Text4->text());
    ExportSheetText sheet;
    try {
        Connection db;
        db.Open();
        // Read afresh and not taken from the grid, so the export follows the month and rate as
        // they stand now; Text6 is set from the same table and agrees with the sheet.
        const AllStaffCommission table = allStaffCommission(db, DataCombo2->Text(), rate);
        sheet = commissionSheet(table, rate);
        Text6->setText(Format(table.totalCommission, kTotalFormat));
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    TText1->setPlainText(sheet.text());
    ExportTextToExcel(sheet);
}

void yejitongji::Command3_Click()
{
    if (DataCombo3->Text().isEmpty()) {
        MsgBox(QStringLiteral("   请选择查询时间。   "));
        return;
    }
    MonthTotals totals;
    try {
        Connection db;
        db.Open();
        totals = monthTotals(db, DataCombo3->Text());
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    if (!totals.any)
        return;
    // The four boxes are filled together from one finished read, so a failed query can't leave
    // them half updated.
    Text7->setText(Format(totals.sales, kTotalFormat));
    Text5->setText(Format(totals.profit, kTotalFormat));
    Text8->setText(Format(totals.received, kTotalFormat));
    Text9->setText(Format(totals.owed, kTotalFormat));
}

} // namespace jxc
