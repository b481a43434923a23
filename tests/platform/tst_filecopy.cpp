#include "platform/filecopy.h"
#include "platform/privatefiles.h"
#include "tests/support/flushrecorder.h"
#include "tests/support/slowfreeing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace jxc;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(jxc::ByteCopy)

namespace {

QByteArray randomBytes(qsizetype n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    QRandomGenerator rng(n);
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = char(rng.bounded(256));
    return bytes;
}

bool writeRandomFile(const QString &path, qsizetype size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(randomBytes(size)) == size;
}

int openFile(const QString &path, int flags)
{
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The copy's waits for the disk, seen as they are asked of the kernel: how far into the file a
// wait has reached, for the one descriptor watched.
struct DiskWaits
{
    int fd = -1;
    qint64 upTo = 0;
};
DiskWaits waits;

} // namespace

extern "C" int sync_file_range(int fd, off64_t offset, off64_t nbytes, unsigned int flags)
{
    if (fd == waits.fd && (flags & SYNC_FILE_RANGE_WAIT_AFTER) && nbytes > 0)
        waits.upTo = qMax(waits.upTo, qint64(offset + nbytes));
    return int(::syscall(SYS_sync_file_range, fd, offset, nbytes, flags));
}

class tst_filecopy : public QObject
{
    Q_OBJECT

private slots:
    void everyByteArrivesWithTheChecksumOfTheBytes_data();
    void everyByteArrivesWithTheChecksumOfTheBytes();
    void aFileTheKernelCannotCopyGoesThroughBlocks();
    void aShortSourceFailsAsARead_data();
    void aShortSourceFailsAsARead();
    void aCancelStopsTheCopy();
    void theCopyKeepsCloseToTheDisk_data();
    void theCopyKeepsCloseToTheDisk();
    void aCopyTheDiskHoldsLetsTheWindowTakeItsClicks_data();
    void aCopyTheDiskHoldsLetsTheWindowTakeItsClicks();
    void aProgressThatThrowsStopsTheReadBack();
    void aCopyWhoseProgressThrowsLeavesNothingBehind();
    void aFileThatGoesIsFreedBesideTheWindow_data();
    void aFileThatGoesIsFreedBesideTheWindow();
    void aDeletionTheDiskHoldsLetsTheWindowTakeItsClicks_data();
    void aDeletionTheDiskHoldsLetsTheWindowTakeItsClicks();
    void theDeletionStaysInTheFolderItWasGiven();
};

void tst_filecopy::everyByteArrivesWithTheChecksumOfTheBytes_data()
{
    QTest::addColumn<ByteCopy>("way");
    QTest::addColumn<int>("size");
    for (const auto &[name, way] :
         {std::pair{"kernel", ByteCopy::Kernel}, std::pair{"blocks", ByteCopy::Blocks}}) {
        QTest::addRow("%s, empty", name) << way << 0;
        QTest::addRow("%s, one byte", name) << way << 1;
        QTest::addRow("%s, a byte short of a block", name) << way << (4 << 20) - 1;
        // Past the blocks of both ways, so the read-back follows the copy over several of them.
        QTest::addRow("%s, past the kernel's block", name) << way << (16 << 20) + (4 << 20) + 3;
    }
}

void tst_filecopy::everyByteArrivesWithTheChecksumOfTheBytes()
{
    QFETCH(ByteCopy, way);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QByteArray bytes = randomBytes(size);
    const QString source = dir.filePath(QStringLiteral("source"));
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), qint64(size));
    }
    const int from = openFile(source, O_RDONLY);
    // The copy neither uses nor moves the source's own position.
    QCOMPARE(::lseek(from, 5, SEEK_SET), off_t(5));
    const int to = createPrivateFile(dir.filePath(QStringLiteral("target")), true);
    QVERIFY(from >= 0 && to >= 0);
    WrittenSums sums;
    sums.key = QByteArrayLiteral("the installation's secret");
    qint64 lastDone = 0;
    // Told once every byte is written, before the flush (which the read-back's end need not wait
    // for); flushed once.
    const QString target = dir.filePath(QStringLiteral("target"));
    test::FlushRecorder flushes;
    qsizetype flushesWhenCopied = -1;
    qint64 doneWhenCopied = -1;
    const ByteCopyFailure failure = copyFileBytes(
        from, to, size, &sums,
        [&](qint64 done) {
            lastDone = done;
            return true;
        },
        way, true,
        [&] {
            flushesWhenCopied = flushes.of(target).size();
            doneWhenCopied = lastDone;
        });
    QCOMPARE(failure.error, 0);
    QCOMPARE(flushesWhenCopied, 0);
    QCOMPARE(doneWhenCopied, qint64(size));
    QCOMPARE(flushes.of(target).size(), 1);
    QCOMPARE(::lseek(from, 0, SEEK_CUR), off_t(5));
    ::close(from);
    ::close(to);
    QCOMPARE(contents(dir.filePath(QStringLiteral("target"))), bytes);
    // The sums a whole read of the bytes gives, as the backup's record and the restore's check
    // take them.
    QCOMPARE(sums.mac, QMessageAuthenticationCode::hash(bytes, sums.key, QCryptographicHash::Sha256));
    QCOMPARE(lastDone, qint64(size));
}

void tst_filecopy::aFileTheKernelCannotCopyGoesThroughBlocks()
{
    // A file of the kernel's own, on a file system of its own: the file-to-file copy refuses it.
    const QByteArray bytes = contents(QStringLiteral("/proc/version"));
    QVERIFY(!bytes.isEmpty());
    QTemporaryDir dir;
    const int from = openFile(QStringLiteral("/proc/version"), O_RDONLY);
    const int to = createPrivateFile(dir.filePath(QStringLiteral("target")), true);
    QVERIFY(from >= 0 && to >= 0);
    WrittenSums sums;
    sums.key = QByteArrayLiteral("k");
    const ByteCopyFailure failure = copyFileBytes(from, to, bytes.size(), &sums, {}, ByteCopy::Kernel);
    ::close(from);
    ::close(to);
    QCOMPARE(failure.error, 0);
    QCOMPARE(contents(dir.filePath(QStringLiteral("target"))), bytes);
    QCOMPARE(sums.mac, QMessageAuthenticationCode::hash(bytes, sums.key, QCryptographicHash::Sha256));
}

void tst_filecopy::aShortSourceFailsAsARead_data()
{
    QTest::addColumn<ByteCopy>("way");
    QTest::newRow("kernel") << ByteCopy::Kernel;
    QTest::newRow("blocks") << ByteCopy::Blocks;
}

void tst_filecopy::aShortSourceFailsAsARead()
{
    QFETCH(ByteCopy, way);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    QVERIFY(writeRandomFile(source, 1000));
    const int from = openFile(source, O_RDONLY);
    const int to = createPrivateFile(dir.filePath(QStringLiteral("target")), true);
    WrittenSums sums;
    sums.key = QByteArrayLiteral("k");
    const ByteCopyFailure failure = copyFileBytes(from, to, 5000, &sums, {}, way);
    ::close(from);
    ::close(to);
    QCOMPARE(failure.error, EIO);
    QVERIFY(failure.reading);
    QVERIFY(sums.mac.isEmpty()); // no record of a copy that failed
}

void tst_filecopy::aCancelStopsTheCopy()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    QVERIFY(writeRandomFile(source, 40 << 20));
    const int from = openFile(source, O_RDONLY);
    const int to = createPrivateFile(dir.filePath(QStringLiteral("target")), true);
    int asked = 0;
    WrittenSums sums;
    sums.key = QByteArrayLiteral("k");
    const ByteCopyFailure failure =
        copyFileBytes(from, to, 40 << 20, &sums, [&](qint64) { return ++asked < 2; });
    ::close(from);
    ::close(to);
    QCOMPARE(failure.error, ECANCELED);
    QVERIFY(!failure.reading);
    QCOMPARE(asked, 2);
    QVERIFY(sums.mac.isEmpty());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("target"))).size() < (40 << 20));
}

void tst_filecopy::theCopyKeepsCloseToTheDisk_data()
{
    QTest::addColumn<jxc::ByteCopy>("way");
    QTest::newRow("in the kernel") << ByteCopy::Kernel;
    QTest::newRow("through blocks") << ByteCopy::Blocks;
}

// The kernel takes a copy into memory as fast as it reads, and writes it to the disk later: a
// copy of gigabytes reported its end while most of it was still to be written, and its flush
// then held the window with nothing on the screen. The copy waits for the disk as it goes, so
// that what it reports as copied is on the disk but for its last blocks.
void tst_filecopy::theCopyKeepsCloseToTheDisk()
{
    QFETCH(jxc::ByteCopy, way);
    QTemporaryDir dir;
    const qint64 size = 160 << 20;
    const QString source = dir.filePath(QStringLiteral("source"));
    QVERIFY(writeRandomFile(source, size));
    const int from = openFile(source, O_RDONLY);
    const int to = createPrivateFile(dir.filePath(QStringLiteral("target")), true);
    waits = {to, 0};
    qint64 ahead = 0; // the most the reports ran ahead of the disk
    const ByteCopyFailure failure = copyFileBytes(
        from, to, size, nullptr,
        [&](qint64 done) {
            ahead = qMax(ahead, done - waits.upTo);
            return true;
        },
        way, true);
    waits = {};
    ::close(from);
    ::close(to);
    QVERIFY(!failure);
    QVERIFY2(ahead <= (48 << 20), qPrintable(QString::number(ahead >> 20) + QStringLiteral(" MB ahead")));
    QCOMPARE(contents(dir.filePath(QStringLiteral("target"))), contents(source));
}

void tst_filecopy::aCopyTheDiskHoldsLetsTheWindowTakeItsClicks_data()
{
    QTest::addColumn<QString>("answer"); // what this thread says while the disk holds the copy
    QTest::newRow("go on") << QStringLiteral("go on");
    QTest::newRow("取消") << QStringLiteral("cancel");
    QTest::newRow("the dialog went") << QStringLiteral("throw");
}

// A disk that holds a block or the flush (another file's blocks freed, a journal's commit) held
// the window with it: the copy ran on the window's thread, and nothing ran the events until the
// block was written. Aside, the copy is held alone; this thread hears every report in its order
// and asks the window every 100 ms meanwhile. Here the copy's end is held 600 ms.
void tst_filecopy::aCopyTheDiskHoldsLetsTheWindowTakeItsClicks()
{
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const qint64 size = 40 << 20;
    const QString source = dir.filePath(QStringLiteral("source"));
    QVERIFY(writeRandomFile(source, size));
    const int from = openFile(source, O_RDWR);
    const int to = createPrivateFile(dir.filePath(QStringLiteral("target")), true);
    const std::thread::id here = std::this_thread::get_id();
    QList<qint64> reports;
    bool elsewhere = false;
    int waits = 0;
    std::atomic<bool> held = false;
    WrittenSums sums;
    sums.key = QByteArrayLiteral("k");
    const auto copy = [&] {
        return copyFileBytes(
            from, to, size, &sums,
            [&](qint64 done) {
                elsewhere = elsewhere || std::this_thread::get_id() != here;
                reports << done;
                return true;
            },
            ByteCopy::Kernel, true,
            [&] {
                held = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                held = false;
            },
            [&] {
                elsewhere = elsewhere || std::this_thread::get_id() != here;
                waits += held ? 1 : 0;
                if (held && answer == u"throw")
                    throw std::runtime_error("the dialog went");
                return !held || answer == u"go on";
            });
    };
    ByteCopyFailure failure;
    if (answer == u"throw")
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, copy());
    else
        failure = copy();
    ::close(from);
    ::close(to);
    QVERIFY(!elsewhere);
    // Every block reported, in its order, before the held end.
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports.last(), size);
    QVERIFY(std::is_sorted(reports.cbegin(), reports.cend()));
    if (answer == u"go on") {
        QVERIFY2(waits >= 4, qPrintable(QString::number(waits)));
        QVERIFY(!failure);
        QCOMPARE(sums.mac,
                 QMessageAuthenticationCode::hash(contents(source), "k", QCryptographicHash::Sha256));
    } else {
        // Heard at once, the copy ends as cancelled once its thread does.
        QCOMPARE(waits, 1);
        if (answer == u"cancel")
            QCOMPARE(failure.error, ECANCELED);
        QVERIFY(sums.mac.isEmpty());
    }
}

// A progress step that throws (a dialog's, a cancel's) leaves the copy at once: the read-back's
// thread is stopped and joined on the way out, not waited for.
void tst_filecopy::aProgressThatThrowsStopsTheReadBack()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    QVERIFY(writeRandomFile(source, 40 << 20));
    const int from = openFile(source, O_RDONLY);
    const int to = createPrivateFile(dir.filePath(QStringLiteral("target")), true);
    WrittenSums sums;
    sums.key = QByteArrayLiteral("k");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, copyFileBytes(from, to, 40 << 20, &sums, [](qint64) -> bool {
                                 throw std::runtime_error("the dialog went");
                             }));
    ::close(from);
    ::close(to);
    QVERIFY(sums.mac.isEmpty());
}

// The file a copy was writing goes with the exception, closed: no part of it stays on the disk,
// and no descriptor holds it.
void tst_filecopy::aCopyWhoseProgressThrowsLeavesNothingBehind()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("from/source"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("from"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("to"))));
    QVERIFY(writeRandomFile(source, 1 << 20));
    CopyDialogs dialogs;
    dialogs.ask = [](const QString &) { return true; };
    dialogs.error = [](const QString &) {};
    dialogs.working = [](const QString &) { return true; };
    dialogs.progress = [](qint64 done, qint64) -> bool {
        if (done > 0)
            throw std::runtime_error("the dialog went");
        return true;
    };
    const QString to = dir.filePath(QStringLiteral("to"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             copyFileTo(source, QDir(to).filePath(QStringLiteral("target")), dialogs));
    QCOMPARE(QDir(to).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    // Its blocks are freed on a thread of their own, which closes the last descriptor.
    waitForFilesFreedAside();
    for (const QString &fd :
         QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString held = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd);
        QVERIFY2(!held.startsWith(to), qPrintable(held));
    }
}

void tst_filecopy::aFileThatGoesIsFreedBesideTheWindow_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("freed"); // the name of the file that goes, as a pattern
    QTest::addColumn<int>("result");
    QTest::newRow("a file placed over an earlier one")
        << u"place"_s << u"^target$"_s << int(CopyResult::Completed);
    QTest::newRow("a file not placed over an earlier one")
        << u"place, No"_s << u"^new$"_s << int(CopyResult::Cancelled);
    QTest::newRow("a copy over an earlier file") << u"copy"_s << u"^target$"_s << int(CopyResult::Completed);
    QTest::newRow("a copy cancelled")
        << u"copy, cancelled"_s << uR"(^\.target\.[0-9a-f]{12}\.part$)"_s << int(CopyResult::Cancelled);
    QTest::newRow("what a killed copy left")
        << u"sweep"_s << uR"(^\.target\.[0-9a-f]{12}\.part$)"_s << int(CopyResult::Completed);
}

// A large file's blocks are freed by the call that lets the last of it go: the rename over its
// name, its removal. On the window's thread that held the window, with nothing on the screen and
// no click taken, for seconds (a backup of gigabytes into the folder of the last one: 1.9 s in the
// rename). The file is held through it, and freed on a thread of its own: the copy ends while the
// disk still frees it.
void tst_filecopy::aFileThatGoesIsFreedBesideTheWindow()
{
    QFETCH(QString, road);
    QFETCH(QString, freed);
    QFETCH(int, result);
    QTemporaryDir dir;
    const QString target = dir.filePath(u"target"_s);
    const QString source = dir.filePath(u"from/source"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"from"_s)));
    QVERIFY(writeRandomFile(road.startsWith(u"copy"_s) ? source : target, 40 << 20));
    if (road != u"sweep"_s)
        QVERIFY(writeRandomFile(road.startsWith(u"copy"_s) ? target : source, 2 << 20));
    const QString placed = dir.filePath(u"new"_s);
    if (road.startsWith(u"place"_s))
        QVERIFY(QFile::rename(source, placed));
    const QString left = temporaryNameBeside(target);
    if (road == u"sweep"_s)
        QVERIFY(QFile::rename(target, left));
    const QByteArray before = contents(road.startsWith(u"place"_s) ? placed : source);
    QStringList errors;
    CopyDialogs dialogs;
    dialogs.ask = [&](const QString &) { return !road.endsWith(u"No"_s); };
    dialogs.error = [&](const QString &message) { errors << message; };
    dialogs.working = [](const QString &) { return true; };
    dialogs.progress = [&](qint64 done, qint64) { return !(road.endsWith(u"cancelled"_s) && done > 0); };
    dialogs.waiting = [] { return true; };

    test::SlowFreeing disk(dir.path());
    CopyResult outcome = CopyResult::Completed;
    if (road.startsWith(u"place"_s))
        outcome = placeFile(placed, target, dialogs);
    else if (road.startsWith(u"copy"_s))
        outcome = copyFileTo(source, target, dialogs);
    else
        sweepTemporaryFiles(dir.path());
    QCOMPARE(int(outcome), result);
    QCOMPARE(errors, QStringList());
    // The window goes on while the disk frees the file.
    QCOMPARE(disk.freedOnTheWindowsThread(), QStringList());
    QTRY_COMPARE(disk.held(), 1);
    QCOMPARE(disk.freed().size(), 1);
    QVERIFY2(QRegularExpression(freed).match(disk.freed().first().name).hasMatch(),
             qPrintable(disk.freed().first().name));
    disk.release();
    waitForFilesFreedAside();
    QCOMPARE(disk.held(), 0);
    // The folder holds what the road leaves: the new file in the target's place, or nothing of it.
    if (result == int(CopyResult::Completed) && road != u"sweep"_s)
        QCOMPARE(contents(target), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             road == u"sweep"_s ? QStringList() : QStringList{u"target"_s});
}

void tst_filecopy::aDeletionTheDiskHoldsLetsTheWindowTakeItsClicks_data()
{
    QTest::addColumn<QString>("answer"); // what this thread says while the disk holds the deletion
    QTest::newRow("go on") << u"go on"_s;
    QTest::newRow("取消") << u"cancel"_s;
    QTest::newRow("the dialog went") << u"throw"_s;
}

// The last backup's pictures went on the window's thread before the new ones came: thousands of
// them held it for most of a second (0.8 s for 3,000 on a disk that discards what it frees), with
// nothing on the screen. Aside, the deletion is held alone, and this thread asks the window every
// 100 ms. Here the disk takes 300 ms to free each of three pictures.
void tst_filecopy::aDeletionTheDiskHoldsLetsTheWindowTakeItsClicks()
{
    QFETCH(QString, answer);
    QTemporaryDir dir;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        QVERIFY(writeRandomFile(dir.filePath(QLatin1StringView(name)), 1000));
    const std::thread::id here = std::this_thread::get_id();
    bool elsewhere = false;
    int waits = 0;
    bool stopped = false;
    test::SlowFreeing disk(dir.path(), 1, std::chrono::milliseconds(300));
    const auto deletion = [&] {
        return deleteMatchingFiles(
            dir.path(), u"*.*"_s,
            [&] {
                elsewhere = elsewhere || std::this_thread::get_id() != here;
                ++waits;
                if (answer == u"throw")
                    throw std::runtime_error("the dialog went");
                return answer == u"go on";
            },
            &stopped);
    };
    QStringList kept;
    if (answer == u"throw")
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, deletion());
    else
        kept = deletion();
    QVERIFY(!elsewhere);
    QCOMPARE(kept, QStringList());
    QCOMPARE(disk.freedOnTheWindowsThread(), QStringList());
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (answer == u"go on") {
        QVERIFY2(waits >= 4, qPrintable(QString::number(waits)));
        QVERIFY(!stopped);
        QCOMPARE(disk.freed().size(), 3);
        QCOMPARE(left, QStringList());
    } else {
        // Heard at once, the deletion ends the picture it was at and stops.
        QCOMPARE(waits, 1);
        QCOMPARE(disk.freed().size(), 1);
        QCOMPARE(left.size(), 2);
        if (answer == u"cancel")
            QVERIFY(stopped);
    }
}

// Neither a folder that is a link, nor a link among its files, leads the deletion out of the
// folder: only the regular files that stand in it go.
void tst_filecopy::theDeletionStaysInTheFolderItWasGiven()
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const auto write = [](const QString &path) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    const QString folder = dir.filePath(QStringLiteral("img1"));
    QVERIFY(QDir().mkdir(folder));
    write(folder + QStringLiteral("/old.jpg"));
    write(outside.filePath(QStringLiteral("document.txt")));
    QVERIFY(
        QFile::link(outside.filePath(QStringLiteral("document.txt")), folder + QStringLiteral("/link.jpg")));
    QVERIFY(QFile::link(outside.path(), dir.filePath(QStringLiteral("linked"))));

    QCOMPARE(deleteMatchingFiles(dir.filePath(QStringLiteral("linked")), QStringLiteral("*.*")),
             QStringList{QStringLiteral("linked")});
    QCOMPARE(deleteMatchingFiles(dir.filePath(QStringLiteral("linked/")), QStringLiteral("*.*")),
             QStringList{QStringLiteral("linked")});
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("document.txt"))));
    QVERIFY(deleteMatchingFiles(folder, QStringLiteral("*.*")).isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("link.jpg")});
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("document.txt"))));
    QVERIFY(deleteMatchingFiles(dir.filePath(QStringLiteral("missing")), QStringLiteral("*.*")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_filecopy)
#include "tst_filecopy.moc"
