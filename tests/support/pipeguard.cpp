#include "tests/support/pipeguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jxc::test {

PipeGuard::PipeGuard(int seconds) : m_thread([this, seconds] { run(seconds); })
{
    // A writer let go by the guard's read end, closed again, must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
}

PipeGuard::~PipeGuard()
{
    m_stop = true;
    m_thread.join();
    // What still is a pipe goes; what the program put in a pipe's place stays.
    for (const QString &pipe : std::as_const(m_pipes)) {
        struct stat st = {};
        const QByteArray name = QFile::encodeName(pipe);
        if (::lstat(name.constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            ::unlink(name.constData());
    }
}

bool PipeGuard::make(const QString &path)
{
    if (m_count >= int(std::size(m_paths)))
        return false;
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray name = QFile::encodeName(path);
    if (::mkfifo(name.constData(), 0600) != 0)
        return false;
    m_pipes << path;
    // Written before the count that lets the guard's thread read it.
    m_paths[m_count] = name;
    ++m_count;
    return true;
}

void PipeGuard::run(int seconds)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + std::chrono::seconds(seconds);
    while (!m_stop) {
        std::this_thread::sleep_for(milliseconds(50));
        if (steady_clock::now() < deadline)
            continue;
        for (int i = 0; i < m_count; ++i) {
            // An open that waits to read goes on once a writer opens, and its read then ends, or,
            // while another writer holds the pipe, returns the block.
            if (const int fd = ::open(m_paths[i].constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                m_unblocked = true;
                static const char block[65536] = {}; // a pipe's room, more than a buffered read asks
                m_fed[i] = m_fed[i] || ::write(fd, block, sizeof block) > 0;
                ::close(fd);
            }
            // One that waits to write goes on once a reader opens; a writer there leaves the
            // empty pipe saying "try again" rather than its end.
            if (const int fd = ::open(m_paths[i].constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                char byte = 0;
                if (::read(fd, &byte, 1) != 0)
                    m_unblocked = true;
                ::close(fd);
            }
        }
    }
}

} // namespace jxc::test
