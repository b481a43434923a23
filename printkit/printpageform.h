#pragma once

#include "platform/forms.h"
#include "printkit/pagewindow.h"

#include <QString>

#include <functional>

class QLabel;

namespace jxc {

/// A print page: a window whose load prints, and whose surface then shows the status lines the
/// print wrote on its page window. Each page gives its name, title and size, and its load.
class PrintPageForm : public Form
{
    Q_OBJECT

public:
    /// Whether the load's print was sent.
    bool printed() const { return m_printed; }
    const PageWindow &page() const { return m_page; }
    /// Whether the status lines hold any text; a page without does not stand empty on the screen.
    bool showsText() const;

protected:
    /// A page with the object name name, the window title title and the size in pixels.
    PrintPageForm(const char *name, const QString &title, int width, int height);

    /// The page window the load's print writes its status lines on.
    PageWindow &pageWindow() { return m_page; }
    /// Shows the page window's lines on the surface.
    void showLines();
    void setPrinted(bool printed) { m_printed = printed; }
    /// The load's print in a job of its own, as printOnPage makes it on this page: status writes
    /// the lines once the job was sent, the surface shows them, a failed print says why.
    /// printed() then says whether it was sent.
    void printWithStatus(const std::function<void()> &print, const std::function<void(PageWindow &)> &status);

private:
    QLabel *m_surface;
    PageWindow m_page;
    bool m_printed = false;
};

} // namespace jxc
