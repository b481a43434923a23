#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

class TextBox;

/// The window "客户详细信息" as far as the main window uses it so far.
class kehuxinxi : public NeighbourWindow
{
    Q_OBJECT

public:
    kehuxinxi();
    TextBox *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8;

protected:
    void Form_Load() override;
};

} // namespace jxc
