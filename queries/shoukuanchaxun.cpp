#include "queries/shoukuanchaxun.h"

#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace jxc {

shoukuanchaxun::shoukuanchaxun() : NeighbourWindow("shoukuanchaxun", QStringLiteral("数据查询"), false)
{
    const auto label = [this](const char *name, const QString &text) {
        return named(new Label(text, this), name);
    };
    Label2 = label("Label2", QString());
    Label3 = label("Label3", QStringLiteral("欠款："));
    Label5 = label("Label5", QStringLiteral("Label5"));
    Label6 = label("Label6", QStringLiteral(" "));
    Adodc2 = named(new Adodc(this), "Adodc2");
    Adodc2->setRecordSource(QStringLiteral("select distinct shoukuanren from xianjin order by  shoukuanren"));
    Adodc3 = named(new Adodc(this), "Adodc3");
    Adodc3->setRecordSource(QStringLiteral("select shijian from xianjin order by shijian desc"));
    DataCombo1 = named(new DataCombo(this), "DataCombo1");
    DataCombo1->setRowSource(Adodc2);
    DataCombo1->setListField(QStringLiteral("shoukuanren"));
    DataCombo2 = named(new DataCombo(this), "DataCombo2");
    DataCombo2->setRowSource(Adodc3);
    DataCombo2->setListField(QStringLiteral("shijian"));
    Command1 = named(new QPushButton(QStringLiteral("查询"), this), "Command1");
    Command1->setEnabled(false); // the query itself arrives with the receipts queries
    Command2 = named(new QPushButton(QStringLiteral("打印"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("关闭"), this), "Command3");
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
