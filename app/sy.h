#pragma once

#include "platform/forms.h"

#include <memory>

namespace jxc {

class SingleCopyLock;

/// The checks before the first window: one copy per database file, a program folder that can be
/// written, a database file that is this system's. Each refusal is said in a message box and gives
/// null; otherwise the lock, held while the program runs. From then on a database file that SQLite
/// reports damaged is said once and ends the program.
std::unique_ptr<SingleCopyLock> passStartChecks();

/// The start-up window: never shown, it exists only for its load.
class sy : public Form
{
    Q_OBJECT

public:
    sy();

protected:
    void Form_Load() override;
};

} // namespace jxc
