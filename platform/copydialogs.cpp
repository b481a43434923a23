#include "platform/copydialogs.h"

#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <climits>
#include <memory>

namespace jxc {

namespace {

std::function<CopyDialogs(QWidget *)> &factory()
{
    static std::function<CopyDialogs(QWidget *)> f;
    return f;
}

// The progress of the copies of one action, and their questions. The dialog is window-modal:
// one that came up over an open question would take the question's keys and clicks until it
// was cancelled. So the dialog never shows itself (Qt's own timers would, from inside the
// question's event loop); it is shown from a report of progress alone, once the work has run
// for a while, and it is hidden while a question or an error stands (the next report shows it
// again).
class CopyProgress
{
public:
    explicit CopyProgress(QWidget *owner) : m_owner(owner) {}
    // The window owns the dialog, as its child; one still there when the copies end goes then.
    ~CopyProgress() { delete m_dialog.data(); }
    CopyProgress(const CopyProgress &) = delete;
    CopyProgress &operator=(const CopyProgress &) = delete;

    bool report(qint64 done, qint64 total)
    {
        const bool finished = total <= 0 || done >= total;
        // The end of some work, reported as all done: the dialog goes as it is, still naming that
        // work, never the copy (which is over).
        if (m_working && finished && m_dialog) {
            QCoreApplication::processEvents();
            const bool cancelled = m_dialog->wasCanceled();
            end();
            return !cancelled;
        }
        QProgressDialog &d = dialog();
        if (m_working) {
            m_working = false;
            m_since.invalidate();
        }
        if (d.maximum() == 0) {
            d.setLabelText(copyingText());
            d.setRange(0, 1000);
        }
        if (!m_since.isValid())
            m_since.start();
        d.setValue(total > 0 ? int(done * 1000 / total) : 1000);
        showWhenDue();
        QCoreApplication::processEvents();
        const bool cancelled = d.wasCanceled();
        // A finished copy takes its dialog away: the window's notice that follows must not
        // sit under it (nor a refusal lose its key to it).
        if (finished)
            end();
        return !cancelled;
    }

    bool work(const QString &what)
    {
        QProgressDialog &d = dialog();
        if (!m_working) {
            m_working = true;
            m_since.start();
            d.setRange(0, 0);
        }
        // Work of several steps says each as it comes.
        if (d.labelText() != what)
            d.setLabelText(what);
        showWhenDue();
        QCoreApplication::processEvents();
        return !d.wasCanceled();
    }

    bool wait()
    {
        // Nothing new to say: the dialog shows once its work has run a while, and takes 取消.
        // One the copy already ended (its last bytes reported) stays gone.
        if (m_dialog && m_since.isValid()) {
            showWhenDue();
            QCoreApplication::processEvents();
            return !m_dialog->wasCanceled();
        }
        QCoreApplication::processEvents();
        return true;
    }

    bool ask(const QString &question)
    {
        standAside();
        return MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("确认"), m_owner) == vbYes;
    }

    void error(const QString &message)
    {
        if (m_dialog)
            end();
        MsgBox(message, vbCritical, QStringLiteral("复制文件出错"), m_owner);
    }

private:
    static QString copyingText() { return QStringLiteral("正在复制文件……"); }

    QProgressDialog &dialog()
    {
        if (!m_dialog) {
            m_dialog = new QProgressDialog(copyingText(), QStringLiteral("取消"), 0, 1000, m_owner.data());
            m_dialog->setWindowTitle(QStringLiteral("复制文件"));
            m_dialog->setWindowModality(Qt::WindowModal);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            // Qt's own show, by its timer or its estimate from setValue, never comes.
            m_dialog->reset();
            m_dialog->setMinimumDuration(INT_MAX);
        }
        return *m_dialog;
    }

    void showWhenDue()
    {
        if (!m_dialog->isVisible() && m_since.elapsed() >= kShowAfterMs)
            m_dialog->show();
    }

    void standAside()
    {
        if (m_dialog && m_dialog->isVisible())
            m_dialog->hide();
    }

    void end()
    {
        m_dialog->reset();
        m_dialog->hide();
        m_since.invalidate();
        m_working = false;
    }

    QPointer<QWidget> m_owner;
    QPointer<QProgressDialog> m_dialog; // made at the first report
    QElapsedTimer m_since;              // since the copy or the work began
    bool m_working = false;
};

} // namespace

void setCopyDialogsFactory(std::function<CopyDialogs(QWidget *owner)> f)
{
    factory() = std::move(f);
}

CopyDialogs copyDialogsFor(QWidget *owner)
{
    if (factory())
        return factory()(owner);
    return shownCopyDialogsFor(owner);
}

CopyDialogs shownCopyDialogsFor(QWidget *owner)
{
    auto progress = std::make_shared<CopyProgress>(owner);
    CopyDialogs d;
    d.ask = [progress](const QString &question) { return progress->ask(question); };
    d.progress = [progress](qint64 done, qint64 total) { return progress->report(done, total); };
    d.working = [progress](const QString &what) { return progress->work(what); };
    d.waiting = [progress] { return progress->wait(); };
    d.error = [progress](const QString &message) { progress->error(message); };
    return d;
}

} // namespace jxc
