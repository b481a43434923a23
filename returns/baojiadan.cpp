#include "returns/baojiadan.h"

#include "common/module1.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/controls.h"

namespace jxc {

baojiadan::baojiadan() : NeighbourWindow("baojiadan", QStringLiteral("开报价单"), false)
{
    Label1 = named(new Label(QString(), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Text8 = named(new TextBox(this), "Text8");
    body()->addWidget(Label1);
    body()->addWidget(Text8);
}

void baojiadan::Form_Load()
{
    Text8->setText(variantText(Module1::TodayText));
    Label1->setText(Module1::QuoteTitle);
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::Lines);
}

} // namespace jxc
