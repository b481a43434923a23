#include "platform/copydialogs.h"

#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <memory>

namespace jxc {

namespace {

std::function<CopyDialogs(QWidget *)> &factory()
{
    static std::function<CopyDialogs(QWidget *)> f;
    return f;
}

} // namespace

void setCopyDialogsFactory(std::function<CopyDialogs(QWidget *owner)> f)
{
    factory() = std::move(f);
}

CopyDialogs copyDialogsFor(QWidget *owner)
{
    if (factory())
        return factory()(owner);
    auto progress = std::make_shared<QProgressDialog>(QStringLiteral("正在复制文件……"),
                                                      QStringLiteral("取消"), 0, 1000, owner);
    progress->setWindowTitle(QStringLiteral("复制文件"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(400);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    CopyDialogs d;
    d.ask = [](const QString &question) {
        return MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("确认")) == vbYes;
    };
    auto working = std::make_shared<QElapsedTimer>();
    d.progress = [progress, working](qint64 done, qint64 total) {
        working->invalidate();
        if (progress->maximum() == 0) {
            progress->setLabelText(QStringLiteral("正在复制文件……"));
            progress->setRange(0, 1000);
        }
        progress->setValue(total > 0 ? int(done * 1000 / total) : 1000);
        QCoreApplication::processEvents();
        const bool cancelled = progress->wasCanceled();
        // A finished copy takes its dialog away, also the show it has pending: the window's
        // notice that follows must not sit under it (nor a refusal lose its key to it).
        if (total <= 0 || done >= total) {
            progress->reset();
            progress->hide();
        }
        return !cancelled;
    };
    d.working = [progress, working](const QString &what) {
        if (!working->isValid()) {
            working->start();
            progress->setLabelText(what);
            progress->setRange(0, 0);
        }
        if (!progress->isVisible() && working->elapsed() >= progress->minimumDuration())
            progress->show();
        QCoreApplication::processEvents();
        return !progress->wasCanceled();
    };
    d.error = [progress](const QString &message) {
        progress->hide();
        MsgBox(message, vbCritical, QStringLiteral("复制文件出错"));
    };
    return d;
}

} // namespace jxc
