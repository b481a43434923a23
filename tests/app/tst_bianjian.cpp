/*
 * Drives the scratch pad with hand-made mouse events and checks two results: the ink in its image
 * and the place of its pen, CurrentX and CurrentY. Fixture opens the window, then press, move and
 * release act on the pad. A left press sets the pen; a move with only the left button held draws
 * from the pen to the pointer and takes the pen along; with another button held as well, both stay
 * as they are. Many checks probe the midpoint of the segment expected, or of one that would be
 * wrong.
 */
#include "app/bianjian.h"
#include "platform/controls.h"
#include "platform/picturebox.h"
#include "tests/support/uitest.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace jxc;

namespace {

// Mouse events with the buttons held given explicitly (QTest's own moves carry none).
void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // button is the one that changed, held the set still down after the event, so a plain left
    // release passes NoButton as held. sendEvent runs the handler before it returns, so the result
    // can be compared at once.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void press(QWidget *w, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    mouse(w, QEvent::MouseButtonPress, at, button, held);
}

void release(QWidget *w, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    mouse(w, QEvent::MouseButtonRelease, at, button, held);
}

void move(QWidget *w, QPoint at, Qt::MouseButtons held)
{
    mouse(w, QEvent::MouseMove, at, Qt::NoButton, held);
}

bool inked(const QImage &image, QPoint at)
{
    // A pixel or its neighbour (an anti-aliased line of one pixel may fall between two).
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            // The bounds test comes first because pixel() needs a point inside the image. Ink of
            // grey 200 or lighter does not count.
            if (image.rect().contains(p) && qGray(image.pixel(p)) < 200)
                return true;
        }
    return false;
}

// Stricter than inked: a pixel that differs at all from opaque white counts, so zero means an
// untouched pad.
int inkedPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// The pen is kept in twips, 1440 to the inch, events in pixels: at 96 dpi {20, 20} becomes {300,
// 300}.
QPoint twips(const PictureBox *box, QPoint px)
{
    return {qRound(px.x() * 1440.0 / box->logicalDpiX()), qRound(px.y() * 1440.0 / box->logicalDpiY())};
}

QPoint pen(const PictureBox *box)
{
    return {box->CurrentX(), box->CurrentY()};
}

struct Fixture
{
    test::UiSandbox ui;
    bianjian *w;
    // Initialised from w, so it must stay declared after it.
    PictureBox *pad;

    Fixture() : w(&Forms::get<bianjian>()), pad(w->Picture1) { w->Show(); }
};

} // namespace

class tst_bianjian : public QObject
{
    Q_OBJECT

private slots:
    void opensEmptyWithACrosshair();
    void leftButtonDrawsAChainOfLines();
    void pressWithoutMovingDrawsNothing();
    void otherButtonsDrawNothing_data();
    void otherButtonsDrawNothing();
    void rightButtonInterruptsTheLine();
    void clearEmptiesThePadAndTheNextPressStartsAnew();
    void drawingIsKeptWhenUncoveredOrResized();
};

void tst_bianjian::opensEmptyWithACrosshair()
{
    test::UiSandbox ui;
    bianjian &w = Forms::get<bianjian>();
    w.Show();
    QCOMPARE(w.windowTitle(), QStringLiteral("jxcdesk"));
    QCOMPARE(w.Label1->text(), QStringLiteral("临 时 便 笺"));
    QCOMPARE(w.Command1->text(), QStringLiteral("清除"));
    QCOMPARE(w.Picture1->cursor().shape(), Qt::CrossCursor);
    QVERIFY(!w.isShownModal());

    // Closing discards the drawing and the text: the next opening starts empty.
    press(w.Picture1, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    move(w.Picture1, {50, 50}, Qt::LeftButton);
    w.Text1->setText(QStringLiteral("回电话"));
    // Makes sure there is a drawing to lose; otherwise the zero after reopening would prove
    // nothing.
    QVERIFY(inkedPixels(w.Picture1->image()) > 0);
    w.close();
    QCOMPARE(Forms::ifLoaded<bianjian>(), nullptr);
    // Carries out a pending deleteLater() now, as no event loop runs here to do it, before the
    // window is asked for again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bianjian &again = Forms::get<bianjian>();
    again.Show();
    QCOMPARE(inkedPixels(again.Picture1->image()), 0);
    QCOMPARE(again.Text1->text(), QString());
}

void tst_bianjian::leftButtonDrawsAChainOfLines()
{
    Fixture f;
    press(f.pad, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(pen(f.pad), twips(f.pad, {20, 20}));
    move(f.pad, {120, 20}, Qt::LeftButton);
    move(f.pad, {120, 120}, Qt::LeftButton);
    QCOMPARE(pen(f.pad), twips(f.pad, {120, 120}));
    const QImage &image = f.pad->image();
    QVERIFY(inked(image, {70, 20}));  // the first segment
    QVERIFY(inked(image, {120, 70})); // the second, from where the first ended
    QVERIFY(!inked(image, {70, 70})); // no line from the start to the end
    QVERIFY(!inked(image, {200, 200}));
    release(f.pad, {120, 120}, Qt::LeftButton, Qt::NoButton);
    move(f.pad, {200, 120}, Qt::NoButton); // moving without a button draws nothing
    QVERIFY(!inked(image, {160, 120}));
    QCOMPARE(pen(f.pad), twips(f.pad, {120, 120}));
}

void tst_bianjian::pressWithoutMovingDrawsNothing()
{
    Fixture f;
    press(f.pad, {60, 60}, Qt::LeftButton, Qt::LeftButton);
    release(f.pad, {60, 60}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(inkedPixels(f.pad->image()), 0); // not even a dot
}

void tst_bianjian::otherButtonsDrawNothing_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("held");
    QTest::newRow("right") << int(Qt::RightButton) << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::MiddleButton);
    QTest::newRow("left and right") << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton);
    QTest::newRow("left and middle") << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::MiddleButton);
}

void tst_bianjian::otherButtonsDrawNothing()
{
    QFETCH(int, pressed);
    QFETCH(int, held);
    Fixture f;
    // A left press sets the pen even with a second button held, so those two rows expect it at
    // {30, 30}; after a right or middle press it is still at the origin.
    const QPoint start = pressed == Qt::LeftButton ? twips(f.pad, {30, 30}) : QPoint(0, 0);
    press(f.pad, {30, 30}, Qt::MouseButton(pressed), Qt::MouseButtons(held));
    move(f.pad, {90, 90}, Qt::MouseButtons(held));
    QCOMPARE(inkedPixels(f.pad->image()), 0);
    QCOMPARE(pen(f.pad), start); // only the left button moves the pen
}

void tst_bianjian::rightButtonInterruptsTheLine()
{
    Fixture f;
    press(f.pad, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    move(f.pad, {100, 20}, Qt::LeftButton);
    press(f.pad, {100, 20}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    move(f.pad, {100, 100}, Qt::LeftButton | Qt::RightButton);
    QVERIFY(!inked(f.pad->image(), {100, 60}));
    QCOMPARE(pen(f.pad), twips(f.pad, {100, 20}));
    release(f.pad, {100, 100}, Qt::RightButton, Qt::LeftButton);
    // One straight segment from the last drawn point, and the line goes on from there.
    move(f.pad, {180, 100}, Qt::LeftButton);
    move(f.pad, {180, 180}, Qt::LeftButton);
    const QImage &image = f.pad->image();
    // {140, 60} is halfway from the pen at {100, 20} to {180, 100}. Ink at {100, 60} would mean
    // the move with both buttons drew, at {140, 100} that the line restarted where the right
    // button was released.
    QVERIFY(inked(image, {140, 60}));
    QVERIFY(!inked(image, {100, 60}));
    QVERIFY(!inked(image, {140, 100}));
    QVERIFY(inked(image, {180, 140}));
}

void tst_bianjian::clearEmptiesThePadAndTheNextPressStartsAnew()
{
    Fixture f;
    press(f.pad, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    move(f.pad, {100, 100}, Qt::LeftButton);
    release(f.pad, {100, 100}, Qt::LeftButton, Qt::NoButton);
    f.w->Command1->click();
    QCOMPARE(inkedPixels(f.pad->image()), 0);
    QCOMPARE(pen(f.pad), QPoint(0, 0));

    press(f.pad, {150, 60}, Qt::LeftButton, Qt::LeftButton);
    move(f.pad, {200, 60}, Qt::LeftButton);
    QVERIFY(inked(f.pad->image(), {175, 60}));
    // Halfway from the origin, where clearing left the pen, to the press at {150, 60}: ink here
    // would mean the press drew a line instead of just setting the pen.
    QVERIFY(!inked(f.pad->image(), {75, 30})); // nothing from the corner
}

void tst_bianjian::drawingIsKeptWhenUncoveredOrResized()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.w));
    press(f.pad, {20, 40}, Qt::LeftButton, Qt::LeftButton);
    move(f.pad, {160, 40}, Qt::LeftButton);
    // Shown again from what the pad keeps: after a repaint, and after shrinking and growing back.
    QVERIFY(inked(f.pad->grab().toImage(), {90, 40}));
    const QSize size = f.w->size();
    f.w->resize(size / 2);
    // Lets the smaller size take effect before the window grows back; without this the pad might
    // not go through it.
    QCoreApplication::processEvents();
    f.w->resize(size);
    QCoreApplication::processEvents();
    QVERIFY(inked(f.pad->grab().toImage(), {90, 40}));
    QVERIFY(inked(f.pad->image(), {150, 40}));
}

QTEST_MAIN(tst_bianjian)
#include "tst_bianjian.moc"
