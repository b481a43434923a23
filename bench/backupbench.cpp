// Backup and restore of a shop's database beside a plain copy of the same file:
// jxc-bench-backup FOLDER [--rows FILE] [--only TEXT] (FOLDER holds shd.mdb, as
// jxc-bench-generate makes it; FILE takes the rows as jxc-bench writes them, for jxc-bench
// --combine; TEXT takes only the rows whose name holds it, with the measurements they need).
#include "bench/benchdata.h"
#include "common/schemaupgrade.h"
#include "maintenance/backuprestore.h"
#include "maintenance/wholefilecheck.h"
#include "platform/ado.h"
#include "platform/filecopy.h"
#include "platform/privatefiles.h"
#include "platform/settings.h"
#include "platform/sqlitehandle.h"
#include "tests/support/slowfreeing.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <type_traits>
#include <unistd.h>

using namespace jxc;

namespace {

constexpr int Runs = 5;
// A step that took less than this share of its floor (SQLite's own reads of the same pages, the
// same statements through the C API, a plain copy or removal of the same file) did not do its
// work: the steps that did it read 0.41x to 2.2x of their floors at scales 0.01 to 1 on a busy
// machine, and 0.56x to 1.10x at scale 10 on a quiet one. Under a few milliseconds a floor is the
// machine's noise (a flush's wait), not the work, so a step is held to it only where it is that
// much under it too.
constexpr double FarUnderFloor = 0.25;
constexpr double FarUnderMs = 5;

// How long a window waits with no dialog to take a click: the dialogs of a backup or a restore
// run the events at each of their reports (the copy's progress, the words of a step, a question),
// and between two reports the program takes no click, no key and no 取消. Each run of an action
// notes every report, from its start (the press of 确定) to its outcome; the longest stretch
// between two is the run's wait.
constexpr double LongestWaitMs = 500;

struct Reports
{
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QString lastWhat, longestBetween;
    bool on = false;
    // Whether a timed run is under way, and how many calls of its dialogs came then with the
    // reports off: a run's reports that began after its first call, or ended before its last,
    // time less than the run waited.
    bool running = false;
    int strays = 0;

    void start()
    {
        clock.start();
        last = longest = 0;
        lastWhat = QStringLiteral("the start");
        longestBetween.clear();
        on = true;
    }
    void note(const QString &what)
    {
        if (!on) {
            strays += running ? 1 : 0;
            return;
        }
        const qint64 now = clock.nsecsElapsed();
        if (now - last > longest) {
            longest = now - last;
            longestBetween = lastWhat + QStringLiteral(" and ") + what;
        }
        last = now;
        lastWhat = what;
    }
    /// The run's longest wait, in ms; the reports end.
    double end(const QString &what)
    {
        note(what);
        on = false;
        std::fprintf(stderr, "longest wait %.1f ms, between %s\n", longest / 1e6, qPrintable(longestBetween));
        return longest / 1e6;
    }
};

Reports &reports()
{
    static Reports r;
    return r;
}

/// An action's runs' longest waits, and the calls the longest of them lay between; how many of
/// its runs ended their reports before their outcome was in place, and the calls of its dialogs
/// before that that came with the reports off.
struct Waits
{
    QList<double> ms;
    QString longestBetween;
    double longest = 0;
    int early = 0;
    int straysBefore = reports().strays;
    void add(double wait, const QString &between)
    {
        if (ms.isEmpty() || wait > longest) {
            longest = wait;
            longestBetween = between;
        }
        ms << wait;
    }
    int strays() const { return reports().strays - straysBefore; }
};

/// A run's reports end, where the window says its outcome: its longest wait goes to the action's.
/// `outcomeInPlace` tells whether what the window says is so by then (the file in place, the copy
/// removed): reports that end before it leave out the last of the run's wait.
void endReports(Waits &waits, const QString &what, bool outcomeInPlace)
{
    const double wait = reports().end(what);
    waits.add(wait, reports().longestBetween);
    waits.early += outcomeInPlace ? 0 : 1;
}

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

// The flushes this process makes (fsync, fdatasync: the program's own and SQLite's), each by the
// file it flushed, while a run counts them: a backup or a restore that never flushes the file it
// wrote leaves it to a power cut, and a copy that skips its flush runs faster than one that
// waits for the disk.
struct FlushedFile
{
    dev_t device = 0;
    ino_t inode = 0;
    pid_t thread = 0; // the thread that flushed it (its id in the system: not reused soon)
};
std::mutex flushesMutex;
QList<FlushedFile> flushesMade;
std::atomic<bool> countingFlushes{false};

int flushedBy(int fd, long call)
{
    if (countingFlushes) {
        struct stat st = {};
        if (::fstat(fd, &st) == 0) {
            const std::lock_guard lock(flushesMutex);
            flushesMade << FlushedFile{st.st_dev, st.st_ino, ::gettid()};
        }
    }
    return int(::syscall(call, fd));
}

/// How many flushes the run has counted so far: a mark for flushesSince.
qsizetype flushMark()
{
    const std::lock_guard lock(flushesMutex);
    return flushesMade.size();
}

/// The flushes counted since `mark` of the file or folder now at `path` (by its inode); counting
/// goes on.
int flushesSince(qsizetype mark, const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    const std::lock_guard lock(flushesMutex);
    return int(
        std::count_if(flushesMade.cbegin() + std::min(mark, flushesMade.size()), flushesMade.cend(),
                      [&st](const FlushedFile &f) { return f.device == st.st_dev && f.inode == st.st_ino; }));
}

/// Whether `thread` made any of the flushes counted so far.
bool flushedOn(pid_t thread)
{
    const std::lock_guard lock(flushesMutex);
    return std::ranges::any_of(flushesMade, [thread](const FlushedFile &f) { return f.thread == thread; });
}

void countFlushes(bool on)
{
    const std::lock_guard lock(flushesMutex);
    if (on)
        flushesMade.clear();
    countingFlushes = on;
}

/// The flushes counted of the file now at `path` (by its inode: a file flushed under a temporary
/// name and renamed after is the same file); counting ends.
int flushesOf(const QString &path)
{
    countFlushes(false);
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    const std::lock_guard lock(flushesMutex);
    return int(std::ranges::count_if(
        flushesMade, [&st](const FlushedFile &f) { return f.device == st.st_dev && f.inode == st.st_ino; }));
}

/// The flushes of an action's runs: how many runs flushed the file they wrote, and how often.
struct RunFlushes
{
    int runs = 0, flushed = 0, flushes = 0;
    void add(int n)
    {
        ++runs;
        flushed += n > 0 ? 1 : 0;
        flushes += n;
    }
    QString said() const
    {
        return QStringLiteral("%1 flushes of the file it wrote in %2 runs").arg(flushes).arg(runs);
    }
};

/// Every run flushed the file it wrote.
void requireFlushed(const QString &action, const RunFlushes &f)
{
    require(f.runs > 0 && f.flushed == f.runs,
            QStringLiteral("%1: %2 of %3 runs flushed the file they wrote (%4 flushes)")
                .arg(action)
                .arg(f.flushed)
                .arg(f.runs)
                .arg(f.flushes));
}

// A file's bytes as the bench compares them: their CRC-32C and their length.
struct FileBytes
{
    quint32 crc = 0;
    qint64 size = 0;
    bool operator==(const FileBytes &) const = default;
};

FileBytes checksumOf(const QString &path)
{
    QFile f(path);
    FileBytes sum;
    if (!f.open(QIODevice::ReadOnly))
        return sum;
    QByteArray buffer(4 << 20, Qt::Uninitialized);
    for (qint64 n; (n = f.read(buffer.data(), buffer.size())) > 0;) {
        sum.crc = crc32c(sum.crc, buffer.constData(), n);
        sum.size += n;
    }
    return sum;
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

// The inode of the file at a path; 0 when there is none.
ino_t inodeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
}

double medianOf(QList<double> ms)
{
    if (ms.isEmpty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

/// Two series measured run by run in turn, so that a busy stretch of the machine falls on both:
/// the median of each and the median of the runs' own ratios (a over b), which the table does
/// not judge by but prints beside it.
struct Alternated
{
    QList<double> a, b;
    double medianA() const { return medianOf(a); }
    double medianB() const { return medianOf(b); }
    double pairRatio() const
    {
        QList<double> r;
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            r << (b.at(i) > 0 ? a.at(i) / b.at(i) : 0.0);
        return medianOf(r);
    }
};

double timed(const std::function<void()> &prepare, const std::function<void()> &op)
{
    prepare();
    // Each run starts with nothing of the last one or of its preparation still to be written: a
    // flush of this run must not wait for another's pages.
    ::sync();
    QElapsedTimer t;
    t.start();
    reports().running = true;
    const auto ended = qScopeGuard([] { reports().running = false; });
    op();
    return t.nsecsElapsed() / 1e6;
}

/// Runs `a` and then `b` (each after its own preparation) Runs times, or as many rounds as fit
/// in `budgetMs` (0: no end; at least one); `b` may be empty, then `a` alone is measured.
Alternated alternate(const std::function<void()> &a, const std::function<void()> &prepareA,
                     const std::function<void()> &b, const std::function<void()> &prepareB,
                     double budgetMs = 0)
{
    Alternated out;
    double spent = 0;
    for (int i = 0; i < Runs && (budgetMs <= 0 || spent < budgetMs); ++i) {
        out.a << timed(prepareA, a);
        spent += out.a.last();
        if (b) {
            out.b << timed(prepareB, b);
            spent += out.b.last();
        }
    }
    return out;
}

// The restore of a file from elsewhere, step by step. The program's check and upgrade run their
// statements on handles of their own; every connection of this process is profiled (an
// auto-extension sets SQLite's statement profile on it), and each statement's time goes to the
// step its text names.
enum class Step {
    Copy,
    SchemaCheck,
    Integrity,
    Upgrade,
    Count,
    CustomerTotals,
    StaffTotals,
    Replace,
    Release
};

/// The rebuild a statement of the upgrade belongs to; Upgrade takes the rest (reads of the
/// schema, the pragmas, the commit). The check of the whole file is timed from its start, not by
/// its statements: it reads the indexes' pages itself.
std::optional<Step> stepOfStatement(const QByteArray &sql)
{
    const QByteArray s = sql.trimmed().toLower();
    for (const auto &[table, step] : {std::pair{QByteArrayLiteral("bianhaoshu"), Step::Count},
                                      std::pair{QByteArrayLiteral("kehuheji"), Step::CustomerTotals},
                                      std::pair{QByteArrayLiteral("yuangongheji"), Step::StaffTotals}})
        if (s.startsWith("delete from " + table) || s.startsWith("insert into " + table))
            return step;
    return std::nullopt;
}

/// Where the profile of the statements goes while a step runs (nothing is kept otherwise).
struct Profile
{
    std::map<Step, double> ms;
    std::map<Step, int> statements;
    /// When each statement under way began its run (SQLite's own profile counts whole ms).
    std::map<void *, qint64> started;
    /// The statements of the derived tables' rebuild as the program ran them, in order.
    QList<QByteArray> rebuild;
};
Profile *&profileSink()
{
    static Profile *sink = nullptr;
    return sink;
}

qint64 nowNs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}

// Whether a statement runs on a database in a file, not on one in memory.
bool onAFile(void *statement)
{
    const char *file = sqlite3_db_filename(sqlite3_db_handle(static_cast<sqlite3_stmt *>(statement)), "main");
    return file && *file;
}

int profiledStatement(unsigned type, void *, void *statement, void *)
{
    Profile *sink = profileSink();
    if (!sink)
        return 0;
    if (type == SQLITE_TRACE_STMT) {
        sink->started.try_emplace(statement, nowNs());
        return 0;
    }
    const auto began = sink->started.find(statement);
    if (type != SQLITE_TRACE_PROFILE || began == sink->started.end())
        return 0;
    const double ms = (nowNs() - began->second) / 1e6;
    sink->started.erase(began);
    const QByteArray sql(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
    if (const std::optional<Step> step = stepOfStatement(sql)) {
        sink->ms[*step] += ms;
        ++sink->statements[*step];
        sink->rebuild << sql;
    } else if (const QByteArray s = sql.trimmed().toLower();
               (s.startsWith("drop ") || s.startsWith("create ")) && onAFile(statement)) {
        // What the upgrade sets aside and makes again around the rebuild (the ledger's triggers,
        // the totals' tables and indexes): part of the upgrade's own time, and its floor's. (The
        // schema every offered file is compared with is made in memory.)
        sink->rebuild << sql;
    }
    return 0;
}

int profileConnection(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, profiledStatement, nullptr);
    return SQLITE_OK;
}

// A handle of SQLite's own on `path` for a floor's run of the rebuild's statements: durable
// commits and the rebuild's sum, as the upgrade sets them on its own.
sqlite3 *openForRebuild(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("the copy cannot be opened");
    }
    sqlite3_exec(db, DurableCommits, nullptr, nullptr, nullptr);
    if (!defineCompensatedSum(db)) {
        sqlite3_close(db);
        throw std::runtime_error("the rebuild's sum cannot be defined on the copy");
    }
    return db;
}

/// Each derived table's rows as text, told through the C API: what a rebuild must leave.
QString derivedRows(const QString &path)
{
    sqlite3 *db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        for (const char *sql :
             {"select count(*), total(hangshu), printf('%.2f', total(yingshou + yingshoubu)), "
              "printf('%.2f', total(yishou + yishoubu)) from kehuheji",
              "select count(*), total(hangshu), total(y2shu), printf('%.2f', total(y2 + "
              "y2bu)) from yuangongheji",
              "select shu from bianhaoshu"}) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            else
                out << QStringLiteral("?");
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return out.join(u' ');
}

/// The floor of the whole file's check: SQLite's own reads of what the check reads, through the C
/// API on a handle opened as the check opens its own: the quick check, each table's pass as the
/// check runs it, and each index in its order by a covering scan (its rowids alone where it is
/// on an expression: SQLite takes an expression's value from the table), every value taken.
bool wholeFileFloor(const QString &path)
{
    SqliteFile h;
    if (!h.open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX))
        return false;
    sqlite3 *const db = h.handle();
    sqlite3_exec(db, CheckPragmas, nullptr, nullptr, nullptr);
    // Every row's values, taken; the first value of the first row, as text.
    const auto each = [db](const QString &sql, QByteArray *first = nullptr) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return false;
        }
        int rc = SQLITE_ROW;
        qint64 rows = 0, bytes = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (first && rows++ == 0)
                *first = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                bytes += sqlite3_value_bytes(sqlite3_column_value(st, c));
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE && bytes >= 0;
    };
    const auto quoted = [](const QString &name) { return u'"' + name + u'"'; };
    QByteArray quick;
    bool ok = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK &&
              each(QStringLiteral("pragma quick_check(1)"), &quick) && quick == "ok";
    const WholeFilePlan plan = planWholeFileCheck(h, schemaIndexTerms());
    ok = ok && plan.readable && plan.bySqlite.isEmpty() && !plan.tables.isEmpty();
    for (const WholeFilePlan::Table &t : plan.tables) {
        ok = ok && each(t.scan);
        for (const CheckedIndex &i : t.indexes) {
            const bool onExpression = std::any_of(i.terms.cbegin(), i.terms.cend(),
                                                  [](const QString &term) { return !term.startsWith(u'"'); });
            const QString terms =
                onExpression ? QString() : i.terms.join(QStringLiteral(", ")) + QStringLiteral(", ");
            ok = ok && each(QStringLiteral("select %1rowid from %2 indexed by %3")
                                .arg(terms, quoted(t.name), quoted(i.name)));
        }
    }
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    return ok;
}

// What the check of the whole file read of a file by itself, apart from SQLite: the bytes the
// process read (the kernel's count) less those SQLite read through its own system calls, which
// the unix VFS lets a caller replace. A check that left an index out reads fewer than its pages.
std::atomic<qint64> &sqliteReadBytes()
{
    static std::atomic<qint64> bytes{0};
    return bytes;
}
using PreadCall = ssize_t (*)(int, void *, size_t, off_t);
using Pread64Call = ssize_t (*)(int, void *, size_t, off64_t);
using ReadCall = ssize_t (*)(int, void *, size_t);
PreadCall realPread = nullptr;
Pread64Call realPread64 = nullptr;
ReadCall realRead = nullptr;

ssize_t counted(ssize_t n)
{
    if (n > 0)
        sqliteReadBytes() += n;
    return n;
}
ssize_t countedPread(int fd, void *into, size_t n, off_t at)
{
    return counted(realPread(fd, into, n, at));
}
ssize_t countedPread64(int fd, void *into, size_t n, off64_t at)
{
    return counted(realPread64(fd, into, n, at));
}
ssize_t countedRead(int fd, void *into, size_t n)
{
    return counted(realRead(fd, into, n));
}

/// SQLite's reads counted from here on; false when its VFS does not let them be.
bool countSqliteReads()
{
    sqlite3_vfs *const vfs = sqlite3_vfs_find("unix");
    if (!vfs || vfs->iVersion < 3)
        return false;
    const auto replace = [vfs](const char *name, auto &real, auto counting) {
        const sqlite3_syscall_ptr current = vfs->xGetSystemCall(vfs, name);
        // A call this build of SQLite does not use is left as it is.
        if (!current)
            return true;
        real = reinterpret_cast<std::remove_reference_t<decltype(real)>>(current);
        return vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(counting)) == SQLITE_OK;
    };
    return replace("pread", realPread, &countedPread) && replace("pread64", realPread64, &countedPread64) &&
           replace("read", realRead, &countedRead);
}

/// The bytes this process read through the kernel so far (`rchar`: whatever the page cache
/// held), less SQLite's own; -1 when the kernel does not say.
qint64 readPastSqlite()
{
    FILE *const io = std::fopen("/proc/self/io", "re");
    long long rchar = -1;
    if (io) {
        if (std::fscanf(io, "rchar: %lld", &rchar) != 1)
            rchar = -1;
        std::fclose(io);
    }
    return rchar < 0 ? -1 : rchar - sqliteReadBytes();
}

/// Each index b-tree of a file as SQLite tells it (`dbstat`), in the order the check reads them
/// (its table's name, then its own): how many pages it holds and which are its leaves.
struct IndexTree
{
    QString name;
    qint64 pages = 0;
    QList<quint32> leaves;
};
struct IndexPages
{
    QList<IndexTree> trees;
    int pageSize = 0;
    qint64 pages() const
    {
        qint64 n = 0;
        for (const IndexTree &t : trees)
            n += t.pages;
        return n;
    }
};
IndexPages indexPagesOf(const QString &path)
{
    IndexPages out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "pragma page_size", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        out.pageSize = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'index' order by tbl_name, name",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out.trees << IndexTree{
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), 0, {}};
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(db, "select pageno, pagetype from dbstat where name = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
        for (IndexTree &t : out.trees) {
            const QByteArray name = t.name.toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++t.pages;
                if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), "leaf") == 0)
                    t.leaves << quint32(sqlite3_column_int64(st, 0));
            }
            sqlite3_reset(st);
        }
    } else {
        out.trees.clear();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// SQLite's variable-length integer at p, reading nothing at or past end; its length, 0 when it
// runs past end.
int varintAt(const unsigned char *p, const unsigned char *end, quint64 &v)
{
    v = 0;
    for (int i = 0; i < 9 && p + i < end; ++i) {
        if (i == 8) {
            v = (v << 8) | p[i];
            return 9;
        }
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80))
            return i + 1;
    }
    return 0;
}

/// One index entry spoiled in place: the last byte of its rowid changed on one leaf page, so
/// the page stays sound to SQLite's quick_check while the entry names a row that does not
/// hold it. The page's bytes as they were, to put back.
struct SpoiledEntry
{
    quint32 page = 0;
    QByteArray original;
};
std::optional<SpoiledEntry> spoilOneEntry(const QString &path, const IndexTree &tree, int pageSize)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    unsigned char header[100] = {};
    std::optional<SpoiledEntry> spoiled;
    const int usable =
        pageSize - (::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header) ? header[20] : 0);
    const qint64 maxLocal = (usable - 12) * 64 / 255 - 23;
    QByteArray page(pageSize, Qt::Uninitialized);
    // The leaves from the middle of the tree outward: an entry the check meets well inside it.
    for (qsizetype k = 0; k < tree.leaves.size() && !spoiled; ++k) {
        const qsizetype mid = tree.leaves.size() / 2;
        const qsizetype at = k % 2 ? mid - (k + 1) / 2 : mid + k / 2;
        if (at < 0 || at >= tree.leaves.size())
            continue;
        const quint32 number = tree.leaves.at(at);
        const off_t offset = off_t(number - 1) * pageSize;
        if (::pread(fd, page.data(), size_t(pageSize), offset) != pageSize)
            continue;
        auto *const p = reinterpret_cast<unsigned char *>(page.data());
        const unsigned char *const end = p + usable;
        if (p[0] != 0x0a)
            continue;
        const int cells = (p[3] << 8) | p[4];
        for (int c = cells / 2; c < cells && !spoiled; ++c) {
            const int cellAt = (p[8 + 2 * c] << 8) | p[9 + 2 * c];
            if (cellAt < 8 + 2 * cells || cellAt >= usable)
                continue;
            unsigned char *cell = p + cellAt;
            quint64 total = 0, headerSize = 0;
            const int n = varintAt(cell, end, total);
            if (n == 0 || total > quint64(maxLocal) || cell + n + qint64(total) > end)
                continue;
            unsigned char *const record = cell + n;
            const int h = varintAt(record, record + total, headerSize);
            if (h == 0 || headerSize > total)
                continue;
            // The rowid is the record's last value: its serial type and where its bytes begin.
            quint64 serial = 0, body = headerSize;
            for (const unsigned char *type = record + h; type < record + headerSize;) {
                const int m = varintAt(type, record + headerSize, serial);
                if (m == 0)
                    break;
                type += m;
                if (type < record + headerSize) {
                    static const int sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
                    body += serial >= 12 ? (serial - 12) / 2 : (serial < 10 ? sizes[serial] : 0);
                }
            }
            static const int rowidSizes[] = {0, 1, 2, 3, 4, 6, 8};
            if (serial < 1 || serial > 6 || body + rowidSizes[serial] > total)
                continue;
            // A copy of its own: the page's bytes are about to change through a pointer into them.
            SpoiledEntry e{number, QByteArray(page.constData(), page.size())};
            record[body + rowidSizes[serial] - 1] ^= 1;
            if (::pwrite(fd, page.constData(), size_t(pageSize), offset) == pageSize)
                spoiled = e;
        }
    }
    ::close(fd);
    return spoiled;
}

bool putBack(const QString &path, const SpoiledEntry &e)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    const qsizetype size = e.original.size();
    const bool done =
        fd >= 0 && ::pwrite(fd, e.original.constData(), size_t(size), off_t(e.page - 1) * size) == size;
    if (fd >= 0)
        ::close(fd);
    return done;
}

/// Two neighbouring entries of one leaf page swapped in place (their cell pointers): the index
/// holds the same entries, each naming its own row, but two of them out of order. SQLite's
/// quick_check does not compare an index's keys in order; only a check that reads the index in
/// its order and holds each entry to the one before finds it.
std::optional<SpoiledEntry> swapTwoEntries(const QString &path, const IndexTree &tree, int pageSize)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<SpoiledEntry> spoiled;
    QByteArray page(pageSize, Qt::Uninitialized);
    for (qsizetype k = 0; k < tree.leaves.size() && !spoiled; ++k) {
        const quint32 number = tree.leaves.at((tree.leaves.size() / 2 + k) % tree.leaves.size());
        const off_t offset = off_t(number - 1) * pageSize;
        if (::pread(fd, page.data(), size_t(pageSize), offset) != pageSize)
            continue;
        auto *const p = reinterpret_cast<unsigned char *>(page.data());
        const int cells = (p[3] << 8) | p[4];
        if (p[0] != 0x0a || cells < 2)
            continue;
        SpoiledEntry e{number, QByteArray(page.constData(), page.size())};
        unsigned char *const first = p + 8 + 2 * (cells / 2 - 1);
        std::swap(first[0], first[2]);
        std::swap(first[1], first[3]);
        if (::pwrite(fd, page.constData(), size_t(pageSize), offset) == pageSize)
            spoiled = e;
    }
    ::close(fd);
    return spoiled;
}

/// A handle of SQLite's own on a copy for its spoiling: its schema writable.
sqlite3 *openToSpoil(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, "pragma writable_schema = 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

/// One statement with its integers bound in turn; false when it fails or changed no row where
/// it must.
bool runBound(sqlite3 *db, const QString &sql, const QList<qint64> &values, bool changes = false)
{
    sqlite3_stmt *st = nullptr;
    bool done = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
    for (qsizetype i = 0; done && i < values.size(); ++i)
        done = sqlite3_bind_int64(st, int(i + 1), values.at(i)) == SQLITE_OK;
    done = done && sqlite3_step(st) == SQLITE_DONE && (!changes || sqlite3_changes(db) > 0);
    if (!done)
        std::fprintf(stderr, "spoiling a copy: %s: %s\n", qPrintable(sql), sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return done;
}

/// How a spoiling sets a name of the schema aside while it writes: taken out of the schema (SQLite
/// no longer keeps it), or a unique index made a plain one.
enum class Aside { TakenOut, MadePlain };

/// Runs `change` (its rowids bound as ?1, ?2, ...) on the copy at `path` with the schema names
/// `aside` set aside; then puts them back as they were, rowids and all. False when a step fails.
bool withSchemaAside(const QString &path, const QMap<QString, Aside> &aside, const QString &change,
                     const QList<qint64> &rowids)
{
    struct SchemaRow
    {
        qint64 rowid = 0;
        QByteArray type, name, table, sql;
        qint64 rootPage = 0;
    };
    QList<SchemaRow> kept;
    sqlite3 *db = openToSpoil(path);
    bool done = db && sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *st = nullptr;
    done = done && sqlite3_prepare_v2(db,
                                      "select rowid, type, name, tbl_name, rootpage, sql from sqlite_master "
                                      "where name = ?",
                                      -1, &st, nullptr) == SQLITE_OK;
    for (auto it = aside.cbegin(); done && it != aside.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const auto text = [st](int c) {
            return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
        };
        done = sqlite3_step(st) == SQLITE_ROW;
        if (done)
            kept << SchemaRow{sqlite3_column_int64(st, 0), text(1), text(2), text(3), text(5),
                              sqlite3_column_int64(st, 4)};
        sqlite3_reset(st);
        if (!done)
            break;
        if (it.value() == Aside::TakenOut) {
            done = runBound(db, QStringLiteral("delete from sqlite_master where rowid = ?"),
                            {kept.last().rowid});
            continue;
        }
        const QByteArray plain = QString::fromUtf8(kept.last().sql)
                                     .replace(QStringLiteral("UNIQUE "), QString(), Qt::CaseInsensitive)
                                     .toUtf8();
        sqlite3_stmt *update = nullptr;
        done = plain != kept.last().sql &&
               sqlite3_prepare_v2(db, "update sqlite_master set sql = ? where rowid = ?", -1, &update,
                                  nullptr) == SQLITE_OK &&
               sqlite3_bind_text(update, 1, plain.constData(), int(plain.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK &&
               sqlite3_bind_int64(update, 2, kept.last().rowid) == SQLITE_OK &&
               sqlite3_step(update) == SQLITE_DONE;
        sqlite3_finalize(update);
    }
    sqlite3_finalize(st);
    done = done && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    // A handle of its own reads the schema as it now stands.
    if (done) {
        db = openToSpoil(path);
        done = db && runBound(db, change, rowids, true);
        sqlite3_close(db);
    }
    // Put back whatever was taken out, as it was.
    db = openToSpoil(path);
    bool back = db && sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
    st = nullptr;
    back = back && sqlite3_prepare_v2(db,
                                      "insert or replace into sqlite_master (rowid, type, name, tbl_name, "
                                      "rootpage, sql) values (?, ?, ?, ?, ?, ?)",
                                      -1, &st, nullptr) == SQLITE_OK;
    for (const SchemaRow &r : std::as_const(kept)) {
        if (!back)
            break;
        sqlite3_bind_int64(st, 1, r.rowid);
        sqlite3_bind_text(st, 2, r.type.constData(), int(r.type.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, r.name.constData(), int(r.name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, r.table.constData(), int(r.table.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 5, r.rootPage);
        sqlite3_bind_text(st, 6, r.sql.constData(), int(r.sql.size()), SQLITE_TRANSIENT);
        back = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    back = back && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done && back;
}

/// A spoiling that wrote through SQLite is put back by a flushed copy of the file it was copied
/// from: its pages as they were, not only its rows.
bool copiedAgain(const QString &pristine, const QString &path)
{
    QFile::remove(path);
    flushedCopy(pristine, path);
    return true;
}

/// The triggers on a table: set aside while a spoiling writes it, so that nothing but the rows
/// spoiled changes.
QMap<QString, Aside> triggersOn(const QString &path, const QString &table)
{
    QMap<QString, Aside> out;
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    const QByteArray name = table.toUtf8();
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'trigger' and tbl_name = ?", -1,
                           &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
                       Aside::TakenOut);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

/// A row of `table` for a spoiling, by the statement given (its ?1 the rowid `after`, or the middle
/// rowid of the table); 0 when there is none.
qint64 rowFor(const QString &path, const QString &sql, const QString &table, qint64 after = 0)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    qint64 rowid = 0, middle = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        if (sqlite3_prepare_v2(db,
                               QStringLiteral("select (min(rowid) + max(rowid)) / 2 from \"%1\"")
                                   .arg(table)
                                   .toUtf8()
                                   .constData(),
                               -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            middle = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_bind_int64(st, 1, after > 0 ? after : middle) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            rowid = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rowid;
}

/// The ways a round spoils its copy, one a round in turn: the last byte of an index entry's rowid,
/// a row's key behind an index's back, two entries out of order, a key twice in a unique index.
/// Each is damage that SQLite's integrity_check finds and its quick_check does not, and each
/// only one of the check's comparisons finds (the sums of the entries, the sums with their keys,
/// the order, the uniqueness).
enum class Spoil { Rowid, Key, Order, Unique };
constexpr int SpoilKinds = 4;

/// A copy spoiled for the check to refuse, and how it is put back.
struct Spoiled
{
    QString what;
    std::function<bool()> putBack;
};

/// One row's key changed in its table behind the back of one index (the index and the triggers
/// of its table set aside while the row is written): the index holds every row, in order, each
/// entry naming its own row, but one entry with the key the row held before. Only a check that
/// compares each entry's key with its row's finds it. The key's first term is a column, and the
/// row's value there a text: a letter is added to it, and taken off again to put it back.
std::optional<Spoiled> changeKeyBehindIndex(const QString &path, const QString &pristine,
                                            const QString &table, const CheckedIndex &index)
{
    const QString column = index.terms.value(0);
    if (!column.startsWith(u'"'))
        return std::nullopt;
    const QString quotedTable = u'"' + table + u'"';
    const qint64 row = rowFor(path,
                              QStringLiteral("select rowid from %1 where rowid >= ?1 and typeof(%2) = 'text' "
                                             "order by rowid limit 1")
                                  .arg(quotedTable, column),
                              table);
    if (row == 0)
        return std::nullopt;
    QMap<QString, Aside> aside = triggersOn(path, table);
    aside.insert(index.name, Aside::TakenOut);
    if (!withSchemaAside(
            path, aside,
            QStringLiteral("update %1 set %2 = %2 || 'x' where rowid = ?1").arg(quotedTable, column), {row}))
        return std::nullopt;
    return Spoiled{QStringLiteral("a key of %1 (row %2 of %3)").arg(index.name).arg(row).arg(table),
                   [=] { return copiedAgain(pristine, path); }};
}

/// Two rows of a UNIQUE index given one key (the index made a plain one while the second row
/// takes the first's key, so SQLite keeps the index in step with its rows): every entry names
/// its own row with its own key, in order, but a key stands twice where the schema says it may
/// not. Only a check that holds a unique index's neighbouring entries to keys of their own
/// finds it.
std::optional<Spoiled> repeatUniqueKey(const QString &path, const QString &pristine, const QString &table,
                                       const CheckedIndex &index)
{
    if (!index.unique || index.terms.isEmpty() ||
        !std::ranges::all_of(index.terms, [](const QString &t) { return t.startsWith(u'"'); }))
        return std::nullopt;
    const QString quotedTable = u'"' + table + u'"';
    const QString terms = index.terms.join(QStringLiteral(", "));
    const QString notNull =
        index.terms.join(QStringLiteral(" is not null and ")) + QStringLiteral(" is not null");
    const qint64 first =
        rowFor(path,
               QStringLiteral("select rowid from %1 where rowid >= ?1 and %2 order by rowid limit 1")
                   .arg(quotedTable, notNull),
               table);
    const qint64 second =
        rowFor(path,
               QStringLiteral("select rowid from %1 where rowid > ?1 and %2 order by rowid limit 1")
                   .arg(quotedTable, notNull),
               table, first);
    if (first == 0 || second == 0)
        return std::nullopt;
    QMap<QString, Aside> aside = triggersOn(path, table);
    aside.insert(index.name, Aside::MadePlain);
    if (!withSchemaAside(
            path, aside,
            QStringLiteral("update %1 set (%2) = (select %2 from %1 where rowid = ?1) where rowid = ?2")
                .arg(quotedTable, terms),
            {first, second}))
        return std::nullopt;
    return Spoiled{QStringLiteral("a UNIQUE pair of %1 (rows %2 and %3 of %4)")
                       .arg(index.name)
                       .arg(first)
                       .arg(second)
                       .arg(table),
                   [=] { return copiedAgain(pristine, path); }};
}

// SQLite's quick_check of a file through the C API: what a check of less than the whole file
// would find.
bool quickCheckSound(const QString &path)
{
    sqlite3 *db = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        sound = sqlite3_prepare_v2(db, "pragma quick_check(1)", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW &&
                qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return sound;
}

CopyDialogs silent()
{
    return {[](const QString &) {
                reports().note(QStringLiteral("a question"));
                return true;
            },
            [](qint64 done, qint64 total) {
                reports().note(done >= total ? QStringLiteral("a copy's end")
                                             : QStringLiteral("a copy's report"));
                return true;
            },
            [](const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); },
            [](const QString &what) {
                reports().note(what);
                return true;
            },
            [] {
                reports().note(QStringLiteral("a wait"));
                return true;
            }};
}

} // namespace

// In this program these stand in for the C library's, for the program's code and SQLite's alike;
// each flushes as the library's would.
extern "C" int fsync(int fd)
{
    return flushedBy(fd, SYS_fsync);
}

extern "C" int fdatasync(int fd)
{
    return flushedBy(fd, SYS_fdatasync);
}

int main(int argc, char **argv)
{
    static const char *const Usage =
        "usage: jxc-bench-backup FOLDER [--rows FILE] [--only TEXT]\n"
        "  FOLDER holds shd.mdb as jxc-bench-generate makes it; FILE takes the rows as jxc-bench\n"
        "  writes them, for jxc-bench --combine; TEXT takes only the rows whose name holds it, with\n"
        "  the measurements they need\n";
    QString folder, rowsFile, only;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (bench::asksForUsage(argument))
            return bench::usage(Usage);
        if (argument == u"--rows" || argument == u"--only") {
            if (i + 1 == argc)
                return bench::usage(Usage, argument + QStringLiteral(" wants a value"));
            (argument == u"--rows" ? rowsFile : only) = QString::fromLocal8Bit(argv[++i]);
        } else if (argument.startsWith(u'-')) {
            return bench::usage(Usage, QStringLiteral("unknown option ") + argument);
        } else if (!folder.isEmpty()) {
            return bench::usage(Usage, QStringLiteral("one FOLDER only, not also ") + argument);
        } else {
            folder = argument;
        }
    }
    if (folder.isEmpty())
        return bench::usage(Usage, QStringLiteral("no FOLDER given"));
    QCoreApplication app(argc, argv);
    if (!countSqliteReads()) {
        std::fprintf(stderr,
                     "SQLite's own reads cannot be counted (no unix VFS), so neither can the pages the "
                     "check of the whole file reads past it\n");
        return 1;
    }
    const QString live = QDir(folder).filePath(QStringLiteral("shd.mdb"));
    if (!QFileInfo::exists(live)) {
        std::fprintf(stderr, "no database at %s\n", qPrintable(live));
        return 2;
    }
    if (QString error; !bench::isCurrentShop(QFileInfo(live).absolutePath(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    const auto runs = [&only](const QString &operation) {
        return only.isEmpty() || operation.contains(only);
    };
    const QString plainOp = QStringLiteral("plain copy of the database file (cp)");
    const QString flushedOp = QStringLiteral("flushed plain copy of the database file (cp, then fsync)");
    const QString backupOp =
        QStringLiteral("backup of the whole database (copy in a read transaction, checksum, flush, rename)");
    const QString flushedBackupOp =
        QStringLiteral("flushed plain copy of the backup beside the live file (cp, then fsync)");
    const QString restoreOp = QStringLiteral(
        "restore of the system's own backup (copy, checksum, schema check, replace, old file let go)");
    const QString releaseOp = QStringLiteral("of which the old file let go (its blocks freed)");
    const QString foreignOp =
        QStringLiteral("restore of a file from elsewhere (copy, schema and integrity check, replace)");
    const std::map<Step, QString> stepOps = {
        {Step::Copy, QStringLiteral("restore of a file from elsewhere, step: the copy beside the live file "
                                    "(copyFileTo, its sums read back)")},
        {Step::SchemaCheck, QStringLiteral("restore of a file from elsewhere, step: the schema check "
                                           "(checkOfferedDatabase but its check of the whole file)")},
        {Step::Integrity,
         QStringLiteral("restore of a file from elsewhere, step: the check of the whole file "
                        "(checkWholeFile: quick_check, each table and index read once)")},
        {Step::Upgrade, QStringLiteral("restore of a file from elsewhere, step: the upgrade but the rebuilds "
                                       "(schema read, commit, flush)")},
        {Step::Count, QStringLiteral("restore of a file from elsewhere, step: the number count rebuilt "
                                     "(bianhaoshu)")},
        {Step::CustomerTotals, QStringLiteral("restore of a file from elsewhere, step: the customers' totals "
                                              "rebuilt (kehuheji)")},
        {Step::StaffTotals, QStringLiteral("restore of a file from elsewhere, step: the staff totals rebuilt "
                                           "(yuangongheji)")},
        {Step::Replace, QStringLiteral("restore of a file from elsewhere, step: the replacement (the "
                                       "rename, the folder flushed)")},
        {Step::Release, QStringLiteral("restore of a file from elsewhere, after it: the old file let go "
                                       "on its own thread (its blocks freed)")},
    };
    const bool foreignRuns =
        runs(foreignOp) || std::ranges::any_of(stepOps, [&](const auto &op) { return runs(op.second); });
    const bool ownRuns = runs(restoreOp) || runs(releaseOp) || runs(flushedBackupOp);
    // A restore from elsewhere stopped by 取消 at each of its steps: from the 取消 to its message
    // the copy beside the live file goes.
    enum class CancelAt { Copy, Check, Upgrade };
    const std::map<CancelAt, QString> cancelOps = {
        {CancelAt::Copy,
         QStringLiteral("restore of a file from elsewhere, 取消 halfway through its copy (the "
                        "copy removed, \"恢复已经取消\" said)")},
        {CancelAt::Check,
         QStringLiteral("restore of a file from elsewhere, 取消 in its check of the whole file "
                        "(the copy removed, \"恢复已经取消\" said)")},
        {CancelAt::Upgrade, QStringLiteral("restore of a file from elsewhere, 取消 in its upgrade (the copy "
                                           "removed, \"恢复已经取消\" said)")},
    };
    const bool cancelRuns = std::ranges::any_of(cancelOps, [&](const auto &op) { return runs(op.second); });
    const bool backupRuns = runs(backupOp) || runs(flushedOp);
    const QString backupOverOp = QStringLiteral(
        "backup over the last backup in its folder (the same, after the Yes to replace it; the old file "
        "freed)");
    const QString flushedOverOp =
        QStringLiteral("flushed plain copy of the database file over an earlier copy (cp, then fsync)");
    const bool overRuns = runs(backupOverOp) || runs(flushedOverOp);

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

    const FileBytes liveSum = checksumOf(live);
    const qint64 liveLines = salesLines(live);
    require(liveLines > 0, QStringLiteral("the shop at %1 holds no sales lines").arg(live));
    // operation, median, limit, target, met; printed and written in this order.
    struct Line
    {
        QString operation;
        double ms = 0, limit = 0;
        QString target = {}, met = QStringLiteral("-"), note = {};
    };
    QList<Line> lines;
    // An action's longest wait with no dialog to take a click, the longest of its runs. The row
    // times the span a person waits: every call of the action's dialogs falls between its reports'
    // start and end, which come no later than the action's start and no earlier than its outcome.
    const auto waitLine = [](const QString &action, const Waits &waits) {
        const double longest = waits.ms.isEmpty() ? 0 : *std::ranges::max_element(waits.ms);
        require(!waits.ms.isEmpty(), QStringLiteral("%1: no run noted its reports").arg(action));
        require(
            waits.strays() == 0 && waits.early == 0 && longest == waits.longest,
            QStringLiteral("%1: its runs' reports left out %2 calls of their dialogs and ended before the "
                           "outcome in %3 of %4 runs; the row gives %5 ms of the longest run's %6")
                .arg(action)
                .arg(waits.strays())
                .arg(waits.early)
                .arg(waits.ms.size())
                .arg(longest, 0, 'f', 1)
                .arg(waits.longest, 0, 'f', 1));
        return Line{action + QStringLiteral(": the longest wait with no dialog to take a click"),
                    longest,
                    LongestWaitMs,
                    QStringLiteral("< %1 ms").arg(LongestWaitMs),
                    longest < LongestWaitMs ? QStringLiteral("yes") : QStringLiteral("NO"),
                    QStringLiteral("the longest of %1 runs, between %2")
                        .arg(waits.ms.size())
                        .arg(waits.longestBetween)};
    };
    const auto removeCopy = [&] { QFile::remove(copy); };
    if (runs(plainOp)) {
        const Alternated plain = alternate(
            [&] {
                if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("--"), live, copy}) != 0)
                    throw std::runtime_error("cp failed");
            },
            removeCopy, {}, {});
        require(checksumOf(copy) == liveSum, QStringLiteral("the plain copy is not the database file"));
        lines << Line{plainOp, plain.medianA()};
    }
    bool ok = true;
    if (backupRuns || overRuns) {
        BackupRecord lastBackup;
        Waits waits;
        RunFlushes flushes, folderFlushes;
        // Over the last backup, the file it replaced: let go by its last descriptor on a thread of
        // its own, which the backup does not wait for. The tests' model of a disk that frees a
        // file's blocks (holding nothing here) tells which call let it go, and on which thread: the
        // rename over it, a close on the window's thread, or one on the thread that renamed and
        // flushed, held the backup's end until the disk had freed gigabytes.
        std::optional<test::SlowFreeing> disk;
        int freedAside = 0;
        QStringList freedWrong;
        // The backup as the backup window makes it: the copy in a read transaction with its
        // record, flushed, renamed into place (after a Yes where a backup stands there) and the
        // folder flushed, the record written beside it, the rename and the record's write beside
        // the window as it asks; run by run in turn with its limit, a flushed plain copy of the
        // same file. Each run counts the flushes of the file it wrote, and of the folder as the
        // file takes its name.
        const auto backupRun = [&] {
            const QString snapshot = temporaryNameBeside(target);
            const ino_t recordBefore = inodeOf(recordFileOf(target));
            countFlushes(true);
            reports().start();
            ino_t made = 0;
            try {
                lastBackup = snapshotDatabase(live, snapshot, silent());
                made = inodeOf(snapshot);
                reports().note(QStringLiteral("the snapshot's end"));
                const qsizetype placing = flushMark();
                ok = placeFile(snapshot, target, silent()) == CopyResult::Completed && ok;
                folderFlushes.add(flushesSince(placing, backupFolder));
                reports().note(QStringLiteral("the rename"));
                writeBackupRecord(target, lastBackup, silent().waiting);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ok = false;
            }
            // The window says its outcome once the new file has the name and its record is
            // written beside it.
            const ino_t record = inodeOf(recordFileOf(target));
            endReports(waits, QStringLiteral("the backup's end"),
                       made != 0 && inodeOf(target) == made && record != 0 && record != recordBefore);
            // The window says its outcome while the old backup's blocks are freed beside it; the
            // run counts them, as the restore's runs count the replaced file's.
            waitForReleasedDatabases();
            flushes.add(flushesOf(target));
            if (disk) {
                QStringList how;
                for (const test::SlowFreeing::Freed &f : disk->freed())
                    if (f.name == QFileInfo(target).fileName())
                        how << (!f.byItsDescriptor     ? QStringLiteral("by the rename over it")
                                : f.onTheWindowsThread ? QStringLiteral("on the window's thread")
                                : flushedOn(f.thread)
                                    ? QStringLiteral("on the thread that flushed the backup")
                                    : QString());
                freedAside += how == QStringList{QString()} ? 1 : 0;
                if (how != QStringList{QString()})
                    freedWrong << (how.isEmpty() ? QStringLiteral("not let go")
                                                 : how.join(QStringLiteral(", ")));
            }
        };
        // A backup's result: the file's bytes with its record, each run flushed, and the folder.
        const auto backupLines = [&](const QString &op, const QString &limitOp, const Alternated &measured) {
            lines << Line{limitOp, measured.medianB()};
            if (!runs(op))
                return;
            require(lastBackup.size == liveSum.size && checksumOf(target) == liveSum &&
                        isOwnBackup(target, lastBackup),
                    QStringLiteral("%1: the backup is not the database file byte for byte, with its record")
                        .arg(op));
            requireFlushed(op, flushes);
            require(folderFlushes.runs > 0 && folderFlushes.flushed == folderFlushes.runs,
                    QStringLiteral("%1: %2 of %3 runs flushed the backup folder once the file had its name")
                        .arg(op)
                        .arg(folderFlushes.flushed)
                        .arg(folderFlushes.runs));
            if (disk)
                require(freedAside == flushes.runs,
                        QStringLiteral(
                            "%1: the last backup was let go on a thread of its own in %2 of %3 runs (%4)")
                            .arg(op)
                            .arg(freedAside)
                            .arg(flushes.runs)
                            .arg(freedWrong.join(QStringLiteral("; "))));
            const bool met = ok && measured.medianA() <= 1.3 * measured.medianB();
            lines << Line{op,
                          measured.medianA(),
                          measured.medianB(),
                          QStringLiteral("< 1.3x limit"),
                          met ? QStringLiteral("yes") : QStringLiteral("NO"),
                          QStringLiteral("run by run %1; %2, %3 of the folder")
                              .arg(measured.pairRatio(), 0, 'f', 2)
                              .arg(flushes.said())
                              .arg(folderFlushes.flushes)};
            lines << waitLine(op, waits);
        };
        if (backupRuns) {
            const Alternated measured =
                runs(backupOp)
                    ? alternate(
                          backupRun, [&] { QFile::remove(target); }, [&] { flushedCopy(live, copy); },
                          removeCopy)
                    : Alternated{{}, alternate([&] { flushedCopy(live, copy); }, removeCopy, {}, {}).a};
            require(checksumOf(copy) == liveSum, QStringLiteral("the flushed copy is not the database file"));
            QFile::remove(copy);
            backupLines(backupOp, flushedOp, measured);
        }
        if (overRuns) {
            // The daily case: the folder holds the last backup, of the same size, and the new one
            // takes its place after the Yes of the question to replace it; the old file's blocks
            // are freed once its name goes. Its limit is the same: a flushed plain copy over an
            // earlier copy of the same file in the same folder (cp empties the old file first).
            // Neither old file is still in the memory the system keeps of files: the last backup
            // was made a day before.
            const QString earlier = backupFolder + QStringLiteral("/earlier.mdb");
            const auto leftByADay = [](const QString &path) {
                if (const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
                    fd >= 0) {
                    ::fsync(fd);
                    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
                    ::close(fd);
                }
            };
            const auto lastBackupThere = [&] {
                if (!QFileInfo::exists(target)) {
                    const QString snapshot = temporaryNameBeside(target);
                    const BackupRecord record = snapshotDatabase(live, snapshot);
                    placeFile(snapshot, target, silent());
                    writeBackupRecord(target, record);
                }
                leftByADay(target);
                disk.emplace(backupFolder, 1 << 20, std::chrono::milliseconds(0));
            };
            const auto earlierCopyThere = [&] {
                if (!QFileInfo::exists(earlier))
                    flushedCopy(live, earlier);
                leftByADay(earlier);
            };
            waits = {};
            flushes = {};
            folderFlushes = {};
            const Alternated measured =
                runs(backupOverOp)
                    ? alternate(
                          backupRun, lastBackupThere, [&] { flushedCopy(live, earlier); }, earlierCopyThere)
                    : Alternated{{},
                                 alternate([&] { flushedCopy(live, earlier); }, earlierCopyThere, {}, {}).a};
            require(checksumOf(earlier) == liveSum,
                    QStringLiteral("the flushed copy over an earlier copy is not the database file"));
            QFile::remove(earlier);
            backupLines(backupOverOp, flushedOverOp, measured);
            disk.reset();
        }
    }
    if (!ownRuns && !foreignRuns)
        QFile::remove(target);

    // A restore over a live file of its own as the restore window makes it: the copy beside it,
    // the check, the upgrade, the replacement. `own` takes the backup's checksum path; otherwise
    // (no record beside the file) the whole check runs.
    int ownRestores = 0;
    // The old file's release, timed apart: the time from its replacement to its blocks freed.
    QList<double> releases;
    // The foreign restore's steps, each run's.
    std::map<Step, QList<double>> steps;
    // Each run's longest wait with no dialog to take a click.
    Waits restoreWaits;
    // Each run's flushes of the file it put in place.
    RunFlushes restoreFlushes;
    // How many runs ran each step's statements.
    std::map<Step, int> stepRuns;
    Profile profile;
    // The offered file's index pages: what its check of the whole file reads past SQLite, at the
    // least, in a run that did it.
    IndexPages indexPages;
    // What the check reads past SQLite before its check of the whole file (its reads of the file's
    // header, through buffers of their own): not the index pages.
    qint64 schemaRead = 0;
    // The pages a check read past SQLite, less what the schema check reads, to the nearest page:
    // the check of the whole file reads whole pages, and apart from them only the file's header.
    const auto pagesRead = [&](qint64 bytesBefore) {
        const qint64 bytes = readPastSqlite() - bytesBefore - schemaRead;
        return indexPages.pageSize > 0 ? (bytes + indexPages.pageSize / 2) / indexPages.pageSize : 0;
    };
    const auto restoreOf = [&](const QString &offered, bool stepwise) {
        return [&, offered, stepwise] {
            QElapsedTimer step;
            std::map<Step, double> run;
            double stepped = 0;
            const auto stepDone = [&](Step s) {
                run[s] = step.nsecsElapsed() / 1e6 - stepped;
                stepped += run[s];
            };
            profile = {};
            profileSink() = stepwise ? &profile : nullptr;
            step.start();
            countFlushes(true);
            reports().start();
            const QString beside = temporaryNameBeside(restoredLive);
            // As the restore window copies: the sums its record is checked with, read back.
            WrittenSums sums = ownBackupSums();
            ok = copyFileTo(offered, beside, silent(), &sums) == CopyResult::Completed && ok;
            const ino_t copied = inodeOf(beside);
            const bool own = isOwnBackup(offered, beside, sums);
            reports().note(QStringLiteral("the record's check"));
            ownRestores += own ? 1 : 0;
            stepDone(Step::Copy);
            // The check asks first as its check of the whole file begins, and that is its last
            // work.
            qint64 wholeBegan = -1;
            const auto asked = [&wholeBegan, &step] {
                reports().note(QStringLiteral("the check's report"));
                if (wholeBegan < 0)
                    wholeBegan = step.nsecsElapsed();
                return true;
            };
            const qint64 readBefore = readPastSqlite();
            ok = checkOfferedDatabase(beside, offered, own, asked).verdict == OfferedDatabase::Restorable &&
                 ok;
            reports().note(QStringLiteral("the check's end"));
            const double wholeCheck = wholeBegan < 0 ? 0 : (step.nsecsElapsed() - wholeBegan) / 1e6;
            const qint64 wholePages = pagesRead(readBefore);
            stepDone(Step::SchemaCheck);
            // The upgrade's work is its commit and the copy's flush, whatever its time: at 3.7 GB
            // it took 11.8 ms in one run against a floor of 87.3 ms that waited for the disk.
            int upgradeFlushes = 0;
            try {
                const qsizetype upgrading = flushMark();
                prepareRestoredDatabase(beside, own, silent().working);
                upgradeFlushes = flushesSince(upgrading, beside);
                reports().note(QStringLiteral("the upgrade's end"));
                stepDone(Step::Upgrade);
                LiveFileWatch watch;
                watch.begin(restoredLive);
                replaceDatabase(beside, watch);
                stepDone(Step::Replace);
                restoreFlushes.add(flushesOf(restoredLive));
                // The window says its outcome here, the copy at the live path: the release goes on
                // behind it.
                endReports(restoreWaits, QStringLiteral("the replacement's end"),
                           copied != 0 && inodeOf(restoredLive) == copied);
                // The replaced file is the restore's until it is let go: a run that ended
                // before would leave its release to the next run or to the program's end. The
                // window does not wait for it; the run does.
                QElapsedTimer release;
                release.start();
                waitForReleasedDatabases();
                releases << release.nsecsElapsed() / 1e6;
                stepDone(Step::Release);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ok = false;
            }
            profileSink() = nullptr;
            if (stepwise) {
                // The check's and the upgrade's own statements, apart from the rest of their step.
                for (const Step s : {Step::Count, Step::CustomerTotals, Step::StaffTotals}) {
                    run[s] = profile.ms[s];
                    stepRuns[s] += profile.statements[s] > 0 ? 1 : 0;
                }
                stepRuns[Step::Upgrade] += upgradeFlushes > 0 ? 1 : 0;
                run[Step::Integrity] = wholeCheck;
                // Asked to go on is not done: the check read every index page of the file.
                stepRuns[Step::Integrity] +=
                    wholeBegan >= 0 && indexPages.pages() > 0 && wholePages >= indexPages.pages() ? 1 : 0;
                if (wholePages < indexPages.pages())
                    std::fprintf(stderr,
                                 "the check of the whole file read %lld pages past SQLite of the file's %lld "
                                 "index pages\n",
                                 static_cast<long long>(wholePages),
                                 static_cast<long long>(indexPages.pages()));
                run[Step::SchemaCheck] -= wholeCheck;
                run[Step::Upgrade] -= profile.ms[Step::Count] + profile.ms[Step::CustomerTotals] +
                                      profile.ms[Step::StaffTotals];
                // Each run's steps on stderr: a median of two or three runs hides which of them
                // the machine's slower stretch took.
                QStringList said;
                for (const auto &[s, ms] : run) {
                    steps[s] << ms;
                    said << QString::number(ms, 'f', 1);
                }
                std::fprintf(stderr, "restore from elsewhere, a run's steps in ms (copy to release): %s\n",
                             qPrintable(said.join(QStringLiteral(", "))));
            }
        };
    };
    // Before each restore a copy of the shop is put at the live path, marked as the one put there
    // and known by its inode: a restore that left it in place (or put it back) would otherwise
    // pass the check of the shop's rows at that path.
    struct Placed
    {
        ino_t inode = 0;
        int runs = 0, replaced = 0;
    } placed;
    const auto stillPlaced = [&](const QString &path) {
        sqlite3 *db = nullptr;
        bool marked = true;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt *st = nullptr;
            marked = sqlite3_prepare_v2(db, "select count(*) from sqlite_master where name = 'bench_placed'",
                                        -1, &st, nullptr) != SQLITE_OK ||
                     sqlite3_step(st) != SQLITE_ROW || sqlite3_column_int(st, 0) != 0;
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return marked;
    };
    // Whether the last restore put its file at the live path: another inode, not the marked copy,
    // the shop's lines in it.
    const auto countReplaced = [&] {
        if (placed.inode == 0)
            return;
        ++placed.runs;
        const ino_t now = inodeOf(restoredLive);
        placed.replaced += now != 0 && now != placed.inode && !stillPlaced(restoredLive) &&
                                   salesLines(restoredLive) == liveLines
                               ? 1
                               : 0;
        placed.inode = 0;
    };
    const auto freshLive = [&] {
        countReplaced();
        QFile::remove(restoredLive);
        QFile::copy(live, restoredLive);
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(restoredLive).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) == SQLITE_OK)
            sqlite3_exec(db, "create table bench_placed (x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        placed.inode = inodeOf(restoredLive);
        // The copy put there leaves the memory it took, as the floor's removed copy does: else the
        // restore alone would write its file while the system still holds this one's pages.
        if (const int fd = ::open(QFile::encodeName(restoredLive).constData(), O_RDONLY | O_CLOEXEC);
            fd >= 0) {
            ::fsync(fd);
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    };
    QFile::remove(target);
    BackupRecord recorded;
    if (ownRuns || foreignRuns || cancelRuns) {
        const QString snapshot = temporaryNameBeside(target);
        recorded = snapshotDatabase(live, snapshot);
        placeFile(snapshot, target, silent());
        writeBackupRecord(target, recorded);
        ok = isOwnBackup(target, recorded) && ok;
    }
    const auto restored = [&](const char *what, int own, int made) {
        countReplaced();
        require(ok && ownRestores == own && placed.runs == made && placed.replaced == made &&
                    !QFileInfo::exists(restoredLive + QStringLiteral("-journal")),
                QStringLiteral("the restore of %1 did not put the shop's database in place on its "
                               "own path (%2 of %3 runs replaced the file put there, %4 took the own "
                               "backup's checksum)")
                    .arg(QLatin1String(what))
                    .arg(placed.replaced)
                    .arg(made)
                    .arg(ownRestores));
        ownRestores = 0;
        placed = {};
    };
    if (ownRuns) {
        // Run by run in turn with its limit: a flushed plain copy of the same backup into the live
        // file's folder, where the restore writes its copy.
        releases.clear();
        restoreWaits = {};
        restoreFlushes = {};
        const Alternated measured = alternate(
            restoreOf(target, false), freshLive, [&] { flushedCopy(target, copy); }, removeCopy);
        require(checksumOf(copy) == checksumOf(target), QStringLiteral("the flushed copy is not the backup"));
        QFile::remove(copy);
        require(releases.size() == Runs,
                QStringLiteral("%1 of %2 restores let their old file go").arg(releases.size()).arg(Runs));
        // The own backup's restore changes none of its bytes: the file at the live path is the backup.
        require(checksumOf(restoredLive) == checksumOf(target),
                QStringLiteral("the file at the live path after the own backup's restore is not the backup"));
        restored("the system's own backup", Runs, Runs);
        requireFlushed(restoreOp, restoreFlushes);
        const bool met = ok && measured.medianA() <= 2 * measured.medianB();
        lines << Line{flushedBackupOp, measured.medianB()};
        lines << Line{restoreOp,
                      measured.medianA(),
                      measured.medianB(),
                      QStringLiteral("< 2x limit"),
                      met ? QStringLiteral("yes") : QStringLiteral("NO"),
                      QStringLiteral("run by run %1; %2")
                          .arg(measured.pairRatio(), 0, 'f', 2)
                          .arg(restoreFlushes.said())};
        lines << Line{releaseOp, medianOf(releases)};
        lines << waitLine(restoreOp, restoreWaits);
    }
    if (foreignRuns) {
        // The same file from elsewhere: no checksum beside it.
        const QString foreignFolder = work.filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(foreignFolder);
        const QString foreign = foreignFolder + QStringLiteral("/shd.mdb");
        QFile::copy(target, foreign);
        indexPages = indexPagesOf(foreign);
        require(indexPages.pages() > 0, QStringLiteral("the index pages of %1 cannot be told").arg(foreign));
        // The same check but its check of the whole file, as for the system's own backup; its
        // first run also reads what the process reads once.
        for (int k = 0; k < 2; ++k) {
            const qint64 before = readPastSqlite();
            require(checkOfferedDatabase(foreign, foreign, true, {}).verdict == OfferedDatabase::Restorable,
                    QStringLiteral("the schema check refused %1").arg(foreign));
            const qint64 read = readPastSqlite() - before;
            schemaRead = k == 0 ? read : std::min(schemaRead, read);
        }
        const QString derivedDue = derivedRows(live);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(profileConnection));
        // The floor of each step, run by run in turn with the restore: a flushed plain copy of the
        // file beside the live one, SQLite's own reads of what the whole file's check reads
        // (wholeFileFloor), and the rebuild's statements as the program ran them, in one
        // transaction, then the commit and the file flushed.
        std::map<Step, QList<double>> floors;
        int floorRebuilds = 0;
        Profile floorProfile;
        const auto floorRun = [&] {
            QElapsedTimer t;
            t.start();
            flushedCopy(foreign, copy);
            floors[Step::Copy] << t.nsecsElapsed() / 1e6;
            t.restart();
            const bool intact = wholeFileFloor(copy);
            floors[Step::Integrity] << t.nsecsElapsed() / 1e6;
            // The upgrade's floor is what the program's row holds, its handle opened and its
            // transaction less the rebuilds' own statements, as the program's is its call less them.
            t.restart();
            sqlite3 *db = openForRebuild(copy);
            floorProfile = {};
            profileSink() = &floorProfile;
            bool rebuilt =
                intact && sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!intact)
                std::fprintf(stderr, "the floor of the whole file's check did not find the copy intact\n");
            for (const QByteArray &sql : std::as_const(profile.rebuild))
                rebuilt =
                    rebuilt && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            rebuilt = rebuilt && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (intact && !rebuilt)
                std::fprintf(stderr, "the floor's rebuild failed: %s\n", sqlite3_errmsg(db));
            profileSink() = nullptr;
            // The lines the file holds staged go as the restore empties them, in a transaction of
            // their own (one that changes nothing writes nothing, as the restore then writes
            // nothing).
            rebuilt = rebuilt && sqlite3_exec(db,
                                              "begin immediate; delete from songhuodantmp1; "
                                              "delete from songhuodantmp; commit",
                                              nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
            const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_CLOEXEC);
            rebuilt = rebuilt && fd >= 0 && ::fsync(fd) == 0;
            if (fd >= 0)
                ::close(fd);
            floors[Step::Upgrade] << t.nsecsElapsed() / 1e6 - floorProfile.ms[Step::Count] -
                                         floorProfile.ms[Step::CustomerTotals] -
                                         floorProfile.ms[Step::StaffTotals];
            for (const Step s : {Step::Count, Step::CustomerTotals, Step::StaffTotals})
                floors[s] << floorProfile.ms[s];
            const QString derived = derivedRows(copy);
            if (rebuilt && derived != derivedDue)
                std::fprintf(stderr, "the floor's rebuild left %s, not %s\n", qPrintable(derived),
                             qPrintable(derivedDue));
            floorRebuilds += rebuilt && !profile.rebuild.isEmpty() && derived == derivedDue ? 1 : 0;
        };
        // Its check reads every row and index entry: half a minute a run, with its floor's, at ten
        // times the history, so the rounds end once they took two minutes together.
        restoreWaits = {};
        restoreFlushes = {};
        const Alternated measured =
            alternate(restoreOf(foreign, true), freshLive, floorRun, removeCopy, 120000);
        const Waits foreignWaits = restoreWaits;
        const int made = int(measured.a.size());
        require(derivedRows(restoredLive) == derivedDue,
                QStringLiteral("the restore of a file from elsewhere left other derived rows (%1, not %2)")
                    .arg(derivedRows(restoredLive), derivedDue));
        restored("a file from elsewhere", 0, made);
        requireFlushed(foreignOp, restoreFlushes);
        QFile::remove(copy);
        // Each step's statements ran in every run; the floor's rebuild left what the restore's did.
        require(floors[Step::Integrity].size() == made && stepRuns[Step::Integrity] == made,
                QStringLiteral("%1: it read every index page of the file in %2 of %3 runs")
                    .arg(stepOps.at(Step::Integrity))
                    .arg(stepRuns[Step::Integrity])
                    .arg(made));
        for (const Step s : {Step::Count, Step::CustomerTotals, Step::StaffTotals})
            require(floors[s].size() == made && stepRuns[s] == made,
                    QStringLiteral("%1: its statements ran in %2 of %3 runs")
                        .arg(stepOps.at(s))
                        .arg(stepRuns[s])
                        .arg(made));
        require(stepRuns[Step::Upgrade] == made, QStringLiteral("%1: it flushed the copy in %2 of %3 runs")
                                                     .arg(stepOps.at(Step::Upgrade))
                                                     .arg(stepRuns[Step::Upgrade])
                                                     .arg(made));
        require(floorRebuilds == made,
                QStringLiteral("the floor of the rebuilds did its work in %1 of %2 runs")
                    .arg(floorRebuilds)
                    .arg(made));
        // The whole file's check again, on its own, run by run in turn with its floor, on a
        // flushed copy of the file (both only read it): at ten times the history a restore's run
        // takes long enough that five of them would hold the bench for many minutes.
        // Each round proves the check did its work: it read every index page of the file past
        // SQLite, and after its timed run it refuses the same copy with one entry of one index
        // spoiled (another index each round, the last the check reads among them), which SQLite's
        // quick_check lets pass.
        QList<double> wholeChecks, wholeFloors;
        int wholeRight = 0, wholeRead = 0, spoiledRefused = 0, spoiledSound = 0;
        QList<Spoil> spoiledKinds;
        // The indexes the check compares with their tables itself, by name: their table and terms.
        std::map<QString, std::pair<QString, CheckedIndex>> checkedIndexes;
        if (SqliteFile h; h.open(foreign, SQLITE_OPEN_READONLY))
            for (const WholeFilePlan::Table &t : planWholeFileCheck(h, schemaIndexTerms()).tables)
                for (const CheckedIndex &i : t.indexes)
                    checkedIndexes[i.name] = {t.name, i};
        qint64 leastPages = -1;
        QStringList spoiledIndexes;
        const auto wholeRun = [&] {
            QElapsedTimer t;
            qint64 began = -1;
            const qint64 readBefore = readPastSqlite();
            t.start();
            const bool intact = checkOfferedDatabase(copy, copy, false, [&] {
                                    if (began < 0)
                                        began = t.nsecsElapsed();
                                    return true;
                                }).verdict == OfferedDatabase::Restorable;
            wholeChecks << (began < 0 ? 0 : (t.nsecsElapsed() - began) / 1e6);
            const qint64 pages = pagesRead(readBefore);
            wholeRight += intact && began >= 0 ? 1 : 0;
            wholeRead += pages >= indexPages.pages() ? 1 : 0;
            leastPages = leastPages < 0 ? pages : std::min(leastPages, pages);
            const qsizetype round = wholeChecks.size() - 1;
            const Spoil kind = Spoil(round % SpoilKinds);
            const qsizetype trees = indexPages.trees.size();
            std::optional<Spoiled> spoiled;
            for (qsizetype k = 0; k < trees && !spoiled; ++k) {
                const IndexTree &tree = indexPages.trees.at(trees - 1 - (round * trees / Runs + k) % trees);
                const auto checked = checkedIndexes.find(tree.name);
                switch (kind) {
                case Spoil::Rowid:
                    if (const std::optional<SpoiledEntry> e = spoilOneEntry(copy, tree, indexPages.pageSize))
                        spoiled = Spoiled{QStringLiteral("the rowid of an entry of %1").arg(tree.name),
                                          [&copy, e] { return putBack(copy, *e); }};
                    break;
                case Spoil::Order:
                    if (const std::optional<SpoiledEntry> e = swapTwoEntries(copy, tree, indexPages.pageSize))
                        spoiled = Spoiled{QStringLiteral("the order of two entries of %1").arg(tree.name),
                                          [&copy, e] { return putBack(copy, *e); }};
                    break;
                case Spoil::Key:
                    if (checked != checkedIndexes.end())
                        spoiled = changeKeyBehindIndex(copy, foreign, checked->second.first,
                                                       checked->second.second);
                    break;
                case Spoil::Unique:
                    if (checked != checkedIndexes.end())
                        spoiled =
                            repeatUniqueKey(copy, foreign, checked->second.first, checked->second.second);
                    break;
                }
            }
            if (!spoiled)
                return;
            spoiledIndexes << spoiled->what;
            // The first copy of each kind passes SQLite's quick_check: only a check that compares
            // each index with its table's rows, in its order, refuses it.
            if (!spoiledKinds.contains(kind)) {
                spoiledKinds << kind;
                spoiledSound += quickCheckSound(copy) ? 1 : 0;
            }
            spoiledRefused += checkOfferedDatabase(copy, copy, false, [] { return true; }).verdict ==
                                      OfferedDatabase::Refused
                                  ? 1
                                  : 0;
            if (!spoiled->putBack())
                throw std::runtime_error("the spoiled copy could not be put back");
        };
        const auto wholeFloorRun = [&] {
            QElapsedTimer t;
            t.start();
            wholeRight += wholeFileFloor(copy) ? 1 : 0;
            wholeFloors << t.nsecsElapsed() / 1e6;
        };
        flushedCopy(foreign, copy);
        const auto nothing = [] {};
        const Alternated wholeRounds = alternate(wholeRun, nothing, wholeFloorRun, nothing);
        require(wholeRight == 2 * int(wholeRounds.a.size()),
                QStringLiteral(
                    "the whole file's check on its own and its floor found the file intact in %1 of %2 "
                    "runs")
                    .arg(wholeRight)
                    .arg(2 * wholeRounds.a.size()));
        std::fprintf(
            stderr,
            "the check of the whole file on its own: at least %lld pages read past SQLite a run, of the "
            "file's %lld index pages; spoiled: %s; refused in %d of the rounds\n",
            static_cast<long long>(leastPages), static_cast<long long>(indexPages.pages()),
            qPrintable(spoiledIndexes.join(QStringLiteral("; "))), spoiledRefused);
        require(wholeRead == int(wholeRounds.a.size()),
                QStringLiteral("the whole file's check on its own read every index page of the file (%1) "
                               "in %2 of %3 runs")
                    .arg(indexPages.pages())
                    .arg(wholeRead)
                    .arg(wholeRounds.a.size()));
        const int kindsDue = int(std::min<qsizetype>(SpoilKinds, wholeRounds.a.size()));
        require(
            spoiledRefused == int(wholeRounds.a.size()) && int(spoiledKinds.size()) == kindsDue &&
                spoiledSound == kindsDue,
            QStringLiteral("the whole file's check refused the spoiled copy in %1 of %2 rounds (%3; SQLite's "
                           "quick_check found %4 of the %5 kinds of spoiled copy sound)")
                .arg(spoiledRefused)
                .arg(wholeRounds.a.size())
                .arg(spoiledIndexes.join(QStringLiteral(", ")))
                .arg(spoiledSound)
                .arg(kindsDue));
        steps[Step::Integrity] = wholeChecks;
        floors[Step::Integrity] = wholeFloors;
        // The rebuilds again, on their own, run by run in turn with their floor: a restore's run
        // at ten times the history takes half a minute (its check of the whole file), and one run of a step
        // of a second reads the disk's stretch more than the step. Each round starts from a flushed copy of
        // the file; the floor's statements run in one transaction on a handle as the upgrade opens its own
        // (durable commits, no mapping).
        std::map<Step, QList<double>> rebuilt, rebuiltFloors;
        int rebuiltRight = 0;
        const auto rebuildRun = [&] {
            profile = {};
            profileSink() = &profile;
            try {
                prepareRestoredDatabase(copy, false);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ok = false;
            }
            profileSink() = nullptr;
            for (const Step s : {Step::Count, Step::CustomerTotals, Step::StaffTotals})
                rebuilt[s] << profile.ms[s];
            rebuiltRight += derivedRows(copy) == derivedDue ? 1 : 0;
        };
        const QList<QByteArray> rebuildStatements = profile.rebuild;
        const auto rebuildFloorRun = [&] {
            sqlite3 *db = openForRebuild(copy);
            floorProfile = {};
            profileSink() = &floorProfile;
            bool done = sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
            for (const QByteArray &sql : rebuildStatements)
                done = done && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            done = done && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
            profileSink() = nullptr;
            sqlite3_close(db);
            for (const Step s : {Step::Count, Step::CustomerTotals, Step::StaffTotals})
                rebuiltFloors[s] << floorProfile.ms[s];
            rebuiltRight += done && !rebuildStatements.isEmpty() && derivedRows(copy) == derivedDue ? 1 : 0;
        };
        const auto freshCopy = [&] { flushedCopy(foreign, copy); };
        const Alternated rebuilds = alternate(rebuildRun, freshCopy, rebuildFloorRun, freshCopy);
        QFile::remove(copy);
        require(rebuiltRight == 2 * int(rebuilds.a.size()),
                QStringLiteral("the rebuilds on their own left the derived rows in %1 of %2 runs")
                    .arg(rebuiltRight)
                    .arg(2 * rebuilds.a.size()));
        for (const Step s : {Step::Count, Step::CustomerTotals, Step::StaffTotals}) {
            steps[s] = rebuilt[s];
            floors[s] = rebuiltFloors[s];
        }
        // The release's floor, after all the rounds: a file of the same size let go as the
        // replaced one is (flushed, its pages given back first, as the file the restore replaced
        // gave back its own). Inside the rounds the file system's discard of its blocks ran into
        // the next run; here each waits on a quiet disk.
        for (int i = 0; i < Runs; ++i) {
            flushedCopy(foreign, copy);
            if (const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
                ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
                ::close(fd);
            }
            ::sync();
            ::sleep(2);
            QElapsedTimer t;
            t.start();
            ok = QFile::remove(copy) && ok;
            floors[Step::Release] << t.nsecsElapsed() / 1e6;
            ::sync();
        }
        lines << Line{foreignOp,
                      measured.medianA(),
                      medianOf(floors[Step::Copy]),
                      QString(),
                      QStringLiteral("-"),
                      QStringLiteral("%1 runs; %2").arg(made).arg(restoreFlushes.said())};
        lines << waitLine(foreignOp, foreignWaits);
        for (const auto &[s, op] : stepOps) {
            const bool floored = floors.contains(s);
            const double ms = medianOf(steps[s]), limit = floored ? medianOf(floors[s]) : 0;
            // Every step's floor is the least of the same work: a step far under it did not do it.
            // The upgrade's work is counted by its flushes instead: its floor's commit and flush
            // wait on the disk as they find it, tens of milliseconds when the disk is busy freeing
            // what the last runs let go, where the program's took a few.
            const bool farUnder =
                floored && s != Step::Upgrade && ms < FarUnderFloor * limit && limit - ms > FarUnderMs;
            require(!farUnder,
                    QStringLiteral("%1: %2 ms against its floor's %3 ms, under %4x of it: not done")
                        .arg(op)
                        .arg(ms, 0, 'f', 1)
                        .arg(limit, 0, 'f', 1)
                        .arg(FarUnderFloor));
            lines << Line{op, ms, limit, floored ? QStringLiteral("< 1.5x limit") : QString(),
                          farUnder  ? QStringLiteral("NO WORK")
                          : floored ? (ok && ms <= 1.5 * limit ? QStringLiteral("yes") : QStringLiteral("NO"))
                                    : QStringLiteral("-")};
        }
    }

    if (cancelRuns) {
        // As the restore window goes when 取消 is pressed: the copy beside the live file stops (its
        // part removed), or the check or the upgrade stops at its next report; the window then
        // reports the copy's end, removes the copy and says "恢复已经取消：数据库没有改动。". Each run
        // notes its dialogs' calls from the start to that message, as the other runs do.
        const QString foreign = work.filePath(QStringLiteral("elsewhere/shd.mdb"));
        if (!QFileInfo::exists(foreign)) {
            QDir().mkpath(QFileInfo(foreign).absolutePath());
            QFile::copy(target, foreign);
        }
        if (!QFileInfo::exists(restoredLive))
            QFile::copy(live, restoredLive);
        const ino_t liveInode = inodeOf(restoredLive);
        const FileBytes liveBytes = checksumOf(restoredLive);
        for (const auto &[at, op] : cancelOps) {
            if (!runs(op))
                continue;
            Waits waits;
            int cancelled = 0, left = 0;
            // The copy's parts beside the live file.
            const auto partsBeside = [&] {
                int n = 0;
                for (const QFileInfo &f :
                     QDir(QFileInfo(restoredLive).absolutePath()).entryInfoList(QDir::Files | QDir::Hidden))
                    n += f.fileName().startsWith(u'.') && f.fileName().endsWith(QStringLiteral(".part")) ? 1
                                                                                                         : 0;
                return n;
            };
            const auto run = [&, at = at] {
                // The press is the bench's; that the restore stopped is the restore's to show: the
                // step ends as cancelled (the copy Cancelled, the check Cancelled, the upgrade
                // false), and nothing more of it is reported after the press.
                bool stopped = false, heard = false;
                int after = 0;
                const auto press = [&stopped] {
                    stopped = true;
                    return false;
                };
                CopyDialogs dialogs = silent();
                dialogs.progress = [&](qint64 done, qint64 total) {
                    reports().note(done >= total ? QStringLiteral("a copy's end")
                                                 : QStringLiteral("a copy's report"));
                    after += at == CancelAt::Copy && stopped ? 1 : 0;
                    return at == CancelAt::Copy && !stopped && 2 * done >= total && done < total ? press()
                                                                                                 : true;
                };
                reports().start();
                const QString beside = temporaryNameBeside(restoredLive);
                WrittenSums sums = ownBackupSums();
                const CopyResult copied = copyFileTo(foreign, beside, dialogs, &sums, foreign);
                heard = at == CancelAt::Copy && copied == CopyResult::Cancelled;
                if (copied == CopyResult::Completed) {
                    int asked = 0;
                    const OfferedCheck offered = checkOfferedDatabase(beside, foreign, false, [&] {
                        reports().note(QStringLiteral("the check's report"));
                        after += at == CancelAt::Check && stopped ? 1 : 0;
                        // Inside the check of the whole file, past its first report.
                        return at == CancelAt::Check && ++asked == 2 ? press() : true;
                    });
                    heard = heard || (at == CancelAt::Check && offered.verdict == OfferedDatabase::Cancelled);
                    dialogs.progress(1, 1);
                    if (offered.verdict == OfferedDatabase::Restorable) {
                        try {
                            const bool upgraded =
                                prepareRestoredDatabase(beside, false, [&](const QString &step) {
                                    reports().note(step);
                                    after += at == CancelAt::Upgrade && stopped ? 1 : 0;
                                    return at == CancelAt::Upgrade ? press() : true;
                                });
                            heard = heard || (at == CancelAt::Upgrade && !upgraded);
                        } catch (const std::exception &e) {
                            std::fprintf(stderr, "%s\n", e.what());
                            ok = false;
                        }
                        dialogs.progress(1, 1);
                    }
                }
                removeDatabaseCopy(beside);
                // "恢复已经取消" is said once nothing of the copy stays beside the live file.
                endReports(waits, QStringLiteral("恢复已经取消"), partsBeside() == 0);
                cancelled += stopped && heard && after == 0 ? 1 : 0;
                if (!(stopped && heard && after == 0))
                    std::fprintf(stderr, "a 取消 %s: the restore %s, %d reports of the step after it\n",
                                 stopped ? "pressed" : "never pressed", heard ? "stopped" : "went on", after);
                left += partsBeside();
            };
            // A 取消 in the upgrade comes after the whole file's check: at ten times the history half
            // a minute a run, so its runs end once they took a minute together.
            const Alternated measured = alternate(
                run, [] {}, {}, {}, at == CancelAt::Upgrade ? 60000 : 0);
            require(
                cancelled == int(measured.a.size()) && left == 0 && inodeOf(restoredLive) == liveInode &&
                    checksumOf(restoredLive) == liveBytes,
                QStringLiteral(
                    "%1: the restore stopped at the 取消 in %2 of %3 runs, %4 copies left beside the live "
                    "file, the live file %5")
                    .arg(op)
                    .arg(cancelled)
                    .arg(measured.a.size())
                    .arg(left)
                    .arg(inodeOf(restoredLive) == liveInode && checksumOf(restoredLive) == liveBytes
                             ? QStringLiteral("as it was")
                             : QStringLiteral("changed")));
            lines << waitLine(op, waits);
        }
    }

    std::printf("database %.0f MB, median of %d runs (the restore of a file from elsewhere: of the "
                "runs in two minutes)\n\n",
                megabytes, Runs);
    std::printf(
        "| operation | median ms | limit ms | ratio | target | met? |\n|---|---:|---:|---:|---|---|\n");
    // A run that left work undone has no verdict to give on any target: both tables say so.
    const auto shown = [](const Line &l) {
        return undone().isEmpty() || l.target.isEmpty() ? l.met : QStringLiteral("NO WORK");
    };
    for (const Line &l : std::as_const(lines)) {
        const QString limit = l.limit > 0 ? QString::number(l.limit, 'f', 1) : QString();
        const QString ratio = l.limit > 0 ? QString::number(l.ms / l.limit, 'f', 2) : QString();
        const QString what = l.note.isEmpty() ? l.operation : l.operation + QStringLiteral("; ") + l.note;
        std::printf("| %s | %.1f | %s | %s | %s | %s |\n", qPrintable(what), l.ms, qPrintable(limit),
                    qPrintable(ratio), qPrintable(l.target), qPrintable(shown(l)));
    }
    if (!rowsFile.isEmpty()) {
        // operation, detail, median, limit, target, met, growth class, unit
        QSaveFile out(rowsFile);
        const QString size = QStringLiteral("%1 MB").arg(megabytes, 0, 'f', 0);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        for (const Line &l : std::as_const(lines)) {
            const QStringList cells = {
                l.operation, size,     QString::number(l.ms, 'f', 3), QString::number(l.limit, 'f', 3),
                l.target,    shown(l), QStringLiteral("w"),           QStringLiteral("ms")};
            out.write((cells.join(u'\t') + u'\n').toUtf8());
        }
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
