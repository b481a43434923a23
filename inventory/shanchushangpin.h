#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataList;
class Label;
class TextBox;

/// The product deletion "删除商品": removes the products of a first-level category, of a
/// second-level category or of one name from the catalogue, after a question. Only pinming rows
/// go; documents, categories, keywords and pictures stay.
class shanchushangpin : public Form
{
    Q_OBJECT

public:
    shanchushangpin();

    Label *Label7, *Label8; // heading and warning
    Label *Label4, *Label5, *Label6;
    Adodc *Adodc1, *Adodc2, *Adodc3;
    DataList *DataList1;    // first-level categories
    DataList *DataList2;    // second-level categories of the chosen parent
    DataList *DataList3;    // product names
    TextBox *Text4, *Text5; // hidden: the chosen first- and second-level codes
    Label *Label1, *Label2, *Label3;
    TextBox *Text1, *Text2, *Text3; // the chosen first level, second level and name
    QPushButton *Command1, *Command2, *Command3;

    void DataList1_Click();
    void DataList2_Click();
    void DataList3_Click();
    void Text4_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;

private:
    bool confirmed();
    void showCatalogue();
};

} // namespace jxc
