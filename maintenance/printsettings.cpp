/*
 * Saves the print settings in one transaction: the update covers whatever row geshi has, and the
 * insert runs only when it touched none.
 */
#include "maintenance/printsettings.h"

#include "platform/ado.h"

namespace jxc {

void savePrintSettings(Connection &db, const PrintSettings &settings)
{
    // The order must match the placeholders of both statements.
    const QVariantList values = {settings.paperFormat, settings.documentTitle, settings.preferredCustomer,
                                 settings.copies};
    Transaction t(db);
    if (db.Execute(QStringLiteral("update geshi set geshi = ?, leixing = ?, kehu = ?, kucun1 = ?"), values) ==
        0)
        db.Execute(QStringLiteral("insert into geshi (geshi, leixing, kehu, kucun1) values (?, ?, ?, ?)"),
                   values);
    t.commit();
}

} // namespace jxc
