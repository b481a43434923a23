/*
 * Gathers purchase, return and order lines into a staged slip and books purchase and return slips.
 * The entry row passes through entryRow and stageEntry into the staging table, while m_slip keeps
 * the ids of this window's lines; the grid and the total are read back through m_slip, and
 * commitSlip hands its ids to commitPurchaseSlip. SlipOpen, m_gridShowsQuery and the state of the
 * two commit buttons are shared by these steps and decide what may be booked. A booked slip stays
 * on the grid until a line is staged for the next one.
 */
#include "purchasing/jinhuo.h"

#include "common/entertotab.h"
#include "common/lineprice.h"
#include "common/liststatements.h"
#include "common/module1.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/numbertext.h"
#include "platform/testhooks.h"
#include "purchasing/purchasecommit.h"
#include "purchasing/purchaseslip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The heading doubles as state: DataGrid1_AfterColEdit compares Label1 with this text to tell
// return entry from the rest, so the heading shown for returns must match it exactly.
const QString kReturnEntryTitle = QStringLiteral("库存退货录入");

} // namespace

// The order matters: layOut places the controls and the menu bar made by the two build methods,
// and wire attaches handlers to controls that must already exist.
jinhuo::jinhuo()
{
    named(this, "jinhuo");
    setWindowTitle(QStringLiteral("进货管理"));
    buildControls();
    buildMenus();
    layOut();
    wire();
    wireLookup();
}

// The data controls are made first because the combos, lists and grid below are given their
// pointers when they are set up.
void jinhuo::buildControls()
{
    Adodc1 = namedDataControl(this, "Adodc1", lists::productNames());
    Adodc2 = namedDataControl(this, "Adodc2", lists::levelOneCategories());
    // The grid shows the slip's own lines only: none yet.
    Adodc3 = namedDataControl(this, "Adodc3", m_slip.rows());
    Adodc4 = namedDataControl(this, "Adodc4", lists::purchaseSuppliers());
    Adodc5 = namedDataControl(this, "Adodc5", lists::catalogueUnits());
    Adodc6 = namedDataControl(this, "Adodc6", lists::keywords());
    Adodc7 = namedDataControl(this, "Adodc7", lists::purchaseDates());
    Adodc8 = namedDataControl(this, "Adodc8", lists::levelTwoCategories());

    Label29 = namedLabel(this, "Label29", QStringLiteral("进货管理"));
    setCaptionFont(Label29, 16);
    Label22 = namedLabel(this, "Label22", QString());
    Label22->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label22, 12, CaptionWeight::AsIs);
    Label3 = namedLabel(this, "Label3", QString());
    Label1 = namedLabel(this, "Label1", QStringLiteral("进货录入"));
    setCaptionFont(Label1, 14);
    Label1->setForeColor(Qt::blue);

    Label4 = namedLabel(this, "Label4", QStringLiteral("商品编号"));
    Text1 = namedBox(this, "Text1");
    Label5 = namedLabel(this, "Label5", QStringLiteral("商品名称及规格"));
    Text8 = namedBox(this, "Text8");
    Label6 = namedLabel(this, "Label6", QStringLiteral("单位"));
    Text7 = namedBox(this, "Text7");
    Label7 = namedLabel(this, "Label7", QStringLiteral("数量"));
    Text4 = namedBox(this, "Text4");
    Label9 = namedLabel(this, "Label9", QStringLiteral("进货单价"));
    Text5 = namedBox(this, "Text5");
    Label14 = namedLabel(this, "Label14", QStringLiteral("金额"));
    Text6 = namedBox(this, "Text6");
    Label15 = namedLabel(this, "Label15", QStringLiteral("供货单位"));
    DataCombo5 = namedCombo(this, "DataCombo5", Adodc4, QStringLiteral("beizhu"));
    Label8 = namedLabel(this, "Label8", QStringLiteral("时 间"));
    DataCombo1 = namedCombo(this, "DataCombo1", Adodc7, QStringLiteral("shijian"));
    Label25 = namedLabel(this, "Label25", QStringLiteral("商品归类"));
    Text10 = namedBox(this, "Text10");
    Text10->setToolTip(QStringLiteral("新商品入库时请输入四位商品归类代号"));
    Label24 = namedLabel(this, "Label24", QStringLiteral("商品首号"));
    Text9 = namedBox(this, "Text9");
    Text9->setToolTip(QStringLiteral("输入编号前一、二位可快速查找"));
    Text3 = namedBox(this, "Text3");
    Label16 = namedLabel(this, "Label16", QStringLiteral("库存数量"));
    Label17 = namedLabel(this, "Label17", QString());
    Label21 = namedLabel(this, "Label21", QStringLiteral("库存均价"));
    Label20 = namedLabel(this, "Label20", QString());
    // Both figures are cleared after each staged line; the minimum width and the frame keep them
    // visible as fields while blank.
    for (Label *figure : {Label17, Label20}) {
        figure->setMinimumWidth(90);
        figure->setFrameShape(QFrame::StyledPanel);
    }

    Label10 = namedLabel(this, "Label10", QStringLiteral("商品名称"));
    DataList1 = namedList(this, "DataList1", Adodc1, QStringLiteral("pinming"));
    Label13 = namedLabel(this, "Label13", QStringLiteral("一级分类"));
    DataList7 = namedList(this, "DataList7", Adodc2, QStringLiteral("shangpinfenlei"));
    Label28 = namedLabel(this, "Label28", QStringLiteral("二级分类"));
    DataList2 = namedList(this, "DataList2", Adodc8, QStringLiteral("erjifenlei"));
    Label12 = namedLabel(this, "Label12", QStringLiteral("单位 "));
    DataList5 = namedList(this, "DataList5", Adodc5, QStringLiteral("danwei"));
    Label11 = namedLabel(this, "Label11", QStringLiteral("速查 "));
    Label11->setToolTip(QStringLiteral("双击可以增减商品的关键字"));
    DataList6 = namedList(this, "DataList6", Adodc6, QStringLiteral("guanjian"));
    Image5 = namedLabel(this, "Image5", QString());
    Image5->setFixedSize(180, 150);
    Image5->setAlignment(Qt::AlignCenter);
    Image5->setFrameShape(QFrame::StyledPanel);

    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc3);
    DataGrid1->setUpdateTable(QStringLiteral("songhuodantmp"));
    static constexpr GridColumnSpec kShown[] = {{u"bianma", u"商品编号", 1300},
                                                {u"pinming", u"商品名称及规格", 3200},
                                                {u"danwei", u"单位", 700},
                                                {u"shuliang", u"数量", 1000, nullptr, kWidestGridLargeAmount},
                                                {u"danjia", u"单价", 1100, nullptr, kWidestGridCost},
                                                {u"jine", u"金额", 1200, nullptr, kWidestGridLargeAmount},
                                                {u"beizhu", u"供货单位", 2400}};
    // The slip's other columns, and the ledger's when a query lists it.
    DataGrid1->setColumns(kShown, {u"bianhao", u"kehu", u"shijian", u"fahuoren", u"beiyong1", u"dingdan",
                                   u"beiyong4", u"b", u"jingshouren"});

    Label19 = namedLabel(this, "Label19", QStringLiteral("合计金额："));
    Text2 = namedBox(this, "Text2");
    Text2->setReadOnly(true);
    Label18 = namedLabel(this, "Label18", QStringLiteral("元"));
    Label30 = namedLabel(this, "Label30", QStringLiteral("进（退）货单号："));
    Text11 = namedBox(this, "Text11");
    // Holds a blank until Form_Load puts the slip number here.
    Text11->setText(QStringLiteral(" "));
    Text11->setReadOnly(true); // the number is the ledger's, never typed
    Label31 = namedLabel(this, "Label31", QStringLiteral("查询单号："));
    Text12 = namedBox(this, "Text12");
    Label31->hide();
    Text12->hide();
    TText1 = namedBox(this, "TText1");
    TText1->hide();
    Command11 = namedIconButton(this, "Command11", QStyle::SP_ArrowDown, QString());
    Command11->setAccessibleName(QStringLiteral("添加进货"));
    Command12 = namedButton(this, "Command12", QStringLiteral("&P 入库单确认"));
    Command1 = namedIconButton(this, "Command1", QStyle::SP_ArrowUp, QString());
    Command1->setAccessibleName(QStringLiteral("添加退货"));
    // Return entry starts switched off. Command9 is enabled by Command1_Click once a return line
    // has been staged.
    Command1->setEnabled(false);
    Command9 = namedButton(this, "Command9", QStringLiteral("退货单确认"));
    Command9->setEnabled(false);
    Command3 = namedIconButton(this, "Command3", QStyle::SP_FileDialogNewFolder, QString());
    Command3->setAccessibleName(QStringLiteral("添加采购"));
    for (QPushButton *b : {Command11, Command1, Command3})
        b->setIconSize(QSize(28, 28));
    Command3->hide();
    Command8 = namedButton(this, "Command8", QStringLiteral("立即查询"));
    Command6 = namedButton(this, "Command6", QStringLiteral("打 印"));
    Command7 = namedButton(this, "Command7", QStringLiteral("输出数据"));
    Command15 = namedButton(this, "Command15", QStringLiteral("输出数据(图)"));
    Command4 = namedButton(this, "Command4", QStringLiteral("单位信息"));
    Command5 = namedButton(this, "Command5", QStringLiteral("新商品录入"));
    Command2 = namedButton(this, "Command2", QStringLiteral("关 闭"));

    Label23 = namedLabel(this, "Label23", QStringLiteral("刷新"));
    Label26 = namedLabel(this, "Label26", QStringLiteral("库存管理"));
    Label27 = namedLabel(this, "Label27", QStringLiteral("销售管理"));
    Picture3 = namedLabel(this, "Picture3", QString());
    Picture3->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    Picture2 = namedLabel(this, "Picture2", QString());
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    for (Label *link : {Label23, Label26, Label27, Picture2, Picture3})
        link->setCursor(Qt::PointingHandCursor);
}

void jinhuo::layOut()
{
    auto *root = new QVBoxLayout(this);
    root->setMenuBar(menuBar);

    auto *top = new QHBoxLayout;
    top->addWidget(Label29);
    top->addWidget(Label22, 1);
    top->addWidget(Label3);
    root->addLayout(top);

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Left: the categories and the products.
    auto *left = new QVBoxLayout;
    left->addWidget(Label13);
    left->addWidget(DataList7, 1);
    left->addWidget(Label28);
    left->addWidget(DataList2, 1);
    auto *codes = new QHBoxLayout;
    codes->addWidget(Label24);
    codes->addWidget(Text9);
    codes->addWidget(Text3);
    left->addLayout(codes);
    left->addWidget(Label10);
    left->addWidget(DataList1, 3);
    for (QWidget *w : {static_cast<QWidget *>(DataList7), static_cast<QWidget *>(DataList2),
                       static_cast<QWidget *>(DataList1)})
        w->setFixedWidth(220);
    Text9->setFixedWidth(60);
    Text3->setFixedWidth(60);
    body->addLayout(left);

    // Middle: the entry row, the slip and the buttons.
    auto *middle = new QVBoxLayout;
    middle->addWidget(Label1);
    // The grid has eight columns, labels in the even ones and fields in the odd ones, and only the
    // odd ones stretch. Wider items cover several: Text8 takes columns 3 to 5, DataCombo5 takes 1
    // to 3, and the three add buttons share 6 and 7.
    auto *entry = new QGridLayout;
    entry->addWidget(Label4, 0, 0);
    entry->addWidget(Text1, 0, 1);
    entry->addWidget(Label5, 0, 2);
    entry->addWidget(Text8, 0, 3, 1, 3);
    entry->addWidget(Label6, 0, 6);
    entry->addWidget(Text7, 0, 7);
    entry->addWidget(Label7, 1, 0);
    entry->addWidget(Text4, 1, 1);
    entry->addWidget(Label9, 1, 2);
    entry->addWidget(Text5, 1, 3);
    entry->addWidget(Label14, 1, 4);
    entry->addWidget(Text6, 1, 5);
    auto *adds = new QHBoxLayout;
    adds->addWidget(Command11);
    adds->addWidget(Command1);
    adds->addWidget(Command3);
    adds->addStretch(1);
    entry->addLayout(adds, 1, 6, 1, 2);
    entry->addWidget(Label15, 2, 0);
    entry->addWidget(DataCombo5, 2, 1, 1, 3);
    entry->addWidget(Label8, 2, 4);
    entry->addWidget(DataCombo1, 2, 5);
    entry->addWidget(Label25, 2, 6);
    entry->addWidget(Text10, 2, 7);
    entry->addWidget(Label16, 3, 0);
    entry->addWidget(Label17, 3, 1);
    entry->addWidget(Label21, 3, 2);
    entry->addWidget(Label20, 3, 3);
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(3, 2);
    entry->setColumnStretch(5, 1);
    entry->setColumnStretch(7, 1);
    middle->addLayout(entry);
    middle->addWidget(DataGrid1, 1);

    auto *figures = new QHBoxLayout;
    figures->addWidget(Label19);
    figures->addWidget(Text2);
    figures->addWidget(Label18);
    figures->addSpacing(24);
    figures->addWidget(Label30);
    figures->addWidget(Text11);
    figures->addSpacing(24);
    figures->addWidget(Label31);
    figures->addWidget(Text12);
    figures->addStretch(1);
    Text2->setFixedWidth(120);
    Text11->setFixedWidth(90);
    Text12->setFixedWidth(90);
    middle->addLayout(figures);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command12, Command9, Command8, Command6, Command7, Command15, Command4, Command5})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    middle->addLayout(buttons);
    // Only the middle column has a stretch factor; the lists at both sides have fixed widths, so a
    // wider window gives its room to the entry row and the grid.
    body->addLayout(middle, 1);

    // Right: the picture, units, keywords and the ways out.
    auto *right = new QVBoxLayout;
    right->addWidget(Image5);
    right->addWidget(Label12);
    right->addWidget(DataList5, 1);
    right->addWidget(Label11);
    right->addWidget(DataList6, 1);
    right->addWidget(Label23, 0, Qt::AlignLeft);
    auto *ways = new QGridLayout;
    ways->addWidget(Picture3, 0, 0);
    ways->addWidget(Label26, 0, 1);
    ways->addWidget(Picture2, 1, 0);
    ways->addWidget(Label27, 1, 1);
    ways->setColumnStretch(2, 1);
    right->addLayout(ways);
    DataList5->setFixedWidth(180);
    DataList6->setFixedWidth(180);
    body->addLayout(right);

    // Enter moves through the entry row in this order.
    QWidget *order[] = {Text8,    Text7,    Text4,      Text5, Text6,     DataCombo5, Text10,  Command11,
                        Command1, Command3, DataCombo1, Text1, Command12, Command9,   Command6};
    // Links each widget to the one before it, so the fifteen entries make fourteen links. An entry
    // added to the array joins the chain without a change here.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    resize(1180, 720);
}

// The key handlers take the key by reference, so they can change or swallow it before the box sees
// it. Quantity and price each have a Change handler because either one alters the amount.
void jinhuo::wire()
{
    connect(Command11, &QPushButton::clicked, this, &jinhuo::Command11_Click);
    connect(Command1, &QPushButton::clicked, this, &jinhuo::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &jinhuo::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &jinhuo::Command2_Click);
    connect(Command12, &QPushButton::clicked, this, &jinhuo::Command12_Click);
    connect(Command9, &QPushButton::clicked, this, &jinhuo::Command9_Click);
    Text8->KeyDown = [this](int &k, int shift) { Text8_KeyDown(k, shift); };
    Text4->Change = [this] { Text4_Change(); };
    Text5->Change = [this] { Text5_Change(); };
    Text4->KeyPress = [this](int &k) { Text4_KeyPress(k); };
    Text5->KeyPress = [this](int &k) { Text5_KeyPress(k); };
    Text10->KeyPress = [this](int &k) { Text10_KeyPress(k); };
    Text12->KeyPress = [this](int &k) { Text12_KeyPress(k); };
    attachEnterToTab(DataCombo5);
    DataGrid1->AfterColEdit = [this](qint64 id, const QString &field) { DataGrid1_AfterColEdit(id, field); };
}

// Puts the window in its starting state. Command12 is disabled until a purchase line is staged,
// and SlipOpen is left alone because its value outlives the window.
void jinhuo::Form_Load()
{
    PurchaseMode = 10;
    Label3->setText(variantText(Module1::TodayText));
    DataCombo1->setText(variantText(Module1::TodayText));
    Command6->setEnabled(true);
    Command7->setEnabled(false);
    Command15->setEnabled(false);
    Command8->setEnabled(false);
    DataList2->setEnabled(false);
    Command12->setEnabled(false);
    Label22->setText(Module1::NoticeLine);
    SearchMute = 0;

    Connection db;
    db.Open();
    // Staged lines are discarded before the lists are refreshed and the grid is filled, so that
    // these do not show lines about to go.
    discardStaging(db, StagingTables::Lines);
    // Adodc3 and Adodc4 are missing from this loop on purpose of order: showSlip refreshes the
    // first, and the second gets its record source set just below before its refresh.
    for (Adodc *list : {Adodc1, Adodc2, Adodc5, Adodc6, Adodc7, Adodc8})
        list->Refresh();
    showSlip();
    Adodc4->setRecordSource(lists::purchaseSuppliers());
    Adodc4->Refresh();
    // The window is the timer's context object, so the call is dropped if the window is destroyed
    // within the 300 milliseconds.
    QTimer::singleShot(300, this, [this] { testhooks::writeGeometry(this); });
    Text11->setText(PurchaseSlipNumber(db));
}

// Cancel is left as it came, so this handler does not hold the window open. An empty slip returns
// before a connection is made.
void jinhuo::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    // The slip goes with the window; lines that other windows staged beside it stay theirs.
    if (m_slip.isEmpty())
        return;
    Connection db;
    db.Open();
    m_slip.discard(db);
}

void jinhuo::Command2_Click()
{
    Unload();
}

// ---- staging

PurchaseEntry jinhuo::entryRow() const
{
    // The values go by position and must follow the fields of PurchaseEntry: code, name, unit,
    // quantity, price, amount, supplier, date, category prefix. They are the raw texts;
    // stageSlipLine reports an empty field or a wrong number.
    return {Text1->text(), Text8->text(),      Text7->text(),      Text4->text(), Text5->text(),
            Text6->text(), DataCombo5->Text(), DataCombo1->Text(), Text10->text()};
}

// The record source is taken from m_slip anew on each call, so call this after the slip's lines
// change. Clearing the flag tells commitSlip that the grid's current row is a slip line again.
void jinhuo::showSlip()
{
    m_gridShowsQuery = false;
    Adodc3->setRecordSource(m_slip.rows());
    Adodc3->Refresh();
}

void jinhuo::showSlipTotal(Connection &db)
{
    // One column is asked for, so its sum is the element at index 0. The figure comes from the
    // database and not from the cells on the grid.
    Text2->setText(moneyText(m_slip.sums(db, {QStringLiteral("jine")}).at(0)));
}

// Switched on once a purchase or return line is staged and off after booking, so the booked lines
// left on the grid cannot be changed there.
void jinhuo::setGridEditable(bool editable)
{
    DataGrid1->setAllowAddNew(editable);
    DataGrid1->setAllowDelete(editable);
    DataGrid1->setAllowUpdate(editable);
}

// The supplier and the date are kept; callers that want the supplier gone clear it themselves.
// Text6 comes last because the Change handlers of Text4 and Text5 write the amount into it.
void jinhuo::clearEntryRow()
{
    Text1->clear();
    Text10->clear();
    Text8->clear();
    Text7->clear();
    Text4->clear();
    Text5->clear();
    Text6->clear();
}

// The outcome is examined twice. Refusals over the typed values return first and leave the grid as
// it was; the others come after showSlip, because by then the slip itself may have changed. On any
// refusal the callers keep the entry row, so the user can correct it and press again.
bool jinhuo::stageEntry(SlipLine kind)
{
    Connection db;
    db.Open();
    // The last argument is true when no slip is open, which makes this line the first of a new
    // slip in place of the one last booked.
    const StagingOutcome out = stageSlipLine(db, kind, entryRow(), m_slip, SlipOpen == 0);
    switch (out.result) {
    case StagingOutcome::EmptyField:
        // The supplier is named among the required fields for a purchase line only.
        criticalNotice(kind == SlipLine::Purchase
                           ? QStringLiteral("商品名称规格、单位、数量、单价、金额、供货商单位 不能空白！、")
                           : QStringLiteral("商品名称规格、单位、数量、单价、金额不能空白！"));
        return false;
    case StagingOutcome::NotANumber:
        criticalNotice(QStringLiteral("不能输入字符，只能输入数字。"));
        return false;
    case StagingOutcome::NoCategory:
        MsgBox(QStringLiteral("请选择一、二级商品归类。"));
        return false;
    default:
        break;
    }
    // An order line leaves the grid's editing as it was.
    if (kind != SlipLine::Order)
        setGridEditable(true);
    // A refused first line of a new slip has already taken the last slip off the grid.
    showSlip();
    switch (out.result) {
    case StagingOutcome::CodesUsedUp: {
        // All three texts go into one arg call, so they are filled in a single pass. With the
        // prefix 0102 the message names the codes 01020001 to 01029999 as used up.
        const QString prefix = Trim(Text10->text());
        MsgBox(QStringLiteral("商品归类 %1 下的商品编号 %1%2 至 %1%3 已用完，不能再新建商品！\n"
                              "请为新商品选择其他商品归类。")
                   .arg(prefix, QStringLiteral("0001"), QStringLiteral("9999")));
        return false;
    }
    case StagingOutcome::NotInCatalogue:
        MsgBox(QStringLiteral("库中没有此商品，请查正后再退货"));
        return false;
    case StagingOutcome::StockShort:
        MsgBox(QStringLiteral("      库存数量不够退货！     "));
        return false;
    case StagingOutcome::TooLarge:
        criticalNotice(out.refusal);
        return false;
    default:
        break;
    }
    // Reached only when the line was staged, so after a refusal Text2 keeps its earlier figure.
    showSlipTotal(db);
    return true;
}

// The mode is set before staging, so it is 0 even when the line is refused. SlipOpen and Command12
// change only after success, which keeps a slip without staged lines from being confirmed.
void jinhuo::Command11_Click()
{
    SearchMute = 0;
    PurchaseMode = 0;
    const QString supplier = DataCombo5->Text();
    if (!stageEntry(SlipLine::Purchase))
        return;
    clearEntryRow();
    Label17->clear();
    Label20->clear();
    SlipOpen = 1;
    Command12->setEnabled(true);
    Text8->setFocus();
    Text10->clear();
    // The next line of the slip starts with the same supplier.
    DataCombo5->setText(supplier);
}

// Works like Command11_Click for return lines, but enables the return commit and empties the
// supplier box instead of carrying it to the next line.
void jinhuo::Command1_Click()
{
    PurchaseMode = 0;
    if (!stageEntry(SlipLine::Return))
        return;
    clearEntryRow();
    DataCombo5->setText(QString());
    Label17->clear();
    Label20->clear();
    SlipOpen = 1;
    Command9->setEnabled(true);
    Text8->setFocus();
    Text10->clear();
}

// An order line enables neither commit button and leaves SlipOpen as it was; mode 8 marks the
// order for the later buttons.
void jinhuo::Command3_Click()
{
    PurchaseMode = 8;
    if (!stageEntry(SlipLine::Order))
        return;
    clearEntryRow();
    DataCombo5->setText(QString());
    Label17->clear();
    Label20->clear();
}

// LineAmount takes the price first and the quantity second. Its result replaces an amount typed
// into Text6 by hand, so such an amount must be entered after quantity and price.
void jinhuo::Text4_Change()
{
    Text6->setText(LineAmount(Text5->text(), Text4->text()));
}

void jinhuo::Text5_Change()
{
    Text6->setText(LineAmount(Text5->text(), Text4->text()));
}

void jinhuo::Text4_KeyPress(int &KeyAscii)
{
    // EnterToTab has to see the key first: Enter is not among the characters given to ValiText,
    // whose result then replaces the key.
    EnterToTab(KeyAscii, Text4);
    KeyAscii = ValiText(KeyAscii, QStringLiteral("0123456789."), true);
}

void jinhuo::Text5_KeyPress(int &KeyAscii)
{
    EnterToTab(KeyAscii, Text5);
    KeyAscii = ValiText(KeyAscii, QStringLiteral("0123456789."), true);
}

void jinhuo::Text10_KeyPress(int &KeyAscii)
{
    // No decimal point is allowed here, unlike in quantity and price, because the box holds a
    // category code made of digits.
    KeyAscii = ValiText(KeyAscii, QStringLiteral("0123456789"), true);
}

void jinhuo::Text12_KeyPress(int &KeyAscii)
{
    // Command8 is passed as well, tying Enter in the slip number box to the query button.
    EnterToTab(KeyAscii, Text12, Command8);
    KeyAscii = ValiText(KeyAscii, QStringLiteral("0123456789"), true);
}

// Runs after an edit in any column and recomputes the whole line, so the column name is not
// needed. The check on the ids keeps a line that is edited repeatedly from being added to the slip
// twice.
void jinhuo::DataGrid1_AfterColEdit(qint64 id, const QString &field)
{
    Q_UNUSED(field);
    // A line typed into the grid's new row belongs to the slip like a staged one.
    if (!m_slip.ids().contains(id))
        m_slip.add(id);
    // The first argument says whether this is return entry. The quantity is written back along
    // with the amount, because editedSlipLine hands back both.
    const EditedSlipLine line = editedSlipLine(Label1->text() == kReturnEntryTitle,
                                               DataGrid1->Columns(QStringLiteral("shuliang")).Text(),
                                               DataGrid1->Columns(QStringLiteral("danjia")).Text());
    DataGrid1->Columns(QStringLiteral("shuliang")).setText(line.quantity);
    DataGrid1->Columns(QStringLiteral("jine")).setText(line.amount);
    // The old total no longer fits the edited line. It stays blank until showSlipTotal runs again,
    // after the next staged line or the booking.
    Text2->clear();
}

// ---- booking

void jinhuo::Command12_Click()
{
    commitSlip(SlipKind::Purchase);
}

void jinhuo::Command9_Click()
{
    commitSlip(SlipKind::Return);
}

void jinhuo::Text8_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode != vbKeyF10)
        return;
    // Only a commit the user could press: after a switch to return entry the hidden purchase
    // button may still be enabled, and must not book return lines as a purchase.
    const auto pressable = [](const QPushButton *b) { return !b->isHidden() && b->isEnabled(); };
    // A successful booking sets SlipOpen to 0, so the second test then fails and one F10 books one
    // slip at most. The button test uses isHidden, which reports explicit hiding and not whether
    // the window is on screen.
    if (SlipOpen == 1 && pressable(Command12))
        Command12_Click();
    if (SlipOpen == 1 && pressable(Command9))
        Command9_Click();
}

// Every return before the booking leaves SlipOpen, the buttons and m_slip untouched, so the user
// can put the matter right and confirm again. SlipOpen at 0 stops a slip that is already booked
// from being booked a second time.
void jinhuo::commitSlip(SlipKind kind)
{
    if (!ManagerCheck())
        return;
    if (SlipOpen == 0) {
        MsgBox(QStringLiteral("    此单已经录入!    "));
        return;
    }
    // An edit still open in the grid is part of the slip.
    DataGrid1->EndEdit();
    PurchaseCommit commit;
    commit.kind = kind;
    commit.number = Text11->text();
    commit.operatorName = variantText(Module1::CurrentUserName);
    // Read after EndEdit, since closing the edit can run DataGrid1_AfterColEdit, which adds a line
    // typed into the new row to the slip.
    commit.slipIds = m_slip.ids();
    // A query's rows are ledger lines: none of them is a line of the slip.
    commit.currentRow = m_gridShowsQuery || DataGrid1->Row() < 0
                            ? 0
                            : DataGrid1->Columns(QStringLiteral("id")).Text().toLongLong();

    Connection db;
    db.Open();
    PurchaseCommitOutcome out;
    try {
        // An error here is reported as not booked and the slip stays open. Errors after this point
        // belong to afterCommit, which must say the opposite.
        out = commitPurchaseSlip(db, commit);
    } catch (const DataError &e) {
        MsgBox(e.text() + QStringLiteral("\n此单没有入账，可以再按一次确认。"), vbCritical);
        return;
    }
    if (out.result == PurchaseCommitOutcome::NoLines) {
        MsgBox(QStringLiteral("没有数据！"));
        return;
    }
    if (out.result == PurchaseCommitOutcome::Refused) {
        MsgBox(out.refusal);
        return;
    }
    // Booked: the window's state follows at once, whatever the refreshes below meet.
    SlipOpen = 0;
    // Kept apart from Text11, which afterCommit moves on to the next slip's number while the
    // booked lines are still on the grid.
    m_bookedNumber = out.number;
    (kind == SlipKind::Purchase ? Command12 : Command9)->setEnabled(false);
    setGridEditable(false);
    afterCommit(kind, out.number);
}

// Only redraws; the booking is already done. All database work sits in one try block, so a failure
// at any step is reported together with the booked number and the user does not enter the slip
// again.
void jinhuo::afterCommit(SlipKind kind, const QString &number)
{
    const bool purchase = kind == SlipKind::Purchase;
    try {
        Connection db;
        db.Open();
        // Computed afresh because an edit in the grid blanks the total.
        showSlipTotal(db);
        // The product list shows the names on the slip.
        Adodc1->setRecordSource(m_slip.rows());
        Adodc1->Refresh();
        showSlip();
        Adodc5->setRecordSource(lists::catalogueUnits());
        Adodc5->Refresh();
        Adodc4->setRecordSource(lists::supplierShortNames());
        Adodc4->Refresh();
        // Unlike clearEntryRow, this leaves the category prefix in Text10.
        Text1->clear();
        Text8->clear();
        Text7->clear();
        Text4->clear();
        Text5->clear();
        Text6->clear();
        DataCombo5->setText(QString());
        Label17->clear();
        Label20->clear();
        MsgBox((purchase ? QStringLiteral("   入库操作完成。 进货单号是：")
                         : QStringLiteral("   退货操作完成。 退货单号是：")) +
               number + QStringLiteral("   "));
        // Fetched after the message is closed, so the booked number stays in Text11 while the user
        // reads it. If an earlier step fails, the box keeps the booked number.
        Text11->setText(PurchaseSlipNumber(db));
    } catch (const DataError &e) {
        MsgBox(QStringLiteral("%1单 %2 已经入账，但窗口没能刷新：\n%3")
                   .arg(purchase ? QStringLiteral("进货") : QStringLiteral("退货"), number, e.text()),
               vbCritical);
        return;
    }
    Command6->setFocus();
}

// Called by m_stagingWatch. With no lines of its own the window has nothing to update and returns
// without a connection.
void jinhuo::slipDiscarded()
{
    if (m_slip.isEmpty())
        return;
    // A query's rows stay; the slip is shown again once a line is staged.
    if (m_gridShowsQuery) {
        Connection db;
        db.Open();
        // Called for its effect on m_slip, which lets go of the discarded lines; the returned list
        // is not needed because the grid is not redrawn.
        m_slip.still(db);
        return;
    }
    Connection db;
    db.Open();
    // The count is taken first because still may shorten the list of ids. With three lines known
    // and two left, the grid and total are read again; with all three left, nothing is redrawn.
    const qsizetype known = m_slip.ids().size();
    if (m_slip.still(db).size() == known)
        return;
    showSlip();
    showSlipTotal(db);
}

} // namespace jxc
