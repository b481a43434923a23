/*
 * Checks the arithmetic and the length limits of a document line, all of it on text as typed into
 * the entry controls. LineAmount() multiplies price by quantity, DiscountValid() and
 * DiscountedPrice() handle a discount given in tenths, and the two TooLong functions return an
 * empty string for acceptable input or a message naming the value. Most tests pair a _data slot,
 * which lists the cases, with a slot of the same name that Qt Test runs once for each row.
 */
#include "common/lineprice.h"

#include <QTest>

using namespace jxc;

// A _data slot must be named after its test exactly, as Qt Test finds it by that name.
class tst_lineprice : public QObject
{
    Q_OBJECT

private slots:
    void lineAmount_data();
    void lineAmount();
    void discount_data();
    void discount();
    void lowStockNote();
    void quantityLength_data();
    void quantityLength();
    void priceLength_data();
    void priceLength();
};

// Up to eight characters pass, counted after trimming and without the sign. The point does count:
// 9999.999 has seven digits and a point, which makes eight, while 99999.999 makes nine.
void tst_lineprice::quantityLength_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("taken");
    QTest::newRow("eight digits") << QStringLiteral("99999999") << true;
    QTest::newRow("nine digits") << QStringLiteral("100000000") << false;
    QTest::newRow("eight with the point") << QStringLiteral("9999.999") << true;
    QTest::newRow("nine with the point") << QStringLiteral("99999.999") << false;
    QTest::newRow("a sign does not count") << QStringLiteral("-99999999") << true;
    QTest::newRow("blanks around do not count") << QStringLiteral("  12345678 ") << true;
    QTest::newRow("empty") << QString() << true;
}

// Where the prints' narrowest quantity column holds eight characters and a sign.
void tst_lineprice::quantityLength()
{
    QFETCH(QString, quantity);
    QFETCH(bool, taken);
    const QString why = quantityTooLong(quantity);
    QCOMPARE(why.isEmpty(), taken);
    // The message quotes the quantity trimmed, so the blanks around the typed text do not show up
    // in it.
    if (!taken)
        QCOMPARE(why,
                 QStringLiteral("数量 %1 太长：数量最多 8 位（小数点也算一位），单据上才印得下，请检查数量。")
                     .arg(quantity.trimmed()));
}

// The same limit of eight, but here a minus sign uses up one place: -99999999 is nine characters
// and is refused, although the same text passes as a quantity.
void tst_lineprice::priceLength_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("taken");
    QTest::newRow("eight digits") << QStringLiteral("99999999") << true;
    QTest::newRow("nine digits") << QStringLiteral("100000000") << false;
    QTest::newRow("eight with the point") << QStringLiteral("99999.99") << true;
    QTest::newRow("nine with the point") << QStringLiteral("999999.99") << false;
    QTest::newRow("a sign counts") << QStringLiteral("-99999999") << false;
    QTest::newRow("blanks around do not count") << QStringLiteral("  12345678 ") << true;
    // Too long for a 64-bit integer, so this row would catch a check that went through such a
    // number instead of counting characters.
    QTest::newRow("twenty digits") << QStringLiteral("12345678901234567890") << false;
    QTest::newRow("empty") << QString() << true;
}

// Where the prints' narrowest price columns hold eight digits with their three decimals.
void tst_lineprice::priceLength()
{
    QFETCH(QString, price);
    QFETCH(bool, taken);
    const QString why = priceTooLong(price);
    QCOMPARE(why.isEmpty(), taken);
    if (!taken)
        QCOMPARE(why, QStringLiteral(
                          "单价 %1 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。")
                          .arg(price.trimmed()));
}

// The product is rounded to three decimals and the result again to two, and that is the text
// returned. Empty text counts as 0, blanks around a number are ignored, and the number at the
// start of a text is used even if letters follow.
void tst_lineprice::lineAmount_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::newRow("2 x 1.5") << QStringLiteral("1.5") << QStringLiteral("2") << QStringLiteral("3.00");
    // 0.333 x 3 = 0.999, which stays 0.999 at three decimals and rounds up to 1.00 at two.
    QTest::newRow("0.999 shown with two decimals")
        << QStringLiteral("0.333") << QStringLiteral("3") << QStringLiteral("1.00");
    QTest::newRow("empty quantity") << QStringLiteral("12.5") << QString() << QStringLiteral("0.00");
    QTest::newRow("empty price") << QString() << QStringLiteral("4") << QStringLiteral("0.00");
    QTest::newRow("blanks around") << QStringLiteral(" 2.5 ") << QStringLiteral(" 4")
                                   << QStringLiteral("10.00");
    // 0.0045 is cut to 0.005 at three decimals first, which then shows as 0.01.
    QTest::newRow("half up at three decimals")
        << QStringLiteral("0.0045") << QStringLiteral("1") << QStringLiteral("0.01");
    // The counterpart of the row above: 0.0004 is already 0.000 after the first rounding, so
    // nothing is left to round up.
    QTest::newRow("0.0004 cut to 0.000")
        << QStringLiteral("0.0004") << QStringLiteral("1") << QStringLiteral("0.00");
    // As a double, 2.675 lies slightly below its decimal value, so plain formatting to two
    // decimals would give 2.67. The expected 2.68 needs rounding that works on the decimal value.
    QTest::newRow("2.675 shows 2.68")
        << QStringLiteral("2.675") << QStringLiteral("1") << QStringLiteral("2.68");
    QTest::newRow("negative quantity")
        << QStringLiteral("2.5") << QStringLiteral("-3") << QStringLiteral("-7.50");
    QTest::newRow("letters count 0") << QStringLiteral("abc") << QStringLiteral("3")
                                     << QStringLiteral("0.00");
    QTest::newRow("number then letters")
        << QStringLiteral("12.5kg") << QStringLiteral("2") << QStringLiteral("25.00");
    // Large amounts come out in full, with no exponent and no grouping marks.
    QTest::newRow("large") << QStringLiteral("99999.99") << QStringLiteral("1000")
                           << QStringLiteral("99999990.00");
}

void tst_lineprice::lineAmount()
{
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QCOMPARE(LineAmount(price, quantity), amount);
}

// The discount is in tenths of the base price: 100 at 8.5 gives 100 x 8.5 / 10 = 85.000. Values
// from 0 to 10 are valid, both ends included, and the price has three decimals.
void tst_lineprice::discount_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("price");
    QTest::newRow("100 at 8.5") << QStringLiteral("100") << QStringLiteral("8.5") << true
                                << QStringLiteral("85.000");
    QTest::newRow("no discount") << QStringLiteral("12.34") << QStringLiteral("10") << true
                                 << QStringLiteral("12.340");
    // An empty discount is valid and means 0, so the price becomes 0.000 and not the full base
    // price. Code that wants "no discount" must pass 10.
    QTest::newRow("empty discount is 0")
        << QStringLiteral("100") << QString() << true << QStringLiteral("0.000");
    QTest::newRow("0 is valid") << QStringLiteral("100") << QStringLiteral("0") << true
                                << QStringLiteral("0.000");
    // 0.335 x 5 / 10 = 0.1675, a half at the fourth decimal, which goes up to 0.168.
    QTest::newRow("half up at three decimals")
        << QStringLiteral("0.335") << QStringLiteral("5") << true << QStringLiteral("0.168");
    QTest::newRow("empty base") << QString() << QStringLiteral("8") << true << QStringLiteral("0.000");
    // DiscountedPrice() does not check the range: it still returns 105.000 for a refused 10.5.
    // Callers have to ask DiscountValid() themselves.
    QTest::newRow("10.5 refused") << QStringLiteral("100") << QStringLiteral("10.5") << false
                                  << QStringLiteral("105.000");
    QTest::newRow("11 refused") << QStringLiteral("100") << QStringLiteral("11") << false
                                << QStringLiteral("110.000");
    QTest::newRow("negative refused")
        << QStringLiteral("100") << QStringLiteral("-1") << false << QStringLiteral("-10.000");
}

void tst_lineprice::discount()
{
    QFETCH(QString, base);
    QFETCH(QString, discount);
    QFETCH(bool, valid);
    QFETCH(QString, price);
    QCOMPARE(DiscountValid(discount), valid);
    QCOMPARE(DiscountedPrice(base, discount), price);
}

void tst_lineprice::lowStockNote()
{
    // The whole text is compared, so the CR LF line ends and the blanks before the number are part
    // of what is expected.
    QCOMPARE(LowStockNote(u"3"), QStringLiteral("  当前库存量\r\n     3\r\n请及时补充库存"));
}

// The functions under test just turn strings into strings or a bool, so no application object is
// created.
QTEST_APPLESS_MAIN(tst_lineprice)
#include "tst_lineprice.moc"
