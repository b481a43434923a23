#pragma once

#include "platform/forms.h"

namespace jxc {

/// The main sales window.
class dayin1 : public Form
{
    Q_OBJECT

public:
    dayin1();

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
};

} // namespace jxc
