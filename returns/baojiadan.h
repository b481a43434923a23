#pragma once

#include "common/neighbourwindow.h"

namespace jxc {

class TextBox;
class Label;

/// The window "开报价单" as far as the main window uses it so far.
class baojiadan : public NeighbourWindow
{
    Q_OBJECT

public:
    baojiadan();
    Label *Label1;  // the title, from QuoteTitle
    TextBox *Text8; // the date

protected:
    void Form_Load() override;
};

} // namespace jxc
