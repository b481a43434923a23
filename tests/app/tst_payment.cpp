#include "app/payment.h"
#include "common/documentnumber.h"
#include "platform/ado.h"
#include "platform/settings.h"
#include "tests/support/flushrecorder.h"
#include "tests/support/testfolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

qint64 stage(Connection &db, const QString &customer, const QString &name, const QString &quantity,
             const QString &code = QStringLiteral("10010001"), const QString &unit = QStringLiteral("个"))
{
    db.Execute(
        QStringLiteral(
            "insert into songhuodantmp (bianhao, kehu, bianma, pinming, danwei, shuliang, danjia, jine, "
            "beizhu, shijian, fahuoren, beiyong1) values ('rq000001', ?, ?, ?, ?, ?, '5.000', "
            "'10.00', '', '2026-12-15', '王五', '2.00')"),
        {customer, code, name, unit, quantity});
    // This connection's own row: with two counters staging at once the largest id may be the
    // other counter's line.
    return db.Query(QStringLiteral("select last_insert_rowid() as id"))
        .Text(QStringLiteral("id"))
        .toLongLong();
}

void product(Connection &db, const QString &name, const QString &stock, const QString &cost,
             const QString &unit = QString())
{
    db.Execute(QStringLiteral(
                   "insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, shuliang, jine) "
                   "values ('10010001', ?, ?, ?, '5', ?, '0')"),
               {name, unit, cost, stock});
}

SaleLedgerRow sale(const QString &customer = QStringLiteral("张三"))
{
    return {QStringLiteral("rq000001"),   customer,
            QStringLiteral("10.00"),      QStringLiteral("10.00"),
            QStringLiteral("0.00"),       QStringLiteral("admin"),
            QStringLiteral("2026-12-15"), QStringLiteral("甘若林"),
            QStringLiteral("0"),          QStringLiteral("2.00")};
}

QString one(Connection &db, const QString &sql, const QVariantList &params = {})
{
    Recordset rs = db.Query(sql, params);
    return rs.Eof() ? QStringLiteral("<none>") : rs.Text(QStringLiteral("v"));
}

int count(Connection &db, const QString &table)
{
    return one(db, QStringLiteral("select count(*) as v from ") + table).toInt();
}

constexpr int kPaymentsEach = 150;

// One of two counters paying on one database: each sale is paid under the number its window
// showed before the other counter booked it. Gives "" when every sale was paid, else which one
// was not.
// A step that found the file busy past the busy timeout wrote nothing (the locked-database test
// shows it), so the operator presses again; on a loaded machine the other counter can keep the
// file for longer than that timeout.
template <typename Step> auto pressAgainWhileLocked(Step step)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return step();
        } catch (const DataError &e) {
            if (attempt == 20 || !e.text().contains(QStringLiteral("locked")))
                throw;
        }
    }
}

QString payAtTheCounter()
{
    Connection db;
    db.Open();
    for (int i = 0; i < kPaymentsEach; ++i) {
        const qint64 id = pressAgainWhileLocked(
            [&] { return stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("1")); });
        const PaymentOutcome outcome = pressAgainWhileLocked([&] {
            SaleLedgerRow s = sale();
            s.number = FreeDocumentNumber(db, QStringLiteral("rq"));
            return commitSale(db, s, {id}, QStringLiteral("rq"));
        });
        if (outcome.result != PaymentOutcome::Paid)
            return QStringLiteral("sale %1 (staged line %2) not paid: %3")
                .arg(i)
                .arg(id)
                .arg(int(outcome.result));
    }
    return {};
}

// The second counter: this test program run again.
int payAsTheOtherProcess(const QString &folder)
{
    setProgramFolder(folder);
    try {
        const QString failure = payAtTheCounter();
        if (failure.isEmpty())
            return 0;
        qWarning("%s", qPrintable(failure));
    } catch (const DataError &e) {
        qWarning("%s", qPrintable(e.text()));
    }
    return 1;
}

} // namespace

class tst_payment : public QObject
{
    Q_OBJECT

private slots:
    void paymentRefusals_data();
    void paymentRefusals();
    void stockAndValue_data();
    void stockAndValue();
    void twoLinesOfOneProduct();
    void booksTheDocument();
    void aPaidSaleSurvivesAPowerCut();
    void onlyItsOwnLines();
    void takenNumberGivesWayToTheNextFree_data();
    void takenNumberGivesWayToTheNextFree();
    void nothingLeftIsRefused();
    void otherCustomerIsRefused();
    void failureLeavesNothingWritten();
    void lockedDatabaseFailsThePaymentAndSaysSo();
    void deletedProductComesBack();
    void twoProcessesPayingAtOnceBookEveryNumberOnce();
};

void tst_payment::paymentRefusals_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no total") << QString() << u"10"_s << u"没有数据！"_s;
    QTest::newRow("no total, nothing received") << QString() << QString() << u"没有数据！"_s;
    QTest::newRow("nothing received") << u"10.00"_s << QString() << u"金额不能为空！"_s;
    QTest::newRow("more than the total") << u"10.00"_s << u"10.01"_s << u"收款数不能大于应收款"_s;
    QTest::newRow("more than a zero total") << u"0.00"_s << u"1"_s << u"收款数不能大于应收款"_s;
    QTest::newRow("below zero") << u"10.00"_s << u"-0.01"_s << u"收款数不能小于0"_s;
    QTest::newRow("below a zero total") << u"0"_s << u"-5"_s << u"收款数不能小于0"_s;
    QTest::newRow("all of it") << u"10.00"_s << u"10.00"_s << QString();
    QTest::newRow("part of it") << u"10.00"_s << u"4"_s << QString();
    QTest::newRow("none of it") << u"10.00"_s << u"0"_s << QString();
    QTest::newRow("zero total, zero received") << u"0.00"_s << u"0"_s << QString();
}

void tst_payment::paymentRefusals()
{
    QFETCH(QString, total);
    QFETCH(QString, received);
    QFETCH(QString, refusal);
    QCOMPARE(checkPayment(total, received), refusal);
}

void tst_payment::stockAndValue_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("newStock");
    QTest::addColumn<QString>("newValue");
    QTest::addColumn<QString>("unit");     // the product's
    QTest::addColumn<QString>("lineUnit"); // the line's
    QTest::addColumn<QString>("newUnit");
    // A product first met at the counter has no unit: it takes the unit of its first sale.
    QTest::newRow("below zero") << "2"
                                << "1.25"
                                << "5"
                                << "-3"
                                << " 0"
                                << ""
                                << "个"
                                << "个";
    QTest::newRow("whole value") << "10"
                                 << "1.25"
                                 << "2"
                                 << " 8"
                                 << " 10"
                                 << ""
                                 << "个"
                                 << "个";
    QTest::newRow("value without trailing zero") << "10"
                                                 << "2.5"
                                                 << "5"
                                                 << " 5"
                                                 << " 12.5"
                                                 << ""
                                                 << "个"
                                                 << "个";
    QTest::newRow("to zero") << "3"
                             << "1.1"
                             << "3"
                             << " 0"
                             << " 0"
                             << ""
                             << "个"
                             << "个";
    QTest::newRow("stored Str form read back") << " 8.5"
                                               << "2"
                                               << "0.5"
                                               << " 8"
                                               << " 16"
                                               << ""
                                               << "个"
                                               << "个";
    // The line's unit is the product's from then on; a line without one leaves the product's.
    QTest::newRow("another unit") << "10"
                                  << "1"
                                  << "2"
                                  << " 8"
                                  << " 8"
                                  << "支"
                                  << "盒"
                                  << "盒";
    QTest::newRow("a line without a unit") << "10"
                                           << "1"
                                           << "2"
                                           << " 8"
                                           << " 8"
                                           << "支"
                                           << ""
                                           << "支";
    QTest::newRow("neither has a unit") << "10"
                                        << "1"
                                        << "2"
                                        << " 8"
                                        << " 8"
                                        << ""
                                        << ""
                                        << "";
}

void tst_payment::stockAndValue()
{
    QFETCH(QString, stock);
    QFETCH(QString, cost);
    QFETCH(QString, quantity);
    QFETCH(QString, newStock);
    QFETCH(QString, newValue);
    QFETCH(QString, unit);
    QFETCH(QString, lineUnit);
    QFETCH(QString, newUnit);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), stock, cost, unit);
    const qint64 id = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), quantity,
                            QStringLiteral("10010001"), lineUnit);
    QCOMPARE(commitSale(db, sale(), {id}).result, PaymentOutcome::Paid);
    QCOMPARE(one(db, QStringLiteral("select shuliang as v from pinming")), newStock);
    QCOMPARE(one(db, QStringLiteral("select jine as v from pinming")), newValue);
    QCOMPARE(one(db, QStringLiteral("select danwei as v from pinming")), newUnit);
}

void tst_payment::twoLinesOfOneProduct()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 a = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("2"));
    const qint64 b = stage(db, QStringLiteral("张三"), QStringLiteral(" 毛巾 "), QStringLiteral("3"));
    QCOMPARE(commitSale(db, sale(), {a, b}).lines, 2);
    QCOMPARE(one(db, QStringLiteral("select shuliang as v from pinming")), QStringLiteral(" 5"));
}

void tst_payment::booksTheDocument()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 id = stage(db, QStringLiteral("O'Neil 商店"), QStringLiteral("毛巾"), QStringLiteral("2"));
    QCOMPARE(commitSale(db, sale(QStringLiteral("O'Neil 商店")), {id}).result, PaymentOutcome::Paid);
    QCOMPARE(count(db, QStringLiteral("songhuodan")), 1);
    QCOMPARE(count(db, QStringLiteral("songhuodantmp")), 0);
    QCOMPARE(
        one(db,
            QStringLiteral(
                "select bianhao || '|' || kehu || '|' || bianma || '|' || pinming || '|' || danwei || '|' "
                "|| shuliang || '|' || danjia || '|' || jine || '|' || beiyong1 as v from songhuodan")),
        QStringLiteral("rq000001|O'Neil 商店|10010001|毛巾|个|2|5.000|10.00|2.00"));
    QVERIFY(db.Query(QStringLiteral("select * from songhuodan where dingdan is null and beiyong4 is null"))
                .Bof() == false);
    QCOMPARE(
        one(db, QStringLiteral(
                    "select bianhao || '|' || kehu || '|' || zhaiyao || '|' || yingshou || '|' || yishou "
                    "|| '|' || qiankuan || '|' || shoukuanren || '|' || shijian || '|' || yuangong || '|' "
                    "|| y1 || '|' || y2 as v from xianjin")),
        QStringLiteral("rq000001|O'Neil 商店|发货|10.00|10.00|0.00|admin|2026-12-15|甘若林|0|2.00"));
    QCOMPARE(one(db, QStringLiteral("select kehu as v from kehu")), QStringLiteral("O'Neil 商店"));
    QCOMPARE(one(db, QStringLiteral("select bianhao as v from bianhao")), QStringLiteral("rq000001"));
    // A known customer is not added twice.
    const qint64 next = stage(db, QStringLiteral("O'Neil 商店"), QStringLiteral("毛巾"), QStringLiteral("1"));
    SaleLedgerRow second = sale(QStringLiteral("O'Neil 商店"));
    second.number = QStringLiteral("rq000002");
    commitSale(db, second, {next});
    QCOMPARE(count(db, QStringLiteral("kehu")), 1);
    QCOMPARE(count(db, QStringLiteral("bianhao")), 2);
}

// A commit in the rollback journal's mode is done when its journal is deleted; until the folder is
// flushed after that, a power cut brings the journal back and the next open rolls the sale back.
void tst_payment::aPaidSaleSurvivesAPowerCut()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 id = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("2"));
    const QString journal = folder.file(QStringLiteral("shd.mdb-journal"));
    test::FlushRecorder flushes({journal});
    QCOMPARE(commitSale(db, sale(), {id}).result, PaymentOutcome::Paid);
    const QList<test::FlushRecorder::Flush> ofFolder = flushes.of(folder.path());
    QVERIFY(!ofFolder.isEmpty());
    QVERIFY2(!ofFolder.last().present.contains(journal),
             "the folder was last flushed with the journal in it");
    QVERIFY(!QFileInfo::exists(journal));
}

void tst_payment::takenNumberGivesWayToTheNextFree_data()
{
    QTest::addColumn<QStringList>("used"); // numbers documents carry already
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("booked");
    QTest::addColumn<QString>("next");
    QTest::newRow("free") << QStringList{} << "rq000001"
                          << "rq000001"
                          << "rq000002";
    QTest::newRow("taken meanwhile") << QStringList{QStringLiteral("rq000001")} << "rq000001"
                                     << "rq000002"
                                     << "rq000003";
    // A number booked out of turn (typed into the box once) is skipped as well.
    QTest::newRow("the next one taken too")
        << QStringList{QStringLiteral("rq000001"), QStringLiteral("rq000003")} << "rq000001"
        << "rq000004"
        << "rq000005";
    QTest::newRow("none shown") << QStringList{QStringLiteral("rq000001")} << ""
                                << "rq000002"
                                << "rq000003";
}

void tst_payment::takenNumberGivesWayToTheNextFree()
{
    QFETCH(QStringList, used);
    QFETCH(QString, shown);
    QFETCH(QString, booked);
    QFETCH(QString, next);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    for (const QString &n : used)
        db.Execute(QStringLiteral("insert into bianhao (bianhao) values (?)"), {n});
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 id = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("2"));
    SaleLedgerRow s = sale();
    s.number = shown;
    const PaymentOutcome outcome = commitSale(db, s, {id}, QStringLiteral("rq"));
    QCOMPARE(outcome.number, booked);
    QCOMPARE(outcome.nextNumber, next);
    QCOMPARE(one(db, QStringLiteral("select group_concat(bianhao) as v from songhuodan")), booked);
    QCOMPARE(one(db, QStringLiteral("select group_concat(bianhao) as v from xianjin")), booked);
    QCOMPARE(one(db, QStringLiteral("select count(*) as v from bianhao where bianhao = ?"), {booked}),
             QStringLiteral("1"));
}

void tst_payment::onlyItsOwnLines()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 mine = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("1"));
    db.Execute(
        QStringLiteral("insert into songhuodantmp (pinming, shuliang, jine) values ('进货行', '9', '90')"));
    commitSale(db, sale(), {mine, 9999});
    QCOMPARE(count(db, QStringLiteral("songhuodan")), 1);
    QCOMPARE(one(db, QStringLiteral("select pinming as v from songhuodantmp")), QStringLiteral("进货行"));
}

void tst_payment::nothingLeftIsRefused()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 id = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("1"));
    db.Execute(QStringLiteral("delete from songhuodantmp")); // another window emptied the staging table
    QCOMPARE(commitSale(db, sale(), {id}).result, PaymentOutcome::NoLines);
    QCOMPARE(commitSale(db, sale(), {}).result, PaymentOutcome::NoLines);
    QCOMPARE(count(db, QStringLiteral("xianjin")), 0);
    QCOMPARE(count(db, QStringLiteral("bianhao")), 0);
}

void tst_payment::otherCustomerIsRefused()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 id = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("1"));
    QCOMPARE(commitSale(db, sale(QString()), {id}).result, PaymentOutcome::OtherCustomer);
    QCOMPARE(count(db, QStringLiteral("songhuodan")), 0);
    QCOMPARE(count(db, QStringLiteral("songhuodantmp")), 1);
}

void tst_payment::failureLeavesNothingWritten()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 id = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("2"));
    // The stock update is the last write but one: make it fail.
    db.Execute(QStringLiteral(
        "create trigger fail_stock before update on pinming begin select raise(abort, 'disk full'); end"));
    QVERIFY_THROWS_EXCEPTION(DataError, commitSale(db, sale(), {id}));
    for (const char *table : {"songhuodan", "xianjin", "kehu", "bianhao"})
        QCOMPARE(count(db, QString::fromLatin1(table)), 0);
    QCOMPARE(count(db, QStringLiteral("songhuodantmp")), 1);
    QCOMPARE(one(db, QStringLiteral("select shuliang as v from pinming")), QStringLiteral("10"));
    // Once the fault is gone the same document books once.
    db.Execute(QStringLiteral("drop trigger fail_stock"));
    QCOMPARE(commitSale(db, sale(), {id}).result, PaymentOutcome::Paid);
    QCOMPARE(commitSale(db, sale(), {id}).result, PaymentOutcome::NoLines);
    QCOMPARE(count(db, QStringLiteral("songhuodan")), 1);
    QCOMPARE(count(db, QStringLiteral("xianjin")), 1);
}

void tst_payment::lockedDatabaseFailsThePaymentAndSaysSo()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    product(db, QStringLiteral("毛巾"), QStringLiteral("10"), QStringLiteral("1"));
    const qint64 id = stage(db, QStringLiteral("张三"), QStringLiteral("毛巾"), QStringLiteral("2"));
    {
        // Another copy of the program reads on and on: the payment can write, but its commit
        // never gets the file to itself.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(folder.file(QStringLiteral("shd.mdb")));
        QVERIFY(other.open());
        QSqlQuery reading(other);
        reading.setForwardOnly(true);
        QVERIFY(reading.exec(QStringLiteral("select id from songhuodantmp")));
        QVERIFY(reading.next());
        try {
            commitSale(db, sale(), {id});
            QFAIL("a payment that could not be committed was taken as paid");
        } catch (const DataError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("locked")), qPrintable(e.text()));
        }
        reading.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    for (const char *table : {"songhuodan", "xianjin", "kehu", "bianhao"})
        QCOMPARE(count(db, QString::fromLatin1(table)), 0);
    QCOMPARE(count(db, QStringLiteral("songhuodantmp")), 1);
    QCOMPARE(one(db, QStringLiteral("select shuliang as v from pinming")), QStringLiteral("10"));
    // The file free again, the same sale books once.
    QCOMPARE(commitSale(db, sale(), {id}).result, PaymentOutcome::Paid);
    QCOMPARE(count(db, QStringLiteral("xianjin")), 1);
    QCOMPARE(count(db, QStringLiteral("songhuodan")), 1);
}

void tst_payment::deletedProductComesBack()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    const qint64 id = stage(db, QStringLiteral("张三"), QStringLiteral("已删商品"), QStringLiteral("2"),
                            QStringLiteral("10010007"));
    QCOMPARE(commitSale(db, sale(), {id}).result, PaymentOutcome::Paid);
    QCOMPARE(
        one(db, QStringLiteral(
                    "select bianma || '|' || danwei || '|' || shuliang || '|' || jine as v from pinming")),
        QStringLiteral("10010007|个|-2| 0"));
}

void tst_payment::twoProcessesPayingAtOnceBookEveryNumberOnce()
{
    test::TestProgramFolder folder;
    {
        Connection db;
        db.Open();
        product(db, QStringLiteral("毛巾"), QStringLiteral("100000"), QStringLiteral("1"));
    }
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("JXC_PAYMENT_COUNTER"), folder.path());
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(other.waitForStarted());
    const QString failure = payAtTheCounter();
    QVERIFY(other.waitForFinished(120000));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(other.exitCode(), 0);

    Connection db;
    db.Open();
    const int sales = 2 * kPaymentsEach;
    QCOMPARE(count(db, QStringLiteral("xianjin")), sales);
    QCOMPARE(one(db, QStringLiteral("select count(distinct bianhao) as v from xianjin")),
             QString::number(sales));
    QCOMPARE(one(db, QStringLiteral("select count(distinct bianhao) as v from songhuodan")),
             QString::number(sales));
    QCOMPARE(count(db, QStringLiteral("bianhao")), sales);
    QCOMPARE(one(db, QStringLiteral(
                         "select count(*) as v from songhuodan s join xianjin x on x.bianhao = s.bianhao")),
             QString::number(sales));
    QCOMPARE(one(db, QStringLiteral("select max(bianhao) as v from bianhao")), QStringLiteral("rq000300"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("JXC_PAYMENT_COUNTER"))
        return payAsTheOtherProcess(qEnvironmentVariable("JXC_PAYMENT_COUNTER"));
    tst_payment test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_payment.moc"
