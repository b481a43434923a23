#pragma once

#include "common/neighbourwindow.h"

class QPlainTextEdit;

namespace jxc {

/// The window "公司名称" as far as the main window uses it so far.
class shuoming : public NeighbourWindow
{
    Q_OBJECT

public:
    shuoming();
    QPlainTextEdit *Text1; // the three lines of table A

protected:
    void Form_Load() override;
};

} // namespace jxc
