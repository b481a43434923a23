// Backup and restore of a shop's database beside a plain copy of the same file:
// jxc-bench-backup FOLDER [--rows FILE] (FOLDER holds shd.mdb, as jxc-bench-generate makes it;
// FILE takes the rows as jxc-bench writes them, for jxc-bench --combine).
#include "bench/benchdata.h"
#include "common/schemaupgrade.h"
#include "maintenance/backuprestore.h"
#include "platform/filecopy.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <unistd.h>

using namespace jxc;

namespace {

constexpr int Runs = 5;

// What a run found undone: it is said at once, and the program ends failed.
QStringList &undone()
{
    static QStringList list;
    return list;
}

void require(bool done, const QString &what)
{
    if (done)
        return;
    undone() << what;
    std::fprintf(stderr, "WORK NOT DONE: %s\n", qPrintable(what));
}

FileChecksum checksumOf(const QString &path)
{
    QFile f(path);
    FileChecksum sum;
    if (!f.open(QIODevice::ReadOnly))
        return sum;
    QByteArray buffer(4 << 20, Qt::Uninitialized);
    for (qint64 n; (n = f.read(buffer.data(), buffer.size())) > 0;) {
        sum.crc = crc32c(sum.crc, buffer.constData(), n);
        sum.size += n;
    }
    return sum;
}

// Whether two checksums are of the same bytes, whatever keyed record one of them carries.
bool sameBytes(const FileChecksum &a, const FileChecksum &b)
{
    return a.crc == b.crc && a.size == b.size;
}

// The sales lines a database file holds; -1 when it cannot be read.
qint64 salesLines(const QString &path)
{
    sqlite3 *db = nullptr;
    qint64 n = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "select count(*) from songhuodan", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// The limit: a plain copy by cp, then the copy flushed to the disk, as the backup and the
// restore flush theirs.
void flushedCopy(const QString &from, const QString &to)
{
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("--"), from, to}) != 0)
        throw std::runtime_error("cp failed");
    const int fd = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        throw std::runtime_error("the copy could not be flushed");
    ::close(fd);
}

/// The median of Runs runs, or of the runs made once they took `budgetMs` together (0: no end).
double medianMs(const std::function<void()> &op, const std::function<void()> &prepare, double budgetMs = 0,
                int *made = nullptr)
{
    QList<double> ms;
    double spent = 0;
    for (int i = 0; i < Runs && (budgetMs <= 0 || spent < budgetMs); ++i) {
        prepare();
        // Each run starts with nothing of the last one or of its preparation still to be
        // written: a flush of this run must not wait for another's pages.
        ::sync();
        QElapsedTimer t;
        t.start();
        op();
        ms << t.nsecsElapsed() / 1e6;
        spent += ms.last();
    }
    if (made)
        *made = int(ms.size());
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

CopyDialogs silent()
{
    return {[](const QString &) { return true; }, [](qint64, qint64) { return true; },
            [](const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); },
            [](const QString &) { return true; }};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: jxc-bench-backup FOLDER [--rows FILE]\n");
        return 2;
    }
    const QString live = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("shd.mdb"));
    if (!QFileInfo::exists(live)) {
        std::fprintf(stderr, "no database at %s\n", qPrintable(live));
        return 2;
    }
    if (QString error; !bench::isCurrentShop(QFileInfo(live).absolutePath(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    // The shop's folder is the program folder: its settings hold the secret that keys a backup's
    // record.
    setProgramFolder(QFileInfo(live).absolutePath());
    QTemporaryDir work(QFileInfo(live).absolutePath() + QStringLiteral("/bench-backup-XXXXXX"));
    const QString copy = work.filePath(QStringLiteral("copy.mdb"));
    const QString backupFolder = work.filePath(QStringLiteral("backup"));
    const QString target = backupFolder + QStringLiteral("/shd.mdb");
    const QString restoredLive = work.filePath(QStringLiteral("shd.mdb"));
    QDir().mkpath(backupFolder);
    // As at the program's start: a shop made by an earlier version gets the current indexes, so
    // that the restore below measures a backup of this version, not the upgrade of an old one.
    if (const SchemaUpgrade upgrade = upgradeDatabaseFile(live); !upgrade.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(upgrade.error));
        return 1;
    }
    const double megabytes = QFileInfo(live).size() / 1048576.0;

    const FileChecksum liveSum = checksumOf(live);
    const qint64 liveLines = salesLines(live);
    require(liveLines > 0, QStringLiteral("the shop at %1 holds no sales lines").arg(live));
    const double plain = medianMs(
        [&] {
            if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("--"), live, copy}) != 0)
                throw std::runtime_error("cp failed");
        },
        [&] { QFile::remove(copy); });
    require(checksumOf(copy) == liveSum, QStringLiteral("the plain copy is not the database file"));
    const double flushed = medianMs([&] { flushedCopy(live, copy); }, [&] { QFile::remove(copy); });
    require(checksumOf(copy) == liveSum, QStringLiteral("the flushed copy is not the database file"));
    QFile::remove(copy);
    bool ok = true;
    FileChecksum lastBackup;
    // The backup as the backup window makes it: the copy in a read transaction with its
    // checksum, flushed, renamed into place, the checksum recorded beside it.
    const double backup = medianMs(
        [&] {
            const QString snapshot = temporaryNameBeside(target);
            try {
                lastBackup = snapshotDatabase(live, snapshot);
                ok = placeFile(snapshot, target, silent()) == CopyResult::Completed && ok;
                recordChecksum(target, lastBackup);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ok = false;
            }
        },
        [&] { QFile::remove(target); });
    require(sameBytes(lastBackup, liveSum) && checksumOf(target) == liveSum &&
                isOwnBackup(target, lastBackup),
            QStringLiteral("the backup is not the database file byte for byte, with its record"));
    // A restore over a live file of its own as the restore window makes it: the copy beside it,
    // the check, the upgrade, the replacement. `own` takes the backup's checksum path; otherwise
    // (no record beside the file) the whole check runs.
    int ownRestores = 0;
    // The old file's release, timed apart: the time from its replacement to its blocks freed.
    QList<double> releases;
    const auto restoreOf = [&](const QString &offered) {
        return [&, offered] {
            const QString beside = temporaryNameBeside(restoredLive);
            // As the restore window copies: the sums its record is checked with, read back.
            WrittenSums sums = ownBackupSums();
            ok = copyFileTo(offered, beside, silent(), &sums) == CopyResult::Completed && ok;
            const bool own = isOwnBackup(offered, FileChecksum{sums.crc, QFileInfo(beside).size(), sums.mac});
            ownRestores += own ? 1 : 0;
            ok = checkOfferedDatabase(beside, offered, own, {}).verdict == OfferedDatabase::Restorable && ok;
            try {
                prepareRestoredDatabase(beside, own);
                replaceDatabase(beside, restoredLive);
                // The replaced file is the restore's until it is let go: a run that ended
                // before would leave its release to the next run or to the program's end.
                QElapsedTimer release;
                release.start();
                waitForReleasedDatabases();
                releases << release.nsecsElapsed() / 1e6;
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ok = false;
            }
        };
    };
    const auto freshLive = [&] {
        QFile::remove(restoredLive);
        QFile::copy(live, restoredLive);
    };
    QFile::remove(target);
    FileChecksum recorded;
    {
        const QString snapshot = temporaryNameBeside(target);
        recorded = snapshotDatabase(live, snapshot);
        placeFile(snapshot, target, silent());
        recordChecksum(target, recorded);
    }
    const bool recordedOk = isOwnBackup(target, recorded);
    ok = recordedOk && ok;
    const auto restored = [&](const char *what, int own) {
        require(ok && ownRestores == own && salesLines(restoredLive) == liveLines &&
                    !QFileInfo::exists(restoredLive + QStringLiteral("-journal")),
                QStringLiteral("the restore of %1 did not put the shop's database in place on its "
                               "own path (%2 of %3 runs took the own backup's checksum)")
                    .arg(QLatin1String(what))
                    .arg(ownRestores)
                    .arg(Runs));
        ownRestores = 0;
    };
    // The restore's limit: a flushed plain copy of the same backup into the live file's folder,
    // where the restore writes its copy.
    const double flushedBackup = medianMs([&] { flushedCopy(target, copy); }, [&] { QFile::remove(copy); });
    require(checksumOf(copy) == checksumOf(target), QStringLiteral("the flushed copy is not the backup"));
    QFile::remove(copy);
    releases.clear();
    const double restore = medianMs(restoreOf(target), freshLive);
    const double release = [&releases] {
        QList<double> ms = releases;
        std::sort(ms.begin(), ms.end());
        return ms.isEmpty() ? 0.0 : ms.at(ms.size() / 2);
    }();
    require(releases.size() == Runs,
            QStringLiteral("%1 of %2 restores let their old file go").arg(releases.size()).arg(Runs));
    restored("the system's own backup", Runs);
    // The same file from elsewhere: no checksum beside it.
    const QString foreignFolder = work.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(foreignFolder);
    const QString foreign = foreignFolder + QStringLiteral("/shd.mdb");
    QFile::copy(target, foreign);
    // Its integrity check reads every row and index entry: minutes a run at ten times the
    // history, so the runs end once they took two minutes together.
    int fullCheckRuns = 0;
    const double fullCheck = medianMs(restoreOf(foreign), freshLive, 120000, &fullCheckRuns);
    restored("a file from elsewhere", 0);

    std::printf("database %.0f MB, median of %d runs\n\n", megabytes, Runs);
    std::printf(
        "| operation | median ms | limit ms | ratio | target | met? |\n|---|---:|---:|---:|---|---|\n");
    std::printf("| plain copy of shd.mdb (cp) | %.1f | | | | |\n", plain);
    std::printf("| flushed plain copy of shd.mdb (cp, then fsync of the copy) | %.1f | | | | |\n", flushed);
    const bool backupMet = ok && backup <= 1.3 * flushed;
    const bool restoreMet = ok && restore <= 2 * flushedBackup;
    std::printf("| backup (copy in a read transaction, checksum, flush, rename) | %.1f | %.1f | %.2f | < "
                "1.3x limit | %s |\n",
                backup, flushed, backup / flushed, backupMet ? "yes" : "NO");
    std::printf("| flushed plain copy of the backup beside the live file (cp, then fsync) | %.1f | | | | |\n",
                flushedBackup);
    std::printf("| restore of the system's own backup (copy, checksum, schema check, replace, old file "
                "let go) | %.1f | %.1f | %.2f | < 2x limit | %s |\n",
                restore, flushedBackup, restore / flushedBackup, restoreMet ? "yes" : "NO");
    std::printf("| of which the old file let go | %.1f | | | | |\n", release);
    std::printf(
        "| restore of a file from elsewhere (copy, schema and integrity check, replace; %d runs) | %.1f | "
        "%.1f | %.2f | | |\n",
        fullCheckRuns, fullCheck, flushedBackup, fullCheck / flushedBackup);
    if (argc >= 4 && qstrcmp(argv[2], "--rows") == 0) {
        // operation, detail, median, limit, target, met, growth class, unit
        QSaveFile out(QString::fromLocal8Bit(argv[3]));
        const QString size = QStringLiteral("%1 MB").arg(megabytes, 0, 'f', 0);
        const auto line = [&out, &size](const QString &what, double ms, double limit, const QString &goal,
                                        const QString &met) {
            const QString shown = undone().isEmpty() || goal.isEmpty() ? met : QStringLiteral("NO WORK");
            const QStringList cells = {
                what, size,  QString::number(ms, 'f', 3), QString::number(limit, 'f', 3),
                goal, shown, QStringLiteral("w"),         QStringLiteral("ms")};
            out.write((cells.join(u'\t') + u'\n').toUtf8());
        };
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        line(QStringLiteral("plain copy of the database file (cp)"), plain, 0, QString(),
             QStringLiteral("-"));
        line(QStringLiteral("flushed plain copy of the database file (cp, then fsync)"), flushed, 0,
             QString(), QStringLiteral("-"));
        line(QStringLiteral("backup of the whole database (copy in a read transaction, checksum, flush, "
                            "rename)"),
             backup, flushed, QStringLiteral("< 1.3x limit"),
             backupMet ? QStringLiteral("yes") : QStringLiteral("NO"));
        line(QStringLiteral("flushed plain copy of the backup beside the live file (cp, then fsync)"),
             flushedBackup, 0, QString(), QStringLiteral("-"));
        line(QStringLiteral("restore of the system's own backup (copy, checksum, schema check, replace, "
                            "old file let go)"),
             restore, flushedBackup, QStringLiteral("< 2x limit"),
             restoreMet ? QStringLiteral("yes") : QStringLiteral("NO"));
        line(QStringLiteral("of which the old file let go (its blocks freed)"), release, 0, QString(),
             QStringLiteral("-"));
        line(QStringLiteral("restore of a file from elsewhere (copy, schema and integrity check, replace)"),
             fullCheck, flushedBackup, QString(), QStringLiteral("-"));
        if (!out.commit())
            return 1;
    }
    if (!undone().isEmpty()) {
        std::fprintf(stderr, "jxc-bench-backup: %lld measurements did not do their work: %s\n",
                     static_cast<long long>(undone().size()),
                     qPrintable(undone().join(QStringLiteral("; "))));
        return 1;
    }
    return ok ? 0 : 1;
}
