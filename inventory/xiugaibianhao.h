#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "更改商品编号" as far as the administrator hub opens it so far.
class xiugaibianhao : public NeighbourWindow
{
    Q_OBJECT

public:
    xiugaibianhao();
};

} // namespace jxc
