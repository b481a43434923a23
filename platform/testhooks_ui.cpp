#include "platform/testhooks.h"

#include <QFile>
#include <QWidget>

namespace jxc::testhooks {

void writeGeometry(QWidget *window)
{
    const QString path = qEnvironmentVariable("JXC_TEST_GEOMETRY");
    if (path.isEmpty() || !window)
        return;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || !w->isVisible())
            continue;
        const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
        out.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                      .arg(w->objectName())
                      .arg(topLeft.x())
                      .arg(topLeft.y())
                      .arg(w->width())
                      .arg(w->height())
                      .toUtf8());
    }
}

} // namespace jxc::testhooks
