/*
 * Installs a beep hook that calls QApplication::beep when it runs.
 */
#include "platform/widgetbeep.h"

#include "platform/beep.h"

#include <QApplication>

namespace jxc {

void installWidgetBeep()
{
    setBeepHook([] { QApplication::beep(); });
}

} // namespace jxc
