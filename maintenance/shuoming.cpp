/*
 * Edits the notice and footer lines as one text. Form_Load reads them as NoticeLines, copies the
 * three fields to Module1 and turns them into editor text with noticeEditorText; Command1_Click
 * goes the other way through noticeLinesOfText and saveNoticeLines. Each opens its own connection,
 * and a DataError ends in a message with the window still open.
 */
#include "maintenance/shuoming.h"

#include "common/module1.h"
#include "common/noticelines.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

shuoming::shuoming()
{
    named(this, "shuoming");
    setWindowTitle(QStringLiteral("公司名称"));

    Label1 = namedHeading(this, "Label1", QStringLiteral("修改发货单说明"), 14);
    Label2 = namedLabel(this, "Label2",
                        QStringLiteral("说明:(文字说明最多可写3行,每行不超过50个汉字,用回车键换行.)"));
    Label2->setWordWrap(true);
    Text2 = named(new QPlainTextEdit(this), "Text2");
    // Without this, Tab would put a tab character into the text instead of moving on to Command1.
    Text2->setTabChangesFocus(true);
    Command1 = namedButton(this, "Command1", QStringLiteral("确 定"), EnterPresses::Focused);
    Command2 = namedButton(this, "Command2", QStringLiteral("关 闭"), EnterPresses::Focused);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Text2, 1);
    layout->addLayout(buttons);

    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, &shuoming::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &shuoming::Command2_Click);

    resize(600, 260);
}

void shuoming::Form_Load()
{
    // Emptied before the read, so that neither a failed read nor an empty result leaves older text
    // on show.
    Text2->clear();
    std::optional<NoticeLines> lines;
    try {
        Connection db;
        db.Open();
        lines = readNoticeLines(db);
    } catch (const DataError &error) {
        criticalNotice(QStringLiteral("读取说明失败：") + error.text());
        return;
    }
    // Having no stored lines is not an error: the box stays empty and the Module1 lines keep their
    // values.
    if (!lines)
        return;
    Module1::NoticeLine = lines->notice;
    Module1::FooterLine1 = lines->footer1;
    Module1::FooterLine2 = lines->footer2;
    Text2->setPlainText(noticeEditorText(*lines));
}

void shuoming::Command1_Click()
{
    try {
        Connection db;
        db.Open();
        saveNoticeLines(db, noticeLinesOfText(Text2->toPlainText()));
    } catch (const DataError &error) {
        criticalNotice(QStringLiteral("保存说明失败，原来的说明未改变：") + error.text());
    }
}

void shuoming::Command2_Click()
{
    Unload();
}

} // namespace jxc
