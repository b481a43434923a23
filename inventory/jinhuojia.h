#pragma once

#include "inventory/priceeditor.h"

namespace jxc {

/// The purchase-price editor "修改商品进货价": names, units and purchase prices edited in place,
/// products deleted in the grid.
class jinhuojia : public PriceEditor
{
    Q_OBJECT

public:
    jinhuojia();

    void DataGrid1_BeforeColUpdate(qint64 id, const QString &field, const QString &text, int &Cancel);
    void DataGrid1_BeforeDelete(int &Cancel);
};

} // namespace jxc
