#include "platform/privatefiles.h"

#include "platform/testhooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace jxc {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

quint32 crcTableEntry(quint32 i)
{
    for (int k = 0; k < 8; ++k)
        i = (i & 1) ? (i >> 1) ^ 0x82F63B78u : i >> 1;
    return i;
}

quint32 crcSoftware(quint32 crc, const unsigned char *p, qsizetype n)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i)
            t[i] = crcTableEntry(i);
        return t;
    }();
    while (n-- > 0)
        crc = table[(crc ^ *p++) & 0xff] ^ (crc >> 8);
    return crc;
}

#if defined(__x86_64__)
__attribute__((target("sse4.2"))) quint32 crcHardware(quint32 crc, const unsigned char *p, qsizetype n)
{
    quint64 c = crc;
    while (n >= 8) {
        quint64 word;
        memcpy(&word, p, 8);
        c = _mm_crc32_u64(c, word);
        p += 8;
        n -= 8;
    }
    quint32 c32 = quint32(c);
    while (n-- > 0)
        c32 = _mm_crc32_u8(c32, *p++);
    return c32;
}
#endif

} // namespace

bool makePrivateFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makePrivateFolder(parent))
        return false;
    if (::mkdir(native(path).constData(), PrivateFolderMode) != 0) {
        // Made meanwhile, it is there; something else of that name (a file, a link that leads
        // nowhere) stays as it is, rights and all.
        const int e = errno;
        if (e == EEXIST && QFileInfo(path).isDir())
            return true;
        errno = e;
        return false;
    }
    // mkdir takes the umask off; a umask wider than 077 must not take the owner's rights.
    ::chmod(native(path).constData(), PrivateFolderMode);
    // The new entry reaches the disk with the folder above it, as a file renamed into it does;
    // until then a power cut takes it and what goes into it. One whose flush the disk fails goes
    // again, so the next try makes it and flushes it anew.
    if (!syncFolder(parent) && errno != EINVAL && errno != ENOTSUP) {
        const int e = errno;
        ::rmdir(native(path).constData());
        errno = e;
        return false;
    }
    return QFileInfo(path).isDir();
}

int createPrivateFile(const QString &path, bool readable)
{
    const int fd = ::open(native(path).constData(),
                          (readable ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_CLOEXEC, PrivateFileMode);
    if (fd >= 0)
        ::fchmod(fd, PrivateFileMode);
    return fd;
}

RemovedUnlessKept::RemovedUnlessKept(const QString &path, bool readable)
    : m_path(path), m_fd(createPrivateFile(path, readable)), m_created(m_fd >= 0)
{
}

RemovedUnlessKept::~RemovedUnlessKept()
{
    const int e = errno;
    if (m_created && !m_kept) {
        // The name goes while the descriptor still holds the file: a large one that was all but
        // written is then freed on a thread of its own, not on the one that gives up on it.
        if (m_fd >= 0) {
            ::unlink(native(m_path).constData());
            const FreedAside held(std::exchange(m_fd, -1));
        } else {
            removeFreeingAside(m_path);
        }
        for (const QString &beside : std::as_const(m_besides))
            ::unlink(native(beside).constData());
    }
    close();
    // The error that made the caller give up is the one it says.
    errno = e;
}

int RemovedUnlessKept::close()
{
    if (m_fd < 0)
        return 0;
    const int fd = std::exchange(m_fd, -1);
    return ::close(fd) == 0 ? 0 : errno;
}

void RemovedUnlessKept::withSqliteFiles()
{
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString beside = m_path + QLatin1StringView(suffix);
        struct stat st = {};
        if (m_created && ::lstat(native(beside).constData(), &st) != 0 && errno == ENOENT)
            m_besides << beside;
    }
}

namespace {

// How many files their threads are still letting go. Never destroyed: a thread may still be
// letting its file go while the program ends.
struct Releases
{
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
};

Releases &releases()
{
    static auto *r = new Releases;
    return *r;
}

// Closes `fd` on a thread of its own; false when no thread can be started (the system has none
// left to give): the caller closes it then.
bool closeOnItsOwnThread(int fd)
{
    Releases &r = releases();
    {
        const std::lock_guard lock(r.mutex);
        ++r.running;
    }
    try {
        if (testhooks::failPoint("release-thread"))
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        std::thread([fd, &r] {
            ::close(fd);
            const std::lock_guard lock(r.mutex);
            --r.running;
            r.done.notify_all();
        }).detach();
        return true;
    } catch (const std::system_error &) {
        const std::lock_guard lock(r.mutex);
        --r.running;
        r.done.notify_all();
        return false;
    }
}

} // namespace

FreedAside::FreedAside(const QString &path)
{
    // Looked at before it is opened: a device is not touched, nor a pipe waited on.
    struct stat st = {};
    if (::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        m_fd = openRegularFile(path);
}

FreedAside::~FreedAside()
{
    if (m_fd < 0)
        return;
    const int e = errno;
    if (!closeOnItsOwnThread(m_fd))
        ::close(m_fd);
    errno = e;
}

bool removeFreeingAside(const QString &path)
{
    const FreedAside held(path);
    return ::unlink(native(path).constData()) == 0 || errno == ENOENT;
}

void waitForFilesFreedAside()
{
    Releases &r = releases();
    std::unique_lock lock(r.mutex);
    r.done.wait(lock, [&r] { return r.running == 0; });
}

int openRegularFile(const QString &path, bool followLink)
{
    const int fd =
        ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return -1;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = e;
        return -1;
    }
    // A regular file's reads never wait; the flag goes, as from every other descriptor.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool isSymbolicLink(const QString &path)
{
    struct stat st = {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString notARegularFile(const QString &path, bool followLink)
{
    struct stat st = {};
    const QByteArray name = native(path);
    if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0 ||
        S_ISREG(st.st_mode))
        return {};
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("一个命名管道");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("一个文件夹");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("一个设备");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("一个套接字");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("一个链接");
    return QStringLiteral("一个特殊文件");
}

bool syncFile(int fd)
{
    return ::fsync(fd) == 0;
}

bool syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    errno = e;
    return ok;
}

bool renameAndSync(const QString &from, const QString &to, bool *renamed)
{
    if (renamed)
        *renamed = false;
    // A link keeps its place: neither it nor what it leads to is replaced through its name.
    if (isSymbolicLink(to)) {
        errno = ELOOP;
        return false;
    }
    if (std::rename(native(from).constData(), native(to).constData()) != 0)
        return false;
    if (renamed)
        *renamed = true;
    // Until the folder reaches the disk a power cut brings the old name back; a file system that
    // has no way to flush a folder keeps its names as it can.
    if (!syncFolder(QFileInfo(to).absolutePath()) && errno != EINVAL && errno != ENOTSUP)
        return false;
    return true;
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    // The form of the copies' temporary names, so a sweep of a killed write takes it too.
    const QString part = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
                         QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
    const int fd = createPrivateFile(part);
    if (fd < 0) {
        *error = fileErrorText(errno, path);
        return false;
    }
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    int failure = 0;
    while (left > 0 && !failure) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failure = n < 0 ? errno : EIO;
        else {
            p += n;
            left -= n;
        }
    }
    if (!failure && !syncFile(fd))
        failure = errno;
    if (::close(fd) != 0 && !failure)
        failure = errno;
    if (!failure && !renameAndSync(part, path))
        failure = errno;
    if (failure) {
        ::unlink(native(part).constData());
        *error = fileErrorText(failure, path);
        return false;
    }
    return true;
}

QString fileErrorText(int errnum, const QString &path, bool reading)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (reading) {
        switch (errnum) {
        case EACCES:
        case EPERM:
            return QStringLiteral("没有权限读取“%1”。").arg(file);
        case ENOENT:
            return QStringLiteral("找不到文件“%1”。").arg(file);
        case EIO:
            return QStringLiteral("读取“%1”出错（磁盘可能损坏或者已经拔出）。").arg(file);
        default:
            break;
        }
    }
    switch (errnum) {
    case ENOSPC:
        return QStringLiteral("磁盘已满：“%1”所在的磁盘没有空间了。").arg(folder);
    case EDQUOT:
        return QStringLiteral("磁盘配额已用完：“%1”不能再写入。").arg(folder);
    case EFBIG:
        return QStringLiteral("文件太大，“%1”所在的磁盘放不下。").arg(folder);
    case EROFS:
        return QStringLiteral("“%1”所在的磁盘是只读的。").arg(folder);
    case ELOOP:
        return QStringLiteral("“%1”是一个链接，不能替换它。").arg(QDir::toNativeSeparators(path));
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限写入“%1”。").arg(folder);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("找不到文件夹“%1”。").arg(folder);
    case EIO:
        return QStringLiteral("读写“%1”所在的磁盘出错（磁盘可能损坏或者已经拔出）。").arg(folder);
    case EMFILE:
    case ENFILE:
        return QStringLiteral("打开的文件太多，系统不能再打开“%1”里的文件。请关闭其他程序后再试。")
            .arg(folder);
    case ENOMEM:
        return QStringLiteral("内存不足，无法读写“%1”。").arg(folder);
    case EISDIR:
        return QStringLiteral("“%1”是一个文件夹，不是文件。").arg(file);
    case ENAMETOOLONG:
        return QStringLiteral("文件名“%1”太长。").arg(file);
    default:
        return QStringLiteral("读写“%1”出错（错误代码 %2）。").arg(folder).arg(errnum);
    }
}

quint32 crc32c(quint32 crc, const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    crc = ~crc;
#if defined(__x86_64__)
    static const bool hardware = __builtin_cpu_supports("sse4.2");
    crc = hardware ? crcHardware(crc, p, size) : crcSoftware(crc, p, size);
#else
    crc = crcSoftware(crc, p, size);
#endif
    return ~crc;
}

} // namespace jxc
