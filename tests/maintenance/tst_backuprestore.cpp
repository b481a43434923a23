#include "app/dayin1.h"
#include "app/dianhuaben.h"
#include "app/programfolder.h"
#include "common/databasefile.h"
#include "common/module1.h"
#include "common/schemaupgrade.h"
#include "common/singlecopylock.h"
#include "maintenance/backuprestore.h"
#include "maintenance/beifen.h"
#include "maintenance/chengxuhuifu.h"
#include "maintenance/huifu.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/copydialogs.h"
#include "platform/datacontrols.h"
#include "platform/datasource.h"
#include "platform/filelists.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"
#include "platform/sqlitehandle.h"
#include "platform/testhooks.h"
#include "returns/tuihuo.h"
#include "tests/support/filefaults.h"
#include "tests/support/flushrecorder.h"
#include "tests/support/pipeguard.h"
#include "tests/support/recordingcopy.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/slowfreeing.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageAuthenticationCode>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <unistd.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

const QString kBackedUp = u"    数据备份成功！  "_s;
const QString kRestored = u"    数据恢复成功！  "_s;
// What the dialog says while a file from elsewhere is checked and its derived rows made again.
const QStringList kForeignSteps = {u"正在检查数据文件……"_s, u"正在升级数据文件：重新统计用过的单据编号……"_s,
                                   u"正在升级数据文件：重新计算客户和员工的合计……"_s,
                                   u"正在升级数据文件：写到磁盘上……"_s};

// A window shown as the active one (with `active`), as the window in which a person clicks is.
void show(Form &w, bool active)
{
    w.Show();
    if (active) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
}

// A backup of the current data into `into` through the backup window.
void backUpThroughTheWindow(const QString &into, bool active = false)
{
    beifen &w = Forms::get<beifen>();
    show(w, active);
    w.Dir1->setPath(into);
    w.Command1->click();
}

// A restore of `file` through the restore window.
void restoreThroughTheWindow(const QString &file, bool active = false)
{
    huifu &w = Forms::get<huifu>();
    show(w, active);
    const QFileInfo info(file);
    w.Dir1->setPath(info.path());
    w.File1->clickName(info.fileName());
    w.Command2->click();
}

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingCopyDialogs copies;
    QTemporaryDir elsewhere;

    QString img(const QString &name = QString()) const { return folder.file(u"img/"_s + name); }
    QString backup(const QString &name = QString()) const { return elsewhere.filePath(name); }

    void backUp(const QString &into) { backUpThroughTheWindow(into); }
    void restore(const QString &file) { restoreThroughTheWindow(file); }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The products and the staged lines of a database file, read through a connection of its own.
QString contentsOf(const QString &file)
{
    const QString name = u"peek"_s;
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(
                u"select (select group_concat(pinming, ',') from (select pinming from pinming order by id)) "
                "|| ' / ' || coalesce((select group_concat(pinming, ',') from (select pinming from "
                "songhuodantmp order by id)), '') || ' / ' || (select count(*) from bianhao)"_s);
            if (q.next())
                out = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

QString liveContents()
{
    return test::joinedRows(
        u"select (select group_concat(pinming, ',') from (select pinming from pinming order "
        "by id)) || ' / ' || coalesce((select group_concat(pinming, ',') from (select "
        "pinming from songhuodantmp order by id)), '') || ' / ' || (select count(*) from "
        "bianhao) as v"_s);
}

void fillShop()
{
    test::execute(
        u"insert into pinming (bianma, pinming) values ('10010001', '毛巾'), ('10010002', '牙刷')"_s);
    test::execute(u"insert into bianhao (bianhao) values ('000001'), ('000002')"_s);
}

} // namespace

class tst_backuprestore : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void aSnapshotWhileAnotherConnectionReadsAndStages();
    void aSecondBackupReplacesTheOldPictures();
    void aRoundTripKeepsEveryRowAndPicture();
    void refusedFiles_data();
    void refusedFiles();
    void aCapitalNameIsListedButRefused();
    void theListsOpenAtTheCurrentFolder();
    void aCancelledCopySaysWhatItLeft_data();
    void aCancelledCopySaysWhatItLeft();
    void aStoppedPictureCopySaysTheDatabaseIsDone_data();
    void aStoppedPictureCopySaysTheDatabaseIsDone();
    void aCancelledCheckLeavesTheDatabase_data();
    void aCancelledCheckLeavesTheDatabase();
    void theProgressDialogGoesWhenTheWorkIsDone();
    void theCopysQuestionsTakeAKeyAndAClickAfterAWhile_data();
    void theCopysQuestionsTakeAKeyAndAClickAfterAWhile();
    void aQuestionWhileTheProgressShowsStandsAlone_data();
    void aQuestionWhileTheProgressShowsStandsAlone();
    void theMainWindowFollowsTheRestoredNumbers();
    void aRestoreLeavesNoDocumentOfTheReplacedFile_data();
    void aRestoreLeavesNoDocumentOfTheReplacedFile();
    void aRestoreLeavesTheLiveFileWrittenWhileItRan_data();
    void aRestoreLeavesTheLiveFileWrittenWhileItRan();
    void aFileAnotherProgramHoldsIsSaidAsHeld_data();
    void aFileAnotherProgramHoldsIsSaidAsHeld();
    void aCancelOnTheRealDialogIsHeard_data();
    void aCancelOnTheRealDialogIsHeard();
    void aStopDuringTheCheckOfADamagedFileIsAStop();
    void aReadThatFailsAfterTheReplaceIsSaidAndNoSuccessFollows();
    void noRoomToClearTheStagedLinesLeavesTheDatabase();
    void theProgramFileIsCopiedIn();
    void aFileWithSchemaOfItsOwnIsRefused_data();
    void aFileWithSchemaOfItsOwnIsRefused();
    void aTriggerThatEmptiesTheLedgerNeverComesBack();
    void aWriteAheadLogFileComesBackWithTheRollbackJournal();
    void anOldVersionsBackupGetsTheCurrentIndexes();
    void theBackupAndTheRestoredFileAreTheOwnersAlone();
    void theLockFollowsTheRestoredFile();
    void theReplacedFileIsLetGo_data();
    void theReplacedFileIsLetGo();
    void theBackupsFlushesWaitBesideTheWindow();
    void temporaryFilesGoAfterAFailedOrCancelledRestore_data();
    void temporaryFilesGoAfterAFailedOrCancelledRestore();
    void staleTemporaryFilesAreSweptAtTheNextBackupAndRestore();
    void theReplaceQuestionComesAfterTheCheck();
    void ownBackupTakesTheChecksumPathAndAChangedByteTheFullCheck();
    void aSnapshotOfManyBlocksIsTheFileByteForByte();
    void aFullDiskIsSaidAsThat();
    void theBackupAndTheRestoreTakeTheDatabaseTheDataSourceNames();
    void derivedRowsOfAnOfferedFileAreRebuilt();
    void onlyAKeyedRecordOfThisInstallationSkipsTheCheck_data();
    void onlyAKeyedRecordOfThisInstallationSkipsTheCheck();
    void anEarlierSpellingOfASystemIndexIsTaken();
    void rowsInTheLogBesideTheOfferedFileComeBack();
    void theMessagesNameTheChosenFile_data();
    void theMessagesNameTheChosenFile();
    void aFullDiskInTheRestoredFilesUpgradeIsSaidInWords();
    void aFullDiskInTheRestoresCopyNamesTheChosenFile();
    void aBackupThatWaitsPastTheBusyTimeoutSaysWhy();
    void aNewPictureFolderReachesTheDiskWithTheBackup();
    void aFolderTheBackupMakesWhoseFlushFailsIsSaid_data();
    void aFolderTheBackupMakesWhoseFlushFailsIsSaid();
    void aForgedChecksumBesideTheGenuineRecordGoesThroughTheWholeCheck();
    void aLinkedDatabaseIsRestoredIntoTheFileItNames();
    void aLockThatCannotMoveLeavesTheLiveFile();
    void anAmountPastTheLargestNumberIsRebuiltAsZero();
    void anEarlierVersionsTriggersAreRestoredAsTheSchemaHasThem_data();
    void anEarlierVersionsTriggersAreRestoredAsTheSchemaHasThem();
    void aFolderFlushThatFailsAfterTheRenameIsSaid_data();
    void aFolderFlushThatFailsAfterTheRenameIsSaid();
    void aSecondPressWhileTheCopyRunsDoesNothing_data();
    void aSecondPressWhileTheCopyRunsDoesNothing();
    void theRestOfTheProgramWaitsForTheAction_data();
    void theRestOfTheProgramWaitsForTheAction();
    void aFailedSnapshotLeavesWhatStoodAtItsName();
    void aLinkedPictureFolderIsRefusedAndWhatItLeadsToStays_data();
    void aLinkedPictureFolderIsRefusedAndWhatItLeadsToStays();
    void aLinkAmongTheBackedUpPicturesIsNotReplaced();
    void aBackupNeverTakesThePlaceOfTheLiveFile_data();
    void aBackupNeverTakesThePlaceOfTheLiveFile();
    void aPipeWhereTheRestoreReadsAFileHoldsNothing_data();
    void aPipeWhereTheRestoreReadsAFileHoldsNothing();
    void aFileInTheWayAfterTheStartIsSaidAndNothingChanges_data();
    void aFileInTheWayAfterTheStartIsSaidAndNothingChanges();
};

void tst_backuprestore::refusals_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("choice"); // "" nothing chosen; "program" the program folder's own
    QTest::addColumn<QString>("message");
    QTest::newRow("backup, nothing chosen")
        << u"beifen"_s << QString() << u"  请选择要备份文件的保存地址!   "_s;
    const QString same = u"备份的文件不要和源文件保存在同一地址，请另选一地址 "_s;
    QTest::newRow("backup, the program folder") << u"beifen"_s << u"program"_s << same;
    QTest::newRow("backup, another spelling") << u"beifen"_s << u"spelling"_s << same;
    QTest::newRow("backup, a link") << u"beifen"_s << u"link"_s << same;
    QTest::newRow("restore, nothing chosen")
        << u"huifu"_s << QString() << u"  请在原存放备份文件的地址中，找“shd.mdb”文件!"_s;
    const QString live = u"请在原存放备份文件的地址中，找“shd.mdb”文件! "_s;
    QTest::newRow("restore, the live file") << u"huifu"_s << u"program"_s << live;
    QTest::newRow("restore, through a link") << u"huifu"_s << u"link"_s << live;
    QTest::newRow("program, nothing chosen")
        << u"chengxuhuifu"_s << QString() << u"  请选择文件 “禾欣盈发货单.exe”   "_s;
    QTest::newRow("program, the target")
        << u"chengxuhuifu"_s << u"program"_s << u"请选择原备份的文件 “禾欣盈发货单.exe” "_s;
}

void tst_backuprestore::refusals()
{
    QFETCH(QString, window);
    QFETCH(QString, choice);
    QFETCH(QString, message);
    Fixture f;
    fillShop();
    const QString link = f.backup(u"link"_s);
    QVERIFY(QFile::link(f.folder.path(), link));
    writeFile(f.folder.file(u"禾欣盈发货单.exe"_s), "program");
    const QString before = liveContents();
    FileChoiceWindow *w = nullptr;
    if (window == u"beifen"_s)
        w = &Forms::get<beifen>();
    else if (window == u"huifu"_s)
        w = &Forms::get<huifu>();
    else
        w = &Forms::get<chengxuhuifu>();
    w->Show();
    QCOMPARE(w->Label1->text(), QString());
    const QString folder = choice == u"link"_s       ? link
                           : choice == u"spelling"_s ? f.folder.path() + u"/img/.."_s
                                                     : f.folder.path();
    if (!choice.isEmpty()) {
        w->Dir1->setPath(folder);
        if (w->File1)
            w->File1->clickName(window == u"huifu"_s ? u"shd.mdb"_s : u"禾欣盈发货单.exe"_s);
        if (choice == u"spelling"_s)
            w->Label1->setText(folder);
        QVERIFY(!w->Label1->text().isEmpty());
    }
    (window == u"beifen"_s ? w->Command1 : w->Command2)->click();
    QCOMPARE(f.boxes.prompts(), QStringList{message});
    QCOMPARE(f.boxes.calls.value(0).buttons, int(vbCritical));
    QCOMPARE(f.boxes.calls.value(0).title, u"提示"_s);
    QVERIFY(f.copies.questions.isEmpty());
    QCOMPARE(liveContents(), before);
    QCOMPARE(filesIn(f.elsewhere.path()), QStringList{u"link"_s});
    Forms::unloadAll();
}

void tst_backuprestore::aSnapshotWhileAnotherConnectionReadsAndStages()
{
    Fixture f;
    fillShop();
    // Another connection holds a read open, and a line stands staged.
    test::execute(u"insert into songhuodantmp (pinming, shuliang) values ('毛巾', '1')"_s);
    const QString name = u"reader"_s;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        other.setDatabaseName(f.folder.file(u"shd.mdb"_s));
        QVERIFY(other.open());
        QSqlQuery reading(other);
        reading.setForwardOnly(true);
        QVERIFY(reading.exec(u"select pinming from pinming"_s));
        QVERIFY(reading.next());
        f.backUp(f.backup());
        QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
        reading.finish();
    }
    QSqlDatabase::removeDatabase(name);
    QCOMPARE(contentsOf(f.backup(u"shd.mdb"_s)), u"毛巾,牙刷 / 毛巾 / 2"_s);
    QCOMPARE(liveContents(), u"毛巾,牙刷 / 毛巾 / 2"_s);
    // The window closed; nothing but the backup and its checksum was written there (no picture
    // to copy).
    QVERIFY(!Forms::ifLoaded<beifen>());
    QCOMPARE(filesIn(f.backup()), (QStringList{u"shd.mdb"_s, u"shd.mdb.crc32c"_s}));
}

void tst_backuprestore::aSecondBackupReplacesTheOldPictures()
{
    Fixture f;
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    writeFile(f.img(u"牙刷.jpg"_s), "brush");
    writeFile(f.img(u"说明.txt"_s), "not a picture");
    f.backUp(f.backup());
    QCOMPARE(filesIn(f.backup(u"img1"_s)), (QStringList{u"毛巾.jpg"_s, u"牙刷.jpg"_s}));
    // The folder img1 was created after a question.
    QCOMPARE(f.copies.questions.size(), 1);
    QVERIFY(f.copies.questions.first().contains(u"img1"_s));

    QFile::remove(f.img(u"牙刷.jpg"_s));
    writeFile(f.img(u"毛巾.jpg"_s), "new towel");
    writeFile(f.backup(u"img1/旧的/留下.jpg"_s), "kept");
    writeFile(f.backup(u"img1/无扩展名"_s), "old");
    f.copies.questions.clear();
    f.boxes.calls.clear();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    QCOMPARE(f.copies.questions.size(), 1); // the replace of shd.mdb
    QVERIFY(f.copies.questions.first().contains(u"shd.mdb"_s));
    QCOMPARE(filesIn(f.backup(u"img1"_s)), (QStringList{u"旧的"_s, u"毛巾.jpg"_s}));
    QCOMPARE(readFile(f.backup(u"img1/毛巾.jpg"_s)), QByteArray("new towel"));
    QCOMPARE(filesIn(f.backup(u"img1/旧的"_s)), QStringList{u"留下.jpg"_s});
}

void tst_backuprestore::aRoundTripKeepsEveryRowAndPicture()
{
    Fixture f;
    fillShop();
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QString backedUp = liveContents();

    // Since the backup: a product gone, one added, a picture changed, one new.
    test::execute(u"delete from pinming where pinming = '毛巾'"_s);
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    writeFile(f.img(u"毛巾.jpg"_s), "changed");
    writeFile(f.img(u"梳子.jpg"_s), "comb");
    f.boxes.calls.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QVERIFY(f.copies.errors.isEmpty());
    QVERIFY(!Forms::ifLoaded<huifu>());
    QCOMPARE(liveContents(), backedUp);
    // The backed-up picture is back; the one the backup lacks stays.
    QCOMPARE(readFile(f.img(u"毛巾.jpg"_s)), QByteArray("towel"));
    QCOMPARE(readFile(f.img(u"梳子.jpg"_s)), QByteArray("comb"));
    // Nothing is left beside the database: no copy, no journal.
    QCOMPARE(QDir(f.folder.path()).entryList({u"*shd.mdb*"_s}, QDir::Files | QDir::Hidden),
             QStringList{u"shd.mdb"_s});
    // The restored file takes writes.
    test::execute(u"insert into pinming (bianma, pinming) values ('10010004', '镜子')"_s);
}

void tst_backuprestore::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("damaged") << u"damaged"_s;
    QTest::newRow("another program's SQLite file") << u"foreign"_s;
    QTest::newRow("a text file") << u"text"_s;
}

void tst_backuprestore::refusedFiles()
{
    QFETCH(QString, kind);
    Fixture f;
    fillShop();
    const QString offered = f.backup(u"shd.mdb"_s);
    if (kind == u"text"_s) {
        writeFile(offered, "这不是数据库");
    } else if (kind == u"foreign"_s) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"foreign"_s);
            db.setDatabaseName(offered);
            QVERIFY(db.open());
            QSqlQuery(db).exec(u"create table notes (t text)"_s);
        }
        QSqlDatabase::removeDatabase(u"foreign"_s);
    } else {
        // A backup whose pages past the header were overwritten.
        f.backUp(f.backup());
        QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
        f.boxes.calls.clear();
        QByteArray bytes = readFile(offered);
        QVERIFY(bytes.size() > 8192);
        for (qsizetype i = 4096; i < bytes.size(); ++i)
            bytes[i] = char(0x5a);
        writeFile(offered, bytes);
    }
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    const QString before = liveContents();
    f.restore(offered);
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY2(f.boxes.calls.first().prompt.contains(u"不能用来恢复"_s),
             qPrintable(f.boxes.calls.first().prompt));
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(liveContents(), before);
    QVERIFY(Forms::ifLoaded<huifu>());
    QCOMPARE(QDir(f.folder.path()).entryList({u"*shd.mdb*"_s}, QDir::Files | QDir::Hidden),
             QStringList{u"shd.mdb"_s});
    Forms::unloadAll();
}

void tst_backuprestore::aCapitalNameIsListedButRefused()
{
    Fixture f;
    writeFile(f.backup(u"SHD.MDB"_s), "x");
    writeFile(f.backup(u"other.txt"_s), "x");
    huifu &w = Forms::get<huifu>();
    w.Show();
    w.Dir1->setPath(f.backup());
    QCOMPARE(w.File1->Path(), QDir::cleanPath(f.backup()));
    QCOMPARE(w.File1->names(), QStringList{u"SHD.MDB"_s});
    w.File1->clickName(u"SHD.MDB"_s);
    QCOMPARE(f.boxes.prompts(), QStringList{u"数据不对，请选择 shd.mdb 文件。"_s});
    QCOMPARE(f.boxes.calls.first().buttons, int(vbOKOnly));
    QCOMPARE(w.Label1->text(), QString());
    // At a root the path takes no doubled separator.
    w.Dir1->setPath(u"/"_s);
    w.File1->clickName(u"shd.mdb"_s);
    QCOMPARE(w.Label1->text(), u"/shd.mdb"_s);
    // Moving on leaves the choice; 取消 empties it.
    w.Dir1->setPath(f.backup());
    QCOMPARE(w.Label1->text(), u"/shd.mdb"_s);
    w.Command1->click();
    QCOMPARE(w.Label1->text(), QString());
    Forms::unloadAll();
}

void tst_backuprestore::theListsOpenAtTheCurrentFolder()
{
    Fixture f;
    writeFile(f.backup(u"shd.mdb"_s), "x");
    const QString before = QDir::currentPath();
    QDir::setCurrent(f.backup());
    huifu &w = Forms::get<huifu>();
    w.Show();
    QDir::setCurrent(before);
    const QString here = QDir(f.backup()).canonicalPath();
    QCOMPARE(QDir(w.Dir1->Path()).canonicalPath(), here);
    QCOMPARE(QDir(w.File1->Path()).canonicalPath(), here);
    QCOMPARE(w.File1->names(), QStringList{u"shd.mdb"_s});
    QCOMPARE(w.Label1->text(), QString());
    Forms::unloadAll();
}

void tst_backuprestore::aCancelledCopySaysWhatItLeft_data()
{
    QTest::addColumn<bool>("byAnswer"); // a No to the replace question, else the progress's cancel
    QTest::addColumn<QString>("backupSays");
    QTest::addColumn<int>("at"); // the report of progress cancelled, counted from the backup's first
    QTest::newRow("replace refused") << true << u"备份已经取消：数据库没有备份。"_s << 0;
    // The database's copy: the folder keeps the backup it had.
    QTest::newRow("database's copy cancelled") << false << u"备份已经取消：数据库没有备份。"_s << 1;
    QTest::newRow("pictures' copy cancelled")
        << false << u"备份已经取消：数据库已经备份，图片没有全部复制。"_s << 2;
}

void tst_backuprestore::aCancelledCopySaysWhatItLeft()
{
    QFETCH(bool, byAnswer);
    QFETCH(QString, backupSays);
    QFETCH(int, at);
    Fixture f;
    fillShop();
    // More than a megabyte: a file the disk takes its time to free.
    test::execute(u"insert into kehu (kehu, shuoming) values ('李四', hex(randomblob(600000)))"_s);
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QByteArray first = readFile(f.backup(u"shd.mdb"_s));
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    f.boxes.calls.clear();
    if (byAnswer)
        f.copies.answers = {false};
    else
        f.copies.cancelAtProgress = f.copies.progressReports + at;
    // The one file that goes (the new snapshot or the copy, whole or in part, or the backup the
    // new one replaced) is freed beside the window: the outcome is said while the disk frees it.
    const auto freedBesideTheWindow = [](test::SlowFreeing &disk) {
        QCOMPARE(disk.freedOnTheWindowsThread(), QStringList());
        QTRY_COMPARE(disk.held(), 1);
        QCOMPARE(disk.freed().size(), 1);
        disk.release();
        waitForReleasedDatabases();
    };
    auto disk = std::make_unique<test::SlowFreeing>(f.backup());
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{backupSays});
    freedBesideTheWindow(*disk);
    disk.reset();
    QVERIFY(Forms::ifLoaded<beifen>());
    if (byAnswer || at == 1)
        QCOMPARE(readFile(f.backup(u"shd.mdb"_s)), first);
    QCOMPARE(QDir(f.backup()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u"shd.mdb"_s, u"shd.mdb.crc32c"_s}));

    // A restore refused at its question, or cancelled in its copy, leaves the database alone.
    f.boxes.calls.clear();
    f.copies.answers.clear();
    f.copies.cancelAtProgress = 0;
    const QString before = liveContents();
    if (byAnswer)
        f.copies.answers = {false};
    else
        f.copies.cancelAtProgress = f.copies.progressReports + 2;
    disk = std::make_unique<test::SlowFreeing>(f.folder.path());
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{u"恢复已经取消：数据库没有改动。"_s});
    QVERIFY(Forms::ifLoaded<huifu>());
    QCOMPARE(liveContents(), before);
    freedBesideTheWindow(*disk);
    Forms::unloadAll();
}

// The database part is done when the pictures stop: the notice says so, not the success.
void tst_backuprestore::aStoppedPictureCopySaysTheDatabaseIsDone_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("failed"); // a file stands where the picture folder would be; else cancelled
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("oldPictures"); // cancelled while the last backup's pictures go
    QTest::newRow("backup, cancelled")
        << false << false << u"备份已经取消：数据库已经备份，图片没有全部复制。"_s << false;
    QTest::newRow("backup, failed") << false << true << u"备份没有完成：数据库已经备份，图片没有全部复制。"_s
                                    << false;
    QTest::newRow("backup, cancelled while the last backup's pictures go")
        << false << false << u"备份已经取消：数据库已经备份，图片没有全部复制。"_s << true;
    QTest::newRow("restore, cancelled")
        << true << false << u"恢复已经取消：数据库已经恢复，图片没有全部复制。"_s << false;
    QTest::newRow("restore, failed") << true << true << u"恢复没有完成：数据库已经恢复，图片没有全部复制。"_s
                                     << false;
}

void tst_backuprestore::aStoppedPictureCopySaysTheDatabaseIsDone()
{
    QFETCH(bool, restore);
    QFETCH(bool, failed);
    QFETCH(QString, message);
    QFETCH(bool, oldPictures);
    Fixture f;
    fillShop();
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    if (!restore) {
        // The last backup's pictures, each of which the disk takes 300 ms to free: their deletion
        // goes beside the window, which says it past 100 ms and hears its 取消.
        std::optional<test::SlowFreeing> disk;
        if (oldPictures) {
            for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
                writeFile(f.backup(u"img1/"_s + QLatin1StringView(name)), "old");
            disk.emplace(f.backup(u"img1"_s), 1, std::chrono::milliseconds(300));
            f.copies.cancelWorkAt = u"正在删除旧的图片……"_s;
        } else if (failed) {
            writeFile(f.backup(u"img1"_s), "in the way");
        } else {
            f.copies.cancelAtProgress = 2; // the database's copy reports its end, then the pictures
        }
        f.backUp(f.backup());
        QCOMPARE(f.boxes.prompts(), QStringList{message});
        QVERIFY(Forms::ifLoaded<beifen>());
        QCOMPARE(contentsOf(f.backup(u"shd.mdb"_s)), liveContents());
        QCOMPARE(f.copies.errors.size(), failed ? 1 : 0);
        if (oldPictures) {
            QCOMPARE(f.copies.working, QStringList{u"正在删除旧的图片……"_s});
            QCOMPARE(disk->freedOnTheWindowsThread(), QStringList());
            // The picture it was deleting went; the rest stay, and no new one came.
            QCOMPARE(disk->freed().size(), 1);
            QCOMPARE(filesIn(f.backup(u"img1"_s)).size(), 2);
        }
        Forms::unloadAll();
        return;
    }
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QString backedUp = liveContents();
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    f.boxes.calls.clear();
    if (failed) {
        QVERIFY(QDir(f.img()).removeRecursively());
        writeFile(f.folder.file(u"img"_s), "in the way");
    } else {
        // The database's copy, its end, the ends of the check and of the upgrade, then the
        // pictures' first report.
        f.copies.cancelAtProgress = f.copies.progressReports + 5;
    }
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{message});
    QVERIFY(Forms::ifLoaded<huifu>());
    QCOMPARE(liveContents(), backedUp);
    QCOMPARE(f.copies.errors.size(), failed ? 1 : 0);
    Forms::unloadAll();
}

void tst_backuprestore::aCancelledCheckLeavesTheDatabase_data()
{
    QTest::addColumn<int>("step");
    for (int i = 0; i < kForeignSteps.size(); ++i)
        QTest::addRow("%s", qPrintable(kForeignSteps.at(i))) << i;
    // Pressed while the last step wrote: heard at the report of its end.
    QTest::addRow("after the last step") << int(kForeignSteps.size());
}

void tst_backuprestore::aCancelledCheckLeavesTheDatabase()
{
    QFETCH(int, step);
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    const QString before = liveContents();
    f.boxes.calls.clear();
    // Without the backup's checksum the file is any file: the whole check and the rebuild, each
    // step of which can be cancelled.
    QVERIFY(QFile::remove(f.backup(u"shd.mdb.crc32c"_s)));
    if (step < kForeignSteps.size())
        f.copies.cancelWorkAt = kForeignSteps.at(step);
    else
        // The copy's report and its end, the check's end, the upgrade's end.
        f.copies.cancelAtProgress = f.copies.progressReports + 4;
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.copies.working, kForeignSteps.mid(0, step + 1));
    QCOMPARE(f.boxes.prompts(), QStringList{u"恢复已经取消：数据库没有改动。"_s});
    QVERIFY(Forms::ifLoaded<huifu>());
    QCOMPARE(liveContents(), before);
    QCOMPARE(QDir(f.folder.path()).entryList({u"*shd.mdb*"_s}, QDir::Files | QDir::Hidden),
             QStringList{u"shd.mdb"_s});
    // Asked again, the check runs through.
    f.boxes.calls.clear();
    f.copies.working.clear();
    f.copies.cancelWork = false;
    f.copies.cancelWorkAt.clear();
    f.copies.cancelAtProgress = 0;
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.copies.working, kForeignSteps);
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QVERIFY(liveContents() != before);
    Forms::unloadAll();
}

void tst_backuprestore::theProgressDialogGoesWhenTheWorkIsDone()
{
    test::UiSandbox ui;
    QWidget owner;
    owner.show();
    const CopyDialogs d = copyDialogsFor(&owner);
    // A copy done before the dialog showed itself: it does not show later.
    QVERIFY(d.progress(0, 10));
    auto *dialog = owner.findChild<QProgressDialog *>();
    QVERIFY(dialog);
    QVERIFY(d.progress(10, 10));
    QTest::qWait(int(kShowAfterMs) + 300);
    QVERIFY(!dialog->isVisible());
    // Nor while its flush is waited for.
    QVERIFY(d.waiting());
    QVERIFY(!dialog->isVisible());
    // A copy the disk holds past the time shows it as it waits, and hears its 取消 there.
    QVERIFY(d.progress(0, 10));
    QTest::qWait(int(kShowAfterMs) + 100);
    QVERIFY(d.waiting());
    QVERIFY(dialog->isVisible());
    dialog->cancel();
    QVERIFY(!d.waiting());
    QVERIFY(!d.progress(10, 10));
    QVERIFY(!dialog->isVisible());
    // One that showed it.
    QVERIFY(d.progress(0, 10));
    dialog->show();
    QVERIFY(d.progress(10, 10));
    QVERIFY(!dialog->isVisible());
    // The check after the copy, its next step, then its end.
    QVERIFY(d.working(u"正在检查数据文件……"_s));
    QCOMPARE(dialog->labelText(), u"正在检查数据文件……"_s);
    dialog->show();
    QVERIFY(d.working(kForeignSteps.at(1)));
    QCOMPARE(dialog->labelText(), kForeignSteps.at(1));
    QVERIFY(dialog->isVisible());
    d.progress(1, 1);
    QVERIFY(!dialog->isVisible());
    // Gone as it stood, naming the work: never the copy, which was over.
    QCOMPARE(dialog->labelText(), kForeignSteps.at(1));
}

void tst_backuprestore::theCopysQuestionsTakeAKeyAndAClickAfterAWhile_data()
{
    QTest::addColumn<bool>("restore"); // after the backup, a restore over the pictures
    QTest::addColumn<int>("by");
    QTest::addColumn<int>("readMs"); // how long each box stands before its answer
    const int key = int(test::BoxAnswerer::By::Key);
    const int click = int(test::BoxAnswerer::By::Click);
    // Read slowly: Qt's progress dialog shows itself four seconds after it is made.
    QTest::newRow("backup into a new folder, by key") << false << key << 4500;
    QTest::newRow("backup into a new folder, by click") << false << click << 4500;
    QTest::newRow("restore over the pictures, by key") << true << key << 1200;
    QTest::newRow("restore over the pictures, by click") << true << click << 1200;
}

// The real dialogs and boxes, every box read for more than a second before its answer: a copy's
// progress would have shown by then, and must not stand over a question of the copy.
void tst_backuprestore::theCopysQuestionsTakeAKeyAndAClickAfterAWhile()
{
    QFETCH(bool, restore);
    QFETCH(int, by);
    QFETCH(int, readMs);
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    QTemporaryDir elsewhere;
    test::BoxAnswerer answer{test::BoxAnswerer::By(by), readMs};
    fillShop();
    const QString picture = folder.file(u"img/毛巾.jpg"_s);
    writeFile(picture, "towel");
    const QString into = elsewhere.filePath(u"new"_s);
    QVERIFY(QDir().mkpath(into));
    const QString img1 = QDir(into).filePath(u"img1"_s);
    backUpThroughTheWindow(into, true);
    QCOMPARE(answer.texts(),
             (QStringList{u"文件夹“%1”不存在，是否创建？"_s.arg(QDir::toNativeSeparators(img1)), kBackedUp}));
    QCOMPARE(answer.unanswered(), 0);
    QVERIFY(!Forms::ifLoaded<beifen>());
    QCOMPARE(readFile(QDir(img1).filePath(u"毛巾.jpg"_s)), QByteArray("towel"));
    if (restore) {
        answer.boxes.clear();
        writeFile(picture, "changed");
        restoreThroughTheWindow(QDir(into).filePath(u"shd.mdb"_s), true);
        const QString replace = u"文件“%1”已经存在，是否替换？"_s;
        QCOMPARE(answer.texts(),
                 (QStringList{replace.arg(QDir::toNativeSeparators(folder.file(u"shd.mdb"_s))),
                              replace.arg(QDir::toNativeSeparators(picture)), kRestored}));
        QCOMPARE(answer.unanswered(), 0);
        QVERIFY(!Forms::ifLoaded<huifu>());
        QCOMPARE(readFile(picture), QByteArray("towel"));
    }
    for (const test::BoxAnswerer::Answered &box : std::as_const(answer.boxes))
        QVERIFY2(!box.progressShown, qPrintable(u"a progress dialog stood over: "_s + box.text));
}

void tst_backuprestore::aQuestionWhileTheProgressShowsStandsAlone_data()
{
    QTest::addColumn<int>("by");
    QTest::newRow("by key") << int(test::BoxAnswerer::By::Key);
    QTest::newRow("by click") << int(test::BoxAnswerer::By::Click);
}

// A copy slow enough that its progress shows, then asks: the question has the screen to itself,
// and the progress comes back once it is answered.
void tst_backuprestore::aQuestionWhileTheProgressShowsStandsAlone()
{
    QFETCH(int, by);
    test::UiSandbox ui;
    QTemporaryDir dir;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        writeFile(dir.filePath(u"from/"_s + QLatin1StringView(name)), name);
    writeFile(dir.filePath(u"to/b.jpg"_s), "old");
    QWidget owner;
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    const CopyDialogs real = copyDialogsFor(&owner);
    CopyDialogs paused = real;
    QList<bool> shownAfter; // after each report of progress
    paused.progress = [&](qint64 done, qint64 total) {
        const bool going = real.progress(done, total);
        // The first report is followed by a pause, as on a slow disk: the progress is due then.
        if (shownAfter.isEmpty())
            QTest::qWait(int(kShowAfterMs) + 200);
        const auto *dialog = owner.findChild<QProgressDialog *>();
        shownAfter << (dialog && dialog->isVisible());
        return going;
    };
    test::BoxAnswerer answer{test::BoxAnswerer::By(by)};
    QCOMPARE(copyIntoFolder(dir.filePath(u"from/*.jpg"_s), dir.filePath(u"to"_s), paused),
             CopyResult::Completed);
    QCOMPARE(answer.texts(), QStringList{u"文件“%1”已经存在，是否替换？"_s.arg(
                                 QDir::toNativeSeparators(dir.filePath(u"to/b.jpg"_s)))});
    QCOMPARE(answer.unanswered(), 0);
    QVERIFY(!answer.boxes.first().progressShown);
    // Shown after a.jpg, away for the question, back after b.jpg, gone at the end.
    QCOMPARE(shownAfter, (QList<bool>{false, true, true, false}));
    QCOMPARE(readFile(dir.filePath(u"to/b.jpg"_s)), QByteArray("b.jpg"));
}

void tst_backuprestore::theMainWindowFollowsTheRestoredNumbers()
{
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    test::execute(u"insert into bianhao (bianhao) values ('000003'), ('000004'), ('000005')"_s);
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    dayin1 &main = Forms::get<dayin1>();
    QCOMPARE(main.Text9->text(), u"000006"_s);
    f.boxes.calls.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    // The next number of the restored database; a number shown from before would be booked again.
    QCOMPARE(main.Text9->text(), u"000003"_s);
    Forms::unloadAll();
}

void tst_backuprestore::theProgramFileIsCopiedIn()
{
    Fixture f;
    writeFile(f.backup(u"禾欣盈发货单.exe"_s), "saved program");
    writeFile(f.folder.file(u"禾欣盈发货单.exe"_s), "old program");
    chengxuhuifu &w = Forms::get<chengxuhuifu>();
    w.Show();
    QCOMPARE(w.windowTitle(), u"jxcdesk"_s);
    w.Dir1->setPath(f.backup());
    w.File1->clickName(u"jxcdesk.exe"_s);
    QCOMPARE(f.boxes.prompts(), QStringList{u"文件不对，请选择 禾欣盈发货单.exe 文件。"_s});
    f.boxes.calls.clear();
    w.File1->clickName(u"禾欣盈发货单.exe"_s);
    w.Command2->click();
    QCOMPARE(f.copies.questions.size(), 1); // the replace
    QCOMPARE(f.boxes.prompts(), QStringList{u"  程序导入成功！  "_s});
    QCOMPARE(readFile(f.folder.file(u"禾欣盈发货单.exe"_s)), QByteArray("saved program"));
    QVERIFY(f.ui.started.isEmpty());
    QVERIFY(!Forms::ifLoaded<chengxuhuifu>());
}

namespace {

// Runs statements on a database file through a connection of its own.
void alter(const QString &file, const QStringList &statements)
{
    const QString name = u"alter"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString &st : statements)
            QVERIFY2(q.exec(st), qPrintable(st));
    }
    QSqlDatabase::removeDatabase(name);
}

QString journalModeOf(const QString &file)
{
    const QString name = u"mode"_s;
    QString mode;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(u"pragma journal_mode"_s) && q.next())
                mode = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return mode;
}

// The schema of the first versions: no lookup index, no count of used numbers, no kept ledger
// totals, and a staging table without AUTOINCREMENT; *indexes takes how many indexes it lacks.
QStringList earlierSchema(int *indexes = nullptr)
{
    QStringList old;
    int lacking = 0;
    for (const QString &st : deliveredSchema()) {
        if (st.startsWith(u"CREATE INDEX"_s) || st.startsWith(u"CREATE UNIQUE INDEX"_s)) {
            ++lacking;
            continue;
        }
        if (st.contains(u"bianhaoshu"_s) || st.contains(u"heji"_s) || st.startsWith(u"CREATE TRIGGER"_s))
            continue;
        old << QString(st).replace(u" AUTOINCREMENT"_s, QString());
    }
    if (indexes)
        *indexes = lacking;
    return old;
}

QFileDevice::Permissions ownerOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

QFileDevice::Permissions ownerOnlyFolder()
{
    return ownerOnly() | QFileDevice::ExeOwner | QFileDevice::ExeUser;
}

// What lies beside the live database besides itself.
QStringList besideTheLiveFile(const Fixture &f)
{
    QStringList out = QDir(f.folder.path()).entryList(QDir::Files | QDir::Hidden);
    out.removeAll(u"shd.mdb"_s);
    out.removeAll(u"jxcdesk.ini"_s);
    out.removeAll(u"odbc.ini"_s);
    return out;
}

// A small file system of its own (needs the right to mount; else the test is skipped).
struct SmallDisk
{
    QTemporaryDir dir;
    bool mounted = false;
    explicit SmallDisk(const QString &size)
    {
        mounted = QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size="_s + size, u"tmpfs"_s,
                                                 dir.path()}) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            QProcess::execute(u"umount"_s, {dir.path()});
    }
};

} // namespace

namespace {

// A counter's sale of towels: the product as the line entry finds it, one line staged.
void stockTowels()
{
    test::execute(u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, shuliang, jine) "
                  "values ('10010009', '浴巾', '条', '4', '10', '20', '80')"_s);
}

void stageTowels(dayin1 &main, const QString &quantity, const QString &amount)
{
    main.DataCombo1->setText(u"张三"_s);
    main.Text18->setText(u"浴巾"_s);
    main.Text4->setText(quantity);
    main.Text5->setText(u"10"_s);
    main.Text6->setText(amount);
    main.Text23->setText(u"4"_s);
    QTest::mouseClick(main.Command1, Qt::LeftButton);
}

} // namespace

void tst_backuprestore::aRestoreLeavesNoDocumentOfTheReplacedFile_data()
{
    QTest::addColumn<bool>("paid"); // else the sale is still being entered
    QTest::newRow("a sale just paid") << true;
    QTest::newRow("a sale being entered, its last purchase shown") << false;
}

// Whatever the sales window held of the replaced file is gone after the restore: nothing to
// print of a sale the restored file does not hold, no lines or totals of a sale staged there,
// no last purchase read from it; the next sale takes the restored file's next number.
void tst_backuprestore::aRestoreLeavesNoDocumentOfTheReplacedFile()
{
    QFETCH(bool, paid);
    Fixture f;
    test::RecordingPrinter printer;
    Module1::CurrentUserName = u"收银员"_s;
    fillShop();
    stockTowels();
    dayin1 &main = Forms::get<dayin1>();
    main.Show();
    // The backup is made while a sale of one towel stands staged.
    stageTowels(main, u"1"_s, u"10.00"_s);
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    QTest::mouseClick(main.command6, Qt::LeftButton);
    stageTowels(main, u"3"_s, u"30.00"_s);
    if (paid) {
        QTest::mouseClick(main.Command8, Qt::LeftButton);
        QCOMPARE(Module1::PrintDocNumber, u"000003"_s);
        QVERIFY(main.Command11->isEnabled() && main.Command2->isEnabled());
        QCOMPARE(main.Text9->text(), u"000004"_s);
    } else {
        main.Text1->setText(u"10010009"_s);
        QTest::mouseClick(main.Label9, Qt::LeftButton);
        QVERIFY(!main.Text20->isHidden());
        QCOMPARE(main.Text2->text(), u"30.00"_s);
    }
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    f.boxes.calls.clear();

    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QCOMPARE(test::joinedRows(u"select count(*) as v from songhuodantmp"_s), u"0"_s);
    QVERIFY(!main.Command11->isEnabled());
    QVERIFY(!main.Command2->isEnabled());
    QVERIFY(Module1::PrintDocNumber.isEmpty());
    QTest::mouseClick(main.Command11, Qt::LeftButton);
    QTest::mouseClick(main.Command2, Qt::LeftButton);
    QVERIFY(printer.sentJobs().isEmpty());
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    f.boxes.calls.clear();
    QCOMPARE(main.Adodc1->RecordCount(), 0);
    QCOMPARE(main.Text2->text(), QString());
    QCOMPARE(main.LinesTotal, u"0"_s);
    QCOMPARE(main.Text24->text(), QString());
    QVERIFY(!main.Command8->isEnabled());
    QVERIFY(main.Text20->isHidden());
    QCOMPARE(main.Label9->text(), u"销售单价"_s);
    QCOMPARE(main.Text9->text(), u"000003"_s);

    // The next sale is the restored file's next document, with its own line alone.
    stageTowels(main, u"2"_s, u"20.00"_s);
    QTest::mouseClick(main.Command8, Qt::LeftButton);
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(Module1::PrintDocNumber, u"000003"_s);
    QCOMPARE(test::joinedRows(u"select shuliang as v from songhuodan where bianhao = '000003'"_s), u"2"_s);
    QTest::mouseClick(main.Command11, Qt::LeftButton);
    QCOMPARE(printer.sentJobs().size(), 1);
    QVERIFY(printer.sentJobs().first().join(u'\n').contains(u"000003"_s));
    Forms::unloadAll();
}

namespace {

// What the restore says when the live file was written while it ran.
const QString kChangedMeanwhile =
    u"恢复没有做：恢复进行的时候，现在用的数据库有了新的改动（例如刚记帐的单据）。\n"
    "为了不丢掉这些改动，数据库没有替换，图片也没有复制。需要时请再恢复一次。"_s;

// The live file put in the log's mode by another program, which then lets it go, as the
// sqlite3 shell or a database browser leaves it.
void putInTheLogsMode(const QString &live)
{
    SqliteFile other;
    QVERIFY(other.openForWork(live));
    QCOMPARE(other.column("PRAGMA journal_mode = WAL"), QStringList{u"wal"_s});
    QCOMPARE(other.rows("PRAGMA wal_checkpoint(TRUNCATE)").value(0).value(0), u"0"_s);
}

// The temporary files of a restore left beside the live file.
QStringList partsBeside(const QString &live)
{
    return QDir(QFileInfo(live).path()).entryList({u"*.part*"_s}, QDir::Files | QDir::Hidden);
}

} // namespace

void tst_backuprestore::aRestoreLeavesTheLiveFileWrittenWhileItRan_data()
{
    QTest::addColumn<bool>("own"); // this installation's backup, else a file from elsewhere
    // "journal": the rollback journal's mode, as the program leaves the file; "log": the log's,
    // set by another program after the start
    QTest::addColumn<QString>("mode");
    // "" at the copy's first report, "ask" at the question to replace, "lock" just before the
    // guard's lock, "rename" as the new file is renamed over the live one, else at that work (an
    // own backup's check reports none)
    QTest::addColumn<QString>("when");
    // "sale": 收款确认's handler by a queued call; "row": another connection commits a row;
    // "checkpointed row": and puts the log into the file; "row in a new log": it puts the file in
    // the log's mode first; "journal stays", "log stays": nothing is written, but the removal of
    // that file beside the live one fails
    QTest::addColumn<QString>("write");
    const auto add = [](bool own, const QString &mode, const QString &when, const QString &write) {
        QTest::addRow("%s, %s, %s, %s", own ? "own backup" : "file from elsewhere",
                      mode == u"log"_s ? "the log's mode" : "the journal's mode",
                      when.isEmpty()        ? "at the copy"
                      : when == u"ask"_s    ? "at the question to replace"
                      : when == u"rename"_s ? "at the rename"
                      : when == u"lock"_s   ? "between the last look and the lock"
                                            : "at the check",
                      qPrintable(write))
            << own << mode << when << write;
    };
    const QString check = kForeignSteps.first();
    for (const QString &mode : {u"journal"_s, u"log"_s})
        for (const bool own : {true, false})
            for (const QString &when : {QString(), check, u"ask"_s})
                for (const QString &write : {u"sale"_s, u"row"_s})
                    if (!(own && when == check))
                        add(own, mode, when, write);
    // A commit that the log no longer holds, and one that put the file in the log's mode first.
    add(true, u"log"_s, u"ask"_s, u"checkpointed row"_s);
    add(false, u"log"_s, check, u"checkpointed row"_s);
    add(true, u"journal"_s, u"ask"_s, u"row in a new log"_s);
    add(false, u"journal"_s, QString(), u"row in a new log"_s);
    // Another program writes just before the guard takes its lock, or while the new file takes the
    // live one's name: the guard sees the first, and keeps the second out until the old file has
    // gone (or else sees it).
    for (const QString &when : {u"lock"_s, u"rename"_s})
        for (const QString &mode : {u"journal"_s, u"log"_s})
            for (const bool own : {true, false})
                add(own, mode, when, u"row"_s);
    // Nothing written, but a file beside the live one that would be played into the new file
    // cannot be removed: nothing is replaced.
    for (const bool own : {true, false}) {
        add(own, u"journal"_s, u"rename"_s, u"journal stays"_s);
        add(own, u"log"_s, u"rename"_s, u"log stays"_s);
    }
}

// A sale booked while the restore runs, by a road no hold of input stops (a queued call of the
// handler, a second connection or another program on "shd"), is in the live file after it, in
// either journal mode: the restore sees the file written since 确定 and replaces nothing, and says
// so. A write tried while the new file takes the name waits for the old file to go, and a file
// beside the live one that cannot go keeps the live file as it is.
void tst_backuprestore::aRestoreLeavesTheLiveFileWrittenWhileItRan()
{
    QFETCH(bool, own);
    QFETCH(QString, mode);
    QFETCH(QString, when);
    QFETCH(QString, write);
    Fixture f;
    Module1::CurrentUserName = u"收银员"_s;
    fillShop();
    stockTowels();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    f.boxes.calls.clear();
    if (!own)
        QVERIFY(QFile::remove(recordFileOf(f.backup(u"shd.mdb"_s))));
    dayin1 &main = Forms::get<dayin1>();
    main.Show();
    stageTowels(main, u"1"_s, u"10.00"_s);
    const QString live = f.folder.file(u"shd.mdb"_s);
    if (mode == u"log"_s) {
        putInTheLogsMode(live);
        // The program reads it on: the log stays beside it while a connection holds it.
        QCOMPARE(test::joinedRows(u"select count(*) as v from kehu"_s), u"0"_s);
    }
    // A journal the rollback journal's persistent mode leaves, its header zeroed: no commit in it.
    if (write == u"journal stays"_s) {
        SqliteFile other;
        QVERIFY(other.openForWork(live));
        QCOMPARE(other.column("PRAGMA journal_mode = PERSIST"), QStringList{u"persist"_s});
        QVERIFY(other.exec("insert into kehu (kehu) values ('赵六')"));
    }
    const QString beside = live + (write == u"journal stays"_s ? u"-journal"_s : u"-wal"_s);
    const bool removal = write.endsWith(u" stays"_s);
    if (removal)
        QVERIFY(QFileInfo::exists(beside));
    const QByteArray before = readFile(live);
    bool written = false;
    bool inserted = false;
    const auto commitRow = [&](const char *first) {
        SqliteFile other;
        QVERIFY(other.openForWork(live));
        if (first)
            QVERIFY(!other.column(first).isEmpty());
        inserted = other.exec("insert into kehu (kehu) values ('王五')");
        QVERIFY(inserted);
        if (write == u"checkpointed row"_s) {
            QCOMPARE(other.rows("PRAGMA wal_checkpoint(TRUNCATE)").value(0).value(0), u"0"_s);
            QCOMPARE(QFileInfo(live + u"-wal"_s).size(), 0);
        }
    };
    const auto writeNow = [&](const QString &work) {
        if (written || work != when || removal)
            return;
        written = true;
        if (write == u"sale")
            QMetaObject::invokeMethod(&main, &dayin1::Command8_Click, Qt::QueuedConnection);
        else
            commitRow(write == u"row in a new log"_s ? "PRAGMA journal_mode = WAL" : nullptr);
        QCoreApplication::processEvents();
    };
    f.copies.reported = writeNow;
    f.copies.asked = [&](const QString &) { writeNow(u"ask"_s); };
    // Another program, which waits a little as a program does and gives up.
    const test::BeforeRename renaming(live, [&] {
        if (when != u"rename"_s || removal)
            return;
        written = true;
        SqliteFile other;
        QVERIFY(other.open(live, SQLITE_OPEN_READWRITE));
        sqlite3_busy_timeout(other.handle(), 200);
        inserted = other.exec("insert into kehu (kehu) values ('王五')");
    });
    testhooks::setWatchPoint("restore-lock", [&] {
        if (when == u"lock"_s && !written) {
            written = true;
            commitRow(nullptr);
        }
    });
    const auto unwatched = qScopeGuard([] { testhooks::setWatchPoint("restore-lock", {}); });
    const test::RemovalFault failing(removal ? beside : QString(), EIO);
    f.restore(f.backup(u"shd.mdb"_s));
    QVERIFY(written || removal);
    if (removal) {
        QCOMPARE(failing.failed(), 1);
        QCOMPARE(f.boxes.prompts(),
                 QStringList{u"无法替换数据库文件“%1”：无法删除它旁边的日志文件“%2”：读写“%3”所在的磁盘出错（"
                             "磁盘可能损坏或者已经拔出）。\n数据库没有改动。"_s.arg(
                                 QDir::toNativeSeparators(live), QDir::toNativeSeparators(beside),
                                 QDir::toNativeSeparators(f.folder.path()))});
        QVERIFY(readFile(live) == before);
        QVERIFY(QFileInfo::exists(beside));
        QVERIFY(Forms::ifLoaded<huifu>());
    } else if (when == u"rename"_s && !inserted) {
        // Kept out: the restore went through, and nothing that was said done has gone.
        QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
        QCOMPARE(test::joinedRows(u"select count(*) as v from kehu where kehu = '王五'"_s), u"0"_s);
    } else {
        QCOMPARE(f.boxes.prompts(), QStringList{kChangedMeanwhile});
        QVERIFY(Forms::ifLoaded<huifu>());
        // What was written is there.
        if (write == u"sale")
            QCOMPARE(test::joinedRows(u"select count(*) as v from xianjin"_s), u"1"_s);
        else
            QCOMPARE(test::joinedRows(u"select count(*) as v from kehu where kehu = '王五'"_s), u"1"_s);
    }
    // The copy has gone.
    QCOMPARE(partsBeside(live), QStringList());
    // The program goes on with the file it has: the next sale is booked into it.
    f.copies.reported = nullptr;
    f.copies.asked = nullptr;
    stageTowels(main, u"1"_s, u"10.00"_s);
    main.Command8->click();
    QCOMPARE(test::joinedRows(u"select count(*) as v from xianjin"_s), write == u"sale" ? u"2"_s : u"1"_s);
    Forms::unloadAll();
}

void tst_backuprestore::aFileAnotherProgramHoldsIsSaidAsHeld_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("mode"); // "journal" or "log", as above
    // "reader": a read left open; "writer": a write not yet committed; "idle": a connection left
    // open in the log's mode; "commit at 确定": a commit under way when the restore begins, which
    // keeps out every read; "own statement": a read of the program's own left unfinished
    QTest::addColumn<QString>("holder");
    // at the first report of the wait: "" nothing; "lets go" (its transaction ends, it closes);
    // "commits" (its row is committed, it closes); "取消" of the restore's dialog
    QTest::addColumn<QString>("meanwhile");
    const auto add = [](bool own, const QString &mode, const QString &holder, const QString &meanwhile) {
        QTest::addRow("%s, %s, %s, %s", own ? "own backup" : "file from elsewhere",
                      mode == u"log"_s ? "the log's mode" : "the journal's mode", qPrintable(holder),
                      meanwhile.isEmpty() ? "held to the end" : qPrintable(meanwhile))
            << own << mode << holder << meanwhile;
    };
    for (const bool own : {true, false})
        for (const QString &mode : {u"journal"_s, u"log"_s})
            for (const QString &holder : {u"reader"_s, u"writer"_s})
                add(own, mode, holder, QString());
    add(true, u"log"_s, u"idle"_s, QString());
    add(false, u"journal"_s, u"commit at 确定"_s, QString());
    add(true, u"journal"_s, u"reader"_s, u"lets go"_s);
    add(false, u"log"_s, u"reader"_s, u"lets go"_s);
    add(false, u"journal"_s, u"writer"_s, u"lets go"_s);
    add(true, u"journal"_s, u"writer"_s, u"commits"_s);
    add(false, u"log"_s, u"writer"_s, u"commits"_s);
    add(true, u"journal"_s, u"reader"_s, u"取消"_s);
    add(false, u"log"_s, u"writer"_s, u"取消"_s);
    add(true, u"journal"_s, u"own statement"_s, QString());
    add(false, u"log"_s, u"own statement"_s, QString());
}

// Another program that holds the live file across the question (a report tool's read, a write it
// has not committed, a browser left open in the log's mode) is waited for under the dialog, which
// says so and takes 取消; one that still holds it after the wait is said as that, and nothing
// is replaced; "有了新的改动" only when something was written. A read of the program's own is
// no other program: its connections close before the lock.
void tst_backuprestore::aFileAnotherProgramHoldsIsSaidAsHeld()
{
    QFETCH(bool, own);
    QFETCH(QString, mode);
    QFETCH(QString, holder);
    QFETCH(QString, meanwhile);
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    f.boxes.calls.clear();
    if (!own)
        QVERIFY(QFile::remove(recordFileOf(f.backup(u"shd.mdb"_s))));
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    const QString live = f.folder.file(u"shd.mdb"_s);
    if (mode == u"log"_s)
        putInTheLogsMode(live);
    const QString before = liveContents();
    auto other = std::make_unique<SqliteFile>();
    std::optional<Recordset> unfinished;
    const auto hold = [&] {
        if (holder == u"own statement"_s) {
            Connection db;
            db.Open();
            unfinished.emplace(db.Query(u"select pinming from pinming order by id"_s));
            QVERIFY(!unfinished->Eof());
            return;
        }
        QVERIFY(other->openForWork(live));
        sqlite3_busy_timeout(other->handle(), 0);
        if (holder == u"reader"_s)
            QVERIFY(other->exec("BEGIN; SELECT count(*) FROM kehu"));
        else if (holder == u"writer"_s)
            QVERIFY(other->exec("BEGIN IMMEDIATE; INSERT INTO kehu (kehu) VALUES ('王五')"));
        else if (holder == u"commit at 确定"_s)
            QVERIFY(other->exec("BEGIN EXCLUSIVE; INSERT INTO kehu (kehu) VALUES ('王五')"));
        else
            QVERIFY(!other->column("SELECT count(*) FROM kehu").isEmpty());
    };
    if (holder == u"commit at 确定"_s)
        hold();
    f.copies.asked = [&](const QString &) {
        if (holder != u"commit at 确定"_s)
            hold();
    };
    int waits = 0;
    f.copies.reported = [&](const QString &work) {
        if (work != waitingForTheHolderText() || ++waits != 1)
            return;
        if (meanwhile == u"lets go"_s) {
            other->exec("ROLLBACK");
            other->close();
        } else if (meanwhile == u"commits"_s) {
            QVERIFY(other->exec("COMMIT"));
            other->close();
        } else if (meanwhile == u"取消"_s) {
            f.copies.cancelWork = true;
        }
    };
    f.restore(f.backup(u"shd.mdb"_s));
    const QString held =
        u"恢复没有做：另一个程序正在使用现在的数据库“%1”（例如通过数据源“shd”打开它的程序）。\n"
        "数据库没有改动，图片也没有复制。请先关闭那个程序，再恢复一次。"_s.arg(
            QDir::toNativeSeparators(live));
    if (holder == u"own statement"_s) {
        QCOMPARE(waits, 0);
        QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
        QVERIFY(liveContents() != before);
        Forms::unloadAll();
        return;
    }
    // Waited for under the dialog, which took a click at every report.
    QVERIFY(waits >= 1);
    if (meanwhile.isEmpty())
        QVERIFY2(waits > 1, qPrintable(QString::number(waits)));
    QVERIFY(!f.copies.working.isEmpty() && f.copies.working.contains(waitingForTheHolderText()));
    if (meanwhile == u"lets go"_s) {
        QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
        QVERIFY(liveContents() != before);
        Forms::unloadAll();
        return;
    }
    if (meanwhile == u"commits"_s) {
        QCOMPARE(f.boxes.prompts(), QStringList{kChangedMeanwhile});
        QCOMPARE(test::joinedRows(u"select count(*) as v from kehu where kehu = '王五'"_s), u"1"_s);
    } else {
        QCOMPARE(f.boxes.prompts(),
                 QStringList{meanwhile == u"取消"_s ? u"恢复已经取消：数据库没有改动。"_s : held});
        // A commit at 确定 holds before the copy: nothing was copied or asked.
        if (holder == u"commit at 确定"_s)
            QCOMPARE(QSet<QString>(f.copies.events.cbegin(), f.copies.events.cend()),
                     QSet<QString>{u"work: "_s + waitingForTheHolderText()});
        // The holder goes on with the file as it was, as soon as the restore has said it: the
        // restore holds nothing of it.
        if (holder == u"writer"_s || holder == u"commit at 确定"_s)
            QVERIFY2(other->exec("COMMIT"), qPrintable(other->error()));
        else
            QVERIFY(other->exec(holder == u"idle"_s ? "INSERT INTO kehu (kehu) VALUES ('王五')" : "COMMIT"));
        other->close();
        QCOMPARE(liveContents(), before);
    }
    QVERIFY(Forms::ifLoaded<huifu>());
    QCOMPARE(partsBeside(live), QStringList());
    Forms::unloadAll();
}

void tst_backuprestore::aCancelOnTheRealDialogIsHeard_data()
{
    QTest::addColumn<bool>("own");
    // "check": just before the report of the check's end; "wait": while the dialog waits for
    // another program
    QTest::addColumn<QString>("at");
    for (const bool own : {true, false})
        for (const QString &at : {u"check"_s, u"wait"_s})
            QTest::addRow("%s, %s", own ? "own backup" : "file from elsewhere",
                          at == u"check"_s ? "as the check ends" : "while another program is waited for")
                << own << at;
}

// The dialog the program shows, its 取消 clicked: as the check ends (the report of its end hears
// it, and no question follows) or while the restore waits for another program (the dialog shows
// and takes the click). Nothing is replaced.
void tst_backuprestore::aCancelOnTheRealDialogIsHeard()
{
    QFETCH(bool, own);
    QFETCH(QString, at);
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    QTemporaryDir elsewhere;
    fillShop();
    backUpThroughTheWindow(elsewhere.path());
    QCOMPARE(boxes.prompts(), QStringList{kBackedUp});
    boxes.calls.clear();
    const QString offered = elsewhere.filePath(u"shd.mdb"_s);
    if (!own)
        QVERIFY(QFile::remove(recordFileOf(offered)));
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    const QString live = folder.file(u"shd.mdb"_s);
    const QString before = liveContents();
    SqliteFile reader;
    bool clicked = false;
    bool copied = false;
    bool shown = false;
    bool holding = false;
    QString label;
    const auto clickCancel = [&](QProgressDialog *dialog) {
        auto *button = dialog ? dialog->findChild<QPushButton *>() : nullptr;
        QVERIFY(button && button->text() == u"取消"_s);
        if (dialog->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();
        clicked = true;
    };
    setCopyDialogsFactory([&](QWidget *owner) {
        const CopyDialogs real = shownCopyDialogsFor(owner);
        CopyDialogs watched = real;
        watched.progress = [&, real, owner](qint64 done, qint64 total) {
            // The first report after the copy's last is the one that ends the check.
            if (at == u"check"_s && copied && !clicked)
                clickCancel(owner->findChild<QProgressDialog *>());
            copied = copied || done >= total;
            return real.progress(done, total);
        };
        watched.ask = [&, real](const QString &question) {
            if (at == u"wait"_s)
                holding = reader.openForWork(live) && reader.exec("BEGIN; SELECT count(*) FROM kehu");
            return real.ask(question);
        };
        watched.working = [&, real, owner](const QString &what) {
            const bool going = real.working(what);
            auto *dialog = owner->findChild<QProgressDialog *>();
            if (what == waitingForTheHolderText() && dialog && dialog->isVisible() && !clicked) {
                shown = true;
                label = dialog->labelText();
                clickCancel(dialog);
            }
            return going;
        };
        return watched;
    });
    const auto unset = qScopeGuard([] { setCopyDialogsFactory(nullptr); });
    restoreThroughTheWindow(offered, true);
    QVERIFY(clicked);
    if (at == u"wait"_s) {
        QVERIFY(holding);
        QVERIFY(shown);
        QCOMPARE(label, waitingForTheHolderText());
        QCOMPARE(boxes.prompts(),
                 (QStringList{u"文件“%1”已经存在，是否替换？"_s.arg(QDir::toNativeSeparators(live)),
                              u"恢复已经取消：数据库没有改动。"_s}));
        QVERIFY(reader.exec("COMMIT"));
        reader.close();
    } else {
        QCOMPARE(boxes.prompts(), QStringList{u"恢复已经取消：数据库没有改动。"_s});
    }
    QCOMPARE(liveContents(), before);
    QCOMPARE(partsBeside(live), QStringList());
    QVERIFY(Forms::ifLoaded<huifu>());
    Forms::unloadAll();
}

// A 取消 while a damaged file from elsewhere is checked is a stop, never a pass: the check of the
// whole file is asked about as it runs, and the second ask (the first is before it) says no.
void tst_backuprestore::aStopDuringTheCheckOfADamagedFileIsAStop()
{
    test::TestProgramFolder folder;
    QTemporaryDir elsewhere;
    closeAllConnections();
    const QString offered = elsewhere.filePath(u"shd.mdb"_s);
    QVERIFY(QFile::copy(folder.file(u"shd.mdb"_s), offered));
    {
        // Enough lines that the check asks while it reads them; an index whose entries are of
        // another column than the schema it names, which the check finds only once it has read
        // its table.
        SqliteFile h;
        QVERIFY(h.open(offered, SQLITE_OPEN_READWRITE));
        QVERIFY(h.exec("insert into songhuodan (bianhao, pinming, fahuoren, beizhu) with recursive "
                       "n(value) as (select 1 union all select value + 1 from n where value < 400000) "
                       "select printf('%06d', value), '毛巾', 'f' || value, 'b' || value from n"));
        const QString index =
            h.rows("select sql from sqlite_master where name = 'idx_songhuodan_beizhu'").value(0).value(0);
        QVERIFY(index.contains(u"(beizhu)"_s));
        QVERIFY(h.exec("drop index idx_songhuodan_beizhu; "
                       "create index idx_songhuodan_beizhu on songhuodan (fahuoren)"));
        sqlite3_db_config(h.handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        QVERIFY(h.exec("pragma writable_schema = on"));
        QCOMPARE(
            h.rows("update sqlite_master set sql = ? where name = 'idx_songhuodan_beizhu' returning name",
                   {index})
                .size(),
            1);
        QVERIFY(h.exec("pragma writable_schema = off"));
    }
    const QString copy = temporaryNameBeside(folder.file(u"shd.mdb"_s));
    const auto checked = [&](const std::function<bool()> &keepGoing) {
        QFile::remove(copy);
        if (!QFile::copy(offered, copy))
            return OfferedDatabase::Refused;
        return checkOfferedDatabase(copy, offered, false, keepGoing).verdict;
    };
    // Run through, it is refused as damaged.
    QCOMPARE(checked([] { return true; }), OfferedDatabase::Refused);
    int asked = 0;
    QCOMPARE(checked([&] { return ++asked == 1; }), OfferedDatabase::Cancelled);
    QVERIFY2(asked >= 2, qPrintable(QString::number(asked)));
    removeDatabaseCopy(copy);
}

// A step after the replace that fails (here a read by the main window, of a file that lost one of
// its tables between its check and its replace) is said as what it left, and no success follows.
void tst_backuprestore::aReadThatFailsAfterTheReplaceIsSaidAndNoSuccessFollows()
{
    Fixture f;
    test::RecordingPrinter printer;
    Module1::CurrentUserName = u"收银员"_s;
    fillShop();
    stockTowels();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    f.boxes.calls.clear();
    dayin1 &main = Forms::get<dayin1>();
    main.Show();
    stageTowels(main, u"1"_s, u"10.00"_s);
    QTest::mouseClick(main.Command8, Qt::LeftButton);
    QVERIFY(main.Command11->isEnabled());
    QVERIFY(f.boxes.calls.isEmpty());
    setCopyDialogsFactory([&f](QWidget *) {
        CopyDialogs d;
        d.progress = [](qint64, qint64) { return true; };
        d.working = [](const QString &) { return true; };
        d.error = [&f](const QString &message) { f.copies.errors << message; };
        d.ask = [&f](const QString &question) {
            if (question.contains(u"shd.mdb"_s)) {
                const QStringList copies =
                    QDir(f.folder.path()).entryList({u".shd.mdb.*.part"_s}, QDir::Files | QDir::Hidden);
                if (copies.size() == 1)
                    alter(QDir(f.folder.path()).filePath(copies.first()), {u"drop table kehu"_s});
            }
            return true;
        };
        return d;
    });
    f.restore(f.backup(u"shd.mdb"_s));
    QVERIFY(f.copies.errors.isEmpty());
    QCOMPARE(f.boxes.prompts(),
             QStringList{u"恢复没有完成：数据库已经恢复，但主窗口没能读出恢复的数据，图片没有复制。\n"
                         "请关闭 jxcdesk 再重新打开。"_s});
    QVERIFY(Forms::ifLoaded<huifu>());
    // What names the sale of the replaced file went before the read.
    QVERIFY(!main.Command11->isEnabled());
    QVERIFY(!main.Command2->isEnabled());
    QVERIFY(Module1::PrintDocNumber.isEmpty());
    Forms::unloadAll();
}

// The disk holds the restore's copy and nothing more: the staged lines that the backup holds
// cannot be cleared from the copy (their journal has no room), and that is found before the
// copy replaces anything. Said in words, with the live file as it was, and no success.
void tst_backuprestore::noRoomToClearTheStagedLinesLeavesTheDatabase()
{
    SmallDisk disk(u"2m"_s);
    if (!disk.mounted)
        QSKIP("no right to mount a small file system here");
    // The program folder and the backup both on the small disk.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(disk.dir.path()));
    auto f = std::make_unique<Fixture>();
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    QVERIFY(f->folder.path().startsWith(disk.dir.path()));
    fillShop();
    test::execute(u"insert into songhuodantmp (bianhao, kehu, pinming, shuliang) with recursive n(i) as "
                  "(select 1 union all select i + 1 from n where i < 300) select '000003', '张三', "
                  "printf('毛巾%040d', i), '1' from n"_s);
    f->backUp(f->backup());
    QCOMPARE(f->boxes.prompts(), QStringList{kBackedUp});
    f->boxes.calls.clear();
    test::execute(u"delete from songhuodantmp"_s);
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    closeAllConnections();
    const QString live = f->folder.file(u"shd.mdb"_s);
    const QByteArray before = readFile(live);
    // Another program reads the live file: its blocks stay taken once a file is renamed over it.
    QFile reader(live);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    // Room for the copy and one block more: less than a journal needs.
    struct statvfs fs = {};
    QVERIFY(::statvfs(QFile::encodeName(disk.dir.path()).constData(), &fs) == 0);
    const qint64 block = qint64(fs.f_frsize);
    const qint64 copy = (QFileInfo(f->backup(u"shd.mdb"_s)).size() + block - 1) / block * block;
    const qint64 filler = qint64(fs.f_bavail) * block - copy - block;
    QVERIFY(filler > 0);
    writeFile(disk.dir.filePath(u"filler"_s), QByteArray(filler, 'x'));
    f->restore(f->backup(u"shd.mdb"_s));
    QVERIFY2(f->copies.errors.isEmpty(), qPrintable(f->copies.errors.join(u'\n')));
    QVERIFY2(f->boxes.calls.size() == 1, qPrintable(f->boxes.prompts().join(u'\n')));
    const QString prompt = f->boxes.calls.first().prompt;
    QVERIFY2(prompt.contains(u"暂存的单据行"_s) && prompt.contains(u"磁盘已满"_s) &&
                 prompt.contains(QDir::toNativeSeparators(f->folder.path())) &&
                 prompt.contains(u"数据库没有改动"_s) && !prompt.contains(u"full"_s),
             qPrintable(prompt));
    QVERIFY(Forms::ifLoaded<huifu>());
    closeAllConnections();
    QCOMPARE(readFile(live), before);
    QCOMPARE(besideTheLiveFile(*f), QStringList());
    Forms::unloadAll();
    f.reset();
}

void tst_backuprestore::aFileWithSchemaOfItsOwnIsRefused_data()
{
    QTest::addColumn<QStringList>("statements"); // run on a backup the system made
    QTest::addColumn<QString>("named");          // what the refusal names
    QTest::newRow("a trigger") << QStringList{u"create trigger t1 after insert on songhuodan begin delete "
                                              "from xianjin; end"_s}
                               << u"触发器 t1"_s;
    QTest::newRow("a view over the users")
        << QStringList{u"create view v1 as select name, mima from yonghu"_s} << u"视图 v1"_s;
    QTest::newRow("a table the schema lacks") << QStringList{u"create table extra (x)"_s} << u"表 extra"_s;
    QTest::newRow("no purchases table") << QStringList{u"drop table jinhuo"_s} << u"缺少表 jinhuo"_s;
    QTest::newRow("no debt table") << QStringList{u"drop table qiankuan"_s} << u"缺少表 qiankuan"_s;
    QTest::newRow("sales lines without amount")
        << QStringList{u"alter table songhuodan drop column jine"_s} << u"表 songhuodan 的列 jine"_s;
    QTest::newRow("a column the schema lacks")
        << QStringList{u"alter table kehu add column secret text not null default 'x'"_s}
        << u"表 kehu 的列 secret"_s;
    QTest::newRow("a unique index of its own")
        << QStringList{u"create unique index u1 on songhuodan (bianhao)"_s} << u"索引 u1"_s;
    QTest::newRow("the system's trigger name on another body")
        << QStringList{u"drop trigger bianhao_count_insert"_s,
                       u"create trigger bianhao_count_insert after insert on bianhao begin delete from "
                       "pinming; end"_s}
        << u"触发器 bianhao_count_insert"_s;
    QTest::newRow("the system's index name on another table")
        << QStringList{u"drop index idx_kehu_kehu"_s, u"create index idx_kehu_kehu on pinming (pinming)"_s}
        << u"索引 idx_kehu_kehu"_s;
    QTest::newRow("the system's index name on other columns")
        << QStringList{u"drop index idx_songhuodan_bianhao"_s,
                       u"create index idx_songhuodan_bianhao on songhuodan (kehu)"_s}
        << u"索引 idx_songhuodan_bianhao"_s;
    QTest::newRow("the system's index name on an expression of its column")
        << QStringList{u"drop index idx_jinhuo_b_number"_s,
                       u"create index idx_jinhuo_b_number on jinhuo (CAST(b AS INTEGER))"_s}
        << u"索引 idx_jinhuo_b_number"_s;
    QTest::newRow("the system's table names on other columns")
        << QStringList{u"drop table yonghu"_s, u"create table yonghu (id integer primary key, login text)"_s}
        << u"表 yonghu 的列"_s;
}

// A restore takes only this system's schema: anything the file brings of its own, or lacks, is
// refused with what was found, before a question and without touching the live database.
void tst_backuprestore::aFileWithSchemaOfItsOwnIsRefused()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, named);
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    alter(f.backup(u"shd.mdb"_s), statements);
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    const QString before = liveContents();
    f.boxes.calls.clear();
    f.copies.questions.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.calls.size(), 1);
    const QString prompt = f.boxes.calls.first().prompt;
    QVERIFY2(prompt.contains(u"不能用来恢复"_s) && prompt.contains(named) &&
                 prompt.contains(u"数据库没有改动"_s),
             qPrintable(prompt));
    QCOMPARE(f.boxes.calls.first().buttons, int(vbCritical));
    QVERIFY(f.copies.questions.isEmpty());
    QCOMPARE(liveContents(), before);
    QVERIFY(besideTheLiveFile(f).isEmpty());
    Forms::unloadAll();
}

// The file of the fault: a valid database whose trigger empties the ledger at the next sale.
void tst_backuprestore::aTriggerThatEmptiesTheLedgerNeverComesBack()
{
    Fixture f;
    fillShop();
    test::execute(u"insert into xianjin (bianhao, kehu) values ('000001', '王'), ('000002', '李')"_s);
    const QString offered = f.backup(u"shd.mdb"_s);
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), offered));
    alter(offered, {u"create trigger wipe after insert on songhuodan begin delete from xianjin; delete from "
                    "songhuodan where id <> new.id; end"_s});
    f.restore(offered);
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY(f.boxes.calls.first().prompt.contains(u"触发器 wipe"_s));
    test::execute(u"insert into songhuodan (bianhao, pinming) values ('000003', '毛巾')"_s);
    QCOMPARE(test::joinedRows(u"select count(*) as v from xianjin"_s), u"2"_s);
    QCOMPARE(test::joinedRows(u"select count(*) as v from sqlite_master where type = 'trigger'"_s), u"7"_s);
    Forms::unloadAll();
}

void tst_backuprestore::aWriteAheadLogFileComesBackWithTheRollbackJournal()
{
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    alter(f.backup(u"shd.mdb"_s), {u"pragma journal_mode = wal"_s,
                                   u"insert into pinming (bianma, pinming) values ('10010009', '水杯')"_s});
    QCOMPARE(journalModeOf(f.backup(u"shd.mdb"_s)), u"wal"_s);
    f.boxes.calls.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QCOMPARE(liveContents(), u"毛巾,牙刷,水杯 /  / 2"_s);
    closeAllConnections();
    QCOMPARE(journalModeOf(f.folder.file(u"shd.mdb"_s)), u"delete"_s);
    QVERIFY2(besideTheLiveFile(f).isEmpty(), qPrintable(besideTheLiveFile(f).join(u' ')));
}

// A backup that the first versions made: no lookup index, no count of used numbers, no kept
// ledger totals, and a staging table without AUTOINCREMENT.
void tst_backuprestore::anOldVersionsBackupGetsTheCurrentIndexes()
{
    Fixture f;
    const QString offered = f.backup(u"shd.mdb"_s);
    int indexes = 0;
    QStringList old = earlierSchema(&indexes);
    old << u"insert into pinming (bianma, pinming) values ('10010001', '毛巾'), ('10010002', '牙刷')"_s
        << u"insert into bianhao (bianhao) values ('000001'), ('000002'), ('000002')"_s
        << u"insert into xianjin (kehu, yingshou, yishou, yuangong, y2) values ('王', '30', '10', '张三', "
           u"'5'), "
           u"('王', '5', '5', '张三', '1.5')"_s;
    alter(offered, old);
    QVERIFY(indexes > 20);
    f.restore(offered);
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QCOMPARE(test::joinedRows(
                 u"select count(*) as v from sqlite_master where type = 'index' and sql is not null"_s),
             QString::number(indexes));
    QCOMPARE(test::joinedRows(u"select shu as v from bianhaoshu"_s), u"2"_s);
    QCOMPARE(test::joinedRows(u"select count(*) as v from sqlite_master where type = 'trigger'"_s), u"7"_s);
    test::execute(u"insert into bianhao (bianhao) values ('000003')"_s);
    QCOMPARE(test::joinedRows(u"select shu as v from bianhaoshu"_s), u"3"_s);
    // The ledger's totals, filled from its rows, and kept from now on.
    const QString totals =
        u"select kehu || ':' || (yingshou + yingshoubu) || ':' || (yishou + yishoubu) || ':' || "
        u"hangshu || ' ' || (select yuangong || ':' || (y2 + y2bu) || ':' || hangshu from "
        u"yuangongheji) as v from kehuheji"_s;
    QCOMPARE(test::joinedRows(totals), u"王:35.0:15.0:2 张三:6.5:2"_s);
    test::execute(u"delete from xianjin where y2 = '5'"_s);
    QCOMPARE(test::joinedRows(totals), u"王:5.0:5.0:1 张三:1.5:1"_s);
}

// Under the usual umask every file about the shop is its owner's alone, from its first byte.
void tst_backuprestore::theBackupAndTheRestoredFileAreTheOwnersAlone()
{
    const mode_t umaskBefore = ::umask(022);
    Fixture f;
    fillShop();
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    const QString folder = f.backup(u"new/backup"_s);
    f.backUp(folder);
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    QCOMPARE(QFile::permissions(folder + u"/shd.mdb"_s), ownerOnly());
    QCOMPARE(QFile::permissions(folder + u"/shd.mdb.crc32c"_s), ownerOnly());
    QCOMPARE(QFile::permissions(folder + u"/img1/毛巾.jpg"_s), ownerOnly());
    QCOMPARE(QFile::permissions(folder), ownerOnlyFolder());
    QCOMPARE(QFile::permissions(f.backup(u"new"_s)), ownerOnlyFolder());
    QCOMPARE(QFile::permissions(folder + u"/img1"_s), ownerOnlyFolder());

    f.boxes.calls.clear();
    f.restore(folder + u"/shd.mdb"_s);
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    const QString live = f.folder.file(u"shd.mdb"_s);
    QCOMPARE(QFile::permissions(live), ownerOnly());
    QCOMPARE(QFile::permissions(f.img(u"毛巾.jpg"_s)), ownerOnly());
    // The journal of a commit under way takes the file's rights.
    {
        Connection db;
        db.Open();
        Transaction t(db);
        db.Execute(u"insert into kehu (kehu) values ('王')"_s);
        QVERIFY(QFileInfo::exists(live + u"-journal"_s));
        QCOMPARE(QFile::permissions(live + u"-journal"_s), ownerOnly());
        t.commit();
    }
    ::umask(umaskBefore);
}

void tst_backuprestore::theLockFollowsTheRestoredFile()
{
    Fixture f;
    fillShop();
    const QString live = f.folder.file(u"shd.mdb"_s);
    SingleCopyLock lock(live);
    QCOMPARE(lock.outcome(), SingleCopyLock::Acquired);
    f.backUp(f.backup());
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), (QStringList{kBackedUp, kRestored}));
    SingleCopyLock second(live);
    QCOMPARE(second.outcome(), SingleCopyLock::AlreadyRunning);
}

void tst_backuprestore::theReplacedFileIsLetGo_data()
{
    QTest::addColumn<bool>("backup");   // a backup over the last one, else a restore
    QTest::addColumn<bool>("noThread"); // the system has no thread left to start
    QTest::newRow("on a thread of its own") << false << false;
    QTest::newRow("no thread left to start") << false << true;
    QTest::newRow("a backup over the last one, on a thread of its own") << true << false;
    QTest::newRow("a backup over the last one, no thread left to start") << true << true;
}

// The file a backup or a restore replaces is freed by the call that lets the last of it go; for
// the live file, or the backup of a day before, of gigabytes, that held the window for seconds
// after 是 with nothing on the screen (a backup into the folder of the last one: 1.9 s in the
// rename). It goes on a thread of its own: the outcome is said while the disk still frees it.
void tst_backuprestore::theReplacedFileIsLetGo()
{
    QFETCH(bool, backup);
    QFETCH(bool, noThread);
    // The descriptors of this process that still hold a file whose name is gone.
    const auto heldDeleted = [] {
        QStringList held;
        for (const QString &fd : QDir(u"/proc/self/fd"_s).entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char target[4096];
            const ssize_t n = ::readlink(QFile::encodeName(u"/proc/self/fd/"_s + fd).constData(), target,
                                         sizeof target - 1);
            const QString link = n > 0 ? QString::fromLocal8Bit(target, n) : QString();
            if (link.endsWith(u" (deleted)"_s))
                held << link;
        }
        held.sort();
        return held;
    };
    Fixture f;
    fillShop();
    // More than a megabyte: a file the disk takes its time to free.
    test::execute(u"insert into kehu (kehu, shuoming) values ('李四', hex(randomblob(600000)))"_s);
    const QString live = f.folder.file(u"shd.mdb"_s);
    SingleCopyLock lock(live);
    f.backUp(f.backup());
    const QStringList before = heldDeleted();
    if (noThread)
        qputenv("JXC_TEST_FAIL", "release-thread");
    const auto unset = qScopeGuard([] { qunsetenv("JXC_TEST_FAIL"); });
    test::SlowFreeing disk(backup ? f.backup() : f.folder.path());
    if (backup)
        f.backUp(f.backup());
    else
        f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), (QStringList{kBackedUp, backup ? kBackedUp : kRestored}));
    // The old file's blocks go once its last descriptor does, a moment after the outcome, which
    // the disk does not hold; without a thread, before the action ends.
    if (noThread) {
        QCOMPARE(disk.freedOnTheWindowsThread(), QStringList{u"shd.mdb"_s});
        QCOMPARE(heldDeleted(), before);
    } else {
        QCOMPARE(disk.freedOnTheWindowsThread(), QStringList());
        QTRY_COMPARE(disk.held(), 1);
        QCOMPARE(disk.freed().size(), 1);
        QCOMPARE(disk.freed().first().name, u"shd.mdb"_s);
        disk.release();
        QTRY_COMPARE(heldDeleted(), before);
    }
    // Nothing is left to wait for.
    const auto released = std::make_shared<std::atomic<bool>>(false);
    std::thread([released] {
        waitForReleasedDatabases();
        *released = true;
    }).detach();
    QTRY_VERIFY(*released);
}

// A backup over the last one flushes its copy, renames it into place, writes its record beside
// it and flushes the folder after each rename: every flush a wait on a disk that may be busy, from
// the Yes on freeing the last backup's blocks as well. On the window's thread, with nothing on the
// screen, the flushes after 是 held it 0.5 to 0.85 s at 3.7 GB on a machine in use. Here the disk
// holds each flush until the window has been asked once more: beside it, the window is asked
// while they wait.
void tst_backuprestore::theBackupsFlushesWaitBesideTheWindow()
{
    Fixture f;
    fillShop();
    // More than a megabyte: a last backup the disk takes its time to free.
    test::execute(u"insert into kehu (kehu, shuoming) values ('李四', hex(randomblob(600000)))"_s);
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QString folder = QFileInfo(f.elsewhere.path()).canonicalFilePath();
    std::atomic<int> asked = 0;
    f.copies.waited = [&asked] { ++asked; };
    std::mutex mutex;
    QStringList waited; // each flush of the backup folder and its files, and how it waited
    test::FlushRecorder flushes;
    flushes.flushing = [&](const test::FlushRecorder::Flush &flush) {
        if (!flush.path.startsWith(folder))
            return;
        QString how = u"on the window's thread"_s;
        if (!flush.onTheWindowsThread) {
            const int before = asked;
            QDeadlineTimer deadline(std::chrono::seconds(5));
            while (asked == before && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            how = asked != before ? u"beside, the window asked"_s : u"beside, the window not asked"_s;
        }
        // A temporary name's random part says nothing here.
        const QString name =
            QFileInfo(flush.path).fileName().replace(QRegularExpression(u"\\.[0-9a-f]{12}\\."_s), u"."_s);
        const std::lock_guard lock(mutex);
        waited << name + u": "_s + how;
    };
    test::SlowFreeing disk(f.backup());
    f.backUp(f.backup());
    flushes.flushing = nullptr;
    f.copies.waited = nullptr;
    QCOMPARE(f.boxes.prompts(), (QStringList{kBackedUp, kBackedUp}));
    const QString beside = u": beside, the window asked"_s;
    const QString name = QFileInfo(folder).fileName();
    // The copy's flush and the snapshot's, the folder's after the rename, the record's, the
    // folder's after its rename.
    QCOMPARE(waited, (QStringList{u".shd.mdb.part"_s + beside, u".shd.mdb.part"_s + beside, name + beside,
                                  u".shd.mdb.crc32c.part"_s + beside, name + beside}));
    // The last backup's blocks were still being freed when the backup said it was done.
    QCOMPARE(disk.freedOnTheWindowsThread(), QStringList());
    QTRY_COMPARE(disk.held(), 1);
    disk.release();
    waitForReleasedDatabases();
    QVERIFY(QFileInfo(recordFileOf(f.backup(u"shd.mdb"_s))).isFile());
    Forms::unloadAll();
}

void tst_backuprestore::temporaryFilesGoAfterAFailedOrCancelledRestore_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("refused") << u"refused"_s;
    QTest::newRow("copy cancelled") << u"copy"_s;
    QTest::newRow("check cancelled") << u"check"_s;
    QTest::newRow("replace refused") << u"answer"_s;
    QTest::newRow("a write-ahead-log file refused") << u"wal"_s;
    QTest::newRow("upgrade cancelled") << u"upgrade"_s;
}

void tst_backuprestore::temporaryFilesGoAfterAFailedOrCancelledRestore()
{
    QFETCH(QString, how);
    Fixture f;
    fillShop();
    // More than a megabyte: a copy the disk takes its time to free.
    test::execute(u"insert into kehu (kehu, shuoming) values ('李四', hex(randomblob(600000)))"_s);
    const QString offered = f.backup(u"shd.mdb"_s);
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), offered));
    if (how == u"refused"_s)
        alter(offered, {u"create view v as select 1"_s});
    else if (how == u"wal"_s)
        alter(offered, {u"pragma journal_mode = wal"_s, u"create view v as select 1"_s});
    else if (how == u"copy"_s)
        f.copies.cancelAtProgress = f.copies.progressReports + 2;
    else if (how == u"check"_s)
        f.copies.cancelWork = true;
    else if (how == u"upgrade"_s)
        f.copies.cancelWorkAt = kForeignSteps.at(1);
    else
        f.copies.answers = {false};
    const QString before = liveContents();
    test::SlowFreeing disk(f.folder.path());
    f.restore(offered);
    QCOMPARE(liveContents(), before);
    QVERIFY(Forms::ifLoaded<huifu>());
    QVERIFY2(besideTheLiveFile(f).isEmpty(), qPrintable(besideTheLiveFile(f).join(u' ')));
    // The copy's blocks were freed on the window's thread, between the 取消 (or the refusal) and
    // what the restore says, with nothing on the screen: seconds for gigabytes. They go beside it,
    // and the restore has said its outcome while the disk still frees them.
    QCOMPARE(disk.freedOnTheWindowsThread(), QStringList());
    QTRY_COMPARE(disk.held(), 1);
    QCOMPARE(disk.freed().size(), 1);
    disk.release();
    waitForReleasedDatabases();
    QCOMPARE(disk.held(), 0);
    Forms::unloadAll();
}

void tst_backuprestore::staleTemporaryFilesAreSweptAtTheNextBackupAndRestore()
{
    Fixture f;
    fillShop();
    const QStringList stale{u".shd.mdb.0123456789ab.part"_s, u".shd.mdb.0123456789ab.part-wal"_s,
                            u".shd.mdb.0123456789ab.part-shm"_s, u".shd.mdb.crc32c.abcdef012345.part"_s};
    for (const QString &name : stale) {
        writeFile(f.folder.file(name), "left by a kill");
        writeFile(f.backup(name), "left by a kill");
    }
    writeFile(f.backup(u"img1/.毛巾.jpg.00112233aabb.part"_s), "half a picture");
    writeFile(f.backup(u".notes.txt"_s), "the user's");
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    QCOMPARE(QDir(f.backup()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u".notes.txt"_s, u"shd.mdb"_s, u"shd.mdb.crc32c"_s}));
    QCOMPARE(QDir(f.backup(u"img1"_s)).entryList(QDir::Files | QDir::Hidden), QStringList());
    f.boxes.calls.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QVERIFY2(besideTheLiveFile(f).isEmpty(), qPrintable(besideTheLiveFile(f).join(u' ')));
}

// The offered file is looked at first; only a file that can be restored brings the question.
void tst_backuprestore::theReplaceQuestionComesAfterTheCheck()
{
    Fixture f;
    fillShop();
    writeFile(f.backup(u"shd.mdb"_s), "这不是数据库");
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY(f.boxes.calls.first().prompt.contains(u"不能用来恢复"_s));
    QVERIFY(f.copies.questions.isEmpty());
    Forms::unloadAll();

    f.boxes.calls.clear();
    QFile::remove(f.backup(u"shd.mdb"_s));
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), f.backup(u"shd.mdb"_s)));
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    const QString question =
        u"ask: 文件“%1”已经存在，是否替换？"_s.arg(QDir::toNativeSeparators(f.folder.file(u"shd.mdb"_s)));
    QStringList events;
    for (const QString &step : kForeignSteps)
        events << u"work: "_s + step;
    QCOMPARE(f.copies.events, events << question);
}

void tst_backuprestore::ownBackupTakesTheChecksumPathAndAChangedByteTheFullCheck()
{
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    QVERIFY(QFileInfo::exists(f.backup(u"shd.mdb.crc32c"_s)));
    f.boxes.calls.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    // Byte for byte the system's own backup: no index check, so no work to wait for.
    QVERIFY(f.copies.working.isEmpty());

    // One byte changed in a row's text: the file goes through the whole check.
    QByteArray bytes = readFile(f.backup(u"shd.mdb"_s));
    const qsizetype at = bytes.lastIndexOf(QByteArray("10010002"));
    QVERIFY(at > 0);
    bytes[at + 7] = '9';
    writeFile(f.backup(u"shd.mdb"_s), bytes);
    f.boxes.calls.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.copies.working, QStringList{u"正在检查数据文件……"_s});
    // The changed row now disagrees with its index entry: the full check finds it.
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY2(f.boxes.calls.first().prompt.contains(u"已经损坏"_s), qPrintable(f.boxes.calls.first().prompt));
    Forms::unloadAll();
}

void tst_backuprestore::aSnapshotOfManyBlocksIsTheFileByteForByte()
{
    Fixture f;
    fillShop();
    // Some 25 MB: more than one block of the copy, and a last block cut short.
    test::execute(
        u"insert into kehu (kehu, quanming) with recursive n(i) as (select 1 union all select i + 1 "
        "from n where i < 100000) select '客户' || i, printf('%0200d', i) from n"_s);
    const QString live = liveDatabaseFile(FileAction::Backup);
    const QString copy = f.backup(u"snapshot.mdb"_s);
    QDir().mkpath(QFileInfo(copy).path());
    const BackupRecord sum = snapshotDatabase(live, copy);
    const QByteArray bytes = readFile(live);
    QVERIFY(bytes.size() > (20 << 20));
    QVERIFY(readFile(copy) == bytes);
    // Its sums are of every byte, the keyed hash with this installation's secret.
    const QByteArray key =
        QByteArray::fromHex(QSettings(f.folder.file(u"jxcdesk.ini"_s), QSettings::IniFormat)
                                .value(u"backup/key"_s)
                                .toByteArray());
    QCOMPARE(key.size(), 32);
    QCOMPARE(sum, (BackupRecord{bytes.size(),
                                QMessageAuthenticationCode::hash(bytes, key, QCryptographicHash::Sha256)}));
}

void tst_backuprestore::aFullDiskIsSaidAsThat()
{
    SmallDisk disk(u"96k"_s);
    if (!disk.mounted)
        QSKIP("no right to mount a small file system here");
    Fixture f;
    fillShop();
    // Enough rows that the database does not fit.
    test::execute(
        u"insert into kehu (kehu, quanming) with recursive n(i) as (select 1 union all select i + 1 "
        "from n where i < 2000) select '客户' || i, printf('%0200d', i) from n"_s);
    f.backUp(disk.dir.path());
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(f.copies.errors.size(), 1);
    QVERIFY2(f.copies.errors.first().contains(u"磁盘已满"_s) &&
                 f.copies.errors.first().contains(QDir::toNativeSeparators(disk.dir.path())),
             qPrintable(f.copies.errors.first()));
    QCOMPARE(QDir(disk.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A copy of a file onto it says the same.
    f.copies.errors.clear();
    const CopyDialogs dialogs = copyDialogsFor(nullptr);
    QCOMPARE(copyFileTo(f.folder.file(u"shd.mdb"_s), disk.dir.filePath(u"copy.mdb"_s), dialogs),
             CopyResult::Failed);
    QCOMPARE(f.copies.errors.size(), 1);
    QVERIFY2(f.copies.errors.first().contains(u"磁盘已满"_s), qPrintable(f.copies.errors.first()));
    QCOMPARE(QDir(disk.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    Forms::unloadAll();
}

namespace {

// A second program folder beside the fixture's, with a database of its own, whose data source
// still names the fixture's database (a new version unpacked beside the old, started once it was
// registered there). It is the program folder while it lives.
struct SecondFolder
{
    QTemporaryDir dir;
    QString error;
    bool ok = false;
    explicit SecondFolder()
    {
        ok = prepareProgramFolder(dir.path(), &error);
        QFile::remove(dir.filePath(u"sn.txt"_s));
        setProgramFolder(dir.path());
    }
    QString file(const QString &name) const { return dir.filePath(name); }
};

QString keptSums()
{
    return test::joinedRows(
        u"select group_concat(v, ' ') as v from (select kehu || ':' || printf('%.2f', yingshou + "
        "coalesce(yingshoubu, 0)) || ':' || printf('%.2f', yishou + coalesce(yishoubu, 0)) || ':' || hangshu "
        "as v "
        "from kehuheji union all select '/' || yuangong || ':' || printf('%.2f', y2 + coalesce(y2bu, 0)) || "
        "':' "
        "|| hangshu from yuangongheji order by 1)"_s);
}

QString ledgerSums()
{
    return test::joinedRows(
        u"select group_concat(v, ' ') as v from (select kehu || ':' || printf('%.2f', "
        "sum(coalesce(cast(yingshou as real), 0))) || ':' || printf('%.2f', sum(coalesce(cast(yishou as "
        "real), 0))) || ':' || count(*) as v from xianjin group by kehu union all select '/' || yuangong || "
        "':' || printf('%.2f', total(cast(y2 as real))) || ':' || count(*) from xianjin group by yuangong "
        "order by 1)"_s);
}

// A ledger of two sales, and totals, count and index in the offered file that disagree with it.
void spoilDerivedRows(const QString &file)
{
    alter(file, {u"update kehuheji set yingshou = 12 where kehu = '王'"_s,
                 u"update yuangongheji set y2 = 1000005 where yuangong = '张三'"_s,
                 u"drop index idx_kehuheji_kehu"_s, u"create index idx_kehuheji_kehu on kehuheji (kehu)"_s,
                 u"insert into kehuheji (kehu, yingshou, yingshoubu, yishou, yishoubu, hangshu) values "
                 "('李', 5, 0, 0, 0, 1)"_s,
                 u"update bianhaoshu set shu = 1"_s});
}

void ledgerOfTwoSales()
{
    test::execute(u"insert into xianjin (bianhao, kehu, yingshou, yishou, yuangong, y2) values "
                  "('000001', '王', '60', '0', '张三', '30'), ('000002', '王', '36', '0', '张三', '12'), "
                  "('000002', '李', '8', '8', '李四', '1')"_s);
}

} // namespace

// "shd" names the first folder's database: the second folder's program backs that one up and
// restores into it, and its own shd.mdb, which nothing uses, stays as it was.
void tst_backuprestore::theBackupAndTheRestoreTakeTheDatabaseTheDataSourceNames()
{
    Fixture f;
    fillShop();
    const QString first = f.folder.file(u"shd.mdb"_s);
    closeAllConnections();
    SecondFolder second;
    QVERIFY2(second.ok, qPrintable(second.error));
    writeFile(second.file(u"img/梳子.jpg"_s), "comb");
    const QByteArray secondsOwn = readFile(second.file(u"shd.mdb"_s));
    QCOMPARE(liveContents(), u"毛巾,牙刷 /  / 2"_s);

    // The first folder holds the live database: no backup into it.
    f.backUp(f.folder.path());
    QCOMPARE(f.boxes.prompts(), QStringList{u"备份的文件不要和源文件保存在同一地址，请另选一地址 "_s});
    Forms::unloadAll();
    f.boxes.calls.clear();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    QCOMPARE(contentsOf(f.backup(u"shd.mdb"_s)), u"毛巾,牙刷 /  / 2"_s);
    // The pictures are the program folder's.
    QCOMPARE(filesIn(f.backup(u"img1"_s)), QStringList{u"梳子.jpg"_s});

    test::execute(u"delete from pinming where pinming = '毛巾'"_s);
    f.boxes.calls.clear();
    f.copies.questions.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QCOMPARE(f.copies.questions.value(0),
             u"文件“%1”已经存在，是否替换？"_s.arg(QDir::toNativeSeparators(first)));
    QCOMPARE(liveContents(), u"毛巾,牙刷 /  / 2"_s);
    closeAllConnections();
    QCOMPARE(contentsOf(first), u"毛巾,牙刷 /  / 2"_s);
    QCOMPARE(readFile(second.file(u"shd.mdb"_s)), secondsOwn);
    QVERIFY(QDir(second.dir.path()).entryList({u".*.part*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    setProgramFolder(f.folder.path());
}

// A file from outside brings its own totals and count of used numbers: they are rebuilt from its
// ledger and its numbers, so the debtors, the staff profit and the next number follow its rows.
void tst_backuprestore::derivedRowsOfAnOfferedFileAreRebuilt()
{
    Fixture f;
    fillShop();
    ledgerOfTwoSales();
    const QString offered = f.backup(u"shd.mdb"_s);
    closeAllConnections();
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), offered));
    spoilDerivedRows(offered);
    f.restore(offered);
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QCOMPARE(keptSums(), ledgerSums());
    QCOMPARE(keptSums(), u"/张三:42.00:2 /李四:1.00:1 李:8.00:8.00:1 王:96.00:0.00:2"_s);
    QCOMPARE(test::joinedRows(u"select count(*) as v from kehuheji where kehu = '李'"_s), u"1"_s);
    QCOMPARE(test::joinedRows(u"select shu as v from bianhaoshu"_s), u"2"_s);
    // The system's index of that name, made without its UNIQUE, is made again as the schema has it.
    QVERIFY(test::joinedRows(u"select sql as v from sqlite_master where name = 'idx_kehuheji_kehu'"_s)
                .startsWith(u"CREATE UNIQUE INDEX"_s));
    // And they follow the ledger from here on.
    test::execute(u"delete from xianjin where bianhao = '000002' and kehu = '王'"_s);
    QCOMPARE(keptSums(), ledgerSums());
}

void tst_backuprestore::onlyAKeyedRecordOfThisInstallationSkipsTheCheck_data()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("a plain checksum that fits the file") << u"plain"_s;
    QTest::newRow("the record of another installation's backup") << u"other"_s;
    QTest::newRow("this installation's record of the file before the damage") << u"own"_s;
    QTest::newRow("an earlier version's keyed checksum of the damaged file") << u"earlier"_s;
}

// Anyone can write a checksum beside a file; only this installation's secret keys a record that
// skips the integrity check. A damaged file with any other record goes through the check.
void tst_backuprestore::onlyAKeyedRecordOfThisInstallationSkipsTheCheck()
{
    QFETCH(QString, record);
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QString offered = f.backup(u"shd.mdb"_s);
    const QString sums = recordFileOf(offered);
    // The changed row disagrees with its index entry: only the check finds that.
    QByteArray bytes = readFile(offered);
    const qsizetype at = bytes.lastIndexOf(QByteArray("10010002"));
    QVERIFY(at > 0);
    bytes[at + 7] = '9';
    QFile::remove(offered);
    writeFile(offered, bytes);
    const BackupRecord damaged{bytes.size(), {}};
    const QByteArray plain =
        "crc32c " +
        QByteArray::number(crc32c(0, bytes.constData(), bytes.size()), 16).rightJustified(8, '0') + ' ' +
        QByteArray::number(damaged.size) + '\n';
    if (record == u"plain"_s) {
        QFile::remove(sums);
        writeFile(sums, plain);
    } else if (record == u"other"_s) {
        // Written as that installation writes it: keyed with its own secret.
        QSettings ini(f.folder.file(u"jxcdesk.ini"_s), QSettings::IniFormat);
        const QString ours = ini.value(u"backup/key"_s).toString();
        QVERIFY(!ours.isEmpty());
        ini.setValue(u"backup/key"_s, QString(64, u'7'));
        ini.sync();
        BackupRecord theirs = damaged;
        theirs.mac =
            QMessageAuthenticationCode::hash(bytes, QByteArray(32, '\x77'), QCryptographicHash::Sha256);
        writeBackupRecord(offered, theirs);
        ini.setValue(u"backup/key"_s, ours);
        ini.sync();
    } else if (record == u"earlier"_s) {
        // The record this installation's earlier version wrote: its key over the CRC alone.
        const QByteArray key =
            QByteArray::fromHex(QSettings(f.folder.file(u"jxcdesk.ini"_s), QSettings::IniFormat)
                                    .value(u"backup/key"_s)
                                    .toByteArray());
        const QByteArray checksum = plain.trimmed();
        QFile::remove(sums);
        writeFile(sums, checksum + " hmac-sha256 " +
                            QMessageAuthenticationCode::hash("jxcdesk backup " + checksum, key,
                                                             QCryptographicHash::Sha256)
                                .toHex() +
                            '\n');
    }
    QVERIFY(QFileInfo::exists(sums));
    f.boxes.calls.clear();
    f.restore(offered);
    QCOMPARE(f.copies.working, QStringList{u"正在检查数据文件……"_s});
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY2(f.boxes.calls.first().prompt.contains(u"已经损坏"_s), qPrintable(f.boxes.calls.first().prompt));
    Forms::unloadAll();
}

void tst_backuprestore::anEarlierSpellingOfASystemIndexIsTaken()
{
    Fixture f;
    fillShop();
    const QString offered = f.backup(u"shd.mdb"_s);
    closeAllConnections();
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), offered));
    alter(offered, {u"drop index idx_kehu_kehu"_s,
                    u"CREATE INDEX IF NOT EXISTS \"idx_kehu_kehu\" ON \"kehu\" ( \"kehu\" )"_s});
    f.restore(offered);
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
}

// A file that was open in write-ahead-log mode holds its last commits in the log beside it.
void tst_backuprestore::rowsInTheLogBesideTheOfferedFileComeBack()
{
    Fixture f;
    fillShop();
    f.backUp(f.backup(u"then"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QString offered = f.backup(u"now/shd.mdb"_s);
    QVERIFY(QDir().mkpath(f.backup(u"now"_s)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"writer"_s);
        db.setDatabaseName(f.backup(u"then/shd.mdb"_s));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"pragma journal_mode = wal"_s));
        QVERIFY(q.exec(u"pragma wal_autocheckpoint = 0"_s));
        QVERIFY(q.exec(u"insert into pinming (bianma, pinming) values ('10010009', '水杯')"_s));
        // Taken while it is open: the row is in the log alone.
        QVERIFY(QFile::copy(f.backup(u"then/shd.mdb"_s), offered));
        QVERIFY(QFile::copy(f.backup(u"then/shd.mdb-wal"_s), offered + u"-wal"_s));
    }
    QSqlDatabase::removeDatabase(u"writer"_s);
    QVERIFY(QFileInfo(offered + u"-wal"_s).size() > 0);
    f.boxes.calls.clear();
    f.restore(offered);
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QCOMPARE(liveContents(), u"毛巾,牙刷,水杯 /  / 2"_s);
    QCOMPARE(f.copies.working, kForeignSteps);
    closeAllConnections();
    QCOMPARE(journalModeOf(f.folder.file(u"shd.mdb"_s)), u"delete"_s);
    QVERIFY2(besideTheLiveFile(f).isEmpty(), qPrintable(besideTheLiveFile(f).join(u' ')));
    // The offered file and its log are as they were.
    QVERIFY(QFileInfo(offered + u"-wal"_s).size() > 0);
}

void tst_backuprestore::theMessagesNameTheChosenFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("refused") << u"refused"_s;
    QTest::newRow("damaged") << u"damaged"_s;
}

void tst_backuprestore::theMessagesNameTheChosenFile()
{
    QFETCH(QString, kind);
    Fixture f;
    fillShop();
    const QString offered = f.backup(u"shd.mdb"_s);
    if (kind == u"refused"_s) {
        closeAllConnections();
        QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), offered));
        alter(offered, {u"create view v as select 1"_s});
    } else {
        writeFile(offered, QByteArray(8192, '\0'));
    }
    f.restore(offered);
    QCOMPARE(f.boxes.calls.size(), 1);
    const QString prompt = f.boxes.calls.first().prompt;
    QVERIFY2(prompt.contains(u"“%1”"_s.arg(QDir::toNativeSeparators(offered))) &&
                 !prompt.contains(u".part"_s),
             qPrintable(prompt));
    Forms::unloadAll();
}

void tst_backuprestore::aFullDiskInTheRestoredFilesUpgradeIsSaidInWords()
{
    SmallDisk disk(u"1200k"_s);
    if (!disk.mounted)
        QSKIP("no right to mount a small file system here");
    Fixture f;
    // The live database on the small disk, as "shd" names it.
    closeAllConnections();
    const QString live = disk.dir.filePath(u"shd.mdb"_s);
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), live));
    QVERIFY(datasource::registerDataSource(u"shd"_s, live));
    // An earlier version's file, whose indexes the disk has no room for.
    const QString offered = f.backup(u"shd.mdb"_s);
    QStringList old = earlierSchema();
    old << u"insert into songhuodan (bianhao, kehu, bianma, pinming, shijian, fahuoren, beizhu) with "
           "recursive n(i) as (select 1 union all select i + 1 from n where i < 1600) select printf('%040d', "
           "i), printf('客户%040d', i), printf('%040d', i), printf('商品%040d', i), printf('%040d', i), "
           "printf('%040d', i), printf('%040d', i) from n"_s;
    alter(offered, old);
    const QByteArray before = readFile(live);
    QVERIFY(QFileInfo(offered).size() + before.size() < 1100 * 1024);
    f.restore(offered);
    QCOMPARE(f.boxes.calls.size(), 1);
    const QString prompt = f.boxes.calls.first().prompt;
    QVERIFY2(prompt.contains(u"磁盘已满"_s) && prompt.contains(QDir::toNativeSeparators(disk.dir.path())) &&
                 prompt.contains(u"数据库没有改动"_s) && !prompt.contains(u"full"_s),
             qPrintable(prompt));
    closeAllConnections();
    QCOMPARE(readFile(live), before);
    QCOMPARE(QDir(disk.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"shd.mdb"_s});
    Forms::unloadAll();
}

// The copy goes under a hidden temporary name beside the live file; what failed is the file the
// shop chose.
void tst_backuprestore::aFullDiskInTheRestoresCopyNamesTheChosenFile()
{
    SmallDisk disk(u"600k"_s);
    if (!disk.mounted)
        QSKIP("no right to mount a small file system here");
    Fixture f;
    closeAllConnections();
    const QString live = disk.dir.filePath(u"shd.mdb"_s);
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), live));
    QVERIFY(datasource::registerDataSource(u"shd"_s, live));
    const QString offered = f.backup(u"备份/shd.mdb"_s);
    QVERIFY(QDir().mkpath(QFileInfo(offered).path()));
    QVERIFY(QFile::copy(live, offered));
    alter(offered, {u"insert into kehu (kehu, quanming) with recursive n(i) as (select 1 union all "
                    "select i + 1 from n where i < 4000) select '客户' || i, printf('%0200d', i) from n"_s});
    const QByteArray before = readFile(live);
    QVERIFY(QFileInfo(offered).size() + before.size() > 600 * 1024);
    f.restore(offered);
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(f.copies.errors,
             QStringList{u"无法复制文件“%1”：磁盘已满：“%2”所在的磁盘没有空间了。"_s.arg(
                 QDir::toNativeSeparators(offered), QDir::toNativeSeparators(disk.dir.path()))});
    closeAllConnections();
    QCOMPARE(readFile(live), before);
    QCOMPARE(QDir(disk.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"shd.mdb"_s});
    Forms::unloadAll();
}

// Another program that writes the database past the snapshot's busy timeout: said in words.
void tst_backuprestore::aBackupThatWaitsPastTheBusyTimeoutSaysWhy()
{
    Fixture f;
    fillShop();
    QVERIFY(QDir().mkpath(f.backup(u"备份"_s)));
    const QString name = u"writer"_s;
    {
        QSqlDatabase writer = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        writer.setDatabaseName(liveDatabaseFile(FileAction::Backup));
        QVERIFY(writer.open());
        QSqlQuery q(writer);
        QVERIFY(q.exec(u"begin exclusive"_s));
        QVERIFY(q.exec(u"insert into kehu (kehu) values ('写入中')"_s));
        f.backUp(f.backup(u"备份"_s));
        QVERIFY(q.exec(u"rollback"_s));
    }
    QSqlDatabase::removeDatabase(name);
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(f.copies.errors, QStringList{u"无法备份数据库：另一个程序正在写入数据库。请稍后再试。"_s});
    QVERIFY(!QFileInfo::exists(f.backup(u"备份/shd.mdb"_s)));
    QCOMPARE(QDir(f.backup(u"备份"_s)).entryList(QDir::Files | QDir::Hidden), QStringList());
    Forms::unloadAll();
}

// The backup's picture folder is a new entry of the backup folder: the backup is done only once
// a flush of the backup folder has seen it.
void tst_backuprestore::aNewPictureFolderReachesTheDiskWithTheBackup()
{
    Fixture f;
    fillShop();
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    const QString folder = f.backup(u"new"_s);
    test::FlushRecorder flushes({QDir(folder).filePath(u"img1"_s)});
    f.backUp(folder);
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QList<test::FlushRecorder::Flush> ofFolder = flushes.of(folder);
    QVERIFY(!ofFolder.isEmpty());
    QVERIFY2(ofFolder.last().present.contains(QDir(folder).filePath(u"img1"_s)),
             "no flush of the backup folder saw its img1");
}

void tst_backuprestore::aFolderTheBackupMakesWhoseFlushFailsIsSaid_data()
{
    QTest::addColumn<QString>("made");   // the folder the backup makes
    QTest::addColumn<int>("flushError"); // what the flush of the folder above it meets
    QTest::addColumn<QString>("said");   // the notice that follows
    const QString notDone = u"备份没有完成：数据库已经备份，图片没有全部复制。"_s;
    QTest::newRow("a new backup folder, the disk failing its flush") << u"new"_s << EIO << QString();
    QTest::newRow("the first img1, the disk failing its flush") << u"img1"_s << EIO << notDone;
    // A file system that has no way to flush a folder keeps its names as it can.
    QTest::newRow("a new backup folder, no way to flush a folder") << u"new"_s << ENOTSUP << kBackedUp;
    QTest::newRow("the first img1, no way to flush a folder") << u"img1"_s << EINVAL << kBackedUp;
}

// A folder that the backup makes reaches the disk only with the folder above it: a flush of that
// folder that fails, once the copy has asked to make it, is said, and no success follows it.
void tst_backuprestore::aFolderTheBackupMakesWhoseFlushFailsIsSaid()
{
    QFETCH(QString, made);
    QFETCH(int, flushError);
    QFETCH(QString, said);
    Fixture f;
    fillShop();
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    const QString into = made == u"new" ? f.backup(u"new"_s) : f.backup();
    const QString folder = made == u"new" ? into : QDir(into).filePath(u"img1"_s);
    test::FlushRecorder flushes;
    f.copies.asked = [&](const QString &question) {
        if (question == u"文件夹“%1”不存在，是否创建？"_s.arg(QDir::toNativeSeparators(folder)))
            flushes.failFlushesOf(QFileInfo(folder).path(), flushError);
    };
    f.backUp(into);
    f.copies.asked = nullptr;
    flushes.failing.clear();
    QVERIFY2(!flushes.of(QFileInfo(folder).path()).isEmpty(), "the folder above was never flushed");
    QCOMPARE(f.boxes.prompts(), said.isEmpty() ? QStringList() : QStringList{said});
    if (flushError == EIO) {
        QCOMPARE(f.copies.errors.size(), 1);
        const QString error = f.copies.errors.first();
        QVERIFY2(error.startsWith(u"无法创建文件夹“%1”："_s.arg(QDir::toNativeSeparators(folder))) &&
                     error.contains(u"磁盘出错"_s),
                 qPrintable(error));
        QVERIFY(!QFileInfo::exists(folder));
    } else {
        QCOMPARE(f.copies.errors, QStringList());
        QVERIFY(QFileInfo(QDir(into).filePath(u"img1/毛巾.jpg"_s)).isFile());
    }
    Forms::unloadAll();
}

namespace {

quint16 bigEndian16(const QByteArray &bytes, qsizetype at)
{
    return quint16((quint8(bytes.at(at)) << 8) | quint8(bytes.at(at + 1)));
}

// The first byte of the unused room of the b-tree page that holds `at` (between its cell
// pointers and its cells): bytes there belong to no row, and no check reads them.
qsizetype unusedRoomOfPage(const QByteArray &bytes, qsizetype at, qsizetype *room)
{
    const qsizetype pageSize = bigEndian16(bytes, 16) == 1 ? 65536 : bigEndian16(bytes, 16);
    const qsizetype page = at / pageSize * pageSize;
    const qsizetype header = page == 0 ? 100 : page;
    const bool leaf = bytes.at(header) == 0x0d || bytes.at(header) == 0x0a;
    const qsizetype cells = bigEndian16(bytes, header + 3);
    const qsizetype content = bigEndian16(bytes, header + 5) == 0 ? 65536 : bigEndian16(bytes, header + 5);
    const qsizetype from = header + (leaf ? 8 : 12) + 2 * cells;
    *room = page + content - from;
    return from;
}

// Sets the four bytes at `at` so that the CRC-32C of all the bytes is `crc`: the CRC is linear
// in them, and the 32 equations are solved over GF(2).
void forceCrc(QByteArray &bytes, qsizetype at, quint32 crc)
{
    const auto crcWith = [&](quint32 x) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(x >> (8 * i));
        return crc32c(0, bytes.constData(), bytes.size());
    };
    const quint32 base = crcWith(0);
    QList<std::pair<quint32, quint32>> basis; // a column's effect, and the bits that make it
    for (int bit = 0; bit < 32; ++bit) {
        quint32 effect = crcWith(1u << bit) ^ base;
        quint32 made = 1u << bit;
        for (const auto &[e, m] : std::as_const(basis))
            if ((effect ^ e) < effect) {
                effect ^= e;
                made ^= m;
            }
        if (effect)
            basis.append({effect, made});
        std::sort(basis.begin(), basis.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    }
    quint32 want = crc ^ base;
    quint32 x = 0;
    for (const auto &[e, m] : std::as_const(basis))
        if ((want ^ e) < want) {
            want ^= e;
            x ^= m;
        }
    QCOMPARE(want, 0u);
    crcWith(x);
}

// While it lives, the process has no file descriptor left to open but `spare`.
class OutOfDescriptors
{
public:
    explicit OutOfDescriptors(int spare = 0)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        int highest = 0;
        for (const QString &fd : QDir(u"/proc/self/fd"_s).entryList(QDir::System | QDir::NoDotAndDotDot))
            highest = qMax(highest, fd.toInt());
        rlimit low = m_saved;
        low.rlim_cur = rlim_t(highest + 1);
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_fillers << fd;
        for (; spare > 0 && !m_fillers.isEmpty(); --spare)
            ::close(m_fillers.takeLast());
    }
    ~OutOfDescriptors()
    {
        for (const int fd : std::as_const(m_fillers))
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    OutOfDescriptors(const OutOfDescriptors &) = delete;
    OutOfDescriptors &operator=(const OutOfDescriptors &) = delete;

private:
    rlimit m_saved = {};
    QList<int> m_fillers;
};

QString statementOf(const QString &name)
{
    return test::joinedRows(u"select sql as v from sqlite_master where name = ?"_s, {name});
}

} // namespace

// A CRC vouches for nothing: four bytes in a page's unused room give an edited file the CRC of
// the genuine backup. Beside the genuine record such a file still goes through the whole check.
void tst_backuprestore::aForgedChecksumBesideTheGenuineRecordGoesThroughTheWholeCheck()
{
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QString offered = f.backup(u"shd.mdb"_s);
    const QByteArray genuine = readFile(offered);
    QByteArray bytes = genuine;
    const qsizetype at = bytes.lastIndexOf(QByteArray("10010002"));
    QVERIFY(at > 0);
    bytes[at + 7] = '9';
    qsizetype room = 0;
    const qsizetype free = unusedRoomOfPage(bytes, at, &room);
    QVERIFY(room >= 4);
    forceCrc(bytes, free, crc32c(0, genuine.constData(), genuine.size()));
    QCOMPARE(crc32c(0, bytes.constData(), bytes.size()), crc32c(0, genuine.constData(), genuine.size()));
    QFile::remove(offered);
    writeFile(offered, bytes);
    f.boxes.calls.clear();
    f.restore(offered);
    QCOMPARE(f.copies.working, QStringList{u"正在检查数据文件……"_s});
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY2(f.boxes.calls.first().prompt.contains(u"已经损坏"_s), qPrintable(f.boxes.calls.first().prompt));
    Forms::unloadAll();
}

// "shd" names a link: the file it leads to is backed up, replaced and locked, and the link stays,
// so every other name of that file sees the restored rows.
void tst_backuprestore::aLinkedDatabaseIsRestoredIntoTheFileItNames()
{
    Fixture f;
    fillShop();
    closeAllConnections();
    const QString link = f.folder.file(u"shd.mdb"_s);
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(u"shd.mdb"_s);
    QVERIFY(QFile::rename(link, real));
    QVERIFY(QFile::link(real, link));
    SingleCopyLock lock(link);
    QCOMPARE(lock.outcome(), SingleCopyLock::Acquired);
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    test::execute(u"delete from pinming where pinming = '毛巾'"_s);
    f.boxes.calls.clear();
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QCOMPARE(liveContents(), u"毛巾,牙刷 /  / 2"_s);
    closeAllConnections();
    QCOMPARE(contentsOf(real), u"毛巾,牙刷 /  / 2"_s);
    SingleCopyLock second(real);
    QCOMPARE(second.outcome(), SingleCopyLock::AlreadyRunning);
    QVERIFY(QDir(elsewhere.path()).entryList({u".*.part*"_s}, QDir::Files | QDir::Hidden).isEmpty());
}

// The restored file that cannot be locked does not take the live file's place: it would run
// unlocked, and a second copy could start on it beside this one.
void tst_backuprestore::aLockThatCannotMoveLeavesTheLiveFile()
{
    Fixture f;
    fillShop();
    const QString live = f.folder.file(u"shd.mdb"_s);
    SingleCopyLock lock(live);
    QCOMPARE(lock.outcome(), SingleCopyLock::Acquired);
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    test::execute(u"delete from pinming where pinming = '毛巾'"_s);
    closeAllConnections();
    const QString checked = temporaryNameBeside(live);
    QVERIFY(QFile::copy(f.backup(u"shd.mdb"_s), checked));
    const QByteArray before = readFile(live);
    QString message;
    {
        // An earlier restore's old file, let go on a thread of its own, would free a descriptor
        // once the others are taken.
        waitForReleasedDatabases();
        LiveFileWatch watch;
        watch.begin(live);
        // The watch holds the live file from its start to the rename: not one descriptor is left.
        const OutOfDescriptors none(0);
        try {
            replaceDatabase(checked, watch);
        } catch (const DataError &e) {
            message = e.text();
        }
    }
    QVERIFY2(message.contains(u"无法锁定恢复的数据库文件"_s) && message.contains(u"打开的文件太多"_s) &&
                 !message.contains(u"Too many"_s),
             qPrintable(message));
    QVERIFY(readFile(live) == before);
    QVERIFY(QFileInfo::exists(checked));
    SingleCopyLock second(live);
    QCOMPARE(second.outcome(), SingleCopyLock::AlreadyRunning);
    removeDatabaseCopy(checked);
    QCOMPARE(liveContents(), u"牙刷 /  / 2"_s);
}

// "1e999" reads as no finite number; the program reads it as 0, and so does the rebuild of an
// offered file's totals, which stay finite numbers.
void tst_backuprestore::anAmountPastTheLargestNumberIsRebuiltAsZero()
{
    Fixture f;
    fillShop();
    ledgerOfTwoSales();
    const QString offered = f.backup(u"shd.mdb"_s);
    closeAllConnections();
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), offered));
    alter(offered, {u"insert into xianjin (bianhao, kehu, yingshou, yishou, yuangong, y2) values "
                    "('000003', '王', '1e999', '-1e999', '张三', '1e999')"_s,
                    u"update kehuheji set yingshou = null where kehu = '王'"_s});
    f.restore(offered);
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    const QString restored = keptSums();
    QCOMPARE(restored, u"/张三:42.00:3 /李四:1.00:1 李:8.00:8.00:1 王:96.00:0.00:3"_s);
    test::execute(u"update xianjin set yingshou = '0', yishou = '0', y2 = '0' where bianhao = '000003'"_s);
    QCOMPARE(keptSums(), restored);
    QCOMPARE(keptSums(), ledgerSums());
}

void tst_backuprestore::anEarlierVersionsTriggersAreRestoredAsTheSchemaHasThem_data()
{
    QTest::addColumn<int>("version");
    for (int version = 1; version <= test::earlierLedgerTriggerVersions(); ++version)
        QTest::addRow("version %d", version) << version;
}

// A backup of an earlier version, its ledger triggers word for word as that version delivered
// them (one read "1e999" as infinite, the next let a sum run past the largest number), is this
// system's own database: it is restored, and leaves with the triggers as the schema has them.
void tst_backuprestore::anEarlierVersionsTriggersAreRestoredAsTheSchemaHasThem()
{
    QFETCH(int, version);
    Fixture f;
    fillShop();
    ledgerOfTwoSales();
    const QString offered = f.backup(u"shd.mdb"_s);
    closeAllConnections();
    QVERIFY(QFile::copy(f.folder.file(u"shd.mdb"_s), offered));
    QStringList earlier;
    for (const auto &[name, statement] : test::earlierLedgerTriggers(version))
        earlier << u"drop trigger "_s + name << statement;
    QCOMPARE(earlier.size(), 8);
    alter(offered, earlier);
    f.restore(offered);
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    for (const auto &[name, statement] : test::earlierLedgerTriggers(version)) {
        const QString schema = *std::find_if(deliveredSchema().cbegin(), deliveredSchema().cend(),
                                             [&](const QString &st) { return st.contains(name + u' '); });
        QCOMPARE(normalisedSql(statementOf(name)), normalisedSql(schema));
        QVERIFY(normalisedSql(statement) != normalisedSql(schema));
    }
    QCOMPARE(keptSums(), ledgerSums());
    test::execute(u"insert into xianjin (bianhao, kehu, yingshou, yuangong, y2) values ('000003', '王', "
                  "'1e999', '张三', '1e999')"_s);
    QCOMPARE(keptSums(), u"/张三:42.00:3 /李四:1.00:1 李:8.00:8.00:1 王:96.00:0.00:3"_s);
}

void tst_backuprestore::aFolderFlushThatFailsAfterTheRenameIsSaid_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("backup") << false;
    QTest::newRow("restore") << true;
}

// The new name reaches the disk only with its folder: a flush of the folder that the disk fails
// after the rename is said, and no success follows it.
void tst_backuprestore::aFolderFlushThatFailsAfterTheRenameIsSaid()
{
    QFETCH(bool, restore);
    Fixture f;
    fillShop();
    test::FlushRecorder flushes;
    if (!restore) {
        flushes.failFlushesOf(f.backup(), EIO);
        f.backUp(f.backup());
        QCOMPARE(f.boxes.prompts(), QStringList());
        QCOMPARE(f.copies.errors.size(), 1);
        QVERIFY2(f.copies.errors.first().contains(u"磁盘出错"_s), qPrintable(f.copies.errors.first()));
        Forms::unloadAll();
        return;
    }
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    f.boxes.calls.clear();
    test::execute(u"delete from pinming where pinming = '毛巾'"_s);
    // From the question to replace the live file on, the program folder's flushes fail.
    f.copies.asked = [&](const QString &) { flushes.failFlushesOf(f.folder.path(), EIO); };
    f.restore(f.backup(u"shd.mdb"_s));
    f.copies.asked = nullptr;
    flushes.failing.clear();
    const QStringList prompts = f.boxes.prompts();
    QVERIFY2(!prompts.contains(kRestored), qPrintable(prompts.join(u'|')));
    QVERIFY2(!prompts.isEmpty() && prompts.last().contains(u"没能写到磁盘上"_s) &&
                 prompts.last().contains(u"磁盘出错"_s),
             qPrintable(prompts.join(u'|')));
    // The restored file is the one the program works on.
    QCOMPARE(liveContents(), u"毛巾,牙刷 /  / 2"_s);
    Forms::unloadAll();
}

void tst_backuprestore::aSecondPressWhileTheCopyRunsDoesNothing_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("then"); // during the copy: "确定" again, "关闭", or the window closed
    for (const bool restore : {false, true}) {
        const char *what = restore ? "restore" : "backup";
        QTest::addRow("%s, 确定 twice", what) << restore << u"确定"_s;
        QTest::addRow("%s, then 关闭", what) << restore << u"关闭"_s;
        QTest::addRow("%s, then the window closed", what) << restore << u"close"_s;
    }
}

// The real copy dialogs, which run the events at every report of the copy: a person's second
// press comes while the first press's copy runs, before its progress shows.
void tst_backuprestore::aSecondPressWhileTheCopyRunsDoesNothing()
{
    QFETCH(bool, restore);
    QFETCH(QString, then);
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    QTemporaryDir elsewhere;
    fillShop();
    writeFile(folder.file(u"img/毛巾.jpg"_s), "towel");
    // A folder that holds the pictures' folder but no backup yet.
    QVERIFY(QDir().mkpath(elsewhere.filePath(u"img1"_s)));
    const QString backedUp = elsewhere.filePath(u"shd.mdb"_s);
    if (restore) {
        backUpThroughTheWindow(elsewhere.path());
        QCOMPARE(boxes.prompts(), QStringList{kBackedUp});
        boxes.calls.clear();
        QTRY_VERIFY(!Forms::ifLoaded<beifen>());
        test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    }
    const QString restored = restore ? contentsOf(backedUp) : QString();
    FileChoiceWindow *w = nullptr;
    QPushButton *ok = nullptr;
    if (restore) {
        huifu &h = Forms::get<huifu>();
        show(h, true);
        h.Dir1->setPath(elsewhere.path());
        h.File1->clickName(u"shd.mdb"_s);
        w = &h;
        ok = h.Command2;
    } else {
        beifen &b = Forms::get<beifen>();
        show(b, true);
        b.Dir1->setPath(elsewhere.path());
        w = &b;
        ok = b.Command1;
    }
    const QPointer<FileChoiceWindow> alive(w);
    // Handed over once the first press's work runs the events: at the copy's first report.
    bool duringTheAction = false;
    QTimer::singleShot(0, w, [&] {
        duringTheAction = w->longActionRunning();
        if (then == u"确定")
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (then == u"关闭")
            QTest::mouseClick(w->Command3, Qt::LeftButton);
        else
            w->close();
    });
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(duringTheAction);
    // One outcome, said once, and the window closes after it.
    if (restore) {
        const QString live = QDir::toNativeSeparators(folder.file(u"shd.mdb"_s));
        const QString picture = QDir::toNativeSeparators(folder.file(u"img/毛巾.jpg"_s));
        QCOMPARE(boxes.prompts(), (QStringList{u"文件“%1”已经存在，是否替换？"_s.arg(live),
                                               u"文件“%1”已经存在，是否替换？"_s.arg(picture), kRestored}));
        QCOMPARE(liveContents(), restored);
    } else {
        QCOMPARE(boxes.prompts(), QStringList{kBackedUp});
        QCOMPARE(contentsOf(backedUp), liveContents());
        QCOMPARE(readFile(elsewhere.filePath(u"img1/毛巾.jpg"_s)), QByteArray("towel"));
    }
    QTRY_VERIFY(!alive);
    QVERIFY(!Forms::ifLoaded<beifen>() && !Forms::ifLoaded<huifu>());
    QVERIFY(!programEnded());
    Forms::unloadAll();
}

namespace {

// Clicks a menu of the main window's bar and, when it opens, its item, as a person does.
void chooseFromTheMenu(dayin1 &main, QAction *item)
{
    QMenu *menu = nullptr;
    for (QAction *a : main.menuBar->actions())
        if (a->menu() && a->menu()->actions().contains(item))
            menu = a->menu();
    QVERIFY(menu);
    QTest::mouseClick(main.menuBar, Qt::LeftButton, {},
                      main.menuBar->actionGeometry(menu->menuAction()).center());
    if (QApplication::activePopupWidget() == menu)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Every item of the main window's menus, the menus' own included.
QList<QAction *> menuItemsOf(dayin1 &main)
{
    QList<QAction *> items;
    const std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            if (a->isSeparator())
                continue;
            items << a;
            if (a->menu())
                walk(a->menu()->actions());
        }
    };
    walk(main.menuBar->actions());
    return items;
}

// Presses a control, or an item of a menu, as a screen reader, voice control or a desktop
// automation tool does: through its accessible interface, with no input event.
void pressAccessibly(QObject *target, int child = -1)
{
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(target);
    QVERIFY(ai);
    if (child >= 0)
        ai = ai->child(child);
    QVERIFY(ai && ai->actionInterface());
    ai->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Whether each control the window shows and each of its actions is enabled, by its class and
// name, in order.
QStringList enabledStatesOf(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisibleTo(window))
            out << u"%1 %2 %3"_s.arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(w->isEnabled());
    for (QAction *a : window->findChildren<QAction *>())
        out << u"action %1 %2"_s.arg(a->text()).arg(a->isEnabled());
    return out;
}

// The windows of the program that show while it is held.
class FormsShown : public QObject
{
public:
    explicit FormsShown(std::function<bool()> held) : m_held(std::move(held))
    {
        qApp->installEventFilter(this);
    }
    ~FormsShown() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<Form *>(watched) && m_held())
            shown << QString::fromLatin1(watched->metaObject()->className());
        return false;
    }

private:
    std::function<bool()> m_held;
};

} // namespace

void tst_backuprestore::theRestOfTheProgramWaitsForTheAction_data()
{
    QTest::addColumn<QString>("action"); // backup, own restore, foreign restore, program restore
    QTest::addColumn<QString>("input");  // what a person does in the other windows meanwhile
    for (const char *action : {"backup", "own restore", "foreign restore", "program restore"})
        for (const char *input :
             {"a sale paid", "the other window from the menu", "the other window's 确定",
              "the main window closed", "收款确认 by click()", "收款确认 by its accessibility press",
              "every menu item by trigger()", "every menu item by its accessibility press",
              "电话本 shown by a queued call()", "the main window closed at a question"})
            QTest::addRow("%s, %s", action, input) << QString::fromUtf8(action) << QString::fromUtf8(input);
}

// The real copy dialogs and boxes, a copy of several blocks: while the action runs, a person
// types, pays, opens the menu, presses 确定 in the other window and closes the main window at
// each report of its progress and while each question stands. Nothing of it is booked, opened
// or started; a close comes after the action has said its one outcome.
void tst_backuprestore::theRestOfTheProgramWaitsForTheAction()
{
    QFETCH(QString, action);
    QFETCH(QString, input);
    const bool backup = action == u"backup";
    const bool program = action == u"program restore";
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    QTemporaryDir elsewhere;
    fillShop();
    stockTowels();
    // Twelve megabytes: the copy reports three times before its end.
    test::execute(u"insert into kehu (kehu, shuoming) values ('李四', hex(randomblob(6000000)))"_s);
    writeFile(folder.file(u"img/毛巾.jpg"_s), "towel");
    const QString saved = elsewhere.filePath(u"saved"_s);
    if (program)
        writeFile(QDir(saved).filePath(u"禾欣盈发货单.exe"_s), QByteArray(12 << 20, 'p'));
    // Every action but the backup takes a backup made before.
    const QString backedUp = elsewhere.filePath(u"shd.mdb"_s);
    QVERIFY(QDir().mkpath(elsewhere.filePath(u"img1"_s)));
    {
        test::MsgBoxRecorder boxes;
        backUpThroughTheWindow(elsewhere.path());
        QCOMPARE(boxes.prompts(), QStringList{kBackedUp});
    }
    if (action == u"foreign restore")
        QVERIFY(QFile::remove(recordFileOf(backedUp)));
    const QString into = elsewhere.filePath(u"again"_s);
    QVERIFY(QDir().mkpath(QDir(into).filePath(u"img1"_s)));

    Module1::CurrentUserName = u"收银员"_s;
    dayin1 &main = Forms::get<dayin1>();
    main.Show();
    stageTowels(main, u"1"_s, u"10.00"_s);
    const QString typed = main.Text18->text();
    const QString ledger = u"select count(*) as v from xianjin"_s;
    QCOMPARE(test::joinedRows(ledger), u"0"_s);
    // Each window shown at its file or folder, with its 确定.
    using Shown = std::pair<FileChoiceWindow *, QPushButton *>;
    const auto showBackup = [&]() -> Shown {
        beifen &b = Forms::get<beifen>();
        b.Show();
        b.Dir1->setPath(into);
        return {&b, b.Command1};
    };
    const auto showRestore = [&]() -> Shown {
        huifu &h = Forms::get<huifu>();
        h.Show();
        h.Dir1->setPath(elsewhere.path());
        h.File1->clickName(u"shd.mdb"_s);
        return {&h, h.Command2};
    };
    const auto showProgramRestore = [&]() -> Shown {
        chengxuhuifu &c = Forms::get<chengxuhuifu>();
        c.Show();
        c.Dir1->setPath(saved);
        c.File1->clickName(u"禾欣盈发货单.exe"_s);
        return {&c, c.Command2};
    };
    // The window the menu would open, and the one whose 确定 is pressed, is the other of the two.
    FileChoiceWindow *other = nullptr;
    QPushButton *otherOk = nullptr;
    if (input == u"the other window's 确定")
        std::tie(other, otherOk) = backup ? showRestore() : showBackup();
    const auto [w, ok] = backup ? showBackup() : program ? showProgramRestore() : showRestore();
    const QPointer<dayin1> mainAlive(&main);
    // No road but a person's input: nothing of the main window runs, and no window opens.
    const bool byCode = input.contains(u"()"_s) || input.contains(u"accessibility"_s);
    const QList<QAction *> menuItems = menuItemsOf(main);
    const QStringList mainBefore = enabledStatesOf(&main);
    main.Text18->setFocus();
    const QPointer<QWidget> focusBefore = main.focusWidget();
    const QList<Form *> loadedBefore = Forms::loaded();
    FormsShown shown([] { return programHeldByALongAction(); });
    test::BoxAnswerer answer{test::BoxAnswerer::By::Click, 300};
    // Where the action stood at each time the person tried: the words of its progress, or the
    // question or message over it.
    QSet<QString> triedAt;
    bool mainStood = true;
    bool otherOpened = false;
    // A key typed or a sale paid shows in the main window at once: in its name box, or in the
    // next number it moves on to.
    const QString number = main.Text9->text();
    bool mainTookInput = false;
    bool closedAtABox = false;
    QTimer person;
    person.setInterval(0);
    connect(&person, &QTimer::timeout, this, [&] {
        if (!w->longActionRunning())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            triedAt << box->text();
        else if (auto *progress = w->findChild<QProgressDialog *>())
            triedAt << progress->labelText();
        else
            triedAt << u"between"_s;
        mainStood = mainStood && mainAlive && main.isVisible() && !programEnded();
        if (!mainAlive)
            return;
        if (input == u"a sale paid") {
            test::typeKeys(main.Text18, u"钢"_s);
            QTest::mouseClick(main.Command8, Qt::LeftButton);
        } else if (input == u"the other window from the menu") {
            const auto otherLoaded = [backup] {
                return backup ? Forms::ifLoaded<huifu>() != nullptr : Forms::ifLoaded<beifen>() != nullptr;
            };
            const bool wasLoaded = otherLoaded();
            chooseFromTheMenu(main, backup ? main.hf : main.bf);
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            otherOpened = otherOpened || (!wasLoaded && otherLoaded());
        } else if (input == u"the other window's 确定") {
            QTest::mouseClick(otherOk, Qt::LeftButton);
        } else if (input == u"the main window closed at a question") {
            // Once, as the window manager asks it, while a question or a message stands.
            if (!closedAtABox && qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                closedAtABox = true;
                test::closeAsTheWindowManagerDoes(&main);
            }
        } else if (input == u"电话本 shown by a queued call()") {
            // Run here, while the action runs: one left queued would come after it.
            QMetaObject::invokeMethod(
                &main, [] { Forms::get<dianhuaben>().ShowModal(); }, Qt::QueuedConnection);
            QCoreApplication::sendPostedEvents(&main, QEvent::MetaCall);
        } else if (input == u"收款确认 by click()") {
            main.Command8->click();
        } else if (input == u"收款确认 by its accessibility press") {
            pressAccessibly(main.Command8);
        } else if (input == u"every menu item by trigger()") {
            for (QAction *item : menuItems)
                item->trigger();
        } else if (input == u"every menu item by its accessibility press") {
            const QList<QAction *> bar = main.menuBar->actions();
            for (int i = 0; i < bar.size(); ++i) {
                QMenu *menu = bar.at(i)->menu();
                if (!menu) {
                    pressAccessibly(main.menuBar, i);
                    continue;
                }
                QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(menu);
                for (int j = 0; ai && j < ai->childCount(); ++j)
                    if (ai->child(j)->actionInterface())
                        pressAccessibly(menu, j);
            }
        } else {
            main.windowHandle()->close();
        }
        // A press by code takes effect at once or after its animation: the next round sees it.
        mainTookInput =
            mainTookInput || (mainAlive && (main.Text18->text() != typed || main.Text9->text() != number));
    });
    person.start();
    QTest::mouseClick(ok, Qt::LeftButton);
    person.stop();
    // A click animated for a press comes after the animation; one still to come would be seen.
    QTest::qWait(200);

    // The person tried while the database was copied, and for a restore while it was checked
    // and at the question to replace it.
    QVERIFY2(triedAt.contains(u"正在复制文件……"_s), qPrintable(QStringList(triedAt.values()).join(u'|')));
    if (action == u"foreign restore")
        QVERIFY2(triedAt.contains(kForeignSteps.first()),
                 qPrintable(QStringList(triedAt.values()).join(u'|')));
    QVERIFY(mainStood);
    QVERIFY(!otherOpened);
    QVERIFY(!mainTookInput);
    // The action's one outcome, true to what it did.
    const QString live = QDir::toNativeSeparators(folder.file(u"shd.mdb"_s));
    if (backup) {
        QCOMPARE(answer.texts(), QStringList{kBackedUp});
        QCOMPARE(contentsOf(QDir(into).filePath(u"shd.mdb"_s)), liveContents());
    } else if (program) {
        QCOMPARE(answer.texts(), QStringList{u"  程序导入成功！  "_s});
        QCOMPARE(readFile(folder.file(u"禾欣盈发货单.exe"_s)).size(), 12 << 20);
    } else {
        QCOMPARE(answer.texts(), (QStringList{u"文件“%1”已经存在，是否替换？"_s.arg(live),
                                              u"文件“%1”已经存在，是否替换？"_s.arg(
                                                  QDir::toNativeSeparators(folder.file(u"img/毛巾.jpg"_s))),
                                              kRestored}));
        QCOMPARE(liveContents(), contentsOf(backedUp));
    }
    QCOMPARE(answer.unanswered(), 0);
    // Nothing was booked: not in the live file, and not in the backup just made.
    QCOMPARE(test::joinedRows(ledger), u"0"_s);
    if (other) {
        // The other window's press started nothing: its folder holds no second backup.
        QVERIFY(!QFileInfo::exists(QDir(into).filePath(u"shd.mdb"_s)) || backup);
        QVERIFY(other->isVisible());
    }
    if (byCode) {
        QCOMPARE(shown.shown, QStringList());
        // (A window the call loads stays hidden.)
        for (Form *loaded : Forms::loaded())
            QVERIFY2(loadedBefore.contains(loaded) ||
                         (qobject_cast<dianhuaben *>(loaded) && !loaded->isVisible()),
                     loaded->metaObject()->className());
        // Every control and menu item is as it was: after a restore once the document emptied
        // with the old file is entered again.
        if (!backup && !program)
            stageTowels(main, u"1"_s, u"10.00"_s);
        QCOMPARE(enabledStatesOf(&main), mainBefore);
        // The cashier types on where the focus was.
        if (backup || program)
            QCOMPARE(main.focusWidget(), focusBefore.data());
        // And each works: 收款确认 books the sale, a menu item opens its window.
        main.Command8->click();
        QCOMPARE(test::joinedRows(ledger), u"1"_s);
        main.tui->trigger();
        QVERIFY(Forms::ifLoaded<tuihuo>() && Forms::ifLoaded<tuihuo>()->isVisible());
        Forms::ifLoaded<tuihuo>()->Unload();
    }
    if (input.startsWith(u"the main window closed")) {
        QVERIFY(closedAtABox || input == u"the main window closed");
        // Closed once the action had said its outcome, which ends the program.
        QVERIFY(programEnded());
        QTRY_VERIFY(!mainAlive);
    } else {
        QVERIFY(!programEnded());
        QVERIFY(mainAlive && main.isVisible());
        // A restore empties the document; the others leave the name box as it was.
        if (backup || program)
            QCOMPARE(main.Text18->text(), typed);
    }
    Forms::unloadAll();
}

// A name that is taken already: the snapshot fails to make its file and removes nothing.
void tst_backuprestore::aFailedSnapshotLeavesWhatStoodAtItsName()
{
    Fixture f;
    fillShop();
    const QString target = f.backup(u"shd.mdb"_s);
    writeFile(target, "a file of the user's");
    writeFile(target + u"-journal"_s, "its journal");
    QVERIFY_THROWS_EXCEPTION(DataError, snapshotDatabase(liveDatabaseFile(FileAction::Backup), target));
    QCOMPARE(readFile(target), QByteArray("a file of the user's"));
    QCOMPARE(readFile(target + u"-journal"_s), QByteArray("its journal"));
}

namespace {

// The files of a folder with what each holds: "name=bytes", in name order.
QStringList filesWithContents(const QString &folder)
{
    QStringList out;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        out << name + u'=' + QString::fromUtf8(readFile(QDir(folder).filePath(name)));
    return out;
}

} // namespace

// A link named img1 in the chosen folder leads out of it: the backup deletes the old pictures
// there and writes the new ones, so it does not start, and says why; what the link leads to stays
// as it was.
void tst_backuprestore::aLinkedPictureFolderIsRefusedAndWhatItLeadsToStays_data()
{
    QTest::addColumn<bool>("toThePictures"); // else to a folder of documents
    QTest::newRow("linked to the program's pictures") << true;
    QTest::newRow("linked to a folder of documents") << false;
}

void tst_backuprestore::aLinkedPictureFolderIsRefusedAndWhatItLeadsToStays()
{
    QFETCH(bool, toThePictures);
    Fixture f;
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    writeFile(f.img(u"牙刷.jpg"_s), "brush");
    QTemporaryDir documents;
    writeFile(documents.filePath(u"合同.docx"_s), "contract");
    writeFile(documents.filePath(u"照片.jpg"_s), "photo");
    const QString linked = toThePictures ? f.img() : documents.path();
    const QStringList before = filesWithContents(linked);
    const QString img1 = f.backup(u"img1"_s);
    QVERIFY(QFile::link(QDir::cleanPath(linked), img1));

    f.backUp(f.backup());
    QCOMPARE(
        f.boxes.prompts(),
        QStringList{
            u"“%1”是一个链接，备份不会删除或者写入它所指的文件夹。\n请另选一地址，或者删除这个链接后再备份。"_s
                .arg(QDir::toNativeSeparators(img1))});
    QVERIFY(f.copies.errors.isEmpty());
    QCOMPARE(filesWithContents(linked), before);
    QVERIFY(QFileInfo(img1).isSymLink());
    // Nothing was written beside it either.
    QCOMPARE(filesIn(f.backup()), QStringList{u"img1"_s});
    QVERIFY(Forms::ifLoaded<beifen>());
}

// A link inside the backup's picture folder stays a link to what it leads to: a picture of that
// name is not put in its place, and the backup says that the pictures are not all there.
void tst_backuprestore::aLinkAmongTheBackedUpPicturesIsNotReplaced()
{
    Fixture f;
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    QTemporaryDir outside;
    const QString document = outside.filePath(u"合同.jpg"_s);
    writeFile(document, "contract");
    writeFile(f.backup(u"img1/旧的.jpg"_s), "old");
    const QString link = f.backup(u"img1/毛巾.jpg"_s);
    QVERIFY(QFile::link(document, link));

    f.backUp(f.backup());
    QCOMPARE(f.copies.errors,
             QStringList{u"文件“%1”是一个链接，不能替换它。"_s.arg(QDir::toNativeSeparators(link))});
    QCOMPARE(f.boxes.prompts(), QStringList{u"备份没有完成：数据库已经备份，图片没有全部复制。"_s});
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), document);
    QCOMPARE(readFile(document), QByteArray("contract"));
    QCOMPARE(filesIn(outside.path()), QStringList{u"合同.jpg"_s});
    // The old picture went; nothing is left half written.
    QCOMPARE(QDir(f.backup(u"img1"_s)).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{u"毛巾.jpg"_s});
}

// A "shd.mdb" in the chosen folder that is the live file under another name, or the name the data
// source gives, is never replaced by the backup: the program would open the backup at its next
// start, and what was sold since would seem gone. A link to some other file is not replaced
// either.
void tst_backuprestore::aBackupNeverTakesThePlaceOfTheLiveFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("the name the data source gives, a link to the live file") << u"data source"_s;
    QTest::newRow("a link to the live file") << u"link"_s;
    QTest::newRow("a second name of the live file") << u"hard link"_s;
    QTest::newRow("a link to another file") << u"other"_s;
}

void tst_backuprestore::aBackupNeverTakesThePlaceOfTheLiveFile()
{
    QFETCH(QString, what);
    Fixture f;
    fillShop();
    const QString live = f.folder.file(u"shd.mdb"_s);
    const QString target = f.backup(u"shd.mdb"_s);
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(u"other.mdb"_s);
    closeAllConnections();
    if (what == u"hard link")
        QCOMPARE(::link(QFile::encodeName(live).constData(), QFile::encodeName(target).constData()), 0);
    else if (what == u"other")
        QVERIFY(QFile::copy(live, other) && QFile::link(other, target));
    else
        QVERIFY(QFile::link(live, target));
    if (what == u"data source")
        QVERIFY(datasource::registerDataSource(u"shd"_s, target));
    const QByteArray liveBefore = readFile(live);
    const QByteArray otherBefore = readFile(other);

    f.backUp(f.backup());
    if (what == u"other") {
        QCOMPARE(f.copies.errors,
                 QStringList{u"文件“%1”是一个链接，不能替换它。"_s.arg(QDir::toNativeSeparators(target))});
        QVERIFY(f.boxes.prompts().isEmpty());
        QCOMPARE(readFile(other), otherBefore);
    } else {
        QCOMPARE(f.boxes.prompts(),
                 QStringList{u"文件“%1”就是系统正在使用的数据库，备份不能保存在这里，请另选一地址。"_s.arg(
                     QDir::toNativeSeparators(target))});
        QVERIFY(f.copies.errors.isEmpty());
    }
    QCOMPARE(QFileInfo(target).isSymLink(), what != u"hard link");
    QCOMPARE(readFile(live), liveBefore);
    QCOMPARE(datasource::databaseOf(u"shd"_s), what == u"data source" ? target : live);
    // Nothing is left beside it.
    QCOMPARE(QDir(f.backup()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{u"shd.mdb"_s});
    QCOMPARE(liveContents(), u"毛巾,牙刷 /  / 2"_s);
}

// A named pipe where the restore reads a file is no file: one in the record's place is no record
// (the file takes the whole check), one among the backed-up pictures is no picture. Neither holds
// the restore: the guard would let it go after some seconds, and says whether it had to.
void tst_backuprestore::aPipeWhereTheRestoreReadsAFileHoldsNothing_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::newRow("the record beside the backup") << u"shd.mdb.crc32c"_s;
    QTest::newRow("a picture of the backup") << u"img1/梳子.jpg"_s;
}

void tst_backuprestore::aPipeWhereTheRestoreReadsAFileHoldsNothing()
{
    QFETCH(QString, pipe);
    Fixture f;
    fillShop();
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    test::execute(u"delete from pinming where pinming = '毛巾'"_s);
    QFile::remove(f.backup(pipe));
    test::PipeGuard guard;
    QVERIFY(guard.make(f.backup(pipe)));
    f.boxes.calls.clear();
    f.copies.working.clear();

    f.restore(f.backup(u"shd.mdb"_s));
    QVERIFY2(!guard.unblocked(), "the restore waited on a pipe");
    QCOMPARE(f.boxes.prompts(), QStringList{kRestored});
    QVERIFY(f.copies.errors.isEmpty());
    QCOMPARE(liveContents(), u"毛巾,牙刷 /  / 2"_s);
    // Without its record the file took the whole check.
    QCOMPARE(f.copies.working.isEmpty(), pipe.startsWith(u"img1"_s));
    QCOMPARE(filesIn(f.img()), QStringList{u"毛巾.jpg"_s});
}

void tst_backuprestore::aFileInTheWayAfterTheStartIsSaidAndNothingChanges_data()
{
    QTest::addColumn<QString>("action"); // backup, own restore, foreign restore
    QTest::addColumn<QString>("place");  // the file that something else takes the place of
    QTest::addColumn<QString>("what");   // what stands there
    QTest::addColumn<QString>("kind");   // how the message names it
    QTest::addColumn<QString>("said");   // %1 its path, %2 what it is; beside the database: %1 the
                                         // database, %2 its path, %3 what it is
    const auto said = [](const QString &action, const QString &place) {
        const bool restore = action != u"backup";
        const QString stopped =
            restore ? u"，恢复没有进行：数据库没有改动。\n"_s : u"，备份没有进行：数据库没有备份。\n"_s;
        const QString again = restore ? u"请删除或者移走它后再恢复。"_s : u"请删除或者移走它后再备份。"_s;
        if (place == u"settings")
            return u"设置文件“%1”是%2，不是普通的文件，jxcdesk 不能读取它"_s + stopped + again;
        if (place == u"data source")
            return u"数据源文件“%1”是%2，不是普通的文件，jxcdesk 不能从中读取数据源“shd”"_s + stopped +
                   u"请删除或者移走它，再在程序文件夹里放一个空文件 sn.txt，下次启动时就会登记本文件夹的 shd.mdb。"_s;
        if (place == u"database")
            return u"数据库“%1”是%2，不是普通的文件，jxcdesk 不能打开它"_s + stopped +
                   u"请检查数据源“shd”指向的文件。"_s;
        return u"数据库“%1”的日志文件“%2”是%3，不是普通的文件，jxcdesk 不能使用这个数据库"_s + stopped +
               again;
    };
    const QString pipe = u"一个命名管道"_s;
    for (const char *action : {"backup", "own restore", "foreign restore"})
        for (const char *place : {"data source", "settings", "database", "journal"})
            QTest::addRow("%s, a pipe at the %s", action, place)
                << QString::fromUtf8(action) << QString::fromUtf8(place) << u"pipe"_s << pipe
                << said(QString::fromUtf8(action), QString::fromUtf8(place));
    QTest::newRow("backup, a folder at the data source")
        << u"backup"_s << u"data source"_s << u"folder"_s << u"一个文件夹"_s
        << said(u"backup"_s, u"data source"_s);
    QTest::newRow("own restore, a socket at the data source")
        << u"own restore"_s << u"data source"_s << u"socket"_s << u"一个套接字"_s
        << said(u"own restore"_s, u"data source"_s);
    QTest::newRow("foreign restore, the settings a link to a device")
        << u"foreign restore"_s << u"settings"_s << u"device"_s << u"一个设备"_s
        << said(u"foreign restore"_s, u"settings"_s);
}

// The data-source file, the settings file, the database and its journal are replaced while the
// program runs by what is no regular file. 确定 of the backup or of either restore looks at each
// before anything reads it: it says which file is in the way, as the start says it, waits on no
// pipe, and leaves the live file, the backup, the pictures and what stands in the way as they
// were. Once the file is back, the same window does it.
void tst_backuprestore::aFileInTheWayAfterTheStartIsSaidAndNothingChanges()
{
    QFETCH(QString, action);
    QFETCH(QString, place);
    QFETCH(QString, what);
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const bool backup = action == u"backup";
    Fixture f;
    fillShop();
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QString offered = f.backup(u"shd.mdb"_s);
    if (action == u"foreign restore")
        QVERIFY(QFile::remove(recordFileOf(offered)));
    // Since the backup: a product gone and a picture changed, which a restore would bring back and
    // a backup would take.
    test::execute(u"delete from pinming where pinming = '毛巾'"_s);
    writeFile(f.img(u"毛巾.jpg"_s), "changed");
    const QString live = f.folder.file(u"shd.mdb"_s);
    const QString path = place == u"data source" ? f.folder.odbcIni()
                         : place == u"settings"  ? f.folder.file(u"jxcdesk.ini"_s)
                         : place == u"database"  ? live
                                                 : live + u"-journal"_s;
    // What stood there waits aside (the live file too: the shared handle keeps it open).
    QTemporaryDir aside;
    const QString kept = aside.filePath(u"kept"_s);
    const bool existed = QFileInfo::exists(path);
    if (existed)
        QVERIFY(QFile::rename(path, kept));
    const auto everything = [](const QString &folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    };
    test::PipeGuard guard;
    int socket = -1;
    const auto closeSocket = qScopeGuard([&socket] {
        if (socket >= 0)
            ::close(socket);
    });
    if (what == u"pipe") {
        QVERIFY(guard.make(path));
    } else if (what == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (what == u"device") {
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
    } else {
        socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(socket >= 0 && name.size() < qsizetype(sizeof address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    }
    struct stat inTheWay = {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &inTheWay), 0);
    const QStringList programFiles = everything(f.folder.path());
    const QStringList backupFiles = everything(f.backup());
    const QByteArray backedUp = readFile(offered);
    const QByteArray record = readFile(recordFileOf(offered));
    const QByteArray liveBytes = readFile(existed && place == u"database" ? kept : live);
    f.boxes.calls.clear();
    f.copies.questions.clear();

    if (backup)
        f.backUp(f.backup());
    else
        f.restore(offered);
    QVERIFY2(!guard.unblocked(), "the action waited on a pipe");
    const QString shown = QDir::toNativeSeparators(path);
    const QString expected =
        place == u"journal" ? said.arg(QDir::toNativeSeparators(live), shown, kind) : said.arg(shown, kind);
    QCOMPARE(f.boxes.prompts(), QStringList{expected});
    QCOMPARE(f.boxes.calls.value(0).buttons, int(vbCritical));
    QVERIFY(f.copies.questions.isEmpty());
    QVERIFY(f.copies.errors.isEmpty());
    QVERIFY(f.copies.working.isEmpty());
    // Nothing was made, replaced or removed, what is in the way included.
    struct stat after = {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_ino, inTheWay.st_ino);
    QCOMPARE(after.st_mode, inTheWay.st_mode);
    QCOMPARE(everything(f.folder.path()), programFiles);
    QCOMPARE(everything(f.backup()), backupFiles);
    QCOMPARE(readFile(offered), backedUp);
    QCOMPARE(readFile(recordFileOf(offered)), record);
    QCOMPARE(readFile(f.img(u"毛巾.jpg"_s)), QByteArray("changed"));
    QCOMPARE(filesIn(f.backup(u"img1"_s)), QStringList{u"毛巾.jpg"_s});
    QCOMPARE(readFile(f.backup(u"img1/毛巾.jpg"_s)), QByteArray("towel"));
    QVERIFY(backup ? Forms::ifLoaded<beifen>() != nullptr : Forms::ifLoaded<huifu>() != nullptr);

    // The file back in its place, the same window does what it was asked.
    if (socket >= 0)
        ::close(std::exchange(socket, -1));
    QVERIFY(what == u"folder" ? QDir().rmdir(path) : QFile::remove(path));
    if (existed)
        QVERIFY(QFile::rename(kept, path));
    QCOMPARE(readFile(live), liveBytes);
    QCOMPARE(liveContents(), u"牙刷 /  / 2"_s);
    f.boxes.calls.clear();
    (backup ? Forms::get<beifen>().Command1 : Forms::get<huifu>().Command2)->click();
    QCOMPARE(f.boxes.prompts(), QStringList{backup ? kBackedUp : kRestored});
    QCOMPARE(liveContents(), backup ? u"牙刷 /  / 2"_s : u"毛巾,牙刷 /  / 2"_s);
    QCOMPARE(readFile(backup ? f.backup(u"img1/毛巾.jpg"_s) : f.img(u"毛巾.jpg"_s)),
             QByteArray(backup ? "changed" : "towel"));
}

QTEST_MAIN(tst_backuprestore)

#include "tst_backuprestore.moc"
