#pragma once

#include "platform/forms.h"

class QLabel;

namespace jxc {

class Label;

/// The help window: a picture, the program's name and version, a notice line and two links
/// (the contact and download pages of the settings) that open in the browser.
class bangzhu : public Form
{
    Q_OBJECT

public:
    bangzhu();

    QLabel *Picture1;
    Label *Label2;
    Label *Label8;
    Label *Label6;
    Label *Label5;

    void Label6_Click();
    void Label5_Click();
};

} // namespace jxc
