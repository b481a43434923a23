#include "maintenance/backuprestore.h"

#include "app/startcheck.h"
#include "platform/ado.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace jxc {

namespace {

struct Handle
{
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

// The check's connection reads the file through a mapping (a page read without copying it into
// the cache), and what the mapping does not take goes into a cache of 64 MB.
constexpr const char *CheckPragmas = "pragma mmap_size = 2147418112; pragma cache_size = -65536";

QByteArray fileName(const QString &path)
{
    return QFileInfo(path).absoluteFilePath().toUtf8();
}

} // namespace

void snapshotDatabase(const QString &live, const QString &target)
{
    Handle from;
    Handle to;
    if (sqlite3_open_v2(fileName(live).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw DataError(QStringLiteral("无法打开数据库：") + from.error());
    sqlite3_busy_timeout(from.db, 5000);
    if (sqlite3_open_v2(fileName(target).constData(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        throw DataError(QStringLiteral("无法写入备份文件：") + to.error());
    // A new file under a temporary name, renamed only when complete: no journal is needed to
    // keep it whole, and its pages need not reach the disk one transaction at a time.
    sqlite3_exec(to.db, "pragma journal_mode = off; pragma synchronous = off", nullptr, nullptr, nullptr);
    int rc = SQLITE_ERROR;
    if (sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main")) {
        // All pages in one step: one read transaction, so the copy is one moment's state.
        do {
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
        } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
    }
    const QString error = to.error();
    if (rc != SQLITE_DONE) {
        sqlite3_close(to.db);
        to.db = nullptr;
        QFile::remove(target);
        throw DataError(QStringLiteral("备份数据库失败：") + error);
    }
}

OfferedDatabase checkOfferedDatabase(const QString &path, const std::function<bool()> &keepGoing)
{
    if (checkDatabaseFile(path).state != DatabaseCheck::Ok)
        return OfferedDatabase::Refused;
    if (keepGoing && !keepGoing())
        return OfferedDatabase::Cancelled;
    Handle db;
    if (sqlite3_open_v2(fileName(path).constData(), &db.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return OfferedDatabase::Refused;
    // The check looks up every row's entry in each index, a page read for each.
    sqlite3_exec(db.db, CheckPragmas, nullptr, nullptr, nullptr);
    struct Asking
    {
        const std::function<bool()> &keepGoing;
        QElapsedTimer sinceAsked;
        bool cancelled = false;
    } asking{keepGoing, {}};
    asking.sinceAsked.start();
    if (keepGoing) {
        sqlite3_progress_handler(
            db.db, 10000,
            [](void *context) {
                auto *a = static_cast<Asking *>(context);
                if (a->sinceAsked.elapsed() < 100)
                    return 0;
                a->sinceAsked.restart();
                a->cancelled = !a->keepGoing();
                return a->cancelled ? 1 : 0;
            },
            &asking);
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db.db, "pragma integrity_check(1)", -1, &statement, nullptr) != SQLITE_OK)
        return OfferedDatabase::Refused;
    bool ok = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        ok = text && qstrcmp(text, "ok") == 0;
    }
    sqlite3_finalize(statement);
    if (asking.cancelled)
        return OfferedDatabase::Cancelled;
    return ok ? OfferedDatabase::Restorable : OfferedDatabase::Refused;
}

bool isRestorableDatabase(const QString &path)
{
    return checkOfferedDatabase(path, {}) == OfferedDatabase::Restorable;
}

void replaceDatabase(const QString &checked, const QString &live)
{
    closeAllConnections();
    // With every connection closed no commit is under way: a journal left now belongs to the
    // old file and would be played into the new one at its first open.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(live + QString::fromLatin1(suffix));
    if (std::rename(QFile::encodeName(checked).constData(), QFile::encodeName(live).constData()) != 0)
        throw DataError(QStringLiteral("无法替换数据库文件“%1”。").arg(live));
}

} // namespace jxc
