#include "queries/chaxun2.h"

#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace jxc {

chaxun2::chaxun2() : NeighbourWindow("chaxun2", QStringLiteral("jxcdesk"), false)
{
    const auto label = [this](const char *name, const QString &text) {
        return named(new Label(text, this), name);
    };
    Label1 = label("Label1", QStringLiteral("数 据 查 询 (对帐）"));
    Label2 = label("Label2", QString());
    Label3 = label("Label3", QString());
    Label4 = label("Label4", QString());
    Label5 = label("Label5", QStringLiteral("Label5"));
    Label6 = label("Label6", QStringLiteral(" "));
    Adodc2 = named(new Adodc(this), "Adodc2");
    Adodc2->setRecordSource(QStringLiteral("select * from songhuodan"));
    Adodc3 = named(new Adodc(this), "Adodc3");
    Adodc3->setRecordSource(QStringLiteral("select * from songhuodan"));
    DataCombo1 = named(new DataCombo(this), "DataCombo1");
    DataCombo1->setRowSource(Adodc2);
    DataCombo2 = named(new DataCombo(this), "DataCombo2");
    DataCombo2->setRowSource(Adodc3);
    const auto button = [this](const char *name, const QString &text) {
        return named(new QPushButton(text, this), name);
    };
    Command1 = button("Command1", QStringLiteral("查询"));
    Command2 = button("Command2", QStringLiteral("打印"));
    Command4 = button("Command4", QStringLiteral("输出数据"));
    Command5 = button("Command5", QStringLiteral("输出数据(图)"));
    Command3 = button("Command3", QStringLiteral("关闭"));
    Command1->setEnabled(false); // the query itself arrives with the sales queries
    connect(Command3, &QPushButton::clicked, this, &Form::Unload);

    QFont heading = Label1->font();
    heading.setPointSize(14);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    body()->addWidget(Label1);
    body()->addWidget(Label5, 0, Qt::AlignHCenter);
    auto *grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(DataCombo1, 0, 1);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(DataCombo2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Label4, 2, 1);
    body()->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command4, Command5, Command3})
        buttons->addWidget(b);
    body()->addLayout(buttons);
    findChild<QPushButton *>(QStringLiteral("closeButton"))->hide();
}

void chaxun2::Form_Load()
{
    Command2->hide();
    Command4->hide();
    Command5->hide();
}

void chaxun2::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::Lines);
}

} // namespace jxc
