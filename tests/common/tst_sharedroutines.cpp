/*
 * Checks two shared routines by their visible effects: prnt1 through what a recording printer
 * logs, and ValiText through the key it returns and the beeps it causes. A printing test first
 * creates a RecordingPrinter, then draws through the shared printer(), ends the job and compares
 * the log. The beep count lives in the test object and is fed by a hook that init installs and
 * cleanup takes out again. ValiText runs over a table of keys, one row for each case.
 */
#include "common/sharedroutines.h"
#include "platform/beep.h"
#include "platform/printer.h"
#include "tests/support/recordingprinter.h"

#include <QTest>

using namespace jxc;

class tst_sharedroutines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void prnt1SetsSizeAnewForEachTextInBold();
    void prnt1RoundsHalvesToEven();
    void prnt1BeyondTheRangeFailsTheJob();
    void valiText_data();
    void valiText();

private:
    int m_beeps = 0;
    // The hook that was in place before init. cleanup puts it back, because the one installed
    // meanwhile captures this test object.
    BeepHook m_oldBeep;
};

void tst_sharedroutines::init()
{
    m_beeps = 0;
    // Qt Test runs init before each data row as well, so every ValiText row starts counting from
    // 0.
    m_oldBeep = setBeepHook([this] { ++m_beeps; });
}

void tst_sharedroutines::cleanup()
{
    setBeepHook(m_oldBeep);
}

void tst_sharedroutines::prnt1SetsSizeAnewForEachTextInBold()
{
    test::RecordingPrinter rec;
    // Bold is switched off first, so the "bold" in the log can only come from prnt1 itself.
    printer().setFontBold(false);
    prnt1(100, 100, 11, QStringLiteral("销 售 单"));
    prnt1(100, 300, 9, QStringLiteral("编号：rq000001"));
    printer().Line(100, 950, 3900, 950);
    QVERIFY(printer().EndDoc());
    QCOMPARE(rec.lines(), QStringList({
                              QStringLiteral("begin"),
                              QStringLiteral("text 100 100 11 bold 销 售 单"),
                              QStringLiteral("text 100 300 9 bold 编号：rq000001"),
                              QStringLiteral("line 100 950 3900 950"),
                              QStringLiteral("end"),
                          }));
    // The settings of the last prnt1 outlive the job: size 9 from the second text, not 11 from the
    // first, and bold although it was off at the start.
    QCOMPARE(printer().fontSize(), 9.0);
    QVERIFY(printer().fontBold());
}

void tst_sharedroutines::prnt1RoundsHalvesToEven()
{
    test::RecordingPrinter rec;
    // Halves go to the even neighbour: 4599.5 becomes 4600, but 4722.5 becomes 4722 and 2972.5
    // becomes 2972. Rounding halves up would give 4723 and 2973. The -0.5 must be logged as a
    // plain 0.
    prnt1(4599.5, 4722.5, 10, QStringLiteral("合计"));
    prnt1(2972.5, -0.5, 16, QStringLiteral("x"));
    QVERIFY(printer().EndDoc());
    QCOMPARE(rec.sentJobs(), QList<QStringList>({{
                                 QStringLiteral("text 4600 4722 10 bold 合计"),
                                 QStringLiteral("text 2972 0 16 bold x"),
                             }}));
}

void tst_sharedroutines::prnt1BeyondTheRangeFailsTheJob()
{
    // A receipt of 78 rows: the closing line at 32800 still draws, the payee line at 32900 fails.
    test::RecordingPrinter rec;
    prnt1(100, 32400, 9, QStringLiteral("12.50"));
    printer().Line(100, 32800, 3900, 32800);
    prnt1(100, 32900, 9, QStringLiteral("收款人：张三"));
    // This position is well inside the range, yet it leaves no trace in the log: once a job has
    // failed, later texts are dropped.
    prnt1(2000, 100, 9, QStringLiteral("after the failure"));
    QVERIFY(printer().failed());
    // EndDoc reports the earlier failure by returning false, and the log closes with "abort"
    // instead of "end".
    QVERIFY(!printer().EndDoc());
    QVERIFY(printer().lastError().contains(QStringLiteral("32900")));
    QCOMPARE(rec.lines(), QStringList({
                              QStringLiteral("begin"),
                              QStringLiteral("text 100 32400 9 bold 12.50"),
                              QStringLiteral("line 100 32800 3900 32800"),
                              QStringLiteral("abort"),
                          }));
    // What was drawn before the failure does not count as a sent job.
    QVERIFY(rec.sentJobs().isEmpty());
}

void tst_sharedroutines::valiText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("beeps");

    const QString number = QStringLiteral("0123456789.");
    QTest::newRow("digit 0") << int('0') << number << true << int('0') << 0;
    QTest::newRow("digit 9") << int('9') << number << true << int('9') << 0;
    QTest::newRow("point") << int('.') << number << true << int('.') << 0;
    // Backspace (8) is not in the list of allowed characters, so here the editable flag decides:
    // true lets it through, false turns it into 0 with a beep. For a listed character the flag
    // makes no difference, as the digit 5 below shows.
    QTest::newRow("backspace, editable") << 8 << number << true << 8 << 0;
    QTest::newRow("backspace, not editable") << 8 << number << false << 0 << 1;
    QTest::newRow("digit, not editable") << int('5') << number << false << int('5') << 0;
    QTest::newRow("letter a") << int('a') << number << true << 0 << 1;
    QTest::newRow("minus") << int('-') << number << true << 0 << 1;
    // Enter has no exemption like the one for backspace: it is refused even when editable.
    QTest::newRow("enter") << 13 << number << true << 0 << 1;
    // Letters match the list without regard to case, in both directions, and the key comes back as
    // typed: 'B' against "abc" returns 'B', not 'b'.
    QTest::newRow("lower-case list, lower key")
        << int('b') << QStringLiteral("abc") << false << int('b') << 0;
    QTest::newRow("lower-case list, upper key")
        << int('B') << QStringLiteral("abc") << false << int('B') << 0;
    QTest::newRow("upper-case list, lower key")
        << int('c') << QStringLiteral("ABC") << false << int('c') << 0;
    QTest::newRow("letter outside the list") << int('d') << QStringLiteral("abc") << true << 0 << 1;
}

void tst_sharedroutines::valiText()
{
    QFETCH(int, key);
    QFETCH(QString, allowed);
    QFETCH(bool, editable);
    QFETCH(int, expected);
    QFETCH(int, beeps);
    // The call has to come before the beep check, since it is what raises m_beeps.
    QCOMPARE(ValiText(key, allowed, editable), expected);
    QCOMPARE(m_beeps, beeps);
}

QTEST_MAIN(tst_sharedroutines)
#include "tst_sharedroutines.moc"
