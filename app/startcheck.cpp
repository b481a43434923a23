#include "app/startcheck.h"

#include "platform/datasource.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jxc {

namespace {

// The tables every part of the counter reads at its start or first sale.
const QStringList &requiredTables()
{
    static const QStringList tables{
        QStringLiteral("songhuodan"), QStringLiteral("songhuodantmp"), QStringLiteral("songhuodantmp1"),
        QStringLiteral("pinming"),    QStringLiteral("kehu"),          QStringLiteral("xianjin"),
        QStringLiteral("bianhao"),    QStringLiteral("danwei"),        QStringLiteral("fahuoren"),
        QStringLiteral("yuangong"),   QStringLiteral("yonghu"),        QStringLiteral("geshi"),
        QStringLiteral("A"),          QStringLiteral("spfl"),          QStringLiteral("spfl2"),
        QStringLiteral("guanjian")};
    return tables;
}

quint32 bigEndian(const QByteArray &bytes, int at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | quint8(bytes.at(at + i));
    return v;
}

bool isDamageCode(const QString &nativeCode)
{
    bool ok = false;
    const int code = nativeCode.toInt(&ok) & 0xff;
    return ok && (code == 11 || code == 26); // SQLITE_CORRUPT, SQLITE_NOTADB
}

DatabaseCheck foreign(const QString &path)
{
    return {DatabaseCheck::Foreign, QStringLiteral("文件“%1”不是 jxcdesk 的数据库，程序将关闭。\n"
                                                   "请检查数据源“shd”指向的文件，或者用备份恢复数据库。")
                                        .arg(QDir::toNativeSeparators(path))};
}

DatabaseCheck damaged(const QString &path)
{
    return {DatabaseCheck::Damaged, damagedDatabaseMessage(path)};
}

} // namespace

QString startDatabaseFile()
{
    // A first run registers the folder's own file at the login's load: the checks take that one.
    if (QFileInfo::exists(programPath(QStringLiteral("sn.txt"))))
        return programPath(QStringLiteral("shd.mdb"));
    const QString registered = datasource::databaseOf(QStringLiteral("shd"));
    return registered.isEmpty() ? programPath(QStringLiteral("shd.mdb")) : registered;
}

bool folderIsWritable(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".jxcdesk-XXXXXX")));
    return probe.open();
}

namespace {

SingleCopyLock *&heldLock()
{
    static SingleCopyLock *held = nullptr;
    return held;
}

// Past SQLite's lock bytes (0x40000000 and the 511 after it), which every connection uses.
constexpr off_t LockByte = 0x40010000;

// An open-file-description lock: it belongs to this descriptor alone, so closing another
// descriptor of the file (SQLite's, a copy's) does not drop it, and a second descriptor of this
// process conflicts with it as another process would.
int lockFile(const QString &file, int *error)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = LockByte;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        *error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sameFile(int fd, const QString &path)
{
    struct stat a = {};
    struct stat b = {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

SingleCopyLock::SingleCopyLock(const QString &databaseFile)
{
    const QFileInfo info(databaseFile);
    m_folder = info.absolutePath();
    int error = 0;
    m_fd = lockFile(info.absoluteFilePath(), &error);
    if (m_fd >= 0) {
        m_outcome = Acquired;
        heldLock() = this;
        return;
    }
    if (error == EAGAIN || error == EACCES) {
        // EACCES from the lock itself, or from an open the file's rights refuse.
        m_outcome = info.isFile() && !info.isWritable() ? FolderNotWritable : AlreadyRunning;
        return;
    }
    // No file yet (the login says so): nothing to share; but a folder that takes no file is
    // said as that.
    m_outcome = error == ENOENT && folderIsWritable(m_folder) ? Acquired : FolderNotWritable;
}

SingleCopyLock::~SingleCopyLock()
{
    if (heldLock() == this)
        heldLock() = nullptr;
    if (m_next >= 0)
        ::close(m_next);
    if (m_fd >= 0)
        ::close(m_fd);
}

bool moveSingleCopyLock(const QString &replaced, const QString &file)
{
    SingleCopyLock *lock = heldLock();
    if (!lock || lock->m_fd < 0 || !sameFile(lock->m_fd, replaced))
        return true;
    if (lock->m_next >= 0)
        ::close(lock->m_next);
    int error = 0;
    lock->m_next = lockFile(file, &error);
    return lock->m_next >= 0;
}

void settleSingleCopyLock(bool renamed)
{
    SingleCopyLock *lock = heldLock();
    if (!lock || lock->m_next < 0)
        return;
    if (renamed) {
        ::close(lock->m_fd);
        lock->m_fd = lock->m_next;
    } else {
        ::close(lock->m_next);
    }
    lock->m_next = -1;
}

QString SingleCopyLock::message() const
{
    switch (m_outcome) {
    case Acquired:
        return {};
    case AlreadyRunning:
        return QStringLiteral("jxcdesk 已经在运行。");
    case FolderNotWritable:
        break;
    }
    return QStringLiteral("文件夹“%1”不能写入，jxcdesk 无法运行。\n请让这个文件夹可以写入后再启动。")
        .arg(QDir::toNativeSeparators(m_folder));
}

QString damagedDatabaseMessage(const QString &path)
{
    return QStringLiteral("数据库文件“%1”已经损坏，程序将关闭，没有写入任何数据。\n"
                          "可以用备份恢复数据库（恢复前先把损坏的文件另存一份）。")
        .arg(QDir::toNativeSeparators(path));
}

DatabaseCheck checkDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {DatabaseCheck::Missing, {}};
    if (!file.open(QIODevice::ReadOnly))
        return foreign(path);
    const qint64 length = file.size();
    const QByteArray header = file.read(100);
    file.close();
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return length == 0 ? damaged(path) : foreign(path);
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return damaged(path);
    // A journal left by a killed commit is rolled back at the first open: until then the
    // file's length need not fit its header.
    const bool journal = QFileInfo(path + QStringLiteral("-journal")).size() > 0 ||
                         QFileInfo::exists(path + QStringLiteral("-wal"));
    // The page count in the header is valid when its version matches the change counter.
    const quint32 pages = bigEndian(header, 28, 4);
    if (!journal && pages != 0 && bigEndian(header, 92, 4) == bigEndian(header, 24, 4) &&
        qint64(pages) * pageSize > length)
        return damaged(path);
    if (!journal && length % pageSize != 0)
        return damaged(path);

    DatabaseCheck result;
    const QString name = QStringLiteral("check-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(
            QStringLiteral("file:") +
            QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
            QStringLiteral("?mode=rw"));
        // Read-write as every connection is, so that a journal a killed payment left behind is
        // rolled back here as it would be at the first query; the check itself writes nothing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            result = damaged(path);
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("select name from sqlite_master where type = 'table'"))) {
                // Another error (a lock held too long) is no verdict on the file: the first
                // query of the program meets it and says so.
                if (isDamageCode(q.lastError().nativeErrorCode()))
                    result = damaged(path);
            } else {
                QStringList tables;
                while (q.next())
                    tables << q.value(0).toString();
                if (q.lastError().isValid() && isDamageCode(q.lastError().nativeErrorCode()))
                    result = damaged(path);
                for (const QString &t : requiredTables()) {
                    if (result.state == DatabaseCheck::Ok && !tables.contains(t, Qt::CaseInsensitive))
                        result = foreign(path);
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace jxc
