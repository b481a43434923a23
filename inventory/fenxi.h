#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "jxcdesk" as far as the administrator hub opens it so far.
class fenxi : public NeighbourWindow
{
    Q_OBJECT

public:
    fenxi();
};

} // namespace jxc
