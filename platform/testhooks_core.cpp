#include "platform/testhooks.h"

#include <QFile>
#include <QThread>

namespace jxc::testhooks {

void pausePoint(const char *name)
{
    if (qEnvironmentVariable("JXC_TEST_PAUSE") != QLatin1String(name))
        return;
    QFile marker(qEnvironmentVariable("JXC_TEST_PAUSE_FILE"));
    if (marker.open(QIODevice::WriteOnly))
        marker.write(name);
    marker.close();
    for (;;)
        QThread::sleep(1);
}

bool failPoint(const char *name)
{
    return qEnvironmentVariable("JXC_TEST_FAIL") == QLatin1String(name);
}

} // namespace jxc::testhooks
