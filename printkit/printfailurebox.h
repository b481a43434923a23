#pragma once

#include <QString>

namespace jxc {

/// Says that a print failed and why, in the one box every print window shows: "打印失败：" and the
/// reason, with the critical icon, titled "提示". Nothing of the print was sent; the window keeps
/// its print buttons, so the user can try again.
void reportPrintFailure(const QString &reason);

/// Says that a print sent nothing because the copies asked for (PrintCopies) are none, and where
/// they are set; the window keeps its print buttons.
void reportNothingPrinted(const QString &copies);

} // namespace jxc
