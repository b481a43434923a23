/*
 * Puts a fixed prefix before the reason and shows it in a critical message box.
 */
#include "printing/printfailurebox.h"

#include "platform/msgbox.h"

namespace jxc {

void reportPrintFailure(const QString &reason)
{
    MsgBox(QStringLiteral("打印失败：") + reason, vbCritical, QStringLiteral("提示"));
}

} // namespace jxc
