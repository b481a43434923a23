#pragma once

#include "platform/filecopy.h"

#include <QList>
#include <QStringList>

namespace jxc::test {

/// While it lives, every copy's dialogs are this recording form: questions are recorded and
/// answered from `answers` (then Yes), errors recorded, and the copy cancelled at its progress
/// report number `cancelAtProgress` (counted from 1 over the whole life; 0 never).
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
    int progressReports = 0;
    int cancelAtProgress = 0;
};

} // namespace jxc::test
