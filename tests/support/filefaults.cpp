#include "tests/support/filefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <mutex>

#include <unistd.h>

namespace jxc::test {

namespace {

// The path as one spelling: its folder's canonical form and its name.
QString spelled(const QString &path)
{
    const QFileInfo info(path);
    // Only the folder is resolved: a symbolic link as the last part stays itself, as unlink and
    // rename treat it. A missing folder has no canonical form, so its absolute path serves.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

struct Faults
{
    std::mutex mutex;
    QString removal;
    int errnum = 0;
    int left = 0;
    int failed = 0;
    QString renameTarget;
    std::function<void()> before;
    int renames = 0;
    bool running = false; // the hook's own renames run straight through
};

Faults &faults()
{
    static auto *f = new Faults;
    return *f;
}

// Read before the lock, so that without a fault a call neither locks nor spells its path.
std::atomic<bool> anyRemoval = false;
std::atomic<bool> anyRename = false;

// The stand-ins of unlink and rename are SlowFreeing's: naming one here brings them into every test
// program that makes a fault, whether or not it models a slow disk too.
[[gnu::used]] int (*const standIn)(const char *) = &::unlink;

} // namespace

RemovalFault::RemovalFault(const QString &path, int errnum, int times)
{
    Faults &f = faults();
    const std::lock_guard lock(f.mutex);
    f.removal = spelled(path);
    f.errnum = errnum;
    f.left = times;
    f.failed = 0;
    anyRemoval = true;
}

RemovalFault::~RemovalFault()
{
    anyRemoval = false;
    const std::lock_guard lock(faults().mutex);
    faults().removal.clear();
    faults().left = 0;
}

int RemovalFault::failed() const
{
    const std::lock_guard lock(faults().mutex);
    return faults().failed;
}

BeforeRename::BeforeRename(const QString &target, std::function<void()> before)
{
    Faults &f = faults();
    const std::lock_guard lock(f.mutex);
    f.renameTarget = spelled(target);
    f.before = std::move(before);
    f.renames = 0;
    anyRename = true;
}

BeforeRename::~BeforeRename()
{
    anyRename = false;
    const std::lock_guard lock(faults().mutex);
    faults().renameTarget.clear();
    faults().before = nullptr;
}

int BeforeRename::calls() const
{
    const std::lock_guard lock(faults().mutex);
    return faults().renames;
}

namespace detail {

bool removalFails(const char *path, int *errnum)
{
    if (!anyRemoval || !path)
        return false;
    Faults &f = faults();
    const QString name = spelled(QFile::decodeName(path));
    const std::lock_guard lock(f.mutex);
    if (f.left <= 0 || name != f.removal)
        return false;
    // With `times` 2, the first two matching removals fail and the third goes through.
    --f.left;
    ++f.failed;
    *errnum = f.errnum;
    return true;
}

void beforeRenameOnto(const char *to)
{
    if (!anyRename || !to)
        return;
    Faults &f = faults();
    std::function<void()> before;
    {
        const std::lock_guard lock(f.mutex);
        if (f.running || !f.before || spelled(QFile::decodeName(to)) != f.renameTarget)
            return;
        ++f.renames;
        f.running = true;
        // The copy runs with the mutex free, since the hook's own renames and removals come back
        // here and lock it again.
        before = f.before;
    }
    before();
    const std::lock_guard lock(f.mutex);
    f.running = false;
}

} // namespace detail

} // namespace jxc::test
