/*
 * Runs SQLite's C interface directly, by two ways: on a handle SqliteFile opens and closes itself,
 * and on the one Qt's driver holds, which sqliteHandle borrows and must not close. SqliteFile
 * reports failure by return values and leaves the reason on the handle; the functions on a
 * Connection throw DataError instead. Their queries go through one prepare, bind and step path,
 * with forEachRow a text layer over forEachUtf8Row. SQL functions stay registered on the shared
 * handle after the call that defines them. AskWhileRunning hooks into a SqliteFile handle, so that
 * file must stay open until it is gone.
 */
#include "platform/sqlitehandle.h"

#include "platform/numbertext.h"
#include "platform/privatefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace jxc {

namespace {

// How often a long statement asks whether to go on: SQLite's handler every so many steps of its
// program, and at most every so many ms the caller.
constexpr int kStepsBetweenAsks = 10000;
constexpr int kAskEveryMs = 100;

using Rule = std::function<QVariant(const QStringList &)>;

// As long as a connection of the program waits for another's lock.
constexpr int BusyTimeoutMs = 5000;

// The text is fetched before its size, because fetching may convert the value to UTF-8 and the
// size must be that of the converted bytes.
QString textOf(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

// SQLite calls this for each use of a rule's function; the user data is the Rule that
// defineSqlFunction handed over. Only a double stays a number: an int 5 comes back as the text
// '5'. SQLITE_TRANSIENT makes SQLite copy the bytes, which die with this block.
void callRule(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const Rule &rule = *static_cast<Rule *>(sqlite3_user_data(context));
    QStringList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args << textOf(argv[i]);
    const QVariant result = rule(args);
    if (result.isNull()) {
        sqlite3_result_null(context);
    } else if (result.typeId() == QMetaType::Double) {
        sqlite3_result_double(context, result.toDouble());
    } else {
        const QByteArray text = result.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

// Message and code are those of the handle's latest call, so build this before anything else runs
// on the handle.
DataError failure(sqlite3 *handle, const char *what)
{
    return DataError(QStringLiteral("数据库错误：%1：%2")
                         .arg(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(handle))),
                     sqlite3_errcode(handle) == SQLITE_CORRUPT || sqlite3_errcode(handle) == SQLITE_NOTADB);
}

} // namespace

// SQLite keeps the address of this object, which is why it can't be copied, and one progress
// handler per handle, so a second object on the same file would replace the first. With an empty
// keepGoing nothing is installed.
AskWhileRunning::AskWhileRunning(const SqliteFile &file, std::function<bool()> keepGoing)
    : m_handle(file.handle()), m_keepGoing(std::move(keepGoing))
{
    m_sinceAsked.start();
    if (m_handle && m_keepGoing)
        sqlite3_progress_handler(m_handle, kStepsBetweenAsks, &AskWhileRunning::asked, this);
}

AskWhileRunning::~AskWhileRunning()
{
    if (m_handle && m_keepGoing)
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

// A nonzero result makes SQLite interrupt the statement. With calls at 40 ms and 120 ms, the first
// returns 0 unasked and the second asks and restarts the clock, so the next question comes no
// sooner than 220 ms. After a refusal keepGoing isn't called again and every call answers 1.
int AskWhileRunning::asked(void *self)
{
    auto *a = static_cast<AskWhileRunning *>(self);
    if (!a->m_cancelled && a->m_sinceAsked.elapsed() < kAskEveryMs)
        return 0;
    a->m_sinceAsked.restart();
    a->m_cancelled = a->m_cancelled || (a->m_keepGoing && !a->m_keepGoing());
    return a->m_cancelled ? 1 : 0;
}

// The work runs on a second thread while the caller waits here, so it may use references to the
// caller's data, but what keepGoing touches must not clash with it.
void AskWhileRunning::aside(const std::function<void()> &work)
{
    if (!m_handle || !m_keepGoing) {
        work();
        return;
    }
    // The asking is this thread's alone: the work's own statements call no handler meanwhile.
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr thrown;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is carried
            // over and rethrown on the caller's thread after the join.
            thrown = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        done = true;
        ended.notify_one();
    });
    for (std::unique_lock lock(mutex);
         !ended.wait_for(lock, std::chrono::milliseconds(kAskEveryMs), [&] { return done; });) {
        // After a stop the loop still waits for the worker, which uses this frame's locals and may
        // need time to notice the interrupt.
        if (m_cancelled)
            continue;
        // Unlocked while asking, since keepGoing may take long and the worker needs the mutex to
        // report its end.
        lock.unlock();
        m_sinceAsked.restart();
        if (!m_keepGoing()) {
            m_cancelled = true;
            sqlite3_interrupt(m_handle);
        }
        lock.lock();
    }
    worker.join();
    // Put back before the rethrow, so later statements are asked about again even when the work
    // failed.
    sqlite3_progress_handler(m_handle, kStepsBetweenAsks, &AskWhileRunning::asked, this);
    if (thrown)
        std::rethrow_exception(thrown);
}

SqliteFile::~SqliteFile()
{
    close();
}

bool SqliteFile::open(const QString &path, int flags)
{
    // The old handle goes first, as the open overwrites m_db. The path is made absolute so later
    // messages name the same file, except for SQLite's special in-memory name, which must stay as
    // it is.
    close();
    m_path = path == u":memory:" ? path : QFileInfo(path).absoluteFilePath();
    // A failed open leaves a handle that holds the reason; it is closed with the rest.
    return sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, flags, nullptr) == SQLITE_OK;
}

bool SqliteFile::openForWork(const QString &path)
{
    // Without the create flag a missing file is a failure rather than a new empty database.
    if (!open(path, SQLITE_OPEN_READWRITE))
        return false;
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    exec(DurableCommits);
    return true;
}

// Closing a null handle does nothing, so this may be called twice or before any open.
void SqliteFile::close()
{
    sqlite3_close(m_db);
    m_db = nullptr;
}

QString SqliteFile::error() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

QString SqliteFile::fileError() const
{
    return sqliteErrorText(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db), m_path);
}

bool SqliteFile::exec(const char *sql) const
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteFile::exec(const QString &sql) const
{
    return exec(sql.toUtf8().constData());
}

QStringList SqliteFile::column(const char *sql) const
{
    QStringList out;
    for (const QStringList &row : rows(sql))
        out << row.value(0);
    return out;
}

// Rows read before an error are returned too, so only *ok tells a complete result from a partial
// one. It is cleared first so that each early return reports failure.
QList<QStringList> SqliteFile::rows(const char *sql, const QStringList &params, bool *ok) const
{
    QList<QStringList> out;
    if (ok)
        *ok = false;
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return out;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray v = params.at(i).toUtf8();
        if (sqlite3_bind_text(raw, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            return out;
    }
    const int columns = sqlite3_column_count(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(raw, c));
            row << (text ? QString::fromUtf8(text, sqlite3_column_bytes(raw, c)) : QString());
        }
        out << row;
    }
    if (ok)
        *ok = rc == SQLITE_DONE;
    return out;
}

// The low byte of an extended code is its primary code: 778, a failed write, is 3 * 256 + 10, and
// 778 & 0xff gives 10, SQLITE_IOERR. The default text shows the code unmasked, to keep the detail.
QString sqliteErrorText(int code, int systemErrno, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (code & 0xff) {
    case SQLITE_FULL:
        return fileErrorText(ENOSPC, path);
    case SQLITE_IOERR:
        return fileErrorText(systemErrno != 0 ? systemErrno : EIO, path);
    case SQLITE_CANTOPEN:
        if (systemErrno != 0)
            return fileErrorText(systemErrno, path, true);
        return QStringLiteral("无法打开数据库“%1”。").arg(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("另一个程序正在写入数据库“%1”，请稍后再试。").arg(file);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("数据库“%1”不能写入（只读）。").arg(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件“%1”已经损坏。").arg(file);
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足，无法处理数据库“%1”。").arg(file);
    case SQLITE_ERROR:
        return QStringLiteral("数据库“%1”的表或列与本版本的不符，语句无法执行。").arg(file);
    case SQLITE_CONSTRAINT:
        return QStringLiteral("要写入的数据不符合数据库“%1”的约束。").arg(file);
    default:
        // SQLite's own words are English: the code says which failure it was.
        return QStringLiteral("数据库“%1”出错（SQLite 错误代码 %2）。").arg(file).arg(code);
    }
}

sqlite3 *sqliteHandle(Connection &db)
{
    // The variant holds a pointer to the handle under the driver's own type name; the name is
    // checked before the cast, since another driver's handle would be misread.
    const QVariant handle = db.database().driver()->handle();
    sqlite3 *h = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                     ? *static_cast<sqlite3 *const *>(handle.constData())
                     : nullptr;
    if (!h)
        throw DataError(QStringLiteral("数据库错误：连接没有打开。"));
    return h;
}

// SQLite owns the Rule from here and deletes it when the function is replaced, when the connection
// closes and also when this registration fails, so deleting it on the error path would free it
// twice. Deterministic lets SQLite reuse a result for equal arguments: a rule must depend on its
// arguments alone.
void defineSqlFunction(Connection &db, const char *name, int args, Rule rule)
{
    sqlite3 *h = sqliteHandle(db);
    auto *owned = new Rule(std::move(rule));
    if (sqlite3_create_function_v2(h, name, args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, owned, callRule,
                                   nullptr, nullptr,
                                   [](void *p) { delete static_cast<Rule *>(p); }) != SQLITE_OK)
        throw failure(h, "define function");
}

void defineValFunction(Connection &db)
{
    sqlite3 *h = sqliteHandle(db);
    const auto val = [](sqlite3_context *context, int, sqlite3_value **argv) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        sqlite3_result_double(context, text ? ValUtf8(text, sqlite3_value_bytes(argv[0])) : 0.0);
    };
    if (sqlite3_create_function_v2(h, "jxc_val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, val, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        throw failure(h, "define function");
}

const char *Utf8Row::text(int column) const
{
    return reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
}

// Ask for text() of the column first, so the size is that of the UTF-8 form.
int Utf8Row::bytes(int column) const
{
    return sqlite3_column_bytes(m_statement, column);
}

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

// Placeholders count from 1, the list from 0. Types other than int, qint64 and double are bound as
// text, so a bool true becomes 'true'.
void bindAll(sqlite3 *h, sqlite3_stmt *raw, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params.at(i);
        int rc = SQLITE_OK;
        if (p.isNull()) {
            rc = sqlite3_bind_null(raw, i + 1);
        } else if (p.typeId() == QMetaType::LongLong || p.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(raw, i + 1, p.toLongLong());
        } else if (p.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(raw, i + 1, p.toDouble());
        } else {
            const QByteArray v = p.toString().toUtf8();
            rc = sqlite3_bind_text(raw, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw failure(h, "bind");
    }
}

sqlite3_stmt *preparedRaw(sqlite3 *h, const QString &sql)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw failure(h, "prepare");
    return raw;
}

Statement prepared(sqlite3 *h, const QString &sql, const QVariantList &params)
{
    // Owned before binding, so a failed bind still finalizes the statement.
    Statement statement(preparedRaw(h, sql), sqlite3_finalize);
    bindAll(h, statement.get(), params);
    return statement;
}

} // namespace

void forEachRow(Connection &db, const QString &sql, const QVariantList &params,
                const std::function<void(const QStringList &)> &row)
{
    // One list is refilled for each row; a callback that keeps a row must copy it, not hold the
    // reference.
    QStringList cells;
    forEachUtf8Row(db, sql, params, [&](const Utf8Row &r) {
        cells.clear();
        for (int c = 0; c < r.size(); ++c) {
            const char *v = r.text(c);
            cells << (v ? QString::fromUtf8(v, r.bytes(c)) : QString());
        }
        row(cells);
    });
}

void forEachUtf8Row(Connection &db, const QString &sql, const QVariantList &params,
                    const std::function<void(const Utf8Row &)> &row)
{
    sqlite3 *h = sqliteHandle(db);
    // Finalized on every way out, also when the callback throws.
    const Statement statement = prepared(h, sql, params);
    const Utf8Row current(statement.get(), sqlite3_column_count(statement.get()));
    for (;;) {
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw failure(h, "read");
        row(current);
    }
}

RepeatedWrite::RepeatedWrite(Connection &db, const QString &sql)
    : m_handle(sqliteHandle(db)), m_statement(preparedRaw(m_handle, sql))
{
}

RepeatedWrite::~RepeatedWrite()
{
    sqlite3_finalize(m_statement);
}

qint64 RepeatedWrite::run(const QVariantList &params)
{
    // A reset keeps the old values, so without this a list shorter than the placeholders would
    // write the previous row's value; now the rest are Null.
    sqlite3_clear_bindings(m_statement);
    bindAll(m_handle, m_statement, params);
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // Taken before the reset, while the handle still describes the failed step.
        const DataError error = failure(m_handle, "write");
        sqlite3_reset(m_statement);
        throw error;
    }
    // Reset at once: no statement stays in progress when the transaction commits.
    sqlite3_reset(m_statement);
    // After an update or delete this is still the rowid of an earlier insert.
    return sqlite3_last_insert_rowid(m_handle);
}

} // namespace jxc
