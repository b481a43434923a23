#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <thread>

namespace jxc::test {

/// A model of what a power cut keeps: while it lives, every flush this process makes (fsync,
/// fdatasync: the program's own and SQLite's) is recorded with the path of what it flushed and
/// which of the watched paths existed at that moment. A folder's entries reach the disk only
/// with a flush of that folder, so a file that a flush of its folder saw gone is gone after a
/// power cut too, and one that no flush saw is not there.
class FlushRecorder
{
public:
    explicit FlushRecorder(const QStringList &watched = {});
    ~FlushRecorder();
    FlushRecorder(const FlushRecorder &) = delete;
    FlushRecorder &operator=(const FlushRecorder &) = delete;

    struct Flush
    {
        QString path;                    // what was flushed (canonical)
        QStringList present;             // the watched paths that existed then
        bool onTheWindowsThread = false; // it came on the thread that made the recorder
    };
    QList<Flush> flushes;
    QStringList watched;
    /// Called with each flush once it is recorded, on the thread that flushes, before the flush
    /// goes to the disk (when set): a disk that takes its time with it.
    std::function<void(const Flush &)> flushing;

    /// The flushes of one file or folder, in their order.
    QList<Flush> of(const QString &path) const;

    /// From now on every flush of this file or folder fails with `errnum`, as a disk that fails
    /// it (EIO) or a file system that cannot flush a folder (EINVAL) does; it is still recorded.
    void failFlushesOf(const QString &path, int errnum);
    QHash<QString, int> failing; // canonical path → errno

    std::thread::id window = std::this_thread::get_id(); // the thread that made it
};

} // namespace jxc::test
