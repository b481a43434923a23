/*
 * Lets the user type a document number and deletes that document at once, with no question in
 * between. Command1_Click checks the box, opens a connection of its own and leaves the work to
 * deleteDocument, whose answer picks the closing message. The window stays open afterwards, ready
 * for another number.
 */
#include "maintenance/cuodanchuli.h"

#include "maintenance/documentcorrections.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

cuodanchuli::cuodanchuli()
{
    named(this, "cuodanchuli");
    setWindowTitle(QStringLiteral("错单处理"));

    Label1 = namedHeading(this, "Label1", QStringLiteral("删除错误的单据"), 16);
    Text1 = namedBox(this, "Text1");
    Label3 = namedLabel(this, "Label3",
                        QStringLiteral("注意：确认你输的编号是否是要删除的单据，确定删除后将不能恢复。"));
    Label3->setWordWrap(true);
    Label3->setForeColor(Qt::red);
    Command1 = namedButton(this, "Command1", QStringLiteral("确定删除"));
    Command2 = namedButton(this, "Command2", QStringLiteral("关  闭"));

    auto *number = new QHBoxLayout;
    number->addWidget(new Label(QStringLiteral("输入要删除的单据编号："), this));
    number->addWidget(Text1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(number);
    layout->addWidget(Label3);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Tab leads from the number to the delete button and then to the close button.
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, &cuodanchuli::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &cuodanchuli::Command2_Click);

    resize(480, 220);
}

void cuodanchuli::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        MsgBox(QStringLiteral("     请输入要删除的单据编号!   "));
        return;
    }
    bool deleted = false;
    try {
        // Opened inside the try, so that a DataError from opening ends in the same message as one
        // from the delete.
        Connection db;
        db.Open();
        deleted = deleteDocument(db, Text1->text());
    } catch (const DataError &error) {
        // The message can promise unchanged data because both deletes share one transaction,
        // committed last.
        criticalNotice(QStringLiteral("删除失败，数据没有任何改动：") + error.text());
        return;
    }
    // False is no error: it means that songhuodan has no line with the number, even if the ledger
    // has rows for it.
    MsgBox(deleted ? QStringLiteral("       错误单据记录已成功删除！      ")
                   : QStringLiteral("       没有该编号的记录！      "));
}

void cuodanchuli::Command2_Click()
{
    Unload();
}

} // namespace jxc
