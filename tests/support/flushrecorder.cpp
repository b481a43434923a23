#include "tests/support/flushrecorder.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace jxc::test {

namespace {

FlushRecorder *&current()
{
    static FlushRecorder *recorder = nullptr;
    return recorder;
}

// Records a flush; the errno it is made to fail with, or 0.
int record(int fd)
{
    FlushRecorder *r = current();
    if (!r)
        return 0;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return 0;
    FlushRecorder::Flush flush{
        QString::fromLocal8Bit(target, n), {}, std::this_thread::get_id() == r->window};
    for (const QString &path : std::as_const(r->watched))
        if (QFileInfo::exists(path))
            flush.present << path;
    {
        // The program flushes on threads of its own too (a copy's, the work beside the window).
        static std::mutex mutex;
        const std::lock_guard lock(mutex);
        r->flushes << flush;
    }
    if (r->flushing)
        r->flushing(flush);
    return r->failing.value(flush.path, 0);
}

// The flush itself, unless it is made to fail.
int flushed(int fd, long call)
{
    if (const int e = record(fd)) {
        errno = e;
        return -1;
    }
    return int(::syscall(call, fd));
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

void FlushRecorder::failFlushesOf(const QString &path, int errnum)
{
    const QFileInfo info(path);
    failing.insert(info.exists() ? info.canonicalFilePath() : info.absoluteFilePath(), errnum);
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
    return jxc::test::flushed(fd, SYS_fsync);
}

extern "C" int fdatasync(int fd)
{
    return jxc::test::flushed(fd, SYS_fdatasync);
}
