/*
 * Numbers and stores the two category levels and keeps the list of search keywords. A new code
 * comes from the largest one in use, read as a number plus one, and is stored both in front of the
 * category name and, for level one, in a column of its own. Checks come before the insert, so a
 * refused call writes nothing.
 */
#include "inventory/catalogue.h"

#include "platform/numbertext.h"

namespace jxc {

namespace {

const QString kCodeSeparator = QStringLiteral("、");

} // namespace

QString proposedLevelOneCode(Connection &db)
{
    Recordset rs = db.Query(QStringLiteral("select max(shouhao) as m from spfl"));
    // With "23" as the largest code this gives "24"; an empty table reads as 0, gives "01" and so
    // ends as "10".
    const QString proposal = Format(Val(rs.Text(QStringLiteral("m"))) + 1, u"00");
    return proposal == u"01" ? QStringLiteral("10") : proposal;
}

LevelOneAdd addLevelOneCategory(Connection &db, const QString &proposal, const QString &name)
{
    const QString code = Trim(proposal);
    const double number = Val(code);
    // The range is tested before the empty fields, so a number outside 10 to 99 is reported first
    // even when the name is missing too.
    if (number < 10)
        return {LevelOneAdd::BelowTen, {}};
    if (number > 99)
        return {LevelOneAdd::PastRange, {}};
    if (proposal.isEmpty() || name.isEmpty())
        return {LevelOneAdd::EmptyField, {}};
    if (!db.Query(QStringLiteral("select id from spfl where shouhao = ? limit 1"), {code}).Eof())
        return {LevelOneAdd::CodeUsed, {}};
    db.Execute(QStringLiteral("insert into spfl (shouhao, shangpinfenlei) values (?, ?)"),
               {code, code + kCodeSeparator + Trim(name)});
    // After 99 this is "100", which the next call refuses as PastRange.
    return {LevelOneAdd::Added, plainNumber(number + 1)};
}

LevelTwoAdd addLevelTwoCategory(Connection &db, const QString &parent, const QString &name)
{
    if (parent.isEmpty() || name.isEmpty())
        return {LevelTwoAdd::EmptyField, {}};
    const QString code = Trim(parent);
    Recordset rs = db.Query(
        QStringLiteral("select max(substr(erjifenlei, 1, 2)) as m from spfl2 where yijihao = ?"), {code});
    // A parent whose last entry starts with "07" gives 8, stored as "08"; the leading zero keeps
    // text order and number order alike.
    const double next = Val(rs.Text(QStringLiteral("m"))) + 1;
    if (next > 99)
        return {LevelTwoAdd::PastRange, {}};
    const QString levelTwo = Format(next, u"00");
    db.Execute(QStringLiteral("insert into spfl2 (yijihao, erjifenlei) values (?, ?)"),
               {code, levelTwo + kCodeSeparator + Trim(name)});
    return {LevelTwoAdd::Added, levelTwo};
}

bool addKeyword(Connection &db, const QString &keyword)
{
    if (!db.Query(QStringLiteral("select id from guanjian where guanjian = ? limit 1"), {keyword}).Eof())
        return false;
    db.Execute(QStringLiteral("insert into guanjian (guanjian) values (?)"), {keyword});
    return true;
}

void deleteKeyword(Connection &db, const QString &keyword)
{
    db.Execute(QStringLiteral("delete from guanjian where guanjian = ?"), {keyword});
}

} // namespace jxc
