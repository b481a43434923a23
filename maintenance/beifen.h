#pragma once

#include "maintenance/filechoicewindow.h"

namespace jxc {

/// The backup window "数据备份": the database and the pictures into a chosen folder.
class beifen : public FileChoiceWindow
{
    Q_OBJECT

public:
    beifen();

    void Command1_Click();

private:
    /// The backup, as a long action of the window.
    void backUp(const CopyDialogs &dialogs);
};

} // namespace jxc
