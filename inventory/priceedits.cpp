#include "inventory/priceedits.h"

#include "platform/numbertext.h"

#include <QStringList>

#include <algorithm>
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

QString priceRefusal(const QString &text)
{
    const QString t = Trim(text);
    const qsizetype point = t.indexOf(u'.');
    if (IsPlainDecimal(t, false) && (point < 0 || t.size() - point - 1 <= 3))
        return QString();
    return QStringLiteral("价格“%1”不对：只能输入 0 或大于 0 的数字，最多三位小数。").arg(text);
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
    // The fields by place: a lookup by name costs more than the arithmetic at 50,000 rows.
    for (Recordset rs = db.Query(QStringLiteral("select id, jinhuojia, shuliang, jine from pinming"));
         !rs.Eof(); rs.MoveNext()) {
        const std::optional<double> stock = number(rs.Fields(2).toString());
        if (!stock || *stock < 0)
            continue;
        const QString value = Str(Val(Format(Val(rs.Fields(1).toString()) * *stock, u"0.00")));
        const QVariant stored = rs.Fields(3);
        if (stored.isNull() || value != stored.toString())
            changes.append({rs.Fields(0).toLongLong(), value});
    }
    // A few dozen rows a statement: one statement a row costs more than the reads.
    constexpr qsizetype kBatch = 40;
    for (qsizetype from = 0; from < changes.size(); from += kBatch) {
        const qsizetype n = std::min(kBatch, changes.size() - from);
        QVariantList params;
        params.reserve(2 * n);
        for (qsizetype i = from; i < from + n; ++i)
            params << changes.at(i).id << changes.at(i).value;
        db.Execute(QStringLiteral("update pinming set jine = v.column2 from (values ") +
                       QStringList(n, QStringLiteral("(?, ?)")).join(u',') +
                       QStringLiteral(") as v where pinming.id = v.column1"),
                   params);
    }
    t.commit();
    return int(changes.size());
}

} // namespace jxc
