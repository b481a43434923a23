#include "platform/testhooks.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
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
    out.write(QStringLiteral("@window %1\n").arg(window->windowTitle()).toUtf8());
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

namespace {

class ActiveWindowWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow()) {
                // After the window's own layout and its first show have settled.
                QTimer::singleShot(300, w, [window = QPointer<QWidget>(w)] {
                    if (window && window->isVisible() && window->isActiveWindow())
                        writeGeometry(window);
                });
            }
        }
        return false;
    }
};

} // namespace

void watchActiveWindows()
{
    if (qEnvironmentVariable("JXC_TEST_GEOMETRY").isEmpty() || !qApp)
        return;
    qApp->installEventFilter(new ActiveWindowWatch(qApp));
}

} // namespace jxc::testhooks
