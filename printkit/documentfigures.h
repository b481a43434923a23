#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The figures of a printed document: how its stored texts print, its copies, and the working
// values of one copy.
namespace jxc {

/// A text that holds a number and nothing else (blanks around it allowed), read as a number:
/// " 2355 " gives 2355; "", "abc" and "12kg" give nothing. What the prints read as a number
/// (a centring width, the copies) must be such a text.
std::optional<double> numberIn(QStringView text);

/// How many copies PrintCopies asks for: the whole numbers 1, 2, ... up to its value, so "2"
/// gives 2, "2.6" gives 2, "0" and "-1" give 0. An empty or non-numeric text gives 1 (one copy
/// rather than a print that fails).
int copyCount(QStringView printCopies);

/// A stored text in a format pattern (Format of numbertext.h) when it holds a number; any other
/// text prints as stored, so an empty or Null column prints as empty text: "12.5" in "####0.00"
/// gives "12.50", "" gives "".
QString formatCell(const QString &stored, QStringView pattern);

/// The working values of one printed copy: the rows printed and the sum of their amounts.
struct DocumentTally
{
    int RowCount = 0;
    /// The sum so far, as text in "####0.00" form ("0" before the first row).
    QString RunningTotal = QStringLiteral("0");

    /// One printed row: RunningTotal becomes Format(Val(RunningTotal) + Val(amount), "####0.00"),
    /// the amount being the row's formatted amount (a text that begins with no number adds 0);
    /// RowCount grows by 1.
    void addRow(QStringView formattedAmount);
    /// Before the grid is drawn: RowCount is raised to at least 5.
    void closeGrid();
    /// The total text: the absolute value of RunningTotal in "####0.00" (a return's -29.50 gives
    /// 29.50).
    QString totalText() const;
};

} // namespace jxc
