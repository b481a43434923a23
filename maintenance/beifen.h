#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "数据备份" as far as the main window uses it so far.
class beifen : public NeighbourWindow
{
    Q_OBJECT

public:
    beifen();
};

} // namespace jxc
