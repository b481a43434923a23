#pragma once

#include "platform/forms.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class Label;
class TextBox;

/// The commission window "业绩统计": one staff member's profit and sales of a month with the
/// commission on each, all staff's commission on profit as a table with its total and export,
/// and a month's totals. It only reads; nothing outlives the window.
class yejitongji : public Form
{
    Q_OBJECT

public:
    yejitongji();

    QGroupBox *Frame1; // "业绩计算"
    Adodc *Adodc2;     // staff names
    Adodc *Adodc3;     // months
    DataCombo *DataCombo1, *DataCombo2;
    TextBox *Text1, *Text2, *Text3;    // profit sum, its rate, its commission
    TextBox *Text12, *Text11, *Text10; // sales sum, its rate, its commission
    QCheckBox *Check1;                 // all staff
    TextBox *Text4;                    // the all-staff rate
    QPushButton *Command1;             // "确定"

    Adodc *Adodc4;
    DataGrid *DataGrid2;
    TextBox *Text6;         // the all-staff commission total
    QPushButton *Command2;  // "数据输出"
    QPlainTextEdit *TText1; // the export as text, hidden

    QGroupBox *Frame2; // "利润查询"
    DataCombo *DataCombo3;
    QPushButton *Command3; // "查询"
    TextBox *Text7, *Text5, *Text8, *Text9;

    Label *Label1; // the hint

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text2_Change();
    void Text11_Change();
    void Text4_Change();

protected:
    void Form_Load() override;

private:
    QGroupBox *calculationFrame();
    QGroupBox *monthFrame();
};

} // namespace jxc
