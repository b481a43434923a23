/*
 * Reads and writes the print settings row, and copies two of its values into the shared variables
 * that printing uses.
 */
#include "common/printsettings.h"

#include "common/module1.h"
#include "platform/ado.h"

namespace jxc {

PrintSettings readPrintSettings(Connection &db)
{
    Recordset rs = db.Query(QStringLiteral("select * from geshi order by id limit 1"));
    if (rs.Eof())
        return {};
    return {rs.Fields(QStringLiteral("geshi")), rs.Fields(QStringLiteral("leixing")),
            rs.Fields(QStringLiteral("kehu")), rs.Fields(QStringLiteral("kucun1"))};
}

PrintSettings takePrintSettings(Connection &db)
{
    // The read comes first, so an exception leaves both shared variables as they were.
    const PrintSettings print = readPrintSettings(db);
    Module1::PaperFormat = print.paperFormat;
    Module1::DocumentTitle = variantText(print.documentTitle);
    return print;
}

void savePrintSettings(Connection &db, const PrintSettings &settings)
{
    // The order must match the columns of both statements below.
    const QVariantList values = {settings.paperFormat, settings.documentTitle, settings.preferredCustomer,
                                 settings.copies};
    Transaction t(db);
    // The update has no condition, so a count of 0 means the table has no row yet; saving
    // unchanged values still counts the row and inserts nothing.
    if (db.Execute(QStringLiteral("update geshi set geshi = ?, leixing = ?, kehu = ?, kucun1 = ?"), values) ==
        0)
        db.Execute(QStringLiteral("insert into geshi (geshi, leixing, kehu, kucun1) values (?, ?, ?, ?)"),
                   values);
    t.commit();
}

} // namespace jxc
