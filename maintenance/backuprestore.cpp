#include "maintenance/backuprestore.h"

#include "common/databasefile.h"
#include "common/ledgertotals.h"
#include "common/schemaupgrade.h"
#include "common/singlecopylock.h"
#include "maintenance/wholefilecheck.h"
#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/filecopy.h"
#include "platform/filesintheway.h"
#include "platform/hmac.h"
#include "platform/password.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"
#include "platform/sqlitehandle.h"
#include "platform/testhooks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace jxc {

namespace {

constexpr qint64 CopyChunk = 4 << 20;

// How far a snapshot is: bytes done of all; false stops it.
using SnapshotProgress = std::function<bool(qint64 done, qint64 total)>;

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
    h.exec(DurableCommits);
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

// What an index's statement indexes, its column list as written (normalised, without quotes):
// "kehu,yingshou" of "create index i on xianjin (kehu, yingshou)". Empty when there is none.
QString indexedColumns(const QString &sql)
{
    static const QRegularExpression target(QStringLiteral(R"(\son\s*["`\[]?\w+["`\]]?\s*\()"));
    const QString text = normalisedSql(sql).remove(u'"').remove(u'`');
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

// Every schema object of a file, by its lowered name.
bool readSchema(const SqliteFile &h, QHash<QString, SchemaObject> &out)
{
    bool ok = false;
    for (const QStringList &row : h.rows("select type, name, sql, tbl_name from sqlite_master", {}, &ok))
        out.insert(row.at(1).toLower(), {row.at(0), row.at(1), row.at(2), row.at(3).toLower()});
    return ok;
}

// The columns of a table, lowered, in their order.
QStringList columnsOf(const SqliteFile &h, const QString &table)
{
    QStringList out;
    for (const QStringList &row : h.rows("select name from pragma_table_xinfo(?)", {table}))
        out << row.at(0).toLower();
    return out;
}

// The delivered schema in a database of its own in memory: what every file is compared with.
const SqliteFile &referenceSchema()
{
    static const SqliteFile *const db = [] {
        auto *memory = new SqliteFile;
        memory->open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE);
        for (const QString &st : deliveredSchema())
            if (st.startsWith(QStringLiteral("CREATE"), Qt::CaseInsensitive))
                memory->exec(st);
        return memory;
    }();
    return *db;
}

// SQLite's own tables a database of this system may hold.
bool isSqliteOwnTable(const QString &name)
{
    return name == u"sqlite_sequence" || name == u"sqlite_stat1" || name == u"sqlite_stat4";
}

// What in the file is not the delivered schema, in words; empty when nothing. Indexes, the
// number count and the ledger's totals may be missing (an earlier version's file): the upgrade
// adds them.
QStringList schemaFaults(const SqliteFile &db, bool *readable)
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
        if (normalisedSql(found->sql) == normalisedSql(want.sql))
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
                          normalisedSql(want->sql) == normalisedSql(have.sql);
        if (have.type == u"table") {
            if (want == reference.cend() && !isSqliteOwnTable(it.key()))
                foreign << QStringLiteral("表 %1").arg(have.name);
        } else if (have.type == u"view") {
            foreign << QStringLiteral("视图 %1").arg(have.name);
        } else if (have.type == u"trigger") {
            // An earlier version's form of a system trigger is made again by the upgrade.
            if (want == reference.cend() || want->type != u"trigger" || have.table != want->table ||
                !isSystemTriggerForm(have.sql, want->sql))
                foreign << QStringLiteral("触发器 %1").arg(have.name);
        } else if (have.type == u"index") {
            // An index a table's own constraint makes has no statement; the tables compared
            // equal, so none is there that the schema does not make. One of the schema's names
            // on an earlier definition of the same table and columns only changes how fast a
            // lookup is, and the upgrade makes it again as the schema has it (a UNIQUE it lacks
            // included); a unique one refuses rows the system writes, and one on anything else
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

// What a backup sums of the bytes it wrote: the HMAC keyed with this installation's secret (made
// now when it has none yet).
WrittenSums backupSums()
{
    WrittenSums sums;
    sums.key = settings::backupKey(true);
    return sums;
}

BackupRecord recordOf(const WrittenSums &sums, qint64 size)
{
    return {size, sums.mac};
}

// Copies the file a connection holds open through that connection's own file handle: a second
// handle on the live file, once closed, would take this process's locks on it with it.
BackupRecord copyThroughConnection(sqlite3 *db, const QString &live, RemovedUnlessKept &made,
                                   const CopyDialogs &dialogs)
{
    const auto &progress = dialogs.progress;
    const QString &target = made.path();
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        throw DataError(QStringLiteral("备份数据库失败：无法读取数据库文件。"));
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw DataError(QStringLiteral("备份数据库失败：无法读取数据库文件。"));
    const int out = made.fd();
    WrittenSums sums = backupSums();
    int failure = 0;
    bool readFailure = false;
    if (const int fd = descriptorOf(db, file, live); fd >= 0) {
        // The kernel copies file to file; the sums are read back from the copy. Once the last
        // byte is written the read transaction ends (writers need not wait for the disk), and
        // the copy is flushed while its last bytes are still summed.
        const ByteCopyFailure copied = copyFileBytes(
            fd, out, size, &sums, [&](qint64 done) { return !progress || progress(done, size); },
            ByteCopy::Kernel, true, [db] { sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr); },
            dialogs.waiting);
        readFailure = copied.reading;
        failure = copied.reading ? 0 : copied.error;
    } else {
        std::optional<HmacSha256> mac;
        if (!sums.key.isEmpty())
            mac.emplace(sums.key);
        QByteArray buffer(CopyChunk, Qt::Uninitialized);
        for (sqlite3_int64 at = 0; at < size && !failure && !readFailure;) {
            const int n = int(qMin<sqlite3_int64>(CopyChunk, size - at));
            if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK) {
                readFailure = true;
                break;
            }
            if (mac)
                mac->add(buffer.constData(), n);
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
            if (!failure && progress && !progress(at, size))
                failure = ECANCELED;
        }
        if (mac)
            sums.mac = mac->result();
    }
    // Through the connection's own reads the caller flushes, after the read transaction: writers
    // need not wait for the disk (the kernel's way has flushed already, its transaction ended).
    const int closed = made.close();
    if (failure == ECANCELED)
        throw SnapshotCancelled();
    if (readFailure)
        throw DataError(QStringLiteral("备份数据库失败：读取数据库文件出错。"));
    if (failure || closed)
        throw DataError(QStringLiteral("无法写入备份文件：") +
                        fileErrorText(failure ? failure : closed, target));
    return recordOf(sums, size);
}

// The backup API's copy, for a live file in write-ahead-log mode (whose last commits are in its
// log, not yet in the file), into the new empty file `target`.
void backupThroughApi(sqlite3 *from, const QString &target, const SnapshotProgress &progress)
{
    SqliteFile to;
    if (!to.openForWork(target))
        throw DataError(QStringLiteral("无法写入备份文件：") + to.fileError());
    to.exec("pragma journal_mode = off; pragma synchronous = off");
    int rc = SQLITE_ERROR;
    bool cancelled = false;
    if (sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from, "main")) {
        // In steps, so that its progress is said and heard: the pages are half of the
        // snapshot's work, the sums of the written file the other half.
        do {
            rc = sqlite3_backup_step(backup, 1024);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
            const qint64 pages = sqlite3_backup_pagecount(backup);
            if (progress && pages > 0 && !progress(pages - sqlite3_backup_remaining(backup), 2 * pages))
                cancelled = true;
        } while (!cancelled && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED));
        sqlite3_backup_finish(backup);
    }
    if (cancelled)
        throw SnapshotCancelled();
    // The copy is a file of the rollback journal, as the live one should be.
    if (rc == SQLITE_DONE)
        to.exec("pragma journal_mode = delete");
    if (rc != SQLITE_DONE)
        throw DataError(QStringLiteral("备份数据库失败：") + to.fileError());
}

// The record of a file's bytes as they are on the disk, read once.
BackupRecord recordOfFile(const QString &path, const SnapshotProgress &progress)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("无法读取备份文件：") + fileErrorText(EIO, path));
    WrittenSums sums = backupSums();
    std::optional<HmacSha256> mac;
    if (!sums.key.isEmpty())
        mac.emplace(sums.key);
    qint64 size = 0;
    const qint64 whole = f.size();
    QByteArray buffer(CopyChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(buffer.data(), CopyChunk);
        if (n < 0)
            throw DataError(QStringLiteral("无法读取备份文件：") + fileErrorText(EIO, path));
        if (n == 0)
            break;
        if (mac)
            mac->add(buffer.constData(), n);
        size += n;
        if (progress && !progress(whole + qMin(size, whole), 2 * whole))
            throw SnapshotCancelled();
    }
    if (mac)
        sums.mac = mac->result();
    return recordOf(sums, size);
}

// The record of a backup as it is written beside it: its size and the keyed hash of its bytes.
// An earlier version's record (a keyed CRC) does not begin so, and vouches for nothing.
QByteArray recordText(const BackupRecord &sum)
{
    return QByteArrayLiteral("jxcdesk-backup 2 hmac-sha256 ") + QByteArray::number(sum.size) + ' ' +
           sum.mac.toHex() + '\n';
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

BackupRecord snapshotDatabase(const QString &live, const QString &target, const CopyDialogs &dialogs)
{
    const SnapshotProgress &progress = dialogs.progress;
    SqliteFile from;
    // Read-write, as every connection is, so that a journal a killed commit left is rolled back
    // before the copy; the copy itself writes nothing.
    if (!from.openForWork(live))
        throw DataError(QStringLiteral("无法打开数据库：") + from.fileError());
    const bool wal = from.column("pragma journal_mode").value(0).compare(u"wal", Qt::CaseInsensitive) == 0;
    // Made here, so that a failed backup removes only what it made, never a file that stood
    // at the name.
    RemovedUnlessKept written(target, true);
    if (!written.created())
        throw DataError(QStringLiteral("无法写入备份文件：") + fileErrorText(errno, target));
    written.withSqliteFiles();
    BackupRecord sum;
    if (wal) {
        if (const int e = written.close())
            throw DataError(QStringLiteral("无法写入备份文件：") + fileErrorText(e, target));
        backupThroughApi(from.handle(), target, progress);
        sum = recordOfFile(target, progress);
    } else {
        // The read transaction holds the shared lock for the whole copy: no commit changes the
        // file under it, and a journal left by a killed commit was rolled back by its first read.
        if (!from.exec("begin; select count(*) from sqlite_master"))
            // Past the busy timeout another connection still holds the file to write it.
            throw DataError((sqlite3_errcode(from.handle()) & 0xff) == SQLITE_BUSY
                                ? QStringLiteral("无法备份数据库：另一个程序正在写入数据库。请稍后再试。")
                                : QStringLiteral("无法读取数据库：") + from.fileError());
        try {
            sum = copyThroughConnection(from.handle(), live, written, dialogs);
        } catch (...) {
            from.exec("rollback");
            throw;
        }
        from.exec("rollback");
    }
    // A flush after the copy's own finds little to write, but waits for the disk as it is: one
    // that another program keeps busy held the window a sixth of a second here at 3.7 GB.
    runBeside([&](const std::atomic<bool> &) { flushFile(target); }, dialogs.waiting);
    written.keep();
    return sum;
}

namespace {

// The start's words for the file in the way, then what the action left and how to mend it.
QString stoppedBy(const FileInTheWay &found, FileAction action)
{
    const bool restore = action == FileAction::Restore;
    return found.named() +
           (restore ? QStringLiteral("，恢复没有进行：数据库没有改动。\n")
                    : QStringLiteral("，备份没有进行：数据库没有备份。\n")) +
           found.mend(restore ? QStringLiteral("恢复") : QStringLiteral("备份"));
}

} // namespace

QString liveDatabaseFile(FileAction action)
{
    // What finding the database reads, and the database with its journal and log, are looked at
    // before anything opens them: a pipe put at one while the program runs would hold the window
    // for ever, and the snapshot or the replacement would work on what is no database file.
    if (const FileInTheWay found =
            fileInTheWay([] { return Connection::databaseFileOf(QStringLiteral("shd")); }))
        throw DataError(stoppedBy(found, action));
    Connection db;
    db.Open();
    // A link names the file that every other name of it shares: that file is backed up,
    // replaced and locked, and the link stays a link to it.
    const QString named = db.databaseFile();
    const QString canonical = QFileInfo(named).canonicalFilePath();
    return canonical.isEmpty() ? named : canonical;
}

QString recordFileOf(const QString &database)
{
    // The name of the first records, which keyed a CRC-32C: the shops' backups carry it.
    return database + QStringLiteral(".crc32c");
}

void writeBackupRecord(const QString &database, const BackupRecord &record,
                       const std::function<bool()> &waiting)
{
    if (record.mac.isEmpty()) {
        QFile::remove(recordFileOf(database));
        return;
    }
    // Its flush, its rename and the folder's flush wait on the disk, which frees the blocks of the
    // backup this one replaced meanwhile: at gigabytes, on a disk in use, most of a second.
    QString error;
    bool written = false;
    runBeside(
        [&](const std::atomic<bool> &) {
            written = writePrivateFile(recordFileOf(database), recordText(record), &error);
        },
        waiting);
    if (!written)
        throw DataError(QStringLiteral("无法记录备份的校验和：") + error);
}

WrittenSums ownBackupSums()
{
    WrittenSums sums;
    sums.key = settings::backupKey();
    return sums;
}

bool isOwnBackup(const QString &database, const BackupRecord &sum)
{
    if (sum.mac.isEmpty() || settings::backupKey().isEmpty())
        return false;
    // A record is a regular file beside the database: a pipe of its name would hold the restore
    // for ever, and a link leads to a record of some other file. Either is no record.
    const int fd = openRegularFile(recordFileOf(database));
    QFile f;
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    return constantTimeEqual(f.read(256), recordText(sum));
}

bool isOwnBackup(const QString &database, const QString &copy, const WrittenSums &sums)
{
    return isOwnBackup(database, recordOf(sums, QFileInfo(copy).size()));
}

QString backupTargetRefusal(const QString &folder, const QString &live)
{
    const QString target = QDir(folder).filePath(QStringLiteral("shd.mdb"));
    // The name itself, its folder in any spelling: a link of that name is what it is.
    const auto named = [](const QString &path) {
        const QFileInfo info(path);
        const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (dir.isEmpty() ? QDir::cleanPath(info.absolutePath()) : dir) + u'/' + info.fileName();
    };
    const auto sameInode = [](const QString &a, const QString &b) {
        struct stat x = {}, y = {};
        return ::stat(fileName(a).constData(), &x) == 0 && ::stat(fileName(b).constData(), &y) == 0 &&
               x.st_dev == y.st_dev && x.st_ino == y.st_ino;
    };
    const QString source = datasource::databaseOf(QStringLiteral("shd"));
    if (samePath(target, live) || sameInode(target, live) ||
        (!source.isEmpty() && (named(target) == named(source) || samePath(target, source))))
        return QStringLiteral("文件“%1”就是系统正在使用的数据库，备份不能保存在这里，请另选一地址。")
            .arg(shown(target));
    const QString pictures = QDir(folder).filePath(QStringLiteral("img1"));
    if (isSymbolicLink(pictures))
        return QStringLiteral("“%1”是一个链接，备份不会删除或者写入它所指的文件夹。\n"
                              "请另选一地址，或者删除这个链接后再备份。")
            .arg(shown(pictures));
    return {};
}

OfferedCheck checkOfferedDatabase(const QString &path, const QString &chosen, bool ownBackup,
                                  const std::function<bool()> &keepGoing)
{
    // A log beside the file holds commits the file itself lacks: opened, SQLite reads them, and
    // the journal's change writes them into the file.
    if (walHeader(path) || !writeAheadLogBeside(path).isEmpty()) {
        SqliteFile h;
        if (!openDistrusted(path, SQLITE_OPEN_READWRITE, h) || !h.exec("pragma journal_mode = delete") ||
            QFileInfo::exists(path + QStringLiteral("-wal")))
            return damagedFile(chosen);
    }
    const DatabaseCheck file = checkDatabaseFile(path);
    if (file.state == DatabaseCheck::Damaged)
        return damagedFile(chosen);
    if (file.state != DatabaseCheck::Ok && file.state != DatabaseCheck::Foreign)
        return refused(chosen, QStringLiteral("找不到这个文件"));
    // One thread asks it all: no lock of SQLite's around each value the check takes.
    SqliteFile db;
    if (!openDistrusted(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, db))
        return damagedFile(chosen);
    bool readable = false;
    const QStringList faults = schemaFaults(db, &readable);
    if (!readable)
        return file.state == DatabaseCheck::Foreign ? refused(chosen, QStringLiteral("它不是 SQLite 数据库"))
                                                    : damagedFile(chosen);
    if (!faults.isEmpty())
        return refused(chosen, faults.join(QStringLiteral("；")));
    if (ownBackup)
        return {OfferedDatabase::Restorable, {}};
    if (keepGoing && !keepGoing())
        return {OfferedDatabase::Cancelled, {}};
    db.exec(CheckPragmas);
    switch (checkWholeFile(db, schemaIndexTerms(), keepGoing)) {
    case WholeFileCheck::Intact:
        return {OfferedDatabase::Restorable, {}};
    case WholeFileCheck::Cancelled:
        return {OfferedDatabase::Cancelled, {}};
    case WholeFileCheck::Damaged:
        break;
    }
    return damagedFile(chosen);
}

const QHash<QString, QStringList> &schemaIndexTerms()
{
    static const QHash<QString, QStringList> terms = [] {
        QHash<QString, QStringList> out;
        QHash<QString, SchemaObject> reference;
        readSchema(referenceSchema(), reference);
        for (auto it = reference.cbegin(); it != reference.cend(); ++it) {
            if (it->type != u"index")
                continue;
            // The column list, split where no parenthesis is open.
            const QString list = indexedColumns(it->sql);
            QStringList split;
            int depth = 0;
            qsizetype from = 0;
            for (qsizetype i = 0; i <= list.size(); ++i) {
                if (i == list.size() || (list.at(i) == u',' && depth == 0)) {
                    split << list.mid(from, i - from).trimmed();
                    from = i + 1;
                } else if (list.at(i) == u'(') {
                    ++depth;
                } else if (list.at(i) == u')') {
                    --depth;
                }
            }
            if (!list.isEmpty())
                out.insert(it.key(), split);
        }
        return out;
    }();
    return terms;
}

QString writeAheadLogBeside(const QString &database)
{
    const QString log = database + QStringLiteral("-wal");
    return QFileInfo(log).size() > 0 ? log : QString();
}

namespace {

// Lines staged in the backed-up file belong to no window of this run, and a window's own ids
// could name them. They go from the copy, before it replaces anything: a full disk then leaves
// the live file as it was, and no failure once the copy has replaced it can leave them behind.
void emptyStagingOf(const SqliteFile &h)
{
    const QString failed = QStringLiteral("无法清除恢复的数据中暂存的单据行：");
    const QStringList staged =
        h.column("select exists (select 1 from songhuodantmp) or exists (select 1 from songhuodantmp1)");
    if (staged.isEmpty())
        throw DataError(failed + h.fileError());
    // With nothing staged nothing is written, not even a journal.
    if (staged.first() == u"0")
        return;
    if (!h.exec("begin immediate; delete from songhuodantmp1; delete from songhuodantmp; commit")) {
        const QString reason = h.fileError();
        h.exec("rollback");
        throw DataError(failed + reason);
    }
}

} // namespace

bool prepareRestoredDatabase(const QString &checked, bool ownBackup,
                             const std::function<bool(const QString &step)> &keepGoing)
{
    UpgradeOptions options;
    options.rebuildDerived = !ownBackup;
    options.keepGoing = keepGoing;
    {
        // One handle for the upgrade and the staged lines: an opening reads the whole schema.
        SqliteFile h;
        if (!h.openForWork(checked))
            throw DataError(QStringLiteral("无法把数据文件升级到本版本：") + h.fileError());
        const SchemaUpgrade upgrade = upgradeDatabase(h, options);
        if (upgrade.cancelled)
            return false;
        if (!upgrade.ok())
            throw DataError(QStringLiteral("无法把数据文件升级到本版本：") + upgrade.error);
        emptyStagingOf(h);
    }
    // Owner-only, as every file of the program. A copy of the program's own is so from its first
    // byte, and a change of rights that changes nothing would still make the flush below wait
    // for a commit of the file system's journal.
    struct stat st = {};
    if (::stat(QFile::encodeName(checked).constData(), &st) != 0 || (st.st_mode & 07777) != 0600)
        QFile::setPermissions(checked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    flushFile(checked);
    return true;
}

void waitForReleasedDatabases()
{
    waitForFilesFreedAside();
}

namespace {

// How long one try at the live file waits for another connection's lock: the window takes its
// clicks between tries.
constexpr int TryMs = 100;

DataError unreadableLiveFile(const SqliteFile &file, const QString &live)
{
    return DataError(QStringLiteral("无法读取数据库文件“%1”：%2").arg(shown(live), file.fileError()));
}

bool heldByAnother(const SqliteFile &file)
{
    const int code = sqlite3_errcode(file.handle()) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The bytes of the main file at `offset`, read through SQLite's own descriptor (a descriptor of
// ours closed beside its locks would drop them).
bool readMainFile(const SqliteFile &file, unsigned char *bytes, int size, qint64 offset)
{
    sqlite3_file *handle = nullptr;
    if (sqlite3_file_control(file.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK ||
        !handle || !handle->pMethods)
        return false;
    const int read = handle->pMethods->xRead(handle, bytes, size, offset);
    return read == SQLITE_OK || read == SQLITE_IOERR_SHORT_READ;
}

// What a try at the live file came to: done, held by another connection's lock past the try's
// wait, or failed otherwise.
enum class Try { Done, Held, Failed };

// The state within a read of the connection's own. The read of the schema takes SQLite's shared
// lock (in the log's mode, its snapshot): a commit under way has ended before it, and the data
// version is the one this read found.
Try stateWithin(const SqliteFile &file, LiveFileWatch::State *state)
{
    const QStringList schema = file.column("SELECT count(*) FROM sqlite_master");
    if (schema.isEmpty())
        return heldByAnother(file) ? Try::Held : Try::Failed;
    const QStringList version = file.column("PRAGMA data_version");
    unsigned char header[10] = {};
    if (version.isEmpty() || !readMainFile(file, header, sizeof header, 18))
        return heldByAnother(file) ? Try::Held : Try::Failed;
    state->dataVersion = version.first().toLongLong();
    state->modes = quint16(header[0] << 8 | header[1]);
    state->changeCounter =
        quint32(header[6]) << 24 | quint32(header[7]) << 16 | quint32(header[8]) << 8 | quint32(header[9]);
    return Try::Done;
}

Try readState(const SqliteFile &file, LiveFileWatch::State *state)
{
    if (!file.exec("BEGIN"))
        return heldByAnother(file) ? Try::Held : Try::Failed;
    const Try read = stateWithin(file, state);
    file.exec("ROLLBACK");
    return read;
}

// Tries `attempt`, statements of `file`, again while another program holds the file, asking
// `keepWaiting` between tries; gives up after HolderWaitMs. `failed` throws what a failure of
// another kind means. The first try does not wait at all: the dialog's time to show itself runs
// from the first ask, and the ask comes at once.
void untilLetGo(const SqliteFile &file, const std::function<Try()> &attempt,
                const std::function<bool()> &keepWaiting, const std::function<void()> &failed)
{
    QElapsedTimer waited;
    waited.start();
    for (bool first = true;; first = false) {
        sqlite3_busy_timeout(file.handle(), first ? 0 : TryMs);
        switch (attempt()) {
        case Try::Done:
            return;
        case Try::Failed:
            failed();
            return;
        case Try::Held:
            break;
        }
        if (keepWaiting && !keepWaiting())
            throw LiveDatabaseWaitCancelled();
        if (waited.elapsed() >= HolderWaitMs)
            throw LiveDatabaseHeld();
    }
}

// Removes a journal, log or index of the log beside the live file, which would be played into the
// new file at its first open. Gives 0 or the errno of the removal that failed.
int removeBeside(const QString &file)
{
    const QByteArray name = QFile::encodeName(file);
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    return ::unlink(name.constData()) == 0 || errno == ENOENT ? 0 : errno;
}

} // namespace

QString waitingForTheHolderText()
{
    return QStringLiteral("正在等待另一个程序用完数据库……");
}

LiveFileWatch::LiveFileWatch() = default;

LiveFileWatch::~LiveFileWatch()
{
    end();
}

void LiveFileWatch::begin(const QString &live, const std::function<bool()> &keepWaiting)
{
    end();
    m_live = live;
    m_existed = QFileInfo::exists(live);
    if (!m_existed)
        return;
    auto file = std::make_unique<SqliteFile>();
    if (!file->open(live, SQLITE_OPEN_READWRITE))
        throw unreadableLiveFile(*file, live);
    // Its first statement reads the schema already: it waits one try at a time as well.
    bool durable = false;
    untilLetGo(
        *file,
        [&] {
            if (!durable && !(durable = file->exec(DurableCommits)))
                return heldByAnother(*file) ? Try::Held : Try::Failed;
            return readState(*file, &m_begun);
        },
        keepWaiting, [&] { throw unreadableLiveFile(*file, live); });
    m_file = std::move(file);
}

void LiveFileWatch::end()
{
    m_file.reset();
}

int replaceDatabase(const QString &checked, LiveFileWatch &watch, const std::function<bool()> &keepWaiting)
{
    const QString live = watch.file();
    // However the replace ends the watch lets the file go, before the restore says anything.
    const auto ended = qScopeGuard([&watch] { watch.end(); });
    // The program's own connections go first, their statements with them: what holds the file
    // from here on is another program.
    closeAllConnections();
    if (watch.m_existed) {
        if (!watch.m_file)
            throw DataError(QStringLiteral("无法读取数据库文件“%1”。").arg(shown(live)));
        const SqliteFile &guard = *watch.m_file;
        const auto unreadable = [&] { throw unreadableLiveFile(guard, live); };
        // A write already made is said as such, even while its writer still holds the file.
        LiveFileWatch::State now;
        bool log = false;
        untilLetGo(
            guard,
            [&] {
                const Try read = readState(guard, &now);
                if (read != Try::Done)
                    return read;
                if (!(now == watch.m_begun))
                    throw LiveDatabaseChanged();
                const QStringList mode = guard.column("PRAGMA journal_mode");
                if (mode.isEmpty())
                    return heldByAnother(guard) ? Try::Held : Try::Failed;
                // In the log's mode the exclusive lock of a transaction keeps out writers only;
                // the exclusive locking mode takes the file itself, which no connection then reads
                // either, and keeps it to the close. In the journal's mode the transaction does
                // that, and a try that fails leaves no lock behind.
                if (mode.first() == u"wal" && !log) {
                    if (!guard.exec("PRAGMA locking_mode = EXCLUSIVE"))
                        return Try::Failed;
                    log = true;
                }
                testhooks::watchPoint("restore-lock");
                if (guard.exec("BEGIN EXCLUSIVE"))
                    return Try::Done;
                return heldByAnother(guard) ? Try::Held : Try::Failed;
            },
            keepWaiting, unreadable);
        // A commit between the last look and the lock shows here, and so does a change of the mode.
        if (stateWithin(guard, &now) != Try::Done)
            unreadable();
        if (!(now == watch.m_begun))
            throw LiveDatabaseChanged();
        if (log) {
            // What the log holds of the file goes into it, so that the log can go even if the
            // rename then fails; the lock stays with the connection past the commit.
            if (!guard.exec("COMMIT"))
                unreadable();
            const QList<QStringList> done = guard.rows("PRAGMA wal_checkpoint(TRUNCATE)");
            if (done.isEmpty() || done.first().value(0) != u"0")
                unreadable();
            // The connection's close would remove the log of that name, the new file's by then.
            int persist = 1;
            sqlite3_file_control(guard.handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        }
    } else if (QFileInfo::exists(live)) {
        // Made since the restore began: whatever it holds was written meanwhile.
        throw LiveDatabaseChanged();
    }
    // With every connection of the program closed and the file locked, none of these holds a
    // commit: a journal left now belongs to the old file, and one that stayed would be played into
    // the new one at its first open. One that cannot be removed keeps the old file in place.
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString beside = live + QString::fromLatin1(suffix);
        if (const int e = removeBeside(beside))
            throw DataError(QStringLiteral("无法替换数据库文件“%1”：无法删除它旁边的日志文件“%2”：%3")
                                .arg(shown(live), shown(beside), fileErrorText(e, beside)));
    }
    // The old file is held through the rename and the lock's move, and its blocks go on a thread
    // of their own once the new file is in place.
    const FreedAside old(live);
    // The new file is locked before it takes the name, so no second copy starts on it between;
    // one that cannot be locked does not take it, or the restored database would run unlocked.
    if (!moveSingleCopyLock(live, checked)) {
        const int e = errno;
        throw DataError(QStringLiteral("无法替换数据库文件“%1”：无法锁定恢复的数据库文件（%2）")
                            .arg(shown(live), e == EAGAIN || e == EACCES
                                                  ? QStringLiteral("另一个 jxcdesk 正在使用它")
                                                  : fileErrorText(e, checked)));
    }
    // A flush of the folder that fails after the rename leaves the restored file in place: the
    // program works on it from now on, and the caller says it may not survive a power cut.
    bool renamed = false;
    const int unflushed = renameAndSync(checked, live, &renamed) ? 0 : errno;
    // Closed while the old file is still held aside: its blocks are not freed here.
    watch.end();
    if (!renamed) {
        const int e = unflushed;
        settleSingleCopyLock(false);
        throw DataError(
            QStringLiteral("无法替换数据库文件“%1”：%2").arg(shown(live), fileErrorText(e, live)));
    }
    settleSingleCopyLock(true);
    return unflushed;
}

void removeDatabaseCopy(const QString &copy)
{
    // A copy of gigabytes would hold the window while its blocks are freed, between the 取消 and
    // what the restore says of it.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        removeFreeingAside(copy + QString::fromLatin1(suffix));
}

} // namespace jxc
