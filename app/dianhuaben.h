#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataGrid;
class Label;

/// The phone book: the contacts of `dianhua` in an editable grid, listed by name. New contacts
/// go into the empty last row; every edit, new row and deletion is written at once, by the
/// row's id. Opened modal.
class dianhuaben : public Form
{
    Q_OBJECT

public:
    dianhuaben();

    Label *Label1;
    Adodc *Adodc1;
    DataGrid *DataGrid1;
    QPushButton *Command1;

    void Command1_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
