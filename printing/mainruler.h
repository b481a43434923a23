#pragma once

#include "printkit/documentprint.h"
#include "printkit/letterheadsheet.h"

namespace jxc {

/// The TitleRuler of the print pages: the main window's label Lab表格类型 (15 points), whose
/// caption becomes the title, when the main window is loaded; else measureTitle. The main window
/// is looked up when the ruler measures, never loaded by it.
TitleRuler mainWindowRuler();

/// The LetterheadRuler of the letterhead sheet: the main window's label Lab单位名称, which takes
/// the text and the size, when the main window is loaded; else measureLetterheadLine. Looked up
/// when it measures, never loaded by it.
LetterheadRuler mainWindowLetterheadRuler();

} // namespace jxc
