#pragma once

#include "platform/filecopy.h"

#include <functional>

class QWidget;

namespace jxc {

/// How long a copy runs before its progress shows: one that ends sooner shows none.
inline constexpr qint64 kShowAfterMs = 400;

/// The dialogs of a copy that a window starts, each over the window `owner`: its questions
/// Yes/No and its errors with the critical icon as message boxes, and one progress dialog with a
/// cancel button for every copy of the result, window-modal to `owner`. The progress shows once
/// a copy has run kShowAfterMs, never while a question or an error stands, so these take a key
/// and a click at any moment. Keep the result for the whole action: the copies made with it
/// (and with copies of it) share its one progress dialog.
CopyDialogs copyDialogsFor(QWidget *owner);

/// The dialogs the program itself shows over `owner`, whatever a test gave: for a test that
/// watches the real ones as the copies use them.
CopyDialogs shownCopyDialogsFor(QWidget *owner);

/// Tests give the dialogs of every later copy; nullptr restores the real ones.
void setCopyDialogsFactory(std::function<CopyDialogs(QWidget *owner)> factory);

} // namespace jxc
