/*
 * Words the notices for a failed print and for one without copies, and shows them through
 * criticalNotice.
 */
#include "printkit/printfailurebox.h"

#include "platform/msgbox.h"

namespace jxc {

void reportPrintFailure(const QString &reason)
{
    criticalNotice(QStringLiteral("打印失败：") + reason);
}

void reportNothingPrinted(const QString &copies)
{
    criticalNotice(QStringLiteral("没有打印：打印份数为“%1”，请在“打印表格设置”中设置份数").arg(copies));
}

} // namespace jxc
