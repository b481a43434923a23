/*
 * Drives the reprint window through its own widgets, then reads what the recording printer, the
 * message box recorder and the Module1 globals hold. A Reprint object prepares the ground for a
 * test: program folder, main window and three stored rows. "确定" (Command1) prints a stored
 * document, opens a dayin6 page and closes the window, while "特打" (Command2) prints without prices
 * and leaves the window open. Both print under Module1::DocumentTitle, which comes from the stored
 * settings when the window loads and from the option buttons after that, so settings have to be
 * written before the window opens. Printed output is compared as text such as "text 5350 1200 15
 * bold ...": x and y in twips, then the size in points and the words.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "printing/budayin.h"
#include "printing/dayin6.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens a connection for this one statement, so a test can change the database behind the windows'
// backs. The params fill the ? marks in order.
void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// The table name is pasted into the statement, because a ? mark can stand for a value but not for
// a table. The alias n gives the count a column name to read it by.
int count(const QString &table)
{
    Connection db;
    db.Open();
    return db.Query(u"select count(*) as n from "_s + table).Text(u"n"_s).toInt();
}

// Keeps the printed order. Callers end the prefix with a blank so that a coordinate matches whole:
// "text 700 " leaves out "text 7000 1550". Comparing the result with a list of one also proves
// that nothing else was printed at that place.
QStringList starting(const QStringList &ops, const QString &prefix)
{
    QStringList out;
    for (const QString &op : ops)
        if (op.startsWith(prefix))
            out << op;
    return out;
}

// The line of the page title in format "0" (letterhead title at y 1200).
QStringList titleLine(const QStringList &job)
{
    // The x is left out of the match because it moves with the width of the title, so a title that
    // is off centre is still found and then fails on its full text.
    return starting(job, u"text "_s).filter(u" 1200 15 bold "_s);
}

// The main window is up; two documents are stored; the reprint window opens from the menu.
struct Reprint
{
    // Members are built in this order and destroyed in reverse, so the program folder is there
    // before the other helpers and outlasts them. The main window is fetched in the constructor
    // body, once all of them stand.
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    test::RecordingPrinter printer;
    dayin1 *main = nullptr;

    Reprint()
    {
        Module1::CurrentUserName = u"收银员"_s;
        main = &Forms::get<dayin1>();
        // rq000005 has two lines, 10 x 1.25 = 12.5 and 5 x 1.45 = 7.25, and rq000006 has one of
        // 25. Each string is a ready list of SQL values, which is why NULL can stand in it
        // unquoted.
        for (const char *row : {"'rq000005', '张三', '10010001', '铅笔', '支', '10', '1.25', '12.5', '急', "
                                "'2026-12-10', '王五'",
                                "'rq000005', '张三', '10010002', '橡皮', '块', '5', '1.45', '7.25', NULL, "
                                "'2026-12-10', '王五'",
                                "'rq000006', '李四', '10020003', '订书机', '台', '1', '25', '25', NULL, "
                                "'2026-12-11', '赵六'"})
            exec(u"insert into songhuodan (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
                 u"beizhu, "
                 "shijian, fahuoren) values ("_s +
                 QString::fromUtf8(row) + u")"_s);
    }

    // The print settings row, as the print settings window writes it.
    static void settings(const QVariant &format, const QVariant &title)
    {
        // There is no where clause, so this changes the row that is already there; on an empty
        // table it would change nothing. Called before open() it decides what the window loads,
        // called later it shows whether closing reads the row again.
        exec(u"update geshi set geshi = ?, leixing = ?"_s, {format, title});
    }

    // A window that is already loaded comes back as it is, with its ticked option and typed text.
    // Tests rely on this when they click an option and then call confirm(), which goes through
    // open() again.
    budayin &open()
    {
        budayin &w = Forms::get<budayin>();
        w.Show();
        return w;
    }

    // Types a number and confirms.
    void confirm(const QString &number)
    {
        // This reference is for use up to the click. A confirm that prints, or that finds no such
        // number, unloads the window, so tests look it up afterwards with Forms::ifLoaded.
        budayin &w = open();
        w.Text1->setText(number);
        // click() runs the handler before it returns, so the job and the messages can be checked
        // straight after confirm().
        w.Command1->click();
    }
};

} // namespace

// Qt Test runs each private slot as a test, once for every row of the _data slot of the same name
// if there is one. The Module1 values are static and outlive a Reprint, so a test should set the
// ones it depends on.
class tst_budayin : public QObject
{
    Q_OBJECT

private slots:
    void loadTicksTheOptionOfTheDefaultTitle_data();
    void loadTicksTheOptionOfTheDefaultTitle();
    void optionClicksSetTheirTitles_data();
    void optionClicksSetTheirTitles();
    void confirmPrintsUnderItsTitle_data();
    void confirmPrintsUnderItsTitle();
    void confirmWithoutAnOptionKeepsTheTitle();
    void emptyNumberIsAsked_data();
    void emptyNumberIsAsked();
    void enterMovesToConfirmThenPressesIt();
    void closeTakesTheSettingsAgain();
    void closingByTheTitleBarTakesTheSettingsAgain();

    void specialPrintWithoutPrices();
    void specialPrintTitles_data();
    void specialPrintTitles();
    void specialPrintOfANumberNotFound();

    // Regressions of the faults mended.
    void numberNotFoundLeavesNoPage_data();
    void numberNotFoundLeavesNoPage();
    void secondConfirmPrintsAgainWhileThePageIsOpen();
    void closingThePageDeletesNothing();
    void failedReprintSaysSoAndKeepsTheWindow();
    void specialPrintThatFailsSaysSo();
    void specialPrintOfAnInvalidFormatSaysSo();
};

// The title column is what DocumentTitle holds after loading, which is not always the stored text:
// 送 货 单 gains a blank at its end because ticking its option runs the click. A title that matches
// no option is taken over unchanged and ticks nothing.
void tst_budayin::loadTicksTheOptionOfTheDefaultTitle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("title");
    QTest::newRow("销 售 单") << u"销 售 单"_s << u"Option1"_s << u"销 售 单"_s;
    QTest::newRow("送 货 单: its click adds a blank") << u"送 货 单"_s << u"Option3"_s << u"送 货 单 "_s;
    QTest::newRow("出 货 单") << u"出 货 单"_s << u"Option4"_s << u"出 货 单"_s;
    QTest::newRow("退 货 单") << u"退 货 单"_s << u"Option5"_s << u"退 货 单"_s;
    QTest::newRow("收  据") << u"收  据"_s << u"Option2"_s << u"收  据"_s;
    QTest::newRow("none of the five") << u"报 价 单"_s << QString() << u"报 价 单"_s;
}

void tst_budayin::loadTicksTheOptionOfTheDefaultTitle()
{
    QFETCH(QString, stored);
    QFETCH(QString, ticked);
    QFETCH(QString, title);
    Reprint r;
    Reprint::settings(u"2"_s, stored);
    Module1::DocumentTitle = u"出 货 单"_s; // the main window's choice, replaced by the default
    budayin &w = r.open();
    QCOMPARE(Module1::DocumentTitle, title);
    // Compared as text, so it does not matter whether the variant holds a number or a string.
    QCOMPARE(variantText(Module1::PaperFormat), u"2"_s);
    QStringList checked;
    // All five buttons are gathered rather than the expected one looked at, so a second tick, or a
    // tick where none is expected, fails as well.
    for (QRadioButton *o : {w.Option1, w.Option2, w.Option3, w.Option4, w.Option5})
        if (o->isChecked())
            checked << o->objectName();
    QCOMPARE(checked, ticked.isEmpty() ? QStringList() : QStringList{ticked});
}

// These titles carry the blanks of the click itself. Printing changes some of them again, as the
// rows of confirmPrintsUnderItsTitle and specialPrintTitles show.
void tst_budayin::optionClicksSetTheirTitles_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("title");
    QTest::newRow("销售单") << u"Option1"_s << u"销 售 单"_s;
    QTest::newRow("送货单") << u"Option3"_s << u"送 货 单 "_s;
    QTest::newRow("出货单") << u"Option4"_s << u"出 货 单"_s;
    QTest::newRow("退货单") << u"Option5"_s << u"退 货 单"_s;
    QTest::newRow("收  据") << u"Option2"_s << u"收  据"_s;
}

void tst_budayin::optionClicksSetTheirTitles()
{
    QFETCH(QString, option);
    QFETCH(QString, title);
    Reprint r;
    budayin &w = r.open();
    // Buttons are looked up by object name, so the names in the data rows must match those in the
    // form. The check that follows stops the test before a null pointer is used.
    QRadioButton *o = w.findChild<QRadioButton *>(option);
    QVERIFY(o);
    o->click();
    QVERIFY(o->isChecked());
    QCOMPARE(Module1::DocumentTitle, title);
}

// The x is (10500 - width) / 2 + 700, with 300 twips for a full character and 150 for a blank. 送 货
// 单 is 3 x 300 + 2 x 150 = 1200 wide, giving 4650 + 700 = 5350. A blank at the end makes it 1350
// and moves the start to 5275. 收  据 with three blanks is 1050 wide and starts at 5425.
void tst_budayin::confirmPrintsUnderItsTitle_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("printed");
    // Measured with its blanks by the fixed metric: a blank is half an em (150 twips at 15 points).
    QTest::newRow("销售单: a blank after") << u"Option1"_s << u"text 5275 1200 15 bold 销 售 单 "_s;
    QTest::newRow("送货单: without the click's blank")
        << u"Option3"_s << u"text 5350 1200 15 bold 送 货 单"_s;
    QTest::newRow("出货单") << u"Option4"_s << u"text 5350 1200 15 bold 出 货 单"_s;
    QTest::newRow("退货单: stays for the next sale") << u"Option5"_s << u"text 5350 1200 15 bold 退 货 单"_s;
    QTest::newRow("收  据: a blank after") << u"Option2"_s << u"text 5425 1200 15 bold 收  据 "_s;
}

void tst_budayin::confirmPrintsUnderItsTitle()
{
    QFETCH(QString, option);
    QFETCH(QString, printed);
    Reprint r;
    budayin &w = r.open();
    w.findChild<QRadioButton *>(option)->click();
    // Has to follow the option click: confirm() finds the same window again, so the chosen title
    // is still in force when it prints.
    r.confirm(u"rq000005"_s);
    // Looked at first, so that a refused print fails with the text of its message and not with a
    // bare wrong number of jobs.
    QVERIFY2(r.boxes.calls.isEmpty(), qPrintable(r.boxes.prompts().join(u'\n')));
    QCOMPARE(r.printer.sentJobs().size(), 1);
    const QStringList job = r.printer.sentJobs().first();
    QCOMPARE(titleLine(job), QStringList{printed});
    // The stored head, and the shipper on the issuer's line.
    QCOMPARE(starting(job, u"text 9200 1400 "_s), QStringList{u"text 9200 1400 10 bold 编号: rq000005"_s});
    QCOMPARE(starting(job, u"text 700 1600 "_s), QStringList{u"text 700 1600 11 bold 客户名称: 张三"_s});
    QCOMPARE(starting(job, u"text 9200 1600 "_s), QStringList{u"text 9200 1600 10 bold 日期: 2026-12-10"_s});
    QCOMPARE(starting(job, u"text 700 5690 "_s),
             QStringList{u"text 700 5690 10 bold 发货单位及经手人：王五"_s});
    // The title stays after the window closed; the page stands with its status lines.
    const QString title = printed.section(u" bold "_s, 1);
    // The title is everything after " bold " in the expected line, a blank at the end included, so
    // the global and the main window's label must agree with the print down to that blank.
    QCOMPARE(Module1::DocumentTitle, title);
    QCOMPARE(r.main->Lab表格类型->text(), title);
    QVERIFY(!Forms::ifLoaded<budayin>());
    dayin6 *page = Forms::ifLoaded<dayin6>();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    // value(3) is the fourth text of the page and is empty if there are fewer, so a missing status
    // line fails the comparison instead of reading past the end.
    QCOMPARE(page->page().texts().value(3), QString(20, u' ') + u"正在打印,请稍后......"_s);
}

// The stored title belongs to none of the options, so no click handler touches it and it prints as
// stored. It is 1200 wide like the other three-character titles, hence the start at 5350.
void tst_budayin::confirmWithoutAnOptionKeepsTheTitle()
{
    Reprint r;
    Reprint::settings(u"0"_s, u"报 价 单"_s);
    r.confirm(u"rq000006"_s);
    // value(0) gives an empty list when nothing was sent, which makes the comparison fail instead
    // of the test crash.
    QCOMPARE(titleLine(r.printer.sentJobs().value(0)), QStringList{u"text 5350 1200 15 bold 报 价 单"_s});
    QCOMPARE(Module1::DocumentTitle, u"报 价 单"_s);
}

void tst_budayin::emptyNumberIsAsked_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("确定") << u"Command1"_s;
    QTest::newRow("特打") << u"Command2"_s;
}

// Both buttons check the number before anything else the user could notice: one message, nothing
// at the printer, no page.
void tst_budayin::emptyNumberIsAsked()
{
    QFETCH(QString, button);
    Reprint r;
    budayin &w = r.open();
    w.findChild<QPushButton *>(button)->click();
    QCOMPARE(r.boxes.prompts(), QStringList{u"请输入要打印的单据编号!"_s});
    QCOMPARE(r.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(r.boxes.calls.first().title, u"提示"_s);
    QVERIFY(r.printer.lines().isEmpty());
    // Compares addresses, which proves that the same window stayed loaded and was not closed and
    // opened anew.
    QCOMPARE(Forms::ifLoaded<budayin>(), &w);
    QVERIFY(!Forms::ifLoaded<dayin6>());
}

void tst_budayin::enterMovesToConfirmThenPressesIt()
{
    Reprint r;
    budayin &w = r.open();
    // QApplication::focusWidget() reports a widget of the active window, so without this the focus
    // check below could find none.
    QApplication::setActiveWindow(&w);
    w.Text1->setFocus();
    QTest::keyClicks(w.Text1, u"rq000005"_s);
    // The first Enter just moves the focus to the button. The job list is checked between the two
    // key presses to show that it takes the second one to print.
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QCOMPARE(w.Text1->text(), u"rq000005"_s); // Enter is swallowed
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QVERIFY(r.printer.sentJobs().isEmpty());
    QTest::keyClick(w.Command1, Qt::Key_Return);
    QCOMPARE(r.printer.sentJobs().size(), 1);
}

void tst_budayin::closeTakesTheSettingsAgain()
{
    Reprint r;
    budayin &w = r.open();
    w.Option4->click();
    QCOMPARE(Module1::DocumentTitle, u"出 货 单"_s);
    // Changed while the window is open, so the values found after closing can come neither from
    // the option click nor from the first load. The title goes through its option again and gains
    // the same blank as on loading.
    Reprint::settings(u"3"_s, u"送 货 单"_s);
    w.Command3->click();
    QCOMPARE(Module1::DocumentTitle, u"送 货 单 "_s);
    QCOMPARE(variantText(Module1::PaperFormat), u"3"_s);
    QVERIFY(!Forms::ifLoaded<budayin>());
    QVERIFY(r.printer.lines().isEmpty());
}

// The same rule as for the close button, reached through the window's close event. Here the title
// to be undone is the one left by a special print.
void tst_budayin::closingByTheTitleBarTakesTheSettingsAgain()
{
    Reprint r;
    Reprint::settings(u"0"_s, u"销 售 单"_s);
    budayin &w = r.open();
    w.Option2->click();
    w.Text1->setText(u"rq000005"_s);
    w.Command2->click(); // 特打: " 收  据 "
    QCOMPARE(Module1::DocumentTitle, u" 收  据 "_s);
    // Set by hand to differ from the stored "0", so the check after closing proves that the paper
    // format is read again and not merely left alone.
    Module1::PaperFormat = u"3"_s;
    w.close(); // the title bar's close box
    QVERIFY(!Forms::ifLoaded<budayin>());
    QCOMPARE(Module1::DocumentTitle, u"销 售 单"_s);
    QCOMPARE(variantText(Module1::PaperFormat), u"0"_s);
    // The next sale prints under the title of the settings.
    r.main->DataCombo1->setText(u"张三"_s);
    // From here a whole sale is entered and printed in the main window, to show that what the
    // reprint window left behind reaches the next print.
    r.main->Text18->setText(u"铅笔"_s);
    r.main->Text4->setText(u"1"_s);
    r.main->Text5->setText(u"2"_s);
    r.main->Text6->setText(u"2.00"_s);
    r.main->Command1->click();
    r.main->Command8->click();
    r.main->Command2->click();
    // Job 0 is the special print made above, so the sale is job 1.
    const QStringList job = r.printer.sentJobs().value(1);
    QCOMPARE(titleLine(job).size(), 1);
    // The text before the title ends in one blank and nothing may follow the title, so a leftover
    // blank on either side of it fails.
    QVERIFY2(titleLine(job).first().endsWith(u" bold 销 售 单"_s), qPrintable(titleLine(job).first()));
}

void tst_budayin::specialPrintWithoutPrices()
{
    Reprint r;
    Reprint::settings(u"1"_s, u"销 售 单"_s);
    // Stands for a sale in progress. The count at the end shows that the special print left it
    // alone.
    exec(u"insert into songhuodantmp (bianhao, pinming) values ('rq000010', '毛巾')"_s);
    budayin &w = r.open();
    w.Text1->setText(u"rq000005"_s);
    w.Command2->click();
    // Pressed twice to show that a special print changes nothing it depends on: the second job
    // must equal the first line for line.
    w.Command2->click();
    const QString closing = u"正在打印,请稍后...... 打印完成后请关闭此提示！"_s;
    QCOMPARE(r.boxes.prompts(), QStringList({closing, closing}));
    QCOMPARE(r.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(r.boxes.calls.first().title, u"提示"_s);
    const QList<QStringList> jobs = r.printer.sentJobs();
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.at(1), jobs.at(0));
    const QStringList job = jobs.first();
    // Headings only in the price and amount columns; a total of zero.
    QCOMPARE(starting(job, u"text 7150 "_s), QStringList{u"text 7150 1550 10 bold 单 价"_s});
    // Each prefix covers a whole column at any height, so the list of one heading proves that no
    // price or amount is printed below it, although the two stored lines come to 12.5 + 7.25 =
    // 19.75.
    QCOMPARE(starting(job, u"text 8200 "_s), QStringList{u"text 8200 1550 10 bold 金 额"_s});
    QVERIFY(starting(job, u"text 7000 "_s).isEmpty());
    QVERIFY(starting(job, u"text 8000 "_s).isEmpty());
    QCOMPARE(starting(job, u"text 800 3375 "_s),
             QStringList{u"text 800 3375 10 bold 合计金额（大写）：零元零角零分"_s});
    QCOMPARE(starting(job, u"text 8700 3375 "_s), QStringList{u"text 8700 3375 10 bold ￥：0.00元"_s});
    QCOMPARE(starting(job, u"text 700 4200 "_s),
             QStringList{u"text 700 4200 10 bold 发货单位及经手人：王五"_s});
    QCOMPARE(starting(job, u"text 8300 4200 "_s),
             QStringList{u"text 8300 4200 10 bold 收货单位及经手人："_s});
    // The window stays with its number; nothing is cleaned up; no page opens.
    QCOMPARE(Forms::ifLoaded<budayin>(), &w);
    QCOMPARE(w.Text1->text(), u"rq000005"_s);
    QVERIFY(!Forms::ifLoaded<dayin6>());
    QCOMPARE(count(u"songhuodantmp"_s), 1);
}

// These titles differ from those left by the option clicks: 送 货 单 loses its blank, 销 售 单 gains one
// at the end, and 收  据 gets one on both sides.
void tst_budayin::specialPrintTitles_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("title");
    QTest::newRow("销售单") << u"Option1"_s << u"销 售 单 "_s;
    QTest::newRow("收  据: a blank before and after") << u"Option2"_s << u" 收  据 "_s;
    QTest::newRow("退货单") << u"Option5"_s << u"退 货 单"_s;
    QTest::newRow("送货单") << u"Option3"_s << u"送 货 单"_s;
    QTest::newRow("出货单") << u"Option4"_s << u"出 货 单"_s;
}

void tst_budayin::specialPrintTitles()
{
    QFETCH(QString, option);
    QFETCH(QString, title);
    Reprint r;
    budayin &w = r.open();
    w.findChild<QRadioButton *>(option)->click();
    w.Text1->setText(u"rq000006"_s);
    w.Command2->click();
    QCOMPARE(Module1::DocumentTitle, title);
    const QStringList job = r.printer.sentJobs().value(0);
    QCOMPARE(titleLine(job).size(), 1);
    QVERIFY(titleLine(job).first().endsWith(u" bold "_s + title));
    // Centred by its width with the blanks: (10500 - width) / 2 + 700.
    const double width = r.main->labelWidth(r.main->Lab表格类型);
    // The label must still hold the title just printed, or the width read from it above would
    // belong to another text.
    QCOMPARE(r.main->Lab表格类型->text(), title);
    // section(' ', 1, 1) picks the x out of "text x 1200 ...". A label 1200 wide, for instance,
    // gives 9300 / 2 + 700 = 5350.
    QCOMPARE(titleLine(job).first().section(u' ', 1, 1).toDouble(),
             double(qRound((10500 - width) / 2 + 700)));
}

void tst_budayin::specialPrintOfANumberNotFound()
{
    Reprint r;
    budayin &w = r.open();
    w.Option2->click();
    // The blank in front keeps the number from matching the stored rq000005: the text is looked up
    // as typed, without trimming.
    w.Text1->setText(u" rq000005"_s);
    w.Command2->click();
    QCOMPARE(r.boxes.prompts(), QStringList{u"没有该编号的记录！"_s});
    QCOMPARE(r.boxes.calls.first().buttons, int(vbCritical));
    // The title is set before the number is looked up, so it keeps its blanks although nothing was
    // printed. The window stays open as well, unlike after "确定".
    QCOMPARE(Module1::DocumentTitle, u" 收  据 "_s); // already set
    QVERIFY(r.printer.lines().isEmpty());
    QCOMPARE(Forms::ifLoaded<budayin>(), &w);
}

// Blanks alone do not count as an empty number: they get past the "please enter" message and fail
// in the lookup, just as a number with a blank at its end does.
void tst_budayin::numberNotFoundLeavesNoPage_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("two blanks") << u"  "_s;
    QTest::newRow("a trailing blank") << u"rq000005 "_s;
    QTest::newRow("never stored") << u"rq000099"_s;
}

void tst_budayin::numberNotFoundLeavesNoPage()
{
    QFETCH(QString, number);
    Reprint r;
    r.confirm(number);
    QCOMPARE(r.boxes.prompts(), QStringList{u"没有该编号的记录！"_s});
    QCOMPARE(r.boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(r.boxes.calls.first().title, u"提示"_s);
    QVERIFY(r.printer.lines().isEmpty());
    QVERIFY(!Forms::ifLoaded<dayin6>());
    QVERIFY(!Forms::ifLoaded<budayin>()); // it closes all the same
    // So the next reprint prints.
    r.confirm(u"rq000005"_s);
    // One job in all: this reprint printed, and the attempt before it sent nothing.
    QCOMPARE(r.printer.sentJobs().size(), 1);
}

void tst_budayin::secondConfirmPrintsAgainWhileThePageIsOpen()
{
    Reprint r;
    r.confirm(u"rq000005"_s);
    // After the second confirm this pointer is used for its address alone, since the first page
    // may be gone by then.
    dayin6 *first = Forms::ifLoaded<dayin6>();
    QVERIFY(first);
    r.confirm(u"rq000006"_s);
    const QList<QStringList> jobs = r.printer.sentJobs();
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(starting(jobs.at(1), u"text 700 1600 "_s),
             QStringList{u"text 700 1600 11 bold 客户名称: 李四"_s});
    dayin6 *second = Forms::ifLoaded<dayin6>();
    QVERIFY(second);
    QVERIFY(second != first);
    // An exact count, so lines carried over from the first page would show.
    QCOMPARE(second->page().lines().size(), 7);
}

void tst_budayin::closingThePageDeletesNothing()
{
    Reprint r;
    // A sale the main window has begun, and the analyses' copy.
    exec(u"insert into songhuodantmp (bianhao, pinming) values ('rq000010', '毛巾')"_s);
    // Both tables hold one row before the page opens, so a count of one for each after closing
    // means that neither was emptied or added to.
    exec(u"insert into songhuodantmp1 (bianhao, pinming) values ('rq000001', '毛巾')"_s);
    r.confirm(u"rq000005"_s);
    dayin6 *page = Forms::ifLoaded<dayin6>();
    QVERIFY(page);
    page->close();
    QVERIFY(!Forms::ifLoaded<dayin6>());
    QCOMPARE(count(u"songhuodantmp"_s), 1);
    QCOMPARE(count(u"songhuodantmp1"_s), 1);
}

void tst_budayin::failedReprintSaysSoAndKeepsTheWindow()
{
    Reprint r;
    // From here on the recording printer refuses jobs and gives this text as the reason. The
    // window puts its own words in front of it.
    r.printer.backend().setFailure(u"没有可用的打印机"_s);
    r.confirm(u"rq000005"_s);
    QCOMPARE(r.boxes.prompts(), QStringList{u"打印失败：没有可用的打印机"_s});
    QVERIFY(r.printer.sentJobs().isEmpty());
    QVERIFY(!Forms::ifLoaded<dayin6>());
    // A failed print keeps the window and its number, unlike a number that is not found, so trying
    // again takes a single click.
    budayin *w = Forms::ifLoaded<budayin>();
    QVERIFY(w);
    QCOMPARE(w->Text1->text(), u"rq000005"_s);
    // Once the printer is back, "确定" again prints.
    r.printer.backend().setFailure(QString());
    // The pointer is still good because the window was found loaded above. The empty failure text
    // set just before lets jobs through again.
    w->Command1->click();
    QCOMPARE(r.printer.sentJobs().size(), 1);
    QVERIFY(Forms::ifLoaded<dayin6>());
}

// The special print reports a failure in the same words as "确定", and its closing message must not
// appear: the list of prompts holds the failure alone.
void tst_budayin::specialPrintThatFailsSaysSo()
{
    Reprint r;
    r.printer.backend().setFailure(u"打印机卡纸"_s);
    budayin &w = r.open();
    w.Text1->setText(u"rq000005"_s);
    w.Command2->click();
    QCOMPARE(r.boxes.prompts(), QStringList{u"打印失败：打印机卡纸"_s});
    QVERIFY(r.printer.sentJobs().isEmpty());
}

void tst_budayin::specialPrintOfAnInvalidFormatSaysSo()
{
    Reprint r;
    // Loading accepts the stored "4" without a message. It is refused when printing starts, before
    // anything reaches the printer.
    Reprint::settings(u"4"_s, u"销 售 单"_s);
    budayin &w = r.open();
    w.Text1->setText(u"rq000005"_s);
    w.Command2->click();
    QCOMPARE(r.boxes.prompts(),
             QStringList{u"打印失败：打印格式无效：“4”，请在“打印表格设置”中选择纸张格式"_s});
    QVERIFY(r.printer.lines().isEmpty());
}

// Makes a main() with a QApplication, which the widgets need. The class with Q_OBJECT stands in
// this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_budayin)
#include "tst_budayin.moc"
