/*
 * Moves a product, found by its typed code, to a first- and second-level category picked from two
 * lists. The choices are gathered in labels: Label3 shows the product or a not-found text, and
 * Label4 and Label7 hold the target. Command3_Click works from Text1 and these labels, not from
 * the lists, and hands them to changeProductCode, whose result decides the message.
 */
#include "inventory/xiugaibianhao.h"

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

namespace jxc {

namespace {

// Serves as a marker as well as a message: Command3_Click compares Label3 with it to learn that
// the last lookup failed. Both uses must keep the same text.
const QString kNoSuchCode = QStringLiteral("没有此编号的商品，请查正。");

} // namespace

xiugaibianhao::xiugaibianhao()
{
    named(this, "xiugaibianhao");
    setWindowTitle(QStringLiteral("更改商品编号"));
    Label6 = namedHeading(this, "Label6", QStringLiteral("更改商品存放类别"), 16);
    Label8 = namedLabel(this, "Label8", QStringLiteral("（把一个商品从一个类别移动到另一个类别）"));
    Label8->setAlignment(Qt::AlignCenter);
    Label1 = namedLabel(this, "Label1", QStringLiteral("输入原编号（8位）："));
    Text1 = namedBox(this, "Text1");
    Label3 = namedLabel(this, "Label3", QStringLiteral("  "));
    Label3->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160)"));
    Label9 = namedLabel(this, "Label9", QStringLiteral("一级分类"));
    Label10 = namedLabel(this, "Label10", QStringLiteral("二级分类"));
    Adodc1 = namedDataControl(this, "Adodc1", lists::levelOneCategories());
    Adodc2 = namedDataControl(this, "Adodc2", lists::levelTwoCategories());
    DataList1 = namedList(this, "DataList1", Adodc1, QStringLiteral("shangpinfenlei"));
    DataList2 = namedList(this, "DataList2", Adodc2, QStringLiteral("erjifenlei"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("选要重新存放的类别："));
    Label11 = namedLabel(this, "Label11", QStringLiteral("将存放到："));
    Label4 = namedLabel(this, "Label4", QString());
    Label12 = namedLabel(this, "Label12", QStringLiteral("下的"));
    Label7 = namedLabel(this, "Label7", QString());
    for (Label *l : {Label4, Label7})
        l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    // The words around the target stay hidden until DataList1_Click has a first-level category to
    // put between them.
    Label11->hide();
    Label12->hide();
    Label5 = namedLabel(this, "Label5", QStringLiteral("  "));
    Label5->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    Command3 = namedButton(this, "Command3", QStringLiteral("确定更改"));
    Command2 = namedButton(this, "Command2", QStringLiteral("关闭"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 14, 18, 14);
    root->addWidget(Label6);
    root->addWidget(Label8);
    auto *code = new QHBoxLayout;
    code->addWidget(Label1);
    code->addWidget(Text1);
    code->addWidget(Label3, 1);
    root->addLayout(code);
    root->addWidget(Label2);
    auto *lists = new QGridLayout;
    lists->addWidget(Label9, 0, 0);
    lists->addWidget(Label10, 0, 1);
    lists->addWidget(DataList1, 1, 0);
    lists->addWidget(DataList2, 1, 1);
    root->addLayout(lists, 1);
    auto *target = new QHBoxLayout;
    for (Label *l : {Label11, Label4, Label12, Label7})
        target->addWidget(l);
    target->addStretch(1);
    root->addLayout(target);
    root->addWidget(Label5);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    root->addLayout(buttons);
    resize(560, 460);

    Text1->Change = [this] { Text1_Change(); };
    DataList1->Click = [this] { DataList1_Click(); };
    DataList2->Click = [this] { DataList2_Click(); };
    connect(Command3, &QPushButton::clicked, this, &xiugaibianhao::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &xiugaibianhao::Command2_Click);
}

// Runs the statements given in the constructor; the second-level list is not yet narrowed to one
// first-level category.
void xiugaibianhao::Form_Load()
{
    Adodc1->Refresh();
    Adodc2->Refresh();
}

// Looks the code up afresh at each change, over a connection of its own. While a code is still
// being typed, Label3 therefore shows the not-found text until what is typed matches a product.
void xiugaibianhao::Text1_Change()
{
    Connection db;
    db.Open();
    const std::optional<ProductRow> product = productByCode(db, Text1->text());
    Label3->setText(product ? product->pinming : kNoSuchCode);
}

// The entry starts with its two-character code, so an entry beginning "03" lists the second-level
// categories of "03". Label7 is not reset here and may still name a category of the first level
// chosen before.
void xiugaibianhao::DataList1_Click()
{
    const QString entry = DataList1->Text();
    Label4->setText(entry);
    Label11->show();
    Label12->show();
    Adodc2->setRecordSource(levelTwoEntries(entry.left(2)));
    Adodc2->Refresh();
}

void xiugaibianhao::DataList2_Click()
{
    Label7->setText(DataList2->Text());
}

// Checks the lookup first, then for an empty code, then for an incomplete target. The empty check
// still matters on a fresh window, where Label3 holds only blanks and not the marker.
void xiugaibianhao::Command3_Click()
{
    if (Label3->text() == kNoSuchCode) {
        MsgBox(kNoSuchCode);
        return;
    }
    if (Text1->text().isEmpty()) {
        MsgBox(QStringLiteral("请输入要更改的原编号。"));
        return;
    }
    if (Label4->text().isEmpty() || Label7->text().isEmpty()) {
        MsgBox(QStringLiteral("请输入要重新存放的目录。"));
        return;
    }
    Connection db;
    db.Open();
    // Every result but Moved returns with the entries untouched, so the user can correct the
    // choice and press again. NoSuchCategory also answers a Label7 left over from another
    // first-level category.
    switch (changeProductCode(db, Text1->text(), Label4->text(), Label7->text()).result) {
    case CodeChange::NoSuchCategory:
        MsgBox(QStringLiteral("“%1”下没有“%2”这个分类，请重新选择。").arg(Label4->text(), Label7->text()));
        return;
    case CodeChange::SerialsUsedUp:
        MsgBox(QStringLiteral("这个类别的商品编号已用到9999，不能再存放商品。"));
        return;
    case CodeChange::Moved:
        break;
    }
    Label5->setText(QStringLiteral("商品移动成功。"));
    // Label3 is cleared after Text1, so a not-found text that Text1_Change may write for the
    // emptied box does not remain. Label4 and Label7 keep the target, ready for the next product.
    Text1->clear();
    Label3->clear();
}

void xiugaibianhao::Command2_Click()
{
    Unload();
}

} // namespace jxc
