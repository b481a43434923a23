#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Label;
class TextBox;

/// The administrator change "修改超级用户密码": an administrator's name and password replaced,
/// with the grant marker of the new values.
class xiugaichaomi : public Form
{
    Q_OBJECT

public:
    xiugaichaomi();

    Label *Label1;         // the heading
    TextBox *Text3;        // the current name
    TextBox *Text4;        // the current password
    TextBox *Text1;        // the new name
    TextBox *Text2;        // the new password
    QPushButton *Command5; // "确 认"
    QPushButton *Command6; // "取 消"

    void Command5_Click();
    void Command6_Click();
};

} // namespace jxc
