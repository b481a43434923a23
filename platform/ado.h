#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class QSqlQuery;

// Data access in place of the original's ADO connection and record set, on Qt SQL.
// Every value from the user or from data goes in as a bound parameter ('?').
namespace jxc {

/// A statement with its bound values: a data control's record source, or a list a window shows.
struct RecordSource
{
    QString sql;
    QVariantList params;
};

/// A text for a LIKE pattern whose escape character is a backslash: backslash, % and _ then
/// stand for themselves, so "like '%' || ? || '%' escape '\'" finds the bound text as typed.
QString likeEscaped(const QString &text);

/// What every connection to a database of the shop runs at its open: in the rollback journal's
/// mode a commit then also flushes the folder once its journal is gone, so a commit reported done
/// survives a power cut (SQLite's default flushes the journal and the file, not the folder).
constexpr const char DurableCommits[] = "pragma synchronous = extra";

/// A database error; the text says what failed, never the values that were bound.
class DataError : public std::runtime_error
{
public:
    explicit DataError(const QString &text, bool damaged = false);
    QString text() const { return m_text; }
    /// SQLite found the database file damaged (or not a database at all).
    bool damaged() const { return m_damaged; }

private:
    QString m_text;
    bool m_damaged = false;
};

/// Called once, with the database file, when SQLite first reports that file damaged; from then
/// on no statement runs on it (every one throws a damaged DataError), so nothing more is written.
/// The window program says so and ends.
void setDamagedDatabaseHandler(std::function<void(const QString &file)> handler);

/// A forward-only, read-only record set.
class Recordset
{
public:
    Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    ~Recordset();

    /// Past the last row (true at once for a result without rows).
    bool Eof() const;
    /// True only for a result without rows.
    bool Bof() const;
    void MoveNext();

    /// The value of a named field of the current row: text, or a null QVariant for Null.
    QVariant Fields(const QString &name) const;
    /// The same as text; Null reads as "".
    QString Text(const QString &name) const;
    bool IsNull(const QString &name) const;
    /// The value of the field at a position (0 is the first field of the statement), as Fields.
    QVariant Fields(int index) const;
    /// The same as text; Null reads as "".
    QString Text(int index) const;
    /// The names of the fields, in the statement's order.
    QStringList FieldNames() const;

private:
    friend class Connection;
    explicit Recordset(std::unique_ptr<QSqlQuery> query);
    int index(const QString &name) const;

    std::unique_ptr<QSqlQuery> m_query;
    bool m_empty = true;
    int m_fieldCount = 0;
};

/// A connection to a data source. Connections of one program to one database share the
/// underlying SQLite handle, so a handler's writes never wait on another handler's.
class Connection
{
public:
    Connection() = default;

    /// Opens "DSN=<name>;UID=;PWD=<password>;". Throws DataError for an unregistered data
    /// source or a missing database file, and, naming it, for a data-source file or a database
    /// file that is there but is no regular file (FileInTheWay), which is never waited on.
    void Open(const QString &connectString);
    /// Opens the data source "shd" with the settings' password (read only when the database's
    /// shared handle is not open yet): what every handler does.
    void Open();
    bool isOpen() const { return !m_name.isEmpty(); }
    /// The database file the connection works on, as an absolute path ("" when not open).
    QString databaseFile() const;
    /// The file a connection to the data source `dsn` opens, as the data source or a hold gives
    /// it, without opening anything: "" when `dsn` is not registered.
    static QString databaseFileOf(const QString &dsn);

    /// Runs one insert, update or delete; gives the number of rows it changed.
    int Execute(const QString &sql, const QVariantList &params = {});
    /// Runs a query; the record set stands on its first row.
    Recordset Query(const QString &sql, const QVariantList &params = {});

    QSqlDatabase database() const;

    /// "DSN=shd;UID=;PWD=" + the configured password + ";".
    static QString defaultConnectString();

private:
    friend class Transaction;
    void open(const QString &dsn, const std::function<QString()> &password);
    void runChecked(QSqlQuery &q, const QString &sql, const QVariantList &params) const;
    QString m_name;
};

/// While it lives, every connection of this process to the data source `dsn` opens `file`,
/// whatever the data-source file names meanwhile (it must still name one): a running copy works
/// only on the database it locked at its start, also when another program folder's first start
/// registers its own database under that name.
class DataSourceHold
{
public:
    DataSourceHold(const QString &dsn, const QString &file);
    ~DataSourceHold();
    DataSourceHold(const DataSourceHold &) = delete;
    DataSourceHold &operator=(const DataSourceHold &) = delete;

private:
    QString m_dsn;
};

/// All-or-nothing for the statements of one commit: begins at construction, rolls back at
/// destruction unless commit() ran. Nested guards become savepoints of the outer one.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    int m_level = 0;
    bool m_done = false;
};

/// Drops the shared handles (a test's temporary folder goes, or a restore replaces the file), and
/// with them what was known of damaged files.
void closeAllConnections();

} // namespace jxc
