/*
 * Checks the small figures a document print is made of: the number of copies read from a setting,
 * cell texts brought to a number pattern, the running total with its row count, and widths read
 * from text. Input that is no number runs through these tests, and the answer differs by place:
 * one copy, the text as stored, nothing added, or no value at all.
 */
#include "printkit/documentfigures.h"

#include <QTest>

using namespace jxc;

class tst_documentfigures : public QObject
{
    Q_OBJECT

private slots:
    void copies_data();
    void copies();
    void cells_data();
    void cells();
    void runningTotalAndRowCount();
    void widths_data();
    void widths();
};

void tst_documentfigures::copies_data()
{
    QTest::addColumn<QString>("printCopies");
    QTest::addColumn<int>("copies");
    QTest::newRow("one") << QStringLiteral("1") << 1;
    QTest::newRow("two") << QStringLiteral("2") << 2;
    QTest::newRow("blanks around") << QStringLiteral(" 3 ") << 3;
    QTest::newRow("fraction: whole numbers up to it") << QStringLiteral("2.6") << 2;
    // A real number below one means that no copy is wanted, while a text that is no number, as in
    // the rows further down, falls back to one copy. The two cases must not be merged.
    QTest::newRow("zero: no copy") << QStringLiteral("0") << 0;
    QTest::newRow("negative: no copy") << QStringLiteral("-1") << 0;
    QTest::newRow("below one: no copy") << QStringLiteral("0.5") << 0;
    // Mended: these failed the whole print; now they print one copy.
    QTest::newRow("empty: one copy") << QString() << 1;
    QTest::newRow("letters: one copy") << QStringLiteral("abc") << 1;
    QTest::newRow("number then letters: one copy") << QStringLiteral("2份") << 1;
    // Qt's own conversion of text to a number accepts inf, so it has to be ruled out separately;
    // as a count of copies it would have no end.
    QTest::newRow("inf is no number") << QStringLiteral("inf") << 1;
}

void tst_documentfigures::copies()
{
    QFETCH(QString, printCopies);
    QFETCH(int, copies);
    QCOMPARE(copyCount(printCopies), copies);
}

void tst_documentfigures::cells_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("printed");
    QTest::newRow("amount of one decimal")
        << QStringLiteral("12.5") << QStringLiteral("####0.00") << QStringLiteral("12.50");
    QTest::newRow("amount kept") << QStringLiteral("7.25") << QStringLiteral("####0.00")
                                 << QStringLiteral("7.25");
    QTest::newRow("negative amount of a return")
        << QStringLiteral("-24") << QStringLiteral("####0.00") << QStringLiteral("-24.00");
    QTest::newRow("unit price") << QStringLiteral("5.5") << QStringLiteral("####0.000")
                                << QStringLiteral("5.500");
    // 2.6665 lies halfway between 2.666 and 2.667. Halves to even, as in the centring of the
    // letterhead, would give 2.666, so the two roundings are not interchangeable.
    QTest::newRow("price rounds half away from zero")
        << QStringLiteral("2.6665") << QStringLiteral("####0.000") << QStringLiteral("2.667");
    QTest::newRow("empty prints empty") << QString() << QStringLiteral("####0.00") << QString();
    QTest::newRow("text prints as stored")
        << QStringLiteral("面议") << QStringLiteral("####0.000") << QStringLiteral("面议");
}

void tst_documentfigures::cells()
{
    QFETCH(QString, stored);
    QFETCH(QString, pattern);
    QFETCH(QString, printed);
    QCOMPARE(formatCell(stored, pattern), printed);
}

void tst_documentfigures::runningTotalAndRowCount()
{
    DocumentTally tally;
    QCOMPARE(tally.RowCount, 0);
    QCOMPARE(tally.totalText(), QStringLiteral("0.00"));
    tally.addRow(u"12.50");
    QCOMPARE(tally.RunningTotal, QStringLiteral("12.50"));
    tally.addRow(u"7.25");
    tally.addRow(u"面议"); // begins with no number: adds 0, still a row
    QCOMPARE(tally.RunningTotal, QStringLiteral("19.75"));
    QCOMPARE(tally.RowCount, 3);
    // Closing fills a grid of fewer than five rows up to five, here from 3, while the seven rows
    // below stay seven. After it RowCount is the height of the grid and no longer the number of
    // lines added.
    tally.closeGrid();
    QCOMPARE(tally.RowCount, 5);

    DocumentTally seven;
    for (int i = 0; i < 7; ++i)
        seven.addRow(u"-1.10");
    seven.closeGrid();
    QCOMPARE(seven.RowCount, 7);
    // The running total keeps its minus and totalText() drops it: 7 x -1.10 is -7.70 here and 7.70
    // on the print.
    QCOMPARE(seven.RunningTotal, QStringLiteral("-7.70"));
    QCOMPARE(seven.totalText(), QStringLiteral("7.70"));
}

void tst_documentfigures::widths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("whole twips") << QStringLiteral("2355") << true << 2355.0;
    QTest::newRow("blanks around") << QStringLiteral(" 3000 ") << true << 3000.0;
    QTest::newRow("fraction") << QStringLiteral("2972.5") << true << 2972.5;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("letters after") << QStringLiteral("12kg") << false << 0.0;
    QTest::newRow("thousands separator") << QStringLiteral("1,000") << false << 0.0;
}

void tst_documentfigures::widths()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> read = numberIn(text);
    // The value is compared only when there is one: reading an empty optional is undefined, and
    // the 0.0 in the rows without a number is just a filler.
    QCOMPARE(read.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*read, value);
}

QTEST_APPLESS_MAIN(tst_documentfigures)
#include "tst_documentfigures.moc"
