/*
 * Builds and runs a window for finding a customer: names on the left, search keywords on the
 * right, each list fed by its own data control. Typing, clicking a keyword or clicking the icon
 * gives Adodc1 a new query through listCustomers. Clicking a name copies it into the customer box
 * of dayin1. Adding or deleting a keyword changes the table first and then reloads Adodc2.
 */
#include "queries/kehuA.h"

#include "app/dayin1.h"
#include "common/entertotab.h"
#include "common/liststatements.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/namedcontrols.h"
#include "queries/customers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace jxc {

kehuA::kehuA()
{
    named(this, "kehuA");
    setWindowTitle(QStringLiteral("快速查找客户"));

    Label1 = namedLabel(this, "Label1", QStringLiteral("客户名称"));
    Text2 = namedBox(this, "Text2");
    Image1 = namedLabel(this, "Image1", QString());
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(20, 20));
    Image1->setToolTip(QStringLiteral("全部客户"));
    Image1->setCursor(Qt::PointingHandCursor);
    // The data control has to exist before its list, which is bound to it by the next call; the
    // same holds for the keyword pair below.
    Adodc1 = namedDataControl(this, "Adodc1", lists::customers());
    DataList1 = namedList(this, "DataList1", Adodc1, QStringLiteral("kehu"));

    Label2 = namedLabel(this, "Label2", QStringLiteral("速查"));
    Adodc2 = namedDataControl(this, "Adodc2", customerKeywords());
    DataList2 = namedList(this, "DataList2", Adodc2, QStringLiteral("guanjian2"));
    Text1 = namedBox(this, "Text1");
    Command1 = namedButton(this, "Command1", QStringLiteral("增"));
    Command2 = namedButton(this, "Command2", QStringLiteral("删"));
    for (QPushButton *b : {Command1, Command2})
        b->setMaximumWidth(40);

    auto *search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(Text2, 1);
    search->addWidget(Image1);
    auto *left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(DataList1, 1);
    auto *keywordEntry = new QHBoxLayout;
    keywordEntry->addWidget(Text1, 1);
    keywordEntry->addWidget(Command1);
    keywordEntry->addWidget(Command2);
    auto *right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(DataList2, 1);
    right->addLayout(keywordEntry);
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(12);
    root->addLayout(left, 3);
    root->addLayout(right, 2);
    setTabOrder(Text2, DataList1);
    setTabOrder(DataList1, DataList2);
    setTabOrder(DataList2, Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    resize(460, 400);

    Text2->Change = [this] { Text2_Change(); };
    attachEnterToTab(Text2);
    Image1->Click = [this] { Image1_Click(); };
    DataList2->Click = [this] { DataList2_Click(); };
    DataList1->Click = [this] { DataList1_Click(); };
    connect(DataList1, &QAbstractItemView::doubleClicked, this, &kehuA::DataList1_DblClick);
    // The filter lets this window see the list's key presses before the list does, which is how
    // Enter can close it.
    DataList1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &kehuA::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &kehuA::Command2_Click);
}

void kehuA::Form_Load()
{
    Adodc1->Refresh();
    Adodc2->Refresh();
}

// Both steps belong together: the new query is set first, and the refresh then loads the list from
// it.
void kehuA::listCustomers(const RecordSource &source)
{
    Adodc1->setRecordSource(source);
    Adodc1->Refresh();
}

// Queries anew on each change of the text. Clearing the box brings every name back, since an empty
// part matches them all.
void kehuA::Text2_Change()
{
    listCustomers(customerNamesContaining(Text2->text()));
}

// Text2 keeps its content, so the full list can stand beside an old search text until the box
// changes again.
void kehuA::Image1_Click()
{
    listCustomers(customerNamesUnsorted());
}

void kehuA::DataList2_Click()
{
    // The keyword serves as a part of the name, not as a whole name: it lists the customers whose
    // short name contains it.
    listCustomers(customerNamesContaining(DataList2->Text()));
}

void kehuA::DataList1_Click()
{
    // With dayin1 not loaded the click has no effect.
    if (dayin1 *main = Forms::ifLoaded<dayin1>())
        main->DataCombo1->setText(DataList1->Text());
}

void kehuA::DataList1_DblClick()
{
    // The name is copied while the window is still loaded; closing comes second.
    DataList1_Click();
    Unload();
}

// Enter closes the window without copying a name itself; that is left to DataList1_Click. Setting
// the key to 0 marks it as used up.
void kehuA::DataList1_KeyPress(int &KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    Unload();
}

bool kehuA::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DataList1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The main Enter key and the one on the number pad both count as 13. Returning true keeps
        // the key from the list; other events go on to the base class.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int ascii = 13;
            DataList1_KeyPress(ascii);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// The window opens with each keyword once, sorted, but after an edit this shows the stored rows
// with repeats in table order. Rows b, a, b first appear as a, b and afterwards as b, a, b.
void kehuA::showKeywordRows()
{
    Adodc2->setRecordSource(customerKeywordRows());
    Adodc2->Refresh();
}

void kehuA::Command1_Click()
{
    Connection db;
    db.Open();
    // The result is not used: a keyword already stored changes nothing, and the list is reloaded
    // either way.
    addCustomerKeyword(db, Text1->text());
    showKeywordRows();
}

void kehuA::Command2_Click()
{
    Connection db;
    db.Open();
    // Deletes what is typed in Text1, not the keyword selected in the list, along with all its
    // repeats.
    deleteCustomerKeyword(db, Text1->text());
    showKeywordRows();
}

} // namespace jxc
