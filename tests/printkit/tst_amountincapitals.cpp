/*
 * Checks how amounts given as text are put into Chinese capital words, with tables of input and
 * expected output. Each _data function fills the table that the test of the same name then runs
 * through row by row. The expectations build on each other: a plain amount with two decimals, the
 * total without sign that a DocumentTally hands on, and a figure that may carry a minus. A last
 * test asks whether a number can be put into words at all, and its limit agrees with that of the
 * words.
 */
#include "printkit/amountincapitals.h"
#include "printkit/documentfigures.h"

#include <QTest>

#include <limits>

using namespace jxc;

class tst_amountincapitals : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void wordsOfTheTotal_data();
    void wordsOfTheTotal();
    void wordsOfASignedFigure_data();
    void wordsOfASignedFigure();
    void spellable_data();
    void spellable();
};

void tst_amountincapitals::words_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("zero") << QStringLiteral("0.00") << QStringLiteral("零元零角零分");
    // The yuan place is spelled even when it is 0, so 0.50 begins with 零元 and does not start at
    // the jiao.
    QTest::newRow("jiao only") << QStringLiteral("0.50") << QStringLiteral("零元伍角零分");
    QTest::newRow("fen with a zero jiao") << QStringLiteral("8.05") << QStringLiteral("捌元零角伍分");
    QTest::newRow("largest of four characters") << QStringLiteral("9.99") << QStringLiteral("玖元玖角玖分");
    QTest::newRow("tens") << QStringLiteral("19.75") << QStringLiteral("壹拾玖元柒角伍分");
    QTest::newRow("hundreds, zeros spelled out")
        << QStringLiteral("100.00") << QStringLiteral("壹佰零拾零元零角零分");
    QTest::newRow("thousands") << QStringLiteral("1234.56") << QStringLiteral("壹仟贰佰叁拾肆元伍角陆分");
    QTest::newRow("ten thousands") << QStringLiteral("20000.00")
                                   << QStringLiteral("贰万零仟零佰零拾零元零角零分");
    // A 0 in the ten-thousands place is left out here: 105000.30 reads 壹拾万伍仟, not 壹拾零万伍仟, while
    // the zeros in the hundreds and tens are still spelled. With another digit there, as in
    // 110000.00, it is spoken: 壹拾壹万.
    QTest::newRow("hundred thousands, ten-thousands zero joins 拾万")
        << QStringLiteral("105000.30") << QStringLiteral("壹拾万伍仟零佰零拾零元叁角零分");
    QTest::newRow("hundred thousands with ten thousands")
        << QStringLiteral("110000.00") << QStringLiteral("壹拾壹万零仟零佰零拾零元零角零分");
    QTest::newRow("hundred thousands, all zeros below")
        << QStringLiteral("100000.00") << QStringLiteral("壹拾万零仟零佰零拾零元零角零分");
    QTest::newRow("largest with words")
        << QStringLiteral("999999.99") << QStringLiteral("玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
    QTest::newRow("a million: empty words") << QStringLiteral("1000000.00") << QString();
    QTest::newRow("above a million: empty words") << QStringLiteral("1234567.00") << QString();
    QTest::newRow("far above: empty words") << QStringLiteral("12345678901.00") << QString();
    // A text needs at least the four characters of 0.00 to get words; 5.0 has three and gives an
    // empty string instead of a guess at its places.
    QTest::newRow("shorter than 0.00") << QStringLiteral("5.0") << QString();
    QTest::newRow("empty text") << QString() << QString();
}

void tst_amountincapitals::words()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(AmountInCapitals(amount), words);
}

// What the document print states in words: the absolute value of its running total.
void tst_amountincapitals::wordsOfTheTotal_data()
{
    QTest::addColumn<QString>("runningTotal");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("words");
    QTest::newRow("no rows") << QStringLiteral("0") << QStringLiteral("0.00")
                             << QStringLiteral("零元零角零分");
    QTest::newRow("sale") << QStringLiteral("19.75") << QStringLiteral("19.75")
                          << QStringLiteral("壹拾玖元柒角伍分");
    QTest::newRow("return: negative total")
        << QStringLiteral("-29.50") << QStringLiteral("29.50") << QStringLiteral("贰拾玖元伍角零分");
    QTest::newRow("a million and more")
        << QStringLiteral("1234567.00") << QStringLiteral("1234567.00") << QString();
    QTest::newRow("negative million")
        << QStringLiteral("-1000000.00") << QStringLiteral("1000000.00") << QString();
}

void tst_amountincapitals::wordsOfTheTotal()
{
    QFETCH(QString, runningTotal);
    QFETCH(QString, total);
    QFETCH(QString, words);
    DocumentTally tally;
    // The total is set directly, past addRow(), so the rows test totalText() by itself: 0 becomes
    // 0.00 and -29.50 becomes 29.50. The words depend on that, for AmountInCapitals gives nothing
    // for a text shorter than 0.00.
    tally.RunningTotal = runningTotal;
    QCOMPARE(tally.totalText(), total);
    QCOMPARE(AmountInCapitals(tally.totalText()), words);
}

// What a print that shows its total with the sign states in words: a minus is said "负".
void tst_amountincapitals::wordsOfASignedFigure_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("words");
    // Here a bare 0 must work, though it is shorter than 0.00, so the signed form has to bring the
    // figure to two decimals before it is spelled.
    QTest::newRow("no rows, unformatted") << QStringLiteral("0") << QStringLiteral("零元零角零分");
    QTest::newRow("positive") << QStringLiteral("30.00") << QStringLiteral("叁拾零元零角零分");
    QTest::newRow("a return") << QStringLiteral("-30.00") << QStringLiteral("负叁拾零元零角零分");
    QTest::newRow("a fen short of nothing") << QStringLiteral("-0.01") << QStringLiteral("负零元零角壹分");
    QTest::newRow("the largest return with words")
        << QStringLiteral("-999999.99") << QStringLiteral("负玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
    QTest::newRow("a million: empty words") << QStringLiteral("1000000.00") << QString();
    // The sign may be set in front only when there are words: otherwise the print would show 负
    // with no amount after it.
    QTest::newRow("a return of a million: empty words, no sign alone")
        << QStringLiteral("-1000000.00") << QString();
}

void tst_amountincapitals::wordsOfASignedFigure()
{
    QFETCH(QString, figure);
    QFETCH(QString, words);
    QCOMPARE(SignedAmountInCapitals(figure), words);
}

void tst_amountincapitals::spellable_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("spellable");
    QTest::newRow("the largest") << 999999.99 << true;
    QTest::newRow("the first too large") << 1000000.0 << false;
    // The limit applies to the amount rounded to two decimals: 999999.995 is itself below a
    // million but would be written 1000000.00.
    QTest::newRow("rounds to a million") << 999999.995 << false;
    QTest::newRow("a return's minus sign") << -999999.99 << true;
    QTest::newRow("twenty digits") << 1.2e21 << false;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
}

void tst_amountincapitals::spellable()
{
    QFETCH(double, amount);
    QFETCH(bool, spellable);
    QCOMPARE(AmountSpellable(amount), spellable);
}

QTEST_APPLESS_MAIN(tst_amountincapitals)
#include "tst_amountincapitals.moc"
