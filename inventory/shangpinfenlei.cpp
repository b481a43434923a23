/*
 * Edits the tables spfl and spfl2 in two grids and adds new categories through two small entry
 * rows. Hidden boxes carry the codes between the methods: Text3 holds the first-level code that
 * the next Command4_Click uses, Text1 the parent code that DataList1_Click takes from the list and
 * Command2_Click needs. The add functions report a result, which the handlers turn into a message
 * or a refreshed list. Closing finishes open edits first and then has the loaded windows among
 * three others read a list again.
 */
#include "inventory/shangpinfenlei.h"

#include "app/dayin1.h"
#include "common/entertotab.h"
#include "common/liststatements.h"
#include "inventory/catalogue.h"
#include "inventory/kucunguanli.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "purchasing/jinhuo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The second column holds code and name in one text. DataList1 shows the same field, and
// DataList1_Click relies on the code being its first two characters.
constexpr GridColumnSpec kLevelOneColumns[] = {{u"shouhao", u"一级代号", 1000},
                                               {u"shangpinfenlei", u"一级分类代号+名称", 2800}};
constexpr GridColumnSpec kLevelTwoColumns[] = {{u"yijihao", u"一级代号", 1000},
                                               {u"erjifenlei", u"二级分类代号+名称", 2800}};

} // namespace

shangpinfenlei::shangpinfenlei()
{
    named(this, "shangpinfenlei");
    setWindowTitle(QStringLiteral("商品分类"));

    // Both grids are set up here, so a change touches both levels. They differ only in name,
    // source, table and columns, and they share one delete question.
    const auto grid = [this](const char *name, Adodc *source, const QString &table,
                             std::span<const GridColumnSpec> columns) {
        auto *g = named(new DataGrid(this), name);
        g->setColumns(columns);
        g->setDataSource(source);
        g->setUpdateTable(table);
        g->setAllowUpdate(true);
        g->setAllowDelete(true);
        g->BeforeDelete = [this](int &Cancel) { DataGrid_BeforeDelete(Cancel); };
        return g;
    };

    Label1 = namedHeading(this, "Label1", QStringLiteral("增加、修改商品分类"), 16);

    Adodc1 = namedDataControl(this, "Adodc1", lists::levelOneCategories());
    Adodc2 = namedDataControl(this, "Adodc2", lists::levelTwoCategoriesByParent());
    DataGrid1 = grid("DataGrid1", Adodc1, QStringLiteral("spfl"), kLevelOneColumns);
    // The code can be read but not typed over in this grid, while the joined code and name beside
    // it stays editable. The second grid locks no column.
    DataGrid1->Columns(QStringLiteral("shouhao")).setLocked(true);
    DataGrid2 = grid("DataGrid2", Adodc2, QStringLiteral("spfl2"), kLevelTwoColumns);

    Label4 = namedLabel(this, "Label4", QStringLiteral("选存放分类"));
    DataList1 = namedList(this, "DataList1", Adodc1, QStringLiteral("shangpinfenlei"));

    Frame2 = named(new QGroupBox(QStringLiteral("增加一级分类"), this), "Frame2");
    Text4 = namedBox(this, "Text4");
    Text3 = namedBox(this, "Text3");
    Text3->hide();
    Command4 = namedButton(this, "Command4", QStringLiteral("确定增加"));

    Label5 = namedLabel(this, "Label5", QStringLiteral("增加二级分类"));
    Text2 = namedBox(this, "Text2");
    Text1 = namedBox(this, "Text1");
    Text1->hide();
    Command2 = namedButton(this, "Command2", QStringLiteral("确定增加"));

    Label3 = namedLabel(
        this, "Label3",
        QStringLiteral("注意：删除一级分类时要先删除其下的所有二级分类；2、删除二级分类时要先删除其下的"
                       "全部商品"));
    Label3->setWordWrap(true);
    Label3->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    Command1 = namedButton(this, "Command1", QStringLiteral("关闭"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->addWidget(Label1);
    auto *grids = new QGridLayout;
    grids->addWidget(DataGrid1, 0, 0);
    grids->addWidget(DataGrid2, 0, 1);
    grids->setColumnStretch(0, 1);
    grids->setColumnStretch(1, 1);
    root->addLayout(grids, 1);

    auto *adds = new QHBoxLayout;
    auto *levelOne = new QHBoxLayout(Frame2);
    levelOne->addWidget(Text4, 1);
    levelOne->addWidget(Text3);
    levelOne->addWidget(Command4);
    adds->addWidget(Frame2, 1, Qt::AlignTop);

    auto *levelTwo = new QGridLayout;
    levelTwo->addWidget(Label5, 0, 0, 1, 2);
    levelTwo->addWidget(Label4, 1, 0, 1, 2);
    levelTwo->addWidget(DataList1, 2, 0, 1, 2);
    levelTwo->addWidget(Text2, 3, 0);
    // Text1 can share the cell of Text2 because it is hidden and a layout gives hidden widgets no
    // room. Shown, it would overlap the name box.
    levelTwo->addWidget(Text1, 3, 0);
    levelTwo->addWidget(Command2, 3, 1);
    DataList1->setMaximumHeight(120);
    adds->addLayout(levelTwo, 1);
    root->addLayout(adds);
    root->addWidget(Label3);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(Command1);
    root->addLayout(foot);
    setTabOrder(Text4, Command4);
    setTabOrder(Command4, Text2);
    setTabOrder(Text2, Command2);
    setTabOrder(Command2, Command1);
    resize(760, 600);

    attachEnterToTab(Text4);
    attachEnterToTab(Text2);
    connect(Command4, &QPushButton::clicked, this, &shangpinfenlei::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &shangpinfenlei::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &shangpinfenlei::Command1_Click);
    DataList1->Click = [this] { DataList1_Click(); };
}

void shangpinfenlei::Form_Load()
{
    Connection db;
    db.Open();
    // Text3 needs a proposal before the first Command4_Click, since the user sees no box for the
    // code.
    Text3->setText(proposedLevelOneCode(db));
    Adodc1->Refresh();
    // The query is still the constructor's here. Once a parent is clicked or a second-level
    // category is added, the grid shows one parent's categories, and no method here sets the first
    // query back.
    Adodc2->Refresh();
}

void shangpinfenlei::Command4_Click()
{
    Connection db;
    db.Open();
    const LevelOneAdd added = addLevelOneCategory(db, Text3->text(), Text4->text());
    // Each refusal returns before the boxes are touched, so the typed name stays for another try.
    switch (added.result) {
    case LevelOneAdd::BelowTen:
        MsgBox(QStringLiteral("一级分类代号不能小于10！"));
        return;
    case LevelOneAdd::PastRange:
        MsgBox(QStringLiteral("一级分类代号已用到99，不能再增加一级分类！"));
        return;
    case LevelOneAdd::EmptyField:
        MsgBox(QStringLiteral("     请填写一级分类代号,填写一级分类名称！    "));
        return;
    case LevelOneAdd::CodeUsed:
        MsgBox(QStringLiteral("此一级分类代号已被使用，请换另一代号！"));
        return;
    case LevelOneAdd::Added:
        break;
    }
    Adodc1->setRecordSource(lists::levelOneCategories());
    // Adodc1 feeds both DataGrid1 and DataList1, so this one refresh brings the new category into
    // the grid and into the list of parents.
    Adodc1->Refresh();
    // The code in Text3 has just been used. Without the new proposal a second add would offer the
    // same code again.
    Text3->setText(added.nextProposal);
    Text4->clear();
}

void shangpinfenlei::showLevelTwoOf(const QString &parent)
{
    Adodc2->setRecordSource(lists::levelTwoCategoriesOf(parent));
    Adodc2->Refresh();
}

void shangpinfenlei::DataList1_Click()
{
    // An entry made of "12" and a name gives "12", which stays in Text1 for Command2_Click.
    Text1->setText(DataList1->Text().left(2));
    showLevelTwoOf(Text1->text());
}

void shangpinfenlei::Command2_Click()
{
    Connection db;
    db.Open();
    const LevelTwoAdd added = addLevelTwoCategory(db, Text1->text(), Text2->text());
    switch (added.result) {
    case LevelTwoAdd::EmptyField:
        MsgBox(QStringLiteral("     请选择一级分类,填写二级分类名称！    "));
        return;
    case LevelTwoAdd::PastRange:
        MsgBox(QStringLiteral("此一级分类下的二级分类代号已用到99，不能再增加二级分类！"));
        return;
    case LevelTwoAdd::Added:
        break;
    }
    // This reads Text1 and so has to come before the clear. Afterwards a parent must be picked
    // again for the next second-level category.
    showLevelTwoOf(Text1->text());
    Text1->clear();
    Text2->clear();
}

void shangpinfenlei::DataGrid_BeforeDelete(int &Cancel)
{
    // Any answer other than Yes stops the deletion through Cancel; on Yes it is left as the grid
    // passed it.
    if (MsgBox(QStringLiteral("      是否真的要删除？ 要请按“是”，不要请按“否”     "), vbYesNo,
               QStringLiteral("提示")) != vbYes)
        Cancel = 1;
}

void shangpinfenlei::Command1_Click()
{
    // An edit still open goes in first, so the lists re-read below show it.
    DataGrid1->EndEdit();
    DataGrid2->EndEdit();
    // A window that is not loaded gives a null pointer and is passed over.
    if (dayin1 *main = Forms::ifLoaded<dayin1>())
        main->Adodc9->Refresh();
    if (jinhuo *purchasing = Forms::ifLoaded<jinhuo>())
        purchasing->Adodc2->Refresh();
    if (kucunguanli *stock = Forms::ifLoaded<kucunguanli>())
        stock->Adodc2->Refresh();
    Unload();
}

} // namespace jxc
