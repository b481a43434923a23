#include "maintenance/wholefilecheck.h"

#include "platform/sqlitehandle.h"

#include <QRandomGenerator>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace jxc {

namespace {

QString quoted(const QString &identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// One value of an index entry or of a table's row, as SQLite compares them.
struct Value
{
    enum Kind : unsigned char { Null, Integer, Real, Text, Blob } kind = Null;
    qint64 i = 0;
    double d = 0;
    const unsigned char *bytes = nullptr;
    qint64 size = 0;
};

int rankOf(const Value &v)
{
    switch (v.kind) {
    case Value::Null:
        return 0;
    case Value::Integer:
    case Value::Real:
        return 1;
    case Value::Text:
        return 2;
    case Value::Blob:
        break;
    }
    return 3;
}

// SQLite's order of two values by the BINARY collation: NULL, then numbers by their value
// (an integer against a real exactly: a long double holds both), then texts, then blobs, each
// by their bytes and then their length.
int compareValues(const Value &a, const Value &b)
{
    const int ra = rankOf(a), rb = rankOf(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 0)
        return 0;
    if (ra == 1) {
        if (a.kind == Value::Integer && b.kind == Value::Integer)
            return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
        const long double x = a.kind == Value::Integer ? static_cast<long double>(a.i) : a.d;
        const long double y = b.kind == Value::Integer ? static_cast<long double>(b.i) : b.d;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const qint64 common = std::min(a.size, b.size);
    const int c = common > 0 ? std::memcmp(a.bytes, b.bytes, size_t(common)) : 0;
    if (c != 0)
        return c < 0 ? -1 : 1;
    return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
}

// A keyed hash of one entry, in two lanes. Each word changes the state by a bijection, so two
// entries that differ in one word never hash alike; the keys are drawn for each check, so no
// file can be made whose damage the sums miss.
class EntryHash
{
public:
    EntryHash(quint64 first, quint64 second) : m_key{first, second} {}

    void begin()
    {
        m_h[0] = m_key[0];
        m_h[1] = m_key[1];
    }
    void word(quint64 w)
    {
        m_h[0] = (m_h[0] ^ w) * 0x9E3779B97F4A7C15ULL;
        m_h[0] ^= m_h[0] >> 29;
        m_h[1] = (m_h[1] ^ w) * 0xC2B2AE3D27D4EB4FULL;
        m_h[1] ^= m_h[1] >> 31;
    }
    // A value as SQLite compares it: an integer and a real of the same value alike.
    void value(const Value &v)
    {
        switch (v.kind) {
        case Value::Null:
            word(1);
            return;
        case Value::Integer: {
            const double d = static_cast<double>(v.i);
            if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && static_cast<qint64>(d) == v.i)
                real(d);
            else {
                word(3);
                word(quint64(v.i));
            }
            return;
        }
        case Value::Real:
            real(v.d);
            return;
        case Value::Text:
        case Value::Blob:
            word(v.kind == Value::Text ? 4 : 5);
            word(quint64(v.size));
            for (qint64 at = 0; at < v.size; at += 8) {
                quint64 w = 0;
                std::memcpy(&w, v.bytes + at, size_t(std::min<qint64>(8, v.size - at)));
                word(w);
            }
            return;
        }
    }
    // The entry's hash, added into the sums of its index or table.
    void addTo(quint64 sums[2]) const
    {
        for (int lane = 0; lane < 2; ++lane) {
            quint64 h = m_h[lane];
            h ^= h >> 33;
            h *= 0xFF51AFD7ED558CCDULL;
            h ^= h >> 33;
            h *= 0xC4CEB9FE1A85EC53ULL;
            h ^= h >> 33;
            sums[lane] += h;
        }
    }

private:
    void real(double d)
    {
        if (d == 0)
            d = 0; // -0.0 is 0
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        word(2);
        word(bits);
    }

    quint64 m_key[2];
    quint64 m_h[2] = {0, 0};
};

// What an index's entries or a table's rows come to.
struct Tally
{
    qint64 count = 0;
    quint64 sums[2] = {0, 0};

    bool operator==(const Tally &o) const
    {
        return count == o.count && sums[0] == o.sums[0] && sums[1] == o.sums[1];
    }
};

quint32 bigEndian(const unsigned char *p, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// SQLite's variable-length integer at p, reading no byte at or past end; its length, 0 when
// it runs past end.
int varint(const unsigned char *p, const unsigned char *end, quint64 &v)
{
    v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end)
            return 0;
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

// The values of a record (SQLite's format: a header of serial types, then the body); false
// when it is not one.
bool decodeRecord(const std::vector<unsigned char> &payload, std::vector<Value> &out)
{
    out.clear();
    const unsigned char *const start = payload.data();
    const unsigned char *const end = start + payload.size();
    quint64 headerSize = 0;
    const int first = varint(start, end, headerSize);
    if (first == 0 || headerSize < quint64(first) || headerSize > payload.size())
        return false;
    const unsigned char *type = start + first;
    const unsigned char *const headerEnd = start + headerSize;
    const unsigned char *body = headerEnd;
    while (type < headerEnd) {
        quint64 serial = 0;
        const int n = varint(type, headerEnd, serial);
        if (n == 0)
            return false;
        type += n;
        Value v;
        qint64 size = 0;
        if (serial == 0) {
            v.kind = Value::Null;
        } else if (serial <= 6) {
            static const int sizes[] = {0, 1, 2, 3, 4, 6, 8};
            size = sizes[serial];
            if (size > end - body)
                return false;
            quint64 u = 0;
            for (qint64 i = 0; i < size; ++i)
                u = (u << 8) | body[i];
            const int unused = int(64 - 8 * size);
            v.kind = Value::Integer;
            v.i = unused > 0 ? static_cast<qint64>(u << unused) >> unused : static_cast<qint64>(u);
        } else if (serial == 7) {
            size = 8;
            if (size > end - body)
                return false;
            quint64 u = 0;
            for (int i = 0; i < 8; ++i)
                u = (u << 8) | body[i];
            v.kind = Value::Real;
            std::memcpy(&v.d, &u, sizeof u);
        } else if (serial == 8 || serial == 9) {
            v.kind = Value::Integer;
            v.i = qint64(serial - 8);
        } else if (serial >= 12) {
            size = qint64((serial - 12) / 2);
            if (size > end - body)
                return false;
            v.kind = serial % 2 ? Value::Text : Value::Blob;
            v.bytes = body;
            v.size = size;
        } else {
            return false;
        }
        body += size;
        out.push_back(v);
    }
    return body <= end;
}

// The file's pages, read past SQLite's cache; the caller holds a read transaction. Its header
// is read first, and the pages once their size and count are set from it.
class FilePages
{
public:
    explicit FilePages(const char *path)
    {
        m_fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (m_fd >= 0 && (::fstat(m_fd, &m_stat) != 0 || !S_ISREG(m_stat.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FilePages()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FilePages(const FilePages &) = delete;
    FilePages &operator=(const FilePages &) = delete;

    bool readHeader(unsigned char (&header)[100]) const
    {
        return m_fd >= 0 && ::pread(m_fd, header, sizeof header, 0) == ssize_t(sizeof header);
    }
    /// Sets the pages' size, the bytes each keeps apart and their count; false when the file is
    /// shorter than that.
    bool shape(int pageSize, int reserved, qint64 count)
    {
        m_pageSize = pageSize;
        m_usable = pageSize - reserved;
        m_count = count;
        m_shaped = m_fd >= 0 && pageSize > 0 && count >= 0 && m_stat.st_size >= count * pageSize;
        return m_shaped;
    }

    bool usable() const { return m_shaped && m_usable >= 480; }
    int pageSize() const { return m_pageSize; }
    int usableSize() const { return m_usable; }
    qint64 count() const { return m_count; }

    bool read(quint32 page, std::vector<unsigned char> &into) const
    {
        if (page < 2 || page > m_count)
            return false;
        into.resize(size_t(m_pageSize));
        const off_t at = off_t(page - 1) * m_pageSize;
        qint64 done = 0;
        while (done < m_pageSize) {
            const ssize_t n = ::pread(m_fd, into.data() + done, size_t(m_pageSize - done), at + done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

private:
    int m_fd = -1;
    struct stat m_stat = {};
    bool m_shaped = false;
    int m_pageSize = 0;
    int m_usable = 0;
    qint64 m_count = 0;
};

// One index's pages in its order: each entry decoded, held to the order of the one before
// and, in a unique index, to a key of its own; its hash goes into the tally.
class IndexWalk
{
public:
    IndexWalk(const FilePages &pages, AskWhileRunning &asking, EntryHash &hash, const CheckedIndex &index)
        : m_pages(pages), m_asking(asking), m_hash(hash), m_keys(int(index.terms.size())),
          m_unique(index.unique), m_levels(MaxDepth)
    {
    }

    // False when the tree is not an index's of its terms in order (or the walk was stopped).
    bool walk(quint32 page, int depth = 0)
    {
        if (depth >= MaxDepth)
            return false;
        // A sound tree holds no page twice (the quick check saw to that): more pages than the
        // file has is a loop.
        if (++m_pagesRead > m_pages.count() || (m_pagesRead % 64 == 0 && !m_asking.goOn()))
            return false;
        std::vector<unsigned char> &buffer = m_levels[size_t(depth)];
        if (!m_pages.read(page, buffer))
            return false;
        const unsigned char *const p = buffer.data();
        const int usable = m_pages.usableSize();
        const bool interior = p[0] == 0x02;
        if (!interior && p[0] != 0x0a)
            return false;
        const int cells = int(bigEndian(p + 3, 2));
        const int pointers = interior ? 12 : 8;
        if (pointers + 2 * cells > usable)
            return false;
        for (int c = 0; c < cells; ++c) {
            const int offset = int(bigEndian(p + pointers + 2 * c, 2));
            if (offset < pointers + 2 * cells || offset >= usable)
                return false;
            const unsigned char *cell = p + offset;
            const unsigned char *const end = p + usable;
            if (interior) {
                if (cell + 4 > end || !walk(bigEndian(cell, 4), depth + 1))
                    return false;
                cell += 4;
            }
            if (!entry(cell, end))
                return false;
        }
        return !interior || walk(bigEndian(p + 8, 4), depth + 1);
    }

    const Tally &tally() const { return m_tally; }

private:
    static constexpr int MaxDepth = 40;

    // A cell's payload, from the page and the overflow pages it spills onto.
    bool entry(const unsigned char *cell, const unsigned char *end)
    {
        quint64 total = 0;
        const int n = varint(cell, end, total);
        if (n == 0)
            return false;
        cell += n;
        const qint64 usable = m_pages.usableSize();
        const qint64 maxLocal = (usable - 12) * 64 / 255 - 23;
        const qint64 minLocal = (usable - 12) * 32 / 255 - 23;
        if (total > quint64(m_pages.count()) * quint64(usable))
            return false;
        qint64 local = qint64(total);
        if (local > maxLocal) {
            const qint64 k = minLocal + (qint64(total) - minLocal) % (usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        if (local > end - cell)
            return false;
        m_payload.assign(cell, cell + local);
        if (local < qint64(total)) {
            if (end - cell - local < 4)
                return false;
            quint32 next = bigEndian(cell + local, 4);
            qint64 left = qint64(total) - local;
            for (qint64 pages = 0; left > 0; ++pages) {
                if (pages > m_pages.count() || !m_pages.read(next, m_overflow))
                    return false;
                next = bigEndian(m_overflow.data(), 4);
                const qint64 part = std::min<qint64>(left, usable - 4);
                m_payload.insert(m_payload.end(), m_overflow.data() + 4, m_overflow.data() + 4 + part);
                left -= part;
            }
        }
        if (!decodeRecord(m_payload, m_values) || int(m_values.size()) != m_keys + 1 ||
            m_values.back().kind != Value::Integer)
            return false;
        if (m_tally.count > 0) {
            int order = 0;
            bool keyNull = false;
            for (int i = 0; i <= m_keys && order == 0; ++i) {
                if (i == m_keys && m_unique && !keyNull)
                    return false; // the same key as the entry before, in a unique index
                order = compareValues(m_previousValues[size_t(i)], m_values[size_t(i)]);
                keyNull = keyNull || m_values[size_t(i)].kind == Value::Null;
            }
            if (order >= 0)
                return false;
        }
        m_hash.begin();
        for (const Value &v : m_values)
            m_hash.value(v);
        m_hash.addTo(m_tally.sums);
        ++m_tally.count;
        // The values point into their payload: the two swap together.
        std::swap(m_payload, m_previous);
        std::swap(m_values, m_previousValues);
        return true;
    }

    const FilePages &m_pages;
    AskWhileRunning &m_asking;
    EntryHash &m_hash;
    int m_keys;
    bool m_unique;
    std::vector<std::vector<unsigned char>> m_levels;
    std::vector<unsigned char> m_overflow, m_payload, m_previous;
    std::vector<Value> m_values, m_previousValues;
    Tally m_tally;
    qint64 m_pagesRead = 0;
};

// A column's value, asked of the statement once (each call on a statement takes its
// connection's lock) and read from SQLite's value after that.
Value columnValue(sqlite3_stmt *st, int column)
{
    sqlite3_value *const value = sqlite3_column_value(st, column);
    Value v;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        v.kind = Value::Integer;
        v.i = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        v.kind = Value::Real;
        v.d = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
        v.kind = Value::Text;
        v.bytes = sqlite3_value_text(value);
        v.size = sqlite3_value_bytes(value);
        break;
    case SQLITE_BLOB:
        v.kind = Value::Blob;
        v.bytes = static_cast<const unsigned char *>(sqlite3_value_blob(value));
        v.size = sqlite3_value_bytes(value);
        break;
    default:
        break;
    }
    return v;
}

// Each index's terms and rowid as its table's rows give them, in one pass of the table.
enum class Pass { Done, Failed, Stopped };
Pass tallyTable(const SqliteFile &db, const WholeFilePlan::Table &table, EntryHash &hash,
                AskWhileRunning &asking, QList<Tally> &out)
{
    out = QList<Tally>(table.indexes.size());
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), table.scan.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return Pass::Failed;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const Value rowid = columnValue(st, 0);
        if (rowid.kind != Value::Integer)
            break;
        int column = 1;
        for (qsizetype k = 0; k < table.indexes.size(); ++k) {
            hash.begin();
            for (qsizetype t = 0; t < table.indexes.at(k).terms.size(); ++t)
                hash.value(columnValue(st, column++));
            hash.value(rowid);
            hash.addTo(out[k].sums);
            ++out[k].count;
        }
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE)
        return Pass::Done;
    return asking.cancelled() ? Pass::Stopped : Pass::Failed;
}

// SQLite's own check of one table and its indexes, or of the whole file: intact when its
// first row is "ok".
bool sqliteFinds(const SqliteFile &db, const QString &table, AskWhileRunning &asking)
{
    QStringList first;
    asking.aside([&] {
        first = table.isEmpty() ? db.column("pragma integrity_check(1)")
                                : db.rows("select * from pragma_integrity_check(?)", {table}).value(0);
    });
    return first.value(0) == u"ok";
}

} // namespace

WholeFilePlan planWholeFileCheck(const SqliteFile &db, const QHash<QString, QStringList> &expressions)
{
    WholeFilePlan plan;
    bool ok = false;
    const QList<QStringList> indexes = db.rows(
        "select name, tbl_name, rootpage from sqlite_master where type = 'index' order by tbl_name, name", {},
        &ok);
    if (!ok)
        return plan;
    QHash<QString, WholeFilePlan::Table> byTable;
    QStringList order;
    // Each table's indexes (unique, partial) and whether a column of its shadows the rowid,
    // asked once for the table.
    QHash<QString, std::optional<QHash<QString, QStringList>>> flagsOf;
    QHash<QString, std::optional<bool>> shadowedIn;
    for (const QStringList &row : indexes) {
        const QString &name = row.at(0);
        const QString &table = row.at(1);
        if (plan.bySqlite.contains(table))
            continue;
        CheckedIndex index{name, {}, false, row.at(2).toInt()};
        bool plain = index.rootPage >= 2;
        if (!flagsOf.contains(table)) {
            const QList<QStringList> listed =
                db.rows("select name, \"unique\", partial from pragma_index_list(?)", {table}, &ok);
            std::optional<QHash<QString, QStringList>> byName;
            if (ok) {
                byName.emplace();
                for (const QStringList &l : listed)
                    byName->insert(l.at(0), l.mid(1));
            }
            flagsOf.insert(table, byName);
        }
        const std::optional<QHash<QString, QStringList>> &listed = flagsOf[table];
        const QStringList flags = listed ? listed->value(name) : QStringList();
        plain = plain && flags.size() == 2 && flags.at(1) == u"0";
        index.unique = plain && flags.at(0) == u"1";
        const QList<QStringList> columns = db.rows(
            "select cid, name, \"desc\", coll, key from pragma_index_xinfo(?) order by seqno", {name}, &ok);
        plain = plain && ok;
        int rowids = 0;
        for (const QStringList &c : columns) {
            if (!plain)
                break;
            const int cid = c.at(0).toInt();
            if (c.at(4) != u"1") {
                // After the key, a rowid table's index holds the rowid alone.
                plain = cid == -1 && ++rowids == 1;
                continue;
            }
            plain = c.at(2) == u"0" && c.at(3).compare(u"BINARY", Qt::CaseInsensitive) == 0;
            if (cid >= 0)
                index.terms << quoted(c.at(1));
            else if (cid == -2 && index.terms.size() < expressions.value(name.toLower()).size())
                index.terms << expressions.value(name.toLower()).at(index.terms.size());
            else
                plain = false;
        }
        plain = plain && rowids == 1 && !index.terms.isEmpty();
        if (plain) {
            // The pass names the rowid so: a column of that name would shadow it.
            if (!shadowedIn.contains(table)) {
                const QList<QStringList> shadowing = db.rows(
                    "select name from pragma_table_xinfo(?) where lower(name) in ('rowid', '_rowid_', 'oid')",
                    {table}, &ok);
                shadowedIn.insert(table, ok ? std::optional<bool>(!shadowing.isEmpty()) : std::nullopt);
            }
            const std::optional<bool> shadowed = shadowedIn.value(table);
            plain = shadowed.has_value() && !*shadowed;
        }
        if (!plain) {
            plan.bySqlite << table;
            byTable.remove(table);
            order.removeAll(table);
            continue;
        }
        if (!byTable.contains(table)) {
            order << table;
            byTable[table].name = table;
        }
        byTable[table].indexes << index;
    }
    for (const QString &table : std::as_const(order)) {
        WholeFilePlan::Table t = byTable.value(table);
        QStringList terms;
        for (const CheckedIndex &i : std::as_const(t.indexes))
            terms << i.terms;
        t.scan = QStringLiteral("select rowid, %1 from %2 not indexed")
                     .arg(terms.join(QStringLiteral(", ")), quoted(table));
        plan.tables << t;
    }
    plan.readable = true;
    return plan;
}

WholeFileCheck checkWholeFile(const SqliteFile &db, const QHash<QString, QStringList> &expressions,
                              const std::function<bool()> &keepGoing)
{
    std::optional<AskWhileRunning> asker(std::in_place, db, keepGoing);
    AskWhileRunning &asking = *asker;
    const auto verdict = [&](bool intact) {
        // The transaction ends whatever was asked: a stop said would interrupt its end too.
        const bool cancelled = asking.cancelled();
        asker.reset();
        db.exec("rollback");
        if (cancelled)
            return WholeFileCheck::Cancelled;
        return intact ? WholeFileCheck::Intact : WholeFileCheck::Damaged;
    };
    // One read transaction: the pages read past SQLite are the ones its statements read.
    if (!db.exec("begin") || db.column("select count(*) from sqlite_master").isEmpty())
        return verdict(false);
    QStringList quick;
    asking.aside([&] { quick = db.column("pragma quick_check(1)"); });
    if (quick.value(0) != u"ok")
        return verdict(false);
    const QStringList mode = db.column("pragma journal_mode");
    const QStringList encoding = db.column("pragma encoding");
    const QStringList pageSize = db.column("pragma page_size");
    const QStringList pageCount = db.column("pragma page_count");
    const char *path = sqlite3_db_filename(db.handle(), "main");
    FilePages pages(path && *path ? path : "");
    unsigned char header[100] = {};
    const bool headerRead = pages.readHeader(header);
    const int sizeInHeader = headerRead ? int(bigEndian(header + 16, 2)) : 0;
    // A log's pages, another encoding or a file past SQLite's reach: SQLite's own lookups.
    if (mode.value(0) == u"wal" || encoding.value(0) != u"UTF-8" || !headerRead ||
        (sizeInHeader == 1 ? 65536 : sizeInHeader) != pageSize.value(0).toInt() ||
        !pages.shape(pageSize.value(0).toInt(), header[20], pageCount.value(0).toLongLong()) ||
        !pages.usable())
        return verdict(sqliteFinds(db, {}, asking));

    const WholeFilePlan plan = planWholeFileCheck(db, expressions);
    if (!plan.readable)
        return verdict(false);
    QRandomGenerator *const random = QRandomGenerator::system();
    EntryHash hash(random->generate64(), random->generate64());
    for (const WholeFilePlan::Table &table : plan.tables) {
        QList<Tally> rows;
        const Pass pass = tallyTable(db, table, hash, asking, rows);
        if (pass != Pass::Done)
            return verdict(false);
        for (qsizetype k = 0; k < table.indexes.size(); ++k) {
            IndexWalk walk(pages, asking, hash, table.indexes.at(k));
            if (!walk.walk(quint32(table.indexes.at(k).rootPage)) || !(walk.tally() == rows.at(k)))
                return verdict(false);
        }
    }
    for (const QString &table : plan.bySqlite)
        if (!sqliteFinds(db, table, asking))
            return verdict(false);
    return verdict(true);
}

} // namespace jxc
