#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace jxc {

/// Shows the wait cursor over the whole program while it lives, for a handler that can take more
/// than a few hundred milliseconds; every way out of the handler restores the cursor. Guards
/// nest. A message box shown meanwhile has the normal cursor (see NormalCursor).
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    /// Whether a guard is alive.
    static bool active();

private:
    bool m_set = false;
};

/// The normal cursor while it lives, also under a WaitCursor: for a box that waits for the user.
class NormalCursor
{
public:
    NormalCursor();
    ~NormalCursor();
    NormalCursor(const NormalCursor &) = delete;
    NormalCursor &operator=(const NormalCursor &) = delete;

private:
    bool m_set = false;
};

/// A notice without buttons, modal to the window of `owner`, shown at once and painted before
/// the long work starts, with the wait cursor; it goes when the guard goes.
class BusyNotice
{
public:
    BusyNotice(QWidget *owner, const QString &text);
    ~BusyNotice();
    BusyNotice(const BusyNotice &) = delete;
    BusyNotice &operator=(const BusyNotice &) = delete;

    QProgressDialog *dialog() const { return m_dialog.get(); }

private:
    WaitCursor m_cursor;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace jxc
