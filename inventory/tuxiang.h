#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataList;
class Label;
class TextBox;

/// The picture window "图像管理": shows a product's picture, stores a chosen JPEG file as its
/// picture and deletes it. Opened modal.
class tuxiang : public Form
{
    Q_OBJECT

public:
    tuxiang();

    Label *Label1; // "图像录入与删除"
    Adodc *Adodc2; // first-level categories
    Adodc *Adodc8; // second-level categories
    Adodc *Adodc1; // product names
    Label *Label13, *Label28, *Label10;
    DataList *DataList7; // first-level categories
    DataList *DataList2; // second-level categories
    DataList *DataList1; // products
    TextBox *Text9;      // hidden: the chosen first-level code
    TextBox *Text2;      // the product the picture belongs to
    TextBox *Text1;      // the chosen picture file
    Label *Label2;       // what picture to choose
    Label *Label3, *Label4, *Label5;
    Label *Image2;         // the product's stored picture
    Label *Image1;         // the chosen picture file
    QPushButton *Command1; // "浏览"
    QPushButton *Command2; // "保存图像"
    QPushButton *Command5; // "删除图像"
    QPushButton *Command3; // "取消"
    QPushButton *Command4; // "关闭"

    void DataList7_Click();
    void DataList2_Click();
    void DataList1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
