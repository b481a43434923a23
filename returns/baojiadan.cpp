/*
 * Takes a quotation line by line, keeping the lines in a database staging table rather than in the
 * window. Command1_Click checks a line, stages it, records it in m_staged and adds its amount to
 * LinesTotal. Grid, printing and export then all select their rows through m_staged, so a line
 * missing there would appear in none of them. Form_Load and Form_Unload both empty the staging, so
 * lines do not outlive the window. The chosen document title is held in Module1::QuoteTitle,
 * outside the window.
 */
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
#include "platform/namedcontrols.h"
#include "platform/numbertext.h"
#include "returns/dayin4.h"
#include "returns/quotation.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace jxc {

// The order matters: layOut places widgets and the entry panel that buildControls made, and wire
// connects to them and passes the panel's controls to the line entry.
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
    Adodc1 = namedDataControl(this, "Adodc1", m_staged.rows());
    Adodc2 = namedDataControl(this, "Adodc2", lists::customers());

    Label1 = namedLabel(this, "Label1", QStringLiteral("开 报 价 单"));
    Label3 = namedLabel(this, "Label3", QString());

    DataCombo1 = namedCombo(this, "DataCombo1", Adodc2, QStringLiteral("kehu"));

    Text8 = namedBox(this, "Text8");

    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    static constexpr GridColumnSpec kShown[] = {{u"bianma", u"编号", 1500},
                                                {u"pinming", u"品名规格", 3600},
                                                {u"danwei", u"单位", 800},
                                                {u"shuliang", u"数量", 1100, nullptr, kWidestGridQuantity},
                                                {u"danjia", u"单价", 1200, u"0.000", kWidestGridPrice},
                                                {u"jine", u"金额", 1300, u"0.00", kWidestGridAmount},
                                                {u"beizhu", u"备注", 1600}};
    // The second list names fields of the staged rows that get no caption, width or format here.
    DataGrid1->setColumns(
        kShown, {u"bianhao", u"kehu", u"shijian", u"fahuoren", u"beiyong1", u"dingdan", u"beiyong4"});
    Label10 = namedLabel(this, "Label10", QString());

    const QString titles[] = {QStringLiteral("报价单"), QStringLiteral("订货单"), QString()};
    for (int i = 0; i < 3; ++i)
        Option1[i] = named(new QRadioButton(titles[i], this), QStringLiteral("Option1(%1)").arg(i).toUtf8());
    Option1[0]->setChecked(true);
    Option1[2]->setToolTip(QStringLiteral("先填写自定义名称后再点击此圈"));
    Text2 = namedBox(this, "Text2");
    Text2->setText(QStringLiteral("自 定 义"));
    Text2->setToolTip(QStringLiteral("填写自定义名称后再点击左圈"));

    m_entry = makeLineEntryPanel(this, {.products = lists::productNames(),
                                        .priceCaption = QStringLiteral("单 价"),
                                        .priceShowsRecentDeal = false,
                                        .quickFindName = "Label11",
                                        .picture = true});
    // Has to come after makeLineEntryPanel has filled m_entry and before wire, which uses the
    // panel's controls. Label11 and Image5 are set by hand from the same panel just below.
    takeLineEntryPanel(*this, m_entry);
    Label11 = m_entry.quickFind;
    Image5 = m_entry.controls.picture;

    Command2 = namedButton(this, "Command2", QStringLiteral("打印报价单"), EnterPresses::Never);
    Command5 = namedButton(this, "Command5", QStringLiteral("数据输出"), EnterPresses::Never);
    Command3 = namedButton(this, "Command3", QStringLiteral("关闭"), EnterPresses::Never);
    TText1 = named(new QTextEdit(this), "TText1");
    TText1->hide();
}

void baojiadan::layOut()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 6, 10, 10);
    root->setSpacing(8);

    setCaptionFont(Label1, 16);
    auto *titleRow = new QHBoxLayout;
    titleRow->addStretch(1);
    titleRow->addWidget(Label1);
    titleRow->addStretch(1);
    titleRow->addWidget(Label3);
    root->addLayout(titleRow);

    auto *head = new QHBoxLayout;
    head->addWidget(namedLabel(this, "Label2", QStringLiteral("客  户：")));
    head->addWidget(DataCombo1, 3);
    head->addSpacing(10);
    head->addWidget(namedLabel(this, "Label12", QStringLiteral("日  期：")));
    head->addWidget(Text8, 1);
    head->addSpacing(10);
    for (QRadioButton *o : Option1)
        head->addWidget(o);
    head->addWidget(Text2, 1);
    root->addLayout(head);

    root->addLayout(layOutLineEntryLists(this, m_entry), 2);
    const LineEntryHeads heads{{QStringLiteral("商品编号"), QStringLiteral("品名及规格"),
                                QStringLiteral("单 位"), QStringLiteral("数 量"), QStringLiteral("金 额"),
                                QStringLiteral("备 注")},
                               {"Label4", "Label5", "Label6", "Label7", "Label14", "Label15"}};
    root->addLayout(layOutLineEntryRow(this, m_entry, heads));

    // The grid's stretch of 3 against the 2 of the lists above shares out the height between them,
    // roughly 300 to 200 pixels of every 500.
    root->addWidget(DataGrid1, 3);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(namedLabel(this, "Label8", QStringLiteral("合计金额：")));
    setCaptionFont(Label10, 14);
    bottom->addWidget(Label10, 1);
    for (QPushButton *b : {Command2, Command5, Command3})
        bottom->addWidget(b);
    root->addLayout(bottom);

    orderLineEntryTabs(m_entry, DataCombo1);
    resize(1080, 700);
}

void baojiadan::wire()
{
    // Every choice is set before the constructor receives the policy; a field changed after that
    // line may have no effect on the entry.
    LineEntryPolicy policy;
    policy.nameEmptiesUnit = true;
    policy.levelOnePickEmptiesName = false;
    policy.pickNarrowsToLevelOne = false;
    policy.priceKeys = NumberKeys::Signed;
    policy.priceEnterMovesOn = false;
    policy.amountAndUnitKeys = false;
    LineEntry = new DocumentLineEntry(m_entry.controls, this, policy);

    attachEnterToTab(DataCombo1);
    Label11->DblClick = [this] { Label11_DblClick(); };
    Text2->MouseDown = [this](int) { Text2_Click(); };
    // The index is captured by value because the loop variable is gone by the time a button is
    // clicked. The clicked signal comes from the user's click and not from setChecked, so code
    // that switches the buttons has to call Option1_Click itself.
    for (int i = 0; i < 3; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Command1, &QPushButton::clicked, this, &baojiadan::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &baojiadan::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &baojiadan::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &Form::Unload);
}

// The statement is fetched from m_staged anew each time, because the set of rows it selects
// changes with every line added. Call this after m_staged has been updated.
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
    // The running total returns to zero together with the staged lines it sums, and the grid is
    // read only after these have been discarded.
    LinesTotal = 0;
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::Lines);
    refreshGrid();
    for (Adodc *a : {Adodc2, Adodc3, Adodc4, Adodc7, Adodc9, Adodc10, Adodc11})
        a->Refresh();
    // Printing stays off until Command1_Click has staged a first line.
    Command2->setEnabled(false);
    DataList2->setEnabled(false);
}

// Cancel is left untouched, so this handler does not hold the window open. It discards more than
// Form_Load does: the analysis staging as well as the lines.
void baojiadan::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::LinesAndAnalysis);
}

void baojiadan::Command1_Click()
{
    // The members are filled by position, so this order has to follow the declaration of
    // QuotationLine.
    const QuotationLine line{DataCombo1->Text(), Text1->text(),      Text18->text(),
                             DataCombo3->Text(), Text4->text(),      Text5->text(),
                             Text6->text(),      DataCombo5->Text(), Text8->text()};
    // The check comes before any write and also gets the total so far. A refusal leaves the entry
    // fields, staging and total as they were, so the user can correct the line and try again.
    const QString refusal = checkQuotationLine(line, moneyText(LinesTotal));
    if (!refusal.isEmpty()) {
        criticalNotice(refusal);
        return;
    }
    Connection db;
    db.Open();
    m_staged.add(stageQuotationLine(db, line));
    // The sum goes through its money text and back, so the number carried on is the one displayed
    // and binary remainders don't build up. In doubles 0.1 + 0.2 gives 0.30000000000000004, for
    // instance, and the text drops that tail. It runs after staging, so a failed insert does not
    // change the total.
    LinesTotal = Val(moneyText(LinesTotal + Val(line.amount)));
    Label10->setText(moneyText(LinesTotal));
    refreshGrid();
    LineEntry->resetEntry();
    Command2->setEnabled(true);
    Text18->setFocus();
}

// Index 2 copies the text of Text2 as it is at the click, so later typing there changes nothing
// until the button is clicked again. Index 1 makes the heading "开 订 货 单".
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
    // Radio buttons with the same parent exclude each other, so checking the first clears
    // whichever was checked. No clicked signal follows, hence the direct call that resets the
    // title. The custom title is taken up again only when the user clicks the third button after
    // typing.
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
    // The rows are read back from staging once, and both the sheet and the pictures are built from
    // that one list, so they describe the same lines in the same order.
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
