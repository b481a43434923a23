#pragma once

#include <QString>
#include <QVariant>

namespace jxc {

class Connection;

/// The one row of print settings (geshi): paper format, default title, preferred customer,
/// copies. Null columns stay invalid QVariants.
struct PrintSettings
{
    QVariant paperFormat;       // geshi
    QVariant documentTitle;     // leixing
    QVariant preferredCustomer; // kehu
    QVariant copies;            // kucun1
};
PrintSettings readPrintSettings(Connection &db);

/// Reads the print settings and takes their paper format into PaperFormat and their default title
/// into DocumentTitle (Null as ""), as every window does that prints documents or sets them up;
/// gives the row read. Throws DataError when the table cannot be read (nothing is taken then).
PrintSettings takePrintSettings(Connection &db);

/// Writes the print settings into the one row of geshi, each value as given (a Null paper format
/// stays Null; texts as typed, neither trimmed nor checked). A table without a row gets one, so
/// the table keeps exactly one. Throws DataError when the write fails; nothing is changed then.
void savePrintSettings(Connection &db, const PrintSettings &settings);

} // namespace jxc
