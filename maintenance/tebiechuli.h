#pragma once

#include "platform/forms.h"

class QCheckBox;
class QPushButton;

namespace jxc {

class Label;
class TextBox;

/// The window "特别处理": a sold line written off as scrap or gift, a wrong sales document
/// voided, a wrong purchase document voided. It has no load of its own and keeps its boxes
/// after every operation.
class tebiechuli : public Form
{
    Q_OBJECT

public:
    tebiechuli();

    // Write-off of a sold line.
    TextBox *Text13; // document number
    TextBox *Text5;  // product code
    TextBox *Text10; // product name
    TextBox *Text4;  // quantity
    TextBox *Text6;  // amount
    TextBox *Text14; // note
    QCheckBox *Check2;
    QPushButton *Command3; // "确定报废商品或赠送商品"

    // Void of a sales document.
    TextBox *Text1;        // document number
    TextBox *Text12;       // customer
    TextBox *Text2;        // receivable
    TextBox *Text3;        // note
    QPushButton *Command2; // "确定此单作废"

    // Void of a purchase document.
    TextBox *Text7;        // purchase number
    TextBox *Text8;        // supplier
    TextBox *Text9;        // amount of the first line
    TextBox *Text11;       // note
    QPushButton *Command4; // "确定此单作废"

    QPushButton *Command1; // "关闭"

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Text1_Change();
    void Text5_Change();
    void Text7_Change();
    void Text13_Change();

private:
    QWidget *writeOffSection();
    QWidget *saleSection();
    QWidget *purchaseSection();
    void lookUpSoldLine();
};

} // namespace jxc
