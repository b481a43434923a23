#include "platform/process.h"

#include "platform/settings.h"

#include <QFileInfo>
#include <QProcess>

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
    if (recorder()) {
        recorder()->append(program);
        return;
    }
    if (!QFileInfo(program).isExecutable())
        return;
    if (QProcess *old = companion()) {
        old->waitForFinished(0);
        delete old;
    }
    companion() = new QProcess;
    companion()->setProgram(program);
    companion()->setWorkingDirectory(programFolder());
    companion()->setStandardInputFile(QProcess::nullDevice());
    companion()->setStandardOutputFile(QProcess::nullDevice());
    companion()->start();
}

bool waitForCompanion(int msecs)
{
    QProcess *p = companion();
    if (!p || p->state() == QProcess::NotRunning)
        return true;
    return p->waitForFinished(msecs);
}

} // namespace jxc
