#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

// The picture box of the original platform, as far as the windows draw on it.
namespace jxc {

/// Mouse buttons as the original's events give them (a sum of these while several are held).
enum MouseButtonCode : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

/// A drawing surface that keeps what is drawn on it and repaints it whenever it is uncovered.
/// Positions are twips from its top left corner (converted at the screen's resolution). The
/// pen (CurrentX, CurrentY) is where the next line starts.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    int CurrentX() const { return m_x; }
    int CurrentY() const { return m_y; }
    void setCurrentX(int twips) { m_x = twips; }
    void setCurrentY(int twips) { m_y = twips; }

    /// Draws a straight line in ForeColor, one pixel wide, from the pen to (x, y) and moves the
    /// pen there.
    void LineTo(int x, int y);
    /// Clears the surface to BackColor and puts the pen back at the top left corner.
    void Cls();

    QColor ForeColor() const { return m_fore; }
    void setForeColor(const QColor &color) { m_fore = color; }
    QColor BackColor() const { return m_back; }
    /// Also clears the surface, as the original's picture box does.
    void setBackColor(const QColor &color);

    /// What the surface keeps (at the widget's size; it grows with the widget, never shrinks).
    const QImage &image() const { return m_image; }

    /// Button: the button pressed (MouseDown) or the buttons held (MouseMove), as
    /// MouseButtonCode; Shift: 1 Shift, 2 Ctrl, 4 Alt; X, Y in twips.
    std::function<void(int Button, int Shift, int X, int Y)> MouseDown;
    std::function<void(int Button, int Shift, int X, int Y)> MouseMove;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPointF toPixels(int x, int y) const;
    int toTwipsX(qreal px) const;
    int toTwipsY(qreal px) const;
    void growImage();

    QImage m_image;
    QColor m_fore = Qt::black;
    QColor m_back = Qt::white;
    int m_x = 0;
    int m_y = 0;
};

} // namespace jxc
