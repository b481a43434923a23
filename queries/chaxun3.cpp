#include "queries/chaxun3.h"

#include <QLabel>

namespace jxc {

chaxun3::chaxun3() : NeighbourWindow("chaxun3", QStringLiteral("jxcdesk"), false)
{
    auto *title = new QLabel(QStringLiteral("对 帐 单"), this);
    title->setAlignment(Qt::AlignCenter);
    body()->addWidget(title);
}

} // namespace jxc
