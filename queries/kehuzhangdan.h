#pragma once

#include "common/exportsheet.h"
#include "platform/forms.h"

class QPushButton;

namespace jxc {

class Adodc;
class DataCombo;
class DataGrid;
class Label;
class TextBox;

/// The customer statement "客户欠款明细": a customer's open items in the ledger with the totals
/// receivable, received, owed and discount, the repayment that books a ledger row under a new
/// document number, the statement print (dayinzhangdan) and the export.
class kehuzhangdan : public Form
{
    Q_OBJECT

public:
    kehuzhangdan();

    Label *Label1;                             // "客户欠款、还款、退货记录 "
    Label *Label15;                            // the date
    Label *Label2, *Label3, *Label8, *Label17; // receivable, received, owed, discount
    Label *Label14;                            // follows Label8
    DataCombo *DataCombo1;
    Adodc *Adodc1, *Adodc2;
    DataGrid *DataGrid1;
    TextBox *Text1, *Text2, *Text3, *Text5;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *command6;
    /// The sheet of the export (the hidden text box).
    ExportSheetText TText;
    /// The number of the last repayment (hidden).
    QString Text4 = QStringLiteral("还款");

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void command6_Click();
    void DataCombo1_Click();
    void Text2_KeyPress(int &KeyAscii);

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setOwed(const QString &caption);
    void showStatement(const QString &customer);
};

} // namespace jxc
