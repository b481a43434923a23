#pragma once

#include "platform/forms.h"

#include <QString>

class QPushButton;
class QWidget;

namespace jxc {

class Label;

/// The requisition window: a picture of the office-supplies requisition form and its print.
class dayin8 : public Form
{
    Q_OBJECT

public:
    dayin8();

    QWidget *Image1;       // the fixed picture of the printed form
    Label *Label1;         // HeaderLine1, 18 points, at the top of the picture
    QPushButton *Command1; // "打  印"
    QPushButton *Command2; // "返  回"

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
