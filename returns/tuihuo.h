#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

class TextBox;
class DataCombo;

/// The window "销售退货" as far as the main window uses it so far.
class tuihuo : public NeighbourWindow
{
    Q_OBJECT

public:
    tuihuo();
    DataCombo *DataCombo1; // customer
    DataCombo *DataCombo4; // shipper
    TextBox *Text9;        // document number

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
};

} // namespace jxc
