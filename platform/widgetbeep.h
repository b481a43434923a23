#pragma once

namespace jxc {

/// Makes Beep() sound the desktop's beep (QApplication::beep). Called once at start by main.
void installWidgetBeep();

} // namespace jxc
