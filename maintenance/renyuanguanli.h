#pragma once

#include "platform/forms.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class Label;
class TextBox;

/// The personnel window "人员管理": operators added, deleted, changed or promoted, administrators
/// deleted, and the two user lists; staff members added, deleted and renamed, shippers deleted;
/// the buttons to the commission, attribution and special-handling windows. It stays loaded for
/// the run once opened: closing only hides it, so the lists keep the visibility they were given.
class renyuanguanli : public Form
{
    Q_OBJECT

public:
    renyuanguanli();

    Label *Label1; // what an operator may do

    QGroupBox *Frame1; // "增加电脑操作员"
    TextBox *Text1, *Text2;
    QPushButton *Command2; // "确认增加"

    QGroupBox *Frame2; // "删除电脑操作员"
    TextBox *Text3, *Text4;
    QPushButton *Command3; // "确认删除"

    QGroupBox *Frame3; // "删除管理员"
    TextBox *Text12, *Text11;
    QPushButton *Command8; // "确认删除"

    QGroupBox *Frame4; // "修改操作员密码"
    TextBox *Text5, *Text6, *Text7, *Text8;
    QCheckBox *Check1;     // "定为普通管理员"
    Label *Label2;         // what promotion gives
    QPushButton *Command4; // "确认修改"

    QGroupBox *Frame5; // "电脑操作员信息"
    Adodc *Adodc1;
    DataGrid *DataGrid1;
    QPushButton *Command1; // "查看"

    QGroupBox *Frame6; // "管理员信息"
    Adodc *Adodc3;
    DataGrid *DataGrid3;

    // The staff list feeds both the delete box and the list edited in place.
    Adodc *Adodc2;
    QGroupBox *Frame7; // "新增员工"
    TextBox *Text10;
    QPushButton *Command6; // "确认增加"
    QGroupBox *Frame8;     // "删除员工"
    DataCombo *DataCombo1;
    QPushButton *Command5; // "确认删除"
    QGroupBox *Frame9;     // "删除发货人"
    TextBox *Text9;
    QPushButton *Command7; // "确认删除"
    QGroupBox *Frame10;    // "员工名单"
    Label *Label3;         // who takes part in the commission
    DataGrid *DataGrid2;

    QPushButton *Command9;  // "业绩查询"
    QPushButton *Command10; // "业绩管理"
    QPushButton *Command11; // "特别处理"

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    QWidget *userSection();
    QWidget *userLists();
    QWidget *staffSection();
    void refreshStaff();
};

} // namespace jxc
