#pragma once

#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataList;
class Label;
class TextBox;
struct RecordSource;

/// The quick customer search "快速查找客户": customers by part of their short name or by a
/// stored keyword (guanjian2); the one picked goes into the main window's customer box.
class kehuA : public Form
{
    Q_OBJECT

public:
    kehuA();

    Label *Label1, *Label2;
    TextBox *Text2; // search text
    Adodc *Adodc1;
    DataList *DataList1; // the customers
    Label *Image1;       // a click lists every customer again
    Adodc *Adodc2;
    DataList *DataList2; // the keywords
    TextBox *Text1;      // keyword entry
    QPushButton *Command1, *Command2;

    void Text2_Change();
    void Image1_Click();
    void DataList2_Click();
    void DataList1_Click();
    void DataList1_DblClick();
    /// Enter is swallowed and closes the window; other keys are left as they are.
    void DataList1_KeyPress(int &KeyAscii);
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listCustomers(const RecordSource &source);
    void showKeywordRows();
};

} // namespace jxc
