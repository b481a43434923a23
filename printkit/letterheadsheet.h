#pragma once

#include <QString>

#include <functional>

namespace jxc {

/// Measures a letterhead line at a size on the main window's label Lab单位名称: puts the text
/// and the size into the label and gives its width in twips.
using LetterheadRuler = std::function<double(const QString &text, int points)>;

/// A ruler without the window: the width by the measuring service.
double measureLetterheadLine(const QString &text, int points);

/// Prints a sheet of letterhead paper: HeaderLine1 in 20 points, HeaderLine2 and HeaderLine3 in
/// 10 points, centred over 11800 twips after a margin of 200 (at y 400, 900 and 1100; lines 2 and
/// 3 by SubtitleWidth), over a heavy rule of three lines from x 200 to 12000 at y 1500, 1505 and
/// 1510. One print job. Line 1 is measured anew at 20 points on the ruler into TitleWidth for the
/// print; afterwards, whether the print was sent or failed, it is measured again at 16 points,
/// which gives the ruler back the caption and size of the main window's load and TitleWidth its
/// value for the other prints. Returns "" when the sheet was sent, else why not (a width that is
/// not a number, a position out of range, the printer); nothing of a failed sheet is sent.
QString printLetterheadSheet(const LetterheadRuler &ruler = measureLetterheadLine);

} // namespace jxc
