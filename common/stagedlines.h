#pragma once

#include "platform/ado.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The shared staging table songhuodantmp holds the lines of several open documents side by side
// (a sale, a purchase slip, a return, a quotation, a query's copy). Each window knows its own
// lines by the ids of the rows it staged; it shows, totals, books and discards only those.
namespace jxc {

/// The lines one window staged for its document, by row id in the order they were added.
/// A line that another window removed from the table drops out when the table is next read.
class StagedLines
{
public:
    StagedLines() = default;
    explicit StagedLines(const QList<qint64> &ids) : m_ids(ids) {}

    /// Takes on a row this window has just staged.
    void add(qint64 id) { m_ids.append(id); }
    /// The ids as known here, without reading the table (some may be gone since).
    const QList<qint64> &ids() const { return m_ids; }
    bool isEmpty() const { return m_ids.isEmpty(); }
    /// Forgets every line, as after the commit that booked and removed them.
    void clear() { m_ids.clear(); }

    /// The ids still in the staging table, in table order; the others are forgotten. Throws
    /// DataError when the table cannot be read.
    QList<qint64> still(Connection &db);

    /// The sums of columns over the lines still staged, one per column in the order given. A cell
    /// counts as the number it begins with ("12kg" is 12); Null, empty and a text without a number
    /// count 0, and no lines give 0. Throws DataError for a column that is no plain name, or when
    /// the table cannot be read.
    QList<double> sums(Connection &db, const QStringList &columns) const;

    /// Deletes this window's lines from the staging table and forgets them; the lines of other
    /// windows stay. Throws DataError (and deletes nothing) when the delete fails.
    void discard(Connection &db);

    /// The statement that reads these lines from the staging table in table order, for a grid or
    /// a print: "select <columns> from songhuodantmp where <id condition> order by id".
    RecordSource rows(const QString &columns = QStringLiteral("*")) const;

    /// "id in (?, ?, …)" with the ids appended to *params, or a condition that holds for no row
    /// when there are none: the one place that writes a window's id list into a statement.
    static QString idCondition(const QList<qint64> &ids, QVariantList *params);

private:
    QList<qint64> m_ids;
};

/// The business columns of songhuodan and of the staging table, in their order, comma-separated:
/// what a whole-row copy between the two names (the id stays each table's own).
QString salesLineColumns();

/// Which staging tables discardStaging empties: the lines of songhuodantmp alone, or the
/// analyses' copy songhuodantmp1 as well.
enum class StagingTables { Lines, LinesAndAnalysis };

/// Empties the staging tables, all or nothing, then tells every StagingWatch alive that staged
/// lines may be gone: what a window does that starts a document of its own in the shared table
/// (purchasing, stock, returns, quotations) or leaves it clean (the query window). Throws
/// DataError (and tells no one) when the delete fails.
void discardStaging(Connection &db, StagingTables tables);

/// Tells every StagingWatch alive that staged lines may be gone, as discardStaging does after its
/// delete: for tables emptied another way (a restored file, emptied before it replaced the
/// database). Writes nothing.
void stagingEmptied();

/// While it lives, `discarded` runs after every discardStaging, whichever window called it: a
/// window with staged lines of its own keeps one and checks there whether they are still there.
/// Any number may live at once; each is told once per discard, in the order they were made.
class StagingWatch
{
public:
    explicit StagingWatch(std::function<void()> discarded);
    ~StagingWatch();
    StagingWatch(const StagingWatch &) = delete;
    StagingWatch &operator=(const StagingWatch &) = delete;

private:
    friend void stagingEmptied();

    /// Tells every StagingWatch alive that staged lines may be gone, as discardStaging does after its
    /// delete: for tables emptied another way (a restored file, emptied before it replaced the
    /// database). Writes nothing.
    void stagingEmptied();
    std::function<void()> m_discarded;
};

} // namespace jxc
