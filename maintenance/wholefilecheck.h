#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace jxc {

class SqliteFile;

enum class WholeFileCheck { Intact, Damaged, Cancelled };

/// An index the check compares with its table: its key terms as SQL on the table's rows (a
/// column's quoted name, or the expression the index is on), and where its pages begin.
struct CheckedIndex
{
    QString name;
    QStringList terms;
    bool unique = false;
    int rootPage = 0;
};

/// What the check reads of a file: each table that has indexes in one pass of its rows, each of
/// its indexes in one pass of its pages; and the tables whose indexes it leaves to SQLite's own
/// lookups (an index on part of its rows, in descending order or by another collation, or on
/// an expression the caller did not name).
struct WholeFilePlan
{
    struct Table
    {
        QString name;
        QList<CheckedIndex> indexes;
        QString scan; // the statement of its pass: the rowid, then every index's terms in order
    };
    QList<Table> tables;
    QStringList bySqlite;
    bool readable = false;
};

/// The plan for the file of `db`. `expressions` gives, by an index's lowered name, its terms as
/// its trusted definition writes them: a term on an expression is taken from there, never
/// from the file.
WholeFilePlan planWholeFileCheck(const SqliteFile &db, const QHash<QString, QStringList> &expressions);

/// Whether the file of `db` is intact as SQLite's integrity_check would find it, in time that
/// grows with the file: SQLite's quick_check (every page, the tree of each table and index, and
/// each row's constraints), then each index's entries against its table's rows. Where SQLite
/// looks up each row's entry in each index, a page read in no order for each, the check reads
/// each table once and each index's pages once in their order, and compares the two by count and
/// a keyed sum of every entry (its terms and rowid): an entry missing, extra, or of other terms
/// changes the sum. The index's entries are read in its order, so one out of order or, in a
/// unique index, a repeated key is found as well. `keepGoing` is asked about every 100 ms, and
/// false stops it (Cancelled). The file must be in the rollback journal's mode (not a log's).
WholeFileCheck checkWholeFile(const SqliteFile &db, const QHash<QString, QStringList> &expressions,
                              const std::function<bool()> &keepGoing = {});

} // namespace jxc
