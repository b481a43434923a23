/*
 * Guards that push an override cursor when built and pop it when destroyed, so nested ones must
 * end in reverse order. A shared depth counts the live wait guards, and the normal-cursor guard
 * acts only while it is above zero. The busy notice holds a wait guard beside its dialog.
 */
#include "platform/waitcursor.h"

#include <QGuiApplication>
#include <QProgressDialog>

namespace jxc {

namespace {

int &depth()
{
    static int d = 0;
    return d;
}

bool haveGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

WaitCursor::WaitCursor()
{
    // Counted without a GUI too, so active() answers the same there.
    ++depth();
    if (haveGui()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
}

WaitCursor::~WaitCursor()
{
    --depth();
    // Pops only what this guard pushed.
    if (m_set && haveGui())
        QGuiApplication::restoreOverrideCursor();
}

bool WaitCursor::active()
{
    return depth() > 0;
}

NormalCursor::NormalCursor()
{
    if (WaitCursor::active() && haveGui()) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_set = true;
    }
}

NormalCursor::~NormalCursor()
{
    if (m_set && haveGui())
        QGuiApplication::restoreOverrideCursor();
}

BusyNotice::BusyNotice(QWidget *owner, const QString &text)
    : m_dialog(std::make_unique<QProgressDialog>(text, QString(), 0, 0, owner))
{
    m_dialog->setWindowTitle(QStringLiteral("提示"));
    m_dialog->setCancelButton(nullptr);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->show();
    // The work that follows holds the event loop: the notice is painted now or never.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_dialog->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyNotice::~BusyNotice()
{
    // After this the members go in reverse order: the dialog, then the wait cursor.
    m_dialog->hide();
}

} // namespace jxc
