#include "printing/dayin2.h"

#include "app/dayin1.h"
#include "platform/controls.h"
#include "printing/mainruler.h"

#include <QLabel>
#include <QVBoxLayout>

namespace jxc {

dayin2::dayin2()
{
    named(this, "dayin2");
    setWindowTitle(QStringLiteral("jxcdesk"));
    m_surface = new QLabel(this);
    m_surface->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_surface);
    resize(295, 186); // 4425 by 2790 twips
}

void dayin2::Form_Load()
{
    dayin1 *main = Forms::ifLoaded<dayin1>();
    const QString date = main ? main->Text8->text() : QString();
    m_result = DocumentPrint(DocumentPrintInput::sale(date), mainWindowRuler(), &m_page);
    m_surface->setText(m_page.texts().join(u'\n'));
    if (main)
        main->afterSalePrint();
}

} // namespace jxc
