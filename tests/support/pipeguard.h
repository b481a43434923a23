#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

namespace jxc::test {

/// Named pipes (mkfifo) that stand where the program reads a file, and the guard that keeps a
/// read of one from holding the test for ever: past `seconds`, until it goes, it opens each pipe
/// as the other side of whatever waits on it and closes it again, so an open that waits goes on
/// and its read ends at once. A read that the program's own writing descriptor of the pipe keeps
/// from its end (a pipe opened for reading and writing, as a lock opens its file) is given one
/// pipeful of bytes instead. `unblocked()` says whether it had to: the program waited on a pipe.
class PipeGuard
{
public:
    explicit PipeGuard(int seconds = 5);
    ~PipeGuard();
    PipeGuard(const PipeGuard &) = delete;
    PipeGuard &operator=(const PipeGuard &) = delete;

    /// Makes a named pipe at `path` (its folder made when missing) that the guard watches; false
    /// when it cannot be made.
    bool make(const QString &path);
    bool unblocked() const { return m_unblocked; }

private:
    void run(int seconds);

    QStringList m_pipes;
    // The guard's thread reads the names made before the count that lets it.
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_unblocked = false;
    std::atomic<int> m_count = 0;
    QByteArray m_paths[8];
    bool m_fed[8] = {};   // the guard's thread's alone
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace jxc::test
