#pragma once

#include <QString>

#include <functional>

namespace jxc {

/// One whole print job: starts it on a clean printer, lets pages lay it out and ends it. Returns
/// why it was not sent (the reason of a PrintFailure that pages threw, or the printer's own),
/// empty when it was sent or nothing was printed; a job that was not sent sends nothing.
[[nodiscard]] QString printJob(const std::function<void()> &pages);

} // namespace jxc
