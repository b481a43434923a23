/*
 * Maintains a list of keywords through one combo box, whose text is what both the add and the
 * delete button act on. Each action opens its own connection and, when it has changed the list,
 * runs the list's statement again through showKeywords, so the combo offers the current keywords.
 */
#include "inventory/xiugaixinxi.h"

#include "common/entertotab.h"
#include "common/liststatements.h"
#include "inventory/catalogue.h"
#include "platform/ado.h"
#include "platform/adodc.h"
#include "platform/controls.h"
#include "platform/datacontrols.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

xiugaixinxi::xiugaixinxi()
{
    named(this, "xiugaixinxi");
    setWindowTitle(QStringLiteral("jxcdesk"));

    Label1 = namedHeading(this, "Label1", QStringLiteral("商品关键字设定"), 16);
    Label2 =
        namedLabel(this, "Label2",
                   QStringLiteral("快速查找：利用商品名称的关键字、词进行查找，设定好商品的关键字、词可以"
                                  "更方便快速查找商品。"));
    Label2->setWordWrap(true);
    Label2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160)"));
    Label6 = namedLabel(this, "Label6", QStringLiteral("输入快速查找商品字词"));
    Adodc5 = namedDataControl(this, "Adodc5", lists::keywords());
    DataCombo5 = namedCombo(this, "DataCombo5", Adodc5, QStringLiteral("guanjian"));
    Command10 = namedButton(this, "Command10", QStringLiteral("确认增加"));
    Command11 = namedButton(this, "Command11", QStringLiteral("删除"));
    Command5 = namedButton(this, "Command5", QStringLiteral("关闭"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 14, 18, 14);
    root->setSpacing(10);
    root->addWidget(Label1);
    root->addWidget(Label2);
    root->addWidget(Label6);
    root->addWidget(DataCombo5);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command10);
    buttons->addWidget(Command11);
    buttons->addStretch(1);
    buttons->addWidget(Command5);
    root->addLayout(buttons);
    root->addStretch(1);
    // The explicit chain makes Command10 the next stop after DataCombo5, so a keyword can be typed
    // and added from the keyboard.
    setTabOrder(DataCombo5, Command10);
    setTabOrder(Command10, Command11);
    setTabOrder(Command11, Command5);
    resize(420, 230);

    attachEnterToTab(DataCombo5);
    connect(Command10, &QPushButton::clicked, this, &xiugaixinxi::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &xiugaixinxi::Command11_Click);
    connect(Command5, &QPushButton::clicked, this, &xiugaixinxi::Command5_Click);
}

// The statement was set in the constructor, so a refresh is enough for the first fill.
void xiugaixinxi::Form_Load()
{
    Adodc5->Refresh();
}

// Called after an add or a delete; without it the combo would still offer the rows read before the
// change.
void xiugaixinxi::showKeywords()
{
    Adodc5->setRecordSource(lists::keywords());
    Adodc5->Refresh();
}

void xiugaixinxi::Command10_Click()
{
    Connection db;
    db.Open();
    // A false result is reported as a keyword that already exists. The box is emptied for another
    // entry and the list is not read again.
    if (!addKeyword(db, DataCombo5->Text())) {
        criticalNotice(QStringLiteral("     已经有这个商品的类别！  "));
        DataCombo5->setText(QString());
        return;
    }
    showKeywords();
    // Sends the focus on from the combo, which keeps the keyword just added.
    SendTab(DataCombo5);
}

// Deletes the keyword in the box at once, without asking. The text is read before the refresh and
// emptied after it, so the deleted word does not stay in the box.
void xiugaixinxi::Command11_Click()
{
    Connection db;
    db.Open();
    deleteKeyword(db, DataCombo5->Text());
    showKeywords();
    DataCombo5->setText(QString());
}

void xiugaixinxi::Command5_Click()
{
    Unload();
}

} // namespace jxc
