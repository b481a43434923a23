#include "queries/kehuA.h"

#include "app/dayin1.h"
#include "common/liststatements.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"

namespace jxc {

kehuA::kehuA() : NeighbourWindow("kehuA", QStringLiteral("快速查找客户"), false)
{
    Adodc1 = named(new Adodc(this), "Adodc1");
    Adodc1->setRecordSource(lists::customers());
    DataList1 = named(new DataList(this), "DataList1");
    DataList1->setRowSource(Adodc1);
    DataList1->setListField(QStringLiteral("kehu"));
    DataList1->Click = [this] { DataList1_Click(); };
    connect(DataList1, &QAbstractItemView::doubleClicked, this, &kehuA::DataList1_DblClick);
    body()->addWidget(DataList1);
}

void kehuA::Form_Load()
{
    Adodc1->Refresh();
}

void kehuA::DataList1_Click()
{
    if (dayin1 *main = Forms::ifLoaded<dayin1>())
        main->DataCombo1->setText(DataList1->Text());
}

void kehuA::DataList1_DblClick()
{
    DataList1_Click();
    Unload();
}

} // namespace jxc
