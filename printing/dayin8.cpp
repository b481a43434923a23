/*
 * Shows a scaled picture of the requisition form and prints the form on request. FormPicture draws
 * from the rules, captions and title of requisitionForm(), so the picture follows changes made
 * there. The header line is a label laid over the picture and filled from Module1 at the load.
 * Command1_Click prints through printRequisitionForm, not from the widget, and keeps the failure
 * text in m_lastError.
 */
#include "printing/dayin8.h"

#include "common/module1.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/namedcontrols.h"
#include "platform/textmetrics.h"
#include "printkit/printfailurebox.h"
#include "printkit/requisitionform.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The picture of the form: the title, the lines and the captions as they print, drawn from the
// form itself; line 1 is not part of it (Label1 shows it).
class FormPicture : public QWidget
{
public:
    explicit FormPicture(QWidget *parent) : QWidget(parent) { setMinimumSize(668, 448); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::lightGray, 0));
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height, so the rectangle is shrunk to keep the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));

        // The printed area in twips, scaled to fit and centred.
        const QRectF area(500, 0, 10800, 7300);
        // The smaller ratio lets the whole area fit. At 668 by 448 the ratios are about 0.0619 and
        // 0.0614, so the height decides and about 2.6 pixels stay free on the left and right.
        const double s = qMin(width() / area.width(), height() / area.height());
        p.translate((width() - area.width() * s) / 2, (height() - area.height() * s) / 2);
        p.scale(s, s);
        // Applied to the coordinates first, before the scaling: x = 500 lands on the left edge of
        // the centred area.
        p.translate(-area.left(), -area.top());
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);

        const RequisitionForm &form = requisitionForm();
        // A pen of width 0 stays one pixel wide whatever the scale; a width of 1 would be one twip
        // and shrink with the picture.
        p.setPen(QPen(Qt::black, 0));
        for (const RequisitionForm::Rule &r : form.rules)
            p.drawLine(QLineF(r.x1, r.y1, r.x2, r.y2));
        const auto text = [&p](double x, double y, double points, const QString &t) {
            const QFont f = printingFont(points, true);
            p.setFont(f);
            // drawText takes the baseline, while y is the top of the text, so the font's ascent is
            // added.
            p.drawText(QPointF(x, y + QFontMetricsF(f).ascent()), t);
        };
        text(requisitionTitleX(form.title), 800, 18, form.title);
        for (const RequisitionForm::Caption &c : form.captions)
            text(c.x, c.y, 16, c.text);
    }
};

} // namespace

dayin8::dayin8()
{
    named(this, "dayin8");
    setWindowTitle(QStringLiteral("打印办公用品申领单"));

    Image1 = named(new FormPicture(this), "Image1");
    Label1 = namedLabel(Image1, "Label1", QString());
    Label1->setStyleSheet(QStringLiteral("background: white;"));
    auto *picture = new QVBoxLayout(Image1);
    picture->setContentsMargins(0, 4, 0, 0);
    picture->addWidget(Label1, 0, Qt::AlignHCenter);
    picture->addStretch();

    Command1 = namedButton(this, "Command1", QStringLiteral("打  印"));
    Command2 = namedButton(this, "Command2", QStringLiteral("返  回"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(5);
    buttons->addWidget(Command1);
    buttons->addStretch(4);
    buttons->addWidget(Command2);
    buttons->addStretch(5);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 16);
    layout->addWidget(Image1, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    resize(708, 542); // 10620 by 8130 twips

    connect(Command1, &QPushButton::clicked, this, &dayin8::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &dayin8::Command2_Click);
}

void dayin8::Form_Load()
{
    setCaptionFont(Label1, 18, CaptionWeight::AsIs);
    Label1->setText(Module1::HeaderLine1);
}

void dayin8::Command1_Click()
{
    m_lastError = printRequisitionForm();
    if (!m_lastError.isEmpty()) {
        reportPrintFailure(m_lastError);
        return;
    }
    MsgBox(QStringLiteral("正在打印,请稍后...... 完成后请关闭此提示！"));
}

void dayin8::Command2_Click()
{
    Unload();
}

} // namespace jxc
