#include "maintenance/huifu.h"

#include "app/dayin1.h"
#include "common/stagedlines.h"
#include "maintenance/backuprestore.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <functional>
#include <optional>

namespace jxc {

namespace {

// A restore that stops on the way says what it left: the database as it was, or the restored
// database without all of the backup's pictures.
const QString &databaseKept()
{
    static const QString text = QStringLiteral("恢复已经取消：数据库没有改动。");
    return text;
}

QString picturesMissing(CopyResult how)
{
    return how == CopyResult::Cancelled ? QStringLiteral("恢复已经取消：数据库已经恢复，图片没有全部复制。")
                                        : QStringLiteral("恢复没有完成：数据库已经恢复，图片没有全部复制。");
}

// The live file was written while the restore ran (a sale booked meanwhile): replacing it would
// lose that, so it stays as it is.
const QString &databaseChangedMeanwhile()
{
    static const QString text = QStringLiteral("恢复没有做：恢复进行的时候，现在用的数据库有了新的改动"
                                               "（例如刚记帐的单据）。\n为了不丢掉这些改动，数据库没有替换，"
                                               "图片也没有复制。需要时请再恢复一次。");
    return text;
}

// Another program (a report tool, a database browser, anything on the data source "shd") holds
// the live file: replaced under it, what it writes next would go nowhere.
QString databaseHeld(const QString &live)
{
    return QStringLiteral(
               "恢复没有做：另一个程序正在使用现在的数据库“%1”（例如通过数据源“shd”打开它的程序）。\n"
               "数据库没有改动，图片也没有复制。请先关闭那个程序，再恢复一次。")
        .arg(QDir::toNativeSeparators(live));
}

// What the restore says when its watch of the live file, or the replace of it, stops it: the
// live file stays as it is; none when `step` went through.
std::optional<QString> liveFileRefusal(const std::function<void()> &step, const QString &live)
{
    try {
        step();
    } catch (const LiveDatabaseChanged &) {
        return databaseChangedMeanwhile();
    } catch (const LiveDatabaseHeld &) {
        return databaseHeld(live);
    } catch (const LiveDatabaseWaitCancelled &) {
        return databaseKept();
    } catch (const DataError &e) {
        return e.text() + QStringLiteral("\n数据库没有改动。");
    }
    return std::nullopt;
}

// The database is in place, but the windows still show what they read from the old file.
const QString &mainWindowBehind()
{
    static const QString text = QStringLiteral("恢复没有完成：数据库已经恢复，但主窗口没能读出恢复的数据，"
                                               "图片没有复制。\n请关闭 jxcdesk 再重新打开。");
    return text;
}

} // namespace

huifu::huifu()
    : FileChoiceWindow({"huifu", QStringLiteral("数据恢复"),
                        QStringLiteral("请在备份文件夹中找到“shd.mdb”文件："),
                        QStringLiteral("把下面的数据文件恢复到系统中："), QStringLiteral("shd.mdb"),
                        QStringLiteral("数据不对，请选择 shd.mdb 文件。")})
{
    connect(Command2, &QPushButton::clicked, this, &huifu::Command2_Click);
}

void huifu::Command2_Click()
{
    runLongAction([this](const CopyDialogs &dialogs) { restore(dialogs); });
}

void huifu::restore(const CopyDialogs &dialogs)
{
    const QString source = Label1->text();
    if (source.isEmpty()) {
        notice(QStringLiteral("  请在原存放备份文件的地址中，找“shd.mdb”文件!"));
        return;
    }
    const QString live = liveDatabase();
    if (live.isEmpty())
        return;
    if (samePath(source, live)) {
        notice(QStringLiteral("请在原存放备份文件的地址中，找“shd.mdb”文件! "));
        return;
    }
    // The live file as the restore found it: it is replaced only if nothing was written to it
    // since, by any road, this program or another, in either journal mode. While another program
    // holds it the dialog says so and takes 取消.
    bool waited = false;
    const auto waitForTheHolder = [&dialogs, &waited] {
        waited = true;
        return dialogs.working(waitingForTheHolderText());
    };
    // The wait said ends before what the restore says.
    const auto endWait = [&dialogs, &waited] {
        if (waited)
            dialogs.progress(1, 1);
        waited = false;
    };
    LiveFileWatch watch;
    const std::optional<QString> notBegun =
        liveFileRefusal([&] { watch.begin(live, waitForTheHolder); }, live);
    endWait();
    if (notBegun) {
        notice(*notBegun);
        return;
    }
    // What a killed restore left behind goes first.
    sweepTemporaryFiles(QFileInfo(live).absolutePath());
    sweepTemporaryFiles(programPath(QStringLiteral("img")));
    // The copy goes beside the live file under another name, and only a file that opens as this
    // system's database, intact and with nothing of its own, takes its place; the question to
    // replace comes once that is known.
    const QString copy = temporaryNameBeside(live);
    WrittenSums sums = ownBackupSums();
    // A failed copy has said why already.
    if (const CopyResult copied = copyFileTo(source, copy, dialogs, &sums, source);
        copied != CopyResult::Completed) {
        removeDatabaseCopy(copy);
        if (copied == CopyResult::Cancelled)
            notice(databaseKept());
        return;
    }
    // Commits that are still in the file's log come along, and the check takes them in.
    const QString log = writeAheadLogBeside(source);
    if (!log.isEmpty()) {
        if (const CopyResult copied = copyFileTo(log, copy + QStringLiteral("-wal"), dialogs,
                                                 static_cast<WrittenSums *>(nullptr), log);
            copied != CopyResult::Completed) {
            removeDatabaseCopy(copy);
            if (copied == CopyResult::Cancelled)
                notice(databaseKept());
            return;
        }
    }
    // A backup this installation wrote, byte for byte, needs no index check.
    const bool ownBackup = log.isEmpty() && isOwnBackup(source, copy, sums);
    const OfferedCheck offered = checkOfferedDatabase(copy, source, ownBackup, [&dialogs] {
        return dialogs.working(QStringLiteral("正在检查数据文件……"));
    });
    // A 取消 pressed as the check ended is heard as its end is reported.
    const bool checkNotCancelled = dialogs.progress(1, 1);
    if (offered.verdict == OfferedDatabase::Cancelled ||
        (offered.verdict == OfferedDatabase::Restorable && !checkNotCancelled)) {
        removeDatabaseCopy(copy);
        notice(databaseKept());
        return;
    }
    if (offered.verdict == OfferedDatabase::Refused) {
        removeDatabaseCopy(copy);
        notice(offered.reason + QStringLiteral("\n数据库没有改动。"));
        return;
    }
    // A file from elsewhere has its count and totals made again: the dialog names the step, and
    // its 取消 drops the copy.
    try {
        const bool prepared = prepareRestoredDatabase(
            copy, ownBackup, [&dialogs](const QString &step) { return dialogs.working(step); });
        // A 取消 pressed while the last step wrote is heard as its end is reported.
        const bool notCancelled = dialogs.progress(1, 1);
        if (!prepared || !notCancelled) {
            removeDatabaseCopy(copy);
            notice(databaseKept());
            return;
        }
    } catch (const DataError &e) {
        dialogs.progress(1, 1);
        removeDatabaseCopy(copy);
        notice(e.text() + QStringLiteral("\n数据库没有改动。"));
        return;
    }
    if (QFileInfo::exists(live) &&
        !dialogs.ask(QStringLiteral("文件“%1”已经存在，是否替换？").arg(QDir::toNativeSeparators(live)))) {
        removeDatabaseCopy(copy);
        notice(databaseKept());
        return;
    }
    int unflushed = 0;
    const std::optional<QString> notReplaced =
        liveFileRefusal([&] { unflushed = replaceDatabase(copy, watch, waitForTheHolder); }, live);
    endWait();
    if (notReplaced) {
        removeDatabaseCopy(copy);
        notice(*notReplaced);
        return;
    }
    // The restored file has nothing staged: the main window drops every document of the old
    // file and shows the restored lists and next number, and a window with lines of its own
    // staged finds them gone.
    try {
        if (dayin1 *main = Forms::ifLoaded<dayin1>())
            main->databaseReplaced();
        stagingEmptied();
    } catch (const DataError &) {
        notice(mainWindowBehind());
        return;
    }
    if (unflushed != 0) {
        notice(QStringLiteral("恢复没有完成：数据库已经恢复，但没能写到磁盘上：%1\n"
                              "断电后可能又回到原来的数据库。图片没有复制，请检查磁盘后再恢复一次。")
                   .arg(fileErrorText(unflushed, live)));
        return;
    }
    const QString pictures = QFileInfo(source).dir().filePath(QStringLiteral("img1/*.jpg"));
    if (const CopyResult copied = copyIntoFolder(pictures, programPath(QStringLiteral("img")), dialogs);
        copied != CopyResult::Completed) {
        notice(picturesMissing(copied));
        return;
    }
    notice(QStringLiteral("    数据恢复成功！  "));
    Unload();
}

} // namespace jxc
