/*
 * Shows one supplier's details, looked up by the short name in the purchasing window, and saves or
 * deletes that supplier. Form_Load copies the name into Text1 and fills the other boxes; both
 * buttons then act on the name in Text1, each over its own connection. The load loop and the save
 * share one field order, with the remarks at index 6 and the account number at index 7, so a
 * change to one must be made in the other. A delete also updates the purchasing window when that
 * is loaded.
 */
#include "purchasing/gonghuodanwei.h"

#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/numbertext.h"
#include "purchasing/jinhuo.h"
#include "purchasing/purchaseslip.h"
#include "purchasing/suppliers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace jxc {

gonghuodanwei::gonghuodanwei()
{
    named(this, "gonghuodanwei");
    setWindowTitle(QStringLiteral("供货单位详细信息"));

    Label1 = namedHeading(this, "Label1", QStringLiteral("供货单位详细信息"), 16);
    Label2 = namedLabel(this, "Label2", QStringLiteral("简名："));
    Text1 = namedBox(this, "Text1");
    // The records are found by this name: editing it here would save over another supplier.
    Text1->setReadOnly(true);
    Label3 = namedLabel(this, "Label3", QStringLiteral("单位全名："));
    Text2 = namedBox(this, "Text2");
    Label4 = namedLabel(this, "Label4", QStringLiteral("电话："));
    Text3 = namedBox(this, "Text3");
    Label5 = namedLabel(this, "Label5", QStringLiteral("联系人："));
    Text4 = namedBox(this, "Text4");
    Label6 = namedLabel(this, "Label6", QStringLiteral("地址："));
    Text5 = namedBox(this, "Text5");
    Label7 = namedLabel(this, "Label7", QStringLiteral("开户银行："));
    Text6 = namedBox(this, "Text6");
    Label8 = namedLabel(this, "Label8", QStringLiteral("银行账号："));
    Text8 = namedBox(this, "Text8");
    Label9 = namedLabel(this, "Label9", QStringLiteral("说明："));
    Text7 = named(new QTextEdit(this), "Text7");
    // Remarks are saved with toPlainText, so pasted formatting is refused here rather than shown
    // and then lost on saving.
    Text7->setAcceptRichText(false);
    List1 = named(new QListWidget(this), "List1");
    Command1 = namedButton(this, "Command1", QStringLiteral("保存退出"), EnterPresses::Focused);
    Command2 = namedButton(this, "Command2", QStringLiteral("删除此单位"), EnterPresses::Focused);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 14, 18, 14);
    root->addWidget(Label1);
    auto *grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(Text3, 2, 1);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(Text4, 3, 1);
    grid->addWidget(Label6, 4, 0);
    grid->addWidget(Text5, 4, 1);
    grid->addWidget(Label7, 5, 0);
    grid->addWidget(Text6, 5, 1);
    // The bank list takes rows 0 to 5 of column 2, beside the six boxes. Text8 and Text7 lie below
    // it and therefore span columns 1 and 2.
    grid->addWidget(List1, 0, 2, 6, 1);
    grid->addWidget(Label8, 6, 0);
    grid->addWidget(Text8, 6, 1, 1, 2);
    grid->addWidget(Label9, 7, 0, Qt::AlignTop);
    grid->addWidget(Text7, 7, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    List1->setFixedWidth(150);
    Text7->setMinimumHeight(90);
    root->addLayout(grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    root->addLayout(buttons);
    // Text1 is left out because it is read-only. Nine widgets give eight pairs, so the loop starts
    // at 1 to have a predecessor for each.
    QWidget *order[] = {Text2, Text3, Text4, Text5, Text6, Text8, Text7, Command1, Command2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(560, 420);

    connect(List1, &QListWidget::itemClicked, this, &gonghuodanwei::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &gonghuodanwei::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &gonghuodanwei::Command2_Click);
}

void gonghuodanwei::Form_Load()
{
    List1->addItems({QStringLiteral("中国银行"), QStringLiteral("中国人民银行"),
                     QStringLiteral("中国工商银行"), QStringLiteral("中国建设银行"),
                     QStringLiteral("中国农业银行")});
    // The name is copied once, at load: a later change in the purchasing window's supplier box is
    // not followed here. With that window not loaded, Text1 stays as it is.
    if (jinhuo *purchasing = Forms::ifLoaded<jinhuo>())
        Text1->setText(purchasing->DataCombo5->Text());
    Text2->setFocus(); // the short name is not typed here
    Connection db;
    db.Open();
    // With no record found the other boxes stay as they are, and Command1_Click still passes them
    // to saveSupplier under the name in Text1.
    const std::optional<SupplierFields> found = supplierByShortName(db, Text1->text());
    if (!found)
        return;
    // A Null column leaves its box as it is.
    TextBox *boxes[] = {Text1, Text2, Text3, Text4, Text5, Text6, nullptr, Text8};
    // The array above must have a slot for each field of SupplierFields. Text7 is a QTextEdit and
    // cannot stand among TextBox pointers, so its slot is null: k = 6 goes to Text7, k = 7 to
    // Text8.
    for (std::size_t k = 0; k < found->size(); ++k) {
        if (!(*found)[k])
            continue;
        if (boxes[k])
            boxes[k]->setText(*(*found)[k]);
        else
            Text7->setPlainText(*(*found)[k]);
    }
}

// A pick replaces whatever bank is in Text6; the box stays open to typing for a bank that is not
// listed.
void gonghuodanwei::List1_Click(QListWidgetItem *item)
{
    if (item)
        Text6->setText(item->text());
}

void gonghuodanwei::Command1_Click()
{
    Connection db;
    db.Open();
    // The values go by position, in the order Form_Load reads them: Text7 comes before Text8,
    // against their order on the window.
    saveSupplier(db, {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text(),
                      Text6->text(), Text7->toPlainText(), Text8->text()});
    Unload();
}

void gonghuodanwei::Command2_Click()
{
    // The delete blanks the supplier of every purchase line as well: the question says so.
    if (MsgBox(QStringLiteral("是否真的要删除供货单位“%1”？\n删除后，它以前的进货记录将不再有供货单位。\n"
                              "要请按“是”，不要请按“否”")
                   .arg(Trim(Text1->text())),
               vbYesNo, QStringLiteral("提示")) != vbYes)
        return;
    // Reached only after an explicit yes; any other answer has returned before a connection is
    // opened.
    Connection db;
    db.Open();
    deleteSupplier(db, Text1->text());
    if (jinhuo *purchasing = Forms::ifLoaded<jinhuo>()) {
        // The supplier list is re-read after the delete, as it was loaded while the supplier still
        // existed.
        purchasing->Adodc4->setRecordSource(lists::purchaseRemarks());
        purchasing->Adodc4->Refresh();
        // Without this the box would keep the deleted name, and entryRow would put it on the next
        // staged line.
        purchasing->DataCombo5->setText(QString());
    }
}

} // namespace jxc
