#include "common/schemaupgrade.h"

#include "common/ledgertotals.h"
#include "platform/ado.h"
#include "platform/privatefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cmath>

#include <sqlite3.h>

namespace jxc {

namespace {

struct Handle
{
    sqlite3 *db = nullptr;
    QString path;
    ~Handle() { sqlite3_close(db); }
    // What failed, in words: a full disk or a failed write names its folder, as a copy says it.
    QString error() const
    {
        const int code = sqlite3_errcode(db);
        if (code == SQLITE_FULL)
            return fileErrorText(ENOSPC, path);
        if (code == SQLITE_IOERR && sqlite3_system_errno(db) != 0)
            return fileErrorText(sqlite3_system_errno(db), path);
        return QString::fromUtf8(sqlite3_errmsg(db));
    }
    bool exec(const QString &sql) const
    {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first column of every row of a statement that takes no value.
    QStringList column(const char *sql) const
    {
        QStringList out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            return out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
};

// The index's name and table in "CREATE [UNIQUE] INDEX name ON table (...)".
const QRegularExpression &indexStatement()
{
    static const QRegularExpression re(
        QStringLiteral(
            R"(^CREATE\s+(?:UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?("?)(\w+)\1\s+ON\s+("?)(\w+)\3\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &triggerStatement()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^CREATE\s+TRIGGER\s+(?:IF\s+NOT\s+EXISTS\s+)?("?)(\w+)\1\s.*\sON\s+("?)(\w+)\3\s)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// The table's name in "CREATE TABLE name (...)".
const QRegularExpression &tableStatement()
{
    static const QRegularExpression re(QStringLiteral(R"(^CREATE\s+TABLE\s+("?)(\w+)\1)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QString CountTable = QStringLiteral("bianhaoshu");

// The accurate sum of its values (Neumaier's compensated sum), as the ledger's triggers keep it:
// the totals filled from the rows equal those the triggers would have kept, whatever the order.
struct CompensatedSum
{
    double sum;
    double lost;
};

void compensatedSumStep(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *acc = static_cast<CompensatedSum *>(sqlite3_aggregate_context(context, sizeof(CompensatedSum)));
    if (!acc)
        return;
    const double x = sqlite3_value_double(values[0]);
    const double t = acc->sum + x;
    acc->lost += std::abs(acc->sum) >= std::abs(x) ? (acc->sum - t) + x : (x - t) + acc->sum;
    acc->sum = t;
}

void compensatedSumFinal(sqlite3_context *context)
{
    const auto *acc = static_cast<CompensatedSum *>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_double(context, acc ? acc->sum + acc->lost : 0.0);
}

// The totals as the triggers would have kept them from the first row on.
const char *const TotalsFill[] = {
    "delete from kehuheji",
    "delete from yuangongheji",
    "insert into kehuheji (kehu, yingshou, yingshoubu, yishou, yishoubu, hangshu) select kehu, "
    "jxc_fsum(coalesce(cast(yingshou as real), 0.0)), 0.0, jxc_fsum(coalesce(cast(yishou as real), 0.0)), "
    "0.0, count(*) from xianjin group by kehu",
    "insert into yuangongheji (yuangong, y2, y2bu, y2shu, hangshu) select yuangong, "
    "jxc_fsum(coalesce(cast(y2 as real), 0.0)), 0.0, count(y2), count(*) from xianjin group by yuangong",
};

// Whether a kept sum or its compensation is no longer a finite number (a NaN is stored as Null).
const char *const NonFiniteTotals =
    "select exists (select 1 from kehuheji where yingshou is null or yingshoubu is null or yishou is null "
    "or yishoubu is null or abs(yingshou) > 1.7976931348623157e308 or abs(yingshoubu) > "
    "1.7976931348623157e308 or abs(yishou) > 1.7976931348623157e308 or abs(yishoubu) > "
    "1.7976931348623157e308) or exists (select 1 from yuangongheji where y2 is null or y2bu is null or "
    "abs(y2) > 1.7976931348623157e308 or abs(y2bu) > 1.7976931348623157e308)";

QString lower(const QString &s)
{
    return s.toLower();
}

} // namespace

QStringList splitSqlScript(const QString &script)
{
    QStringList out;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (quote.isNull()) {
            if (c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
                while (i < script.size() && script[i] != u'\n')
                    ++i;
                current += u'\n';
                continue;
            }
            if (c == u'\'' || c == u'"')
                quote = c;
            else if (c == u';') {
                // A trigger's body holds its own semicolons: the statement ends after END.
                const QString sofar = current.trimmed();
                if (sofar.startsWith(QStringLiteral("CREATE TRIGGER"), Qt::CaseInsensitive) &&
                    !sofar.endsWith(QStringLiteral("END"), Qt::CaseInsensitive)) {
                    current += c;
                    continue;
                }
                if (!current.trimmed().isEmpty())
                    out << current.trimmed();
                current.clear();
                continue;
            }
        } else if (c == quote) {
            quote = QChar();
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

const QStringList &deliveredSchema()
{
    static const QStringList statements = [] {
        QFile file(QStringLiteral(":/db/schema.sql"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return splitSqlScript(QString::fromUtf8(file.readAll()));
    }();
    return statements;
}

SchemaUpgrade upgradeDatabaseFile(const QString &path, const UpgradeOptions &options)
{
    SchemaUpgrade result;
    if (deliveredSchema().isEmpty()) {
        result.error = QStringLiteral("程序中缺少数据库的结构（schema.sql）。");
        return result;
    }
    Handle h;
    h.path = QFileInfo(path).absoluteFilePath();
    if (sqlite3_open_v2(h.path.toUtf8().constData(), &h.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result.error = h.error();
        return result;
    }
    sqlite3_busy_timeout(h.db, 5000);
    sqlite3_exec(h.db, DurableCommits, nullptr, nullptr, nullptr);

    // What the file lacks, read without writing.
    QSet<QString> tables;
    QSet<QString> indexes;
    QSet<QString> triggers;
    const auto readNames = [&] {
        tables.clear();
        indexes.clear();
        triggers.clear();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h.db, "select type, name from sqlite_master", -1, &st, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const QString type =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            const QString name =
                lower(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
            if (type == u"table")
                tables << name;
            else if (type == u"index")
                indexes << name;
            else if (type == u"trigger")
                triggers << name;
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    };
    QStringList missingIndexes; // statements
    QStringList missingIndexNames;
    QStringList missingTriggers;
    QString countTableStatement;
    QStringList totalsTableStatements;
    bool refill = false;
    bool refillTotals = false;
    const auto findMissing = [&] {
        missingIndexes.clear();
        missingIndexNames.clear();
        missingTriggers.clear();
        countTableStatement.clear();
        totalsTableStatements.clear();
        refill = false;
        refillTotals = false;
        // The tables this upgrade makes count as there for their indexes and triggers.
        QSet<QString> made;
        const bool ledger = tables.contains(QStringLiteral("xianjin"));
        for (const QString &st : deliveredSchema()) {
            const auto m = tableStatement().match(st);
            if (!m.hasMatch())
                continue;
            const QString name = lower(m.captured(2));
            if (tables.contains(name))
                continue;
            if (name == CountTable && tables.contains(QStringLiteral("bianhao"))) {
                countTableStatement = st;
                made << name;
            } else if (ledger && ledgerTotalsTables().contains(name)) {
                totalsTableStatements << st;
                made << name;
            }
        }
        const auto present = [&](const QString &table) {
            return tables.contains(table) || made.contains(table);
        };
        for (const QString &st : deliveredSchema()) {
            if (const auto m = indexStatement().match(st); m.hasMatch()) {
                if (!indexes.contains(lower(m.captured(2))) && present(lower(m.captured(4)))) {
                    missingIndexes << st;
                    missingIndexNames << m.captured(2);
                }
            } else if (const auto t = triggerStatement().match(st); t.hasMatch()) {
                const QString table = lower(t.captured(4));
                if (!triggers.contains(lower(t.captured(2))) && present(table)) {
                    missingTriggers << st;
                    (table == u"xianjin" ? refillTotals : refill) = true;
                }
            }
        }
        refill = refill || !countTableStatement.isEmpty();
        refillTotals = refillTotals || !totalsTableStatements.isEmpty();
        const bool counted = tables.contains(CountTable) && tables.contains(QStringLiteral("bianhao"));
        const bool totalled = ledger && tables.contains(ledgerTotalsTables().at(0)) &&
                              tables.contains(ledgerTotalsTables().at(1));
        if (options.rebuildDerived) {
            refill = refill || counted;
            refillTotals = refillTotals || totalled;
        }
        if (!refill && counted)
            refill =
                h.column("select count(*) from bianhaoshu where id = 1 and shu is not null").value(0) != u"1";
        // A sum that went past the largest number is infinite, and its compensation Null (what
        // infinity less infinity gives): it no longer follows the rows, and the rows give it anew.
        if (!refillTotals && totalled)
            refillTotals = h.column(NonFiniteTotals).value(0) != u"0";
    };
    if (!readNames()) {
        result.error = h.error();
        return result;
    }
    findMissing();
    const bool wal = h.column("pragma journal_mode").value(0).compare(u"wal", Qt::CaseInsensitive) == 0;
    if (missingIndexes.isEmpty() && !refill && !refillTotals && !wal)
        return result;
    if (options.beforeWriting)
        options.beforeWriting();

    if (wal) {
        if (h.column("pragma journal_mode = delete").value(0).compare(u"delete", Qt::CaseInsensitive) != 0) {
            result.error = QStringLiteral("无法把数据库从 WAL 模式改回回滚日志：") + h.error();
            return result;
        }
        result.journalReset = true;
    }
    // A failure leaves the file as it was found, in its journal's mode too.
    const auto failed = [&] {
        result.error = h.error();
        h.exec(QStringLiteral("rollback"));
        if (result.journalReset)
            h.column("pragma journal_mode = wal");
        result.journalReset = false;
        return result;
    };
    if (!h.exec(QStringLiteral("begin immediate")))
        return failed();
    // Another program may have upgraded it between the look and the lock.
    bool ok = readNames();
    if (ok)
        findMissing();
    if (ok && !countTableStatement.isEmpty())
        ok = h.exec(countTableStatement);
    for (const QString &st : std::as_const(totalsTableStatements))
        ok = ok && h.exec(st);
    // The lookups' indexes first, so the fills below read through them; the totals' own unique
    // indexes after the fill, which leaves one row a customer or staff member whatever the file
    // held.
    QStringList totalsIndexes;
    for (const QString &st : std::as_const(missingIndexes)) {
        if (ledgerTotalsTables().contains(lower(indexStatement().match(st).captured(4))))
            totalsIndexes << st;
        else
            ok = ok && h.exec(st);
    }
    if (ok && refill)
        ok =
            h.exec(QStringLiteral("delete from bianhaoshu")) &&
            h.exec(QStringLiteral("insert into bianhaoshu (id, shu) values (1, (select count(*) from (select "
                                  "distinct bianhao from bianhao)))"));
    if (ok && refillTotals) {
        ok = sqlite3_create_function_v2(h.db, "jxc_fsum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        nullptr, compensatedSumStep, compensatedSumFinal,
                                        nullptr) == SQLITE_OK;
        for (const char *st : TotalsFill)
            ok = ok && h.exec(QString::fromLatin1(st));
    }
    for (const QString &st : std::as_const(totalsIndexes))
        ok = ok && h.exec(st);
    for (const QString &st : std::as_const(missingTriggers))
        ok = ok && h.exec(st);
    if (ok)
        ok = h.exec(QStringLiteral("commit"));
    if (!ok)
        return failed();
    result.indexesAdded = missingIndexNames;
    result.countAdded = refill;
    result.totalsAdded = refillTotals;
    return result;
}

} // namespace jxc
