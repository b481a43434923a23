#pragma once

#include "common/lineentrypanel.h"
#include "common/stagedlines.h"
#include "platform/forms.h"

class QPushButton;
class QTextEdit;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class DataList;
class DocumentLineEntry;
class Label;
class TextBox;

/// The sales return window: one customer's goods brought back, each line tested against what
/// he holds, booked into the documents, the ledger and the stock, and printed as "退 货 单".
class tuihuo : public Form
{
    Q_OBJECT

public:
    tuihuo();

    // Data controls.
    Adodc *Adodc1, *Adodc2, *Adodc3, *Adodc4, *Adodc5, *Adodc6, *Adodc7, *Adodc8, *Adodc9, *Adodc10, *Adodc11;

    // Headings and the document head.
    Label *Label8;         // "开 销 售 退 货 单"
    Label *Label3;         // the notice line
    Label *Label2;         // today
    TextBox *Text9;        // the return's number
    TextBox *Text8;        // the return's date
    DataCombo *DataCombo1; // customer
    DataCombo *DataCombo4; // shipper
    DataCombo *DataCombo6; // staff member credited

    // Entry row.
    TextBox *Text1;        // product code
    TextBox *Text18;       // name and specification
    DataCombo *DataCombo3; // unit
    TextBox *Text4;        // quantity returned, typed positive
    Label *Label9;         // "单价" (recent-deal toggle)
    TextBox *Text5;        // unit price
    TextBox *Text6;        // amount
    DataCombo *DataCombo5; // remark
    QPushButton *Command1; // adds the line

    // Lists.
    DataList *DataList7, *DataList2, *DataList1, *DataList6;
    Label *Label31;  // "速查"
    TextBox *Text19; // hidden: level-1 code

    // The staged lines and the recent-deal box.
    DataGrid *DataGrid1;
    QTextEdit *Text20;

    // Totals and the refund.
    TextBox *Text2;  // total of the return
    TextBox *Text11; // the customer's balance
    TextBox *Text12; // balance left after the return
    TextBox *Text3;  // cash paid back

    // Hidden holders.
    TextBox *Text13; // customer of the first line
    TextBox *Text14; // shipper of the first line
    TextBox *Text7;  // summary of the ledger row

    QPushButton *Command9; // "退货确认"
    QPushButton *Command2; // "打印"
    QPushButton *Command3; // "不打印"
    QPushButton *command6; // "取消退单"
    QPushButton *Command8; // "关闭"

    DocumentLineEntry *LineEntry = nullptr;

    /// The running total of the lines added, rounded to cents.
    double LinesTotal = 0;
    /// 1 while the recent-deal box is shown.
    int LastSaleOpen = 0;

    void Command1_Click();
    void command6_Click();
    void Command9_Click();
    void Command2_Click();
    void Command3_Click();
    void Label9_Click();
    void Label31_DblClick();
    void Text3_KeyPress(int &KeyAscii);

    /// The ids of the rows this window staged for the open return.
    const QList<qint64> &stagedIds() const { return m_staged.ids(); }

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    void buildControls();
    void layOut();
    void wire();
    void refreshGrid();
    /// What both answers to the print question do at their end: the next number, no lines.
    void showNextNumber();

    LineEntryPanel m_entry;
    StagedLines m_staged;
    QList<qint64> m_booked; // the lines of the return just booked, staged for its print
};

} // namespace jxc
