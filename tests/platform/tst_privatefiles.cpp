#include "platform/privatefiles.h"
#include "tests/support/flushrecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace jxc;

class tst_privatefiles : public QObject
{
    Q_OBJECT

private slots:
    void crc32cOfTheCheckString();
    void foldersAndFilesAreTheOwnersAloneUnderAnyUmask();
    void aFullDiskNamesItsFolder();
    void everyFailureIsSaidInChinese();
    void aFolderFlushThatFailsAfterTheRenameIsSaid_data();
    void aFolderFlushThatFailsAfterTheRenameIsSaid();
    void aNewFolderWhoseFlushFailsIsNotMade_data();
    void aNewFolderWhoseFlushFailsIsNotMade();
    void onlyARegularFileOpens_data();
    void onlyARegularFileOpens();
    void aLinkIsNeverRenamedOver();
};

void tst_privatefiles::crc32cOfTheCheckString()
{
    // The check value of CRC-32C.
    QCOMPARE(crc32c(0, "123456789", 9), 0xE3069283u);
    QCOMPARE(crc32c(0, "", 0), 0u);
    // Continued over pieces of any length, it is the CRC of the whole.
    const QByteArray text = QByteArray("jxcdesk backup ").repeated(100);
    quint32 pieces = 0;
    for (qsizetype at = 0; at < text.size(); at += 7)
        pieces = crc32c(pieces, text.constData() + at, qMin<qsizetype>(7, text.size() - at));
    QCOMPARE(pieces, crc32c(0, text.constData(), text.size()));
}

void tst_privatefiles::foldersAndFilesAreTheOwnersAloneUnderAnyUmask()
{
    const mode_t before = ::umask(0);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    QVERIFY(makePrivateFolder(folder));
    QString error;
    QVERIFY2(writePrivateFile(folder + QStringLiteral("/f.txt"), "text", &error), qPrintable(error));
    ::umask(before);
    const auto mode = [](const QString &path) { return QFileInfo(path).permissions() & 0x0777; };
    QCOMPARE(mode(dir.filePath(QStringLiteral("a"))), QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(mode(folder), QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(mode(folder + QStringLiteral("/f.txt")), QFile::ReadUser | QFile::WriteUser);
    QFile f(folder + QStringLiteral("/f.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("text"));
    // Nothing else was left in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f.txt")});
}

void tst_privatefiles::aFullDiskNamesItsFolder()
{
    const QString text = fileErrorText(ENOSPC, QStringLiteral("/media/u/备份/shd.mdb"));
    QVERIFY2(text.contains(QStringLiteral("磁盘已满")) && text.contains(QStringLiteral("/media/u/备份")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Unknown error")));
}

// No English words of the system reach a box: each errno, read or written, is said in Chinese.
void tst_privatefiles::everyFailureIsSaidInChinese()
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (int e = 1; e < 134; ++e)
        for (const bool reading : {false, true}) {
            const QString text = fileErrorText(e, QStringLiteral("/备份/数据"), reading);
            QVERIFY2(!text.contains(latin), qPrintable(QStringLiteral("%1: %2").arg(e).arg(text)));
        }
    QVERIFY(fileErrorText(EMFILE, QStringLiteral("/备份/数据")).contains(QStringLiteral("打开的文件太多")));
}

void tst_privatefiles::aFolderFlushThatFailsAfterTheRenameIsSaid_data()
{
    QTest::addColumn<int>("flushError"); // what the folder's flush meets; -1: no descriptor left
    QTest::addColumn<bool>("said");
    QTest::newRow("flushed") << 0 << false;
    QTest::newRow("the disk fails it") << EIO << true;
    QTest::newRow("no descriptor left to open the folder") << -1 << true;
    // A file system that has no way to flush a folder keeps its names as it can.
    QTest::newRow("cannot flush a folder (EINVAL)") << EINVAL << false;
    QTest::newRow("cannot flush a folder (ENOTSUP)") << ENOTSUP << false;
}

void tst_privatefiles::aFolderFlushThatFailsAfterTheRenameIsSaid()
{
    QFETCH(int, flushError);
    QFETCH(bool, said);
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral(".new.part"));
    const QString to = dir.filePath(QStringLiteral("shd.mdb"));
    QString error;
    QVERIFY2(writePrivateFile(from, "new", &error), qPrintable(error));
    QVERIFY2(writePrivateFile(to, "old", &error), qPrintable(error));
    test::FlushRecorder flushes;
    if (flushError > 0)
        flushes.failFlushesOf(dir.path(), flushError);
    bool renamed = false;
    bool ok = false;
    int e = 0;
    if (flushError < 0) {
        rlimit saved = {};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        rlimit low = saved;
        low.rlim_cur = 64;
        ::setrlimit(RLIMIT_NOFILE, &low);
        QList<int> fillers;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            fillers << fd;
        ok = renameAndSync(from, to, &renamed);
        e = errno;
        for (const int fd : std::as_const(fillers))
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved);
    } else {
        ok = renameAndSync(from, to, &renamed);
        e = errno;
    }
    QCOMPARE(ok, !said);
    QVERIFY(renamed);
    QVERIFY(!QFileInfo::exists(from));
    if (said)
        QCOMPARE(e, flushError < 0 ? EMFILE : flushError);
    QFile f(to);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new"));

    // A whole file written so says the disk's failure.
    if (flushError > 0) {
        QCOMPARE(writePrivateFile(to, "newer", &error), !said);
        if (said)
            QVERIFY2(error.contains(QStringLiteral("磁盘出错")), qPrintable(error));
    }
}

void tst_privatefiles::aNewFolderWhoseFlushFailsIsNotMade_data()
{
    QTest::addColumn<int>("flushError"); // what the flush of the folder above it meets
    QTest::addColumn<bool>("made");
    QTest::newRow("flushed") << 0 << true;
    QTest::newRow("the disk fails it") << EIO << false;
    QTest::newRow("cannot flush a folder (EINVAL)") << EINVAL << true;
    QTest::newRow("cannot flush a folder (ENOTSUP)") << ENOTSUP << true;
}

// A new folder's name reaches the disk only with the folder above it: one whose flush the disk
// fails is said, and is not left there to pass for made at the next try.
void tst_privatefiles::aNewFolderWhoseFlushFailsIsNotMade()
{
    QFETCH(int, flushError);
    QFETCH(bool, made);
    QTemporaryDir dir;
    const QString above = dir.filePath(QStringLiteral("backup"));
    const QString folder = above + QStringLiteral("/img1");
    QVERIFY(QDir().mkdir(above));
    test::FlushRecorder flushes;
    if (flushError)
        flushes.failFlushesOf(above, flushError);
    errno = 0;
    const bool ok = makePrivateFolder(folder);
    const int e = errno;
    QCOMPARE(ok, made);
    QCOMPARE(QFileInfo(folder).isDir(), made);
    QCOMPARE(flushes.of(above).size(), 1);
    if (made)
        return;
    QCOMPARE(e, flushError);
    QVERIFY2(fileErrorText(e, folder).contains(QStringLiteral("磁盘出错")),
             qPrintable(fileErrorText(e, folder)));
    // Once the disk takes it again, the next try makes it and flushes it.
    flushes.failing.clear();
    QVERIFY(makePrivateFolder(folder));
    QCOMPARE(flushes.of(above).size(), 2);

    // A folder above that is made on the way says the failure of its own flush too.
    const QString deeper = dir.filePath(QStringLiteral("new/img1"));
    flushes.failFlushesOf(dir.path(), flushError);
    QVERIFY(!makePrivateFolder(deeper));
    QCOMPARE(errno, flushError);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("new"))));
}

void tst_privatefiles::onlyARegularFileOpens_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("followLink");
    QTest::addColumn<int>("error"); // 0: it opens
    QTest::newRow("a regular file") << QStringLiteral("file") << false << 0;
    QTest::newRow("a named pipe, not waited on") << QStringLiteral("pipe") << false << EINVAL;
    QTest::newRow("a folder") << QStringLiteral("folder") << false << EISDIR;
    QTest::newRow("a link, not followed") << QStringLiteral("link") << false << ELOOP;
    QTest::newRow("a link, followed to its file") << QStringLiteral("link") << true << 0;
    QTest::newRow("a link to a pipe, followed") << QStringLiteral("link to pipe") << true << EINVAL;
}

void tst_privatefiles::onlyARegularFileOpens()
{
    QFETCH(QString, what);
    QFETCH(bool, followLink);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QFile made(file);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.write("text");
    made.close();
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("folder"))));
    QVERIFY(QFile::link(file, dir.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(pipe, dir.filePath(QStringLiteral("link to pipe"))));
    errno = 0;
    const int fd = openRegularFile(dir.filePath(what), followLink);
    const int e = errno;
    if (error == 0) {
        QVERIFY(fd >= 0);
        char bytes[8] = {};
        QCOMPARE(::read(fd, bytes, sizeof bytes), ssize_t(4));
        ::close(fd);
        return;
    }
    QCOMPARE(fd, -1);
    QCOMPARE(e, error);
}

// A rename into place over a link would put the file where the link was, and whatever opens by
// that name (the data source, a restore) would open it: a link is never renamed over, neither
// one that leads somewhere nor one that leads nowhere.
void tst_privatefiles::aLinkIsNeverRenamedOver()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real"));
    QFile made(real);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.write("real");
    made.close();
    for (const QString &leadsTo : {real, dir.filePath(QStringLiteral("gone"))}) {
        const QString link = dir.filePath(QStringLiteral("link"));
        QFile::remove(link);
        QVERIFY(QFile::link(leadsTo, link));
        QString error;
        QVERIFY(!writePrivateFile(link, "new", &error));
        QVERIFY2(error.contains(QStringLiteral("是一个链接")), qPrintable(error));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), leadsTo);
        QFile f(real);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("real"));
        // Nothing of the write is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{QStringLiteral("link"), QStringLiteral("real")}));
    }
}

QTEST_GUILESS_MAIN(tst_privatefiles)
#include "tst_privatefiles.moc"
