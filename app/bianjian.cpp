/*
 * Runs a scratch pad with a drawing surface, a text box and a button that clears the drawing. The
 * constructor builds the window and forwards the surface's mouse events to the two Picture1
 * handlers. A press sets the pen's position, and moves with the button held draw on from there, so
 * a stroke depends on the press coming first.
 */
#include "app/bianjian.h"

#include "platform/controls.h"
#include "platform/namedcontrols.h"
#include "platform/picturebox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

bianjian::bianjian()
{
    named(this, "bianjian");
    setWindowTitle(QStringLiteral("jxcdesk"));

    Picture1 = named(new PictureBox(this), "Picture1");
    Text1 = namedBox(this, "Text1");
    Command1 = namedButton(this, "Command1", QStringLiteral("清除"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("临 时 便 笺"));

    Picture1->setMinimumSize(twipsToPixels(this, 3000), twipsToPixels(this, 2000));
    Picture1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCaptionFont(Label1, 14);
    Label1->setStyleSheet(QStringLiteral("color: red"));
    Command1->setMinimumWidth(twipsToPixels(this, 975));

    // The surface sits in a sunken frame, as a picture box has its border.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto *inFrame = new QVBoxLayout(frame);
    // The one-pixel margin keeps the surface from covering the frame's border.
    inFrame->setContentsMargins(1, 1, 1, 1);
    inFrame->addWidget(Picture1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(Label1);
    bottom->addWidget(Text1, 1);
    bottom->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(twipsToPixels(this, 120), twipsToPixels(this, 120), twipsToPixels(this, 120),
                               twipsToPixels(this, 120));
    layout->setSpacing(twipsToPixels(this, 120));
    // The stretch gives extra height to the drawing surface, while the row below keeps its own.
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    setTabOrder(Text1, Command1);
    resize(twipsToPixels(this, 11625), twipsToPixels(this, 7890));

    Picture1->MouseDown = [this](int b, int s, int x, int y) { Picture1_MouseDown(b, s, x, y); };
    Picture1->MouseMove = [this](int b, int s, int x, int y) { Picture1_MouseMove(b, s, x, y); };
    connect(Command1, &QPushButton::clicked, this, &bianjian::Command1_Click);
}

void bianjian::Form_Load()
{
    // The surface keeps what is drawn by itself; it only needs its pointer.
    Picture1->setCursor(Qt::CrossCursor);
}

// Moves the pen to the pressed point without drawing; otherwise the next stroke would be joined to
// the end of the last one by a line.
void bianjian::Picture1_MouseDown(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    if (Button == vbLeftButton) {
        Picture1->setCurrentX(X);
        Picture1->setCurrentY(Y);
    }
}

void bianjian::Picture1_MouseMove(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    // Only the left button alone draws; with another one held the pen stays where it was.
    if (Button == vbLeftButton)
        Picture1->LineTo(X, Y);
}

void bianjian::Command1_Click()
{
    // Wipes the drawing and leaves the text in Text1 as it is.
    Picture1->Cls();
}

} // namespace jxc
