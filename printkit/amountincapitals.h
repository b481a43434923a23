#pragma once

#include <QString>
#include <QStringView>

namespace jxc {

/// An amount written in Chinese capital numerals, as a bill states its total in words.
/// The amount is the text of an absolute amount in "####0.00" form (digits, a period, two
/// decimals; callers pass the absolute value). The words follow the text's length: every digit
/// from the fen up to the hundred-thousands is spelled with its unit, zeros included
/// (100.00 gives 壹佰零拾零元零角零分); a nine-character amount whose ten-thousands digit is
/// 0 joins its tens to "拾万". Texts of ten or more characters (1000000.00 and above) and texts
/// shorter than "0.00" give empty words; a character without a capital adds nothing.
QString AmountInCapitals(QStringView amount);

/// The words of a total as a print shows its figure, sign and all: a figure that begins with "-"
/// is said with "负" before the capitals of its size, as a bill states a negative total
/// ("-30.00" gives 负叁拾零元零角零分); any other figure by the capitals of its value in
/// "####0.00" ("0" gives 零元零角零分). A size without words (1000000.00 and above) gets none,
/// minus or not.
QString SignedAmountInCapitals(QStringView figure);

/// Whether AmountInCapitals spells an amount: its absolute value in "####0.00" has at most nine
/// characters, so 999999.99 is the largest (999999.995 rounds to 1000000.00, which is not).
bool AmountSpellable(double amount);

} // namespace jxc
