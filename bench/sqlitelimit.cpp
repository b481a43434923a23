/*
 * Replays the SQL of the application's windows, queries and commits straight through the sqlite3 C
 * API, as a yardstick for the same work done by the system itself. One connection, m_db, serves
 * the whole object, and m_work adds up rows read and rows changed. Most statements go through
 * run(), which hands back only the first cell; methods that need whole rows step a statement of
 * their own. Lines to be committed wait in songhuodantmp: stageLine() returns an id, and
 * commitSale(), commitPurchaseSlip() and commitReturn() take such ids. Loading the main or
 * purchasing window, valuing a supplier or querying sales empties that table, so ids staged
 * earlier no longer name those lines.
 */
#include "bench/sqlitelimit.h"

#include "bench/benchdata.h"

#include "app/addline.h"
#include "app/payment.h"
#include "common/productcodes.h"
#include "common/productlookup.h"
#include "common/stagedlines.h"
#include "inventory/stockquery.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "purchasing/purchasecommit.h"
#include "purchasing/purchaselookup.h"

#include <sqlite3.h>

#include <stdexcept>

namespace jxc::bench {

namespace {

// Builds the placeholder list for an "in" clause: 3 gives "(?, ?, ?)". For 0 it gives "()", which
// SQLite accepts as an empty set, so the clause matches no row.
QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return QStringLiteral("(") + m.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Used on both sides of the "insert ... select" copies, so values meet their columns by position.
// The id is left out on purpose of that: a copied line does not carry the id of its source row.
const QString kLineColumns = QStringLiteral("bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
                                            "beizhu, shijian, fahuoren, beiyong1, dingdan, "
                                            "beiyong4");

} // namespace

// Opens for reading and writing without the create flag, so a wrong path ends in the exception
// instead of a new, empty database.
SqliteLimit::SqliteLimit(const QString &file)
{
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the database with the sqlite3 C API");
    // A statement that meets another connection's lock retries for up to 5000 ms before it gives
    // up with SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    // The page cache the system's connections keep, and their durable commits.
    sqlite3_exec(m_db, "pragma cache_size = -32768", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, DurableCommits, nullptr, nullptr, nullptr);
}

SqliteLimit::~SqliteLimit()
{
    sqlite3_close(m_db);
}

namespace {

// Compiles one statement and binds params in order. The caller owns the result and has to finalize
// it; an open statement would also keep sqlite3_close() from closing the connection.
sqlite3_stmt *prepared(sqlite3 *db, const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // SQLite numbers its parameters from 1 and the list starts at 0, hence the i + 1 in the bind
    // calls.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        // Only int and long long are bound as integers. Other values, doubles included, go in as
        // text, so column affinity or a cast in the SQL decides how they compare and add up.
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else {
            const QByteArray b = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy. The byte array dies at the end of
            // this branch, long before the statement is stepped.
            sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    return st;
}

} // namespace

// Steps one statement for at most maxRows rows and returns the first column of the first row as
// text. The result is a null QVariant when no row came back, which is what the insert-if-missing
// checks test with isNull(); a row whose first cell is NULL still yields a variant holding a
// string.
QVariant SqliteLimit::run(const QString &sql, const QVariantList &params, int maxRows)
{
    sqlite3_stmt *st = prepared(m_db, sql, params);
    QVariant first;
    int rows = 0;
    int rc = SQLITE_DONE;
    // The cap is tested before the step, so nothing is fetched beyond it. With a cap of 256 and
    // 300 matches the loop ends after row 256 with rc still SQLITE_ROW; with 10 matches it ends on
    // SQLITE_DONE.
    while (rows < maxRows && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (rows++ == 0)
            first = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        // Read every column, as a record set does.
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
    }
    // Stopping at the cap leaves rc at SQLITE_ROW, which is no error. Only a loop that ended below
    // the cap with something other than SQLITE_DONE has failed.
    const bool failed = rows < maxRows && rc != SQLITE_DONE;
    m_work.rows += rows;
    if (!sqlite3_stmt_readonly(st))
        m_work.changes += sqlite3_changes(m_db);
    // Finalizing comes before the throw so that the statement is released on both paths. It
    // reports the failed step's error again, so sqlite3_errmsg() still describes it afterwards.
    sqlite3_finalize(st);
    if (failed)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    return first;
}

// For checks that should not show up in the measured work: run() adds to m_work, and the saved
// copy is put back afterwards. No row, or a cell that is not a number, gives 0.
qint64 SqliteLimit::count(const QString &sql, const QVariantList &params)
{
    const Work before = m_work;
    const qint64 n = run(sql, params).toLongLong();
    m_work = before;
    return n;
}

// Returns the complete result as text, with no row cap and without touching m_work. A NULL cell
// becomes an empty string, so callers cannot tell the two apart.
QList<QStringList> SqliteLimit::rowsOf(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *st = prepared(m_db, sql, params);
    QList<QStringList> rows;
    int rc = SQLITE_DONE;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList cells;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
        rows << cells;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    return rows;
}

// As the system's Transaction: the write lock at once.
void SqliteLimit::begin()
{
    // Taking the write lock here puts the wait for other writers at the start, where the busy
    // timeout applies. A transaction that starts as a reader and turns writer later can be refused
    // without a wait.
    run(QStringLiteral("begin immediate"));
}
void SqliteLimit::commit()
{
    run(QStringLiteral("commit"));
}

// The first statement's answer is dropped; it is run only for the work it causes. The number
// returned is the kept shu value, or 0 when the row with id 1 does not exist.
qint64 SqliteLimit::countUsedNumbers()
{
    // The statements of the system's countUsedNumbers on a database with the kept count.
    run(QStringLiteral(
        "select count(*) as n from sqlite_master where (type = 'table' and name = 'bianhaoshu') or "
        "(type = 'trigger' and name in ('bianhao_count_insert', 'bianhao_count_delete', "
        "'bianhao_count_update'))"));
    return run(QStringLiteral("select shu from bianhaoshu where id = 1")).toLongLong();
}

// Looks up the product code by trimmed name, stages the line and returns its id, in one
// transaction. When several products share the name, the one with the lowest id supplies the code;
// when none does, the code is stored as empty text.
qint64 SqliteLimit::stageLine(const DocumentLine &line)
{
    begin();
    const QString code =
        run(QStringLiteral("select bianma from pinming where pinming = ? order by id limit 1"),
            {line.name.trimmed()})
            .toString();
    run(QStringLiteral(
            "insert into songhuodantmp (kehu, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, "
            "bianhao, shijian, fahuoren, beiyong1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {line.customer, code, line.name.trimmed(), line.unit, line.quantity, line.price, line.amount,
         line.remark, line.number, line.date, line.shipper, lineProfit(line)});
    // Has to follow the insert before this connection inserts another row, because
    // last_insert_rowid() knows only the latest one. The two lookups below are plain reads whose
    // results are dropped.
    const qint64 id = run(QStringLiteral("select last_insert_rowid() as id")).toLongLong();
    run(QStringLiteral("select id from danwei where danwei = ? limit 1"), {line.unit});
    run(QStringLiteral("select id from fahuoren where fahuoren = ? limit 1"), {line.shipper});
    commit();
    return id;
}

// Turns staged lines into a sale within one transaction: read them, copy them to songhuodan, write
// the ledger row, register the number, lower the stock, then delete the staged lines. The lines
// are read into memory first, since the stock updates need their fields one by one.
void SqliteLimit::commitSale(const SaleLedgerRow &sale, const QList<qint64> &ids)
{
    QVariantList idParams;
    for (qint64 id : ids)
        idParams << id;
    // The same list serves the read, the copy and the delete, each of which binds ids in the order
    // of the list.
    const QString idList = marks(ids.size());
    begin();
    // The staged lines as commitSale reads them.
    QList<QStringList> lines;
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql =
            (QStringLiteral("select pinming, shuliang, bianma, danwei from songhuodantmp where id in ") +
             idList + QStringLiteral(" order by id"))
                .toUtf8();
        sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr);
        for (int i = 0; i < ids.size(); ++i)
            sqlite3_bind_int64(st, i + 1, ids.at(i));
        // The increment sits behind &&, so it counts only a step that produced a row. Its value is
        // at least 1 by then and never ends the loop itself.
        while (sqlite3_step(st) == SQLITE_ROW && ++m_work.rows) {
            QStringList l;
            for (int c = 0; c < 4; ++c)
                l << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            lines << l;
        }
        sqlite3_finalize(st);
    }
    // Copying in id order keeps the lines in the order in which they were staged.
    run(QStringLiteral("insert into songhuodan (") + kLineColumns + QStringLiteral(") select ") +
            kLineColumns + QStringLiteral(" from songhuodantmp where id in ") + idList +
            QStringLiteral(" order by id"),
        idParams);
    run(QStringLiteral(
            "insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, "
            "shijian, yuangong, y1, y2) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {sale.number, sale.customer, QStringLiteral("发货"), sale.total, sale.received, sale.owed, sale.payee,
         sale.date, sale.staff, sale.discount, sale.profit});
    run(QStringLiteral("select id from kehu where kehu = ? limit 1"), {sale.customer});
    // A null result means that no row has this number yet, so the number is registered once even
    // if it is already there.
    if (run(QStringLiteral("select id from bianhao where bianhao = ? limit 1"), {sale.number}).isNull())
        run(QStringLiteral("insert into bianhao (bianhao) values (?)"), {sale.number});
    // The indexes follow the select above: 0 pinming, 1 shuliang, 2 bianma, 3 danwei.
    for (const QStringList &l : std::as_const(lines)) {
        run(QStringLiteral("select shuliang, jinhuojia from pinming where pinming = ? order by id limit 1"),
            {l.at(0)});
        // Works on the stored value, so two lines of one product add up: stock 10 with lines of 2
        // and 3 goes to 8 and then to 5. The quantity is bound as text and the subtraction makes
        // it a number. The update reaches every row with that name, while the select before it
        // reads only the one with the lowest id.
        run(QStringLiteral("update pinming set shuliang = shuliang - ?, jine = ?, bianma = ?, danwei = ? "
                           "where pinming = ?"),
            {l.at(1), QStringLiteral("0"), l.at(2), l.at(3), l.at(0)});
    }
    // Must stay behind the copy into songhuodan, which reads these same rows.
    run(QStringLiteral("delete from songhuodantmp where id in ") + idList, idParams);
    countUsedNumbers();
    commit();
}

// Loads what the main window shows, inside one write transaction because it also empties both
// staging tables.
void SqliteLimit::mainWindowLoad()
{
    // A list is stepped for 256 rows at most. Where "distinct" or "order by" needs a sort, SQLite
    // may still have to go through the whole table before it delivers the first row.
    constexpr int Chunk = 256;
    begin();
    run(QStringLiteral("select * from songhuodantmp order by id limit 1"));
    run(QStringLiteral("select * from geshi order by id limit 1"));
    run(QStringLiteral("delete from songhuodantmp1"));
    run(QStringLiteral("delete from songhuodantmp"));
    for (const char *sql :
         {"select * from songhuodantmp ", "select distinct kehu from kehu order by  kehu",
          "select distinct * from pinming order by  pinming",
          "select distinct danwei from pinming order by danwei",
          "select distinct fahuoren from fahuoren order by  fahuoren",
          "select distinct beizhu from songhuodan order by  beizhu", "select yuangong1 from yuangong",
          "select * from spfl", "select distinct guanjian from guanjian order by  guanjian",
          "select * from spfl2", "select distinct bianhao from bianhao order by  bianhao"})
        run(QString::fromLatin1(sql), {}, Chunk);
    run(QStringLiteral("select shu from bianhaoshu where id = 1"));
    run(QStringLiteral("select * from A order by id limit 1"));
    run(QStringLiteral("select name, mima, yuangong from yonghu where name = ? order by id"),
        {QStringLiteral("店员1")});
    commit();
}

void SqliteLimit::purchasingWindowLoad()
{
    constexpr int Chunk = 256;
    begin();
    run(QStringLiteral("delete from songhuodantmp"));
    // One of these statements contains Chinese text, so the conversion below is fromUtf8(). Read
    // as Latin-1, its three characters would become nine and the comparison with substr(beizhu, 1,
    // 3) could not match. Rows whose beizhu is NULL drop out of that list as well, since NULL <>
    // text is not true.
    for (const char *sql : {"select distinct pinming from pinming order by pinming", "select * from spfl",
                            "select distinct danwei from pinming order by danwei",
                            "select distinct guanjian from guanjian order by guanjian",
                            "select distinct shijian from jinhuo order by shijian desc",
                            "select * from spfl2", "select * from songhuodantmp where 0 order by id",
                            "select distinct beizhu from jinhuo where substr(beizhu, 1, 3) <> '退货给' "
                            "order by beizhu"})
        run(QString::fromUtf8(sql), {}, Chunk);
    purchaseSlipNumber();
    commit();
}

void SqliteLimit::purchaseSlipNumber()
{
    // The cast compares the values as numbers: 10 is above 9, whereas as text '9' would sort after
    // '10'. Without purchases, max() still returns one row, holding NULL.
    run(QStringLiteral("select max(CAST(b AS REAL)) as b_max from jinhuo"));
}

// Books staged lines as purchases under one slip number: per line, one row in jinhuo, the stock
// raised, and the supplier added if missing. The staged lines themselves stay in songhuodantmp,
// unlike in commitSale().
void SqliteLimit::commitPurchaseSlip(const QList<qint64> &ids, const QString &number,
                                     const QString &operatorName)
{
    QVariantList idParams;
    for (qint64 id : ids)
        idParams << id;
    begin();
    QList<QStringList> lines;
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql =
            (QStringLiteral("select bianma, pinming, danwei, shuliang, danjia, beizhu, shijian "
                            "from songhuodantmp where id in ") +
             marks(ids.size()) + QStringLiteral(" order by id"))
                .toUtf8();
        sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr);
        for (int i = 0; i < ids.size(); ++i)
            sqlite3_bind_int64(st, i + 1, ids.at(i));
        while (sqlite3_step(st) == SQLITE_ROW && ++m_work.rows) {
            QStringList l;
            for (int c = 0; c < 7; ++c)
                l << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            lines << l;
        }
        sqlite3_finalize(st);
    }
    run(QStringLiteral("select id from jinhuo where b = ? limit 1"), {number});
    for (const QStringList &l : std::as_const(lines)) {
        // The arguments follow the column order of the select above, so a change there has to be
        // made here too. From this point on only the fields of the booked line are written, not
        // the raw staged text.
        const BookedLine line =
            bookedLine(SlipKind::Purchase, l.at(0), l.at(1), l.at(2), l.at(3), l.at(4), l.at(5), l.at(6));
        run(QStringLiteral("insert into jinhuo (b, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, "
                           "shijian, jingshouren) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {number, line.code, line.name, line.unit, line.quantity, line.price, line.amount, line.supplier,
             line.date, operatorName});
        run(QStringLiteral("select shuliang, jinhuojia from pinming where pinming = ? order by id limit 1"),
            {line.name});
        // Quantities add up over several lines of one product, but price, amount and code are
        // overwritten, so the last line wins. Lines of 2 at 5 and 3 at 6 raise a stock of 10 to 15
        // and leave jinhuojia at 6.
        run(QStringLiteral("update pinming set shuliang = shuliang + ?, jinhuojia = ?, jine = ?, bianma = ? "
                           "where pinming = ?"),
            {line.quantity, line.price, line.amount, line.code, line.name});
        // Two lines from one new supplier add it once: the second lookup already sees the row
        // inserted for the first, as both run in the same transaction.
        if (run(QStringLiteral("select id from gonghuodanwei where jianming = ? limit 1"), {line.supplier})
                .isNull())
            run(QStringLiteral("insert into gonghuodanwei (jianming) values (?)"), {line.supplier});
    }
    commit();
    // Runs after the commit, so the highest number it reads already takes the new slip into
    // account.
    purchaseSlipNumber();
}

// Reads the first chunk of matching names. The caller says in listed how many names it shows; with
// exactly one, the full product row is fetched by the first name found.
void SqliteLimit::nameSearch(const QString &part, int listed)
{
    // A plain "begin" takes no write lock. It is enough here because the statements up to the
    // commit only read.
    run(QStringLiteral("begin"));
    const RecordSource names = productNamesContaining(part);
    const QVariant first = run(names.sql, names.params, 256);
    if (listed == 1)
        run(QStringLiteral("select * from pinming where pinming = ? order by id limit 2"), {first});
    commit();
}

// The name search of nameSearch() with two additions: a code prefix lookup when several is set,
// and the suppliers of name. That last lookup depends on name alone, not on part or on what was
// found.
void SqliteLimit::purchaseNameSearch(const QString &part, int listed, bool several, const QString &name)
{
    run(QStringLiteral("begin"));
    const RecordSource names = productNamesContaining(part);
    const QVariant first = run(names.sql, names.params, 256);
    if (listed == 1)
        run(QStringLiteral("select * from pinming where pinming = ? order by id limit 2"), {first});
    // In the SQL the escape character is a single backslash; the doubled one is C++ spelling. The
    // descending order with limit 1 picks the last matching name that has a code, and of equal
    // names the one with the highest id.
    if (several)
        run(QStringLiteral(
                "select substr(bianma, 1, 4) as prefix from pinming where pinming like '%' || ? || '%' "
                "escape '\\' and bianma is not null order by pinming desc, id desc limit 1"),
            {likeEscaped(part)});
    const RecordSource suppliers = suppliersOfProduct(name);
    run(suppliers.sql, suppliers.params, 256);
    commit();
}

// Sum and rows are read in one transaction, so both see the same state of the database even if
// another connection commits in between.
void SqliteLimit::purchaseQuery(const RecordSource &sum, const RecordSource &rows)
{
    run(QStringLiteral("begin"));
    run(sum.sql, sum.params);
    run(rows.sql, rows.params, 256);
    commit();
}

void SqliteLimit::nameList(const QString &part)
{
    const RecordSource names = productNamesContaining(part);
    run(names.sql, names.params, 256);
}

void SqliteLimit::stockWindowLoad()
{
    run(QStringLiteral("begin"));
    for (const char *sql :
         {"select distinct pinming from pinming order by  pinming",
          "select distinct guanjian from guanjian order by  guanjian", "select shangpinfenlei from spfl ",
          "select  distinct erjifenlei from spfl2 ", "select distinct beizhu from jinhuo order by  beizhu"})
        run(QString::fromUtf8(sql), {}, 256);
    commit();
}

// Modes 3, 5 and 8 read a count and total before the rows; modes 4 and 6 read a single jine first.
// Another mode runs nothing but the begin and the commit.
void SqliteLimit::stockQuery(int mode, const QString &criterion)
{
    const QString columns =
        QStringLiteral("select bianma, pinming, shuliang, danwei, jinhuojia, jine from pinming");
    // The cast adds jine up as numbers, and coalesce lets a NULL count as 0. The row still counts
    // in n.
    const QString sum =
        QStringLiteral("select count(*) as n, sum(coalesce(CAST(jine AS REAL), 0)) as s from pinming");
    run(QStringLiteral("begin"));
    switch (mode) {
    case 3:
        run(sum);
        run(columns + QStringLiteral(" order by bianma"), {}, 256);
        break;
    case 4:
    // Both modes look for an exact match and differ only in the column: the name for 4, the code
    // for 6.
    case 6: {
        const QString condition =
            mode == 4 ? QStringLiteral(" where pinming = ?") : QStringLiteral(" where bianma = ?");
        run(QStringLiteral("select jine from pinming") + condition + QStringLiteral(" order by id limit 1"),
            {criterion});
        run(columns + condition, {criterion}, 256);
        break;
    }
    case 5: {
        // Selects by the first two characters of the code: criterion "10" finds "1001" and "1075"
        // but not "1101". The criterion is bound twice, once for each question mark.
        const QString condition = QStringLiteral(" where ? <> '' and substr(bianma, 1, 2) = ?");
        run(sum + condition, {criterion, criterion});
        run(columns + condition + QStringLiteral(" order by bianma"), {criterion, criterion}, 256);
        break;
    }
    case 8: {
        // As in mode 5 but with four characters: criterion "1001" finds "100123".
        const QString condition = QStringLiteral(" where substr(bianma, 1, 4) = ?");
        run(sum + condition, {criterion});
        run(columns + condition + QStringLiteral(" order by bianma"), {criterion}, 256);
        break;
    }
    default:
        break;
    }
    commit();
}

// Stages one line for each product bought from the supplier, valued at stock times newest price,
// then reads the first chunk of the list. The table is emptied in a transaction of its own, and
// the list is read only after the staged lines are committed.
void SqliteLimit::supplierValuation(const QString &supplier)
{
    begin();
    run(QStringLiteral("delete from songhuodantmp"));
    commit();
    begin();
    // The products with their newest purchase price in one read, and one prepared insert, as the
    // system values them.
    QList<QStringList> products;
    {
        sqlite3_stmt *st = nullptr;
        // The supplier decides only which products appear. The price is the newest purchase of
        // that product name from whichever supplier, with the higher id deciding between equal
        // dates. Grouping merges products equal in code, name, unit and stock, and min(id) keeps
        // them in their original order.
        const QByteArray sql = QByteArrayLiteral(
            "select p.bianma, p.pinming, p.danwei, p.shuliang, (select j.danjia from jinhuo j "
            "where j.pinming = p.pinming order by j.shijian desc, j.id desc limit 1) "
            "from (select bianma, pinming, danwei, shuliang, min(id) as first from pinming "
            "where pinming in (select pinming from jinhuo where beizhu = ?) "
            "group by bianma, pinming, danwei, shuliang) p order by p.first");
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        const QByteArray s = supplier.toUtf8();
        sqlite3_bind_text(st, 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW && ++m_work.rows) {
            QStringList p;
            for (int c = 0; c < 5; ++c)
                p << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            products << p;
        }
        sqlite3_finalize(st);
    }
    QList<qint64> ids;
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArrayLiteral("insert into songhuodantmp (bianma, pinming, danwei, "
                                                 "shuliang, danjia, jine) values (?, ?, ?, ?, ?, ?)");
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        for (const QStringList &p : std::as_const(products)) {
            // Each row's fields as the window stages them.
            const double stock = Val(p.at(3));
            const double price = Val(p.at(4));
            // Rounds to two decimals by way of text: stock 3 at 1.333 is 3.999, which is formatted
            // as 4.00 and read back as 4.
            const double value = Val(Format(stock * price, u"###0.00"));
            const QList<QByteArray> values = {printedProductCode(p.at(0)).toUtf8(),
                                              p.at(1).toUtf8(),
                                              p.at(2).toUtf8(),
                                              plainNumber(stock).toUtf8(),
                                              plainNumber(price).toUtf8(),
                                              plainNumber(value).toUtf8()};
            for (int i = 0; i < values.size(); ++i)
                sqlite3_bind_text(st, i + 1, values.at(i).constData(), int(values.at(i).size()),
                                  SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            // A stepped statement refuses new bindings until it is reset, so this has to happen
            // before the next product. The step's result is kept in rc because the reset comes
            // before the check.
            sqlite3_reset(st);
            if (rc != SQLITE_DONE) {
                // The exception leaves the method at once, so the statement has to be released
                // here.
                sqlite3_finalize(st);
                throw std::runtime_error(sqlite3_errmsg(m_db));
            }
            // Collected right after each insert, so ids has the order of products; the list
            // statement below is built from it.
            ids << sqlite3_last_insert_rowid(m_db);
        }
        sqlite3_finalize(st);
    }
    commit();
    // The list's first chunk through the window's own statement of its staged rows (one range of
    // ids where they follow each other).
    const RecordSource list = valuationRows(StagedLines(ids));
    // Keeps the text of the list statement beyond this call; the next valuation replaces it.
    m_lastValuationList = list.sql;
    run(list.sql, list.params, 256);
}

// Reads the category and name lists, then refills songhuodantmp1 with the sales from since
// onwards, keeping their id order.
void SqliteLimit::analysisWindowLoad(const QString &since)
{
    begin();
    // 1 << 30 is 1073741824 rows, in practice no cap: this list and the next are read to the end,
    // unlike those stopped at 256.
    run(QStringLiteral("select shangpinfenlei from spfl "), {}, 1 << 30);
    run(QStringLiteral("select pinming from pinming "), {}, 1 << 30);
    for (int i = 0; i < 3; ++i)
        run(QStringLiteral("select bianma as 商品编号, pinming as  商品名称 from pinming"), {}, 256);
    run(QStringLiteral("delete from songhuodantmp1"));
    const QString columns = QStringLiteral("bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
                                           "beizhu, shijian, fahuoren, beiyong1, dingdan, beiyong4");
    run(QStringLiteral("insert into songhuodantmp1 (") + columns + QStringLiteral(") select ") + columns +
            QStringLiteral(
                " from songhuodan where id in (select id from songhuodan where shijian >= ?) order by id"),
        {since});
    commit();
}

void SqliteLimit::firstChunk(const RecordSource &source)
{
    run(source.sql, source.params, 256);
}

// Recomputes jine as purchase price times stock and writes only the rows whose text changes. For
// price 2.5 and stock 4 the product is 10. The changes are collected first and written after the
// select is finalized, so the scan does not run over rows that are being altered under it.
void SqliteLimit::recomputeStockValues()
{
    begin();
    QList<QPair<qint64, QString>> changes;
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArrayLiteral("select id, jinhuojia, shuliang, jine from pinming");
        sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr);
        // Copies the pointer st as it is now, so it has to stay below the prepare call that sets
        // it.
        const auto text = [st](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
        };
        while (sqlite3_step(st) == SQLITE_ROW && ++m_work.rows) {
            bool ok = false;
            const double stock = text(2).trimmed().toDouble(&ok);
            // A stock that is not a number, empty text included, or is below zero leaves the row's
            // old jine as it is.
            if (!ok || stock < 0)
                continue;
            const QString value = Str(Val(Format(Val(text(1)) * stock, u"0.00")));
            // The type is asked before text(3) reads the column, because sqlite3_column_type() is
            // no longer reliable once a value has been converted. The comparison is on text, so an
            // equal amount in another spelling is rewritten too.
            if (sqlite3_column_type(st, 3) == SQLITE_NULL || value != text(3))
                changes.append({sqlite3_column_int64(st, 0), value});
        }
        sqlite3_finalize(st);
    }
    // One prepared update serves the whole list; the reset at the end of each pass makes it ready
    // for the next bindings.
    sqlite3_stmt *up = nullptr;
    const QByteArray sql = QByteArrayLiteral("update pinming set jine = ? where id = ?");
    sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &up, nullptr);
    for (const auto &c : std::as_const(changes)) {
        const QByteArray v = c.second.toUtf8();
        sqlite3_bind_text(up, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(up, 2, c.first);
        if (sqlite3_step(up) == SQLITE_DONE)
            m_work.changes += sqlite3_changes(m_db);
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    commit();
}

void SqliteLimit::documentRows(const QString &number)
{
    run(QStringLiteral("begin"));
    run(QStringLiteral("select * from songhuodan where bianhao = ? order by id"), {number});
    run(QStringLiteral("select * from geshi order by id limit 1"));
    commit();
}

// Runs the statements in the order given, each on its own and without a common transaction.
void SqliteLimit::firstChunks(const QList<QPair<QString, QVariantList>> &statements)
{
    for (const auto &[sql, params] : statements)
        run(sql, params, 256);
}

// Fills songhuodantmp with the sales that the grid's statement selects, then runs that statement
// itself twice, the second time only for its first 256 rows.
void SqliteLimit::salesQuery(const QString &gridSql, const QVariantList &params)
{
    // Reuses the tail of the grid's statement: "select kehu from songhuodan where kehu = ? order
    // by id" leaves " from songhuodan where kehu = ? order by id". The text must occur in gridSql,
    // and its question marks must stand behind that point, because both statements bind the same
    // params.
    const QString where = gridSql.mid(gridSql.indexOf(QStringLiteral(" from songhuodan")));
    begin();
    run(QStringLiteral("delete from songhuodantmp"));
    commit();
    begin();
    run(QStringLiteral("insert into songhuodantmp (") + kLineColumns + QStringLiteral(") select ") +
            kLineColumns + where,
        params);
    run(QStringLiteral("select id from songhuodantmp order by id"));
    commit();
    run(gridSql, params);
    run(gridSql, params, 256);
}

// The copying half of salesQuery() alone, without reading back the ids or running the grid's
// statement.
void SqliteLimit::salesQueryCopy(const QString &gridSql, const QVariantList &params)
{
    const QString where = gridSql.mid(gridSql.indexOf(QStringLiteral(" from songhuodan")));
    begin();
    run(QStringLiteral("delete from songhuodantmp"));
    commit();
    begin();
    run(QStringLiteral("insert into songhuodantmp (") + kLineColumns + QStringLiteral(") select ") +
            kLineColumns + where,
        params);
    commit();
}

void SqliteLimit::receiptsQuery(const QString &sql, const QVariantList &params)
{
    run(sql, params);
    run(sql, params, 256);
}

// Rebuilds the debt table from the totals per customer and reads the first chunk of listSql after
// the commit. With yingshou 100, yingshoubu 20.5, yishou 50 and yishoubu NULL, the row gets
// 120.50, 50.00 and a debt of 70.50.
void SqliteLimit::debtRebuild(const QString &listSql)
{
    begin();
    run(QStringLiteral("delete from qiankuan"));
    // From the ledger's kept totals, as the system rebuilds it.
    run(QStringLiteral(
        "insert into qiankuan (\"客户\", \"应收款\", \"已收款\", \"欠款\") "
        "select kehu, printf('%.2f', yingshou + coalesce(yingshoubu, 0.0)), "
        "printf('%.2f', yishou + coalesce(yishoubu, 0.0)), "
        "printf('%.2f', (yingshou + coalesce(yingshoubu, 0.0)) - (yishou + coalesce(yishoubu, 0.0))) "
        "from kehuheji order by kehu"));
    commit();
    run(listSql, {}, 256);
}

// Empties the data tables in one transaction, so other connections see either the full database or
// the cleared one with its triggers back in place.
void SqliteLimit::clearDatabase()
{
    begin();
    for (const char *table :
         {"bianhao", "chaxun", "danwei", "fahuoren", "gonghuodanwei", "guanjian", "guanjian2", "jinhuo",
          "kehu", "pinming", "qiankuan", "shouhuoren", "songhuodan", "songhuodantmp", "songhuodantmp1"})
        run(QStringLiteral("delete from ") + QString::fromLatin1(table));
    // Keeps only the rows whose number is '10'. The null test is needed because NULL <> '10' is
    // not true, and such rows would otherwise stay.
    run(QStringLiteral("delete from spfl where shouhao is null or shouhao <> '10'"));
    run(QStringLiteral("delete from spfl2 where yijihao is null or yijihao <> '10'"));
    // The ledger with its totals, the triggers that keep them set aside meanwhile, as the system does.
    QList<QByteArray> triggers;
    {
        sqlite3_stmt *st = nullptr;
        // The triggers' own SQL has to be saved before they are dropped, since sqlite_master
        // forgets it with them.
        if (sqlite3_prepare_v2(
                m_db,
                "select sql from sqlite_master where type = 'trigger' and tbl_name = 'xianjin' "
                "and name in ('xianjin_totals_insert', 'xianjin_totals_delete', "
                "'xianjin_debt_update', 'xianjin_profit_update')",
                -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // The text is copied into the list at once, as SQLite's pointer is valid only until the
        // next step.
        while (sqlite3_step(st) == SQLITE_ROW && ++m_work.rows)
            triggers << reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    // With these triggers gone, deleting from xianjin does not run them for each row. "if exists"
    // lets a database without one of them pass.
    for (const char *trigger :
         {"xianjin_totals_insert", "xianjin_totals_delete", "xianjin_debt_update", "xianjin_profit_update"})
        run(QStringLiteral("drop trigger if exists ") + QString::fromLatin1(trigger));
    for (const char *table : {"kehuheji", "yuangongheji", "xianjin", "yuangong", "B", "C", "D", "E"})
        run(QStringLiteral("delete from ") + QString::fromLatin1(table));
    // Recreates just the triggers found above, and only after the deletes, so they do not fire for
    // them.
    for (const QByteArray &trigger : std::as_const(triggers))
        run(QString::fromUtf8(trigger));
    commit();
}

// Runs three sums for a return: quantity sold to the customer, quantity already staged, and the
// balance of the ledger. A sum over no rows is NULL, which coalesce turns into 0.
void SqliteLimit::returnLineTest(const QString &code, const QString &customer, const QString &name,
                                 const QList<qint64> &staged)
{
    // Code, customer and name come first and the ids after them, matching the order of the
    // question marks in the second statement. With nothing staged its list is empty and the sum is
    // 0.
    QVariantList params{code, customer, name};
    for (qint64 id : staged)
        params << id;
    run(QStringLiteral("select coalesce(sum(cast(shuliang as real)), 0) from songhuodan "
                       "where bianma = ? and kehu = ? and pinming = ?"),
        {code, customer, name});
    run(QStringLiteral("select coalesce(sum(cast(shuliang as real)), 0) from songhuodantmp "
                       "where bianma = ? and kehu = ? and pinming = ? and id in ") +
            marks(staged.size()),
        params);
    run(QStringLiteral("select count(*), coalesce(sum(cast(yingshou as real)), 0) - "
                       "coalesce(sum(cast(yishou as real)), 0) from xianjin where kehu = ?"),
        {customer});
}

// Books staged lines as a return in one transaction, much like commitSale(), but the staged lines
// are kept and the ledger row has fixed amounts.
void SqliteLimit::commitReturn(const QString &number, const QString &customer, const QList<qint64> &ids)
{
    QVariantList idParams;
    for (qint64 id : ids)
        idParams << id;
    const QString idList = marks(ids.size());
    begin();
    QList<QStringList> lines;
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql =
            (QStringLiteral("select pinming, shuliang, bianma from songhuodantmp where id in ") + idList +
             QStringLiteral(" order by id"))
                .toUtf8();
        sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr);
        for (int i = 0; i < ids.size(); ++i)
            sqlite3_bind_int64(st, i + 1, ids.at(i));
        while (sqlite3_step(st) == SQLITE_ROW && ++m_work.rows) {
            QStringList l;
            for (int c = 0; c < 3; ++c)
                l << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            lines << l;
        }
        sqlite3_finalize(st);
    }
    run(QStringLiteral("select id from bianhao where bianhao = ? limit 1"), {number});
    // Must come before the copy: songhuodan takes bianhao from the staged rows, so the return's
    // number has to be on them by then.
    run(QStringLiteral("update songhuodantmp set bianhao = ? where id in ") + idList,
        QVariantList{number} + idParams);
    run(QStringLiteral("insert into songhuodan (") + kLineColumns + QStringLiteral(") select ") +
            kLineColumns + QStringLiteral(" from songhuodantmp where id in ") + idList +
            QStringLiteral(" order by id"),
        idParams);
    // The balance fits the other two amounts: -50 due less 0 paid is -50.
    run(QStringLiteral(
            "insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, "
            "shijian, yuangong) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, customer, QStringLiteral("退货"), QStringLiteral("-50"), QStringLiteral("0"),
         QStringLiteral("-50"), QStringLiteral("admin"), bench::benchCommitDate(), QString()});
    run(QStringLiteral("insert into bianhao (bianhao) values (?)"), {number});
    for (const QStringList &l : std::as_const(lines)) {
        run(QStringLiteral("select shuliang, jinhuojia from pinming where pinming = ? order by id limit 1"),
            {l.at(0)});
        // Subtracts just as a sale does, so the sign of the staged quantity decides the direction:
        // a line of -2 takes a stock of 10 to 12.
        run(QStringLiteral("update pinming set shuliang = shuliang - ?, jine = ? where pinming = ?"),
            {l.at(1), QStringLiteral("0"), l.at(0)});
    }
    commit();
}

} // namespace jxc::bench
