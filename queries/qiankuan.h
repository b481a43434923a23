#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

/// The window "欠款客户列表" as far as the main window uses it so far.
class qiankuan : public NeighbourWindow
{
    Q_OBJECT

public:
    qiankuan();

protected:
    void Form_Load() override;
};

} // namespace jxc
