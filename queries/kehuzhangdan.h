#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

class Label;

/// The window "客户欠款明细" as far as the main window uses it so far.
class kehuzhangdan : public NeighbourWindow
{
    Q_OBJECT

public:
    kehuzhangdan();
    Label *Label2; // the main window's date

protected:
    void Form_Load() override;
};

} // namespace jxc
