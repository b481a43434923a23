#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "删除商品" as far as the administrator hub opens it so far.
class shanchushangpin : public NeighbourWindow
{
    Q_OBJECT

public:
    shanchushangpin();
};

} // namespace jxc
