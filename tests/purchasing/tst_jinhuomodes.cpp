/*
 * Drives the purchase window through its menus and buttons and checks the mode number, titles,
 * enabled buttons, grid rows and message boxes that result. The tests build a Fixture with its own
 * window, put rows into the ledger or the staging table, trigger a menu action by object name,
 * fill in criteria and click. A query menu sets PurchaseMode to 1 to 7 at once, an entry menu
 * leaves it alone, a staged purchase or return line sets 0, the order button sets 8, and 10 stands
 * before the first choice. Ledger results and staged slip lines share one grid, fed by Adodc3,
 * with the total in Text2, so the order of menu, input and click decides what is seen.
 */
#include "common/module1.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "purchasing/jinhuo.h"
#include "tests/purchasing/jinhuofixture.h"
#include "tests/support/recordingprinter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace jxc::test::purchasing;
using namespace Qt::StringLiterals;

namespace {

// On 12-01 a purchase of ten 锤子 from 永兴五金 and a return of two of them.
void smallLedger()
{
    // The return carries a negative quantity and amount and a prefixed supplier text, so a plain
    // sum over both rows gives 50.00 - 10.00 = 40.00, the total the query tests expect.
    ledgerLine(u"000001"_s, u"锤子"_s, u"10"_s, u"5.000"_s, u"50.00"_s, u"永兴五金"_s, u"2026-12-01"_s);
    ledgerLine(u"000002"_s, u"锤子"_s, u"-2"_s, u"5.000"_s, u"-10.00"_s, u"退货给： 永兴五金"_s,
               u"2026-12-01"_s);
}

// Fires a menu action by object name without opening its menu, so nothing tied to a menu opening
// runs. A failed QVERIFY2 leaves only this helper: the failure is recorded, but the calling test
// goes on.
void choose(jinhuo &w, const QString &menu)
{
    auto *action = w.findChild<QAction *>(menu);
    QVERIFY2(action, qPrintable(menu));
    action->trigger();
}

// Turns the label's colour into a word so that a failed comparison is readable. A colour other
// than the three comes out as its hex name and so can't match an expected word by accident.
QString colourName(const Label *label)
{
    const QColor c = label->ForeColor();
    return c == Qt::red ? u"red"_s : c == Qt::blue ? u"blue"_s : c == Qt::black ? u"black"_s : c.name();
}

// Asks for the widget's own hidden flag rather than isVisible(), which would also be false for a
// widget whose window is not on screen.
bool shown(const QWidget *w)
{
    return !w->isHidden();
}

} // namespace

class tst_jinhuomodes : public QObject
{
    Q_OBJECT

private slots:
    void theMenuBar();
    void nothingChosenYet();
    void queryMenus_data();
    void queryMenus();
    void theSupplierQueryOffersTheReturnRemarks();
    void entryMenus_data();
    void entryMenus();
    void onlyLinesChangeTheMode();
    void aSubmenuHidesTheOrderButton();
    void theQueryListsTheLedger();
    void theSlipComesBackWithTheNextLine();
    void emptyResults_data();
    void emptyResults();
    void aMissingCriterionSaysWhich();
    void slipModesQueryNothing();
    void withoutRightsNothingAtAll();
};

void tst_jinhuomodes::theMenuBar()
{
    // The object names are compared along with the captions because choose() and the data tables
    // find the actions by them. Several captions repeat between the two submenus, so the text
    // alone would not tell the actions apart.
    Fixture f;
    QStringList captions;
    for (QAction *a : f.w->menuBar->actions())
        captions << a->text();
    QCOMPARE(captions, (QStringList{u"进货录入"_s, u"退货录入"_s, u"进货查询"_s, u"按进（退）货单号查询"_s,
                                    u"退货查询"_s, u"商品分类"_s, u"采购单"_s, u"图像管理"_s}));
    const auto items = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            out << a->objectName() + u' ' + a->text();
        return out;
    };
    QCOMPARE(items(f.w->chaxun0), (QStringList{u"riqi_0 按进货日期查询"_s, u"spmc_0 按商品名称查询"_s,
                                               u"ghs_0 按供货单位查询"_s}));
    QCOMPARE(items(f.w->thcx_0), (QStringList{u"thrq_0 按退货日期查询"_s, u"thmc_0 按商品名称查询"_s,
                                              u"thdw_0 按供货单位查询"_s}));
}

void tst_jinhuomodes::nothingChosenYet()
{
    Fixture f;
    test::RecordingPrinter printer;
    QCOMPARE(f.w->PurchaseMode, 10);
    // The order entry enables the query and print buttons without choosing a mode.
    choose(*f.w, u"cg_0"_s);
    // Still 10, so the click on Command8 has no query to run and asks for a choice, and the click
    // on Command6 then reports that there is nothing to print. The prompts are compared in that
    // order, and the printer must have received no line.
    QCOMPARE(f.w->PurchaseMode, 10);
    QVERIFY(f.w->Command8->isEnabled());
    f.w->Command8->click();
    f.w->Command6->click();
    QCOMPARE(f.boxes.prompts(), (QStringList{u"请在菜单中选择查询项目。"_s, u"   没有打印数据！  "_s}));
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s);
    QVERIFY(printer.lines().isEmpty());
}

void tst_jinhuomodes::queryMenus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("titleColour");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("focus");
    // True where the menu must disable Command11 and Command12, false where both must stay
    // enabled.
    QTest::addColumn<bool>("purchaseOff");
    // After a purchase entry: only the date query of purchases turns the title black.
    QTest::newRow("riqi_0") << u"riqi_0"_s << 1 << u"进货查询"_s << u"black"_s << u"Label8"_s
                            << u"DataCombo1"_s << true;
    QTest::newRow("spmc_0") << u"spmc_0"_s << 2 << u"进货查询"_s << u"blue"_s << u"Label5"_s << u"Text8"_s
                            << true;
    QTest::newRow("ghs_0") << u"ghs_0"_s << 3 << u"进货查询"_s << u"blue"_s << u"Label15"_s << u"DataCombo5"_s
                           << true;
    QTest::newRow("thrq_0") << u"thrq_0"_s << 4 << u"退货查询"_s << u"blue"_s << u"Label8"_s
                            << u"DataCombo1"_s << true;
    // The return queries by product and by supplier leave the purchase buttons as they are.
    QTest::newRow("thmc_0") << u"thmc_0"_s << 5 << u"退货查询"_s << u"blue"_s << u"Label5"_s << u"Text8"_s
                            << false;
    QTest::newRow("thdw_0") << u"thdw_0"_s << 6 << u"退货查询"_s << u"blue"_s << u"Label15"_s
                            << u"DataCombo5"_s << false;
    QTest::newRow("jhdh_0") << u"jhdh_0"_s << 7 << u"进货查询"_s << u"blue"_s << u"Label15"_s << u"Text12"_s
                            << true;
}

void tst_jinhuomodes::queryMenus()
{
    QFETCH(QString, menu);
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, titleColour);
    QFETCH(QString, red);
    QFETCH(QString, focus);
    QFETCH(bool, purchaseOff);
    Fixture f;
    jinhuo &w = *f.w;
    // Starting from the purchase entry gives Command11 and Command12 the enabled state that
    // purchaseOff is measured against.
    choose(w, u"jinhuo0"_s);
    QVERIFY(w.Command11->isEnabled() && w.Command12->isEnabled());
    // The purchase entry does not offer these two, so they are enabled by hand; otherwise the
    // later check that the query menu disables them could pass without the menu doing anything.
    w.Command1->setEnabled(true);
    w.Command9->setEnabled(true);
    choose(w, menu);
    QCOMPARE(w.PurchaseMode, mode);
    QCOMPARE(w.Label1->text(), title);
    QCOMPARE(colourName(w.Label1), titleColour);
    // Exactly one of the three field labels may be red, the one for the criterion of this query;
    // the other two must be black.
    for (Label *field : {w.Label8, w.Label5, w.Label15})
        QCOMPARE(colourName(field), field->objectName() == red ? u"red"_s : u"black"_s);
    QVERIFY(!w.Command1->isEnabled() && !w.Command9->isEnabled());
    QCOMPARE(w.Command11->isEnabled(), !purchaseOff);
    QCOMPARE(w.Command12->isEnabled(), !purchaseOff);
    // Disabled, never hidden.
    QVERIFY(shown(w.Command11) && shown(w.Command12));
    for (QPushButton *b : {w.Command6, w.Command7, w.Command15, w.Command8})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!w.DataGrid1->AllowAddNew() && !w.DataGrid1->AllowDelete() && !w.DataGrid1->AllowUpdate());
    QCOMPARE(shown(w.Text12), mode == 7);
    QCOMPARE(shown(w.Label31), mode == 7);
    // focusWidget() gives the child that last received setFocus(), so the check holds even when
    // the window is not the active one.
    QCOMPARE(w.focusWidget()->objectName(), focus);
    // Any other menu hides the slip number box again.
    choose(w, mode == 7 ? u"riqi_0"_s : u"jhdh_0"_s);
    // For the jhdh_0 row the second menu is riqi_0 and the box must go; for the other rows it is
    // jhdh_0 and the box must appear. This covers both directions whichever menu came first.
    QCOMPARE(shown(w.Text12), mode != 7);
    choose(w, u"tuihuo0"_s);
    QVERIFY(!shown(w.Text12) && !shown(w.Label31));
}

void tst_jinhuomodes::theSupplierQueryOffersTheReturnRemarks()
{
    Fixture f;
    smallLedger();
    // A line with no supplier adds an empty entry, which both lists must keep.
    ledgerLine(u"000003"_s, u"钳子"_s, u"1"_s, u"5.000"_s, u"5.00"_s, QString(), u"2026-12-02"_s);
    // The ledger rows were added after the window was built, so the supplier list has to be read
    // again before it can show them.
    f.w->Adodc4->Refresh();
    QCOMPARE(column(f.w->Adodc4, u"beizhu"_s), (QStringList{u""_s, u"永兴五金"_s}));
    // This menu keeps the list at two entries, without the text that starts with the return
    // prefix; ghs_0 below adds that text as a third. Going from one to the other shows that the
    // menu itself refills the list.
    choose(*f.w, u"thdw_0"_s);
    QCOMPARE(column(f.w->Adodc4, u"beizhu"_s), (QStringList{u""_s, u"永兴五金"_s}));
    choose(*f.w, u"ghs_0"_s);
    QCOMPARE(column(f.w->Adodc4, u"beizhu"_s), (QStringList{u""_s, u"永兴五金"_s, u"退货给： 永兴五金"_s}));
}

void tst_jinhuomodes::entryMenus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("returns");
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("focus");
    QTest::newRow("jinhuo0") << u"jinhuo0"_s << u"进货录入"_s << u"blue"_s << true << false << false
                             << u"Text8"_s;
    QTest::newRow("tuihuo0") << u"tuihuo0"_s << u"库存退货录入"_s << u"black"_s << false << true << false
                             << u"Text4"_s;
    QTest::newRow("cg_0") << u"cg_0"_s << u"采 购 单"_s << u"blue"_s << false << false << true << u"Text8"_s;
}

void tst_jinhuomodes::entryMenus()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QString, colour);
    QFETCH(bool, purchase);
    QFETCH(bool, returns);
    QFETCH(bool, order);
    QFETCH(QString, focus);
    Fixture f;
    jinhuo &w = *f.w;
    // Everything an entry menu must reset is set up first: a staged line, mode 7 with its number
    // box showing, a date other than the expected one, and a staged line that is not on this
    // window's slip.
    f.purchase(u"锤子"_s);
    choose(w, u"jhdh_0"_s);
    w.DataCombo1->setText(u"2026-12-01"_s);
    w.Text4->setFocus(); // where the return entry leaves it
    exec(u"insert into songhuodantmp (pinming) values ('别的窗口的行')"_s);

    choose(w, menu);
    QCOMPARE(w.Label1->text(), title);
    QCOMPARE(colourName(w.Label1), colour);
    // The three entries each show their own buttons and hide those of the others: Command11 and
    // Command12 for a purchase, Command1 and Command9 for a return, Command3 for an order.
    QCOMPARE(shown(w.Command11), purchase);
    QCOMPARE(shown(w.Command12), purchase);
    QCOMPARE(shown(w.Command1), returns);
    QCOMPARE(shown(w.Command9), returns);
    QCOMPARE(shown(w.Command3), order);
    if (purchase)
        QVERIFY(w.Command11->isEnabled() && w.Command12->isEnabled());
    if (returns)
        QVERIFY(w.Command1->isEnabled() && w.Command9->isEnabled());
    QVERIFY(w.Command6->isEnabled());
    for (QPushButton *b : {w.Command7, w.Command15, w.Command8})
        QCOMPARE(b->isEnabled(), order);
    // The date typed above must be gone, so an entry never starts with the date of an earlier
    // query.
    QCOMPARE(w.DataCombo1->Text(), u"2026-12-15"_s);
    QVERIFY(w.DataGrid1->AllowAddNew() && w.DataGrid1->AllowDelete() && w.DataGrid1->AllowUpdate());
    QVERIFY(!shown(w.Text12) && !shown(w.Label31));
    // Every staged line goes, the slip's and another window's, without a question.
    QCOMPARE(one(u"select count(*) from songhuodantmp"_s), u"0"_s);
    QVERIFY(w.slipIds().isEmpty());
    QCOMPARE(w.Adodc3->RecordCount(), 0);
    QVERIFY(f.boxes.calls.isEmpty());
    // Mode 7 from jhdh_0 survives: entry menus prepare the form but do not touch the mode.
    QCOMPARE(w.PurchaseMode, 7);
    QCOMPARE(w.focusWidget()->objectName(), focus);
}

// Walks one window through purchase, return and order and checks the mode after each step. The
// menu keeps the earlier query's mode, 1 and then 4; only the staged line brings it to 0, and
// booking leaves it there.
void tst_jinhuomodes::onlyLinesChangeTheMode()
{
    Fixture f;
    jinhuo &w = *f.w;
    choose(w, u"riqi_0"_s);
    choose(w, u"jinhuo0"_s);
    QCOMPARE(w.PurchaseMode, 1);
    f.purchase(u"锤子"_s);
    QCOMPARE(w.PurchaseMode, 0);
    w.Command12->click();
    QCOMPARE(w.PurchaseMode, 0);
    choose(w, u"thrq_0"_s);
    choose(w, u"tuihuo0"_s);
    QCOMPARE(w.PurchaseMode, 4);
    f.giveBack(u"钳子"_s, u"1"_s);
    QCOMPARE(w.PurchaseMode, 0);
    w.Command9->click();
    QCOMPARE(w.PurchaseMode, 0);
    choose(w, u"cg_0"_s);
    QCOMPARE(w.PurchaseMode, 0);
    // Filling in the fields stages nothing yet; the click on Command3 stages the order line and
    // sets mode 8.
    f.fill(u"锤子"_s, u"5"_s, u"6"_s, u"永兴五金"_s);
    w.Command3->click();
    QCOMPARE(w.PurchaseMode, 8);
    QCOMPARE(w.Adodc3->RecordCount(), 1);
    // The return gets 000002 right after the purchase's 000001, so both kinds draw on one number
    // sequence. The order line raises no message.
    QCOMPARE(f.boxes.prompts(), (QStringList{u"   入库操作完成。 进货单号是：000001   "_s,
                                             u"   退货操作完成。 退货单号是：000002   "_s}));
}

// Popping up a submenu is enough to hide Command3, while mode and title stay as the order entry
// left them. Choosing cg_0 at the top of the loop brings the button back for the second submenu.
void tst_jinhuomodes::aSubmenuHidesTheOrderButton()
{
    Fixture f;
    jinhuo &w = *f.w;
    for (QMenu *submenu : {w.chaxun0, w.thcx_0}) {
        choose(w, u"cg_0"_s);
        QVERIFY(shown(w.Command3));
        // Opened and closed again without a choice.
        submenu->popup(QPoint(0, 0));
        submenu->hide();
        QVERIFY(!shown(w.Command3));
        QCOMPARE(w.PurchaseMode, 10);
        QCOMPARE(w.Label1->text(), u"采 购 单"_s);
    }
}

void tst_jinhuomodes::theQueryListsTheLedger()
{
    Fixture f;
    smallLedger();
    jinhuo &w = *f.w;
    // A slip line is staged before the query so that the test can tell ledger rows from staged
    // ones: the grid must show the two ledger rows and not this line.
    f.purchase(u"钳子"_s);
    choose(w, u"riqi_0"_s);
    w.DataCombo1->setText(u"2026-12-01"_s);
    w.Command8->click();
    QVERIFY(f.boxes.calls.isEmpty());
    // Purchases less returns, both in the grid.
    QCOMPARE(w.Text2->text(), u"40.00"_s);
    QCOMPARE(column(w.Adodc3, u"shuliang"_s), (QStringList{u"10"_s, u"-2"_s}));
    QStringList captions;
    for (int c = 0; c < 7; ++c)
        captions << w.DataGrid1->Columns(c).Caption();
    QCOMPARE(captions, (QStringList{u"商品编号"_s, u"商品名称及规格"_s, u"单位"_s, u"数量"_s, u"单价"_s,
                                    u"金额"_s, u"供货单位"_s}));
    QVERIFY_THROWS_EXCEPTION(DataError, w.DataGrid1->Columns(7)); // the ledger's other fields hidden
    // The slip still waits in the staging table; when another window empties it, the query stays.
    QCOMPARE(one(u"select count(*) from songhuodantmp"_s), u"1"_s);
    {
        // A second connection plays the other window and empties the staging table. The window's
        // slip becomes empty, but the grid holds a ledger result and must keep its two rows and
        // total.
        Connection db;
        db.Open();
        discardStaging(db, StagingTables::Lines);
    }
    QCOMPARE(w.Adodc3->RecordCount(), 2);
    QCOMPARE(w.Text2->text(), u"40.00"_s);
    QVERIFY(w.slipIds().isEmpty());
}

void tst_jinhuomodes::theSlipComesBackWithTheNextLine()
{
    Fixture f;
    smallLedger();
    jinhuo &w = *f.w;
    f.purchase(u"钳子"_s);
    // The return query by product leaves the purchase button to be pressed.
    choose(w, u"thmc_0"_s);
    w.Text8->setText(u"锤子"_s);
    w.Command8->click();
    // By product, the return query finds only the -2 row although the purchase of ten has the same
    // name.
    QCOMPARE(column(w.Adodc3, u"shuliang"_s), QStringList{u"-2"_s});
    QCOMPARE(w.Text2->text(), u"-10.00"_s);
    // Staging another line replaces the query result with the slip, and the line staged before the
    // query is still on it, in its original place.
    f.purchase(u"锤子"_s);
    QCOMPARE(column(w.Adodc3, u"pinming"_s), (QStringList{u"钳子"_s, u"锤子"_s}));
    QCOMPARE(w.PurchaseMode, 0);
}

void tst_jinhuomodes::emptyResults_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("message");
    // An empty message means that the query must end silently. Only the three return queries,
    // modes 4 to 6, tell the user that nothing was found.
    QTest::newRow("1") << u"riqi_0"_s << QString();
    QTest::newRow("2") << u"spmc_0"_s << QString();
    QTest::newRow("3") << u"ghs_0"_s << QString();
    QTest::newRow("4") << u"thrq_0"_s << u"     没有查询记录！"_s;
    QTest::newRow("5") << u"thmc_0"_s << u"     没有查询记录！"_s;
    QTest::newRow("6") << u"thdw_0"_s << u"     没有查询记录！"_s;
    QTest::newRow("7") << u"jhdh_0"_s << QString();
}

void tst_jinhuomodes::emptyResults()
{
    QFETCH(QString, menu);
    QFETCH(QString, message);
    Fixture f;
    smallLedger();
    jinhuo &w = *f.w;
    // A query with two rows runs first, so the empty result has to clear both the old rows and the
    // old total of 40.00.
    choose(w, u"riqi_0"_s);
    w.DataCombo1->setText(u"2026-12-01"_s);
    w.Command8->click();
    QCOMPARE(w.Adodc3->RecordCount(), 2);
    choose(w, menu);
    // All criteria are filled in at once with values that find nothing, which lets one body serve
    // the seven menus.
    w.DataCombo1->setText(u"2026-11-30"_s);
    w.Text8->setText(u"钳子"_s);
    w.DataCombo5->setText(u"退货给： 永兴五金"_s);
    w.Text12->setText(u"1"_s); // not all six digits
    // The ledger does hold a row with the prefixed supplier text, so the purchase query by
    // supplier gets a name that no row has. The return query by supplier must find nothing for the
    // text with its prefix already typed.
    if (menu == u"ghs_0"_s)
        w.DataCombo5->setText(u"没有的单位"_s);
    w.Command8->click();
    QCOMPARE(w.Adodc3->RecordCount(), 0);
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(f.boxes.prompts(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void tst_jinhuomodes::aMissingCriterionSaysWhich()
{
    Fixture f;
    smallLedger();
    jinhuo &w = *f.w;
    choose(w, u"spmc_0"_s);
    w.Text8->setText(u"锤子"_s);
    w.Command8->click();
    // Unlike the return query, this one lists the purchase and the return of the product, hence
    // two rows and 40.00.
    QCOMPARE(w.Adodc3->RecordCount(), 2);
    w.Text8->clear();
    w.Command8->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"请选择商品。"_s});
    // The last result stays.
    QCOMPARE(w.Adodc3->RecordCount(), 2);
    QCOMPARE(w.Text2->text(), u"40.00"_s);
}

void tst_jinhuomodes::slipModesQueryNothing()
{
    Fixture f;
    smallLedger();
    jinhuo &w = *f.w;
    choose(w, u"cg_0"_s);
    f.fill(u"锤子"_s, u"5"_s, u"6"_s, u"永兴五金"_s);
    w.Command3->click();
    QCOMPARE(w.PurchaseMode, 8);
    // The date would match both ledger rows, so a query run by mistake in mode 8 would show.
    // Instead the order line stays in the grid with its total of 5 x 6 = 30.00.
    w.DataCombo1->setText(u"2026-12-01"_s);
    w.Command8->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(column(w.Adodc3, u"pinming"_s), QStringList{u"锤子"_s});
    QCOMPARE(w.Text2->text(), u"30.00"_s);
}

void tst_jinhuomodes::withoutRightsNothingAtAll()
{
    Fixture f;
    test::RecordingPrinter printer;
    smallLedger();
    jinhuo &w = *f.w;
    // The user is switched after the window was built, so the rights must be looked up when a
    // button is clicked.
    Module1::CurrentUserKey = u"other"_s;
    // No menu has been chosen yet, so the button is enabled by hand to reach the click in mode 10.
    // Even the prompt to choose a query, which a user with rights gets, must not appear.
    w.Command8->setEnabled(true);
    w.Command8->click(); // mode 10
    w.Command6->click();
    choose(w, u"riqi_0"_s);
    w.DataCombo1->setText(u"2026-12-01"_s);
    w.Command8->click();
    w.Command6->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(w.Adodc3->RecordCount(), 0);
    QVERIFY(printer.lines().isEmpty());
}

// The window needs a full QApplication, which this macro creates. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_jinhuomodes)
#include "tst_jinhuomodes.moc"
