#include "inventory/priceedits.h"

#include "platform/numbertext.h"

#include <optional>

namespace jxc {

namespace {

// A stock as a number when the whole text, blanks aside, is one.
std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

RecordSource productsWhere(const QString &columns, const QString &condition, const QVariantList &params)
{
    return {QStringLiteral("select ") + columns + QStringLiteral(" from pinming where ") + condition +
                QStringLiteral(" order by bianma"),
            params};
}

} // namespace

RecordSource pricedProductsInLevelOne(const QString &columns, const QString &levelOne)
{
    return productsWhere(columns, QStringLiteral("substr(bianma, 1, 2) = ?"), {levelOne});
}

RecordSource pricedProductsInCategory(const QString &columns, const QString &categoryPrefix)
{
    return productsWhere(columns, QStringLiteral("substr(bianma, 1, 4) = ?"), {categoryPrefix});
}

RecordSource productsWithoutRetailPrice(const QString &columns)
{
    return {QStringLiteral("select ") + columns +
                QStringLiteral(" from pinming where xiaoshoujia is null or trim(xiaoshoujia) = '' or "
                               "CAST(xiaoshoujia AS REAL) = 0"),
            {}};
}

QString productNameRefusal(Connection &db, qint64 id, const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("商品名称不能为空！");
    if (!db.Query(QStringLiteral("select id from pinming where pinming = ? and id <> ? limit 1"), {name, id})
             .Eof())
        return QStringLiteral("已经有商品叫“%1”，请换一个名称！").arg(name);
    return QString();
}

int recomputeStockValues(Connection &db)
{
    Transaction t(db);
    struct Change
    {
        qint64 id;
        QString value;
    };
    QList<Change> changes;
    for (Recordset rs = db.Query(QStringLiteral("select id, jinhuojia, shuliang, jine from pinming"));
         !rs.Eof(); rs.MoveNext()) {
        const std::optional<double> stock = number(rs.Text(QStringLiteral("shuliang")));
        if (!stock || *stock < 0)
            continue;
        const QString value = Str(Val(Format(Val(rs.Text(QStringLiteral("jinhuojia"))) * *stock, u"0.00")));
        if (rs.Fields(QStringLiteral("jine")).isNull() || value != rs.Text(QStringLiteral("jine")))
            changes.append({rs.Text(QStringLiteral("id")).toLongLong(), value});
    }
    for (const Change &c : std::as_const(changes))
        db.Execute(QStringLiteral("update pinming set jine = ? where id = ?"), {c.value, c.id});
    t.commit();
    return int(changes.size());
}

} // namespace jxc
