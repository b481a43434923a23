/*
 * Drives the stock window kucunguanli: its query modes, alert levels, supplier valuation, lists
 * and the ways out of it. The fixture writes the catalogue, stock and purchases, sets the user's
 * rights and then loads the window, so a test starts in mode 0 with the lists filled. A menu or
 * button sets StockMode, the lists and boxes supply the criterion, and Command1 runs the query
 * into Adodc3, whose rows the tests read by product code. The valuation shares the staging table
 * songhuodantmp with the sales window, so several tests watch both windows together.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "inventory/kucunguanli.h"
#include "inventory/xiugaixinxi.h"
#include "maintenance/chaojiguanli.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "purchasing/jinhuo.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The table name is joined into the statement because a name cannot be bound; callers pass fixed
// names.
int count(const QString &table)
{
    return test::joinedRows(u"select count(*) as v from "_s + table).toInt();
}

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    // Forms shown modally, in the order they were shown; the hook set in the constructor fills it.
    QList<Form *> modal;
    kucunguanli *w = nullptr;

    Fixture()
    {
        // These have to be set before the window is loaded, since loading copies the date and the
        // notice into its labels. The user has rights here because CurrentUserKey equals
        // ManagerGrant; tests of a user without rights change the key afterwards.
        Module1::TodayText = u"2026-12-15"_s;
        Module1::NoticeLine = u"本店通知"_s;
        Module1::CurrentUserKey = u"li88pw"_s;
        Module1::ManagerGrant = u"li88pw"_s;
        test::execute(
            u"insert into spfl (shouhao, shangpinfenlei) values ('20', '20、日用'), ('25', '25、浴室')"_s);
        test::execute(
            u"insert into spfl2 (yijihao, erjifenlei) values ('10', '03、螺丝类'), ('20', '01、毛巾类')"_s);
        // The rows are chosen for their edge cases: 浴巾 exists under two codes, and one name holds
        // an apostrophe. The values add up to 50 + 40 + 60 + 50 + 36 + 7.5 = 243.5, the total of a
        // query over the whole stock.
        test::execute(
            u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, shuliang, jine) values "
            "('10030001', '螺丝M6', '个', '0.5', '1', '100', '50'), "
            "('10030002', '螺丝M8', '个', '0.8', '1.2', '50', '40'), "
            "('20010001', '毛巾', '条', '3', '5', '20', '60'), "
            "('25010001', '浴巾', '条', '10', '15', '5', '50'), "
            "('25020001', '浴巾', '条', '12', '18', '3', '36'), "
            "('30010001', 'O''Neil扳手', '把', '2.5', '4', '3', '7.5')"_s);
        // 螺丝M6 was bought from two suppliers, the later price being that of 永兴. 螺丝M8 has only a
        // return to 五金城, which must not make that supplier its source.
        test::execute(u"insert into jinhuo (pinming, danjia, beizhu, shijian) values "
                      "('O''Neil扳手', '2.500', '五金城', '2026-03-01'), "
                      "('螺丝M6', '0.400', '五金城', '2026-01-01'), "
                      "('螺丝M6', '0.550', '永兴', '2026-02-01'), "
                      "('螺丝M8', '0.800', '退货给： 五金城', '2026-01-07')"_s);
        test::execute(u"insert into guanjian (guanjian) values ('巾'), ('螺丝')"_s);
        // Set before the window is made, so that modal forms opened from it are noted too.
        Forms::setModalHook([this](Form &f) { modal << &f; });
        w = &Forms::get<kucunguanli>();
        w->Show();
    }
    // A line of a sale typed into the main window beside.
    dayin1 &sellInTheMainWindow(const QString &quantity, const QString &amount)
    {
        // Only quantity and amount vary; the product is 毛巾 at a price of 5. The click on Command1
        // stages the line without paying it.
        dayin1 &main = Forms::get<dayin1>();
        main.DataCombo1->setText(u"张三"_s);
        main.DataCombo4->setText(u"李四"_s);
        main.Text18->setText(u"毛巾"_s);
        main.Text4->setText(quantity);
        main.Text5->setText(u"5"_s);
        main.Text6->setText(amount);
        main.Command1->click();
        return main;
    }
    // The codes in the result list, in the order of the query.
    QStringList shown() const { return test::columnOf(w->Adodc3, u"bianma"_s); }
    // The names in the product list, which the category lists, keywords and name search narrow.
    QStringList products() const { return test::columnOf(w->Adodc1, u"pinming"_s); }
};

} // namespace

class tst_kucunguanli : public QObject
{
    Q_OBJECT

private slots:
    void load();
    void nothingChosenSays();
    void withoutRightsTheQueryDoesNothing();
    void modeHandlers_data();
    void modeHandlers();
    void supplierControlsFollowTheMenusOnly();
    void alertViewThenLevelOneBringsTheCriterionBack();
    void levelMenus_data();
    void levelMenus();
    void levelMenusWithoutRightsChangeNothing();
    void levelsAreEditedInTheGrid();
    void levelReportsCompareNumbers();
    void queries_data();
    void queries();
    void modesFourAndSixWithoutAMatchKeepTheList();
    void supplierValuation();
    void valuationDiscardsTheOpenSale();
    void valuationRowsAreNeverPaid();
    void listClickRefusals_data();
    void listClickRefusals();
    void listsAndFilters();
    void productPictureShown();
    void saveAndExitReopensInModeZero();
    void purchasingIsOpenedAnew_data();
    void purchasingIsOpenedAnew();
    void toTheSalesWindow_data();
    void toTheSalesWindow();
    void closingEmptiesBothStagingTables_data();
    void closingEmptiesBothStagingTables();
    void keywordEditorBesideOrModal();
    void administratorMenuOpensTheHubModal();
    void theWidestFiguresShowWhole_data();
    void theWidestFiguresShowWhole();
    void stockValuesShowInTwoDecimals();
};

void tst_kucunguanli::load()
{
    Fixture f;
    QCOMPARE(f.w->windowTitle(), u"库存管理"_s);
    QCOMPARE(f.w->StockMode, 0);
    QCOMPARE(f.w->Label3->text(), u"2026-12-15"_s);
    QCOMPARE(f.w->Label22->text(), u"本店通知"_s);
    QCOMPARE(f.w->Label1->text(), u"库存管理"_s);
    QCOMPARE(f.w->Text1->text(), u"请选择查询备条件"_s);
    QVERIFY(f.w->DataGrid1->isVisible());
    QVERIFY(!f.w->DataGrid2->isVisible());
    for (QWidget *hidden : {f.w->Command2, f.w->Command12, f.w->Command4, f.w->Command5})
        QVERIFY(!hidden->isVisible());
    // The casts give the list one element type; without them the loop could not deduce it from
    // widgets of different classes.
    for (QWidget *shown : {static_cast<QWidget *>(f.w->Label4), static_cast<QWidget *>(f.w->Text2),
                           static_cast<QWidget *>(f.w->Command13), static_cast<QWidget *>(f.w->DataCombo1)})
        QVERIFY(shown->isVisible());
    QVERIFY(!f.w->DataList2->isEnabled());
    // Five names for six products: 浴巾 is listed once although two codes carry it.
    QCOMPARE(f.products(), (QStringList{u"O'Neil扳手"_s, u"毛巾"_s, u"浴巾"_s, u"螺丝M6"_s, u"螺丝M8"_s}));
    QCOMPARE(test::columnOf(f.w->Adodc6, u"guanjian"_s), (QStringList{u"巾"_s, u"螺丝"_s}));
    // The fixture adds two categories; 默认分类 is in the new database from the start.
    QCOMPARE(test::columnOf(f.w->Adodc2, u"shangpinfenlei"_s),
             (QStringList{u"10、默认分类"_s, u"20、日用"_s, u"25、浴室"_s}));
    QCOMPARE(test::columnOf(f.w->Adodc8, u"erjifenlei"_s).size(), 3);
    QCOMPARE(test::columnOf(f.w->Adodc4, u"beizhu"_s),
             (QStringList{u"五金城"_s, u"永兴"_s, u"退货给： 五金城"_s}));
    const QStringList menus = {u"kucunyujing_0"_s, u"kccx"_s, u"ghdw_0"_s, u"quanku_0"_s, u"guanliyuan"_s};
    QStringList bar;
    // An entry with a submenu carries its name on the menu, a plain entry on the action itself.
    for (QAction *a : f.w->menuBar->actions())
        bar << (a->menu() ? a->menu()->objectName() : a->objectName());
    QCOMPARE(bar, menus);
}

// In mode 0 the run button only asks for a criterion and leaves the list empty.
void tst_kucunguanli::nothingChosenSays()
{
    Fixture f;
    f.w->Command1->click();
    QCOMPARE(f.boxes.prompts(), QStringList{u"请选择好查询条件后再按此按钮"_s});
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s);
    QCOMPARE(f.shown(), QStringList());
}

// Choosing a mode needs no rights, so the criterion box changes. Running the query does need them,
// and it ends without a message.
void tst_kucunguanli::withoutRightsTheQueryDoesNothing()
{
    Fixture f;
    Module1::CurrentUserKey = u"other"_s;
    f.w->quanku_0->trigger();
    f.w->Command1->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(f.shown(), QStringList());
    QCOMPARE(f.w->Text1->text(), u"按全库查询"_s);
}

// Several modes can be reached from a menu and from a button; both must end in the same state.
// Only the query by product code goes without the export button Command12.
void tst_kucunguanli::modeHandlers_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("pictureExport");
    QTest::newRow("quanku_0") << u"quanku_0"_s << 3 << u"按全库查询"_s << u"按全库查询"_s << true;
    QTest::newRow("dgsp_0") << u"dgsp_0"_s << 4 << u"按商品名称查询"_s << u"请选择商品名称及规格"_s << true;
    QTest::newRow("Command8") << u"Command8"_s << 4 << u"按商品名称查询"_s << u"请选择商品名称及规格"_s
                              << true;
    QTest::newRow("spfl_0") << u"spfl_0"_s << 5 << u"按一级分类查询"_s << u"请选择一级分类"_s << true;
    QTest::newRow("command6") << u"command6"_s << 5 << u"按一级分类查询"_s << u"请选择一级分类"_s << true;
    QTest::newRow("bianma_0") << u"bianma_0"_s << 6 << u"按商品编号查询"_s << u"请输入商品编号"_s << false;
    QTest::newRow("ghdw_0") << u"ghdw_0"_s << 7 << u"按供货单位查询"_s << u"请选择供货单位"_s << true;
    QTest::newRow("Command13") << u"Command13"_s << 7 << u"按供货单位查询"_s << u"请选择供货单位"_s << true;
    QTest::newRow("spfl_1") << u"spfl_1"_s << 8 << u"按二级分类查询"_s << u"请选择二级分类"_s << true;
    QTest::newRow("Command7") << u"Command7"_s << 8 << u"按二级分类查询"_s << u"请选择二级分类"_s << true;
}

void tst_kucunguanli::modeHandlers()
{
    QFETCH(QString, handler);
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    QFETCH(bool, pictureExport);
    Fixture f;
    // A full query first, so that there are a list and a total for the mode change to leave
    // untouched.
    f.w->quanku_0->trigger();
    f.w->Command1->click();
    const QStringList before = f.shown();
    // Hidden beforehand, so the check below shows that the mode itself brings the button back
    // where it belongs.
    f.w->Command12->hide();
    // The name is looked up as an action first and otherwise taken for a push button, so a handler
    // has to be one of the two.
    if (auto *action = f.w->findChild<QAction *>(handler))
        action->trigger();
    else
        f.w->findChild<QPushButton *>(handler)->click();
    QCOMPARE(f.w->StockMode, mode);
    QCOMPARE(f.w->Label1->text(), caption);
    QCOMPARE(f.w->Label14->text(), caption);
    QCOMPARE(f.w->Text1->text(), prompt);
    for (QWidget *shown : {static_cast<QWidget *>(f.w->Label9), static_cast<QWidget *>(f.w->Text1),
                           static_cast<QWidget *>(f.w->Command1), static_cast<QWidget *>(f.w->Command5),
                           static_cast<QWidget *>(f.w->Command4), static_cast<QWidget *>(f.w->Label4),
                           static_cast<QWidget *>(f.w->Text2), static_cast<QWidget *>(f.w->Label15)})
        QVERIFY(shown->isVisible());
    QCOMPARE(f.w->Command12->isVisible(), pictureExport);
    QVERIFY(!f.w->Command2->isVisible());
    // A mode runs no query: the list and the total stay.
    QCOMPARE(f.shown(), before);
    QCOMPARE(f.w->Text2->text(), u"243.50"_s);
    QVERIFY(f.boxes.calls.isEmpty());
}

// bianma_0 hides the supplier's button and box and ghdw_0 shows them. The other menus leave them
// as they are, which is why three of them are triggered in between.
void tst_kucunguanli::supplierControlsFollowTheMenusOnly()
{
    Fixture f;
    const auto supplierShown = [&f] { return f.w->Command13->isVisible() && f.w->DataCombo1->isVisible(); };
    f.w->bianma_0->trigger();
    QVERIFY(!f.w->Command13->isVisible());
    QVERIFY(!f.w->DataCombo1->isVisible());
    f.w->spfl_0->trigger();
    f.w->quanku_0->trigger();
    f.w->dgsp_0->trigger();
    QVERIFY(!f.w->Command13->isVisible());
    QVERIFY(!f.w->DataCombo1->isVisible());
    f.w->ghdw_0->trigger();
    QVERIFY(supplierShown());
    f.w->bianma_0->trigger();
    f.w->Command13->click(); // hidden, as far as the user goes; from code it keeps them hidden
    QVERIFY(!supplierShown());
}

void tst_kucunguanli::alertViewThenLevelOneBringsTheCriterionBack()
{
    Fixture f;
    f.w->chaoshangxianbaogao_0->trigger();
    QCOMPARE(f.w->StockMode, 21);
    // Called directly, since the alert view hides the button. The query must not leave the view:
    // Command2 stays visible.
    f.w->Command1_Click();
    QVERIFY(f.w->Command2->isVisible());

    // Leaving the alert view for a query has to undo what the view did: the query grid and
    // criterion return, the alert grid and Command2 go.
    f.w->command6->click();
    for (QWidget *w : {static_cast<QWidget *>(f.w->Label9), static_cast<QWidget *>(f.w->Text1),
                       static_cast<QWidget *>(f.w->Command1), static_cast<QWidget *>(f.w->DataGrid1)})
        QVERIFY(w->isVisible());
    QVERIFY(!f.w->DataGrid2->isVisible());
    QVERIFY(!f.w->Command2->isVisible());
    // The single digit is completed to "20", so only 毛巾 with its value of 60 is found.
    f.w->Text9->setText(u"2"_s);
    f.w->Command1->click();
    QCOMPARE(f.shown(), QStringList{u"20010001"_s});
    QCOMPARE(f.w->Text2->text(), u"60.00"_s);

    // The menu "库存查询" itself shows the run button and its label, and nothing else.
    f.w->Command1->hide();
    f.w->Label9->hide();
    // Emitted by hand in place of opening the menu with the mouse.
    emit f.w->kccx->aboutToShow();
    QVERIFY(f.w->Command1->isVisible());
    QVERIFY(f.w->Label9->isVisible());
    // Opening the menu must not change the mode set by command6.
    QCOMPARE(f.w->StockMode, 5);
}

// Modes 11 and 12 are the two ways to edit alert levels, 21 and 22 the reports over the upper and
// under the lower level. The expected lists are for the levels that levelMenus() writes.
void tst_kucunguanli::levelMenus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("criterion"); // "-": emptied and hidden
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("flsz_0") << u"flsz_0"_s << 11 << u"库存数量告警设置"_s
                            << u"可在下面修改库存商品上下限数量告警设置 "_s << u"请选择商品一级或二级分类"_s
                            << QStringList();
    QTest::newRow("spmsz_0") << u"spmsz_0"_s << 12 << u"库存数量告警设置"_s
                             << u"可在下面修改库存商品上下限数量告警设置"_s << u"请选商品名称"_s
                             << QStringList();
    // A stock equal to its level counts as well: 100 against 80 and 20 against 20 are listed, 50
    // against 80 is not.
    QTest::newRow("chaoshangxianbaogao_0")
        << u"chaoshangxianbaogao_0"_s << 21 << u"库存大于上限的商品列表"_s << u"下列商品库存数量大于上限"_s
        << u"-"_s << QStringList{u"10030001"_s, u"20010001"_s};
    // 20 against a lower level of 20 is listed, as are 5, 3 and 3 against 10.
    QTest::newRow("chaoxianbaogao_0")
        << u"chaoxianbaogao_0"_s << 22 << u"库存小于下限的商品列表"_s << u"下列商品库存数量小于下限"_s
        << u"-"_s << QStringList{u"20010001"_s, u"25010001"_s, u"25020001"_s, u"30010001"_s};
}

void tst_kucunguanli::levelMenus()
{
    QFETCH(QString, menu);
    QFETCH(int, mode);
    QFETCH(QString, heading);
    QFETCH(QString, line);
    QFETCH(QString, criterion);
    QFETCH(QStringList, listed);
    Fixture f;
    test::execute(u"update pinming set shangxian = '80', xiaxian = '10'"_s);
    // Both levels equal the stock of 20, which puts 毛巾 into both reports and so tests the
    // boundary.
    test::execute(u"update pinming set shangxian = '20', xiaxian = '20' where bianma = '20010001'"_s);
    f.w->ghdw_0->trigger();
    f.w->Command1->click(); // a supplier's list and total, which the view replaces
    f.w->findChild<QAction *>(menu)->trigger();
    QCOMPARE(f.w->StockMode, mode);
    QVERIFY(f.w->DataGrid2->isVisible());
    QVERIFY(!f.w->DataGrid1->isVisible());
    QVERIFY(f.w->Command2->isVisible());
    QCOMPARE(f.w->Label1->text(), heading);
    QCOMPARE(f.w->Label14->text(), line);
    QCOMPARE(f.w->Text1->isVisible(), criterion != u"-"_s);
    // Text1 is emptied as well as hidden in the reports, so no old criterion remains in it.
    QCOMPARE(f.w->Text1->text(), criterion == u"-"_s ? QString() : criterion);
    QVERIFY(f.w->Text2->text().isEmpty());
    for (QWidget *hidden : {static_cast<QWidget *>(f.w->Text2), static_cast<QWidget *>(f.w->DataCombo1),
                            static_cast<QWidget *>(f.w->Command1), static_cast<QWidget *>(f.w->Command12),
                            static_cast<QWidget *>(f.w->Command13), static_cast<QWidget *>(f.w->Command4),
                            static_cast<QWidget *>(f.w->Command5), static_cast<QWidget *>(f.w->Label9),
                            static_cast<QWidget *>(f.w->Label4), static_cast<QWidget *>(f.w->Label15)})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    // The empty lists given for modes 11 and 12 are placeholders and are not compared.
    if (mode == 21 || mode == 22)
        QCOMPARE(f.shown(), listed);
    QCOMPARE(f.w->DataGrid2->Columns(0).Caption(), u"商品编号"_s);
    QStringList captions;
    for (int c = 0; c < 5; ++c)
        captions << f.w->DataGrid2->Columns(c).Caption();
    if (mode == 21 || mode == 22)
        QCOMPARE(captions, (QStringList{u"商品编号"_s, u"商品名称及规格"_s, u"库存数量"_s, u"上限告警"_s,
                                        u"下限告警"_s}));
    QVERIFY(f.boxes.calls.isEmpty());
}

// The menus are tried one after another in the same window, so each must leave mode, grid and
// headings as they were on loading.
void tst_kucunguanli::levelMenusWithoutRightsChangeNothing()
{
    Fixture f;
    Module1::CurrentUserKey = u"other"_s;
    for (QAction *menu : {f.w->flsz_0, f.w->spmsz_0, f.w->chaoshangxianbaogao_0, f.w->chaoxianbaogao_0}) {
        menu->trigger();
        QCOMPARE(f.w->StockMode, 0);
        QVERIFY(f.w->DataGrid1->isVisible());
        QVERIFY(!f.w->Command2->isVisible());
        QCOMPARE(f.w->Label1->text(), u"库存管理"_s);
        QCOMPARE(f.w->Text1->text(), u"请选择查询备条件"_s);
    }
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_kucunguanli::levelsAreEditedInTheGrid()
{
    Fixture f;
    // The column is looked up in the data control's model and used in the grid's model, so it
    // relies on both having the same column order. The result is that of setData: false for a
    // locked column.
    const auto edit = [&f](int row, const QString &field, const QString &text) {
        QAbstractItemModel *model = f.w->DataGrid2->model();
        return model->setData(model->index(row, f.w->Adodc3->model()->fieldIndex(field)), text, Qt::EditRole);
    };
    f.w->flsz_0->trigger();
    QVERIFY(f.w->DataList7->clickItem(u"25、浴室"_s));
    QCOMPARE(f.shown(), (QStringList{u"25010001"_s, u"25020001"_s}));
    // Row 1 is 25020001, the second of the codes compared above; row 0 stays without levels.
    QVERIFY(edit(1, u"shangxian"_s, u"30"_s));
    QVERIFY(edit(1, u"xiaxian"_s, u"2"_s));
    // Only the two levels may be typed; code, name and stock are locked, and rows can be neither
    // added nor deleted.
    for (const QString &locked : {u"bianma"_s, u"pinming"_s, u"shuliang"_s})
        QVERIFY(!edit(0, locked, u"9"_s));
    QVERIFY(!f.w->DataGrid2->AllowAddNew());
    QVERIFY(!f.w->DataGrid2->AllowDelete());
    // A Null would make the whole joined text Null, so coalesce turns a missing level into "-".
    QCOMPARE(test::joinedRows(u"select bianma || ' ' || pinming || ' ' || shuliang || ' ' || "
                              "coalesce(shangxian, '-') || ' ' || coalesce(xiaxian, '-') as v from pinming "
                              "where bianma like '25%' order by bianma"_s),
             u"25010001 浴巾 5 - -|25020001 浴巾 3 30 2"_s);

    // By product name; the edit is kept in the reports too.
    f.w->spmsz_0->trigger();
    // The pick of 25、浴室 has narrowed the product list; reloading it brings 毛巾 back so that it can
    // be clicked.
    f.w->Label23_Click();
    QVERIFY(f.w->DataList1->clickItem(u"毛巾"_s));
    QCOMPARE(f.shown(), QStringList{u"20010001"_s});
    // A lower level of 25 lies above the stock of 20, so the report below lists the product.
    QVERIFY(edit(0, u"xiaxian"_s, u"25"_s));
    f.w->chaoxianbaogao_0->trigger();
    QCOMPARE(f.shown(), QStringList{u"20010001"_s});
    // With 15 the stock of 20 is no longer short, yet the shown row must not vanish while it is
    // being edited.
    QVERIFY(edit(0, u"xiaxian"_s, u"15"_s));
    QCOMPARE(test::joinedRows(u"select xiaxian as v from pinming where bianma = '20010001'"_s), u"15"_s);
    // The report is a snapshot: the row stays until the menu is chosen again.
    QCOMPARE(f.shown(), QStringList{u"20010001"_s});
    f.w->chaoxianbaogao_0->trigger();
    QCOMPARE(f.shown(), QStringList());
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_kucunguanli::levelReportsCompareNumbers()
{
    Fixture f;
    // " 50" and "9" against "10", as numbers; empty levels never listed; a negative stock.
    test::execute(u"update pinming set shuliang = ' 50', shangxian = '10', xiaxian = '' "
                  "where bianma = '10030001'"_s);
    // As text "9" is greater than "10" and would land in the wrong report.
    test::execute(u"update pinming set shuliang = '9', shangxian = '10', xiaxian = '10' "
                  "where bianma = '10030002'"_s);
    // No upper level, and -1 lies below a lower level of 0, so this row belongs in the second
    // report only.
    test::execute(u"update pinming set shuliang = '-1', shangxian = NULL, xiaxian = '0' "
                  "where bianma = '30010001'"_s);
    f.w->chaoshangxianbaogao_0->trigger();
    // The products not changed here have no levels at all and must not appear in either report.
    QCOMPARE(f.shown(), QStringList{u"10030001"_s});
    f.w->chaoxianbaogao_0->trigger();
    QCOMPARE(f.shown(), (QStringList{u"10030002"_s, u"30010001"_s}));
}

// Text9 takes the first-level code, levelTwo is clicked in its list and text1 is typed as the
// criterion; an empty value skips that step or leaves the box empty. text1After shows whether the
// query rewrites the criterion box, which of these rows only mode 3 does.
void tst_kucunguanli::queries_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("text9");
    QTest::addColumn<QString>("levelTwo"); // the second-level entry picked, or ""
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("text1After");
    QTest::newRow("3") << u"quanku_0"_s << QString() << QString() << QString()
                       << QStringList{u"10030001"_s, u"10030002"_s, u"20010001"_s,
                                      u"25010001"_s, u"25020001"_s, u"30010001"_s}
                       << u"243.50"_s << u"全部库存商品"_s;
    // "2" is completed to "20"; 25010001 and 25020001 also begin with 2 and must not be found.
    QTest::newRow("5 with 2") << u"spfl_0"_s << u"2"_s << QString() << QString() << QStringList{u"20010001"_s}
                              << u"60.00"_s << u"请选择一级分类"_s;
    // The values 50 and 36 are added and shown with two decimals.
    QTest::newRow("5 with 25") << u"spfl_0"_s << u"25"_s << QString() << QString()
                               << QStringList{u"25010001"_s, u"25020001"_s} << u"86.00"_s
                               << u"请选择一级分类"_s;
    // An empty category finds nothing; it must not be taken for a search over the whole stock.
    QTest::newRow("5 with nothing") << u"spfl_0"_s << QString() << QString() << QString() << QStringList()
                                    << QString() << u"请选择一级分类"_s;
    // The two codes together form the beginning of the product code: 10 and 03 find 10030001 and
    // 10030002, worth 50 + 40.
    QTest::newRow("8 with 10 and 03")
        << u"spfl_1"_s << u"10"_s << u"03、螺丝类"_s << QString() << QStringList{u"10030001"_s, u"10030002"_s}
        << u"90.00"_s << u"03、螺丝类"_s;
    // Here the total box holds the value of the first product as it is stored, "50", and not a sum
    // with decimals as in modes 3, 5 and 8.
    QTest::newRow("4, two products of one name")
        << u"dgsp_0"_s << QString() << QString() << u"浴巾"_s << QStringList{u"25010001"_s, u"25020001"_s}
        << u"50"_s << u"浴巾"_s;
    // The apostrophe has to reach the database as part of the name and must not end the text in
    // the statement.
    QTest::newRow("4 with an apostrophe") << u"dgsp_0"_s << QString() << QString() << u"O'Neil扳手"_s
                                          << QStringList{u"30010001"_s} << u"7.5"_s << u"O'Neil扳手"_s;
    QTest::newRow("6") << u"bianma_0"_s << QString() << QString() << u"20010001"_s
                       << QStringList{u"20010001"_s} << u"60"_s << u"20010001"_s;
}

void tst_kucunguanli::queries()
{
    QFETCH(QString, handler);
    QFETCH(QString, text9);
    QFETCH(QString, levelTwo);
    QFETCH(QString, text1);
    QFETCH(QStringList, codes);
    QFETCH(QString, total);
    QFETCH(QString, text1After);
    Fixture f;
    f.w->findChild<QAction *>(handler)->trigger();
    f.w->Text9->setText(text9);
    // The second-level list is disabled until a first-level entry is picked. Text9 is filled by
    // hand here, so the list is enabled by hand too.
    if (!levelTwo.isEmpty()) {
        f.w->DataList2->setEnabled(true);
        QVERIFY(f.w->DataList2->clickItem(levelTwo));
    }
    // Comes after the click, because a pick in the list writes into Text1 itself.
    if (!text1.isEmpty())
        f.w->Text1->setText(text1);
    f.w->Command1->click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(f.shown(), codes);
    QCOMPARE(f.w->Text2->text(), total);
    QCOMPARE(f.w->Text1->text(), text1After);
    QCOMPARE(f.w->DataGrid1->Columns(0).Caption(), u"商品编号"_s);
    // The position of the value column is fixed as well as the caption of the first.
    QCOMPARE(f.w->Adodc3->model()->fieldName(5), u"jine"_s);
}

void tst_kucunguanli::modesFourAndSixWithoutAMatchKeepTheList()
{
    Fixture f;
    f.w->bianma_0->trigger();
    f.w->Text1->setText(u"20010001"_s);
    f.w->Command1->click();
    // An unknown code and one with an apostrophe: both find nothing, and the earlier list and its
    // total stay.
    for (const QString &missing : {u"99999999"_s, u"2001'0001"_s}) {
        f.w->Text1->setText(missing);
        f.w->Command1->click();
        QCOMPARE(f.shown(), QStringList{u"20010001"_s});
        QCOMPARE(f.w->Text2->text(), u"60"_s);
    }
    // The list from the query by code also survives the change to another mode and a name that
    // does not exist.
    f.w->dgsp_0->trigger();
    f.w->Text1->setText(u"没有的商品"_s);
    f.w->Command1->click();
    QCOMPARE(f.shown(), QStringList{u"20010001"_s});
    QCOMPARE(f.w->Text2->text(), u"60"_s);
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_kucunguanli::supplierValuation()
{
    Fixture f;
    f.w->ghdw_0->trigger();
    f.w->DataCombo1->setText(u"五金城"_s);
    // 五金城 has delivered 螺丝M6 and O'Neil扳手. 螺丝M8 is left out, since its only entry with that name
    // is the return. The price is the latest one from any supplier, so 螺丝M6 is worth 100 × 0.55 =
    // 55.
    f.w->Command1->click();
    // The newer price of another supplier values 螺丝M6; 3 × 2.500 is 7.5.
    QCOMPARE(test::joinedRows(u"select bianma || ' ' || shuliang || ' ' || danjia || ' ' || jine as v "
                              "from songhuodantmp order by id"_s),
             u"10030001 100 0.55 55|30010001 3 2.5 7.5"_s);
    QCOMPARE(f.shown(), (QStringList{u"10030001"_s, u"30010001"_s}));
    // The list shows the price of the valuation, 0.55, and not the 0.5 kept with the product.
    QCOMPARE(test::columnOf(f.w->Adodc3, u"jinhuojia"_s), (QStringList{u"0.55"_s, u"2.5"_s}));
    // 55 + 7.5, without padding to two decimals.
    QCOMPARE(f.w->Text2->text(), u"62.5"_s);
    // The window keeps the ids of the lines it staged, one for each valued product, which tells
    // them from other lines in the shared table.
    QCOMPARE(f.w->valuationLines().ids().size(), 2);

    // A supplier without products: the staging table is empty all the same, and so is the list.
    f.w->DataCombo1->setText(u"无名氏"_s);
    f.w->Command1->click();
    QCOMPARE(count(u"songhuodantmp"_s), 0);
    QCOMPARE(f.shown(), QStringList());
    QCOMPARE(f.w->Text2->text(), QString());
    QVERIFY(f.boxes.calls.isEmpty());
}

// The line typed in the sales window sits in the same staging table. The valuation clears that
// table first, so the sales window must lose its list and total too and not go on showing a line
// that is gone.
void tst_kucunguanli::valuationDiscardsTheOpenSale()
{
    Fixture f;
    dayin1 &main = f.sellInTheMainWindow(u"1"_s, u"5.00"_s);
    QCOMPARE(main.Text2->text(), u"5.00"_s);
    f.w->ghdw_0->trigger();
    f.w->DataCombo1->setText(u"五金城"_s);
    f.w->Command1->click();
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp order by id"_s),
             u"螺丝M6|O'Neil扳手"_s);
    QCOMPARE(main.Text2->text(), QString());
    QCOMPARE(main.Adodc1->RecordCount(), 0);
}

// The reverse order: the valuation is staged first and a sale is typed afterwards. Paying must
// take the sale's own line and leave the lines of the valuation where they are.
void tst_kucunguanli::valuationRowsAreNeverPaid()
{
    Fixture f;
    Forms::get<dayin1>(); // loaded for the whole run, before any other window stages a line
    f.w->ghdw_0->trigger();
    f.w->DataCombo1->setText(u"五金城"_s);
    f.w->Command1->click();
    dayin1 &main = f.sellInTheMainWindow(u"2"_s, u"10.00"_s);
    QCOMPARE(main.Adodc1->RecordCount(), 1); // the sale shows its own line only
    main.Label22_Click();
    main.Command8->click();
    // Only the staged sale has become a real one.
    QCOMPARE(test::joinedRows(u"select pinming || ' ' || shuliang as v from songhuodan"_s), u"毛巾 2"_s);
    QCOMPARE(test::joinedRows(u"select pinming as v from songhuodantmp order by id"_s),
             u"螺丝M6|O'Neil扳手"_s);
    // The payment does not disturb the stock window's list either.
    QCOMPARE(f.shown(), (QStringList{u"10030001"_s, u"30010001"_s}));
}

// In each mode some lists do not fit the criterion. A click there must only bring up the message
// for that mode; the wording differs slightly between lists, so it is given in full for each row.
void tst_kucunguanli::listClickRefusals_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("list"); // DataList7, DataList2 or DataList1
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text1");
    // In mode 3 the click also rewrites the criterion box, which the other modes leave at their
    // prompt.
    const QString all = u"当前状态是显示所有库存商品！只需点“立即查询”"_s;
    QTest::newRow("3, first level") << u"quanku_0"_s << u"DataList7"_s << all << u"显示所有库存商品询"_s;
    QTest::newRow("3, second level") << u"quanku_0"_s << u"DataList2"_s << all << u"显示所有库存商品询"_s;
    QTest::newRow("3, products") << u"quanku_0"_s << u"DataList1"_s << all << u"显示所有库存商品询"_s;
    QTest::newRow("5, products") << u"spfl_0"_s << u"DataList1"_s
                                 << u"当前状态是按一级分类查询！只能点选“一级分类”"_s << u"请选择一级分类"_s;
    QTest::newRow("6, first level") << u"bianma_0"_s << u"DataList7"_s
                                    << u"当前状态是按商品编号查询！请手工填写编号"_s << u"请输入商品编号"_s;
    QTest::newRow("6, second level") << u"bianma_0"_s << u"DataList2"_s
                                     << u"当前状态是按商品编号查询！请手工填写编号"_s << u"请输入商品编号"_s;
    QTest::newRow("6, products") << u"bianma_0"_s << u"DataList1"_s
                                 << u"当前状态是按商品编号查询！请手工填入编号"_s << u"请输入商品编号"_s;
    QTest::newRow("7, second level") << u"ghdw_0"_s << u"DataList2"_s
                                     << u"当前状态是按供货单位查询！请点选“供货单位”"_s
                                     << u"请选择供货单位"_s;
    QTest::newRow("8, products") << u"spfl_1"_s << u"DataList1"_s
                                 << u"当前状态是按二级分类查询！只能点选“二级分类”"_s << u"请选择二级分类"_s;
}

void tst_kucunguanli::listClickRefusals()
{
    QFETCH(QString, handler);
    QFETCH(QString, list);
    QFETCH(QString, message);
    QFETCH(QString, text1);
    Fixture f;
    // 毛巾 gets a picture and 浴巾 none. Picking 毛巾 in mode 0 puts it on display, so a refused click
    // that still went through to the picture would clear it.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(f.folder.file(u"img/毛巾.jpg"_s), "JPG"));
    QVERIFY(f.w->DataList1->clickItem(u"毛巾"_s));
    QVERIFY(!f.w->Image5->pixmap().isNull());
    const QStringList productsBefore = f.products();
    f.w->findChild<QAction *>(handler)->trigger();
    DataList *clicked = f.w->findChild<DataList *>(list);
    // A disabled list takes no click, so it is enabled by force. Its state is read after that, to
    // show that the refusal itself changes nothing.
    clicked->setEnabled(true);
    const bool secondLevelWasEnabled = f.w->DataList2->isEnabled();
    // An entry that exists in each list, so it is the mode that refuses the click and not a
    // missing row.
    QVERIFY(clicked->clickItem(list == u"DataList1"   ? u"浴巾"_s
                               : list == u"DataList2" ? u"03、螺丝类"_s
                                                      : u"25、浴室"_s));
    QCOMPARE(f.boxes.prompts(), QStringList{message});
    QCOMPARE(f.boxes.calls.first().title, u"jxcdesk"_s);
    QCOMPARE(f.w->Text1->text(), text1);
    // An accepted first-level pick would have written "25" here.
    QCOMPARE(f.w->Text9->text(), QString());
    QCOMPARE(f.products(), productsBefore);
    QCOMPARE(f.w->DataList2->isEnabled(), secondLevelWasEnabled);
    QVERIFY(!f.w->Image5->pixmap().isNull()); // still the picture of 毛巾
}

void tst_kucunguanli::listsAndFilters()
{
    Fixture f;
    // A first-level pick: the second level is enabled, the code goes into Text9, both lists follow.
    QVERIFY(f.w->DataList7->clickItem(u"20、日用"_s));
    QVERIFY(f.w->DataList2->isEnabled());
    QCOMPARE(f.w->Text1->text(), u"20、日用"_s);
    QCOMPARE(f.w->Text9->text(), u"20"_s);
    QCOMPARE(f.products(), QStringList{u"毛巾"_s});
    QCOMPARE(test::columnOf(f.w->Adodc8, u"erjifenlei"_s), QStringList{u"01、毛巾类"_s});
    // The same pick again after another filter brings the category's products back.
    f.w->Text3->setText(u"螺丝"_s);
    // The name search replaces the category filter and is not added to it; within 20、日用 there
    // would be no match.
    QCOMPARE(f.products(), (QStringList{u"螺丝M6"_s, u"螺丝M8"_s}));
    QVERIFY(f.w->DataList7->clickItem(u"20、日用"_s));
    QCOMPARE(f.products(), QStringList{u"毛巾"_s});
    // The second level lists the category's products.
    f.w->Text9->setText(u"10"_s);
    QVERIFY(f.w->DataList2->clickItem(u"03、螺丝类"_s));
    QCOMPARE(f.w->Text1->text(), u"03、螺丝类"_s);
    QCOMPARE(f.products(), (QStringList{u"螺丝M6"_s, u"螺丝M8"_s}));
    // One digit: the product list by the code completed with 0, the second level as typed.
    f.w->Text9->setText(u"2"_s);
    QCOMPARE(f.products(), QStringList{u"毛巾"_s});
    // The second level is looked up under "2" itself, and no parent has that code.
    QCOMPARE(test::columnOf(f.w->Adodc8, u"erjifenlei"_s), QStringList());
    // Keywords, the name search with its escaping, "刷新", a click in the criterion box.
    QVERIFY(f.w->DataList6->clickItem(u"巾"_s));
    QCOMPARE(f.products(), (QStringList{u"毛巾"_s, u"浴巾"_s}));
    f.w->Text3->setText(u"'"_s);
    // The apostrophe is searched for as an ordinary character.
    QCOMPARE(f.products(), QStringList{u"O'Neil扳手"_s});
    f.w->Text3->setText(u"%"_s);
    // "%" is taken literally and no name contains it; as a wildcard it would list all five.
    QCOMPARE(f.products(), QStringList());
    f.w->Label23->Click();
    QCOMPARE(f.products().size(), 5);
    // None of the filters above has changed the mode.
    QCOMPARE(f.w->StockMode, 0);
    // A real mouse click, because it is the click into the box that empties it for typing.
    QTest::mouseClick(f.w->Text1, Qt::LeftButton);
    QCOMPARE(f.w->Text1->text(), QString());
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_kucunguanli::productPictureShown()
{
    Fixture f;
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // The picture is found by the product's name: img/毛巾.jpg in the program folder.
    QVERIFY(picture.save(f.folder.file(u"img/毛巾.jpg"_s), "JPG"));
    f.w->dgsp_0->trigger();
    QVERIFY(f.w->DataList1->clickItem(u"毛巾"_s));
    QCOMPARE(f.w->Text1->text(), u"毛巾"_s);
    QVERIFY(!f.w->Image5->pixmap().isNull());
    QVERIFY(f.w->DataList1->clickItem(u"浴巾"_s));
    // A product without a file must clear the picture and not keep showing the one before.
    QVERIFY(f.w->Image5->pixmap().isNull());
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_kucunguanli::saveAndExitReopensInModeZero()
{
    Fixture f;
    test::execute(u"insert into songhuodantmp (pinming) values ('行')"_s);
    test::execute(u"insert into songhuodantmp1 (pinming) values ('分析')"_s);
    // Set directly to a mode other than 0, so the 0 checked below can only come from a window
    // loaded anew.
    f.w->StockMode = 22;
    f.w->Command2->show();
    // The pointer turns null once the old window is deleted, so comparing it with the new one
    // stays valid.
    QPointer<kucunguanli> old = f.w;
    f.w->Command2->click();
    QCOMPARE(count(u"songhuodantmp"_s), 0);
    QCOMPARE(count(u"songhuodantmp1"_s), 0);
    kucunguanli *again = Forms::ifLoaded<kucunguanli>();
    QVERIFY(again);
    QVERIFY(again != old.data());
    // The reopened window is shown modally, once, and nothing else is.
    QCOMPARE(f.modal, QList<Form *>{again});
    QCOMPARE(again->StockMode, 0);
    QVERIFY(!again->Command2->isVisible());
}

void tst_kucunguanli::purchasingIsOpenedAnew_data()
{
    QTest::addColumn<bool>("tile");
    QTest::newRow("进货管理") << false;
    QTest::newRow("the tile") << true;
}

void tst_kucunguanli::purchasingIsOpenedAnew()
{
    QFETCH(bool, tile);
    Fixture f;
    // A purchasing window is already open beside. It must be replaced by a new one and not merely
    // brought to the front.
    QPointer<jinhuo> old = &Forms::get<jinhuo>();
    old->Show();
    // A line left in the staging table, which the new purchasing window must not start with.
    test::execute(u"insert into songhuodantmp (pinming) values ('进货行')"_s);
    if (tile)
        f.w->Picture1->Click();
    else
        f.w->Label24->Click();
    QVERIFY(!Forms::ifLoaded<kucunguanli>());
    jinhuo *fresh = Forms::ifLoaded<jinhuo>();
    QVERIFY(fresh);
    QVERIFY(fresh != old.data());
    QVERIFY(fresh->isVisible());
    int purchasingWindows = 0;
    // Counts over the loaded forms, so an old window still listed beside the new one would be
    // noticed.
    for (Form *form : Forms::loaded())
        purchasingWindows += qobject_cast<jinhuo *>(form) ? 1 : 0;
    QCOMPARE(purchasingWindows, 1);
    QCOMPARE(count(u"songhuodantmp"_s), 0);
    // The two ways differ here: the tile opens the window modally, the label does not.
    QCOMPARE(f.modal, tile ? QList<Form *>{fresh} : QList<Form *>());
}

void tst_kucunguanli::toTheSalesWindow_data()
{
    QTest::addColumn<bool>("tile");
    QTest::newRow("销售管理") << false;
    QTest::newRow("the tile") << true;
}

// Both ways close the stock window, open the sales window and empty the analysis table
// songhuodantmp1 on the way.
void tst_kucunguanli::toTheSalesWindow()
{
    QFETCH(bool, tile);
    Fixture f;
    test::execute(u"insert into songhuodantmp1 (pinming) values ('分析')"_s);
    if (tile)
        f.w->Picture2->Click();
    else
        f.w->Label25->Click();
    QVERIFY(!Forms::ifLoaded<kucunguanli>());
    QVERIFY(Forms::ifLoaded<dayin1>());
    QVERIFY(Forms::ifLoaded<dayin1>()->isVisible());
    QCOMPARE(count(u"songhuodantmp1"_s), 0);
}

void tst_kucunguanli::closingEmptiesBothStagingTables_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("关闭") << false;
    QTest::newRow("the close box") << true;
}

void tst_kucunguanli::closingEmptiesBothStagingTables()
{
    QFETCH(bool, closeBox);
    Fixture f;
    test::execute(u"insert into songhuodantmp (pinming) values ('行')"_s);
    test::execute(u"insert into songhuodantmp1 (pinming) values ('分析')"_s);
    // The window's close box has to run the same clearing as the button; both tables get a row
    // beforehand to show it.
    if (closeBox)
        f.w->close();
    else
        f.w->Command3->click();
    QVERIFY(!Forms::ifLoaded<kucunguanli>());
    QCOMPARE(count(u"songhuodantmp"_s), 0);
    QCOMPARE(count(u"songhuodantmp1"_s), 0);
}

void tst_kucunguanli::keywordEditorBesideOrModal()
{
    Fixture f;
    f.w->Label6->DblClick();
    xiugaixinxi *beside = Forms::ifLoaded<xiugaixinxi>();
    QVERIFY(beside && beside->isVisible());
    QVERIFY(f.modal.isEmpty());

    // Over a modal stock window the editor is modal too; the one beside is opened anew.
    f.w->Unload();
    QPointer<xiugaixinxi> old = beside;
    // Replaces the fixture's hook, so it has to note the forms itself. Showing the stock window
    // runs the double click, which shows the editor and enters the hook again; the cast is null
    // for the editor and ends the nesting there.
    Forms::setModalHook([&](Form &shown) {
        f.modal << &shown;
        if (auto *stock = qobject_cast<kucunguanli *>(&shown))
            stock->Label6->DblClick();
    });
    Forms::get<kucunguanli>().ShowModal();
    // The stock window comes first and the editor opened over it second.
    QCOMPARE(f.modal.size(), 2);
    QCOMPARE(f.modal.at(1)->objectName(), u"xiugaixinxi"_s);
    QVERIFY(f.modal.at(1) != old.data());
}

// The hub is opened through the modal hook, so exactly one form is noted, and it is recognised by
// its name and title.
void tst_kucunguanli::administratorMenuOpensTheHubModal()
{
    Fixture f;
    f.w->guanliyuan->trigger();
    QCOMPARE(f.modal.size(), 1);
    QCOMPARE(f.modal.first()->objectName(), u"chaojiguanli"_s);
    QCOMPARE(f.modal.first()->windowTitle(), u"超级用户管理"_s);
}

// Figures at the far ends of length, with and without a sign. Each must fit its column in both
// grids without being cut off.
void tst_kucunguanli::theWidestFiguresShowWhole_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("level"); // both alert levels, at or below the stock
    // The level equals the stock, which is enough for the upper report to list the product.
    QTest::newRow("the largest stock")
        << u"9999999999.99"_s << u"9999999999.999"_s << u"9999999999.99"_s << u"9999999999.99"_s;
    QTest::newRow("the largest shortfall")
        << u"-9999999999.99"_s << u"-9999999999.999"_s << u"-9999999999.99"_s << u"-9999999999.99"_s;
    // What sales of a ten-millionth leave, as the payment writes a stock (Str: 15 digits).
    QTest::newRow("a stock of 15 digits")
        << u" 9999999998.99999"_s << u"9999999999.999"_s << u" 9999999999.99"_s << u"9999999998"_s;
    QTest::newRow("a shortfall of 15 digits")
        << u"-9999999998.99999"_s << u"-9999999999.999"_s << u"-9999999999.99"_s << u"-9999999999.99"_s;
}

void tst_kucunguanli::theWidestFiguresShowWhole()
{
    QFETCH(QString, stock);
    QFETCH(QString, cost);
    QFETCH(QString, value);
    QFETCH(QString, level);
    Fixture f;
    // The values are bound in the order of the columns named here, cost before stock, which
    // differs from the order of the test data. One level serves as both the upper and the lower.
    test::execute(
        u"insert into pinming (bianma, pinming, danwei, jinhuojia, shuliang, jine, shangxian, xiaxian) "
        "values ('40010001', '钢材', '吨', ?, ?, ?, ?, ?)"_s,
        {cost, stock, value, level, level});
    f.w->quanku_0->trigger();
    f.w->Command1->click();
    QVERIFY(f.shown().contains(u"40010001"_s));
    // The query grid shows stock, cost and value; the alert grid below has the two levels in their
    // place, so each is checked for its own fields.
    for (const QString &field : {u"shuliang"_s, u"jinhuojia"_s, u"jine"_s})
        QVERIFY2(test::showsWhole(f.w->DataGrid1, field), qPrintable(field));
    // Its stock is at its upper level, so the report lists it.
    f.w->chaoshangxianbaogao_0->trigger();
    QVERIFY(f.shown().contains(u"40010001"_s));
    for (const QString &field : {u"shuliang"_s, u"shangxian"_s, u"xiaxian"_s})
        QVERIFY2(test::showsWhole(f.w->DataGrid2, field), qPrintable(field));
}

// The value of a stock is money: two decimals, whatever decimals its stored text has.
void tst_kucunguanli::stockValuesShowInTwoDecimals()
{
    Fixture f;
    // Removes the fixture's products, so the list holds exactly the three rows below: a leading
    // blank with one decimal, a whole number and three decimals.
    test::execute(u"delete from pinming"_s);
    test::execute(
        u"insert into pinming (bianma, pinming, danwei, jinhuojia, shuliang, jine) values "
        "('40010001', '钢材', '吨', '2.5', '5', ' 12.5'), ('40010002', '铁丝', '卷', '1', '3', '3'), "
        "('40010003', '铜线', '卷', '0.7125', '10', '7.125')"_s);
    f.w->quanku_0->trigger();
    f.w->Command1->click();
    DataGrid *grid = f.w->DataGrid1;
    // The fields are located in the data source's model, while the texts are read from the grid's
    // model, which gives the value as displayed.
    const int code = grid->DataSource()->model()->fieldIndex(u"bianma"_s);
    const int value = grid->DataSource()->model()->fieldIndex(u"jine"_s);
    QStringList shown;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shown << grid->model()->index(row, code).data().toString() + u'=' +
                     grid->model()->index(row, value).data().toString();
    // Sorted because the order of the rows is not what is tested.
    shown.sort();
    // 7.125 is shown as 7.13: the half is rounded up.
    QCOMPARE(shown, (QStringList{u"40010001=12.50"_s, u"40010002=3.00"_s, u"40010003=7.13"_s}));
    // The two decimals are a matter of display; the stored texts keep their blank and their
    // digits.
    QCOMPARE(test::joinedRows(u"select jine as v from pinming order by id"_s), u" 12.5|3|7.125"_s);
}

QTEST_MAIN(tst_kucunguanli)
#include "tst_kucunguanli.moc"
