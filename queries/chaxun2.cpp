/*
 * Runs a sales query of the kind held in Module1::QueryType and shows the result in a grid with a
 * total. The centre is runQuery: it passes the two list texts to runSalesQuery and keeps the
 * returned sheet in TText and the staged lines in m_staged. Printing hands m_staged to chaxun3,
 * and the exports work from TText, so the buttons for them stay hidden until runQuery has been
 * called. Unloading the window discards the line staging.
 */
#include "queries/chaxun2.h"

#include "common/module1.h"
#include "common/productlookup.h"
#include "common/spreadsheetexport.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/numbertext.h"
#include "platform/waitcursor.h"
#include "queries/chaxun3.h"
#include "queries/salesquery.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// Column widths in twips, by field.
int widthOf(const QString &field)
{
    // The table is built once, on first use; a field that is not listed gets 1000.
    static const QHash<QString, int> widths = {
        {QStringLiteral("bianhao"), 1100}, {QStringLiteral("kehu"), 1600},
        {QStringLiteral("pinming"), 2600}, {QStringLiteral("danwei"), 600},
        {QStringLiteral("shuliang"), 800}, {QStringLiteral("danjia"), 900},
        {QStringLiteral("jine"), 1000},    {QStringLiteral("shijian"), 1200},
        {QStringLiteral("beizhu"), 1500}};
    return widths.value(field, 1000);
}

} // namespace

chaxun2::chaxun2()
{
    named(this, "chaxun2");
    setWindowTitle(QStringLiteral("jxcdesk"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("数 据 查 询 (对帐）"));
    Label2 = namedLabel(this, "Label2", QString());
    Label3 = namedLabel(this, "Label3", QString());
    Label4 = namedLabel(this, "Label4", QString());
    Label5 = namedLabel(this, "Label5", QStringLiteral("Label5"));
    Label6 = namedLabel(this, "Label6", QStringLiteral(" "));
    Adodc1 = namedDataControl(this, "Adodc1");
    Adodc2 = namedDataControl(this, "Adodc2", {QStringLiteral("select * from songhuodan"), {}});
    Adodc3 = namedDataControl(this, "Adodc3", {QStringLiteral("select * from songhuodan"), {}});
    // No list field yet: each query item sets the one its list shows.
    DataCombo1 = namedCombo(this, "DataCombo1", Adodc2, QString());
    DataCombo2 = namedCombo(this, "DataCombo2", Adodc3, QString());
    DataGrid1 = named(new DataGrid(this), "DataGrid1");
    DataGrid1->setDataSource(Adodc1);
    Command1 = namedButton(this, "Command1", QStringLiteral("查询"));
    Command2 = namedButton(this, "Command2", QStringLiteral("打印"));
    Command4 = namedButton(this, "Command4", QStringLiteral("输出数据"));
    Command5 = namedButton(this, "Command5", QStringLiteral("输出数据(图)"));
    Command3 = namedButton(this, "Command3", QStringLiteral("关闭"));

    connect(Command1, &QPushButton::clicked, this, &chaxun2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &chaxun2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &chaxun2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &chaxun2::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &chaxun2::Command5_Click);
    DataCombo1->Change = [this] { DataCombo1_Change(); };

    setCaptionFont(Label1, 16);
    Label1->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label5, 12);
    Label5->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label4, 12);
    Label3->setFont(Label4->font());

    auto *root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addWidget(Label5);
    auto *criteria = new QGridLayout;
    criteria->addWidget(Label2, 0, 0);
    criteria->addWidget(DataCombo1, 0, 1);
    criteria->addWidget(Label6, 1, 0);
    criteria->addWidget(DataCombo2, 1, 1);
    criteria->addWidget(Command1, 0, 2);
    criteria->setColumnStretch(1, 2);
    criteria->setColumnStretch(3, 1);
    root->addLayout(criteria);
    root->addWidget(DataGrid1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label3);
    bottom->addWidget(Label4);
    bottom->addStretch(1);
    for (QPushButton *b : {Command2, Command4, Command5, Command3})
        bottom->addWidget(b);
    root->addLayout(bottom);
    resize(960, 620);
}

// Pairs fields and captions by position; captions.value gives an empty caption where that list is
// the shorter one. Unit price and amount share one widest text, the quantity has its own, and the
// other columns get none here.
void chaxun2::showColumns(const QStringList &fields, const QStringList &captions)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        DataGridColumn column = DataGrid1->Columns(fields.at(i));
        column.setCaption(captions.value(i));
        column.setWidth(widthOf(fields.at(i)));
        if (fields.at(i) == u"danjia" || fields.at(i) == u"jine")
            column.setWidestText(QString::fromUtf16(kWidestGridAmount));
        else if (fields.at(i) == u"shuliang")
            column.setWidestText(QString::fromUtf16(kWidestGridQuantity));
    }
}

void chaxun2::Form_Load()
{
    Command2->hide();
    Command4->hide();
    Command5->hide();
    // This first listing bypasses runQuery, so it fills the grid but neither TText nor m_staged.
    showColumns(allSalesLinesFields(), allSalesLinesCaptions());
    Adodc1->setRecordSource(allSalesLines());
    Adodc1->Refresh();
}

void chaxun2::Command1_Click()
{
    runQuery();
}

SalesQueryResult chaxun2::runQuery()
{
    // The buttons are shown before the query runs; hidePrint may take the print button away again,
    // so that test has to stay after this.
    Command2->show();
    Command4->show();
    Command5->show();
    const WaitCursor wait;
    Connection db;
    db.Open();
    SalesQueryResult result =
        runSalesQuery(db, Module1::QueryType.toInt(), DataCombo1->Text(), DataCombo2->Text());
    // Stored before the outcome is looked at, so a refused query also replaces the sheet and the
    // staged lines of the one before.
    TText = result.sheet;
    m_staged = result.staged;
    if (!result.message.isEmpty())
        criticalNotice(result.message);
    // The total is written only for Found, while gridChanged alone decides about the grid, so
    // either can stay as it was.
    if (result.outcome == SalesQueryOutcome::Found)
        Label4->setText(result.total);
    if (result.gridChanged) {
        showColumns(result.gridFields, result.gridCaptions);
        Adodc1->setRecordSource(result.grid);
        Adodc1->Refresh();
    }
    if (result.hidePrint)
        Command2->hide();
    return result;
}

// The lines are handed over in the callback because chaxun3 reads and prints them while it loads;
// set after the load they would come too late.
void chaxun2::Command2_Click()
{
    Forms::loadAnew<chaxun3>([this](chaxun3 &page) { page.lines = m_staged; }).ShowModal();
}

void chaxun2::Command3_Click()
{
    Unload();
}

// Exports the sheet of the last query without running it again, so list texts changed since then
// have no effect on it.
void chaxun2::Command4_Click()
{
    ExportTextToExcel(TText.workbook());
}

// Runs the query afresh, so the export follows what the lists hold now, and the lines are staged
// anew. The order matters: runQuery refills TText, from which both the product names and the
// workbook are then taken. A refused query ends here, and runQuery has already shown its message
// if there was one.
void chaxun2::Command5_Click()
{
    const WaitCursor wait;
    const SalesQueryResult result = runQuery();
    if (result.outcome == SalesQueryOutcome::Refused)
        return;
    Connection db;
    db.Open();
    const QStringList products = TText.products(db);
    // Every row gets its picture, however many rows the result has.
    PictureList pictures(int(products.size()));
    for (const QString &product : products)
        pictures.add(Trim(product));
    ExportWithPictures(TText.workbook(), pictures, result.pictureColumn, 6);
}

// Adodc2 feeds the list of DataCombo1, so refreshing it narrows the list to names containing the
// typed text. Query kinds without type-ahead keep the list they have.
void chaxun2::DataCombo1_Change()
{
    if (!hasProductTypeAhead(Module1::QueryType.toInt()))
        return;
    Adodc2->setRecordSource(productNamesContaining(DataCombo1->Text()));
    Adodc2->Refresh();
}

void chaxun2::Form_Unload(int &Cancel)
{
    // Cancel is left untouched, so this handler does not hold the window open.
    Q_UNUSED(Cancel);
    Connection db;
    db.Open();
    discardStaging(db, StagingTables::Lines);
}

} // namespace jxc
