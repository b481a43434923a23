/*
 * Fixes the expected results of turning typed or stored text into numbers and numbers into printed
 * text, mostly as tables. A slot whose name ends in _data fills rows, and QtTest calls the slot of
 * the same name once for each row. Nothing is carried from one row to the next, so their order
 * does not matter. The last two slots deal with the largest amount that is still written plainly.
 */
#include "platform/numbertext.h"

#include <QTest>

#include <limits>

using namespace jxc;

class tst_numbertext : public QObject
{
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void format_data();
    void format();
    void str_data();
    void str();
    void intAndRounding();
    void trim_data();
    void trim();
    void withinPlainAmount_data();
    void withinPlainAmount();
    void theTextsHoldThePlainBoundExactly();
};

void tst_numbertext::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("number then letters") << "12.5kg" << 12.5;
    QTest::newRow("leading blanks") << "   7" << 7.0;
    QTest::newRow("line feed first") << "\n5" << 5.0;
    QTest::newRow("tab, carriage return, vertical tab, form feed first") << "\t\r\v\f-5" << -5.0;
    // Blanks are skipped before the sign but not after it, so the scan finds no digit behind the
    // minus and gives 0.
    QTest::newRow("line feed after the sign ends it") << "-\n5" << 0.0;
    QTest::newRow("negative") << "-3.25" << -3.25;
    QTest::newRow("stored Str form") << " 12.5" << 12.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("trailing point") << "8." << 8.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // An e counts only with digits behind it; here the number ends before it and stays 2 instead
    // of turning 0.
    QTest::newRow("e without digits") << "2e" << 2.0;
    QTest::newRow("full-width blank is no blank") << QStringLiteral("\u30003") << 0.0;
    QTest::newRow("blank inside ends the number") << "1 000" << 1.0;
    QTest::newRow("plus sign") << "+4.5" << 4.5;
    QTest::newRow("plus then minus") << "+-4" << 0.0;
    QTest::newRow("largest amount") << "9999999999.99" << 9999999999.99;
    QTest::newRow("tenth") << "0.1" << 0.1;
    QTest::newRow("seventeen digits") << "0.30000000000000004" << 0.30000000000000004;
    QTest::newRow("twenty-five digits") << "1234567890123456789012345" << 1234567890123456789012345.0;
    // 2^53 + 1 has no double of its own. It lies midway between ...992 and ...994, and the tie
    // goes to the even significand, ...992.
    QTest::newRow("halfway between two doubles") << "9007199254740993" << 9007199254740992.0;
    // Overflow gives 0, not infinity, so the caller still gets a finite number.
    QTest::newRow("beyond a double") << "1e999" << 0.0;
    QTest::newRow("below the smallest") << "1e-400" << 0.0;
    QTest::newRow("subnormal") << "4.9e-324" << std::numeric_limits<double>::denorm_min();
}

void tst_numbertext::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
    // The second entry point takes a length in bytes, so the size must come from the UTF-8 array:
    // the ideographic blank with a 3 is two QChars but four bytes.
    const QByteArray utf8 = text.toUtf8();
    QCOMPARE(ValUtf8(utf8.constData(), utf8.size()), expected);
}

void tst_numbertext::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount") << 12.5 << "####0.00"
                            << "12.50";
    QTest::newRow("zero") << 0.0 << "####0.00"
                          << "0.00";
    QTest::newRow("below one") << 0.5 << "####0.00"
                               << "0.50";
    QTest::newRow("negative") << -3.0 << "####0.00"
                              << "-3.00";
    QTest::newRow("no separator") << 1234567.891 << "####0.00"
                                  << "1234567.89";
    // As a double 2.675 lies slightly below the tie, and rounding its binary value would give
    // 2.67. The tie is judged on the decimal digits, 2.675, and goes away from zero to 2.68.
    QTest::newRow("tie 2.675 decimal") << 2.675 << "####0.00"
                                       << "2.68";
    // 0.125 is exact in binary, a true tie: half-to-even would give 0.12, so this row fixes that
    // Format rounds away from zero.
    QTest::newRow("tie 0.125") << 0.125 << "####0.00"
                               << "0.13";
    QTest::newRow("tie 1.005") << 1.005 << "###0.00"
                               << "1.01";
    QTest::newRow("negative tie away from zero") << -2.675 << "####0.00"
                                                 << "-2.68";
    // The sign is decided after rounding: once no nonzero digit is left, the minus goes too.
    QTest::newRow("rounds to zero, no minus") << -0.001 << "####0.00"
                                              << "0.00";
    QTest::newRow("carry") << 9.999 << "####0.00"
                           << "10.00";
    QTest::newRow("float sum") << 0.1 + 0.2 << "####0.00"
                               << "0.30";
    QTest::newRow("price") << 3.0 << "####0.000"
                           << "3.000";
    QTest::newRow("price tie") << 1.0005 << "###0.000"
                               << "1.001";
    QTest::newRow("serial") << 1.0 << "000000"
                            << "000001";
    // Zeros in the pattern set the least number of digits, not the most, so a seventh digit is
    // kept and serials do not collide after 999999.
    QTest::newRow("serial seven digits") << 1000000.0 << "000000"
                                         << "1000000";
    QTest::newRow("product code") << 10010001.0 << "00000000"
                                  << "10010001";
    QTest::newRow("two digits") << 1.0 << "00"
                                << "01";
    QTest::newRow("two digits, more") << 123.0 << "00"
                                      << "123";
    // 1e20 is beyond a 64-bit integer, whose unsigned limit is about 1.8e19, so the digits cannot
    // pass through one.
    QTest::newRow("large") << 1e20 << "####0.00"
                           << "100000000000000000000.00";
    QTest::newRow("carry past the point") << 9.995 << "0.00"
                                          << "10.00";
    QTest::newRow("carry into a new digit") << 99999.995 << "0.00"
                                            << "100000.00";
    QTest::newRow("negative to zero") << -0.004 << "0.00"
                                      << "0.00";
    QTest::newRow("tiny") << 1e-300 << "0.00"
                          << "0.00";
}

void tst_numbertext::format()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

void tst_numbertext::str_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // A number that is not negative gets a blank where the minus would stand.
    QTest::newRow("whole") << 5.0 << " 5";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("no trailing zero") << 12.50 << " 12.5";
    // The difference is 0.19999999999999998 as a double; held to 15 significant digits it rounds
    // to 0.2.
    QTest::newRow("15 significant digits") << 0.3 - 0.1 << " 0.2";
    QTest::newRow("below one") << 0.5 << " 0.5";
    QTest::newRow("negative fraction") << -0.25 << "-0.25";
    QTest::newRow("large whole") << 123456789012345.0 << " 123456789012345";
    QTest::newRow("huge") << 1e16 << " 1E+16";
    QTest::newRow("tiny") << 1e-300 << " 1E-300";
    QTest::newRow("five zeros after the point") << 1.2345e-05 << " 0.000012345";
    QTest::newRow("negative, small") << -1.23456e-05 << "-0.0000123456";
    QTest::newRow("largest") << 1.7976931348623157e308 << " 1.79769313486232E+308";
}

void tst_numbertext::str()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Str(value), expected);
}

void tst_numbertext::intAndRounding()
{
    QCOMPARE(Int(2.7), 2.0);
    QCOMPARE(Int(-2.5), -3.0);
    QCOMPARE(Int(3.0), 3.0);
    // RoundHalfEven sends ties to the even neighbour, unlike Format: 4599.5 goes up to 4600 but
    // 4722.5 goes down to 4722.
    QCOMPARE(RoundHalfEven(4599.5), 4600LL);
    QCOMPARE(RoundHalfEven(4722.5), 4722LL);
    QCOMPARE(RoundHalfEven(-0.5), 0LL);
    QCOMPARE(RoundHalfEven(2.4999), 2LL);
}

void tst_numbertext::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both ends") << "  ab c  "
                               << "ab c";
    QTest::newRow("only blanks") << "   "
                                 << "";
    // QString::trimmed would strip this blank and the tab below; Trim takes off plain spaces and
    // leaves both.
    QTest::newRow("ideographic blank stays")
        << QStringLiteral("\u3000名\u3000") << QStringLiteral("\u3000名\u3000");
    QTest::newRow("tab stays") << "\tx"
                               << "\tx";
}

void tst_numbertext::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Trim(text), expected);
}

void tst_numbertext::withinPlainAmount_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("within");
    QTest::newRow("a million") << 1000000.0 << true;
    QTest::newRow("the largest") << 9999999999.99 << true;
    // The bound is tested on the value rounded to two decimals: .994 becomes .99 and stays within,
    // while .995 becomes 10000000000.00 and falls out.
    QTest::newRow("rounds down to the largest") << 9999999999.994 << true;
    QTest::newRow("rounds up past it") << 9999999999.995 << false;
    QTest::newRow("ten thousand million") << 1e10 << false;
    QTest::newRow("a return's minus sign") << -9999999999.99 << true;
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
}

void tst_numbertext::withinPlainAmount()
{
    QFETCH(double, value);
    QFETCH(bool, within);
    QCOMPARE(WithinPlainAmount(value), within);
}

void tst_numbertext::theTextsHoldThePlainBoundExactly()
{
    QCOMPARE(largestPlainAmount(), QStringLiteral("9999999999.99"));
    // A cost's three decimals included, and without an exponent.
    QCOMPARE(Str(9999999999.99), QStringLiteral(" 9999999999.99"));
    // Thirteen significant digits fit in Str's 15, so the third decimal survives.
    QCOMPARE(Str(-9999999999.999), QStringLiteral("-9999999999.999"));
    QCOMPARE(Format(9999999999.994, u"####0.00"), QStringLiteral("9999999999.99"));
}

QTEST_APPLESS_MAIN(tst_numbertext)
#include "tst_numbertext.moc"
