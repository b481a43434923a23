// The purchasing window's product lookup: the live search of the name box, the product,
// category, unit and keyword lists, the windows it opens and the ways to the stock and sales
// windows.
#include "app/dayin1.h"
#include "common/documentlineentry.h"
#include "common/entertotab.h"
#include "common/module1.h"
#include "common/productpicture.h"
#include "common/sharedroutines.h"
#include "common/stagedlines.h"
#include "inventory/kucunguanli.h"
#include "inventory/shangpinfenlei.h"
#include "inventory/tuxiang.h"
#include "inventory/xiugaixinxi.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "purchasing/gonghuodanwei.h"
#include "purchasing/jinhuo.h"
#include "purchasing/purchaselookup.h"
#include "purchasing/purchaseslip.h"
#include "purchasing/xinshangpin.h"

#include <QAction>
#include <QPushButton>
#include <QScopedValueRollback>

namespace jxc {

namespace {

// Gives a list's data control a new record source and refreshes it; the list follows.
void point(Adodc *adodc, const RecordSource &source)
{
    adodc->setRecordSource(source);
    adodc->Refresh();
}

} // namespace

void jinhuo::wireLookup()
{
    Text8->Change = [this] { Text8_Change(); };
    Text8->MouseDown = [this](int button) { Text8_MouseDown(button); };
    attachEnterToTab(Text8);
    Text9->Change = [this] { Text9_Change(); };
    DataList1->Click = [this] { DataList1_Click(); };
    DataList7->Click = [this] { DataList7_Click(); };
    DataList2->Click = [this] { DataList2_Click(); };
    DataList5->Click = [this] { DataList5_Click(); };
    DataList6->Click = [this] { DataList6_Click(); };
    Label20->Click = [this] { Label20_Click(); };
    Label23->Click = [this] { Label23_Click(); };
    Label11->DblClick = [this] { Label11_DblClick(); };
    Label26->Click = [this] { Label26_Click(); };
    Picture3->Click = [this] { Picture3_Click(); };
    Label27->Click = [this] { Label27_Click(); };
    Picture2->Click = [this] { Picture2_Click(); };
    connect(Command4, &QPushButton::clicked, this, &jinhuo::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &jinhuo::Command5_Click);
    connect(felei, &QAction::triggered, this, &jinhuo::felei_Click);
    connect(tuxiang_0, &QAction::triggered, this, &jinhuo::tuxiang_0_Click);
}

// ---- the live search

void jinhuo::Text8_Change()
{
    // Completing the name is a change of the box that would find the same product again.
    if (SearchMute == 1 || m_searching)
        return;
    QScopedValueRollback searching(m_searching, true);
    const QString typed = Text8->text();
    const bool mayComplete = nameMayComplete(Text8);
    try {
        point(Adodc1, productNamesContaining(typed));
        Connection db;
        db.Open();
        const NameFound name = findTypedName(db, Adodc1, typed, mayComplete, m_picking);
        const PurchaseNameSearch found = searchPurchaseName(db, typed, name.matches);
        if (name.fills()) {
            if (name.completes)
                Text8->setText(found.only.pinming);
            Text7->setText(found.only.danwei);
            Text1->setText(found.only.bianma);
            Label17->setText(found.only.shuliang);
            Label20->setText(found.only.jinhuojia);
        } else {
            Text7->clear();
            Text1->clear();
            Label17->clear();
            Label20->clear();
        }
        Text10->setText(found.prefix);
        // The suppliers of the product the line is of, blanks typed about its name aside.
        point(Adodc4, suppliersOfProduct(name.fills() ? found.only.pinming : Text8->text()));
        DataCombo5->setText(QString());
        if (name.completes)
            selectUntyped(Text8, typed);
    } catch (const DataError &) {
        // The search ends quietly; what it wrote stays.
    }
}

void jinhuo::Text8_MouseDown(int Button)
{
    Q_UNUSED(Button);
    SearchMute = 0;
}

// ---- the lists

void jinhuo::DataList1_Click()
{
    const QString name = DataList1->Text();
    for (TextBox *box : {Text1, Text10, Text7, Text4, Text5, Text6})
        box->clear();
    Text4->setFocus();
    {
        QScopedValueRollback picking(m_picking, true);
        Text8->setText(name); // the live search runs unless muted
    }
    Connection db;
    db.Open();
    if (const std::optional<ProductRow> p = productByName(db, Text8->text())) {
        if (!p->danwei.isEmpty())
            Text7->setText(p->danwei);
        Label17->setText(p->shuliang);
        Label20->setText(p->jinhuojia);
        if (!p->bianma.isEmpty()) {
            Text1->setText(p->bianma);
            Text10->setText(p->bianma.left(4));
        }
    }
    // The product's own suppliers, the returns left out.
    point(Adodc4, purchaseSuppliersOfProduct(Text8->text()));
    point(Adodc1, productNamesInLevelOne(Text9->text()));
    if (!ManagerCheck())
        Label20->clear();
    showProductPicture(Image5, Text8->text());
}

void jinhuo::DataList7_Click()
{
    const QString entry = DataList7->Text();
    DataList2->setEnabled(true);
    pickLevelOne(entry, Text9, [this] { Text9_Change(); });
    Text10->setText(Text9->text());
}

void jinhuo::Text9_Change()
{
    // The code as typed: one character is no level-1 code.
    const QString code = Text9->text();
    try {
        point(Adodc1, productsOfLevelOneCode(code));
        point(Adodc8, levelTwoEntries(code));
    } catch (const DataError &) {
    }
}

void jinhuo::DataList2_Click()
{
    const QString entry = DataList2->Text();
    Text3->setText(entry.left(2));
    Text10->setText(Trim(Text9->text()) + Trim(Text3->text()));
    point(Adodc1, productsInCategory(CategoryPrefix(Text9->text(), entry)));
}

void jinhuo::DataList5_Click()
{
    const QString unit = DataList5->Text();
    Text7->setText(unit);
    try {
        point(Adodc1, productNamesWithUnit(unit));
    } catch (const DataError &) {
    }
}

void jinhuo::DataList6_Click()
{
    const QString keyword = DataList6->Text();
    Text1->clear();
    Text10->clear();
    Text8->clear(); // the live search runs unless muted
    for (TextBox *box : {Text7, Text4, Text5, Text6})
        box->clear();
    try {
        point(Adodc1, productNamesContaining(keyword));
    } catch (const DataError &) {
    }
    Text10->clear();
}

void jinhuo::Label20_Click()
{
    Text5->setText(Label20->text());
}

void jinhuo::Label23_Click()
{
    try {
        point(Adodc1, refreshSources().products);
    } catch (const DataError &) {
    }
}

// ---- the windows opened from here

void jinhuo::Command4_Click()
{
    if (DataCombo5->Text().isEmpty()) {
        MsgBox(QStringLiteral("  请选择供货单位简名。"));
        return;
    }
    Forms::get<gonghuodanwei>().ShowModal();
}

void jinhuo::Command5_Click()
{
    SearchMute = 1;
    point(Adodc4, lists::purchaseSuppliers());
    Forms::get<xinshangpin>().ShowModal();
}

void jinhuo::felei_Click()
{
    if (!ManagerCheck())
        return;
    Forms::get<shangpinfenlei>().ShowModal();
}

void jinhuo::Label11_DblClick()
{
    Forms::get<xiugaixinxi>().ShowModal();
}

void jinhuo::tuxiang_0_Click()
{
    Forms::get<tuxiang>().ShowModal();
}

// ---- the ways out

void jinhuo::leaveFor(bool stock)
{
    Connection db;
    db.Open();
    // Every staged line goes, this slip's and any other window's.
    discardStaging(db, StagingTables::Lines);
    m_slip.clear();
    m_gridShowsQuery = false;
    showSlip();
    Unload();
    if (stock)
        Forms::get<kucunguanli>().Show();
    else if (dayin1 *main = Forms::ifLoaded<dayin1>())
        main->Show();
}

void jinhuo::Label26_Click()
{
    leaveFor(true);
}

void jinhuo::Picture3_Click()
{
    leaveFor(true);
}

void jinhuo::Label27_Click()
{
    leaveFor(false);
}

void jinhuo::Picture2_Click()
{
    leaveFor(false);
}

} // namespace jxc
