#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/controls.h"
#include "printing/dayin7.h"
#include "printkit/letterheadsheet.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Compared letter for letter, blanks included, with the message the window shows after a print.
const QString kPrinting = u"正在打印,请稍后...... 完成后请关闭此提示！"_s;

// A ruler that gives fixed widths by size and keeps what it was asked.
struct FixedRuler
{
    double at20 = 4000;
    double at16 = 2355;
    QStringList asked;

    LetterheadRuler ruler()
    {
        // The function holds a pointer to this object, so the FixedRuler must outlive the print
        // that uses it. Any size other than 20 gets the 16-point width.
        return [this](const QString &text, int points) {
            asked << u"%1 %2"_s.arg(text).arg(points);
            return points == 20 ? at20 : at16;
        };
    }
};

int fontPoints(const QWidget *w)
{
    return w->font().pointSize();
}

} // namespace

class tst_letterheadprint : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so no test sees the jobs, messages or widths of
    // the one before.
    void init();
    void cleanup();

    // The print.
    void wholeSheet();
    void line1IsCentredByItsTwentyPointWidth_data();
    void line1IsCentredByItsTwentyPointWidth();
    void threeRulesFiveTwipsApart();

    // The window.
    void loadShowsTheLetterhead();
    void printSendsOneSheetAndSaysSo();
    void printMeasuresOnTheMainWindowsLabelAndSetsItBack();
    void closeUnloads();

    // Regressions of the faults mended.
    void linesMeasuredPastThePaperPrintOnIt();
    void titleWidthRestoredAfterAFailedPrint_data();
    void titleWidthRestoredAfterAFailedPrint();
    void failedPrintSaysSo();

private:
    // Pointers rather than plain members, because one test object serves all tests and these have
    // to be built anew for each.
    std::unique_ptr<test::TestProgramFolder> m_folder;
    std::unique_ptr<test::UiSandbox> m_ui;
    std::unique_ptr<test::MsgBoxRecorder> m_boxes;
    std::unique_ptr<test::RecordingPrinter> m_rec;
};

void tst_letterheadprint::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ui = std::make_unique<test::UiSandbox>();
    m_boxes = std::make_unique<test::MsgBoxRecorder>();
    m_rec = std::make_unique<test::RecordingPrinter>();
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    Module1::HeaderLine2 = u"地址：天河路1号"_s;
    Module1::HeaderLine3 = u"电话：020-1234"_s;
    // Both widths are kept as text. 3001 is odd on purpose: centring with it ends in a half and so
    // shows the rounding.
    Module1::TitleWidth = u"2355"_s;
    Module1::SubtitleWidth = u"3001"_s;
}

// Takes the helpers down in the reverse of the order in init(), the program folder last. Qt Test
// calls it after a failed test too.
void tst_letterheadprint::cleanup()
{
    m_rec.reset();
    m_boxes.reset();
    m_ui.reset();
    m_folder.reset();
}

void tst_letterheadprint::wholeSheet()
{
    // Line 1 by the fixed metric at 20 points: five ems of 400 and four blanks of 200, 2800 wide.
    // Lines 2 and 3: (11800 - 3001) / 2 + 200 = 4599.5, printed at the even 4600.
    QCOMPARE(printLetterheadSheet(), QString());
    const QStringList expected = {
        u"text 4700 400 20 bold 广 州 进 销 存"_s,
        u"text 4600 900 10 bold 地址：天河路1号"_s,
        u"text 4600 1100 10 bold 电话：020-1234"_s,
        u"line 200 1500 12000 1500"_s,
        u"line 200 1505 12000 1505"_s,
        u"line 200 1510 12000 1510"_s,
    };
    QCOMPARE(m_rec->sentJobs().size(), 1);
    // Joined into one string, so order, number and wording of the lines are checked together.
    QCOMPARE(m_rec->sentJobs().first().join(u'\n'), expected.join(u'\n'));
}

void tst_letterheadprint::line1IsCentredByItsTwentyPointWidth_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("line1");
    QTest::newRow("4000") << 4000.0 << u"text 4100 400 20 bold 广 州 进 销 存"_s;
    // (11800 - 4001) / 2 + 200 = 4099.5, which goes to the even 4100 and so prints the same line
    // as a width of 4000.
    QTest::newRow("4001: half to even") << 4001.0 << u"text 4100 400 20 bold 广 州 进 销 存"_s;
    // Centred by that width it would start at -200, left of the paper: centred by its 2800 as it
    // prints instead.
    QTest::newRow("wider than the sheet") << 12600.0 << u"text 4700 400 20 bold 广 州 进 销 存"_s;
}

void tst_letterheadprint::line1IsCentredByItsTwentyPointWidth()
{
    QFETCH(double, width);
    QFETCH(QString, line1);
    FixedRuler r;
    r.at20 = width;
    QCOMPARE(printLetterheadSheet(r.ruler()), QString());
    QCOMPARE(m_rec->sentJobs().value(0).value(0), line1);
    // The order matters: 20 points first for centring, 16 points last, because the last
    // measurement is the one that leaves TitleWidth as it was.
    QCOMPARE(r.asked, (QStringList{u"广 州 进 销 存 20"_s, u"广 州 进 销 存 16"_s}));
    QCOMPARE(Module1::TitleWidth, u"2355"_s);
}

// The rules run from 200 to 12000, the same 11800 wide span in which the text is centred. The
// result of the print is not looked at; a failed print leaves the list empty and fails the
// comparison.
void tst_letterheadprint::threeRulesFiveTwipsApart()
{
    printLetterheadSheet();
    QStringList rules;
    for (const QString &op : m_rec->sentJobs().value(0))
        if (op.startsWith(u"line "_s))
            rules << op;
    QCOMPARE(rules, (QStringList{u"line 200 1500 12000 1500"_s, u"line 200 1505 12000 1505"_s,
                                 u"line 200 1510 12000 1510"_s}));
}

void tst_letterheadprint::loadShowsTheLetterhead()
{
    // Fetching the window is enough to load it and fill its labels; it need not be shown.
    dayin7 &w = Forms::get<dayin7>();
    QCOMPARE(w.windowTitle(), u"jxcdesk"_s);
    QCOMPARE(w.Label1->text(), Module1::HeaderLine1);
    QCOMPARE(w.Label2->text(), Module1::HeaderLine2);
    QCOMPARE(w.Label3->text(), Module1::HeaderLine3);
    QCOMPARE(fontPoints(w.Label1), 14);
    QCOMPARE(fontPoints(w.Label2), 8);
    QCOMPARE(fontPoints(w.Label3), 8);
    QCOMPARE(w.Command1->text(), u"打印信笺"_s);
    QCOMPARE(w.Command2->text(), u"关  闭"_s);
}

void tst_letterheadprint::printSendsOneSheetAndSaysSo()
{
    dayin7 &w = Forms::get<dayin7>();
    w.Command1->click();
    w.Command1->click();
    // One job for each click, and the window stays loaded in between.
    QCOMPARE(m_rec->sentJobs().size(), 2);
    QCOMPARE(m_boxes->prompts(), (QStringList{kPrinting, kPrinting}));
    QCOMPARE(m_boxes->calls.first().buttons, int(vbOKOnly));
    QCOMPARE(m_boxes->calls.first().title, u"jxcdesk"_s);
    QVERIFY(Forms::ifLoaded<dayin7>());
}

void tst_letterheadprint::printMeasuresOnTheMainWindowsLabelAndSetsItBack()
{
    Module1::CurrentUserName = u"收银员"_s;
    dayin1 &main = Forms::get<dayin1>();
    const QString line1 = Module1::HeaderLine1; // the header row of the fresh database
    // Read after the main window has loaded, since its load replaces the values from init(). Taken
    // earlier, the comparison at the end would be with the wrong width.
    const QString loaded = Module1::TitleWidth;
    dayin7 &w = Forms::get<dayin7>();
    w.Command1->click();
    // The print centred line 1 by its 20-point width on the label...
    const double at20 = measureTextWidth(line1, 20);
    // Worked out from a real measurement, because the width depends on the fonts at hand. The
    // width is rounded first and the position after it, and this has to follow the print step by
    // step to agree to the twip.
    const QString expected =
        u"text %1 400 20 bold "_s.arg(qRound64((11800 - qRound64(at20)) / 2.0 + 200)) + line1;
    QCOMPARE(m_rec->sentJobs().value(0).value(0), expected);
    // ...and gave the label and TitleWidth back what the main window's load gave them.
    QCOMPARE(Module1::TitleWidth, loaded);
    QCOMPARE(main.Lab单位名称->text(), line1);
    // Measuring at 20 points uses this label, so a print that forgot to set it back would leave
    // the main window's heading too large.
    QCOMPARE(fontPoints(main.Lab单位名称), 16);
}

void tst_letterheadprint::closeUnloads()
{
    dayin7 &w = Forms::get<dayin7>();
    w.Command2->click();
    QVERIFY(!Forms::ifLoaded<dayin7>());
    QVERIFY(m_rec->lines().isEmpty());
}

void tst_letterheadprint::linesMeasuredPastThePaperPrintOnIt()
{
    // Centred by this width lines 2 and 3 would start at 36100, far past the paper (and the
    // printer's range): each is centred by its own width as it prints, 1500 and 1400.
    Module1::SubtitleWidth = u"-60000"_s;
    FixedRuler r;
    QCOMPARE(printLetterheadSheet(r.ruler()), QString());
    QCOMPARE(m_rec->sentJobs().value(0).mid(1, 2), (QStringList{u"text 5350 900 10 bold 地址：天河路1号"_s,
                                                                u"text 5400 1100 10 bold 电话：020-1234"_s}));
    QCOMPARE(Module1::TitleWidth, u"2355"_s);
}

// Two different ways to fail: in the first row the printer refuses the sheet, in the second the
// printer works but the empty SubtitleWidth cannot be read as a number.
void tst_letterheadprint::titleWidthRestoredAfterAFailedPrint_data()
{
    QTest::addColumn<QString>("subtitleWidth");
    QTest::addColumn<QString>("sendFailure");
    QTest::newRow("no printer") << u"3001"_s << u"没有可用的打印机"_s;
    QTest::newRow("SubtitleWidth no number") << QString() << QString();
}

void tst_letterheadprint::titleWidthRestoredAfterAFailedPrint()
{
    QFETCH(QString, subtitleWidth);
    QFETCH(QString, sendFailure);
    Module1::SubtitleWidth = subtitleWidth;
    m_rec->backend().setFailure(sendFailure);
    FixedRuler r;
    QVERIFY(!printLetterheadSheet(r.ruler()).isEmpty());
    QVERIFY(m_rec->sentJobs().isEmpty());
    QCOMPARE(Module1::TitleWidth, u"2355"_s);
    // The 16-point measurement comes last on the failing paths as well, so TitleWidth is put back
    // whatever stopped the print.
    QCOMPARE(r.asked.last(), u"广 州 进 销 存 16"_s);
}

void tst_letterheadprint::failedPrintSaysSo()
{
    Module1::CurrentUserName = u"收银员"_s;
    dayin1 &main = Forms::get<dayin1>();
    const QString loaded = Module1::TitleWidth;
    dayin7 &w = Forms::get<dayin7>();
    m_rec->backend().setFailure(u"没有可用的打印机"_s);
    w.Command1->click();
    QCOMPARE(m_boxes->prompts(), QStringList{u"打印失败：没有可用的打印机"_s});
    QCOMPARE(m_boxes->calls.first().title, u"提示"_s);
    // lastError() holds the bare reason, without the words that the message puts in front of it.
    QCOMPARE(w.lastError(), u"没有可用的打印机"_s);
    QCOMPARE(Module1::TitleWidth, loaded);
    // With the main window loaded the real label does the measuring, so its font must be back at
    // 16 points after a failure too.
    QCOMPARE(fontPoints(main.Lab单位名称), 16);
    QVERIFY(Forms::ifLoaded<dayin7>());
}

QTEST_MAIN(tst_letterheadprint)
#include "tst_letterheadprint.moc"
