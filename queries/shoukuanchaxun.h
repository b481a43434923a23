#pragma once

#include "common/exportsheet.h"
#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class Label;

/// The receipts query window: the ledger rows one payee booked on a day, in a month or in a
/// year, their four totals, the sheet of the export and the print page chaxun4.
class shoukuanchaxun : public Form
{
    Q_OBJECT

public:
    shoukuanchaxun();

    Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12;
    DataCombo *DataCombo1, *DataCombo2;
    Adodc *Adodc1, *Adodc2, *Adodc3;
    DataGrid *DataGrid1;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    /// The sheet of the last query (the hidden text box of the export).
    CompactSheet TText;
    /// The kind the menu item opened the window with (51, 52, 53). Kept here rather than read
    /// from QueryType, which every other query menu rewrites while the by-year window stays open.
    int kind = 0;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
