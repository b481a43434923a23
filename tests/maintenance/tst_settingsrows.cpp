/*
 * Checks how the notice lines and the print settings are turned into rows and saved. Text from an
 * editor is split into a notice and two footers, saved, and read back with rows on a connection of
 * its own. Each save must leave exactly one row in its table, whether or not one was there, and a
 * failed save must leave the table as it was. The tests that touch the database create their own
 * program folder.
 */
#include "common/noticelines.h"
#include "common/printsettings.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

QList<QStringList> rows(const QString &sql)
{
    Connection db;
    db.Open();
    QList<QStringList> out;
    for (Recordset rs = db.Query(sql); !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldNames().size(); ++i) {
            const QVariant v = rs.Fields(i);
            // Null is spelled out, because as text it would look the same as an empty string, and
            // the tests need to tell them apart.
            row << (v.isNull() ? u"<Null>"_s : v.toString());
        }
        out << row;
    }
    return out;
}

void exec(const QString &sql)
{
    Connection db;
    db.Open();
    db.Execute(sql);
}

} // namespace

// The rows of the notice lines and the print settings, written without a window.
class tst_settingsrows : public QObject
{
    Q_OBJECT

private slots:
    void linesOfText_data();
    void linesOfText();
    void editorTextShowsTrimmedLines();
    void saveKeepsOneRow();
    void failedSaveKeepsTheOldRow();
    void printSettingsSaveWritesTheOneRow();
    void printSettingsSaveWithoutARowMakesOne();
    void failedPrintSettingsSaveChangesNothing();
};

void tst_settingsrows::linesOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // The text ends with a line break, so splitting gives an empty fourth part, which must not
    // disturb the first three.
    QTest::newRow("three lines and the empty fourth")
        << u"欢迎\n第一行\n第二行\n"_s << QStringList{u"欢迎"_s, u"第一行"_s, u"第二行"_s};
    QTest::newRow("five lines: the first three, trimmed")
        << u"  a  \n b\nc \nd\ne"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // There are three values however short the text is; the missing ones are empty.
    QTest::newRow("one line: the others empty") << u"只有一行"_s << QStringList{u"只有一行"_s, ""_L1, ""_L1};
    QTest::newRow("empty box") << QString() << QStringList{""_L1, ""_L1, ""_L1};
    QTest::newRow("carriage returns dropped") << u"a\r\nb\r\nc\r\n"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("an empty line in between counts") << u"a\n\nc\nd"_s << QStringList{u"a"_s, ""_L1, u"c"_s};
    // Neither the tab nor the full-width blanks are removed, so a general whitespace trim would
    // break this case.
    QTest::newRow("only blanks are trimmed, a tab stays")
        << u"\ta \n　全角　\n"_s << QStringList{u"\ta"_s, u"　全角　"_s, ""_L1};
}

void tst_settingsrows::linesOfText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const NoticeLines got = noticeLinesOfText(text);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE((QStringList{got.notice, got.footer1, got.footer2}), lines);
    // QCOMPARE treats a null string as equal to an empty one, so this has to be checked
    // separately.
    QVERIFY(!got.footer1.isNull() && !got.footer2.isNull());
}

void tst_settingsrows::editorTextShowsTrimmedLines()
{
    // Each of the three lines ends with a line break, even the null one, which gives the empty
    // line at the end.
    QCOMPARE(noticeEditorText({u" 欢迎 "_s, u"  第一行  "_s, QString()}), u"欢迎\n第一行\n\n"_s);
}

void tst_settingsrows::saveKeepsOneRow()
{
    // Declared before the connection, so it is destroyed after it and the folder outlives the open
    // database.
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    saveNoticeLines(db, noticeLinesOfText(u"一\n二"_s));
    // The second footer was not typed and is stored as empty text, not as Null.
    QCOMPARE(rows(u"select A1, A2, A3 from A"_s), (QList<QStringList>{{u"一"_s, u"二"_s, ""_L1}}));
    saveNoticeLines(db, noticeLinesOfText(u"三\n四\n五"_s));
    QCOMPARE(rows(u"select A1, A2, A3 from A"_s), (QList<QStringList>{{u"三"_s, u"四"_s, u"五"_s}}));
    // With the row gone the next save has to make one again.
    exec(u"delete from A"_s);
    saveNoticeLines(db, noticeLinesOfText(u"六"_s));
    QCOMPARE(rows(u"select A1, A2, A3 from A"_s), (QList<QStringList>{{u"六"_s, ""_L1, ""_L1}}));
}

void tst_settingsrows::failedSaveKeepsTheOldRow()
{
    test::TestProgramFolder folder;
    const QList<QStringList> before = rows(u"select A1, A2, A3 from A"_s);
    // Only inserting is refused. The old row must still be there afterwards, so a save that
    // removes it first has to take that back.
    exec(u"create trigger no_insert before insert on A begin select raise(abort, 'refused'); end"_s);
    Connection db;
    db.Open();
    QVERIFY_THROWS_EXCEPTION(DataError, saveNoticeLines(db, noticeLinesOfText(u"新\n行\n"_s)));
    QCOMPARE(rows(u"select A1, A2, A3 from A"_s), before);
}

void tst_settingsrows::printSettingsSaveWritesTheOneRow()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    savePrintSettings(db, {u"2"_s, u"收  据"_s, u" 张三 "_s, u"三份"_s});
    // Replaces all four values: the customer of the first save is gone, and the null string
    // arrives as empty text.
    savePrintSettings(db, {u"3"_s, u"送 货 单"_s, QString(), u"3"_s});
    QCOMPARE(rows(u"select geshi, leixing, kehu, kucun1 from geshi"_s),
             (QList<QStringList>{{u"3"_s, u"送 货 单"_s, ""_L1, u"3"_s}}));
    // A paper format that was never read stays Null.
    savePrintSettings(db, {QVariant(), u"x"_s, u"a"_s, u"1"_s});
    QCOMPARE(rows(u"select geshi from geshi"_s), (QList<QStringList>{{u"<Null>"_s}}));
}

void tst_settingsrows::printSettingsSaveWithoutARowMakesOne()
{
    test::TestProgramFolder folder;
    // Removes the row a new database comes with, so the first save has to insert one; the second
    // must reuse it rather than add another.
    exec(u"delete from geshi"_s);
    Connection db;
    db.Open();
    savePrintSettings(db, {u"1"_s, u"销 售 单"_s, u"李四"_s, u"2"_s});
    savePrintSettings(db, {u"1"_s, u"销 售 单"_s, u"李四"_s, u"2"_s});
    QCOMPARE(rows(u"select geshi, leixing, kehu, kucun1 from geshi"_s),
             (QList<QStringList>{{u"1"_s, u"销 售 单"_s, u"李四"_s, u"2"_s}}));
}

void tst_settingsrows::failedPrintSettingsSaveChangesNothing()
{
    test::TestProgramFolder folder;
    // The trigger refuses inserts only, so the table has to be empty for the save to run into it.
    exec(u"delete from geshi"_s);
    exec(u"create trigger no_insert before insert on geshi begin select raise(abort, 'refused'); end"_s);
    Connection db;
    db.Open();
    QVERIFY_THROWS_EXCEPTION(DataError, savePrintSettings(db, {u"1"_s, u"a"_s, u"b"_s, u"c"_s}));
    QVERIFY(rows(u"select * from geshi"_s).isEmpty());
}

// Builds a main without a graphical interface, so these tests run where there is no display.
QTEST_GUILESS_MAIN(tst_settingsrows)
#include "tst_settingsrows.moc"
