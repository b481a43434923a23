#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Label;
class TextBox;

/// The own-password window "修 改 密 码": an operator's name and password replaced; the grant
/// marker and the flag stay.
class xiugaimima : public Form
{
    Q_OBJECT

public:
    xiugaimima();

    Label *Label1;         // the heading
    TextBox *Text3;        // the current name
    TextBox *Text4;        // the current password
    TextBox *Text1;        // the new name
    TextBox *Text2;        // the new password
    QPushButton *Command1; // "确 认"
    QPushButton *Command2; // "取 消"

    void Command1_Click();
    void Command2_Click();
};

} // namespace jxc
