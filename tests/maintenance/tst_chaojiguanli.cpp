/*
 * Drives the super-user hub window by clicking its buttons, then checks which windows open, which
 * message boxes appear and what happens to the shop's data. Each test builds a Fixture, which
 * supplies a program folder, a message box recorder and a hook that collects the forms shown
 * modally. A click therefore returns to the test, which reads the collected forms, the recorded
 * boxes, the database tables and the picture folder. The clearing tests first fill the shop with
 * known rows and files, so that both a wipe and an untouched state can be recognised.
 */
#include "app/dayin1.h"
#include "common/module1.h"
#include "inventory/xiaoshoujia.h"
#include "inventory/xiugaixinxi.h"
#include "maintenance/chaojiguanli.h"
#include "maintenance/renyuanguanli.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// The modal hook captures this, so a Fixture has to stay at the address where it was built; the
// tests keep it as a local variable.
struct Fixture
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    QList<Form *> modal;
    chaojiguanli *hub = nullptr;

    Fixture()
    {
        // Has to be set before the hub is shown: the constructor relies on ShowModal coming back
        // while the window is still open.
        Forms::setModalHook([this](Form &f) { modal << &f; });
        hub = &Forms::get<chaojiguanli>();
        hub->ShowModal();
        // The hub was itself shown modally, so its entry is dropped; after one click a test can
        // then expect exactly one form in the list.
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
    void personnelGate_data();
    void personnelGate();
    void clearAnsweredNoChangesNothing();
    void clearEmptiesTheDataAndStartsTheNumbersAgain();
    void failedClearSaysSoAndChangesNothing();
    void clearShowsABusyNoticeAndTheWaitCursorWhileItRuns();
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
    // The caption is passed as the failure message, because the loop would otherwise not tell
    // which button was disabled.
    for (const auto &[button, caption] : captions)
        QVERIFY2(button->isEnabled(), qPrintable(caption));
}

// Command4 and Command13 are not in this table: the first may refuse and the second asks a
// question, so personnelGate and the clear tests cover them.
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
    QTest::newRow("Command1") << u"Command1"_s << u"xiugaichaomi"_s << u"修改超级用户密码"_s;
    QTest::newRow("Command5") << u"Command5"_s << u"tebiechuli"_s << u"特别处理"_s;
    QTest::newRow("Command6") << u"Command6"_s << u"cuodanchuli"_s << u"错单处理"_s;
}

void tst_chaojiguanli::catalogueButtonsOpenTheirWindowsModal()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    Fixture f;
    // The button is found by object name, so the text in the table must match it exactly;
    // otherwise findChild returns null.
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

// A window already open modelessly from the main form must not be reused when the hub asks for it
// modally. The test opens it through a label of dayin1, clicks the hub button for the same form
// and expects a different instance in the modal list.
void tst_chaojiguanli::aWindowOpenBesideIsOpenedAnewModal()
{
    QFETCH(bool, keywords);
    Fixture f;
    Module1::CurrentUserKey = u"k"_s;
    dayin1 &main = Forms::get<dayin1>();
    Module1::ManagerGrant = u"k"_s;
    // The hub's click may destroy this window, and a QPointer then becomes null where a plain
    // pointer would dangle.
    QPointer<Form> beside;
    if (keywords) {
        main.Label31->DblClick();
        beside = Forms::ifLoaded<xiugaixinxi>();
    } else {
        main.Label36->DblClick();
        beside = Forms::ifLoaded<xiaoshoujia>();
    }
    QVERIFY(beside && beside->isVisible());
    // Proves that the double-click opened the window modelessly; the hook would have recorded a
    // modal one.
    QVERIFY(f.modal.isEmpty());
    (keywords ? f.hub->Command9 : f.hub->Command3)->click();
    QCOMPARE(f.modal.size(), 1);
    QVERIFY(f.modal.first() != beside.data());
    // Either outcome counts as closed: the old window was destroyed, or it still exists but is
    // hidden.
    QVERIFY(!beside || !beside->isVisible());
    QCOMPARE(f.modal.first()->objectName(), keywords ? u"xiugaixinxi"_s : u"xiaoshoujia"_s);
}

void tst_chaojiguanli::personnelGate_data()
{
    QTest::addColumn<QString>("flags"); // beiyong of the user's rows, in table order
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("boxes");
    const QStringList refused{u"权限不够！无法打开|0|jxcdesk"_s};
    QTest::newRow("z on the first row") << u"z"_s << true << QStringList();
    QTest::newRow("y") << u"y"_s << false << refused;
    // Only the first row decides: "y,z" becomes two rows, and the z on the second does not open
    // the window.
    QTest::newRow("z only on a later row") << u"y,z"_s << false << refused;
    // With no row for the user nothing opens and no box is shown either, unlike the refusal for
    // "y".
    QTest::newRow("no row") << QString() << false << QStringList();
}

void tst_chaojiguanli::personnelGate()
{
    QFETCH(QString, flags);
    QFETCH(bool, opens);
    QFETCH(QStringList, boxes);
    Fixture f;
    Module1::CurrentUserName = u"老板"_s;
    // Removes the users that are already there, so that the rows inserted below are the only ones
    // the gate can read.
    test::execute(u"delete from yonghu"_s);
    // Splitting an empty string yields one empty part, so without this check the "no row" case
    // would insert a row with an empty flag.
    if (!flags.isEmpty())
        for (const QString &flag : flags.split(u','))
            test::execute(u"insert into yonghu (name, mima, beiyong) values ('老板', '88pw', ?)"_s, {flag});
    // A successful opening also closes the hub, so it is held by a QPointer from here on.
    QPointer<chaojiguanli> hub = f.hub;
    hub->Command4->click();
    QStringList shown;
    for (const MsgBoxCall &c : std::as_const(f.boxes.calls))
        shown << u"%1|%2|%3"_s.arg(c.prompt).arg(c.buttons).arg(c.title);
    QCOMPARE(shown, boxes);
    if (!opens) {
        QVERIFY(f.modal.isEmpty());
        QCOMPARE(Forms::ifLoaded<chaojiguanli>(), hub.data());
        return;
    }
    QCOMPARE(f.modal.size(), 1);
    QCOMPARE(f.modal.first()->objectName(), u"renyuanguanli"_s);
    // Closed: its lists start hidden next time, and the hub is closed too.
    renyuanguanli *personnel = Forms::ifLoaded<renyuanguanli>();
    QVERIFY(personnel);
    QVERIFY(personnel->DataGrid1->isHidden());
    QVERIFY(personnel->DataGrid3->isHidden());
    QVERIFY(!Forms::ifLoaded<chaojiguanli>());
}

namespace {

// Written as prompt|buttons|title, the form in which shownBoxes renders a call.
const QString kClearQuestion = u"是否确定要清空数据库，确定清空请按“是”，不清空请按“否”|4|重要提示"_s;

// Row counts of nine tables in a fixed order, joined by blanks. "0 0 0 0 0 0 1 1 1" means that the
// first six are empty and that spfl, spfl2 and yonghu hold one row each.
QString counts()
{
    QStringList out;
    for (const QString &t : {u"songhuodan"_s, u"songhuodantmp"_s, u"xianjin"_s, u"pinming"_s, u"bianhao"_s,
                             u"kehu"_s, u"spfl"_s, u"spfl2"_s, u"yonghu"_s})
        out << test::joinedRows(u"select count(*) as v from "_s + t);
    return out.join(u' ');
}

// Empties the recorder after reading it, so a second call returns just the boxes shown since the
// first.
QStringList shownBoxes(test::MsgBoxRecorder &boxes)
{
    QStringList out;
    for (const MsgBoxCall &c : std::as_const(boxes.calls))
        out << u"%1|%2|%3"_s.arg(c.prompt).arg(c.buttons).arg(c.title);
    boxes.calls.clear();
    return out;
}

// A shop with a sale, a customer, a second category, used numbers and pictures.
void fillShop(const QString &img)
{
    test::execute(
        u"insert into pinming (bianma, pinming, danwei, jinhuojia, xiaoshoujia, by5, shuliang, jine) "
        "values ('10010001', '毛巾', '条', '4', '10', '8', '20', '80')"_s);
    test::execute(u"insert into songhuodan (bianhao, pinming) values ('rq000001', '毛巾')"_s);
    test::execute(u"insert into xianjin (bianhao, kehu) values ('rq000001', '张三')"_s);
    test::execute(u"insert into kehu (kehu) values ('张三')"_s);
    test::execute(u"insert into spfl (shouhao) values ('11')"_s);
    test::execute(u"insert into spfl2 (yijihao, erjifenlei) values ('11', '01、笔')"_s);
    test::execute(u"insert into bianhao (bianhao) values ('rq000001'), ('rq000002')"_s);
    // Empty files are enough, as the tests compare names only. QFile does not create directories,
    // so img must already exist. A failed QVERIFY here leaves only this helper; the calling test
    // runs on, though it is marked as failed.
    for (const QString &name : {u"毛巾.jpg"_s, u"牙刷.jpg"_s}) {
        QFile file(img + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(img).mkpath(u"旧图"_s));
}

// Lists files and folders together, sorted by name, so the folder 旧图 comes before the two pictures
// in the expected lists.
QStringList pictures(const QString &img)
{
    return QDir(img).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

void tst_chaojiguanli::clearAnsweredNoChangesNothing()
{
    Fixture f;
    const QString img = f.folder.file(u"img"_s);
    fillShop(img);
    const QString before = counts();
    // The answer has to be queued before the click. The other clear tests queue none, and there
    // the clear goes ahead.
    f.boxes.answers = {vbNo};
    f.hub->Command13->click();
    QCOMPARE(shownBoxes(f.boxes), QStringList{kClearQuestion});
    QCOMPARE(counts(), before);
    QCOMPARE(pictures(img), (QStringList{u"旧图"_s, u"毛巾.jpg"_s, u"牙刷.jpg"_s}));
}

void tst_chaojiguanli::clearEmptiesTheDataAndStartsTheNumbersAgain()
{
    Fixture f;
    const QString img = f.folder.file(u"img"_s);
    fillShop(img);
    Module1::CurrentUserName = u"收银员"_s;
    dayin1 &main = Forms::get<dayin1>();
    Module1::DocumentNumberPrefix = u"rq"_s;
    // A document being written at the counter.
    main.DataCombo1->setText(u"张三"_s);
    main.Text18->setText(u"毛巾"_s);
    main.Text4->setText(u"1"_s);
    main.Text5->setText(u"10"_s);
    main.Text6->setText(u"10.00"_s);
    main.Command1->click();
    QCOMPARE(main.Text2->text(), u"10.00"_s);
    QVERIFY(main.Command8->isEnabled());
    // fillShop has used rq000001 and rq000002, so the next document gets number 3.
    QCOMPARE(main.Text9->text(), u"000003"_s);
    // Drops whatever boxes came up while the document was staged, so that the check below sees
    // only those of the clear.
    f.boxes.calls.clear();

    f.hub->Command13->click();
    QCOMPARE(shownBoxes(f.boxes), QStringList{kClearQuestion});
    QCOMPARE(counts(), u"0 0 0 0 0 0 1 1 1"_s);
    // Only the files lying directly in img are removed; the subfolder stays.
    QCOMPARE(pictures(img), QStringList{u"旧图"_s});
    // With the used numbers deleted, counting starts again at 1, now shown with the prefix set
    // above.
    QCOMPARE(main.Text9->text(), u"rq000001"_s);
    // The staged document is gone with the data: nothing is left to pay.
    QCOMPARE(main.Text2->text(), QString());
    QVERIFY(!main.Command8->isEnabled());
    QCOMPARE(Forms::ifLoaded<chaojiguanli>(), f.hub);
}

void tst_chaojiguanli::failedClearSaysSoAndChangesNothing()
{
    Fixture f;
    const QString img = f.folder.file(u"img"_s);
    fillShop(img);
    // SQLite fires the trigger once per deleted row, so it needs the xianjin row from fillShop; on
    // an empty table the delete would succeed. The abort lets the test check that deletions in
    // other tables are undone as well.
    test::execute(
        u"create trigger fail before delete on xianjin begin select raise(abort, 'disk full'); end"_s);
    const QString before = counts();
    f.hub->Command13->click();
    const QStringList boxes = shownBoxes(f.boxes);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0), kClearQuestion);
    // Only the start and the end of the text are fixed; between them stands the database's own
    // message, which is searched for the trigger's words.
    QVERIFY2(boxes.at(1).startsWith(u"清空数据库失败，数据没有任何改动："_s) &&
                 boxes.at(1).contains(u"disk full"_s) && boxes.at(1).endsWith(u"|16|提示"_s),
             qPrintable(boxes.at(1)));
    QCOMPARE(counts(), before);
    // The pictures cannot be rolled back like rows, so they must still be there when the database
    // part fails.
    QCOMPARE(pictures(img), (QStringList{u"旧图"_s, u"毛巾.jpg"_s, u"牙刷.jpg"_s}));
    QVERIFY(!QGuiApplication::overrideCursor());
}

namespace {

// A dialog with a parent is still a top-level widget, so this search finds the notice without
// access to the hub's internals. Hidden dialogs are skipped, and null means that none is showing.
QProgressDialog *shownNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

void tst_chaojiguanli::clearShowsABusyNoticeAndTheWaitCursorWhileItRuns()
{
    Fixture f;
    fillShop(f.folder.file(u"img"_s));
    // The notice lets queued events run once, to be painted before the clear holds the loop.
    QString during;
    // Queued before the click, because the click does not return until the clear is over. The
    // lambda only records what it sees: a failing QCOMPARE inside it would leave the lambda and
    // not the test. If it never ran, during would stay empty and the comparison below would fail.
    QTimer::singleShot(0, [&] {
        QProgressDialog *notice = shownNotice();
        const QCursor *cursor = QGuiApplication::overrideCursor();
        // The three conditions are formatted as 1 or 0, and a missing notice gives "-" as its
        // text, so one string comparison covers everything.
        during = u"%1|%2|%3|%4"_s.arg(notice ? notice->labelText() : u"-"_s)
                     .arg(notice && notice->windowModality() == Qt::WindowModal)
                     .arg(notice && notice->parentWidget() == f.hub)
                     .arg(cursor && cursor->shape() == Qt::WaitCursor);
    });
    f.hub->Command13->click();
    QCOMPARE(during, u"正在清空数据库……|1|1|1"_s);
    QCOMPARE(counts(), u"0 0 0 0 0 0 1 1 1"_s);
    QVERIFY(!shownNotice());
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The windows under test are widgets and need the QApplication that this macro creates.
QTEST_MAIN(tst_chaojiguanli)
#include "tst_chaojiguanli.moc"
