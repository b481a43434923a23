#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "数据恢复" as far as the main window uses it so far.
class huifu : public NeighbourWindow
{
    Q_OBJECT

public:
    huifu();
};

} // namespace jxc
