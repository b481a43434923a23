#pragma once

#include <QString>
#include <QStringView>

// Number texts: every number of the system is held and stored as text.
// These are the reading and writing rules that all windows share.
namespace jxc {

/// The number a text begins with; leading blanks are skipped, 0 when it begins with no number.
/// "12.5kg" gives 12.5, "-" and "" give 0. The blanks are those SQLite's CAST AS REAL skips
/// (space, tab, line feed, vertical tab, form feed, carriage return), and a text it reads as no
/// finite number ("1e999") gives 0, as the ledger's triggers count it: SQL and the windows read
/// one stored amount alike.
double Val(QStringView text);
/// Val of a UTF-8 text of `size` bytes (what SQLite hands a function), with the same result.
double ValUtf8(const char *text, qsizetype size);

/// Writes a number with one of the fixed patterns: "####0.00", "###0.00", "####0.000",
/// "###0.000", "000000", "00000000", "00" (more '#' only allow longer numbers).
/// The decimal value (15 significant digits) is rounded half away from zero,
/// so 2.675 gives "2.68". A value that rounds to zero has no minus sign.
QString Format(double value, QStringView pattern);

/// An amount as the windows and prints show money: Format's "####0.00".
QString moneyText(double value);

/// The shortest decimal form of a number (at most 15 significant digits), led by one
/// blank when it is not negative and by '-' when it is: 5 -> " 5", 12.50 -> " 12.5".
QString Str(double value);

/// The shortest decimal form of a number without Str's leading blank: 5 -> "5", -2.5 -> "-2.5".
QString plainNumber(double value);

/// The largest whole number not above the argument.
double Int(double value);

/// Removes ASCII blanks (U+0020) at both ends; other white space such as U+3000 stays.
QString Trim(QStringView text);

/// Whether a text reads whole as a number: digits with at most one point and at least one
/// digit, ASCII blanks around it allowed, and a leading "-" where allowMinus. "1.2.3", "5-",
/// "1E+20" and "" do not; Val would read them by their leading digits.
bool IsPlainDecimal(QStringView text, bool allowMinus);

/// Whether an amount stays within what the number texts write exactly and without an exponent,
/// where no document spells it in capitals (a purchase or return line, a product's stock and
/// stock value): its absolute value in "####0.00" is at most largestPlainAmount(). With the
/// three decimals of a cost that is 13 digits, inside Str's 15. Not finite is not within.
bool WithinPlainAmount(double amount);
/// That bound as the messages name it: "9999999999.99".
QString largestPlainAmount();

/// Nearest whole number, halves to the even neighbour (print positions).
long long RoundHalfEven(double value);

} // namespace jxc
