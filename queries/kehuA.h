#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

class DataList;
class Adodc;

/// The window "快速查找客户" as far as the main window uses it so far.
class kehuA : public NeighbourWindow
{
    Q_OBJECT

public:
    kehuA();
    Adodc *Adodc1;
    DataList *DataList1; // the customers
    void DataList1_Click();
    void DataList1_DblClick();

protected:
    void Form_Load() override;
};

} // namespace jxc
