/*
 * Checks which sale counts as a customer's last purchase of an article, and how that purchase is
 * written out as a note. Sales are put straight into the delivery table of a temporary folder's
 * database; lastPurchase() is then asked for a code and a customer, and LastPurchaseNote() turns
 * its optional result into text. What decides is the greatest document number, not the order of
 * writing.
 */
#include "common/lastpurchase.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

void sold(Connection &db, const QString &number, const QString &customer, const QString &code,
          const QVariant &price = u"3"_s)
{
    // The article name is stored with blanks around it, so the note has to trim it. Date and
    // quantity are the same for all sales, which leaves the number as the one thing to tell them
    // apart by.
    db.Execute(u"insert into songhuodan (bianhao, kehu, bianma, pinming, shijian, shuliang, danjia) "
               u"values (?, ?, ?, ' 毛巾 ', '2026-12-01', '2', ?)"_s,
               {number, customer, code, price});
}

} // namespace

class tst_lastpurchase : public QObject
{
    Q_OBJECT

private slots:
    void theGreatestNumberOfThatCustomerAndCode_data();
    void theGreatestNumberOfThatCustomerAndCode();
    void theNoteAsShown();
};

void tst_lastpurchase::theGreatestNumberOfThatCustomerAndCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("number"); // "" when none
    QTest::newRow("latest of two") << "10010001"
                                   << "张三"
                                   << "rq000007";
    QTest::newRow("another customer's purchase is not his") << "10010001"
                                                            << "李四"
                                                            << "rq000003";
    QTest::newRow("never bought") << "10010002"
                                  << "李四"
                                  << "";
    // The name is compared as typed: the blank after 张三 makes it another customer, and nothing is
    // found.
    QTest::newRow("the customer as typed") << "10010001"
                                           << "张三 "
                                           << "";
}

void tst_lastpurchase::theGreatestNumberOfThatCustomerAndCode()
{
    QFETCH(QString, code);
    QFETCH(QString, customer);
    QFETCH(QString, number);
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    // The greater number is written first, so taking the last row written would wrongly give
    // rq000002. The sale rq000009 has a still greater number but another code, and must not be
    // chosen for 10010001.
    sold(db, u"rq000007"_s, u"张三"_s, u"10010001"_s);
    sold(db, u"rq000002"_s, u"张三"_s, u"10010001"_s);
    sold(db, u"rq000003"_s, u"李四"_s, u"10010001"_s);
    sold(db, u"rq000009"_s, u"张三"_s, u"10010002"_s);
    const std::optional<LastPurchase> last = lastPurchase(db, code, customer);
    // An empty expected number stands for no purchase, which must come back as an empty optional
    // and not as a record with blank fields.
    QCOMPARE(last.has_value(), !number.isEmpty());
    if (last)
        QCOMPARE(last->number, number);
}

void tst_lastpurchase::theNoteAsShown()
{
    test::TestProgramFolder folder;
    Connection db;
    db.Open();
    sold(db, u"rq000001"_s, u"张三"_s, u"10010001"_s, u"2.5"_s);
    // The price is shown with three decimals, 2.5 as 2.500, while the quantity stays as stored.
    QCOMPARE(LastPurchaseNote(lastPurchase(db, u"10010001"_s, u"张三"_s)),
             u"          客户最近交易信息\r\n\r\n客户名称：张三\r\n单据编号：rq000001\r\n商品名称：毛巾\r\n"
             u"    时间：2026-12-01\r\n    数量：2\r\n    单价：2.500\r\n"_s);
    // The higher number makes this sale the last one, so the same question now finds the row whose
    // price is Null; it is shown as 0.000.
    sold(db, u"rq000002"_s, u"张三"_s, u"10010001"_s, QVariant());
    QVERIFY(LastPurchaseNote(lastPurchase(db, u"10010001"_s, u"张三"_s)).endsWith(u"单价：0.000\r\n"_s));
    // Without a purchase the note is one sentence, so the caller can pass on the optional
    // unchecked.
    QCOMPARE(LastPurchaseNote(std::nullopt), u"没有该客户购买此商品的记录！"_s);
}

QTEST_GUILESS_MAIN(tst_lastpurchase)
#include "tst_lastpurchase.moc"
