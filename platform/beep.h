#pragma once

#include <functional>

namespace jxc {

/// Sounds the system beep (a refused key, for example). Does nothing until a hook is installed:
/// the windows install the desktop's beep at start (installWidgetBeep), tests a counter.
void Beep();

using BeepHook = std::function<void()>;

/// Replaces what Beep() does; an empty hook makes it silent. Returns the hook it replaces.
BeepHook setBeepHook(BeepHook hook);

} // namespace jxc
