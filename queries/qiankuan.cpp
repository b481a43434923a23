/*
 * Lists the customers who owe money, with a total, a print page and an export. Everything shown is
 * read once, as the window loads: the debt table is rebuilt first, then the total, the grid and
 * the export sheet are taken from it. The buttons read nothing anew for this window.
 */
#include "queries/qiankuan.h"

#include "common/spreadsheetexport.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/namedcontrols.h"
#include "platform/waitcursor.h"
#include "queries/customeraccount.h"
#include "queries/dayin5.h"
#include "queries/debttable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The first text of each entry is a field that debtorsList() has to return, the second its
// caption; the amounts read with two decimals.
constexpr GridColumnSpec kColumns[] = {
    {u"客户", u"客户名称", 2400},
    {u"应收款", u"应收款", 1400, u"0.00", kWidestGridLargeAmount},
    {u"已收款", u"已收款", 1400, u"0.00", kWidestGridLargeAmount},
    {u"欠款", u"欠款", 1400, u"0.00", kWidestGridLargeAmount},
};

} // namespace

qiankuan::qiankuan()
{
    named(this, "qiankuan");
    setWindowTitle(QStringLiteral("欠款客户列表"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("欠 款 客 户 列 表"));
    Label2 = namedLabel(this, "Label2", QString());
    Adodc1 = namedDataControl(this, "Adodc1");
    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setColumns(kColumns);
    Command1 = namedButton(this, "Command1", QStringLiteral("关 闭"));
    Command2 = namedButton(this, "Command2", QStringLiteral("打 印"));
    Command3 = namedButton(this, "Command3", QStringLiteral("输出数据"));

    connect(Command1, &QPushButton::clicked, this, &qiankuan::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &qiankuan::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &qiankuan::Command3_Click);

    setCaptionFont(Label1, 16);
    Label1->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label2, 12);

    auto *root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addWidget(DataGrid1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label2);
    bottom->addStretch(1);
    for (QPushButton *b : {Command2, Command3, Command1})
        bottom->addWidget(b);
    root->addLayout(bottom);
    resize(620, 520);
}

void qiankuan::Form_Load()
{
    const WaitCursor wait;
    Connection db;
    db.Open();
    // Has to come before the three reads below, or they would show the debts of an earlier
    // rebuild.
    rebuildDebtTable(db);
    Label2->setText(debtorsTotal(db));
    Adodc1->setRecordSource(debtorsList());
    Adodc1->Refresh();
    // Built now rather than at the export, so the exported sheet matches the list as it was
    // loaded, even if the ledger changes while the window is open.
    Text1 = debtorsSheet(db);
}

void qiankuan::Command1_Click()
{
    Unload();
}

void qiankuan::Command2_Click()
{
    // An open page is only brought forward; a closed one prints anew as it loads.
    Forms::get<dayin5>().Show();
}

void qiankuan::Command3_Click()
{
    ExportTextToExcel(Text1);
}

} // namespace jxc
