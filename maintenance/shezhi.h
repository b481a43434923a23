#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "打印表格设置" as far as the main window uses it so far.
class shezhi : public NeighbourWindow
{
    Q_OBJECT

public:
    shezhi();

protected:
    void Form_Load() override;
};

} // namespace jxc
