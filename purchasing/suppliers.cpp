/*
 * Reads, saves and deletes the supplier records of gonghuodanwei by the short name in jianming.
 * The SQL takes its column names from kSupplierColumns through columnNames, so a text's place in
 * the array ties it to its column in reads and writes alike. Both writing functions put their two
 * statements in one Transaction and commit last.
 */
#include "purchasing/suppliers.h"

#include "platform/ado.h"
#include "platform/numbertext.h"

#include <QStringList>

namespace jxc {

namespace {

QStringList columnNames()
{
    QStringList names;
    for (const char *c : kSupplierColumns)
        names << QString::fromLatin1(c);
    return names;
}

} // namespace

std::optional<SupplierFields> supplierByShortName(Connection &db, const QString &shortName)
{
    const QStringList names = columnNames();
    Recordset rs = db.Query(QStringLiteral("select ") + names.join(QStringLiteral(", ")) +
                                QStringLiteral(" from gonghuodanwei where jianming = ? order by id limit 1"),
                            {shortName});
    if (rs.Eof())
        return std::nullopt;
    SupplierFields fields;
    // Skipping a Null column leaves its entry nullopt, which keeps it apart from an empty text.
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (!rs.IsNull(names.at(qsizetype(k))))
            fields[k] = rs.Text(names.at(qsizetype(k)));
    return fields;
}

int saveSupplier(Connection &db, const std::array<QString, 8> &texts)
{
    const QStringList names = columnNames();
    QVariantList values;
    // A null QString is replaced by "" so that it is bound as empty text.
    for (const QString &t : texts)
        values << (t.isNull() ? QStringLiteral("") : t);
    Transaction tx(db);
    QStringList sets;
    for (const QString &n : names)
        sets << n + QStringLiteral(" = ?");
    // The short name is bound twice, as the new jianming and again at the end for the where
    // clause: nine parameters for eight columns.
    int written = db.Execute(QStringLiteral("update gonghuodanwei set ") + sets.join(QStringLiteral(", ")) +
                                 QStringLiteral(" where jianming = ?"),
                             values + QVariantList{values.first()});
    if (written == 0)
        written =
            db.Execute(QStringLiteral("insert into gonghuodanwei (") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?)"),
                       values);
    tx.commit();
    return written;
}

void deleteSupplier(Connection &db, const QString &shortName)
{
    const QString name = Trim(shortName);
    Transaction tx(db);
    db.Execute(QStringLiteral("delete from gonghuodanwei where jianming = ?"), {name});
    db.Execute(QStringLiteral("update jinhuo set beizhu = '' where beizhu = ?"), {name});
    tx.commit();
}

} // namespace jxc
