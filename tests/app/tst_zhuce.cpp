/*
 * Drives the login window the way an operator would and checks what the program does in answer. A
 * test lays out a temporary program folder, sets up the sandbox and mostly a message box recorder,
 * and then opens the start form or the login itself, so whatever loading does is caught as well.
 * It types into the two boxes and clicks, and reads the outcome from the forms still loaded,
 * programEnded() and the recorded boxes. Files, data source registration and table changes come
 * before the form whose loading must see them. Connections used for such changes live in their own
 * blocks, so they are gone before the form goes on.
 */
#include "app/dayin1.h"
#include "app/login.h"
#include "app/sy.h"
#include "app/zhuce.h"
#include "common/module1.h"
#include "maintenance/useraccounts.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datasource.h"
#include "platform/settings.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

class tst_zhuce : public QObject
{
    Q_OBJECT

private slots:
    void startShowsLoginRegistersAndStartsTheCompanion();
    void companionStartsOnEveryStart();
    void anotherFoldersDatabaseIsSaidAtTheStart_data();
    void anotherFoldersDatabaseIsSaidAtTheStart();
    void theNoticesWayBackToTheFoldersOwnDatabase();
    void aRegistrationThatMovesAnotherFoldersShopIsSaid_data();
    void aRegistrationThatMovesAnotherFoldersShopIsSaid();
    void deliveredAdministratorLogsIn();
    void theHintGoesOnceTheInitialPasswordIsChanged();
    void threeFailuresEndTheProgram();
    void successAfterTwoFailures();
    void emptyUserTableIsSilent();
    void enterAndMouseInTheBoxes();
    void aFirstStartRefusesOnlyAfterThreeEnters();
    void cancelEndsTheProgram();
    void missingDatabaseSaysSoAndEnds();
    void failingMainWindowLoadSaysSoAndEnds();
    void databaseErrorAtTheLoginSaysSo();
};

// Opening the start form is enough for the whole first start: it registers the data source, uses
// up the marker, starts the companion and leaves just the login loaded.
void tst_zhuce::startShowsLoginRegistersAndStartsTheCompanion()
{
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    Forms::get<sy>();
    QCOMPARE(Module1::HeaderLine1, QStringLiteral("123456789"));
    QVERIFY(!Forms::ifLoaded<sy>());
    zhuce *login = Forms::ifLoaded<zhuce>();
    QVERIFY(login);
    QVERIFY(login->isVisible());
    QCOMPARE(login->windowTitle(), QStringLiteral("系统登录"));
    QCOMPARE(datasource::databaseOf(QStringLiteral("shd")), folder.file(QStringLiteral("shd.mdb")));
    // The marker must be gone after it has served, or the next start would count as a first run
    // again and register anew.
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("sn.txt"))));
    QCOMPARE(ui.started, QStringList{folder.file(QStringLiteral("hxy"))});
    // The password box starts with the text "Text1", hidden by its echo mode. Typing straight into
    // it would add to that text, which is why the way the box gets emptied has a test of its own.
    QCOMPARE(login->Text2->text(), QStringLiteral("Text1"));
    QCOMPARE(login->Text2->echoMode(), QLineEdit::Password);
    // The hint may name the administrator but must not show the initial password.
    QVERIFY(!login->Label4->text().contains(settings::adminInitialPassword()));
    QVERIFY(login->Label4->text().contains(settings::adminName()));
    QVERIFY(boxes.calls.isEmpty());
}

void tst_zhuce::anotherFoldersDatabaseIsSaidAtTheStart_data()
{
    QTest::addColumn<QString>("registered"); // "own", "other", "missing other" or "" (none)
    QTest::addColumn<bool>("firstRun");      // sn.txt in the folder
    QTest::addColumn<bool>("ownDatabase");   // the folder has its shd.mdb
    QTest::addColumn<bool>("said");
    // The notice needs three things together: a registration that names another file, a database
    // of the folder's own to go back to, and no first run. The rows below take these away one at a
    // time; whether the other file still exists makes no difference.
    QTest::newRow("its own database") << u"own"_s << false << true << false;
    QTest::newRow("another folder's") << u"other"_s << false << true << true;
    QTest::newRow("another folder's, that file gone") << u"missing other"_s << false << true << true;
    QTest::newRow("another folder's, none of its own") << u"other"_s << false << false << false;
    // A first run registers the folder's own database before the login, so by then the
    // registration no longer names another file.
    QTest::newRow("another folder's before the first run") << u"other"_s << true << true << false;
}

void tst_zhuce::anotherFoldersDatabaseIsSaidAtTheStart()
{
    QFETCH(QString, registered);
    QFETCH(bool, firstRun);
    QFETCH(bool, ownDatabase);
    QFETCH(bool, said);
    test::TestProgramFolder folder(firstRun ? test::TestProgramFolder::FirstRun
                                            : test::TestProgramFolder::Registered);
    QTemporaryDir other;
    const QString otherFile = QDir(other.path()).filePath(u"shd.mdb"_s);
    // The copy is made for the "own" row too, where nothing uses it. For "missing other" the path
    // is registered without a file behind it.
    if (registered != u"missing other"_s)
        QVERIFY(QFile::copy(folder.file(u"shd.mdb"_s), otherFile));
    QVERIFY(datasource::registerDataSource(u"shd"_s,
                                           registered == u"own"_s ? folder.file(u"shd.mdb"_s) : otherFile));
    if (!ownDatabase) {
        // The rename has to follow the copy above, which still needs shd.mdb under its own name.
        QVERIFY(QFile::rename(folder.file(u"shd.mdb"_s), folder.file(u"moved.mdb"_s)));
    }
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    Forms::get<sy>();
    // Filtering by this sentence keeps other boxes out of the count: in the first run row the
    // start shows a different notice, about the registration it has just changed.
    const QStringList notices = boxes.prompts().filter(u"数据源“shd”登记的是这个文件"_s);
    if (!said) {
        QCOMPARE(notices, QStringList());
        return;
    }
    QCOMPARE(notices.size(), 1);
    // The notice names the registered file first, then the folder's own, then the ini file to
    // edit. The whole text is compared because the operator has to follow it word for word.
    QCOMPARE(
        notices.first(),
        u"这次使用的数据库是：\n%1\n\n数据源“shd”登记的是这个文件，不是本程序文件夹里的\n%2\n"
        "所以登录时的用户姓名和密码是那个数据库里的，本文件夹 jxcdesk.ini 里的管理员密码在这里不能用。\n\n"
        "要改用本文件夹的数据库：在本文件夹里放一个空文件 sn.txt，下次启动时就会登记本文件夹的 shd.mdb；"
        "或者把 %3 中 [shd] 的 Database 改为它。"_s.arg(otherFile, folder.file(u"shd.mdb"_s),
                                                        datasource::odbcIniPath()));
    QCOMPARE(boxes.calls.first().title, u"提示"_s);
}

// Follows the notice's advice from start to end: first the folder's own password is refused by the
// other database, then the empty marker brings the own database back and the same login succeeds.
void tst_zhuce::theNoticesWayBackToTheFoldersOwnDatabase()
{
    test::TestProgramFolder folder;
    QTemporaryDir other;
    const QString otherFile = QDir(other.path()).filePath(u"shd.mdb"_s);
    QVERIFY(QFile::copy(folder.file(u"shd.mdb"_s), otherFile));
    QVERIFY(datasource::registerDataSource(u"shd"_s, otherFile));
    {
        // The connection opens whatever "shd" is registered as, so the registration above must
        // come first; otherwise the folder's own password would be changed and the last login here
        // would fail.
        Connection db; // the other folder's, where its administrator has a password of its own
        db.Open();
        db.Execute(u"update yonghu set mima = '88另一个密码'"_s);
    }
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    const auto logIn = [] {
        // The form is looked up anew at each call, because unloadAll() between the two starts
        // discards the first login.
        zhuce *login = Forms::ifLoaded<zhuce>();
        QVERIFY(login);
        login->Text1->setText(settings::adminName());
        login->Text2->setText(settings::adminInitialPassword());
        login->Command1->click();
    };
    // As the notice says: the logins are the other database's.
    Forms::get<sy>();
    QCOMPARE(boxes.prompts().filter(u"管理员密码在这里不能用"_s).size(), 1);
    logIn();
    QCOMPARE(boxes.prompts().last(), u"用户姓名或密码错误！登录失败！！"_s);
    Forms::unloadAll();

    // And its way back: an empty sn.txt registers the folder's own at the next start.
    QFile marker(folder.file(u"sn.txt"_s));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    // Without clearing, the boxes of the first start would be counted with those of the second.
    boxes.calls.clear();
    Forms::get<sy>();
    // Whoever works on the other file now opens this one: that is said once, at this start.
    QCOMPARE(boxes.prompts().size(), 1);
    QVERIFY(boxes.prompts().first().contains(u"“shd”原来登记的是另一个数据库：\n%1\n"_s.arg(otherFile)));
    QVERIFY(!QFileInfo::exists(folder.file(u"sn.txt"_s)));
    // Both sides are resolved to canonical paths, so a temporary directory reached through a link
    // still compares equal.
    QCOMPARE(QFileInfo(datasource::databaseOf(u"shd"_s)).canonicalFilePath(),
             QFileInfo(folder.file(u"shd.mdb"_s)).canonicalFilePath());
    // The start's notice is cleared so that an empty list afterwards proves the login itself
    // raised no box.
    boxes.calls.clear();
    logIn();
    QCOMPARE(boxes.prompts(), QStringList());
    QVERIFY(Forms::ifLoaded<dayin1>());
}

void tst_zhuce::aRegistrationThatMovesAnotherFoldersShopIsSaid_data()
{
    QTest::addColumn<QString>("before"); // what "shd" named before this folder's first start
    QTest::addColumn<bool>("said");
    // The notice depends on the file that was registered before: it must exist and be a different
    // file from this folder's own, whatever its name. A vanished file has no users left to shut
    // out, and a link that leads to the own file is no change of database.
    QTest::newRow("another folder's database") << u"other"_s << true;
    QTest::newRow("a database file of another name") << u"other name"_s << true;
    QTest::newRow("another folder's, that file gone") << u"missing other"_s << false;
    QTest::newRow("this folder's, through a link") << u"link to own"_s << false;
    QTest::newRow("nothing") << QString() << false;
}

// A second program folder started once registers "shd" for itself: the first folder's shop
// then opens the second's database, and is told so here, where it happened.
void tst_zhuce::aRegistrationThatMovesAnotherFoldersShopIsSaid()
{
    QFETCH(QString, before);
    QFETCH(bool, said);
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    const QString own = folder.file(u"shd.mdb"_s);
    QTemporaryDir first;
    QString registered;
    // The two names matter later: a file called shd.mdb can be registered again by a marker in its
    // folder, 门店.db cannot.
    if (before == u"other"_s || before == u"missing other"_s)
        registered = QDir(first.path()).filePath(u"shd.mdb"_s);
    else if (before == u"other name"_s)
        registered = QDir(first.path()).filePath(u"门店.db"_s);
    else if (before == u"link to own"_s)
        registered = QDir(first.path()).filePath(u"shd.mdb"_s);
    if (before == u"other"_s || before == u"other name"_s)
        QVERIFY(QFile::copy(own, registered));
    if (before == u"link to own"_s)
        QVERIFY(QFile::link(own, registered));
    // In the "nothing" row the path stays empty and no registration is made, which is the state of
    // a first ever start.
    if (!registered.isEmpty())
        QVERIFY(datasource::registerDataSource(u"shd"_s, registered));
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    Forms::get<sy>();
    QVERIFY(Forms::ifLoaded<zhuce>());
    // The folder's own file is registered in all rows, the silent ones included; they differ in
    // the notice alone.
    QCOMPARE(datasource::databaseOf(u"shd"_s), own);
    if (!said) {
        QCOMPARE(boxes.prompts(), QStringList());
        return;
    }
    // The marker route registers the shd.mdb of the folder it lies in, so it is offered when the
    // former file has that name. For 门店.db this part is empty and the sentence goes straight on to
    // editing the ini file.
    const QString wayBack = before == u"other"_s
                                ? u"在那个数据库所在的文件夹 %1 里放一个空文件 sn.txt，再从那里启动 jxcdesk，"
                                  "就会重新登记它；或者"_s.arg(first.path())
                                : QString();
    QCOMPARE(boxes.prompts(),
             QStringList{u"本次启动把数据源“shd”登记为本程序文件夹的数据库：\n%1\n\n"
                         "“shd”原来登记的是另一个数据库：\n%2\n\n"
                         "从现在起，jxcdesk 从各个程序文件夹启动时用的都是本文件夹的这个数据库，"
                         "登录时的用户姓名和密码也是这个数据库里的，原来那个数据库的用户在这里不能登录。\n\n"
                         "要改回原来的数据库：%3把 %4 中 [shd] 的 Database 改回它。"_s.arg(
                             own, registered, wayBack, datasource::odbcIniPath())});
    QCOMPARE(boxes.calls.first().buttons, int(vbExclamation));
    QCOMPARE(boxes.calls.first().title, u"提示"_s);

    // The way back it gives: the first folder's marker registers the first folder's file again.
    if (before != u"other"_s)
        return;
    // The start is undone before the program folder changes, so that no form of the first start is
    // left while the second folder registers.
    Forms::unloadAll();
    QFile marker(QDir(first.path()).filePath(u"sn.txt"_s));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    // From here the program counts as started from the first folder. registerOnFirstRun() is
    // called directly, and its notice is returned through the pointer instead of a box.
    setProgramFolder(first.path());
    boxes.calls.clear();
    QString notice;
    QVERIFY(registerOnFirstRun(nullptr, &notice));
    QCOMPARE(datasource::databaseOf(u"shd"_s), registered);
    // The roles are now swapped: the file registered a moment ago is the former database in the
    // new notice.
    QVERIFY(notice.contains(u"原来登记的是另一个数据库：\n%1\n"_s.arg(own)));
}

// Loading the login is what starts the companion, with or without a first run. Two loads with an
// unload between them must give two starts, so no memory of the first may hold the second back.
void tst_zhuce::companionStartsOnEveryStart()
{
    test::TestProgramFolder folder; // registered before, no marker
    test::UiSandbox ui;
    Forms::get<zhuce>();
    Forms::unloadAll();
    Forms::get<zhuce>();
    QCOMPARE(ui.started.size(), 2);
}

// Also settles the blanks: those around the name and after the password are dropped before the
// comparison, so " name " with two blanks behind the password still logs in.
void tst_zhuce::deliveredAdministratorLogsIn()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    zhuce &login = Forms::get<zhuce>();
    login.Text1->setText(QStringLiteral(" ") + settings::adminName() + QStringLiteral(" "));
    login.Text2->setText(settings::adminInitialPassword() + QStringLiteral("  "));
    login.Command1->click();
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(variantText(Module1::CurrentUserName), settings::adminName());
    // The key is the user's name followed by the stored form of the password, which here begins
    // with the PBKDF2 prefix. Only that beginning is compared.
    QVERIFY(Module1::CurrentUserKey.startsWith(settings::adminName() + QStringLiteral("88pbkdf2-sha256$")));
    QVERIFY(!Forms::ifLoaded<zhuce>());
    dayin1 *main = Forms::ifLoaded<dayin1>();
    QVERIFY(main);
    QCOMPARE(main->windowTitle(), QStringLiteral("jxcdesk V3.51 "));
    QVERIFY(!programEnded());
}

void tst_zhuce::theHintGoesOnceTheInitialPasswordIsChanged()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    // isVisibleTo() asks whether the label would show once its window does, so the answer does not
    // depend on the window being on screen.
    QVERIFY(Forms::get<zhuce>().Label4->isVisibleTo(&Forms::get<zhuce>()));
    Forms::unloadAll();
    {
        Connection db;
        db.Open();
        // The change is made while no login is loaded. The next load then has to find out from the
        // database that the initial password no longer holds.
        QVERIFY(changeAdministrator(db, settings::adminName(), settings::adminInitialPassword(),
                                    settings::adminName(), u"另一个密码"_s) == UserChange::Changed);
    }
    zhuce &login = Forms::get<zhuce>();
    QVERIFY(!login.Label4->isVisibleTo(&login));
    QVERIFY(boxes.calls.isEmpty());
}

// The limit is three: failures one and two show one box each and leave the form open, the third
// shows its own box and then the closing one. That makes four boxes in all.
void tst_zhuce::threeFailuresEndTheProgram()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    zhuce &login = Forms::get<zhuce>();
    login.Text1->setText(settings::adminName());
    login.Text2->setText(QStringLiteral("wrong"));
    const QString failed = QStringLiteral("用户姓名或密码错误！登录失败！！");
    login.Command1->click();
    login.Command1->click();
    QCOMPARE(boxes.prompts(), (QStringList{failed, failed}));
    QVERIFY(!programEnded());
    QCOMPARE(login.Text2->text(), QStringLiteral("wrong")); // the boxes keep what was typed
    login.Command1->click();
    QCOMPARE(boxes.prompts(),
             (QStringList{failed, failed, failed, QStringLiteral("你已经三次登录错误，系统将关闭！！")}));
    for (const MsgBoxCall &c : boxes.calls) {
        QCOMPARE(c.buttons, int(vbExclamation));
        QCOMPARE(c.title, QStringLiteral("警告"));
    }
    // The form is unloaded by now, so the outcome is read through programEnded() and Forms and no
    // longer through login.
    QVERIFY(programEnded());
    QVERIFY(!Forms::ifLoaded<zhuce>());
    QVERIFY(!Forms::ifLoaded<dayin1>());
}

// Two failures are one short of the limit and must not stand in the way of a correct third
// attempt: two boxes stay on record, the main window opens and the program goes on.
void tst_zhuce::successAfterTwoFailures()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    zhuce &login = Forms::get<zhuce>();
    login.Text1->setText(settings::adminName());
    login.Text2->setText(QStringLiteral("wrong"));
    login.Command1->click();
    login.Command1->click();
    login.Text2->setText(settings::adminInitialPassword());
    login.Command1->click();
    QCOMPARE(boxes.calls.size(), 2);
    QVERIFY(Forms::ifLoaded<dayin1>());
    QVERIFY(!programEnded());
}

void tst_zhuce::emptyUserTableIsSilent()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    {
        Connection db;
        db.Open();
        db.Execute(QStringLiteral("delete from yonghu"));
    }
    zhuce &login = Forms::get<zhuce>();
    // Four clicks are one more than the limit of three. If attempts against an empty table were
    // counted, the third would have ended the program.
    for (int i = 0; i < 4; ++i)
        login.Command1->click();
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(login.failures(), 0);
    QVERIFY(!programEnded());
}

// Enter moves the focus from name to password to button and empties the password box on arrival; a
// mouse press in that box empties it too.
void tst_zhuce::enterAndMouseInTheBoxes()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    zhuce &login = Forms::get<zhuce>();
    login.Show();
    // QApplication::focusWidget() reports a widget of the active window, so the window is shown
    // and made active before the focus is followed.
    QApplication::setActiveWindow(&login);
    login.Text1->setFocus();
    QTest::keyClicks(login.Text1, QStringLiteral("abc"));
    QTest::keyClick(login.Text1, Qt::Key_Return);
    QCOMPARE(login.Text1->text(), QStringLiteral("abc"));
    // The starting "Text1" is gone once Enter has moved here. Otherwise the next keys would give
    // "Text1pw" and not "pw".
    QCOMPARE(login.Text2->text(), QString());
    QCOMPARE(QApplication::focusWidget(), login.Text2);
    QTest::keyClicks(login.Text2, QStringLiteral("pw"));
    QTest::keyClick(login.Text2, Qt::Key_Return);
    QCOMPARE(login.Text2->text(), QStringLiteral("pw"));
    QCOMPARE(QApplication::focusWidget(), login.Command1);
    QTest::mousePress(login.Text2, Qt::LeftButton);
    QCOMPARE(login.Text2->text(), QString());
}

// The refusal with nothing typed at a first start: the program shows no box by itself; it takes
// three Enter keys that reach the window (name box, password box, 确 认) with none of the typed
// characters, as when a driver's typed text is lost and its Enter keys are not.
void tst_zhuce::aFirstStartRefusesOnlyAfterThreeEnters()
{
    test::TestProgramFolder folder(test::TestProgramFolder::FirstRun);
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    Forms::get<sy>();
    zhuce *login = Forms::ifLoaded<zhuce>();
    QVERIFY(login);
    QApplication::setActiveWindow(login);
    login->Text1->setFocus();
    // Lets the event loop run for a while, so that a box raised by a timer or a queued event after
    // the start would be on record before the check.
    QTest::qWait(200);
    QVERIFY(boxes.calls.isEmpty());
    for (int enters = 1; enters <= 3; ++enters) {
        // The key goes to whatever has the focus: the name box at 1, the password box at 2, the
        // button at 3. Only the third submits the login, and the empty name and password are then
        // refused.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxes.prompts(),
                 enters < 3 ? QStringList() : QStringList{u"用户姓名或密码错误！登录失败！！"_s});
    }
    QCOMPARE(login->Text1->text(), QString());
    QCOMPARE(login->Text2->text(), QString());
}

void tst_zhuce::cancelEndsTheProgram()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    zhuce &login = Forms::get<zhuce>();
    // Cancelling takes effect at once: the login is unloaded and the program counts as ended, with
    // no attempt made.
    login.Command2->click();
    QVERIFY(programEnded());
    QVERIFY(!Forms::ifLoaded<zhuce>());
}

// The start stops at a database file that does not exist: one box with the file's full path, then
// the end. The companion is not started, so nothing is left running beside an ended program.
void tst_zhuce::missingDatabaseSaysSoAndEnds()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    QFile::remove(folder.file(QStringLiteral("shd.mdb")));
    Forms::get<sy>();
    QVERIFY(programEnded());
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY(boxes.calls.first().prompt.contains(folder.file(QStringLiteral("shd.mdb"))));
    QVERIFY(ui.started.isEmpty());
}

// The login itself succeeds here and the main window fails on the missing table. One box must name
// geshi, and the program ends instead of staying open without a window.
void tst_zhuce::failingMainWindowLoadSaysSoAndEnds()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    {
        Connection db;
        db.Open();
        db.Execute(QStringLiteral("drop table geshi"));
    }
    zhuce &login = Forms::get<zhuce>();
    login.Text1->setText(settings::adminName());
    login.Text2->setText(settings::adminInitialPassword());
    login.Command1->click();
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY(boxes.calls.first().prompt.contains(QStringLiteral("geshi")));
    QVERIFY(programEnded());
}

// The user table cannot be read: the login says so, counts no failure and lets the operator try
// again once the database is back.
void tst_zhuce::databaseErrorAtTheLoginSaysSo()
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;
    // The login is loaded while the table still exists, so that the error falls on the click and
    // not on the loading.
    zhuce &login = Forms::get<zhuce>();
    {
        Connection db;
        db.Open();
        db.Execute(QStringLiteral("alter table yonghu rename to yonghu_away"));
    }
    login.Text1->setText(settings::adminName());
    login.Text2->setText(settings::adminInitialPassword());
    login.Command1->click();
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY2(boxes.calls.first().prompt.startsWith(QStringLiteral("无法核对用户姓名和密码：数据库出错。")),
             qPrintable(boxes.calls.first().prompt));
    // A read error carries the critical icon, where a wrong password has the exclamation mark, and
    // it leaves the count of failures at 0.
    QCOMPARE(boxes.calls.first().buttons, int(vbCritical));
    QCOMPARE(login.failures(), 0);
    QVERIFY(!programEnded());
    {
        Connection db;
        db.Open();
        db.Execute(QStringLiteral("alter table yonghu_away rename to yonghu"));
    }
    // The same form with the text still in its boxes is used again. The count of boxes staying at
    // 1 shows that this attempt raised none.
    login.Command1->click();
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY(Forms::ifLoaded<dayin1>());
}

QTEST_MAIN(tst_zhuce)
#include "tst_zhuce.moc"
