#pragma once

#include "common/neighbourwindow.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class Label;

/// The receipts query window as far as the query menus use it so far.
class shoukuanchaxun : public NeighbourWindow
{
    Q_OBJECT

public:
    shoukuanchaxun();

    Label *Label2, *Label3, *Label5, *Label6;
    DataCombo *DataCombo1, *DataCombo2;
    Adodc *Adodc2, *Adodc3;
    QPushButton *Command1, *Command2, *Command3;

protected:
    void Form_Load() override;
};

} // namespace jxc
