/*
 * Sets up a price grid in which only the retail and wholesale prices can be changed, and vets each
 * typed price before it is accepted. The base class PriceEditor receives the texts, field list and
 * columns; this class adds the locks, the number formats and a button that narrows the grid to
 * products without a retail price.
 */
#include "inventory/xiaoshoujia.h"

#include "inventory/priceedits.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The statement also selects id, which has no column here.
constexpr GridColumnSpec kColumns[] = {{u"bianma", u"商品编号", 1100},
                                       {u"pinming", u"品名", 3200},
                                       {u"jinhuojia", u"进货价", 1100, nullptr, kWidestGridCost},
                                       {u"xiaoshoujia", u"销售价", 1100, nullptr, kWidestGridCost},
                                       {u"by5", u"批发价", 1100, nullptr, kWidestGridCost}};

} // namespace

xiaoshoujia::xiaoshoujia()
    : PriceEditor("xiaoshoujia", QStringLiteral("修改商品销售价"), QStringLiteral("设定商品销售价、批发价"),
                  QStringLiteral("注：本窗口只能设定商品的销售价、批发价。"),
                  QStringLiteral("id, bianma, pinming, jinhuojia, xiaoshoujia, by5"), kColumns)
{
    // These locks are what let DataGrid1_BeforeColUpdate treat any edited field as a price;
    // unlocking a text column would subject it to the price check.
    for (const char16_t *field : {u"bianma", u"pinming", u"jinhuojia"})
        DataGrid1->Columns(QString::fromUtf16(field)).setLocked(true);
    for (const char16_t *field : {u"jinhuojia", u"xiaoshoujia"})
        DataGrid1->Columns(QString::fromUtf16(field)).setNumberFormat(QStringLiteral("0.000"));
    Command1 = namedButton(this, "Command1", QStringLiteral("没有定销售价的商品"));
    buttons()->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, &xiaoshoujia::Command1_Click);
    DataGrid1->BeforeColUpdate = [this](qint64 id, const QString &field, const QString &text, int &Cancel) {
        DataGrid1_BeforeColUpdate(id, field, text, Cancel);
    };
}

// An empty refusal means the text is acceptable. Otherwise the reason is shown and Cancel is set
// to 1, which tells the grid to drop the edit.
void xiaoshoujia::DataGrid1_BeforeColUpdate(qint64, const QString &, const QString &text, int &Cancel)
{
    // Only the two prices are editable here.
    if (const QString refusal = priceRefusal(text); !refusal.isEmpty()) {
        criticalNotice(refusal);
        Cancel = 1;
    }
}

// Uses the same fields() as the base class, so the result still fits the grid's columns.
void xiaoshoujia::Command1_Click()
{
    showProducts(productsWithoutRetailPrice(fields()));
}

} // namespace jxc
