/*
 * Checks the searches that find products by name, part of a name, code or category, along with the
 * low stock test and the picture path. Before each test init() makes a program folder, opens a
 * database and fills it with the small catalogue of addCatalogue(), whose names and codes the
 * expected values refer to; cleanup() drops both again. Some functions run a query themselves,
 * while others return a RecordSource of SQL and parameters, which namesOf() runs to see what a
 * list would show.
 */
#include "common/productlookup.h"
#include "platform/ado.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// bianma, pinming, danwei, xiaoshoujia, by5, jinhuojia, shuliang, xiaxian; a null QVariant is Null.
void addProduct(Connection &db, const QVariantList &values)
{
    // The values are bound by position, so each caller must pass all eight in the order of the
    // columns.
    db.Execute(
        QStringLiteral("insert into pinming (bianma, pinming, danwei, xiaoshoujia, by5, jinhuojia, shuliang, "
                       "xiaxian) values (?, ?, ?, ?, ?, ?, ?, ?)"),
        values);
}

// Chosen so that near misses show. One name holds another (毛巾 in 大毛巾), A_B线 and A1B线 differ just
// where an unescaped _ would match both, and two names carry a percent sign and a backslash. Some
// fields are Null or empty. Several tests expect exact lists, so a product added here may change
// their results.
void addCatalogue(Connection &db)
{
    const QVariant null;
    addProduct(db, {u"10010001"_s, u"毛巾"_s, u"条"_s, u"5"_s, u"4.5"_s, u"3.2"_s, u"20"_s, u"5"_s});
    addProduct(db, {u"20010001"_s, u"大毛巾"_s, u"条"_s, u"9"_s, null, u"6"_s, u"8"_s, null});
    addProduct(db, {u"20020001"_s, u"50%棉袜"_s, u"双"_s, u"3"_s, u"2.8"_s, u"2"_s, u"100"_s, u""_s});
    addProduct(db, {u"10010002"_s, u"A_B线"_s, u"卷"_s, u"1"_s, u"1"_s, u"0.5"_s, u"1"_s, u"1"_s});
    addProduct(db, {u"10010003"_s, u"A1B线"_s, u"卷"_s, u"1"_s, u"1"_s, u"0.5"_s, u"1"_s, u"1"_s});
    addProduct(db, {u"30010001"_s, u"C\\D"_s, null, null, null, null, null, null});
}

QStringList namesOf(Connection &db, const RecordSource &source)
{
    // Names are kept in the order the query gives them, repeats included, so the tests can check
    // sorting as well as content.
    QStringList names;
    for (Recordset rs = db.Query(source.sql, source.params); !rs.Eof(); rs.MoveNext())
        names << rs.Text(QStringLiteral("pinming"));
    return names;
}

} // namespace

class tst_productlookup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void containing_data();
    void containing();
    void amongNames_data();
    void amongNames();
    void exactNameAndCode();
    void lowStock_data();
    void lowStock();
    void lists_data();
    void lists();
    void levelOneCodeStart_data();
    void levelOneCodeStart();
    void categoryPrefix();
    void pictureStore_data();
    void pictureStore();

private:
    // Declared before the connection, so the connection is destroyed first.
    std::unique_ptr<test::TestProgramFolder> m_folder;
    Connection m_db;
};

void tst_productlookup::init()
{
    m_folder = std::make_unique<test::TestProgramFolder>();
    // A failure here makes Qt Test skip the test function, so no test runs without its folder.
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_db = Connection();
    m_db.Open();
    addCatalogue(m_db);
}

void tst_productlookup::cleanup()
{
    // The connection is let go before the folder is removed, the reverse of the order in init().
    m_db = Connection();
    m_folder.reset();
}

// The count stops at 2, which stands for "two or more": an empty part matches all six products and
// still gives 2. The single product is filled in when the count is exactly 1.
void tst_productlookup::containing_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("only");
    QTest::newRow("none") << u"袜子"_s << 0 << QString();
    QTest::newRow("one") << u"大"_s << 1 << u"大毛巾"_s;
    QTest::newRow("two") << u"毛巾"_s << 2 << QString();
    QTest::newRow("empty: all") << QString() << 2 << QString();
    // In a LIKE pattern a bare % would match all six names. The count of 1 shows that typed
    // wildcards are taken literally.
    QTest::newRow("% matches itself") << u"%"_s << 1 << u"50%棉袜"_s;
    QTest::newRow("_ matches itself") << u"A_B"_s << 1 << u"A_B线"_s;
    QTest::newRow("backslash matches itself") << u"\\"_s << 1 << u"C\\D"_s;
}

void tst_productlookup::containing()
{
    QFETCH(QString, part);
    QFETCH(int, count);
    QFETCH(QString, only);
    const NameMatches m = productsContaining(m_db, part);
    QCOMPARE(m.count, count);
    QCOMPARE(m.only.pinming, only);
    // The product list shows the same names the count was taken over.
    const QStringList listed = namesOf(m_db, productNamesContaining(part));
    // The sizes cannot be compared directly, as the list may hold six names where the count says
    // 2. What must agree is whether there is more than one.
    QCOMPARE(listed.size() >= 2, count == 2);
    if (count == 1)
        QCOMPARE(listed, QStringList{only});
}

void tst_productlookup::amongNames_data()
{
    // Takes over the columns and rows of containing_data(), so a row added there is tested here as
    // well.
    containing_data();
    QTest::newRow("one name, two products") << u"大毛"_s << 2 << QString();
}

void tst_productlookup::amongNames()
{
    QFETCH(QString, part);
    // A second product of an existing name: one name listed, two products.
    if (QByteArray(QTest::currentDataTag()) == "one name, two products")
        addProduct(m_db, {u"20010002"_s, u"大毛巾"_s, u"条"_s, u"9"_s, u"9"_s, u"6"_s, u"1"_s, u"1"_s});
    const NameMatches expected = productsContaining(m_db, part);
    // Two names are enough to know that there is more than one match, so no more are handed over.
    // The result must equal that of a full search, including the case where one listed name stands
    // for two products.
    const QStringList listed = namesOf(m_db, productNamesContaining(part)).mid(0, 2);
    const NameMatches m = productsAmongNames(m_db, part, listed, true);
    QCOMPARE(m.count, expected.count);
    QCOMPARE(m.only.pinming, expected.only.pinming);
    // Code and stock are not in the list of names, so they show that the product's row itself was
    // read.
    QCOMPARE(m.only.bianma, expected.only.bianma);
    QCOMPARE(m.only.shuliang, expected.only.shuliang);
    // A list not read to its end says nothing of a single name: the catalogue is searched.
    const NameMatches partial = productsAmongNames(m_db, part, listed.mid(0, 1), false);
    QCOMPARE(partial.count, expected.count);
    QCOMPARE(partial.only.pinming, expected.only.pinming);
}

void tst_productlookup::exactNameAndCode()
{
    const auto big = productByName(m_db, u"大毛巾"_s);
    QVERIFY(big);
    QCOMPARE(big->bianma, u"20010001"_s);
    QCOMPARE(big->by5, QString()); // Null reads as ""
    QCOMPARE(big->jinhuojia, u"6"_s);
    QCOMPARE(big->shuliang, u"8"_s);
    // Neither a part of a name nor a name with a blank before it counts as the exact name.
    QVERIFY(!productByName(m_db, u"毛"_s));
    QVERIFY(!productByName(m_db, u" 毛巾"_s));

    // The code a line of that name is booked under: the first of that very name, trimmed.
    const QVariant null;
    // A second product with the same name and a higher code, added later. The lookups below must
    // still give 10010001.
    addProduct(m_db, {u"10019999"_s, u"毛巾"_s, u"条"_s, u"5"_s, null, null, null, null});
    // The code is stored with blanks around it, and productCodeByName() gives it back without
    // them.
    addProduct(m_db, {u" 40010001 "_s, u"线团"_s, u"个"_s, u"2"_s, null, null, null, null});
    QCOMPARE(productCodeByName(m_db, u"毛巾"_s), std::optional<QString>(u"10010001"_s));
    QCOMPARE(productCodeByName(m_db, u"线团"_s), std::optional<QString>(u"40010001"_s));
    QVERIFY(!productCodeByName(m_db, u"毛"_s));
    QVERIFY(!productCodeByName(m_db, u" 毛巾"_s));

    // A name typed whole: blanks about it aside, the first of that very name, whatever other
    // names hold it; no case folded, no wildcard.
    QCOMPARE(productTypedWhole(m_db, u" 毛巾  "_s).value_or(ProductRow()).bianma, u"10010001"_s);
    QCOMPARE(productTypedWhole(m_db, u"A_B线"_s).value_or(ProductRow()).bianma, u"10010002"_s);
    QVERIFY(!productTypedWhole(m_db, u"a_b线"_s));
    QVERIFY(!productTypedWhole(m_db, u"A1B"_s));
    QVERIFY(!productTypedWhole(m_db, u"毛"_s));
    // A product with an empty name. Blanks typed alone trim to that same empty text, yet must not
    // find it.
    addProduct(m_db, {u"10010004"_s, u""_s, u"个"_s, u"1"_s, null, null, null, null});
    QVERIFY(!productTypedWhole(m_db, u"  "_s));

    const auto towel = productByCode(m_db, u"10010001"_s);
    QVERIFY(towel);
    QCOMPARE(towel->pinming, u"毛巾"_s);
    QCOMPARE(towel->danwei, u"条"_s);
    QCOMPARE(towel->xiaoshoujia, u"5"_s);
    QCOMPARE(towel->by5, u"4.5"_s);
    // Codes are compared as they are: the blank at the end is enough to miss.
    QVERIFY(!productByCode(m_db, u"10010001 "_s));

    // The level one code is looked up by the full text of its entry. This entry is not inserted by
    // the test, so it must be there once the database is open. The bare code 10 is not an entry
    // text and finds nothing.
    QCOMPARE(levelOneCode(m_db, u"10、默认分类"_s), std::optional<QString>(u"10"_s));
    QVERIFY(!levelOneCode(m_db, u"10"_s));
}

// Stock is low when it is at or below the level, compared as numbers. A level that is empty, blank
// or Null means that none is set, so even a stock of -5 is not reported.
void tst_productlookup::lowStock_data()
{
    QTest::addColumn<QVariant>("stock");
    QTest::addColumn<QVariant>("level");
    QTest::addColumn<bool>("low");
    QTest::newRow("below") << QVariant(u"5"_s) << QVariant(u"10"_s) << true;
    QTest::newRow("equal") << QVariant(u"10"_s) << QVariant(u"10"_s) << true;
    QTest::newRow("above") << QVariant(u"11"_s) << QVariant(u"10"_s) << false;
    // As texts " 50" sorts before "10"; as numbers it is well above.
    QTest::newRow("stock as payment writes it") << QVariant(u" 50"_s) << QVariant(u"10"_s) << false;
    QTest::newRow("9 below 10 (text says above)") << QVariant(u"9"_s) << QVariant(u"10"_s) << true;
    QTest::newRow("negative stock") << QVariant(u"-2"_s) << QVariant(u"0"_s) << true;
    // 9.5 is above 9.25, so the decimals have to take part in the comparison.
    QTest::newRow("decimal level") << QVariant(u"9.5"_s) << QVariant(u"9.25"_s) << false;
    QTest::newRow("empty level") << QVariant(u"0"_s) << QVariant(u""_s) << false;
    QTest::newRow("blank level") << QVariant(u"-5"_s) << QVariant(u"  "_s) << false;
    QTest::newRow("Null level") << QVariant(u"0"_s) << QVariant() << false;
}

void tst_productlookup::lowStock()
{
    QFETCH(QVariant, stock);
    QFETCH(QVariant, level);
    QFETCH(bool, low);
    addProduct(m_db, {u"40010001"_s, u"测试品"_s, u"个"_s, u"1"_s, u"1"_s, u"1"_s, stock, level});
    // The namespace is needed because the test slot of the same name hides the free function
    // inside this class.
    const std::optional<QString> found = jxc::lowStock(m_db, u"测试品"_s);
    // Whether there is a value is the answer itself; the value is the stock as stored, with no
    // reformatting.
    QCOMPARE(found.has_value(), low);
    if (low)
        QCOMPARE(*found, stock.toString());
}

void tst_productlookup::lists_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("names");
    // These are local to this function, and lists() compares with the bare numbers 0 and 1 and
    // takes the rest as Category. Keep both in step when adding or reordering kinds.
    enum { LevelOne, CodeStart, Category };
    QTest::newRow("level one 10") << int(LevelOne) << u"10"_s
                                  << QStringList{u"A1B线"_s, u"A_B线"_s, u"毛巾"_s};
    QTest::newRow("level one empty") << int(LevelOne) << QString() << QStringList{};
    // Codes starting with 2 exist, yet the list is empty: level one codes have two characters, and
    // a shorter value is not treated as a prefix.
    QTest::newRow("one character is no level one") << int(LevelOne) << u"2"_s << QStringList{};
    QTest::newRow("code start 20") << int(CodeStart) << u"20"_s << QStringList{u"50%棉袜"_s, u"大毛巾"_s};
    // An empty code start means no restriction, whereas an empty level one in the rows above lists
    // nothing.
    QTest::newRow("code start empty: all")
        << int(CodeStart) << QString()
        << QStringList{u"50%棉袜"_s, u"A1B线"_s, u"A_B线"_s, u"C\\D"_s, u"大毛巾"_s, u"毛巾"_s};
    QTest::newRow("category 2001") << int(Category) << u"2001"_s << QStringList{u"大毛巾"_s};
    QTest::newRow("category of three characters") << int(Category) << u"201"_s << QStringList{};
}

void tst_productlookup::lists()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QStringList, names);
    const RecordSource source = kind == 0   ? productNamesInLevelOne(value)
                                : kind == 1 ? productsWithCodeStart(value)
                                            : productsInCategory(value);
    QStringList listed = namesOf(m_db, source);
    if (kind == 2)
        listed.sort(); // in no particular order
    QCOMPARE(listed, names);
}

// One character is filled up with a zero on the right, so 2 becomes 20. More than two characters
// give an empty start, which productsWithCodeStart() takes as no restriction.
void tst_productlookup::levelOneCodeStart_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("start");
    QTest::newRow("two") << u"10"_s << u"10"_s;
    QTest::newRow("one") << u"2"_s << u"20"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("three") << u"100"_s << QString();
}

void tst_productlookup::levelOneCodeStart()
{
    QFETCH(QString, code);
    QFETCH(QString, start);
    QCOMPARE(LevelOneCodeStart(code), start);
}

void tst_productlookup::categoryPrefix()
{
    // The prefix is the level one code followed by what stands before the 、 in the level two
    // entry, both trimmed: "10 " and 01 give 1001.
    QCOMPARE(CategoryPrefix(u"10 "_s, u"01、柜台新增商品"_s), u"1001"_s);
    // No zeros are filled in here, unlike in LevelOneCodeStart(): 2 and 1 give 21, which is
    // shorter than the four characters of a full prefix.
    QCOMPARE(CategoryPrefix(u"2"_s, u" 1、x"_s), u"21"_s);
    // Level one codes 2 and 20 share their first character. Exactly one row must come back for 2,
    // so the code is matched whole and not as a prefix.
    m_db.Execute(
        QStringLiteral("insert into spfl2 (yijihao, erjifenlei) values ('2', '05、五'), ('20', '06、六')"));
    Recordset rs = m_db.Query(levelTwoEntries(u"2"_s).sql, levelTwoEntries(u"2"_s).params);
    QVERIFY(!rs.Eof());
    QCOMPARE(rs.Text(QStringLiteral("erjifenlei")), u"05、五"_s);
    rs.MoveNext();
    QVERIFY(rs.Eof());
}

// The product name becomes the file name unchanged, blanks included. Names that hold a slash,
// backslash or NUL, or that are just one or two dots, give an empty path.
void tst_productlookup::pictureStore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << u"毛巾"_s << u"img/毛巾.jpg"_s;
    QTest::newRow("blanks kept") << u" 毛巾 "_s << u"img/ 毛巾 .jpg"_s;
    // Three dots are an ordinary name, and with .jpg added the file name begins with four.
    QTest::newRow("three dots") << u"..."_s << u"img/....jpg"_s;
    QTest::newRow("slash") << u"../shd"_s << QString();
    QTest::newRow("backslash") << u"a\\b"_s << QString();
    QTest::newRow("NUL") << QString(u"a"_s + QChar(0) + u"b"_s) << QString();
    QTest::newRow("dot") << u"."_s << QString();
    QTest::newRow("dot dot") << u".."_s << QString();
}

void tst_productlookup::pictureStore()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    // The expected path is built on the test's folder, so PictureStore() has to resolve img
    // against that same program folder.
    QCOMPARE(PictureStore(name), file.isEmpty() ? QString() : QDir(m_folder->path()).filePath(file));
}

// The lookups need no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_productlookup)
#include "tst_productlookup.moc"
