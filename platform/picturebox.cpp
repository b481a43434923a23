/*
 * Paints a widget from an image it keeps: LineTo and Cls draw into the image and ask for a
 * repaint, and paintEvent only copies the image to the screen. growImage runs ahead of each of
 * these, so the image covers the widget before it is used. Callers work in twips, 1440 to the
 * inch, which toPixels turns into widget pixels; the mouse handlers go the other way and hand
 * twips to their callbacks.
 */
#include "platform/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace jxc {

namespace {

// Left and middle held together give 1 + 4 = 5; a button outside these three adds nothing, so
// pressing it alone gives 0.
int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= vbLeftButton;
    if (buttons & Qt::RightButton)
        code |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        code |= vbMiddleButton;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Everything is painted from the kept image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // moves without a button come too, as the original's do
}

// At 96 dpi a pixel is 15 twips, so x = 100 becomes 6.67; the fraction is kept for the antialiased
// line.
QPointF PictureBox::toPixels(int x, int y) const
{
    return {x * logicalDpiX() / 1440.0, y * logicalDpiY() / 1440.0};
}

int PictureBox::toTwipsX(qreal px) const
{
    return qRound(px * 1440.0 / logicalDpiX());
}

int PictureBox::toTwipsY(qreal px) const
{
    return qRound(px * 1440.0 / logicalDpiY());
}

void PictureBox::growImage()
{
    const qreal ratio = devicePixelRatioF();
    // Each side takes the larger of widget and image: an image of 300x200 and a widget of 250x260
    // at ratio 1 give 300x260, so strokes outside a narrowed widget come back when it widens.
    const QSize wanted = (size() * ratio).expandedTo(m_image.size());
    if (!m_image.isNull() && wanted == m_image.size())
        return;
    // A widget without area still gets one pixel, since a QPainter cannot begin on a null image.
    QImage grown(wanted.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    grown.fill(m_back);
    if (!m_image.isNull()) {
        QPainter p(&grown);
        p.drawImage(QPointF(0, 0), m_image);
    }
    m_image = grown;
}

void PictureBox::LineTo(int x, int y)
{
    growImage();
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_fore, 1.0, Qt::SolidLine, Qt::RoundCap));
    const QPointF from = toPixels(m_x, m_y);
    const QPointF to = toPixels(x, y);
    p.drawLine(from, to);
    p.end();
    m_x = x;
    m_y = y;
    // Only the strip of the new segment needs painting again.
    update(QRectF(from, to).normalized().adjusted(-2, -2, 2, 2).toAlignedRect());
}

void PictureBox::Cls()
{
    growImage();
    m_image.fill(m_back);
    m_x = 0;
    m_y = 0;
    update();
}

void PictureBox::setBackColor(const QColor &color)
{
    // Stored first, because Cls fills with m_back.
    m_back = color;
    Cls();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    growImage();
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_image); // clipped to the uncovered part
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    growImage();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (MouseDown)
        MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), toTwipsX(event->position().x()),
                  toTwipsY(event->position().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (MouseMove)
        MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()),
                  toTwipsX(event->position().x()), toTwipsY(event->position().y()));
}

} // namespace jxc
