#pragma once

#include "platform/forms.h"
#include "printing/documentprint.h"
#include "printing/pagewindow.h"

class QLabel;

namespace jxc {

/// The sale print page: its load prints the document just paid; its caller closes it.
class dayin2 : public Form
{
    Q_OBJECT

public:
    dayin2();

    /// How the print of the last load went.
    const DocumentPrintResult &result() const { return m_result; }
    const PageWindow &page() const { return m_page; }

protected:
    void Form_Load() override;

private:
    QLabel *m_surface;
    PageWindow m_page;
    DocumentPrintResult m_result;
};

} // namespace jxc
