/*
 * Runs the stock window as a set of modes held in StockMode. A menu item or button picks the mode
 * and arranges the controls, the lists and boxes supply the criterion, and Command1 runs the query
 * that the mode calls for. The rows reach both grids through the one Adodc3, so a new list means
 * pointing Adodc3 elsewhere and choosing which grid is visible. Printing and exporting fetch the
 * rows again from the mode and the criteria instead of reading the grid. The supplier query also
 * leaves its staged lines in m_valuation, which the print and the exports reuse and may replace.
 */
#include "inventory/kucunguanli.h"

#include "app/dayin1.h"
#include "common/documentlineentry.h"
#include "common/liststatements.h"
#include "common/module1.h"
#include "common/productlookup.h"
#include "common/productpicture.h"
#include "common/spreadsheetexport.h"
#include "inventory/stockoutput.h"
#include "inventory/stockprint.h"
#include "inventory/stockquery.h"
#include "inventory/xiugaixinxi.h"
#include "maintenance/chaojiguanli.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/numbertext.h"
#include "platform/waitcursor.h"
#include "printkit/printfailurebox.h"
#include "purchasing/jinhuo.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>
#include <optional>

namespace jxc {

namespace {

// The amount alone carries a number format of its own, so 12.5 reads as 12.50 there.
constexpr GridColumnSpec kStockColumns[] = {{u"bianma", u"商品编号", 1005},
                                            {u"pinming", u"商品名称规格", 3000},
                                            {u"shuliang", u"库存数量", 795, nullptr, kWidestGridStock},
                                            {u"danwei", u"单位", 600},
                                            {u"jinhuojia", u"成本均价", 1200, nullptr, kWidestGridCost},
                                            {u"jine", u"金额", 1515, u"0.00", kWidestGridLargeAmount}};

// The alert grid reads the same Adodc3 as the stock grid, but shows the two alert levels in place
// of the unit, the cost and the amount.
constexpr GridColumnSpec kLevelColumns[] = {
    {u"bianma", u"商品编号", 1005},
    {u"pinming", u"商品名称及规格", 3300},
    {u"shuliang", u"库存数量", 1095, nullptr, kWidestGridStock},
    {u"shangxian", u"上限告警", 1200, nullptr, kWidestGridLargeAmount},
    {u"xiaxian", u"下限告警", 1305, nullptr, kWidestGridLargeAmount}};

// Unchanged keeps the supplier button and combo as the previous mode left them. That matters after
// showLevels has hidden both: of the mode choices, only the one with Shown brings them back.
enum class SupplierControls { Unchanged, Hidden, Shown };

// Setting the source only names the query; Refresh fetches its rows. Errors pass on to the caller,
// so use this where a failed query should be noticed and pointQuietly where it should not.
void point(Adodc *adodc, const RecordSource &source)
{
    adodc->setRecordSource(source);
    adodc->Refresh();
}

// The product list's filters end silently on an error: the list keeps what it showed.
void pointQuietly(Adodc *adodc, const RecordSource &source)
{
    // The handler takes every std::exception, not just DataError, so a filter that fails while the
    // user is typing raises no message box.
    try {
        point(adodc, source);
    } catch (const std::exception &) {
        // Silently, as said above: the list keeps what it showed.
    }
}

} // namespace

// Holds what differs between the query modes. Whatever chooseMode does without asking this struct
// is the same for all of them.
struct kucunguanli::ModeChoice
{
    int mode;
    const char16_t *caption;
    const char16_t *prompt;
    bool pictureExport; // "输出数据(图)" shown too
    SupplierControls supplier;
};

namespace {

using Choice = const char16_t *;
// Apart from kWhole, these texts serve both as menu entries in buildMenus and as the caption of
// the chosen mode, so changing one alters both places.
constexpr Choice kWhole = u"按全库查询";
constexpr Choice kByName = u"按商品名称查询";
constexpr Choice kLevelOne = u"按一级分类查询";
constexpr Choice kByCode = u"按商品编号查询";
constexpr Choice kSupplier = u"按供货单位查询";
constexpr Choice kLevelTwo = u"按二级分类查询";

} // namespace

kucunguanli::kucunguanli()
{
    named(this, "kucunguanli");
    setWindowTitle(QStringLiteral("库存管理"));
    // The order matters: layOut and wire use the pointers that buildControls and buildMenus set,
    // so neither can run before those two.
    buildControls();
    buildMenus();
    layOut();
    wire();
}

void kucunguanli::buildControls()
{
    // The data controls are made before the lists and the combo, which take them as their row
    // source in their own creation calls.
    Adodc1 = namedDataControl(this, "Adodc1", lists::productNames());
    Adodc6 = namedDataControl(this, "Adodc6", lists::keywords());
    Adodc2 = namedDataControl(this, "Adodc2", lists::levelOneCategoryNames());
    Adodc8 = namedDataControl(this, "Adodc8", lists::levelTwoCategoryNames());
    // The supplier choices are the distinct beizhu values found in jinhuo, so a supplier without a
    // row there is not offered.
    Adodc4 = namedDataControl(this, "Adodc4",
                              {QStringLiteral("select distinct beizhu from jinhuo order by  beizhu"), {}});
    // Starts without a query, because the rows of the grids depend on a mode that has not been
    // chosen yet.
    Adodc3 = namedDataControl(this, "Adodc3", {});

    Label1 = namedLabel(this, "Label1", QStringLiteral("库存管理"));
    setCaptionFont(Label1, 16);
    Label1->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160)"));
    Label14 = namedLabel(this, "Label14", QString());
    setCaptionFont(Label14, 12);
    Label14->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    Label22 = namedLabel(this, "Label22", QString());
    Label22->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label22, 12, CaptionWeight::AsIs);
    Label2 = namedLabel(this, "Label2", QStringLiteral("时间："));
    Label3 = namedLabel(this, "Label3", QString());

    Label9 = namedLabel(this, "Label9", QStringLiteral("查询："));
    Text1 = namedBox(this, "Text1");
    Text1->setToolTip(QStringLiteral("按选中的商品名称查询"));
    Command1 = namedButton(this, "Command1", QStringLiteral("立即查询"));
    Label13 = namedLabel(this, "Label13", QStringLiteral("商品首号："));
    Text9 = namedBox(this, "Text9");
    // Two characters at most: the box holds the start of a product code, which Text9_Change
    // filters by and the category queries read.
    Text9->setMaxLength(2);
    Text9->setToolTip(QStringLiteral("输入商品编号前一位或二位可快速查找"));
    Label10 = namedLabel(this, "Label10", QStringLiteral("查找商品： "));
    Text3 = namedBox(this, "Text3");
    Text3->setToolTip(QStringLiteral("输入商品名中任一个或几个字可快速查找"));

    Label5 = namedLabel(this, "Label5", QStringLiteral("一级分类"));
    DataList7 = namedList(this, "DataList7", Adodc2, QStringLiteral("shangpinfenlei"));
    Label17 = namedLabel(this, "Label17", QStringLiteral("二级分类"));
    DataList2 = namedList(this, "DataList2", Adodc8, QStringLiteral("erjifenlei"));
    Label7 = namedLabel(this, "Label7", QStringLiteral("商品名称"));
    DataList1 = namedList(this, "DataList1", Adodc1, QStringLiteral("pinming"));
    Label6 = namedLabel(this, "Label6", QStringLiteral("速查"));
    Label6->setToolTip(QStringLiteral("双击可增减商品关键字"));
    DataList6 = namedList(this, "DataList6", Adodc6, QStringLiteral("guanjian"));
    Label23 = namedLabel(this, "Label23", QStringLiteral("刷新"));
    DataCombo1 = namedCombo(this, "DataCombo1", Adodc4, QStringLiteral("beizhu"));
    Image5 = namedLabel(this, "Image5", QString());
    Image5->setFixedSize(180, 150);
    Image5->setAlignment(Qt::AlignCenter);
    Image5->setFrameShape(QFrame::StyledPanel);

    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setColumns(kStockColumns);
    DataGrid1->setDataSource(Adodc3);
    DataGrid2 = named(new DataGrid(this), "DataGrid2");
    DataGrid2->setColumns(kLevelColumns);
    // Locking these three leaves the upper and lower alert levels as the only cells that can be
    // edited.
    for (const char16_t *field : {u"bianma", u"pinming", u"shuliang"})
        DataGrid2->Columns(QString::fromUtf16(field)).setLocked(true);
    // Both grids hang on Adodc3, so a query made for one replaces the rows of the other, whichever
    // is visible.
    DataGrid2->setDataSource(Adodc3);
    // Edited levels are written to the table pinming. DataGrid1 gets no update table here and is
    // used for display.
    DataGrid2->setUpdateTable(QStringLiteral("pinming"));
    DataGrid2->setAllowUpdate(true);

    Label4 = namedLabel(this, "Label4", QStringLiteral("库存总金额："));
    Text2 = namedBox(this, "Text2");
    // The total comes from the queries, the print and the exports, never from typing.
    Text2->setReadOnly(true);
    Label15 = namedLabel(this, "Label15", QStringLiteral("元"));

    Command13 = namedButton(this, "Command13", QStringLiteral("供货单位"));
    command6 = namedButton(this, "command6", QStringLiteral("一级分类"));
    Command7 = namedButton(this, "Command7", QStringLiteral("二级分类"));
    Command8 = namedButton(this, "Command8", QStringLiteral("商品名称"));
    Command5 = namedButton(this, "Command5", QStringLiteral("打印"));
    Command4 = namedButton(this, "Command4", QStringLiteral("输出数据"));
    Command12 = namedButton(this, "Command12", QStringLiteral("输出数据(图)"));
    TText1 = namedBox(this, "TText1");
    // Stays hidden in this code; exportStock puts the text of the exported sheet into it.
    TText1->hide();
    Command2 = namedButton(this, "Command2", QStringLiteral("保存退出"));
    // Belongs to the alert modes: showLevels reveals it and chooseMode hides it again.
    Command2->hide();
    Command3 = namedButton(this, "Command3", QStringLiteral("关闭"));

    Label24 = namedLabel(this, "Label24", QStringLiteral("进货管理"));
    Label25 = namedLabel(this, "Label25", QStringLiteral("销售管理"));
    Label26 = namedLabel(this, "Label26", QStringLiteral("库存管理"));
    Picture1 = namedLabel(this, "Picture1", QString());
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    Picture1->setToolTip(QStringLiteral("进货管理"));
    Picture2 = namedLabel(this, "Picture2", QString());
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    Picture2->setToolTip(QStringLiteral("销售管理"));
    // The hand cursor marks the labels that react to the mouse. Label26 is left out because it
    // names this very window and has no handler in wire.
    for (Label *link : {Label6, Label23, Label24, Label25, Picture1, Picture2})
        link->setCursor(Qt::PointingHandCursor);
}

void kucunguanli::buildMenus()
{
    menuBar = named(new QMenuBar(this), "menuBar");
    kucunyujing_0 = namedMenu(menuBar, "kucunyujing_0", QStringLiteral("库存告警"));
    sangxiashezhi_0 = namedMenu(kucunyujing_0, "sangxiashezhi_0", QStringLiteral("库存告警设置"));
    flsz_0 = namedItem(sangxiashezhi_0, "flsz_0", QStringLiteral("按商品分类查找设置"));
    spmsz_0 = namedItem(sangxiashezhi_0, "spmsz_0", QStringLiteral("按商品名称查找设置"));
    chaoshangxianbaogao_0 =
        namedItem(kucunyujing_0, "chaoshangxianbaogao_0", QStringLiteral("显示库存大于上限的商品"));
    chaoxianbaogao_0 = namedItem(kucunyujing_0, "chaoxianbaogao_0", QStringLiteral("显示库存小于下限的商品"));
    kccx = namedMenu(menuBar, "kccx", QStringLiteral("库存查询"));
    spfl_0 = namedItem(kccx, "spfl_0", QString::fromUtf16(kLevelOne));
    spfl_1 = namedItem(kccx, "spfl_1", QString::fromUtf16(kLevelTwo));
    dgsp_0 = namedItem(kccx, "dgsp_0", QString::fromUtf16(kByName));
    bianma_0 = namedItem(kccx, "bianma_0", QString::fromUtf16(kByCode));
    // These last three sit directly on the bar as items, not menus, so a single click triggers
    // them.
    ghdw_0 = namedItem(menuBar, "ghdw_0", QString::fromUtf16(kSupplier));
    quanku_0 = namedItem(menuBar, "quanku_0", QStringLiteral("全库查询"));
    guanliyuan = namedItem(menuBar, "guanliyuan", QStringLiteral("管理员"));
}

void kucunguanli::layOut()
{
    auto *root = new QVBoxLayout(this);
    // The layout keeps the menu bar above its own contents, so the bar does not count as a row of
    // the box.
    root->setMenuBar(menuBar);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Label22, 1);
    top->addWidget(Label2);
    top->addWidget(Label3);
    root->addLayout(top);

    auto *body = new QHBoxLayout;
    // The stretch gives the spare height to the body, while the title row keeps its natural
    // height.
    root->addLayout(body, 1);

    // Left: the categories and the products.
    auto *left = new QVBoxLayout;
    left->addWidget(Label5);
    left->addWidget(DataList7, 1);
    left->addWidget(Label17);
    left->addWidget(DataList2, 1);
    auto *filters = new QGridLayout;
    filters->addWidget(Label13, 0, 0);
    filters->addWidget(Text9, 0, 1);
    filters->addWidget(Label10, 1, 0);
    filters->addWidget(Text3, 1, 1);
    left->addLayout(filters);
    left->addWidget(Label7);
    left->addWidget(DataList1, 3);
    for (QWidget *w : {static_cast<QWidget *>(DataList7), static_cast<QWidget *>(DataList2),
                       static_cast<QWidget *>(DataList1)})
        w->setFixedWidth(220);
    body->addLayout(left);

    // Middle: the criterion, the mode buttons, the list and its total.
    auto *middle = new QVBoxLayout;
    middle->addWidget(Label14);
    auto *criterion = new QHBoxLayout;
    criterion->addWidget(Label9);
    criterion->addWidget(Text1, 1);
    criterion->addWidget(Command1);
    middle->addLayout(criterion);
    auto *modes = new QHBoxLayout;
    modes->addWidget(Command13);
    modes->addWidget(DataCombo1, 2);
    modes->addSpacing(12);
    modes->addWidget(command6);
    modes->addWidget(Command7);
    modes->addWidget(Command8);
    modes->addStretch(1);
    middle->addLayout(modes);
    // Both grids share this column with equal stretch. The mode code shows one and hides the
    // other, and since a hidden widget takes no room in a layout, the visible one fills the space.
    middle->addWidget(DataGrid1, 1);
    middle->addWidget(DataGrid2, 1);
    auto *foot = new QHBoxLayout;
    foot->addWidget(Label4);
    foot->addWidget(Text2);
    foot->addWidget(Label15);
    Text2->setFixedWidth(140);
    foot->addStretch(1);
    for (QPushButton *b : {Command5, Command4, Command12, Command2, Command3})
        foot->addWidget(b);
    middle->addLayout(foot);
    body->addLayout(middle, 1);

    // Right: the picture, the keywords and the ways out.
    auto *right = new QVBoxLayout;
    right->addWidget(Image5);
    right->addWidget(Label6);
    right->addWidget(DataList6, 1);
    right->addWidget(Label23, 0, Qt::AlignLeft);
    auto *ways = new QGridLayout;
    ways->addWidget(Picture1, 0, 0);
    ways->addWidget(Label24, 0, 1);
    ways->addWidget(Picture2, 1, 0);
    ways->addWidget(Label25, 1, 1);
    ways->addWidget(Label26, 2, 1);
    ways->setColumnStretch(2, 1);
    right->addLayout(ways);
    DataList6->setFixedWidth(180);
    body->addLayout(right);

    resize(1180, 720);
}

void kucunguanli::wire()
{
    connect(quanku_0, &QAction::triggered, this, &kucunguanli::quanku_0_Click);
    connect(dgsp_0, &QAction::triggered, this, &kucunguanli::dgsp_0_Click);
    // The menu item and the button lead to the same handler, so both ways into a mode set up
    // identical controls. The categories are paired in the same way below.
    connect(Command8, &QPushButton::clicked, this, &kucunguanli::dgsp_0_Click);
    connect(spfl_0, &QAction::triggered, this, &kucunguanli::spfl_0_Click);
    connect(command6, &QPushButton::clicked, this, &kucunguanli::spfl_0_Click);
    connect(bianma_0, &QAction::triggered, this, &kucunguanli::bianma_0_Click);
    connect(ghdw_0, &QAction::triggered, this, &kucunguanli::ghdw_0_Click);
    // The supplier button has a handler of its own instead of sharing that of ghdw_0, because the
    // two treat the supplier controls differently.
    connect(Command13, &QPushButton::clicked, this, &kucunguanli::Command13_Click);
    connect(spfl_1, &QAction::triggered, this, &kucunguanli::spfl_1_Click);
    connect(Command7, &QPushButton::clicked, this, &kucunguanli::spfl_1_Click);
    // Hooked to the opening of the menu itself, so it runs before one of its items is picked.
    connect(kccx, &QMenu::aboutToShow, this, &kucunguanli::kccx_Click);
    connect(flsz_0, &QAction::triggered, this, &kucunguanli::flsz_0_Click);
    connect(spmsz_0, &QAction::triggered, this, &kucunguanli::spmsz_0_Click);
    connect(chaoshangxianbaogao_0, &QAction::triggered, this, &kucunguanli::chaoshangxianbaogao_0_Click);
    connect(chaoxianbaogao_0, &QAction::triggered, this, &kucunguanli::chaoxianbaogao_0_Click);
    connect(Command5, &QPushButton::clicked, this, &kucunguanli::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &kucunguanli::Command4_Click);
    connect(Command12, &QPushButton::clicked, this, &kucunguanli::Command12_Click);
    connect(guanliyuan, &QAction::triggered, this, &kucunguanli::guanliyuan_Click);

    connect(Command1, &QPushButton::clicked, this, &kucunguanli::Command1_Click);
    DataList7->Click = [this] { DataList7_Click(); };
    DataList2->Click = [this] { DataList2_Click(); };
    DataList1->Click = [this] { DataList1_Click(); };
    DataList6->Click = [this] { DataList6_Click(); };
    Text9->Change = [this] { Text9_Change(); };
    Text3->Change = [this] { Text3_Change(); };
    // Only button 1 empties the box; a press of another button keeps the text.
    Text1->MouseDown = [this](int Button) {
        if (Button == 1)
            Text1_Click();
    };
    Label23->Click = [this] { Label23_Click(); };

    Label24->Click = [this] { Label24_Click(); };
    Picture1->Click = [this] { Picture1_Click(); };
    Label25->Click = [this] { Label25_Click(); };
    Picture2->Click = [this] { Picture2_Click(); };
    connect(Command2, &QPushButton::clicked, this, &kucunguanli::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &kucunguanli::Command3_Click);
    Label6->DblClick = [this] { Label6_DblClick(); };
}

void kucunguanli::Form_Load()
{
    Label3->setText(variantText(Module1::TodayText));
    Label22->setText(Module1::NoticeLine);
    // Until a mode is chosen, Command1_Click answers with a request to choose one and queries
    // nothing.
    StockMode = NothingChosen;
    DataGrid1->show();
    DataGrid2->hide();
    Label1->setText(QStringLiteral("库存管理"));
    Label14->clear();
    Text2->clear();
    Text1->setText(QStringLiteral("请选择查询备条件"));
    // The controls have different classes, and the casts give the brace list the single element
    // type that the loop needs.
    for (QWidget *w :
         {static_cast<QWidget *>(Label9), static_cast<QWidget *>(Text1), static_cast<QWidget *>(Command1)})
        w->setEnabled(true);
    // Printing and exporting need a mode first; chooseMode shows their buttons.
    for (QWidget *w : {Command2, Command12, Command4, Command5})
        w->hide();
    for (QWidget *w :
         {static_cast<QWidget *>(Label4), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Label15)})
        w->show();
    // A second-level category depends on a first-level one, so this list stays disabled until
    // DataList7_Click accepts a pick.
    DataList2->setEnabled(false);
    // Adodc3 is missing on purpose from this round: it has no query until a mode or a search gives
    // it one.
    for (Adodc *a : {Adodc1, Adodc6, Adodc2, Adodc8, Adodc4})
        a->Refresh();
}

void kucunguanli::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    // The window closes whatever happens; a failure to empty the staging tables is said.
    try {
        discardStagingTables();
    } catch (const DataError &e) {
        criticalNotice(e.text());
    }
}

// Opens its own connection and lets a DataError through. Form_Unload catches it and goes on,
// whereas in Picture1_Click, Picture2_Click and Command2_Click an error here leaves the handler
// before Unload is reached.
void kucunguanli::discardStagingTables()
{
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::LinesAndAnalysis);
}

// ---- query modes

void kucunguanli::chooseMode(const ModeChoice &c)
{
    // Choosing a mode runs no query. Adodc3 keeps its rows, and Text2 its total, until
    // Command1_Click fetches new ones.
    StockMode = c.mode;
    DataGrid1->show();
    DataGrid2->hide();
    Label1->setText(QString::fromUtf16(c.caption));
    Label14->setText(QString::fromUtf16(c.caption));
    Text1->setText(QString::fromUtf16(c.prompt));
    for (QWidget *w :
         {static_cast<QWidget *>(Label9), static_cast<QWidget *>(Text1), static_cast<QWidget *>(Command1)}) {
        // Showing is needed as well as enabling, because showLevels hides the button and the
        // label, and for the two report modes the box too.
        w->show();
        w->setEnabled(true);
    }
    Command2->hide();
    Command5->show();
    Command4->show();
    // False does not hide the button; it stays as the previous mode left it.
    if (c.pictureExport)
        Command12->show();
    for (QWidget *w :
         {static_cast<QWidget *>(Label4), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Label15)})
        w->show();
    // The button and the combo are switched together here and in showLevels, so one is never shown
    // without the other by a mode change.
    if (c.supplier != SupplierControls::Unchanged) {
        Command13->setVisible(c.supplier == SupplierControls::Shown);
        DataCombo1->setVisible(c.supplier == SupplierControls::Shown);
    }
}

void kucunguanli::quanku_0_Click()
{
    // The caption doubles as the prompt, since this mode needs no criterion from the user.
    chooseMode({WholeStock, kWhole, kWhole, true, SupplierControls::Unchanged});
}

void kucunguanli::dgsp_0_Click()
{
    // The prompt goes into Text1, the same box the query reads. Pressing Command1 straight away
    // therefore searches for a product named 请选择商品名称及规格; if there is none, stockNamed returns
    // nothing and the list stays as it was.
    chooseMode({ProductByName, kByName, u"请选择商品名称及规格", true, SupplierControls::Unchanged});
}

void kucunguanli::spfl_0_Click()
{
    chooseMode({LevelOneCategory, kLevelOne, u"请选择一级分类", true, SupplierControls::Unchanged});
}

void kucunguanli::bianma_0_Click()
{
    // The supplier controls are hidden here, and the picture export is not offered by this mode.
    chooseMode({ProductByCode, kByCode, u"请输入商品编号", false, SupplierControls::Hidden});
}

void kucunguanli::ghdw_0_Click()
{
    chooseMode({SupplierStock, kSupplier, u"请选择供货单位", true, SupplierControls::Shown});
}

void kucunguanli::Command13_Click()
{
    // The same mode as ghdw_0_Click, but the supplier controls need no change: this button can
    // only be clicked while it is visible, and the combo is then visible with it.
    chooseMode({SupplierStock, kSupplier, u"请选择供货单位", true, SupplierControls::Unchanged});
}

void kucunguanli::spfl_1_Click()
{
    chooseMode({LevelTwoCategory, kLevelTwo, u"请选择二级分类", true, SupplierControls::Unchanged});
}

void kucunguanli::kccx_Click()
{
    // Brings back two controls that showLevels may have hidden. StockMode is untouched, so opening
    // the menu without picking an item does not leave the alert mode.
    Command1->show();
    Label9->show();
}

// ---- the alert levels

struct kucunguanli::LevelView
{
    // The two report modes list their products at once, while LevelsByCategory and LevelsByProduct
    // wait for a pick in one of the lists.
    int mode;
    const char16_t *heading;
    const char16_t *line;
    const char16_t *prompt; // nullptr: the criterion box is emptied and hidden
    bool promptEnabled;     // the criterion box enabled (else its state is kept)
};

void kucunguanli::showLevels(const LevelView &v)
{
    // Checked before anything is changed, so a refusal leaves the previous mode and its controls
    // intact.
    if (!ManagerCheck())
        return;
    StockMode = v.mode;
    DataGrid2->show();
    DataGrid1->hide();
    Command2->show();
    Label1->setText(QString::fromUtf16(v.heading));
    Label14->setText(QString::fromUtf16(v.line));
    if (v.prompt) {
        Text1->setText(QString::fromUtf16(v.prompt));
        Text1->show();
        if (v.promptEnabled)
            Text1->setEnabled(true);
    } else {
        Text1->clear();
        Text1->hide();
    }
    Text2->clear();
    // Totals, printing, exporting and searching belong to the query modes. The next chooseMode
    // shows them again, except the supplier controls, which follow its own setting, and the
    // picture export, which follows pictureExport.
    for (QWidget *w :
         {static_cast<QWidget *>(Text2), static_cast<QWidget *>(DataCombo1), static_cast<QWidget *>(Command1),
          static_cast<QWidget *>(Command12), static_cast<QWidget *>(Command13),
          static_cast<QWidget *>(Command4), static_cast<QWidget *>(Command5), static_cast<QWidget *>(Label9),
          static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label15)})
        w->hide();
    // In the other two modes Adodc3 is not pointed anew here, so the grid holds the rows of the
    // previous query until a list is clicked.
    if (v.mode == AboveUpperLevel)
        point(Adodc3, alertLevelsAtOrAboveUpper());
    else if (v.mode == BelowLowerLevel)
        point(Adodc3, alertLevelsAtOrBelowLower());
}

void kucunguanli::flsz_0_Click()
{
    showLevels({LevelsByCategory, u"库存数量告警设置", u"可在下面修改库存商品上下限数量告警设置 ",
                u"请选择商品一级或二级分类", true});
}

void kucunguanli::spmsz_0_Click()
{
    showLevels({LevelsByProduct, u"库存数量告警设置", u"可在下面修改库存商品上下限数量告警设置",
                u"请选商品名称", false});
}

void kucunguanli::chaoshangxianbaogao_0_Click()
{
    showLevels({AboveUpperLevel, u"库存大于上限的商品列表", u"下列商品库存数量大于上限", nullptr, false});
}

void kucunguanli::chaoxianbaogao_0_Click()
{
    showLevels({BelowLowerLevel, u"库存小于下限的商品列表", u"下列商品库存数量小于下限", nullptr, false});
}

// ---- the queries

void kucunguanli::showQueryControls()
{
    DataGrid1->show();
    DataGrid2->hide();
    for (QWidget *w :
         {static_cast<QWidget *>(Label9), static_cast<QWidget *>(Text1), static_cast<QWidget *>(Command1)})
        w->setEnabled(true);
    for (QWidget *w :
         {static_cast<QWidget *>(Command4), static_cast<QWidget *>(Command12), static_cast<QWidget *>(Label4),
          static_cast<QWidget *>(Text2), static_cast<QWidget *>(Label15)})
        w->show();
}

void kucunguanli::showStock(const StockList &list)
{
    // The rows go first: if fetching them throws, the total is not replaced by one that belongs to
    // a list never shown.
    point(Adodc3, list.rows);
    Text2->setText(list.total);
}

void kucunguanli::Command1_Click()
{
    // The manager check comes before the mode is even looked at, so without it there is neither a
    // query nor a hint.
    if (!ManagerCheck())
        return;
    // This first switch only screens the modes. LevelsByCategory and LevelsByProduct fall to the
    // default and end here, because their rows come from list clicks; the six query modes go on to
    // the second switch.
    switch (StockMode) {
    case NothingChosen:
        MsgBox(QStringLiteral("请选择好查询条件后再按此按钮"));
        return;
    case AboveUpperLevel:
    case BelowLowerLevel:
        Command2->show();
        return;
    case WholeStock:
    case ProductByName:
    case LevelOneCategory:
    case ProductByCode:
    case SupplierStock:
    case LevelTwoCategory:
        break;
    default:
        return;
    }
    Command2->hide();
    if (StockMode == LevelOneCategory || StockMode == SupplierStock || StockMode == LevelTwoCategory)
        showQueryControls();
    // The old total is cleared before the query, so if the query fails no sum from an earlier
    // category remains in the box.
    if (StockMode == LevelOneCategory || StockMode == LevelTwoCategory)
        Text2->clear();

    Connection db;
    db.Open();
    switch (StockMode) {
    case WholeStock:
        // Replaces whatever was picked or typed, since the criterion plays no part in this mode.
        Text1->setText(QStringLiteral("全部库存商品"));
        showStock(wholeStock(db));
        break;
    case ProductByName:
        // A name that no product has leaves the list and the total as they were.
        if (const std::optional<StockList> list = stockNamed(db, Text1->text()))
            showStock(*list);
        break;
    case LevelOneCategory:
        // The category is found by the code in Text9, not by the name shown in Text1, so editing
        // Text1 does not change the result.
        showStock(stockInLevelOne(db, LevelOneCodeStart(Text9->text())));
        break;
    case ProductByCode:
        if (const std::optional<StockList> list = stockCoded(db, Text1->text()))
            showStock(*list);
        break;
    case SupplierStock: {
        // The supplier is read from the combo; Text1 is not consulted in this mode.
        SupplierValuation valuation = valueSupplierStock(db, DataCombo1->Text());
        // Kept before the list is shown: stockRows later compares the source of the grid with the
        // one built from these lines to learn whether the grid is showing them.
        m_valuation = valuation.lines;
        showStock(valuation.list);
        break;
    }
    case LevelTwoCategory:
        // The prefix joins two sources: the first-level code in Text9 and the entry selected in
        // the second-level list.
        showStock(stockInCategory(db, CategoryPrefix(Text9->text(), DataList2->Text())));
        break;
    default:
        break;
    }
}

void kucunguanli::DataList7_Click()
{
    // An empty refusal means that the pick fits the mode. Otherwise the handler stops before
    // touching the code box, the product list or the grid.
    if (const QString refusal = stockListRefusal(StockMode, StockListBox::LevelOne); !refusal.isEmpty()) {
        if (StockMode == WholeStock)
            Text1->setText(QStringLiteral("显示所有库存商品询"));
        MsgBox(refusal);
        return;
    }
    DataList2->setEnabled(true);
    const QString entry = DataList7->Text();
    Text1->setText(entry);
    // pickLevelOne gets the code box and the handler of that box, whose filters refill the product
    // list and the second-level list.
    pickLevelOne(entry, Text9, [this] { Text9_Change(); });
    // Has to follow pickLevelOne, because the alert rows are selected by what Text9 holds.
    if (StockMode == LevelsByCategory)
        point(Adodc3, alertLevelsInLevelOne(LevelOneCodeStart(Text9->text())));
}

void kucunguanli::DataList2_Click()
{
    if (const QString refusal = stockListRefusal(StockMode, StockListBox::LevelTwo); !refusal.isEmpty()) {
        if (StockMode == WholeStock)
            Text1->setText(QStringLiteral("显示所有库存商品询"));
        MsgBox(refusal);
        return;
    }
    const QString entry = DataList2->Text();
    Text1->setText(entry);
    // One prefix serves both the product list and the alert rows, so the two cover the same
    // category.
    const QString prefix = CategoryPrefix(Text9->text(), entry);
    // Uses point, not pointQuietly, so unlike the typed filters a failure here is not swallowed.
    point(Adodc1, productsInCategory(prefix));
    if (StockMode == LevelsByCategory)
        point(Adodc3, alertLevelsInCategory(prefix));
}

void kucunguanli::DataList1_Click()
{
    if (const QString refusal = stockListRefusal(StockMode, StockListBox::Products); !refusal.isEmpty()) {
        if (StockMode == WholeStock)
            Text1->setText(QStringLiteral("显示所有库存商品询"));
        MsgBox(refusal);
        return;
    }
    Text1->setText(DataList1->Text());
    // No search button is needed in this mode: the click itself fetches the alert levels of the
    // chosen name. In the query modes the name just waits in Text1 for Command1.
    if (StockMode == LevelsByProduct)
        point(Adodc3, alertLevelsNamed(Text1->text()));
    showProductPicture(Image5, Text1->text());
}

void kucunguanli::DataList6_Click()
{
    // Uses the same search as Text3_Change. The filters on the product list do not combine; each
    // replaces the one before, so the last pick or keystroke decides.
    pointQuietly(Adodc1, productNamesContaining(DataList6->Text()));
}

void kucunguanli::Text9_Change()
{
    // The two lists are filtered in separate quiet calls, so a failure in the first does not stop
    // the second from being refilled.
    pointQuietly(Adodc1, productNamesInLevelOne(LevelOneCodeStart(Text9->text())));
    pointQuietly(Adodc8, levelTwoEntries(Text9->text()));
}

void kucunguanli::Text3_Change()
{
    pointQuietly(Adodc1, productNamesContaining(Text3->text()));
}

void kucunguanli::Text1_Click()
{
    // Clears a prompt so that typing can start at once; a name picked earlier goes the same way.
    Text1->clear();
}

void kucunguanli::Label23_Click()
{
    // Only the product list is pointed anew. Text9 and Text3 keep their text although their filter
    // no longer applies.
    pointQuietly(Adodc1, refreshSources().products);
}

// ---- the print and the exports

StockCriteria kucunguanli::criteria() const
{
    // Read at the moment of printing or exporting. A criterion changed since the last search is
    // therefore what counts, even while the grid still shows the earlier list.
    return {Text1->text(), Text9->text(), DataList2->Text(), DataCombo1->Text()};
}

std::optional<QList<StockListRow>> kucunguanli::stockRows(Connection &db, bool byCode)
{
    // Compares the statement and its parameters, and must do so before stockModeRows, which
    // receives m_valuation by pointer and may replace it. After that the old source of the grid
    // would no longer match.
    const RecordSource shown = valuationRows(m_valuation);
    const bool gridOnValuation =
        Adodc3->RecordSource() == shown.sql && Adodc3->RecordSourceParameters() == shown.params;
    // No value and an empty list differ: both callers stop without output on no value, but carry
    // on with an empty list.
    std::optional<QList<StockListRow>> rows = stockModeRows(db, StockMode, criteria(), &m_valuation, byCode);
    // The valuation was staged anew under new ids: a grid left on the old ones would read no
    // further than the rows it had fetched.
    if (gridOnValuation && StockMode == SupplierStock)
        point(Adodc3, valuationRows(m_valuation));
    return rows;
}

void kucunguanli::Command5_Click()
{
    if (!ManagerCheck())
        return;
    StockPrint print;
    print.title = Label14->text();
    print.date = Label2->text() + Label3->text();
    // Modes without a branch here leave the criterion at its default. For the second level the
    // code and the entry are joined after trimming: " 01" and "茶叶 " give "01茶叶".
    if (StockMode == LevelOneCategory)
        print.criterion = Text1->text();
    else if (StockMode == LevelTwoCategory)
        print.criterion = Trim(Text9->text()) + Trim(Text1->text());
    else if (StockMode == SupplierStock)
        print.criterion = QStringLiteral("供货单位： ") + DataCombo1->Text();
    // The whole catalogue's list runs to hundreds of pages.
    const WaitCursor wait;
    // Errors while fetching go to the same failure box as errors of the printing itself, and
    // nothing is printed.
    try {
        Connection db;
        db.Open();
        std::optional<QList<StockListRow>> rows = stockRows(db, true);
        if (!rows)
            return;
        print.rows = std::move(*rows);
    } catch (const DataError &e) {
        reportPrintFailure(e.text());
        return;
    }
    // These two modes ask for one product, so the amount of the first row stands as the total.
    // With no row the box keeps its value.
    if ((StockMode == ProductByName || StockMode == ProductByCode) && !print.rows.isEmpty())
        Text2->setText(print.rows.first().amount);
    // An empty text means that the print succeeded.
    const QString failure = printStockList(print);
    if (!failure.isEmpty())
        reportPrintFailure(failure);
}

void kucunguanli::Command4_Click()
{
    exportStock(false);
}

void kucunguanli::Command12_Click()
{
    exportStock(true);
}

void kucunguanli::exportStock(bool withPictures)
{
    if (!ManagerCheck())
        return;
    // The cursor lasts until the method ends, so it covers both the query and the hand-over to the
    // spreadsheet.
    const WaitCursor wait;
    Connection db;
    // Nothing is caught in this method, so a database error leaves it before the total or TText1
    // is changed.
    db.Open();
    const std::optional<QList<StockListRow>> rows = stockRows(db, false);
    if (!rows)
        return;
    // No row: a new, empty workbook, and the total keeps its value.
    ExportSheetText sheet;
    if (!rows->isEmpty()) {
        QString total;
        // The sheet and the total come from one pass over the same rows, so the box agrees with
        // what is exported.
        sheet = stockExportSheet(*rows, &total);
        Text2->setText(total);
    }
    TText1->setText(sheet.text());
    if (withPictures)
        ExportWithPictures(sheet, stockExportPictures(*rows), u'H', 6);
    else
        ExportTextToExcel(sheet);
}

// ---- the ways out

void kucunguanli::Label24_Click()
{
    // After Unload the handler uses no member of this window, only the other form. Keep it so when
    // adding steps.
    Unload();
    jinhuo &purchasing = Forms::loadAnew<jinhuo>();
    purchasing.Show();
    // Possible because Show does not wait for the window to close, so the cursor can still be
    // placed in it.
    purchasing.Text8->setFocus();
}

void kucunguanli::Picture1_Click()
{
    // Empties the staging tables while this window is still loaded, and only then gives way to a
    // newly loaded purchasing form.
    discardStagingTables();
    Unload();
    Forms::loadAnew<jinhuo>().ShowModal();
}

void kucunguanli::Label25_Click()
{
    Unload();
    Forms::get<dayin1>().Show();
}

void kucunguanli::Picture2_Click()
{
    discardStagingTables();
    // The order matches Picture1_Click: clean up, unload, then open the next window, here without
    // making it modal.
    Unload();
    Forms::get<dayin1>().Show();
}

void kucunguanli::Command2_Click()
{
    // Writes no levels itself: edits reach the table through DataGrid2. What happens here is a
    // clean-up, followed by closing the window and opening it again as modal.
    discardStagingTables();
    Unload();
    Forms::get<kucunguanli>().ShowModal();
}

void kucunguanli::Command3_Click()
{
    Unload();
}

void kucunguanli::guanliyuan_Click()
{
    Forms::showModal<chaojiguanli>();
}

void kucunguanli::Label6_DblClick()
{
    // A modal window blocks input to ordinary windows, so a keyword editor opened from one must be
    // modal too, or it could not be used.
    if (isShownModal())
        Forms::showModal<xiugaixinxi>();
    else
        Forms::get<xiugaixinxi>().Show();
}

} // namespace jxc
