#pragma once

#include "printkit/documentprint.h"
#include "printkit/printpageform.h"

namespace jxc {

/// The sale print page: its load prints the document just paid; its caller closes it.
class dayin2 : public PrintPageForm
{
    Q_OBJECT

public:
    dayin2();

    /// How the print of the last load went.
    const DocumentPrintResult &result() const { return m_result; }

protected:
    void Form_Load() override;

private:
    DocumentPrintResult m_result;
};

} // namespace jxc
