/*
 * Lets an operator replace their own name and password through changeOwnPassword. A data error, or
 * a result for which sayUserChange returns false, leaves the window open.
 */
#include "maintenance/xiugaimima.h"

#include "app/dayin1.h"
#include "maintenance/useraccounts.h"
#include "maintenance/userwindows.h"
#include "platform/controls.h"

#include <QPushButton>

namespace jxc {

xiugaimima::xiugaimima()
{
    named(this, "xiugaimima");
    setWindowTitle(QStringLiteral("修改密码"));
    layOutCredentialChange(this, {QStringLiteral("修 改 密 码"), QStringLiteral("请输入原密码："),
                                  QStringLiteral("请输入新密码："), QStringLiteral("用户姓名："),
                                  QStringLiteral("密  码："), Label1, Text3, Text4, Text1, Text2, Command1,
                                  "Command1", Command2, "Command2"});
    connect(Command1, &QPushButton::clicked, this, &xiugaimima::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &xiugaimima::Command2_Click);
}

void xiugaimima::Command1_Click()
{
    UserChange result;
    try {
        Connection db;
        db.Open();
        // Text3 and Text4 are the current pair, Text1 and Text2 the new one; the box numbers don't
        // follow that order.
        result = changeOwnPassword(db, Text3->text(), Text4->text(), Text1->text(), Text2->text());
    } catch (const DataError &error) {
        userDataError(error);
        return;
    }
    if (sayUserChange(result, QStringLiteral("      密码不对,修改失败！   ")))
        Unload();
}

void xiugaimima::Command2_Click()
{
    // Cancelling goes back to dayin1; a successful change only unloads.
    Unload();
    Forms::get<dayin1>().Show();
}

} // namespace jxc
