#pragma once

#include "printkit/paperlayout.h"

#include <QString>

#include <optional>

namespace jxc {

/// The x of a line centred over the width W after the margin M: (W - width) / 2 + M in twips,
/// rounded to a whole twip, halves to the even neighbour; no lower bound, so a text wider than
/// W starts left of M (a result outside the printer's range fails the job where it is printed).
/// Example: W 8000, M 150, width 2355 gives 2972.
double CentredX(int W, int M, double width);

/// A centring width variable (TitleWidth, SubtitleWidth, PrintTextWidth: twips as text) read as
/// a number; one that does not hold a number throws PrintFailure naming the variable.
double centringWidth(const QString &variable, const QString &name);

/// Prints the head of a page through prnt1: HeaderLine1 centred by TitleWidth at (y1, size1),
/// HeaderLine2 and HeaderLine3 both centred by SubtitleWidth at y2 and y3 in 10 points, and,
/// when there is one, the title centred by PrintTextWidth at yTitle in 15 points. The widths are
/// the program-wide variables, twips measured on screen, read as numbers; one that does not
/// hold a number throws PrintFailure before anything is printed. A line that would so print past
/// either edge of the paper (place.paperWidth, as the printing face measures it in bold) prints
/// instead between M and the paper's width less M, centred by its printed width as far as that
/// band lets it, in the largest half point down to kSmallestCellSize that holds it there, and cut
/// at the band's edge where even that cannot.
void CentredLetterhead(const LetterheadPlace &place, const std::optional<QString> &title);

} // namespace jxc
