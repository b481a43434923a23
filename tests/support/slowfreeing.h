#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

#include <sys/types.h>

namespace jxc::test {

/// A model of a disk that takes its time to free a large file's blocks, as one that discards what
/// it frees does: while it lives, every call of this process that lets the last of a regular file
/// of `folder` of at least `atLeast` bytes go (the rename over its last name, the removal of its
/// last name while no descriptor holds it, the close of its last descriptor once its names are
/// gone) is recorded, with whether it came on the thread that made the model (the window's). One
/// on another thread is held for `takes`, or until release() (or the model goes), as long as a
/// disk would take: what the window does meanwhile is what a person sees. One on the window's
/// thread is recorded and not held.
class SlowFreeing
{
public:
    explicit SlowFreeing(const QString &folder, qint64 atLeast = 1 << 20,
                         std::chrono::milliseconds takes = std::chrono::seconds(10));
    ~SlowFreeing();
    SlowFreeing(const SlowFreeing &) = delete;
    SlowFreeing &operator=(const SlowFreeing &) = delete;

    struct Freed
    {
        QString name;            // the file's name in the folder
        bool onTheWindowsThread; // it held the thread that made the model
        bool byItsDescriptor;    // the close of its last descriptor (not a rename over it, nor its removal)
        pid_t thread;            // the thread that let it go (its id in the system, never reused soon)
    };
    /// Every file freed so far, in its order (a freeing still held included).
    QList<Freed> freed() const;
    /// The names of those freed on the window's thread.
    QStringList freedOnTheWindowsThread() const;
    /// How many freeings are held now.
    int held() const;
    /// Lets every held freeing, and every later one, go on.
    void release();
};

} // namespace jxc::test
