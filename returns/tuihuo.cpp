#include "returns/tuihuo.h"

#include "app/dayin1.h"
#include "common/documentnumber.h"
#include "common/module1.h"
#include "common/salestables.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>

namespace jxc {

tuihuo::tuihuo() : NeighbourWindow("tuihuo", QStringLiteral("销售退货"), true)
{
    DataCombo1 = named(new DataCombo(this), "DataCombo1");
    DataCombo4 = named(new DataCombo(this), "DataCombo4");
    Text9 = named(new TextBox(this), "Text9");
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("客  户："), this));
    row->addWidget(DataCombo1, 1);
    row->addWidget(new QLabel(QStringLiteral("经手人:"), this));
    row->addWidget(DataCombo4, 1);
    row->addWidget(new QLabel(QStringLiteral("单  号："), this));
    row->addWidget(Text9, 1);
    body()->addLayout(row);
}

void tuihuo::Form_Load()
{
    DataCombo4->setText(variantText(Module1::CurrentUserName));
    Module1::TodayText = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::Lines);
    Text9->setText(DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)));
}

void tuihuo::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    Connection db;
    db.Open();
    takePrintSettings(db);
    if (dayin1 *main = Forms::ifLoaded<dayin1>()) {
        main->selectTitleOption(Module1::DocumentTitle);
        main->Text9->setText(DocumentNumber(Module1::DocumentNumberPrefix, countUsedNumbers(db)));
    }
    discardStaging(db, StagingTables::LinesAndAnalysis);
}

} // namespace jxc
