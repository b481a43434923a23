/*
 * Measures a title or a letterhead line by writing it into the main window's label and reading
 * that label's width, so measuring also changes what the window shows. The window is looked up
 * anew on each call, so a ruler may outlive it.
 */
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

LetterheadRuler mainWindowLetterheadRuler()
{
    return [](const QString &text, int points) {
        dayin1 *main = Forms::ifLoaded<dayin1>();
        if (!main)
            return measureLetterheadLine(text, points);
        setCaptionFont(main->Lab单位名称, points, CaptionWeight::AsIs);
        main->Lab单位名称->setText(text);
        return dayin1::labelWidth(main->Lab单位名称);
    };
}

} // namespace jxc
