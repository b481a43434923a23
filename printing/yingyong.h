#pragma once

#include "platform/forms.h"
#include "printing/blankdocument.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace jxc {

/// The blank document window ("单据类型"): the operator picks a document type, which sets the
/// title, and prints a blank form of it to be written by hand. Its load and its close button
/// take the paper format and the default title from the print settings again.
class yingyong : public Form
{
    Q_OBJECT

public:
    yingyong();

    QPushButton *Command2; // "打  印"
    QGroupBox *Frame1;     // "选择单据类型"
    QRadioButton *Option1; // "发货单": "销 售 单"
    QRadioButton *Option3; // "送货单": "送 货 单 "
    QRadioButton *Option4; // "出货单": "出 货 单"
    QRadioButton *Option5; // "退货单": "退 货 单"
    QRadioButton *Option2; // "收  据": "收  据"
    QPushButton *Command1; // "关  闭"

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Command2_Click();
    void Command1_Click();

    /// How the last "打  印" went.
    const BlankDocumentResult &lastPrint() const { return m_lastPrint; }

protected:
    void Form_Load() override;

private:
    /// PaperFormat and DocumentTitle from the print settings, and the option of that title
    /// ticked as a click does.
    void readPrintSettings();

    BlankDocumentResult m_lastPrint;
};

} // namespace jxc
