/*
 * Operates the user windows as a person would and checks the grids, the message boxes, the text
 * left in the fields and the yonghu table. Users prepares each test with a fresh folder, a box
 * recorder and four known accounts: one with flag z, one administrator with flag y and two
 * operators. A test fetches a form through Forms::get, fills its boxes and clicks; Forms::ifLoaded
 * then tells whether the window is still loaded. Users::box takes out the one recorded box, so
 * each expected box has to be collected before the next click.
 */
#include "app/dayin1.h"
#include "app/login.h"
#include "common/module1.h"
#include "maintenance/chaodeng.h"
#include "maintenance/chaojiguanli.h"
#include "maintenance/renyuanguanli.h"
#include "maintenance/xiugaichaomi.h"
#include "maintenance/xiugaimima.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "tests/support/testfolder.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens a connection of its own for each call, so the test neither borrows nor disturbs the ones
// the windows use.
void exec(const QString &sql, const QVariantList &params = {})
{
    Connection db;
    db.Open();
    db.Execute(sql, params);
}

// Reads just the first column of each row. NULL and empty text both come out as an empty string.
QStringList column(const QString &sql)
{
    Connection db;
    db.Open();
    QStringList out;
    for (Recordset rs = db.Query(sql); !rs.Eof(); rs.MoveNext())
        out << rs.Fields(0).toString();
    return out;
}

// Every cell the grid shows, of every column it shows.
QStringList shown(DataGrid *grid)
{
    // Hidden columns are skipped, so a comparison with a list of names also proves that nothing
    // else is on view.
    QStringList out;
    const QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                out << m->index(r, c).data().toString();
    return out;
}

// The blanks around these texts and the comma inside them are part of what is compared. The
// administrator window has its own wording for a wrong password, written out in its test.
const QString kEmpty = u"用户姓名和密码不能为空！"_s;
const QString kChanged = u"      密码修改成功！   "_s;
const QString kWrong = u"      密码不对,修改失败！   "_s;

struct Users
{
    test::TestProgramFolder folder;
    test::UiSandbox ui;
    test::MsgBoxRecorder boxes;

    Users()
    {
        exec(u"delete from yonghu"_s);
        // The passwords are plain text behind the prefix: root for admin, pw for op1 and boss, pw2
        // for op2. op1 has a NULL marker and op2 an empty one.
        exec(u"insert into yonghu (name, mima, yuangong, beiyong) values ('admin', '88root', 'admin88root', "
             u"'z'), "
             "('op1', '80pw', NULL, NULL), ('boss', '88pw', 'boss88pw', 'y'), ('op2', '80pw2', '', NULL)"_s);
    }

    // The one box shown since the last look, as prompt, icon and title.
    QString box()
    {
        // With no box or several, the count is returned as text, so the comparison fails with a
        // readable message instead of reading from an empty list. Nothing is removed in that case.
        if (boxes.calls.size() != 1)
            return u"%1 boxes"_s.arg(boxes.calls.size());
        const MsgBoxCall c = boxes.calls.takeFirst();
        return u"%1|%2|%3"_s.arg(c.prompt).arg(c.buttons).arg(c.title);
    }
};

// The cast gives arg a plain number to format, matching how box() prints the recorded buttons.
QString critical(const QString &text)
{
    return u"%1|%2|提示"_s.arg(text).arg(int(vbCritical));
}

QString exclamation(const QString &text)
{
    return u"%1|%2|警告"_s.arg(text).arg(int(vbExclamation));
}

} // namespace

class tst_userwindows : public QObject
{
    Q_OBJECT

private slots:
    void personnelListsShowNamesOnly();
    void personnelPasswordBoxesAreMasked();
    void viewTogglesBothListsAndClosingKeepsTheWindow();
    void addOperator();
    void emptyAddIsRefused();
    void deleteOperatorSaysNothing();
    void changeOperator();
    void promotionMovesTheRowToTheAdministratorList();
    void wrongOperatorChangeEmptiesTheBoxes();
    void deleteAdministrators();

    void administratorChange();
    void administratorChangeRefusals();
    void ownPassword();
    void ownPasswordCancelShowsTheMainWindow();
    void enterMovesOnInTheChangeWindows();

    void administratorLoginOpensTheHub();
    void administratorLoginCountsThreeFailures();
    void administratorLoginBoxes();
    void administratorLoginWithoutUsersDoesNothing();
};

void tst_userwindows::personnelListsShowNamesOnly()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Show();
    QCOMPARE(w.windowTitle(), u"人员管理"_s);
    QCOMPARE(shown(w.DataGrid1), (QStringList{u"op1"_s, u"op2"_s}));
    // admin is missing on purpose: the account with flag z does not appear in the administrator
    // list.
    QCOMPARE(shown(w.DataGrid3), QStringList{u"boss"_s});
    // The names stand in column 1, and the lists above hold names alone, so column 0 exists but is
    // hidden.
    QCOMPARE(w.DataGrid1->model()->headerData(1, Qt::Horizontal).toString(), u"姓名"_s);
    QVERIFY(w.DataGrid1->isVisible() && w.DataGrid3->isVisible());
    QVERIFY(u.boxes.calls.isEmpty());
}

void tst_userwindows::personnelPasswordBoxesAreMasked()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    for (TextBox *box : {w.Text2, w.Text4, w.Text11, w.Text6, w.Text8})
        QCOMPARE(box->echoMode(), QLineEdit::Password);
    // The name boxes must stay readable; checking them too catches a mix-up between neighbouring
    // fields.
    for (TextBox *box : {w.Text1, w.Text3, w.Text12, w.Text5, w.Text7})
        QCOMPARE(box->echoMode(), QLineEdit::Normal);
    QCOMPARE(Forms::get<xiugaichaomi>().Text4->echoMode(), QLineEdit::Password);
    QCOMPARE(Forms::get<xiugaichaomi>().Text2->echoMode(), QLineEdit::Password);
    QCOMPARE(Forms::get<xiugaimima>().Text4->echoMode(), QLineEdit::Password);
    QCOMPARE(Forms::get<xiugaimima>().Text2->echoMode(), QLineEdit::Password);
    QCOMPARE(Forms::get<chaodeng>().Text2->echoMode(), QLineEdit::Password);
}

void tst_userwindows::viewTogglesBothListsAndClosingKeepsTheWindow()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Show();
    w.Command1->click();
    // isHidden tells that a grid itself was hidden, whatever its window does. isVisible would also
    // be false just because the window is closed.
    QVERIFY(w.DataGrid1->isHidden() && w.DataGrid3->isHidden());
    w.close();
    // Closing hides this window without unloading it: the same object is found again, and the
    // hidden state of the lists survives until the next click.
    QCOMPARE(Forms::ifLoaded<renyuanguanli>(), &w);
    QVERIFY(!w.isVisible());
    Forms::get<renyuanguanli>().Show();
    QVERIFY(w.DataGrid1->isHidden() && w.DataGrid3->isHidden());
    w.Command1->click();
    QVERIFY(w.DataGrid1->isVisible() && w.DataGrid3->isVisible());
}

void tst_userwindows::addOperator()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Text1->setText(u" 新人 "_s);
    w.Text2->setText(u"abc"_s);
    w.Command2->click();
    QVERIFY(u.boxes.calls.isEmpty());
    // The list is read again after the insert, and the new name appears without the blanks typed
    // around it.
    QCOMPARE(shown(w.DataGrid1), (QStringList{u"op1"_s, u"op2"_s, u"新人"_s}));
    QCOMPARE(w.Text1->text(), QString());
    QCOMPARE(w.Text2->text(), QString());
    Connection db;
    db.Open();
    QCOMPARE(checkLogin(db, u"新人"_s, u"abc"_s).outcome, LoginResult::Succeeded);
}

void tst_userwindows::emptyAddIsRefused()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Text1->setText(u"新人"_s);
    w.Text2->setText(u"   "_s);
    w.Command2->click();
    QCOMPARE(u.box(), critical(kEmpty));
    // The four prepared users are still the whole table. The typed name stays for correction,
    // whereas a successful add empties both boxes.
    QCOMPARE(column(u"select count(*) from yonghu"_s), QStringList{u"4"_s});
    QCOMPARE(w.Text1->text(), u"新人"_s);
}

void tst_userwindows::deleteOperatorSaysNothing()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Text3->setText(u"op1"_s);
    w.Text4->setText(u"pw"_s);
    w.Command3->click();
    QCOMPARE(shown(w.DataGrid1), QStringList{u"op2"_s});
    w.Text3->setText(u"op2"_s);
    w.Text4->setText(u"wrong"_s);
    w.Command3->click();
    // A wrong password changes nothing and is not reported. The boxes are emptied just as after a
    // deletion, so the list is the one sign of the result.
    QCOMPARE(shown(w.DataGrid1), QStringList{u"op2"_s});
    QCOMPARE(w.Text3->text(), QString());
    QCOMPARE(w.Text4->text(), QString());
    QVERIFY(u.boxes.calls.isEmpty());
}

void tst_userwindows::changeOperator()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Text5->setText(u"op1"_s);
    w.Text6->setText(u"pw"_s);
    w.Text7->setText(u"甲"_s);
    w.Text8->setText(u"新"_s);
    w.Command4->click();
    // Success is shown with the critical icon as well, so the text and not the icon tells the
    // outcome.
    QCOMPARE(u.box(), critical(kChanged));
    QCOMPARE(shown(w.DataGrid1), (QStringList{u"甲"_s, u"op2"_s}));
    QCOMPARE(w.Text5->text(), u"op1"_s); // the boxes keep their text after a success
    QCOMPARE(w.Text8->text(), u"新"_s);
    // The new values have no field for an empty name.
    w.Text7->setText(u" "_s);
    // op1 has been renamed by now and would no longer be found. The answer is still the one about
    // empty values, so that check comes before the search.
    w.Command4->click();
    QCOMPARE(u.box(), critical(kEmpty));
    QCOMPARE(w.Text5->text(), u"op1"_s);
}

void tst_userwindows::promotionMovesTheRowToTheAdministratorList()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Text5->setText(u"op2"_s);
    w.Text6->setText(u"pw2"_s);
    w.Text7->setText(u"经理"_s);
    w.Text8->setText(u"m"_s);
    // The tick turns the change into a promotion: the row leaves the operator list and joins the
    // administrators under its new name.
    w.Check1->setChecked(true);
    w.Command4->click();
    QCOMPARE(u.box(), critical(kChanged));
    QCOMPARE(shown(w.DataGrid1), QStringList{u"op1"_s});
    QCOMPARE(shown(w.DataGrid3), (QStringList{u"boss"_s, u"经理"_s}));
    QVERIFY(w.Check1->isChecked());
    // The rights follow at the next login.
    Connection db;
    db.Open();
    const LoginResult r = checkLogin(db, u"经理"_s, u"m"_s);
    QCOMPARE(r.outcome, LoginResult::Succeeded);
    // The grant found for the name must equal the key of the login; the marker written by the
    // promotion has to match the new password for that.
    QCOMPARE(managerGrant(db, r.userName), r.userKey);
}

void tst_userwindows::wrongOperatorChangeEmptiesTheBoxes()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    // An administrator's name and password are not an operator's.
    w.Text5->setText(u"boss"_s);
    w.Text6->setText(u"pw"_s);
    w.Text7->setText(u"a"_s);
    w.Text8->setText(u"b"_s);
    w.Command4->click();
    QCOMPARE(u.box(), critical(kWrong));
    // A failed search empties all four boxes, while a success or an empty value leaves them
    // filled.
    for (TextBox *box : {w.Text5, w.Text6, w.Text7, w.Text8})
        QCOMPARE(box->text(), QString());
}

void tst_userwindows::deleteAdministrators()
{
    Users u;
    renyuanguanli &w = Forms::get<renyuanguanli>();
    w.Text12->setText(u"admin"_s);
    w.Text11->setText(u"root"_s);
    w.Command8->click();
    // Name and password were right, but the account with flag z cannot be deleted from this
    // window, and no box says so.
    QCOMPARE(column(u"select name from yonghu where beiyong = 'z'"_s), QStringList{u"admin"_s});
    w.Text12->setText(u"boss"_s);
    w.Text11->setText(u"pw"_s);
    w.Command8->click();
    QVERIFY(shown(w.DataGrid3).isEmpty());
    QCOMPARE(w.Text12->text(), QString());
    QCOMPARE(w.Text11->text(), QString());
    QVERIFY(u.boxes.calls.isEmpty());
}

void tst_userwindows::administratorChange()
{
    Users u;
    xiugaichaomi &w = Forms::get<xiugaichaomi>();
    // The call has to return at once here, or the lines that fill the boxes would not run while
    // the window is open.
    w.ShowModal();
    QCOMPARE(w.windowTitle(), u"修改超级用户密码"_s);
    w.Text3->setText(u"admin"_s);
    w.Text4->setText(u"root"_s);
    w.Text1->setText(u"admin"_s);
    w.Text2->setText(u"新根"_s);
    w.Command5->click();
    QCOMPARE(u.box(), critical(kChanged));
    // A successful change unloads the window, so w must not be used after this point.
    QVERIFY(!Forms::ifLoaded<xiugaichaomi>());
    QCOMPARE(column(u"select beiyong from yonghu where name = 'admin'"_s), QStringList{u"z"_s});
    Connection db;
    db.Open();
    QCOMPARE(checkLogin(db, u"admin"_s, u"root"_s).outcome, LoginResult::Failed);
    const LoginResult r = checkLogin(db, u"admin"_s, u"新根"_s);
    QCOMPARE(managerGrant(db, u"admin"_s), r.userKey);
}

void tst_userwindows::administratorChangeRefusals()
{
    Users u;
    xiugaichaomi &w = Forms::get<xiugaichaomi>();
    w.Text3->setText(u"admin"_s);
    w.Text4->setText(u"root"_s);
    w.Text1->setText(u"admin"_s);
    w.Command5->click();
    // Text2 has not been filled yet. An empty value keeps the window open for another try, whereas
    // a wrong password closes it.
    QCOMPARE(u.box(), critical(kEmpty));
    QCOMPARE(Forms::ifLoaded<xiugaichaomi>(), &w);
    // An operator is no administrator: the full-width comma, five blanks in front; the window closes.
    w.Text3->setText(u"op1"_s);
    w.Text4->setText(u"pw"_s);
    w.Text2->setText(u"x"_s);
    w.Command5->click();
    QCOMPARE(u.box(), critical(u"     密码不对，修改失败！   "_s));
    QVERIFY(!Forms::ifLoaded<xiugaichaomi>());
    // The previous window is gone, so this loads a new one to check that its cancel button closes
    // it without a box.
    Forms::get<xiugaichaomi>().Command6->click();
    QVERIFY(!Forms::ifLoaded<xiugaichaomi>());
    QVERIFY(u.boxes.calls.isEmpty());
}

void tst_userwindows::ownPassword()
{
    Users u;
    // A pointer and not a reference, because the window is unloaded after the change and w is then
    // pointed at a new one.
    xiugaimima *w = &Forms::get<xiugaimima>();
    w->Text3->setText(u"op2"_s);
    w->Text4->setText(u"pw2"_s);
    w->Text1->setText(u"op2"_s);
    w->Command1->click();
    QCOMPARE(u.box(), critical(kEmpty));
    QCOMPARE(Forms::ifLoaded<xiugaimima>(), w);
    w->Text2->setText(u"p3"_s);
    w->Command1->click();
    QCOMPARE(u.box(), critical(kChanged));
    QVERIFY(!Forms::ifLoaded<xiugaimima>());
    // The marker was empty before and stays so; this change does not touch it.
    QCOMPARE(column(u"select yuangong from yonghu where name = 'op2'"_s), QStringList{QString()});
    w = &Forms::get<xiugaimima>();
    w->Text3->setText(u"boss"_s);
    w->Text4->setText(u"pw"_s);
    w->Text1->setText(u"a"_s);
    w->Text2->setText(u"b"_s);
    // boss is an administrator, so his correct password counts as wrong here, and the window
    // closes all the same.
    w->Command1->click();
    QCOMPARE(u.box(), critical(kWrong));
    QVERIFY(!Forms::ifLoaded<xiugaimima>());
    Connection db;
    db.Open();
    QCOMPARE(checkLogin(db, u"op2"_s, u"p3"_s).outcome, LoginResult::Succeeded);
}

void tst_userwindows::ownPasswordCancelShowsTheMainWindow()
{
    Users u;
    Module1::CurrentUserName = u"op1"_s;
    dayin1 &main = Forms::get<dayin1>();
    // The main window is hidden first, so that finding it visible at the end can be credited to
    // the cancel button.
    main.hide();
    Forms::get<xiugaimima>().Show();
    Forms::get<xiugaimima>().Command2->click();
    QVERIFY(!Forms::ifLoaded<xiugaimima>());
    QVERIFY(main.isVisible());
}

void tst_userwindows::enterMovesOnInTheChangeWindows()
{
    Users u;
    xiugaichaomi &w = Forms::get<xiugaichaomi>();
    w.Show();
    // Focus belongs to the active window; without this, focusWidget could be null and the key
    // clicks would have no target.
    QApplication::setActiveWindow(&w);
    w.Text3->setFocus();
    for (TextBox *next : {w.Text4, w.Text1, w.Text2}) {
        // The key goes to whichever widget has the focus, so a break in the chain shows at the
        // step where it happens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(w.Text2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Command5);
    // Enter in the last box moves to the button but does not press it. A click with these empty
    // boxes would have brought up a message.
    QVERIFY(u.boxes.calls.isEmpty());
}

void tst_userwindows::administratorLoginOpensTheHub()
{
    Users u;
    chaodeng &w = Forms::get<chaodeng>();
    w.Show();
    QCOMPARE(w.windowTitle(), u"超级管理员登录"_s);
    w.Text1->setText(u"boss"_s);
    // The blanks around the password are accepted, as they are for the name and password in
    // administratorAccepted.
    w.Text2->setText(u" pw "_s);
    w.Command1->click();
    QVERIFY(!Forms::ifLoaded<chaodeng>());
    QVERIFY(Forms::ifLoaded<chaojiguanli>());
    QVERIFY(Forms::ifLoaded<chaojiguanli>()->isVisible());
    QVERIFY(u.boxes.calls.isEmpty());
}

void tst_userwindows::administratorLoginCountsThreeFailures()
{
    Users u;
    chaodeng *w = &Forms::get<chaodeng>();
    w->Text1->setText(u"op1"_s);
    w->Text2->setText(u"pw"_s);
    // The first two failures each show one box, raise the counter and leave the typed password in
    // place.
    for (int i = 1; i <= 2; ++i) {
        w->Command1->click();
        QCOMPARE(u.box(), exclamation(u"用户姓名或密码错误！登录失败！！"_s));
        QCOMPARE(w->failures(), i);
        QCOMPARE(w->Text2->text(), u"pw"_s);
    }
    w->Command1->click();
    // The third failure brings two boxes, one for the failed login and one for the limit, so box()
    // cannot be used and the record is cleared by hand.
    QCOMPARE(u.boxes.prompts(),
             (QStringList{u"用户姓名或密码错误！登录失败！！"_s, u"你已经三次登录错误，系统将关闭！！"_s}));
    QCOMPARE(u.boxes.calls.last().title, u"警告"_s);
    u.boxes.calls.clear();
    QVERIFY(!Forms::ifLoaded<chaodeng>());
    QVERIFY(!Forms::ifLoaded<chaojiguanli>());
    w = &Forms::get<chaodeng>();
    // The count belongs to the window object: a newly loaded window starts from zero, whatever
    // happened in the one before.
    QCOMPARE(w->failures(), 0);
    w->Text1->setText(u"boss"_s);
    w->Text2->setText(u"no"_s);
    w->Command1->click();
    QCOMPARE(w->failures(), 1);
}

void tst_userwindows::administratorLoginBoxes()
{
    Users u;
    chaodeng &w = Forms::get<chaodeng>();
    w.Show();
    // The password box opens with a text of its own, which is why it has to be emptied before
    // anyone types. Both Enter in the name box and a mouse press do that.
    QCOMPARE(w.Text2->text(), u"Text1"_s);
    QApplication::setActiveWindow(&w);
    w.Text1->setFocus();
    QTest::keyClicks(w.Text1, u"boss"_s);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w.Text2);
    QTest::keyClicks(w.Text2, u"pw"_s);
    QTest::keyClick(w.Text2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QTest::mousePress(w.Text2, Qt::LeftButton);
    QCOMPARE(w.Text2->text(), QString());
    w.Command2->click();
    QVERIFY(!Forms::ifLoaded<chaodeng>());
    QVERIFY(!Forms::ifLoaded<chaojiguanli>());
}

void tst_userwindows::administratorLoginWithoutUsersDoesNothing()
{
    Users u;
    exec(u"delete from yonghu"_s);
    chaodeng &w = Forms::get<chaodeng>();
    w.Text1->setText(u"x"_s);
    // Three clicks would reach the limit if they counted. With an empty user table they are
    // neither counted nor answered, and the window stays.
    for (int i = 0; i < 3; ++i)
        w.Command1->click();
    QCOMPARE(Forms::ifLoaded<chaodeng>(), &w);
    QCOMPARE(w.failures(), 0);
    QVERIFY(u.boxes.calls.isEmpty());
}

// Creates the QApplication that forms, focus and key events depend on.
QTEST_MAIN(tst_userwindows)
#include "tst_userwindows.moc"
