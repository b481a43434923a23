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
    c.Text1 = w.Text1;
    c.Text18 = w.Text18;
    c.Text19 = w.Text19;
    c.DataCombo3 = w.DataCombo3;
    c.Text4 = w.Text4;
    c.Text5 = w.Text5;
    c.Text6 = w.Text6;
    c.DataCombo5 = w.DataCombo5;
    c.Text11 = w.Text11;
    c.Text12 = w.Text12;
    c.Text22 = w.Text22;
    c.Text23 = w.Text23;
    c.Text21 = w.Text21;
    c.Label35 = w.Label35;
    c.Label7 = w.Label7;
    c.Image5 = w.Image5;
    c.Image2 = w.Image2;
    c.DataList7 = w.DataList7;
    c.DataList2 = w.DataList2;
    c.DataList1 = w.DataList1;
    c.DataList6 = w.DataList6;
    auto *entry = new DocumentLineEntry(c, &w);

    attachEnterToTab(w.DataCombo1, w.Text18);
    attachEnterToTab(w.DataCombo4, w.Text18);
    attachEnterToTab(w.Command1);
    attachEnterToTab(w.Command8);
    attachEnterToTab(w.Text16, w.Text16); // Enter is swallowed and the focus stays
    return entry;
}

} // namespace jxc
