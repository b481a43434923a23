/*
 * Sends positioned text to the one shared printer and screens typed keys against a permitted set.
 */
#include "common/sharedroutines.h"

#include "platform/beep.h"
#include "platform/printer.h"

namespace jxc {

void prnt1(double X, double Y, double font, const QString &txt)
{
    Printer &p = printer();
    p.setCurrentX(X);
    p.setCurrentY(Y);
    // Bold and size are not restored afterwards.
    p.setFontBold(true);
    p.setFontSize(font);
    p.Print(txt);
}

int ValiText(int KeyIn, const QString &ValidateString, bool Editable)
{
    QString allowed = ValidateString.toUpper();
    if (Editable)
        allowed += QChar(8);
    // The mask maps negative codes to their UTF-16 unit: -1 becomes 0xFFFF.
    const QString key = QString(QChar(char16_t(KeyIn & 0xFFFF))).toUpper();
    if (allowed.contains(key, Qt::CaseInsensitive))
        return KeyIn;
    Beep();
    return 0;
}

} // namespace jxc
