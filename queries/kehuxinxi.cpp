/*
 * Shows one customer's record for editing; the main window's customer box decides which one.
 * Loading reads the record by that short name into the boxes. Saving writes the boxes back under
 * the same name and deleting removes the record; both then have the main window's list read again
 * before this window closes. The shipping label takes the texts as they stand in the boxes, saved
 * or not.
 */
#include "queries/kehuxinxi.h"

#include "app/dayin1.h"
#include "common/liststatements.h"
#include "common/module1.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "printkit/printfailurebox.h"
#include "queries/customers.h"
#include "queries/shippinglabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The main window shows the customer list anew after a record changed.
void reloadMainCustomerList(dayin1 *main)
{
    // The window can be open without the main one, and then there is no list to renew.
    if (!main)
        return;
    // The statement is set before Refresh, so the control reads the full customer list whatever it
    // listed before.
    main->Adodc2->setRecordSource(lists::customers());
    main->Adodc2->Refresh();
}

} // namespace

kehuxinxi::kehuxinxi()
{
    named(this, "kehuxinxi");
    setWindowTitle(QStringLiteral("客户详细信息"));

    auto *heading = namedHeading(this, "heading", QStringLiteral("销售客户详细信息"), 16);

    Text1 = namedBox(this, "Text1");
    Text2 = namedBox(this, "Text2");
    Text3 = namedBox(this, "Text3");
    Text4 = namedBox(this, "Text4");
    Text5 = namedBox(this, "Text5");
    Text6 = namedBox(this, "Text6");
    Text7 = named(new QPlainTextEdit(this), "Text7");
    // Tab moves on from the remark instead of typing a tab character, which keeps the tab chain
    // below unbroken.
    Text7->setTabChangesFocus(true);
    Text8 = namedBox(this, "Text8");
    // The short name is what saving and deleting go by, so it can be neither typed over nor
    // focused.
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);

    List1 = named(new QListWidget(this), "List1");
    List1->setMaximumHeight(110);

    Command1 = namedButton(this, "Command1", QStringLiteral("保存退出"));
    Command2 = namedButton(this, "Command2", QStringLiteral("打印发货标签"));
    Command3 = namedButton(this, "Command3", QStringLiteral("删除此客户"));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    // The caption goes to column 0 and the field starts in column 1; a span of 2 carries the field
    // on across the bank list's column.
    const auto row = [this, fields](int r, const QString &caption, QWidget *field, int span = 1) {
        auto *label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        fields->addWidget(label, r, 0);
        fields->addWidget(field, r, 1, 1, span);
    };
    row(0, QStringLiteral("简名："), Text1, 2);
    row(1, QStringLiteral("单位全名："), Text2, 2);
    row(2, QStringLiteral("电话："), Text3);
    row(3, QStringLiteral("联系人："), Text4);
    row(4, QStringLiteral("地址："), Text5);
    row(5, QStringLiteral("开户银行："), Text6);
    row(6, QStringLiteral("银行账号："), Text8);
    row(7, QStringLiteral("说明："), Text7, 2);
    // The bank list fills column 2 beside rows 2 to 6, which is why those fields keep a span of 1.
    fields->addWidget(List1, 2, 2, 5, 1, Qt::AlignTop);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(2, 2);
    fields->setRowStretch(7, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {Command1, Command2, Command3})
        buttons->addWidget(b);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 12, 18, 14);
    root->setSpacing(10);
    root->addWidget(heading);
    root->addLayout(fields, 1);
    root->addLayout(buttons);
    // The order differs from that of creation: the bank list follows the bank box it fills, and
    // the account number comes before the remark, as on screen.
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Text5);
    setTabOrder(Text5, Text6);
    setTabOrder(Text6, List1);
    setTabOrder(List1, Text8);
    setTabOrder(Text8, Text7);
    setTabOrder(Text7, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    resize(600, 470);

    connect(List1, &QListWidget::itemClicked, this, &kehuxinxi::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &kehuxinxi::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &kehuxinxi::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &kehuxinxi::Command3_Click);
}

void kehuxinxi::Form_Load()
{
    List1->addItems(customerBanks());
    dayin1 *main = Forms::ifLoaded<dayin1>();
    const QString name = main ? main->DataCombo1->Text() : QString();
    Connection db;
    db.Open();
    if (const std::optional<CustomerRecord> r = customerRecord(db, name)) {
        Text2->setText(r->quanming);
        Text3->setText(r->dianhua);
        Text4->setText(r->lianxiren);
        Text5->setText(r->dizhi);
        Text6->setText(r->yinhang);
        Text7->setPlainText(r->shuoming);
        Text8->setText(r->zhanghao);
    }
    // The name is set even when no record was found, so that Command1_Click still has a name to
    // save under.
    Text1->setText(name);
}

void kehuxinxi::List1_Click()
{
    // The clicked bank replaces whatever Text6 held; without a current item the box stays as it
    // is.
    if (QListWidgetItem *item = List1->currentItem())
        Text6->setText(item->text());
}

void kehuxinxi::Command1_Click()
{
    // Without a short name nothing is written, yet the window still closes.
    if (!Text1->text().isEmpty()) {
        Connection db;
        db.Open();
        // The texts go in by position, with the remark (Text7) before the account number (Text8).
        // All eight are strings, so the compiler would not notice a swapped pair.
        saveCustomerRecord(db, {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text(),
                                Text6->text(), Text7->toPlainText(), Text8->text()});
        reloadMainCustomerList(Forms::ifLoaded<dayin1>());
    }
    Unload();
}

void kehuxinxi::Command2_Click()
{
    dayin1 *main = Forms::ifLoaded<dayin1>();
    // Again by position: contact, full name, address, phone, today's date text and the main
    // window's DataCombo4, which is empty when that window is not loaded.
    m_lastError =
        printShippingLabel({Text4->text(), Text2->text(), Text5->text(), Text3->text(),
                            variantText(Module1::TodayText), main ? main->DataCombo4->Text() : QString()});
    if (!m_lastError.isEmpty()) {
        reportPrintFailure(m_lastError);
        return;
    }
    MsgBox(QStringLiteral("正在打印,请稍后...... 完成后请关闭此提示！"));
}

void kehuxinxi::Command3_Click()
{
    Connection db;
    db.Open();
    deleteCustomer(db, Text1->text());
    dayin1 *main = Forms::ifLoaded<dayin1>();
    // The list is read after the delete, or it would still offer the customer.
    reloadMainCustomerList(main);
    if (main)
        main->DataCombo1->setText(QString());
    Unload();
}

} // namespace jxc
