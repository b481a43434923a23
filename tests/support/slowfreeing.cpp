#include "tests/support/slowfreeing.h"

#include "tests/support/filefaults.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace jxc::test {

namespace {

// Whether a model lives, and in which process: the calls of a child between its fork and its
// exec (a started program's) go straight to the system, with nothing made or locked.
std::atomic<bool> watching = false;
std::atomic<pid_t> watchingProcess = 0;

bool watchingHere()
{
    return watching && ::getpid() == watchingProcess;
}

// What the model watches and what it saw. Never destroyed: a thread that lets a file go may
// still ask it while the program ends.
struct Watch
{
    std::mutex mutex;
    std::condition_variable changed;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    qint64 atLeast = 0;
    std::chrono::milliseconds takes{0};
    std::thread::id window;
    bool released = false;
    int held = 0;
    QList<SlowFreeing::Freed> freed;
};

Watch &watch()
{
    static auto *w = new Watch;
    return *w;
}

// Whether the folder of `path` is the watched folder; `name` takes the last part of the path.
bool inTheFolder(const std::string &path, std::string *name)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    *name = slash == std::string::npos ? path : path.substr(slash + 1);
    struct stat st = {};
    return ::stat(folder.c_str(), &st) == 0 && st.st_dev == watch().folderDevice &&
           st.st_ino == watch().folderInode;
}

// Whether a descriptor of this process other than `except` holds the file.
bool heldByADescriptor(const struct stat &file, int except)
{
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return false;
    bool held = false;
    while (const dirent *e = ::readdir(fds)) {
        if (e->d_name[0] == '.')
            continue;
        const int fd = std::atoi(e->d_name);
        if (fd == except || fd == ::dirfd(fds))
            continue;
        struct stat st = {};
        if (::stat((std::string("/proc/self/fd/") + e->d_name).c_str(), &st) == 0 &&
            st.st_dev == file.st_dev && st.st_ino == file.st_ino) {
            held = true;
            break;
        }
    }
    ::closedir(fds);
    return held;
}

// Whether a regular file, as it stands, is one the model takes its time to free.
bool large(const struct stat &st)
{
    return S_ISREG(st.st_mode) && st.st_size >= watch().atLeast;
}

// The freeing of a file's blocks, recorded, and held unless it holds the window.
void freeing(const std::string &name, bool byItsDescriptor)
{
    Watch &w = watch();
    const bool window = std::this_thread::get_id() == w.window;
    std::unique_lock lock(w.mutex);
    w.freed << SlowFreeing::Freed{QFile::decodeName(name.c_str()), window, byItsDescriptor, ::gettid()};
    if (window)
        return;
    ++w.held;
    w.changed.notify_all();
    // Bounded, so that a program that waits for it ends, late, and fails the test that looks.
    w.changed.wait_for(lock, w.takes, [&w] { return w.released; });
    --w.held;
    w.changed.notify_all();
}

// A name about to go that is the last of a large file of the folder that no descriptor holds.
void lastNameGoes(const char *path, int dirfd)
{
    if (!watchingHere() || !path)
        return;
    std::string full = path;
    if (path[0] != '/' && dirfd != AT_FDCWD) {
        char link[4096];
        const ssize_t n =
            ::readlink(("/proc/self/fd/" + std::to_string(dirfd)).c_str(), link, sizeof link - 1);
        if (n <= 0)
            return;
        full = std::string(link, size_t(n)) + '/' + path;
    }
    struct stat st = {};
    std::string name;
    if (::lstat(full.c_str(), &st) == 0 && large(st) && st.st_nlink == 1 && inTheFolder(full, &name) &&
        !heldByADescriptor(st, -1))
        freeing(name, false);
}

// A descriptor about to close that is the last hold of a large file of the folder with no name.
void lastDescriptorGoes(int fd)
{
    if (!watchingHere())
        return;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !large(st) || st.st_nlink != 0)
        return;
    char link[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
    if (n <= 0)
        return;
    std::string path(link, size_t(n));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() &&
        path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    std::string name;
    if (inTheFolder(path, &name) && !heldByADescriptor(st, fd))
        freeing(name, true);
}

} // namespace

SlowFreeing::SlowFreeing(const QString &folder, qint64 atLeast, std::chrono::milliseconds takes)
{
    Watch &w = watch();
    struct stat st = {};
    ::stat(QFile::encodeName(folder).constData(), &st);
    const std::lock_guard lock(w.mutex);
    w.folderDevice = st.st_dev;
    w.folderInode = st.st_ino;
    w.atLeast = atLeast;
    w.takes = takes;
    w.window = std::this_thread::get_id();
    w.released = false;
    w.freed.clear();
    watchingProcess = ::getpid();
    watching = true;
}

SlowFreeing::~SlowFreeing()
{
    watching = false;
    release();
}

QList<SlowFreeing::Freed> SlowFreeing::freed() const
{
    const std::lock_guard lock(watch().mutex);
    return watch().freed;
}

QStringList SlowFreeing::freedOnTheWindowsThread() const
{
    QStringList names;
    for (const Freed &f : freed())
        if (f.onTheWindowsThread)
            names << f.name;
    return names;
}

int SlowFreeing::held() const
{
    const std::lock_guard lock(watch().mutex);
    return watch().held;
}

void SlowFreeing::release()
{
    Watch &w = watch();
    const std::lock_guard lock(w.mutex);
    w.released = true;
    w.changed.notify_all();
}

} // namespace jxc::test

// In the test program these stand in for the C library's, for the program's code and the
// libraries' alike; each does what the library's would, but where a fault of a test's asks
// otherwise (tests/support/filefaults.h).
extern "C" int close(int fd)
{
    jxc::test::lastDescriptorGoes(fd);
    return int(::syscall(SYS_close, fd));
}

extern "C" int unlink(const char *path)
{
    if (int e = 0; jxc::test::detail::removalFails(path, &e)) {
        errno = e;
        return -1;
    }
    jxc::test::lastNameGoes(path, AT_FDCWD);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

extern "C" int unlinkat(int dirfd, const char *path, int flags)
{
    if (!(flags & AT_REMOVEDIR))
        jxc::test::lastNameGoes(path, dirfd);
    return int(::syscall(SYS_unlinkat, dirfd, path, flags));
}

extern "C" int rename(const char *from, const char *to)
{
    jxc::test::detail::beforeRenameOnto(to);
    if (jxc::test::watchingHere()) {
        struct stat a = {}, b = {};
        // A rename of a file onto a name of its own replaces nothing.
        if (!(::lstat(from, &a) == 0 && ::lstat(to, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino))
            jxc::test::lastNameGoes(to, AT_FDCWD);
    }
    return int(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}
