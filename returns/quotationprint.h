#pragma once

#include "printkit/documentprint.h"
#include "returns/quotation.h"

namespace jxc {

/// What the quotation print puts on paper besides the rows.
struct QuotationPrint
{
    QString title;    ///< QuoteTitle, measured and centred
    QString customer; ///< after "客名户称: "
    QString date;     ///< after "日期: "
    QList<QuotationRow> rows;
};

/// Prints a quotation or order in one job in the 210 x 140 layout: the letterhead (lines at 400,
/// 800 and 1000) and the title at 1200 centred over 10500 twips after a margin of 700, the title
/// measured on the ruler into PrintTextWidth; customer and date at 1600, a rule at 1900, the
/// heads at 2100, the rows from 2500 every 400 in a ruled grid of at least five rows, and the
/// total row 150 below the last row rule: the total in capitals ("负" before those of a negative
/// total) and in figures. Rows that pass the page go on to a new page under the same head; the
/// total follows the last row. Codes print as the code rule has them, the price "####0.000" and
/// the amount "####0.00"; every value fits its cell (printCell), and the total row stays above
/// the rule that closes it. Empty when the job was sent, else why not (nothing of it sent then).
QString printQuotation(const QuotationPrint &print, const TitleRuler &ruler = measureTitle);

} // namespace jxc
