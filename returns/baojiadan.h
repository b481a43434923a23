#pragma once

#include "common/lineentrypanel.h"
#include "common/stagedlines.h"
#include "platform/forms.h"

class QPushButton;
class QRadioButton;
class QTextEdit;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class DataList;
class DocumentLineEntry;
class Label;
class TextBox;

/// The quotation window "开报价单": quotation and order documents for a customer, staged only
/// while the window is open, printed through dayin4 and exported with their pictures.
class baojiadan : public Form
{
    Q_OBJECT

public:
    baojiadan();

    Adodc *Adodc1, *Adodc2, *Adodc3, *Adodc4, *Adodc7, *Adodc9, *Adodc10, *Adodc11;

    Label *Label1;         // "开 " and QuoteTitle
    Label *Label3;         // today
    TextBox *Text8;        // the date of the lines
    DataCombo *DataCombo1; // customer

    TextBox *Text1;        // product code
    TextBox *Text18;       // name and specification
    DataCombo *DataCombo3; // unit
    TextBox *Text4;        // quantity
    Label *Label9;         // "单 价"
    TextBox *Text5;        // unit price
    TextBox *Text6;        // amount
    DataCombo *DataCombo5; // remark
    QPushButton *Command1; // adds the line

    DataGrid *DataGrid1;
    Label *Label10; // the running total

    QRadioButton *Option1[3]; // "报价单", "订货单", the typed title
    TextBox *Text2;           // the typed title

    DataList *DataList7, *DataList2, *DataList1, *DataList6;
    Label *Label11;  // "速查"
    TextBox *Text19; // hidden: level-1 code
    Label *Image5;   // picture of the product picked

    QPushButton *Command2; // "打印报价单"
    QPushButton *Command5; // "数据输出"
    QPushButton *Command3; // "关闭"
    QTextEdit *TText1;     // hidden: the export's text

    DocumentLineEntry *LineEntry = nullptr;

    /// The running total of the lines added, rounded to cents.
    double LinesTotal = 0;

    void Command1_Click();
    void Option1_Click(int Index);
    void Text2_Click();
    void Command2_Click();
    void Command5_Click();
    void Label11_DblClick();

    const QList<qint64> &stagedIds() const { return m_staged.ids(); }

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    void buildControls();
    void layOut();
    void wire();
    void refreshGrid();

    LineEntryPanel m_entry;
    StagedLines m_staged;
};

} // namespace jxc
