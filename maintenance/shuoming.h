#pragma once

#include "platform/forms.h"

class QPlainTextEdit;
class QPushButton;

namespace jxc {

class Label;

/// The window "公司名称": the notice line and the two footer lines of table A, edited as one
/// text of which the first three lines are stored.
class shuoming : public Form
{
    Q_OBJECT

public:
    shuoming();

    Label *Label1;         // "修改发货单说明"
    Label *Label2;         // the hint on lines and their length
    QPlainTextEdit *Text2; // the three lines; Enter starts a new one
    QPushButton *Command1; // "确 定"
    QPushButton *Command2; // "关 闭"

    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
