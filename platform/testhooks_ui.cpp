#include "platform/testhooks.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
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
    // Menu bar items by their action's name.
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        for (QAction *a : bar->actions()) {
            const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
            const QRect r = bar->actionGeometry(a);
            if (name.isEmpty() || r.isEmpty())
                continue;
            const QPoint topLeft = bar->mapToGlobal(r.topLeft());
            out.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                          .arg(name)
                          .arg(topLeft.x())
                          .arg(topLeft.y())
                          .arg(r.width())
                          .arg(r.height())
                          .toUtf8());
        }
    }
}

} // namespace jxc::testhooks
