/*
 * Builds the main window for entering a document and prepares it for the first one. The
 * constructor creates the controls and menus, arranges them and connects them; Form_Load then
 * fills the window from the database, with the header row read early because the document number
 * needs its prefix. Letterhead, title, date and footer lines are put into Module1, outside the
 * window. The title options write Module1::DocumentTitle, and selectTitleOption goes the other way
 * and checks the option for a stored title. Closing the window or choosing the exit item ends the
 * program.
 */
#include "app/dayin1.h"

#include "app/dayin1lineentry.h"
#include "app/login.h"
#include "common/documentnumber.h"
#include "common/lineentrypanel.h"
#include "common/liststatements.h"
#include "common/module1.h"
#include "common/noticelines.h"
#include "common/printsettings.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/process.h"
#include "platform/testhooks.h"
#include "platform/textmetrics.h"
#include "seeder/headerseeder.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace jxc {

namespace {

// How long the main window waits for the companion program to write the header row.
constexpr int kCompanionWaitMsecs = 5000;

} // namespace

// The order of the calls matters. buildMenus connects the title options and Text25, so
// buildControls has to come first; layOut places both the controls and the menu bar; and
// attachLineEntry is given m_entry.controls, which buildControls fills.
dayin1::dayin1()
{
    named(this, "dayin1");
    setWindowTitle(QStringLiteral("jxcdesk V3.51 "));
    buildControls();
    buildMenus();
    layOut();
    wireDocument();
    wireMenus();
    LineEntry = attachLineEntry(*this, m_entry.controls);
}

void dayin1::buildControls()
{
    // The grid shows this window's own staged lines only: none yet.
    Adodc1 = namedDataControl(this, "Adodc1", m_staged.rows());
    Adodc2 = namedDataControl(this, "Adodc2", lists::customers());
    Adodc5 = namedDataControl(this, "Adodc5", lists::numbers());
    Adodc6 = namedDataControl(this, "Adodc6", lists::shippers());
    Adodc8 = namedDataControl(this, "Adodc8", lists::staff());

    Label3 = namedLabel(this, "Label3", QStringLiteral("jxcdesk"));
    Label2 = namedLabel(this, "Label2", QString());
    Label2->hide();

    // The combos are bound to a data control and to the name of the column they list, so the data
    // controls above have to exist by now.
    DataCombo1 = namedCombo(this, "DataCombo1", Adodc2, QStringLiteral("kehu"));
    DataCombo4 = namedCombo(this, "DataCombo4", Adodc6, QStringLiteral("fahuoren"));
    DataCombo6 = namedCombo(this, "DataCombo6", Adodc8, QStringLiteral("yuangong1"));

    Text9 = namedBox(this, "Text9");
    Text9->setReadOnly(true); // it shows the next number; the payment books one of its own choosing
    Text8 = namedBox(this, "Text8");
    Command7 = namedIconButton(this, "Command7", QStyle::SP_FileDialogContentsView, QString());
    Command7->setToolTip(QStringLiteral("查找客户名单"));
    Command9 = namedIconButton(this, "Command9", QStyle::SP_FileDialogDetailedView, QString());
    Command9->setToolTip(QStringLiteral("添加客户备注信息"));

    Option1 = named(new QRadioButton(QStringLiteral("销售单"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("收  据"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("送货单"), this), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("出货单"), this), "Option4");
    Option5 = named(new QRadioButton(this), "Option5");
    Option5->setToolTip(QStringLiteral("先填写自定义名称后再点击此圈"));
    // The five options share one parent, so Qt lets just one of them be checked. Checking it in
    // code does not emit clicked, so this sets the button but not Module1::DocumentTitle.
    Option1->setChecked(true);
    Text25 = namedBox(this, "Text25");
    Text25->setText(QStringLiteral("自 定 义"));
    Text25->setToolTip(QStringLiteral("填写自定义名称后再点击左圈"));

    // The entry fields come from a shared panel, which this window sets up with its own product
    // list and price caption. layOut and the constructor use m_entry again, so it must be filled
    // before either goes on.
    m_entry = makeLineEntryPanel(this, {.products = lists::catalogue(),
                                        .priceCaption = QStringLiteral("销售单价"),
                                        .quickFindName = "Label31",
                                        .picture = true});
    takeLineEntryPanel(*this, m_entry);
    Label31 = m_entry.quickFind;
    // The panel has a picture to hand over because it was asked for one in the options above.
    Image5 = m_entry.controls.picture;
    Image2 = namedLabel(this, "Image2", QString());
    Image2->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(24, 24));
    Image2->setCursor(Qt::PointingHandCursor);

    (new Label(QStringLiteral("商品首号"), this))->hide(); // the caption of Text19, hidden with it
    Label7 = namedLabel(this, "Label7", QStringLiteral("数量"));
    Label35 = namedLabel(this, "Label35", QString());
    Text20 = named(new QTextEdit(this), "Text20");
    Text20->setPlainText(QStringLiteral(" \r\n"));
    Text20->setReadOnly(true);
    Text20->hide();
    Text21 = named(new QTextEdit(this), "Text21");
    Text21->setReadOnly(true);
    Text21->setStyleSheet(QStringLiteral("background: #ccffcc"));
    Text21->hide();

    Label13 = namedLabel(this, "Label13", QStringLiteral("对单笔商品打折"));
    Label13->setToolTip(QStringLiteral("对单个商品单价进行打折"));
    Label13->setCursor(Qt::PointingHandCursor);
    // The frame is the parent of the discount label and both boxes, so hiding or showing Frame2
    // takes all three with it.
    Frame2 = named(new QGroupBox(QStringLiteral("Frame2"), this), "Frame2");
    Label10 = namedLabel(Frame2, "Label10", QStringLiteral("原价："));
    Text11 = namedBox(Frame2, "Text11");
    Text12 = namedBox(Frame2, "Text12");
    Text12->setText(QStringLiteral("10"));
    Frame2->hide();
    Label19 = namedLabel(this, "Label19", QStringLiteral("批"));
    Label19->setToolTip(QStringLiteral("显示批发价开关"));
    Label19->setCursor(Qt::PointingHandCursor);
    Label36 = namedLabel(this, "Label36", QStringLiteral("发价："));
    Label36->setToolTip(QStringLiteral("双击可进入批发价、销售价修改"));
    Label36->hide();
    Text22 = namedBox(this, "Text22");
    Text22->hide();

    Text23 = namedBox(this, "Text23");
    Text13 = namedBox(this, "Text13");
    Text14 = namedBox(this, "Text14");
    Text24 = namedBox(this, "Text24");
    Text7 = namedBox(this, "Text7");
    // These boxes stay out of the layout and serve as stores for values rather than as input
    // fields; Text23, for one, is the source of the cost in a DocumentLine.
    for (TextBox *hidden : {Text23, Text13, Text14, Text24, Text7})
        hidden->hide();

    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    static constexpr GridColumnSpec kShown[] = {{u"bianma", u"商品编号", 1500},
                                                {u"pinming", u"品名规格", 3600},
                                                {u"danwei", u"单位", 800},
                                                {u"shuliang", u"数量", 1100, nullptr, kWidestGridQuantity},
                                                {u"danjia", u"单价", 1200, nullptr, kWidestGridAmount},
                                                {u"jine", u"金额", 1300, nullptr, kWidestGridAmount},
                                                {u"beizhu", u"备注", 2200}};
    // The second list names the columns of the staged rows that get no caption or width here.
    // Among them is beiyong1, the column in which stageLine stores the line's profit.
    DataGrid1->setColumns(
        kShown, {u"bianhao", u"kehu", u"shijian", u"fahuoren", u"beiyong1", u"dingdan", u"beiyong4"});

    Label17 = namedLabel(this, "Label17", QStringLiteral("合计："));
    Label17->setToolTip(QStringLiteral("当前单据合计"));
    Text2 = namedBox(this, "Text2");
    Text2->setReadOnly(true);
    Label22 = namedLabel(this, "Label22", QStringLiteral("对合计进行优惠"));
    Label22->setToolTip(QStringLiteral("对合计金额进行优惠"));
    Label22->setCursor(Qt::PointingHandCursor);
    Frame3 = named(new QGroupBox(this), "Frame3");
    Text15 = namedBox(Frame3, "Text15");
    Text15->setText(QStringLiteral("0"));
    Frame3->hide();
    Label25 = namedLabel(this, "Label25", QStringLiteral("收钱"));
    Label25->setToolTip(QStringLiteral("应收货款,如实收不足货款将自动归入欠款项"));
    Text16 = namedBox(this, "Text16");
    Label27 = namedLabel(this, "Label27", QStringLiteral("找钱"));
    Label27->setToolTip(QStringLiteral("在收\"收钱\"栏输入收到客户的实际票额,会自动算出找零."));
    Text17 = namedBox(this, "Text17");
    Text17->setText(QStringLiteral("0"));
    Label18 = namedLabel(this, "Label18", QStringLiteral("收款："));
    Text3 = namedBox(this, "Text3");
    Text3->setText(QStringLiteral("0"));
    // Both are still added to the cash row in layOut. A box layout leaves out hidden widgets, so
    // they take no room there until they are shown.
    Label18->hide();
    Text3->hide();
    Label20 = namedLabel(this, "Label20", QStringLiteral("欠款："));
    Label20->setToolTip(QStringLiteral("欠款明细在\"客户帐单\"查到"));
    Text10 = namedBox(this, "Text10");
    Text10->setReadOnly(true);

    Command8 = namedButton(this, "Command8", QStringLiteral("收款确认"), EnterPresses::Never);
    Command10 = namedButton(this, "Command10", QStringLiteral("&P"), EnterPresses::Never);
    command6 = namedButton(this, "command6", QStringLiteral("取消开单"), EnterPresses::Never);
    Command5 = namedButton(this, "Command5", QStringLiteral("删除确认"), EnterPresses::Never);
    Command5->hide();
    Command11 = namedButton(this, "Command11", QStringLiteral("打印小票"), EnterPresses::Never);
    Command2 = namedButton(this, "Command2", QStringLiteral("打印"), EnterPresses::Never);

    Label24 = namedLabel(this, "Label24", QStringLiteral("进货管理"));
    Label26 = namedLabel(this, "Label26", QStringLiteral("库存管理"));
    for (Label *opener : {Label24, Label26})
        opener->setCursor(Qt::PointingHandCursor);
    Picture1 = namedLabel(this, "Picture1", QString());
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    Picture3 = namedLabel(this, "Picture3", QString());
    Picture3->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));

    Lab单位名称 = namedLabel(this, "Lab单位名称", QString());
    Lab地址 = namedLabel(this, "Lab地址", QString());
    Lab电话 = namedLabel(this, "Lab电话", QString());
    Lab表格类型 = namedLabel(this, "Lab表格类型", QStringLiteral("Lab表格类型"));
    // The labels are never placed in a layout. Form_Load gives them the letterhead texts and
    // fonts, and labelWidth reads those back, which works for a hidden label too.
    for (Label *ruler : {Lab单位名称, Lab地址, Lab电话, Lab表格类型})
        ruler->hide();
}

// Creates the menu bar, then connects the exit item and the title options. The menus themselves
// are local variables, while the items are members, so that other methods can connect or change
// them.
void dayin1::buildMenus()
{
    menuBar = new QMenuBar(this);

    // Take care with two similar names: bangzh is the tools menu, while bangzu further down is the
    // help menu.
    QMenu *bangzh = namedMenu(menuBar, "bangzh", QStringLiteral("工具"));
    bf = namedItem(bangzh, "bf", QStringLiteral("数据备份"));
    hf = namedItem(bangzh, "hf", QStringLiteral("数据恢复"));
    biaoge = namedItem(bangzh, "biaoge", QStringLiteral("打印表格设置"));
    shuo = namedItem(bangzh, "shuo", QStringLiteral("修改公司名与说明"));

    QMenu *chxun1 = namedMenu(menuBar, "chxun1", QStringLiteral("查询"));
    bianhao = namedItem(chxun1, "bianhao", QStringLiteral("按单据单号查询"));
    QMenu *huizong = namedMenu(chxun1, "huizong", QStringLiteral("销售汇总查询"));
    anri = namedItem(huizong, "anri", QStringLiteral("按日汇总查询"));
    anyue = namedItem(huizong, "anyue", QStringLiteral("按月汇总查询"));
    annian = namedItem(huizong, "annian", QStringLiteral("按年汇总查询"));
    QMenu *shping = namedMenu(chxun1, "shping", QStringLiteral("按商品名称查询"));
    spanri = namedItem(shping, "spanri", QStringLiteral("按日查询"));
    spanyue = namedItem(shping, "spanyue", QStringLiteral("按月查询"));
    spannian = namedItem(shping, "spannian", QStringLiteral("按年查询"));
    QMenu *kehu = namedMenu(chxun1, "kehu", QStringLiteral("按客户名称查询"));
    khanri = namedItem(kehu, "khanri", QStringLiteral("按日查询"));
    khanyue = namedItem(kehu, "khanyue", QStringLiteral("按月查询"));
    khannian = namedItem(kehu, "khannian", QStringLiteral("按年查询"));
    danjuhao = namedItem(kehu, "danjuhao", QStringLiteral("按单据单号查询"));
    QMenu *fahuoren = namedMenu(chxun1, "fahuoren", QStringLiteral("按发货人查询"));
    fhranri = namedItem(fahuoren, "fhranri", QStringLiteral("按日查询"));
    fhranyue = namedItem(fahuoren, "fhranyue", QStringLiteral("按月查询"));
    fhrannian = namedItem(fahuoren, "fhrannian", QStringLiteral("年查询"));
    QMenu *shou = namedMenu(chxun1, "shou", QStringLiteral("按收款人查询"));
    skranri = namedItem(shou, "skranri", QStringLiteral("日查询"));
    skranye = namedItem(shou, "skranye", QStringLiteral("月查询"));
    skrannian = namedItem(shou, "skrannian", QStringLiteral("年查询"));

    QMenu *kehuzhang = namedMenu(menuBar, "kehuzhang", QStringLiteral("客户帐单"));
    qiankuanbiao = namedItem(kehuzhang, "qiankuanbiao", QStringLiteral("欠款客户列表"));
    kehuzhangdan0 = namedItem(kehuzhang, "kehuzhangdan0", QStringLiteral("客户欠款明细"));

    // These items sit directly on the menu bar without a menu of their own, so a single click
    // triggers them.
    buda = namedItem(menuBar, "buda", QStringLiteral("重打单据"));
    baojia = namedItem(menuBar, "baojia", QStringLiteral("打印报价单"));
    tui = namedItem(menuBar, "tui", QStringLiteral("销售退货"));

    QMenu *changyongbiaoge = namedMenu(menuBar, "changyongbiaoge", QStringLiteral("常用表格"));
    xinjian = namedItem(changyongbiaoge, "xinjian", QStringLiteral("公司信笺"));
    xiaoshou = namedItem(changyongbiaoge, "xiaoshou", QStringLiteral("各种空白单据"));
    bangong = namedItem(changyongbiaoge, "bangong", QStringLiteral("办公用品申领单"));

    dianhuab = namedItem(menuBar, "dianhuab", QStringLiteral("电话本"));
    bianjia = namedItem(menuBar, "bianjia", QStringLiteral("便笺"));
    jisuanqi = namedItem(menuBar, "jisuanqi", QStringLiteral("计算器"));
    QMenu *bangzu = namedMenu(menuBar, "bangzu", QStringLiteral("帮助"));
    bang = namedItem(bangzu, "bang", QStringLiteral("帮助"));
    tuichu_0 = namedItem(menuBar, "tuichu_0", QStringLiteral("退出"));

    connect(tuichu_0, &QAction::triggered, this, &dayin1::tuichu_0_Click);
    // clicked is emitted when the user picks an option, not when code calls setChecked. Code that
    // checks an option therefore has to call the matching handler as well, as Text25_Click and
    // selectTitleOption do.
    connect(Option1, &QRadioButton::clicked, this, &dayin1::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &dayin1::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &dayin1::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &dayin1::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &dayin1::Option5_Click);
    // The pressed button is passed in but ignored, so a press with any mouse button empties the
    // custom title and returns to the first option.
    Text25->MouseDown = [this](int) { Text25_Click(); };
}

void dayin1::layOut()
{
    auto *root = new QVBoxLayout(this);
    root->setMenuBar(menuBar);
    root->setContentsMargins(10, 6, 10, 10);
    root->setSpacing(8);

    setCaptionFont(Label3, 16);
    Label3->setAlignment(Qt::AlignCenter);
    root->addWidget(Label3);

    // Document head: who, which number, which date, which title.
    auto *head = new QHBoxLayout;
    head->addWidget(new Label(QStringLiteral("客  户："), this));
    head->addWidget(DataCombo1, 3);
    head->addWidget(Command7);
    head->addWidget(Command9);
    head->addSpacing(12);
    head->addWidget(new Label(QStringLiteral("经手人:"), this));
    head->addWidget(DataCombo4, 2);
    head->addWidget(new Label(QStringLiteral("业绩归属"), this));
    head->addWidget(DataCombo6, 2);
    head->addSpacing(12);
    head->addWidget(new Label(QStringLiteral("单  号："), this));
    head->addWidget(Text9, 2);
    head->addWidget(new Label(QStringLiteral("日  期："), this));
    head->addWidget(Text8, 2);
    root->addLayout(head);

    auto *titles = new QHBoxLayout;
    for (QRadioButton *o : {Option1, Option2, Option3, Option4, Option5})
        titles->addWidget(o);
    titles->addWidget(Text25);
    titles->addStretch(1);
    titles->addWidget(Label24);
    titles->addWidget(Picture1);
    titles->addSpacing(12);
    titles->addWidget(Label26);
    titles->addWidget(Picture3);
    root->addLayout(titles);

    // The four lists side by side, the picture at their right.
    root->addLayout(layOutLineEntryLists(this, m_entry, Image2), 2);

    // The entry row: one line of the document.
    LineEntryHeads heads;
    heads.quantity = Label7; // its click hides the low-stock note
    root->addLayout(layOutLineEntryRow(this, m_entry, heads));

    auto *notes = new QHBoxLayout;
    notes->addWidget(new Label(QStringLiteral("当前库存："), this));
    notes->addWidget(Label35);
    notes->addSpacing(16);
    notes->addWidget(Label13);
    // Giving Frame2 to the constructor makes this the frame's own layout. The row then receives
    // the frame as one widget, so the discount fields appear and vanish together.
    auto *discount = new QHBoxLayout(Frame2);
    discount->setContentsMargins(6, 2, 6, 2);
    discount->addWidget(Label10);
    discount->addWidget(Text11);
    discount->addWidget(Text12);
    notes->addWidget(Frame2);
    notes->addSpacing(16);
    notes->addWidget(Label19);
    notes->addWidget(Label36);
    notes->addWidget(Text22);
    notes->addStretch(1);
    root->addLayout(notes);

    // The staged lines, with the last-purchase box and the low-stock note beside them.
    auto *middle = new QHBoxLayout;
    middle->addWidget(DataGrid1, 4);
    // Both boxes in this column start hidden, and hidden widgets take no space, so the grid has
    // the full width until one of them is shown.
    auto *side = new QVBoxLayout;
    Text20->setFixedWidth(230);
    Text21->setFixedSize(230, 80);
    side->addWidget(Text20, 1);
    side->addWidget(Text21);
    side->addStretch(0);
    middle->addLayout(side);
    root->addLayout(middle, 3);

    // The cash block and the buttons.
    auto *cash = new QHBoxLayout;
    cash->addWidget(Label17);
    setCaptionFont(Text2, 14);
    cash->addWidget(Text2, 2);
    cash->addWidget(Label22);
    // Works like the discount frame above: the layout belongs to Frame3, and Text15 is visible
    // only while the frame is.
    auto *discountTotal = new QHBoxLayout(Frame3);
    discountTotal->setContentsMargins(4, 0, 4, 0);
    discountTotal->addWidget(Text15);
    cash->addWidget(Frame3);
    cash->addWidget(Label25);
    Text16->setFont(Text2->font());
    cash->addWidget(Text16, 2);
    cash->addWidget(Label27);
    cash->addWidget(Text17, 1);
    cash->addWidget(Label18);
    cash->addWidget(Text3);
    cash->addWidget(Label20);
    cash->addWidget(Text10, 1);
    root->addLayout(cash);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {Command8, Command5, Command10, command6, Command11, Command2})
        buttons->addWidget(b);
    root->addLayout(buttons);

    // The tab order is built from front to back, since each call puts its second widget behind its
    // first. The entry row is hooked in after DataCombo4, and the chain goes on from Command1 to
    // the cash box and then to the payment button. A new field has to be inserted at its place in
    // this sequence.
    setTabOrder(DataCombo1, DataCombo4);
    orderLineEntryTabs(m_entry, DataCombo4);
    setTabOrder(Command1, Text16);
    setTabOrder(Text16, Command8);
    resize(1180, 760);
}

// Passes on just the text and the point size, so the label's family and weight play no part in the
// result. The font must be set in points, because Qt reports a point size of -1 for a font set in
// pixels.
double dayin1::labelWidth(const Label *label)
{
    return measureTextWidth(label->text(), label->font().pointSizeF());
}

// Prepares the window in an order that later steps rely on: header row, letterhead widths, print
// settings, clearing of old staged lines, lists, and then the document number. One connection
// serves all the database steps. A missing header row or notice row is no error; the values that
// stand at that point are kept.
void dayin1::Form_Load()
{
    // The header row is read once the companion program has written it.
    const QString companionFailure = waitForCompanion(kCompanionWaitMsecs);
    // The failure is reported but does not stop the start: loading goes on, and the header row is
    // still looked for below.
    if (!companionFailure.isEmpty())
        MsgBox(QStringLiteral("附件程序 hxy 没有写入信头和单号前缀：%1\n"
                              "没有信头时，单据的信头印作“123456789”，单号没有前缀。")
                   .arg(companionFailure),
               vbExclamation, QStringLiteral("提示"));
    Connection db;
    db.Open();
    if (const auto header = readHeaderRow(db)) {
        // Runs when a row was found; otherwise the header lines and the prefix in Module1 keep the
        // values they had.
        Module1::HeaderLine1 = header->line1;
        Module1::HeaderLine2 = header->line2;
        Module1::HeaderLine3 = header->line3;
        Module1::DocumentNumberPrefix = header->prefix;
    }
    // The receipt's two extra lines stay blank; the quotation keeps its own title.
    Module1::HeaderLineExtra1 = QStringLiteral(" ");
    Module1::HeaderLineExtra2 = QStringLiteral(" ");
    Module1::QuoteTitle = QStringLiteral("报 价 单");
    // The letterhead is measured on screen at its printed sizes, so the prints can centre it.
    Lab单位名称->setText(Module1::HeaderLine1);
    // The address and the telephone line get the same size below, because they are compared with
    // each other for the subtitle width.
    Lab地址->setText(Module1::HeaderLine2);
    Lab电话->setText(Module1::HeaderLine3);
    setCaptionFont(Lab单位名称, 16, CaptionWeight::AsIs);
    setCaptionFont(Lab地址, 10, CaptionWeight::AsIs);
    setCaptionFont(Lab电话, 10, CaptionWeight::AsIs);
    setCaptionFont(Lab表格类型, 15, CaptionWeight::AsIs);
    // The width is stored as text, rounded to a whole number: 211.6 becomes "212". The text and
    // the font of the label must both be set before it is measured.
    Module1::TitleWidth = QString::number(qRound64(labelWidth(Lab单位名称)));
    const double w2 = labelWidth(Lab地址);
    const double w3 = labelWidth(Lab电话);
    // The wider of the two lines counts, so that one width covers both: 180.4 and 150.2 give
    // "180".
    Module1::SubtitleWidth = QString::number(qRound64(w2 > w3 ? w2 : w3));
    // A fresh document: nothing to pay or print yet, dated today.
    DataCombo6->setText(QStringLiteral("甘若林"));
    LineDiscountOpen = 0;
    // checkLine expects "0" as the total before the first line, and adds the new amount to it.
    LinesTotal = QStringLiteral("0");
    Text2->clear();
    Command11->setEnabled(false);
    Command2->setEnabled(false);
    Command8->setEnabled(false);
    // Year first, with two-digit month and day, so dates kept as text sort and compare in calendar
    // order.
    Module1::TodayText = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    Label2->setText(variantText(Module1::TodayText));
    Text8->setText(variantText(Module1::TodayText));
    DataList2->setEnabled(false);
    LastSaleOpen = 0;
    Text20->hide();
    Text23->clear();
    Text24->clear();
    // The print settings choose the customer offered first, the copies and the title.
    const PrintSettings print = takePrintSettings(db);
    // A setting that is not valid leaves the Module1 value alone, so the customer and the number
    // of copies fall back on what was there before.
    if (print.preferredCustomer.isValid())
        Module1::PreferredCustomer = print.preferredCustomer.toString();
    if (print.copies.isValid())
        Module1::PrintCopies = print.copies.toString();
    DataCombo1->setText(Module1::PreferredCustomer);
    // Has to follow the reading of the print settings, which choose the title. If the title
    // matches none of the four fixed ones, nothing changes, and the first option stays checked
    // from buildControls.
    selectTitleOption(Module1::DocumentTitle);
    DataCombo4->setText(variantText(Module1::CurrentUserName));
    // Lines that a window left staged before this start belong to no document now.
    discardStaging(db, StagingTables::LinesAndAnalysis);
    // Comes after the discard above, so the grid is not filled from rows that are about to go.
    refreshGrid();
    for (Adodc *a : {Adodc2, Adodc3, Adodc4, Adodc6, Adodc7, Adodc8, Adodc9, Adodc10, Adodc11})
        a->Refresh();
    Adodc5->Refresh();
    // The number is made from the prefix and the count of used numbers. The prefix must already
    // have been taken from the header row, or the box would show a number without it.
    Text9->setText(DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)));
    // The notice heads the window; the footer lines go on every document.
    if (const auto lines = readNoticeLines(db)) {
        // Without a notice row the window heading keeps the text given to Label3 in buildControls,
        // and the footer lines stay as they were.
        Module1::NoticeLine = lines->notice;
        Module1::FooterLine1 = lines->footer1;
        Module1::FooterLine2 = lines->footer2;
        Label3->setText(Module1::NoticeLine);
    }
    // A user with a grant of their own may open the rights-guarded windows (ManagerCheck).
    const QString grant = managerGrant(db, variantText(Module1::CurrentUserName));
    // An empty grant is not stored, so a user without one leaves Module1::ManagerGrant untouched.
    if (!grant.isEmpty())
        Module1::ManagerGrant = grant;
}

// Closing this window ends the whole program, just as the exit item does. Cancel is left as it
// came, so the handler never holds the window open.
void dayin1::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    End();
}

// The geometry is written 300 ms after the window is shown, which gives the layout time to settle.
// With this as the timer's context, Qt drops the call if the window is destroyed first.
void dayin1::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    QTimer::singleShot(300, this, [this] { testhooks::writeGeometry(this); });
}

void dayin1::tuichu_0_Click()
{
    End();
}

// The spaces between the characters belong to the title. selectTitleOption compares the whole
// string, so a change here or in the three handlers below must be made in its list too.
void dayin1::Option1_Click()
{
    Module1::DocumentTitle = QStringLiteral("销 售 单");
}
void dayin1::Option2_Click()
{
    Module1::DocumentTitle = QStringLiteral("收  据");
}
void dayin1::Option3_Click()
{
    Module1::DocumentTitle = QStringLiteral("送 货 单");
}
void dayin1::Option4_Click()
{
    Module1::DocumentTitle = QStringLiteral("出 货 单");
}
// Takes the custom title as it reads at the moment of the click. Text typed afterwards does not
// reach Module1::DocumentTitle until the option is clicked again.
void dayin1::Option5_Click()
{
    Module1::DocumentTitle = Text25->text();
}

// Starts a new custom title: the old text is removed, and the document goes back to the first
// title until the user has typed one and clicked Option5.
void dayin1::Text25_Click()
{
    Text25->clear();
    Option5->setChecked(false);
    // This is what releases Option5, because Qt does not let the checked button of an exclusive
    // group be unchecked without another taking its place.
    Option1->setChecked(true);
    Option1_Click();
}

// Finds the option for a title by exact comparison, checks it and runs its handler, so the button
// and Module1::DocumentTitle agree. An unknown title falls through the loop and changes nothing.
void dayin1::selectTitleOption(const QString &title)
{
    // This list and titles below are matched by position and must keep the same order, which is
    // not that of the option numbers: the receipt title is at index 3 and leads to Option2.
    const std::pair<QRadioButton *, void (dayin1::*)()> options[] = {
        {Option1, &dayin1::Option1_Click},
        {Option3, &dayin1::Option3_Click},
        {Option4, &dayin1::Option4_Click},
        {Option2, &dayin1::Option2_Click},
    };
    const QString titles[] = {QStringLiteral("销 售 单"), QStringLiteral("送 货 单"),
                              QStringLiteral("出 货 单"), QStringLiteral("收  据")};
    for (int i = 0; i < 4; ++i)
        if (title == titles[i]) {
            // setChecked alone would change just the button, so the handler is called right after
            // it to store the title.
            options[i].first->setChecked(true);
            (this->*options[i].second)();
            return;
        }
}

} // namespace jxc
