#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The administrator hub "超级用户管理" as far as the administrator login shows it so far.
class chaojiguanli : public NeighbourWindow
{
    Q_OBJECT

public:
    chaojiguanli();
};

} // namespace jxc
