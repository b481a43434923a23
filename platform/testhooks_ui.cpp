#include "platform/testhooks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSaveFile>
#include <QTableView>
#include <QTimer>
#include <QWidget>

namespace jxc::testhooks {

namespace {

QString rectText(QWidget *viewport, const QRect &r)
{
    const QPoint topLeft = viewport->mapToGlobal(r.topLeft());
    return QStringLiteral("%1 %2 %3 %4").arg(topLeft.x()).arg(topLeft.y()).arg(r.width()).arg(r.height());
}

// What the text boxes hold, and the entries of lists and the cells of grids that are on screen,
// so a test can pick one: "@text <box> <text>", "@item <list> x y width height <text>" and
// "@cell <grid> <row> <column head> x y width height <text>", the column head without blanks.
void writeItems(QWidget *window, QSaveFile &out)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        // A password is never written.
        if (!box->objectName().isEmpty() && box->isVisible() && box->echoMode() == QLineEdit::Normal)
            out.write(QStringLiteral("@text %1 %2\n").arg(box->objectName(), box->text()).toUtf8());
    for (QComboBox *box : window->findChildren<QComboBox *>())
        if (!box->objectName().isEmpty() && box->isVisible() && box->isEditable())
            out.write(QStringLiteral("@text %1 %2\n").arg(box->objectName(), box->currentText()).toUtf8());
    for (QListView *list : window->findChildren<QListView *>()) {
        if (list->objectName().isEmpty() || !list->isVisible() || !list->model())
            continue;
        const QRect shown = list->viewport()->rect();
        // From the first entry on screen down to the last: a long list costs no more.
        const QModelIndex first = list->indexAt(QPoint(1, 1));
        const int rows = list->model()->rowCount(list->rootIndex());
        for (int row = first.isValid() ? first.row() : 0; row < rows; ++row) {
            const QModelIndex index = list->model()->index(row, list->modelColumn(), list->rootIndex());
            const QRect r = list->visualRect(index);
            if (r.top() > shown.bottom())
                break;
            if (r.isEmpty() || !shown.intersects(r))
                continue;
            out.write(QStringLiteral("@item %1 %2 %3\n")
                          .arg(list->objectName(), rectText(list->viewport(), r), index.data().toString())
                          .toUtf8());
        }
    }
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (grid->objectName().isEmpty() || !grid->isVisible() || !grid->model())
            continue;
        const QRect shown = grid->viewport()->rect();
        QAbstractItemModel *model = grid->model();
        const int top = grid->rowAt(0);
        const int bottom = grid->rowAt(shown.bottom());
        if (top < 0)
            continue;
        for (int row = top; row <= (bottom < 0 ? model->rowCount() - 1 : bottom); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                if (grid->isColumnHidden(column))
                    continue;
                const QRect r = grid->visualRect(model->index(row, column));
                if (r.isEmpty() || !shown.intersects(r))
                    continue;
                const QString head =
                    model->headerData(column, Qt::Horizontal).toString().remove(u' ').remove(u'\u3000');
                out.write(
                    QStringLiteral("@cell %1 %2 %3 %4 %5\n")
                        .arg(grid->objectName())
                        .arg(row)
                        .arg(head, rectText(grid->viewport(), r), model->index(row, column).data().toString())
                        .toUtf8());
            }
    }
}

} // namespace

void writeGeometry(QWidget *window)
{
    const QString path = qEnvironmentVariable("JXC_TEST_GEOMETRY");
    if (path.isEmpty() || !window)
        return;
    // Renamed into place whole: a reader never sees half a file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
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
    writeItems(window, out);
    out.commit();
}

namespace {

class ActiveWindowWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowActivate) {
            m_activated.removeAll(w);
            m_activated.append(w);
            // After the window's own layout and its first show have settled.
            QTimer::singleShot(300, w, [window = QPointer<QWidget>(w)] {
                if (window && window->isVisible() && window->isActiveWindow())
                    writeGeometry(window);
            });
        } else if (event->type() == QEvent::Hide && !m_activated.isEmpty() && m_activated.last() == w) {
            // Without a window manager (Xvfb) nothing gives the focus back when a box or dialog
            // closes: the window active before it takes it again, as a desktop's would.
            m_activated.removeLast();
            QTimer::singleShot(0, this, [this] {
                m_activated.removeAll(nullptr);
                while (!m_activated.isEmpty() && !m_activated.last()->isVisible())
                    m_activated.removeLast();
                if (!m_activated.isEmpty() && !QApplication::activeWindow())
                    m_activated.last()->activateWindow();
            });
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_activated;
};

} // namespace

void watchActiveWindows()
{
    if (qEnvironmentVariable("JXC_TEST_GEOMETRY").isEmpty() || !qApp)
        return;
    qApp->installEventFilter(new ActiveWindowWatch(qApp));
    // Lists refill and grids gain rows while a window stays active.
    auto *again = new QTimer(qApp);
    QObject::connect(again, &QTimer::timeout, qApp, [] {
        if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
            writeGeometry(active);
    });
    again->start(250);
}

} // namespace jxc::testhooks
