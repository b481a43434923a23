#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Label;

/// The administrator hub "超级用户管理": one button for each window of the administrator's
/// maintenance work, and the clear of the database. Each opens its window modal and waits for
/// it; the hub stays open, except after the personnel window.
class chaojiguanli : public Form
{
    Q_OBJECT

public:
    chaojiguanli();

    Label *Label1;          // "超级用户管理区"
    QPushButton *Command1;  // "改超级密码"
    QPushButton *Command2;  // the purchase-price editor
    QPushButton *Command3;  // the selling-price editor
    QPushButton *Command4;  // "员工管理"
    QPushButton *Command5;  // "特殊处理"
    QPushButton *Command6;  // "删除错单"
    QPushButton *Command8;  // "设置商品分类"
    QPushButton *Command9;  // "设置搜索用词"
    QPushButton *Command10; // "更改存放类别"
    QPushButton *Command11; // "删除商品"
    QPushButton *Command12; // "分析与研究"
    QPushButton *Command13; // "清空数据库"

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
};

} // namespace jxc
