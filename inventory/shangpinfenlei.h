#pragma once

#include "platform/forms.h"

class QGroupBox;
class QPushButton;

namespace jxc {

class Adodc;
class DataGrid;
class DataList;
class Label;
class TextBox;

/// The category window "商品分类": the first- and second-level categories, edited and deleted in
/// their grids, added under the codes the window gives them. Opened modal.
class shangpinfenlei : public Form
{
    Q_OBJECT

public:
    shangpinfenlei();

    Label *Label1; // "增加、修改商品分类"
    Adodc *Adodc1; // first-level categories
    Adodc *Adodc2; // second-level categories
    DataGrid *DataGrid1;
    DataGrid *DataGrid2;
    Label *Label4; // "选存放分类"
    DataList *DataList1;

    QGroupBox *Frame2; // "增加一级分类"
    TextBox *Text4;    // name of a new first-level category
    TextBox *Text3;    // hidden: the proposed first-level code
    QPushButton *Command4;

    Label *Label5;  // "增加二级分类"
    TextBox *Text2; // name of a new second-level category
    TextBox *Text1; // hidden: the code of the chosen parent
    QPushButton *Command2;

    Label *Label3;         // the note on deleting
    QPushButton *Command1; // "关闭"

    void Command4_Click();
    void DataList1_Click();
    void Command2_Click();
    void Command1_Click();
    void DataGrid_BeforeDelete(int &Cancel);

protected:
    void Form_Load() override;

private:
    void showLevelTwoOf(const QString &parent);
};

} // namespace jxc
