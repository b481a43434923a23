#include "common/schemaupgrade.h"

#include "common/ledgertotals.h"
#include "platform/ado.h"
#include "platform/sqlitehandle.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <sqlite3.h>

namespace jxc {

namespace {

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
    // Past the largest number the sum is held at it, its compensation left as it was.
    if (std::abs(t) > std::numeric_limits<double>::max()) {
        acc->sum = std::copysign(std::numeric_limits<double>::max(), t);
        return;
    }
    acc->lost += std::abs(acc->sum) >= std::abs(x) ? (acc->sum - t) + x : (x - t) + acc->sum;
    acc->sum = t;
}

void compensatedSumFinal(sqlite3_context *context)
{
    const auto *acc = static_cast<CompensatedSum *>(sqlite3_aggregate_context(context, 0));
    const double sum = acc ? acc->sum + acc->lost : 0.0;
    sqlite3_result_double(
        context, std::clamp(sum, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()));
}

// The totals as the triggers would have kept them from the first row on; an amount that reads
// as no finite number counts 0, and a sum stops at the largest number, as in the triggers.
const char *const TotalsFill[] = {
    "delete from kehuheji",
    "delete from yuangongheji",
    "insert into kehuheji (kehu, yingshou, yingshoubu, yishou, yishoubu, hangshu) select kehu, jxc_fsum(case "
    "when abs(cast(yingshou as real)) <= 1.7976931348623157e308 then cast(yingshou as real) else 0.0 end), "
    "0.0, jxc_fsum(case when abs(cast(yishou as real)) <= 1.7976931348623157e308 then cast(yishou as real) "
    "else 0.0 end), 0.0, count(*) from xianjin group by kehu",
    "insert into yuangongheji (yuangong, y2, y2bu, y2shu, hangshu) select yuangong, jxc_fsum(case when "
    "abs(cast(y2 as real)) <= 1.7976931348623157e308 then cast(y2 as real) else 0.0 end), 0.0, count(y2), "
    "count(*) from xianjin group by yuangong",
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

// The names of a file's tables, and its indexes and triggers with their statements, by their
// lowered names.
struct SchemaNames
{
    QSet<QString> tables;
    QHash<QString, QString> indexes;
    QHash<QString, QString> triggers;
};

bool readNames(const SqliteFile &h, SchemaNames &out)
{
    bool ok = false;
    const QList<QStringList> rows = h.rows("select type, name, sql from sqlite_master", {}, &ok);
    for (const QStringList &row : rows) {
        const QString name = lower(row.at(1));
        if (row.at(0) == u"table")
            out.tables << name;
        else if (row.at(0) == u"index")
            out.indexes.insert(name, row.at(2));
        else if (row.at(0) == u"trigger")
            out.triggers.insert(name, row.at(2));
    }
    return ok;
}

// What a file lacks of the delivered schema: the statements that bring it, in the schema's order,
// and which derived rows are filled anew.
struct MissingSchema
{
    QString countTable;        // the count's table, for a file that has the numbers but not it
    QStringList totalsTables;  // the ledger's totals tables it lacks
    QStringList dropped;       // statements that drop what is made again as the schema has it
    QStringList indexes;       // statements
    QStringList indexNames;    // as the schema spells them
    QStringList triggers;      // statements
    bool refillCount = false;  // the count refilled from bianhao
    bool refillTotals = false; // the totals refilled from xianjin

    bool none() const { return indexes.isEmpty() && triggers.isEmpty() && !refillCount && !refillTotals; }
};

// Reads what the file lacks, writing nothing; none when its names cannot be read.
std::optional<MissingSchema> readMissing(const SqliteFile &h, bool rebuildDerived)
{
    SchemaNames have;
    if (!readNames(h, have))
        return std::nullopt;
    MissingSchema missing;
    // The tables this upgrade makes count as there for their indexes and triggers.
    QSet<QString> made;
    const bool ledger = have.tables.contains(QStringLiteral("xianjin"));
    for (const QString &st : deliveredSchema()) {
        const auto m = tableStatement().match(st);
        if (!m.hasMatch())
            continue;
        const QString name = lower(m.captured(2));
        if (have.tables.contains(name))
            continue;
        if (name == CountTable && have.tables.contains(QStringLiteral("bianhao"))) {
            missing.countTable = st;
            made << name;
        } else if (ledger && ledgerTotalsTables().contains(name)) {
            missing.totalsTables << st;
            made << name;
        }
    }
    const auto present = [&](const QString &table) {
        return have.tables.contains(table) || made.contains(table);
    };
    // An index or trigger of the system's name with another statement (an earlier version's
    // trigger, an index made without its UNIQUE) is made again as the schema has it; the rows it
    // let in or kept are refilled. A file this version made holds each statement as the schema
    // spells it: only another spelling is normalised (a millisecond for the whole schema).
    const auto differs = [](const QHash<QString, QString> &objects, const QString &name, const QString &st) {
        const auto found = objects.constFind(name);
        return found != objects.cend() && *found != st && normalisedSql(*found) != normalisedSql(st);
    };
    for (const QString &st : deliveredSchema()) {
        if (const auto m = indexStatement().match(st); m.hasMatch()) {
            const QString name = lower(m.captured(2));
            const QString table = lower(m.captured(4));
            if (!present(table))
                continue;
            if (differs(have.indexes, name, st)) {
                missing.dropped << QStringLiteral("drop index \"%1\"").arg(m.captured(2));
                if (ledgerTotalsTables().contains(table))
                    missing.refillTotals = true;
            } else if (have.indexes.contains(name)) {
                continue;
            }
            missing.indexes << st;
            missing.indexNames << m.captured(2);
        } else if (const auto t = triggerStatement().match(st); t.hasMatch()) {
            const QString name = lower(t.captured(2));
            const QString table = lower(t.captured(4));
            if (!present(table))
                continue;
            if (differs(have.triggers, name, st))
                missing.dropped.prepend(QStringLiteral("drop trigger \"%1\"").arg(t.captured(2)));
            else if (have.triggers.contains(name))
                continue;
            missing.triggers << st;
            (table == u"xianjin" ? missing.refillTotals : missing.refillCount) = true;
        }
    }
    missing.refillCount = missing.refillCount || !missing.countTable.isEmpty();
    missing.refillTotals = missing.refillTotals || !missing.totalsTables.isEmpty();
    const bool counted = have.tables.contains(CountTable) && have.tables.contains(QStringLiteral("bianhao"));
    const bool totalled = ledger && have.tables.contains(ledgerTotalsTables().at(0)) &&
                          have.tables.contains(ledgerTotalsTables().at(1));
    if (rebuildDerived) {
        missing.refillCount = missing.refillCount || counted;
        missing.refillTotals = missing.refillTotals || totalled;
    }
    if (!missing.refillCount && counted)
        missing.refillCount =
            h.column("select count(*) from bianhaoshu where id = 1 and shu is not null").value(0) != u"1";
    // A sum that went past the largest number is infinite, and its compensation Null (what
    // infinity less infinity gives): it no longer follows the rows, and the rows give it anew.
    if (!missing.refillTotals && totalled)
        missing.refillTotals = h.column(NonFiniteTotals).value(0) != u"0";
    return missing;
}

// The count of the commits other connections made to the file, as this handle has seen them.
QString dataVersion(const SqliteFile &h)
{
    return h.column("pragma data_version").value(0);
}

// Brings what the file lacks in one transaction. Another program may have changed the file
// between the look (`lookedAt`, its data version then) and the lock: then what it lacks is read
// again under the lock, and `missing` says what was brought. `stepTo` is told each step's words
// before it runs, and false from it stops there. Gives why it failed, empty on success; a
// failure rolls back all it wrote.
QString bringMissing(const SqliteFile &h, bool rebuildDerived, MissingSchema &missing,
                     const QString &lookedAt, const std::function<bool(const QString &)> &stepTo)
{
    bool ok = h.exec("begin immediate");
    if (ok) {
        const QString now = dataVersion(h);
        ok = !now.isEmpty();
        if (ok && now != lookedAt) {
            std::optional<MissingSchema> again = readMissing(h, rebuildDerived);
            ok = again.has_value();
            if (ok)
                missing = *std::move(again);
        }
    }
    // Before any write: no trigger of another statement runs on what follows.
    for (const QString &st : std::as_const(missing.dropped))
        ok = ok && h.exec(st);
    if (ok && !missing.countTable.isEmpty())
        ok = h.exec(missing.countTable);
    for (const QString &st : std::as_const(missing.totalsTables))
        ok = ok && h.exec(st);
    // The lookups' indexes first, so the fills below read through them; the totals' own unique
    // indexes after the fill, which leaves one row a customer or staff member whatever the file
    // held.
    QStringList totalsIndexes;
    if (ok && !missing.indexes.isEmpty())
        ok = stepTo(QStringLiteral("正在升级数据文件：建立索引……"));
    for (const QString &st : std::as_const(missing.indexes)) {
        if (ledgerTotalsTables().contains(lower(indexStatement().match(st).captured(4))))
            totalsIndexes << st;
        else
            ok = ok && h.exec(st);
    }
    if (ok && missing.refillCount)
        ok = stepTo(QStringLiteral("正在升级数据文件：重新统计用过的单据编号……")) &&
             h.exec("delete from bianhaoshu") &&
             h.exec("insert into bianhaoshu (id, shu) values (1, (select count(*) from (select distinct "
                    "bianhao from bianhao)))");
    if (ok && missing.refillTotals) {
        ok = stepTo(QStringLiteral("正在升级数据文件：重新计算客户和员工的合计……")) &&
             defineCompensatedSum(h.handle());
        for (const char *st : TotalsFill)
            ok = ok && h.exec(st);
    }
    for (const QString &st : std::as_const(totalsIndexes))
        ok = ok && h.exec(st);
    for (const QString &st : std::as_const(missing.triggers))
        ok = ok && h.exec(st);
    if (ok)
        ok = stepTo(QStringLiteral("正在升级数据文件：写到磁盘上……")) && h.exec("commit");
    if (ok)
        return {};
    const QString error = h.fileError();
    h.exec("rollback");
    return error;
}

bool inMode(const SqliteFile &h, const char *pragma, const char *mode)
{
    return h.column(pragma).value(0).compare(QLatin1StringView(mode), Qt::CaseInsensitive) == 0;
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

QString normalisedSql(QString sql)
{
    static const QRegularExpression comments(QStringLiteral(R"(--[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    static const QRegularExpression aroundMarks(QStringLiteral(R"(\s*([(),;=<>])\s*)"));
    static const QRegularExpression autoincrement(QStringLiteral(R"(\s+autoincrement\b)"));
    sql.replace(comments, QStringLiteral(" "));
    sql = sql.toLower();
    sql.replace(blanks, QStringLiteral(" "));
    sql.replace(autoincrement, QString());
    sql.replace(aroundMarks, QStringLiteral("\\1"));
    return sql.trimmed();
}

bool isSystemTriggerForm(const QString &sql, const QString &schemaSql)
{
    const QString have = normalisedSql(sql);
    QString form = normalisedSql(schemaSql);
    if (have == form)
        return true;
    // The earlier forms, newest first, each read back from the one after it. The one before let a
    // sum run past the largest number: "s = s + a" where now "s = max(-m, min(m, s + a))", and no
    // first case of the compensation for it.
    static const QRegularExpression heldSum(QStringLiteral(
        R"(max\(-1\.7976931348623157e308,min\(1\.7976931348623157e308,(\w+ [+-] case when .*? end)\)\))"));
    static const QRegularExpression heldLost(QStringLiteral(
        R"(case when abs\(\w+ [+-] case when .*? end\)>1\.7976931348623157e308 then 0\.0 when )"));
    // The first read an amount as coalesce(cast(x as real), 0.0).
    static const QRegularExpression finiteAmount(QStringLiteral(
        R"(case when abs\(cast\(((?:new|old)\.\w+) as real\)\) ?<= ?1\.7976931348623157e308 then cast\(\1 as real\) ?else 0\.0 end)"));
    // Normalised again: a mark a substitution brings sheds the blanks beside it.
    QString earlier = form;
    earlier.replace(heldSum, QStringLiteral("\\1")).replace(heldLost, QStringLiteral("case when "));
    earlier = normalisedSql(earlier);
    if (earlier != form && have == earlier)
        return true;
    form = earlier;
    earlier.replace(finiteAmount, QStringLiteral("coalesce(cast(\\1 as real),0.0)"));
    earlier = normalisedSql(earlier);
    return earlier != form && have == earlier;
}

bool defineCompensatedSum(sqlite3 *handle)
{
    return sqlite3_create_function_v2(handle, "jxc_fsum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      nullptr, compensatedSumStep, compensatedSumFinal, nullptr) == SQLITE_OK;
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
    SqliteFile h;
    if (!h.openForWork(path)) {
        SchemaUpgrade result;
        result.error = h.fileError();
        return result;
    }
    return upgradeDatabase(h, options);
}

SchemaUpgrade upgradeDatabase(const SqliteFile &h, const UpgradeOptions &options)
{
    SchemaUpgrade result;
    if (deliveredSchema().isEmpty()) {
        result.error = QStringLiteral("程序中缺少数据库的结构（schema.sql）。");
        return result;
    }
    const QString lookedAt = dataVersion(h);
    std::optional<MissingSchema> missing = readMissing(h, options.rebuildDerived);
    if (lookedAt.isEmpty() || !missing) {
        result.error = h.fileError();
        return result;
    }
    const bool wal = inMode(h, "pragma journal_mode", "wal");
    if (missing->none() && !wal)
        return result;
    if (options.beforeWriting)
        options.beforeWriting();

    if (wal) {
        if (!inMode(h, "pragma journal_mode = delete", "delete")) {
            result.error = QStringLiteral("无法把数据库从 WAL 模式改回回滚日志：") + h.fileError();
            return result;
        }
        result.journalReset = true;
    }
    // Asked again while a statement runs, with the words of the step it belongs to.
    QString step;
    bool stopped = false;
    const auto keepGoing = [&] {
        stopped = stopped || (options.keepGoing && !options.keepGoing(step));
        return !stopped;
    };
    {
        // Only the writing is asked: what a failure does after it must run through.
        const AskWhileRunning asking(h, options.keepGoing ? std::function<bool()>(keepGoing) : nullptr);
        result.error = bringMissing(h, options.rebuildDerived, *missing, lookedAt, [&](const QString &next) {
            step = next;
            return keepGoing();
        });
    }
    if (stopped) {
        result.cancelled = true;
        result.error = QStringLiteral("升级已经取消。");
    }
    if (!result.ok()) {
        // The log's commits are in the file itself by now; only its mode goes back.
        if (result.journalReset)
            result.journalReset = !inMode(h, "pragma journal_mode = wal", "wal");
        return result;
    }
    result.indexesAdded = missing->indexNames;
    result.countAdded = missing->refillCount;
    result.totalsAdded = missing->refillTotals;
    return result;
}

} // namespace jxc
