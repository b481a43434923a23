#pragma once

#include "common/neighbourwindow.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class Label;

/// The sales query window as far as the query menus use it so far: the labels and criterion
/// lists they prepare, the close button, and what its load and unload do.
class chaxun2 : public NeighbourWindow
{
    Q_OBJECT

public:
    chaxun2();

    Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    DataCombo *DataCombo1, *DataCombo2;
    Adodc *Adodc2, *Adodc3;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
};

} // namespace jxc
