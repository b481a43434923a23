/*
 * Checks how the shuoming window carries three lines of text between its editor Text2, the one row
 * of table A and the Module1 variables. A load trims the lines for the editor but gives them to
 * the variables as stored. A save trims and stores the first three lines and leaves the variables
 * alone, so a new text is printed once the window has been opened again. Each test builds a Notice
 * first, then changes table A with exec where needed and reads it back with storedRows.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "maintenance/shuoming.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPlainTextEdit>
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

// Keeps one inner list per row, so a comparison also catches a second row left by a repeated save.
QList<QStringList> storedRows()
{
    Connection db;
    db.Open();
    QList<QStringList> out;
    for (Recordset rs = db.Query(u"select A1, A2, A3 from A"_s); !rs.Eof(); rs.MoveNext())
        out << QStringList{rs.Text(u"A1"_s), rs.Text(u"A2"_s), rs.Text(u"A3"_s)};
    return out;
}

struct Notice
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;

    shuoming &open()
    {
        shuoming &w = Forms::get<shuoming>();
        w.Show();
        return w;
    }
};

} // namespace

class tst_shuoming : public QObject
{
    Q_OBJECT

private slots:
    void loadShowsTrimmedLinesAndTakesThemAsStored();
    void loadWithoutARowKeepsTheVariables();
    void enterStartsANewLine();
    void saveStoresThreeTrimmedLinesAndStaysOpen();
    void savedLinesPrintFromTheNextOpening();
    void failedSaveSaysSoAndKeepsTheOldRow();
};

void tst_shuoming::loadShowsTrimmedLinesAndTakesThemAsStored()
{
    Notice n;
    exec(u"update A set A1 = ?, A2 = ?, A3 = ?"_s, {u"本店公告"_s, u"  货物当面点清  "_s, QVariant()});
    shuoming &w = n.open();
    // Each of the three lines ends with a line break, and the Null in A3 gives the empty third
    // one. The variables checked below keep the blanks of A2.
    QCOMPARE(w.Text2->toPlainText(), u"本店公告\n货物当面点清\n\n"_s);
    QCOMPARE(Module1::NoticeLine, u"本店公告"_s);
    QCOMPARE(Module1::FooterLine1, u"  货物当面点清  "_s);
    QCOMPARE(Module1::FooterLine2, QString());
    QCOMPARE(w.windowTitle(), u"公司名称"_s);
    QVERIFY(n.boxes.calls.isEmpty());
}

void tst_shuoming::loadWithoutARowKeepsTheVariables()
{
    Notice n;
    exec(u"delete from A"_s);
    // Old values that a load without a row must leave as they are.
    Module1::NoticeLine = u"旧公告"_s;
    Module1::FooterLine1 = u"旧一"_s;
    shuoming &w = n.open();
    QCOMPARE(w.Text2->toPlainText(), QString());
    QCOMPARE(Module1::NoticeLine, u"旧公告"_s);
    QCOMPARE(Module1::FooterLine1, u"旧一"_s);
    // The save makes the one row again.
    w.Text2->setPlainText(u"新公告"_s);
    w.Command1->click();
    // Lines that were not typed are stored as empty text.
    QCOMPARE(storedRows(), (QList<QStringList>{{u"新公告"_s, ""_L1, ""_L1}}));
}

void tst_shuoming::enterStartsANewLine()
{
    Notice n;
    exec(u"delete from A"_s);
    shuoming &w = n.open();
    w.Text2->setFocus();
    QTest::keyClicks(w.Text2, u"ab"_s);
    // Return has to reach the editor as a line break and must not press a button of the window.
    QTest::keyClick(w.Text2, Qt::Key_Return);
    QTest::keyClicks(w.Text2, u"cd"_s);
    QCOMPARE(w.Text2->toPlainText(), u"ab\ncd"_s);
    w.Command1->click();
    QCOMPARE(storedRows(), (QList<QStringList>{{u"ab"_s, u"cd"_s, ""_L1}}));
}

void tst_shuoming::saveStoresThreeTrimmedLinesAndStaysOpen()
{
    Notice n;
    shuoming &w = n.open();
    // Five lines with blanks at some ends: the row gets the first three, trimmed, while the editor
    // keeps the text as typed, fourth and fifth line included.
    const QString typed = u"  公告  \n 说明一\n说明二 \n第四行\n第五行"_s;
    w.Text2->setPlainText(typed);
    // Read after the load and before the first save, to show that saving does not touch it.
    const QString notice = Module1::NoticeLine;
    w.Command1->click();
    w.Command1->click(); // twice: still one row
    QCOMPARE(storedRows(), (QList<QStringList>{{u"公告"_s, u"说明一"_s, u"说明二"_s}}));
    QCOMPARE(Forms::ifLoaded<shuoming>(), &w);
    QCOMPARE(w.Text2->toPlainText(), typed);
    QCOMPARE(Module1::NoticeLine, notice);
    QVERIFY(n.boxes.calls.isEmpty());
    w.Command2->click();
    QVERIFY(!Forms::ifLoaded<shuoming>());
}

void tst_shuoming::savedLinesPrintFromTheNextOpening()
{
    Notice n;
    test::RecordingPrinter printer;
    Module1::CurrentUserName = u"收银员"_s;
    dayin1 &main = Forms::get<dayin1>();
    // Makes a whole sale at each call, 1 at 1.5 with 1.5 in Text6, and returns the lines of the
    // job sent last as one text.
    const auto payAndPrint = [&main, &printer] {
        main.DataCombo1->setText(u"张三"_s);
        main.Text18->setText(u"毛巾"_s);
        main.Text4->setText(u"1"_s);
        main.Text5->setText(u"1.5"_s);
        main.Text6->setText(u"1.5"_s);
        main.Command1->click();
        main.Command8->click();
        main.Command2->click();
        return printer.sentJobs().last().join(u'\n');
    };
    shuoming &w = n.open();
    w.Text2->setPlainText(u"新公告\n新说明一\n新说明二"_s);
    w.Command1->click();
    w.Command2->click();
    // The new lines are stored by now, but the variables still hold those of the earlier load, and
    // these are printed.
    const QString before = payAndPrint();
    QVERIFY(!before.contains(u"新说明一"_s));
    n.open();
    const QString after = payAndPrint();
    QVERIFY(after.contains(u"新说明一"_s));
    QVERIFY(after.contains(u"新说明二"_s));
}

void tst_shuoming::failedSaveSaysSoAndKeepsTheOldRow()
{
    Notice n;
    const QList<QStringList> before = storedRows();
    // The trigger refuses the insert of the save. In SQLite raise(abort) undoes the failing
    // statement alone, so anything the save changed before it must be rolled back for the old row
    // to survive.
    exec(u"create trigger no_insert before insert on A begin select raise(abort, 'refused'); end"_s);
    shuoming &w = n.open();
    w.Text2->setPlainText(u"新\n行\n"_s);
    w.Command1->click();
    QCOMPARE(storedRows(), before);
    // One box for one failed click. Its text is compared by its beginning, so the part after it
    // may vary.
    QCOMPARE(n.boxes.calls.size(), 1);
    QVERIFY(n.boxes.calls.first().prompt.startsWith(u"保存说明失败"_s));
    QCOMPARE(w.Text2->toPlainText(), u"新\n行\n"_s);
}

QTEST_MAIN(tst_shuoming)
#include "tst_shuoming.moc"
