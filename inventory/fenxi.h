#pragma once

#include "platform/forms.h"

class QListWidget;
class QPushButton;

namespace jxc {

class Adodc;
class DataGrid;
class Label;
class TextBox;

/// The sales and stock analysis "分析与研究": the largest and smallest stocks of a category,
/// the recent sales, the average daily sales beside the stock, and one product's days of stock
/// left and cheapest suppliers, over a snapshot of the last ten days' sales lines.
class fenxi : public Form
{
    Q_OBJECT

public:
    fenxi();

    Label *Label1;                   // "分析与研究 "
    QListWidget *List1;              // the stock analyses
    QListWidget *List4;              // the sales analyses
    QListWidget *List2;              // first-level categories
    QListWidget *List3;              // product names
    TextBox *Text1;                  // the first-level code of the stock analyses
    TextBox *Text2;                  // the divisor of the average
    Adodc *Adodc1, *Adodc2, *Adodc3; // the grids' rows
    DataGrid *DataGrid1, *DataGrid2, *DataGrid3;
    Label *Label2, *Label4;                     // the stock analysis and its category
    Label *Label9;                              // the sales analysis
    Label *Label10;                             // the cheapest purchases
    Label *Label25, *Label5, *Label6, *Label16; // name, stock, average, days
    QPushButton *Command1;                      // "关闭"

    void List2_Click();
    void List1_Click();
    void List4_Click();
    void List3_Click();
    void Text2_Change();
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    void showProduct();
};

} // namespace jxc
