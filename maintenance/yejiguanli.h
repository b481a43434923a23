#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataGrid;
class Label;

/// The attribution window "业绩管理": every ledger row, newest first, in which only the staff
/// member credited ("业绩归属人") is changed, written to that row when the edit ends.
class yejiguanli : public Form
{
    Q_OBJECT

public:
    yejiguanli();

    Adodc *Adodc1;
    DataGrid *DataGrid1;
    QPushButton *Command1; // "修改业绩确定": the grid writes each edit itself
    Label *Label1;         // the note on what a change does

protected:
    void Form_Load() override;
};

} // namespace jxc
