/*
 * Resets the shared program variables, compares the logged-in key with the grant, and turns
 * possibly empty variants into text.
 */
#include "common/module1.h"

namespace jxc {

void Module1::reset()
{
    QueryType = TodayText = DocumentNumberPrefix = CurrentUserName = PaperFormat = QVariant();
    for (QString *s :
         {&HeaderLine1,    &HeaderLine2,       &HeaderLine3,    &HeaderLineExtra1, &HeaderLineExtra2,
          &DocumentTitle,  &QuoteTitle,        &PrintCellText,  &TitleWidth,       &SubtitleWidth,
          &PrintTextWidth, &PreferredCustomer, &CurrentUserKey, &ManagerGrant,     &PrintCopies,
          &PrintDocNumber, &PrintCustomer,     &PrintIssuer,    &NoticeLine,       &FooterLine1,
          &FooterLine2})
        s->clear();
}

bool ManagerCheck()
{
    // The grant is tested for emptiness first because after reset() both texts are empty and would
    // compare equal, which would give the right before any login.
    return !Module1::ManagerGrant.isEmpty() && Module1::CurrentUserKey == Module1::ManagerGrant;
}

QString variantText(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace jxc
