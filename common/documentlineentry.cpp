/*
 * Turns what the user types or picks into a filled and priced document line. Each event of a wired
 * control runs a handler, which queries the database and writes boxes; those writes can raise
 * further Change events, so one pick may run through the name search, the discount rule and the
 * amount in turn. The order of writes therefore matters: a box that a nested handler empties has
 * to be filled after it. Three flags, m_resetting, m_picking and m_searchingName, tell a handler
 * that another one caused the change. Finding products in the catalogue is left to the functions
 * of the product lookup.
 */
#include "common/documentlineentry.h"

#include "common/entertotab.h"
#include "common/lastpurchase.h"
#include "common/lineprice.h"
#include "common/productlookup.h"
#include "common/productpicture.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"

#include <QScopedValueRollback>
#include <QTextEdit>

#include <exception>

namespace jxc {

namespace {

// Takes a null box in silence, so the handlers can write to every control a window might have
// without testing for it first.
void put(TextBox *box, const QString &text)
{
    if (box)
        box->setText(text);
}

void put(DataCombo *box, const QString &text)
{
    if (box)
        box->setText(text);
}

void put(Label *label, const QString &text)
{
    if (label)
        label->setText(text);
}

QString textOf(const TextBox *box)
{
    return box ? box->text() : QString();
}

// A lookup the database could not answer is said as that: the product may well exist, and a
// line added now would make a second one of that name.
void sayLookupFailed(const DataError &e)
{
    if (e.damaged())
        return; // said, once, by the damage handler
    criticalNotice(
        QStringLiteral("查找商品时数据库出错，不是没有这个商品：\n%1\n请稍后再查。").arg(e.text()));
}

// Gives the list's data control a new record source and refreshes it; the list follows.
void point(DataList *list, const RecordSource &source)
{
    // A list bound to no data control has nothing to re-point, so it is skipped like an absent
    // one.
    if (!list || !list->RowSource())
        return;
    // The refresh has to follow the new source at once: the name search reads its matches from
    // this same data control right after the call.
    list->RowSource()->setRecordSource(source);
    list->RowSource()->Refresh();
}

} // namespace

NameMatches listedMatches(Connection &db, const Adodc *names, const QString &typed)
{
    if (!names)
        return productsContaining(db, typed);
    bool all = false;
    // Two names are enough to tell a single match from several, so a long list is not read to its
    // end.
    const QStringList first = names->firstValues(0, 2, &all);
    return productsAmongNames(db, typed, first, all);
}

NameFound findTypedName(Connection &db, const Adodc *names, const QString &typed, bool mayComplete,
                        bool picking)
{
    NameFound found;
    // A name typed whole is the product that bears it, although other names hold it too (钢笔
    // beside 钢笔芯): the line is booked under that product, so it shows that product's unit
    // and cost. The box keeps what was typed, blanks too, as the next key may go after them
    // (毛笔 大号).
    if (const std::optional<ProductRow> whole = picking ? std::nullopt : productTypedWhole(db, typed)) {
        // A count of one makes the result read like a unique match, while completes stays false:
        // for 钢笔 beside 钢笔芯, fills() is true and the box is not rewritten.
        found.matches = {1, *whole};
        found.whole = true;
        return found;
    }
    found.matches = listedMatches(db, names, typed);
    // A single match without leave to complete gives fills() false, so after a Backspace the line
    // stays empty even when only one product is left.
    found.completes = found.matches.count == 1 && mayComplete;
    return found;
}

// Selects from the end of the typed part to the end of the name. With "bc" typed and "ABCDE" in
// the box, the match starts at 1 and ends at 3, so the two characters from 3 are selected. Case is
// ignored because the box now holds the product's own spelling. Text before the match stays
// unselected; a typed text that is empty or not found selects nothing.
void selectUntyped(TextBox *name, const QString &typed)
{
    const QString full = name->text();
    const qsizetype at = typed.isEmpty() ? -1 : full.indexOf(typed, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    const qsizetype end = at + typed.size();
    if (end < full.size())
        name->setSelection(int(end), int(full.size() - end));
}

bool nameMayComplete(const TextBox *name)
{
    const QString typed = name->text();
    if (Trim(typed).isEmpty())
        return false;
    // A text written by the program may always complete; an edit may only when it made the text
    // longer. Cutting 钢笔芯 to 钢笔 compares 2 with 3 and fails, and so does typing one character over
    // another, where the lengths are equal.
    return !name->changeIsEdit() || typed.size() > name->textBeforeChange().size();
}

void filterNumberKey(int &KeyAscii, NumberKeys keys)
{
    if (NumberKeyAccepted(KeyAscii, keys))
        return;
    // KeyAscii is the caller's own variable, and zero in it is what drops the key.
    KeyAscii = 0;
    criticalNotice(QStringLiteral("不能输入字符，只能输入数字。"));
}

// Both structs are copied, but the controls they point to stay the window's and must live as long
// as their handlers can run.
DocumentLineEntry::DocumentLineEntry(const LineEntryControls &controls, QObject *parent,
                                     const LineEntryPolicy &policy)
    : QObject(parent), c(controls), m_policy(policy)
{
    wire();
}

bool DocumentLineEntry::customerGiven()
{
    // A policy without a customer box passes, so callers can ask without looking at the policy
    // first.
    if (!m_policy.customer || !m_policy.customer->Text().isEmpty())
        return true;
    MsgBox(QStringLiteral("    请输入客户名称！    "));
    return false;
}

void DocumentLineEntry::resetEntry(bool keepQuantity)
{
    // Emptying the name below runs the name search; the flag only lets it pass the customer check,
    // and the rest of the search runs as usual.
    m_resetting = true;
    put(c.code, QString());
    put(c.name, QString());
    if (!keepQuantity)
        put(c.quantity, QString());
    put(c.price, QString());
    put(c.amount, QString());
    put(c.remark, QString());
    // Comes after the name, since the search that emptying it starts would wipe the unit again
    // where nameEmptiesUnit is set.
    put(c.unit, m_policy.resetUnit);
    m_resetting = false;
}

void DocumentLineEntry::wire()
{
    // These three helpers bind a member function to a control's event and pass over a null
    // control, which is why the calls below need no tests.
    const auto change = [this](TextBox *box, void (DocumentLineEntry::*handler)()) {
        if (box)
            box->Change = [this, handler] { (this->*handler)(); };
    };
    const auto keys = [this](TextBox *box, void (DocumentLineEntry::*handler)(int &)) {
        if (box)
            box->KeyPress = [this, handler](int &KeyAscii) { (this->*handler)(KeyAscii); };
    };
    const auto click = [this](DataList *list, void (DocumentLineEntry::*handler)()) {
        if (list)
            list->Click = [this, handler] { (this->*handler)(); };
    };

    change(c.code, &DocumentLineEntry::codeChanged);
    change(c.name, &DocumentLineEntry::nameChanged);
    change(c.levelOneCode, &DocumentLineEntry::levelOneCodeChanged);
    change(c.quantity, &DocumentLineEntry::quantityChanged);
    change(c.price, &DocumentLineEntry::priceChanged);
    change(c.basePrice, &DocumentLineEntry::basePriceChanged);
    change(c.discount, &DocumentLineEntry::discountChanged);
    change(c.wholesalePrice, &DocumentLineEntry::wholesalePriceChanged);
    click(c.productList, &DocumentLineEntry::productPicked);
    click(c.keywordList, &DocumentLineEntry::keywordPicked);
    click(c.levelOneList, &DocumentLineEntry::levelOnePicked);
    click(c.levelTwoList, &DocumentLineEntry::levelTwoPicked);
    if (c.refreshTile)
        c.refreshTile->Click = [this] { refreshClicked(); };
    if (c.quantityCaption)
        c.quantityCaption->Click = [this] { quantityCaptionClicked(); };
    if (c.wholesalePrice)
        c.wholesalePrice->MouseDown = [this](int Button) {
            if (Button == 1)
                wholesalePriceClicked();
        };

    keys(c.code, &DocumentLineEntry::codeKeyPress);
    keys(c.name, &DocumentLineEntry::nameKeyPress);
    keys(c.quantity, &DocumentLineEntry::quantityKeyPress);
    keys(c.price, &DocumentLineEntry::priceKeyPress);
    // Without this policy the amount and unit boxes get no key handler from here.
    if (m_policy.amountAndUnitKeys) {
        keys(c.amount, &DocumentLineEntry::amountKeyPress);
        attachEnterToTab(c.unit);
    }
    keys(c.discount, &DocumentLineEntry::discountKeyPress);
    attachEnterToTab(c.remark);
}

// ---- Finding the product

void DocumentLineEntry::codeChanged()
{
    // The name search writes the code of the product it found, with its name: the box keeps
    // the name as typed, blanks and all.
    if (m_searchingName)
        return;
    Connection db;
    db.Open();
    const std::optional<ProductRow> p = productByCode(db, c.code->text());
    // An unknown code, such as one still being typed, leaves the line as it stands.
    if (!p)
        return;
    // The name goes first because its search empties the price, and the unit under some policies;
    // written earlier, both would be lost.
    put(c.name, p->pinming); // the search by name runs
    put(c.unit, p->danwei);
    put(c.price, p->xiaoshoujia);
}

void DocumentLineEntry::nameChanged()
{
    const QString typed = c.name->text();
    // Asked before the first write below, together with the typed text, as both describe the
    // change that has just happened.
    const bool mayComplete = nameMayComplete(c.name);
    if (!m_resetting && !customerGiven())
        return;
    // Keeps the writes to the code box from starting the search by code, which would write the
    // name again. The old value comes back on every way out, so a nested search hands true back to
    // the outer one.
    QScopedValueRollback searching(m_searchingName, true);
    try {
        put(c.code, QString());
        if (m_policy.nameEmptiesQuantity)
            put(c.quantity, QString());
        if (m_policy.nameEmptiesUnit)
            put(c.unit, QString());
        put(c.price, QString());
        put(c.amount, QString());
        put(c.wholesalePrice, QString());
        put(c.cost, QString());
        put(c.stock, QString());
        put(c.remark, QString());
        // Has to come before findTypedName, which takes its matches from the list refreshed here.
        point(c.productList, productNamesContaining(typed));
        Connection db;
        db.Open();
        const NameFound found = findTypedName(db, c.productList ? c.productList->RowSource() : nullptr, typed,
                                              mayComplete, m_picking);
        const NameMatches &m = found.matches;
        // Several matches fall through both branches: the boxes stay emptied and the user goes on
        // typing or picks from the list.
        if (m.count == 0) {
            put(c.stock, QStringLiteral("0"));
        } else if (found.fills()) {
            // Written before the other boxes, as the change it raises searches again and empties
            // them; the lines below then fill them for good.
            if (found.completes)
                put(c.name, m.only.pinming);
            // A Null value is empty text and the filling goes on, so cost and stock are
            // there for the line's profit even for a product without a wholesale price.
            put(c.unit, m.only.danwei);
            put(c.code, m.only.bianma);
            put(c.price, m.only.xiaoshoujia);
            put(c.wholesalePrice, m.only.by5);
            put(c.cost, m.only.jinhuojia);
            put(c.stock, m.only.shuliang);
            // Overrides the sales price set above; a customer with no earlier line of this code
            // keeps that price.
            if (m_policy.customersLastPrice && m_policy.customer)
                if (const auto last = lastPurchase(db, m.only.bianma, m_policy.customer->Text()))
                    put(c.price, last->price);
        }
        if (c.name->text().isEmpty())
            put(c.stock, QStringLiteral("0"));
        // Left until the name has had its last write, so that nothing disturbs the selection.
        if (found.completes)
            selectUntyped(c.name, typed);
    } catch (const DataError &e) {
        sayLookupFailed(e);
    } catch (const std::exception &) {
        // The search ends silently; what it set stays.
    }
}

void DocumentLineEntry::productPicked()
{
    if (!customerGiven())
        return;
    {
        // The flag covers this one write. With 钢笔 picked beside 钢笔芯 the search then sees two
        // matches and fills nothing, and the code below fills the line from the picked name.
        QScopedValueRollback picking(m_picking, true);
        put(c.name, c.productList->Text()); // the search by name runs
    }
    Connection db;
    db.Open();
    if (const std::optional<ProductRow> p = productByName(db, textOf(c.name))) {
        // A product without a unit leaves the unit box as it is.
        if (!p->danwei.isEmpty())
            put(c.unit, p->danwei);
        // Set directly first, so a window without a base price box still gets a price; where there
        // is one, the next line recomputes it with the discount.
        put(c.price, p->xiaoshoujia);
        put(c.basePrice, textOf(c.price)); // the discount rule runs
        put(c.stock, p->shuliang);
        put(c.code, p->bianma); // the search by code runs when the code is new
        put(c.wholesalePrice, p->by5);
        put(c.cost, p->jinhuojia);
    }
    if (c.quantity)
        c.quantity->setFocus();
    // The name search has cut the list down to names holding the picked one; this brings the
    // category's products back for the next pick.
    if (m_policy.pickNarrowsToLevelOne)
        point(c.productList, productNamesInLevelOne(textOf(c.levelOneCode)));
    showPicture();
}

void DocumentLineEntry::showPicture()
{
    if (c.picture)
        showProductPicture(c.picture, textOf(c.name));
}

void DocumentLineEntry::keywordPicked()
{
    const QString keyword = c.keywordList->Text();
    put(c.code, QString());
    put(c.name, QString()); // the search by name runs: every product, stock "0"
    put(c.unit, QString());
    if (m_policy.pickEmptiesQuantity)
        put(c.quantity, QString());
    put(c.price, QString());
    put(c.amount, QString());
    try {
        // Follows the emptying of the name, whose search points this same list at every product
        // and would undo the keyword.
        point(c.productList, productNamesContaining(keyword));
    } catch (const DataError &e) {
        sayLookupFailed(e);
    } catch (const std::exception &) {
        // The pick ends silently; the boxes stay emptied and the list keeps what it showed.
    }
}

void pickLevelOne(const QString &entry, TextBox *codeBox, const std::function<void()> &sameCode)
{
    Connection db;
    db.Open();
    if (const std::optional<QString> code = levelOneCode(db, entry)) {
        // A different code leaves the follow-up to the box's own Change handler; an equal one
        // raises no change, so the caller's function stands in for it.
        if (codeBox->text() != *code)
            codeBox->setText(*code);
        else if (sameCode)
            sameCode();
    }
}

void DocumentLineEntry::levelOnePicked()
{
    const QString entry = c.levelOneList->Text();
    put(c.code, QString());
    if (m_policy.levelOnePickEmptiesName)
        put(c.name, QString());
    put(c.unit, QString());
    if (m_policy.pickEmptiesQuantity)
        put(c.quantity, QString());
    put(c.price, QString());
    put(c.amount, QString());
    if (c.levelTwoList)
        c.levelTwoList->setEnabled(true);
    // Picking the same category again still has to re-point the lists, because emptying the name
    // may have set the product list to the whole catalogue.
    if (c.levelOneCode)
        pickLevelOne(entry, c.levelOneCode, [this] { levelOneCodeChanged(); });
}

void DocumentLineEntry::levelOneCodeChanged()
{
    try {
        const QString code = c.levelOneCode->text();
        // Only the product list depends on the policy here; the level-2 list gets the code
        // unaltered in both cases.
        point(c.productList,
              productsWithCodeStart(m_policy.levelOneCodeAsItStands ? code : LevelOneCodeStart(code)));
        point(c.levelTwoList, levelTwoEntries(code));
    } catch (const DataError &e) {
        sayLookupFailed(e);
    } catch (const std::exception &) {
        // The change ends silently; the lists keep what they showed.
    }
}

void DocumentLineEntry::levelTwoPicked()
{
    point(c.productList, productsInCategory(CategoryPrefix(textOf(c.levelOneCode), c.levelTwoList->Text())));
}

void DocumentLineEntry::refreshClicked()
{
    try {
        const RefreshSources s = refreshSources();
        point(c.productList, s.products);
        point(c.keywordList, s.keywords);
        point(c.levelTwoList, s.levelTwo);
        point(c.levelOneList, s.levelOne);
    } catch (const DataError &e) {
        sayLookupFailed(e);
    } catch (const std::exception &) {
        // The refresh ends silently; a list it had not reached keeps what it showed.
    }
}

// ---- Price, discount and amount

void DocumentLineEntry::quantityChanged()
{
    // The amount is computed before the stock query, so it is current even if that query fails.
    put(c.amount, LineAmount(textOf(c.price), textOf(c.quantity)));
    // Windows without the note stop here and spare a database query on each change of the
    // quantity.
    if (!c.lowStockNote)
        return;
    Connection db;
    db.Open();
    if (const std::optional<QString> stock = lowStock(db, Trim(textOf(c.name)))) {
        c.lowStockNote->setPlainText(LowStockNote(Trim(*stock)));
        c.lowStockNote->show();
    } else {
        c.lowStockNote->hide();
    }
}

void DocumentLineEntry::priceChanged()
{
    // Every handler that writes the price box relies on this to bring the amount along.
    put(c.amount, LineAmount(textOf(c.price), textOf(c.quantity)));
}

void DocumentLineEntry::basePriceChanged()
{
    put(c.price, DiscountedPrice(textOf(c.basePrice), textOf(c.discount)));
}

void DocumentLineEntry::discountChanged()
{
    // A refused discount never reaches the price: writing 10 runs this handler again with a valid
    // value, and the outer call returns without computing.
    if (!DiscountValid(c.discount->text())) {
        criticalNotice(QStringLiteral("不合理的折扣!"));
        c.discount->setText(QStringLiteral("10")); // the rule runs with 10
        return;
    }
    put(c.price, DiscountedPrice(textOf(c.basePrice), c.discount->text()));
}

void DocumentLineEntry::wholesalePriceChanged()
{
    // Only the exact text "0" is cleared, not "0.00". Clearing raises the change once more, which
    // ends at this test because the text is then empty.
    if (c.wholesalePrice->text() == u"0")
        c.wholesalePrice->clear();
}

void DocumentLineEntry::wholesalePriceClicked()
{
    // An empty box, which may also stand for a price of zero, must not wipe the unit price.
    if (!c.wholesalePrice->text().isEmpty())
        put(c.price, c.wholesalePrice->text());
}

void DocumentLineEntry::quantityCaptionClicked()
{
    if (c.lowStockNote)
        c.lowStockNote->hide();
}

// ---- Keys

void DocumentLineEntry::codeKeyPress(int &KeyAscii)
{
    // Enter after a code goes straight to the quantity, as the code search has already supplied
    // the name.
    EnterToTab(KeyAscii, c.code, c.quantity);
}

void DocumentLineEntry::nameKeyPress(int &KeyAscii)
{
    EnterToTab(KeyAscii, c.name);
}

void DocumentLineEntry::quantityKeyPress(int &KeyAscii)
{
    if (EnterToTab(KeyAscii, c.quantity)) {
        quantityCaptionClicked(); // Enter hides the low-stock note too
        return;
    }
    filterNumberKey(KeyAscii, NumberKeys::Signed);
}

void DocumentLineEntry::priceKeyPress(int &KeyAscii)
{
    // Where Enter does not move on, it is still let through here, before the number filter sees
    // it.
    if (m_policy.priceEnterMovesOn ? EnterToTab(KeyAscii, c.price) : KeyAscii == 13)
        return;
    filterNumberKey(KeyAscii, m_policy.priceKeys);
}

void DocumentLineEntry::amountKeyPress(int &KeyAscii)
{
    if (!EnterToTab(KeyAscii, c.amount))
        filterNumberKey(KeyAscii, NumberKeys::Signed);
}

void DocumentLineEntry::discountKeyPress(int &KeyAscii)
{
    // Digits and a point only, with no minus; the key ValiText gives back replaces the one typed.
    KeyAscii = ValiText(KeyAscii, QStringLiteral("0123456789."), true);
}

void toggleRecentDeal(Label *priceLabel, QTextEdit *box, int &open, const QString &priceCaption,
                      const QString &code, const QString &customer)
{
    if (open != 0) {
        box->hide();
        priceLabel->setText(priceCaption);
        open = 0;
        return;
    }
    box->show();
    priceLabel->setText(QStringLiteral("关闭"));
    // Switched before the query, so the next click closes the box even if the query throws; the
    // text is cleared early too, so no former customer's deal stays in view.
    open = 1;
    box->clear();
    Connection db;
    db.Open();
    box->setPlainText(LastPurchaseNote(lastPurchase(db, code, customer)));
}

} // namespace jxc
