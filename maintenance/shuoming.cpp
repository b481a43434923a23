#include "maintenance/shuoming.h"

#include "common/salestables.h"
#include "platform/ado.h"
#include "platform/controls.h"

#include <QPlainTextEdit>

namespace jxc {

shuoming::shuoming() : NeighbourWindow("shuoming", QStringLiteral("公司名称"), false)
{
    Text1 = named(new QPlainTextEdit(this), "Text1");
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
