/*
 * Adds to the shared price editor a column list and two guards on its grid. One guard judges a
 * typed cell before it is stored, the other asks before a row is deleted. Both refuse by setting
 * Cancel to 1 and otherwise leave it as it came.
 */
#include "inventory/jinhuojia.h"

#include "inventory/priceedits.h"
#include "platform/ado.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"

namespace jxc {

namespace {

constexpr GridColumnSpec kColumns[] = {{u"bianma", u"商品编号", 1100},
                                       {u"pinming", u"品名", 3200},
                                       {u"danwei", u"单位", 700},
                                       {u"jinhuojia", u"进货价", 1100, nullptr, kWidestGridCost},
                                       {u"xiaoshoujia", u"销售价", 1100, nullptr, kWidestGridCost}};

} // namespace

jinhuojia::jinhuojia()
    : PriceEditor("jinhuojia", QStringLiteral("修改商品进货价"), QStringLiteral("修改商品名称、单位、进货价"),
                  QStringLiteral("注：本窗口可以修改商品名称、单位、进货价。"),
                  QStringLiteral("id, bianma, pinming, danwei, jinhuojia, xiaoshoujia"), kColumns)
{
    // The code and the sales price can be read but not typed over, which leaves the name, the unit
    // and the purchase price editable.
    for (const char16_t *field : {u"bianma", u"xiaoshoujia"})
        DataGrid1->Columns(QString::fromUtf16(field)).setLocked(true);
    DataGrid1->Columns(QStringLiteral("jinhuojia")).setNumberFormat(QStringLiteral("0.000"));
    DataGrid1->setAllowDelete(true);
    DataGrid1->BeforeColUpdate = [this](qint64 id, const QString &field, const QString &text, int &Cancel) {
        DataGrid1_BeforeColUpdate(id, field, text, Cancel);
    };
    DataGrid1->BeforeDelete = [this](int &Cancel) { DataGrid1_BeforeDelete(Cancel); };
}

void jinhuojia::DataGrid1_BeforeColUpdate(qint64 id, const QString &field, const QString &text, int &Cancel)
{
    // A price is judged from its text alone, so this branch returns before a connection is opened.
    if (field.compare(QStringLiteral("jinhuojia"), Qt::CaseInsensitive) == 0) {
        if (const QString refusal = priceRefusal(text); !refusal.isEmpty()) {
            criticalNotice(refusal);
            Cancel = 1;
        }
        return;
    }
    // A unit, or another column, passes here unchecked.
    if (field.compare(QStringLiteral("pinming"), Qt::CaseInsensitive) != 0)
        return;
    Connection db;
    db.Open();
    if (const QString refusal = productNameRefusal(db, id, text); !refusal.isEmpty()) {
        MsgBox(refusal);
        Cancel = 1;
    }
}

void jinhuojia::DataGrid1_BeforeDelete(int &Cancel)
{
    // An answer other than Yes keeps the row.
    if (MsgBox(QStringLiteral("      是否真的要删除？ 要请按“是”，不要请按“否”     "), vbYesNo,
               QStringLiteral("提示")) != vbYes)
        Cancel = 1;
}

} // namespace jxc
