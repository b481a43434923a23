/*
 * Builds a form for a name and password and opens the hub window chaojiguanli once an
 * administrator is accepted. The constructor wires the controls, Form_Load sets the starting
 * state, and Command1_Click hands both texts to administratorAccepted over a connection opened for
 * that one try. An accepted login unloads this window and shows the hub; a refused one adds to
 * m_failures, which decides when the window closes by itself.
 */
#include "maintenance/chaodeng.h"

#include "common/entertotab.h"
#include "maintenance/chaojiguanli.h"
#include "maintenance/useraccounts.h"
#include "maintenance/userwindows.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

chaodeng::chaodeng()
{
    named(this, "chaodeng");
    setWindowTitle(QStringLiteral("超级管理员登录"));

    Label1 = namedHeading(this, "Label1", QStringLiteral("超级管理员登录"), 16);
    Text1 = namedBox(this, "Text1");
    Text2 = namedBox(this, "Text2");
    Text2->setPasswordChar(true);
    Command1 = namedButton(this, "Command1", QStringLiteral("确 认"), EnterPresses::Focused);
    Command2 = namedButton(this, "Command2", QStringLiteral("取 消"), EnterPresses::Focused);

    auto *grid = new QGridLayout;
    grid->addWidget(new Label(QStringLiteral("超级管理员："), this), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new Label(QStringLiteral("密  码："), this), 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);
    resize(360, 220);

    Text1->KeyPress = [this](int &k) { Text1_KeyPress(k); };
    attachEnterToTab(Text2);
    Text2->MouseDown = [this](int b) { Text2_MouseDown(b); };
    connect(Command1, &QPushButton::clicked, this, &chaodeng::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &chaodeng::Command2_Click);
}

void chaodeng::Form_Load()
{
    // Counting starts anew here, so refusals from an earlier opening do not shorten the next one.
    m_failures = 0;
    Text2->setText(QStringLiteral("Text1"));
}

void chaodeng::Command1_Click()
{
    std::optional<bool> accepted;
    try {
        Connection db;
        db.Open();
        accepted = administratorAccepted(db, Text1->text(), Text2->text());
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    // No value means neither accepted nor refused: the try ends here uncounted, as it does after a
    // DataError.
    if (!accepted)
        return;
    if (*accepted) {
        Unload();
        Forms::get<chaojiguanli>().Show();
        return;
    }
    MsgBox(QStringLiteral("用户姓名或密码错误！登录失败！！"), vbExclamation, QStringLiteral("警告"));
    // Incremented before the comparison: refusals bring m_failures to 1, 2 and 3, so the third
    // shows the second message as well and unloads the form.
    if (++m_failures >= 3) {
        MsgBox(QStringLiteral("你已经三次登录错误，系统将关闭！！"), vbExclamation, QStringLiteral("警告"));
        Unload();
    }
}

void chaodeng::Command2_Click()
{
    Unload();
}

void chaodeng::Text1_KeyPress(int &KeyAscii)
{
    // Takes out the text Form_Load put into the password box. The key is tested before KeyAscii is
    // handed on to EnterToTab.
    if (KeyAscii == vbKeyReturn)
        Text2->clear();
    EnterToTab(KeyAscii, Text1);
}

void chaodeng::Text2_MouseDown(int Button)
{
    Q_UNUSED(Button);
    Text2->clear();
}

} // namespace jxc
