/*
 * Gives a print page its window: a label laid out in the form shows, one per row, the lines held
 * in the page window, which printWithStatus has filled through printOnPage.
 */
#include "printkit/printpageform.h"

#include "platform/controls.h"
#include "printkit/printpage.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace jxc {

PrintPageForm::PrintPageForm(const char *name, const QString &title, int width, int height)
{
    named(this, name);
    setWindowTitle(title);
    m_surface = new QLabel(this);
    m_surface->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_surface);
    resize(width, height);
}

bool PrintPageForm::showsText() const
{
    const QList<PageWindow::Line> lines = m_page.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const PageWindow::Line &l) { return !l.text.isEmpty(); });
}

void PrintPageForm::showLines()
{
    m_surface->setText(m_page.texts().join(u'\n'));
}

void PrintPageForm::printWithStatus(const std::function<void()> &print,
                                    const std::function<void(PageWindow &)> &status)
{
    // printOnPage sets the surface text itself, after a failed print too, so showLines is not
    // needed here.
    m_printed = printOnPage(m_surface, m_page, print, status);
}

} // namespace jxc
