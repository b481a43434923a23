/*
 * Installs a factory whose dialogs answer from this object's fields and write what they are told
 * into its lists. The lambdas hold `this`, so the destructor takes the factory out again.
 */
#include "tests/support/recordingcopy.h"

#include "platform/copydialogs.h"

namespace jxc::test {

RecordingCopyDialogs::RecordingCopyDialogs()
{
    setCopyDialogsFactory([this](QWidget *) {
        CopyDialogs d;
        d.ask = [this](const QString &question) {
            questions << question;
            events << QStringLiteral("ask: ") + question;
            if (asked)
                asked(question);
            return answers.isEmpty() ? true : answers.takeFirst();
        };
        d.progress = [this](qint64, qint64) {
            if (reported)
                reported(QString());
            // Counted before it is compared: with `cancelAtProgress` 3 the third report returns
            // false and the fourth true again.
            return ++progressReports != cancelAtProgress;
        };
        d.working = [this](const QString &what) {
            if (reported)
                reported(what);
            working << what;
            events << QStringLiteral("work: ") + what;
            // Once `cancelWorkAt` was met the flag stays set, so later reports of work are refused
            // too.
            cancelWork = cancelWork || (!cancelWorkAt.isEmpty() && what == cancelWorkAt);
            return !cancelWork;
        };
        d.error = [this](const QString &message) { errors << message; };
        // Waits are the machine's, not the copy's: they are neither counted nor cancelled.
        d.waiting = [this] {
            if (waited)
                waited();
            return true;
        };
        return d;
    });
}

RecordingCopyDialogs::~RecordingCopyDialogs()
{
    setCopyDialogsFactory(nullptr);
}

} // namespace jxc::test
