#include "maintenance/chaojiguanli.h"

#include "inventory/fenxi.h"
#include "inventory/jinhuojia.h"
#include "inventory/shanchushangpin.h"
#include "inventory/shangpinfenlei.h"
#include "inventory/xiaoshoujia.h"
#include "inventory/xiugaibianhao.h"
#include "inventory/xiugaixinxi.h"
#include "platform/controls.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

chaojiguanli::chaojiguanli()
{
    named(this, "chaojiguanli");
    setWindowTitle(QStringLiteral("超级用户管理"));

    Label1 = named(new Label(QStringLiteral("超级用户管理区"), this), "Label1");
    QFont heading = Label1->font();
    heading.setPointSize(16);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = named(new QPushButton(caption, this), name);
        b->setMinimumSize(190, 44);
        return b;
    };
    Command1 = button("Command1", QStringLiteral("改超级密码"));
    Command2 = button("Command2", QStringLiteral("修改商品名称        进货价、单位"));
    Command3 = button("Command3", QStringLiteral("销售\\批发定价"));
    Command4 = button("Command4", QStringLiteral("员工管理"));
    Command5 = button("Command5", QStringLiteral("特殊处理"));
    Command6 = button("Command6", QStringLiteral("删除错单"));
    Command8 = button("Command8", QStringLiteral("设置商品分类"));
    Command9 = button("Command9", QStringLiteral("设置搜索用词"));
    Command10 = button("Command10", QStringLiteral("更改存放类别"));
    Command11 = button("Command11", QStringLiteral("删除商品"));
    Command12 = button("Command12", QStringLiteral("分析与研究"));
    Command13 = button("Command13", QStringLiteral("清空数据库"));
    // The windows of administration are not reached from here yet.
    for (QPushButton *b : {Command1, Command4, Command5, Command6, Command13})
        b->setEnabled(false);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(24, 16, 24, 20);
    root->setSpacing(16);
    root->addWidget(Label1);
    auto *buttons = new QGridLayout;
    buttons->setSpacing(12);
    QPushButton *const order[] = {Command1, Command2, Command3,  Command4,  Command5,  Command6,
                                  Command8, Command9, Command10, Command11, Command12, Command13};
    for (int i = 0; i < int(std::size(order)); ++i)
        buttons->addWidget(order[i], i / 3, i % 3);
    root->addLayout(buttons);
    root->addStretch(1);

    connect(Command2, &QPushButton::clicked, this, &chaojiguanli::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &chaojiguanli::Command3_Click);
    connect(Command8, &QPushButton::clicked, this, &chaojiguanli::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &chaojiguanli::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &chaojiguanli::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &chaojiguanli::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &chaojiguanli::Command12_Click);
}

void chaojiguanli::Command2_Click()
{
    Forms::showModal<jinhuojia>();
}

void chaojiguanli::Command3_Click()
{
    Forms::showModal<xiaoshoujia>();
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

} // namespace jxc
