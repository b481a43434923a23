#pragma once

#include "platform/filecopy.h"

#include <functional>

class QWidget;

namespace jxc {

/// The dialogs of a copy that a window starts: its questions Yes/No, a progress dialog with a
/// cancel button, its errors with the critical icon; all owned by the window. The progress shows
/// once a copy has run 400 ms, never while a question or an error stands, so these take a key
/// and a click at any moment. Keep the result for the whole copy (the progress dialog lives as
/// long as it).
CopyDialogs copyDialogsFor(QWidget *owner);

/// Tests give the dialogs of every later copy; nullptr restores the real ones.
void setCopyDialogsFactory(std::function<CopyDialogs(QWidget *owner)> factory);

} // namespace jxc
