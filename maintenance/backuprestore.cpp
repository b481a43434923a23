#include "maintenance/backuprestore.h"

#include "common/databasefile.h"
#include "common/ledgertotals.h"
#include "common/schemaupgrade.h"
#include "common/singlecopylock.h"
#include "platform/ado.h"
#include "platform/filecopy.h"
#include "platform/password.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"
#include "platform/sqlitehandle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace jxc {

namespace {

// The check's connection reads the file through a mapping (a page read without copying it into
// the cache), and what the mapping does not take goes into a cache of 64 MB.
constexpr const char *CheckPragmas = "pragma mmap_size = 2147418112; pragma cache_size = -65536";

constexpr qint64 CopyChunk = 4 << 20;

QByteArray fileName(const QString &path)
{
    return QFileInfo(path).absoluteFilePath().toUtf8();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A file from outside is read with nothing of its schema trusted: no function of a view or
// trigger runs, and nothing can write SQLite's own tables.
bool openDistrusted(const QString &path, int flags, SqliteFile &h)
{
    if (!h.open(path, flags))
        return false;
    sqlite3_db_config(h.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(h.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(h.handle(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_exec(h.handle(), DurableCommits, nullptr, nullptr, nullptr);
    return true;
}

// One schema object as SQLite keeps it.
struct SchemaObject
{
    QString type;
    QString name;
    QString sql;   // empty for SQLite's own indexes
    QString table; // the table it belongs to, lowered
};

// The text of a statement without its comments, blanks and case, so that two spellings of one
// definition compare equal. AUTOINCREMENT is left out: the first versions' staging table lacked
// it, and it changes no column.
QString normalised(QString sql)
{
    static const QRegularExpression comments(QStringLiteral(R"(--[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    static const QRegularExpression aroundMarks(QStringLiteral(R"(\s*([(),;=])\s*)"));
    static const QRegularExpression autoincrement(QStringLiteral(R"(\s+autoincrement\b)"));
    sql.replace(comments, QStringLiteral(" "));
    sql = sql.toLower();
    sql.replace(blanks, QStringLiteral(" "));
    sql.replace(autoincrement, QString());
    sql.replace(aroundMarks, QStringLiteral("\\1"));
    return sql.trimmed();
}

// What an index's statement indexes, its column list as written (normalised, without quotes):
// "kehu,yingshou" of "create index i on xianjin (kehu, yingshou)". Empty when there is none.
QString indexedColumns(const QString &sql)
{
    static const QRegularExpression target(QStringLiteral(R"(\son\s*["`\[]?\w+["`\]]?\s*\()"));
    const QString text = normalised(sql).remove(u'"').remove(u'`');
    const auto m = target.match(text);
    if (!m.hasMatch())
        return {};
    int depth = 1;
    const qsizetype from = m.capturedEnd();
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == u'(')
            ++depth;
        else if (text.at(i) == u')' && --depth == 0)
            return text.mid(from, i - from);
    }
    return {};
}

// Every schema object of a connection, by its lowered name.
bool readSchema(sqlite3 *db, QHash<QString, SchemaObject> &out)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "select type, name, sql, tbl_name from sqlite_master", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    const auto text = [st](int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)));
    };
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.insert(text(1).toLower(), {text(0), text(1), text(2), text(3).toLower()});
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// The columns of a table, lowered, in their order.
QStringList columnsOf(sqlite3 *db, const QString &table)
{
    QStringList out;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "select name from pragma_table_xinfo(?)", -1, &st, nullptr) != SQLITE_OK)
        return out;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).toLower();
    sqlite3_finalize(st);
    return out;
}

// The delivered schema in a database of its own in memory: what every file is compared with.
sqlite3 *referenceSchema()
{
    static sqlite3 *db = [] {
        sqlite3 *memory = nullptr;
        sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr);
        for (const QString &st : deliveredSchema())
            if (st.startsWith(QStringLiteral("CREATE"), Qt::CaseInsensitive))
                sqlite3_exec(memory, st.toUtf8().constData(), nullptr, nullptr, nullptr);
        return memory;
    }();
    return db;
}

// SQLite's own tables a database of this system may hold.
bool isSqliteOwnTable(const QString &name)
{
    return name == u"sqlite_sequence" || name == u"sqlite_stat1" || name == u"sqlite_stat4";
}

// What in the file is not the delivered schema, in words; empty when nothing. Indexes, the
// number count and the ledger's totals may be missing (an earlier version's file): the upgrade
// adds them.
QStringList schemaFaults(sqlite3 *db, bool *readable)
{
    QHash<QString, SchemaObject> reference;
    QHash<QString, SchemaObject> offered;
    *readable = readSchema(referenceSchema(), reference) && readSchema(db, offered);
    if (!*readable)
        return {};
    QStringList missing;
    QStringList foreign;
    const QString countTable = QStringLiteral("bianhaoshu");
    for (auto it = reference.cbegin(); it != reference.cend(); ++it) {
        const SchemaObject &want = it.value();
        // SQLite's own tables come and go with what the file has done (the first versions'
        // files have no sqlite_sequence).
        if (want.type != u"table" || isSqliteOwnTable(it.key()))
            continue;
        const auto found = offered.constFind(it.key());
        if (found == offered.cend() || found->type != u"table") {
            if (it.key() != countTable && !ledgerTotalsTables().contains(it.key()))
                missing << QStringLiteral("表 %1").arg(want.name);
            continue;
        }
        if (normalised(found->sql) == normalised(want.sql))
            continue;
        const QStringList have = columnsOf(db, found->name);
        const QStringList need = columnsOf(referenceSchema(), want.name);
        QStringList lacking;
        QStringList extra;
        for (const QString &c : need)
            if (!have.contains(c))
                lacking << c;
        for (const QString &c : have)
            if (!need.contains(c))
                extra << c;
        if (!lacking.isEmpty())
            missing << QStringLiteral("表 %1 的列 %2").arg(want.name, lacking.join(QStringLiteral("、")));
        if (!extra.isEmpty())
            foreign << QStringLiteral("表 %1 的列 %2").arg(want.name, extra.join(QStringLiteral("、")));
        if (lacking.isEmpty() && extra.isEmpty())
            foreign << QStringLiteral("表 %1 的另一种定义").arg(want.name);
    }
    for (auto it = offered.cbegin(); it != offered.cend(); ++it) {
        const SchemaObject &have = it.value();
        const auto want = reference.constFind(it.key());
        const bool same = want != reference.cend() && want->type == have.type &&
                          normalised(want->sql) == normalised(have.sql);
        if (have.type == u"table") {
            if (want == reference.cend() && !isSqliteOwnTable(it.key()))
                foreign << QStringLiteral("表 %1").arg(have.name);
        } else if (have.type == u"view") {
            foreign << QStringLiteral("视图 %1").arg(have.name);
        } else if (have.type == u"trigger") {
            if (!same)
                foreign << QStringLiteral("触发器 %1").arg(have.name);
        } else if (have.type == u"index") {
            // An index a table's own constraint makes has no statement; the tables compared
            // equal, so none is there that the schema does not make. One of the schema's names
            // on an earlier definition of the same table and columns only changes how fast a
            // lookup is; a unique one refuses rows the system writes, and one on anything else
            // takes the name of the index the upgrade would make.
            static const QRegularExpression unique(QStringLiteral(R"(^\s*create\s+unique\b)"),
                                                   QRegularExpression::CaseInsensitiveOption);
            const bool earlierForm = want != reference.cend() && want->type == u"index" &&
                                     !unique.match(have.sql).hasMatch() && have.table == want->table &&
                                     !indexedColumns(have.sql).isEmpty() &&
                                     indexedColumns(have.sql) == indexedColumns(want->sql);
            if (!same && !earlierForm && !have.sql.isEmpty())
                foreign << QStringLiteral("索引 %1").arg(have.name);
        } else {
            foreign << QStringLiteral("%1 %2").arg(have.type, have.name);
        }
    }
    std::sort(missing.begin(), missing.end());
    std::sort(foreign.begin(), foreign.end());
    QStringList out;
    if (!missing.isEmpty())
        out << QStringLiteral("缺少") + missing.join(QStringLiteral("、"));
    if (!foreign.isEmpty())
        out << QStringLiteral("含有本系统没有的") + foreign.join(QStringLiteral("、"));
    return out;
}

OfferedCheck refused(const QString &path, const QString &why)
{
    return {OfferedDatabase::Refused,
            QStringLiteral("文件“%1”不是 jxcdesk 的数据库，不能用来恢复：%2。").arg(shown(path), why)};
}

OfferedCheck damagedFile(const QString &path)
{
    return {OfferedDatabase::Refused, QStringLiteral("文件“%1”已经损坏，不能用来恢复。").arg(shown(path))};
}

// Whether the header says write-ahead logging (file format versions 2).
bool walHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith(QByteArrayLiteral("SQLite format 3\0")) &&
           (header.at(18) == 2 || header.at(19) == 2);
}

// The descriptor of the file a connection holds open, when SQLite reads it through its own unix
// files (whose first members are the methods, the VFS, the inode's lock record and then the
// descriptor), checked to be that very file by its device and inode; -1 otherwise.
int descriptorOf(sqlite3 *db, sqlite3_file *file, const QString &path)
{
    char *vfs = nullptr;
    const bool unixFile = sqlite3_file_control(db, "main", SQLITE_FCNTL_VFSNAME, &vfs) == SQLITE_OK && vfs &&
                          qstrncmp(vfs, "unix", 4) == 0;
    sqlite3_free(vfs);
    if (!unixFile)
        return -1;
    struct UnixFileStart
    {
        const sqlite3_io_methods *methods;
        sqlite3_vfs *vfs;
        void *inode;
        int fd;
    };
    const int fd = reinterpret_cast<const UnixFileStart *>(file)->fd;
    struct stat held = {}, named = {};
    if (fd < 0 || ::fstat(fd, &held) != 0 || ::stat(fileName(path).constData(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return -1;
    return fd;
}

// Copies the file a connection holds open through that connection's own file handle: a second
// handle on the live file, once closed, would take this process's locks on it with it.
FileChecksum copyThroughConnection(sqlite3 *db, const QString &live, const QString &target)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        throw DataError(QStringLiteral("备份数据库失败：无法读取数据库文件。"));
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw DataError(QStringLiteral("备份数据库失败：无法读取数据库文件。"));
    const int out = createPrivateFile(target, true);
    if (out < 0)
        throw DataError(QStringLiteral("无法写入备份文件：") + fileErrorText(errno, target));
    FileChecksum sum;
    int failure = 0;
    bool readFailure = false;
    if (const int fd = descriptorOf(db, file, live); fd >= 0) {
        // The kernel copies file to file; the checksum is read back from the copy.
        const ByteCopyFailure copied = copyFileBytes(fd, out, size, &sum.crc);
        readFailure = copied.reading;
        failure = copied.reading ? 0 : copied.error;
    } else {
        QByteArray buffer(CopyChunk, Qt::Uninitialized);
        for (sqlite3_int64 at = 0; at < size && !failure && !readFailure;) {
            const int n = int(qMin<sqlite3_int64>(CopyChunk, size - at));
            if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK) {
                readFailure = true;
                break;
            }
            sum.crc = crc32c(sum.crc, buffer.constData(), n);
            for (qint64 written = 0; written < n;) {
                const ssize_t w = ::write(out, buffer.constData() + written, size_t(n - written));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0) {
                    failure = w < 0 ? errno : EIO;
                    break;
                }
                written += w;
            }
            at += n;
        }
    }
    sum.size = size;
    if (failure || readFailure) {
        ::close(out);
        QFile::remove(target);
        throw DataError(readFailure ? QStringLiteral("备份数据库失败：读取数据库文件出错。")
                                    : QStringLiteral("无法写入备份文件：") + fileErrorText(failure, target));
    }
    // What the caller flushes, it flushes after the read transaction: writers need not wait
    // for the disk.
    if (::close(out) != 0) {
        const int e = errno;
        QFile::remove(target);
        throw DataError(QStringLiteral("无法写入备份文件：") + fileErrorText(e, target));
    }
    return sum;
}

// The backup API's copy, for a live file in write-ahead-log mode (whose last commits are in its
// log, not yet in the file).
void backupThroughApi(sqlite3 *from, const QString &target)
{
    {
        const int fd = createPrivateFile(target);
        if (fd < 0)
            throw DataError(QStringLiteral("无法写入备份文件：") + fileErrorText(errno, target));
        ::close(fd);
    }
    SqliteFile to;
    if (!to.open(target, SQLITE_OPEN_READWRITE)) {
        QFile::remove(target);
        throw DataError(QStringLiteral("无法写入备份文件：") + to.error());
    }
    sqlite3_exec(to.handle(), "pragma journal_mode = off; pragma synchronous = off", nullptr, nullptr,
                 nullptr);
    int rc = SQLITE_ERROR;
    if (sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from, "main")) {
        do {
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
        } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
    }
    // The copy is a file of the rollback journal, as the live one should be.
    if (rc == SQLITE_DONE)
        sqlite3_exec(to.handle(), "pragma journal_mode = delete", nullptr, nullptr, nullptr);
    const QString error = to.error();
    to.close();
    if (rc != SQLITE_DONE) {
        removeDatabaseCopy(target);
        throw DataError(QStringLiteral("备份数据库失败：") + error);
    }
}

FileChecksum checksumOfFile(const QString &path)
{
    QFile f(path);
    FileChecksum sum;
    if (!f.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("无法读取备份文件：") + fileErrorText(EIO, path));
    QByteArray buffer(CopyChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(buffer.data(), CopyChunk);
        if (n < 0)
            throw DataError(QStringLiteral("无法读取备份文件：") + fileErrorText(EIO, path));
        if (n == 0)
            break;
        sum.crc = crc32c(sum.crc, buffer.constData(), n);
        sum.size += n;
    }
    return sum;
}

// A backup's checksum as its record states it.
QByteArray checksumText(const FileChecksum &sum)
{
    return QByteArrayLiteral("crc32c ") + QByteArray::number(sum.crc, 16).rightJustified(8, '0') + ' ' +
           QByteArray::number(sum.size);
}

QByteArray recordMac(const QByteArray &key, const QByteArray &checksum)
{
    return QByteArrayLiteral("hmac-sha256 ") +
           QMessageAuthenticationCode::hash(QByteArrayLiteral("jxcdesk backup ") + checksum, key,
                                            QCryptographicHash::Sha256)
               .toHex();
}

void flushFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const int e = fd < 0 ? errno : (syncFile(fd) ? 0 : errno);
    if (fd >= 0)
        ::close(fd);
    if (e != 0)
        throw DataError(QStringLiteral("无法写入文件：") + fileErrorText(e, path));
}

} // namespace

FileChecksum snapshotDatabase(const QString &live, const QString &target)
{
    SqliteFile from;
    // Read-write, as every connection is, so that a journal a killed commit left is rolled back
    // before the copy; the copy itself writes nothing.
    if (!from.open(live, SQLITE_OPEN_READWRITE))
        throw DataError(QStringLiteral("无法打开数据库：") + from.error());
    sqlite3_busy_timeout(from.handle(), 5000);
    sqlite3_exec(from.handle(), DurableCommits, nullptr, nullptr, nullptr);
    sqlite3_stmt *mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(from.handle(), "pragma journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW)
        wal = qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0)), "wal") == 0;
    sqlite3_finalize(mode);
    FileChecksum sum;
    if (wal) {
        backupThroughApi(from.handle(), target);
        sum = checksumOfFile(target);
    } else {
        // The read transaction holds the shared lock for the whole copy: no commit changes the
        // file under it, and a journal left by a killed commit was rolled back by its first read.
        if (sqlite3_exec(from.handle(), "begin; select count(*) from sqlite_master", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            throw DataError(QStringLiteral("无法读取数据库：") + from.error());
        try {
            sum = copyThroughConnection(from.handle(), live, target);
        } catch (...) {
            sqlite3_exec(from.handle(), "rollback", nullptr, nullptr, nullptr);
            throw;
        }
        sqlite3_exec(from.handle(), "rollback", nullptr, nullptr, nullptr);
    }
    try {
        flushFile(target);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    return sum;
}

QString liveDatabaseFile()
{
    Connection db;
    db.Open();
    return db.databaseFile();
}

QString checksumFileOf(const QString &database)
{
    return database + QStringLiteral(".crc32c");
}

void recordChecksum(const QString &database, const FileChecksum &sum)
{
    const QByteArray key = settings::backupKey(true);
    if (key.isEmpty()) {
        QFile::remove(checksumFileOf(database));
        return;
    }
    const QByteArray checksum = checksumText(sum);
    QString error;
    if (!writePrivateFile(checksumFileOf(database), checksum + ' ' + recordMac(key, checksum) + '\n', &error))
        throw DataError(QStringLiteral("无法记录备份的校验和：") + error);
}

bool isOwnBackup(const QString &database, const FileChecksum &sum)
{
    const QByteArray key = settings::backupKey();
    QFile f(checksumFileOf(database));
    if (key.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray record = f.read(256).trimmed();
    const QByteArray checksum = checksumText(sum);
    return record.startsWith(checksum + ' ') &&
           constantTimeEqual(record.mid(checksum.size() + 1), recordMac(key, checksum));
}

OfferedCheck checkOfferedDatabase(const QString &path, const QString &chosen, bool ownBackup,
                                  const std::function<bool()> &keepGoing)
{
    // A log beside the file holds commits the file itself lacks: opened, SQLite reads them, and
    // the journal's change writes them into the file.
    if (walHeader(path) || !writeAheadLogBeside(path).isEmpty()) {
        SqliteFile h;
        if (!openDistrusted(path, SQLITE_OPEN_READWRITE, h) ||
            sqlite3_exec(h.handle(), "pragma journal_mode = delete", nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            QFileInfo::exists(path + QStringLiteral("-wal")))
            return damagedFile(chosen);
    }
    const DatabaseCheck file = checkDatabaseFile(path);
    if (file.state == DatabaseCheck::Damaged)
        return damagedFile(chosen);
    if (file.state != DatabaseCheck::Ok && file.state != DatabaseCheck::Foreign)
        return refused(chosen, QStringLiteral("找不到这个文件"));
    SqliteFile db;
    if (!openDistrusted(path, SQLITE_OPEN_READONLY, db))
        return damagedFile(chosen);
    bool readable = false;
    const QStringList faults = schemaFaults(db.handle(), &readable);
    if (!readable)
        return file.state == DatabaseCheck::Foreign ? refused(chosen, QStringLiteral("它不是 SQLite 数据库"))
                                                    : damagedFile(chosen);
    if (!faults.isEmpty())
        return refused(chosen, faults.join(QStringLiteral("；")));
    if (ownBackup)
        return {OfferedDatabase::Restorable, {}};
    if (keepGoing && !keepGoing())
        return {OfferedDatabase::Cancelled, {}};
    // The check looks up every row's entry in each index, a page read for each.
    sqlite3_exec(db.handle(), CheckPragmas, nullptr, nullptr, nullptr);
    struct Asking
    {
        const std::function<bool()> &keepGoing;
        QElapsedTimer sinceAsked;
        bool cancelled = false;
    } asking{keepGoing, {}};
    asking.sinceAsked.start();
    if (keepGoing) {
        sqlite3_progress_handler(
            db.handle(), 10000,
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
    if (sqlite3_prepare_v2(db.handle(), "pragma integrity_check(1)", -1, &statement, nullptr) != SQLITE_OK)
        return damagedFile(chosen);
    bool ok = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        ok = text && qstrcmp(text, "ok") == 0;
    }
    sqlite3_finalize(statement);
    if (asking.cancelled)
        return {OfferedDatabase::Cancelled, {}};
    return ok ? OfferedCheck{OfferedDatabase::Restorable, {}} : damagedFile(chosen);
}

QString writeAheadLogBeside(const QString &database)
{
    const QString log = database + QStringLiteral("-wal");
    return QFileInfo(log).size() > 0 ? log : QString();
}

void prepareRestoredDatabase(const QString &checked, bool ownBackup)
{
    UpgradeOptions options;
    options.rebuildDerived = !ownBackup;
    const SchemaUpgrade upgrade = upgradeDatabaseFile(checked, options);
    if (!upgrade.ok())
        throw DataError(QStringLiteral("无法把数据文件升级到本版本：") + upgrade.error);
    QFile::setPermissions(checked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    flushFile(checked);
}

namespace {

// The replaced files still being let go by their threads.
std::mutex releaseMutex;
std::condition_variable releaseDone;
int releasing = 0;

} // namespace

void waitForReleasedDatabases()
{
    std::unique_lock lock(releaseMutex);
    releaseDone.wait(lock, [] { return releasing == 0; });
}

void replaceDatabase(const QString &checked, const QString &live)
{
    closeAllConnections();
    // With every connection closed no commit is under way: a journal left now belongs to the
    // old file and would be played into the new one at its first open.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(live + QString::fromLatin1(suffix));
    // The old file's blocks are freed when its name and its last descriptor are gone, seconds for
    // a large file on a disk that discards what it frees: this descriptor holds them through the
    // rename and lets them go on a thread of its own, once the new file is in place.
    const int old = ::open(fileName(live).constData(), O_RDONLY | O_CLOEXEC);
    // The new file is locked before it takes the name, so no second copy starts on it between.
    moveSingleCopyLock(live, checked);
    if (!renameAndSync(checked, live)) {
        const int e = errno;
        settleSingleCopyLock(false);
        if (old >= 0)
            ::close(old);
        throw DataError(
            QStringLiteral("无法替换数据库文件“%1”：%2").arg(shown(live), fileErrorText(e, live)));
    }
    settleSingleCopyLock(true);
    if (old >= 0) {
        const std::lock_guard lock(releaseMutex);
        ++releasing;
        std::thread([old] {
            ::close(old);
            const std::lock_guard done(releaseMutex);
            --releasing;
            releaseDone.notify_all();
        }).detach();
    }
}

void removeDatabaseCopy(const QString &copy)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(copy + QString::fromLatin1(suffix));
}

} // namespace jxc
