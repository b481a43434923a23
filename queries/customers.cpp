/*
 * Keeps the customer table kehu and the keyword table guanjian2. Some functions act at once on the
 * connection they are given; the others only return a RecordSource, which a data control runs
 * later. The short name serves as the key and is compared exactly, but several rows may share it:
 * a read takes the one with the lowest id, while an update or delete reaches them all.
 */
#include "queries/customers.h"

namespace jxc {

std::optional<CustomerRecord> customerRecord(Connection &db, const QString &name)
{
    Recordset rs = db.Query(QStringLiteral("select kehu, quanming, dianhua, lianxiren, dizhi, yinhang, "
                                           "shuoming, zhanghao from kehu where kehu = ? order by id limit 1"),
                            {name});
    if (rs.Eof())
        return std::nullopt;
    // The struct is filled by position, so this order must follow the declaration of
    // CustomerRecord.
    return CustomerRecord{rs.Text(QStringLiteral("kehu")),     rs.Text(QStringLiteral("quanming")),
                          rs.Text(QStringLiteral("dianhua")),  rs.Text(QStringLiteral("lianxiren")),
                          rs.Text(QStringLiteral("dizhi")),    rs.Text(QStringLiteral("yinhang")),
                          rs.Text(QStringLiteral("shuoming")), rs.Text(QStringLiteral("zhanghao"))};
}

void saveCustomerRecord(Connection &db, const CustomerRecord &r)
{
    // One list feeds both statements below, so each has to name its columns in this order. The
    // update appends the short name once more as the ninth value, for its where clause.
    const QVariantList values = {r.kehu,  r.quanming, r.dianhua,  r.lianxiren,
                                 r.dizhi, r.yinhang,  r.shuoming, r.zhanghao};
    Transaction tx(db);
    // The test and the write it decides share one transaction, so they act as a unit.
    if (db.Query(QStringLiteral("select id from kehu where kehu = ? limit 1"), {r.kehu}).Eof()) {
        db.Execute(QStringLiteral("insert into kehu (kehu, quanming, dianhua, lianxiren, dizhi, yinhang, "
                                  "shuoming, zhanghao) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
    } else {
        db.Execute(QStringLiteral("update kehu set kehu = ?, quanming = ?, dianhua = ?, lianxiren = ?, "
                                  "dizhi = ?, yinhang = ?, shuoming = ?, zhanghao = ? where kehu = ?"),
                   values + QVariantList{r.kehu});
    }
    tx.commit();
}

void deleteCustomer(Connection &db, const QString &name)
{
    db.Execute(QStringLiteral("delete from kehu where kehu = ?"), {name});
}

const QStringList &customerBanks()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QStringList banks = {QStringLiteral("中国银行"), QStringLiteral("中国人民银行"),
                                      QStringLiteral("中国工商银行"), QStringLiteral("中国建设银行"),
                                      QStringLiteral("中国农业银行")};
    return banks;
}

RecordSource customerNamesContaining(const QString &part)
{
    // The escape clause makes the backslash the sign that likeEscaped relies on: a search for
    // "50%" finds names containing exactly that text. An empty text leaves only the two wildcards,
    // which match every name that is not Null.
    return {QStringLiteral("select distinct kehu from kehu where kehu like '%' || ? || '%' escape '\\' "
                           "order by kehu"),
            {likeEscaped(part)}};
}

RecordSource customerNamesUnsorted()
{
    return {QStringLiteral("select distinct kehu from kehu"), {}};
}

RecordSource customerKeywords()
{
    return {QStringLiteral("select distinct guanjian2 from guanjian2 order by guanjian2"), {}};
}

RecordSource customerKeywordRows()
{
    return {QStringLiteral("select * from guanjian2 order by id"), {}};
}

bool addCustomerKeyword(Connection &db, const QString &keyword)
{
    Transaction tx(db);
    // Leaving here skips the commit, which loses nothing because only a read has taken place.
    if (!db.Query(QStringLiteral("select id from guanjian2 where guanjian2 = ? limit 1"), {keyword}).Eof())
        return false;
    db.Execute(QStringLiteral("insert into guanjian2 (guanjian2) values (?)"), {keyword});
    tx.commit();
    return true;
}

void deleteCustomerKeyword(Connection &db, const QString &keyword)
{
    db.Execute(QStringLiteral("delete from guanjian2 where guanjian2 = ?"), {keyword});
}

} // namespace jxc
