/*
 * Checks the list of debtors and its printed form against cash rows written by debtor(). The main
 * window's menu action opens qiankuan, whose Command2 opens the page window dayin5 and sends the
 * print job, and whose Command3 exports the list. The helpers text, line, row and page rebuild the
 * expected drawing operations in the recorder's notation, so whole jobs can be compared in order.
 * Debtors have to be stored before the list opens, because it keeps the ledger it was opened with.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "queries/dayin5.h"
#include "queries/qiankuan.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// Fetches the model to its end before reading, because rowCount() counts only the rows fetched so
// far.
QStringList column(Adodc *control, const QString &field)
{
    QStringList out;
    RecordsetModel *m = control->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, m->fieldIndex(field)).toString();
    return out;
}

// Leaves qiankuan unset, so the balances expected by the tests can only come from yingshou less
// yishou. Every row gets the same number, so customers are told apart by name alone.
void debtor(const QString &name, const QString &receivable, const QString &received)
{
    exec(u"insert into xianjin (bianhao, kehu, zhaiyao, yingshou, yishou) values ('1', ?, '发货', ?, ?)"_s,
         {name, receivable, received});
}

QString text(double x, double y, double size, const QString &t)
{
    // The free text is filled in last, so a percent sign in a name can't be taken for a
    // placeholder by a later arg().
    return u"text %1 %2 %3 bold %4"_s.arg(x).arg(y).arg(size).arg(t);
}

QString line(double x1, double y1, double x2, double y2)
{
    return u"line %1 %2 %3 %4"_s.arg(x1).arg(y1).arg(x2).arg(y2);
}

// The title, date, heads and frame of a page with `rows` body rows, the rows' texts in between.
QStringList page(const QStringList &rowTexts, int rows)
{
    // The order of this list is part of the expectation: heading, column heads, row texts, then
    // the top line, the uprights and the row lines.
    QStringList out = {text(4500, 400, 16, u"客 户 欠 款 清 单"_s),
                       text(700, 1000, 10, u"打印日期：2024-03-01"_s),
                       line(700, 1310, 10300, 1310),
                       text(800, 1500, 11, u"客户名称"_s),
                       text(5000, 1500, 10, u"应收款"_s),
                       text(7000, 1500, 10, u"已收款"_s),
                       text(9000, 1500, 10, u"欠款"_s)};
    out << rowTexts << line(700, 1400, 10300, 1400);
    // The uprights end on the last row line: with 5 rows at 1780 + 400 * 5 = 3780, with 12 rows at
    // 6580.
    for (int x : {700, 4800, 6900, 8500, 10300})
        out << line(x, 1400, x, 1780 + 400 * rows);
    // Runs to j == rows inclusive, since n rows need n + 1 lines, the first of them closing the
    // column heads.
    for (int j = 0; j <= rows; ++j)
        out << line(700, 1780 + 400 * j, 10300, 1780 + 400 * j);
    return out;
}

// k counts from 0 on each page. Row 0 stands at 1900, which is 120 below the line above it, and
// row 2 at 2700.
QStringList row(int k, const QString &name, const QString &r, const QString &d, const QString &owed)
{
    const double y = 1900 + 400 * k;
    return {text(800, y, 10, name), text(5000, y, 10, r), text(7000, y, 10, d), text(9000, y, 10, owed)};
}

QString money(int amount)
{
    return QString::number(amount) + u".00"_s;
}

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    dayin1 *main = nullptr;

    Fixture()
    {
        main = &Forms::get<dayin1>();
        // Set after the main window has loaded, so this date holds for the printed page whatever
        // the loading put there.
        Module1::TodayText = u"2024-03-01"_s;
    }

    // Uses the menu action as a user would. A missing window ends the program, because the
    // reference returned must refer to something.
    qiankuan &open()
    {
        main->qiankuanbiao->trigger();
        qiankuan *w = Forms::ifLoaded<qiankuan>();
        if (!w)
            qFatal("the debtors list did not open");
        return *w;
    }
};

} // namespace

class tst_qiankuan : public QObject
{
    Q_OBJECT

private slots:
    void listShowsTheDebtorsAndTheTotalOfEveryBalance();
    void printListsEveryBalanceNotZero();
    void printWithoutDebtors();
    void twelveDebtors();
    void aListLongerThanAPageGoesOnToTheNext();
    void secondPrintOnlyBringsThePageForward();
    void failedPrintSaysWhy();
    void theLargestBalancesShowWhole();
};

void tst_qiankuan::listShowsTheDebtorsAndTheTotalOfEveryBalance()
{
    Fixture f;
    debtor(u"乙"_s, u"200"_s, u"0"_s);
    debtor(u"甲"_s, u"500"_s, u"0"_s);
    debtor(u"丙"_s, u"100"_s, u"100.00"_s);
    debtor(u"丁"_s, u"-50"_s, u"0"_s);
    qiankuan &w = f.open();
    QCOMPARE(column(w.Adodc1, u"客户"_s), (QStringList{u"甲"_s, u"乙"_s}));
    // The list shows only positive balances, largest first, but the total covers every customer:
    // 500 + 200 + 0 - 50 = 650, not the 700 of the two rows shown.
    QCOMPARE(w.Label2->text(), u"欠款合计：650.00元"_s);
    QCOMPARE(w.DataGrid1->Columns(u"欠款"_s).NumberFormat(), u"0.00"_s);
    QCOMPARE(w.DataGrid1->Columns(u"客户"_s).Caption(), u"客户名称"_s);
    w.Command3->click();
    QCOMPARE(f.ui.workbooks.books().size(), 1);
    QCOMPARE(f.ui.workbooks.books().first().rows.mid(4),
             (QList<QStringList>{{u"客户"_s, u"应收款"_s, u"已收款"_s, u"欠款"_s},
                                 {u"甲"_s, u"500.00"_s, u"0.00"_s, u"500.00"_s},
                                 {u"乙"_s, u"200.00"_s, u"0.00"_s, u"200.00"_s}}));
    // The list shows the ledger of its opening.
    debtor(u"戊"_s, u"10"_s, u"0"_s);
    // The window is still loaded, so triggering the action again doesn't query anew and the added
    // debtor stays out of the list.
    f.open();
    QCOMPARE(column(w.Adodc1, u"客户"_s), (QStringList{u"甲"_s, u"乙"_s}));
}

void tst_qiankuan::printListsEveryBalanceNotZero()
{
    Fixture f;
    debtor(u"乙"_s, u"200"_s, u"0"_s);
    debtor(u"甲"_s, u"500"_s, u"0"_s);
    debtor(u"丙"_s, u"100"_s, u"100.00"_s);
    debtor(u"丁"_s, u"-50"_s, u"0"_s);
    f.open().Command2->click();
    dayin5 *p = Forms::ifLoaded<dayin5>();
    QVERIFY(p && p->isVisible());
    QVERIFY(p->printed());
    QCOMPARE(p->windowTitle(), u"欠款单"_s);
    QStringList rows = row(0, u"甲"_s, u"500.00"_s, u"0.00"_s, u"500.00"_s);
    // Unlike the list on screen, the print includes the negative balance of 丁. Only 丙, who owes
    // exactly 0, is left out.
    rows << row(1, u"乙"_s, u"200.00"_s, u"0.00"_s, u"200.00"_s)
         << row(2, u"丁"_s, u"-50.00"_s, u"0.00"_s, u"-50.00"_s);
    // Three debtors still get a frame of 5 rows, the least on a first page. The total stands 210
    // below the frame: 3780 + 210 = 3990.
    QStringList expected = page(rows, 5);
    expected << text(8200, 3990, 10, u"欠款合计：650.00 元"_s);
    QCOMPARE(f.printer.sentJobs(), QList<QStringList>{expected});
    QCOMPARE(p->page().texts(),
             (QStringList{QString(), QString(), QString(), QString(20, u' ') + u"正在打印,请稍后......"_s,
                          QString(), QString(), QString(20, u' ') + u"打印完成后请关闭此页"_s}));
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_qiankuan::printWithoutDebtors()
{
    Fixture f;
    debtor(u"丙"_s, u"100"_s, u"100"_s);
    f.open().Command2->click();
    QStringList expected = page({}, 5);
    // With no balance to print, the total has no amount at all, not 0.00, and the empty frame
    // keeps its 5 rows.
    expected << text(8200, 3990, 10, u"欠款合计： 元"_s);
    QCOMPARE(f.printer.sentJobs(), QList<QStringList>{expected});
}

void tst_qiankuan::twelveDebtors()
{
    Fixture f;
    // Balances rise from 10 to 120 and add up to 780. 客户12 owes the most and must therefore be
    // printed in the first row, at 1900.
    for (int i = 1; i <= 12; ++i)
        debtor(u"客户%1"_s.arg(i, 2, 10, QLatin1Char('0')), QString::number(i * 10), u"0"_s);
    f.open().Command2->click();
    const QList<QStringList> jobs = f.printer.sentJobs();
    QCOMPARE(jobs.size(), 1);
    QVERIFY(!jobs.first().contains(u"newpage"_s));
    QCOMPARE(jobs.first().last(), text(8200, 6790, 10, u"欠款合计：780.00 元"_s));
    QVERIFY(jobs.first().contains(line(700, 6580, 10300, 6580)));
    QVERIFY(jobs.first().contains(text(800, 1900, 10, u"客户12"_s)));
}

void tst_qiankuan::aListLongerThanAPageGoesOnToTheNext()
{
    Fixture f;
    f.printer.backend().setPrintableHeight(6000); // ten rows a page
    // Here the balances fall from 120 to 10, so the printed order is that of the names. Ten rows
    // end at 5780, while an eleventh would reach 6180, past the height of 6000.
    for (int i = 1; i <= 12; ++i)
        debtor(u"客户%1"_s.arg(i, 2, 10, QLatin1Char('0')), QString::number(130 - i * 10), u"0"_s);
    f.open().Command2->click();
    const QList<QStringList> jobs = f.printer.sentJobs();
    QCOMPARE(jobs.size(), 1);
    const QStringList &ops = jobs.first();
    const qsizetype brk = ops.indexOf(u"newpage"_s);
    // indexOf gives -1 when there is no page break, and mid() below relies on a real position.
    QVERIFY(brk > 0);
    QCOMPARE(ops.count(u"newpage"_s), 1);
    QStringList first;
    for (int k = 0; k < 10; ++k)
        first << row(k, u"客户%1"_s.arg(k + 1, 2, 10, QLatin1Char('0')), money(120 - k * 10), u"0.00"_s,
                     money(120 - k * 10));
    QCOMPARE(ops.mid(0, brk), page(first, 10));
    QStringList second = row(0, u"客户11"_s, u"20.00"_s, u"0.00"_s, u"20.00"_s);
    second << row(1, u"客户12"_s, u"10.00"_s, u"0.00"_s, u"10.00"_s);
    // The second page repeats the heading and starts its rows at the top again, but its frame has
    // just the 2 rows left over. The total appears here only, at 2580 + 210 = 2790.
    QStringList expected = page(second, 2);
    expected << text(8200, 2790, 10, u"欠款合计：780.00 元"_s);
    QCOMPARE(ops.mid(brk + 1), expected);
}

void tst_qiankuan::secondPrintOnlyBringsThePageForward()
{
    Fixture f;
    debtor(u"甲"_s, u"500"_s, u"0"_s);
    qiankuan &w = f.open();
    w.Command2->click();
    w.Command2->click();
    QCOMPARE(f.printer.sentJobs().size(), 1);
    Forms::ifLoaded<dayin5>()->Unload();
    // Deferred deletions normally wait for the event loop, which the test doesn't return to
    // between the clicks. Delivering them here makes sure that no window awaiting deletion is
    // found by the next print.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.Command2->click();
    QCOMPARE(f.printer.sentJobs().size(), 2);
}

void tst_qiankuan::failedPrintSaysWhy()
{
    Fixture f;
    debtor(u"甲"_s, u"500"_s, u"0"_s);
    f.printer.backend().setFailure(u"没有可用的打印机"_s);
    f.open().Command2->click();
    // The page window stays loaded after a failure, but it must not count as printed.
    QVERIFY(!Forms::ifLoaded<dayin5>()->printed());
    QCOMPARE(f.printer.sentJobs().size(), 0);
    QCOMPARE(f.boxes.prompts(), QStringList{u"打印失败：没有可用的打印机"_s});
}

void tst_qiankuan::theLargestBalancesShowWhole()
{
    Fixture f;
    debtor(u"甲"_s, u"9999999999.99"_s, u"0"_s);
    // This customer owes only 1.00, but nearly the whole receivable is received, so 已收款 gets a
    // ten-digit amount as well. 甲 provides the one for 欠款.
    debtor(u"乙"_s, u"9999999999.99"_s, u"9999999998.99"_s);
    qiankuan &w = f.open();
    QCOMPARE(column(w.Adodc1, u"客户"_s), (QStringList{u"甲"_s, u"乙"_s}));
    for (const QString &field : {u"应收款"_s, u"已收款"_s, u"欠款"_s})
        QVERIFY2(test::showsWhole(w.DataGrid1, field), qPrintable(field));
}

// Provides main() with a widget application. The .moc include follows because the class is
// declared in this source and not in a header.
QTEST_MAIN(tst_qiankuan)
#include "tst_qiankuan.moc"
