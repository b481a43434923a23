#pragma once

#include "platform/forms.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

namespace jxc {

class Label;
class TextBox;

/// The supplier window "供货单位详细信息": the details of the supplier named in the purchasing
/// window's supplier box, saved or deleted under its short name.
class gonghuodanwei : public Form
{
    Q_OBJECT

public:
    gonghuodanwei();

    Label *Label1; // "供货单位详细信息"
    Label *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    TextBox *Text1;        // short name, as the purchasing window gave it (not edited here)
    TextBox *Text2;        // full name
    TextBox *Text3;        // telephone
    TextBox *Text4;        // contact person
    TextBox *Text5;        // address
    TextBox *Text6;        // bank
    QTextEdit *Text7;      // remarks
    TextBox *Text8;        // account number
    QListWidget *List1;    // banks
    QPushButton *Command1; // "保存退出"
    QPushButton *Command2; // "删除此单位"

    void List1_Click(QListWidgetItem *item);
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
};

} // namespace jxc
