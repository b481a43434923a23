#include "app/zhuce.h"

#include "app/dayin1.h"
#include "app/login.h"
#include "common/entertotab.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/process.h"
#include "platform/settings.h"

#include <QGridLayout>
#include <QPushButton>

namespace jxc {

zhuce::zhuce()
{
    named(this, "zhuce");
    setWindowTitle(QStringLiteral("系统登录"));

    Label1 = namedLabel(this, "Label1", QStringLiteral("系 统 登 录"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("用户姓名："));
    Text1 = namedBox(this, "Text1");
    Label3 = namedLabel(this, "Label3", QStringLiteral("密  码："));
    Text2 = namedBox(this, "Text2");
    // Enter on a focused button presses it, as a keyboard user expects.
    Command1 = namedButton(this, "Command1", QStringLiteral("确 认"), EnterPresses::Focused);
    Command2 = namedButton(this, "Command2", QStringLiteral("取 消"), EnterPresses::Focused);
    Label4 = namedLabel(this, "Label4",
                        QStringLiteral("新数据库的默认管理员：%1（初始密码在程序文件夹的 jxcdesk.ini 中）")
                            .arg(settings::adminName()));
    Label5 = namedLabel(this, "Label5", QStringLiteral("初始化"));

    setCaptionFont(Label1, 18);
    Label1->setAlignment(Qt::AlignCenter);
    Text2->setPasswordChar(true);
    Text2->setText(QStringLiteral("Text1"));
    Label4->setWordWrap(true);
    Label5->setStyleSheet(QStringLiteral("color: gray"));
    Label5->setCursor(Qt::PointingHandCursor);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(24, 18, 24, 18);
    grid->setVerticalSpacing(12);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text1, 1, 1, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Text2, 2, 1, 1, 2);
    grid->addWidget(Command1, 3, 1);
    grid->addWidget(Command2, 3, 2);
    grid->addWidget(Label4, 4, 0, 1, 3);
    grid->addWidget(Label5, 5, 2, Qt::AlignRight);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);
    resize(380, 260);

    connect(Command1, &QPushButton::clicked, this, &zhuce::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &zhuce::Command2_Click);
    Label5->Click = [this] { Label5_Click(); };
    Text1->KeyPress = [this](int &k) { Text1_KeyPress(k); };
    Text2->KeyPress = [this](int &k) { Text2_KeyPress(k); };
    Text2->MouseDown = [this](int b) { Text2_MouseDown(b); };
}

void zhuce::Form_Load()
{
    m_failures = 0;
    QString error;
    QString replaced;
    if (!registerOnFirstRun(&error, &replaced)) {
        criticalNotice(QStringLiteral("无法登记数据源“shd”：%1").arg(error));
        End(1);
        return;
    }
    // Another folder's shop now opens this folder's database: said here, where it happened.
    if (!replaced.isEmpty())
        MsgBox(replaced, vbExclamation, QStringLiteral("提示"));
    // Another folder's database, silently, would refuse this folder's users.
    if (const QString notice = dataSourceNotice(); !notice.isEmpty())
        MsgBox(notice, vbInformation, QStringLiteral("提示"));
    try {
        Connection db;
        db.Open();
        // The hint points at the settings file's password: once the administrator has changed
        // it, that password no longer logs in, and the hint would only mislead.
        Label4->setVisible(checkLogin(db, settings::adminName(), settings::adminInitialPassword()).outcome ==
                           LoginResult::Succeeded);
    } catch (const DataError &e) {
        criticalNotice(e.text() + QStringLiteral("\n程序将关闭。"));
        End(1);
        return;
    }
    startCompanion();
}

void zhuce::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    // Closing the login window in any way but a successful login ends the program.
    if (!m_loggedIn)
        End();
}

void zhuce::Command1_Click()
{
    LoginResult r;
    try {
        Connection db;
        db.Open();
        r = checkLogin(db, Text1->text(), Text2->text());
    } catch (const DataError &e) {
        // Not a wrong password: the attempt does not count, and the operator may try again.
        criticalNotice(
            QStringLiteral("无法核对用户姓名和密码：数据库出错。\n%1\n请稍后再试。").arg(e.text()));
        return;
    }
    if (r.outcome == LoginResult::NoUsers)
        return;
    if (r.outcome == LoginResult::Succeeded) {
        Module1::CurrentUserName = r.userName;
        Module1::CurrentUserKey = r.userKey;
        m_loggedIn = true;
        Unload();
        try {
            Forms::get<dayin1>().Show();
        } catch (const DataError &e) {
            // Without its load the main window cannot work: say why and end.
            criticalNotice(e.text() + QStringLiteral("\n程序将关闭。"));
            End(1);
        }
        return;
    }
    MsgBox(QStringLiteral("用户姓名或密码错误！登录失败！！"), vbExclamation, QStringLiteral("警告"));
    ++m_failures;
    if (m_failures >= 3) {
        MsgBox(QStringLiteral("你已经三次登录错误，系统将关闭！！"), vbExclamation, QStringLiteral("警告"));
        Unload();
    }
}

void zhuce::Command2_Click()
{
    Unload();
}

void zhuce::Label5_Click()
{
    // The three component registrations have nothing to register here.
}

void zhuce::Text1_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13)
        Text2->clear();
    EnterToTab(KeyAscii, Text1);
}

void zhuce::Text2_KeyPress(int &KeyAscii)
{
    EnterToTab(KeyAscii, Text2);
}

void zhuce::Text2_MouseDown(int Button)
{
    Q_UNUSED(Button);
    Text2->clear();
}

} // namespace jxc
