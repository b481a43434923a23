#pragma once

#include "platform/forms.h"

#include <memory>

namespace jxc {

class DataSourceHold;
class SingleCopyLock;

/// What a start that passed its checks holds while the program runs: the lock on its database
/// file, and the data source "shd" held to that file, so the run works on no other.
struct RunningCopy
{
    std::unique_ptr<SingleCopyLock> lock;
    std::unique_ptr<DataSourceHold> source;
    ~RunningCopy();
};

/// The checks before the first window: no file the start reads that is no regular file, a
/// settings file that can be read, one copy per database file, a program folder that can be
/// written, a database file that is this system's. Each refusal is said in a message box and gives
/// null; otherwise the lock and the hold, kept while the program runs. From then on a database
/// file that SQLite reports damaged is said once and ends the program.
std::unique_ptr<RunningCopy> passStartChecks();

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
