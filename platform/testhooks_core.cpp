/*
 * Lets a test stop the program, fail a step or run an action of its own at a named step; the first
 * two compare the name with an environment variable read on each call, the third looks it up in a
 * shared map.
 */
#include "platform/testhooks.h"

#include <QFile>
#include <QThread>

#include <map>
#include <string>

namespace jxc::testhooks {

void pausePoint(const char *name)
{
    if (qEnvironmentVariable("JXC_TEST_PAUSE") != QLatin1String(name))
        return;
    QFile marker(qEnvironmentVariable("JXC_TEST_PAUSE_FILE"));
    if (marker.open(QIODevice::WriteOnly))
        marker.write(name);
    // Closed before the endless sleep, so the name is flushed to the file while the program hangs.
    marker.close();
    for (;;)
        QThread::sleep(1);
}

bool failPoint(const char *name)
{
    return qEnvironmentVariable("JXC_TEST_FAIL") == QLatin1String(name);
}

namespace {

std::map<std::string, std::function<void()>> &watchPoints()
{
    static std::map<std::string, std::function<void()>> points;
    return points;
}

} // namespace

void watchPoint(const char *name)
{
    if (watchPoints().empty())
        return;
    const auto found = watchPoints().find(name);
    if (found != watchPoints().end() && found->second)
        found->second();
}

void setWatchPoint(const char *name, std::function<void()> action)
{
    if (action)
        watchPoints()[name] = std::move(action);
    else
        watchPoints().erase(name);
}

} // namespace jxc::testhooks
