/*
 * Loads the dayin1 window in a scratch program folder and checks what the load leaves in Module1's
 * shared fields, in the window's controls and in the database. The order within a test matters:
 * the folder and the UI sandbox come first, then the rows the load is to find, and loadAs last,
 * because it fills the Module1 fields and fetches the window. Seeding and reading back go through
 * short-lived connections separate from the window. Later tests cover leaving the program, a
 * second writer on the same database file, and the message shown when the companion program fails.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/process.h"
#include "seeder/headerseeder.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace jxc;

namespace {

void exec(const QString &sql, const QVariantList &params = {})
{
    // The connection is a local, so it is gone before the window under test loads. The params fill
    // the question marks of the statement in order.
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

QString scalar(const QString &sql)
{
    // The query must name its single column v. Only the first row is read, and a query without
    // rows gives an empty string, so a test cannot tell that from an empty value.
    Connection db;
    db.Open();
    Recordset rs = db.Query(sql);
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("v"));
}

// The state the login leaves behind, then the main window's load.
dayin1 &loadAs(const QString &user, const QString &key = QString())
{
    // A recognisable value: a test that finds it again after the load knows that no header row
    // replaced it.
    Module1::HeaderLine1 = QStringLiteral("123456789");
    Module1::CurrentUserName = user;
    Module1::CurrentUserKey = key;
    return Forms::get<dayin1>();
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data: such a slot fills the
// table for the slot it is named after, which then runs once per row.
class tst_dayin1load : public QObject
{
    Q_OBJECT

private slots:
    void headerRowBecomesTheLetterhead();
    void withoutHeaderRow();
    void leftoverSaleLineIsNotTheLetterhead();
    void emptyDocumentAfterLoad();
    void titleOption_data();
    void titleOption();
    void nullSettingsAndNoticeRow();
    void grantFromTheLastFittingRow();
    void subtitleWidthFollowsTheWiderLine();
    void closingEndsTheProgram();
    void idleWindowLetsAnotherWriterIn();
    void companionThatWroteNothingIsSaid_data();
    void companionThatWroteNothingIsSaid();
};

void tst_dayin1load::headerRowBecomesTheLetterhead()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    // Must be alive during the load, which measures the title. Its fixed character widths keep the
    // expected number independent of the installed fonts.
    test::RecordingPrinter metric;
    {
        Connection db;
        db.Open();
        // The four values are the name, two further lines and the number prefix. The name ends in
        // a blank that must survive: it is the fourth blank in the width checked below, 4 * 320 +
        // 4 * 160 = 1920.
        writeHeaderRow(db, {QStringLiteral("广 州 商 行 "), QStringLiteral("地址：一"),
                            QStringLiteral("电话：二"), QStringLiteral("rq")});
    }
    dayin1 &w = loadAs(QStringLiteral("admin"));
    QCOMPARE(Module1::HeaderLine1, QStringLiteral("广 州 商 行 "));
    QCOMPARE(Module1::HeaderLine2, QStringLiteral("地址：一"));
    QCOMPARE(Module1::HeaderLine3, QStringLiteral("电话：二"));
    QCOMPARE(variantText(Module1::DocumentNumberPrefix), QStringLiteral("rq"));
    // The prefix followed by six digits; with no number stored in bianhao the count starts at 1.
    QCOMPARE(w.Text9->text(), QStringLiteral("rq000001"));
    // Fixed metric: 4 characters of one em and 4 blanks of half an em, at 16 points.
    QCOMPARE(Module1::TitleWidth, QString::number(4 * 320 + 4 * 160));
    // The load leaves no row behind here, so the new document starts without lines.
    QCOMPARE(scalar(QStringLiteral("select count(*) as v from songhuodantmp")), QStringLiteral("0"));
    QCOMPARE(Module1::HeaderLineExtra1, QStringLiteral(" "));
    QCOMPARE(Module1::QuoteTitle, QStringLiteral("报 价 单"));
}

void tst_dayin1load::withoutHeaderRow()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    // The last number used. The load proposes the one after it, so 000001 gives 000002, and
    // without a header row no prefix stands before it.
    exec(QStringLiteral("insert into bianhao (bianhao) values ('000001')"));
    dayin1 &w = loadAs(QStringLiteral("admin"));
    QCOMPARE(Module1::HeaderLine1, QStringLiteral("123456789"));
    QCOMPARE(Module1::HeaderLine2, QString());
    // The prefix is a variant that stays unset, which is not the same as one holding an empty
    // text.
    QVERIFY(!Module1::DocumentNumberPrefix.isValid());
    QCOMPARE(w.Text9->text(), QStringLiteral("000002"));
}

void tst_dayin1load::leftoverSaleLineIsNotTheLetterhead()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    // A sale line left in the table by an earlier run. The load must not take its values for the
    // letterhead, yet must still clear it away, so both are checked.
    exec(QStringLiteral("insert into songhuodantmp (bianhao, kehu, bianma, pinming, shuliang, jine) "
                        "values ('rq000009', '张三', '10010001', '毛巾', '1', '5.00')"));
    loadAs(QStringLiteral("admin"));
    QCOMPARE(Module1::HeaderLine1, QStringLiteral("123456789"));
    QCOMPARE(scalar(QStringLiteral("select count(*) as v from songhuodantmp")), QStringLiteral("0"));
}

void tst_dayin1load::emptyDocumentAfterLoad()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    exec(QStringLiteral("update geshi set kehu = ?"), {QStringLiteral("老客户")});
    // A leftover line in the second temporary table, to show that the load empties this one too.
    exec(QStringLiteral("insert into songhuodantmp1 (pinming) values ('x')"));
    dayin1 &w = loadAs(QStringLiteral("收银员"));
    QCOMPARE(w.DataCombo1->Text(), QStringLiteral("老客户"));
    QCOMPARE(w.DataCombo4->Text(), QStringLiteral("收银员"));
    QCOMPARE(w.DataCombo6->Text(), QStringLiteral("甘若林"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(w.Text8->text(), today);
    QCOMPARE(variantText(Module1::TodayText), today);
    QCOMPARE(w.Adodc1->RecordCount(), 0);
    QCOMPARE(scalar(QStringLiteral("select count(*) as v from songhuodantmp1")), QStringLiteral("0"));
    // The buttons stay off while the document has no lines, and DataList2 stays off until a
    // level-1 category is picked.
    QVERIFY(!w.Command8->isEnabled());
    QVERIFY(!w.Command2->isEnabled());
    QVERIFY(!w.Command11->isEnabled());
    QVERIFY(!w.DataList2->isEnabled());
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(w.LinesTotal, QStringLiteral("0"));
    // The copies come from kucun1 of geshi, which nullSettingsAndNoticeRow sets to Null to get an
    // empty text instead of this 1.
    QCOMPARE(Module1::PrintCopies, QStringLiteral("1"));
    QCOMPARE(variantText(Module1::PaperFormat), QStringLiteral("0"));
    QCOMPARE(Module1::NoticeLine, w.Label3->text());
    // Needed beside the comparison above, which two empty texts would also pass.
    QVERIFY(!Module1::NoticeLine.isEmpty());
    QCOMPARE(w.windowTitle(), QStringLiteral("jxcdesk V3.51 "));
    // The hidden level-1 code box has its caption, hidden with it.
    QVERIFY(w.Text19->isHidden());
    // The caption is looked up by its text. The check for null after the loop keeps a changed
    // caption from ending in a null dereference.
    QLabel *caption = nullptr;
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->text() == QStringLiteral("商品首号"))
            caption = l;
    QVERIFY(caption);
    // This test does not show the window, so isVisible would be false for every control in it;
    // isHidden asks for the control's own state.
    QVERIFY(caption->isHidden());
}

void tst_dayin1load::titleOption_data()
{
    QTest::addColumn<QString>("leixing");
    QTest::addColumn<QString>("checked");
    QTest::newRow("bill") << QStringLiteral("销 售 单") << "Option1";
    // The blanks inside the titles belong to the stored values, two in this one and one between
    // the characters of the others.
    QTest::newRow("receipt") << QStringLiteral("收  据") << "Option2";
    QTest::newRow("delivery") << QStringLiteral("送 货 单") << "Option3";
    QTest::newRow("shipping") << QStringLiteral("出 货 单") << "Option4";
    QTest::newRow("return title ticks none") << QStringLiteral("退 货 单") << "Option1";
    QTest::newRow("custom title ticks none") << QStringLiteral("自 定 义 单") << "Option1";
}

void tst_dayin1load::titleOption()
{
    QFETCH(QString, leixing);
    QFETCH(QString, checked);
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    // An update inserts nothing, so this relies on the settings row that the fresh folder already
    // has.
    exec(QStringLiteral("update geshi set leixing = ?"), {leixing});
    dayin1 &w = loadAs(QStringLiteral("admin"));
    // The title is taken over as stored even when it matches none of the four options.
    QCOMPARE(Module1::DocumentTitle, leixing);
    // The design state stays when no option matches.
    QVERIFY(w.findChild<QRadioButton *>(checked)->isChecked());
}

void tst_dayin1load::nullSettingsAndNoticeRow()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    exec(QStringLiteral("update geshi set kucun1 = null, kehu = null"));
    exec(QStringLiteral("delete from A"));
    // A row of Nulls, not an empty table: the load finds a notice row and has to read Null from
    // its fields.
    exec(QStringLiteral("insert into A (A1, A2, A3) values (null, null, null)"));
    dayin1 &w = loadAs(QStringLiteral("admin"));
    // Null becomes an empty text; the load does not fall back to a default such as one copy.
    QCOMPARE(Module1::PrintCopies, QString());
    QCOMPARE(Module1::PreferredCustomer, QString());
    QCOMPARE(w.DataCombo1->Text(), QString());
    QCOMPARE(Module1::NoticeLine, QString());
    QCOMPARE(Module1::FooterLine1, QString());
}

void tst_dayin1load::grantFromTheLastFittingRow()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    // Clears the users the folder may come with, so that the three rows below are the only
    // candidates.
    exec(QStringLiteral("delete from yonghu"));
    exec(QStringLiteral(
        "insert into yonghu (name, mima, yuangong) values ('li', '88a', 'li88a'), ('li', '88b', 'li88b'), "
        "('li', '80c', 'wrong')"));
    // In the first two rows yuangong is name followed by mima, as li and 88b give li88b; in the
    // third it is not. The second row must win over the first, and the third must not win by being
    // last.
    loadAs(QStringLiteral("li"), QStringLiteral("li88b"));
    QCOMPARE(Module1::ManagerGrant, QStringLiteral("li88b"));
}

void tst_dayin1load::subtitleWidthFollowsTheWiderLine()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::RecordingPrinter metric;
    {
        Connection db;
        db.Open();
        // The third value is the wider one, so a width taken from the second line alone would
        // fail. Ten points are 200 twips, and 4 * 200 = 800.
        writeHeaderRow(db,
                       {QStringLiteral("x"), QStringLiteral("ab"), QStringLiteral("地址地址"), QString()});
    }
    loadAs(QStringLiteral("admin"));
    QCOMPARE(Module1::SubtitleWidth, QStringLiteral("800")); // four ems at 10 points
}

void tst_dayin1load::closingEndsTheProgram()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    dayin1 &w = loadAs(QStringLiteral("admin"));
    w.tuichu_0->trigger();
    QVERIFY(programEnded());
    // Clears the flag the menu action has set; otherwise the check after close would pass without
    // close doing anything.
    resetProgramEnded();
    w.close();
    QVERIFY(programEnded());
}

// The loaded window sits idle with lists longer than one read; a writer on a connection of its
// own, as the companion program or another copy would be, writes at once.
void tst_dayin1load::idleWindowLetsAnotherWriterIn()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    // The recursive query makes 600 products with codes 00000001 to 00000600. A select left partly
    // read keeps SQLite's read lock, and in rollback-journal mode another connection cannot commit
    // against it.
    exec(QStringLiteral("insert into pinming (bianma, pinming, shuliang) "
                        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                        "select printf('%08d', i), '商品' || i, '0' from n"));
    exec(QStringLiteral("insert into kehu (kehu) "
                        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                        "select '客户' || i from n"));
    dayin1 &w = loadAs(QStringLiteral("收银员"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Gives the lists the chance to paint and fetch, so the writer meets the window in its settled
    // state.
    QCoreApplication::processEvents();

    {
        // The inner block ends the life of the database handle and its query before removeDatabase
        // below, since Qt requires that nothing still uses a connection being removed.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(folder.file(QStringLiteral("shd.mdb")));
        // With no waiting time a lock fails the write at once, so even one held briefly shows up.
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(other.open());
        QSqlQuery write(other);
        // Changes no value but still needs the write lock, which is all that is being tested.
        QVERIFY2(write.exec(QStringLiteral("update bianhao set bianhao = bianhao")),
                 qPrintable(write.lastError().text()));
        QVERIFY2(write.exec(QStringLiteral("insert into kehu (kehu) values ('另一个')")),
                 qPrintable(write.lastError().text()));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

void tst_dayin1load::companionThatWroteNothingIsSaid_data()
{
    QTest::addColumn<QByteArray>("script"); // the program folder's hxy; empty: none there
    QTest::addColumn<QString>("said");      // part of the message; empty: no message
    QTest::newRow("missing") << QByteArray() << "hxy";
    QTest::newRow("ends with an error")
        << QByteArray("#!/bin/sh\necho '无法打开数据库：disk I/O error' >&2\nexit 1\n") << "disk I/O error";
    // With nothing on the error output, the message has to give the exit code instead.
    QTest::newRow("ends with an error, saying nothing") << QByteArray("#!/bin/sh\nexit 3\n") << "3";
    // Exit code 0 brings no message, although this script writes no header row either.
    QTest::newRow("ends well") << QByteArray("#!/bin/sh\nexit 0\n") << QString();
}

// The load still goes on, as without a header row; the operator knows why the letterhead reads
// "123456789" and the numbers have no prefix.
void tst_dayin1load::companionThatWroteNothingIsSaid()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, said);
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    setProgramRecorder(nullptr); // the real start of the companion
    if (!script.isEmpty()) {
        // The file object lives only in this block, so the script is flushed and closed before
        // startCompanion. Linux refuses to execute a file that is still open for writing.
        QFile hxy(folder.file(QStringLiteral("hxy")));
        QVERIFY(hxy.open(QIODevice::WriteOnly));
        hxy.write(script);
        // Without the execute permission the program could not be started, and every scripted row
        // would turn into a failed start.
        hxy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    startCompanion();
    dayin1 &w = loadAs(QStringLiteral("收银员"));
    // The row that expects no message ends here; any prompts that did appear are joined into the
    // failure text.
    if (said.isEmpty()) {
        QVERIFY2(boxes.calls.isEmpty(), qPrintable(boxes.prompts().join(u'|')));
        return;
    }
    QCOMPARE(boxes.calls.size(), 1);
    const QString prompt = boxes.calls.first().prompt;
    QVERIFY2(prompt.startsWith(QStringLiteral("附件程序 hxy 没有写入信头和单号前缀：")), qPrintable(prompt));
    // Only a part is compared, because the text after the fixed opening depends on how the
    // companion ended.
    QVERIFY2(prompt.contains(said), qPrintable(prompt));
    QCOMPARE(Module1::HeaderLine1, QStringLiteral("123456789"));
    QCOMPARE(w.Text9->text(), QStringLiteral("000001"));
}

QTEST_MAIN(tst_dayin1load)
#include "tst_dayin1load.moc"
