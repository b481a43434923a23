#pragma once

#include <QString>

#include <optional>

namespace jxc {

class Connection;

/// The letterhead lines and the document-number prefix that the companion program writes
/// into the staging table at every start.
struct HeaderRow
{
    QString line1;  // kehu
    QString line2;  // dingdan
    QString line3;  // pinming
    QString prefix; // bianhao
};

/// The four values of the settings' seeder section.
HeaderRow configuredHeaderRow();

/// Replaces the whole staging table with the one header row, in one transaction.
void writeHeaderRow(Connection &db, const HeaderRow &row);

/// The header row when the first staged row has its shape (no product code, quantity or
/// amount); a leftover sale line is no header row.
std::optional<HeaderRow> readHeaderRow(Connection &db);

} // namespace jxc
