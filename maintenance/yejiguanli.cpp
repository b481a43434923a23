/*
 * Shows the ledger in a grid where one column, the staff member credited, can be edited, with
 * writes going to the xianjin table. The constructor ties the query, the data control and the grid
 * together; Form_Load then refreshes Adodc1, which feeds the grid.
 */
#include "maintenance/yejiguanli.h"

#include "maintenance/staffrecords.h"
#include "maintenance/userwindows.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/namedcontrols.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The field names must match those attributionLedger() yields. The constructor finds the editable
// column by the name yuangong, so a rename has to be made there too.
constexpr GridColumnSpec kColumns[] = {
    {u"bianhao", u"编号", 1000},
    {u"kehu", u"客户", 1800},
    {u"zhaiyao", u"摘要", 900},
    {u"yingshou", u"应收款", 1000, nullptr, kWidestGridAmount},
    {u"yishou", u"已收款", 1000, nullptr, kWidestGridAmount},
    {u"qiankuan", u"欠款", 1000, nullptr, kWidestGridAmount},
    {u"shijian", u"时间", 1200},
    {u"shoukuanren", u"收款人", 1000},
    {u"yuangong", u"业绩归属人", 1200},
};

} // namespace

yejiguanli::yejiguanli()
{
    named(this, "yejiguanli");
    setWindowTitle(QStringLiteral("业绩管理"));

    Adodc1 = namedDataControl(this, "Adodc1", attributionLedger());
    // The ledger is ordered by date and id alone: a changed attribution moves no row, so an edit
    // need not read the rest of the ledger first.
    Adodc1->model()->setWritesKeepPlaces(true);
    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setColumns(kColumns);
    // Locks eight of the nine columns. The string_view makes this compare characters; two plain
    // pointers would compare addresses.
    for (const GridColumnSpec &c : kColumns)
        DataGrid1->Columns(QString::fromUtf16(c.field))
            .setLocked(c.field != std::u16string_view(u"yuangong"));
    DataGrid1->setUpdateTable(QStringLiteral("xianjin"));
    DataGrid1->setAllowUpdate(true);
    DataGrid1->setDataSource(Adodc1);
    Command1 = namedButton(this, "Command1", QStringLiteral("修改业绩确定"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("注：修改后将改变这笔业务的业绩归属，请确保归属正确"));

    auto *foot = new QHBoxLayout;
    foot->addWidget(Label1, 1);
    foot->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DataGrid1, 1);
    layout->addLayout(foot);
    resize(1000, 560);
}

void yejiguanli::Form_Load()
{
    try {
        Adodc1->Refresh();
    } catch (const DataError &error) {
        userDataError(error);
    }
}

} // namespace jxc
