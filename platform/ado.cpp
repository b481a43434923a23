/*
 * Gives the program ADO-like Connection, Recordset and Transaction classes over Qt's SQLite
 * driver. A Connection holds just the name of a handle; handles are kept per database file and
 * shared by the Connections opened on it, as are the transaction depth and the record of damage.
 * Opening turns a data source name into a file and then a handle; Execute and Query run through
 * runChecked(), which turns failures into DataError and blocks a file once it is found damaged.
 * closeAllConnections() closes the handles and clears what was noted about them.
 */
#include "platform/ado.h"

#include "platform/datasource.h"
#include "platform/filesintheway.h"
#include "platform/settings.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUrl>

namespace jxc {

namespace {

// Open shared handles by database file, and how deep each one's transactions are.
QHash<QString, int> &transactionDepth()
{
    static QHash<QString, int> depth;
    return depth;
}

// The data sources held to the file of the start, by lowered name.
QHash<QString, QString> &heldFiles()
{
    static QHash<QString, QString> files;
    return files;
}

QStringList &openNames()
{
    static QStringList names;
    return names;
}

QString field(const QString &connectString, const QString &key)
{
    // For "DSN=shd;UID=;PWD=" the key dsn gives shd and uid an empty text. The first = divides a
    // part, so a value may hold further ones but no semicolon.
    for (const QString &part : connectString.split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0 && part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1);
    }
    return {};
}

QVariant bindable(const QVariant &v)
{
    // An empty text is '' in the database, never NULL; only an invalid QVariant is NULL.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

void bindAll(QSqlQuery &q, const QVariantList &params)
{
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(int(i), bindable(params.at(i)));
}

std::function<void(const QString &)> &damageHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

// The database files SQLite reported damaged.
QStringList &damagedFiles()
{
    static QStringList files;
    return files;
}

QString fileOf(const QString &connectionName)
{
    // Drops the four characters of the prefix that open() puts before the path: jxc:/data/a.db
    // gives /data/a.db. The two must change together.
    return connectionName.mid(4); // "jxc:" + the file
}

DataError damagedError(const QString &file)
{
    return DataError(QStringLiteral("数据库文件已经损坏：%1").arg(file), true);
}

[[noreturn]] void fail(const QSqlQuery &q, const QString &sql)
{
    const QSqlError e = q.lastError();
    bool ok = false;
    // The low byte holds SQLite's primary code, so an extended code counts too: 267 & 0xff is 11.
    // When the driver gives no number, ok is false and the error isn't taken for damage.
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    const bool damaged = ok && (code == 11 || code == 26); // SQLITE_CORRUPT, SQLITE_NOTADB
    throw DataError(QStringLiteral("数据库错误：%1\n语句：%2").arg(e.text(), sql.simplified().left(200)),
                    damaged);
}

void run(QSqlQuery &q, const QString &sql, const QVariantList &params)
{
    if (!q.prepare(sql))
        fail(q, sql);
    bindAll(q, params);
    if (!q.exec())
        fail(q, sql);
}

} // namespace

DataError::DataError(const QString &text, bool damaged)
    : std::runtime_error(text.toStdString()), m_text(text), m_damaged(damaged)
{
}

void setDamagedDatabaseHandler(std::function<void(const QString &file)> handler)
{
    damageHandler() = std::move(handler);
}

// ---- Recordset

Recordset::Recordset() = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

Recordset::Recordset(std::unique_ptr<QSqlQuery> query) : m_query(std::move(query))
{
    // A fresh query stands before its first row; this step puts it on that row, so callers can
    // read at once after testing Eof().
    m_empty = !m_query->next();
    m_fieldCount = m_query->record().count();
}

bool Recordset::Eof() const
{
    return !m_query || !m_query->isValid();
}
bool Recordset::Bof() const
{
    return m_empty;
}

void Recordset::MoveNext()
{
    if (!Eof())
        m_query->next();
}

int Recordset::index(const QString &name) const
{
    const int i = m_query ? m_query->record().indexOf(name) : -1;
    if (i < 0)
        throw DataError(QStringLiteral("数据库错误：没有字段 %1").arg(name));
    return i;
}

QVariant Recordset::Fields(const QString &name) const
{
    if (Eof())
        throw DataError(QStringLiteral("数据库错误：当前没有记录（字段 %1）").arg(name));
    const QVariant v = m_query->value(index(name));
    // Null comes back as an invalid QVariant and other values as text, so the number 3 is "3".
    // IsNull() relies on this to tell Null from an empty text.
    if (v.isNull())
        return {};
    return QVariant(v.toString());
}

QVariant Recordset::Fields(int index) const
{
    if (Eof())
        throw DataError(QStringLiteral("数据库错误：当前没有记录（字段 %1）").arg(index));
    if (index < 0 || index >= m_fieldCount)
        throw DataError(QStringLiteral("数据库错误：没有字段 %1").arg(index));
    const QVariant v = m_query->value(index);
    if (v.isNull())
        return {};
    return QVariant(v.toString());
}

QString Recordset::Text(int index) const
{
    if (Eof())
        throw DataError(QStringLiteral("数据库错误：当前没有记录（字段 %1）").arg(index));
    if (index < 0 || index >= m_fieldCount)
        throw DataError(QStringLiteral("数据库错误：没有字段 %1").arg(index));
    return m_query->value(index).toString(); // a Null field holds a null QString
}

QStringList Recordset::FieldNames() const
{
    QStringList names;
    if (!m_query)
        return names;
    const QSqlRecord record = m_query->record();
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QString Recordset::Text(const QString &name) const
{
    return Fields(name).toString();
}

bool Recordset::IsNull(const QString &name) const
{
    return !Fields(name).isValid();
}

// ---- Connection

QString Connection::defaultConnectString()
{
    return QStringLiteral("DSN=shd;UID=;PWD=") + settings::databasePassword() + u';';
}

void Connection::Open(const QString &connectString)
{
    // The password is passed as a function because open() calls it only when it has to create the
    // handle.
    open(field(connectString, QStringLiteral("DSN")),
         [&connectString] { return field(connectString, QStringLiteral("PWD")); });
}

void Connection::Open()
{
    open(QStringLiteral("shd"), [] { return settings::databasePassword(); });
}

void Connection::open(const QString &dsn, const std::function<QString()> &password)
{
    const QString file = databaseFileOf(dsn);
    if (file.isEmpty()) {
        // The data-source file is read only when it is a file: what stands there instead is said.
        if (const FileInTheWay found = dataSourceFileInTheWay())
            throw DataError(found.named() + u'。');
        throw DataError(QStringLiteral("数据源“%1”没有注册。").arg(dsn));
    }
    if (!QFileInfo(file).isFile()) {
        if (const FileInTheWay found = databaseFileInTheWay(file))
            throw DataError(found.named() + u'。');
        throw DataError(QStringLiteral("找不到数据库文件：%1").arg(file));
    }

    // The absolute path makes one key for a file however its relative path was written, so
    // Connections to it share a handle and its transactions.
    const QString name = QStringLiteral("jxc:") + QFileInfo(file).absoluteFilePath();
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // mode=rw: a missing file is an error, never silently a new empty database.
        db.setDatabaseName(
            QStringLiteral("file:") +
            QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/")) +
            QStringLiteral("?mode=rw"));
        // Without the URI option SQLite would take the file: text as a plain file name and mode=rw
        // would have no effect. A locked database is retried for up to 5000 ms before the
        // statement fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        db.setPassword(password());
        if (!db.open()) {
            const QString text = db.lastError().text();
            // The local handle must be let go before removeDatabase(), which expects the
            // connection to be unused; its error text is taken first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DataError(QStringLiteral("无法打开数据库：%1").arg(text));
        }
        // 32 MB of pages instead of SQLite's 2 MB: the catalogue's names and the sales lines'
        // date index of a busy shop are read whole by a keystroke or a list, again and again.
        QSqlQuery(db).exec(QStringLiteral("pragma cache_size = -32768"));
        QSqlQuery(db).exec(QString::fromLatin1(DurableCommits));
        openNames() << name;
    }
    // Set last, so an Open that throws leaves this Connection on what it had before.
    m_name = name;
}

QString Connection::databaseFileOf(const QString &dsn)
{
    const QString registered = datasource::databaseOf(dsn);
    if (registered.isEmpty())
        return {};
    const QString held = heldFiles().value(dsn.toLower());
    return held.isEmpty() ? registered : held;
}

QString Connection::databaseFile() const
{
    return m_name.isEmpty() ? QString() : fileOf(m_name);
}

QSqlDatabase Connection::database() const
{
    if (m_name.isEmpty())
        throw DataError(QStringLiteral("数据库错误：连接没有打开。"));
    return QSqlDatabase::database(m_name, false);
}

void Connection::runChecked(QSqlQuery &q, const QString &sql, const QVariantList &params) const
{
    const QString file = fileOf(m_name);
    // A transaction under way may still roll back.
    if (damagedFiles().contains(file) && !sql.startsWith(QStringLiteral("rollback")) &&
        !sql.startsWith(QStringLiteral("release")))
        throw damagedError(file);
    try {
        run(q, sql, params);
    } catch (const DataError &e) {
        if (!e.damaged())
            throw;
        // Noted before the handler runs, so an ordinary statement the handler issues on this file
        // is refused at once.
        damagedFiles() << file;
        // Nothing more runs on the file; a commit under way rolls back as the error unwinds it.
        if (damageHandler())
            damageHandler()(file);
        throw;
    }
}

int Connection::Execute(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(database());
    runChecked(q, sql, params);
    return q.numRowsAffected();
}

Recordset Connection::Query(const QString &sql, const QVariantList &params)
{
    auto q = std::make_unique<QSqlQuery>(database());
    q->setForwardOnly(true);
    runChecked(*q, sql, params);
    return Recordset(std::move(q));
}

// ---- DataSourceHold

DataSourceHold::DataSourceHold(const QString &dsn, const QString &file) : m_dsn(dsn.toLower())
{
    // Touches later Opens only: a Connection already open keeps its handle.
    heldFiles().insert(m_dsn, file);
}

DataSourceHold::~DataSourceHold()
{
    heldFiles().remove(m_dsn);
}

// ---- Transaction

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    int &depth = transactionDepth()[m_connection.m_name];
    m_level = depth;
    // Nested transactions become savepoints: levels 0, 1, 2 run begin immediate, savepoint s1,
    // savepoint s2. The immediate form takes the write lock here, so a busy database fails at the
    // start and not at a later write.
    m_connection.Execute(m_level == 0 ? QStringLiteral("begin immediate")
                                      : QStringLiteral("savepoint s%1").arg(m_level));
    // Raised only after the statement succeeded: when it throws, the destructor doesn't run and
    // nothing would lower the count again.
    ++depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    --transactionDepth()[m_connection.m_name];
    try {
        if (m_level == 0)
            m_connection.Execute(QStringLiteral("rollback"));
        else {
            // Rolling back to a savepoint undoes its changes but leaves it standing; the release
            // removes it, and the outer transaction goes on.
            m_connection.Execute(QStringLiteral("rollback to s%1").arg(m_level));
            m_connection.Execute(QStringLiteral("release s%1").arg(m_level));
        }
    } catch (const DataError &) {
        // Nothing more can be done here; the error that brought us here is already on its way.
    }
}

void Transaction::commit()
{
    // At an inner level this only merges into the outer transaction, which can still undo it. If
    // it throws, m_done stays false and the destructor rolls back.
    m_connection.Execute(m_level == 0 ? QStringLiteral("commit")
                                      : QStringLiteral("release s%1").arg(m_level));
    --transactionDepth()[m_connection.m_name];
    m_done = true;
}

void closeAllConnections()
{
    // No Recordset may still be in use here, as its query would lose the connection under it.
    for (const QString &name : std::as_const(openNames()))
        QSqlDatabase::removeDatabase(name);
    openNames().clear();
    transactionDepth().clear();
    damagedFiles().clear();
}

QString likeEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        // "50%_a" becomes "50\%\_a". The LIKE must name the backslash in an escape clause, since
        // SQLite has no default escape character.
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            out += u'\\';
        out += ch;
    }
    return out;
}

} // namespace jxc
