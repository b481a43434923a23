#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Label;
class TextBox;

/// The window "错单处理": a wrong sales or return document deleted for good by its number, its
/// lines and ledger rows together. It asks nothing first; its warning line is the caution.
class cuodanchuli : public Form
{
    Q_OBJECT

public:
    cuodanchuli();

    Label *Label1; // "删除错误的单据"
    TextBox *Text1;
    Label *Label3;         // the warning
    QPushButton *Command1; // "确定删除"
    QPushButton *Command2; // "关  闭"

    void Command1_Click();
    void Command2_Click();
};

} // namespace jxc
