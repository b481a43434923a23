#pragma once

#include "platform/forms.h"

#include <QString>

class QFrame;
class QPushButton;

namespace jxc {

class Label;

/// The letterhead window: a small preview of the letterhead and the print of a letterhead sheet.
class dayin7 : public Form
{
    Q_OBJECT

public:
    dayin7();

    QFrame *Shape1;        // the previewed sheet
    Label *Label1;         // HeaderLine1, 14 points
    Label *Label2;         // HeaderLine2, 8 points
    Label *Label3;         // HeaderLine3, 8 points
    QFrame *Line1;         // the rule under the previewed letterhead
    QPushButton *Command1; // "打印信笺"
    QPushButton *Command2; // "关  闭"

    void Command1_Click();
    void Command2_Click();

    /// Why the last print failed; empty when it was sent.
    QString lastError() const { return m_lastError; }

protected:
    void Form_Load() override;

private:
    QString m_lastError;
};

} // namespace jxc
