#pragma once

#include "platform/forms.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace jxc {

class TextBox;

/// The customer record window "客户详细信息": the record of the customer in the main window's
/// customer box, kept, deleted and printed on a shipping label.
class kehuxinxi : public Form
{
    Q_OBJECT

public:
    kehuxinxi();

    TextBox *Text1;        // short name, locked: the main window's customer
    TextBox *Text2;        // full name
    TextBox *Text3;        // phone
    TextBox *Text4;        // contact person
    TextBox *Text5;        // address
    TextBox *Text6;        // bank
    QPlainTextEdit *Text7; // remark
    TextBox *Text8;        // account number
    QListWidget *List1;    // the banks
    QPushButton *Command1, *Command2, *Command3;

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    /// Why the last label print failed; "" after one that was sent.
    QString lastError() const { return m_lastError; }

protected:
    void Form_Load() override;

private:
    QString m_lastError;
};

} // namespace jxc
