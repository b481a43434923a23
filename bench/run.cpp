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
#include "platform/numbertext.h"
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
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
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
    double pairRatio = 0;    // where it ran in turn with its limit: the median of the runs' own ratios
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

/// The first column of the first row a statement gives, told through the C API ("" for none).
QString valueOf(bench::SqliteLimit &lite, const QString &sql, const QVariantList &params = {})
{
    return lite.rowsOf(sql, params).value(0).value(0);
}

/// Holds a limit to the rows it read since the last call: `perRun` in each of `runs` runs.
void requireLimitRows(Row &r, qint64 read, qint64 perRun, int runs)
{
    requireCount(r, read, perRun * runs, QStringLiteral("rows its limit read"));
}

void requireLimitRows(Row &r, bench::SqliteLimit &lite, qint64 perRun)
{
    requireLimitRows(r, lite.takeWork().rows, perRun, lastRuns());
}

/// The rows of a first chunk of a statement that gives `rows`.
qint64 firstChunkOf(qint64 rows)
{
    return std::min<qint64>(rows, 256);
}

qint64 countOf(Connection &db, const QString &sql, const QVariantList &params = {})
{
    return db.Query(sql, params).Fields(QStringLiteral("n")).toLongLong();
}

qint64 tableRows(Connection &db, const char *table)
{
    return countOf(db, QStringLiteral("select count(*) as n from ") + QLatin1String(table));
}

/// The rows of `table` booked under one of `numbers` (its number column `column`): what the
/// documents of one side's runs added, apart from the other side's.
qint64 rowsNumbered(Connection &db, const char *table, const char *column, const QStringList &numbers)
{
    if (numbers.isEmpty())
        return 0;
    QStringList marks;
    QVariantList params;
    for (const QString &n : numbers) {
        marks << QStringLiteral("?");
        params << n;
    }
    return countOf(db,
                   QStringLiteral("select count(*) as n from %1 where %2 in (%3)")
                       .arg(QLatin1String(table), QLatin1String(column), marks.join(QStringLiteral(", "))),
                   params);
}

/// Whether each of the last runs booked a document of `lines` lines and its ledger row under
/// one of `numbers`.
bool eachRunBooked(Connection &db, const QStringList &numbers, int lines)
{
    return rowsNumbered(db, "songhuodan", "bianhao", numbers) == lines * lastRuns() &&
           rowsNumbered(db, "xianjin", "bianhao", numbers) == lastRuns();
}

/// Whether the two sides' documents took numbers of their own.
bool numbersApart(const QStringList &program, const QStringList &limit)
{
    QStringList all = program + limit;
    all.removeDuplicates();
    return all.size() == program.size() + limit.size();
}

/// What a workbook's first sheet holds: its rows that hold a cell, and its cells that hold a value
/// (a number or a text, shared or inline; a blank cell holds none). -1 each when it cannot be read.
struct SheetCount
{
    qint64 rows = -1, cells = -1;
};
SheetCount sheetCount(const QString &xlsx)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    if (!unzip.waitForFinished(120000) || unzip.exitCode() != 0)
        return {};
    const QByteArray sheet = unzip.readAllStandardOutput();
    return {sheet.count("<row "), sheet.count("<v>") + sheet.count("<is>")};
}

/// The lines of a stock export besides its products: the letterhead's lines that hold text, the
/// heads and the total.
qint64 stockSheetFixedRows()
{
    qint64 n = 2;
    for (const QString &line : {Module1::HeaderLine1, Module1::HeaderLine2, Module1::HeaderLine3})
        n += line.isEmpty() ? 0 : 1;
    return n;
}

/// The cells of a stock export: each product's six (code, name, stock, unit, cost, value) that
/// hold something in the catalogue, the letterhead's lines that hold text, the six heads and the
/// total.
qint64 stockSheetCells(bench::SqliteLimit &lite)
{
    return lite.count(
               QStringLiteral("select sum((coalesce(bianma, '') <> '') + (coalesce(pinming, '') <> '') + "
                              "(coalesce(shuliang, '') <> '') + (coalesce(danwei, '') <> '') + "
                              "(coalesce(jinhuojia, '') <> '') + (coalesce(jine, '') <> '')) from pinming")) +
           stockSheetFixedRows() - 2 + 6 + 1;
}

/// Holds an export to the rows and the cells of the sheet it wrote.
void requireSheet(Row &r, const SheetCount &sheet, qint64 rows, qint64 cells, const QString &whose)
{
    requireCount(r, sheet.rows, rows, QStringLiteral("rows of %1").arg(whose));
    requireCount(r, sheet.cells, cells, QStringLiteral("cells of %1").arg(whose));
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
    if (r.pairRatio > 0)
        std::printf("  %-44s %9.2f %s  (limit %8.2f, run by run %.2f)\n", qPrintable(what), r.ms,
                    qPrintable(r.unit), r.limit, r.pairRatio);
    else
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
    l.date = bench::benchCommitDate();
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

/// What every row shares: the shop's folder and database, the limit beside it, its catalogue,
/// and which rows the run takes.
struct Shop
{
    QString folder, dbFile;
    Connection &db;
    bench::SqliteLimit &lite;
    int products = 0;
    qint64 numbers = 0;         // the used numbers at the start
    QString only;               // the run takes only the rows whose operation holds it
    qint64 lastLineAtStart = 0; // the highest sales line id before this run's own documents

    QString productAt(int k) const { return bench::productName(int((qint64(k) * 7919) % products)); }
    bool runs(const QString &operation) const { return only.isEmpty() || operation.contains(only); }
};

/// How a row is timed: `prepare` (untimed) and `step` (timed), then `check` of the work the step
/// did. A row with a limit runs it in turn with the step, run by run (`limitPrepare` untimed,
/// `limitStep` timed), so that a busy stretch of the machine falls on both; `limitCheck` then
/// holds the limit to the work its own runs did. The limit runs first in each pair where
/// `limitFirst`, as where its writes would wait on the reading cursors of the windows the step
/// leaves open: its prepare closes them. `met` holds the figures to the target; `after` clears what
/// the row left behind. A row that runs its own pairs (child processes, fresh copies of the
/// shop) has `run`; one whose limit cannot run in turn measures it itself, as one batch.
struct Plan
{
    std::function<void(int)> prepare, step;
    std::function<void(Row &)> check;
    std::function<void(int)> limitPrepare, limitStep;
    std::function<void(Row &)> limitCheck;
    bool limitFirst = false;
    /// Each side runs once untimed before each of its timed runs (the limit's work not counted),
    /// as after a run of its own in one batch: the other side's runs write in between (a
    /// window's load or close empties the staging table), which drops the page cache that its
    /// runs in one batch kept. For a step that its prepare makes repeatable.
    bool warm = false;
    std::function<bool(const Row &)> met;
    std::function<void()> after;
    std::function<void(Row &)> run;
};

/// One row of the table: what it times, its target and growth, and the set-up that makes its
/// plan (and may fill the row's detail or a limit measured beforehand).
struct Entry
{
    QString operation, target;
    Growth growth = Growth::Bounded;
    std::function<Plan(Shop &, Row &)> setUp;
};

/// Rows that share a set-up: `enter` runs before the first of them that the run takes,
/// `leave` after the last.
struct Group
{
    std::function<void(Shop &)> enter, leave;
    QList<Entry> rows;
};

Group single(Entry e)
{
    return {{}, {}, {std::move(e)}};
}

/// A row met when it takes under `ms`.
std::function<bool(const Row &)> under(double ms)
{
    return [ms](const Row &r) { return r.ms < ms; };
}

/// A row met when it takes under `ms` and within twice its limit.
std::function<bool(const Row &)> nearLimit(double ms = std::numeric_limits<double>::infinity())
{
    return [ms](const Row &r) { return r.ms < ms && r.ms <= 2 * r.limit; };
}

void runRow(Shop &shop, const Entry &e)
{
    Row r{e.operation, 0, 0, e.target, true};
    r.growth = e.growth;
    Plan p = e.setUp(shop, r);
    if (p.run) {
        p.run(r);
    } else if (p.limitStep) {
        // The table's ratio is the medians' of the two alternated series: the figures it shows
        // beside it are those medians, and each series saw the same stretches of the machine's
        // load. The median of the runs' own ratios is printed beside it.
        QList<double> ms, limits, ratios;
        double spent = 0;
        // The limit is held to what its own timed runs read and wrote: the program's prepare,
        // step and check, and the limit's own prepare, may read through its connection too.
        bench::SqliteLimit::Work ownWork;
        for (int i = 0; i < Runs && (i < MinRuns || spent < BudgetMs); ++i) {
            const auto timed = [i](const std::function<void(int)> &prepare,
                                   const std::function<void(int)> &op) {
                if (prepare)
                    prepare(i);
                QElapsedTimer t;
                t.start();
                op(i);
                return t.nsecsElapsed() / 1e6;
            };
            const auto limitRun = [&] {
                if (p.limitPrepare)
                    p.limitPrepare(i);
                if (p.warm)
                    p.limitStep(i);
                shop.lite.takeWork();
                limits << timed({}, p.limitStep);
                ownWork += shop.lite.takeWork();
            };
            if (p.limitFirst)
                limitRun();
            if (p.warm) {
                if (p.prepare)
                    p.prepare(i);
                p.step(i);
            }
            ms << timed(p.prepare, p.step);
            if (!p.limitFirst)
                limitRun();
            ratios << (limits.last() > 0 ? ms.last() / limits.last() : 0.0);
            spent += ms.last() + limits.last();
        }
        lastRuns() = int(ms.size());
        r.ms = median(ms);
        r.limit = median(limits);
        r.pairRatio = median(ratios);
        if (p.check)
            p.check(r);
        shop.lite.takeWork();
        shop.lite.addWork(ownWork);
        if (p.limitCheck)
            p.limitCheck(r);
    } else {
        r.ms = measure(p.step, p.prepare);
        if (p.check)
            p.check(r);
    }
    if (p.met)
        r.met = p.met(r);
    report(r);
    if (p.after)
        p.after();
}

std::function<void(Row &)> limitWork(Shop &s)
{
    return [&s](Row &r) { requireLimitWork(r, s.lite); };
}

/// Each of the windows below goes at once when unloaded, with its data controls' reading cursors.
template <class W> void unloadWindow()
{
    if (W *open = Forms::ifLoaded<W>())
        open->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void unloadAllWindows()
{
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void asManager()
{
    Module1::ManagerGrant = Module1::CurrentUserKey = QStringLiteral("bench");
}

// --- The sales counter: the next number, a line, a payment, a return.

Group documentNumber()
{
    return single(
        {QStringLiteral("DocumentNumber (countUsedNumbers)"), QStringLiteral("< 2 ms"), Growth::Bounded,
         [](Shop &s, Row &) {
             auto number = std::make_shared<QString>();
             auto counted = std::make_shared<qint64>(0);
             Plan p;
             p.step = [&s, number](int) {
                 *number = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(s.db));
             };
             p.check = [&s, number](Row &r) {
                 // The number after the used ones, counted in the file itself.
                 const qint64 used =
                     s.lite.count(QStringLiteral("select count(distinct bianhao) from bianhao"));
                 const QString due = DocumentNumber(Module1::DocumentNumberPrefix, used);
                 requireWork(r, used > 0 && *number == due,
                             QStringLiteral("the number %1, not %2").arg(*number, due));
             };
             p.limitStep = [&s, counted](int) { *counted = s.lite.countUsedNumbers(); };
             p.limitCheck = [&s, counted](Row &r) {
                 requireWork(
                     r, *counted == s.numbers,
                     QStringLiteral("its limit counted %1 used numbers of %2").arg(*counted).arg(s.numbers));
             };
             p.met = under(2);
             return p;
         }});
}

Group addLine()
{
    return single(
        {QStringLiteral("add a line (stageLine)"), QStringLiteral("< 2x limit, < 20 ms"), Growth::Bounded,
         [](Shop &s, Row &) {
             struct State
             {
                 QList<qint64> staged;
                 QString number;
                 int programRuns = 0;
             };
             auto v = std::make_shared<State>();
             v->number = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(s.db));
             Plan p;
             p.step = [=, &s](int i) {
                 v->staged << stageLine(s.db, lineFor(s.productAt(i), 2, v->number)).id;
             };
             p.check = [=](Row &) { v->programRuns = lastRuns(); };
             p.limitStep = [=, &s](int i) {
                 v->staged << s.lite.stageLine(lineFor(s.productAt(i + Runs), 2, v->number));
             };
             p.limitCheck = [=, &s](Row &r) {
                 QVariantList params;
                 const QString own = StagedLines::idCondition(v->staged, &params);
                 requireWork(
                     r,
                     v->staged.size() == v->programRuns + lastRuns() && !v->staged.contains(0) &&
                         countOf(s.db, QStringLiteral("select count(*) as n from songhuodantmp where ") + own,
                                 params) == v->staged.size(),
                     QStringLiteral("not every run staged its line"));
                 for (qint64 id : std::as_const(v->staged))
                     s.db.Execute(QStringLiteral("delete from songhuodantmp where id = ?"), {id});
             };
             p.met = nearLimit(20);
             return p;
         }});
}

// The payment of a 10-line document: the lines are staged first (untimed, as they are while the
// customer waits line by line); then commitSale and the next DocumentNumber.
Group payment()
{
    return single(
        {QStringLiteral("payment of 10 lines + next DocumentNumber"), QStringLiteral("< 2x limit, < 20 ms"),
         Growth::Bounded, [](Shop &s, Row &) {
             struct State
             {
                 QList<qint64> ids;
                 SaleLedgerRow sale;
                 QString next;
                 qint64 lines = 0, ledger = 0;
                 int booked = 0;
                 QStringList programNumbers, limitNumbers; // each side's documents
             };
             auto v = std::make_shared<State>();
             const auto stageTen = [=, &s](int run) {
                 v->ids.clear();
                 const QString number = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(s.db));
                 for (int k = 0; k < 10; ++k)
                     v->ids << stageLine(s.db, lineFor(s.productAt(1000 + run * 10 + k), 1 + k, number)).id;
                 v->sale = {number,
                            bench::customerName(7),
                            QStringLiteral("687.50"),
                            QStringLiteral("687.50"),
                            QStringLiteral("0.00"),
                            bench::staffName(0),
                            bench::benchCommitDate(),
                            bench::staffName(2),
                            QStringLiteral("0"),
                            QStringLiteral("148.50")};
             };
             v->lines = tableRows(s.db, "songhuodan");
             v->ledger = tableRows(s.db, "xianjin");
             Plan p;
             p.prepare = [=](int run) {
                 stageTen(run);
                 v->programNumbers << v->sale.number;
             };
             p.step = [=, &s](int) {
                 v->booked += commitSale(s.db, v->sale, v->ids).lines == 10 ? 1 : 0;
                 v->next = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(s.db));
             };
             p.check = [=, &s](Row &r) {
                 requireWork(r, v->booked == lastRuns() && eachRunBooked(s.db, v->programNumbers, 10),
                             QStringLiteral("not every run booked its 10 lines and ledger row"));
             };
             p.limitPrepare = [=](int run) {
                 stageTen(run + Runs);
                 v->limitNumbers << v->sale.number;
             };
             p.limitStep = [=, &s](int) { s.lite.commitSale(v->sale, v->ids); };
             // Its own documents, and nothing booked besides the two sides' runs.
             p.limitCheck = [=, &s](Row &r) {
                 requireWork(r,
                             numbersApart(v->programNumbers, v->limitNumbers) &&
                                 eachRunBooked(s.db, v->limitNumbers, 10) &&
                                 tableRows(s.db, "songhuodan") - v->lines == 2 * 10 * lastRuns() &&
                                 tableRows(s.db, "xianjin") - v->ledger == 2 * lastRuns(),
                             QStringLiteral("its limit did not book 10 lines and a ledger row each run"));
             };
             p.met = nearLimit(20);
             return p;
         }});
}

// A sales return: a line's test against what the customer holds (the committed lines of that
// customer, code and name, and the return's staged lines) and his balance; then the commit of a
// 5-line return under the next number.
Group returnLine()
{
    return single(
        {QStringLiteral("return line: what is held + balance"), QStringLiteral("< 2x limit, < 20 ms"),
         Growth::Bounded, [](Shop &s, Row &) {
             struct Held
             {
                 QString customer, code, name;
             };
             struct State
             {
                 QList<Held> held;
                 int holding = 0, balances = 0;
                 Held at(int i) const { return held.isEmpty() ? Held{} : held.at(i % held.size()); }
             };
             auto v = std::make_shared<State>();
             for (Recordset rs = s.db.Query(QStringLiteral("select kehu, bianma, pinming from songhuodan "
                                                           "where id % 33331 = 7 limit ?"),
                                            {2 * Runs});
                  !rs.Eof(); rs.MoveNext())
                 v->held.append({rs.Text(QStringLiteral("kehu")), rs.Text(QStringLiteral("bianma")),
                                 rs.Text(QStringLiteral("pinming"))});
             const QList<qint64> staged{1, 2};
             Plan p;
             // What is held may be nothing (a line the customer has given back already); his
             // balance is there for every customer of the ledger.
             p.step = [=, &s](int i) {
                 const Held h = v->at(i);
                 v->holding += quantityLeftToReturn(s.db, h.code, h.customer, h.name, staged) > 0 ? 1 : 0;
                 v->balances += customerBalance(s.db, h.customer).has_value() ? 1 : 0;
             };
             p.check = [=, &s](Row &r) {
                 // The runs whose line the customer still holds, told by the file.
                 qint64 holding = 0;
                 for (int i = 0; i < lastRuns(); ++i) {
                     const Held h = v->at(i);
                     holding +=
                         s.lite.count(QStringLiteral("select round((select coalesce(sum(cast(shuliang as "
                                                     "real)), 0) from songhuodan where bianma = ?1 and "
                                                     "kehu = ?2 and pinming = ?3) + (select "
                                                     "coalesce(sum(cast(shuliang as real)), 0) from "
                                                     "songhuodantmp where bianma = ?1 and kehu = ?2 and "
                                                     "pinming = ?3 and id in (1, 2)), 6) > 0"),
                                      {h.code, h.customer, h.name});
                 }
                 requireCount(r, v->holding, holding, QStringLiteral("runs that found the line held"));
                 requireWork(r, v->holding > 0 && v->balances == lastRuns(),
                             QStringLiteral("%1 of %2 runs found something held, %3 a balance")
                                 .arg(v->holding)
                                 .arg(lastRuns())
                                 .arg(v->balances));
             };
             p.limitStep = [=, &s](int i) {
                 const Held h = v->at(i + Runs);
                 s.lite.returnLineTest(h.code, h.customer, h.name, staged);
             };
             // A sum of the committed lines, one of the staged, the balance's row.
             p.limitCheck = [&s](Row &r) { requireLimitRows(r, s.lite, 3); };
             p.met = nearLimit(20);
             return p;
         }});
}

Group returnCommit()
{
    return single(
        {QStringLiteral("return of 5 lines (commitReturn)"), QStringLiteral("< 2x limit, < 20 ms"),
         Growth::Bounded, [](Shop &s, Row &) {
             struct State
             {
                 QList<qint64> ids;
                 QString number;
                 qint64 lines = 0, ledger = 0;
                 int booked = 0;
                 QStringList programNumbers, limitNumbers; // each side's documents
             };
             auto v = std::make_shared<State>();
             const auto stageFive = [=, &s](int run) {
                 StagedLines(v->ids).discard(s.db); // the lines of the run before, left for its print
                 v->ids.clear();
                 v->number = DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(s.db));
                 for (int k = 0; k < 5; ++k)
                     v->ids << stageReturnLine(
                         s.db, {bench::customerName(9), bench::productCode(k, s.products),
                                s.productAt(3000 + run * 5 + k), QStringLiteral("个"), QStringLiteral("1"),
                                QStringLiteral("10"), QStringLiteral("10.00"), v->number,
                                bench::benchCommitDate(), bench::staffName(0)});
             };
             v->lines = tableRows(s.db, "songhuodan");
             v->ledger = tableRows(s.db, "xianjin");
             Plan p;
             p.prepare = [=](int run) {
                 stageFive(run);
                 v->programNumbers << v->number;
             };
             p.step = [=, &s](int) {
                 v->booked += commitReturn(s.db,
                                           {v->number, bench::customerName(9), QStringLiteral("50"),
                                            QStringLiteral("0"), bench::staffName(0),
                                            bench::benchCommitDate(), QString()},
                                           v->ids, Module1::DocumentNumberPrefix)
                                          .lines == 5
                                  ? 1
                                  : 0;
             };
             p.check = [=, &s](Row &r) {
                 requireWork(r, v->booked == lastRuns() && eachRunBooked(s.db, v->programNumbers, 5),
                             QStringLiteral("not every run booked its 5 lines and ledger row"));
             };
             p.limitPrepare = [=](int run) {
                 stageFive(run + Runs);
                 v->limitNumbers << v->number;
             };
             p.limitStep = [=, &s](int) { s.lite.commitReturn(v->number, bench::customerName(9), v->ids); };
             // Its own documents, and nothing booked besides the two sides' runs.
             p.limitCheck = [=, &s](Row &r) {
                 requireWork(r,
                             numbersApart(v->programNumbers, v->limitNumbers) &&
                                 eachRunBooked(s.db, v->limitNumbers, 5) &&
                                 tableRows(s.db, "songhuodan") - v->lines == 2 * 5 * lastRuns() &&
                                 tableRows(s.db, "xianjin") - v->ledger == 2 * lastRuns(),
                             QStringLiteral("its limit did not book 5 lines and a ledger row each run"));
                 StagedLines(v->ids).discard(s.db);
             };
             p.met = nearLimit(20);
             return p;
         }});
}

// --- The main window's load after login (the companion not started), and the name search of one
// keystroke: Text18's change on the loaded window.

Group mainWindowLoad()
{
    return single({QStringLiteral("main window load (dayin1 Form_Load)"), QStringLiteral("< 300 ms"),
                   Growth::Bounded, [](Shop &s, Row &) {
                       Forms::unloadAll();
                       Plan p;
                       // The limit first, the window of the run before unloaded: its data controls keep
                       // reading cursors open.
                       p.limitFirst = true;
                       p.limitPrepare = [&s](int) {
                           unloadAllWindows();
                           writeHeaderRow(s.db, configuredHeaderRow());
                       };
                       p.warm = true;
                       p.limitStep = [&s](int) { s.lite.mainWindowLoad(); };
                       p.limitCheck = limitWork(s);
                       p.prepare = [&s](int) {
                           Forms::unloadAll();
                           writeHeaderRow(s.db, configuredHeaderRow());
                       };
                       p.step = [](int) { Forms::get<dayin1>(); };
                       p.check = [&s](Row &r) { requireFirstChunks(r, s.lite, Forms::ifLoaded<dayin1>()); };
                       p.met = under(300);
                       return p;
                   }});
}

Group keystrokes()
{
    Group g;
    g.leave = [](Shop &) { Forms::get<dayin1>().Text18->setText(QString()); };
    for (const QString &text : {QStringLiteral("扳"), QStringLiteral("永固扳手6"),
                                QStringLiteral("永固扳手6寸-1"), QStringLiteral("不在目录里")})
        // A part that few names hold is looked for through the whole catalogue.
        g.rows << Entry{
            QStringLiteral("keystroke search \"%1\"").arg(text), QStringLiteral("< 30 ms"),
            text == QStringLiteral("扳") ? Growth::Bounded : Growth::Whole, [text](Shop &s, Row &) {
                dayin1 &counter = Forms::get<dayin1>();
                // The names the part lists, told before the runs: the limit's first run comes
                // before the check.
                auto listed = std::make_shared<int>(listedNames(s.db, text));
                Plan p;
                p.prepare = [&counter](int) { counter.Text18->setText(QString()); };
                p.step = [&counter, text](int) { counter.Text18->setText(text); };
                p.check = [=, &s, &counter](Row &r) {
                    requireWork(r,
                                listsSearch(counter.Adodc3, text, counter.Text18->text(), *listed) &&
                                    (*listed > 0) != text.startsWith(u'不'),
                                QStringLiteral("the name list does not show the search"));
                    if (*listed > 0)
                        requireFirstChunks(r, s.lite, QList<Adodc *>{counter.Adodc3});
                };
                p.limitStep = [=, &s](int) { s.lite.nameSearch(text, *listed); };
                p.limitCheck = [=, &s](Row &r) {
                    if (*listed > 0)
                        requireLimitWork(r, s.lite);
                };
                p.met = under(30);
                return p;
            }};
    return g;
}

// --- The purchasing window: the next slip number at the ledger's size, the window's load, a
// slip's commit, each query mode and a keystroke in its name box.

Group purchaseSlipNumber()
{
    return single(
        {QStringLiteral("PurchaseSlipNumber"), QStringLiteral("< 2x limit, < 2 ms"), Growth::Bounded,
         [](Shop &s, Row &) {
             auto number = std::make_shared<QString>();
             Plan p;
             p.step = [=, &s](int) { *number = PurchaseSlipNumber(s.db); };
             p.check = [=, &s](Row &r) {
                 // The number after the ledger's highest, read as a number.
                 const QString due = Format(
                     valueOf(s.lite, QStringLiteral("select max(cast(b as real)) from jinhuo")).toDouble() +
                         1,
                     u"000000");
                 requireWork(r, due.toLongLong() > 1 && *number == due,
                             QStringLiteral("the slip number %1, not %2").arg(*number, due));
             };
             p.limitStep = [&s](int) { s.lite.purchaseSlipNumber(); };
             p.limitCheck = [&s](Row &r) { requireLimitRows(r, s.lite, 1); };
             p.met = nearLimit(2);
             return p;
         }});
}

Group purchasingWindowLoad()
{
    return single({QStringLiteral("purchasing window load (jinhuo Form_Load)"),
                   QStringLiteral("< 2x limit, < 300 ms"), Growth::Bounded, [](Shop &s, Row &) {
                       // No window open: the limit's writes would wait on the windows' reading cursors.
                       Forms::unloadAll();
                       Plan p;
                       p.limitFirst = true;
                       p.limitPrepare = [](int) { unloadWindow<jinhuo>(); };
                       p.warm = true;
                       p.limitStep = [&s](int) { s.lite.purchasingWindowLoad(); };
                       p.limitCheck = limitWork(s);
                       p.prepare = [](int) { unloadWindow<jinhuo>(); };
                       p.step = [](int) { Forms::get<jinhuo>(); };
                       p.check = [&s](Row &r) {
                           requireFirstChunks(r, s.lite, Forms::ifLoaded<jinhuo>());
                           unloadWindow<jinhuo>();
                       };
                       p.met = nearLimit(300);
                       return p;
                   }});
}

// The commit of a 20-line purchase slip and the next number; the lines are staged first
// (untimed), from a supplier of the ledger.
Group purchaseCommit()
{
    return single(
        {QStringLiteral("purchase commit of 20 lines + next PurchaseSlipNumber"),
         QStringLiteral("< 2x limit, < 20 ms"), Growth::Bounded, [](Shop &s, Row &) {
             struct State
             {
                 StagedLines slip;
                 QString number, next;
                 QStringList refused;
                 qint64 ledger = 0;
                 int booked = 0;
                 QStringList programNumbers, limitNumbers; // each side's slips
             };
             auto v = std::make_shared<State>();
             const auto stageTwenty = [=, &s](int run) {
                 v->slip.discard(s.db);
                 for (int k = 0; k < 20; ++k) {
                     PurchaseEntry e{QString(),
                                     s.productAt(20000 + run * 20 + k),
                                     QStringLiteral("个"),
                                     QString::number(10 + k),
                                     QStringLiteral("9.80"),
                                     QString(),
                                     QStringLiteral("供货商7"),
                                     bench::benchCommitDate(),
                                     QStringLiteral("1001")};
                     e.amount = LineAmount(e.price, e.quantity);
                     const StagingOutcome staged = stageSlipLine(s.db, SlipLine::Purchase, e, v->slip, false);
                     if (staged.result != StagingOutcome::Staged && v->refused.size() < 3)
                         v->refused << QStringLiteral("%1 refused (%2) %3")
                                           .arg(e.name)
                                           .arg(staged.result)
                                           .arg(staged.refusal);
                 }
                 v->number = PurchaseSlipNumber(s.db);
             };
             v->ledger = tableRows(s.db, "jinhuo");
             Plan p;
             p.prepare = [=](int run) {
                 stageTwenty(run);
                 v->programNumbers << v->number;
             };
             p.step = [=, &s](int) {
                 v->booked += commitPurchaseSlip(s.db, {SlipKind::Purchase, v->number, bench::staffName(0),
                                                        v->slip.ids(), 0})
                                          .lines == 20
                                  ? 1
                                  : 0;
                 v->next = PurchaseSlipNumber(s.db);
             };
             p.check = [=, &s](Row &r) {
                 requireWork(r, v->refused.isEmpty(),
                             QStringLiteral("lines were not staged: ") +
                                 v->refused.join(QStringLiteral("; ")));
                 requireWork(
                     r,
                     v->booked == lastRuns() &&
                         rowsNumbered(s.db, "jinhuo", "b", v->programNumbers) == 20 * lastRuns(),
                     QStringLiteral("%1 of %2 runs booked their 20 lines").arg(v->booked).arg(lastRuns()));
             };
             p.limitPrepare = [=](int run) {
                 stageTwenty(run + Runs);
                 v->limitNumbers << v->number;
             };
             p.limitStep = [=, &s](int) {
                 s.lite.commitPurchaseSlip(v->slip.ids(), v->number, bench::staffName(0));
             };
             p.limitCheck = [=, &s](Row &r) {
                 // Its own slips, and nothing booked besides the two sides' runs.
                 requireWork(r,
                             numbersApart(v->programNumbers, v->limitNumbers) &&
                                 rowsNumbered(s.db, "jinhuo", "b", v->limitNumbers) == 20 * lastRuns() &&
                                 tableRows(s.db, "jinhuo") - v->ledger == 2 * 20 * lastRuns(),
                             QStringLiteral("its limit did not book 20 lines each run"));
                 v->slip.discard(s.db);
             };
             p.met = nearLimit(20);
             return p;
         }});
}

// 立即查询 in each query mode of the purchasing window, on criteria of the bench's ledger: a
// purchase line and a return line from its middle, and a slip of ten lines.
Group purchaseQueries()
{
    struct Criteria
    {
        PurchaseCriteria purchase, giveBack;
    };
    auto c = std::make_shared<Criteria>();
    Group g;
    g.enter = [c](Shop &s) {
        asManager();
        Forms::get<jinhuo>();
        Recordset bought = s.db.Query(QStringLiteral(
            "select shijian, pinming, beizhu, b from jinhuo where CAST(shuliang AS REAL) > 0 and id >= "
            "(select max(id) / 2 from jinhuo) order by id limit 1"));
        // The middle one of the returns: the runs' own commits add purchases only, which would
        // move the ledger's middle past every return of a small shop run many times.
        Recordset returned = s.db.Query(QStringLiteral(
            "select shijian, pinming, beizhu from jinhuo where CAST(shuliang AS REAL) < 0 order by id "
            "limit 1 offset (select count(*) / 2 from jinhuo where CAST(shuliang AS REAL) < 0)"));
        const QString returnedTo =
            returned.Text(QStringLiteral("beizhu")).mid(QStringLiteral("退货给： ").size());
        c->purchase = {bought.Text(QStringLiteral("shijian")), bought.Text(QStringLiteral("pinming")),
                       bought.Text(QStringLiteral("beizhu")), bought.Text(QStringLiteral("b"))};
        c->giveBack = {returned.Text(QStringLiteral("shijian")), returned.Text(QStringLiteral("pinming")),
                       returnedTo, QString()};
    };
    struct Mode
    {
        int mode;
        void (jinhuo::*menu)();
        bool returned;
    };
    for (const Mode m : {Mode{1, &jinhuo::riqi_0_Click, false}, Mode{2, &jinhuo::spmc_0_Click, false},
                         Mode{3, &jinhuo::ghs_0_Click, false}, Mode{4, &jinhuo::thrq_0_Click, true},
                         Mode{5, &jinhuo::thmc_0_Click, true}, Mode{6, &jinhuo::thdw_0_Click, true},
                         Mode{7, &jinhuo::jhdh_0_Click, false}}) {
        // A date's lines, and a supplier's over the ten years, grow with the shop.
        const bool whole = m.mode == 1 || m.mode == 3 || m.mode == 4 || m.mode == 6;
        const bool aDay = m.mode == 1 || m.mode == 4;
        const double within = aDay ? 100 : 300;
        g.rows << Entry{
            QStringLiteral("purchase query, mode %1").arg(m.mode),
            QStringLiteral("< 2x limit, < %1 ms").arg(within), whole ? Growth::Whole : Growth::Bounded,
            [c, m, within](Shop &s, Row &) {
                jinhuo &pw = Forms::get<jinhuo>();
                const PurchaseCriteria &criteria = m.returned ? c->giveBack : c->purchase;
                (pw.*m.menu)();
                pw.DataCombo1->setText(criteria.date);
                pw.Text8->setText(criteria.product);
                pw.DataCombo5->setText(criteria.supplier);
                pw.Text12->setText(criteria.slipNumber);
                const std::optional<PurchaseQuery> q = purchaseQuery(m.mode, criteria);
                // The lines the mode's criterion selects, in plain terms of the ledger.
                QString where;
                QVariantList values;
                switch (m.mode) {
                case 1:
                case 4:
                    where = QStringLiteral("shijian = ?");
                    values = {criteria.date};
                    break;
                case 2:
                case 5:
                    where = QStringLiteral("pinming = ?");
                    values = {criteria.product};
                    break;
                case 3:
                    where = QStringLiteral("beizhu = ?");
                    values = {criteria.supplier};
                    break;
                case 6:
                    where = QStringLiteral("beizhu = ? || ?");
                    values = {QStringLiteral("退货给： "), criteria.supplier};
                    break;
                case 7:
                    where = QStringLiteral("b = ?");
                    values = {criteria.slipNumber};
                    break;
                }
                if (m.returned)
                    where += QStringLiteral(" and cast(shuliang as real) < 0");
                const qint64 due =
                    s.lite.count(QStringLiteral("select count(*) from jinhuo where ") + where, values);
                const QString total = moneyText(
                    valueOf(s.lite,
                            QStringLiteral("select sum(cast(jine as real)) from jinhuo where ") + where,
                            values)
                        .toDouble());
                Plan p;
                p.step = [&pw](int) { pw.Command8_Click(); };
                p.check = [&s, &pw, due, total](Row &r) {
                    requireCount(r, statementRows(s.lite, pw.Adodc3), due,
                                 QStringLiteral("purchase lines listed"));
                    requireFirstChunks(r, s.lite, QList<Adodc *>{pw.Adodc3});
                    requireWork(r, pw.Text2->text() == total,
                                QStringLiteral("the total shown %1, not %2").arg(pw.Text2->text(), total));
                };
                p.limitStep = [&s, q](int) { s.lite.purchaseQuery(q->sum, q->rows); };
                // The sum's row and the list's first chunk, each run.
                p.limitCheck = [&s, due](Row &r) { requireLimitRows(r, s.lite, 1 + firstChunkOf(due)); };
                p.met = nearLimit(within);
                return p;
            }};
    }
    return g;
}

// A keystroke in the purchasing window's name box, and the search on the emptied box (the whole
// catalogue contains the empty text).
Group purchaseKeystrokes()
{
    Group g;
    g.enter = [](Shop &) {
        asManager();
        jinhuo &pw = Forms::get<jinhuo>();
        jinhuo::SlipOpen = 0;
        pw.jinhuo0_Click();
    };
    g.leave = [](Shop &) { unloadWindow<jinhuo>(); };
    for (const QString &text : {QStringLiteral("扳"), QStringLiteral("永固扳手6"),
                                QStringLiteral("永固扳手6寸-1"), QStringLiteral("不在目录里"), QString()})
        g.rows << Entry{QStringLiteral("purchase keystroke search \"%1\"").arg(text),
                        QStringLiteral("< 2x limit, < 30 ms"),
                        text.isEmpty() || text == QStringLiteral("扳") ? Growth::Bounded : Growth::Whole,
                        [text](Shop &s, Row &) {
                            struct State
                            {
                                QString held;
                                bool several = false;
                                int listed = 0;
                            };
                            auto v = std::make_shared<State>();
                            jinhuo &pw = Forms::get<jinhuo>();
                            const QString other = text.isEmpty() ? QStringLiteral("扳") : QString();
                            // What the search finds, told before the runs; the name the box then
                            // holds, read after each run of the program's: the limit's first run
                            // comes before the check.
                            v->several = searchPurchaseName(s.db, text).count > 1;
                            v->listed = listedNames(s.db, text);
                            Plan p;
                            p.prepare = [&pw, other](int) { pw.Text8->setText(other); };
                            p.step = [&pw, text](int) { pw.Text8->setText(text); };
                            p.check = [=, &s, &pw](Row &r) {
                                pw.Text8->setText(other);
                                pw.Text8->setText(text);
                                requireWork(r,
                                            listsSearch(pw.Adodc1, text, pw.Text8->text(), v->listed) &&
                                                (v->listed > 0) != text.startsWith(u'不'),
                                            QStringLiteral("the name list does not show the search"));
                                if (v->listed > 0)
                                    requireFirstChunks(r, s.lite, QList<Adodc *>{pw.Adodc1});
                            };
                            p.limitPrepare = [=, &pw](int) { v->held = pw.Text8->text(); };
                            p.limitStep = [=, &s](int) {
                                s.lite.purchaseNameSearch(text, v->listed, v->several, v->held);
                            };
                            p.limitCheck = [=, &s](Row &r) {
                                if (v->listed > 0)
                                    requireLimitWork(r, s.lite);
                            };
                            p.met = nearLimit(30);
                            return p;
                        }};
    return g;
}

// --- The stock window: its load, "立即查询" in each mode, a keystroke in its name box.

Group stockWindow(int products)
{
    struct Query
    {
        int mode;
        QString label;
        QString criterion;
        QString operation() const { return QStringLiteral("stock query mode %1 (%2)").arg(mode).arg(label); }
        qint64 due = 0;     // the products it must list
        QString total = {}; // the total it must show
    };
    struct Key
    {
        QString text;
        QString operation() const { return QStringLiteral("stock window keystroke \"%1\"").arg(text); }
    };
    struct State
    {
        QList<Query> queries;
        QList<Key> keys;
    };
    auto v = std::make_shared<State>();
    const int picked = int((qint64(4321) * 7919) % products);
    const QString name = bench::productName(picked);
    const QString code = bench::productCode(picked, products);
    const QString levelOne = bench::levelOneCode(2);
    const QString supplier = QStringLiteral("供货商17");
    const QString prefix = levelOne + bench::levelTwoCode(2);
    v->queries = {{3, QStringLiteral("全库"), QString()},
                  {4, QStringLiteral("商品名称"), name},
                  {5, QStringLiteral("一级分类 ") + levelOne, levelOne},
                  {6, QStringLiteral("商品编号"), code},
                  {7, supplier, supplier},
                  {8, QStringLiteral("二级分类 ") + prefix, prefix}};
    for (const QString &text :
         {QStringLiteral("扳"), QStringLiteral("永固扳手6寸-1"), QStringLiteral("不在目录里")})
        v->keys << Key{text};
    const QString loadOperation = QStringLiteral("stock window load (kucunguanli Form_Load)");
    const QString openingOperation = QStringLiteral("stock window opened (made and loaded)");

    Group g;
    // What each query must show, told before the window opens.
    g.enter = [=](Shop &s) {
        Forms::unloadAll();
        // The user of the stock window holds the rights that "立即查询" asks for.
        asManager();
        for (Query &q : v->queries) {
            if (!s.runs(q.operation()))
                continue;
            const QString inCatalogue = QStringLiteral("select count(*) from pinming where ");
            const QString summed = QStringLiteral("select sum(coalesce(cast(jine as real), 0)) from pinming");
            const QString firstValue =
                QStringLiteral("select jine from pinming where %1 = ? order by id limit 1");
            switch (q.mode) {
            case 3:
                q.total = moneyText(valueOf(s.lite, summed).toDouble());
                break;
            case 4:
                q.total = valueOf(s.lite, firstValue.arg(QStringLiteral("pinming")), {q.criterion});
                break;
            case 5:
                q.total = moneyText(
                    valueOf(s.lite, summed + QStringLiteral(" where substr(bianma, 1, 2) = ?"), {q.criterion})
                        .toDouble());
                break;
            case 6:
                q.total = valueOf(s.lite, firstValue.arg(QStringLiteral("bianma")), {q.criterion});
                break;
            case 7: {
                // Each product valued at its newest purchase price, the value kept to the cent.
                double total = 0;
                for (const QStringList &product :
                     s.lite.rowsOf(QStringLiteral("select p.shuliang, (select j.danjia from jinhuo j where "
                                                  "j.pinming = p.pinming order by j.shijian desc, j.id desc "
                                                  "limit 1) from pinming p where p.pinming in (select "
                                                  "pinming from jinhuo where beizhu = ?) group by "
                                                  "p.bianma, p.pinming, p.danwei, p.shuliang order by "
                                                  "min(p.id)"),
                                   {q.criterion}))
                    total += Val(Format(Val(product.at(0)) * Val(product.at(1)), u"###0.00"));
                q.total = plainNumber(total);
                break;
            }
            case 8:
                q.total = moneyText(
                    valueOf(s.lite, summed + QStringLiteral(" where substr(bianma, 1, 4) = ?"), {q.criterion})
                        .toDouble());
                break;
            }
            switch (q.mode) {
            case 3:
                q.due = s.lite.count(QStringLiteral("select count(*) from pinming"));
                break;
            case 4:
                q.due = s.lite.count(inCatalogue + QStringLiteral("pinming = ?"), {q.criterion});
                break;
            case 5:
                q.due = s.lite.count(inCatalogue + QStringLiteral("substr(bianma, 1, 2) = ?"), {q.criterion});
                break;
            case 6:
                q.due = s.lite.count(inCatalogue + QStringLiteral("bianma = ?"), {q.criterion});
                break;
            case 7: // each product the supplier delivered, valued once
                q.due = s.lite.count(
                    QStringLiteral("select count(*) from (select 1 from pinming where pinming in "
                                   "(select pinming from jinhuo where beizhu = ?) group by "
                                   "bianma, pinming, danwei, shuliang)"),
                    {q.criterion});
                break;
            case 8:
                q.due = s.lite.count(inCatalogue + QStringLiteral("substr(bianma, 1, 4) = ?"), {q.criterion});
                break;
            }
        }
    };
    g.leave = [](Shop &) { unloadWindow<kucunguanli>(); };
    // The supplier valuation (mode 7) stages the supplier's products, and so does its limit, whose
    // writes would wait on the open window's reading cursors: the limit runs first in each pair,
    // the window closed. The unload empties the staging table and takes the list's cursor with
    // it, so that each side runs once untimed before its timed run, as it did in one batch: the
    // limit then deletes the rows of a valuation before, and the query replaces the rows and the
    // list of a query before. The window is told afresh each time, as the unload deletes it.
    const auto valuationInTurns = [](Shop &s, const Query &q, Plan &p) {
        const auto open = [q] {
            kucunguanli &stock = Forms::get<kucunguanli>();
            stock.ghdw_0_Click();
            stock.DataCombo1->setText(q.criterion);
            stock.Command1_Click();
        };
        open();
        p.limitFirst = true;
        p.limitPrepare = [&s, q](int) {
            unloadWindow<kucunguanli>();
            s.lite.supplierValuation(q.criterion);
        };
        p.limitStep = [&s, q](int) { s.lite.supplierValuation(q.criterion); };
        // The supplier's products where they are valued and the list's first chunk, each run.
        p.limitCheck = [&s, q](Row &row) { requireLimitRows(row, s.lite, q.due + firstChunkOf(q.due)); };
        p.prepare = [open](int) { open(); };
        p.step = [](int) { Forms::ifLoaded<kucunguanli>()->Command1_Click(); };
        p.check = [&s, q](Row &row) {
            const kucunguanli *stock = Forms::ifLoaded<kucunguanli>();
            requireWork(row, stock != nullptr, QStringLiteral("the stock window is not open"));
            if (!stock)
                return;
            requireCount(row, statementRows(s.lite, stock->Adodc3), q.due, QStringLiteral("products listed"));
            requireWork(row, stock->Text2->text() == q.total,
                        QStringLiteral("the total shown %1, not %2").arg(stock->Text2->text(), q.total));
            // Its limit reads its list through the window's statement.
            requireWork(row, s.lite.lastValuationList() == stock->Adodc3->RecordSource(),
                        QStringLiteral("its limit's list is not the window's statement: %1")
                            .arg(s.lite.lastValuationList()));
        };
    };
    // The load's limit: the first chunk of each of the window's five lists, each run.
    const auto loadLimitCheck = [](Shop &s, Row &row) {
        qint64 perRun = 0;
        for (const char *list :
             {"select distinct pinming from pinming", "select distinct guanjian from guanjian",
              "select shangpinfenlei from spfl", "select distinct erjifenlei from spfl2",
              "select distinct beizhu from jinhuo"})
            perRun += firstChunkOf(
                s.lite.count(QStringLiteral("select count(*) from (") + QLatin1String(list) + u')'));
        requireLimitRows(row, s.lite, perRun);
    };

    // The load handler alone, on a window made beforehand, and the window's opening as a whole
    // (made, then loaded), whose widgets the statements' limit does not count.
    g.rows << Entry{loadOperation, QStringLiteral("< 2x limit, < 300 ms"), Growth::Bounded,
                    [loadLimitCheck](Shop &s, Row &) {
                        struct LoadProbe : kucunguanli
                        {
                            using kucunguanli::Form_Load;
                        };
                        auto probe = std::make_shared<std::unique_ptr<LoadProbe>>();
                        Plan p;
                        p.prepare = [probe](int) { *probe = std::make_unique<LoadProbe>(); };
                        p.step = [probe](int) { (*probe)->Form_Load(); };
                        p.check = [=, &s](Row &row) {
                            requireFirstChunks(row, s.lite, probe->get());
                            probe->reset();
                        };
                        p.warm = true;
                        p.limitStep = [&s](int) { s.lite.stockWindowLoad(); };
                        p.limitCheck = [&s, loadLimitCheck](Row &row) { loadLimitCheck(s, row); };
                        p.met = nearLimit(300);
                        return p;
                    }};
    g.rows << Entry{
        openingOperation, QStringLiteral("< 300 ms"), Growth::Bounded, [loadLimitCheck](Shop &s, Row &) {
            Plan p;
            p.prepare = [](int) { unloadWindow<kucunguanli>(); };
            p.step = [](int) { Forms::get<kucunguanli>(); };
            p.check = [&s](Row &row) { requireFirstChunks(row, s.lite, Forms::ifLoaded<kucunguanli>()); };
            p.warm = true;
            p.limitStep = [&s](int) { s.lite.stockWindowLoad(); };
            p.limitCheck = [&s, loadLimitCheck](Row &row) { loadLimitCheck(s, row); };
            p.met = under(300);
            return p;
        }};
    for (qsizetype i = 0; i < v->queries.size(); ++i) {
        const Query &query = v->queries.at(i);
        g.rows << Entry{
            query.operation(), QStringLiteral("< 2x limit, < 300 ms"),
            query.mode == 4 || query.mode == 6 ? Growth::Bounded : Growth::Whole,
            [v, i, levelOne, valuationInTurns](Shop &s, Row &) {
                const Query &q = v->queries.at(i);
                kucunguanli &stock = Forms::get<kucunguanli>();
                Plan p;
                p.prepare = [&stock, q, levelOne](int) {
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
                };
                p.step = [&stock](int) { stock.Command1_Click(); };
                p.check = [&s, &stock, q](Row &row) {
                    requireCount(row, statementRows(s.lite, stock.Adodc3), q.due,
                                 QStringLiteral("products listed"));
                    requireWork(
                        row, stock.Text2->text() == q.total,
                        QStringLiteral("the total shown %1, not %2").arg(stock.Text2->text(), q.total));
                };
                p.limitStep = [&s, q](int) { s.lite.stockQuery(q.mode, q.criterion); };
                // The total's row and the list's first chunk, each run.
                p.limitCheck = [&s, q](Row &row) { requireLimitRows(row, s.lite, 1 + firstChunkOf(q.due)); };
                if (q.mode == 7)
                    valuationInTurns(s, q, p);
                p.met = nearLimit(300);
                return p;
            }};
    }
    for (qsizetype i = 0; i < v->keys.size(); ++i)
        g.rows << Entry{
            v->keys.at(i).operation(), QStringLiteral("< 2x limit, < 30 ms"),
            i == 0 ? Growth::Bounded : Growth::Whole, [v, i](Shop &s, Row &) {
                const Key &k = v->keys.at(i);
                kucunguanli &stock = Forms::get<kucunguanli>();
                const int listed = listedNames(s.db, k.text);
                Plan p;
                p.prepare = [&stock](int) { stock.Text3->setText(QString()); };
                p.step = [&stock, k](int) { stock.Text3->setText(k.text); };
                p.check = [&s, &stock, k, listed](Row &row) {
                    requireWork(row,
                                listsSearch(stock.Adodc1, k.text, stock.Text3->text(), listed) &&
                                    (listed > 0) != k.text.startsWith(u'不'),
                                QStringLiteral("the name list does not show the search"));
                    if (listed > 0)
                        requireFirstChunks(row, s.lite, QList<Adodc *>{stock.Adodc1});
                };
                p.limitStep = [&s, k](int) { s.lite.nameList(k.text); };
                p.limitCheck = [&s, k, listed](Row &row) {
                    if (listed > 0) {
                        const RecordSource names = productNamesContaining(k.text);
                        requireLimitRows(
                            row, s.lite,
                            firstChunkOf(s.lite.count(
                                QStringLiteral("select count(*) from (") + names.sql + u')', names.params)));
                    }
                };
                p.met = nearLimit(30);
                return p;
            }};
    return g;
}

// The stock window's export of the whole stock (mode 3, "输出数据"): the handler, from the query to
// the written .xlsx (the desktop is not asked to open it).
Group stockExport(int products)
{
    return single(
        {QStringLiteral("stock export, mode 3 (输出数据)"), QStringLiteral("< 2x limit"), Growth::Whole,
         [products](Shop &s, Row &r) {
             struct State
             {
                 QTemporaryDir dir;
                 XlsxSpreadsheetBackend written{[](const QString &) { return true; }};
                 SpreadsheetBackend *desktop = nullptr;
             };
             auto v = std::make_shared<State>();
             v->desktop = installSpreadsheetBackend(&v->written);
             Forms::unloadAll();
             asManager();
             // The window in mode 3; its limit only reads, on a connection of its own.
             Forms::get<kucunguanli>().quanku_0_Click();
             r.detail = QStringLiteral("%1 products").arg(products);
             // Each workbook stays while the program runs: the one before goes, untimed.
             const auto removeLast = [v](int) {
                 if (!v->written.lastFile().isEmpty())
                     QFile::remove(v->written.lastFile());
             };
             Plan p;
             p.limitFirst = true;
             p.limitStep = [v, &s](int i) {
                 bench::directStockExport(s.dbFile, v->dir.filePath(QStringLiteral("direct%1.xlsx").arg(i)));
             };
             p.limitCheck = [v, &s](Row &row) {
                 requireSheet(row, sheetCount(v->dir.filePath(QStringLiteral("direct0.xlsx"))),
                              s.lite.count(QStringLiteral("select count(*) from pinming")) +
                                  stockSheetFixedRows(),
                              stockSheetCells(s.lite), QStringLiteral("its limit's sheet"));
             };
             p.prepare = removeLast;
             p.step = [](int) { Forms::get<kucunguanli>().Command4_Click(); };
             // The runs before each lost their file to the next: the last one's is there.
             p.check = [v, &s](Row &row) {
                 requireSheet(
                     row,
                     v->written.lastFile().isEmpty() ? SheetCount{0, 0} : sheetCount(v->written.lastFile()),
                     s.lite.count(QStringLiteral("select count(*) from pinming")) + stockSheetFixedRows(),
                     stockSheetCells(s.lite), QStringLiteral("the sheet"));
             };
             p.met = nearLimit();
             p.after = [v, removeLast] {
                 removeLast(0);
                 installSpreadsheetBackend(v->desktop);
                 unloadAllWindows();
             };
             return p;
         }});
}

// --- The analysis window: its load (the ten days' snapshot), each sales analysis.
Group analysisWindow()
{
    struct State
    {
        QString since;
    };
    // The items of an analysis: the snapshot's products, ten at most for the top and bottom
    // lists; the products of the catalogue among them for the daily sales against the stock.
    const auto itemsDue = [](bench::SqliteLimit &lite, int which) {
        return which == 4 ? lite.count(QStringLiteral("select count(distinct pinming) from songhuodantmp1 "
                                                      "where pinming in (select pinming from pinming)"))
                          : lite.count(QStringLiteral("select min(10, count(*)) from (select 1 from "
                                                      "songhuodantmp1 group by pinming)"));
    };
    auto v = std::make_shared<State>();
    const QStringList titles = salesAnalysisTitles();
    const QString loadOperation = QStringLiteral("analysis window opened (fenxi, the ten days' snapshot)");
    const auto operation = [](const QString &title) {
        return QStringLiteral("sales analysis \"%1\"").arg(title);
    };
    Group g;
    g.enter = [v](Shop &) {
        v->since = QDate::currentDate().addDays(-10).toString(QStringLiteral("yyyy-MM-dd"));
        Forms::unloadAll();
    };
    g.leave = [](Shop &s) {
        unloadWindow<fenxi>();
        s.db.Execute(QStringLiteral("delete from songhuodantmp1"));
    };
    // The ten days' lines grow with the history.
    g.rows << Entry{
        loadOperation, QStringLiteral("< 2x limit, < 100 ms"), Growth::Whole, [v](Shop &s, Row &r) {
            const qint64 recent = s.lite.count(
                QStringLiteral("select count(*) from songhuodan where shijian >= ?"), {v->since});
            r.detail = QStringLiteral("%1 lines").arg(recent);
            Plan p;
            // The limit first, the window of the run before unloaded: its snapshot's writes would
            // wait on the window's reading cursors.
            p.limitFirst = true;
            p.limitPrepare = [](int) { unloadWindow<fenxi>(); };
            p.warm = true;
            p.limitStep = [v, &s](int) { s.lite.analysisWindowLoad(v->since); };
            p.prepare = [](int) { unloadWindow<fenxi>(); };
            p.step = [](int) { Forms::get<fenxi>(); };
            p.check = [=, &s](Row &row) {
                // What this run booked is dated out of the ten days: a later run's snapshot
                // must not hold the documents of the runs before it.
                requireCount(row,
                             s.lite.count(QStringLiteral("select count(*) from songhuodan where id > ? and "
                                                         "shijian >= ?"),
                                          {s.lastLineAtStart, v->since}) +
                                 1,
                             1, QStringLiteral("this run's own lines in the ten days, plus one"));
                fenxi &analysis = Forms::get<fenxi>();
                const qint64 snapped = s.lite.count(QStringLiteral("select count(*) from songhuodantmp1"));
                requireWork(row, recent > 0 && snapped == recent && analysis.List3->count() == s.products,
                            QStringLiteral("%1 of %2 lines, %3 of %4 names")
                                .arg(snapped)
                                .arg(recent)
                                .arg(analysis.List3->count())
                                .arg(s.products));
            };
            // Its two lists whole and the first chunk of its three grids, each run.
            p.limitCheck = [&s](Row &row) {
                const qint64 catalogue = s.lite.count(QStringLiteral("select count(*) from pinming"));
                requireLimitRows(row, s.lite,
                                 s.lite.count(QStringLiteral("select count(*) from spfl")) + catalogue +
                                     3 * firstChunkOf(catalogue));
            };
            p.met = nearLimit(100);
            return p;
        }};
    for (int i = 0; i < titles.size(); ++i)
        g.rows << Entry{operation(titles.at(i)), QStringLiteral("< 2x limit, < 300 ms"), Growth::Whole,
                        [i, itemsDue](Shop &s, Row &) {
                            fenxi &analysis = Forms::get<fenxi>();
                            Plan p;
                            p.prepare = [&analysis, i](int) { analysis.List4->setCurrentRow(i); };
                            p.step = [&analysis](int) { analysis.List4_Click(); };
                            p.check = [=, &s, &analysis](Row &row) {
                                // The window's snapshot is the limit's: the same lines of the same ten days.
                                const qint64 due = itemsDue(s.lite, i);
                                requireCount(row, statementRows(s.lite, analysis.Adodc2), due,
                                             QStringLiteral("items listed"));
                                requireFirstChunks(row, s.lite, QList<Adodc *>{analysis.Adodc2});
                            };
                            // It reads the snapshot the window's load made.
                            p.limitStep = [i, &s](int) { s.lite.firstChunk(salesAnalysis(i)); };
                            p.limitCheck = [=, &s](Row &row) {
                                requireLimitRows(row, s.lite, firstChunkOf(itemsDue(s.lite, i)));
                            };
                            p.met = nearLimit(300);
                            return p;
                        }};
    return g;
}

// --- The price editors' close: the stock values recomputed over the catalogue, every value
// spoilt; then as a shop meets it: most values are right already, a few costs were edited.
Group stockValues(int products)
{
    Group g;
    for (const auto &[what, spoilt] :
         {std::pair<QString, QString>{QStringLiteral("every product changed"),
                                      QStringLiteral("update pinming set jine = 'x'")},
          std::pair<QString, QString>{QStringLiteral("one product in 100 changed"),
                                      QStringLiteral("update pinming set jine = 'x' where id % 100 = 0")}})
        g.rows << Entry{
            QStringLiteral("stock values recomputed, ") + what, QStringLiteral("< 2x limit, < 500 ms"),
            Growth::Whole, [products, spoilt](Shop &s, Row &r) {
                r.detail = QStringLiteral("%1 products").arg(products);
                // The values each side's runs left unrecomputed, told before the other side's
                // next run spoils them again.
                struct Left
                {
                    qint64 program = 0, limit = 0;
                };
                auto left = std::make_shared<Left>();
                const auto unrecomputed = [&s] {
                    return countOf(s.db,
                                   QStringLiteral("select count(*) as n from pinming where jine = 'x'"));
                };
                const auto recomputed = [](Row &row, qint64 unrecomputedLeft, const char *who) {
                    requireWork(row, unrecomputedLeft == 0,
                                QStringLiteral("%1 left values unrecomputed").arg(QLatin1String(who)));
                };
                Plan p;
                p.limitFirst = true;
                p.limitPrepare = [=, &s](int i) {
                    if (i > 0)
                        left->program += unrecomputed();
                    s.db.Execute(spoilt);
                };
                p.limitStep = [&s](int) { s.lite.recomputeStockValues(); };
                p.limitCheck = [=](Row &row) { recomputed(row, left->limit, "its limit"); };
                p.prepare = [=, &s](int) {
                    left->limit += unrecomputed();
                    s.db.Execute(spoilt);
                };
                p.step = [&s](int) { recomputeStockValues(s.db); };
                p.check = [=](Row &row) { recomputed(row, left->program + unrecomputed(), "the recompute"); };
                p.met = nearLimit(500);
                return p;
            }};
    return g;
}

// --- One document print: a stored document of 10 lines (the last payment's).
Group documentPrint()
{
    struct State
    {
        QString number;
        RecordingPrintBackend recording;
        QTemporaryDir pdfDir;
        PdfPrintBackend pdf{pdfDir.path()};
    };
    auto v = std::make_shared<State>();
    Group g;
    g.enter = [v](Shop &s) {
        // Rows skipped (--only), the main window may not have loaded yet: its load reads the paper
        // settings and the letterhead that the print uses.
        if (!s.only.isEmpty()) {
            Forms::get<dayin1>();
            unloadAllWindows();
        }
        // The shop's last sale: the payment row's (the return row after it books a later number),
        // or without it (--only) the generated shop's last.
        Recordset last =
            s.db.Query(QStringLiteral("select bianhao, kehu from songhuodan where bianhao = (select "
                                      "bianhao from songhuodan where cast(shuliang as real) > 0 "
                                      "order by id desc limit 1) order by id limit 1"));
        v->number = last.Text(QStringLiteral("bianhao"));
        const QString customer = last.Text(QStringLiteral("kehu"));
        Module1::PrintDocNumber = v->number;
        Module1::PrintCustomer = customer;
        Module1::PrintIssuer = bench::staffName(0);
    };
    g.leave = [](Shop &) { printer().installBackend(nullptr); };
    for (const bool toPdf : {false, true})
        g.rows << Entry{
            QStringLiteral("print one document (%1)")
                .arg(toPdf ? QStringLiteral("PDF") : QStringLiteral("recording")),
            QString(), Growth::Bounded, [v, toPdf](Shop &s, Row &) {
                printer().installBackend(toPdf ? static_cast<PrintBackend *>(&v->pdf) : &v->recording);
                auto ok = std::make_shared<bool>(true);
                const DocumentPrintInput input = DocumentPrintInput::sale(bench::benchCommitDate());
                Plan p;
                p.prepare = [v](int) { v->recording.clear(); };
                p.step = [ok, input](int) { *ok = DocumentPrint(input).ok() && *ok; };
                p.check = [v, ok, toPdf, input, &s](Row &r) {
                    requireWork(r, *ok, QStringLiteral("the print failed"));
                    // The recording of the print (for the PDF, one more print, untimed): each of the
                    // document's lines drawn by its name, and the pages it turned.
                    if (toPdf) {
                        printer().installBackend(&v->recording);
                        v->recording.clear();
                        *ok = DocumentPrint(input).ok() && *ok;
                        printer().installBackend(&v->pdf);
                    }
                    const QStringList job = v->recording.sentJobs().value(0);
                    QStringList drawn = job.filter(QRegularExpression(QStringLiteral("^text ")));
                    qint64 lines = 0;
                    const QList<QStringList> names = s.lite.rowsOf(
                        QStringLiteral("select pinming from songhuodan where bianhao = ?"), {v->number});
                    for (const QStringList &name : names) {
                        const auto at = std::ranges::find_if(
                            drawn, [&name](const QString &op) { return op.endsWith(u' ' + name.value(0)); });
                        if (at != drawn.end()) {
                            drawn.erase(at);
                            ++lines;
                        }
                    }
                    requireCount(r, v->recording.sentJobs().size() == 1 ? lines : 0, names.size(),
                                 QStringLiteral("the document's lines drawn"));
                    if (toPdf) {
                        QDir pdfs(v->pdfDir.path());
                        const QStringList files =
                            pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
                        QFile newest(pdfs.filePath(files.value(0)));
                        const qint64 pages =
                            files.isEmpty() || !newest.open(QIODevice::ReadOnly)
                                ? 0
                                : QString::fromLatin1(newest.readAll())
                                      .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")));
                        requireCount(r, pages, 1 + job.count(QStringLiteral("newpage")),
                                     QStringLiteral("pages of the PDF"));
                    }
                };
                p.warm = true;
                p.limitStep = [v, &s](int) { s.lite.documentRows(v->number); };
                // The document's lines and the paper's settings, each run.
                p.limitCheck = [v, &s](Row &r) {
                    requireLimitRows(
                        r, s.lite,
                        s.lite.count(QStringLiteral("select count(*) from songhuodan where bianhao = ?"),
                                     {v->number}) +
                            std::min<qint64>(1, s.lite.count(QStringLiteral("select count(*) from geshi"))));
                };
                p.met = [ok](const Row &) { return *ok; };
                return p;
            }};
    return g;
}

// --- The program's start to the login window, in a child process each time.
Group startup()
{
    return single({QStringLiteral("start to login window (child process)"), QStringLiteral("< 500 ms"),
                   Growth::Bounded, [](Shop &s, Row &) {
                       Plan p;
                       p.run = [&s](Row &r) {
                           QList<double> ms, floor;
                           for (int i = 0; i < Runs; ++i) {
                               ms << timeChild({QStringLiteral("--startup-child"), s.folder});
                               floor << timeChild({QStringLiteral("--bare-child"), s.folder});
                           }
                           r.ms = median(ms);
                           r.limit = median(floor);
                           requireWork(r, std::ranges::none_of(ms, [](double v) { return v < 0; }),
                                       QStringLiteral("a start did not reach the login window"));
                           requireWork(r, std::ranges::none_of(floor, [](double v) { return v < 0; }),
                                       QStringLiteral("a bare window was not shown"));
                       };
                       p.met = under(500);
                       return p;
                   }});
}

// --- The sales query window: each list of its menu's periods, each item of the menu "查询" opening
// it, its load, each kind's query.
Group salesQueries()
{
    struct Kind
    {
        int code;
        QString what;
        double within; // ms: a month and less under 100, a year under 300
        Growth growth; // the shop's days and its eight shippers take more lines each
        QString first = {}, second = {};
        QString lines = {}; // the lines it must find, told apart from the system's own filter
        QVariantList values = {};
    };
    const Growth B = Growth::Bounded, W = Growth::Whole;
    auto kinds = std::make_shared<QList<Kind>>(QList<Kind>{
        {11, QStringLiteral("a day"), 100, W},
        {12, QStringLiteral("a month"), 100, W},
        {13, QStringLiteral("a year"), 300, W},
        {21, QStringLiteral("a product's day"), 100, B},
        {22, QStringLiteral("a product's month"), 100, B},
        {23, QStringLiteral("a product's year"), 300, B},
        {31, QStringLiteral("a customer's day"), 100, B},
        {32, QStringLiteral("a customer's month"), 100, B},
        {33, QStringLiteral("a customer's year"), 300, B},
        {34, QStringLiteral("a customer's document"), 100, B},
        {35, QStringLiteral("a document"), 100, B},
        {41, QStringLiteral("a shipper's day"), 100, W},
        {42, QStringLiteral("a shipper's month"), 100, W},
        {43, QStringLiteral("a shipper's year"), 300, W},
    });
    const auto statementOf = [](Adodc *control) {
        return qMakePair(control->RecordSource(), control->RecordSourceParameters());
    };
    Group g;
    g.enter = [kinds](Shop &s) {
        unloadAllWindows();
        // A line from the middle of the ten years gives the criteria; its read ends before any write.
        QString day, product, customer, shipper, number;
        {
            Recordset mid = s.db.Query(QStringLiteral("select bianhao, kehu, pinming, shijian, fahuoren from "
                                                      "songhuodan where id = (select max(id) / 2 "
                                                      "from songhuodan)"));
            day = mid.Text(QStringLiteral("shijian"));
            product = mid.Text(QStringLiteral("pinming"));
            customer = mid.Text(QStringLiteral("kehu"));
            shipper = mid.Text(QStringLiteral("fahuoren"));
            number = mid.Text(QStringLiteral("bianhao"));
        }
        const QString month = day.left(7), year = day.left(4);
        for (Kind &k : *kinds) {
            const QString periods[] = {day, month, year};
            const QString period = k.code % 10 <= 3 ? periods[k.code % 10 - 1] : QString();
            switch (k.code / 10) {
            case 1:
                k.first = period;
                break;
            case 2:
                k.first = product;
                k.second = period;
                break;
            case 3:
                k.first = k.code == 35 ? QString() : customer;
                k.second = k.code >= 34 ? number : period;
                break;
            case 4:
                k.first = shipper;
                k.second = period;
                break;
            }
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
    };
    g.leave = [](Shop &) { unloadAllWindows(); };

    // Each list of dates, months and years the query windows and the commission window offer,
    // read whole: a seek of the date index per value.
    struct List
    {
        QString what, table;
        int n;
    };
    for (const List &l :
         {List{QStringLiteral("sales dates (queries 11, 21, 31, 41)"), QStringLiteral("songhuodan"), 0},
          List{QStringLiteral("sales months (queries 12, 22, 32, 42, 52)"), QStringLiteral("songhuodan"), 7},
          List{QStringLiteral("sales years (queries 13, 23, 33, 43, 53)"), QStringLiteral("songhuodan"), 4},
          List{QStringLiteral("ledger months (commission window)"), QStringLiteral("xianjin"), 7},
          List{QStringLiteral("ledger dates (query 51)"), QStringLiteral("xianjin"), 0}})
        g.rows << Entry{
            QStringLiteral("list of ") + l.what, QStringLiteral("< 100 ms"), Growth::Bounded,
            [l](Shop &s, Row &) {
                const QString sql = distinctPeriodsDescending(l.table, l.n, QStringLiteral("v"));
                auto values = std::make_shared<qsizetype>(0);
                Plan p;
                p.step = [=, &s](int) {
                    *values = 0;
                    for (Recordset rs = s.db.Query(sql); !rs.Eof(); rs.MoveNext())
                        ++*values;
                };
                p.limitStep = [=, &s](int) { s.lite.firstChunks({qMakePair(sql, QVariantList())}); };
                p.limitCheck = [=, &s](Row &r) {
                    requireLimitWork(r, s.lite);
                    r.detail = QStringLiteral("%1 values").arg(*values);
                    const QString period = l.n == 0 ? QStringLiteral("shijian")
                                                    : QStringLiteral("substr(shijian, 1, %1)").arg(l.n);
                    // The list ends with a Null where some row has no date.
                    const qint64 due =
                        s.lite.count(QStringLiteral("select count(distinct %1) + exists(select 1 from "
                                                    "%2 where shijian is null) from %2")
                                         .arg(period, l.table));
                    requireCount(r, *values, due, QStringLiteral("values listed"));
                };
                p.met = under(100);
                return p;
            }};

    g.rows << Entry{QStringLiteral("query window load (chaxun2 Form_Load, grid)"), QStringLiteral("< 100 ms"),
                    Growth::Bounded, [statementOf](Shop &s, Row &) {
                        Module1::QueryType = 11;
                        auto grid = std::make_shared<QPair<QString, QVariantList>>();
                        Plan p;
                        p.prepare = [](int) { unloadWindow<chaxun2>(); };
                        p.step = [](int) { Forms::get<chaxun2>(); };
                        // The grid shows the staged lines of a query: none before the first.
                        p.check = [=](Row &r) {
                            requireWork(r,
                                        Forms::ifLoaded<chaxun2>() &&
                                            !Forms::ifLoaded<chaxun2>()->Adodc1->RecordSource().isEmpty() &&
                                            statementOf(Forms::ifLoaded<chaxun2>()->Adodc1) == *grid,
                                        QStringLiteral("the window has no grid statement"));
                            unloadAllWindows();
                        };
                        // The statement of the grid the program's run just loaded.
                        p.limitPrepare = [=](int) {
                            if (const chaxun2 *w = Forms::ifLoaded<chaxun2>())
                                *grid = statementOf(w->Adodc1);
                        };
                        p.warm = true;
                        p.limitStep = [=, &s](int) { s.lite.firstChunks({*grid}); };
                        p.met = under(100);
                        return p;
                    }};
    for (qsizetype i = 0; i < kinds->size(); ++i)
        g.rows << Entry{QStringLiteral("open query %1 from the menu (lists filled)").arg(kinds->at(i).code),
                        QStringLiteral("< 100 ms"), Growth::Bounded, [kinds, i, statementOf](Shop &s, Row &) {
                            const int code = kinds->at(i).code;
                            auto opening = std::make_shared<QList<QPair<QString, QVariantList>>>();
                            // The grid and the lists the window shows.
                            const auto shownControls = [](const chaxun2 &q) {
                                QList<Adodc *> shown{q.Adodc1};
                                if (!q.DataCombo1->isHidden())
                                    shown << q.Adodc2;
                                if (!q.DataCombo2->isHidden())
                                    shown << q.Adodc3;
                                return shown;
                            };
                            Plan p;
                            p.prepare = [](int) { unloadWindow<chaxun2>(); };
                            p.step = [code](int) { Forms::get<dayin1>().queryItem_Click(code); };
                            p.check = [=, &s](Row &r) {
                                const chaxun2 *q = Forms::ifLoaded<chaxun2>();
                                requireWork(r, q != nullptr, QStringLiteral("the query window is not open"));
                                requireFirstChunks(r, s.lite, q ? shownControls(*q) : QList<Adodc *>{});
                                unloadAllWindows();
                            };
                            // The statements of the window the program's run just opened.
                            p.limitPrepare = [=](int) {
                                opening->clear();
                                if (const chaxun2 *q = Forms::ifLoaded<chaxun2>())
                                    for (Adodc *a : shownControls(*q))
                                        *opening << statementOf(a);
                            };
                            p.warm = true;
                            p.limitStep = [=, &s](int) { s.lite.firstChunks(*opening); };
                            // The lists are read by seeks and by first chunks: the window's own widgets cost
                            // more than the statements, so the target is the window's load, not a ratio.
                            p.met = under(100);
                            return p;
                        }};
    for (qsizetype i = 0; i < kinds->size(); ++i) {
        const Kind &kind = kinds->at(i);
        // A year's floor is the copy itself: the staging table emptied, the year's lines copied,
        // committed. The year's query holds to it (and under 300 ms on the busy shop itself, which
        // the table's scale 1 shows); a year of one product, customer or shipper passes 300 ms
        // only by its copy.
        const QString target = kind.within != 300 ? QStringLiteral("< 2x limit, < %1 ms").arg(kind.within)
                               : kind.code == 13  ? QStringLiteral("< 1.5x limit")
                                                  : QStringLiteral("< 300 ms or < 1.5x limit");
        g.rows << Entry{
            QStringLiteral("query %1: %2").arg(kind.code).arg(kind.what), target, kind.growth,
            [kinds, i, statementOf](Shop &s, Row &) {
                const Kind k = kinds->at(i);
                // The window opened from the menu with the kind's criteria, and a query run: the
                // timed one replaces its lines and its grid, as a query run again does.
                const auto open = [k] {
                    Forms::get<dayin1>().queryItem_Click(k.code);
                    chaxun2 &q = *Forms::ifLoaded<chaxun2>();
                    q.DataCombo1->setText(k.first);
                    q.DataCombo2->setText(k.second);
                    q.Command1_Click();
                };
                open();
                auto grid = std::make_shared<QPair<QString, QVariantList>>();
                const auto floor = [=, &s] {
                    if (k.within == 300)
                        s.lite.salesQueryCopy(grid->first, grid->second);
                    else
                        s.lite.salesQuery(grid->first, grid->second);
                };
                Plan p;
                // The limit first in each pair, the windows closed: its copy writes the staging
                // table, which would wait on their reading cursors. The unload empties the staging
                // table and takes the grid's cursor with it, so that each side runs once untimed
                // before its timed run, as it did in one batch: the limit's copy then deletes the
                // lines of a copy before, and the query replaces the lines and the grid of a query
                // before (without, a year's query took about 60% of its time).
                p.limitFirst = true;
                p.limitPrepare = [=](int) {
                    if (const chaxun2 *q = Forms::ifLoaded<chaxun2>())
                        *grid = statementOf(q->Adodc1);
                    unloadAllWindows();
                    floor();
                };
                p.limitStep = [floor](int) { floor(); };
                p.limitCheck = limitWork(s);
                p.prepare = [open](int) { open(); };
                p.step = [](int) { Forms::ifLoaded<chaxun2>()->Command1_Click(); };
                p.check = [=, &s](Row &r) {
                    const chaxun2 *q = Forms::ifLoaded<chaxun2>();
                    const qsizetype found = q ? q->stagedLines().ids().size() : 0;
                    const qint64 due = s.lite.count(
                        QStringLiteral("select count(*) from songhuodan where ") + k.lines, k.values);
                    requireCount(r, found, due, QStringLiteral("lines found"));
                    requireCount(r, q ? statementRows(s.lite, q->Adodc1) : 0, due,
                                 QStringLiteral("lines in the grid"));
                    requireWork(r, q && statementOf(q->Adodc1) == *grid,
                                QStringLiteral("its limit's statement is not the grid's"));
                    unloadAllWindows();
                    r.detail = QStringLiteral("%1 lines").arg(found);
                };
                p.met = [k](const Row &r) {
                    if (k.within != 300)
                        return r.ms <= 2 * r.limit && r.ms < k.within;
                    return k.code == 13 ? r.ms <= 1.5 * r.limit : r.ms < 300 || r.ms <= 1.5 * r.limit;
                };
                return p;
            }};
    }
    return g;
}

// --- The customer statement: its load (the debt summary rebuilt from the ledger, the debtors
// listed) and a search of one customer's open items; the debtors list, which rebuilds the same
// summary, then reads its total and every debtor for the sheet of its export.
Group customerStatement()
{
    auto customer = std::make_shared<QString>();
    Group g;
    g.enter = [customer](Shop &s) {
        unloadAllWindows();
        Recordset mid = s.db.Query(QStringLiteral("select kehu from xianjin where id >= (select max(id) / 2 "
                                                  "from xianjin) and cast(yingshou as real) <> "
                                                  "cast(yishou as real) limit 1"));
        *customer = mid.Text(QStringLiteral("kehu"));
    };
    g.leave = [](Shop &) { unloadAllWindows(); };
    g.rows << Entry{QStringLiteral("statement window load (rebuild of qiankuan, debtors listed)"),
                    QStringLiteral("< 2x limit, < 300 ms"), Growth::Whole, [](Shop &s, Row &) {
                        const RecordSource list = debtorsList();
                        Plan p;
                        // The limit first, the window of the run before unloaded: the limit's
                        // rebuild would wait on its reading cursors.
                        p.limitFirst = true;
                        p.limitPrepare = [](int) { unloadWindow<kehuzhangdan>(); };
                        p.prepare = [](int) { unloadWindow<kehuzhangdan>(); };
                        p.step = [](int) { Forms::get<kehuzhangdan>(); };
                        p.check = [&s](Row &r) {
                            requireCount(r, tableRows(s.db, "qiankuan"),
                                         s.lite.count(QStringLiteral("select count(*) from kehuheji")),
                                         QStringLiteral("customers in the rebuilt debts"));
                            requireFirstChunks(r, s.lite, Forms::ifLoaded<kehuzhangdan>());
                            unloadWindow<kehuzhangdan>();
                        };
                        p.warm = true;
                        p.limitStep = [&s, list](int) { s.lite.debtRebuild(list.sql); };
                        p.limitCheck = limitWork(s);
                        p.met = nearLimit(300);
                        return p;
                    }};
    g.rows << Entry{QStringLiteral("debtors list window load (qiankuan)"),
                    QStringLiteral("< 2x limit, < 300 ms"), Growth::Whole, [](Shop &s, Row &) {
                        const RecordSource list = debtorsList();
                        Plan p;
                        // The limit first, the window of the run before unloaded: the limit's
                        // rebuild would wait on its reading cursors.
                        p.limitFirst = true;
                        p.limitPrepare = [](int) { unloadWindow<qiankuan>(); };
                        p.prepare = [](int) { unloadWindow<qiankuan>(); };
                        p.step = [](int) { Forms::get<qiankuan>(); };
                        p.check = [&s](Row &r) {
                            requireCount(r, tableRows(s.db, "qiankuan"),
                                         s.lite.count(QStringLiteral("select count(*) from kehuheji")),
                                         QStringLiteral("customers in the rebuilt debts"));
                            requireFirstChunks(r, s.lite, Forms::ifLoaded<qiankuan>());
                            unloadWindow<qiankuan>();
                        };
                        p.warm = true;
                        p.limitStep = [&s, list](int) {
                            s.lite.debtRebuild(list.sql);
                            s.lite.firstChunks({qMakePair(
                                QStringLiteral("select sum(coalesce(cast(欠款 as real), 0)) from qiankuan"),
                                QVariantList())});
                            s.lite.receiptsQuery(list.sql, list.params);
                        };
                        p.limitCheck = limitWork(s);
                        p.met = nearLimit(300);
                        return p;
                    }};
    g.rows << Entry{QStringLiteral("statement search of one customer"), QStringLiteral("< 50 ms"),
                    Growth::Bounded, [customer](Shop &s, Row &) {
                        kehuzhangdan &statement = Forms::get<kehuzhangdan>();
                        statement.DataCombo1->setText(*customer);
                        const RecordSource q = statementQuery(*customer);
                        Plan p;
                        p.step = [&statement](int) { statement.Command1_Click(); };
                        p.check = [&s, &statement](Row &r) {
                            requireFirstChunks(r, s.lite, QList<Adodc *>{statement.Adodc1, statement.Adodc2});
                            unloadWindow<kehuzhangdan>();
                        };
                        p.limitStep = [&s, q](int) {
                            s.lite.firstChunks({qMakePair(q.sql, q.params)});
                            s.lite.firstChunks({qMakePair(q.sql, q.params)});
                        };
                        p.limitCheck = limitWork(s);
                        p.met = under(50);
                        return p;
                    }};
    return g;
}

// --- The receipts query window: its load (the whole ledger in the grid) and a payee's day, month
// and year.
Group receiptsQueries()
{
    struct Middle
    {
        QString payee, day;
    };
    auto mid = std::make_shared<Middle>();
    Group g;
    g.enter = [mid](Shop &s) {
        unloadAllWindows();
        Recordset rs = s.db.Query(QStringLiteral("select shoukuanren, shijian from xianjin where id = "
                                                 "(select max(id) / 2 from xianjin)"));
        mid->payee = rs.Text(QStringLiteral("shoukuanren"));
        mid->day = rs.Text(QStringLiteral("shijian"));
    };
    g.rows << Entry{QStringLiteral("receipts window load (shoukuanchaxun Form_Load, grid)"),
                    QStringLiteral("< 100 ms"), Growth::Bounded, [](Shop &s, Row &) {
                        const RecordSource grid = allReceipts();
                        Plan p;
                        p.prepare = [](int) { unloadWindow<shoukuanchaxun>(); };
                        p.step = [](int) { Forms::get<shoukuanchaxun>(); };
                        // The load fills the grid; the two lists are the menu's.
                        p.check = [&s](Row &r) {
                            const shoukuanchaxun *q = Forms::ifLoaded<shoukuanchaxun>();
                            requireFirstChunks(r, s.lite, q ? QList<Adodc *>{q->Adodc1} : QList<Adodc *>{});
                            unloadWindow<shoukuanchaxun>();
                        };
                        p.warm = true;
                        p.limitStep = [&s, grid](int) {
                            s.lite.firstChunks({qMakePair(grid.sql, grid.params)});
                        };
                        p.limitCheck = limitWork(s);
                        p.met = under(100);
                        return p;
                    }};
    struct Kind
    {
        int code, length; // of the day that makes its period (0: the whole day)
        QString what;
        double within;
    };
    for (const Kind &k : {Kind{51, 0, QStringLiteral("a payee's day"), 100},
                          Kind{52, 7, QStringLiteral("a payee's month"), 100},
                          Kind{53, 4, QStringLiteral("a payee's year"), 300}})
        // Four payees take the money of every day.
        g.rows << Entry{
            QStringLiteral("receipts query %1: %2").arg(k.code).arg(k.what),
            // A payee's year is held to its floor as a year's sales query is.
            k.code == 53 ? QStringLiteral("< 1.5x limit, < 300 ms")
                         : QStringLiteral("< 2x limit, < %1 ms").arg(k.within),
            Growth::Whole, [mid, k](Shop &s, Row &) {
                const QString period = k.length ? mid->day.left(k.length) : mid->day;
                Forms::get<dayin1>().queryItem_Click(k.code);
                shoukuanchaxun &q = *Forms::ifLoaded<shoukuanchaxun>();
                q.DataCombo1->setText(mid->payee);
                q.DataCombo2->setText(period);
                const RecordSource rows = receiptsRows(k.code, mid->payee, period, receiptsFields());
                struct Found
                {
                    qsizetype sheet = 0;
                    qint64 matching = 0, inGrid = 0;
                };
                auto found = std::make_shared<Found>();
                Plan p;
                p.step = [&q](int) { q.Command1_Click(); };
                p.check = [=, &s, &q](Row &) {
                    found->sheet = q.TText.lineCount() - 8; // letterhead, heads, totals
                    found->matching =
                        s.lite.count(QStringLiteral("select count(*) from xianjin where shoukuanren "
                                                    "= ? and substr(shijian, 1, ?) = ?"),
                                     {mid->payee, qint64(period.size()), period});
                    found->inGrid = statementRows(s.lite, q.Adodc1);
                    unloadAllWindows();
                };
                p.limitStep = [&s, rows](int) { s.lite.receiptsQuery(rows.sql, rows.params); };
                p.limitCheck = [=, &s](Row &r) {
                    requireLimitWork(r, s.lite);
                    r.detail = QStringLiteral("%1 rows").arg(found->sheet);
                    requireCount(r, found->sheet, found->matching, QStringLiteral("rows in the sheet"));
                    requireCount(r, found->inGrid, found->matching, QStringLiteral("rows in the grid"));
                };
                p.met = k.code == 53 ? std::function<bool(const Row &)>(
                                           [](const Row &r) { return r.ms < 300 && r.ms <= 1.5 * r.limit; })
                                     : nearLimit(k.within);
                return p;
            }};
    return g;
}

// --- The spreadsheet export, each run in a child process of its own: a long list, and the sales
// query's export at a page of pictures and at a long list without; then each one's peak resident
// size, from the same runs.
Group exports()
{
    struct Size
    {
        QString name;
        int rows, pictures;
        double factor;
    };
    struct ChildRuns
    {
        bool done = false;
        QList<double> ms, floor;
        QString standInPeak, directPeak;
        SheetCount standInSheet, directSheet; // what the last workbook each wrote holds
    };
    const QList<Size> sizes = {
        {QStringLiteral("export 50,000 rows x 8 cells + 300 pictures"), 50000, 300, 2.0},
        {QStringLiteral("export 50,000 rows x 8 cells, no pictures"), 50000, 0, 2.0},
        {QStringLiteral("sales query export 300 rows + 300 pictures"), 300, 300, 2.0},
        {QStringLiteral("sales query export 10,000 rows, no pictures"), 10000, 0, 2.0}};
    auto runs = std::make_shared<QList<ChildRuns>>(sizes.size());
    // The children run once, for whichever of the size's two rows comes first.
    const auto childRuns = [runs, sizes](qsizetype i) -> const ChildRuns & {
        ChildRuns &r = (*runs)[i];
        if (r.done)
            return r;
        r.done = true;
        const Size &size = sizes.at(i);
        QTemporaryDir dir;
        const auto child = [&dir, &size](const char *kind, QString *peakOut, SheetCount *sheetOut) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--export-child"), QString::fromLatin1(kind), dir.path(),
                     QString::number(size.rows), QString::number(size.pictures)});
            if (!p.waitForFinished(120000) || p.exitCode() != 0)
                return -1.0;
            const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
            *peakOut = QString::fromLatin1(out.value(1));
            *sheetOut = sheetCount(QString::fromLocal8Bit(out.mid(2).join(' ')));
            return out.value(0).toDouble();
        };
        child("direct", &r.directPeak, &r.directSheet); // makes the pictures once
        for (int k = 0; k < 5; ++k) {
            r.ms << child("standin", &r.standInPeak, &r.standInSheet);
            r.floor << child("direct", &r.directPeak, &r.directSheet);
        }
        return r;
    };
    Group g;
    for (qsizetype i = 0; i < sizes.size(); ++i)
        g.rows << Entry{sizes.at(i).name, QStringLiteral("< %1x limit").arg(sizes.at(i).factor),
                        Growth::Bounded, [childRuns, i, size = sizes.at(i)](Shop &, Row &) {
                            Plan p;
                            p.run = [childRuns, i, size](Row &r) {
                                const ChildRuns &c = childRuns(i);
                                r.ms = median(c.ms);
                                r.limit = median(c.floor);
                                // A child that failed, or wrote no workbook, gave -1.
                                requireWork(r, std::ranges::none_of(c.ms, [](double v) { return v < 0; }),
                                            QStringLiteral("an export wrote no workbook"));
                                requireWork(r, std::ranges::none_of(c.floor, [](double v) { return v < 0; }),
                                            QStringLiteral("its limit wrote no workbook"));
                                // The rows and the letterhead's three lines, the heads and the total; each
                                // row's eight cells, the letterhead's three, the eight heads and the total.
                                requireSheet(r, c.standInSheet, size.rows + 5, 8 * qint64(size.rows) + 12,
                                             QStringLiteral("the sheet"));
                                requireSheet(r, c.directSheet, size.rows + 5, 8 * qint64(size.rows) + 12,
                                             QStringLiteral("its limit's sheet"));
                            };
                            p.met = [factor = size.factor](const Row &r) { return r.ms <= factor * r.limit; };
                            return p;
                        }};
    for (qsizetype i = 0; i < sizes.size(); ++i)
        g.rows << Entry{QStringLiteral("peak resident size: ") + sizes.at(i).name, QStringLiteral("< 150 MB"),
                        Growth::Bounded, [childRuns, i, rows = sizes.at(i).rows](Shop &, Row &) {
                            Plan p;
                            p.run = [childRuns, i, rows](Row &r) {
                                const ChildRuns &c = childRuns(i);
                                r.unit = QStringLiteral("MB");
                                r.ms = c.standInPeak.toDouble() / 1024;
                                r.limit = c.directPeak.toDouble() / 1024;
                                requireWork(r, r.ms > 0 && r.limit > 0, QStringLiteral("no peak read"));
                                requireSheet(r, c.standInSheet, rows + 5, 8 * qint64(rows) + 12,
                                             QStringLiteral("the sheet"));
                                requireSheet(r, c.directSheet, rows + 5, 8 * qint64(rows) + 12,
                                             QStringLiteral("its limit's sheet"));
                            };
                            p.met = under(150);
                            return p;
                        }};
    return g;
}

// --- Staff performance on the ledger: the commission window's load, the month totals and the
// all-staff computation of a month from the middle of the ten years, and the attribution
// window's load.
Group commission()
{
    struct Month
    {
        QString month;
        RecordSource totals, allStaff;
    };
    auto m = std::make_shared<Month>();
    Group g;
    g.enter = [m](Shop &s) {
        unloadAllWindows();
        m->month =
            s.db.Query(QStringLiteral("select substr(shijian, 1, 7) as m from xianjin where id = (select "
                                      "max(id) / 2 from xianjin)"))
                .Text(QStringLiteral("m"));
        m->totals = monthTotalsQuery(m->month);
        m->allStaff = allStaffQuery(m->month, 1.5);
    };
    // The months of the ledger and the whole ledger's profit per staff member.
    g.rows << Entry{
        QStringLiteral("commission window load (yejitongji Form_Load)"), QStringLiteral("< 100 ms"),
        Growth::Bounded, [](Shop &s, Row &) {
            auto read = std::make_shared<QList<QPair<QString, QVariantList>>>();
            Plan p;
            p.prepare = [](int) { unloadWindow<yejitongji>(); };
            p.step = [](int) { Forms::get<yejitongji>(); };
            p.check = [=, &s](Row &r) {
                requireFirstChunks(r, s.lite, Forms::ifLoaded<yejitongji>());
                unloadWindow<yejitongji>();
            };
            // The statements of what the program's first run loaded.
            p.limitPrepare = [=, &s](int) {
                if (!read->isEmpty())
                    return;
                const RecordSource months = ledgerMonths();
                const RecordSource profit = wholeLedgerProfit(s.db);
                *read = {qMakePair(months.sql, months.params), qMakePair(profit.sql, profit.params)};
            };
            p.warm = true;
            p.limitStep = [=, &s](int) { s.lite.firstChunks(*read); };
            p.limitCheck = limitWork(s);
            p.met = under(100);
            return p;
        }};
    g.rows << Entry{
        QStringLiteral("month totals (查询) of a month"), QStringLiteral("< 2x limit, < 100 ms"),
        Growth::Whole, [m](Shop &s, Row &r) {
            r.detail = m->month;
            yejitongji &commissions = Forms::get<yejitongji>();
            commissions.DataCombo3->setText(m->month);
            commissions.Text7->clear();
            Plan p;
            p.limitStep = [m, &s](int) { s.lite.firstChunks({qMakePair(m->totals.sql, m->totals.params)}); };
            p.limitCheck = limitWork(s);
            p.step = [](int) { Forms::get<yejitongji>().Command3_Click(); };
            p.check = [m, &s](Row &row) {
                const QString shown = Forms::get<yejitongji>().Text7->text();
                const QString due =
                    Format(valueOf(s.lite,
                                   QStringLiteral("select total(cast(yingshou as real)) from xianjin where "
                                                  "substr(shijian, 1, 7) = ?"),
                                   {m->month})
                               .toDouble(),
                           u"###0.00");
                requireWork(row,
                            s.lite.count(QStringLiteral("select count(*) from xianjin where "
                                                        "substr(shijian, 1, 7) = ?"),
                                         {m->month}) > 0 &&
                                shown == due,
                            QStringLiteral("the month's sales shown %1, not %2").arg(shown, due));
            };
            p.met = nearLimit(100);
            return p;
        }};
    g.rows << Entry{QStringLiteral("all-staff commission (确定) of a month"),
                    QStringLiteral("< 2x limit, < 100 ms"), Growth::Whole, [m](Shop &s, Row &r) {
                        r.detail = m->month;
                        yejitongji &commissions = Forms::get<yejitongji>();
                        commissions.Check1->setChecked(true);
                        commissions.Text4->setText(QStringLiteral("1.5"));
                        commissions.DataCombo2->setText(m->month);
                        Plan p;
                        p.step = [&commissions](int) { commissions.Command1_Click(); };
                        p.check = [m, &s, &commissions](Row &row) {
                            // A group for each staff member of the month, the rows without one in one.
                            requireCount(
                                row, statementRows(s.lite, commissions.Adodc4),
                                s.lite.count(QStringLiteral("select count(distinct coalesce(yuangong, "
                                                            "'')) from xianjin where substr(shijian, 1, "
                                                            "7) = ?"),
                                             {m->month}),
                                QStringLiteral("staff listed"));
                            requireFirstChunks(row, s.lite, QList<Adodc *>{commissions.Adodc4});
                            unloadWindow<yejitongji>();
                        };
                        // The table is read for its total, then once more by the grid.
                        p.limitStep = [m, &s](int) {
                            s.lite.firstChunks({qMakePair(m->allStaff.sql, m->allStaff.params),
                                                qMakePair(m->allStaff.sql, m->allStaff.params)});
                        };
                        p.limitCheck = limitWork(s);
                        p.met = nearLimit(100);
                        return p;
                    }};
    g.rows << Entry{QStringLiteral("attribution window load (yejiguanli)"), QStringLiteral("< 100 ms"),
                    Growth::Bounded, [](Shop &s, Row &) {
                        const RecordSource ledger = attributionLedger();
                        Plan p;
                        p.limitFirst = true;
                        p.warm = true;
                        p.limitStep = [&s, ledger](int) {
                            s.lite.firstChunks({qMakePair(ledger.sql, ledger.params)});
                        };
                        p.limitCheck = limitWork(s);
                        p.prepare = [](int) { unloadWindow<yejiguanli>(); };
                        p.step = [](int) { Forms::get<yejiguanli>(); };
                        p.check = [&s](Row &r) {
                            requireFirstChunks(r, s.lite, Forms::ifLoaded<yejiguanli>());
                            unloadWindow<yejiguanli>();
                        };
                        p.met = under(100);
                        return p;
                    }};
    return g;
}

// --- The peak resident size after each window's load, a child process each; after a year's
// query, then the same with its export; after seven receipts queries of a payee's year, where
// each query lets the last one's sheet go.

Group windowPeaks()
{
    Group g;
    for (const auto &[name, caption] : measuredWindows())
        g.rows << Entry{QStringLiteral("peak resident size after the load: ") + caption,
                        QStringLiteral("< 150 MB"), Growth::Bounded, [window = name](Shop &s, Row &) {
                            Plan p;
                            p.run = [&s, window](Row &r) {
                                QProcess child;
                                child.start(QCoreApplication::applicationFilePath(),
                                            {QStringLiteral("--window-child"), s.folder, window});
                                const bool done = child.waitForFinished(300000) && child.exitCode() == 0;
                                r.unit = QStringLiteral("MB");
                                r.ms = done ? child.readAllStandardOutput().trimmed().toDouble() / 1024 : 0;
                                requireWork(r, done && r.ms > 0,
                                            QStringLiteral("the window did not load, or no peak read"));
                            };
                            p.met = under(150);
                            return p;
                        }};
    return g;
}

/// A row of the peak resident size in a child process that prints what it found and its peak in kB.
Plan childPeak(Shop &s, const QStringList &args, const QString &found, const QString &failed, qint64 due)
{
    Plan p;
    p.run = [&s, args, found, failed, due](Row &r) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{args.first(), s.folder} + args.mid(1));
        const bool done = child.waitForFinished(600000) && child.exitCode() == 0;
        const QStringList out = QString::fromLatin1(child.readAllStandardOutput().trimmed()).split(u' ');
        r.unit = QStringLiteral("MB");
        r.detail = found.arg(out.value(0));
        r.ms = done ? out.value(1).toDouble() / 1024 : 0;
        requireWork(r, done && r.ms > 0, failed);
        requireCount(r, out.value(0).toLongLong(), due, QStringLiteral("what the child found"));
    };
    p.met = under(150);
    return p;
}

Group queryPeaks()
{
    // The children's criteria: the year of the middle sales line; the payee and year of the middle
    // ledger row.
    const auto yearLines = [](Shop &s) {
        return s.lite.count(QStringLiteral("select count(*) from songhuodan where substr(shijian, 1, 4) = "
                                           "(select substr(shijian, 1, 4) from songhuodan where id = "
                                           "(select max(id) / 2 from songhuodan))"));
    };
    Group g;
    g.rows << Entry{QStringLiteral("peak resident size after a year's query (query 13)"),
                    QStringLiteral("< 150 MB"), Growth::Bounded, [yearLines](Shop &s, Row &) {
                        return childPeak(
                            s, {QStringLiteral("--query-child")}, QStringLiteral("%1 lines"),
                            QStringLiteral("the query found no lines, its export failed, or no peak "
                                           "read"),
                            yearLines(s));
                    }};
    g.rows << Entry{
        QStringLiteral("peak resident size after a year's query and its export (query 13, 输出数据)"),
        QStringLiteral("< 150 MB"), Growth::Bounded, [yearLines](Shop &s, Row &) {
            return childPeak(s, {QStringLiteral("--query-child"), QStringLiteral("export")},
                             QStringLiteral("%1 lines"),
                             QStringLiteral("the query found no lines, its export failed, or no peak "
                                            "read"),
                             yearLines(s));
        }};
    g.rows << Entry{
        QStringLiteral("peak resident size after seven receipts queries of a payee's year (query 53)"),
        QStringLiteral("< 150 MB"), Growth::Bounded, [](Shop &s, Row &) {
            return childPeak(
                s, {QStringLiteral("--receipts-child")}, QStringLiteral("%1 rows"),
                QStringLiteral("the query found no rows, or no peak read"),
                s.lite.count(QStringLiteral("select count(*) from xianjin, (select shoukuanren as payee, "
                                            "substr(shijian, 1, 4) as year from xianjin where id = (select "
                                            "max(id) / 2 from xianjin)) where shoukuanren = payee and "
                                            "substr(shijian, 1, 4) = year")));
        }};
    return g;
}

// --- The database clear, last: each run clears a fresh copy of the shop's database, through the
// system (the copy registered as the data source) and straight through the C API.
Group databaseClear()
{
    return single(
        {QStringLiteral("database clear (clearDatabase)"), QStringLiteral("< 2x limit"), Growth::Whole,
         [](Shop &s, Row &) {
             Plan p;
             p.run = [&s](Row &r) {
                 QTemporaryDir dir;
                 const QString copy = QDir(dir.path()).filePath(QStringLiteral("shd.mdb"));
                 const QString limitCopy = QDir(dir.path()).filePath(QStringLiteral("limit.mdb"));
                 const auto fresh = [&s](const QString &to) {
                     QFile::remove(to);
                     if (!QFile::copy(s.dbFile, to))
                         throw std::runtime_error("cannot copy the database for the clear");
                 };
                 closeAllConnections();
                 fresh(copy);
                 if (QString error; !bench::useFolder(dir.path(), &error))
                     throw std::runtime_error(error.toStdString());
                 constexpr int ClearRuns = 5;
                 QList<double> ms, floor;
                 int cleared = 0, limitCleared = 0;
                 // The rows the clear takes, told by the file: every table's but the categories kept
                 // (code 10).
                 const auto rowsToClear = [](bench::SqliteLimit &file) {
                     qint64 n =
                         file.count(QStringLiteral("select count(*) from spfl where shouhao is null or "
                                                   "shouhao <> '10'")) +
                         file.count(QStringLiteral("select count(*) from spfl2 where yijihao is null or "
                                                   "yijihao <> '10'"));
                     for (const char *table : {"bianhao",
                                               "chaxun",
                                               "danwei",
                                               "fahuoren",
                                               "gonghuodanwei",
                                               "guanjian",
                                               "guanjian2",
                                               "jinhuo",
                                               "kehu",
                                               "pinming",
                                               "qiankuan",
                                               "shouhuoren",
                                               "songhuodan",
                                               "songhuodantmp",
                                               "songhuodantmp1",
                                               "kehuheji",
                                               "yuangongheji",
                                               "xianjin",
                                               "yuangong",
                                               "B",
                                               "C",
                                               "D",
                                               "E"})
                         n += file.count(QStringLiteral("select count(*) from ") + QLatin1String(table));
                     return n;
                 };
                 const qint64 due = rowsToClear(s.lite);
                 qint64 left = 0, limitLeft = 0;
                 for (int i = 0; i < ClearRuns; ++i) {
                     closeAllConnections();
                     fresh(copy);
                     Connection copyDb;
                     copyDb.Open();
                     QElapsedTimer t;
                     t.start();
                     clearDatabase(copyDb);
                     ms << t.nsecsElapsed() / 1e6;
                     cleared +=
                         tableRows(copyDb, "songhuodan") == 0 && tableRows(copyDb, "xianjin") == 0 ? 1 : 0;
                     {
                         bench::SqliteLimit copyFile(copy);
                         left += rowsToClear(copyFile);
                     }

                     fresh(limitCopy);
                     bench::SqliteLimit limit(limitCopy);
                     t.restart();
                     limit.clearDatabase();
                     floor << t.nsecsElapsed() / 1e6;
                     limitCleared += limit.takeWork().changes > 0 ? 1 : 0;
                     limitLeft += rowsToClear(limit);
                 }
                 requireWork(
                     r, cleared == ClearRuns,
                     QStringLiteral("%1 of %2 clears emptied the ledger").arg(cleared).arg(ClearRuns));
                 requireWork(r, limitCleared == ClearRuns, QStringLiteral("its limit deleted nothing"));
                 requireWork(r, due > 0 && left == 0 && limitLeft == 0,
                             QStringLiteral("of %1 rows to clear, the clears left %2, its limit's %3")
                                 .arg(due)
                                 .arg(left)
                                 .arg(limitLeft));
                 r.ms = median(ms);
                 r.limit = median(floor);
             };
             p.met = nearLimit();
             p.after = [] { closeAllConnections(); };
             return p;
         }});
}

/// The rows in the order they run: a row is added here, or to the group of rows it shares a set-up with.
QList<Group> table(const Shop &shop)
{
    return {documentNumber(),
            addLine(),
            payment(),
            returnLine(),
            returnCommit(),
            mainWindowLoad(),
            keystrokes(),
            purchaseSlipNumber(),
            purchasingWindowLoad(),
            purchaseCommit(),
            purchaseQueries(),
            purchaseKeystrokes(),
            stockWindow(shop.products),
            stockExport(shop.products),
            analysisWindow(),
            stockValues(shop.products),
            documentPrint(),
            startup(),
            salesQueries(),
            customerStatement(),
            receiptsQueries(),
            exports(),
            commission(),
            windowPeaks(),
            queryPeaks(),
            databaseClear()};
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
    static const char *const Usage =
        "usage: jxc-bench FOLDER [--rows FILE] [--only TEXT]   (a folder made by jxc-bench-generate;\n"
        "       FILE takes the rows for jxc-bench --combine; TEXT: only the rows whose operation\n"
        "       contains it)\n"
        "       jxc-bench --combine SCALE FILE [SCALE FILE ...]   (one table of the scales' rows)\n";
    if (argc < 2)
        return bench::usage(Usage, QStringLiteral("no FOLDER given"));
    QString rowsFile, only;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (bench::asksForUsage(argument))
            return bench::usage(Usage);
        if (i == 1 && argument == u"--combine")
            return bench::usage(Usage, QStringLiteral("--combine wants a SCALE and a FILE at least"));
        if (i == 1 && argument.startsWith(u'-'))
            return bench::usage(Usage, QStringLiteral("unknown option ") + argument);
        if (i == 1)
            continue;
        if (argument == u"--rows" || argument == u"--only") {
            if (i + 1 == argc)
                return bench::usage(Usage, argument + QStringLiteral(" wants a value"));
            (argument == u"--rows" ? rowsFile : only) = QString::fromLocal8Bit(argv[++i]);
        } else {
            return bench::usage(Usage,
                                (argument.startsWith(u'-') ? QStringLiteral("unknown option ")
                                                           : QStringLiteral("one FOLDER only, not also ")) +
                                    argument);
        }
    }
    Application app(argc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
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
    Shop shop{folder, dbFile, db, lite, products, countUsedNumbers(db), only};
    shop.lastLineAtStart = lite.count(QStringLiteral("select coalesce(max(id), 0) from songhuodan"));
    const QList<Group> groups = table(shop);
    if (std::ranges::none_of(groups, [&shop](const Group &g) {
            return std::ranges::any_of(g.rows, [&shop](const Entry &e) { return shop.runs(e.operation); });
        })) {
        std::fprintf(stderr, "no row's operation contains %s\n", qPrintable(only));
        return 2;
    }
    const auto count = [&db](const char *table) {
        return db.Query(QStringLiteral("select count(*) as n from ") + QLatin1String(table))
            .Text(QStringLiteral("n"));
    };
    std::printf("jxc-bench on %s: %d products, %s customers, %s sales lines, %s ledger rows, %s purchase "
                "lines, %lld used numbers; %d runs each (%d once they take %.0f s)\n",
                qPrintable(folder), shop.products, qPrintable(count("kehu")), qPrintable(count("songhuodan")),
                qPrintable(count("xianjin")), qPrintable(count("jinhuo")),
                static_cast<long long>(shop.numbers), Runs, MinRuns, BudgetMs / 1000);
    // The header row, as the companion program writes it before the main window loads.
    writeHeaderRow(db, configuredHeaderRow());
    Module1::CurrentUserName = bench::staffName(0);

    for (const Group &g : groups) {
        QList<const Entry *> taken;
        for (const Entry &e : g.rows)
            if (shop.runs(e.operation))
                taken << &e;
        if (taken.isEmpty())
            continue;
        if (g.enter)
            g.enter(shop);
        for (const Entry *e : std::as_const(taken))
            runRow(shop, *e);
        if (g.leave)
            g.leave(shop);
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
