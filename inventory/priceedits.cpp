#include "inventory/priceedits.h"

#include "common/lineprice.h"
#include "platform/numbertext.h"
#include "platform/sqlitehandle.h"

#include <QStringList>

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
    if (!IsPlainDecimal(t, false) || (point >= 0 && t.size() - point - 1 > 3))
        return QStringLiteral("价格“%1”不对：只能输入 0 或大于 0 的数字，最多三位小数。").arg(text);
    // The counter takes the price into a line, where it must print whole.
    return priceTooLong(t);
}

std::optional<QString> stockValue(const QString &cost, const QString &stock)
{
    const std::optional<double> count = number(stock);
    if (!count || *count < 0)
        return std::nullopt;
    return Str(Val(Format(Val(cost) * *count, u"0.00")));
}

int recomputeStockValues(Connection &db)
{
    // The rule runs inside SQLite on the program's own handle: one statement reads and writes the
    // catalogue, and only a value that changes is written.
    defineSqlFunction(db, "jxc_stock_value", 2, [](const QStringList &args) {
        const std::optional<QString> value = stockValue(args.at(0), args.at(1));
        return value ? QVariant(*value) : QVariant();
    });
    Transaction t(db);
    // Materialized, the rule runs once a row: a subquery flattened into the update would run it
    // again for each place its value is named. The stored value read beside it lets an unchanged
    // row be passed over without a look into the table.
    const int changed = db.Execute(QStringLiteral(
        "with c as materialized (select id, jine, jxc_stock_value(jinhuojia, shuliang) as v from "
        "pinming) update pinming set jine = c.v from c where c.v is not null and (c.jine is null "
        "or c.jine <> c.v) and pinming.id = c.id"));
    t.commit();
    return changed;
}

} // namespace jxc
