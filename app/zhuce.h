/*
 * Checks a user name and password against the database, then either opens the main window or, when
 * closed without a login, ends the program.
 */
#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Label;
class TextBox;

/// The login window "系统登录".
class zhuce : public Form
{
    Q_OBJECT

public:
    zhuce();

    Label *Label1;
    Label *Label2;
    TextBox *Text1;
    Label *Label3;
    TextBox *Text2;
    QPushButton *Command1;
    QPushButton *Command2;
    Label *Label4;
    Label *Label5;

    int failures() const { return m_failures; }

    void Command1_Click();
    void Command2_Click();
    void Label5_Click();
    void Text1_KeyPress(int &KeyAscii);
    void Text2_KeyPress(int &KeyAscii);
    void Text2_MouseDown(int Button);

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    // Reset at each load; the third wrong login unloads the window, while a database error does
    // not count.
    int m_failures = 0;
    // Must be set before Unload(), or Form_Unload ends the program despite the successful login.
    bool m_loggedIn = false;
};

} // namespace jxc
