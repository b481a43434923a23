#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

struct sqlite3;

namespace jxc {
struct RecordSource;
struct DocumentLine;
struct SaleLedgerRow;
} // namespace jxc

// The physical limit of each benchmarked operation: the statements the system runs for it,
// straight through the sqlite3 C API on the same database file, in one transaction.
namespace jxc::bench {

class SqliteLimit
{
public:
    explicit SqliteLimit(const QString &file);
    ~SqliteLimit();
    SqliteLimit(const SqliteLimit &) = delete;
    SqliteLimit &operator=(const SqliteLimit &) = delete;

    qint64 countUsedNumbers();
    /// Stages one line as stageLine does for a product in the catalogue; the staged id.
    qint64 stageLine(const DocumentLine &line);
    /// commitSale's statements for staged lines, then the count of the next number.
    void commitSale(const SaleLedgerRow &sale, const QList<qint64> &ids);
    /// The main window's reads: header row, print settings, the staging clear, the first chunk
    /// (256 rows) of each of its eleven data controls, the count of used numbers, the notice
    /// lines and the user's grant.
    void mainWindowLoad();
    /// The purchasing window's reads: the staging clear, the first chunk (256 rows) of each of its
    /// eight data controls and the next slip number.
    void purchasingWindowLoad();
    /// The next slip number's statement.
    void purchaseSlipNumber();
    /// commitPurchaseSlip's statements for staged purchase lines of catalogue products, then the
    /// next slip number.
    void commitPurchaseSlip(const QList<qint64> &ids, const QString &number, const QString &operatorName);
    /// A purchase query's two statements: its sum, and the first chunk (256 rows) of its list.
    void purchaseQuery(const RecordSource &sum, const RecordSource &rows);
    /// A keystroke's statements: the first chunk of the name list and, where it lists exactly
    /// one name (`listed`), two products of that name.
    void nameSearch(const QString &part, int listed);
    /// A keystroke in the purchasing window's name box: nameSearch's statements, the prefix of
    /// the last by name (only where two or more contain the part), and the first chunk of the
    /// supplier list of the name the box then holds.
    void purchaseNameSearch(const QString &part, int listed, bool several, const QString &name);
    /// The stock window's keystroke in its name box: the first chunk of the name list alone.
    void nameList(const QString &part);
    /// The stock window's reads at its load: the first chunk of each of its five lists.
    void stockWindowLoad();
    /// A stock query ("立即查询" of modes 3 to 6 and 8): the total's statement, then the first
    /// chunk of the list; the code start or name as its modes take it.
    void stockQuery(int mode, const QString &criterion);
    /// The supplier valuation: the staging clear, the supplier's products, each one's newest price
    /// and its staged row in one transaction, then the first chunk of the list.
    void supplierValuation(const QString &supplier);
    /// The statement the last supplierValuation read its list's first chunk with.
    const QString &lastValuationList() const { return m_lastValuationList; }
    /// The analysis window's load: its two lists read whole, the first chunk of its three grids,
    /// and the snapshot of the sales lines dated on or after a day, in one transaction.
    void analysisWindowLoad(const QString &since);
    /// One statement and the first chunk (256 rows) of what it reads.
    void firstChunk(const RecordSource &source);
    /// The stock values recomputed: every product's cost and stock read, the changed values
    /// written by id, in one transaction.
    void recomputeStockValues();
    /// The rows a sale print reads.
    void documentRows(const QString &number);
    /// A return line's two tests: what the customer holds of the product (committed and staged
    /// lines of this return), then his balance.
    void returnLineTest(const QString &code, const QString &customer, const QString &name,
                        const QList<qint64> &staged);
    /// commitReturn's statements for staged return lines under a free number.
    void commitReturn(const QString &number, const QString &customer, const QList<qint64> &ids);

    /// A window's opening: the first chunk (256 rows) of each of these statements.
    void firstChunks(const QList<QPair<QString, QVariantList>> &statements);
    /// The sales query whose grid reads `gridSql` ("select <fields> from songhuodan where …"): the
    /// staging table emptied, the matched lines copied into it and their ids read (one
    /// transaction), every matched line read, then the grid's first chunk.
    void salesQuery(const QString &gridSql, const QVariantList &params);
    /// The least a sales query can do: the staging table emptied and the matched lines copied
    /// into it, each in its transaction.
    void salesQueryCopy(const QString &gridSql, const QVariantList &params);

    /// A receipts query: every ledger row it matches read (the totals and the sheet), then the
    /// grid's first chunk of the same statement.
    void receiptsQuery(const QString &sql, const QVariantList &params);

    /// The debt summary rebuilt from the ledger (one transaction), then the first chunk of the
    /// debtors list `listSql`.
    void debtRebuild(const QString &listSql);

    /// clearDatabase's deletes, in its order.
    void clearDatabase();

    /// What the statements run since the last takeWork did: rows read, rows written.
    struct Work
    {
        qint64 rows = 0;
        qint64 changes = 0;
        Work &operator+=(const Work &w)
        {
            rows += w.rows;
            changes += w.changes;
            return *this;
        }
    };
    Work takeWork() { return std::exchange(m_work, {}); }
    /// Gives back work taken before, for the next takeWork to count.
    void addWork(const Work &w) { m_work += w; }

    /// The number a counting statement gives (its first column), apart from the work: what a
    /// row must reach, told by the file itself rather than by the system's code.
    qint64 count(const QString &sql, const QVariantList &params = {});
    /// Every row a statement gives, each column as text (Null as ""), apart from the work.
    QList<QStringList> rowsOf(const QString &sql, const QVariantList &params = {});

private:
    /// Runs one statement with text/integer parameters, reading at most maxRows rows;
    /// gives the first column of the first row.
    QVariant run(const QString &sql, const QVariantList &params = {}, int maxRows = 1 << 30);
    void begin();
    void commit();
    sqlite3 *m_db = nullptr;
    Work m_work;
    QString m_lastValuationList;
};

} // namespace jxc::bench
