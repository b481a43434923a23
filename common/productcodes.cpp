/*
 * Finds the next product code under a prefix by taking the highest serial in the catalogue and, if
 * asked, among staged lines, then adding one; it also pads short codes for print. Gaps below the
 * highest serial are not filled again. Nothing is reserved: the code counts as used only once a
 * row holds it.
 */
#include "common/productcodes.h"

#include "common/stagedlines.h"
#include "platform/ado.h"

#include <QRegularExpression>

#include <algorithm>

namespace jxc {

namespace {

// The largest serial under the prefix in one table, 0 when none; the range keeps to the index.
int largestSerial(Connection &db, const QString &table, const QString &prefix, const QString &condition,
                  const QVariantList &conditionParams)
{
    QVariantList params{prefix + QStringLiteral("0000"), prefix + QStringLiteral("9999"), prefix};
    params += conditionParams;
    Recordset rs =
        db.Query(QStringLiteral("select bianma from ") + table +
                     QStringLiteral(
                         " where bianma >= ? and bianma <= ? and length(bianma) = 8 and "
                         "substr(bianma, 1, 4) = ? and substr(bianma, 5) glob '[0-9][0-9][0-9][0-9]' and ") +
                     condition + QStringLiteral(" order by bianma desc limit 1"),
                 params);
    // Serials have a fixed width, so the last code in text order also has the largest number:
    // "01010041" gives 41.
    return rs.Eof() ? 0 : rs.Text(QStringLiteral("bianma")).mid(4).toInt();
}

} // namespace

QString nextProductCode(Connection &db, const QString &prefix, const QList<qint64> &stagedIds)
{
    int serial = largestSerial(db, QStringLiteral("pinming"), prefix, QStringLiteral("1"), {});
    if (!stagedIds.isEmpty()) {
        QVariantList ids;
        // idCondition also fills ids, whose values must follow the three prefix parameters.
        const QString own = StagedLines::idCondition(stagedIds, &ids);
        serial = std::max(serial, largestSerial(db, QStringLiteral("songhuodantmp"), prefix, own, ids));
    }
    if (serial >= 9999)
        return {};
    // With 41 in the catalogue and 43 staged under "0101", this gives "01010044".
    return prefix + QStringLiteral("%1").arg(serial + 1, 4, 10, QLatin1Char('0'));
}

QString printedProductCode(const QString &code)
{
    static const QRegularExpression shortNumber(QStringLiteral("^[0-9]{1,5}$"));
    return shortNumber.match(code).hasMatch() ? code.rightJustified(6, QLatin1Char('0')) : code;
}

} // namespace jxc
