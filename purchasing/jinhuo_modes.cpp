// The purchasing window's menus and modes: the three kinds of entry, the seven queries over the
// purchase ledger, and the query and print buttons that work on the mode chosen.
#include "common/module1.h"
#include "common/spreadsheetexport.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/waitcursor.h"
#include "printkit/printfailurebox.h"
#include "purchasing/jinhuo.h"
#include "purchasing/purchaseexport.h"
#include "purchasing/purchaseprint.h"
#include "purchasing/purchasequeries.h"
#include "purchasing/purchaseslip.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace jxc {

namespace {

const QString kNothingToPrint = QStringLiteral("   没有打印数据！  ");

} // namespace

/// What an entry menu sets up: the title, which add and commit buttons stand, whether the
/// query and export buttons work, and whether the focus goes to the name box.
struct jinhuo::EntryMenu
{
    QString title;
    QColor colour;
    bool purchase;    // Command11, Command12 shown and enabled
    bool returns;     // Command1, Command9 shown and enabled
    bool order;       // Command3 shown
    bool queryExport; // Command8, Command7, Command15 enabled
    bool focusName;
};

/// What a query menu sets up: its mode, the title, which buttons it disables, the criterion's
/// label that turns red and the box that takes the focus.
struct jinhuo::QueryMenu
{
    int mode;
    QString title;
    bool blackTitle;
    bool purchaseOff; // Command11 and Command12 too, besides Command1 and Command9
    Label *criterionLabel;
    QWidget *criterion;
};

void jinhuo::buildMenus()
{
    menuBar = new QMenuBar(this);

    jinhuo0 = namedItem(menuBar, "jinhuo0", QStringLiteral("进货录入"));
    tuihuo0 = namedItem(menuBar, "tuihuo0", QStringLiteral("退货录入"));
    chaxun0 = namedMenu(menuBar, "chaxun0", QStringLiteral("进货查询"));
    riqi_0 = namedItem(chaxun0, "riqi_0", QStringLiteral("按进货日期查询"));
    spmc_0 = namedItem(chaxun0, "spmc_0", QStringLiteral("按商品名称查询"));
    ghs_0 = namedItem(chaxun0, "ghs_0", QStringLiteral("按供货单位查询"));
    jhdh_0 = namedItem(menuBar, "jhdh_0", QStringLiteral("按进（退）货单号查询"));
    thcx_0 = namedMenu(menuBar, "thcx_0", QStringLiteral("退货查询"));
    thrq_0 = namedItem(thcx_0, "thrq_0", QStringLiteral("按退货日期查询"));
    thmc_0 = namedItem(thcx_0, "thmc_0", QStringLiteral("按商品名称查询"));
    thdw_0 = namedItem(thcx_0, "thdw_0", QStringLiteral("按供货单位查询"));
    felei = namedItem(menuBar, "felei", QStringLiteral("商品分类"));
    cg_0 = namedItem(menuBar, "cg_0", QStringLiteral("采购单"));
    tuxiang_0 = namedItem(menuBar, "tuxiang_0", QStringLiteral("图像管理"));

    connect(jinhuo0, &QAction::triggered, this, &jinhuo::jinhuo0_Click);
    connect(tuihuo0, &QAction::triggered, this, &jinhuo::tuihuo0_Click);
    connect(cg_0, &QAction::triggered, this, &jinhuo::cg_0_Click);
    connect(riqi_0, &QAction::triggered, this, &jinhuo::riqi_0_Click);
    connect(spmc_0, &QAction::triggered, this, &jinhuo::spmc_0_Click);
    connect(ghs_0, &QAction::triggered, this, &jinhuo::ghs_0_Click);
    connect(jhdh_0, &QAction::triggered, this, &jinhuo::jhdh_0_Click);
    connect(thrq_0, &QAction::triggered, this, &jinhuo::thrq_0_Click);
    connect(thmc_0, &QAction::triggered, this, &jinhuo::thmc_0_Click);
    connect(thdw_0, &QAction::triggered, this, &jinhuo::thdw_0_Click);
    // Opening a query submenu is the parent's click, whether or not an item is then chosen.
    connect(chaxun0, &QMenu::aboutToShow, this, &jinhuo::chaxun0_Click);
    connect(thcx_0, &QMenu::aboutToShow, this, &jinhuo::thcx_0_Click);
    connect(Command8, &QPushButton::clicked, this, &jinhuo::Command8_Click);
    connect(Command6, &QPushButton::clicked, this, &jinhuo::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &jinhuo::Command7_Click);
    connect(Command15, &QPushButton::clicked, this, &jinhuo::Command15_Click);
}

// ---- entry menus

void jinhuo::enterSlipKind(const EntryMenu &menu)
{
    Label1->setText(menu.title);
    Label1->setForeColor(menu.colour);
    for (QPushButton *b : {Command11, Command12}) {
        b->setVisible(menu.purchase);
        b->setEnabled(menu.purchase || b->isEnabled());
    }
    for (QPushButton *b : {Command1, Command9}) {
        b->setVisible(menu.returns);
        b->setEnabled(menu.returns || b->isEnabled());
    }
    Command3->setVisible(menu.order);
    Command6->setEnabled(true);
    for (QPushButton *b : {Command7, Command15, Command8})
        b->setEnabled(menu.queryExport);

    DataCombo1->setText(variantText(Module1::TodayText));
    setGridEditable(true);
    Text12->hide();
    Label31->hide();
    // Every line staged so far goes, this window's slip among them, without a question.
    m_slip.clear();
    m_bookedNumber.clear();
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::Lines);
    showSlip();
    if (menu.focusName)
        Text8->setFocus();
}

void jinhuo::jinhuo0_Click()
{
    enterSlipKind({QStringLiteral("进货录入"), Qt::blue, true, false, false, false, true});
}

void jinhuo::tuihuo0_Click()
{
    enterSlipKind({QStringLiteral("库存退货录入"), Qt::black, false, true, false, false, false});
}

void jinhuo::cg_0_Click()
{
    enterSlipKind({QStringLiteral("采 购 单"), Qt::blue, false, false, true, true, true});
}

// ---- query menus

void jinhuo::chooseQuery(const QueryMenu &menu)
{
    PurchaseMode = menu.mode;
    for (QPushButton *b : {Command6, Command7, Command15, Command8})
        b->setEnabled(true);
    Label1->setText(menu.title);
    if (menu.blackTitle)
        Label1->setForeColor(Qt::black);
    Command1->setEnabled(false);
    Command9->setEnabled(false);
    if (menu.purchaseOff) {
        Command11->setEnabled(false);
        Command12->setEnabled(false);
    }
    for (Label *field : {Label8, Label5, Label15})
        field->setForeColor(field == menu.criterionLabel ? Qt::red : Qt::black);
    setGridEditable(false);
    const bool bySlip = menu.mode == purchasemode::BySlipNumber;
    Text12->setVisible(bySlip);
    Label31->setVisible(bySlip);
    menu.criterion->setFocus();
}

void jinhuo::riqi_0_Click()
{
    chooseQuery({purchasemode::ByDate, QStringLiteral("进货查询"), true, true, Label8, DataCombo1});
}

void jinhuo::spmc_0_Click()
{
    chooseQuery({purchasemode::ByProduct, QStringLiteral("进货查询"), false, true, Label5, Text8});
}

void jinhuo::ghs_0_Click()
{
    chooseQuery({purchasemode::BySupplier, QStringLiteral("进货查询"), false, true, Label15, DataCombo5});
    // The purchase query by supplier offers every supplier field, the returns' too.
    Adodc4->setRecordSource(lists::purchaseRemarks());
    Adodc4->Refresh();
}

void jinhuo::jhdh_0_Click()
{
    chooseQuery({purchasemode::BySlipNumber, QStringLiteral("进货查询"), false, true, Label15, Text12});
}

void jinhuo::thrq_0_Click()
{
    chooseQuery({purchasemode::ReturnsByDate, QStringLiteral("退货查询"), false, true, Label8, DataCombo1});
}

void jinhuo::thmc_0_Click()
{
    chooseQuery({purchasemode::ReturnsByProduct, QStringLiteral("退货查询"), false, false, Label5, Text8});
}

void jinhuo::thdw_0_Click()
{
    chooseQuery(
        {purchasemode::ReturnsBySupplier, QStringLiteral("退货查询"), false, false, Label15, DataCombo5});
}

void jinhuo::chaxun0_Click()
{
    Command3->hide();
}

void jinhuo::thcx_0_Click()
{
    Command3->hide();
}

// ---- query and print

PurchaseCriteria jinhuo::criteria() const
{
    return {DataCombo1->Text(), Text8->text(), DataCombo5->Text(), Text12->text()};
}

void jinhuo::Command8_Click()
{
    if (!ManagerCheck())
        return;
    if (PurchaseMode == purchasemode::None) {
        MsgBox(QStringLiteral("请在菜单中选择查询项目。"));
        return;
    }
    Connection db;
    db.Open();
    const PurchaseQueryResult found = runPurchaseQuery(db, PurchaseMode, criteria());
    if (found.result == PurchaseQueryResult::NoQuery)
        return;
    if (found.result == PurchaseQueryResult::Missing) {
        MsgBox(found.message);
        return;
    }
    Text2->setText(found.total);
    m_gridShowsQuery = true;
    Adodc3->setRecordSource(found.rows);
    Adodc3->Refresh();
    if (!found.message.isEmpty())
        MsgBox(found.message);
}

void jinhuo::Command6_Click()
{
    if (!ManagerCheck())
        return;
    if (PurchaseMode == purchasemode::None) {
        MsgBox(kNothingToPrint);
        return;
    }
    const std::optional<RecordSource> source = purchaseModeRows(PurchaseMode, criteria(), m_slip);
    if (!source) {
        MsgBox(kNothingToPrint);
        return;
    }
    PurchasePrint print;
    print.title = Label1->text();
    print.date = Label3->text();
    print.order = PurchaseMode == purchasemode::Order;
    if (PurchaseMode == purchasemode::Slip) {
        print.slipLines = true;
        print.operatorName = variantText(Module1::CurrentUserName);
        // A slip still on the grid after its commit prints the number it was booked under; the
        // number box already shows the next one.
        print.number = SlipOpen == 0 && !m_bookedNumber.isEmpty() ? m_bookedNumber : Text11->text();
    } else if (PurchaseMode == purchasemode::BySlipNumber) {
        print.slipLines = true;
        print.number = Text12->text();
    }
    try {
        Connection db;
        db.Open();
        print.rows = readPurchaseList(db, *source);
    } catch (const DataError &e) {
        reportPrintFailure(e.text());
        return;
    }
    const QString failure = printPurchaseList(print);
    if (!failure.isEmpty())
        reportPrintFailure(failure);
}

void jinhuo::Command7_Click()
{
    exportRows(false);
}

void jinhuo::Command15_Click()
{
    exportRows(true);
}

void jinhuo::exportRows(bool withPictures)
{
    if (!ManagerCheck())
        return;
    // A slip being entered is not exported, and before any choice there is nothing to export.
    if (PurchaseMode == purchasemode::Slip || PurchaseMode == purchasemode::None)
        return;
    const std::optional<RecordSource> source = purchaseModeRows(PurchaseMode, criteria(), m_slip);
    if (!source)
        return;
    const WaitCursor wait;
    Connection db;
    db.Open();
    const QList<PurchaseListRow> rows = readPurchaseList(db, *source);
    if (rows.isEmpty())
        return;
    const ExportSheetText sheet = purchaseExportSheet(rows);
    TText1->setText(sheet.text());
    if (withPictures)
        ExportWithPictures(sheet, purchaseExportPictures(rows), u'J', 6);
    else
        ExportTextToExcel(sheet);
}

} // namespace jxc
