#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataList;
class Label;
class TextBox;

/// The product code change "更改商品编号": moves one product into another category under the
/// next free code there. Only the product row changes; documents keep the old code.
class xiugaibianhao : public Form
{
    Q_OBJECT

public:
    xiugaibianhao();

    Label *Label6, *Label8; // heading and note
    Label *Label1;          // "输入原编号（8位）："
    TextBox *Text1;         // the code to move
    Label *Label3;          // the product of that code
    Label *Label9, *Label10;
    Adodc *Adodc1, *Adodc2;
    DataList *DataList1; // first-level categories
    DataList *DataList2; // second-level categories
    Label *Label2;
    Label *Label11, *Label4, *Label12, *Label7; // "将存放到：" first level "下的" second level
    Label *Label5;                              // the result line
    QPushButton *Command3;                      // "确定更改"
    QPushButton *Command2;                      // "关闭"

    void Text1_Change();
    void DataList1_Click();
    void DataList2_Click();
    void Command3_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
