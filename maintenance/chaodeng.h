#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Label;
class TextBox;

/// The administrator login "超级管理员登录": an administrator's name and password open the hub;
/// three failures close the window.
class chaodeng : public Form
{
    Q_OBJECT

public:
    chaodeng();

    Label *Label1;         // the heading
    TextBox *Text1;        // the administrator's name
    TextBox *Text2;        // the password
    QPushButton *Command1; // "确 认"
    QPushButton *Command2; // "取 消"

    int failures() const { return m_failures; }

    void Command1_Click();
    void Command2_Click();
    void Text1_KeyPress(int &KeyAscii);
    void Text2_MouseDown(int Button);

protected:
    void Form_Load() override;

private:
    int m_failures = 0;
};

} // namespace jxc
