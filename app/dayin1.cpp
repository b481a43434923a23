#include "app/dayin1.h"

namespace jxc {

dayin1::dayin1()
{
    setObjectName(QStringLiteral("dayin1"));
    setWindowTitle(QStringLiteral("jxcdesk V3.51 "));
    resize(1024, 700);
}

void dayin1::Form_Load() {}

void dayin1::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    End();
}

} // namespace jxc
