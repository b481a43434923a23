/*
 * Lets the user pick two criteria, runs the receipts query with them and shows the rows, four
 * totals and an export sheet. Form_Load fills the grid with the unfiltered rows and hides print
 * and export. Command1_Click reveals both, stores the new sheet in TText and, when rows were
 * found, updates totals and grid. Command4_Click then exports whatever TText holds, without
 * querying again. The opener has to set kind before the first query, since it is passed on as it
 * stands and starts at 0.
 */
#include "queries/shoukuanchaxun.h"

#include "common/spreadsheetexport.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "queries/chaxun4.h"
#include "queries/receiptsquery.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// Column widths in twips and the widest figure each shows whole, in the order of the grid's columns.
const int kWidths[] = {1100, 1600, 1400, 1000, 1000, 1000, 1200, 1000, 800};
// Runs parallel to kWidths, and both are indexed by position in receiptsFields(), so the three
// must keep one order. A null entry leaves that column without a widest text. Form_Load loops over
// the field list, not over these arrays, so a tenth field needs a tenth entry in each.
constexpr const char16_t *kWidest[] = {nullptr,           nullptr,           nullptr,
                                       kWidestGridAmount, kWidestGridAmount, kWidestGridAmount,
                                       nullptr,           nullptr,           kWidestGridAmount};

} // namespace

shoukuanchaxun::shoukuanchaxun()
{
    named(this, "shoukuanchaxun");
    setWindowTitle(QStringLiteral("数据查询"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("数 据 查 询"));
    Label2 = namedLabel(this, "Label2", QString());
    Label5 = namedLabel(this, "Label5", QStringLiteral("Label5"));
    Label6 = namedLabel(this, "Label6", QStringLiteral(" "));
    Label9 = namedLabel(this, "Label9", QStringLiteral("应收款："));
    Label7 = namedLabel(this, "Label7", QString());
    Label10 = namedLabel(this, "Label10", QStringLiteral("已收款："));
    Label8 = namedLabel(this, "Label8", QString());
    Label3 = namedLabel(this, "Label3", QStringLiteral("欠款："));
    Label4 = namedLabel(this, "Label4", QString());
    Label11 = namedLabel(this, "Label11", QStringLiteral("优惠："));
    Label12 = namedLabel(this, "Label12", QString());
    Adodc1 = namedDataControl(this, "Adodc1");
    Adodc2 = namedDataControl(
        this, "Adodc2",
        {QStringLiteral("select distinct shoukuanren from xianjin order by  shoukuanren"), {}});
    Adodc3 = namedDataControl(this, "Adodc3",
                              {QStringLiteral("select shijian from xianjin order by shijian desc"), {}});
    DataCombo1 = namedCombo(this, "DataCombo1", Adodc2, QStringLiteral("shoukuanren"));
    DataCombo1->setListOnly(true);
    DataCombo2 = namedCombo(this, "DataCombo2", Adodc3, QStringLiteral("shijian"));
    DataCombo2->setListOnly(true);
    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    Command1 = namedButton(this, "Command1", QStringLiteral("查询"));
    Command2 = namedButton(this, "Command2", QStringLiteral("打印"));
    Command4 = namedButton(this, "Command4", QStringLiteral("输出数据"));
    Command3 = namedButton(this, "Command3", QStringLiteral("关闭"));
    connect(Command1, &QPushButton::clicked, this, &shoukuanchaxun::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &shoukuanchaxun::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &shoukuanchaxun::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &shoukuanchaxun::Command4_Click);

    setCaptionFont(Label1, 16);
    Label1->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label5, 12);
    Label5->setAlignment(Qt::AlignCenter);

    auto *root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addWidget(Label5);
    auto *criteria = new QGridLayout;
    criteria->addWidget(Label2, 0, 0);
    criteria->addWidget(DataCombo1, 0, 1);
    criteria->addWidget(Label6, 1, 0);
    criteria->addWidget(DataCombo2, 1, 1);
    criteria->addWidget(Command1, 0, 2);
    criteria->setColumnStretch(1, 2);
    // Column 3 holds no widget. Its stretch of 1 against the combos' 2 gives it about a third of
    // the spare width, so the combos don't run to the window's edge.
    criteria->setColumnStretch(3, 1);
    root->addLayout(criteria);
    root->addWidget(DataGrid1, 1);
    // One row of totals, each value beside its caption and the pairs set apart.
    auto *totals = new QHBoxLayout;
    const std::pair<Label *, Label *> pairs[] = {
        {Label9, Label7}, {Label10, Label8}, {Label3, Label4}, {Label11, Label12}};
    // The value labels start empty and are filled by Command1_Click. The array order sets the
    // order on screen: receivable, received, owed, discount.
    for (const auto &[name, value] : pairs) {
        totals->addWidget(name);
        totals->addWidget(value);
        totals->addSpacing(28);
    }
    totals->addStretch(1);
    root->addLayout(totals);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {Command2, Command4, Command3})
        buttons->addWidget(b);
    root->addLayout(buttons);
    resize(960, 620);
}

void shoukuanchaxun::Form_Load()
{
    Command2->hide();
    Command4->hide();
    // Captions and widths are set before the record source is assigned, and columns are looked up
    // by field name, while captions, widths and widest texts are taken by index.
    for (qsizetype i = 0; i < receiptsFields().size(); ++i) {
        DataGridColumn column = DataGrid1->Columns(receiptsFields().at(i));
        column.setCaption(receiptsCaptions().at(i));
        column.setWidth(kWidths[i]);
        if (kWidest[i])
            column.setWidestText(QString::fromUtf16(kWidest[i]));
    }
    Adodc1->setRecordSource(allReceipts());
    Adodc1->Refresh();
}

void shoukuanchaxun::Command1_Click()
{
    // Shown before the query runs, so both buttons stay visible even when it is refused or finds
    // nothing.
    Command2->show();
    Command4->show();
    // The last sheet's memory takes the next one, so a window never holds two.
    CompactSheet room = std::move(TText);
    // A moved-from sheet has no dependable content, so TText gets a letterhead at once. If opening
    // the database or the query throws, an export still has a defined sheet to write.
    TText = CompactSheet::withLetterhead();
    Connection db;
    db.Open();
    ReceiptsQueryResult result =
        runReceiptsQuery(db, kind, DataCombo1->Text(), DataCombo2->Text(), std::move(room));
    // Taken over before the message and the found test, so a query without matches also replaces
    // the sheet of the one before.
    TText = std::move(result.sheet);
    if (!result.message.isEmpty())
        criticalNotice(result.message);
    // Without matches the totals and the grid keep what they showed before. A message can also
    // come with found set, which is why the two are tested separately.
    if (!result.found)
        return;
    Label7->setText(ReceiptTotals::label(result.totals.receivable));
    Label8->setText(ReceiptTotals::label(result.totals.received));
    Label4->setText(ReceiptTotals::label(result.totals.owed));
    Label12->setText(ReceiptTotals::label(result.totals.discount));
    Adodc1->setRecordSource(result.grid);
    Adodc1->Refresh();
}

void shoukuanchaxun::Command2_Click()
{
    Forms::loadAnew<chaxun4>().ShowModal();
}

void shoukuanchaxun::Command3_Click()
{
    Unload();
}

void shoukuanchaxun::Command4_Click()
{
    ExportTextToExcel(TText.workbook());
}

} // namespace jxc
