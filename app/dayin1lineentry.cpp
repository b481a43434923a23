/*
 * Joins the caller's line-entry panel with the window's own price, stock and caption controls, and
 * builds one DocumentLineEntry over the combined set. It then sets where Enter leads from the
 * window's other fields.
 */
#include "app/dayin1lineentry.h"

#include "app/dayin1.h"
#include "common/documentlineentry.h"
#include "common/entertotab.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"

#include <QPushButton>

namespace jxc {

DocumentLineEntry *attachLineEntry(dayin1 &w, const LineEntryControls &panel)
{
    // The panel is const, so its controls are copied and the window's are added to the copy. The
    // set must be complete before the entry is constructed from it.
    LineEntryControls c = panel;
    c.basePrice = w.Text11;
    c.discount = w.Text12;
    c.wholesalePrice = w.Text22;
    c.cost = w.Text23;
    c.lowStockNote = w.Text21;
    c.stock = w.Label35;
    c.quantityCaption = w.Label7;
    c.refreshTile = w.Image2;
    auto *entry = new DocumentLineEntry(c, &w);

    attachEnterToTab(w.DataCombo1, w.Text18);
    attachEnterToTab(w.DataCombo4, w.Text18);
    attachEnterToTab(w.Command1);
    attachEnterToTab(w.Command8);
    attachEnterToTab(w.Text16, w.Text16); // Enter is swallowed and the focus stays
    return entry;
}

} // namespace jxc
