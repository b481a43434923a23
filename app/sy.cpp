#include "app/sy.h"

#include "app/zhuce.h"
#include "common/module1.h"
#include "platform/controls.h"

namespace jxc {

sy::sy()
{
    named(this, "sy");
}

void sy::Form_Load()
{
    Module1::HeaderLine1 = QStringLiteral("123456789");
    zhuce &login = Forms::get<zhuce>();
    if (!programEnded())
        login.Show();
    Unload();
}

} // namespace jxc
