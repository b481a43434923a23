#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "修改商品进货价" as far as the administrator hub opens it so far.
class jinhuojia : public NeighbourWindow
{
    Q_OBJECT

public:
    jinhuojia();
};

} // namespace jxc
