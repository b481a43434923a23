#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "修改商品销售价" as far as the main window uses it so far.
class xiaoshoujia : public NeighbourWindow
{
    Q_OBJECT

public:
    xiaoshoujia();
};

} // namespace jxc
