#include "platform/adodc.h"
#include "tests/support/testfolder.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace jxc;

namespace {

Connection opened()
{
    Connection db;
    db.Open();
    return db;
}

void addUnits(const QStringList &units)
{
    Connection db = opened();
    for (const QString &u : units)
        db.Execute(QStringLiteral("insert into danwei (danwei) values (?)"), {u});
}

} // namespace

class tst_datacontrols : public QObject
{
    Q_OBJECT

private slots:
    void recordSourceBindsItsValues_data();
    void recordSourceBindsItsValues();
    void failedRefreshKeepsTheRowsShown();
};

void tst_datacontrols::recordSourceBindsItsValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("quote") << QStringLiteral("O'Neil") << 2;
    QTest::newRow("percent") << QStringLiteral("100%") << 1;
    QTest::newRow("quote and percent") << QStringLiteral("it's 50% \"off\"") << 1;
    QTest::newRow("injection") << QStringLiteral("x' or '1'='1") << 0;
    QTest::newRow("empty text") << QString() << 1;
}

void tst_datacontrols::recordSourceBindsItsValues()
{
    QFETCH(QString, value);
    QFETCH(int, rows);
    test::TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    {
        Connection db = opened();
        for (const QString &k :
             {QStringLiteral("O'Neil"), QStringLiteral("O'Neil"), QStringLiteral("100%"),
              QStringLiteral("100"), QStringLiteral("it's 50% \"off\""), QStringLiteral("")})
            db.Execute(QStringLiteral("insert into kehu (kehu) values (?)"), {k});
        db.Execute(QStringLiteral("insert into kehu (kehu) values (null)"));
    }
    Adodc adodc;
    QCOMPARE(adodc.RecordCount(), 0);
    const QString sql = QStringLiteral("select * from kehu where kehu = ? order by id");
    adodc.setRecordSource(sql, {value});
    adodc.Refresh();
    QCOMPARE(adodc.RecordSource(), sql);
    QCOMPARE(adodc.RecordSourceParameters(), QVariantList{value});
    QCOMPARE(adodc.RecordCount(), rows);
    RecordsetModel *model = adodc.model();
    QCOMPARE(model->rowCount(), rows);
    const int kehu = model->fieldIndex(QStringLiteral("KEHU"));
    QCOMPARE(model->fieldName(kehu), QStringLiteral("kehu"));
    for (int r = 0; r < rows; ++r)
        QCOMPARE(model->value(r, kehu).toString(), value);
}

void tst_datacontrols::failedRefreshKeepsTheRowsShown()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("箱"), QStringLiteral("个")});
    Adodc adodc;
    QSignalSpy refreshed(&adodc, &Adodc::refreshed);
    adodc.setRecordSource(QStringLiteral("select * from danwei"));
    adodc.Refresh();
    adodc.setRecordSource(QStringLiteral("select * from nosuchtable"));
    QVERIFY_THROWS_EXCEPTION(DataError, adodc.Refresh());
    QCOMPARE(refreshed.size(), 1);
    QCOMPARE(adodc.model()->rowCount(), 2);
    QCOMPARE(adodc.RecordCount(), 2);
}

QTEST_MAIN(tst_datacontrols)
#include "tst_datacontrols.moc"
