#pragma once

#include <QString>

// The routines of the shared module Module1 that many windows use.
namespace jxc {

/// Prints txt on the program's printer at (X, Y) in twips, in bold, at font points, and ends
/// the line. X and Y are rounded to whole twips, halves to the even neighbour; outside
/// -32768..32767 the print job fails (the caller learns it from EndDoc). Traps nothing else.
void prnt1(double X, double Y, double font, const QString &txt);

/// The key filter of numeric entry fields: KeyIn when its character, upper-cased, occurs in
/// ValidateString upper-cased (or is Backspace, code 8, and Editable is true); otherwise the
/// system beep sounds once and the result is 0, so the caller drops the key.
/// Key codes are 16-bit signed: a negative code stands for the UTF-16 unit code + 65536.
int ValiText(int KeyIn, const QString &ValidateString, bool Editable);

} // namespace jxc
