/*
 * Copies a program file chosen by the user into the program folder. The constructor hands the base
 * window its texts and the expected file name; the click passes copyProgramIn to runLongAction,
 * which supplies the dialogs the copy works with. The window unloads only after a completed copy.
 */
#include "maintenance/chengxuhuifu.h"

#include "platform/controls.h"
#include "platform/settings.h"

#include <QPushButton>

namespace jxc {

namespace {

const QString &programFile()
{
    static const QString name = QStringLiteral("禾欣盈发货单.exe");
    return name;
}

} // namespace

chengxuhuifu::chengxuhuifu()
    : FileChoiceWindow({"chengxuhuifu", QStringLiteral("jxcdesk"),
                        QStringLiteral("请在备份文件夹中找到“jxcdesk.exe”文件："),
                        QStringLiteral("把下面的文件恢复到系统中："), programFile(),
                        QStringLiteral("文件不对，请选择 禾欣盈发货单.exe 文件。")})
{
    connect(Command2, &QPushButton::clicked, this, &chengxuhuifu::Command2_Click);
}

void chengxuhuifu::Command2_Click()
{
    runLongAction([this](const CopyDialogs &dialogs) { copyProgramIn(dialogs); });
}

void chengxuhuifu::copyProgramIn(const CopyDialogs &dialogs)
{
    const QString source = Label1->text();
    const QString target = programPath(programFile());
    if (source.isEmpty()) {
        notice(QStringLiteral("  请选择文件 “禾欣盈发货单.exe”   "));
        return;
    }
    // The chosen file may be the very one the copy would write to, so the two paths are compared
    // before any copying starts.
    if (samePath(source, target)) {
        notice(QStringLiteral("请选择原备份的文件 “禾欣盈发货单.exe” "));
        return;
    }
    // Copied only: nothing here runs the file.
    if (copyFileTo(source, target, dialogs) != CopyResult::Completed)
        return;
    // Any other result has returned above, without a message from here and with the window still
    // open.
    notice(QStringLiteral("  程序导入成功！  "));
    Unload();
}

} // namespace jxc
