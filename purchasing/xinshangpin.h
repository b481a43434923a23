#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Label;
class TextBox;

/// The dialog "新商品入库": names a product new to the catalogue for the purchasing window's
/// entry row; the product itself is made when its line is staged.
class xinshangpin : public Form
{
    Q_OBJECT

public:
    xinshangpin();

    Label *Label1; // "新商品入库"
    Label *Label2; // "输入新商品名称及规格："
    TextBox *Text1;
    QPushButton *Command1; // "确定"

    void Command1_Click();
};

} // namespace jxc
