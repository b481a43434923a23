#include "printkit/printfailurebox.h"

#include "platform/msgbox.h"

namespace jxc {

void reportPrintFailure(const QString &reason)
{
    MsgBox(QStringLiteral("打印失败：") + reason, vbCritical, QStringLiteral("提示"));
}

void reportNothingPrinted(const QString &copies)
{
    MsgBox(QStringLiteral("没有打印：打印份数为“%1”，请在“打印表格设置”中设置份数").arg(copies), vbCritical,
           QStringLiteral("提示"));
}

} // namespace jxc
