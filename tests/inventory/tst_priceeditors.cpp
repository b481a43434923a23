/*
 * Drives two forms, xiaoshoujia and jinhuojia, through their grids, lists and buttons, and
 * compares both what they show and what lands in the pinming table. Each test builds its own
 * Fixture, which seeds the tables before a form is opened, so no test or data row depends on what
 * another one changed. Edits reach a form in two ways: straight through the grid's model, which
 * gives back whether the value was taken, or key by key through the cell's editor. Refusals are
 * checked twice, by the recorded message and by the stored value staying as it was.
 */
#include "inventory/jinhuojia.h"
#include "inventory/xiaoshoujia.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the folder exists
// before the sandbox and the message recorder and outlives them both. The constructor body, which
// fills the tables, runs once all three are ready.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;

    Fixture()
    {
        test::execute(
            u"insert into spfl (shouhao, shangpinfenlei) values ('20', '20、日用'), ('30', '30、空类')"_s);
        // yijihao ties a second level to the shouhao of its first level, so each of the two first
        // levels has one entry here.
        test::execute(
            u"insert into spfl2 (yijihao, erjifenlei) values ('20', '01、毛巾类'), ('30', '01、无')"_s);
        // The rows differ on purpose. Product 1 has every price, product 2 has NULL retail prices
        // and a negative quantity, and product 3 has a retail price of '0.000', which is text that
        // is neither NULL nor empty. The tests rely on these values and on the id order.
        test::execute(
            u"insert into pinming (id, bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, "
            "jine) values (1, '10010001', '钢笔', '支', '2.125', '5', '4', ' 5', '0'), "
            "(2, '20010001', '毛巾', '条', '3', NULL, NULL, '-3', '9'), "
            "(3, '20020001', '浴巾', '条', '10', '0.000', NULL, '2', '20')"_s);
    }
    template <class W> W &open()
    {
        W &w = Forms::get<W>();
        // The tests go on working with the form after this call, so ShowModal has to come back
        // while the form is still open.
        w.ShowModal();
        return w;
    }
    // Types a text into a cell, key by key over what it holds, and ends the edit with Enter.
    static void type(DataGrid *grid, int row, const QString &field, const QString &text)
    {
        // The column number is looked up in the data source's model but used in the grid's model,
        // so the two must keep the same column order.
        const QModelIndex index = grid->model()->index(row, grid->DataSource()->model()->fieldIndex(field));
        grid->setCurrentIndex(index);
        grid->edit(index);
        QLineEdit *editor = nullptr;
        // The viewport can hold more than one line edit, so only a visible one counts as the
        // cell's editor; if several are visible, the last one found is used.
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisibleTo(grid))
                editor = e;
        // A failed check returns from this helper only; the calling test carries on to its own
        // comparisons.
        QVERIFY(editor);
        // With the old text selected, the first key replaces it; otherwise the new digits would be
        // mixed with the old price.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegates queue the commit after Return, so pending events must run before the
        // caller reads the table.
        QCoreApplication::processEvents();
    }
    // Skips the cell editor and hands the text to the model as an edit. The result is the model's
    // own answer: false means the value was refused, as for a locked column.
    static bool edit(DataGrid *grid, int row, const QString &field, const QString &text)
    {
        const int column = grid->DataSource()->model()->fieldIndex(field);
        return grid->model()->setData(grid->model()->index(row, column), text, Qt::EditRole);
    }
};

// Lists the products the form currently has loaded, in order, as one string; an empty result gives
// an empty string.
QString products(PriceEditor &w)
{
    return test::columnOf(w.Adodc1, u"pinming"_s).join(u'|');
}

} // namespace

// QtTest runs the private slots by name, and a slot ending in _data supplies the rows for the slot
// it is named after.
class tst_priceeditors : public QObject
{
    Q_OBJECT

private slots:
    void opening();
    void filters();
    void withoutRetailPrice();
    void pricesAreStoredByTheRow();
    void renamesRefused_data();
    void renamesRefused();
    void priceCellsTakeOnlyNumbers_data();
    void priceCellsTakeOnlyNumbers();
    void pricesAreBoundedAsTyped_data();
    void pricesAreBoundedAsTyped();
    void deletionAsksFirst_data();
    void deletionAsksFirst();
    void everyCloseRecomputes_data();
    void everyCloseRecomputes();
    void theLargestPricesShowWhole();
};

// The two forms lock opposite columns: xiaoshoujia lets the retail price be edited but not the
// name, while jinhuojia does the reverse and also allows deletion.
void tst_priceeditors::opening()
{
    Fixture f;
    xiaoshoujia &w = f.open<xiaoshoujia>();
    QCOMPARE(w.windowTitle(), u"修改商品销售价"_s);
    QCOMPARE(products(w), u"钢笔|毛巾|浴巾"_s);
    QCOMPARE(test::columnOf(w.Adodc2, u"erjifenlei"_s).size(), 3);
    QCOMPARE(w.DataGrid1->Columns(0).Caption(), u"商品编号"_s);
    QVERIFY(w.DataGrid1->Columns(u"pinming"_s).Locked());
    QVERIFY(!w.DataGrid1->Columns(u"xiaoshoujia"_s).Locked());
    QVERIFY(!w.DataGrid1->AllowDelete());
    QVERIFY(!w.DataGrid1->AllowAddNew());
    // The cost shown with three decimals; what is stored stays as it is.
    const int cost = w.Adodc1->model()->fieldIndex(u"jinhuojia"_s);
    QCOMPARE(w.DataGrid1->model()->index(1, cost).data().toString(), u"3.000"_s);
    QCOMPARE(w.DataGrid1->model()->index(1, cost).data(Qt::EditRole).toString(), u"3"_s);
    w.Unload();
    jinhuojia &p = f.open<jinhuojia>();
    QCOMPARE(p.windowTitle(), u"修改商品进货价"_s);
    QVERIFY(p.DataGrid1->AllowDelete());
    QVERIFY(p.DataGrid1->Columns(u"xiaoshoujia"_s).Locked());
    QVERIFY(!p.DataGrid1->Columns(u"pinming"_s).Locked());
}

void tst_priceeditors::filters()
{
    Fixture f;
    xiaoshoujia &w = f.open<xiaoshoujia>();
    // A second level before any first level shows no products.
    QVERIFY(w.DataList1->clickItem(u"01、毛巾类"_s));
    QCOMPARE(products(w), QString());
    QVERIFY(w.DataList6->clickItem(u"20、日用"_s));
    QCOMPARE(w.Text9->text(), u"20"_s);
    // Both 20010001 and 20020001 begin with 20, while 10010001 does not.
    QCOMPARE(products(w), u"毛巾|浴巾"_s);
    QCOMPARE(test::columnOf(w.Adodc2, u"erjifenlei"_s), QStringList{u"01、毛巾类"_s});
    QVERIFY(w.DataList1->clickItem(u"01、毛巾类"_s));
    // The two levels combine: of the codes under 20, only 20010001 continues with 01.
    QCOMPARE(products(w), u"毛巾"_s);
    // A first level without products empties the grid and still lists its second level.
    QVERIFY(w.DataList6->clickItem(u"30、空类"_s));
    QCOMPARE(products(w), QString());
    QCOMPARE(test::columnOf(w.Adodc2, u"erjifenlei"_s), QStringList{u"01、无"_s});
}

// Both a NULL price and '0.000' count as having no retail price, so products 2 and 3 are listed
// and product 1, at 5, is not.
void tst_priceeditors::withoutRetailPrice()
{
    Fixture f;
    xiaoshoujia &w = f.open<xiaoshoujia>();
    w.Command1->click();
    QCOMPARE(products(w), u"毛巾|浴巾"_s);
}

void tst_priceeditors::pricesAreStoredByTheRow()
{
    Fixture f;
    xiaoshoujia &w = f.open<xiaoshoujia>();
    // The filter shifts the rows: grid row 1 is now 浴巾, id 3, where unfiltered it would be 毛巾, id
    // 2. An edit stored by unfiltered position would therefore change the wrong product.
    QVERIFY(w.DataList6->clickItem(u"20、日用"_s));
    QVERIFY(Fixture::edit(w.DataGrid1, 1, u"xiaoshoujia"_s, u"15"_s));
    QVERIFY(Fixture::edit(w.DataGrid1, 1, u"by5"_s, u"13"_s));
    // The name column is locked in this form, so the model refuses the edit and the name stays in
    // the table.
    QVERIFY(!Fixture::edit(w.DataGrid1, 1, u"pinming"_s, u"大浴巾"_s));
    QCOMPARE(test::joinedRows(u"select id || ' ' || pinming || ' ' || coalesce(xiaoshoujia, '-') || ' ' || "
                              "coalesce(by5, '-') as v from pinming order by id"_s),
             u"1 钢笔 5 4|2 毛巾 - -|3 浴巾 15 13"_s);
}

// An empty message marks a name that is accepted.
void tst_priceeditors::renamesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << u""_s << u"商品名称不能为空！"_s;
    QTest::newRow("another product's") << u"毛巾"_s << u"已经有商品叫“毛巾”，请换一个名称！"_s;
    QTest::newRow("a new name") << u"英雄钢笔"_s << QString();
}

void tst_priceeditors::renamesRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    jinhuojia &w = f.open<jinhuojia>();
    QCOMPARE(Fixture::edit(w.DataGrid1, 0, u"pinming"_s, name), message.isEmpty());
    QCOMPARE(f.boxes.prompts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(test::joinedRows(u"select pinming as v from pinming where id = 1"_s),
             message.isEmpty() ? name : u"钢笔"_s);
    // The unit and the cost take any text.
    QVERIFY(Fixture::edit(w.DataGrid1, 0, u"danwei"_s, u"盒"_s));
    QVERIFY(Fixture::edit(w.DataGrid1, 0, u"jinhuojia"_s, u"2.5"_s));
}

void tst_priceeditors::priceCellsTakeOnlyNumbers_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    for (const QString &editor : {u"xiaoshoujia"_s, u"jinhuojia"_s}) {
        // Each form is tried only on the price columns it lets the user edit: one in jinhuojia and
        // two in xiaoshoujia. With ten texts each, that makes thirty rows.
        const QStringList fields =
            editor == u"jinhuojia"_s ? QStringList{u"jinhuojia"_s} : QStringList{u"xiaoshoujia"_s, u"by5"_s};
        for (const QString &field : fields) {
            const auto row = [&](const QString &text, bool taken) {
                QTest::addRow("%s %s \"%s\"", qPrintable(editor), qPrintable(field), qPrintable(text))
                    << editor << field << text << taken;
            };
            row(u"abc"_s, false);
            row(u"-3"_s, false);
            row(u"1.2.3"_s, false);
            row(u"5-"_s, false);
            row(u""_s, false);
            // Four decimals are one too many; 7.125 below, with three, is taken.
            row(u"1.2345"_s, false);
            // Exponent notation is refused even though it could be read as the number 1000.
            row(u"1E+3"_s, false);
            row(u"0"_s, true);
            row(u"12.5"_s, true);
            row(u"7.125"_s, true);
        }
    }
}

void tst_priceeditors::priceCellsTakeOnlyNumbers()
{
    QFETCH(QString, editor);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    Fixture f;
    // The two forms are different types, so both branches are cast to the shared base to let one
    // reference serve either.
    PriceEditor &w = editor == u"jinhuojia"_s ? static_cast<PriceEditor &>(f.open<jinhuojia>())
                                              : static_cast<PriceEditor &>(f.open<xiaoshoujia>());
    // Taken before the edit, so that a refused text can be shown to leave the stored price alone.
    // An accepted one is stored exactly as entered, 12.5 staying 12.5.
    const QString before =
        test::joinedRows(u"select coalesce("_s + field + u", '-') as v from pinming where id = 1"_s);
    QCOMPARE(Fixture::edit(w.DataGrid1, 0, field, text), taken);
    QCOMPARE(test::joinedRows(u"select coalesce("_s + field + u", '-') as v from pinming where id = 1"_s),
             taken ? text : before);
    QCOMPARE(f.boxes.prompts(),
             taken ? QStringList()
                   : QStringList{u"价格“%1”不对：只能输入 0 或大于 0 的数字，最多三位小数。"_s.arg(text)});
}

void tst_priceeditors::pricesAreBoundedAsTyped_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    for (const QString &editor : {u"xiaoshoujia"_s, u"jinhuojia"_s}) {
        const QStringList fields =
            editor == u"jinhuojia"_s ? QStringList{u"jinhuojia"_s} : QStringList{u"xiaoshoujia"_s, u"by5"_s};
        // The limit is on characters, not on value. 99999999 and 9999.999 both fill eight and
        // pass; 100000000 and 99999.999 both need nine and fail, though the second is far smaller
        // than the accepted 99999999.
        for (const QString &field : fields)
            for (const auto &[text, taken] :
                 {std::pair{u"99999999"_s, true}, std::pair{u"9999.999"_s, true},
                  std::pair{u"100000000"_s, false}, std::pair{u"99999.999"_s, false}})
                QTest::addRow("%s %s %s", qPrintable(editor), qPrintable(field), qPrintable(text))
                    << editor << field << text << taken;
    }
}

// The counter takes a product's price into its lines, which print it in eight characters with
// its decimals: the editors bound a price as a line does.
void tst_priceeditors::pricesAreBoundedAsTyped()
{
    QFETCH(QString, editor);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    Fixture f;
    PriceEditor &w = editor == u"jinhuojia"_s ? static_cast<PriceEditor &>(f.open<jinhuojia>())
                                              : static_cast<PriceEditor &>(f.open<xiaoshoujia>());
    const QString before =
        test::joinedRows(u"select coalesce("_s + field + u", '-') as v from pinming where id = 1"_s);
    // Goes through the real cell editor, so whatever the editor does to the keys is covered as
    // well as the model's check.
    Fixture::type(w.DataGrid1, 0, field, text);
    QCOMPARE(test::joinedRows(u"select coalesce("_s + field + u", '-') as v from pinming where id = 1"_s),
             taken ? text : before);
    QCOMPARE(
        f.boxes.prompts(),
        taken
            ? QStringList()
            : QStringList{
                  u"单价 %1 太长：单价最多 8 位（小数点和负号也算一位），单据上才印得下，请检查单价。"_s.arg(
                      text)});
    if (taken)
        QVERIFY2(test::showsWhole(w.DataGrid1, field), qPrintable(field));
}

void tst_priceeditors::deletionAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");
    QTest::newRow("No keeps the row") << int(vbNo) << u"钢笔|毛巾|浴巾"_s;
    QTest::newRow("Yes") << int(vbYes) << u"毛巾|浴巾"_s;
}

void tst_priceeditors::deletionAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    Fixture f;
    jinhuojia &w = f.open<jinhuojia>();
    // The answer must be waiting before the key is pressed, because the question comes up while
    // the key is being handled.
    f.boxes.answers << answer;
    w.DataGrid1->selectRow(0);
    QTest::keyClick(w.DataGrid1, Qt::Key_Delete);
    QCOMPARE(f.boxes.prompts(), QStringList{u"      是否真的要删除？ 要请按“是”，不要请按“否”     "_s});
    QCOMPARE(f.boxes.calls.first().title, u"提示"_s);
    // Reads the table rather than the grid, so a row that merely vanished from view would not pass
    // for deleted.
    QCOMPARE(test::joinedRows(u"select pinming as v from pinming order by id"_s), left);
}

void tst_priceeditors::everyCloseRecomputes_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("保存退出") << true;
    QTest::newRow("the close box") << false;
}

// Leaving the form, by button or by close box, must unload it and bring jine up to date, so w is
// not used after either branch.
void tst_priceeditors::everyCloseRecomputes()
{
    QFETCH(bool, byButton);
    Fixture f;
    jinhuojia &w = f.open<jinhuojia>();
    QVERIFY(Fixture::edit(w.DataGrid1, 2, u"jinhuojia"_s, u"12.5"_s));
    if (byButton)
        w.Command2->click();
    else
        w.close();
    QVERIFY(!Forms::ifLoaded<jinhuojia>());
    // Product 1 gives 5 × 2.125 = 10.625, stored as 10.63, and product 3 gives 2 × the new 12.5 =
    // 25, both with a leading space. Product 2 has quantity -3 and keeps its 9 instead of turning
    // into -9.
    QCOMPARE(test::joinedRows(u"select jine as v from pinming order by id"_s), u" 10.63|9| 25"_s);
}

void tst_priceeditors::theLargestPricesShowWhole()
{
    Fixture f;
    // Inserted by SQL because these prices are fourteen characters long, which the editors refuse
    // when typed. The columns still have to show such stored values in full.
    test::execute(
        u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5) "
        "values ('20010009', '钢材', '吨', '9999999999.999', '9999999999.999', '9999999999.999')"_s);
    xiaoshoujia &prices = f.open<xiaoshoujia>();
    for (const QString &field : {u"jinhuojia"_s, u"xiaoshoujia"_s, u"by5"_s})
        QVERIFY2(test::showsWhole(prices.DataGrid1, field), qPrintable(field));
    prices.Unload();
    jinhuojia &costs = f.open<jinhuojia>();
    for (const QString &field : {u"jinhuojia"_s, u"xiaoshoujia"_s})
        QVERIFY2(test::showsWhole(costs.DataGrid1, field), qPrintable(field));
}

// The Q_OBJECT class is defined in this source file, so the moc output is included at the end,
// after the class it refers to.
QTEST_MAIN(tst_priceeditors)
#include "tst_priceeditors.moc"
