#pragma once

#include "platform/forms.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace jxc {

class Label;
class TextBox;

/// The reprint window "重打单据": a stored document printed again by its number under the title
/// of the chosen option ("确定", through the reprint page dayin6), or without prices in the
/// window itself ("特打").
class budayin : public Form
{
    Q_OBJECT

public:
    budayin();

    Label *Label1;         // "请输入要打印的单据编号"
    Label *Label2;         // where a forgotten number is found
    TextBox *Text1;        // the document number
    QPushButton *Command1; // "确定"
    QPushButton *Command2; // "特打"
    QPushButton *Command3; // "关闭"
    QGroupBox *Frame1;     // "打印选项"
    QRadioButton *Option1, *Option3, *Option4, *Option5, *Option2;
    Label *Label3; // what "特打" is for

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Text1_KeyPress(int &KeyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    /// The load's steps: PaperFormat and DocumentTitle from the print settings, and the option of
    /// that title ticked as a click does.
    void takePrintSettings();
    /// Sets DocumentTitle to the title that the given use gives the ticked option; unchanged
    /// without a ticked option.
    enum class TitleUse { Confirm, Special };
    void setTitleOfTickedOption(TitleUse use);

    bool m_confirmed = false; // closed by "确定": the reprint's title stays for the next print
};

} // namespace jxc
