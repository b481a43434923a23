#pragma once

#include "inventory/priceeditor.h"

namespace jxc {

/// The selling-price editor "修改商品销售价": the retail and wholesale prices edited in place.
class xiaoshoujia : public PriceEditor
{
    Q_OBJECT

public:
    xiaoshoujia();

    QPushButton *Command1; // "没有定销售价的商品"

    void Command1_Click();
    void DataGrid1_BeforeColUpdate(qint64 id, const QString &field, const QString &text, int &Cancel);
};

} // namespace jxc
