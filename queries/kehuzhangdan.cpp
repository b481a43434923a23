#include "queries/kehuzhangdan.h"

#include "app/dayin1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "queries/debttable.h"

namespace jxc {

kehuzhangdan::kehuzhangdan() : NeighbourWindow("kehuzhangdan", QStringLiteral("客户欠款明细"), false)
{
    Label2 = named(new Label(QString(), this), "Label2");
    body()->addWidget(Label2);
}

void kehuzhangdan::Form_Load()
{
    if (dayin1 *main = Forms::ifLoaded<dayin1>())
        Label2->setText(main->Label2->text());
    Connection db;
    db.Open();
    rebuildDebtTable(db);
}

} // namespace jxc
