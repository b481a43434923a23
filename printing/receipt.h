#pragma once

#include <QString>

namespace jxc {

class Connection;

/// The small receipt of a paid document, 3800 twips wide: the heading (its blanks removed)
/// centred by headingWidth but not left of the slip's margin, the number and today's date, the
/// rows of songhuodan of that number, the payee and the total. Rows past the page's printable
/// height go on to further pages, each under the heading, the number and the column heads again;
/// the payee and the total stand on the last. One print job; returns why it could not be printed
/// (nothing of it is sent then), empty when it was sent.
QString printReceipt(Connection &db, const QString &number, const QString &heading, double headingWidth,
                     const QString &date, const QString &payee);

} // namespace jxc
