#include "purchasing/jinhuo.h"

#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include <QHBoxLayout>
#include <QLabel>

namespace jxc {

jinhuo::jinhuo() : NeighbourWindow("jinhuo", QStringLiteral("进货管理"), true)
{
    Text8 = named(new TextBox(this), "Text8");
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("品名及规格"), this));
    row->addWidget(Text8, 1);
    body()->addLayout(row);
}

void jinhuo::Form_Load()
{
    // The purchase slip is staged in the shared table: it starts empty.
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::Lines);
}

} // namespace jxc
