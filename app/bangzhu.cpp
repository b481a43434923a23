/*
 * Builds the help window: a drawn banner, two texts and two labels that act as links. The
 * constructor creates the labels, has banner paint the picture for the screen's pixel ratio and
 * lets showLink give each link label its text and look. The link addresses come from the settings
 * and are read twice, once for the label and again at the click, so a click follows the setting as
 * it is then.
 */
#include "app/bangzhu.h"

#include "platform/application.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/namedcontrols.h"
#include "platform/settings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace jxc {

namespace {

// The window's picture: a banner with the program's name, drawn rather than shipped as a file.
QPixmap banner(qreal ratio)
{
    // The size is in logical pixels. At a ratio of 1.5 the pixmap holds 960 x 360 real pixels,
    // while the drawing below still counts in 640 x 240.
    const QSize size(640, 240);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content; filling it also keeps the corners outside the rounded
    // frame see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath frame;
    frame.addRoundedRect(QRectF(QPointF(0, 0), size), 14, 14);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x1d, 0x5c, 0x9c));
    sky.setColorAt(1, QColor(0x3f, 0x93, 0xd8));
    p.fillPath(frame, sky);

    // Goods stacked in the store, and sales that grow.
    const QColor box(0xf4, 0xc0, 0x5a);
    const QColor edge(0x8a, 0x5a, 0x12);
    p.setPen(QPen(edge, 2));
    p.setBrush(box);
    // Two boxes stand side by side with their bottoms at 190, and the third sits centred above the
    // gap: its middle, 85 + 35 = 120, is also the middle of the pair from 48 to 192.
    for (const QRectF &r : {QRectF(48, 130, 70, 60), QRectF(122, 130, 70, 60), QRectF(85, 66, 70, 60)}) {
        p.drawRect(r);
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + 16));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    const qreal heights[] = {40, 62, 84, 112};
    // The bars grow upwards from a common foot at 190, so the top is 190 minus the height: the
    // last one starts at x 284 and y 78.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(218 + i * 22, 190 - heights[i], 14, heights[i]));
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    p.drawLine(QPointF(40, 192), QPointF(318, 192));

    p.setPen(Qt::white);
    QFont name(windowFontFamily());
    name.setPixelSize(54);
    name.setBold(true);
    p.setFont(name);
    p.drawText(QRectF(330, 52, 290, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("jxcdesk"));
    QFont line(windowFontFamily());
    line.setPixelSize(24);
    p.setFont(line);
    p.drawText(QRectF(334, 128, 290, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("进 销 存 管 理 系 统"));
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(336, 168, 290, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("销售 · 进货 · 库存 · 帐务 · 打印"));
    return pixmap;
}

// A line that opens an address: shown as a link when the address is one, else plain and grey.
void showLink(Label *label, const QString &lead, const QString &address, const QString &missing)
{
    // One test decides text, underline, colour, pointer and tooltip together, so a label cannot
    // look like a link while it shows the missing-address text.
    const bool usable = isWebAddress(address);
    label->setText(lead + (usable ? address.trimmed() : missing));
    QFont font = label->font();
    // Set in both cases, so that calling this again for a label whose address has gone takes the
    // underline away.
    font.setUnderline(usable);
    label->setFont(font);
    label->setStyleSheet(usable ? QStringLiteral("color: #1a55a8") : QStringLiteral("color: gray"));
    label->setCursor(usable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    label->setToolTip(usable ? QStringLiteral("点击在浏览器中打开") : QString());
}

} // namespace

bangzhu::bangzhu()
{
    named(this, "bangzhu");
    setWindowTitle(QStringLiteral("jxcdesk"));

    Picture1 = named(new QLabel(this), "Picture1");
    Label2 = namedLabel(this, "Label2", QStringLiteral("jxcdesk 进销存管理系统  V3.51"));
    Label8 = namedLabel(this, "Label8",
                        QStringLiteral("适用于小型商贸企业：销售开单、进货与退货、库存、客户帐务和单据打印，"
                                       "日常业务在一个窗口中完成。"));
    // Created empty because showLink supplies the whole text further down, once the font is set.
    Label6 = namedLabel(this, "Label6", QString());
    Label5 = namedLabel(this, "Label5", QString());

    // The texts are shown as they stand, an address from the settings included.
    for (Label *l : {Label2, Label8, Label6, Label5})
        l->setTextFormat(Qt::PlainText);
    Picture1->setPixmap(banner(devicePixelRatioF()));
    Picture1->setAlignment(Qt::AlignCenter);
    setCaptionFont(Label2, 16);
    Label2->setAlignment(Qt::AlignCenter);
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignCenter);
    for (Label *l : {Label6, Label5}) {
        // The font is set before showLink runs, as showLink takes the label's current font and
        // changes nothing in it but the underline.
        setCaptionFont(l, 11, CaptionWeight::AsIs);
        l->setAlignment(Qt::AlignCenter);
    }
    showLink(Label6, QStringLiteral("联系与服务："), settings::contactPageAddress(),
             QStringLiteral("未设置联系网页"));
    showLink(Label5, QStringLiteral("软件下载与更新："), settings::downloadPageAddress(),
             QStringLiteral("未设置下载网页"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    layout->setSpacing(14);
    layout->addWidget(Picture1);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(Label8);
    layout->addStretch(1);
    layout->addWidget(Label6);
    layout->addWidget(Label5);
    layout->addStretch(1);
    resize(twipsToPixels(this, 10470), twipsToPixels(this, 8235));

    Label6->Click = [this] { Label6_Click(); };
    Label5->Click = [this] { Label5_Click(); };
}

void bangzhu::Label6_Click()
{
    // Whether the browser shows the page is not known here and not reported.
    openWebAddress(settings::contactPageAddress());
}

void bangzhu::Label5_Click()
{
    openWebAddress(settings::downloadPageAddress());
}

} // namespace jxc
