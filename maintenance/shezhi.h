#pragma once

#include "platform/forms.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace jxc {

class Label;
class TextBox;

/// The window "打印表格设置": the defaults with which sales documents print (paper format,
/// title, copies) and the customer the main window preselects, kept in the one row of geshi.
/// A ticked option is in force at once; "确定" stores the defaults.
class shezhi : public Form
{
    Q_OBJECT

public:
    shezhi();

    QGroupBox *Frame1; // "选择默认打印纸张大小格式"
    QRadioButton *Option9, *Option8, *Option1, *Option2;
    QGroupBox *Frame2; // "选择默认表单类型"
    QRadioButton *Option3, *Option4, *Option5, *Option6, *Option7;
    Label *Label1;         // "单据打印份数："
    TextBox *Text2;        // copies
    Label *Label2;         // "首选客户名称："
    TextBox *Text1;        // preferred customer
    QPushButton *Command1; // "确定"
    QPushButton *Command2; // "关闭"

    void Option1_Click();
    void Option2_Click();
    void Option8_Click();
    void Option9_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void Option7_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
