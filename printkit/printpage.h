#pragma once

#include "printkit/pagewindow.h"

#include <functional>

class QLabel;

namespace jxc {

/// The print a print page makes as it loads, once it has read what it prints: print lays out the
/// pages into a job of its own, the job is ended, and status writes the page's own lines once it
/// was sent. Afterwards the page's lines stand on surface; a print that failed (a PrintFailure
/// thrown, or the job not sent) writes none, says "打印失败：" and why, and nothing of it is sent.
/// True when it was sent.
bool printOnPage(QLabel *surface, PageWindow &page, const std::function<void()> &print,
                 const std::function<void(PageWindow &)> &status);

} // namespace jxc
