/*
 * Lets the user edit rows of pinming in a grid and brings the stored stock values into line when
 * the window closes. The grid reads through Adodc1, whose query is rebuilt from m_fields when a
 * category is clicked. The clicked codes are kept in two hidden boxes, because a second-level pick
 * has to be joined to the first-level code chosen before it. Closing runs through Form_Unload,
 * where the open edit must be written before recomputeStockValues reads the costs.
 */
#include "inventory/priceeditor.h"

#include "common/documentlineentry.h"
#include "common/liststatements.h"
#include "common/productlookup.h"
#include "inventory/priceedits.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/waitcursor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

PriceEditor::PriceEditor(const char *name, const QString &caption, const QString &heading,
                         const QString &note, const QString &fields, std::span<const GridColumnSpec> columns)
    : m_fields(fields)
{
    named(this, name);
    setWindowTitle(caption);
    Label1 = namedHeading(this, "Label1", heading, 16);
    Label2 = namedLabel(this, "Label2", note);
    Label2->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    // With no condition in the query the grid starts on the whole catalogue; a category click
    // narrows it later.
    Adodc1 = namedDataControl(this, "Adodc1",
                              {QStringLiteral("select ") + fields + QStringLiteral(" from pinming"), {}});
    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setColumns(columns);
    DataGrid1->setDataSource(Adodc1);
    // Edits go back to pinming row by row, which is why the field list has to carry the id.
    DataGrid1->setUpdateTable(QStringLiteral("pinming"));
    DataGrid1->setAllowUpdate(true);
    Label6 = namedLabel(this, "Label6", QStringLiteral("一级分类"));
    Label3 = namedLabel(this, "Label3", QStringLiteral("二级分类"));
    Adodc6 = namedDataControl(this, "Adodc6", lists::levelOneCategories());
    Adodc2 = namedDataControl(this, "Adodc2", lists::levelTwoCategories());
    DataList6 = namedList(this, "DataList6", Adodc6, QStringLiteral("shangpinfenlei"));
    DataList1 = namedList(this, "DataList1", Adodc2, QStringLiteral("erjifenlei"));
    Text9 = namedBox(this, "Text9");
    Text1 = namedBox(this, "Text1");
    Text9->hide();
    Text1->hide();
    Command2 = namedButton(this, "Command2", QStringLiteral("保存退出"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 10, 14, 10);
    root->addWidget(Label1);
    root->addWidget(Label2);
    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);
    body->addWidget(DataGrid1, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(Label6);
    side->addWidget(DataList6, 1);
    side->addWidget(Label3);
    side->addWidget(DataList1, 1);
    // The layout starts empty and sits above Command2, so a derived constructor can add its
    // buttons through buttons() once this one has run.
    m_buttons = new QVBoxLayout;
    side->addLayout(m_buttons);
    side->addWidget(Command2);
    for (QWidget *w : {static_cast<QWidget *>(DataList6), static_cast<QWidget *>(DataList1)})
        w->setFixedWidth(200);
    body->addLayout(side);
    resize(960, 600);

    DataList6->Click = [this] { DataList6_Click(); };
    DataList1->Click = [this] { DataList1_Click(); };
    connect(Command2, &QPushButton::clicked, this, &PriceEditor::Command2_Click);
}

void PriceEditor::Form_Load()
{
    Adodc1->Refresh();
    Adodc6->Refresh();
    Adodc2->Refresh();
}

void PriceEditor::showProducts(const RecordSource &source)
{
    Adodc1->setRecordSource(source);
    Adodc1->Refresh();
}

void PriceEditor::DataList6_Click()
{
    // The code must be in Text9 before the two queries below are built from it.
    pickLevelOne(DataList6->Text(), Text9);
    showProducts(pricedProductsInLevelOne(m_fields, Text9->text()));
    Adodc2->setRecordSource(lists::levelTwoCategoriesOfByCode(Text9->text()));
    Adodc2->Refresh();
}

void PriceEditor::DataList1_Click()
{
    Connection db;
    db.Open();
    const QString entry = DataList1->Text();
    Recordset rs =
        db.Query(QStringLiteral("select erjifenlei from spfl2 where erjifenlei = ? limit 1"), {entry});
    // The first two characters of the entry are its code: with 01 in Text9, an entry beginning 03
    // gives the prefix 0103, which is compared with the first four characters of bianma.
    if (!rs.Eof())
        Text1->setText(rs.Text(QStringLiteral("erjifenlei")).left(2));
    showProducts(pricedProductsInCategory(m_fields, Text9->text().trimmed() + Text1->text().trimmed()));
}

void PriceEditor::Command2_Click()
{
    Unload();
}

void PriceEditor::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    // The edit still open is the user's last change: it is written before the values follow.
    DataGrid1->EndEdit();
    const WaitCursor wait;
    // Cancel is left as it came, so a failed recompute is reported but does not hold the window
    // open.
    try {
        Connection db;
        db.Open();
        recomputeStockValues(db);
    } catch (const DataError &e) {
        criticalNotice(e.text());
    }
}

} // namespace jxc
