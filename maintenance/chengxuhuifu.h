#pragma once

#include "maintenance/filechoicewindow.h"

namespace jxc {

/// The program-restore window: a saved program file copied into the program folder. No window
/// opens it.
class chengxuhuifu : public FileChoiceWindow
{
    Q_OBJECT

public:
    chengxuhuifu();

    void Command2_Click();

private:
    /// The copy, as a long action of the window.
    void copyProgramIn(const CopyDialogs &dialogs);
};

} // namespace jxc
