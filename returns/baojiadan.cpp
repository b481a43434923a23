#include "returns/baojiadan.h"

#include "common/documentlineentry.h"
#include "common/entertotab.h"
#include "common/liststatements.h"
#include "common/module1.h"
#include "common/spreadsheetexport.h"
#include "inventory/xiugaixinxi.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "returns/dayin4.h"
#include "returns/quotation.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace jxc {

namespace {

Label *caption(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *l = new Label(text, parent);
    if (name)
        named(l, name);
    return l;
}

} // namespace

baojiadan::baojiadan()
{
    named(this, "baojiadan");
    setWindowTitle(QStringLiteral("开报价单"));
    buildControls();
    layOut();
    wire();
}

void baojiadan::buildControls()
{
    const auto adodc = [this](const char *name, const RecordSource &source) {
        auto *a = named(new Adodc(this), name);
        a->setRecordSource(source);
        return a;
    };
    Adodc1 = adodc("Adodc1", m_staged.rows());
    Adodc2 = adodc("Adodc2", lists::customers());
    Adodc3 = adodc("Adodc3", lists::productNames());
    Adodc4 = adodc("Adodc4", lists::catalogueUnits());
    Adodc7 = adodc("Adodc7", lists::remarks());
    Adodc9 = adodc("Adodc9", lists::levelOneCategories());
    Adodc10 = adodc("Adodc10", lists::keywords());
    Adodc11 = adodc("Adodc11", lists::levelTwoCategories());

    Label1 = caption(this, QStringLiteral("开 报 价 单"), "Label1");
    Label3 = caption(this, QString(), "Label3");

    const auto combo = [this](const char *name, Adodc *source, const QString &field) {
        auto *c = named(new DataCombo(this), name);
        c->setRowSource(source);
        c->setListField(field);
        return c;
    };
    DataCombo1 = combo("DataCombo1", Adodc2, QStringLiteral("kehu"));
    DataCombo3 = combo("DataCombo3", Adodc4, QStringLiteral("danwei"));
    DataCombo5 = combo("DataCombo5", Adodc7, QStringLiteral("beizhu"));

    const auto box = [this](const char *name) { return named(new TextBox(this), name); };
    Text8 = box("Text8");
    Text1 = box("Text1");
    Text18 = box("Text18");
    Text4 = box("Text4");
    Label9 = caption(this, QStringLiteral("单 价"), "Label9");
    Text5 = box("Text5");
    Text6 = box("Text6");
    Command1 = named(new QPushButton(this), "Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Command1->setAccessibleName(QStringLiteral("添加"));
    Command1->setAutoDefault(false);

    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    static constexpr GridColumnSpec kShown[] = {
        {u"bianma", u"编号", 1500},   {u"pinming", u"品名规格", 3600},      {u"danwei", u"单位", 800},
        {u"shuliang", u"数量", 1100}, {u"danjia", u"单价", 1200, u"0.000"}, {u"jine", u"金额", 1300, u"0.00"},
        {u"beizhu", u"备注", 1600}};
    DataGrid1->setColumns(
        kShown, {u"bianhao", u"kehu", u"shijian", u"fahuoren", u"beiyong1", u"dingdan", u"beiyong4"});
    Label10 = caption(this, QString(), "Label10");

    const QString titles[] = {QStringLiteral("报价单"), QStringLiteral("订货单"), QString()};
    for (int i = 0; i < 3; ++i)
        Option1[i] = named(new QRadioButton(titles[i], this), QStringLiteral("Option1(%1)").arg(i).toUtf8());
    Option1[0]->setChecked(true);
    Option1[2]->setToolTip(QStringLiteral("先填写自定义名称后再点击此圈"));
    Text2 = box("Text2");
    Text2->setText(QStringLiteral("自 定 义"));
    Text2->setToolTip(QStringLiteral("填写自定义名称后再点击左圈"));

    const auto list = [this](const char *name, Adodc *source, const QString &field) {
        auto *l = named(new DataList(this), name);
        l->setRowSource(source);
        l->setListField(field);
        return l;
    };
    DataList7 = list("DataList7", Adodc9, QStringLiteral("shangpinfenlei"));
    DataList2 = list("DataList2", Adodc11, QStringLiteral("erjifenlei"));
    DataList1 = list("DataList1", Adodc3, QStringLiteral("pinming"));
    DataList6 = list("DataList6", Adodc10, QStringLiteral("guanjian"));
    Label11 = caption(this, QStringLiteral("速查"), "Label11");
    Label11->setToolTip(QStringLiteral("双击可增减商品关键字"));
    Label11->setCursor(Qt::PointingHandCursor);
    Text19 = box("Text19");
    Text19->hide();
    Image5 = caption(this, QString(), "Image5");
    Image5->setFixedSize(180, 150);
    Image5->setAlignment(Qt::AlignCenter);
    Image5->setFrameShape(QFrame::StyledPanel);

    const auto button = [this](const char *name, const QString &text) {
        auto *b = named(new QPushButton(text, this), name);
        b->setAutoDefault(false);
        return b;
    };
    Command2 = button("Command2", QStringLiteral("打印报价单"));
    Command5 = button("Command5", QStringLiteral("数据输出"));
    Command3 = button("Command3", QStringLiteral("关闭"));
    TText1 = named(new QTextEdit(this), "TText1");
    TText1->hide();
}

void baojiadan::layOut()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 6, 10, 10);
    root->setSpacing(8);

    QFont titleFont = Label1->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    auto *titleRow = new QHBoxLayout;
    titleRow->addStretch(1);
    titleRow->addWidget(Label1);
    titleRow->addStretch(1);
    titleRow->addWidget(Label3);
    root->addLayout(titleRow);

    auto *head = new QHBoxLayout;
    head->addWidget(caption(this, QStringLiteral("客  户："), "Label2"));
    head->addWidget(DataCombo1, 3);
    head->addSpacing(10);
    head->addWidget(caption(this, QStringLiteral("日  期："), "Label12"));
    head->addWidget(Text8, 1);
    head->addSpacing(10);
    for (QRadioButton *o : Option1)
        head->addWidget(o);
    head->addWidget(Text2, 1);
    root->addLayout(head);

    auto *lists = new QGridLayout;
    lists->addWidget(caption(this, QStringLiteral("一级分类")), 0, 0);
    lists->addWidget(caption(this, QStringLiteral("二级分类")), 0, 1);
    lists->addWidget(caption(this, QStringLiteral("商品名称 ")), 0, 2);
    lists->addWidget(Label11, 0, 3);
    lists->addWidget(DataList7, 1, 0);
    lists->addWidget(DataList2, 1, 1);
    lists->addWidget(DataList1, 1, 2);
    lists->addWidget(DataList6, 1, 3);
    lists->addWidget(Image5, 1, 4, Qt::AlignTop);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 4);
    lists->setColumnStretch(3, 2);
    root->addLayout(lists, 2);

    auto *entry = new QGridLayout;
    entry->addWidget(caption(this, QStringLiteral("商品编号"), "Label4"), 0, 0);
    entry->addWidget(caption(this, QStringLiteral("品名及规格"), "Label5"), 0, 1);
    entry->addWidget(caption(this, QStringLiteral("单 位"), "Label6"), 0, 2);
    entry->addWidget(caption(this, QStringLiteral("数 量"), "Label7"), 0, 3);
    entry->addWidget(Label9, 0, 4);
    entry->addWidget(caption(this, QStringLiteral("金 额"), "Label14"), 0, 5);
    entry->addWidget(caption(this, QStringLiteral("备 注"), "Label15"), 0, 6);
    entry->addWidget(Text1, 1, 0);
    entry->addWidget(Text18, 1, 1);
    entry->addWidget(DataCombo3, 1, 2);
    entry->addWidget(Text4, 1, 3);
    entry->addWidget(Text5, 1, 4);
    entry->addWidget(Text6, 1, 5);
    entry->addWidget(DataCombo5, 1, 6);
    entry->addWidget(Command1, 1, 7);
    entry->setColumnStretch(1, 4);
    entry->setColumnStretch(6, 2);
    root->addLayout(entry);

    root->addWidget(DataGrid1, 3);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(caption(this, QStringLiteral("合计金额："), "Label8"));
    QFont totalFont = Label10->font();
    totalFont.setPointSize(14);
    totalFont.setBold(true);
    Label10->setFont(totalFont);
    bottom->addWidget(Label10, 1);
    for (QPushButton *b : {Command2, Command5, Command3})
        bottom->addWidget(b);
    root->addLayout(bottom);

    setTabOrder(DataCombo1, Text1);
    setTabOrder(Text1, Text18);
    setTabOrder(Text18, DataCombo3);
    setTabOrder(DataCombo3, Text4);
    setTabOrder(Text4, Text5);
    setTabOrder(Text5, Text6);
    setTabOrder(Text6, DataCombo5);
    setTabOrder(DataCombo5, Command1);
    resize(1080, 700);
}

void baojiadan::wire()
{
    LineEntryControls c;
    c.code = Text1;
    c.name = Text18;
    c.levelOneCode = Text19;
    c.unit = DataCombo3;
    c.quantity = Text4;
    c.price = Text5;
    c.amount = Text6;
    c.remark = DataCombo5;
    c.picture = Image5;
    c.levelOneList = DataList7;
    c.levelTwoList = DataList2;
    c.productList = DataList1;
    c.keywordList = DataList6;
    LineEntryPolicy policy;
    policy.nameEmptiesUnit = true;
    policy.levelOnePickEmptiesName = false;
    policy.pickNarrowsToLevelOne = false;
    policy.priceKeys = NumberKeys::Signed;
    policy.priceEnterMovesOn = false;
    policy.amountAndUnitKeys = false;
    LineEntry = new DocumentLineEntry(c, this, policy);

    attachEnterToTab(DataCombo1);
    Label11->DblClick = [this] { Label11_DblClick(); };
    Text2->MouseDown = [this](int) { Text2_Click(); };
    for (int i = 0; i < 3; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Command1, &QPushButton::clicked, this, &baojiadan::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &baojiadan::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &baojiadan::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &Form::Unload);
}

void baojiadan::refreshGrid()
{
    Adodc1->setRecordSource(m_staged.rows());
    Adodc1->Refresh();
}

void baojiadan::Form_Load()
{
    Module1::TodayText = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    Label3->setText(variantText(Module1::TodayText));
    Text8->setText(variantText(Module1::TodayText));
    Label1->setText(QStringLiteral("开 ") + Module1::QuoteTitle);
    LinesTotal = 0;
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::Lines);
    refreshGrid();
    for (Adodc *a : {Adodc2, Adodc3, Adodc4, Adodc7, Adodc9, Adodc10, Adodc11})
        a->Refresh();
    Command2->setEnabled(false);
    DataList2->setEnabled(false);
}

void baojiadan::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::LinesAndAnalysis);
}

void baojiadan::Command1_Click()
{
    const QuotationLine line{DataCombo1->Text(), Text1->text(),      Text18->text(),
                             DataCombo3->Text(), Text4->text(),      Text5->text(),
                             Text6->text(),      DataCombo5->Text(), Text8->text()};
    const QString refusal = checkQuotationLine(line);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbCritical, QStringLiteral("提示"));
        return;
    }
    Connection db;
    db.Open();
    m_staged.add(stageQuotationLine(db, line));
    LinesTotal = Val(Format(LinesTotal + Val(line.amount), u"####0.00"));
    Label10->setText(Format(LinesTotal, u"####0.00"));
    refreshGrid();
    LineEntry->resetEntry();
    Command2->setEnabled(true);
    Text18->setFocus();
}

void baojiadan::Option1_Click(int Index)
{
    if (Index == 0)
        Module1::QuoteTitle = QStringLiteral("报 价 单");
    else if (Index == 1)
        Module1::QuoteTitle = QStringLiteral("订 货 单");
    else
        Module1::QuoteTitle = Text2->text();
    Label1->setText(QStringLiteral("开 ") + Module1::QuoteTitle);
}

void baojiadan::Text2_Click()
{
    Text2->clear();
    Option1[2]->setChecked(false);
    Option1[0]->setChecked(true);
    Option1_Click(0);
}

void baojiadan::Command2_Click()
{
    dayin4::printQuotation(m_staged.ids());
}

void baojiadan::Command5_Click()
{
    Connection db;
    db.Open();
    const QList<QuotationRow> rows = quotationRows(db, m_staged.ids());
    const ExportSheetText sheet = quotationExportSheet(rows);
    TText1->setPlainText(sheet.text());
    ExportWithPictures(sheet, quotationPictures(rows), u'H', 6);
}

void baojiadan::Label11_DblClick()
{
    Forms::get<xiugaixinxi>().ShowModal();
}

} // namespace jxc
