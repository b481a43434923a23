#include "platform/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

#include "platform/hmac.h"
#include "platform/privatefiles.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace jxc {

namespace {

// Blocks through memory, of the fallback and of the read-back; the kernel's copies are larger,
// each one's writeback started after it.
constexpr qint64 kBlock = 4 << 20;
constexpr qint64 kKernelBlock = 16 << 20;
// How far the copy runs ahead of the disk. Left to itself the kernel takes a file into memory
// as fast as it reads: a copy of gigabytes would report its end while most of it was still to
// be written, and its flush would then hold the window, with nothing on the screen and no
// cancel, for as long as the disk takes. Held this close, what it reports as copied is on the
// disk but for the last blocks, and the flush finds little left.
constexpr qint64 kAheadOfTheDisk = 2 * kKernelBlock;

// Reads back, on a thread of its own, what a copy has written so far, in order, and sums it: the
// sums are of the bytes in the new file, whatever happened to the source meanwhile.
class ReadBack
{
public:
    ReadBack(int fd, qint64 size, const WrittenSums &sums)
        : m_fd(fd), m_size(size), m_hmac(std::make_unique<HmacSha256>(sums.key)), m_thread([this] { run(); })
    {
    }
    // However the copy ends (an exception of its progress included), the thread is stopped and
    // joined: it would otherwise wait for bytes that never come.
    ~ReadBack()
    {
        stop();
        finish();
    }
    void written(qint64 upTo)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_written = upTo;
        }
        m_wake.notify_one();
    }
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_one();
    }
    /// Waits for the reads; 0, or the errno of a read that failed.
    int finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }
    /// What was summed, once finished.
    void giveSums(WrittenSums &sums) { sums.mac = m_hmac->result(); }

private:
    void run()
    {
        QByteArray buffer(kBlock, Qt::Uninitialized);
        for (qint64 at = 0; at < m_size && !m_stopped;) {
            qint64 upTo = 0;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stopped || m_written > at; });
                upTo = m_written;
            }
            while (at < upTo && !m_stopped) {
                const ssize_t n = ::pread(m_fd, buffer.data(), size_t(qMin(kBlock, upTo - at)), off_t(at));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    m_error = n < 0 ? errno : EIO;
                    return;
                }
                m_hmac->add(buffer.constData(), n);
                at += n;
            }
        }
    }

    const int m_fd;
    const qint64 m_size;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_written = 0;
    std::atomic<bool> m_stopped = false;
    int m_error = 0;
    std::unique_ptr<HmacSha256> m_hmac;
    std::thread m_thread; // last: it starts once the rest is made
};

// Writes all of a block at its offset; 0 or the errno.
int writeAt(int fd, const char *data, qint64 n, qint64 at)
{
    for (qint64 written = 0; written < n;) {
        const ssize_t w = ::pwrite(fd, data + written, size_t(n - written), off_t(at + written));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return w < 0 ? errno : EIO;
        written += w;
    }
    return 0;
}

QFileInfoList matchingFiles(const QString &folder, const QString &pattern)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    // Windows' "*.*" takes every file, also one without a dot.
    const QStringList filters = pattern == u"*.*" ? QStringList{QStringLiteral("*")} : QStringList{pattern};
    dir.setNameFilters(filters);
    // Regular files only: a pipe, a socket or a device among them is no file of the shop's, and
    // reading one would wait for ever.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    dir.setSorting(QDir::Name);
    return dir.entryInfoList();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A link where a copy would put its file keeps its place: the copy neither replaces it nor
// writes what it leads to. True after saying so.
bool linkInTheWay(const QString &target, const CopyDialogs &dialogs)
{
    if (!isSymbolicLink(target))
        return false;
    dialogs.error(QStringLiteral("文件“%1”是一个链接，不能替换它。").arg(shown(target)));
    return true;
}

// Why a file to copy could not be opened, in words.
QString readFailed(const QString &path, int errnum)
{
    switch (errnum) {
    case ENOENT:
        return QStringLiteral("找不到文件“%1”。").arg(shown(path));
    case EINVAL:
    case EISDIR:
        return QStringLiteral("“%1”不是一个普通的文件，不能复制。").arg(shown(path));
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限读取文件“%1”。").arg(shown(path));
    default:
        return QStringLiteral("无法读取文件“%1”：%2").arg(shown(path), fileErrorText(errnum, path, true));
    }
}

bool renameOver(const QString &from, const QString &to)
{
    // The file the rename replaces would be freed by the rename itself, on this thread (the
    // window's): held through it, an earlier backup of gigabytes goes on a thread of its own.
    const FreedAside replaced(to);
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    return renameAndSync(from, to);
}

// Copies one file under a temporary name (0600 from its first byte, flushed to the disk before
// it takes the target's name); false with *cancelled or an error said. *sums (when given) takes
// the sums of the bytes written. A failed write names the target, or says that `shownAs` could
// not be copied when it is given.
bool copyOne(const QFileInfo &from, const QString &target, qint64 &done, qint64 total,
             const CopyDialogs &dialogs, bool *cancelled, WrittenSums *sums, const QString &shownAs = {})
{
    const auto writeFailed = [&](int errnum) {
        const QString reason = fileErrorText(errnum, target);
        return shownAs.isEmpty() ? QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), reason)
                                 : QStringLiteral("无法复制文件“%1”：%2").arg(shown(shownAs), reason);
    };
    // Opened only as a regular file: a pipe put in its place would hold the copy for ever.
    QFile in;
    if (const int fd = openRegularFile(from.filePath(), true);
        fd < 0 || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int e = fd < 0 ? errno : EIO;
        if (fd >= 0)
            ::close(fd);
        dialogs.error(readFailed(from.filePath(), e));
        return false;
    }
    struct stat st = {};
    if (::fstat(in.handle(), &st) != 0) {
        const int e = errno;
        dialogs.error(QStringLiteral("无法读取文件“%1”：%2")
                          .arg(shown(from.filePath()), fileErrorText(e, from.filePath(), true)));
        return false;
    }
    // The part goes however the copy ends, before its error is said: nothing half written stays.
    const QString part = temporaryNameBeside(target);
    const qint64 before = done;
    ByteCopyFailure failure;
    {
        RemovedUnlessKept out(part, sums != nullptr);
        if (!out.created()) {
            failure = {errno, false};
        } else {
            failure = copyFileBytes(
                in.handle(), out.fd(), qint64(st.st_size), sums,
                [&](qint64 copied) {
                    done = before + copied;
                    return dialogs.progress(done, total);
                },
                ByteCopy::Kernel, true, {}, dialogs.waiting);
            if (!failure)
                failure = {out.close(), false};
            if (!failure && !renameOver(part, target))
                failure = {errno, false};
            if (!failure)
                out.keep();
        }
    }
    if (failure.error == ECANCELED) {
        *cancelled = true;
        return false;
    }
    if (failure.reading) {
        dialogs.error(QStringLiteral("无法读取文件“%1”：%2")
                          .arg(shown(from.filePath()), fileErrorText(failure.error, from.filePath(), true)));
        return false;
    }
    if (failure) {
        dialogs.error(writeFailed(failure.error));
        return false;
    }
    return true;
}

} // namespace

namespace {

ByteCopyFailure copyInPlace(int from, int to, qint64 size, WrittenSums *sums,
                            const std::function<bool(qint64 done)> &progress, ByteCopy way, bool flush,
                            const std::function<void()> &copied)
{
    std::optional<ReadBack> back;
    if (sums && !sums->key.isEmpty())
        back.emplace(to, size, *sums);
    ByteCopyFailure failure;
    bool kernel = way == ByteCopy::Kernel;
    QByteArray buffer;
    qint64 onTheDisk = 0;
    for (qint64 at = 0; at < size && !failure;) {
        qint64 n = 0;
        if (kernel) {
            loff_t in = at, out = at;
            const ssize_t r =
                ::copy_file_range(from, &in, to, &out, size_t(qMin(kKernelBlock, size - at)), 0);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
                failure = {errno, false};
                break;
            }
            if (r <= 0) {
                // Refused (another file system, one that cannot, a special file), copying nothing,
                // or failing: the blocks take the rest and say which side failed, if one did.
                kernel = false;
                continue;
            }
            n = r;
        } else {
            if (buffer.isEmpty())
                buffer.resize(kBlock);
            const ssize_t r = ::pread(from, buffer.data(), size_t(qMin(kBlock, size - at)), off_t(at));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                failure = {r < 0 ? errno : EIO, true};
                break;
            }
            if (const int e = writeAt(to, buffer.constData(), r, at)) {
                failure = {e, false};
                break;
            }
            n = r;
        }
        // Only a start: a disk that refuses it is found by the caller's flush.
        ::sync_file_range(to, off_t(at), off_t(n), SYNC_FILE_RANGE_WRITE);
        at += n;
        if (const qint64 behind = at - kAheadOfTheDisk; behind > onTheDisk) {
            // A file system that cannot wait for a range leaves all of it to the flush.
            ::sync_file_range(to, off_t(onTheDisk), off_t(behind - onTheDisk),
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                  SYNC_FILE_RANGE_WAIT_AFTER);
            onTheDisk = behind;
        }
        if (back)
            back->written(at);
        if (progress && !progress(at))
            failure = {ECANCELED, false};
    }
    if (copied && !failure)
        copied();
    if (flush && !failure && !syncFile(to))
        failure = {errno, false};
    if (back) {
        if (failure)
            back->stop();
        const int e = back->finish();
        if (!failure && e)
            failure = {e, false};
        if (!failure)
            back->giveSums(*sums);
    }
    return failure;
}

// The copy on a thread of its own, its reports answered on this one in their order: a disk that
// holds a block or the flush (another file's blocks freed, a journal's commit) holds that thread
// alone, and this one runs `waiting` every 100 ms meanwhile. A stop said while it waits is heard
// at the next report, or, once the bytes are all written, ends the copy as cancelled.
ByteCopyFailure copyAside(int from, int to, qint64 size, WrittenSums *sums,
                          const std::function<bool(qint64 done)> &progress, ByteCopy way, bool flush,
                          const std::function<void()> &copied, const std::function<bool()> &waiting)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool reportDue = false, answered = false, answer = true, finished = false;
    qint64 reported = 0;
    ByteCopyFailure result;
    std::exception_ptr failedThere;
    std::thread worker([&] {
        const auto report = [&](qint64 done) {
            std::unique_lock lock(mutex);
            reported = done;
            reportDue = true;
            answered = false;
            changed.notify_all();
            changed.wait(lock, [&] { return answered; });
            return answer;
        };
        try {
            result =
                copyInPlace(from, to, size, sums, progress ? std::function<bool(qint64)>(report) : nullptr,
                            way, flush, copied);
        } catch (...) {
            failedThere = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    });
    bool stopped = false;
    std::exception_ptr failedHere;
    // Whatever this thread hears (an answer, a stop, an exception), the copy's thread is answered,
    // ends and is joined before it goes.
    const auto ask = [&](const std::function<bool()> &question) {
        if (stopped)
            return false;
        try {
            stopped = !question();
        } catch (...) {
            failedHere = std::current_exception();
            stopped = true;
        }
        return !stopped;
    };
    std::unique_lock lock(mutex);
    while (!finished) {
        if (reportDue) {
            reportDue = false;
            const qint64 done = reported;
            lock.unlock();
            const bool goOn = ask([&] { return progress(done); });
            lock.lock();
            answer = goOn;
            answered = true;
            changed.notify_all();
            continue;
        }
        if (changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished || reportDue; }))
            continue;
        lock.unlock();
        ask(waiting);
        lock.lock();
    }
    lock.unlock();
    worker.join();
    // A copy that did not end as done gives no sums, as one stopped at a report gives none.
    if (sums && (stopped || failedThere))
        sums->mac.clear();
    if (failedHere)
        std::rethrow_exception(failedHere);
    if (failedThere)
        std::rethrow_exception(failedThere);
    if (stopped && !result)
        result = {ECANCELED, false};
    return result;
}

} // namespace

ByteCopyFailure copyFileBytes(int from, int to, qint64 size, WrittenSums *sums,
                              const std::function<bool(qint64 done)> &progress, ByteCopy way, bool flush,
                              const std::function<void()> &copied, const std::function<bool()> &waiting)
{
    if (waiting)
        return copyAside(from, to, size, sums, progress, way, flush, copied, waiting);
    return copyInPlace(from, to, size, sums, progress, way, flush, copied);
}

QString temporaryNameBeside(const QString &file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
           QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
}

void sweepTemporaryFiles(const QString &folder)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    dir.setNameFilters({QStringLiteral(".*.part"), QStringLiteral(".*.part-*")});
    static const QRegularExpression ours(
        QStringLiteral(R"(^\..+\.[0-9a-f]{12}\.part(-journal|-wal|-shm)?$)"));
    // A killed copy of gigabytes leaves a part as large.
    for (const QString &name : dir.entryList())
        if (ours.match(name).hasMatch())
            removeFreeingAside(dir.filePath(name));
}

bool samePath(const QString &a, const QString &b)
{
    const auto form = [](const QString &p) {
        const QFileInfo info(p);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return form(a) == form(b);
}

CopyResult copyIntoFolder(const QString &source, const QString &folder, const CopyDialogs &dialogs)
{
    const QFileInfo sourceInfo(source);
    QFileInfoList files;
    if (sourceInfo.fileName().contains(u'*') || sourceInfo.fileName().contains(u'?')) {
        files = matchingFiles(sourceInfo.path(), sourceInfo.fileName());
    } else {
        if (!sourceInfo.isFile()) {
            dialogs.error(QStringLiteral("找不到文件“%1”。").arg(shown(source)));
            return CopyResult::Failed;
        }
        files = {sourceInfo};
    }
    if (files.isEmpty())
        return CopyResult::Completed;
    const QDir target(folder);
    if (!target.exists()) {
        if (!dialogs.ask(QStringLiteral("文件夹“%1”不存在，是否创建？").arg(shown(folder))))
            return CopyResult::Cancelled;
        if (!makePrivateFolder(folder)) {
            const int e = errno;
            dialogs.error(
                QStringLiteral("无法创建文件夹“%1”：%2").arg(shown(folder), fileErrorText(e, folder)));
            return CopyResult::Failed;
        }
    }
    qint64 total = 0;
    for (const QFileInfo &f : std::as_const(files))
        total += f.size();
    qint64 done = 0;
    if (!dialogs.progress(0, total))
        return CopyResult::Cancelled;
    for (const QFileInfo &f : std::as_const(files)) {
        const QString to = target.filePath(f.fileName());
        if (samePath(f.filePath(), to)) {
            dialogs.error(QStringLiteral("不能把文件“%1”复制到它自己。").arg(shown(to)));
            return CopyResult::Failed;
        }
        if (linkInTheWay(to, dialogs))
            return CopyResult::Failed;
        if (QFileInfo::exists(to) &&
            !dialogs.ask(QStringLiteral("文件“%1”已经存在，是否替换？").arg(shown(to)))) {
            done += f.size();
            continue;
        }
        bool cancelled = false;
        if (!copyOne(f, to, done, total, dialogs, &cancelled, nullptr))
            return cancelled ? CopyResult::Cancelled : CopyResult::Failed;
    }
    return CopyResult::Completed;
}

CopyResult copyFileTo(const QString &source, const QString &target, const CopyDialogs &dialogs,
                      WrittenSums *sums, const QString &shownAs)
{
    const QFileInfo from(source);
    if (!from.isFile()) {
        dialogs.error(QStringLiteral("找不到文件“%1”。").arg(shown(source)));
        return CopyResult::Failed;
    }
    if (samePath(source, target)) {
        dialogs.error(QStringLiteral("不能把文件“%1”复制到它自己。").arg(shown(target)));
        return CopyResult::Failed;
    }
    if (linkInTheWay(target, dialogs))
        return CopyResult::Failed;
    if (QFileInfo::exists(target) &&
        !dialogs.ask(QStringLiteral("文件“%1”已经存在，是否替换？").arg(shown(target))))
        return CopyResult::Cancelled;
    qint64 done = 0;
    if (!dialogs.progress(0, from.size()))
        return CopyResult::Cancelled;
    bool cancelled = false;
    if (!copyOne(from, target, done, from.size(), dialogs, &cancelled, sums, shownAs))
        return cancelled ? CopyResult::Cancelled : CopyResult::Failed;
    return CopyResult::Completed;
}

void runBeside(const std::function<void(const std::atomic<bool> &stop)> &work,
               const std::function<bool()> &waiting)
{
    std::atomic<bool> stop = false;
    if (!waiting) {
        work(stop);
        return;
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    std::exception_ptr failedThere;
    std::exception_ptr failedHere;
    std::optional<std::thread> worker;
    try {
        worker.emplace([&] {
            try {
                work(stop);
            } catch (...) {
                failedThere = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            finished = true;
            changed.notify_all();
        });
    } catch (const std::system_error &) {
        work(stop);
        return;
    }
    std::unique_lock lock(mutex);
    // A stop is heard at once, as a copy's is: the work ends the step it is in, unasked.
    while (!changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished; })) {
        if (stop)
            continue;
        lock.unlock();
        try {
            if (!waiting())
                stop = true;
        } catch (...) {
            failedHere = std::current_exception();
            stop = true;
        }
        lock.lock();
    }
    lock.unlock();
    worker->join();
    if (failedHere)
        std::rethrow_exception(failedHere);
    if (failedThere)
        std::rethrow_exception(failedThere);
}

CopyResult placeFile(const QString &file, const QString &target, const CopyDialogs &dialogs)
{
    // A file that does not take the name goes, as large as the one it was to replace.
    if (linkInTheWay(target, dialogs)) {
        removeFreeingAside(file);
        return CopyResult::Failed;
    }
    if (QFileInfo::exists(target) &&
        !dialogs.ask(QStringLiteral("文件“%1”已经存在，是否替换？").arg(shown(target)))) {
        removeFreeingAside(file);
        return CopyResult::Cancelled;
    }
    // After the Yes the rename and the folder's flush wait on a disk that may be busy (another
    // program's writes, the blocks of a file freed beside): beside the window, which takes its
    // clicks meanwhile. The file it replaces is held here, so the rename frees nothing, and is
    // let go on a thread of its own once the name is the new file's.
    const FreedAside replaced(target);
    int failed = 0;
    runBeside(
        [&](const std::atomic<bool> &) {
            if (!renameAndSync(file, target))
                failed = errno ? errno : EIO;
        },
        dialogs.waiting);
    if (failed) {
        dialogs.error(
            QStringLiteral("无法写入文件“%1”：%2").arg(shown(target), fileErrorText(failed, target)));
        removeFreeingAside(file);
        return CopyResult::Failed;
    }
    return CopyResult::Completed;
}

QStringList deleteMatchingFiles(const QString &folder, const QString &pattern,
                                const std::function<bool()> &waiting, bool *stopped)
{
    if (stopped)
        *stopped = false;
    // The folder is opened, not followed: a link of its name leads out of the folder it stands
    // in, and nothing it leads to is deleted. Each name goes only while it is a regular file of
    // this very folder.
    const QString cleaned = QDir::cleanPath(folder);
    const int dir =
        ::open(QFile::encodeName(cleaned).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return errno == ENOENT ? QStringList() : QStringList{QFileInfo(cleaned).fileName()};
    const QFileInfoList files = matchingFiles(folder, pattern);
    QStringList kept;
    bool heardStop = false;
    const auto deleteThem = [&](const std::atomic<bool> &stop) {
        for (const QFileInfo &f : files) {
            if (stop) {
                heardStop = true;
                break;
            }
            const QByteArray name = QFile::encodeName(f.fileName());
            struct stat st = {};
            if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
                ::unlinkat(dir, name.constData(), 0) != 0)
                kept << f.fileName();
        }
    };
    const auto closeFolder = qScopeGuard([dir] { ::close(dir); });
    runBeside(deleteThem, waiting);
    if (stopped)
        *stopped = heardStop;
    return kept;
}

} // namespace jxc
