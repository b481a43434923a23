#pragma once

#include "maintenance/filechoicewindow.h"

namespace jxc {

/// The restore window "数据恢复": a backed-up database over the live one, and its pictures.
class huifu : public FileChoiceWindow
{
    Q_OBJECT

public:
    huifu();

    void Command2_Click();

private:
    /// The restore, as a long action of the window.
    void restore(const CopyDialogs &dialogs);
};

} // namespace jxc
