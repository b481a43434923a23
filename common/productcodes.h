#pragma once

#include <QList>
#include <QString>

// Product codes: eight characters, a four-character category prefix and a four-digit serial
// from 0001 to 9999 under it.
namespace jxc {

class Connection;

/// The next free code under a prefix: the prefix followed by the serial one above the largest
/// code under it, in the catalogue and (when given) among those staged lines; serial 0001 when
/// there is none. Only codes of the prefix and four digits count. Gives "" when serial 9999 is
/// taken. Throws DataError when a table cannot be read.
QString nextProductCode(Connection &db, const QString &prefix, const QList<qint64> &stagedIds = {});

/// A code as the prints and exports show it: a number of fewer than six digits padded with zeros
/// to six ("41" → "000041"), any other code as stored ("01010001" keeps its zero).
QString printedProductCode(const QString &code);

} // namespace jxc
