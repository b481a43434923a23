/*
 * Previews the three header lines in a window and prints a letterhead sheet on request. The
 * constructor builds the widgets with empty labels and the load fills them from Module1, so the
 * preview holds the texts as they stood at the load. Printing does not read the labels:
 * Command1_Click passes printLetterheadSheet a ruler and keeps the returned text in m_lastError,
 * where an empty text means success.
 */
#include "printing/dayin7.h"

#include "common/module1.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "printing/mainruler.h"
#include "printkit/letterheadsheet.h"
#include "printkit/printfailurebox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

dayin7::dayin7()
{
    named(this, "dayin7");
    setWindowTitle(QStringLiteral("jxcdesk"));

    // The sheet: white, framed, the letterhead centred at its top over a black rule.
    Shape1 = named(new QFrame(this), "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    // The #Shape1 selector limits the border to the sheet; a plain QFrame selector would also
    // reach Line1, a QFrame inside it.
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: white; border: 1px solid black; }"));
    // The pixel sizes follow from 15 twips to the pixel: 8415 / 15 = 561 and 4815 / 15 = 321.
    Shape1->setMinimumSize(561, 321); // 8415 by 4815 twips
    Label1 = namedLabel(Shape1, "Label1", QString());
    Label2 = namedLabel(Shape1, "Label2", QString());
    Label3 = namedLabel(Shape1, "Label3", QString());
    for (Label *l : {Label1, Label2, Label3}) {
        l->setAlignment(Qt::AlignHCenter);
        l->setStyleSheet(QStringLiteral("background: white;"));
    }
    Line1 = named(new QFrame(Shape1), "Line1");
    Line1->setFixedHeight(2);
    Line1->setStyleSheet(QStringLiteral("background: black;"));

    auto *sheet = new QVBoxLayout(Shape1);
    sheet->setContentsMargins(16, 24, 21, 0);
    sheet->setSpacing(2);
    sheet->addWidget(Label1);
    sheet->addSpacing(4);
    sheet->addWidget(Label2);
    sheet->addWidget(Label3);
    sheet->addSpacing(6);
    sheet->addWidget(Line1);
    // The stretch takes the spare height under the rule, so the letterhead stays at the top when
    // the window grows.
    sheet->addStretch();

    Command1 = namedButton(this, "Command1", QStringLiteral("打印信笺"));
    Command2 = namedButton(this, "Command2", QStringLiteral("关  闭"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(3);
    buttons->addWidget(Command1);
    buttons->addStretch(2);
    buttons->addWidget(Command2);
    buttons->addStretch(3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 28, 36, 20);
    layout->addWidget(Shape1, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    resize(633, 425); // 9495 by 6375 twips

    connect(Command1, &QPushButton::clicked, this, &dayin7::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &dayin7::Command2_Click);
}

void dayin7::Form_Load()
{
    setCaptionFont(Label1, 14, CaptionWeight::AsIs);
    Label1->setText(Module1::HeaderLine1);
    setCaptionFont(Label2, 8, CaptionWeight::AsIs);
    Label2->setText(Module1::HeaderLine2);
    setCaptionFont(Label3, 8, CaptionWeight::AsIs);
    Label3->setText(Module1::HeaderLine3);
}

void dayin7::Command1_Click()
{
    // Assigned on each click, so a successful print clears the reason of an earlier failure.
    m_lastError = printLetterheadSheet(mainWindowLetterheadRuler());
    if (!m_lastError.isEmpty()) {
        reportPrintFailure(m_lastError);
        return;
    }
    MsgBox(QStringLiteral("正在打印,请稍后...... 完成后请关闭此提示！"));
}

void dayin7::Command2_Click()
{
    Unload();
}

} // namespace jxc
