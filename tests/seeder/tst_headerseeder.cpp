/*
 * Checks how the shop's header row gets into songhuodantmp and is read back. The row is written
 * either directly through writeHeaderRow or by the companion program hxy, run as a separate
 * process from the test's program folder. Both ways leave a single row in a table that also holds
 * unfinished sale lines, so readHeaderRow has to tell the two apart. The companion must have ended
 * before its row is read.
 */
#include "common/documentnumber.h"
#include "platform/ado.h"
#include "platform/datasource.h"
#include "platform/process.h"
#include "seeder/headerseeder.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

using namespace jxc;

namespace {

int stagedRows(Connection &db)
{
    return db.Query(QStringLiteral("select count(*) as n from songhuodantmp"))
        .Text(QStringLiteral("n"))
        .toInt();
}

// The built companion program, copied into the test's program folder as a shop installs it.
QString installCompanion(const test::TestProgramFolder &folder)
{
    const QString target = folder.file(QStringLiteral("hxy"));
    // QFile::copy does not overwrite an existing file, so an old copy is removed first.
    QFile::remove(target);
    QFile::copy(QStringLiteral(JXC_HXY_PATH), target);
    return target;
}

} // namespace

class tst_headerseeder : public QObject
{
    Q_OBJECT

private slots:
    void replacesWhateverWasStaged();
    void valuesAreStoredAsConfigured_data();
    void valuesAreStoredAsConfigured();
    void leftoverSaleLineIsNoHeader();
    void companionProgramWritesTheRow();
    void companionProgramFailsWithoutDataSource();
    void slowCompanionIsWaitedFor();
};

// Three leftover lines, then two writes in a row: the count is 1 after each, so a write clears the
// table instead of adding to it.
void tst_headerseeder::replacesWhateverWasStaged()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    for (int i = 0; i < 3; ++i)
        db.Execute(
            QStringLiteral(
                "insert into songhuodantmp (bianma, pinming, shuliang, jine) values ('1', ?, '1', '2')"),
            {QStringLiteral("line %1").arg(i)});
    writeHeaderRow(db, configuredHeaderRow());
    QCOMPARE(stagedRows(db), 1);
    writeHeaderRow(db, configuredHeaderRow());
    QCOMPARE(stagedRows(db), 1);
    const auto header = readHeaderRow(db);
    QVERIFY(header);
    QCOMPARE(header->prefix, QStringLiteral("rq"));
    QVERIFY(header->line2.startsWith(QStringLiteral("地址：")));
    QVERIFY(header->line3.startsWith(QStringLiteral("电话：")));
    // The blank at the end of the first line has to survive storing.
    QVERIFY(header->line1.endsWith(u' '));
}

void tst_headerseeder::valuesAreStoredAsConfigured_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("firstNumber");
    // An apostrophe would end a quoted SQL literal, so this row shows that the value reaches the
    // table unchanged.
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien 's 商 行 ") << "rq"
                                << "rq000001";
    // An empty prefix is allowed; the number is then the six digits alone.
    QTest::newRow("empty prefix") << QStringLiteral("商 行 ") << ""
                                  << "000001";
}

void tst_headerseeder::valuesAreStoredAsConfigured()
{
    QFETCH(QString, line1);
    QFETCH(QString, prefix);
    QFETCH(QString, firstNumber);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    writeHeaderRow(db, {line1, QStringLiteral("地址：x"), QStringLiteral("电话：y"), prefix});
    const auto header = readHeaderRow(db);
    QVERIFY(header);
    QCOMPARE(header->line1, line1);
    QCOMPARE(header->prefix, prefix);
    // No number is used yet, so the count is 0 and the first number ends in 000001.
    QCOMPARE(DocumentNumber(header->prefix, countUsedNumbers(db)), firstNumber);
}

void tst_headerseeder::leftoverSaleLineIsNoHeader()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // An empty table has no header, and the sale line added next must not be taken for one.
    QVERIFY(!readHeaderRow(db));
    db.Execute(QStringLiteral("insert into songhuodantmp (bianhao, kehu, bianma, pinming, shuliang, jine) "
                              "values ('rq000003', '张三', '10010001', '毛巾', '2', '10.00')"));
    QVERIFY(!readHeaderRow(db));
}

void tst_headerseeder::companionProgramWritesTheRow()
{
    test::TestProgramFolder folder;
    {
        // The inner block destroys the QSettings object, which writes the file to disk before the
        // companion starts.
        QSettings ini(folder.file(QStringLiteral("jxcdesk.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("seeder/line1"), QStringLiteral("深 圳 it's 商 行 "));
        ini.setValue(QStringLiteral("seeder/prefix"), QStringLiteral("sz"));
    }
    QProcess hxy;
    hxy.start(installCompanion(folder), {});
    QVERIFY(hxy.waitForFinished(20000));
    QCOMPARE(hxy.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hxy.exitCode(), 0);
    // A successful run prints nothing on standard output.
    QVERIFY(hxy.readAll().isEmpty());
    Connection db;
    db.Open();
    QCOMPARE(stagedRows(db), 1);
    const auto header = readHeaderRow(db);
    QVERIFY(header);
    QCOMPARE(header->line1, QStringLiteral("深 圳 it's 商 行 "));
    QCOMPARE(header->prefix, QStringLiteral("sz"));
}

void tst_headerseeder::companionProgramFailsWithoutDataSource()
{
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    QProcess hxy;
    hxy.start(installCompanion(folder), {});
    QVERIFY(hxy.waitForFinished(20000));
    // Without a data source the program must end by itself with code 1.
    QCOMPARE(hxy.exitCode(), 1);
    // Its reason, for the main window to show.
    QVERIFY(QString::fromLocal8Bit(hxy.readAllStandardError()).contains(QStringLiteral("shd")));
}

void tst_headerseeder::slowCompanionIsWaitedFor()
{
    test::TestProgramFolder folder;
    const QString real = installCompanion(folder);
    // Frees the name hxy for a script that delays the real program.
    QFile::rename(real, folder.file(QStringLiteral("hxy.real")));
    {
        QFile slow(folder.file(QStringLiteral("hxy")));
        QVERIFY(slow.open(QIODevice::WriteOnly));
        // Sleeps one second, then exec replaces the shell with the real program in the same
        // process, so waiting for the script also waits for the program.
        slow.write("#!/bin/sh\nsleep 1\nexec \"$(dirname \"$0\")/hxy.real\"\n");
        slow.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    startCompanion();
    // An empty text means success. The limit of 15000 ms leaves ample room for the delay.
    QCOMPARE(waitForCompanion(15000), QString());
    Connection db;
    db.Open();
    QVERIFY(readHeaderRow(db));
}

// A QCoreApplication is enough for QProcess, so these tests need no display.
QTEST_GUILESS_MAIN(tst_headerseeder)
#include "tst_headerseeder.moc"
