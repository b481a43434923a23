#include "app/dayin1.h"
#include "common/module1.h"
#include "inventory/kucunguanli.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "purchasing/jinhuo.h"
#include "queries/chaxun2.h"
#include "queries/kehuxinxi.h"
#include "queries/shoukuanchaxun.h"
#include "returns/tuihuo.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

using namespace jxc;

namespace {

void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

int staged()
{
    Connection db;
    db.Open();
    return db.Query(QStringLiteral("select count(*) as n from songhuodantmp"))
        .Text(QStringLiteral("n"))
        .toInt();
}

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    QList<Form *> modal;
    dayin1 *w = nullptr;

    explicit Fixture(bool granted = true)
    {
        exec(QStringLiteral("delete from yonghu"));
        exec(QStringLiteral("insert into yonghu (name, mima, yuangong) values ('li', '88pw', ?)"),
             {granted ? QStringLiteral("li88pw") : QString()});
        Module1::CurrentUserName = QStringLiteral("li");
        Module1::CurrentUserKey = QStringLiteral("li88pw");
        Forms::setModalHook([this](Form &f) { modal << &f; });
        w = &Forms::get<dayin1>();
        w->DataCombo1->setText(QStringLiteral("张三"));
    }

    void addLine()
    {
        w->Text18->setText(QStringLiteral("毛巾"));
        w->Text4->setText(QStringLiteral("1"));
        w->Text5->setText(QStringLiteral("10"));
        w->Text6->setText(QStringLiteral("10.00"));
        w->Command1->click();
    }
};

} // namespace

class tst_openers : public QObject
{
    Q_OBJECT

private slots:
    void managerCheck_data();
    void managerCheck();
    void withoutRightsNothingOpens();
    void purchasingDiscardsTheUnpaidSale();
    void openPurchasingWindowKeepsItsSlip();
    void modalTiles();
    void queryItems_data();
    void queryItems();
    void modalReceiptsItemClosesTheOneBeside();
    void titleOptions();
    void customerRecordNeedsACustomer();
    void lastPurchase();
    void returnsWindowResetsTheMainWindow();
    void calculatorThatCannotStartSaysSo();
    void menuItemsOpenTheirWindows_data();
    void menuItemsOpenTheirWindows();
};

void tst_openers::managerCheck_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("grant");
    QTest::addColumn<bool>("passes");
    QTest::newRow("equal") << "li88pw"
                           << "li88pw" << true;
    QTest::newRow("no grant") << "li88pw"
                              << "" << false;
    QTest::newRow("case differs") << "Li88pw"
                                  << "li88pw" << false;
    QTest::newRow("both empty") << ""
                                << "" << false;
}

void tst_openers::managerCheck()
{
    QFETCH(QString, key);
    QFETCH(QString, grant);
    QFETCH(bool, passes);
    Module1::CurrentUserKey = key;
    Module1::ManagerGrant = grant;
    QCOMPARE(ManagerCheck(), passes);
    Module1::reset();
}

void tst_openers::withoutRightsNothingOpens()
{
    Fixture f(false);
    f.addLine();
    for (Label *opener : {f.w->Label24, f.w->Picture1, f.w->Label26, f.w->Picture3})
        opener->Click();
    f.w->Label36->DblClick();
    QCOMPARE(f.boxes.calls.size(), 5);
    for (const MsgBoxCall &c : f.boxes.calls) {
        QCOMPARE(c.prompt, QStringLiteral("权限不够  无法打开"));
        QCOMPARE(c.buttons, int(vbOKOnly));
        QCOMPARE(c.title, QStringLiteral("jxcdesk"));
    }
    QCOMPARE(staged(), 1);
    QVERIFY(!Forms::ifLoaded<jinhuo>());
    QVERIFY(!Forms::ifLoaded<kucunguanli>());
}

void tst_openers::purchasingDiscardsTheUnpaidSale()
{
    Fixture f;
    f.addLine();
    f.addLine();
    exec(QStringLiteral("insert into songhuodantmp1 (pinming) values ('分析')"));
    f.w->Label24->Click();
    QVERIFY(f.boxes.calls.isEmpty());
    QCOMPARE(staged(), 0);
    QVERIFY(Forms::ifLoaded<jinhuo>()->isVisible());
    QVERIFY(f.modal.isEmpty());
    QCOMPARE(f.w->Adodc1->RecordCount(), 0);
    // Its lines gone, the sale is no longer payable: the window shows an empty document.
    QCOMPARE(f.w->Text2->text(), QString());
    QVERIFY(!f.w->Command8->isEnabled());
}

void tst_openers::openPurchasingWindowKeepsItsSlip()
{
    Fixture f;
    f.w->Label24->Click();
    exec(QStringLiteral("insert into songhuodantmp (pinming, shuliang, jine) values ('进货', '1', '5')"));
    f.w->Label24->Click();
    QCOMPARE(staged(), 1);
    f.w->Picture1->Click();
    QCOMPARE(staged(), 1);
    QVERIFY(f.modal.isEmpty());
}

void tst_openers::modalTiles()
{
    Fixture f;
    f.w->Picture3->Click();
    QCOMPARE(f.modal.size(), 1);
    QCOMPARE(f.modal.first()->objectName(), QStringLiteral("kucunguanli"));
}

void tst_openers::queryItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("prompt1");
    QTest::addColumn<QString>("prompt2");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field1"); // "" when the first list is hidden
    QTest::addColumn<QString>("field2");
    QTest::addColumn<bool>("modal");
    const auto row = [](const char *item, int code, const char *window, const QString &p1, const QString &p2,
                        const QString &title, const char *f1, const char *f2, bool modal) {
        QTest::newRow(item) << QString::fromLatin1(item) << code << QString::fromLatin1(window) << p1 << p2
                            << title << QString::fromLatin1(f1) << QString::fromLatin1(f2) << modal;
    };
    row("anri", 11, "chaxun2", QStringLiteral("输入日期："), QStringLiteral(" "), QStringLiteral("按日查询"),
        "shijian", "", true);
    row("anyue", 12, "chaxun2", QStringLiteral("请输入 年-月："), QStringLiteral(" "),
        QStringLiteral("按月查询"), "ye", "", true);
    row("annian", 13, "chaxun2", QStringLiteral("请输入 年："), QStringLiteral(" "),
        QStringLiteral("按年查询"), "ye", "", true);
    row("spanri", 21, "chaxun2", QStringLiteral("选择商品名称："), QStringLiteral("选择日期："),
        QStringLiteral("商品按日期查询"), "pinming", "shijian", true);
    row("spanyue", 22, "chaxun2", QStringLiteral("选择商品名称："), QStringLiteral("选择日期："),
        QStringLiteral("商品按月份查询"), "pinming", "ye", true);
    row("spannian", 23, "chaxun2", QStringLiteral("选择商品名称："), QStringLiteral("选择日期："),
        QStringLiteral("商品按年份查询"), "pinming", "nian", true);
    row("khanri", 31, "chaxun2", QStringLiteral("选择客户名称："), QStringLiteral("选择日期："),
        QStringLiteral("客户按日查询"), "kehu", "shijian", true);
    row("khanyue", 32, "chaxun2", QStringLiteral("选择客户名称："), QStringLiteral("选择日期："),
        QStringLiteral("客户按月份查询"), "kehu", "ye", true);
    row("khannian", 33, "chaxun2", QStringLiteral("选择客户名称："), QStringLiteral("选择日期："),
        QStringLiteral("客户按年份查询"), "kehu", "nian", true);
    row("danjuhao", 34, "chaxun2", QStringLiteral("选择客户名称："), QStringLiteral("选择单据编号："),
        QStringLiteral("客户按单据编号查询"), "kehu", "bianhao", true);
    row("bianhao", 35, "chaxun2", QString(), QStringLiteral("选择单据单号："),
        QStringLiteral("按单据单号查询"), "", "bianhao", true);
    row("fhranri", 41, "chaxun2", QStringLiteral("选择发货人名："), QStringLiteral("选择日期："),
        QStringLiteral("发货人按日查询"), "fahuoren", "shijian", true);
    row("fhranyue", 42, "chaxun2", QStringLiteral("选择发货人姓名："), QStringLiteral("选择日期："),
        QStringLiteral("发货人按月份查询"), "fahuoren", "ye", true);
    row("fhrannian", 43, "chaxun2", QStringLiteral("选择发货人姓名："), QStringLiteral("选择日期："),
        QStringLiteral("发货人按年份查询"), "fahuoren", "nian", true);
    row("skranri", 51, "shoukuanchaxun", QStringLiteral("选择收款人名："), QStringLiteral("选择日期："),
        QStringLiteral("收款人按日查询"), "shoukuanren", "shijian", true);
    row("skranye", 52, "shoukuanchaxun", QStringLiteral("选择收款人姓名："), QStringLiteral("选择月份期："),
        QStringLiteral("收款人按月份查询"), "shoukuanren", "ye", true);
    row("skrannian", 53, "shoukuanchaxun", QStringLiteral("选择收款人姓名："), QStringLiteral("选择月份期："),
        QStringLiteral("收款人按年份查询"), "shoukuanren", "nian", false);
}

void tst_openers::queryItems()
{
    QFETCH(QString, item);
    QFETCH(int, code);
    QFETCH(QString, window);
    QFETCH(QString, prompt1);
    QFETCH(QString, prompt2);
    QFETCH(QString, title);
    QFETCH(QString, field1);
    QFETCH(QString, field2);
    QFETCH(bool, modal);
    Fixture f;
    exec(QStringLiteral(
        "insert into songhuodan (bianhao, kehu, pinming, shijian, fahuoren) values "
        "('rq000001', '甲', '毛巾', '2023-05-01', '王'), ('rq000002', '乙', '牙刷', '2023-05-31', '王'), "
        "('rq000003', '甲', '毛巾', '2024-01-02', '赵')"));
    exec(
        QStringLiteral("insert into xianjin (kehu, shoukuanren, shijian) values ('甲', 'li', '2024-01-02')"));
    f.w->findChild<QAction *>(item)->trigger();
    QCOMPARE(Module1::QueryType.toInt(), code);
    Form *shown = window == QStringLiteral("chaxun2")
                      ? static_cast<Form *>(Forms::ifLoaded<chaxun2>())
                      : static_cast<Form *>(Forms::ifLoaded<shoukuanchaxun>());
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QCOMPARE(f.modal.contains(shown), modal);
    const auto label = [shown](const char *name) {
        return shown->findChild<Label *>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(label("Label2"), prompt1);
    QCOMPARE(label("Label6"), prompt2);
    QCOMPARE(label("Label5"), title);
    if (window == QStringLiteral("chaxun2"))
        QCOMPARE(label("Label3"), QStringLiteral("合计金额："));
    else
        QCOMPARE(label("Label3"), QStringLiteral("欠款："));
    auto *combo1 = shown->findChild<DataCombo *>(QStringLiteral("DataCombo1"));
    auto *combo2 = shown->findChild<DataCombo *>(QStringLiteral("DataCombo2"));
    QCOMPARE(!combo1->isHidden(), !field1.isEmpty());
    QCOMPARE(!combo2->isHidden(), !field2.isEmpty());
    if (!field1.isEmpty())
        QCOMPARE(combo1->ListField(), field1);
    if (!field2.isEmpty())
        QCOMPARE(combo2->ListField(), field2);
    // Two documents of one month list it once; newest first.
    if (field1 == QStringLiteral("ye") || field2 == QStringLiteral("ye")) {
        DataCombo *months = field1 == QStringLiteral("ye") ? combo1 : combo2;
        QCOMPARE(months->count(), 2);
        QCOMPARE(months->itemText(0), code == 13 ? QStringLiteral("2024") : QStringLiteral("2024-01"));
    }
}

void tst_openers::modalReceiptsItemClosesTheOneBeside()
{
    Fixture f;
    f.w->skrannian->trigger();
    shoukuanchaxun *beside = Forms::ifLoaded<shoukuanchaxun>();
    QVERIFY(beside && f.modal.isEmpty());
    f.w->skranri->trigger();
    QCOMPARE(f.modal.size(), 1);
    QCOMPARE(f.modal.first()->findChild<Label *>(QStringLiteral("Label5"))->text(),
             QStringLiteral("收款人按日查询"));
}

void tst_openers::titleOptions()
{
    Fixture f;
    f.w->Option5->click();
    QCOMPARE(Module1::DocumentTitle, QStringLiteral("自 定 义"));
    f.w->Option3->click();
    QCOMPARE(Module1::DocumentTitle, QStringLiteral("送 货 单"));
    QTest::mouseClick(f.w->Text25, Qt::LeftButton);
    QCOMPARE(f.w->Text25->text(), QString());
    QVERIFY(f.w->Option1->isChecked());
    QCOMPARE(Module1::DocumentTitle, QStringLiteral("销 售 单"));
    f.w->Option5->click();
    QCOMPARE(Module1::DocumentTitle, QString());
    f.w->Text25->setText(QStringLiteral("  发 票  "));
    QCOMPARE(Module1::DocumentTitle, QString()); // typing alone changes nothing
    f.w->Option5->click();
    QCOMPARE(Module1::DocumentTitle, QStringLiteral("  发 票  "));
    f.w->Option2->click();
    QCOMPARE(Module1::DocumentTitle, QStringLiteral("收  据"));
    f.w->Option4->click();
    QCOMPARE(Module1::DocumentTitle, QStringLiteral("出 货 单"));
}

void tst_openers::customerRecordNeedsACustomer()
{
    Fixture f;
    f.w->DataCombo1->setText(QString());
    f.w->Command9->click();
    QCOMPARE(f.boxes.prompts(), QStringList{QStringLiteral("  请选择客户名称。")});
    QVERIFY(!Forms::ifLoaded<kehuxinxi>());
    exec(QStringLiteral("insert into kehu (kehu, dianhua) values ('张三', '123')"));
    f.w->DataCombo1->setText(QStringLiteral("张三"));
    f.w->Command9->click();
    QCOMPARE(f.modal.size(), 1);
    QCOMPARE(Forms::ifLoaded<kehuxinxi>()->Text3->text(), QStringLiteral("123"));
}

void tst_openers::lastPurchase()
{
    Fixture f;
    exec(QStringLiteral(
        "insert into songhuodan (bianhao, kehu, bianma, pinming, shuliang, danjia, shijian) values "
        "('rq000012', '张三', '10010001', '毛巾', '2', '12.5', '2026-12-01'), "
        "('rq000009', '张三', '10010001', '毛巾', '3', '11', '2026-12-09')"));
    f.w->Text1->setText(QStringLiteral("10010001"));
    f.w->Label9_Click();
    QVERIFY(!f.w->Text20->isHidden());
    QCOMPARE(f.w->Label9->text(), QStringLiteral("关闭"));
    const QString shown = f.w->Text20->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("单据编号：rq000012")));
    QVERIFY(shown.contains(QStringLiteral("    单价：12.500")));
    f.w->Label9_Click();
    QVERIFY(f.w->Text20->isHidden());
    QCOMPARE(f.w->Label9->text(), QStringLiteral("销售单价"));
    f.w->DataCombo1->setText(QStringLiteral("李四"));
    f.w->Label9_Click();
    QCOMPARE(f.w->Text20->toPlainText(), QStringLiteral("没有该客户购买此商品的记录！"));
}

void tst_openers::returnsWindowResetsTheMainWindow()
{
    Fixture f;
    exec(QStringLiteral("update geshi set leixing = '送 货 单'"));
    f.addLine();
    f.w->tui->trigger();
    QCOMPARE(f.modal.size(), 1);
    QCOMPARE(staged(), 0);
    QCOMPARE(f.w->Text2->text(), QString());
    Forms::ifLoaded<tuihuo>()->Unload();
    QVERIFY(f.w->Option3->isChecked());
    QCOMPARE(Module1::DocumentTitle, QStringLiteral("送 货 单"));
    QCOMPARE(f.w->Text9->text(), QStringLiteral("000001"));
}

void tst_openers::calculatorThatCannotStartSaysSo()
{
    Fixture f;
    {
        QSettings ini(f.folder.file(QStringLiteral("jxcdesk.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("tools/calculator"), QString());
    }
    f.w->jisuanqi->trigger();
    QCOMPARE(f.boxes.calls.size(), 1);
    QVERIFY(f.ui.started.isEmpty());
    {
        QSettings ini(f.folder.file(QStringLiteral("jxcdesk.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("tools/calculator"), QStringLiteral("galculator --mode basic"));
    }
    f.w->jisuanqi->trigger();
    QCOMPARE(f.ui.started, QStringList{QStringLiteral("galculator --mode basic")});
}

void tst_openers::menuItemsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("modal");
    const auto row = [](const char *item, const char *window, bool modal) {
        QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(window) << modal;
    };
    row("bf", "beifen", false);
    row("hf", "huifu", false);
    row("biaoge", "shezhi", false);
    row("shuo", "shuoming", false);
    row("qiankuanbiao", "qiankuan", false);
    row("kehuzhangdan0", "kehuzhangdan", false);
    row("baojia", "baojiadan", true);
    row("tui", "tuihuo", true);
    row("buda", "budayin", false);
    row("xinjian", "dayin7", false);
    row("xiaoshou", "yingyong", false);
    row("bangong", "dayin8", false);
    row("dianhuab", "dianhuaben", true);
    row("bianjia", "bianjian", false);
    row("bang", "bangzhu", false);
}

void tst_openers::menuItemsOpenTheirWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(bool, modal);
    Fixture f;
    f.w->findChild<QAction *>(item)->trigger();
    Form *opened = nullptr;
    for (Form *form : Forms::loaded())
        if (form->objectName() == window)
            opened = form;
    QVERIFY2(opened, qPrintable(window));
    QVERIFY(opened->isVisible());
    QCOMPARE(f.modal.contains(opened), modal);
    QVERIFY(f.boxes.calls.isEmpty());
}

QTEST_MAIN(tst_openers)
#include "tst_openers.moc"
