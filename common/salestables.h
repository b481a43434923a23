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

/// The notice and footer lines of table A (A1, A2, A3), when it has a row.
struct NoticeLines
{
    QString notice;
    QString footer1;
    QString footer2;
};
std::optional<NoticeLines> readNoticeLines(Connection &db);

} // namespace jxc
