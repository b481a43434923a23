#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "库存管理" as far as the main window uses it so far.
class kucunguanli : public NeighbourWindow
{
    Q_OBJECT

public:
    kucunguanli();
};

} // namespace jxc
