#pragma once

#include <QString>
#include <QStringList>

// Starting other programs: by path with an argument list, never through a shell.
namespace jxc {

/// Starts a program without waiting for it. Returns false when it cannot be started.
bool startProgram(const QString &program, const QStringList &arguments = {});

/// Starts the companion program (hxy in the program folder) and keeps hold of it, so that
/// the main window can wait for it. A missing program is not started; the wait says so.
void startCompanion();
/// Waits at most msecs for the companion program started last to end. Gives "" when it ended
/// well (or none was asked for), else why it did not write: missing, not started, still running,
/// or ended with an error (what it wrote to its error output). Each start is told once.
QString waitForCompanion(int msecs);

/// Tests: the programs that startProgram was asked to start, instead of starting them.
void setProgramRecorder(QStringList *started);

} // namespace jxc
