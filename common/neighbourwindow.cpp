/*
 * Builds the frame of an unfinished window from top to bottom: an optional heading, the space that
 * a derived window fills through body(), the closing note and the close button.
 */
#include "common/neighbourwindow.h"

#include "common/module1.h"
#include "platform/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

NeighbourWindow::NeighbourWindow(const char *name, const QString &caption, bool noticeHeading)
{
    named(this, name);
    setWindowTitle(caption);
    auto *root = new QVBoxLayout(this);
    if (noticeHeading) {
        // The text is copied when the window is built, so a later change of NoticeLine does not
        // reach a window already open.
        auto *heading = new QLabel(Module1::NoticeLine, this);
        QFont f = heading->font();
        f.setPointSize(14);
        f.setBold(true);
        heading->setFont(f);
        heading->setAlignment(Qt::AlignCenter);
        root->addWidget(heading);
    }
    m_body = new QVBoxLayout;
    // Passes the body layout to root, which then owns it; stretch 1 gives it the spare height.
    root->addLayout(m_body, 1);
    auto *note = new QLabel(QStringLiteral("本窗口的其余功能尚未提供。"), this);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: gray"));
    root->addWidget(note);
    auto *close = named(new QPushButton(QStringLiteral("关闭"), this), "closeButton");
    connect(close, &QPushButton::clicked, this, &Form::Unload);
    root->addWidget(close, 0, Qt::AlignRight);
    resize(520, 300);
}

} // namespace jxc
