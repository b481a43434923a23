#include "app/dayin1.h"
#include "maintenance/beifen.h"
#include "maintenance/chengxuhuifu.h"
#include "maintenance/huifu.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/copydialogs.h"
#include "platform/filelists.h"
#include "tests/support/recordingcopy.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

const QString kBackedUp = u"    数据备份成功！  "_s;
const QString kRestored = u"    数据恢复成功！  "_s;

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingCopyDialogs copies;
    QTemporaryDir elsewhere;

    QString img(const QString &name = QString()) const { return folder.file(u"img/"_s + name); }
    QString backup(const QString &name = QString()) const { return elsewhere.filePath(name); }

    // A backup of the current data into `into` through the backup window.
    void backUp(const QString &into)
    {
        beifen &w = Forms::get<beifen>();
        w.Show();
        w.Dir1->setPath(into);
        w.Command1->click();
    }
    // A restore of `file` through the restore window.
    void restore(const QString &file)
    {
        huifu &w = Forms::get<huifu>();
        w.Show();
        const QFileInfo info(file);
        w.Dir1->setPath(info.path());
        w.File1->clickName(info.fileName());
        w.Command2->click();
    }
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
                "|| ' / ' || (select group_concat(pinming, ',') from (select pinming from songhuodantmp "
                "order "
                "by id)) || ' / ' || (select count(*) from bianhao)"_s);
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
    void aCancelledCopyGivesNoNotice_data();
    void aCancelledCopyGivesNoNotice();
    void aCancelledCheckLeavesTheDatabase();
    void theProgressDialogGoesWhenTheWorkIsDone();
    void theMainWindowFollowsTheRestoredNumbers();
    void theProgramFileIsCopiedIn();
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
    // The window closed; nothing but the backup was written there (no picture to copy).
    QVERIFY(!Forms::ifLoaded<beifen>());
    QCOMPARE(filesIn(f.backup()), QStringList{u"shd.mdb"_s});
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

void tst_backuprestore::aCancelledCopyGivesNoNotice_data()
{
    QTest::addColumn<bool>("byAnswer"); // a No to the replace question, else the progress's cancel
    QTest::newRow("replace refused") << true;
    QTest::newRow("copy cancelled") << false;
}

void tst_backuprestore::aCancelledCopyGivesNoNotice()
{
    QFETCH(bool, byAnswer);
    Fixture f;
    fillShop();
    writeFile(f.img(u"毛巾.jpg"_s), "towel");
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    const QByteArray first = readFile(f.backup(u"shd.mdb"_s));
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    f.boxes.calls.clear();
    if (byAnswer)
        f.copies.answers = {false};
    else
        f.copies.cancelAtProgress = f.copies.progressReports + 1;
    f.backUp(f.backup());
    QVERIFY(f.boxes.calls.isEmpty());
    QVERIFY(Forms::ifLoaded<beifen>());
    if (byAnswer)
        QCOMPARE(readFile(f.backup(u"shd.mdb"_s)), first);
    QCOMPARE(QDir(f.backup()).entryList(QDir::Files | QDir::Hidden), QStringList{u"shd.mdb"_s});

    // A restore refused at its question, or cancelled in its copy, leaves the database alone.
    f.copies.answers.clear();
    f.copies.cancelAtProgress = 0;
    const QString before = liveContents();
    if (byAnswer)
        f.copies.answers = {false};
    else
        f.copies.cancelAtProgress = f.copies.progressReports + 2;
    f.restore(f.backup(u"shd.mdb"_s));
    QVERIFY(f.boxes.calls.isEmpty());
    QVERIFY(Forms::ifLoaded<huifu>());
    QCOMPARE(liveContents(), before);
    Forms::unloadAll();
}

void tst_backuprestore::aCancelledCheckLeavesTheDatabase()
{
    Fixture f;
    fillShop();
    f.backUp(f.backup());
    QCOMPARE(f.boxes.prompts(), QStringList{kBackedUp});
    test::execute(u"insert into pinming (bianma, pinming) values ('10010003', '梳子')"_s);
    const QString before = liveContents();
    f.boxes.calls.clear();
    f.copies.cancelWork = true;
    f.restore(f.backup(u"shd.mdb"_s));
    QCOMPARE(f.copies.working, QStringList{u"正在检查数据文件……"_s});
    QVERIFY(f.boxes.calls.isEmpty());
    QVERIFY(Forms::ifLoaded<huifu>());
    QCOMPARE(liveContents(), before);
    QCOMPARE(QDir(f.folder.path()).entryList({u"*shd.mdb*"_s}, QDir::Files | QDir::Hidden),
             QStringList{u"shd.mdb"_s});
    // Asked again, the check runs through.
    f.copies.cancelWork = false;
    f.restore(f.backup(u"shd.mdb"_s));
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
    auto *dialog = owner.findChild<QProgressDialog *>();
    QVERIFY(dialog);
    // A copy done before the dialog showed itself: it does not show later.
    QVERIFY(d.progress(0, 10));
    QVERIFY(d.progress(10, 10));
    QTest::qWait(dialog->minimumDuration() + 300);
    QVERIFY(!dialog->isVisible());
    // One that showed it.
    QVERIFY(d.progress(0, 10));
    dialog->show();
    QVERIFY(d.progress(10, 10));
    QVERIFY(!dialog->isVisible());
    // The check after the copy, then its end.
    QVERIFY(d.working(u"正在检查数据文件……"_s));
    QCOMPARE(dialog->labelText(), u"正在检查数据文件……"_s);
    dialog->show();
    d.progress(1, 1);
    QVERIFY(!dialog->isVisible());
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

QTEST_MAIN(tst_backuprestore)
#include "tst_backuprestore.moc"
