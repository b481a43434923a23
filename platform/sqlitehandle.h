#pragma once

#include "platform/ado.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite handle under a connection: the one Qt's driver opened, shared by every connection of
// the program to one database. Large reads go through it rather than through the driver (several
// times faster on the same rows), and the program's own rules become SQL functions on it. And a
// handle of SQLite's own, for work on a file that no connection may hold open.
namespace jxc {

/// A database file opened with SQLite alone, outside Qt's driver (the upgrade of a file, a
/// backup's copy, the check of a file offered for a restore); closed with the object.
class SqliteFile
{
public:
    SqliteFile() = default;
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    /// Opens `path`, made absolute, with sqlite3_open_v2's `flags`; false when it cannot (error()
    /// says why then).
    bool open(const QString &path, int flags);
    /// Opens `path` read-write for work beside the program's connections, as they work: a commit
    /// waits for another's lock up to the busy timeout, and survives a power cut once done.
    bool openForWork(const QString &path);
    /// Closes it now (the destructor then has nothing to do).
    void close();
    sqlite3 *handle() const { return m_db; }

    /// SQLite's own words for the last failure.
    QString error() const;
    /// The last failure in words for the user: a full disk or a failed write names the file's
    /// folder, as a copy says it.
    QString fileError() const;
    bool exec(const char *sql) const;
    bool exec(const QString &sql) const;
    /// The first column of every row of a statement that takes no value; none when it fails.
    QStringList column(const char *sql) const;
    /// Every row of a statement, its columns as texts (Null as ""), binding `params` as texts;
    /// *ok (when given) says whether it ran to its end.
    QList<QStringList> rows(const char *sql, const QStringList &params = {}, bool *ok = nullptr) const;

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};

/// While it lives, `keepGoing` is asked about every 100 ms while a statement of `file` runs (by
/// SQLite's progress handler, so a long statement still lets its window take a click); false
/// interrupts the statement, which then fails, and cancelled() says so.
class AskWhileRunning
{
public:
    AskWhileRunning(const SqliteFile &file, std::function<bool()> keepGoing);
    ~AskWhileRunning();
    AskWhileRunning(const AskWhileRunning &) = delete;
    AskWhileRunning &operator=(const AskWhileRunning &) = delete;

    bool cancelled() const { return m_cancelled; }
    /// Asks as the handler does, for work of the caller's own between statements: at most every
    /// 100 ms, and false once stopped.
    bool goOn() { return asked(this) == 0; }
    /// Runs `work`, statements of the file, on a thread of its own while this thread asks every
    /// 100 ms; a stop interrupts them (they fail then, and cancelled() says so). For what SQLite
    /// does in one step of its program, as its integrity checks do, where the handler is not
    /// called: seconds of a large file with no click taken and no 取消 heard.
    void aside(const std::function<void()> &work);

private:
    static int asked(void *self);

    sqlite3 *m_handle;
    std::function<bool()> m_keepGoing;
    QElapsedTimer m_sinceAsked;
    bool m_cancelled = false;
};

/// A failure of SQLite (its result `code`, extended or not, and the errno of the system call
/// that failed, 0 when none) in words for the user, never SQLite's English: a full disk or a
/// failed write names the folder of the database `path`, a lock held past the busy timeout says
/// that another program is writing it.
QString sqliteErrorText(int code, int systemErrno, const QString &path);

/// The handle of the connection's database. Throws DataError when the connection is not open.
sqlite3 *sqliteHandle(Connection &db);

/// A rule as a deterministic SQL function `name` of `args` arguments on the connection's handle
/// (defined again if it is there). Each argument reaches the rule as text, Null as ""; the rule
/// gives a text, a double or Null (a null QVariant). Throws DataError when it cannot be defined.
void defineSqlFunction(Connection &db, const char *name, int args,
                       std::function<QVariant(const QStringList &)> rule);

/// Val (platform/numbertext) as the SQL function jxc_val(text) on the connection's handle: the
/// number a text begins with, 0 for Null or none. Throws DataError when it cannot be defined.
void defineValFunction(Connection &db);

/// Runs a query on the handle and hands each row's columns to `row` as texts (Null as ""), in
/// the statement's order, binding `params` (texts, numbers or Null). Throws DataError when the
/// statement fails.
void forEachRow(Connection &db, const QString &sql, const QVariantList &params,
                const std::function<void(const QStringList &)> &row);

/// One row as the handle gives it: each column's text in UTF-8 (nullptr for Null) and its size
/// in bytes, valid only while the row is handed over.
class Utf8Row
{
public:
    explicit Utf8Row(sqlite3_stmt *statement, int columns) : m_statement(statement), m_columns(columns) {}
    int size() const { return m_columns; }
    const char *text(int column) const;
    int bytes(int column) const;

private:
    sqlite3_stmt *m_statement;
    int m_columns;
};

/// forEachRow without a QString per cell: a long result is read at the handle's own speed.
void forEachUtf8Row(Connection &db, const QString &sql, const QVariantList &params,
                    const std::function<void(const Utf8Row &)> &row);

/// A write prepared once on the connection's handle and run for each row of a long list, inside
/// the caller's transaction. Throws DataError when it cannot be prepared.
class RepeatedWrite
{
public:
    RepeatedWrite(Connection &db, const QString &sql);
    ~RepeatedWrite();
    RepeatedWrite(const RepeatedWrite &) = delete;
    RepeatedWrite &operator=(const RepeatedWrite &) = delete;

    /// Runs it with `params` bound as forEachRow binds them; gives the rowid of the connection's
    /// last insert. Throws DataError when the write fails.
    qint64 run(const QVariantList &params);

private:
    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace jxc
