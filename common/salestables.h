#pragma once

#include <QString>
#include <QVariant>

#include <optional>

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

/// The notice and footer lines of table A (A1, A2, A3), when it has a row.
struct NoticeLines
{
    QString notice;
    QString footer1;
    QString footer2;
};
std::optional<NoticeLines> readNoticeLines(Connection &db);

} // namespace jxc
