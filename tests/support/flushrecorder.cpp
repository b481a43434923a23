#include "tests/support/flushrecorder.h"

#include <QFileInfo>

#include <cstdio>

#include <sys/syscall.h>
#include <unistd.h>

namespace jxc::test {

namespace {

FlushRecorder *&current()
{
    static FlushRecorder *recorder = nullptr;
    return recorder;
}

void record(int fd)
{
    FlushRecorder *r = current();
    if (!r)
        return;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return;
    FlushRecorder::Flush flush{QString::fromLocal8Bit(target, n), {}};
    for (const QString &path : std::as_const(r->watched))
        if (QFileInfo::exists(path))
            flush.present << path;
    r->flushes << flush;
}

} // namespace

FlushRecorder::FlushRecorder(const QStringList &watchedPaths) : watched(watchedPaths)
{
    current() = this;
}

FlushRecorder::~FlushRecorder()
{
    current() = nullptr;
}

QList<FlushRecorder::Flush> FlushRecorder::of(const QString &path) const
{
    const QFileInfo info(path);
    const QString canonical = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    QList<Flush> out;
    for (const Flush &f : flushes)
        if (f.path == canonical)
            out << f;
    return out;
}

} // namespace jxc::test

// In the test program these stand in for the C library's, for the program's code and SQLite's
// alike; each flushes as the library's would.
extern "C" int fsync(int fd)
{
    jxc::test::record(fd);
    return int(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    jxc::test::record(fd);
    return int(::syscall(SYS_fdatasync, fd));
}
