#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Label;
class PictureBox;
class TextBox;

/// The scratch pad: draw with the left mouse button, clear with "清除", a line of free text.
/// Nothing is kept when the window closes. Opened beside the main window.
class bianjian : public Form
{
    Q_OBJECT

public:
    bianjian();

    PictureBox *Picture1;
    TextBox *Text1;
    QPushButton *Command1;
    Label *Label1;

    void Picture1_MouseDown(int Button, int Shift, int X, int Y);
    void Picture1_MouseMove(int Button, int Shift, int X, int Y);
    void Command1_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
