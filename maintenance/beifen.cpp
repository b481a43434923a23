#include "maintenance/beifen.h"

#include "common/productlookup.h"
#include "maintenance/backuprestore.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include <cerrno>

namespace jxc {

namespace {

// A backup that stops on the way says what it holds: a folder with an old or no database, or
// the new database without all of the pictures.
const QString &databaseCancelled()
{
    static const QString text = QStringLiteral("备份已经取消：数据库没有备份。");
    return text;
}

QString picturesMissing(CopyResult how)
{
    return how == CopyResult::Cancelled ? QStringLiteral("备份已经取消：数据库已经备份，图片没有全部复制。")
                                        : QStringLiteral("备份没有完成：数据库已经备份，图片没有全部复制。");
}

} // namespace

beifen::beifen()
    : FileChoiceWindow({"beifen", QStringLiteral("数据备份"), QStringLiteral("请选择备份文件的文件夹:"),
                        QStringLiteral("把数据备份到下面的文件夹中：（请记住此文件夹，数据恢复时要用到它）"),
                        QString(), QString()})
{
    connect(Command1, &QPushButton::clicked, this, &beifen::Command1_Click);
}

void beifen::Command1_Click()
{
    runLongAction([this](const CopyDialogs &dialogs) { backUp(dialogs); });
}

void beifen::backUp(const CopyDialogs &dialogs)
{
    const QString folder = Label1->text();
    if (folder.isEmpty()) {
        notice(QStringLiteral("  请选择要备份文件的保存地址!   "));
        return;
    }
    const QString live = liveDatabase();
    if (live.isEmpty())
        return;
    // Another spelling of a folder, or a link to it, is that folder; the source files are the
    // program folder's pictures and the database in its own folder.
    if (samePath(folder, programFolder()) || samePath(folder, QFileInfo(live).absolutePath())) {
        notice(QStringLiteral("备份的文件不要和源文件保存在同一地址，请另选一地址 "));
        return;
    }
    // Nothing of the chosen folder is touched before it is known that the backup stays in it.
    if (const QString refusal = backupTargetRefusal(folder, live); !refusal.isEmpty()) {
        notice(refusal);
        return;
    }
    if (!QDir(folder).exists()) {
        if (!dialogs.ask(
                QStringLiteral("文件夹“%1”不存在，是否创建？").arg(QDir::toNativeSeparators(folder)))) {
            notice(databaseCancelled());
            return;
        }
        if (!makePrivateFolder(folder)) {
            dialogs.error(QStringLiteral("无法创建文件夹“%1”：%2")
                              .arg(QDir::toNativeSeparators(folder), fileErrorText(errno, folder)));
            return;
        }
    }
    // What a killed backup left behind goes first.
    sweepTemporaryFiles(folder);
    sweepTemporaryFiles(QDir(folder).filePath(QStringLiteral("img1")));
    // The live file may be written while it is read: the backup is a snapshot, never a copy.
    const QString target = QDir(folder).filePath(QStringLiteral("shd.mdb"));
    const QString snapshot = temporaryNameBeside(target);
    BackupRecord sum;
    try {
        sum = snapshotDatabase(live, snapshot, dialogs);
    } catch (const SnapshotCancelled &) {
        notice(databaseCancelled());
        return;
    } catch (const DataError &e) {
        dialogs.error(e.text());
        return;
    }
    // A failed copy has said why already.
    if (const CopyResult placed = placeFile(snapshot, target, dialogs); placed != CopyResult::Completed) {
        if (placed == CopyResult::Cancelled)
            notice(databaseCancelled());
        return;
    }
    // Its keyed record beside it: a restore of this very file needs no integrity check.
    try {
        writeBackupRecord(target, sum, dialogs.waiting);
    } catch (const DataError &e) {
        dialogs.error(e.text());
        return;
    }
    // The backup's pictures are exactly the current ones. Thousands of the last backup's take a
    // while to delete: past 100 ms the dialog says so, and takes 取消.
    const QString pictures = QDir(folder).filePath(QStringLiteral("img1"));
    bool said = false;
    bool stopped = false;
    const QStringList kept = deleteMatchingFiles(
        pictures, QStringLiteral("*.*"),
        [&dialogs, &said] {
            said = true;
            return dialogs.working(QStringLiteral("正在删除旧的图片……"));
        },
        &stopped);
    // The work said ends before the pictures' copy, which may have none to report.
    if ((said && !dialogs.progress(1, 1)) || stopped) {
        notice(picturesMissing(CopyResult::Cancelled));
        return;
    }
    if (!kept.isEmpty()) {
        dialogs.error(QStringLiteral("无法删除旧的图片：") + kept.join(QStringLiteral("、")));
        notice(picturesMissing(CopyResult::Failed));
        return;
    }
    if (const CopyResult copied = copyIntoFolder(programPath(QStringLiteral("img/*.jpg")), pictures, dialogs);
        copied != CopyResult::Completed) {
        notice(picturesMissing(copied));
        return;
    }
    notice(QStringLiteral("    数据备份成功！  "));
    Unload();
}

} // namespace jxc
