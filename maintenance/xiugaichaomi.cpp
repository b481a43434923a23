/*
 * Replaces an administrator's name and password. The constructor has the shared layout code fill
 * in the boxes and buttons; confirming sends the four texts to changeAdministrator, and the window
 * closes only when sayUserChange returns true.
 */
#include "maintenance/xiugaichaomi.h"

#include "maintenance/useraccounts.h"
#include "maintenance/userwindows.h"
#include "platform/controls.h"

#include <QPushButton>

namespace jxc {

xiugaichaomi::xiugaichaomi()
{
    named(this, "xiugaichaomi");
    setWindowTitle(QStringLiteral("修改超级用户密码"));
    layOutCredentialChange(this,
                           {QStringLiteral("修改超级用户密码"), QStringLiteral("请输入原超级用户密码："),
                            QStringLiteral("请输入新超级用户密码："), QStringLiteral("超级用户姓名："),
                            QStringLiteral("密  码："), Label1, Text3, Text4, Text1, Text2, Command5,
                            "Command5", Command6, "Command6"});
    // The layout call must come first: nothing else here assigns the two buttons.
    connect(Command5, &QPushButton::clicked, this, &xiugaichaomi::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &xiugaichaomi::Command6_Click);
}

void xiugaichaomi::Command5_Click()
{
    UserChange result;
    try {
        Connection db;
        db.Open();
        // The order is current name, current password, new name, new password.
        result = changeAdministrator(db, Text3->text(), Text4->text(), Text1->text(), Text2->text());
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    if (sayUserChange(result, QStringLiteral("     密码不对，修改失败！   ")))
        Unload();
}

void xiugaichaomi::Command6_Click()
{
    Unload();
}

} // namespace jxc
