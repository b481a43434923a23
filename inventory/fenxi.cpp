/*
 * Shows stock and sales analyses beside the figures of one chosen product. Form_Load fills the
 * lists and takes the sales snapshot, and Command1_Click drops it again before the window unloads.
 * A click on a first-level category sets the code in Text1 and narrows the product list;
 * List1_Click then uses that code for the stock grid, while the sales grid depends on its own list
 * alone. Product clicks and changes to the number of days both end in showProduct().
 */
#include "inventory/fenxi.h"

#include "common/liststatements.h"
#include "common/productlookup.h"
#include "inventory/salesanalysis.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/sqlitehandle.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// A list's entries from the first column of a statement's rows; a Null adds none.
// The entries go in at once: one by one, each is a change of the list's model. The whole
// catalogue's names are read off the handle, without a value object per name.
void fill(QListWidget *list, Connection &db, const RecordSource &source)
{
    // Gathered first and handed over in one call; row.text(0) is tested because a Null has no text
    // to convert, and the byte count spares a search for its end.
    QStringList entries;
    forEachUtf8Row(db, source.sql, source.params, [&entries](const Utf8Row &row) {
        if (const char *name = row.text(0))
            entries << QString::fromUtf8(name, row.bytes(0));
    });
    list->addItems(entries);
}

// A list can have a current item that is not selected, so both are tested; callers get an empty
// text when nothing is picked.
QString picked(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

fenxi::fenxi()
{
    named(this, "fenxi");
    setWindowTitle(QStringLiteral("jxcdesk"));
    Label1 = namedHeading(this, "Label1", QStringLiteral("分析与研究 "), 16);
    List1 = named(new QListWidget(this), "List1");
    List4 = named(new QListWidget(this), "List4");
    List2 = named(new QListWidget(this), "List2");
    List3 = named(new QListWidget(this), "List3");
    Text1 = namedBox(this, "Text1");
    Text2 = namedBox(this, "Text2");
    // Set before the Change handler is attached further down, so this default does not start a
    // product lookup while the window is still being built.
    Text2->setText(QStringLiteral("10"));
    Text2->setFixedWidth(40);
    // The data control comes back through the reference parameter, so each call fills two members:
    // the grid by its return value and the control in place. The control has to exist before the
    // grid is bound to it. Its first statement is just a start; the click handlers replace the
    // record source later.
    const auto grid = [this](const char *gridName, const char *adodcName, Adodc *&adodc) {
        adodc = namedDataControl(this, adodcName, everyProductCode());
        auto *g = named(new DataGrid(this), gridName);
        g->setDataSource(adodc);
        return g;
    };
    DataGrid1 = grid("DataGrid1", "Adodc1", Adodc1);
    DataGrid2 = grid("DataGrid2", "Adodc2", Adodc2);
    DataGrid3 = grid("DataGrid3", "Adodc3", Adodc3);
    Label2 = namedLabel(this, "Label2", QString());
    Label4 = namedLabel(this, "Label4", QString());
    Label9 = namedLabel(this, "Label9", QString());
    Label10 = namedLabel(this, "Label10", QString());
    for (Label *l : {Label2, Label4, Label9, Label10})
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160)"));
    Label25 = namedLabel(this, "Label25", QString());
    Label5 = namedLabel(this, "Label5", QString());
    Label6 = namedLabel(this, "Label6", QString());
    Label16 = namedLabel(this, "Label16", QString());
    for (Label *l : {Label25, Label5, Label6, Label16})
        l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    Command1 = namedButton(this, "Command1", QStringLiteral("关闭"));

    // The widgets already have the window as parent, so the layouts only arrange them. The nested
    // layouts become part of root once added, and root belongs to the window, which leaves nothing
    // here to delete by hand.
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 10, 14, 10);
    root->addWidget(Label1);
    auto *columns = new QHBoxLayout;
    root->addLayout(columns, 1);

    auto *choices = new QVBoxLayout;
    choices->addWidget(new Label(QStringLiteral("库存分析"), this));
    choices->addWidget(List1);
    choices->addWidget(new Label(QStringLiteral("销售分析"), this));
    choices->addWidget(List4);
    auto *code = new QHBoxLayout;
    code->addWidget(new Label(QStringLiteral("商品分类首号："), this));
    code->addWidget(Text1);
    choices->addLayout(code);
    choices->addWidget(List2, 1);
    choices->addWidget(List3, 1);
    List1->setFixedHeight(50);
    List4->setFixedHeight(110);
    for (QWidget *w : {static_cast<QWidget *>(List1), static_cast<QWidget *>(List4),
                       static_cast<QWidget *>(List2), static_cast<QWidget *>(List3)})
        w->setFixedWidth(230);
    columns->addLayout(choices);

    auto *results = new QGridLayout;
    auto *stockTitle = new QHBoxLayout;
    stockTitle->addWidget(Label2);
    stockTitle->addWidget(Label4);
    stockTitle->addStretch(1);
    results->addLayout(stockTitle, 0, 0);
    results->addWidget(DataGrid1, 1, 0);
    results->addWidget(Label9, 0, 1);
    results->addWidget(DataGrid2, 1, 1);
    auto *panel = new QGridLayout;
    panel->addWidget(new Label(QStringLiteral("商品名称："), this), 0, 0);
    panel->addWidget(Label25, 0, 1, 1, 3);
    panel->addWidget(new Label(QStringLiteral("目前库存量："), this), 1, 0);
    panel->addWidget(Label5, 1, 1, 1, 3);
    auto *average = new QHBoxLayout;
    average->addWidget(new Label(QStringLiteral("近"), this));
    average->addWidget(Text2);
    average->addWidget(new Label(QStringLiteral("天平均每天销售量："), this));
    average->addWidget(Label6);
    average->addStretch(1);
    panel->addLayout(average, 2, 0, 1, 4);
    auto *days = new QHBoxLayout;
    days->addWidget(new Label(QStringLiteral("照此推算此商品大约还能销售"), this));
    days->addWidget(Label16);
    days->addWidget(new Label(QStringLiteral("天"), this));
    days->addStretch(1);
    panel->addLayout(days, 3, 0, 1, 4);
    panel->setRowStretch(4, 1);
    results->addLayout(panel, 2, 0);
    auto *cheapest = new QVBoxLayout;
    cheapest->addWidget(Label10);
    cheapest->addWidget(DataGrid3, 1);
    results->addLayout(cheapest, 2, 1);
    results->setRowStretch(1, 3);
    results->setRowStretch(2, 2);
    columns->addLayout(results, 1);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(Command1);
    root->addLayout(foot);
    resize(1100, 700);

    // itemClicked comes from the mouse alone, so clearing and refilling the lists in code runs
    // none of these handlers, nor does moving through a list with the arrow keys.
    connect(List2, &QListWidget::itemClicked, this, &fenxi::List2_Click);
    connect(List1, &QListWidget::itemClicked, this, &fenxi::List1_Click);
    connect(List4, &QListWidget::itemClicked, this, &fenxi::List4_Click);
    connect(List3, &QListWidget::itemClicked, this, &fenxi::List3_Click);
    Text2->Change = [this] { Text2_Change(); };
    connect(Command1, &QPushButton::clicked, this, &fenxi::Command1_Click);
}

void fenxi::Form_Load()
{
    // Each list is cleared before it is filled, so a second load does not double the entries. The
    // titles keep the order in which they are supplied, since the click handlers pass the row
    // number on as the choice of analysis.
    List1->clear();
    List1->addItems(stockAnalysisTitles());
    List4->clear();
    List4->addItems(salesAnalysisTitles());
    Connection db;
    db.Open();
    List2->clear();
    fill(List2, db, lists::levelOneCategoryNames());
    List3->clear();
    fill(List3, db, {QStringLiteral("select pinming from pinming "), {}});
    for (Adodc *a : {Adodc1, Adodc2, Adodc3})
        a->Refresh();
    // Taken once per load with today's date; List4_Click does not renew it.
    takeSalesSnapshot(db, QDate::currentDate());
}

void fenxi::List2_Click()
{
    const QString entry = picked(List2);
    Connection db;
    db.Open();
    if (const std::optional<QString> code = levelOneCode(db, entry))
        Text1->setText(*code);
    // The test is on the box and not on the code just looked up: a single character there gets a
    // zero appended, so "5" becomes "50". It has to come before the product list is read, which
    // uses the box's text.
    if (Text1->text().size() == 1)
        Text1->setText(Text1->text() + u'0');
    Label4->setText(entry + QStringLiteral(" 类"));
    // Clearing also drops the picked product, so until another one is clicked showProduct() finds
    // no name and stops early.
    List3->clear();
    fill(List3, db, productNamesInLevelOne(Text1->text()));
}

void fenxi::List1_Click()
{
    // The row number selects the analysis, the picked text only labels it.
    const int which = List1->currentRow();
    Label2->setText(picked(List1));
    // The stock statement needs a category code. Without one the method stops before touching
    // Adodc1, so the grid keeps the rows it had.
    if (Text1->text().isEmpty()) {
        MsgBox(QStringLiteral("     请选择商品类别    "));
        return;
    }
    Label4->setText(picked(List2) + QStringLiteral(" 类"));
    // The new statement is set first, as Refresh is what reads the rows with it.
    Adodc1->setRecordSource(stockAnalysis(which, Text1->text()));
    Adodc1->Refresh();
}

void fenxi::List4_Click()
{
    Label9->setText(picked(List4));
    Adodc2->setRecordSource(salesAnalysis(List4->currentRow()));
    Adodc2->Refresh();
}

void fenxi::List3_Click()
{
    showProduct();
}

void fenxi::Text2_Change()
{
    showProduct();
}

// Runs for a product click and for each change of the days box, so it reads both inputs afresh
// from the controls instead of taking them as arguments.
void fenxi::showProduct()
{
    const QString name = picked(List3);
    // Cleared before the early return, so no estimate of remaining days stands beside an empty
    // product name.
    Label16->clear();
    Label10->setText(QStringLiteral("供货价格最低的三个供货单位"));
    Label25->setText(name);
    if (name.isEmpty())
        return;
    Connection db;
    db.Open();
    // The days go in as the text typed, unchecked here, because the box can be empty or half typed
    // while it is being edited.
    const ProductFigures figures = productFigures(db, name, Text2->text());
    Label5->setText(figures.stock);
    Label6->setText(figures.average);
    Label16->setText(figures.days);
    // Depends on the name alone: a change of days reads the same suppliers again.
    Adodc3->setRecordSource(cheapestPurchases(name));
    Adodc3->Refresh();
}

void fenxi::Command1_Click()
{
    Connection db;
    db.Open();
    dropSalesSnapshot(db);
    Unload();
}

} // namespace jxc
