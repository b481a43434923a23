#pragma once

#include "platform/filecopy.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace jxc::test {

/// While it lives, every copy's dialogs are this recording form: questions are recorded and
/// answered from `answers` (then Yes), errors recorded, and the copy cancelled at its progress
/// report number `cancelAtProgress` (counted from 1 over the whole life; 0 never); the work that
/// follows a copy is recorded, and cancelled while `cancelWork` is set or once it said
/// `cancelWorkAt`.
class RecordingCopyDialogs
{
public:
    RecordingCopyDialogs();
    ~RecordingCopyDialogs();
    RecordingCopyDialogs(const RecordingCopyDialogs &) = delete;
    RecordingCopyDialogs &operator=(const RecordingCopyDialogs &) = delete;

    QStringList questions;
    QList<bool> answers;
    QStringList errors;
    QStringList working; ///< what each report of work after a copy said
    QStringList events;  ///< questions and work in their order: "ask: …", "work: …"
    /// Called with each question once it is recorded, before it is answered (when set).
    std::function<void(const QString &question)> asked;
    /// Called at each report, while the action runs (when set): with "" for the progress of a
    /// copy, with its words for a report of work.
    std::function<void(const QString &work)> reported;
    /// Called each time the action asks while work goes on beside it with nothing to report (when
    /// set): the window runs its events then.
    std::function<void()> waited;
    int progressReports = 0;
    int cancelAtProgress = 0;
    bool cancelWork = false;
    QString cancelWorkAt;
};

} // namespace jxc::test
