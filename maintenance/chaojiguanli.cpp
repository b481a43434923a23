/*
 * Shows a grid of buttons that lead to the maintenance windows, and empties the database itself.
 * Most handlers only open their window modally over the hub and leave the hub loaded.
 * Command4_Click first asks personnelGate about the current user and unloads the hub afterwards.
 * Command13_Click does its work here: it clears the database, then deletes the picture files, then
 * brings the staged lines and the main window's document number in line.
 */
#include "maintenance/chaojiguanli.h"

#include "app/dayin1.h"
#include "common/documentnumber.h"
#include "common/module1.h"
#include "common/productlookup.h"
#include "common/stagedlines.h"

#include "inventory/fenxi.h"
#include "inventory/jinhuojia.h"
#include "inventory/shanchushangpin.h"
#include "inventory/shangpinfenlei.h"
#include "inventory/xiaoshoujia.h"
#include "inventory/xiugaibianhao.h"
#include "inventory/xiugaixinxi.h"
#include "maintenance/cuodanchuli.h"
#include "maintenance/databaseclear.h"
#include "maintenance/renyuanguanli.h"
#include "maintenance/tebiechuli.h"
#include "maintenance/xiugaichaomi.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/waitcursor.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

chaojiguanli::chaojiguanli()
{
    named(this, "chaojiguanli");
    setWindowTitle(QStringLiteral("超级用户管理"));

    Label1 = namedHeading(this, "Label1", QStringLiteral("超级用户管理区"), 16);

    Command1 = namedButton(this, "Command1", QStringLiteral("改超级密码"));
    Command2 = namedButton(this, "Command2", QStringLiteral("修改商品名称        进货价、单位"));
    Command3 = namedButton(this, "Command3", QStringLiteral("销售\\批发定价"));
    Command4 = namedButton(this, "Command4", QStringLiteral("员工管理"));
    Command5 = namedButton(this, "Command5", QStringLiteral("特殊处理"));
    Command6 = namedButton(this, "Command6", QStringLiteral("删除错单"));
    Command8 = namedButton(this, "Command8", QStringLiteral("设置商品分类"));
    Command9 = namedButton(this, "Command9", QStringLiteral("设置搜索用词"));
    Command10 = namedButton(this, "Command10", QStringLiteral("更改存放类别"));
    Command11 = namedButton(this, "Command11", QStringLiteral("删除商品"));
    Command12 = namedButton(this, "Command12", QStringLiteral("分析与研究"));
    Command13 = namedButton(this, "Command13", QStringLiteral("清空数据库"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(24, 16, 24, 20);
    root->setSpacing(16);
    root->addWidget(Label1);
    auto *buttons = new QGridLayout;
    buttons->setSpacing(12);
    // The array's order is the order on screen, three to a row, filled from the left. Command9
    // stands at index 7, so it goes to row 7 / 3 = 2 and column 7 % 3 = 1. A button left out of
    // the array gets no place in the grid, even when its click is connected below.
    QPushButton *const order[] = {Command1, Command2, Command3,  Command4,  Command5,  Command6,
                                  Command8, Command9, Command10, Command11, Command12, Command13};
    for (int i = 0; i < int(std::size(order)); ++i) {
        order[i]->setMinimumSize(190, 44);
        buttons->addWidget(order[i], i / 3, i % 3);
    }
    root->addLayout(buttons);
    root->addStretch(1);

    connect(Command1, &QPushButton::clicked, this, &chaojiguanli::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &chaojiguanli::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &chaojiguanli::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &chaojiguanli::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &chaojiguanli::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &chaojiguanli::Command6_Click);
    connect(Command8, &QPushButton::clicked, this, &chaojiguanli::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &chaojiguanli::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &chaojiguanli::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &chaojiguanli::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &chaojiguanli::Command12_Click);
    connect(Command13, &QPushButton::clicked, this, &chaojiguanli::Command13_Click);
}

// Like the other handlers that only open a window, this checks no rights: the hub is shown by
// chaodeng after an accepted login.
void chaojiguanli::Command1_Click()
{
    Forms::showModal<xiugaichaomi>();
}

void chaojiguanli::Command2_Click()
{
    Forms::showModal<jinhuojia>();
}

void chaojiguanli::Command3_Click()
{
    Forms::showModal<xiaoshoujia>();
}

// The gate is asked again at each click, for the name Module1::CurrentUserName holds at that
// moment. The connection ends with the try block, so it is not kept while the personnel window is
// open.
void chaojiguanli::Command4_Click()
{
    PersonnelGate gate = PersonnelGate::NoUser;
    try {
        Connection db;
        db.Open();
        gate = personnelGate(db, variantText(Module1::CurrentUserName));
    } catch (const DataError &error) {
        criticalNotice(QStringLiteral("读取用户失败：") + error.text());
        return;
    }
    // Without a user the click does nothing and says nothing; only Refused gets a message.
    if (gate == PersonnelGate::NoUser)
        return;
    if (gate == PersonnelGate::Refused) {
        MsgBox(QStringLiteral("权限不够！无法打开"));
        return;
    }
    // The lines below count on showModal returning only when the window has been closed.
    Forms::showModal<renyuanguanli>();
    // The lists start hidden the next time the window opens in this run.
    if (renyuanguanli *personnel = Forms::ifLoaded<renyuanguanli>()) {
        personnel->DataGrid1->hide();
        personnel->DataGrid3->hide();
    }
    Unload();
}

void chaojiguanli::Command5_Click()
{
    Forms::showModal<tebiechuli>();
}

void chaojiguanli::Command6_Click()
{
    Forms::showModal<cuodanchuli>();
}

void chaojiguanli::Command8_Click()
{
    Forms::showModal<shangpinfenlei>();
}

void chaojiguanli::Command9_Click()
{
    Forms::showModal<xiugaixinxi>();
}

void chaojiguanli::Command10_Click()
{
    Forms::showModal<xiugaibianhao>();
}

void chaojiguanli::Command11_Click()
{
    Forms::showModal<shanchushangpin>();
}

void chaojiguanli::Command12_Click()
{
    Forms::showModal<fenxi>();
}

// Clears in an order that matters: the database first, since deleted picture files cannot be
// brought back, and a failed clear returns with the pictures untouched. Any answer but vbYes
// leaves everything as it is.
void chaojiguanli::Command13_Click()
{
    if (MsgBox(QStringLiteral("是否确定要清空数据库，确定清空请按“是”，不清空请按“否”"), vbYesNo,
               QStringLiteral("重要提示")) != vbYes)
        return;
    // Lasts to the end of the function, so it also covers the deletion of the pictures.
    const WaitCursor wait;
    try {
        // Belongs to the try block, so it is gone before criticalNotice shows an error and before
        // the pictures are deleted.
        const BusyNotice notice(this, QStringLiteral("正在清空数据库……"));
        Connection db;
        db.Open();
        // The message in the catch tells the user that no data was changed, so clearDatabase has
        // to leave the data as it was whenever it throws.
        clearDatabase(db);
    } catch (const DataError &error) {
        criticalNotice(QStringLiteral("清空数据库失败，数据没有任何改动：") + error.text());
        return;
    }
    // The data is gone now; what follows only brings the pictures and the open windows in line.
    QStringList problems;
    // Files that could not be deleted are noted and do not end the function: the staged lines and
    // the document number must still be brought in line with the empty database.
    const QStringList kept = deleteFilesIn(PictureFolder());
    if (!kept.isEmpty())
        problems << QStringLiteral("这些图片文件没有删除：") + kept.join(QStringLiteral("、"));
    // A try of its own, because the clear has succeeded by now: an error here is added to the
    // problems and must not be reported as a failed clear.
    try {
        Connection db;
        db.Open();
        // A document staged before the clear is gone: its window starts afresh, and the main
        // window offers the first number again.
        discardStaging(db, StagingTables::LinesAndAnalysis);
        // The number is counted from the database after the clear, and only a main window that is
        // already loaded gets it. If discardStaging throws, this is skipped too and the old number
        // stays on show.
        if (dayin1 *main = Forms::ifLoaded<dayin1>())
            main->Text9->setText(DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)));
    } catch (const DataError &error) {
        problems << QStringLiteral("主窗口的单据编号没有更新：") + error.text();
    }
    // A clear without problems ends without a message. Otherwise the first line says that the
    // database is empty, and each problem follows on its own line, so two problems make three
    // lines.
    if (!problems.isEmpty())
        criticalNotice(QStringLiteral("数据库已经清空。\n") + problems.join(u'\n'));
}

} // namespace jxc
