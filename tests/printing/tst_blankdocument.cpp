/*
 * Prints blank sales documents into a recording printer and compares the drawing operations, first
 * by calling printBlankDocument directly and then through the yingyong window. The window tests
 * write default format and title to the database, load the form, click its buttons and look at the
 * recorded jobs and message boxes. Titles, widths and footer lines pass through the Module1
 * globals, which init sets afresh for each test. Defaults have to be stored before the form is
 * first asked for, because loading it reads them.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "printing/blankdocument.h"
#include "printing/yingyong.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPrinting = u"正在打印,请稍后...... 打印完成后请关闭此提示窗口！"_s;

// The two pages with the letterhead of init(): TitleWidth 2355 and SubtitleWidth 3000 put line 1
// at 4772 and lines 2 and 3 at 4450; "销 售 单" is 1200 wide at 15 points (fixed metric): x 5350.
// "单 位" (500 wide at 10 points) keeps 50 clear of the column line after it at 9.5, as on a
// document.
const QStringList kFormat1 = {
    u"text 4772 100 16 bold 广 州 进 销 存"_s,
    u"text 4450 500 10 bold 地址：天河路1号"_s,
    u"text 4450 700 10 bold 电话：020-1234"_s,
    u"text 5350 900 15 bold 销 售 单"_s,
    u"text 9200 1000 10 bold 编号: "_s,
    u"text 700 1200 11 bold 客户名称: "_s,
    u"text 9200 1200 10 bold 日期: "_s,
    u"line 700 1450 11200 1450"_s,
    u"text 900 1550 10 bold 商品编号"_s,
    u"text 3000 1550 10 bold 品 名 及 规 格"_s,
    u"text 5455 1550 9.5 bold 单 位"_s,
    u"text 6200 1550 10 bold 数 量"_s,
    u"text 7150 1550 10 bold 单 价"_s,
    u"text 8200 1550 10 bold 金 额"_s,
    u"text 9600 1550 10 bold 备 注"_s,
    u"line 700 1500 11200 1500"_s,
    u"line 700 1800 11200 1800"_s,
    u"line 700 2100 11200 2100"_s,
    u"line 700 2400 11200 2400"_s,
    u"line 700 2700 11200 2700"_s,
    u"line 700 3000 11200 3000"_s,
    u"line 700 3300 11200 3300"_s,
    u"line 700 3600 11200 3600"_s,
    u"line 700 3900 11200 3900"_s,
    u"line 700 4200 11200 4200"_s,
    u"line 1950 1500 1950 4200"_s,
    u"line 5400 1500 5400 4200"_s,
    u"line 6000 1500 6000 4200"_s,
    u"line 6900 1500 6900 4200"_s,
    u"line 7900 1500 7900 4200"_s,
    u"line 9000 1500 9000 4200"_s,
    u"text 800 4275 10 bold 合计金额（大写）："_s,
    u"text 8700 4275 10 bold ￥："_s,
    u"line 700 1500 700 4500"_s,
    u"line 11200 1500 11200 4500"_s,
    u"line 700 4500 11200 4500"_s,
    u"text 700 4550 9 bold 说明: 货物当面点清"_s,
    u"text 700 5100 10 bold 收款人："_s,
    u"text 2500 5100 10 bold 谢谢惠顾"_s,
    u"text 700 5400 8 bold 1.250"_s,
};

// The same texts and x positions as format 1 in the same order, only lower on the page and wider
// spaced. After the first step from 2000 to 2390 the row lines lie 400 apart down to 5590, where
// format 1 uses 300.
const QStringList kFormat0 = {
    u"text 4772 400 16 bold 广 州 进 销 存"_s,
    u"text 4450 800 10 bold 地址：天河路1号"_s,
    u"text 4450 1000 10 bold 电话：020-1234"_s,
    u"text 5350 1200 15 bold 销 售 单"_s,
    u"text 9200 1400 10 bold 编号: "_s,
    u"text 700 1600 11 bold 客户名称: "_s,
    u"text 9200 1600 10 bold 日期: "_s,
    u"line 700 1900 11200 1900"_s,
    u"text 900 2100 10 bold 商品编号"_s,
    u"text 3000 2100 10 bold 品 名 及 规 格"_s,
    u"text 5455 2100 9.5 bold 单 位"_s,
    u"text 6200 2100 10 bold 数 量"_s,
    u"text 7150 2100 10 bold 单 价"_s,
    u"text 8200 2100 10 bold 金 额"_s,
    u"text 9600 2100 10 bold 备 注"_s,
    u"line 700 2000 11200 2000"_s,
    u"line 700 2390 11200 2390"_s,
    u"line 700 2790 11200 2790"_s,
    u"line 700 3190 11200 3190"_s,
    u"line 700 3590 11200 3590"_s,
    u"line 700 3990 11200 3990"_s,
    u"line 700 4390 11200 4390"_s,
    u"line 700 4790 11200 4790"_s,
    u"line 700 5190 11200 5190"_s,
    u"line 700 5590 11200 5590"_s,
    u"line 1950 2000 1950 5590"_s,
    u"line 5400 2000 5400 5590"_s,
    u"line 6000 2000 6000 5590"_s,
    u"line 6900 2000 6900 5590"_s,
    u"line 7900 2000 7900 5590"_s,
    u"line 9000 2000 9000 5590"_s,
    u"text 800 5740 10 bold 合计金额（大写）："_s,
    u"text 8700 5740 10 bold ￥："_s,
    u"line 700 2000 700 5990"_s,
    u"line 11200 2000 11200 5990"_s,
    u"line 700 5990 11200 5990"_s,
    u"text 700 6190 9 bold 说明: 货物当面点清"_s,
    u"text 700 6890 10 bold 收款人："_s,
    u"text 2500 6890 10 bold 谢谢惠顾"_s,
    u"text 700 7190 8 bold 1.250"_s,
};

// The title is the one text set at 15 points, so its size finds it on either format. A job without
// a title gives an empty string, which shows up as a failed comparison.
QString titleLine(const QStringList &job)
{
    for (const QString &op : job)
        if (op.contains(u" 15 bold "_s))
            return op;
    return {};
}

} // namespace

class tst_blankdocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The print.
    void wholePage_data();
    void wholePage();
    void titleKeepsItsTrailingBlank();
    void printTitleWidthIsTheTitles();
    void narrowFormatsPrintNothing_data();
    void narrowFormatsPrintNothing();
    void widthThatIsNoNumberAbandonsThePage();

    // The window.
    void loadTicksTheOptionOfTheDefaultTitle_data();
    void loadTicksTheOptionOfTheDefaultTitle();
    void optionsSetTheirTitles_data();
    void optionsSetTheirTitles();
    void closeReadsTheDefaultsAgain();
    void titleBarCloseKeepsTheChosenTitle();
    void printTwiceSendsTwoIdenticalPages();
    void printMeasuresOnTheMainWindowsRuler();
    void tabOrder();

    // Regressions of the faults mended.
    void narrowFormatSaysNothingWasPrinted();
    void failedPrintSaysSo();

private:
    void setDefaults(const QString &format, const QString &title);
    yingyong &window();

    // Made anew by init and released by cleanup around each test row, so no job or message box
    // carries over to the next.
    std::unique_ptr<test::TestProgramFolder> m_folder;
    std::unique_ptr<test::UiSandbox> m_ui;
    std::unique_ptr<test::MsgBoxRecorder> m_boxes;
    std::unique_ptr<test::RecordingPrinter> m_rec;
};

void tst_blankdocument::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ui = std::make_unique<test::UiSandbox>();
    m_boxes = std::make_unique<test::MsgBoxRecorder>();
    m_rec = std::make_unique<test::RecordingPrinter>();
    // These globals outlive a test, and some tests change them, so they are all set again here.
    // The widths are texts, as the printing code reads them.
    Module1::HeaderLine1 = u"广 州 进 销 存"_s;
    Module1::HeaderLine2 = u"地址：天河路1号"_s;
    Module1::HeaderLine3 = u"电话：020-1234"_s;
    Module1::TitleWidth = u"2355"_s;
    Module1::SubtitleWidth = u"3000"_s;
    // The blanks around both footer lines are deliberate: the expected pages show the lines
    // without them.
    Module1::FooterLine1 = u"  货物当面点清  "_s;
    Module1::FooterLine2 = u" 谢谢惠顾 "_s;
    Module1::PrintCellText = u"1.250"_s;
}

void tst_blankdocument::cleanup()
{
    // Released in the reverse order of init, so each helper goes while those made before it still
    // stand.
    m_rec.reset();
    m_boxes.reset();
    m_ui.reset();
    m_folder.reset();
}

void tst_blankdocument::setDefaults(const QString &format, const QString &title)
{
    Connection db;
    db.Open();
    // There is no where clause, so every row of the table gets the new defaults. The first
    // placeholder takes the format and the second the title.
    db.Execute(u"update geshi set geshi = ?, leixing = ?"_s, {format, title});
}

// Asking for the form loads it if needed, and loading overwrites Module1::DocumentTitle and
// Module1::PaperFormat with the stored defaults. Values a test wants to set itself must come after
// the first call.
yingyong &tst_blankdocument::window()
{
    return Forms::get<yingyong>();
}

void tst_blankdocument::wholePage_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("page");
    QTest::newRow("1: 210x90") << u"1"_s << kFormat1;
    QTest::newRow("0: 210x140") << u"0"_s << kFormat0;
}

void tst_blankdocument::wholePage()
{
    QFETCH(QString, format);
    QFETCH(QStringList, page);
    const BlankDocumentResult result = printBlankDocument(
        {format, u"销 售 单"_s, Module1::FooterLine1, Module1::FooterLine2, Module1::PrintCellText});
    QCOMPARE(result.outcome, BlankDocumentResult::Printed);
    QCOMPARE(m_rec->sentJobs().size(), 1);
    // Joining the operations compares the whole page at once, including the order in which things
    // are drawn.
    QCOMPARE(m_rec->sentJobs().first().join(u'\n'), page.join(u'\n'));
}

void tst_blankdocument::titleKeepsItsTrailingBlank()
{
    // "送 货 单 " is 1350 wide with its blank: half a blank's width left of "送 货 单" (5350).
    printBlankDocument({u"1"_s, u"送 货 单 "_s, {}, {}, {}});
    // The expected positions centre a text at (11900 - width) / 2, so 1350 gives 5275 and the 1200
    // of a title without the blank gives 5350. The value(0) call yields an empty job if nothing
    // was sent, so the comparison fails without an index error.
    QCOMPARE(titleLine(m_rec->sentJobs().value(0)), u"text 5275 900 15 bold 送 货 单 "_s);
    QCOMPARE(Module1::PrintTextWidth, u"1350"_s);
}

void tst_blankdocument::printTitleWidthIsTheTitles()
{
    QStringList measured;
    // The ruler returns a width that the fixed metric would not give for this title, so the number
    // turning up later proves that the ruler was used. It also notes its calls, to show that the
    // title is measured once.
    const TitleRuler ruler = [&measured](const QString &title) {
        measured << title;
        return 3001.0;
    };
    printBlankDocument({u"0"_s, u"收  据"_s, {}, {}, {}}, ruler);
    QCOMPARE(measured, QStringList{u"收  据"_s});
    QCOMPARE(Module1::PrintTextWidth, u"3001"_s);
    // (11900 - 3001) / 2 is 4449.5, and the tie goes to the even 4450. By the same rule the 2355
    // wide first line falls from 4772.5 to 4772.
    QCOMPARE(titleLine(m_rec->sentJobs().value(0)), u"text 4450 1200 15 bold 收  据"_s); // 4449.5 to even
}

void tst_blankdocument::narrowFormatsPrintNothing_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    // The user is shown the paper size for the formats 2 and 3, the raw value for an unknown one,
    // and a text of its own when no format is set.
    QTest::newRow("2") << u"2"_s << u"“140x90”"_s;
    QTest::newRow("3") << u"3"_s << u"“105x90”"_s;
    QTest::newRow("other") << u"5"_s << u"“5”"_s;
    QTest::newRow("none") << QString() << u"未设置"_s;
}

void tst_blankdocument::narrowFormatsPrintNothing()
{
    QFETCH(QString, format);
    QFETCH(QString, shown);
    const BlankDocumentResult result = printBlankDocument({format, u"销 售 单"_s, {}, {}, {}});
    QCOMPARE(result.outcome, BlankDocumentResult::NotThisFormat);
    QVERIFY2(result.reason.contains(shown), qPrintable(result.reason));
    QVERIFY(result.reason.contains(u"没有打印"_s));
    // Not even a started page may be recorded, which is stricter than having no job sent.
    QVERIFY(m_rec->lines().isEmpty());
}

void tst_blankdocument::widthThatIsNoNumberAbandonsThePage()
{
    // An empty width cannot be read as a number. The print has to end as Failed with the name of
    // the setting in its reason, and no half-drawn page may be sent.
    Module1::SubtitleWidth.clear();
    const BlankDocumentResult result = printBlankDocument({u"1"_s, u"销 售 单"_s, {}, {}, {}});
    QCOMPARE(result.outcome, BlankDocumentResult::Failed);
    QVERIFY(result.reason.contains(u"SubtitleWidth"_s));
    QVERIFY(m_rec->sentJobs().isEmpty());
}

void tst_blankdocument::loadTicksTheOptionOfTheDefaultTitle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("title");
    QTest::newRow("销售单") << u"销 售 单"_s << u"Option1"_s << u"销 售 单"_s;
    // The stored title has no trailing blank, but the option's own title does. Loading ticks the
    // option and takes over its form of the title, which moves the printed title to the left.
    QTest::newRow("送货单 gains its blank") << u"送 货 单"_s << u"Option3"_s << u"送 货 单 "_s;
    QTest::newRow("出货单") << u"出 货 单"_s << u"Option4"_s << u"出 货 单"_s;
    QTest::newRow("退货单") << u"退 货 单"_s << u"Option5"_s << u"退 货 单"_s;
    QTest::newRow("收据") << u"收  据"_s << u"Option2"_s << u"收  据"_s;
    // A title that belongs to no option is kept as stored, and none of the options is ticked.
    QTest::newRow("another title") << u"订 货 单"_s << QString() << u"订 货 单"_s;
}

void tst_blankdocument::loadTicksTheOptionOfTheDefaultTitle()
{
    QFETCH(QString, stored);
    QFETCH(QString, ticked);
    QFETCH(QString, title);
    setDefaults(u"1"_s, stored);
    Module1::DocumentTitle = u"收  据 "_s; // what the main window had chosen
    yingyong &w = window();
    QCOMPARE(Module1::DocumentTitle, title);
    QCOMPARE(variantText(Module1::PaperFormat), u"1"_s);
    // Checks the options that must be off as well as the one that is on. With an empty ticked name
    // no object name matches, so all five have to be off.
    for (QRadioButton *o : {w.Option1, w.Option2, w.Option3, w.Option4, w.Option5})
        QCOMPARE(o->isChecked(), o->objectName() == ticked);
}

void tst_blankdocument::optionsSetTheirTitles_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    // The caption and the title of this option differ: the button says 发货单, but 销 售 单 is what gets
    // printed.
    QTest::newRow("Option1") << u"Option1"_s << u"发货单"_s << u"销 售 单"_s;
    QTest::newRow("Option3") << u"Option3"_s << u"送货单"_s << u"送 货 单 "_s;
    QTest::newRow("Option4") << u"Option4"_s << u"出货单"_s << u"出 货 单"_s;
    QTest::newRow("Option5") << u"Option5"_s << u"退货单"_s << u"退 货 单"_s;
    QTest::newRow("Option2") << u"Option2"_s << u"收  据"_s << u"收  据"_s;
}

void tst_blankdocument::optionsSetTheirTitles()
{
    QFETCH(QString, option);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    // Starts from a title without an option, so no button is checked yet and the click really
    // changes the state of the one under test.
    setDefaults(u"1"_s, u"订 货 单"_s);
    yingyong &w = window();
    auto *o = w.findChild<QRadioButton *>(option);
    QVERIFY(o);
    QCOMPARE(o->text(), caption);
    o->click();
    QVERIFY(o->isChecked());
    QCOMPARE(Module1::DocumentTitle, title);
    w.Command2->click();
    // An operation reads text, x, y, size, bold and then the title, so section 5 to the end is the
    // title. Blanks inside and behind it survive, which matters for 收  据 and 送 货 单 with its
    // trailing blank.
    QCOMPARE(titleLine(m_rec->sentJobs().value(0)).section(u' ', 5), title);
}

void tst_blankdocument::closeReadsTheDefaultsAgain()
{
    setDefaults(u"0"_s, u"送 货 单"_s);
    yingyong &w = window();
    w.Option5->click();
    // Both globals now differ from the database, the title through the option and the format by
    // hand. The close button has to bring both back before the form is unloaded.
    Module1::PaperFormat = u"2"_s;
    w.Command1->click();
    QCOMPARE(Module1::DocumentTitle, u"送 货 单 "_s);
    QCOMPARE(variantText(Module1::PaperFormat), u"0"_s);
    QVERIFY(!Forms::ifLoaded<yingyong>());
}

void tst_blankdocument::titleBarCloseKeepsTheChosenTitle()
{
    yingyong &w = window();
    w.Option5->click();
    // Unlike Command1, closing the window itself does not read the defaults again, so the option's
    // title stays in force.
    w.close();
    QVERIFY(!Forms::ifLoaded<yingyong>());
    QCOMPARE(Module1::DocumentTitle, u"退 货 单"_s);
}

void tst_blankdocument::printTwiceSendsTwoIdenticalPages()
{
    setDefaults(u"1"_s, u"销 售 单"_s);
    yingyong &w = window();
    QVERIFY(w.Option1->isChecked());
    w.Command2->click();
    w.Command2->click();
    QCOMPARE(m_rec->sentJobs().size(), 2);
    QCOMPARE(m_rec->sentJobs().at(0).join(u'\n'), kFormat1.join(u'\n'));
    // Both jobs are held against the same expected page, so anything the first print left behind
    // in the globals would show here.
    QCOMPARE(m_rec->sentJobs().at(1).join(u'\n'), kFormat1.join(u'\n'));
    QCOMPARE(m_boxes->prompts(), (QStringList{kPrinting, kPrinting}));
    QCOMPARE(m_boxes->calls.at(0).buttons, int(vbOKOnly));
    QCOMPARE(m_boxes->calls.at(0).title, u"jxcdesk"_s); // a box without a title of its own
    QVERIFY(Forms::ifLoaded<yingyong>());               // the window stays open
}

void tst_blankdocument::printMeasuresOnTheMainWindowsRuler()
{
    Module1::CurrentUserName = u"收银员"_s;
    // The main window is loaded before printing so that its label can serve as the ruler. The
    // printed title has the same width of 1350 without it, so the label's text is what proves that
    // the title went there.
    dayin1 &main = Forms::get<dayin1>();
    setDefaults(u"1"_s, u"销 售 单"_s);
    yingyong &w = window();
    w.Option3->click();
    w.Command2->click();
    QCOMPARE(main.Lab表格类型->text(), u"送 货 单 "_s);
    QCOMPARE(Module1::PrintTextWidth, u"1350"_s);
    QCOMPARE(titleLine(m_rec->sentJobs().value(0)), u"text 5275 900 15 bold 送 货 单 "_s);
}

void tst_blankdocument::tabOrder()
{
    yingyong &w = window();
    QCOMPARE(w.windowTitle(), u"单据类型"_s);
    QCOMPARE(w.Frame1->title(), u"选择单据类型"_s);
    QCOMPARE(w.Command2->text(), u"打  印"_s);
    QCOMPARE(w.Command1->text(), u"关  闭"_s);
    // Tab runs from the print button through the options, starting at Option5, to the close
    // button. Option1 comes before Option2.
    const QList<QWidget *> order = {w.Command2, w.Option5, w.Option4, w.Option3,
                                    w.Option1,  w.Option2, w.Command1};
    // The direct neighbour is compared, so even a widget that takes no focus may not stand between
    // two entries. The bound stops one short because each step looks at the entry after it.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QCOMPARE(order[i]->nextInFocusChain(), order[i + 1]);
}

void tst_blankdocument::narrowFormatSaysNothingWasPrinted()
{
    setDefaults(u"2"_s, u"销 售 单"_s);
    yingyong &w = window();
    w.Command2->click();
    QVERIFY(m_rec->lines().isEmpty());
    // QCOMPARE leaves the function on a mismatch, so the calls to first() below are not reached
    // with an empty list.
    QCOMPARE(m_boxes->calls.size(), 1);
    QVERIFY(!m_boxes->calls.first().prompt.contains(u"正在打印"_s));
    QVERIFY(m_boxes->calls.first().prompt.contains(u"没有打印"_s));
    QVERIFY(m_boxes->calls.first().prompt.contains(u"140x90"_s));
}

void tst_blankdocument::failedPrintSaysSo()
{
    setDefaults(u"0"_s, u"销 售 单"_s);
    yingyong &w = window();
    // The backend's failure text must reach the user behind the prefix 打印失败：, and the usual
    // printing message must not appear beside it.
    m_rec->backend().setFailure(u"没有可用的打印机"_s);
    w.Command2->click();
    QVERIFY(m_rec->sentJobs().isEmpty());
    QCOMPARE(m_boxes->prompts(), QStringList{u"打印失败：没有可用的打印机"_s});
    QCOMPARE(m_boxes->calls.first().title, u"提示"_s);
    QCOMPARE(w.lastPrint().outcome, BlankDocumentResult::Failed);
    // With the failure lifted the same open window prints again. The single job is from this
    // second click, since the first sent nothing.
    m_rec->backend().setFailure(QString());
    w.Command2->click();
    QCOMPARE(m_rec->sentJobs().size(), 1);
}

QTEST_MAIN(tst_blankdocument)
#include "tst_blankdocument.moc"
