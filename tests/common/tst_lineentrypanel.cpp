/*
 * Checks the row of controls for entering a product line, together with its pick lists, as built
 * inside a host window. makeLineEntryPanel() turns a LineEntryPanelSpec into controls parented to
 * that window, the layOut functions put them into grids, and orderLineEntryTabs() gives them their
 * place in the focus chain. Each test makes its own window and starts from returnsSpec(), changing
 * a field where it needs another case. The windows are not shown, so the checks read names,
 * properties, grid cells and the focus chain.
 */
#include "common/lineentrypanel.h"
#include "common/liststatements.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The spec the tests start from. Fields not named here keep their defaults, and two tests rely on
// that: by default there is no picture, and the price caption carries the tip about the recent
// deal.
LineEntryPanelSpec returnsSpec()
{
    return {.products = lists::productNames(),
            .priceCaption = u"单价"_s,
            .quickFindName = "Label31",
            .addTip = u"添加退货商品"_s};
}

// The panel's controls and `before`, in the order the window's tab chain gives them.
QList<QWidget *> tabChain(QWidget *window, const QList<QWidget *> &shown)
{
    QList<QWidget *> order;
    // The focus chain is a ring that also runs through widgets taking no focus, so the walk stops
    // on coming back to the window and keeps just the listed ones. A listed control that is not in
    // the chain is missing from the result, which makes a comparison with the full list fail.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (shown.contains(w))
            order.append(w);
    return order;
}

QString headAt(QGridLayout *grid, int column)
{
    // The cast is unchecked: row 0 of the column must hold a QLabel or a class derived from it.
    return static_cast<QLabel *>(grid->itemAtPosition(0, column)->widget())->text();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. The class has no fields, so no
// test depends on one that ran before it.
class tst_lineentrypanel : public QObject
{
    Q_OBJECT

private slots:
    void controlsAreNamedAndBound();
    void pictureOnlyWhenAsked();
    void priceCaptionShowsTheRecentDealOnlyWhenAsked();
    void entryRowFollowsTheGivenControlInTheTabOrder();
    void headsAreTheWindowsOwn();
};

void tst_lineentrypanel::controlsAreNamedAndBound()
{
    QWidget window;
    const LineEntryPanel p = makeLineEntryPanel(&window, returnsSpec());
    const LineEntryControls &c = p.controls;
    // Kept as QObject pointers so that one loop can check data controls and widgets alike.
    const std::pair<QObject *, const char *> names[] = {{p.products, "Adodc3"},
                                                        {p.units, "Adodc4"},
                                                        {p.remarks, "Adodc7"},
                                                        {p.levelOne, "Adodc9"},
                                                        {p.keywords, "Adodc10"},
                                                        {p.levelTwo, "Adodc11"},
                                                        {c.code, "Text1"},
                                                        {c.name, "Text18"},
                                                        {c.unit, "DataCombo3"},
                                                        {c.quantity, "Text4"},
                                                        {p.priceCaption, "Label9"},
                                                        {c.price, "Text5"},
                                                        {c.amount, "Text6"},
                                                        {c.remark, "DataCombo5"},
                                                        {p.add, "Command1"},
                                                        {c.levelOneList, "DataList7"},
                                                        {c.levelTwoList, "DataList2"},
                                                        {c.productList, "DataList1"},
                                                        {c.keywordList, "DataList6"},
                                                        {p.quickFind, "Label31"},
                                                        {c.levelOneCode, "Text19"}};
    for (const auto &[object, name] : names) {
        // A null pointer ends the test here, with the expected name as the message, before the
        // next line would dereference it.
        QVERIFY2(object, name);
        QCOMPARE(object->objectName(), QString::fromUtf8(name));
        // The window is the Qt parent, so it deletes the control together with itself.
        QCOMPARE(object->parent(), &window);
    }
    QCOMPARE(p.products->RecordSource(), lists::productNames().sql);
    // The pointers are compared, so a list bound to another data control with the same query would
    // fail too.
    QCOMPARE(c.unit->RowSource(), p.units);
    QCOMPARE(c.unit->ListField(), u"danwei"_s);
    QCOMPARE(c.remark->RowSource(), p.remarks);
    QCOMPARE(c.remark->ListField(), u"beizhu"_s);
    QCOMPARE(c.productList->RowSource(), p.products);
    QCOMPARE(c.productList->ListField(), u"pinming"_s);
    QCOMPARE(c.levelOneList->RowSource(), p.levelOne);
    QCOMPARE(c.levelTwoList->RowSource(), p.levelTwo);
    QCOMPARE(c.keywordList->RowSource(), p.keywords);
    QCOMPARE(p.add->toolTip(), u"添加退货商品"_s);
    QCOMPARE(p.add->accessibleName(), u"添加"_s);
    QCOMPARE(p.quickFind->text(), u"速查"_s);
    // isHidden() is true for a child that was hidden explicitly. isVisible() would prove nothing,
    // as it is false for every child of a window not yet shown.
    QVERIFY(c.levelOneCode->isHidden());
}

void tst_lineentrypanel::pictureOnlyWhenAsked()
{
    QWidget window;
    // The default spec leaves the picture pointer null, so code using a panel must test it before
    // use. The controls of this first panel stay in the window beside those of the second.
    QVERIFY(!makeLineEntryPanel(&window, returnsSpec()).controls.picture);
    LineEntryPanelSpec spec = returnsSpec();
    spec.picture = true;
    const LineEntryPanel p = makeLineEntryPanel(&window, spec);
    QVERIFY(p.controls.picture);
    QCOMPARE(p.controls.picture->objectName(), u"Image5"_s);
    // The grid is held here and goes before the window, which was declared earlier. Deleting a
    // layout leaves the widgets placed in it alone.
    const std::unique_ptr<QGridLayout> lists(layOutLineEntryLists(&window, p));
    QCOMPARE(lists->itemAtPosition(1, 4)->widget(), p.controls.picture);
}

void tst_lineentrypanel::priceCaptionShowsTheRecentDealOnlyWhenAsked()
{
    QWidget window;
    // With priceShowsRecentDeal left at its default, the caption offers a click and says so in its
    // tip.
    const LineEntryPanel toggle = makeLineEntryPanel(&window, returnsSpec());
    QCOMPARE(toggle.priceCaption->text(), u"单价"_s);
    QCOMPARE(toggle.priceCaption->toolTip(), u"点击可显当前客户最近一笔交易情况"_s);
    LineEntryPanelSpec spec = returnsSpec();
    spec.priceCaption = u"单 价"_s;
    // Turning the flag off takes away the tip, while the text still comes from the spec, inner
    // blank included.
    spec.priceShowsRecentDeal = false;
    const LineEntryPanel plain = makeLineEntryPanel(&window, spec);
    QCOMPARE(plain.priceCaption->text(), u"单 价"_s);
    QVERIFY(plain.priceCaption->toolTip().isEmpty());
}

void tst_lineentrypanel::entryRowFollowsTheGivenControlInTheTabOrder()
{
    QWidget window;
    auto *before = new TextBox(&window);
    const LineEntryPanel p = makeLineEntryPanel(&window, returnsSpec());
    // Made last, so it starts at the end of the chain and shows that ordering the panel does not
    // push its controls behind a later one.
    auto *after = new TextBox(&window);
    const LineEntryControls &c = p.controls;
    // Made after the lists, the row still comes first: right after the control given.
    orderLineEntryTabs(p, before);
    // The full order is the entry row from code to the add button, then the four lists. Controls
    // left out here, such as the hidden levelOneCode, are skipped by tabChain() and so have no
    // place fixed by this test.
    const QList<QWidget *> expected{before,         c.code,        c.name,        c.unit, c.quantity,
                                    c.price,        c.amount,      c.remark,      p.add,  c.levelOneList,
                                    c.levelTwoList, c.productList, c.keywordList, after};
    QCOMPARE(tabChain(&window, expected), expected);
}

void tst_lineentrypanel::headsAreTheWindowsOwn()
{
    QWidget window;
    const LineEntryPanel p = makeLineEntryPanel(&window, returnsSpec());
    const std::unique_ptr<QGridLayout> plain(layOutLineEntryRow(&window, p));
    // Heads used when none are given, for columns 0 to 6. Column 4 repeats the caption from the
    // spec; the add button stands in column 7 of the row below.
    const QStringList texts{u"商品编号"_s, u"品名及规格"_s, u"单位"_s, u"数量"_s,
                            u"单价"_s,     u"金额"_s,       u"备注"_s};
    for (int column = 0; column < texts.size(); ++column)
        QCOMPARE(headAt(plain.get(), column), texts.at(column));
    QCOMPARE(plain->itemAtPosition(1, 7)->widget(), p.add);

    // Six texts and six names for seven columns: the price in column 4 has no entry, so later
    // entries move one to the right. The fifth text, at index 4, lands in column 5, and the sixth
    // name, Label15, in column 6.
    LineEntryHeads heads{{u"商品编号"_s, u"品名及规格"_s, u"单 位"_s, u"数 量"_s, u"金 额"_s, u"备 注"_s},
                         {"Label4", "Label5", "Label6", "Label7", "Label14", "Label15"}};
    const std::unique_ptr<QGridLayout> named(layOutLineEntryRow(&window, p, heads));
    QCOMPARE(named->itemAtPosition(0, 3)->widget()->objectName(), u"Label7"_s);
    QCOMPARE(named->itemAtPosition(0, 6)->widget()->objectName(), u"Label15"_s);
    QCOMPARE(headAt(named.get(), 5), u"金 额"_s);

    auto *quantity = new Label(u"数量"_s, &window);
    // A label handed in takes the place of one made from the text and name, though both are still
    // set for that column. The check compares pointers, so a copy with the same text would fail.
    heads.quantity = quantity;
    const std::unique_ptr<QGridLayout> own(layOutLineEntryRow(&window, p, heads));
    QCOMPARE(own->itemAtPosition(0, 3)->widget(), quantity);
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(tst_lineentrypanel)
#include "tst_lineentrypanel.moc"
