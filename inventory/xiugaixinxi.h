#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "jxcdesk" as far as the main window uses it so far.
class xiugaixinxi : public NeighbourWindow
{
    Q_OBJECT

public:
    xiugaixinxi();
};

} // namespace jxc
