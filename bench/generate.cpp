// Builds a busy shop's ten years in a program folder: jxc-bench-generate FOLDER [--scale S]
// (S = 1 is the full size, 0.01 a quick run); jxc-bench-generate --version prints the version
// of the shops it makes. The folder is laid out by the program's own code;
// the rows go in through the sqlite3 C API in bulk, with the indexes built once at the end, so
// the ten-times shop takes minutes rather than hours.
#include "app/programfolder.h"
#include "bench/benchdata.h"
#include "common/ledgertotals.h"
#include "common/schemaupgrade.h"
#include "platform/datasource.h"
#include "platform/settings.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

using namespace jxc;

namespace {

constexpr int BatchRows = 200000;

[[noreturn]] void fail(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
}

void exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, message ? message : "");
        std::exit(1);
    }
}

// Rows written through prepared statements in transactions of BatchRows each, so a full run
// neither holds one huge transaction nor pays a commit per row. A null QVariant binds Null.
class BatchWriter
{
public:
    explicit BatchWriter(sqlite3 *db) : m_db(db) {}
    ~BatchWriter()
    {
        finish();
        for (auto &[sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
    }
    void write(const QString &sql, const QVariantList &params)
    {
        if (!m_open) {
            exec(m_db, "begin");
            m_open = true;
        }
        sqlite3_stmt *&stmt = m_statements[sql];
        if (!stmt) {
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
                fail(m_db, "prepare");
        }
        for (int i = 0; i < params.size(); ++i) {
            if (params.at(i).isNull()) {
                sqlite3_bind_null(stmt, i + 1);
            } else {
                const QByteArray v = params.at(i).toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE)
            fail(m_db, "insert");
        sqlite3_reset(stmt);
        if (++m_rows % BatchRows == 0)
            finish();
    }
    void finish()
    {
        if (m_open) {
            exec(m_db, "commit");
            m_open = false;
        }
    }

private:
    sqlite3 *m_db;
    std::map<QString, sqlite3_stmt *> m_statements;
    bool m_open = false;
    qint64 m_rows = 0;
};

QString money(double v)
{
    return QString::number(v, 'f', 2);
}

void progress(const char *what, qint64 rows, const QElapsedTimer &t)
{
    std::printf("%-12s %9lld rows  %7.1f s\n", what, static_cast<long long>(rows), t.elapsed() / 1000.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    static const char *const Usage =
        "usage: jxc-bench-generate FOLDER [--scale S]   (makes a shop at scale S, 1 by default, in\n"
        "       FOLDER, which must hold no database; --scale 0.01 for a quick run)\n"
        "       jxc-bench-generate --version             (the version of the shops it makes)\n";
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args.at(1) == QStringLiteral("--version")) {
        std::printf("%d\n", bench::ShopVersion);
        return 0;
    }
    // Nothing is made before every argument is read: a misspelt option is no folder's name.
    QString folderArgument;
    double scale = 1.0;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (bench::asksForUsage(a))
            return bench::usage(Usage);
        if (a == u"--scale") {
            if (i + 1 == args.size())
                return bench::usage(Usage, QStringLiteral("--scale wants a value"));
            bool number = false;
            scale = args.at(++i).toDouble(&number);
            if (!number || !(scale > 0))
                return bench::usage(Usage,
                                    QStringLiteral("the scale must be a number above 0, not ") + args.at(i));
        } else if (a.startsWith(u'-')) {
            return bench::usage(Usage, QStringLiteral("unknown option ") + a);
        } else if (!folderArgument.isEmpty()) {
            return bench::usage(Usage, QStringLiteral("one FOLDER only, not also ") + a);
        } else {
            folderArgument = a;
        }
    }
    if (folderArgument.isEmpty())
        return bench::usage(Usage, QStringLiteral("no FOLDER given"));
    const QString folder = QDir(folderArgument).absolutePath();
    if (QFile::exists(QDir(folder).filePath(QStringLiteral("shd.mdb")))) {
        std::fprintf(stderr, "%s already holds a database; give an empty folder\n", qPrintable(folder));
        return 2;
    }
    QDir().mkpath(folder);
    const bench::Sizes sizes = bench::Sizes::scaled(scale);

    QString error;
    if (!bench::useFolder(folder, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    QElapsedTimer total;
    total.start();
    QRandomGenerator rng(20261215);
    sqlite3 *db = nullptr;
    const QByteArray file = QDir(folder).filePath(QStringLiteral("shd.mdb")).toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(db, "open");
    // A bench database is made once and thrown away on failure: no journal, no syncs, and the
    // delivered indexes dropped here and built again, whole, after the rows (but the used
    // numbers' own: the trigger that counts them looks each new number up in it).
    exec(db, "pragma journal_mode = off");
    exec(db, "pragma synchronous = off");
    exec(db, "pragma cache_size = -262144");
    QList<QByteArray> indexes;
    {
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(db,
                               "select name, sql from sqlite_master where type = 'index' and sql is not null "
                               "and tbl_name <> 'bianhao'",
                               -1, &q, nullptr) != SQLITE_OK)
            fail(db, "indexes");
        QList<QByteArray> names;
        while (sqlite3_step(q) == SQLITE_ROW) {
            names << reinterpret_cast<const char *>(sqlite3_column_text(q, 0));
            indexes << reinterpret_cast<const char *>(sqlite3_column_text(q, 1));
        }
        sqlite3_finalize(q);
        for (const QByteArray &name : names)
            exec(db, ("drop index \"" + name + "\"").constData());
    }
    // The ledger's totals are filled once at the end, as an upgrade fills them, rather than by
    // their triggers row by row.
    for (const QString &trigger : ledgerTotalsTriggers())
        exec(db, ("drop trigger " + trigger.toLatin1()).constData());
    auto out = std::make_unique<BatchWriter>(db);

    // Categories: the delivered entries give way to the shop's 20 x 10.
    exec(db, "delete from spfl");
    exec(db, "delete from spfl2");
    for (int l1 = 0; l1 < bench::LevelOneCount; ++l1) {
        const QString code = bench::levelOneCode(l1);
        out->write(QStringLiteral("insert into spfl (shouhao, shangpinfenlei) values (?, ?)"),
                   {code, code + QStringLiteral("、") + bench::levelOneName(l1)});
        for (int l2 = 0; l2 < bench::LevelTwoPerOne; ++l2)
            out->write(QStringLiteral("insert into spfl2 (yijihao, erjifenlei) values (?, ?)"),
                       {code, bench::levelTwoCode(l2) + QStringLiteral("、") + bench::levelOneName(l1) +
                                  QString::number(l2 + 1) + QStringLiteral("组")});
    }
    for (const QString &u : bench::units())
        out->write(QStringLiteral("insert into danwei (danwei) values (?)"), {u});
    for (int i = 0; i < 8; ++i) {
        out->write(QStringLiteral("insert into fahuoren (fahuoren) values (?)"), {bench::shipperName(i)});
        out->write(QStringLiteral("insert into yuangong (yuangong1) values (?)"), {bench::staffName(i)});
    }
    out->finish();
    progress("categories", bench::LevelOneCount * (1 + bench::LevelTwoPerOne), total);

    // Products: spread evenly over the 200 second-level categories.
    QList<double> cost(sizes.products);
    for (int p = 0; p < sizes.products; ++p) {
        cost[p] = 1.0 + rng.bounded(50000) / 100.0;
        const double price = cost[p] * 1.3;
        out->write(
            QStringLiteral("insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, "
                           "shuliang, jine, shangxian, xiaxian) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {bench::productCode(p, sizes.products), bench::productName(p),
             bench::units().at(p % bench::units().size()), money(cost[p]), money(price), money(price * 0.95),
             QString::number(bench::ProductStock), money(cost[p] * bench::ProductStock),
             QString::number(2 * bench::ProductStock), QStringLiteral("10")});
    }
    out->finish();
    progress("pinming", sizes.products, total);

    for (int c = 0; c < sizes.customers; ++c)
        out->write(QStringLiteral("insert into kehu (kehu, quanming, dianhua, dizhi) values (?, ?, ?, ?)"),
                   {bench::customerName(c), bench::customerName(c) + QStringLiteral("有限公司"),
                    QStringLiteral("0571-8%1").arg(c, 7, 10, QLatin1Char('0')),
                    QStringLiteral("杭州市文三路%1号").arg(c + 1)});
    out->finish();
    progress("kehu", sizes.customers, total);

    // Documents: numbers 000001.. in date order over ten years; lines shared out so that the
    // total is exactly sizes.lines (each sale and return has at least one). One number in 25 is
    // a repayment (no lines: its share goes to the next document) and one in 40 a return; four
    // payees take the money in turn.
    const QDate first = bench::historyFirstDay();
    qint64 linesWritten = 0;
    for (qint64 d = 0; d < sizes.documents; ++d) {
        const QString number = QStringLiteral("%1").arg(d + 1, 6, 10, QLatin1Char('0'));
        const QString date =
            first.addDays(int(d * 3650 / sizes.documents)).toString(QStringLiteral("yyyy-MM-dd"));
        const QString customer = bench::customerName(rng.bounded(sizes.customers));
        const QString shipper = bench::shipperName(rng.bounded(8));
        const QString payee = bench::staffName(int(d % 4));
        const bool repayment = d % 25 == 12 && d + 1 < sizes.documents;
        const bool giveBack = !repayment && d % 40 == 39;
        const qint64 due = repayment ? linesWritten : (d + 1) * sizes.lines / sizes.documents;
        double docTotal = 0, docProfit = 0;
        for (; linesWritten < due; ++linesWritten) {
            const int p = rng.bounded(sizes.products);
            const int qty = giveBack ? -1 - int(rng.bounded(3)) : 1 + int(rng.bounded(20));
            const double price = cost[p] * 1.3;
            docTotal += qty * price;
            docProfit += qty * (price - cost[p]);
            out->write(
                QStringLiteral(
                    "insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, "
                    "jine, beizhu, shijian, fahuoren, beiyong1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {number, customer, bench::productCode(p, sizes.products), bench::productName(p),
                 bench::units().at(p % bench::units().size()), QString::number(qty), money(price),
                 money(qty * price), QString(), date, shipper, money(qty * (price - cost[p]))});
        }
        if (d < sizes.ledgerRows) {
            const QString ledger = QStringLiteral(
                "insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou, qiankuan, shoukuanren, "
                "shijian, yuangong, y1, y2) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            if (repayment) {
                // As a repayment books it: no receivable, discount or profit; owed as "-" and the sum.
                const QString paid = money(50 + rng.bounded(2000));
                out->write(ledger,
                           {number, customer, QStringLiteral("客户还款"), QVariant(), paid,
                            QStringLiteral("-") + paid, payee, date, QVariant(), QVariant(), QVariant()});
            } else if (giveBack) {
                // As a return books it: the amount negative, half of them paid back in cash.
                const QString refund = d % 80 == 39 ? money(docTotal) : QStringLiteral("0");
                out->write(ledger, {number, customer, QStringLiteral("退货"), money(docTotal), refund,
                                    money(docTotal - refund.toDouble()), payee, date,
                                    bench::staffName(rng.bounded(8)), QVariant(), QVariant()});
            } else {
                const double received = (d % 7 == 0) ? docTotal / 2 : docTotal;
                out->write(ledger, {number, customer, QStringLiteral("发货"), money(docTotal),
                                    money(received), money(docTotal - received), payee, date,
                                    bench::staffName(rng.bounded(8)), QStringLiteral("0"), money(docProfit)});
            }
        }
        if (d < sizes.usedNumbers)
            out->write(QStringLiteral("insert into bianhao (bianhao) values (?)"), {number});
    }
    out->finish();
    progress("songhuodan", linesWritten, total);

    // One line in fifty goes back to its supplier.
    for (int j = 0; j < sizes.purchaseLines; ++j) {
        const int p = rng.bounded(sizes.products);
        const bool giveBack = j % 50 == 49;
        const int qty = giveBack ? -1 - int(rng.bounded(5)) : 10 + int(rng.bounded(200));
        out->write(
            QStringLiteral("insert into jinhuo (b, bianma, pinming, danwei, shuliang, danjia, jine, beizhu, "
                           "shijian, jingshouren) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("%1").arg(j / 10 + 1, 6, 10, QLatin1Char('0')),
             bench::productCode(p, sizes.products), bench::productName(p),
             bench::units().at(p % bench::units().size()), QString::number(qty),
             QString::number(cost[p], 'f', 3), money(qty * cost[p]),
             (giveBack ? QStringLiteral("退货给： ") : QString()) +
                 QStringLiteral("供货商%1").arg(j % 300 + 1),
             first.addDays(j * 3650 / sizes.purchaseLines).toString(QStringLiteral("yyyy-MM-dd")),
             bench::staffName(0)});
    }
    out->finish();
    progress("jinhuo", sizes.purchaseLines, total);

    out.reset();
    for (const QByteArray &index : indexes)
        exec(db, index.constData());
    progress("indexes", indexes.size(), total);
    exec(db, "analyze");
    exec(db, "pragma journal_mode = delete");
    if (sqlite3_close(db) != SQLITE_OK)
        fail(db, "close");
    if (const SchemaUpgrade upgrade = upgradeDatabaseFile(QString::fromUtf8(file)); !upgrade.ok()) {
        std::fprintf(stderr, "totals: %s\n", qPrintable(upgrade.error));
        return 1;
    }
    progress("totals", 0, total);
    if (!bench::markShop(folder, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    progress("done", 0, total);
    return 0;
}
