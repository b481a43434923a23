#include "platform/adodc.h"
#include "platform/datacontrols.h"
#include "tests/support/testfolder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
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

// Types text key by key (QTest::keyClicks takes ASCII only).
void type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &release);
    }
}

} // namespace

class tst_datacontrols : public QObject
{
    Q_OBJECT

private slots:
    void recordSourceBindsItsValues_data();
    void recordSourceBindsItsValues();
    void failedRefreshKeepsTheRowsShown();
    void comboKeepsItsTextAcrossRefresh();
    void comboPickAndLeavingTheBox();
    void listClickGivesTheEntryText();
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

void tst_datacontrols::comboKeepsItsTextAcrossRefresh()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("箱"), QStringLiteral("个"), QStringLiteral("箱子")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from danwei order by danwei"));
    DataCombo combo;
    combo.setListField(QStringLiteral("danwei"));
    combo.setRowSource(&adodc);
    adodc.Refresh();
    QStringList changes;
    combo.Change = [&] { changes << combo.Text(); };

    type(combo.lineEdit(), QStringLiteral("新单位"));
    QCOMPARE(changes, (QStringList{QStringLiteral("新"), QStringLiteral("新单"), QStringLiteral("新单位")}));
    adodc.Refresh();
    adodc.setRecordSource(QStringLiteral("select * from danwei where danwei = ?"), {QStringLiteral("个")});
    adodc.Refresh();
    QCOMPARE(combo.Text(), QStringLiteral("新单位"));
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("新单位"));
    QCOMPARE(changes.size(), 3);

    combo.setText(QStringLiteral("新单位"));
    QCOMPARE(changes.size(), 3);
    combo.setText(QStringLiteral("箱"));
    QCOMPARE(changes.size(), 4);
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("箱"));

    // A change handler that re-points the box's own list as the user types, as the name searches do.
    combo.setText(QString());
    changes.clear();
    combo.Change = [&] {
        changes << combo.Text();
        adodc.setRecordSource(
            QStringLiteral("select * from danwei where danwei like '%' || ? || '%' order by danwei"),
            {combo.Text()});
        adodc.Refresh();
    };
    type(combo.lineEdit(), QStringLiteral("箱子"));
    QCOMPARE(changes, (QStringList{QStringLiteral("箱"), QStringLiteral("箱子")}));
    QCOMPARE(combo.Text(), QStringLiteral("箱子"));
    QCOMPARE(combo.count(), 1);
}

void tst_datacontrols::comboPickAndLeavingTheBox()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("台"), QStringLiteral("abc"), QStringLiteral("箱")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from danwei order by id"));
    DataCombo combo;
    combo.setRowSource(&adodc);
    combo.setListField(QStringLiteral("danwei"));
    adodc.Refresh();
    QStringList events;
    combo.Change = [&] { events << QStringLiteral("Change ") + combo.Text(); };
    combo.Click = [&] { events << QStringLiteral("Click ") + combo.Text(); };

    QVERIFY(combo.clickItem(QStringLiteral("箱")));
    QCOMPARE(events, (QStringList{QStringLiteral("Change 箱"), QStringLiteral("Click 箱")}));
    QVERIFY(combo.clickItem(2));
    QCOMPARE(events.size(), 3); // the same entry again: a click, no change
    QCOMPARE(events.last(), QStringLiteral("Click 箱"));
    QVERIFY(!combo.clickItem(QStringLiteral("件")));

    // Typing the text of an entry is no pick, also when the user leaves the box.
    combo.setText(QString());
    events.clear();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("abc"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    QCOMPARE(combo.Text(), QStringLiteral("abc"));
    QCOMPARE(events, (QStringList{QStringLiteral("Change a"), QStringLiteral("Change ab"),
                                  QStringLiteral("Change abc")}));

    combo.setEnabled(false);
    QVERIFY(!combo.clickItem(0));
}

void tst_datacontrols::listClickGivesTheEntryText()
{
    test::TestProgramFolder folder;
    addUnits({QStringLiteral("箱"), QStringLiteral("个"), QStringLiteral("件")});
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from danwei order by id"));
    DataList list;
    list.setRowSource(&adodc);
    list.setListField(QStringLiteral("danwei"));
    adodc.Refresh();
    QStringList seen;
    list.Click = [&] { seen << list.Text(); };
    QCOMPARE(list.Text(), QString());

    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QRect third = list.visualRect(list.model()->index(2, list.modelColumn()));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QCOMPARE(seen, QStringList{QStringLiteral("件")});
    QVERIFY(list.clickItem(QStringLiteral("箱")));
    QCOMPARE(seen.last(), QStringLiteral("箱"));
    QCOMPARE(list.Text(), QStringLiteral("箱"));

    adodc.Refresh();
    QCOMPARE(list.Text(), QString());
    list.setEnabled(false); // a list that is switched off takes no pick
    QVERIFY(!list.clickItem(0));
    QCOMPARE(seen.size(), 2);
}

QTEST_MAIN(tst_datacontrols)
#include "tst_datacontrols.moc"
