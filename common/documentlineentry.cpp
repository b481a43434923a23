#include "common/documentlineentry.h"

#include "common/entertotab.h"
#include "common/lineprice.h"
#include "common/productlookup.h"
#include "common/sharedroutines.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"

#include <QFileInfo>
#include <QPixmap>
#include <QTextEdit>

#include <exception>

namespace jxc {

namespace {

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

// Gives the list's data control a new record source and refreshes it; the list follows.
void point(DataList *list, const RecordSource &source)
{
    if (!list || !list->RowSource())
        return;
    list->RowSource()->setRecordSource(source);
    list->RowSource()->Refresh();
}

} // namespace

void filterNumberKey(int &KeyAscii, NumberKeys keys)
{
    if (NumberKeyAccepted(KeyAscii, keys))
        return;
    KeyAscii = 0;
    MsgBox(QStringLiteral("不能输入字符，只能输入数字。"), vbCritical, QStringLiteral("提示"));
}

DocumentLineEntry::DocumentLineEntry(const LineEntryControls &controls, QObject *parent)
    : QObject(parent), c(controls)
{
    wire();
}

void DocumentLineEntry::wire()
{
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

    change(c.Text1, &DocumentLineEntry::Text1_Change);
    change(c.Text18, &DocumentLineEntry::Text18_Change);
    change(c.Text19, &DocumentLineEntry::Text19_Change);
    change(c.Text4, &DocumentLineEntry::Text4_Change);
    change(c.Text5, &DocumentLineEntry::Text5_Change);
    change(c.Text11, &DocumentLineEntry::Text11_Change);
    change(c.Text12, &DocumentLineEntry::Text12_Change);
    change(c.Text22, &DocumentLineEntry::Text22_Change);
    click(c.DataList1, &DocumentLineEntry::DataList1_Click);
    click(c.DataList6, &DocumentLineEntry::DataList6_Click);
    click(c.DataList7, &DocumentLineEntry::DataList7_Click);
    click(c.DataList2, &DocumentLineEntry::DataList2_Click);
    if (c.Image2)
        c.Image2->Click = [this] { Image2_Click(); };
    if (c.Label7)
        c.Label7->Click = [this] { Label7_Click(); };
    if (c.Text22)
        c.Text22->MouseDown = [this](int Button) {
            if (Button == 1)
                Text22_Click();
        };

    keys(c.Text1, &DocumentLineEntry::Text1_KeyPress);
    keys(c.Text18, &DocumentLineEntry::Text18_KeyPress);
    keys(c.Text4, &DocumentLineEntry::Text4_KeyPress);
    keys(c.Text5, &DocumentLineEntry::Text5_KeyPress);
    keys(c.Text6, &DocumentLineEntry::Text6_KeyPress);
    keys(c.Text12, &DocumentLineEntry::Text12_KeyPress);
    attachEnterToTab(c.DataCombo3);
    attachEnterToTab(c.DataCombo5);
}

// ---- Finding the product

void DocumentLineEntry::Text1_Change()
{
    Connection db;
    db.Open();
    const std::optional<ProductRow> p = productByCode(db, c.Text1->text());
    if (!p)
        return;
    put(c.Text18, p->pinming); // the search by name runs
    put(c.DataCombo3, p->danwei);
    put(c.Text5, p->xiaoshoujia);
}

void DocumentLineEntry::Text18_Change()
{
    try {
        put(c.Text1, QString());
        put(c.Text4, QString());
        put(c.Text5, QString());
        put(c.Text6, QString());
        put(c.Text22, QString());
        put(c.Text23, QString());
        put(c.Label35, QString());
        put(c.DataCombo5, QString());
        point(c.DataList1, productNamesContaining(c.Text18->text()));
        Connection db;
        db.Open();
        const NameMatches m = productsContaining(db, c.Text18->text());
        if (m.count == 0) {
            put(c.Label35, QStringLiteral("0"));
        } else if (m.count == 1) {
            // A Null value is empty text and the filling goes on, so cost and stock are
            // there for the line's profit even for a product without a wholesale price.
            put(c.Text18, m.only.pinming);
            put(c.DataCombo3, m.only.danwei);
            put(c.Text1, m.only.bianma);
            put(c.Text5, m.only.xiaoshoujia);
            put(c.Text22, m.only.by5);
            put(c.Text23, m.only.jinhuojia);
            put(c.Label35, m.only.shuliang);
        }
        if (c.Text18->text().isEmpty())
            put(c.Label35, QStringLiteral("0"));
    } catch (const std::exception &) {
        // The search ends silently; what it set stays.
    }
}

void DocumentLineEntry::DataList1_Click()
{
    put(c.Text18, c.DataList1->Text()); // the search by name runs
    Connection db;
    db.Open();
    if (const std::optional<ProductRow> p = productByName(db, textOf(c.Text18))) {
        put(c.DataCombo3, p->danwei);
        put(c.Text5, p->xiaoshoujia);
        put(c.Text11, textOf(c.Text5)); // the discount rule runs
        put(c.Label35, p->shuliang);
        put(c.Text1, p->bianma); // the search by code runs when the code is new
        put(c.Text22, p->by5);
        put(c.Text23, p->jinhuojia);
    }
    if (c.Text4)
        c.Text4->setFocus();
    point(c.DataList1, productNamesInLevelOne(textOf(c.Text19)));
    showPicture();
}

void DocumentLineEntry::showPicture()
{
    if (!c.Image5)
        return;
    const QString file = PictureStore(textOf(c.Text18));
    QPixmap picture;
    if (!file.isEmpty() && QFileInfo(file).isFile())
        picture.load(file); // a file that is no picture stays a null pixmap
    if (picture.isNull()) {
        c.Image5->clear();
        return;
    }
    const QSize room = c.Image5->contentsRect().size();
    if (!room.isEmpty() && (picture.width() > room.width() || picture.height() > room.height()))
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    c.Image5->setPixmap(picture);
}

void DocumentLineEntry::DataList6_Click()
{
    const QString keyword = c.DataList6->Text();
    put(c.Text1, QString());
    put(c.Text18, QString()); // the search by name runs: every product, stock "0"
    put(c.DataCombo3, QString());
    put(c.Text4, QString());
    put(c.Text5, QString());
    put(c.Text6, QString());
    try {
        point(c.DataList1, productNamesContaining(keyword));
    } catch (const std::exception &) {
    }
}

void DocumentLineEntry::DataList7_Click()
{
    const QString entry = c.DataList7->Text();
    put(c.Text1, QString());
    put(c.Text18, QString());
    put(c.DataCombo3, QString());
    put(c.Text4, QString());
    put(c.Text5, QString());
    put(c.Text6, QString());
    if (c.DataList2)
        c.DataList2->setEnabled(true);
    if (!c.Text19)
        return;
    Connection db;
    db.Open();
    if (const std::optional<QString> code = levelOneCode(db, entry)) {
        // Every pick runs the level-1 code change; picking the category of the code the box
        // holds already is no change of the box, so it runs from here.
        if (c.Text19->text() == *code)
            Text19_Change();
        else
            c.Text19->setText(*code);
    }
}

void DocumentLineEntry::Text19_Change()
{
    try {
        const QString code = c.Text19->text();
        point(c.DataList1, productsWithCodeStart(LevelOneCodeStart(code)));
        point(c.DataList2, levelTwoEntries(code));
    } catch (const std::exception &) {
    }
}

void DocumentLineEntry::DataList2_Click()
{
    point(c.DataList1, productsInCategory(CategoryPrefix(textOf(c.Text19), c.DataList2->Text())));
}

void DocumentLineEntry::Image2_Click()
{
    try {
        const RefreshSources s = refreshSources();
        point(c.DataList1, s.products);
        point(c.DataList6, s.keywords);
        point(c.DataList2, s.levelTwo);
        point(c.DataList7, s.levelOne);
    } catch (const std::exception &) {
    }
}

// ---- Price, discount and amount

void DocumentLineEntry::Text4_Change()
{
    put(c.Text6, LineAmount(textOf(c.Text5), textOf(c.Text4)));
    if (!c.Text21)
        return;
    Connection db;
    db.Open();
    if (const std::optional<QString> stock = lowStock(db, Trim(textOf(c.Text18)))) {
        c.Text21->setPlainText(LowStockNote(Trim(*stock)));
        c.Text21->show();
    } else {
        c.Text21->hide();
    }
}

void DocumentLineEntry::Text5_Change()
{
    put(c.Text6, LineAmount(textOf(c.Text5), textOf(c.Text4)));
}

void DocumentLineEntry::Text11_Change()
{
    put(c.Text5, DiscountedPrice(textOf(c.Text11), textOf(c.Text12)));
}

void DocumentLineEntry::Text12_Change()
{
    if (!DiscountValid(c.Text12->text())) {
        MsgBox(QStringLiteral("不合理的折扣!"), vbCritical, QStringLiteral("提示"));
        c.Text12->setText(QStringLiteral("10")); // the rule runs with 10
        return;
    }
    put(c.Text5, DiscountedPrice(textOf(c.Text11), c.Text12->text()));
}

void DocumentLineEntry::Text22_Change()
{
    if (c.Text22->text() == u"0")
        c.Text22->clear();
}

void DocumentLineEntry::Text22_Click()
{
    if (!c.Text22->text().isEmpty())
        put(c.Text5, c.Text22->text());
}

void DocumentLineEntry::Label7_Click()
{
    if (c.Text21)
        c.Text21->hide();
}

// ---- Keys

void DocumentLineEntry::Text1_KeyPress(int &KeyAscii)
{
    EnterToTab(KeyAscii, c.Text1, c.Text4);
}

void DocumentLineEntry::Text18_KeyPress(int &KeyAscii)
{
    EnterToTab(KeyAscii, c.Text18);
}

void DocumentLineEntry::Text4_KeyPress(int &KeyAscii)
{
    if (EnterToTab(KeyAscii, c.Text4)) {
        Label7_Click(); // Enter hides the low-stock note too
        return;
    }
    filterNumberKey(KeyAscii, NumberKeys::Signed);
}

void DocumentLineEntry::Text5_KeyPress(int &KeyAscii)
{
    if (!EnterToTab(KeyAscii, c.Text5))
        filterNumberKey(KeyAscii, NumberKeys::Unsigned);
}

void DocumentLineEntry::Text6_KeyPress(int &KeyAscii)
{
    if (!EnterToTab(KeyAscii, c.Text6))
        filterNumberKey(KeyAscii, NumberKeys::Signed);
}

void DocumentLineEntry::Text12_KeyPress(int &KeyAscii)
{
    KeyAscii = ValiText(KeyAscii, QStringLiteral("0123456789."), true);
}

} // namespace jxc
