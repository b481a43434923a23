#include "app/dianhuaben.h"

#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The columns in the table's order (the order of "select *"), with their captions and widths.
constexpr GridColumnSpec kColumns[] = {
    {u"xingming", u"姓名", 825},    {u"danwei", u"单位名称", 2835}, {u"dianhua", u"电话号码", 1380},
    {u"shouji", u"手机号码", 1350}, {u"QQ", u"QQ帐号", 1320},       {u"E_Mail", u"电子信箱", 2310},
    {u"dizhi", u"地址", 3090},      {u"beizhu", u"备注", 1560},
};

} // namespace

dianhuaben::dianhuaben()
{
    named(this, "dianhuaben");
    setWindowTitle(QStringLiteral("jxcdesk"));

    Label1 = namedLabel(this, "Label1", QStringLiteral("电 话 本"));
    // Contacts of the same name keep the order in which they were written.
    Adodc1 =
        namedDataControl(this, "Adodc1", {QStringLiteral("select * from dianhua order by xingming, id"), {}});
    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    Command1 = namedButton(this, "Command1", QStringLiteral("关 闭"));

    setCaptionFont(Label1, 18);
    Label1->setAlignment(Qt::AlignCenter);

    DataGrid1->setColumns(kColumns);
    int columnsWidth = 0;
    for (const GridColumnSpec &c : kColumns)
        columnsWidth += twipsToPixels(this, c.twips);
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->setUpdateTable(QStringLiteral("dianhua"));
    DataGrid1->setAllowUpdate(true);
    DataGrid1->setAllowAddNew(true);
    // A contact goes by selecting its row (its header) and pressing Delete.
    DataGrid1->setAllowDelete(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->setSpacing(12);
    layout->addWidget(Label1);
    layout->addWidget(DataGrid1, 1);
    layout->addLayout(buttons);
    // Wide enough to show every column at its width without scrolling sideways.
    const int gridFrame = 2 * DataGrid1->frameWidth() + DataGrid1->verticalHeader()->sizeHint().width() +
                          DataGrid1->verticalScrollBar()->sizeHint().width();
    resize(qMax(twipsToPixels(this, 14730), columnsWidth + gridFrame + 36), twipsToPixels(this, 7890));

    connect(Command1, &QPushButton::clicked, this, &dianhuaben::Command1_Click);
}

void dianhuaben::Form_Load()
{
    try {
        Adodc1->Refresh();
    } catch (const DataError &e) {
        // The grid stays empty; the window can still be closed.
        MsgBox(e.text(), vbCritical);
    }
}

void dianhuaben::Command1_Click()
{
    // An edit still open is written as the grid closes.
    Unload();
}

} // namespace jxc
