// The sales counter at a busy shop's size: jxc-bench FOLDER (a folder that jxc-bench-generate
// made). Each operation runs on the system's own code, repeated, and its median is set beside
// the same statements run straight through the sqlite3 C API in one transaction.
#include "app/addline.h"
#include "app/dayin1.h"
#include "app/payment.h"
#include "app/startcheck.h"
#include "app/sy.h"
#include "app/zhuce.h"
#include "bench/benchdata.h"
#include "bench/exportbench.h"
#include "bench/sqlitelimit.h"
#include "common/dateperiod.h"
#include "common/documentnumber.h"
#include "common/lineprice.h"
#include "common/module1.h"
#include "common/productlookup.h"
#include "common/schemaupgrade.h"
#include "common/stagedlines.h"
#include "inventory/fenxi.h"
#include "inventory/kucunguanli.h"
#include "inventory/priceedits.h"
#include "inventory/salesanalysis.h"
#include "maintenance/commission.h"
#include "maintenance/databaseclear.h"
#include "maintenance/staffrecords.h"
#include "maintenance/yejiguanli.h"
#include "maintenance/yejitongji.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datasource.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/printbackends.h"
#include "platform/printer.h"
#include "platform/spreadsheet.h"
#include "platform/widgetbeep.h"
#include "printkit/documentprint.h"
#include "purchasing/jinhuo.h"
#include "purchasing/purchasecommit.h"
#include "purchasing/purchaselookup.h"
#include "purchasing/purchasequeries.h"
#include "purchasing/purchaseslip.h"
#include "queries/chaxun2.h"
#include "queries/customeraccount.h"
#include "queries/kehuzhangdan.h"
#include "queries/qiankuan.h"
#include "queries/receiptsquery.h"
#include "queries/shoukuanchaxun.h"
#include "returns/salesreturn.h"
#include "returns/tuihuo.h"
#include "seeder/headerseeder.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace jxc;

namespace {

constexpr int Runs = 15;

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n == 0 ? 0 : (n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2);
}

// A slow operation stops at MinRuns once its runs have taken this long: the scale-2 shop's
// seconds-long rebuilds and clears would otherwise hold the whole run for many minutes.
constexpr int MinRuns = 5;
constexpr double BudgetMs = 10000;

/// How many times the last measure ran its operation.
int &lastRuns()
{
    static int runs = 0;
    return runs;
}

/// Runs `prepare` (untimed) then `op` (timed) Runs times, or MinRuns once BudgetMs of timed
/// runs are spent; the median in ms.
double measure(const std::function<void(int)> &op, const std::function<void(int)> &prepare = {})
{
    QList<double> ms;
    lastRuns() = 0;
    double spent = 0;
    for (int i = 0; i < Runs && (i < MinRuns || spent < BudgetMs); ++i) {
        if (prepare)
            prepare(i);
        QElapsedTimer t;
        t.start();
        op(i);
        ms << t.nsecsElapsed() / 1e6;
        spent += ms.last();
        ++lastRuns();
    }
    return median(ms);
}

/// How an operation's time may grow from one shop to one twice its size: one that reads a
/// bounded number of rows (a number, a product by code or name, a customer, a commit) by 1.3x
/// at most; one that reads a period or the whole catalogue, by 2.2x.
enum class Growth { Bounded, Whole };

struct Row
{
    QString operation;
    double ms = 0;
    double limit = 0; // 0: none
    QString target;
    bool met = true;
    Growth growth = Growth::Bounded;
    QString detail = {}; // what the shop's size changes: the rows found, the products
    QString unit = QStringLiteral("ms");
    QStringList undone = {}; // the work it was to time and did not: a figure of nothing
};

/// Every row that timed no work, with why: the run fails when there is one.
QStringList &undoneRows()
{
    static QStringList list;
    return list;
}

/// Holds a row to the work it times: when `done` is false the row misses whatever its figure.
void requireWork(Row &r, bool done, const QString &what)
{
    if (!done)
        r.undone << what;
}

/// Holds a row to the count of its work: what it did against what it must reach (a count of
/// nothing times nothing).
void requireCount(Row &r, qint64 done, qint64 due, const QString &what)
{
    requireWork(r, due > 0 && done == due, QStringLiteral("%1: %2 of %3").arg(what).arg(done).arg(due));
}

/// The rows a data control's whole statement gives, counted through the C API.
qint64 statementRows(bench::SqliteLimit &lite, const Adodc *control)
{
    return lite.count(QStringLiteral("select count(*) from (") + control->RecordSource() + u')',
                      control->RecordSourceParameters());
}

/// Holds a window's load to its data controls: each read the first rows of what its statement
/// gives, all of them or a first chunk with more to read, and together they found some.
void requireFirstChunks(Row &r, bench::SqliteLimit &lite, const QList<Adodc *> &controls)
{
    qint64 due = 0;
    QStringList unread;
    for (const Adodc *a : controls) {
        if (a->RecordSource().isEmpty())
            continue;
        const qint64 rows = statementRows(lite, a);
        const int read = a->model()->rowCount();
        due += rows;
        if (read != rows && !(read > 0 && read < rows && a->model()->canFetchMore({})))
            unread << QStringLiteral("%1 read %2 of %3").arg(a->objectName()).arg(read).arg(rows);
    }
    requireWork(r, due > 0 && unread.isEmpty(),
                QStringLiteral("its data controls did not read their rows (%1 due; %2)")
                    .arg(due)
                    .arg(unread.join(QStringLiteral(", "))));
}

void requireFirstChunks(Row &r, bench::SqliteLimit &lite, const QObject *window)
{
    requireFirstChunks(r, lite, window ? window->findChildren<Adodc *>() : QList<Adodc *>());
}

/// What the limit's statements did since the last call: a limit that read and wrote nothing
/// times nothing.
void requireLimitWork(Row &r, bench::SqliteLimit &lite)
{
    const bench::SqliteLimit::Work work = lite.takeWork();
    requireWork(r, work.rows > 0 || work.changes > 0, QStringLiteral("its limit read and wrote no rows"));
}

qint64 countOf(Connection &db, const QString &sql, const QVariantList &params = {})
{
    return db.Query(sql, params).Fields(QStringLiteral("n")).toLongLong();
}

qint64 tableRows(Connection &db, const char *table)
{
    return countOf(db, QStringLiteral("select count(*) as n from ") + QLatin1String(table));
}

/// The rows a window's data controls have read (their first chunks).
qint64 rowsShown(const QObject *window)
{
    qint64 n = 0;
    if (window)
        for (const Adodc *a : window->findChildren<Adodc *>())
            n += a->model()->rowCount();
    return n;
}

/// Whether a name list shows the search of `part`, or of `held` (the name box once a single
/// match completed it): its statement and value, and names where `listed` (listedNames) says
/// there are some.
bool listsSearch(const Adodc *names, const QString &part, const QString &held, int listed)
{
    const auto shows = [names](const QString &text) {
        const RecordSource search = productNamesContaining(text);
        return names->RecordSource() == search.sql && names->RecordSourceParameters() == search.params;
    };
    return (shows(part) || shows(held)) && (listed > 0) == (names->model()->rowCount() > 0);
}

QList<Row> &rows()
{
    static QList<Row> r;
    return r;
}

void report(Row r)
{
    if (!r.undone.isEmpty()) {
        r.met = false;
        if (r.target.isEmpty())
            r.target = QStringLiteral("its work done");
        const QString why = r.operation + QStringLiteral(": ") + r.undone.join(QStringLiteral("; "));
        undoneRows() << why;
        std::fprintf(stderr, "WORK NOT DONE: %s\n", qPrintable(why));
    }
    rows() << r;
    const QString what =
        r.detail.isEmpty() ? r.operation : r.operation + QStringLiteral(" (") + r.detail + u')';
    std::printf("  %-44s %9.2f %s  (limit %8.2f)\n", qPrintable(what), r.ms, qPrintable(r.unit), r.limit);
    std::fflush(stdout);
}

QString vmHwm()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    return QStringLiteral("?");
}

// The program's start in a child process of this executable: the steps of jxcdesk's main()
// up to the login window (the lock and the database check included), then "shown" once the
// event loop has run.
int startupChild(int argc, char **argv, const QString &folder, bool bare)
{
    if (bare) {
        // The floor: a Qt program that shows one empty window.
        QApplication app(argc, argv);
        QWidget w;
        w.show();
        QTimer::singleShot(0, &app, [] {
            std::printf("shown\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return app.exec();
    }
    Application app(argc, argv);
    installWidgetBeep();
    QString error;
    if (!bench::useFolder(folder, &error))
        return 1;
    const auto lock = passStartChecks();
    if (!lock)
        return 1;
    Forms::get<sy>();
    zhuce *login = Forms::ifLoaded<zhuce>();
    if (!login || !login->isVisible())
        return 1;
    QTimer::singleShot(0, &app, [] {
        std::printf("shown\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

// A child process's program folder and connection, as the program has them at its start; no
// one at the counter: boxes are answered OK, modal windows return at once.
bool openChildShop(const QString &folder, Connection &db)
{
    QString error;
    if (!bench::useFolder(folder, &error))
        return false;
    setMsgBoxResponder([](const MsgBoxCall &) { return int(vbOK); });
    Forms::setModalHook([](Form &) {});
    db.Open();
    writeHeaderRow(db, configuredHeaderRow());
    return true;
}

// One window loaded in a child process of this executable, after the main window as the
// program has it (the companion not started); prints the peak resident size in kB.
int windowChild(int argc, char **argv, const QString &folder, const QString &window)
{
    Application app(argc, argv);
    Connection db;
    if (!openChildShop(folder, db))
        return 1;
    Module1::CurrentUserName = bench::staffName(0);
    Module1::ManagerGrant = Module1::CurrentUserKey = QStringLiteral("bench");
    const std::map<QString, std::function<void()>> loads = {
        {QStringLiteral("dayin1"), [] {}},
        {QStringLiteral("tuihuo"), [] { Forms::get<tuihuo>(); }},
        {QStringLiteral("jinhuo"), [] { Forms::get<jinhuo>(); }},
        {QStringLiteral("kucunguanli"), [] { Forms::get<kucunguanli>(); }},
        {QStringLiteral("fenxi"), [] { Forms::get<fenxi>(); }},
        {QStringLiteral("chaxun2"), [] { Forms::get<dayin1>().queryItem_Click(13); }},
        {QStringLiteral("kehuzhangdan"), [] { Forms::get<kehuzhangdan>(); }},
        {QStringLiteral("qiankuan"), [] { Forms::get<qiankuan>(); }},
        {QStringLiteral("shoukuanchaxun"), [] { Forms::get<dayin1>().queryItem_Click(53); }},
        {QStringLiteral("yejitongji"), [] { Forms::get<yejitongji>(); }},
        {QStringLiteral("yejiguanli"), [] { Forms::get<yejiguanli>(); }},
    };
    const auto load = loads.find(window);
    if (load == loads.end())
        return 2;
    Forms::get<dayin1>();
    load->second();
    QCoreApplication::processEvents();
    const QByteArray loadedClass = "jxc::" + window.toLatin1();
    if (std::ranges::none_of(QApplication::topLevelWidgets(),
                             [&](const QWidget *w) { return loadedClass == w->metaObject()->className(); })) {
        std::fprintf(stderr, "the window %s is not loaded\n", qPrintable(window));
        return 3;
    }
    std::printf("%s\n", qPrintable(vmHwm().split(u' ').value(0)));
    std::fflush(stdout);
    Forms::unloadAll();
    return 0;
}

// A year's sales query (query 13, the year of the middle line) in a child process of this
// executable, after the main window; prints the lines found and the peak resident size in kB.
// With "export" after the folder, the query's "输出数据" then writes its .xlsx into a temporary
// folder before the peak is read.
int queryChild(int argc, char **argv, const QString &folder)
{
    const bool exported = argc >= 4 && qstrcmp(argv[3], "export") == 0;
    Application app(argc, argv);
    Connection db;
    if (!openChildShop(folder, db))
        return 1;
    Module1::CurrentUserName = bench::staffName(0);
    Module1::ManagerGrant = Module1::CurrentUserKey = QStringLiteral("bench");
    const QString year =
        db.Query(QStringLiteral(
                     "select substr(shijian, 1, 4) as y from songhuodan where id = (select max(id) / 2 "
                     "from songhuodan)"))
            .Text(QStringLiteral("y"));
    Forms::get<dayin1>();
    Forms::get<dayin1>().queryItem_Click(13);
    chaxun2 &q = *Forms::ifLoaded<chaxun2>();
    q.DataCombo1->setText(year);
    q.Command1_Click();
    QCoreApplication::processEvents();
    QTemporaryDir sheets;
    XlsxSpreadsheetBackend written([](const QString &) { return true; }, sheets.path());
    if (exported) {
        installSpreadsheetBackend(&written);
        q.Command4_Click();
        installSpreadsheetBackend(nullptr);
        if (written.lastFile().isEmpty())
            return 1;
    }
    std::printf("%lld %s\n", static_cast<long long>(q.stagedLines().ids().size()),
                qPrintable(vmHwm().split(u' ').value(0)));
    std::fflush(stdout);
    Forms::unloadAll();
    return 0;
}

// A payee's year in the receipts query window (query 53, the payee and year of the middle ledger
// row), queried seven times in one window, in a child process of this executable after the main
// window; prints the rows of the last sheet and the peak resident size in kB.
int receiptsChild(int argc, char **argv, const QString &folder)
{
    Application app(argc, argv);
    Connection db;
    if (!openChildShop(folder, db))
        return 1;
    Recordset mid = db.Query(QStringLiteral(
        "select shoukuanren, shijian from xianjin where id = (select max(id) / 2 from xianjin)"));
    const QString payee = mid.Text(QStringLiteral("shoukuanren"));
    const QString year = mid.Text(QStringLiteral("shijian")).left(4);
    Forms::get<dayin1>();
    Forms::get<dayin1>().queryItem_Click(53);
    shoukuanchaxun &q = *Forms::ifLoaded<shoukuanchaxun>();
    q.DataCombo1->setText(payee);
    q.DataCombo2->setText(year);
    for (int i = 0; i < 7; ++i) {
        q.Command1_Click();
        QCoreApplication::processEvents();
    }
    std::printf("%lld %s\n", static_cast<long long>(q.TText.lineCount() - 8),
                qPrintable(vmHwm().split(u' ').value(0)));
    std::fflush(stdout);
    Forms::unloadAll();
    return 0;
}

/// The windows whose load windowChild measures, with their captions for the table.
const QList<QPair<QString, QString>> &measuredWindows()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("dayin1"), QStringLiteral("main window")},
        {QStringLiteral("tuihuo"), QStringLiteral("sales return window")},
        {QStringLiteral("jinhuo"), QStringLiteral("purchasing window")},
        {QStringLiteral("kucunguanli"), QStringLiteral("stock window")},
        {QStringLiteral("fenxi"), QStringLiteral("analysis window")},
        {QStringLiteral("chaxun2"), QStringLiteral("sales query window (query 13 opened)")},
        {QStringLiteral("kehuzhangdan"), QStringLiteral("customer statement window")},
        {QStringLiteral("qiankuan"), QStringLiteral("debtors list window")},
        {QStringLiteral("shoukuanchaxun"), QStringLiteral("receipts query window (query 53 opened)")},
        {QStringLiteral("yejitongji"), QStringLiteral("commission window")},
        {QStringLiteral("yejiguanli"), QStringLiteral("attribution window")},
    };
    return list;
}

double timeChild(const QStringList &args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForStarted(10000))
        return -1;
    while (!p.canReadLine() && p.state() != QProcess::NotRunning)
        p.waitForReadyRead(10000);
    const double ms = t.nsecsElapsed() / 1e6;
    const QByteArray line = p.readLine().trimmed();
    p.waitForFinished(10000);
    return line == "shown" ? ms : -1;
}

DocumentLine lineFor(const QString &name, int quantity, const QString &number)
{
    DocumentLine l;
    l.customer = bench::customerName(7);
    l.name = name;
    l.unit = QStringLiteral("个");
    l.quantity = QString::number(quantity);
    l.price = QStringLiteral("12.50");
    l.amount = QString::number(quantity * 12.5, 'f', 2);
    l.remark = QString();
    l.number = number;
    l.date = QStringLiteral("2026-12-15");
    l.shipper = bench::shipperName(1);
    l.cost = QStringLiteral("9.80");
    return l;
}

/// How many names the name list of a keystroke shows: 0, 1, or 2 for two or more.
int listedNames(Connection &db, const QString &part)
{
    const RecordSource names = productNamesContaining(part);
    int n = 0;
    for (Recordset rs = db.Query(names.sql + QStringLiteral(" limit 2"), names.params); !rs.Eof();
         rs.MoveNext())
        ++n;
    return n;
}

QString growthCode(Growth g)
{
    return g == Growth::Bounded ? QStringLiteral("b") : QStringLiteral("w");
}

QString metText(const Row &r)
{
    if (!r.undone.isEmpty())
        return QStringLiteral("NO WORK");
    return r.target.isEmpty() ? QStringLiteral("-") : (r.met ? QStringLiteral("yes") : QStringLiteral("NO"));
}

/// The rows as tab-separated lines for --combine: operation, detail, median, limit, target,
/// met, growth class (b or w), unit.
bool writeRows(const QString &file)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    for (const Row &r : std::as_const(rows())) {
        const QStringList cells = {
            r.operation, r.detail,   QString::number(r.ms, 'f', 3), QString::number(r.limit, 'f', 3),
            r.target,    metText(r), growthCode(r.growth),          r.unit};
        out.write((cells.join(u'\t') + u'\n').toUtf8());
    }
    return out.commit();
}

QString figure(double v, const QString &unit)
{
    if (unit != QStringLiteral("ms"))
        return QString::number(v, 'f', 0) + u' ' + unit;
    return QString::number(v, 'f', v >= 100 ? 0 : 2);
}

/// One markdown table of the runs at several scales: `labels` name them (as "1", "2"),
/// `files` hold each one's rows (writeRows). The growth is the last scale's median over the
/// first's; an operation missing at a scale shows "-" there.
int combine(const QStringList &labels, const QStringList &files)
{
    struct Cell
    {
        QString detail, target, met, growth, unit;
        double ms = 0, limit = 0;
    };
    QList<QString> order;
    QList<std::map<QString, Cell>> scales;
    for (const QString &file : files) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 1;
        }
        std::map<QString, Cell> cells;
        for (const QByteArray &line : in.readAll().split('\n')) {
            const QStringList f = QString::fromUtf8(line).split(u'\t');
            if (f.size() < 8)
                continue;
            if (!order.contains(f.at(0)))
                order << f.at(0);
            cells[f.at(0)] = {f.at(1),           f.at(4), f.at(5), f.at(6), f.at(7), f.at(2).toDouble(),
                              f.at(3).toDouble()};
        }
        scales << cells;
    }
    const QString first = labels.first(), last = labels.last();
    QString head = QStringLiteral("| operation |");
    QString rule = QStringLiteral("|---|");
    for (const QString &l : labels) {
        head += QStringLiteral(" scale %1 |").arg(l);
        rule += QStringLiteral("---:|");
    }
    head += QStringLiteral(" limit at %1 | ratio at %1 | target | met? | growth %1/%2 | growth within |")
                .arg(last, first);
    rule += QStringLiteral("---:|---:|---|---|---:|---|");
    std::printf("%s\n%s\n", qPrintable(head), qPrintable(rule));
    for (const QString &op : std::as_const(order)) {
        QStringList details, values, missed, unworked;
        const Cell *firstCell = nullptr, *lastCell = nullptr;
        for (qsizetype i = 0; i < scales.size(); ++i) {
            const auto at = scales.at(i).find(op);
            if (at == scales.at(i).end()) {
                values << QStringLiteral("-");
                continue;
            }
            const Cell &c = at->second;
            if (i == 0)
                firstCell = &c;
            if (i == scales.size() - 1)
                lastCell = &c;
            values << figure(c.ms, c.unit);
            if (!c.detail.isEmpty() && !details.contains(c.detail))
                details << c.detail;
            if (c.met == QStringLiteral("NO"))
                missed << labels.at(i);
            if (c.met == QStringLiteral("NO WORK"))
                unworked << labels.at(i);
        }
        const Cell *ref = lastCell ? lastCell : firstCell;
        if (!ref)
            continue;
        QString caption = op;
        if (!details.isEmpty())
            caption += QStringLiteral(" (") + details.join(QStringLiteral(" / ")) + u')';
        QString met = QStringLiteral("-");
        if (!ref->target.isEmpty())
            met = missed.isEmpty() ? QStringLiteral("yes")
                                   : QStringLiteral("NO at ") + missed.join(QStringLiteral(", "));
        if (!unworked.isEmpty())
            met = (missed.isEmpty() ? QString() : met + QStringLiteral("; ")) +
                  QStringLiteral("NO WORK DONE at ") + unworked.join(QStringLiteral(", "));
        QString limit = QStringLiteral("-"), ratio = QStringLiteral("-"), growth = QStringLiteral("-"),
                within = QStringLiteral("-");
        if (lastCell && lastCell->limit > 0) {
            limit = figure(lastCell->limit, lastCell->unit);
            ratio = QString::number(lastCell->ms / lastCell->limit, 'f', 2);
        }
        if (firstCell && lastCell && firstCell != lastCell && firstCell->ms > 0) {
            const double g = lastCell->ms / firstCell->ms;
            // Bounded work stays flat; work over the whole history may follow it, with a tenth more.
            const double scaleRatio = std::max(1.0, last.toDouble() / std::max(first.toDouble(), 1e-9));
            const double bound = lastCell->growth == QStringLiteral("b") ? 1.5 : 1.1 * scaleRatio;
            growth = QString::number(g, 'f', 2) + u'x';
            within = QStringLiteral("%1 (< %2x)")
                         .arg(g <= bound ? QStringLiteral("yes") : QStringLiteral("NO"))
                         .arg(bound);
        }
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(caption),
                    qPrintable(values.join(QStringLiteral(" | "))), qPrintable(limit), qPrintable(ratio),
                    qPrintable(ref->target.isEmpty() ? QStringLiteral("-") : ref->target), qPrintable(met),
                    qPrintable(growth), qPrintable(within));
    }
    return 0;
}

} // namespace

int runBenchmarks(int argc, char **argv);

int main(int argc, char **argv)
{
    try {
        return runBenchmarks(argc, argv);
    } catch (const DataError &e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.text()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    }
    return 1;
}

int runBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says so at every window that sizes or raises itself: it would bury
    // the figures.
    static const QtMessageHandler shown = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.startsWith(QStringLiteral("This plugin does not support")))
            shown(type, context, message);
    });
    if (argc >= 3 && (qstrcmp(argv[1], "--startup-child") == 0 || qstrcmp(argv[1], "--bare-child") == 0))
        return startupChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                            qstrcmp(argv[1], "--bare-child") == 0);
    if (argc >= 3 && qstrcmp(argv[1], "--query-child") == 0)
        return queryChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && qstrcmp(argv[1], "--receipts-child") == 0)
        return receiptsChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 4 && qstrcmp(argv[1], "--window-child") == 0)
        return windowChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc >= 4 && qstrcmp(argv[1], "--combine") == 0) {
        QStringList labels, files;
        for (int i = 2; i + 1 < argc; i += 2) {
            labels << QString::fromLocal8Bit(argv[i]);
            files << QString::fromLocal8Bit(argv[i + 1]);
        }
        return combine(labels, files);
    }
    if (argc >= 6 && qstrcmp(argv[1], "--export-child") == 0) {
        QCoreApplication app(argc, argv);
        return bench::exportChild(qstrcmp(argv[2], "standin") == 0, QString::fromLocal8Bit(argv[3]),
                                  QByteArray(argv[4]).toInt(), QByteArray(argv[5]).toInt());
    }
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: jxc-bench FOLDER [--rows FILE]   (a folder made by jxc-bench-generate;\n"
                     "       FILE takes the rows for jxc-bench --combine SCALE FILE SCALE FILE ...)\n");
        return 2;
    }
    Application app(argc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString rowsFile =
        argc >= 4 && qstrcmp(argv[2], "--rows") == 0 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QString dbFile = QDir(folder).filePath(QStringLiteral("shd.mdb"));
    if (!QFile::exists(dbFile)) {
        std::fprintf(stderr, "%s holds no database: run jxc-bench-generate first\n", qPrintable(folder));
        return 2;
    }
    if (QString stale; !bench::isCurrentShop(folder, &stale)) {
        std::fprintf(stderr, "%s\n", qPrintable(stale));
        return 2;
    }
    // As at the program's start: a shop made by an earlier version gets what it lacks (the
    // indexes, the kept counts and totals), so that the windows read what they read in a shop.
    {
        QElapsedTimer upgradeClock;
        upgradeClock.start();
        const SchemaUpgrade upgrade = upgradeDatabaseFile(dbFile);
        if (!upgrade.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(upgrade.error));
            return 1;
        }
        if (upgrade.changed())
            std::printf("the shop was upgraded in %lld ms\n", static_cast<long long>(upgradeClock.elapsed()));
    }
    QString error;
    if (!bench::useFolder(folder, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // No one at the counter: boxes are answered OK, modal windows return at once.
    QStringList boxes;
    setMsgBoxResponder([&boxes](const MsgBoxCall &c) {
        boxes << c.prompt;
        return int(vbOK);
    });
    Forms::setModalHook([](Form &) {});

    Connection db;
    db.Open();
    bench::SqliteLimit lite(dbFile);
    const int products =
        db.Query(QStringLiteral("select count(*) as n from pinming")).Text(QStringLiteral("n")).toInt();
    const qint64 numbers = countUsedNumbers(db);
    const auto count = [&db](const char *table) {
        return db.Query(QStringLiteral("select count(*) as n from ") + QLatin1String(table))
            .Text(QStringLiteral("n"));
    };
    std::printf("jxc-bench on %s: %d products, %s customers, %s sales lines, %s ledger rows, %s purchase "
                "lines, %lld used numbers; %d runs each (%d once they take %.0f s)\n",
                qPrintable(folder), products, qPrintable(count("kehu")), qPrintable(count("songhuodan")),
                qPrintable(count("xianjin")), qPrintable(count("jinhuo")), static_cast<long long>(numbers),
                Runs, MinRuns, BudgetMs / 1000);
    // The header row, as the companion program writes it before the main window loads.
    writeHeaderRow(db, configuredHeaderRow());
    Module1::CurrentUserName = bench::staffName(0);
    const auto productAt = [products](int k) {
        return bench::productName(int((qint64(k) * 7919) % products));
    };

    // --- DocumentNumber at the size of bianhao
    {
        Row r{QStringLiteral("DocumentNumber (countUsedNumbers)"), 0, 0, QStringLiteral("< 2 ms"), true};
        QString number;
        r.ms = measure(
            [&](int) { number = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)); });
        requireWork(r, !number.isEmpty() && numbers > 0,
                    QStringLiteral("no number, or no used numbers counted"));
        qint64 counted = 0;
        r.limit = measure([&](int) { counted = lite.countUsedNumbers(); });
        requireWork(r, counted == numbers,
                    QStringLiteral("its limit counted %1 used numbers of %2").arg(counted).arg(numbers));
        r.met = r.ms < 2;
        report(r);
    }

    // --- Adding one line
    {
        Row r{QStringLiteral("add a line (stageLine)"), 0, 0, QStringLiteral("< 2x limit, < 20 ms"), true};
        QList<qint64> staged;
        const QString number = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db));
        r.ms = measure([&](int i) { staged << stageLine(db, lineFor(productAt(i), 2, number)).id; });
        const int programRuns = lastRuns();
        r.limit = measure([&](int i) { staged << lite.stageLine(lineFor(productAt(i + Runs), 2, number)); });
        {
            QVariantList params;
            const QString own = StagedLines::idCondition(staged, &params);
            requireWork(r,
                        staged.size() == programRuns + lastRuns() && !staged.contains(0) &&
                            countOf(db,
                                    QStringLiteral("select count(*) as n from songhuodantmp where ") + own,
                                    params) == staged.size(),
                        QStringLiteral("not every run staged its line"));
        }
        for (qint64 id : std::as_const(staged))
            db.Execute(QStringLiteral("delete from songhuodantmp where id = ?"), {id});
        r.met = r.ms < 20 && r.ms <= 2 * r.limit;
        report(r);
    }

    // --- The payment of a 10-line document: the lines are staged first (untimed, as they are
    // while the customer waits line by line); then commitSale and the next DocumentNumber.
    {
        Row r{QStringLiteral("payment of 10 lines + next DocumentNumber"), 0, 0,
              QStringLiteral("< 2x limit, < 20 ms"), true};
        QList<qint64> ids;
        SaleLedgerRow sale;
        const auto stageTen = [&](int run) {
            ids.clear();
            const QString number = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db));
            for (int k = 0; k < 10; ++k)
                ids << stageLine(db, lineFor(productAt(1000 + run * 10 + k), 1 + k, number)).id;
            sale = {number,
                    bench::customerName(7),
                    QStringLiteral("687.50"),
                    QStringLiteral("687.50"),
                    QStringLiteral("0.00"),
                    bench::staffName(0),
                    QStringLiteral("2026-12-15"),
                    bench::staffName(2),
                    QStringLiteral("0"),
                    QStringLiteral("148.50")};
        };
        QString next;
        qint64 lines = tableRows(db, "songhuodan"), ledger = tableRows(db, "xianjin");
        int booked = 0;
        r.ms = measure(
            [&](int) {
                booked += commitSale(db, sale, ids).lines == 10 ? 1 : 0;
                next = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db));
            },
            stageTen);
        requireWork(r,
                    booked == lastRuns() && tableRows(db, "songhuodan") - lines == 10 * lastRuns() &&
                        tableRows(db, "xianjin") - ledger == lastRuns(),
                    QStringLiteral("not every run booked its 10 lines and ledger row"));
        lines = tableRows(db, "songhuodan");
        ledger = tableRows(db, "xianjin");
        r.limit = measure([&](int) { lite.commitSale(sale, ids); }, [&](int run) { stageTen(run + Runs); });
        requireWork(r,
                    tableRows(db, "songhuodan") - lines == 10 * lastRuns() &&
                        tableRows(db, "xianjin") - ledger == lastRuns(),
                    QStringLiteral("its limit did not book 10 lines and a ledger row each run"));
        r.met = r.ms < 20 && r.ms <= 2 * r.limit;
        report(r);
    }

    // --- A sales return: a line's test against what the customer holds (the committed lines of
    // that customer, code and name, and the return's staged lines) and his balance; then the
    // commit of a 5-line return under the next number.
    {
        Row r{QStringLiteral("return line: what is held + balance"), 0, 0,
              QStringLiteral("< 2x limit, < 20 ms"), true};
        struct Held
        {
            QString customer, code, name;
        };
        QList<Held> held;
        for (Recordset rs = db.Query(QStringLiteral("select kehu, bianma, pinming from songhuodan "
                                                    "where id % 33331 = 7 limit ?"),
                                     {2 * Runs});
             !rs.Eof(); rs.MoveNext())
            held.append({rs.Text(QStringLiteral("kehu")), rs.Text(QStringLiteral("bianma")),
                         rs.Text(QStringLiteral("pinming"))});
        const QList<qint64> staged{1, 2};
        const auto at = [&held](int i) { return held.isEmpty() ? Held{} : held.at(i % held.size()); };
        // What is held may be nothing (a line the customer has given back already); his balance
        // is there for every customer of the ledger.
        int holding = 0, balances = 0;
        r.ms = measure([&](int i) {
            const Held h = at(i);
            holding += quantityLeftToReturn(db, h.code, h.customer, h.name, staged) > 0 ? 1 : 0;
            balances += customerBalance(db, h.customer).has_value() ? 1 : 0;
        });
        requireWork(r, holding > 0 && balances == lastRuns(),
                    QStringLiteral("%1 of %2 runs found something held, %3 a balance")
                        .arg(holding)
                        .arg(lastRuns())
                        .arg(balances));
        lite.takeWork();
        r.limit = measure([&](int i) {
            const Held h = at(i + Runs);
            lite.returnLineTest(h.code, h.customer, h.name, staged);
        });
        requireLimitWork(r, lite);
        r.met = r.ms < 20 && r.ms <= 2 * r.limit;
        report(r);
    }
    {
        Row r{QStringLiteral("return of 5 lines (commitReturn)"), 0, 0, QStringLiteral("< 2x limit, < 20 ms"),
              true};
        QList<qint64> ids;
        QString number;
        const auto stageFive = [&](int run) {
            StagedLines(ids).discard(db); // the lines of the run before, left for its print
            ids.clear();
            number = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db));
            for (int k = 0; k < 5; ++k)
                ids << stageReturnLine(db,
                                       {bench::customerName(9), bench::productCode(k, products),
                                        productAt(3000 + run * 5 + k), QStringLiteral("个"),
                                        QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10.00"),
                                        number, QStringLiteral("2026-12-15"), bench::staffName(0)});
        };
        qint64 lines = tableRows(db, "songhuodan"), ledger = tableRows(db, "xianjin");
        int booked = 0;
        r.ms = measure(
            [&](int) {
                booked +=
                    commitReturn(db,
                                 {number, bench::customerName(9), QStringLiteral("50"), QStringLiteral("0"),
                                  bench::staffName(0), QStringLiteral("2026-12-15"), QString()},
                                 ids, Module1::DocumentNumberPrefix)
                                .lines == 5
                        ? 1
                        : 0;
            },
            stageFive);
        requireWork(r,
                    booked == lastRuns() && tableRows(db, "songhuodan") - lines == 5 * lastRuns() &&
                        tableRows(db, "xianjin") - ledger == lastRuns(),
                    QStringLiteral("not every run booked its 5 lines and ledger row"));
        lines = tableRows(db, "songhuodan");
        ledger = tableRows(db, "xianjin");
        r.limit = measure([&](int) { lite.commitReturn(number, bench::customerName(9), ids); },
                          [&](int run) { stageFive(run + Runs); });
        requireWork(r,
                    tableRows(db, "songhuodan") - lines == 5 * lastRuns() &&
                        tableRows(db, "xianjin") - ledger == lastRuns(),
                    QStringLiteral("its limit did not book 5 lines and a ledger row each run"));
        StagedLines(ids).discard(db);
        r.met = r.ms < 20 && r.ms <= 2 * r.limit;
        report(r);
    }

    // --- The main window's load after login (the companion not started)
    Forms::unloadAll();
    {
        Row r{QStringLiteral("main window load (dayin1 Form_Load)"), 0, 0, QStringLiteral("< 300 ms"), true};
        // The limit first: the loaded window's data controls keep reading cursors open.
        lite.takeWork();
        r.limit = measure([&](int) { lite.mainWindowLoad(); },
                          [&](int) { writeHeaderRow(db, configuredHeaderRow()); });
        requireLimitWork(r, lite);
        r.ms = measure([&](int) { Forms::get<dayin1>(); },
                       [&](int) {
                           Forms::unloadAll();
                           writeHeaderRow(db, configuredHeaderRow());
                       });
        requireFirstChunks(r, lite, Forms::ifLoaded<dayin1>());
        r.met = r.ms < 300;
        report(r);
    }

    // --- The name search of one keystroke: Text18's change on the loaded main window.
    dayin1 &counter = Forms::get<dayin1>();
    {
        const QStringList typed = {QStringLiteral("扳"), QStringLiteral("永固扳手6"),
                                   QStringLiteral("永固扳手6寸-1"), QStringLiteral("不在目录里")};
        for (const QString &text : typed) {
            Row r{QStringLiteral("keystroke search \"%1\"").arg(text), 0, 0, QStringLiteral("< 30 ms"), true};
            r.ms = measure([&](int) { counter.Text18->setText(text); },
                           [&](int) { counter.Text18->setText(QString()); });
            const int listed = listedNames(db, text);
            requireWork(r,
                        listsSearch(counter.Adodc3, text, counter.Text18->text(), listed) &&
                            (listed > 0) != text.startsWith(u'不'),
                        QStringLiteral("the name list does not show the search"));
            lite.takeWork();
            r.limit = measure([&](int) { lite.nameSearch(text, listed); });
            if (listed > 0)
                requireLimitWork(r, lite);
            r.met = r.ms < 30;
            // A part that few names hold is looked for through the whole catalogue.
            r.growth = text == QStringLiteral("扳") ? Growth::Bounded : Growth::Whole;
            report(r);
        }
        counter.Text18->setText(QString());
    }

    // --- The purchasing window: the next slip number at the ledger's size, and the window's load.
    {
        Row r{QStringLiteral("PurchaseSlipNumber"), 0, 0, QStringLiteral("< 2x limit, < 2 ms"), true};
        QString number;
        r.ms = measure([&](int) { number = PurchaseSlipNumber(db); });
        requireWork(r, number.toLongLong() > 1, QStringLiteral("no slip number above the ledger's"));
        lite.takeWork();
        r.limit = measure([&](int) { lite.purchaseSlipNumber(); });
        requireLimitWork(r, lite);
        r.met = r.ms < 2 && r.ms <= 2 * r.limit;
        report(r);
    }
    {
        Row r{QStringLiteral("purchasing window load (jinhuo Form_Load)"), 0, 0,
              QStringLiteral("< 2x limit, < 300 ms"), true};
        // No window open: the limit's writes would wait on the windows' reading cursors.
        Forms::unloadAll();
        lite.takeWork();
        r.limit = measure([&](int) { lite.purchasingWindowLoad(); });
        requireLimitWork(r, lite);
        // An unloaded window goes at once, with the reading cursors of its data controls.
        const auto unloadPurchasing = [] {
            if (jinhuo *open = Forms::ifLoaded<jinhuo>())
                open->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        r.ms = measure([&](int) { Forms::get<jinhuo>(); }, [&](int) { unloadPurchasing(); });
        requireFirstChunks(r, lite, Forms::ifLoaded<jinhuo>());
        unloadPurchasing();
        r.met = r.ms < 300 && r.ms <= 2 * r.limit;
        report(r);
    }
    // The commit of a 20-line purchase slip and the next number; the lines are staged first
    // (untimed), from a supplier of the ledger.
    {
        Row r{QStringLiteral("purchase commit of 20 lines + next PurchaseSlipNumber"), 0, 0,
              QStringLiteral("< 2x limit, < 20 ms"), true};
        StagedLines slip;
        QString number;
        QStringList refused;
        const auto stageTwenty = [&](int run) {
            slip.discard(db);
            for (int k = 0; k < 20; ++k) {
                PurchaseEntry e{QString(),
                                productAt(20000 + run * 20 + k),
                                QStringLiteral("个"),
                                QString::number(10 + k),
                                QStringLiteral("9.80"),
                                QString(),
                                QStringLiteral("供货商7"),
                                QStringLiteral("2026-12-15"),
                                QStringLiteral("1001")};
                e.amount = LineAmount(e.price, e.quantity);
                const StagingOutcome staged = stageSlipLine(db, SlipLine::Purchase, e, slip, false);
                if (staged.result != StagingOutcome::Staged && refused.size() < 3)
                    refused << QStringLiteral("%1 refused (%2) %3")
                                   .arg(e.name)
                                   .arg(staged.result)
                                   .arg(staged.refusal);
            }
            number = PurchaseSlipNumber(db);
        };
        QString next;
        qint64 ledger = tableRows(db, "jinhuo");
        int booked = 0;
        r.ms = measure(
            [&](int) {
                booked +=
                    commitPurchaseSlip(db, {SlipKind::Purchase, number, bench::staffName(0), slip.ids(), 0})
                                .lines == 20
                        ? 1
                        : 0;
                next = PurchaseSlipNumber(db);
            },
            stageTwenty);
        requireWork(r, refused.isEmpty(),
                    QStringLiteral("lines were not staged: ") + refused.join(QStringLiteral("; ")));
        requireWork(r, booked == lastRuns() && tableRows(db, "jinhuo") - ledger == 20 * lastRuns(),
                    QStringLiteral("%1 of %2 runs booked their 20 lines").arg(booked).arg(lastRuns()));
        ledger = tableRows(db, "jinhuo");
        r.limit = measure([&](int) { lite.commitPurchaseSlip(slip.ids(), number, bench::staffName(0)); },
                          [&](int run) { stageTwenty(run + Runs); });
        requireWork(r, tableRows(db, "jinhuo") - ledger == 20 * lastRuns(),
                    QStringLiteral("its limit did not book 20 lines each run"));
        slip.discard(db);
        r.met = r.ms < 20 && r.ms <= 2 * r.limit;
        report(r);
    }

    // --- 立即查询 in each query mode of the purchasing window, on criteria of the bench's ledger:
    // a purchase line and a return line from its middle, and a slip of ten lines.
    {
        Module1::CurrentUserKey = Module1::ManagerGrant = QStringLiteral("bench");
        jinhuo &pw = Forms::get<jinhuo>();
        Recordset bought = db.Query(QStringLiteral(
            "select shijian, pinming, beizhu, b from jinhuo where CAST(shuliang AS REAL) > 0 and id >= "
            "(select max(id) / 2 from jinhuo) order by id limit 1"));
        Recordset returned = db.Query(QStringLiteral(
            "select shijian, pinming, beizhu from jinhuo where CAST(shuliang AS REAL) < 0 and id >= "
            "(select max(id) / 2 from jinhuo) order by id limit 1"));
        const QString returnedTo =
            returned.Text(QStringLiteral("beizhu")).mid(QStringLiteral("退货给： ").size());
        struct Case
        {
            int mode;
            void (jinhuo::*menu)();
            PurchaseCriteria criteria;
        };
        const PurchaseCriteria purchase{
            bought.Text(QStringLiteral("shijian")), bought.Text(QStringLiteral("pinming")),
            bought.Text(QStringLiteral("beizhu")), bought.Text(QStringLiteral("b"))};
        const PurchaseCriteria giveBack{returned.Text(QStringLiteral("shijian")),
                                        returned.Text(QStringLiteral("pinming")), returnedTo, QString()};
        const Case cases[] = {{1, &jinhuo::riqi_0_Click, purchase}, {2, &jinhuo::spmc_0_Click, purchase},
                              {3, &jinhuo::ghs_0_Click, purchase},  {4, &jinhuo::thrq_0_Click, giveBack},
                              {5, &jinhuo::thmc_0_Click, giveBack}, {6, &jinhuo::thdw_0_Click, giveBack},
                              {7, &jinhuo::jhdh_0_Click, purchase}};
        for (const Case &c : cases) {
            (pw.*c.menu)();
            pw.DataCombo1->setText(c.criteria.date);
            pw.Text8->setText(c.criteria.product);
            pw.DataCombo5->setText(c.criteria.supplier);
            pw.Text12->setText(c.criteria.slipNumber);
            const std::optional<PurchaseQuery> q = purchaseQuery(c.mode, c.criteria);
            // A date's lines, and a supplier's over the ten years, grow with the shop.
            const bool whole = c.mode == 1 || c.mode == 3 || c.mode == 4 || c.mode == 6;
            const bool aDay = c.mode == 1 || c.mode == 4;
            const double within = aDay ? 100 : 300;
            Row r{QStringLiteral("purchase query, mode %1").arg(c.mode), 0, 0,
                  QStringLiteral("< 2x limit, < %1 ms").arg(within), true};
            r.growth = whole ? Growth::Whole : Growth::Bounded;
            r.ms = measure([&](int) { pw.Command8_Click(); });
            requireWork(r, !pw.Text2->text().isEmpty() && pw.Adodc3->model()->rowCount() > 0,
                        QStringLiteral("the query found nothing"));
            lite.takeWork();
            r.limit = measure([&](int) { lite.purchaseQuery(q->sum, q->rows); });
            requireLimitWork(r, lite);
            r.met = r.ms < within && r.ms <= 2 * r.limit;
            report(r);
        }

        // --- A keystroke in the purchasing window's name box, and the search on the emptied box
        // (the whole catalogue contains the empty text).
        jinhuo::SlipOpen = 0;
        pw.jinhuo0_Click();
        const QStringList typed = {QStringLiteral("扳"), QStringLiteral("永固扳手6"),
                                   QStringLiteral("永固扳手6寸-1"), QStringLiteral("不在目录里"), QString()};
        for (const QString &text : typed) {
            const QString other = text.isEmpty() ? QStringLiteral("扳") : QString();
            Row r{QStringLiteral("purchase keystroke search \"%1\"").arg(text), 0, 0,
                  QStringLiteral("< 2x limit, < 30 ms"), true};
            r.ms = measure([&](int) { pw.Text8->setText(text); }, [&](int) { pw.Text8->setText(other); });
            pw.Text8->setText(other);
            pw.Text8->setText(text);
            const QString held = pw.Text8->text();
            const bool several = searchPurchaseName(db, text).count > 1;
            const int listed = listedNames(db, text);
            requireWork(r,
                        listsSearch(pw.Adodc1, text, held, listed) && (listed > 0) != text.startsWith(u'不'),
                        QStringLiteral("the name list does not show the search"));
            lite.takeWork();
            r.limit = measure([&](int) { lite.purchaseNameSearch(text, listed, several, held); });
            if (listed > 0)
                requireLimitWork(r, lite);
            r.met = r.ms < 30 && r.ms <= 2 * r.limit;
            r.growth = text.isEmpty() || text == QStringLiteral("扳") ? Growth::Bounded : Growth::Whole;
            report(r);
        }
        pw.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // --- The stock window: its load, "立即查询" in each mode, a keystroke in its name box.
    {
        const int p = int((qint64(4321) * 7919) % products);
        const QString name = bench::productName(p);
        const QString code = bench::productCode(p, products);
        const QString levelOne = bench::levelOneCode(2);
        const QString supplier = QStringLiteral("供货商17");
        const QString prefix = levelOne + bench::levelTwoCode(2);
        const QStringList typed = {QStringLiteral("扳"), QStringLiteral("永固扳手6寸-1"),
                                   QStringLiteral("不在目录里")};
        const auto unloadStock = [] {
            if (kucunguanli *open = Forms::ifLoaded<kucunguanli>())
                open->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // The limits first, with no window open: their writes would wait on the windows' cursors.
        Forms::unloadAll();
        // The user of the stock window holds the rights that "立即查询" asks for.
        Module1::ManagerGrant = Module1::CurrentUserKey = QStringLiteral("bench");
        lite.takeWork();
        const double loadLimit = measure([&](int) { lite.stockWindowLoad(); });
        const bench::SqliteLimit::Work loadWork = lite.takeWork();
        struct Query
        {
            int mode;
            QString label;
            QString criterion;
            double limit = 0;
            bench::SqliteLimit::Work work = {};
            qint64 due = 0; // the products it must list
        };
        QList<Query> queries = {{3, QStringLiteral("全库"), QString()},
                                {4, QStringLiteral("商品名称"), name},
                                {5, QStringLiteral("一级分类 ") + levelOne, levelOne},
                                {6, QStringLiteral("商品编号"), code},
                                {7, supplier, supplier},
                                {8, QStringLiteral("二级分类 ") + prefix, prefix}};
        for (Query &q : queries) {
            const QString inCatalogue = QStringLiteral("select count(*) from pinming where ");
            switch (q.mode) {
            case 3:
                q.due = lite.count(QStringLiteral("select count(*) from pinming"));
                break;
            case 4:
                q.due = lite.count(inCatalogue + QStringLiteral("pinming = ?"), {q.criterion});
                break;
            case 5:
                q.due = lite.count(inCatalogue + QStringLiteral("substr(bianma, 1, 2) = ?"), {q.criterion});
                break;
            case 6:
                q.due = lite.count(inCatalogue + QStringLiteral("bianma = ?"), {q.criterion});
                break;
            case 7: // each product the supplier delivered, valued once
                q.due =
                    lite.count(QStringLiteral("select count(*) from (select 1 from pinming where pinming in "
                                              "(select pinming from jinhuo where beizhu = ?) group by "
                                              "bianma, pinming, danwei, shuliang)"),
                               {q.criterion});
                break;
            case 8:
                q.due = lite.count(inCatalogue + QStringLiteral("substr(bianma, 1, 4) = ?"), {q.criterion});
                break;
            }
            q.limit = measure([&](int) {
                if (q.mode == 7)
                    lite.supplierValuation(q.criterion);
                else
                    lite.stockQuery(q.mode, q.criterion);
            });
            q.work = lite.takeWork();
        }
        QList<double> keyLimits;
        QList<bench::SqliteLimit::Work> keyWork;
        for (const QString &text : typed) {
            keyLimits << measure([&](int) { lite.nameList(text); });
            keyWork << lite.takeWork();
        }
        db.Execute(QStringLiteral("delete from songhuodantmp"));

        // The load handler alone, on a window made beforehand, and the window's opening as a whole
        // (made, then loaded), whose widgets the statements' limit does not count.
        struct LoadProbe : kucunguanli
        {
            using kucunguanli::Form_Load;
        };
        std::unique_ptr<LoadProbe> probe;
        Row load{QStringLiteral("stock window load (kucunguanli Form_Load)"), 0, loadLimit,
                 QStringLiteral("< 2x limit, < 300 ms"), true};
        load.ms =
            measure([&](int) { probe->Form_Load(); }, [&](int) { probe = std::make_unique<LoadProbe>(); });
        requireFirstChunks(load, lite, probe.get());
        requireWork(load, loadWork.rows > 0, QStringLiteral("its limit read no rows"));
        probe.reset();
        load.met = load.ms < 300 && load.ms <= 2 * load.limit;
        report(load);
        Row opening{QStringLiteral("stock window opened (made and loaded)"), 0, loadLimit,
                    QStringLiteral("< 300 ms"), true};
        opening.ms = measure([&](int) { Forms::get<kucunguanli>(); }, [&](int) { unloadStock(); });
        requireFirstChunks(opening, lite, Forms::ifLoaded<kucunguanli>());
        opening.met = opening.ms < 300;
        report(opening);

        kucunguanli &stock = Forms::get<kucunguanli>();
        for (const Query &q : std::as_const(queries)) {
            Row r{QStringLiteral("stock query mode %1 (%2)").arg(q.mode).arg(q.label), 0, q.limit,
                  QStringLiteral("< 2x limit, < 300 ms"), true};
            r.ms = measure([&](int) { stock.Command1_Click(); },
                           [&](int) {
                               switch (q.mode) {
                               case 3:
                                   stock.quanku_0_Click();
                                   break;
                               case 4:
                                   stock.dgsp_0_Click();
                                   stock.Text1->setText(q.criterion);
                                   break;
                               case 5:
                                   stock.spfl_0_Click();
                                   stock.Text9->setText(q.criterion);
                                   break;
                               case 6:
                                   stock.bianma_0_Click();
                                   stock.Text1->setText(q.criterion);
                                   break;
                               case 7:
                                   stock.ghdw_0_Click();
                                   stock.DataCombo1->setText(q.criterion);
                                   break;
                               case 8:
                                   stock.spfl_1_Click();
                                   stock.Text9->setText(levelOne);
                                   stock.DataList2->setEnabled(true);
                                   stock.DataList2->clickItem(2);
                                   break;
                               }
                           });
            requireCount(r, statementRows(lite, stock.Adodc3), q.due, QStringLiteral("products listed"));
            requireWork(r, !stock.Text2->text().isEmpty(), QStringLiteral("no total shown"));
            requireWork(r, q.work.rows > 0, QStringLiteral("its limit read no rows"));
            r.growth = q.mode == 4 || q.mode == 6 ? Growth::Bounded : Growth::Whole;
            r.met = r.ms < 300 && r.ms <= 2 * r.limit;
            report(r);
        }
        for (int i = 0; i < typed.size(); ++i) {
            Row r{QStringLiteral("stock window keystroke \"%1\"").arg(typed.at(i)), 0, keyLimits.at(i),
                  QStringLiteral("< 2x limit, < 30 ms"), true};
            r.ms = measure([&](int) { stock.Text3->setText(typed.at(i)); },
                           [&](int) { stock.Text3->setText(QString()); });
            const int listed = listedNames(db, typed.at(i));
            requireWork(r,
                        listsSearch(stock.Adodc1, typed.at(i), stock.Text3->text(), listed) &&
                            (listed > 0) != typed.at(i).startsWith(u'不'),
                        QStringLiteral("the name list does not show the search"));
            if (listed > 0)
                requireWork(r, keyWork.at(i).rows > 0, QStringLiteral("its limit read no rows"));
            r.met = r.ms < 30 && r.ms <= 2 * r.limit;
            r.growth = i == 0 ? Growth::Bounded : Growth::Whole;
            report(r);
        }
        unloadStock();
    }

    // --- The stock window's export of the whole stock (mode 3, "输出数据"): the handler, from the
    // query to the written .xlsx (the desktop is not asked to open it).
    {
        QTemporaryDir dir;
        XlsxSpreadsheetBackend written([](const QString &) { return true; });
        SpreadsheetBackend *desktop = installSpreadsheetBackend(&written);
        Forms::unloadAll();
        Module1::ManagerGrant = Module1::CurrentUserKey = QStringLiteral("bench");
        Row r{QStringLiteral("stock export, mode 3 (输出数据)"), 0, 0, QStringLiteral("< 2x limit"), true};
        r.growth = Growth::Whole;
        r.detail = QStringLiteral("%1 products").arg(products);
        r.limit = measure([&](int i) {
            bench::directStockExport(dbFile, dir.filePath(QStringLiteral("direct%1.xlsx").arg(i)));
        });
        requireWork(r, QFileInfo(dir.filePath(QStringLiteral("direct0.xlsx"))).size() > 0,
                    QStringLiteral("its limit wrote no workbook"));
        kucunguanli &stock = Forms::get<kucunguanli>();
        stock.quanku_0_Click();
        // Each workbook stays while the program runs: the one before goes, untimed.
        const auto removeLast = [&written](int) {
            if (!written.lastFile().isEmpty())
                QFile::remove(written.lastFile());
        };
        r.ms = measure([&](int) { stock.Command4_Click(); }, removeLast);
        // The runs before each lost their file to the next: the last one's is there.
        requireWork(r, !written.lastFile().isEmpty() && QFileInfo(written.lastFile()).size() > 0,
                    QStringLiteral("no workbook written"));
        r.met = r.ms <= 2 * r.limit;
        report(r);
        removeLast(0);
        installSpreadsheetBackend(desktop);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // --- The analysis window: its load (the ten days' snapshot), each sales analysis.
    {
        const QString since = QDate::currentDate().addDays(-10).toString(QStringLiteral("yyyy-MM-dd"));
        const auto unloadAnalysis = [] {
            if (fenxi *open = Forms::ifLoaded<fenxi>())
                open->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        Forms::unloadAll();
        lite.takeWork();
        const double loadLimit = measure([&](int) { lite.analysisWindowLoad(since); });
        const bench::SqliteLimit::Work loadWork = lite.takeWork();
        QList<double> limits;
        QList<bench::SqliteLimit::Work> work;
        const QStringList titles = salesAnalysisTitles();
        for (int i = 0; i < titles.size(); ++i) {
            limits << measure([&](int) { lite.firstChunk(salesAnalysis(i)); });
            work << lite.takeWork();
        }
        Row load{QStringLiteral("analysis window opened (fenxi, the ten days' snapshot)"), 0, loadLimit,
                 QStringLiteral("< 2x limit, < 100 ms"), true};
        load.growth = Growth::Whole; // the ten days' lines grow with the history
        const qint64 recent =
            db.Query(QStringLiteral("select count(*) as n from songhuodan where shijian >= ?"), {since})
                .Text(QStringLiteral("n"))
                .toLongLong();
        load.detail = QStringLiteral("%1 lines").arg(recent);
        load.ms = measure([&](int) { Forms::get<fenxi>(); }, [&](int) { unloadAnalysis(); });
        fenxi &analysis = Forms::get<fenxi>();
        const qint64 snapped = db.Query(QStringLiteral("select count(*) as n from songhuodantmp1"))
                                   .Text(QStringLiteral("n"))
                                   .toLongLong();
        requireWork(load, recent > 0 && snapped == recent && analysis.List3->count() == products,
                    QStringLiteral("%1 of %2 lines, %3 of %4 names")
                        .arg(snapped)
                        .arg(recent)
                        .arg(analysis.List3->count())
                        .arg(products));
        requireWork(load, loadWork.rows > 0, QStringLiteral("its limit read no rows"));
        load.met = load.ms < 100 && load.ms <= 2 * load.limit;
        report(load);
        for (int i = 0; i < titles.size(); ++i) {
            Row r{QStringLiteral("sales analysis \"%1\"").arg(titles.at(i)), 0, limits.at(i),
                  QStringLiteral("< 2x limit, < 300 ms"), true};
            r.growth = Growth::Whole;
            r.ms =
                measure([&](int) { analysis.List4_Click(); }, [&](int) { analysis.List4->setCurrentRow(i); });
            requireWork(r, rowsShown(&analysis) > 0, QStringLiteral("the analysis listed nothing"));
            requireWork(r, work.at(i).rows > 0, QStringLiteral("its limit read no rows"));
            r.met = r.ms < 300 && r.ms <= 2 * r.limit;
            report(r);
        }
        unloadAnalysis();
        db.Execute(QStringLiteral("delete from songhuodantmp1"));
    }

    // --- The price editors' close: the stock values recomputed over the catalogue.
    {
        const auto spoil = [&](int) { db.Execute(QStringLiteral("update pinming set jine = 'x'")); };
        Row r{QStringLiteral("stock values recomputed, every product changed"), 0, 0,
              QStringLiteral("< 2x limit, < 500 ms"), true};
        r.growth = Growth::Whole;
        r.detail = QStringLiteral("%1 products").arg(products);
        const auto recomputed = [&](Row &row, const char *who) {
            requireWork(
                row, countOf(db, QStringLiteral("select count(*) as n from pinming where jine = 'x'")) == 0,
                QStringLiteral("%1 left values unrecomputed").arg(QLatin1String(who)));
        };
        r.limit = measure([&](int) { lite.recomputeStockValues(); }, spoil);
        recomputed(r, "its limit");
        r.ms = measure([&](int) { recomputeStockValues(db); }, spoil);
        recomputed(r, "the recompute");
        r.met = r.ms < 500 && r.ms <= 2 * r.limit;
        report(r);
    }
    // The close as a shop meets it: most values are right already, a few costs were edited.
    {
        const auto edited = [&](int) {
            db.Execute(QStringLiteral("update pinming set jine = 'x' where id % 100 = 0"));
        };
        Row r{QStringLiteral("stock values recomputed, one product in 100 changed"), 0, 0,
              QStringLiteral("< 2x limit, < 500 ms"), true};
        r.growth = Growth::Whole;
        r.detail = QStringLiteral("%1 products").arg(products);
        const auto recomputed = [&](Row &row, const char *who) {
            requireWork(
                row, countOf(db, QStringLiteral("select count(*) as n from pinming where jine = 'x'")) == 0,
                QStringLiteral("%1 left values unrecomputed").arg(QLatin1String(who)));
        };
        r.limit = measure([&](int) { lite.recomputeStockValues(); }, edited);
        recomputed(r, "its limit");
        r.ms = measure([&](int) { recomputeStockValues(db); }, edited);
        recomputed(r, "the recompute");
        r.met = r.ms < 500 && r.ms <= 2 * r.limit;
        report(r);
    }

    // --- One document print: a stored document of 10 lines (the last payment's).
    {
        const QString number =
            db.Query(QStringLiteral("select bianhao from bianhao order by id desc limit 1"))
                .Text(QStringLiteral("bianhao"));
        Module1::PrintDocNumber = number;
        Module1::PrintCustomer = bench::customerName(7);
        Module1::PrintIssuer = bench::staffName(0);
        const DocumentPrintInput input = DocumentPrintInput::sale(QStringLiteral("2026-12-15"));
        RecordingPrintBackend recording;
        QTemporaryDir pdfDir;
        PdfPrintBackend pdf(pdfDir.path());
        for (auto [name, backend] :
             {std::pair<QString, PrintBackend *>{QStringLiteral("recording"), &recording},
              std::pair<QString, PrintBackend *>{QStringLiteral("PDF"), &pdf}}) {
            printer().installBackend(backend);
            Row r{QStringLiteral("print one document (%1)").arg(name), 0, 0, QString(), true};
            bool ok = true;
            r.ms =
                measure([&](int) { ok = DocumentPrint(input).ok() && ok; }, [&](int) { recording.clear(); });
            requireWork(r, ok, QStringLiteral("the print failed"));
            if (backend == &recording)
                requireWork(r, recording.sentJobs().size() == 1 && recording.sentJobs().first().size() > 10,
                            QStringLiteral("no document of its lines was sent"));
            else
                requireWork(r,
                            !QDir(pdfDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty(),
                            QStringLiteral("no PDF written"));
            lite.takeWork();
            r.limit = measure([&](int) { lite.documentRows(number); });
            requireLimitWork(r, lite);
            r.met = ok;
            report(r);
        }
        printer().installBackend(nullptr);
    }

    // --- The program's start to the login window, in a child process each time.
    {
        Row r{QStringLiteral("start to login window (child process)"), 0, 0, QStringLiteral("< 500 ms"),
              true};
        QList<double> ms, floor;
        for (int i = 0; i < Runs; ++i) {
            ms << timeChild({QStringLiteral("--startup-child"), folder});
            floor << timeChild({QStringLiteral("--bare-child"), folder});
        }
        r.ms = median(ms);
        r.limit = median(floor);
        requireWork(r, std::ranges::none_of(ms, [](double v) { return v < 0; }),
                    QStringLiteral("a start did not reach the login window"));
        requireWork(r, std::ranges::none_of(floor, [](double v) { return v < 0; }),
                    QStringLiteral("a bare window was not shown"));
        r.met = r.ms < 500;
        report(r);
    }

    // --- The sales query window: each item of the menu "查询" opening it, its load, each kind's query.
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A line from the middle of the ten years gives the criteria; its read ends before any write.
        QString day, product, customer, shipper, number;
        {
            Recordset mid = db.Query(QStringLiteral("select bianhao, kehu, pinming, shijian, fahuoren from "
                                                    "songhuodan where id = (select max(id) / 2 "
                                                    "from songhuodan)"));
            day = mid.Text(QStringLiteral("shijian"));
            product = mid.Text(QStringLiteral("pinming"));
            customer = mid.Text(QStringLiteral("kehu"));
            shipper = mid.Text(QStringLiteral("fahuoren"));
            number = mid.Text(QStringLiteral("bianhao"));
        }
        const QString month = day.left(7), year = day.left(4);
        const auto statementOf = [](Adodc *control) {
            return qMakePair(control->RecordSource(), control->RecordSourceParameters());
        };
        // An unloaded window goes at once, with the reading cursors of its data controls.
        const auto closeQueries = [](int) {
            if (chaxun2 *open = Forms::ifLoaded<chaxun2>())
                open->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const auto closeAll = [] {
            Forms::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        struct Kind
        {
            int code;
            QString first, second, what;
            double within;      // ms: a month and less under 100, a year under 300
            Growth growth;      // the shop's days and its eight shippers take more lines each
            QString lines = {}; // the lines it must find, told apart from the system's own filter
            QVariantList values = {};
        };
        const Growth B = Growth::Bounded, W = Growth::Whole;
        QList<Kind> kinds = {
            {11, day, QString(), QStringLiteral("a day"), 100, W},
            {12, month, QString(), QStringLiteral("a month"), 100, W},
            {13, year, QString(), QStringLiteral("a year"), 300, W},
            {21, product, day, QStringLiteral("a product's day"), 100, B},
            {22, product, month, QStringLiteral("a product's month"), 100, B},
            {23, product, year, QStringLiteral("a product's year"), 300, B},
            {31, customer, day, QStringLiteral("a customer's day"), 100, B},
            {32, customer, month, QStringLiteral("a customer's month"), 100, B},
            {33, customer, year, QStringLiteral("a customer's year"), 300, B},
            {34, customer, number, QStringLiteral("a customer's document"), 100, B},
            {35, QString(), number, QStringLiteral("a document"), 100, B},
            {41, shipper, day, QStringLiteral("a shipper's day"), 100, W},
            {42, shipper, month, QStringLiteral("a shipper's month"), 100, W},
            {43, shipper, year, QStringLiteral("a shipper's year"), 300, W},
        };
        for (Kind &k : kinds) {
            const QString period = k.code / 10 == 1 ? k.first : k.second;
            const QString when = period.size() == 10
                                     ? QStringLiteral("shijian = ?")
                                     : QStringLiteral("substr(shijian, 1, %1) = ?").arg(period.size());
            switch (k.code) {
            case 11:
            case 12:
            case 13:
                k.lines = when;
                k.values = {period};
                break;
            case 34:
                k.lines = QStringLiteral("kehu = ? and bianhao = ?");
                k.values = {k.first, k.second};
                break;
            case 35:
                k.lines = QStringLiteral("bianhao = ?");
                k.values = {k.second};
                break;
            default: {
                const char *who = k.code / 10 == 2 ? "pinming" : k.code / 10 == 3 ? "kehu" : "fahuoren";
                k.lines = QLatin1String(who) + QStringLiteral(" = ? and ") + when;
                k.values = {k.first, period};
                break;
            }
            }
        }
        // Each list of dates, months and years the query windows and the commission window offer,
        // read whole: a seek of the date index per value.
        {
            struct List
            {
                QString what, table;
                int n;
            };
            const QList<List> lists = {
                {QStringLiteral("sales dates (queries 11, 21, 31, 41)"), QStringLiteral("songhuodan"), 0},
                {QStringLiteral("sales months (queries 12, 22, 32, 42, 52)"), QStringLiteral("songhuodan"),
                 7},
                {QStringLiteral("sales years (queries 13, 23, 33, 43, 53)"), QStringLiteral("songhuodan"), 4},
                {QStringLiteral("ledger months (commission window)"), QStringLiteral("xianjin"), 7},
                {QStringLiteral("ledger dates (query 51)"), QStringLiteral("xianjin"), 0},
            };
            for (const List &l : lists) {
                Row r{QStringLiteral("list of ") + l.what, 0, 0, QStringLiteral("< 100 ms"), true};
                const QString sql = distinctPeriodsDescending(l.table, l.n, QStringLiteral("v"));
                qsizetype values = 0;
                r.ms = measure([&](int) {
                    values = 0;
                    for (Recordset rs = db.Query(sql); !rs.Eof(); rs.MoveNext())
                        ++values;
                });
                lite.takeWork();
                r.limit = measure([&](int) { lite.firstChunks({qMakePair(sql, QVariantList())}); });
                requireLimitWork(r, lite);
                r.detail = QStringLiteral("%1 values").arg(values);
                const QString period =
                    l.n == 0 ? QStringLiteral("shijian") : QStringLiteral("substr(shijian, 1, %1)").arg(l.n);
                // The list ends with a Null where some row has no date.
                const qint64 due = lite.count(
                    QStringLiteral("select count(distinct %1) + exists(select 1 from %2 where shijian "
                                   "is null) from %2")
                        .arg(period, l.table));
                requireCount(r, values, due, QStringLiteral("values listed"));
                r.met = r.ms < 100;
                report(r);
            }
        }
        {
            Row r{QStringLiteral("query window load (chaxun2 Form_Load, grid)"), 0, 0,
                  QStringLiteral("< 100 ms"), true};
            Module1::QueryType = 11;
            r.ms = measure([&](int) { Forms::get<chaxun2>(); }, closeQueries);
            // The grid shows the staged lines of a query: none before the first.
            requireWork(r,
                        Forms::ifLoaded<chaxun2>() &&
                            !Forms::ifLoaded<chaxun2>()->Adodc1->RecordSource().isEmpty(),
                        QStringLiteral("the window has no grid statement"));
            const auto grid = statementOf(Forms::get<chaxun2>().Adodc1);
            closeAll();
            r.limit = measure([&](int) { lite.firstChunks({grid}); });
            r.met = r.ms < 100;
            report(r);
        }
        for (const Kind &k : kinds) {
            Row r{QStringLiteral("open query %1 from the menu (lists filled)").arg(k.code), 0, 0,
                  QStringLiteral("< 100 ms"), true};
            r.ms = measure([&](int) { Forms::get<dayin1>().queryItem_Click(k.code); }, closeQueries);
            chaxun2 &q = *Forms::ifLoaded<chaxun2>();
            QList<QPair<QString, QVariantList>> opening = {statementOf(q.Adodc1)};
            if (!q.DataCombo1->isHidden())
                opening << statementOf(q.Adodc2);
            if (!q.DataCombo2->isHidden())
                opening << statementOf(q.Adodc3);
            requireWork(r,
                        (q.DataCombo1->isHidden() || q.Adodc2->model()->rowCount() > 0) &&
                            (q.DataCombo2->isHidden() || q.Adodc3->model()->rowCount() > 0),
                        QStringLiteral("a list it shows is empty"));
            // No window open: the limit's writes would wait on the windows' reading cursors.
            closeAll();
            r.limit = measure([&](int) { lite.firstChunks(opening); });
            // The lists are read by seeks and by first chunks: the window's own widgets cost more
            // than the statements, so the target is the window's load, not a ratio.
            r.met = r.ms < 100;
            report(r);
        }
        for (const Kind &k : kinds) {
            Row r{QStringLiteral("query %1: %2").arg(k.code).arg(k.what), 0, 0,
                  QStringLiteral("< 2x limit, < %1 ms").arg(k.within), true};
            r.growth = k.growth;
            Forms::get<dayin1>().queryItem_Click(k.code);
            chaxun2 &q = *Forms::ifLoaded<chaxun2>();
            q.DataCombo1->setText(k.first);
            q.DataCombo2->setText(k.second);
            r.ms = measure([&](int) { q.Command1_Click(); });
            const auto grid = statementOf(q.Adodc1);
            const qsizetype found = q.stagedLines().ids().size();
            const qint64 due =
                lite.count(QStringLiteral("select count(*) from songhuodan where ") + k.lines, k.values);
            requireCount(r, found, due, QStringLiteral("lines found"));
            requireCount(r, statementRows(lite, q.Adodc1), due, QStringLiteral("lines in the grid"));
            closeAll();
            lite.takeWork();
            r.limit = measure([&](int) { lite.salesQuery(grid.first, grid.second); });
            requireLimitWork(r, lite);
            r.detail = QStringLiteral("%1 lines").arg(found);
            r.met = r.ms <= 2 * r.limit && r.ms < k.within;
            if (k.within == 300) {
                // A year's floor is the copy itself: the staging table emptied, the year's lines
                // copied, committed.
                r.limit = measure([&](int) { lite.salesQueryCopy(grid.first, grid.second); });
                requireLimitWork(r, lite);
                if (k.code == 13) {
                    // (and under 300 ms on the busy shop itself, which the table's scale 1 shows)
                    r.target = QStringLiteral("< 1.5x limit");
                    r.met = r.ms <= 1.5 * r.limit;
                } else {
                    // A year of one product, customer or shipper: what passes 300 ms is its copy.
                    r.target = QStringLiteral("< 300 ms or < 1.5x limit");
                    r.met = r.ms < 300 || r.ms <= 1.5 * r.limit;
                }
            }
            report(r);
        }
        closeAll();
    }

    // --- The customer statement: its load (the debt summary rebuilt from the ledger, the debtors
    // listed) and a search of one customer's open items.
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QString customer;
        {
            Recordset mid =
                db.Query(QStringLiteral("select kehu from xianjin where id >= (select max(id) / 2 "
                                        "from xianjin) and cast(yingshou as real) <> "
                                        "cast(yishou as real) limit 1"));
            customer = mid.Text(QStringLiteral("kehu"));
        }
        const auto closeStatement = [](int) {
            if (kehuzhangdan *open = Forms::ifLoaded<kehuzhangdan>())
                open->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        {
            Row r{QStringLiteral("statement window load (rebuild of qiankuan, debtors listed)"), 0, 0,
                  QStringLiteral("< 2x limit, < 300 ms"), true};
            r.ms = measure([&](int) { Forms::get<kehuzhangdan>(); }, closeStatement);
            requireCount(r, tableRows(db, "qiankuan"),
                         lite.count(QStringLiteral("select count(*) from kehuheji")),
                         QStringLiteral("customers in the rebuilt debts"));
            requireFirstChunks(r, lite, Forms::ifLoaded<kehuzhangdan>());
            closeStatement(0);
            const RecordSource list = debtorsList();
            lite.takeWork();
            r.limit = measure([&](int) { lite.debtRebuild(list.sql); });
            requireLimitWork(r, lite);
            r.met = r.ms <= 2 * r.limit && r.ms < 300;
            r.growth = Growth::Whole;
            report(r);
        }
        {
            // The debtors list rebuilds the same summary, then reads its total and every debtor
            // for the sheet of its export.
            Row r{QStringLiteral("debtors list window load (qiankuan)"), 0, 0,
                  QStringLiteral("< 2x limit, < 300 ms"), true};
            const auto closeDebtors = [](int) {
                if (qiankuan *open = Forms::ifLoaded<qiankuan>())
                    open->Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            };
            r.ms = measure([&](int) { Forms::get<qiankuan>(); }, closeDebtors);
            requireCount(r, tableRows(db, "qiankuan"),
                         lite.count(QStringLiteral("select count(*) from kehuheji")),
                         QStringLiteral("customers in the rebuilt debts"));
            requireFirstChunks(r, lite, Forms::ifLoaded<qiankuan>());
            closeDebtors(0);
            const RecordSource list = debtorsList();
            lite.takeWork();
            r.limit = measure([&](int) {
                lite.debtRebuild(list.sql);
                lite.firstChunks(
                    {qMakePair(QStringLiteral("select sum(coalesce(cast(欠款 as real), 0)) from qiankuan"),
                               QVariantList())});
                lite.receiptsQuery(list.sql, list.params);
            });
            requireLimitWork(r, lite);
            r.met = r.ms <= 2 * r.limit && r.ms < 300;
            r.growth = Growth::Whole;
            report(r);
        }
        {
            kehuzhangdan &statement = Forms::get<kehuzhangdan>();
            statement.DataCombo1->setText(customer);
            Row r{QStringLiteral("statement search of one customer"), 0, 0, QStringLiteral("< 50 ms"), true};
            r.ms = measure([&](int) { statement.Command1_Click(); });
            requireWork(
                r, statement.Adodc1->model()->rowCount() > 0 || statement.Adodc2->model()->rowCount() > 0,
                QStringLiteral("no open items of the customer listed"));
            const RecordSource q = statementQuery(customer);
            closeStatement(0);
            lite.takeWork();
            r.limit = measure([&](int) {
                lite.firstChunks({qMakePair(q.sql, q.params)});
                lite.firstChunks({qMakePair(q.sql, q.params)});
            });
            requireLimitWork(r, lite);
            r.met = r.ms < 50;
            report(r);
        }
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // --- The receipts query window: its load (the whole ledger in the grid) and a payee's day,
    // month and year.
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QString payee, day;
        {
            Recordset mid = db.Query(QStringLiteral("select shoukuanren, shijian from xianjin where id = "
                                                    "(select max(id) / 2 from xianjin)"));
            payee = mid.Text(QStringLiteral("shoukuanren"));
            day = mid.Text(QStringLiteral("shijian"));
        }
        const auto closeReceipts = [](int) {
            if (shoukuanchaxun *open = Forms::ifLoaded<shoukuanchaxun>())
                open->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        {
            Row r{QStringLiteral("receipts window load (shoukuanchaxun Form_Load, grid)"), 0, 0,
                  QStringLiteral("< 100 ms"), true};
            r.ms = measure([&](int) { Forms::get<shoukuanchaxun>(); }, closeReceipts);
            // The load fills the grid; the two lists are the menu's.
            requireWork(r, rowsShown(Forms::ifLoaded<shoukuanchaxun>()) > 0,
                        QStringLiteral("the grid read no rows"));
            closeReceipts(0);
            const RecordSource grid = allReceipts();
            lite.takeWork();
            r.limit = measure([&](int) { lite.firstChunks({qMakePair(grid.sql, grid.params)}); });
            requireLimitWork(r, lite);
            r.met = r.ms < 100;
            report(r);
        }
        struct Kind
        {
            int code;
            QString period, what;
            double within;
        };
        const QList<Kind> kinds = {
            {51, day, QStringLiteral("a payee's day"), 100},
            {52, day.left(7), QStringLiteral("a payee's month"), 100},
            {53, day.left(4), QStringLiteral("a payee's year"), 300},
        };
        for (const Kind &k : kinds) {
            Row r{QStringLiteral("receipts query %1: %2").arg(k.code).arg(k.what), 0, 0,
                  QStringLiteral("< 2x limit, < %1 ms").arg(k.within), true};
            r.growth = Growth::Whole; // four payees take the money of every day
            Forms::get<dayin1>().queryItem_Click(k.code);
            shoukuanchaxun &q = *Forms::ifLoaded<shoukuanchaxun>();
            q.DataCombo1->setText(payee);
            q.DataCombo2->setText(k.period);
            r.ms = measure([&](int) { q.Command1_Click(); });
            const qsizetype found = q.TText.lineCount() - 8; // letterhead, heads, totals
            const RecordSource rows = receiptsRows(k.code, payee, k.period, receiptsFields());
            const qint64 matching = lite.count(
                QStringLiteral(
                    "select count(*) from xianjin where shoukuanren = ? and substr(shijian, 1, ?) = ?"),
                {payee, qint64(k.period.size()), k.period});
            const qint64 inGrid = statementRows(lite, q.Adodc1);
            Forms::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            lite.takeWork();
            r.limit = measure([&](int) { lite.receiptsQuery(rows.sql, rows.params); });
            requireLimitWork(r, lite);
            r.detail = QStringLiteral("%1 rows").arg(found);
            requireCount(r, found, matching, QStringLiteral("rows in the sheet"));
            requireCount(r, inGrid, matching, QStringLiteral("rows in the grid"));
            r.met = r.ms < k.within && r.ms <= 2 * r.limit;
            report(r);
        }
    }

    // --- The spreadsheet export, each run in a child process of its own: a long list, and the sales
    // query's export at a page of pictures and at a long list without.
    QList<Row> exportPeaks;
    struct ExportSize
    {
        const char *name;
        int rows, pictures;
        double factor;
    };
    for (const ExportSize &size :
         {ExportSize{"export 50,000 rows x 8 cells + 300 pictures", 50000, 300, 2.0},
          ExportSize{"export 50,000 rows x 8 cells, no pictures", 50000, 0, 2.0},
          ExportSize{"sales query export 300 rows + 300 pictures", 300, 300, 2.0},
          ExportSize{"sales query export 10,000 rows, no pictures", 10000, 0, 2.0}}) {
        Row r{QString::fromUtf8(size.name), 0, 0, QStringLiteral("< %1x limit").arg(size.factor), true};
        QTemporaryDir dir;
        QList<double> ms, floor;
        QString standInPeak, directPeak;
        const auto child = [&dir, &size](const char *kind, QString *peakOut) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--export-child"), QString::fromLatin1(kind), dir.path(),
                     QString::number(size.rows), QString::number(size.pictures)});
            if (!p.waitForFinished(120000) || p.exitCode() != 0)
                return -1.0;
            const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
            *peakOut = QString::fromLatin1(out.value(1));
            return out.value(0).toDouble();
        };
        child("direct", &directPeak); // makes the pictures once
        for (int i = 0; i < 5; ++i) {
            ms << child("standin", &standInPeak);
            floor << child("direct", &directPeak);
        }
        r.ms = median(ms);
        r.limit = median(floor);
        // A child that failed, or wrote no workbook, gave -1.
        requireWork(r, std::ranges::none_of(ms, [](double v) { return v < 0; }),
                    QStringLiteral("an export wrote no workbook"));
        requireWork(r, std::ranges::none_of(floor, [](double v) { return v < 0; }),
                    QStringLiteral("its limit wrote no workbook"));
        r.met = r.ms <= size.factor * r.limit;
        report(r);
        Row peak{QStringLiteral("peak resident size: ") + r.operation, standInPeak.toDouble() / 1024,
                 directPeak.toDouble() / 1024, QStringLiteral("< 150 MB"), true};
        peak.unit = QStringLiteral("MB");
        requireWork(peak, peak.ms > 0 && peak.limit > 0, QStringLiteral("no peak read"));
        peak.met = peak.ms < 150;
        exportPeaks << peak;
    }
    for (const Row &peak : std::as_const(exportPeaks))
        report(peak);

    // --- Staff performance on the ledger: the month totals and the all-staff computation of a month
    // from the middle of the ten years, and the attribution window's load.
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString month =
            db.Query(QStringLiteral(
                         "select substr(shijian, 1, 7) as m from xianjin where id = (select max(id) / 2 "
                         "from xianjin)"))
                .Text(QStringLiteral("m"));
        const auto closeCommission = [] {
            if (yejitongji *open = Forms::ifLoaded<yejitongji>())
                open->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const RecordSource totals = monthTotalsQuery(month);
        const RecordSource allStaff = allStaffQuery(month, 1.5);
        {
            // The months of the ledger and the whole ledger's profit per staff member.
            Row r{QStringLiteral("commission window load (yejitongji Form_Load)"), 0, 0,
                  QStringLiteral("< 100 ms"), true};
            r.ms = measure([&](int) { Forms::get<yejitongji>(); }, [&](int) { closeCommission(); });
            requireFirstChunks(r, lite, Forms::ifLoaded<yejitongji>());
            closeCommission();
            const RecordSource months = ledgerMonths();
            const RecordSource profit = wholeLedgerProfit(db);
            lite.takeWork();
            r.limit = measure([&](int) {
                lite.firstChunks(
                    {qMakePair(months.sql, months.params), qMakePair(profit.sql, profit.params)});
            });
            requireLimitWork(r, lite);
            r.met = r.ms < 100;
            report(r);
        }
        {
            Row r{QStringLiteral("month totals (查询) of a month"), 0, 0,
                  QStringLiteral("< 2x limit, < 100 ms"), true};
            r.growth = Growth::Whole;
            r.detail = month;
            lite.takeWork();
            r.limit = measure([&](int) { lite.firstChunks({qMakePair(totals.sql, totals.params)}); });
            requireLimitWork(r, lite);
            yejitongji &commissions = Forms::get<yejitongji>();
            commissions.DataCombo3->setText(month);
            commissions.Text7->clear();
            r.ms = measure([&](int) { commissions.Command3_Click(); });
            requireWork(r, !commissions.Text7->text().isEmpty(), QStringLiteral("no month's total shown"));
            r.met = r.ms < 100 && r.ms <= 2 * r.limit;
            report(r);
        }
        {
            Row r{QStringLiteral("all-staff commission (确定) of a month"), 0, 0,
                  QStringLiteral("< 2x limit, < 100 ms"), true};
            r.growth = Growth::Whole;
            r.detail = month;
            yejitongji &commissions = Forms::get<yejitongji>();
            commissions.Check1->setChecked(true);
            commissions.Text4->setText(QStringLiteral("1.5"));
            commissions.DataCombo2->setText(month);
            r.ms = measure([&](int) { commissions.Command1_Click(); });
            requireWork(r, commissions.Adodc4->model()->rowCount() > 0, QStringLiteral("no staff listed"));
            closeCommission();
            // The table is read for its total, then once more by the grid.
            lite.takeWork();
            r.limit = measure([&](int) {
                lite.firstChunks(
                    {qMakePair(allStaff.sql, allStaff.params), qMakePair(allStaff.sql, allStaff.params)});
            });
            requireLimitWork(r, lite);
            r.met = r.ms < 100 && r.ms <= 2 * r.limit;
            report(r);
        }
        {
            Row r{QStringLiteral("attribution window load (yejiguanli)"), 0, 0, QStringLiteral("< 100 ms"),
                  true};
            const RecordSource ledger = attributionLedger();
            lite.takeWork();
            r.limit = measure([&](int) { lite.firstChunks({qMakePair(ledger.sql, ledger.params)}); });
            requireLimitWork(r, lite);
            const auto closeAttribution = [](int) {
                if (yejiguanli *open = Forms::ifLoaded<yejiguanli>())
                    open->Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            };
            r.ms = measure([&](int) { Forms::get<yejiguanli>(); }, closeAttribution);
            requireFirstChunks(r, lite, Forms::ifLoaded<yejiguanli>());
            closeAttribution(0);
            r.met = r.ms < 100;
            report(r);
        }
    }

    // --- The peak resident size after each window's load, a child process each.
    for (const auto &[window, caption] : measuredWindows()) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--window-child"), folder, window});
        const bool done = p.waitForFinished(300000) && p.exitCode() == 0;
        Row r{QStringLiteral("peak resident size after the load: ") + caption, 0, 0,
              QStringLiteral("< 150 MB"), true};
        r.unit = QStringLiteral("MB");
        r.ms = done ? p.readAllStandardOutput().trimmed().toDouble() / 1024 : 0;
        requireWork(r, done && r.ms > 0, QStringLiteral("the window did not load, or no peak read"));
        r.met = r.ms < 150;
        report(r);
    }

    // --- A year's query's peak resident size, in a child process of its own; then the same with
    // its export.
    for (const bool exported : {false, true}) {
        QProcess p;
        QStringList args{QStringLiteral("--query-child"), folder};
        if (exported)
            args << QStringLiteral("export");
        p.start(QCoreApplication::applicationFilePath(), args);
        const bool done = p.waitForFinished(600000) && p.exitCode() == 0;
        const QStringList out = QString::fromLatin1(p.readAllStandardOutput().trimmed()).split(u' ');
        Row r{exported ? QStringLiteral(
                             "peak resident size after a year's query and its export (query 13, 输出数据)")
                       : QStringLiteral("peak resident size after a year's query (query 13)"),
              0, 0, QStringLiteral("< 150 MB"), true};
        r.unit = QStringLiteral("MB");
        r.detail = QStringLiteral("%1 lines").arg(out.value(0));
        r.ms = done ? out.value(1).toDouble() / 1024 : 0;
        requireWork(r, done && out.value(0).toLongLong() > 0 && r.ms > 0,
                    QStringLiteral("the query found no lines, its export failed, or no peak read"));
        r.met = r.ms < 150;
        report(r);
    }

    // --- The receipts query window's peak resident size after seven queries of a payee's year, in a
    // child process of its own: each query lets the last one's sheet go.
    {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--receipts-child"), folder});
        const bool done = p.waitForFinished(600000) && p.exitCode() == 0;
        const QStringList out = QString::fromLatin1(p.readAllStandardOutput().trimmed()).split(u' ');
        Row r{QStringLiteral("peak resident size after seven receipts queries of a payee's year (query 53)"),
              0, 0, QStringLiteral("< 150 MB"), true};
        r.unit = QStringLiteral("MB");
        r.detail = QStringLiteral("%1 rows").arg(out.value(0));
        r.ms = done ? out.value(1).toDouble() / 1024 : 0;
        requireWork(r, done && out.value(0).toLongLong() > 0 && r.ms > 0,
                    QStringLiteral("the query found no rows, or no peak read"));
        r.met = r.ms < 150;
        report(r);
    }

    // --- The database clear, last: each run clears a fresh copy of the shop's database, through the
    // system (the copy registered as the data source) and straight through the C API.
    {
        Row r{QStringLiteral("database clear (clearDatabase)"), 0, 0, QStringLiteral("< 2x limit"), true};
        QTemporaryDir dir;
        const QString copy = QDir(dir.path()).filePath(QStringLiteral("shd.mdb"));
        const QString limitCopy = QDir(dir.path()).filePath(QStringLiteral("limit.mdb"));
        const auto fresh = [&dbFile](const QString &to) {
            QFile::remove(to);
            if (!QFile::copy(dbFile, to))
                throw std::runtime_error("cannot copy the database for the clear");
        };
        closeAllConnections();
        fresh(copy);
        if (!bench::useFolder(dir.path(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        constexpr int ClearRuns = 5;
        QList<double> ms, floor;
        int cleared = 0, limitCleared = 0;
        for (int i = 0; i < ClearRuns; ++i) {
            closeAllConnections();
            fresh(copy);
            Connection copyDb;
            copyDb.Open();
            QElapsedTimer t;
            t.start();
            clearDatabase(copyDb);
            ms << t.nsecsElapsed() / 1e6;
            cleared += tableRows(copyDb, "songhuodan") == 0 && tableRows(copyDb, "xianjin") == 0 ? 1 : 0;

            fresh(limitCopy);
            bench::SqliteLimit limit(limitCopy);
            t.restart();
            limit.clearDatabase();
            floor << t.nsecsElapsed() / 1e6;
            limitCleared += limit.takeWork().changes > 0 ? 1 : 0;
        }
        requireWork(r, cleared == ClearRuns,
                    QStringLiteral("%1 of %2 clears emptied the ledger").arg(cleared).arg(ClearRuns));
        requireWork(r, limitCleared == ClearRuns, QStringLiteral("its limit deleted nothing"));
        r.ms = median(ms);
        r.limit = median(floor);
        r.met = r.ms <= 2 * r.limit;
        r.growth = Growth::Whole;
        report(r);
        closeAllConnections();
    }

    std::printf("\n| operation | median | limit | ratio | target | met? |\n|---|---:|---:|---:|---|---|\n");
    for (const Row &r : std::as_const(rows()))
        std::printf("| %s%s | %s | %s | %.2f | %s | %s |\n", qPrintable(r.operation),
                    qPrintable(r.detail.isEmpty() ? QString() : QStringLiteral(" (") + r.detail + u')'),
                    qPrintable(figure(r.ms, r.unit)),
                    qPrintable(r.limit > 0 ? figure(r.limit, r.unit) : QStringLiteral("-")),
                    r.limit > 0 ? r.ms / r.limit : 0.0,
                    qPrintable(r.target.isEmpty() ? QStringLiteral("-") : r.target), qPrintable(metText(r)));
    if (!rowsFile.isEmpty() && !writeRows(rowsFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(rowsFile));
        return 1;
    }
    if (!boxes.isEmpty())
        std::printf("\nmessage boxes answered: %s\n", qPrintable(boxes.join(QStringLiteral(" / "))));
    Forms::unloadAll();
    if (!undoneRows().isEmpty()) {
        std::fprintf(stderr, "\njxc-bench: %lld rows timed work that did not happen:\n  %s\n",
                     static_cast<long long>(undoneRows().size()),
                     qPrintable(undoneRows().join(QStringLiteral("\n  "))));
        return 1;
    }
    return 0;
}
