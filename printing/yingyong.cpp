/*
 * Lets the operator choose a title and print a blank form under it. The choice is kept in the
 * program-wide Module1::DocumentTitle, which the option handlers write. Loading reads the print
 * settings and ticks the option whose title matches; closing reads them again before unloading, so
 * a title picked here does not outlast the window. Printing keeps its result in m_lastPrint and
 * reports it in a message box.
 */
#include "printing/yingyong.h"

#include "common/module1.h"
#include "common/printsettings.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "printing/mainruler.h"
#include "printkit/printfailurebox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace jxc {

yingyong::yingyong()
{
    named(this, "yingyong");
    setWindowTitle(QStringLiteral("单据类型"));

    Command2 = namedButton(this, "Command2", QStringLiteral("打  印"));
    Command2->setIcon(
        QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileIcon)));
    Command1 = namedButton(this, "Command1", QStringLiteral("关  闭"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton *b : {Command2, Command1})
        b->setMinimumSize(67, 27); // 1000 by 400 twips

    Frame1 = named(new QGroupBox(QStringLiteral("选择单据类型"), this), "Frame1");
    // The shared parent Frame1 makes these radio buttons exclude each other, as there is no button
    // group. A button put under another parent would tick independently.
    Option1 = named(new QRadioButton(QStringLiteral("发货单"), Frame1), "Option1");
    Option3 = named(new QRadioButton(QStringLiteral("送货单"), Frame1), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("出货单"), Frame1), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("退货单"), Frame1), "Option5");
    Option2 = named(new QRadioButton(QStringLiteral("收  据"), Frame1), "Option2");

    // Side by side in this order, in the frame; one group, none ticked yet.
    auto *options = new QHBoxLayout(Frame1);
    for (QRadioButton *o : {Option1, Option3, Option4, Option5, Option2})
        options->addWidget(o);

    auto *buttons = new QHBoxLayout;
    // The stretches 2, 1 and 2 keep the pair of buttons centred, with a gap between them half as
    // wide as the space on either side.
    buttons->addStretch(2);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addStretch(2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(44, 24, 44, 18);
    layout->addWidget(Frame1);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Each call starts from the widget the previous one placed, so the calls form one chain and
    // their order matters. Among the options, Tab runs through the first four from right to left,
    // then goes to Option2.
    setTabOrder(Command2, Option5);
    setTabOrder(Option5, Option4);
    setTabOrder(Option4, Option3);
    setTabOrder(Option3, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Command1);
    resize(459, 209); // 6885 by 3135 twips

    // These connect to clicked, which a change of state made by code does not emit;
    // readPrintSettings therefore calls the handler itself.
    connect(Option1, &QRadioButton::clicked, this, &yingyong::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &yingyong::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &yingyong::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &yingyong::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &yingyong::Option5_Click);
    connect(Command2, &QPushButton::clicked, this, &yingyong::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &yingyong::Command1_Click);
}

void yingyong::Form_Load()
{
    readPrintSettings();
}

void yingyong::readPrintSettings()
{
    Connection db;
    db.Open();
    // This must come before the comparison below, which looks at the DocumentTitle just read.
    takePrintSettings(db);

    // The title each option stands for; a title of none ticks none and stays as read.
    const std::pair<QRadioButton *, void (yingyong::*)()> options[] = {
        {Option1, &yingyong::Option1_Click}, {Option3, &yingyong::Option3_Click},
        {Option4, &yingyong::Option4_Click}, {Option5, &yingyong::Option5_Click},
        {Option2, &yingyong::Option2_Click},
    };
    // Same order as options, since one index serves both arrays. The match is exact, blanks
    // included: "送 货 单" ticks Option3, whose handler then replaces it with the title that ends in
    // a blank.
    const QString titles[] = {QStringLiteral("销 售 单"), QStringLiteral("送 货 单"),
                              QStringLiteral("出 货 单"), QStringLiteral("退 货 单"),
                              QStringLiteral("收  据")};
    for (int i = 0; i < 5; ++i)
        if (Module1::DocumentTitle == titles[i]) {
            // setChecked moves the tick but emits no clicked signal, so without the call below
            // DocumentTitle would keep the text as read.
            options[i].first->setChecked(true);
            (this->*options[i].second)(); // ticking runs the click, as the user's does
            return;
        }
}

void yingyong::Option1_Click()
{
    Module1::DocumentTitle = QStringLiteral("销 售 单");
}

void yingyong::Option2_Click()
{
    Module1::DocumentTitle = QStringLiteral("收  据");
}

void yingyong::Option3_Click()
{
    Module1::DocumentTitle = QStringLiteral("送 货 单 "); // the blank at the end prints and is measured
}

void yingyong::Option4_Click()
{
    Module1::DocumentTitle = QStringLiteral("出 货 单");
}

void yingyong::Option5_Click()
{
    Module1::DocumentTitle = QStringLiteral("退 货 单");
}

void yingyong::Command2_Click()
{
    // The result is stored before a message box opens, so lastPrint() already gives it while the
    // box is showing. The ruler measures on the main window's label when that window is loaded,
    // which also changes the label's text.
    m_lastPrint = printBlankDocument(BlankDocumentInput::current(), mainWindowRuler());
    switch (m_lastPrint.outcome) {
    case BlankDocumentResult::Printed:
        MsgBox(QStringLiteral("正在打印,请稍后...... 打印完成后请关闭此提示窗口！"));
        break;
    // The reason is shown as it stands here, without the failure prefix and critical icon that
    // reportPrintFailure adds.
    case BlankDocumentResult::NotThisFormat:
        MsgBox(m_lastPrint.reason);
        break;
    case BlankDocumentResult::Failed:
        reportPrintFailure(m_lastPrint.reason);
        break;
    }
}

void yingyong::Command1_Click()
{
    // Overwrites the title chosen in this window with the one from the settings, and moves the
    // tick when that title matches an option.
    readPrintSettings();
    Unload();
}

} // namespace jxc
