#pragma once

#include "common/lineprice.h"

#include <QObject>

class QTextEdit;

namespace jxc {

class DataCombo;
class DataList;
class Label;
class TextBox;

/// The controls of a window's line entry, under the main window's names. A window that lacks
/// one leaves it null; the entry then skips what that control would show or do.
/// The key filter of the numeric boxes: a key that is no digit, point, Backspace or Enter
/// (or minus sign, for signed boxes) is dropped with "不能输入字符，只能输入数字。".
void filterNumberKey(int &KeyAscii, NumberKeys keys);

struct LineEntryControls
{
    TextBox *Text1 = nullptr;        // product code
    TextBox *Text18 = nullptr;       // product name ("品名及规格")
    TextBox *Text19 = nullptr;       // hidden: level-1 code of the category lists
    DataCombo *DataCombo3 = nullptr; // unit
    TextBox *Text4 = nullptr;        // quantity
    TextBox *Text5 = nullptr;        // unit price
    TextBox *Text6 = nullptr;        // amount
    DataCombo *DataCombo5 = nullptr; // remark
    TextBox *Text11 = nullptr;       // base price of the single-item discount
    TextBox *Text12 = nullptr;       // discount in tenths
    TextBox *Text22 = nullptr;       // wholesale price
    TextBox *Text23 = nullptr;       // cost of the product
    QTextEdit *Text21 = nullptr;     // low-stock note
    Label *Label35 = nullptr;        // current stock
    Label *Label7 = nullptr;         // the caption "数量"
    Label *Image5 = nullptr;         // picture of the product
    Label *Image2 = nullptr;         // refresh tile
    DataList *DataList7 = nullptr;   // level-1 categories (spfl)
    DataList *DataList2 = nullptr;   // level-2 categories (spfl2)
    DataList *DataList1 = nullptr;   // products
    DataList *DataList6 = nullptr;   // search keywords
};

/// The line entry of a document window (DocumentLineEntry with its CategoryPicker): finding
/// the product by code, by part of its name, from the product list, by keyword or through the
/// two category levels; filling unit, prices, cost, stock and picture; keeping amount and
/// discounted price up to date; the key filters of the numeric boxes and Enter moving on.
/// The lists are re-pointed through the data controls they are bound to. Constructing it
/// wires the handlers to the controls; it lives as a child of `parent` (the window).
class DocumentLineEntry : public QObject
{
    Q_OBJECT

public:
    DocumentLineEntry(const LineEntryControls &controls, QObject *parent);

    const LineEntryControls &controls() const { return c; }

    // Finding the product.
    void Text1_Change();    // search by code
    void Text18_Change();   // search by part of the name
    void DataList1_Click(); // product list pick
    void DataList6_Click(); // keyword pick
    void DataList7_Click(); // level-1 pick
    void Text19_Change();   // level-1 code change
    void DataList2_Click(); // level-2 pick
    void Image2_Click();    // refresh the lists

    // Price, discount and amount.
    void Text4_Change();  // LineAmount, then the low-stock note
    void Text5_Change();  // LineAmount
    void Text11_Change(); // discount rule
    void Text12_Change(); // discount check, then the discount rule
    void Text22_Change(); // a zero wholesale price shows empty
    void Text22_Click();  // the wholesale price becomes the unit price
    void Label7_Click();  // hides the low-stock note

    // Keys.
    void Text1_KeyPress(int &KeyAscii);
    void Text18_KeyPress(int &KeyAscii);
    void Text4_KeyPress(int &KeyAscii);
    void Text5_KeyPress(int &KeyAscii);
    void Text6_KeyPress(int &KeyAscii);
    void Text12_KeyPress(int &KeyAscii);

private:
    void wire();
    void showPicture();

    LineEntryControls c;
};

} // namespace jxc
