// Backup and restore of a shop's database beside a plain copy of the same file:
// jxc-bench-backup FOLDER [--rows FILE] (FOLDER holds shd.mdb, as jxc-bench-generate makes it;
// FILE takes the rows as jxc-bench writes them, for jxc-bench --combine).
#include "maintenance/backuprestore.h"
#include "platform/filecopy.h"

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

using namespace jxc;

namespace {

constexpr int Runs = 5;

double medianMs(const std::function<void()> &op, const std::function<void()> &prepare)
{
    QList<double> ms;
    for (int i = 0; i < Runs; ++i) {
        prepare();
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
    QTemporaryDir work(QFileInfo(live).absolutePath() + QStringLiteral("/bench-backup-XXXXXX"));
    const QString copy = work.filePath(QStringLiteral("copy.mdb"));
    const QString backupFolder = work.filePath(QStringLiteral("backup"));
    const QString target = backupFolder + QStringLiteral("/shd.mdb");
    const QString restoredLive = work.filePath(QStringLiteral("shd.mdb"));
    QDir().mkpath(backupFolder);
    const double megabytes = QFileInfo(live).size() / 1048576.0;

    const double plain = medianMs([&] { QFile::copy(live, copy); }, [&] { QFile::remove(copy); });
    bool ok = true;
    const double backup = medianMs(
        [&] {
            const QString snapshot = temporaryNameBeside(target);
            try {
                snapshotDatabase(live, snapshot);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ok = false;
                return;
            }
            ok = placeFile(snapshot, target, silent()) == CopyResult::Completed && ok;
        },
        [&] { QFile::remove(target); });
    // The restore of that backup over a live file of its own: the copy beside it, the check,
    // the replacement.
    const double restore = medianMs(
        [&] {
            const QString beside = temporaryNameBeside(restoredLive);
            ok = copyFileTo(target, beside, silent()) == CopyResult::Completed && ok;
            ok = isRestorableDatabase(beside) && ok;
            replaceDatabase(beside, restoredLive);
        },
        [&] {
            QFile::remove(restoredLive);
            QFile::copy(live, restoredLive);
        });

    std::printf("database %.0f MB, median of %d runs\n\n", megabytes, Runs);
    std::printf(
        "| operation | median ms | limit ms | ratio | target | met? |\n|---|---:|---:|---:|---|---|\n");
    std::printf("| plain copy of shd.mdb | %.1f | | | | |\n", plain);
    const bool large = megabytes >= 1024;
    const bool backupMet = ok && backup <= 2 * plain && (!large || backup < 10000);
    std::printf("| backup (snapshot and rename) | %.1f | %.1f | %.2f | %s | %s |\n", backup, plain,
                backup / plain, large ? "< 2x limit, < 10 s" : "< 2x limit", backupMet ? "yes" : "NO");
    std::printf("| restore (copy, check, replace) | %.1f | %.1f | %.2f | < 2x limit | %s |\n", restore, plain,
                restore / plain, ok && restore <= 2 * plain ? "yes" : "NO");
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
        line(QStringLiteral("backup of the whole database (snapshot, rename)"), backup, plain,
             QStringLiteral("< 2x limit"),
             ok && backup <= 2 * plain ? QStringLiteral("yes") : QStringLiteral("NO"));
        line(QStringLiteral("restore of the whole database (copy, integrity check, replace)"), restore, plain,
             QStringLiteral("< 2x limit"),
             ok && restore <= 2 * plain ? QStringLiteral("yes") : QStringLiteral("NO"));
        if (!out.commit())
            return 1;
    }
    return ok ? 0 : 1;
}
