#pragma once

#include "printing/documentprint.h"

namespace jxc {

/// The TitleRuler of the print pages: the main window's label Lab表格类型 (15 points), whose
/// caption becomes the title, when the main window is loaded; else measureTitle. The main window
/// is looked up when the ruler measures, never loaded by it.
TitleRuler mainWindowRuler();

} // namespace jxc
