/*
 * Keeps one process-wide, replaceable hook that Beep() calls, staying silent while it is empty.
 */
#include "platform/beep.h"

#include <utility>

namespace jxc {

namespace {

BeepHook &hook()
{
    static BeepHook current;
    return current;
}

} // namespace

void Beep()
{
    if (hook())
        hook()();
}

BeepHook setBeepHook(BeepHook newHook)
{
    return std::exchange(hook(), std::move(newHook));
}

} // namespace jxc
