#pragma once

#include "platform/forms.h"

#include <QVBoxLayout>

namespace jxc {

/// The common shape of the windows that the main window opens and that are not complete yet:
/// their caption, the notice line as heading, the controls the openers touch, and a line that
/// says what is still to come.
class NeighbourWindow : public Form
{
    Q_OBJECT

public:
    NeighbourWindow(const char *name, const QString &caption, bool noticeHeading);

protected:
    /// Where the window's own controls go, above the closing note.
    QVBoxLayout *body() const { return m_body; }

private:
    QVBoxLayout *m_body;
};

} // namespace jxc
