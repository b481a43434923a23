/*
 * Starts other programs in two ways: detached and let go, or as one companion whose QProcess is
 * kept until its end has been told. startCompanion leaves a process or a reason for its absence in
 * function-local statics, and waitForCompanion turns what it finds into a text, empty for success.
 * A recorder, once set, takes the command lines in place of both kinds of start.
 */
#include "platform/process.h"

#include "platform/settings.h"

#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace jxc {

namespace {

QStringList *&recorder()
{
    static QStringList *r = nullptr;
    return r;
}

QProcess *&companion()
{
    static QProcess *p = nullptr;
    return p;
}

// Why the companion of the last start was not started, until the wait tells it.
QString &notStarted()
{
    static QString reason;
    return reason;
}

} // namespace

void setProgramRecorder(QStringList *started)
{
    recorder() = started;
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    if (recorder()) {
        recorder()->append((QStringList{program} + arguments).join(u' '));
        return true;
    }
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

void startCompanion()
{
    const QString program = programPath(QStringLiteral("hxy"));
    notStarted().clear();
    if (recorder()) {
        recorder()->append(program);
        return;
    }
    // waitForFinished(0) notes an end that has already come, without blocking. Deleting a QProcess
    // that still runs kills its program.
    if (QProcess *old = companion()) {
        old->waitForFinished(0);
        delete old;
        companion() = nullptr;
    }
    if (!QFileInfo(program).isExecutable()) {
        notStarted() = QStringLiteral("程序文件夹中没有可以运行的 hxy（%1）").arg(program);
        return;
    }
    companion() = new QProcess;
    companion()->setProgram(program);
    companion()->setWorkingDirectory(programFolder());
    companion()->setStandardInputFile(QProcess::nullDevice());
    // Standard error stays a pipe: waitForCompanion reads the program's own words from it.
    companion()->setStandardOutputFile(QProcess::nullDevice());
    companion()->start();
}

QString waitForCompanion(int msecs)
{
    if (!notStarted().isEmpty())
        return std::exchange(notStarted(), QString());
    QProcess *p = companion();
    if (!p)
        return {};
    QString reason;
    // The state is asked first because waitForFinished also gives false for a process that has
    // already ended.
    if (p->state() != QProcess::NotRunning && !p->waitForFinished(msecs)) {
        reason = p->error() == QProcess::Timedout
                     ? QStringLiteral("hxy 在 %1 秒内没有结束").arg(msecs / 1000.0)
                     : QStringLiteral("hxy 没有启动：%1").arg(p->errorString());
    } else if (p->error() == QProcess::FailedToStart) {
        reason = QStringLiteral("hxy 没有启动：%1").arg(p->errorString());
    } else if (p->exitStatus() == QProcess::CrashExit) {
        reason = QStringLiteral("hxy 异常结束");
    } else if (p->exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(p->readAllStandardError()).trimmed();
        reason = said.isEmpty() ? QStringLiteral("hxy 以错误代码 %1 结束").arg(p->exitCode()) : said;
    }
    // After a timeout the process stays, so a later call can wait for it again; an ended one is
    // told and deleted.
    if (p->state() == QProcess::NotRunning) {
        delete p;
        companion() = nullptr;
    }
    return reason;
}

} // namespace jxc
