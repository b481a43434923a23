#include "queries/shoukuanchaxun.h"

#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace jxc {

shoukuanchaxun::shoukuanchaxun()
    : NeighbourWindow(QStringLiteral("shoukuanchaxun"), QStringLiteral("数据查询"), false)
{
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new Label(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label2 = label("Label2", QString());
    Label3 = label("Label3", QStringLiteral("欠款："));
    Label5 = label("Label5", QStringLiteral("Label5"));
    Label6 = label("Label6", QStringLiteral(" "));
    Adodc2 = new Adodc(this);
    Adodc2->setObjectName(QStringLiteral("Adodc2"));
    Adodc2->setRecordSource(QStringLiteral("select distinct shoukuanren from xianjin order by  shoukuanren"));
    Adodc3 = new Adodc(this);
    Adodc3->setObjectName(QStringLiteral("Adodc3"));
    Adodc3->setRecordSource(QStringLiteral("select shijian from xianjin order by shijian desc"));
    DataCombo1 = new DataCombo(this);
    DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    DataCombo1->setRowSource(Adodc2);
    DataCombo1->setListField(QStringLiteral("shoukuanren"));
    DataCombo2 = new DataCombo(this);
    DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
    DataCombo2->setRowSource(Adodc3);
    DataCombo2->setListField(QStringLiteral("shijian"));
    Command1 = new QPushButton(QStringLiteral("查询"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false); // the query itself arrives with the receipts queries
    Command2 = new QPushButton(QStringLiteral("打印"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("关闭"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    connect(Command3, &QPushButton::clicked, this, &Form::Unload);

    body()->addWidget(Label5, 0, Qt::AlignHCenter);
    auto *grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(DataCombo1, 0, 1);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(DataCombo2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    body()->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3})
        buttons->addWidget(b);
    body()->addLayout(buttons);
    findChild<QPushButton *>(QStringLiteral("closeButton"))->hide();
}

void shoukuanchaxun::Form_Load()
{
    Command2->hide();
}

} // namespace jxc
