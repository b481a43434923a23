#pragma once

#include "platform/forms.h"

namespace jxc {

/// The start-up window: never shown, it exists only for its load.
class sy : public Form
{
    Q_OBJECT

public:
    sy();

protected:
    void Form_Load() override;
};

} // namespace jxc
