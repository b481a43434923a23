#pragma once

#include "common/exportsheet.h"
#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataGrid;
class Label;

/// The debtors list "欠款客户列表": its load rebuilds qiankuan from the ledger and lists the
/// customers who owe, largest debt first, with the total of every balance; it prints them
/// (dayin5) and exports them.
class qiankuan : public Form
{
    Q_OBJECT

public:
    qiankuan();

    Label *Label1, *Label2;
    DataGrid *DataGrid1;
    Adodc *Adodc1;
    QPushButton *Command1, *Command2, *Command3;
    /// The sheet of the export (the hidden text box).
    ExportSheetText Text1;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
