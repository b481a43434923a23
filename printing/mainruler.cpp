#include "printing/mainruler.h"

#include "app/dayin1.h"
#include "platform/controls.h"

namespace jxc {

TitleRuler mainWindowRuler()
{
    return [](const QString &title) {
        dayin1 *main = Forms::ifLoaded<dayin1>();
        if (!main)
            return measureTitle(title);
        main->Lab表格类型->setText(title);
        return dayin1::labelWidth(main->Lab表格类型);
    };
}

} // namespace jxc
