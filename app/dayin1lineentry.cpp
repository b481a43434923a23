#include "app/dayin1lineentry.h"

#include "app/dayin1.h"
#include "common/documentlineentry.h"
#include "common/entertotab.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"

#include <QPushButton>

namespace jxc {

DocumentLineEntry *attachLineEntry(dayin1 &w)
{
    LineEntryControls c;
    c.code = w.Text1;
    c.name = w.Text18;
    c.levelOneCode = w.Text19;
    c.unit = w.DataCombo3;
    c.quantity = w.Text4;
    c.price = w.Text5;
    c.amount = w.Text6;
    c.remark = w.DataCombo5;
    c.basePrice = w.Text11;
    c.discount = w.Text12;
    c.wholesalePrice = w.Text22;
    c.cost = w.Text23;
    c.lowStockNote = w.Text21;
    c.stock = w.Label35;
    c.quantityCaption = w.Label7;
    c.picture = w.Image5;
    c.refreshTile = w.Image2;
    c.levelOneList = w.DataList7;
    c.levelTwoList = w.DataList2;
    c.productList = w.DataList1;
    c.keywordList = w.DataList6;
    auto *entry = new DocumentLineEntry(c, &w);

    attachEnterToTab(w.DataCombo1, w.Text18);
    attachEnterToTab(w.DataCombo4, w.Text18);
    attachEnterToTab(w.Command1);
    attachEnterToTab(w.Command8);
    attachEnterToTab(w.Text16, w.Text16); // Enter is swallowed and the focus stays
    return entry;
}

} // namespace jxc
