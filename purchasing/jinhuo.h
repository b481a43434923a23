#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

class TextBox;

/// The window "进货管理" as far as the main window uses it so far.
class jinhuo : public NeighbourWindow
{
    Q_OBJECT

public:
    jinhuo();
    TextBox *Text8; // the product name of the purchase entry row

protected:
    void Form_Load() override;
};

} // namespace jxc
