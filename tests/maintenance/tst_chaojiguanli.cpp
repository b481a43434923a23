#include "app/dayin1.h"
#include "common/module1.h"
#include "inventory/xiaoshoujia.h"
#include "inventory/xiugaixinxi.h"
#include "maintenance/chaojiguanli.h"
#include "platform/controls.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    QList<Form *> modal;
    chaojiguanli *hub = nullptr;

    Fixture()
    {
        Forms::setModalHook([this](Form &f) { modal << &f; });
        hub = &Forms::get<chaojiguanli>();
        hub->ShowModal();
        modal.clear();
    }
};

} // namespace

class tst_chaojiguanli : public QObject
{
    Q_OBJECT

private slots:
    void buttons();
    void catalogueButtonsOpenTheirWindowsModal_data();
    void catalogueButtonsOpenTheirWindowsModal();
    void aWindowOpenBesideIsOpenedAnewModal_data();
    void aWindowOpenBesideIsOpenedAnewModal();
};

void tst_chaojiguanli::buttons()
{
    Fixture f;
    QCOMPARE(f.hub->windowTitle(), u"超级用户管理"_s);
    QCOMPARE(f.hub->Label1->text(), u"超级用户管理区"_s);
    const QList<std::pair<QPushButton *, QString>> captions = {
        {f.hub->Command1, u"改超级密码"_s},     {f.hub->Command2, u"修改商品名称        进货价、单位"_s},
        {f.hub->Command3, u"销售\\批发定价"_s}, {f.hub->Command4, u"员工管理"_s},
        {f.hub->Command5, u"特殊处理"_s},       {f.hub->Command6, u"删除错单"_s},
        {f.hub->Command8, u"设置商品分类"_s},   {f.hub->Command9, u"设置搜索用词"_s},
        {f.hub->Command10, u"更改存放类别"_s},  {f.hub->Command11, u"删除商品"_s},
        {f.hub->Command12, u"分析与研究"_s},    {f.hub->Command13, u"清空数据库"_s}};
    for (const auto &[button, caption] : captions)
        QCOMPARE(button->text(), caption);
    for (QPushButton *administration :
         {f.hub->Command1, f.hub->Command4, f.hub->Command5, f.hub->Command6, f.hub->Command13})
        QVERIFY(!administration->isEnabled());
}

void tst_chaojiguanli::catalogueButtonsOpenTheirWindowsModal_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Command2") << u"Command2"_s << u"jinhuojia"_s << u"修改商品进货价"_s;
    QTest::newRow("Command3") << u"Command3"_s << u"xiaoshoujia"_s << u"修改商品销售价"_s;
    QTest::newRow("Command8") << u"Command8"_s << u"shangpinfenlei"_s << u"商品分类"_s;
    QTest::newRow("Command9") << u"Command9"_s << u"xiugaixinxi"_s << u"jxcdesk"_s;
    QTest::newRow("Command10") << u"Command10"_s << u"xiugaibianhao"_s << u"更改商品编号"_s;
    QTest::newRow("Command11") << u"Command11"_s << u"shanchushangpin"_s << u"删除商品"_s;
    QTest::newRow("Command12") << u"Command12"_s << u"fenxi"_s << u"jxcdesk"_s;
}

void tst_chaojiguanli::catalogueButtonsOpenTheirWindowsModal()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    Fixture f;
    f.hub->findChild<QPushButton *>(button)->click();
    QCOMPARE(f.modal.size(), 1);
    QCOMPARE(f.modal.first()->objectName(), window);
    QCOMPARE(f.modal.first()->windowTitle(), caption);
    QVERIFY(f.modal.first()->isVisible());
    // Closing it returns to the hub, which stays open.
    f.modal.first()->Unload();
    QCOMPARE(Forms::ifLoaded<chaojiguanli>(), f.hub);
    QVERIFY(f.hub->isVisible());
    QVERIFY(f.boxes.calls.isEmpty());
}

void tst_chaojiguanli::aWindowOpenBesideIsOpenedAnewModal_data()
{
    QTest::addColumn<bool>("keywords"); // else the selling-price editor
    QTest::newRow("the keyword editor from 速查") << true;
    QTest::newRow("the selling-price editor from 发价") << false;
}

void tst_chaojiguanli::aWindowOpenBesideIsOpenedAnewModal()
{
    QFETCH(bool, keywords);
    Fixture f;
    Module1::CurrentUserKey = u"k"_s;
    dayin1 &main = Forms::get<dayin1>();
    Module1::ManagerGrant = u"k"_s;
    QPointer<Form> beside;
    if (keywords) {
        main.Label31->DblClick();
        beside = Forms::ifLoaded<xiugaixinxi>();
    } else {
        main.Label36->DblClick();
        beside = Forms::ifLoaded<xiaoshoujia>();
    }
    QVERIFY(beside && beside->isVisible());
    QVERIFY(f.modal.isEmpty());
    (keywords ? f.hub->Command9 : f.hub->Command3)->click();
    QCOMPARE(f.modal.size(), 1);
    QVERIFY(f.modal.first() != beside.data());
    QVERIFY(!beside || !beside->isVisible());
    QCOMPARE(f.modal.first()->objectName(), keywords ? u"xiugaixinxi"_s : u"xiaoshoujia"_s);
}

QTEST_MAIN(tst_chaojiguanli)
#include "tst_chaojiguanli.moc"
