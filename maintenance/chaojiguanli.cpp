#include "maintenance/chaojiguanli.h"

#include "platform/controls.h"

#include <QLabel>

namespace jxc {

chaojiguanli::chaojiguanli() : NeighbourWindow("chaojiguanli", QStringLiteral("超级用户管理"), false)
{
    auto *heading = named(new Label(QStringLiteral("超级用户管理区"), this), "Label1");
    QFont f = heading->font();
    f.setPointSize(16);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    body()->addWidget(heading);
}

} // namespace jxc
