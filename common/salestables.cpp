/*
 * Reads the print settings and the notice lines, each from the row with the lowest id in its
 * table, and hands paper format and title on to the shared variables.
 */
#include "common/salestables.h"

#include "common/module1.h"
#include "platform/ado.h"

namespace jxc {

PrintSettings readPrintSettings(Connection &db)
{
    Recordset rs = db.Query(QStringLiteral("select * from geshi order by id limit 1"));
    // An empty table gives four invalid variants, the same as a row full of Nulls.
    if (rs.Eof())
        return {};
    return {rs.Fields(QStringLiteral("geshi")), rs.Fields(QStringLiteral("leixing")),
            rs.Fields(QStringLiteral("kehu")), rs.Fields(QStringLiteral("kucun1"))};
}

PrintSettings takePrintSettings(Connection &db)
{
    const PrintSettings print = readPrintSettings(db);
    Module1::PaperFormat = print.paperFormat;
    // The title is kept as text, so Null is flattened here, while PaperFormat stays a variant and
    // keeps it.
    Module1::DocumentTitle = variantText(print.documentTitle);
    return print;
}

std::optional<NoticeLines> readNoticeLines(Connection &db)
{
    Recordset rs = db.Query(QStringLiteral("select * from A order by id limit 1"));
    if (rs.Eof())
        return std::nullopt;
    return NoticeLines{rs.Text(QStringLiteral("A1")), rs.Text(QStringLiteral("A2")),
                       rs.Text(QStringLiteral("A3"))};
}

} // namespace jxc
