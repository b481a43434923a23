#include "platform/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const bool made = ::mkdir(native(path).constData(), PrivateFolderMode) == 0;
    if (!made && errno != EEXIST)
        return false;
    // mkdir takes the umask off; a umask wider than 077 must not take the owner's rights.
    ::chmod(native(path).constData(), PrivateFolderMode);
    // The new entry reaches the disk with the folder above it, as a file renamed into it does.
    if (made)
        syncFolder(parent);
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
    ::close(fd);
    return ok;
}

bool renameAndSync(const QString &from, const QString &to)
{
    // A link keeps its place: neither it nor what it leads to is replaced through its name.
    if (isSymbolicLink(to)) {
        errno = ELOOP;
        return false;
    }
    if (std::rename(native(from).constData(), native(to).constData()) != 0)
        return false;
    syncFolder(QFileInfo(to).absolutePath());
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

QString fileErrorText(int errnum, const QString &path)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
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
    default:
        return QStringLiteral("“%1”：%2").arg(folder, QString::fromLocal8Bit(strerror(errnum)));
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
