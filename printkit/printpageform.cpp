#include "printkit/printpageform.h"

#include "platform/controls.h"
#include "printkit/printpage.h"

#include <QLabel>
#include <QVBoxLayout>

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

void PrintPageForm::showLines()
{
    m_surface->setText(m_page.texts().join(u'\n'));
}

void PrintPageForm::printWithStatus(const std::function<void()> &print,
                                    const std::function<void(PageWindow &)> &status)
{
    m_printed = printOnPage(m_surface, m_page, print, status);
}

} // namespace jxc
