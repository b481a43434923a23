/*
 * Turns a window's list of row ids into SQL conditions on the shared staging table, and reads,
 * totals or deletes just those rows. rows() builds on idCondition(), and still() and sums() build
 * on rows(), so they select the same lines. Emptying the table for everyone goes through
 * discardStaging(), which then calls the registered watches. The watch list is shared by the whole
 * process and has no lock.
 */
#include "common/stagedlines.h"

#include <QRegularExpression>

#include <algorithm>

namespace jxc {

namespace {

const QString kStagingTable = QStringLiteral("songhuodantmp");

// Holds plain pointers it does not own: a watch enters in its constructor and leaves in its
// destructor. As a function's static, the list exists before the first watch uses it.
QList<StagingWatch *> &watches()
{
    static QList<StagingWatch *> all;
    return all;
}

} // namespace

QString StagedLines::idCondition(const QList<qint64> &ids, QVariantList *params)
{
    // As a where clause, 0 holds for no row, so an empty list cannot select or delete other
    // windows' lines.
    if (ids.isEmpty())
        return QStringLiteral("0");
    // A query's copy is one run of ids in order: one range, without sorting a copy of the list.
    if (ids.size() >= 3 && ids.last() - ids.first() + 1 == ids.size() &&
        std::adjacent_find(ids.begin(), ids.end(), [](qint64 a, qint64 b) { return b != a + 1; }) ==
            ids.end()) {
        *params << ids.first() << ids.last();
        // Matching ends alone prove nothing: 3, 1, 5 also gives 5 - 3 + 1 = 3, so the neighbour
        // test has to pass too.
        return QStringLiteral("id between ? and ?");
    }
    // A run of consecutive ids (a query's copy of a year is one) is one range, so a long list
    // stays far below the statement's limit of bound values.
    QList<qint64> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList ranges;
    QString marks;
    QVariantList singles;
    // For 9, 3, 4, 5, 9 the sorted list is 3, 4, 5, 9: the run 3 to 5 becomes a range and 9 goes
    // to the "in" list, with 3, 5, 9 bound. A run of two needs two values either way and stays
    // single.
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype j = i;
        while (j + 1 < sorted.size() && sorted.at(j + 1) == sorted.at(j) + 1)
            ++j;
        if (j - i >= 2) {
            ranges << QStringLiteral("id between ? and ?");
            *params << sorted.at(i) << sorted.at(j);
        } else {
            for (qsizetype k = i; k <= j; ++k) {
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                singles << sorted.at(k);
            }
        }
        i = j + 1;
    }
    if (!marks.isEmpty()) {
        // The marks are positional, so the single ids are bound after the ranges' values, as their
        // clause comes last.
        ranges << QStringLiteral("id in (") + marks + QStringLiteral(")");
        *params += singles;
    }
    return ranges.size() == 1
               ? ranges.first()
               : QStringLiteral("(") + ranges.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

RecordSource StagedLines::rows(const QString &columns) const
{
    RecordSource source;
    const QString condition = idCondition(m_ids, &source.params);
    source.sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") + kStagingTable +
                 QStringLiteral(" where ") + condition + QStringLiteral(" order by id");
    return source;
}

QList<qint64> StagedLines::still(Connection &db)
{
    if (m_ids.isEmpty())
        return {};
    const RecordSource source = rows(QStringLiteral("id"));
    QList<qint64> left;
    for (Recordset rs = db.Query(source.sql, source.params); !rs.Eof(); rs.MoveNext())
        left << rs.Text(QStringLiteral("id")).toLongLong();
    // Replaced only after the whole read, so an error on the way leaves the known ids as they
    // were.
    m_ids = left;
    return left;
}

QList<double> StagedLines::sums(Connection &db, const QStringList &columns) const
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList terms;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Column names cannot be bound and go into the statement as text, hence this check, which
        // comes before the empty-list return.
        if (!plainName.match(columns.at(i)).hasMatch())
            throw DataError(QStringLiteral("数据库错误：列名“%1”无效。").arg(columns.at(i)));
        terms << QStringLiteral("coalesce(sum(cast(%1 as real)), 0) as s%2").arg(columns.at(i)).arg(i);
    }
    QList<double> out(columns.size(), 0.0);
    if (m_ids.isEmpty() || columns.isEmpty())
        return out;
    const RecordSource source = rows(terms.join(QStringLiteral(", ")));
    Recordset rs = db.Query(source.sql, source.params);
    // An aggregate without grouping gives one row even when no line is left, so the fields are
    // read without testing Eof.
    for (qsizetype i = 0; i < columns.size(); ++i)
        out[i] = rs.Fields(int(i)).toDouble();
    return out;
}

void StagedLines::discard(Connection &db)
{
    if (m_ids.isEmpty())
        return;
    QVariantList params;
    const QString condition = idCondition(m_ids, &params);
    db.Execute(QStringLiteral("delete from ") + kStagingTable + QStringLiteral(" where ") + condition,
               params);
    // Reached only when the delete did not throw; until then the window still knows its lines.
    m_ids.clear();
}

QString salesLineColumns()
{
    return QStringLiteral("bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, shijian, "
                          "fahuoren, beiyong1, dingdan, beiyong4");
}

void discardStaging(Connection &db, StagingTables tables)
{
    {
        // The inner block ends the transaction before any watch runs, so a callback finds the
        // tables already emptied.
        Transaction t(db);
        if (tables == StagingTables::LinesAndAnalysis)
            db.Execute(QStringLiteral("delete from songhuodantmp1"));
        db.Execute(QStringLiteral("delete from ") + kStagingTable);
        t.commit();
    }
    stagingEmptied();
}

void stagingEmptied()
{
    // A watch may go (its window closes) while another one is told.
    const QList<StagingWatch *> told = watches();
    for (StagingWatch *w : told)
        if (watches().contains(w) && w->m_discarded)
            w->m_discarded();
}

StagingWatch::StagingWatch(std::function<void()> discarded) : m_discarded(std::move(discarded))
{
    watches().append(this);
}

StagingWatch::~StagingWatch()
{
    watches().removeOne(this);
}

} // namespace jxc
