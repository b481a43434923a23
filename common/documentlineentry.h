#pragma once

#include "common/lineprice.h"
#include "common/productlookup.h"

#include <QObject>

#include <functional>

class QTextEdit;

namespace jxc {

class Adodc;
class DataCombo;
class DataList;
class Label;
class TextBox;

/// The key filter of the numeric boxes: a key that is no digit, point, Backspace or Enter
/// (or minus sign, for signed boxes) is dropped with "不能输入字符，只能输入数字。".
void filterNumberKey(int &KeyAscii, NumberKeys keys);

/// A name box completed by a search holds the whole name: what was typed stays, the rest after
/// it is selected, so the next key replaces the rest instead of going after the whole name.
/// The products whose name holds `typed`, told from `names` just refreshed on
/// productNamesContaining(typed) (a second scan of the catalogue only without it).
NameMatches listedMatches(Connection &db, const Adodc *names, const QString &typed);

/// What a name box's search found for the line.
struct NameFound
{
    /// One product when the text names it whole; else the products whose name holds the text.
    NameMatches matches;
    /// The text, blanks at both ends aside, is the whole name of `matches.only`, whatever other
    /// names hold it too: the line is that product, and the box keeps what was typed.
    bool whole = false;
    /// The one product that holds the text completes the box to its name.
    bool completes = false;
    /// The line takes `matches.only`: its code, unit, prices, cost and stock.
    bool fills() const { return whole || completes; }
};
/// The search of a name box just changed to `typed`, with `names` just refreshed on
/// productNamesContaining(typed) and `mayComplete` asked (nameMayComplete) before the change's
/// search touched any box. While a pick in the product list writes the box (`picking`), a
/// name typed whole counts for nothing: the pick fills the line itself after the search, as it
/// always has. Throws DataError.
NameFound findTypedName(Connection &db, const Adodc *names, const QString &typed, bool mayComplete,
                        bool picking);

void selectUntyped(TextBox *name, const QString &typed);

/// Whether the change the name box has just had may complete the name from the one product that
/// holds its text. Not a change that only took characters away (Backspace, Delete, a cut): the
/// part just removed would come straight back. Not an empty box either, which every name holds:
/// with one product in the catalogue, the box emptied after a line would take that product's name
/// back, and the next name typed would go after it. Nor a box of blanks alone: a blank typed
/// before a name would take the one name with a blank inside. Asked before the search changes any
/// box.
bool nameMayComplete(const TextBox *name);

/// A pick in a level-1 category list puts the category's code into the code box. Picking the
/// category whose code the box holds already is no change of the box, so `sameCode` (where
/// given) runs in place of the box's change; an entry that names no category changes nothing.
void pickLevelOne(const QString &entry, TextBox *codeBox, const std::function<void()> &sameCode = {});

/// The controls of a window's line entry, named by what they hold (each window's own control
/// names differ: the main window's are given). A window that lacks one leaves it null; the entry
/// then skips what that control would show or do.
struct LineEntryControls
{
    TextBox *code = nullptr;           // product code (Text1)
    TextBox *name = nullptr;           // product name, "品名及规格" (Text18)
    TextBox *levelOneCode = nullptr;   // hidden: level-1 code of the category lists (Text19)
    DataCombo *unit = nullptr;         // unit (DataCombo3)
    TextBox *quantity = nullptr;       // quantity (Text4)
    TextBox *price = nullptr;          // unit price (Text5)
    TextBox *amount = nullptr;         // amount (Text6)
    DataCombo *remark = nullptr;       // remark (DataCombo5)
    TextBox *basePrice = nullptr;      // base price of the single-item discount (Text11)
    TextBox *discount = nullptr;       // discount in tenths (Text12)
    TextBox *wholesalePrice = nullptr; // wholesale price (Text22)
    TextBox *cost = nullptr;           // cost of the product (Text23)
    QTextEdit *lowStockNote = nullptr; // low-stock note (Text21)
    Label *stock = nullptr;            // current stock (Label35)
    Label *quantityCaption = nullptr;  // the caption "数量" (Label7)
    Label *picture = nullptr;          // picture of the product (Image5)
    Label *refreshTile = nullptr;      // refresh tile of the lists (Image2)
    DataList *levelOneList = nullptr;  // level-1 categories, spfl (DataList7)
    DataList *levelTwoList = nullptr;  // level-2 categories, spfl2 (DataList2)
    DataList *productList = nullptr;   // products (DataList1)
    DataList *keywordList = nullptr;   // search keywords (DataList6)
};

/// Where a window's line entry differs from the main window's; the defaults are the main
/// window's.
struct LineEntryPolicy
{
    /// The customer box that the name search and the product pick need: while it is empty they
    /// only say "    请输入客户名称！    ". Null: no customer is needed.
    DataCombo *customer = nullptr;
    /// After a unique match of the name, the unit price is that of the customer's last line of
    /// the product's code, when there is one (the customer box above).
    bool customersLastPrice = false;
    /// What a change of the name empties besides code, price, amount and remark.
    bool nameEmptiesQuantity = true;
    bool nameEmptiesUnit = false;
    /// What a keyword or level-1 pick empties besides code, unit, price and amount.
    bool pickEmptiesQuantity = true;
    bool levelOnePickEmptiesName = true;
    /// A product pick narrows the product list to the level-1 code.
    bool pickNarrowsToLevelOne = true;
    /// The level-1 code starts the product codes as it stands; else as LevelOneCodeStart.
    bool levelOneCodeAsItStands = false;
    /// The price box takes "-" too; Enter in it moves on (else Enter stays in the box).
    NumberKeys priceKeys = NumberKeys::Unsigned;
    bool priceEnterMovesOn = true;
    /// The amount's key filter and Enter in the unit box.
    bool amountAndUnitKeys = true;
    /// What the unit box holds after resetEntry.
    QString resetUnit;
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
    DocumentLineEntry(const LineEntryControls &controls, QObject *parent,
                      const LineEntryPolicy &policy = LineEntryPolicy());

    const LineEntryControls &controls() const { return c; }

    /// The window's own reset of the entry row: code, name, quantity (unless kept), price, amount
    /// and remark empty, the unit as the policy says; the name box empties without asking for a
    /// customer.
    void resetEntry(bool keepQuantity = false);

    // Finding the product.
    void codeChanged();         // search by code
    void nameChanged();         // search by part of the name
    void productPicked();       // a pick in the product list
    void keywordPicked();       // a pick in the keyword list
    void levelOnePicked();      // a pick in the level-1 list
    void levelOneCodeChanged(); // the level-1 code changed
    void levelTwoPicked();      // a pick in the level-2 list
    void refreshClicked();      // the lists refreshed

    // Price, discount and amount.
    void quantityChanged();        // LineAmount, then the low-stock note
    void priceChanged();           // LineAmount
    void basePriceChanged();       // discount rule
    void discountChanged();        // discount check, then the discount rule
    void wholesalePriceChanged();  // a zero wholesale price shows empty
    void wholesalePriceClicked();  // the wholesale price becomes the unit price
    void quantityCaptionClicked(); // hides the low-stock note

    // Keys.
    void codeKeyPress(int &KeyAscii);
    void nameKeyPress(int &KeyAscii);
    void quantityKeyPress(int &KeyAscii);
    void priceKeyPress(int &KeyAscii);
    void amountKeyPress(int &KeyAscii);
    void discountKeyPress(int &KeyAscii);

private:
    void wire();
    void showPicture();
    /// False, after saying so, when the policy needs a customer and its box is empty.
    bool customerGiven();

    LineEntryControls c;
    LineEntryPolicy m_policy;
    bool m_resetting = false;
    bool m_picking = false;       // the product list's pick is filling the name box
    bool m_searchingName = false; // the name search is filling the line
};

/// The recent-deal box beside the price (the price label's click): shows the customer's last
/// line of the product code in `box` and turns the label into "关闭", or hides the box and gives
/// the label back its caption. `open` is the window's switch (0 hidden, 1 shown).
void toggleRecentDeal(Label *priceLabel, QTextEdit *box, int &open, const QString &priceCaption,
                      const QString &code, const QString &customer);

} // namespace jxc
