/*
 * Deletes products by first-level category, by second-level category or by exact name, picked from
 * three lists. A click in a list fills the read-only box of the matching question; a category
 * click also keeps the code in hidden Text4 or Text5 and narrows the lists that depend on it. A
 * button asks for confirmation, opens its own connection, deletes by the stored code or name and
 * reads the lists again. A second-level pick needs a first-level one before it, because the two
 * codes are joined into one prefix.
 */
#include "inventory/shanchushangpin.h"

#include "common/documentlineentry.h"
#include "common/liststatements.h"
#include "common/productlookup.h"
#include "inventory/productedits.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace jxc {

shanchushangpin::shanchushangpin()
{
    named(this, "shanchushangpin");
    setWindowTitle(QStringLiteral("删除商品"));
    Label7 = namedHeading(this, "Label7", QStringLiteral("删 除 商 品"), 16);
    Label8 = namedLabel(this, "Label8", QStringLiteral("注意：以下操作后将会无法恢复被删除的商品"));
    Label8->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    Label8->setAlignment(Qt::AlignCenter);
    Adodc1 = namedDataControl(this, "Adodc1", lists::levelOneCategories());
    Adodc2 = namedDataControl(this, "Adodc2", lists::levelTwoCategories());
    // Until a category is picked the name list holds the whole catalogue.
    Adodc3 = namedDataControl(this, "Adodc3", {QStringLiteral("select * from pinming"), {}});
    Label4 = namedLabel(this, "Label4", QStringLiteral("一级分类"));
    Label5 = namedLabel(this, "Label5", QStringLiteral("二级分类"));
    Label6 = namedLabel(this, "Label6", QStringLiteral("商品名称"));
    DataList1 = namedList(this, "DataList1", Adodc1, QStringLiteral("shangpinfenlei"));
    DataList2 = namedList(this, "DataList2", Adodc2, QStringLiteral("erjifenlei"));
    DataList3 = namedList(this, "DataList3", Adodc3, QStringLiteral("pinming"));
    Text4 = namedBox(this, "Text4");
    Text5 = namedBox(this, "Text5");
    Text4->hide();
    Text5->hide();
    // Each question's box stands in the gap of its sentence.
    Label1 = namedLabel(this, "Label1", QStringLiteral("是否永久删除一级分类"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("是否永久删除二级分类"));
    Label3 = namedLabel(this, "Label3", QStringLiteral("是否永久删除商品名称为"));
    Text1 = namedBox(this, "Text1");
    Text2 = namedBox(this, "Text2");
    Text3 = namedBox(this, "Text3");
    // The boxes are filled from the lists, so typing cannot make a question name something other
    // than what was picked.
    for (TextBox *b : {Text1, Text2, Text3, Text4, Text5})
        b->setReadOnly(true);
    Command1 = namedButton(this, "Command1", QStringLiteral("（是）删除"));
    Command2 = namedButton(this, "Command2", QStringLiteral("（是）删除"));
    Command3 = namedButton(this, "Command3", QStringLiteral("（是）删除"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 14, 18, 14);
    root->addWidget(Label7);
    root->addWidget(Label8);
    auto *lists = new QGridLayout;
    lists->addWidget(Label4, 0, 0);
    lists->addWidget(Label5, 0, 1);
    lists->addWidget(Label6, 0, 2);
    lists->addWidget(DataList1, 1, 0);
    lists->addWidget(DataList2, 1, 1);
    lists->addWidget(DataList3, 1, 2);
    root->addLayout(lists, 1);
    auto *questions = new QGridLayout;
    // A row ties a question to the button that answers it. The words after the box get no member,
    // because nothing changes them later.
    const struct
    {
        Label *before;
        TextBox *box;
        const char16_t *after;
        QPushButton *button;
    } rows[] = {{Label1, Text1, u"里的全部商品？", Command1},
                {Label2, Text2, u"里的全部商品？", Command2},
                {Label3, Text3, u"的商品？", Command3}};
    int r = 0;
    for (const auto &row : rows) {
        questions->addWidget(row.before, r, 0);
        questions->addWidget(row.box, r, 1);
        questions->addWidget(new Label(QString::fromUtf16(row.after), this), r, 2);
        questions->addWidget(row.button, r, 3);
        ++r;
    }
    questions->setColumnStretch(1, 1);
    root->addLayout(questions);
    resize(720, 480);

    DataList1->Click = [this] { DataList1_Click(); };
    DataList2->Click = [this] { DataList2_Click(); };
    DataList3->Click = [this] { DataList3_Click(); };
    Text4->Change = [this] { Text4_Change(); };
    connect(Command1, &QPushButton::clicked, this, &shanchushangpin::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &shanchushangpin::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &shanchushangpin::Command3_Click);
}

void shanchushangpin::Form_Load()
{
    for (Adodc *a : {Adodc1, Adodc2, Adodc3})
        a->Refresh();
    // Without a first-level code a second-level pick would give a prefix of two characters, while
    // the delete compares four. The list is opened by the first click in DataList1.
    DataList2->setEnabled(false);
}

void shanchushangpin::DataList1_Click()
{
    const QString entry = DataList1->Text();
    // The second level chosen before belongs to another parent: "（是）删除" of the second level
    // must not delete a category that the lists no longer show.
    Text5->clear();
    Text2->clear();
    // Clearing the selection leaves the current item in place, so that is reset separately.
    DataList2->clearSelection();
    DataList2->setCurrentIndex({});
    pickLevelOne(entry, Text4, [this] { Text4_Change(); });
    Text1->setText(entry);
    DataList2->setEnabled(true);
}

// Both dependent lists follow the code in Text4: the names are cut to the first-level category and
// the second-level list to the entries under it.
void shanchushangpin::Text4_Change()
{
    try {
        Adodc3->setRecordSource(productNamesInLevelOne(Text4->text()));
        Adodc3->Refresh();
        Adodc2->setRecordSource(levelTwoEntries(Text4->text()));
        Adodc2->Refresh();
    } catch (const std::exception &) {
        // The change ends without a message: the lists keep what they showed and the code can
        // be typed again.
    }
}

void shanchushangpin::DataList2_Click()
{
    const QString entry = DataList2->Text();
    // With 01 in Text4, an entry beginning 03 stores 03 here and asks for the products of prefix
    // 0103 below.
    Text5->setText(entry.left(2));
    Text2->setText(entry);
    Adodc3->setRecordSource(productsInCategory(Text4->text() + Text5->text()));
    Adodc3->Refresh();
}

void shanchushangpin::DataList3_Click()
{
    // The whole name is kept, because Command3_Click deletes by it and not by a code.
    Text3->setText(DataList3->Text());
}

// Shared by the three delete buttons. The question names no target; what will go is shown in the
// box beside the button.
bool shanchushangpin::confirmed()
{
    return MsgBox(QStringLiteral("      是否真的要删除？ 要请按“是”，不要请按“否”     "), vbYesNo,
                  QStringLiteral("提示")) != vbNo;
}

// The lists read again what they showed, so a deleted product cannot be picked a second time.
void shanchushangpin::showCatalogue()
{
    for (Adodc *a : {Adodc1, Adodc2, Adodc3})
        a->Refresh();
}

void shanchushangpin::Command1_Click()
{
    if (!confirmed())
        return;
    Connection db;
    db.Open();
    // Text4 stays empty until a first-level pick, and an empty code makes this call delete
    // nothing.
    deleteProductsInLevelOne(db, Text4->text());
    showCatalogue();
}

void shanchushangpin::Command2_Click()
{
    if (!confirmed())
        return;
    Connection db;
    db.Open();
    // DataList1_Click empties Text5, so after a new first-level pick this deletes nothing until a
    // second-level entry is picked too.
    deleteProductsInCategory(db, Text4->text(), Text5->text());
    showCatalogue();
}

void shanchushangpin::Command3_Click()
{
    if (!confirmed())
        return;
    Connection db;
    db.Open();
    // The name alone decides: the categories picked above do not narrow the delete, and products
    // that share the name go together.
    deleteProductsNamed(db, Text3->text());
    showCatalogue();
}

} // namespace jxc
