#pragma once

#include "common/documentlineentry.h"
#include "platform/ado.h"

#include <array>

class QGridLayout;
class QPushButton;
class QWidget;

namespace jxc {

/// Where one document window's line-entry panel differs from another's.
struct LineEntryPanelSpec
{
    RecordSource products{};          // what the product list (Adodc3) shows
    QString priceCaption{};           // the caption over the price (Label9)
    bool priceShowsRecentDeal = true; // a click on that caption shows the customer's last deal
    const char *quickFindName = "";   // the name of the "速查" caption over the keywords
    QString addTip{};                 // the add button's tool tip
    bool picture = false;             // a picture of the product beside the lists (Image5)
};

/// The line-entry panel of a document window as made: the entry row (code, name, unit,
/// quantity, price, amount, remark and the add button), the four lists with their data
/// controls, the hidden level-1 code and, where asked, the picture. `controls` holds the
/// panel's part of what the window's DocumentLineEntry works on.
struct LineEntryPanel
{
    LineEntryControls controls;
    Adodc *products = nullptr; // Adodc3
    Adodc *units = nullptr;    // Adodc4
    Adodc *remarks = nullptr;  // Adodc7
    Adodc *levelOne = nullptr; // Adodc9
    Adodc *keywords = nullptr; // Adodc10
    Adodc *levelTwo = nullptr; // Adodc11
    Label *priceCaption = nullptr;
    QPushButton *add = nullptr; // Command1
    Label *quickFind = nullptr; // "速查"
};

/// Makes the panel's controls as children of `window`, under the names every document window
/// gives them. A window makes it where the lists stand among its own controls: the entry row
/// takes its place in the tab order from orderLineEntryTabs.
LineEntryPanel makeLineEntryPanel(QWidget *window, const LineEntryPanelSpec &spec);

/// Gives the window's members of those names the panel's controls.
template <class Window> void takeLineEntryPanel(Window &w, const LineEntryPanel &p)
{
    w.Adodc3 = p.products;
    w.Adodc4 = p.units;
    w.Adodc7 = p.remarks;
    w.Adodc9 = p.levelOne;
    w.Adodc10 = p.keywords;
    w.Adodc11 = p.levelTwo;
    w.DataCombo3 = p.controls.unit;
    w.DataCombo5 = p.controls.remark;
    w.Text1 = p.controls.code;
    w.Text18 = p.controls.name;
    w.Text4 = p.controls.quantity;
    w.Label9 = p.priceCaption;
    w.Text5 = p.controls.price;
    w.Text6 = p.controls.amount;
    w.Command1 = p.add;
    w.DataList7 = p.controls.levelOneList;
    w.DataList2 = p.controls.levelTwoList;
    w.DataList1 = p.controls.productList;
    w.DataList6 = p.controls.keywordList;
    w.Text19 = p.controls.levelOneCode;
}

/// The four lists under their heads, the picture at their right; a refresh tile given stands
/// beside the "速查" caption.
QGridLayout *layOutLineEntryLists(QWidget *window, const LineEntryPanel &p, Label *refreshTile = nullptr);

/// The heads over the entry row's columns, the price's aside (its caption stands there).
struct LineEntryHeads
{
    std::array<QString, 6> texts{QStringLiteral("商品编号"), QStringLiteral("品名及规格"),
                                 QStringLiteral("单位"),     QStringLiteral("数量"),
                                 QStringLiteral("金额"),     QStringLiteral("备注")};
    std::array<const char *, 6> names{}; // unnamed where null
    /// The window's own caption over the quantity, in place of a head made from the text.
    Label *quantity = nullptr;
};

/// The entry row under its heads, the add button at its end.
QGridLayout *layOutLineEntryRow(QWidget *window, const LineEntryPanel &p,
                                const LineEntryHeads &heads = LineEntryHeads());

/// The entry row's tab order, after `before`: code, name, unit, quantity, price, amount, remark,
/// the add button.
void orderLineEntryTabs(const LineEntryPanel &p, QWidget *before);

} // namespace jxc
