#include "app/programfolder.h"
#include "app/startcheck.h"
#include "app/sy.h"
#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/forms.h"
#include "platform/settings.h"
#include "tests/support/pipeguard.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace jxc;

namespace {

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void overwrite(const QString &path, qint64 at, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(at));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file of SQLite's that some other program made.
void foreignDatabase(const QString &path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table notes (id integer primary key, text)")));
        QVERIFY(q.exec(QStringLiteral("insert into notes (text) values ('x')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
}

// This thread without root's right to read, write and change the rights of any file
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), as a user runs: another user's file of
// rights 0600 does not open. The rights come back when it goes.
class WithoutRootsFileRights
{
public:
    WithoutRootsFileRights()
    {
        m_ok = ::syscall(SYS_capget, &m_header, m_saved) == 0 &&
               (m_saved[0].effective & (1u << CAP_DAC_OVERRIDE)) != 0;
        if (!m_ok)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_ok = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutRootsFileRights()
    {
        if (m_ok)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutRootsFileRights(const WithoutRootsFileRights &) = delete;
    WithoutRootsFileRights &operator=(const WithoutRootsFileRights &) = delete;
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
};

// Enough products that their rows fill many pages in the middle of the file.
void addProducts(int count)
{
    Connection db;
    db.Open();
    Transaction t(db);
    db.Execute(QStringLiteral("insert into pinming (bianma, pinming, shuliang) "
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                              "select printf('%08d', i), '商品' || i || '规格说明文字', '0' from n"),
               {count});
    t.commit();
}

} // namespace

class tst_startcheck : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetProgramEnded(); }

    void deliveredDatabasePasses();
    void fileCheck_data();
    void fileCheck();
    void secondCopyThroughAnotherFolderOnTheSameDatabase();
    void lockFollowsTheFileNotItsName();
    void aFirstRunChecksItsOwnDatabase();
    void folderThatCannotBeWritten();
    void foreignDatabaseSaysSoAtTheStart();
    void damageMetLaterIsSaidOnceAndNothingMoreIsWritten();
    void anOldDatabaseGetsTheCurrentIndexesAtTheStart();
    void aSecondNameForTheFileIsRefused_data();
    void aSecondNameForTheFileIsRefused();
    void theEarlierVersionsLock_data();
    void theEarlierVersionsLock();
    void aReadOnlyDatabaseIsSaidAsThat();
    void theUpgradeAtTheStartShowsTheBusyNotice();
    void aRunningCopyKeepsTheFileItLocked();
    void aFullDiskAtTheStartIsSaidAsThat();
    void aDatabaseAnotherProgramWritesIsSaidOnce();
    void aFileThatIsNoRegularFileEndsTheStart_data();
    void aFileThatIsNoRegularFileEndsTheStart();
};

void tst_startcheck::deliveredDatabasePasses()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(checkDatabaseFile(folder.file(QStringLiteral("shd.mdb"))).state, DatabaseCheck::Ok);
    QVERIFY(clock.elapsed() < 1000);
    const auto lock = passStartChecks();
    QVERIFY(lock);
    QVERIFY(boxes.calls.isEmpty());
}

void tst_startcheck::fileCheck_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("state");
    QTest::newRow("missing") << "missing" << int(DatabaseCheck::Missing);
    QTest::newRow("empty file") << "empty" << int(DatabaseCheck::Damaged);
    QTest::newRow("a text file") << "text" << int(DatabaseCheck::Foreign);
    QTest::newRow("another program's SQLite file") << "foreign" << int(DatabaseCheck::Foreign);
    QTest::newRow("cut short") << "truncated" << int(DatabaseCheck::Damaged);
    QTest::newRow("garbage over the table list") << "schema" << int(DatabaseCheck::Damaged);
    QTest::newRow("a page size no database has") << "pagesize" << int(DatabaseCheck::Damaged);
}

void tst_startcheck::fileCheck()
{
    QFETCH(QString, damage);
    QFETCH(int, state);
    test::TestProgramFolder folder;
    addProducts(3000);
    closeAllConnections();
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    if (damage == u"missing") {
        QFile::remove(path);
    } else if (damage == u"empty") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (damage == u"text") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else if (damage == u"foreign") {
        QFile::remove(path);
        foreignDatabase(path);
    } else if (damage == u"truncated") {
        QFile f(path);
        QVERIFY(f.resize(f.size() / 2));
    } else if (damage == u"schema") {
        overwrite(path, 100, QByteArray(4000, char(0x5a))); // the rest of page 1
    } else if (damage == u"pagesize") {
        overwrite(path, 16, QByteArray::fromHex("0300"));
    }
    const DatabaseCheck check = checkDatabaseFile(path);
    QCOMPARE(int(check.state), state);
    if (state == DatabaseCheck::Damaged)
        QVERIFY(check.message.contains(QStringLiteral("已经损坏")) &&
                check.message.contains(QStringLiteral("备份")));
    if (state == DatabaseCheck::Foreign)
        QVERIFY(check.message.contains(QStringLiteral("不是 jxcdesk 的数据库")));
    if (state != DatabaseCheck::Ok && state != DatabaseCheck::Missing)
        QVERIFY(check.message.contains(QDir::toNativeSeparators(path)));
}

// Two program folders whose data source names one database: the second start refuses before it
// touches anything (its companion would empty the first copy's staged lines).
void tst_startcheck::secondCopyThroughAnotherFolderOnTheSameDatabase()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    const auto first = passStartChecks();
    QVERIFY(first);
    QTemporaryDir other;
    setProgramFolder(other.path());
    const QByteArray before = fileHash(folder.file(QStringLiteral("shd.mdb")));
    QVERIFY(!passStartChecks());
    QCOMPARE(boxes.prompts(), QStringList{QStringLiteral("jxcdesk 已经在运行。")});
    QCOMPARE(fileHash(folder.file(QStringLiteral("shd.mdb"))), before);
    setProgramFolder(folder.path());
}

void tst_startcheck::aFirstRunChecksItsOwnDatabase()
{
    // "shd" still names another folder's database, in use there; this folder's first run
    // registers its own at the login, so the start locks and checks that one.
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    test::MsgBoxRecorder boxes;
    QTemporaryDir other;
    const QString otherFile = QDir(other.path()).filePath(QStringLiteral("shd.mdb"));
    QVERIFY(QFile::copy(folder.file(QStringLiteral("shd.mdb")), otherFile));
    QVERIFY(datasource::registerDataSource(QStringLiteral("shd"), otherFile));
    SingleCopyLock running(otherFile);
    QCOMPARE(running.outcome(), SingleCopyLock::Acquired);
    QCOMPARE(startDatabaseFile(), folder.file(QStringLiteral("shd.mdb")));
    QVERIFY(passStartChecks());
    QVERIFY(boxes.calls.isEmpty());
}

void tst_startcheck::lockFollowsTheFileNotItsName()
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("shd.mdb"));
    QFile(file).open(QIODevice::WriteOnly);
    QVERIFY(QFile::link(dir.path(), dir.path() + QStringLiteral("-link")));
    {
        SingleCopyLock first(file);
        QCOMPARE(first.outcome(), SingleCopyLock::Acquired);
        SingleCopyLock second(dir.path() + QStringLiteral("-link/shd.mdb"));
        QCOMPARE(second.outcome(), SingleCopyLock::AlreadyRunning);
        QCOMPARE(second.message(), QStringLiteral("jxcdesk 已经在运行。"));
    }
    SingleCopyLock again(file);
    QCOMPARE(again.outcome(), SingleCopyLock::Acquired);
    QFile::remove(dir.path() + QStringLiteral("-link"));
}

// A folder where no file can be made is said as that, never as a copy already running.
void tst_startcheck::folderThatCannotBeWritten()
{
    QTemporaryDir dir;
    // A file where the folder should be: nothing can be made in it, not even by root.
    const QString notAFolder = QDir(dir.path()).filePath(QStringLiteral("shop"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    SingleCopyLock lock(notAFolder + QStringLiteral("/shd.mdb"));
    QCOMPARE(lock.outcome(), SingleCopyLock::FolderNotWritable);
    QVERIFY(lock.message().contains(notAFolder));
    QVERIFY(!lock.message().contains(QStringLiteral("已经在运行")));
    QVERIFY(!folderIsWritable(notAFolder));
    QVERIFY(folderIsWritable(dir.path()));

    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    setProgramFolder(notAFolder);
    QVERIFY(!passStartChecks());
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY(boxes.calls.first().prompt.contains(QStringLiteral("不能写入")));
    QVERIFY(boxes.calls.first().prompt.contains(notAFolder));
    setProgramFolder(folder.path());
}

void tst_startcheck::foreignDatabaseSaysSoAtTheStart()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    closeAllConnections();
    QFile::remove(path);
    foreignDatabase(path);
    const QByteArray before = fileHash(path);
    QVERIFY(!passStartChecks());
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY(boxes.calls.first().prompt.contains(QStringLiteral("不是 jxcdesk 的数据库")));
    QCOMPARE(fileHash(path), before);
}

// Garbage in the middle of the file passes the start's check; the first statement that meets it
// says the database is damaged, once, ends the program, and nothing after it writes.
void tst_startcheck::damageMetLaterIsSaidOnceAndNothingMoreIsWritten()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    addProducts(3000);
    closeAllConnections();
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    const qint64 size = QFileInfo(path).size();
    overwrite(path, size / 2 / 4096 * 4096, QByteArray(3 * 4096, char(0xa5)));
    const auto lock = passStartChecks();
    QVERIFY(lock);
    const QByteArray before = fileHash(path);
    bool damaged = false;
    try {
        Connection db;
        db.Open();
        Transaction t(db);
        db.Execute(QStringLiteral("insert into kehu (kehu) values ('王老板')"));
        for (Recordset rs = db.Query(QStringLiteral("select * from pinming order by pinming")); !rs.Eof();
             rs.MoveNext()) {
        }
        db.Execute(QStringLiteral("update pinming set shuliang = '1'"));
        t.commit();
    } catch (const DataError &e) {
        damaged = e.damaged();
    }
    QVERIFY(damaged);
    // Every later statement refuses at once.
    try {
        Connection db;
        db.Open();
        db.Execute(QStringLiteral("insert into kehu (kehu) values ('李四')"));
        QFAIL("a statement ran on the damaged file");
    } catch (const DataError &e) {
        QVERIFY(e.damaged());
    }
    QCOMPARE(fileHash(path), before);
    QTRY_COMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls.first().prompt, damagedDatabaseMessage(path));
    QVERIFY(programEnded());
    QCoreApplication::processEvents();
    QCOMPARE(boxes.calls.size(), 1);
}

void tst_startcheck::anOldDatabaseGetsTheCurrentIndexesAtTheStart()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    {
        Connection db;
        db.Open();
        db.Execute(QStringLiteral("drop index idx_songhuodan_bianhao"));
        db.Execute(QStringLiteral("drop trigger bianhao_count_insert"));
        db.Execute(QStringLiteral("drop table bianhaoshu"));
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values ('000001')"));
    }
    closeAllConnections();
    const auto lock = passStartChecks();
    QVERIFY(lock);
    QVERIFY(boxes.calls.isEmpty());
    Connection db;
    db.Open();
    QCOMPARE(db.Query(QStringLiteral("select count(*) as n from sqlite_master where name in "
                                     "('idx_songhuodan_bianhao', 'bianhao_count_insert', 'bianhaoshu')"))
                 .Text(QStringLiteral("n")),
             QStringLiteral("3"));
    QCOMPARE(db.Query(QStringLiteral("select shu from bianhaoshu where id = 1")).Text(QStringLiteral("shu")),
             QStringLiteral("1"));
}

void tst_startcheck::aSecondNameForTheFileIsRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a hard link") << QStringLiteral("link");
    QTest::newRow("a second mount path") << QStringLiteral("mount");
}

// The lock lies on the file, not on a name of it: a hard link, or the same folder under another
// mount path, reaches the same file and is refused.
void tst_startcheck::aSecondNameForTheFileIsRefused()
{
    QFETCH(QString, how);
    test::TestProgramFolder folder;
    const QString file = folder.file(QStringLiteral("shd.mdb"));
    // The second mount path goes before its folder does, also when a check fails.
    struct Mount
    {
        QTemporaryDir dir;
        bool mounted = false;
        ~Mount()
        {
            if (mounted)
                QProcess::execute(QStringLiteral("umount"), {dir.path()});
        }
    } other;
    QString second;
    if (how == u"link") {
        second = folder.file(QStringLiteral("copy.mdb"));
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0);
    } else {
        other.mounted = QProcess::execute(QStringLiteral("mount"),
                                          {QStringLiteral("--bind"), folder.path(), other.dir.path()}) == 0;
        if (!other.mounted)
            QSKIP("no right to mount a folder here");
        second = other.dir.filePath(QStringLiteral("shd.mdb"));
    }
    {
        SingleCopyLock first(file);
        QCOMPARE(first.outcome(), SingleCopyLock::Acquired);
        // SQLite's connections open and close the file meanwhile: the lock stays.
        {
            Connection db;
            db.Open();
            db.Execute(QStringLiteral("insert into kehu (kehu) values ('王')"));
        }
        closeAllConnections();
        SingleCopyLock again(second);
        QCOMPARE(again.outcome(), SingleCopyLock::AlreadyRunning);
        QCOMPARE(again.message(), QStringLiteral("jxcdesk 已经在运行。"));
    }
    SingleCopyLock after(second);
    QCOMPARE(after.outcome(), SingleCopyLock::Acquired);
}

void tst_startcheck::theEarlierVersionsLock_data()
{
    QTest::addColumn<QString>("left"); // what stands beside the database at the start
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("said"); // what a refused start says, when not that a copy runs
    QTest::newRow("held by a running earlier copy") << QStringLiteral("held") << false << QString();
    QTest::newRow("left by an earlier copy that ended") << QStringLiteral("stale") << true << QString();
    QTest::newRow("none") << QString() << true << QString();
    // A start killed between making the file and writing its number into it.
    QTest::newRow("empty, left by a killed start") << QStringLiteral("empty") << true << QString();
    QTest::newRow("no process number in it") << QStringLiteral("garbage") << true << QString();
    QTest::newRow("without rights to read it") << QStringLiteral("unreadable") << true << QString();
    // A running earlier copy that has made it and not yet written its number holds it.
    QTest::newRow("empty, held by a copy writing it")
        << QStringLiteral("being written") << false << QString();
    // No earlier copy makes any of these: each names no process and goes by its name, unread.
    QTest::newRow("a named pipe") << QStringLiteral("pipe") << true << QString();
    QTest::newRow("a dangling link") << QStringLiteral("dangling link") << true << QString();
    QTest::newRow("a link to a file elsewhere") << QStringLiteral("link") << true << QString();
    // What cannot go is said, with where it is.
    QTest::newRow("a folder") << QStringLiteral("folder") << false
                              << QStringLiteral("“%1”是一个文件夹，它占用了 jxcdesk 锁文件的名字，jxcdesk "
                                                "无法运行。\n请删除或者移走这个文件夹后再启动。");
    QTest::newRow("another user's file that cannot be read")
        << QStringLiteral("another user's") << false
        << QStringLiteral("锁文件“%1”不能读取，jxcdesk 无法知道是否还有一个 jxcdesk 在使用数据库。\n"
                          "如果没有别的 jxcdesk 在运行，请删除这个文件后再启动。");
}

// The earlier versions held only QLockFile's "shd.mdb.lock": a copy of them still running on
// upgrade day refuses this start, and one started after this copy is refused by its own check.
void tst_startcheck::theEarlierVersionsLock()
{
    QFETCH(QString, left);
    QFETCH(bool, starts);
    QFETCH(QString, said);
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    const QString lockFile = folder.file(QStringLiteral("shd.mdb.lock"));
    QLockFile earlier(lockFile);
    if (left == u"held") {
        QVERIFY(earlier.tryLock(0));
    } else if (left == u"stale") {
        // Its process number is of a process that has ended.
        QProcess ended;
        ended.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(ended.waitForStarted());
        const qint64 pid = ended.processId();
        ended.kill();
        QVERIFY(ended.waitForFinished());
        QFile f(lockFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(pid) + "\njxcdesk\n\n");
    }
    QFile made(lockFile);
    if (left == u"empty" || left == u"garbage" || left == u"unreadable" || left == u"being written") {
        QVERIFY(made.open(QIODevice::WriteOnly));
        if (left == u"garbage")
            made.write("\x01\x02 jxc");
        made.flush();
        if (left == u"unreadable")
            QVERIFY(made.setPermissions({}));
        // What an earlier copy holds while it writes its number.
        if (left == u"being written")
            QCOMPARE(::flock(made.handle(), LOCK_EX | LOCK_NB), 0);
        else
            made.close();
    }
    test::PipeGuard guard;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("notes.txt"));
    if (left == u"pipe") {
        QVERIFY(guard.make(lockFile));
    } else if (left == u"dangling link") {
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("gone")), lockFile));
    } else if (left == u"link") {
        QFile notes(outside);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("notes");
        notes.close();
        QVERIFY(QFile::setPermissions(outside, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(QFile::link(outside, lockFile));
    } else if (left == u"folder") {
        QVERIFY(QDir().mkdir(lockFile));
    } else if (left == u"another user's") {
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        QVERIFY(made.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        if (::chown(QFile::encodeName(lockFile).constData(), 12345, 12345) != 0)
            QSKIP("no right to give a file to another user here");
    }
    const QByteArray before = fileHash(folder.file(QStringLiteral("shd.mdb")));
    std::unique_ptr<RunningCopy> lock;
    {
        WithoutRootsFileRights asAUser;
        if (left == u"another user's" && !asAUser.ok())
            QSKIP("this thread cannot run without root's file rights");
        lock = passStartChecks();
    }
    QVERIFY2(!guard.unblocked(), "the start waited on a pipe");
    QCOMPARE(bool(lock), starts);
    if (!starts) {
        QCOMPARE(boxes.prompts(), QStringList{said.isEmpty() ? QStringLiteral("jxcdesk 已经在运行。")
                                                             : said.arg(QDir::toNativeSeparators(lockFile))});
        QCOMPARE(fileHash(folder.file(QStringLiteral("shd.mdb"))), before);
        // What is not this start's to remove stays.
        QVERIFY(QFileInfo::exists(lockFile));
        return;
    }
    if (left == u"link") {
        QCOMPARE(fileHash(outside), QCryptographicHash::hash("notes", QCryptographicHash::Sha256));
        QCOMPARE(QFile::permissions(outside), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    QVERIFY(boxes.calls.isEmpty());
    QLockFile later(lockFile);
    QVERIFY(!later.tryLock(0));
    qint64 pid = 0;
    QString host, program;
    QVERIFY(later.getLockInfo(&pid, &host, &program));
    QCOMPARE(pid, QCoreApplication::applicationPid());
    QCOMPARE(QFile::permissions(lockFile), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// A database file that cannot be written, in a folder that can, is said as that, by its name.
void tst_startcheck::aReadOnlyDatabaseIsSaidAsThat()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    const QString path = folder.file(QStringLiteral("shd.mdb"));
    closeAllConnections();
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // Root writes a file whatever its rights; a read-only mount of the file alone stops it too.
    struct Mount
    {
        QString file;
        bool mounted = false;
        ~Mount()
        {
            if (mounted)
                QProcess::execute(QStringLiteral("umount"), {file});
        }
    } readOnly{path};
    if (::geteuid() == 0) {
        readOnly.mounted =
            QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), path, path}) == 0;
        if (!readOnly.mounted ||
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), path}) != 0)
            QSKIP("no right to mount a file read-only here");
    }
    QVERIFY(!passStartChecks());
    QCOMPARE(boxes.calls.size(), 1);
    const QString prompt = boxes.calls.first().prompt;
    QVERIFY2(prompt.contains(QStringLiteral("只读")) && prompt.contains(QDir::toNativeSeparators(path)),
             qPrintable(prompt));
    QVERIFY2(!prompt.contains(QStringLiteral("文件夹")), qPrintable(prompt));
    QCOMPARE(boxes.calls.first().buttons, int(vbCritical));
}

// An earlier version's database gets what it lacks before any window: a notice says so meanwhile.
void tst_startcheck::theUpgradeAtTheStartShowsTheBusyNotice()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    test::execute(QStringLiteral("drop trigger xianjin_totals_insert"));
    closeAllConnections();
    QString during;
    // The notice lets queued events run once, to be painted before the upgrade holds the loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
                during = d->labelText();
        if (const QCursor *cursor = QGuiApplication::overrideCursor();
            cursor && cursor->shape() == Qt::WaitCursor)
            during += QStringLiteral("|wait");
    });
    QVERIFY(passStartChecks());
    QCOMPARE(during, QStringLiteral("正在升级数据库，请稍候……|wait"));
    QVERIFY(boxes.calls.isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<QProgressDialog *>(w) && w->isVisible()));
}

// While this copy runs, the real program's first start in a second folder registers that
// folder's database as "shd": this copy's next sale still goes into the file it locked.
void tst_startcheck::aRunningCopyKeepsTheFileItLocked()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    const QString own = folder.file(QStringLiteral("shd.mdb"));
    const auto running = passStartChecks();
    QVERIFY(running);
    test::execute(QStringLiteral("insert into kehu (kehu) values ('王')"));

    QTemporaryDir second;
    QString error;
    QVERIFY2(prepareProgramFolder(second.path(), &error), qPrintable(error));
    QVERIFY(QFileInfo::exists(second.filePath(QStringLiteral("sn.txt"))));
    const QString program = second.filePath(QStringLiteral("jxcdesk"));
    QVERIFY(QFile::copy(QStringLiteral(JXC_JXCDESK_PATH), program));
    const QString theirs = second.filePath(QStringLiteral("shd.mdb"));
    const QByteArray theirsBefore = fileHash(theirs);
    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    start.setProcessEnvironment(env);
    start.start(program, {});
    QVERIFY(start.waitForStarted());
    // It says in a box that it registered its own; by then "shd" names its file.
    QTRY_COMPARE_WITH_TIMEOUT(datasource::databaseOf(QStringLiteral("shd")), theirs, 60000);
    start.kill();
    start.waitForFinished();

    Connection db;
    db.Open();
    QCOMPARE(db.databaseFile(), own);
    test::execute(QStringLiteral("insert into kehu (kehu) values ('李')"));
    QCOMPARE(
        test::joinedRows(QStringLiteral("select kehu as v from kehu where kehu in ('王', '李') order by id")),
        QStringLiteral("王|李"));
    closeAllConnections();
    QCOMPARE(fileHash(theirs), theirsBefore);
    QVERIFY(boxes.calls.isEmpty());
}

// The disk of the database is full: the earlier versions' lock file beside it takes no bytes.
void tst_startcheck::aFullDiskAtTheStartIsSaidAsThat()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    QTemporaryDir disk;
    struct Mount
    {
        QString path;
        bool mounted = false;
        ~Mount()
        {
            if (mounted)
                QProcess::execute(QStringLiteral("umount"), {path});
        }
    } small{disk.path()};
    small.mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=1m"), QStringLiteral("tmpfs"), disk.path()}) == 0;
    if (!small.mounted)
        QSKIP("no right to mount a small file system here");
    closeAllConnections();
    const QString database = QDir(disk.path()).filePath(QStringLiteral("shd.mdb"));
    QVERIFY(QFile::copy(folder.file(QStringLiteral("shd.mdb")), database));
    QVERIFY(datasource::registerDataSource(QStringLiteral("shd"), database));
    {
        QFile filler(QDir(disk.path()).filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    QVERIFY(!passStartChecks());
    QCOMPARE(boxes.calls.size(), 1);
    const QString prompt = boxes.calls.first().prompt;
    QVERIFY2(prompt.contains(QStringLiteral("磁盘已满")) &&
                 prompt.contains(QDir::toNativeSeparators(disk.path())) &&
                 !prompt.contains(QStringLiteral("不能写入")),
             qPrintable(prompt));
    closeAllConnections();
}

// Another program holds the database to write it: the start waits for it once, says so and ends,
// and claims no upgrade it did not try.
void tst_startcheck::aDatabaseAnotherProgramWritesIsSaidOnce()
{
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    const QString database = folder.file(QStringLiteral("shd.mdb"));
    closeAllConnections();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(database);
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("begin exclusive")));
        QVERIFY(q.exec(QStringLiteral("insert into kehu (kehu) values ('王')")));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!passStartChecks());
        qInfo("the start waited %lld ms", clock.elapsed());
        QVERIFY(q.exec(QStringLiteral("rollback")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(boxes.calls.size(), 1);
    const QString prompt = boxes.calls.first().prompt;
    QVERIFY2(prompt.contains(QStringLiteral("另一个程序正在写入数据库")) &&
                 prompt.contains(QStringLiteral("稍后")) && !prompt.contains(QStringLiteral("索引")) &&
                 !prompt.contains(QStringLiteral("locked")),
             qPrintable(prompt));
}

void tst_startcheck::aFileThatIsNoRegularFileEndsTheStart_data()
{
    QTest::addColumn<QString>("place"); // where it stands
    QTest::addColumn<QString>("what");  // what stands there
    QTest::addColumn<QString>("kind");  // how the start names it; empty: it starts
    QTest::addColumn<QString>("said");  // %1 its path, %2 what it is; beside the database: %1 the
                                        // database, %2 its path, %3 what it is
    const QString settings =
        QStringLiteral("设置文件“%1”是%2，不是普通的文件，jxcdesk 不能读取它，程序将关闭。\n"
                       "请删除或者移走它后再启动。");
    const QString source =
        QStringLiteral("数据源文件“%1”是%2，不是普通的文件，jxcdesk 不能从中读取数据源“shd”，"
                       "程序将关闭。\n请删除或者移走它，再在程序文件夹里放一个空文件 sn.txt，"
                       "下次启动时就会登记本文件夹的 shd.mdb。");
    const QString database =
        QStringLiteral("数据库“%1”是%2，不是普通的文件，jxcdesk 不能打开它，程序将关闭。\n"
                       "请检查数据源“shd”指向的文件，或者用备份恢复数据库。");
    const QString beside =
        QStringLiteral("数据库“%1”的日志文件“%2”是%3，不是普通的文件，jxcdesk 不能使用这个数据库，"
                       "程序将关闭。\n请删除或者移走它后再启动。");
    const QString pipe = QStringLiteral("一个命名管道");
    QTest::newRow("a pipe at the settings file") << "settings"
                                                 << "pipe" << pipe << settings;
    QTest::newRow("a pipe at the data-source file") << "data source"
                                                    << "pipe" << pipe << source;
    QTest::newRow("the data-source file a link to /dev/zero")
        << "data source"
        << "zero" << QStringLiteral("一个设备") << source;
    QTest::newRow("a pipe at the database") << "database"
                                            << "pipe" << pipe << database;
    QTest::newRow("a folder at the database") << "database"
                                              << "folder" << QStringLiteral("一个文件夹") << database;
    QTest::newRow("a pipe at the journal") << "journal"
                                           << "pipe" << pipe << beside;
    // SQLite opens no journal through a link: every sale would fail.
    QTest::newRow("a link at the journal") << "journal"
                                           << "link" << QStringLiteral("一个链接") << beside;
    QTest::newRow("a pipe at the write-ahead log") << "wal"
                                                   << "pipe" << pipe << beside;
    // The journal of a linked database is the one beside the file the link leads to.
    QTest::newRow("a pipe at the journal of the file the database leads to") << "linked journal"
                                                                             << "pipe" << pipe << beside;
    // A link to a regular file is read as the file.
    QTest::newRow("the settings file a link to a file") << "settings"
                                                        << "link" << QString() << QString();
    QTest::newRow("the database a link to a file") << "database"
                                                   << "link" << QString() << QString();
}

// Each file the start reads is looked at before anything opens it: what is there but no regular
// file is said, by its name, and the start ends, with no lock file left beside the database.
void tst_startcheck::aFileThatIsNoRegularFileEndsTheStart()
{
    QFETCH(QString, place);
    QFETCH(QString, what);
    QFETCH(QString, kind);
    QFETCH(QString, said);
    test::TestProgramFolder folder;
    test::MsgBoxRecorder boxes;
    closeAllConnections();
    QTemporaryDir elsewhere;
    const QString database = folder.file(QStringLiteral("shd.mdb"));
    QString real = database; // the database file itself
    const QString linkTo = elsewhere.filePath(QStringLiteral("file"));
    if (place == u"linked journal" || (place == u"database" && what == u"link")) {
        real = elsewhere.filePath(QStringLiteral("shd.mdb"));
        QVERIFY(QFile::rename(database, real));
        QVERIFY(QFile::link(real, database));
    }
    QString path;
    if (place == u"settings")
        path = folder.file(QStringLiteral("jxcdesk.ini"));
    else if (place == u"data source")
        path = folder.odbcIni();
    else if (place == u"database")
        path = database;
    else if (place == u"journal" || place == u"linked journal")
        path = real + QStringLiteral("-journal");
    else
        path = real + QStringLiteral("-wal");
    test::PipeGuard guard;
    if (what == u"pipe") {
        QFile::remove(path);
        QVERIFY(guard.make(path));
    } else if (what == u"zero") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (what == u"folder") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else if (what == u"link" && path != database) {
        if (QFileInfo::exists(path))
            QVERIFY(QFile::rename(path, linkTo));
        else
            QVERIFY(QFile(linkTo).open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(linkTo, path));
    }
    // Read by the test only where it is a regular file.
    const QByteArray before = place == u"database" ? QByteArray() : fileHash(real);
    const auto running = passStartChecks();
    QVERIFY2(!guard.unblocked(), "the start waited on a pipe");
    if (kind.isEmpty()) {
        QVERIFY(running);
        QCOMPARE(boxes.prompts(), QStringList());
        return;
    }
    QVERIFY(!running);
    const QString shown = QDir::toNativeSeparators(path);
    const QString expected = place == u"journal" || place == u"linked journal" || place == u"wal"
                                 ? said.arg(QDir::toNativeSeparators(database), shown, kind)
                                 : said.arg(shown, kind);
    QCOMPARE(boxes.prompts(), QStringList{expected});
    QCOMPARE(boxes.calls.first().buttons, int(vbCritical));
    // Nothing was locked, and what stands in the way stays as it was.
    QVERIFY(!QFileInfo::exists(real + QStringLiteral(".lock")));
    QVERIFY(!QFileInfo::exists(database + QStringLiteral(".lock")));
    QVERIFY(QFileInfo::exists(path) || QFileInfo(path).isSymLink());
    QCOMPARE(QFileInfo(path).isSymLink(), what == u"link" || what == u"zero");
    if (place != u"database")
        QCOMPARE(fileHash(real), before);
}

QTEST_MAIN(tst_startcheck)
#include "tst_startcheck.moc"
