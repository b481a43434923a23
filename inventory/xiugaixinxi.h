#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class Label;

/// The keyword editor "商品关键字设定": the search keywords (guanjian) that the entry windows
/// offer for finding a product by part of its name. Opened beside the main or stock window, or
/// modal over a window that is itself modal.
class xiugaixinxi : public Form
{
    Q_OBJECT

public:
    xiugaixinxi();

    Label *Label1; // "商品关键字设定"
    Label *Label2; // the note
    Label *Label6; // "输入快速查找商品字词"
    Adodc *Adodc5;
    DataCombo *DataCombo5;
    QPushButton *Command10; // "确认增加"
    QPushButton *Command11; // "删除"
    QPushButton *Command5;  // "关闭"

    void Command10_Click();
    void Command11_Click();
    void Command5_Click();

protected:
    void Form_Load() override;

private:
    void showKeywords();
};

} // namespace jxc
