// Backup and restore of a shop's database beside a plain copy of the same file:
// jxc-bench-backup FOLDER [--rows FILE] (FOLDER holds shd.mdb, as jxc-bench-generate makes it;
// FILE takes the rows as jxc-bench writes them, for jxc-bench --combine).
#include "common/schemaupgrade.h"
#include "maintenance/backuprestore.h"
#include "platform/filecopy.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace jxc;

namespace {

constexpr int Runs = 5;

double medianMs(const std::function<void()> &op, const std::function<void()> &prepare)
{
    QList<double> ms;
    for (int i = 0; i < Runs; ++i) {
        prepare();
        // Each run starts with nothing of the last one or of its preparation still to be
        // written: a flush of this run must not wait for another's pages.
        ::sync();
        QElapsedTimer t;
        t.start();
        op();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms.at(Runs / 2);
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

    const double plain = medianMs([&] { QFile::copy(live, copy); }, [&] { QFile::remove(copy); });
    bool ok = true;
    // The backup as the backup window makes it: the copy in a read transaction with its
    // checksum, flushed, renamed into place, the checksum recorded beside it.
    const double backup = medianMs(
        [&] {
            const QString snapshot = temporaryNameBeside(target);
            try {
                const FileChecksum sum = snapshotDatabase(live, snapshot);
                ok = placeFile(snapshot, target, silent()) == CopyResult::Completed && ok;
                recordChecksum(target, sum);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ok = false;
            }
        },
        [&] { QFile::remove(target); });
    // A restore over a live file of its own as the restore window makes it: the copy beside it,
    // the check, the upgrade, the replacement. `own` takes the backup's checksum path; otherwise
    // (no record beside the file) the whole check runs.
    const auto restoreOf = [&](const QString &offered) {
        return [&, offered] {
            const QString beside = temporaryNameBeside(restoredLive);
            quint32 crc = 0;
            ok = copyFileTo(offered, beside, silent(), &crc) == CopyResult::Completed && ok;
            const bool own = isOwnBackup(offered, FileChecksum{crc, QFileInfo(beside).size()});
            ok = checkOfferedDatabase(beside, offered, own, {}).verdict == OfferedDatabase::Restorable && ok;
            try {
                prepareRestoredDatabase(beside, own);
                replaceDatabase(beside, restoredLive);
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
    const double restore = medianMs(restoreOf(target), freshLive);
    // The same file from elsewhere: no checksum beside it.
    const QString foreignFolder = work.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(foreignFolder);
    const QString foreign = foreignFolder + QStringLiteral("/shd.mdb");
    QFile::copy(target, foreign);
    const double fullCheck = medianMs(restoreOf(foreign), freshLive);

    std::printf("database %.0f MB, median of %d runs\n\n", megabytes, Runs);
    std::printf(
        "| operation | median ms | limit ms | ratio | target | met? |\n|---|---:|---:|---:|---|---|\n");
    std::printf("| plain copy of shd.mdb | %.1f | | | | |\n", plain);
    const bool backupMet = ok && backup <= 1.3 * plain;
    const bool restoreMet = ok && restore <= 2 * plain;
    std::printf("| backup (copy in a read transaction, checksum, flush, rename) | %.1f | %.1f | %.2f | < "
                "1.3x limit | %s |\n",
                backup, plain, backup / plain, backupMet ? "yes" : "NO");
    std::printf(
        "| restore of the system's own backup (copy, checksum, schema check, replace) | %.1f | %.1f | "
        "%.2f | < 2x limit | %s |\n",
        restore, plain, restore / plain, restoreMet ? "yes" : "NO");
    std::printf(
        "| restore of a file from elsewhere (copy, schema and integrity check, replace) | %.1f | %.1f | "
        "%.2f | | |\n",
        fullCheck, plain, fullCheck / plain);
    if (argc >= 4 && qstrcmp(argv[2], "--rows") == 0) {
        // operation, detail, median, limit, target, met, growth class, unit
        QSaveFile out(QString::fromLocal8Bit(argv[3]));
        const QString size = QStringLiteral("%1 MB").arg(megabytes, 0, 'f', 0);
        const auto line = [&out, &size](const QString &what, double ms, double limit, const QString &goal,
                                        const QString &met) {
            const QStringList cells = {
                what, size, QString::number(ms, 'f', 3), QString::number(limit, 'f', 3),
                goal, met,  QStringLiteral("w"),         QStringLiteral("ms")};
            out.write((cells.join(u'\t') + u'\n').toUtf8());
        };
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        line(QStringLiteral("plain copy of the database file"), plain, 0, QString(), QStringLiteral("-"));
        line(QStringLiteral("backup of the whole database (copy in a read transaction, checksum, rename)"),
             backup, plain, QStringLiteral("< 1.3x limit"),
             backupMet ? QStringLiteral("yes") : QStringLiteral("NO"));
        line(QStringLiteral("restore of the system's own backup (copy, checksum, schema check, replace)"),
             restore, plain, QStringLiteral("< 2x limit"),
             restoreMet ? QStringLiteral("yes") : QStringLiteral("NO"));
        line(QStringLiteral("restore of a file from elsewhere (copy, schema and integrity check, replace)"),
             fullCheck, plain, QString(), QStringLiteral("-"));
        if (!out.commit())
            return 1;
    }
    return ok ? 0 : 1;
}
