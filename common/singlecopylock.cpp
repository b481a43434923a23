#include "common/singlecopylock.h"

#include "platform/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jxc {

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
// process conflicts with it as another process would. *opened says whether the file opened.
int lockFile(const QString &file, int *error, bool *opened = nullptr)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    if (opened)
        *opened = fd >= 0;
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

// Why a folder took no lock file: the errno of a write of a few bytes into a new file there (a
// full disk still takes a new empty file, but not its bytes); 0 when it takes them.
int folderWriteError(const QString &folder)
{
    const QString probe =
        QDir(folder).filePath(QStringLiteral(".jxcdesk-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    const int fd = createPrivateFile(probe);
    if (fd < 0)
        return errno;
    const char bytes[64] = {};
    const ssize_t n = ::write(fd, bytes, sizeof bytes);
    int e = n == ssize_t(sizeof bytes) ? 0 : (n < 0 ? errno : ENOSPC);
    if (!e && !syncFile(fd))
        e = errno;
    ::close(fd);
    ::unlink(QFile::encodeName(probe).constData());
    return e;
}

// What stands at the earlier versions' lock name, looked at through a descriptor of its own
// that follows no link and waits on no pipe: QLockFile reads it by name, and a pipe there would
// hold the start for ever.
enum EarlierLockState {
    NoEarlierLock,
    EarlierLockFile,
    EarlierLockFolder,
    EarlierLockUnreadable,
    EarlierLockKept
};

// Anything there but a regular file or a folder (a link, dangling or not; a pipe; a socket; a
// device) is no lock QLockFile makes, names no process, and goes by its name.
EarlierLockState settleEarlierLock(const QString &name)
{
    const QByteArray path = QFile::encodeName(name);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return NoEarlierLock;
        // A file of this user's own that its rights keep from reading: QLockFile's way with it
        // gives it the rights back first.
        if (errno == EACCES || errno == EPERM) {
            struct stat st = {};
            return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                       ? EarlierLockFile
                       : EarlierLockUnreadable;
        }
        // ELOOP: a link; ENXIO: a socket.
        if (errno != ELOOP && errno != ENXIO)
            return EarlierLockUnreadable;
    } else {
        struct stat st = {};
        const bool statted = ::fstat(fd, &st) == 0;
        ::close(fd);
        if (!statted)
            return EarlierLockUnreadable;
        if (S_ISREG(st.st_mode))
            return EarlierLockFile;
        if (S_ISDIR(st.st_mode))
            return EarlierLockFolder;
    }
    return ::unlink(path.constData()) == 0 || errno == ENOENT ? NoEarlierLock : EarlierLockKept;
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
    m_file = info.absoluteFilePath();
    int error = 0;
    bool opened = false;
    m_fd = lockFile(m_file, &error, &opened);
    if (m_fd < 0) {
        if (opened)
            m_outcome = AlreadyRunning; // EAGAIN or EACCES from the lock
        else if (error == EACCES || error == EPERM || error == EROFS)
            // The file's own rights, or a file system that takes no write, refuse it.
            m_outcome = folderIsWritable(m_folder) ? DatabaseReadOnly : FolderNotWritable;
        else {
            // No file yet (the login says so): nothing to share; but a folder that takes no
            // file is said as that, and another failure (no descriptor left) as itself.
            m_outcome = error == ENOENT && folderIsWritable(m_folder) ? Acquired : FolderNotWritable;
            if (error != ENOENT)
                m_error = error;
        }
        return;
    }
    // The earlier versions locked the file's canonical name with ".lock"; a stale one (its
    // process gone) is taken over.
    m_earlierLockName = info.canonicalFilePath() + QStringLiteral(".lock");
    if (const EarlierLockState state = settleEarlierLock(m_earlierLockName);
        state != NoEarlierLock && state != EarlierLockFile) {
        m_earlierLockState = state;
        m_outcome = EarlierLockInTheWay;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_earlierLock = std::make_unique<QLockFile>(m_earlierLockName);
    bool locked = m_earlierLock->tryLock(0);
    // One that names no process (a start killed before it wrote its number, or a file that
    // cannot be read) would count as held for the stale-lock time. The removal opens it for
    // writing and refuses while a running copy still holds it.
    qint64 pid = 0;
    QString host, program;
    if (!locked && m_earlierLock->error() == QLockFile::LockFailedError &&
        !m_earlierLock->getLockInfo(&pid, &host, &program)) {
        QFile::setPermissions(m_earlierLock->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_earlierLock->removeStaleLockFile();
        locked = m_earlierLock->tryLock(0);
    }
    if (!locked) {
        m_outcome = m_earlierLock->error() == QLockFile::LockFailedError ? AlreadyRunning : FolderNotWritable;
        if (m_outcome == FolderNotWritable)
            m_error = folderWriteError(m_folder);
        m_earlierLock.reset();
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // It holds only a process number and host name, but is the shop's like every file beside it.
    QFile::setPermissions(m_earlierLock->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_outcome = Acquired;
    heldLock() = this;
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
    errno = error;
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
    case DatabaseReadOnly:
        return QStringLiteral("数据库文件“%1”是只读的，jxcdesk 无法运行。\n请让这个文件可以写入后再启动。")
            .arg(QDir::toNativeSeparators(m_file));
    case EarlierLockInTheWay: {
        const QString shown = QDir::toNativeSeparators(m_earlierLockName);
        if (m_earlierLockState == EarlierLockFolder)
            return QStringLiteral("“%1”是一个文件夹，它占用了 jxcdesk 锁文件的名字，jxcdesk 无法运行。\n"
                                  "请删除或者移走这个文件夹后再启动。")
                .arg(shown);
        if (m_earlierLockState == EarlierLockUnreadable)
            return QStringLiteral("锁文件“%1”不能读取，jxcdesk 无法知道是否还有一个 jxcdesk 在使用数据库。\n"
                                  "如果没有别的 jxcdesk 在运行，请删除这个文件后再启动。")
                .arg(shown);
        return QStringLiteral("“%1”占用了 jxcdesk 锁文件的名字，而且不能删除，jxcdesk 无法运行。\n"
                              "请删除这个文件后再启动。")
            .arg(shown);
    }
    case FolderNotWritable:
        break;
    }
    // A folder that takes no new bytes for another reason than its rights (a full disk) says why.
    if (m_error != 0 && m_error != EACCES && m_error != EPERM && m_error != EROFS)
        return fileErrorText(m_error, m_file) + QStringLiteral("\njxcdesk 无法运行。") +
               (m_error == ENOSPC || m_error == EDQUOT ? QStringLiteral("请腾出磁盘空间后再启动。")
                                                       : QStringLiteral("请稍后再启动。"));
    return QStringLiteral("文件夹“%1”不能写入，jxcdesk 无法运行。\n请让这个文件夹可以写入后再启动。")
        .arg(QDir::toNativeSeparators(m_folder));
}

} // namespace jxc
