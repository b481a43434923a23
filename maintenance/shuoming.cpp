#include "maintenance/shuoming.h"

#include "common/salestables.h"
#include "platform/ado.h"
#include <QPlainTextEdit>

namespace jxc {

shuoming::shuoming() : NeighbourWindow(QStringLiteral("shuoming"), QStringLiteral("公司名称"), false)
{
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    body()->addWidget(Text1);
}

void shuoming::Form_Load()
{
    Connection db;
    db.Open();
    if (const auto lines = readNoticeLines(db))
        Text1->setPlainText(lines->notice + QStringLiteral("\n") + lines->footer1 + QStringLiteral("\n") +
                            lines->footer2);
}

} // namespace jxc
