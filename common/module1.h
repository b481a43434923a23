#pragma once

#include <QString>
#include <QVariant>

namespace jxc {

/// The program-wide variables of the shared module. Texts start as "", variants hold
/// nothing (an invalid QVariant: "" as text, 0 as a number). Never saved; every start sets
/// them again. Who writes each is fixed: see the comments.
struct Module1
{
    static inline QVariant QueryType;            // the query menus
    static inline QString HeaderLine1;           // start-up: "123456789"; main window load
    static inline QString HeaderLine2;           // main window load
    static inline QString HeaderLine3;           // main window load
    static inline QString HeaderLineExtra1;      // main window load: " "
    static inline QString HeaderLineExtra2;      // main window load: " "
    static inline QString DocumentTitle;         // load, title options, reprint, blank, returns, settings
    static inline QString QuoteTitle;            // load: "报 价 单"; quotation window
    static inline QString PrintCellText;         // the statement print of the sales query
    static inline QVariant TodayText;            // main, returns and quotation window loads
    static inline QVariant DocumentNumberPrefix; // main window load, from the header row
    static inline QVariant CurrentUserName;      // the login
    static inline QVariant PaperFormat;          // load, reprint, blank, returns, settings
    static inline QString TitleWidth;            // main window load; the letterhead print
    static inline QString SubtitleWidth;         // main window load
    static inline QString PrintTextWidth;        // each print page
    static inline QString PreferredCustomer;     // main window load
    static inline QString CurrentUserKey;        // the login (never shown or logged)
    static inline QString ManagerGrant;          // main window load (never shown or logged)
    static inline QString PrintCopies;           // main window load and each payment
    static inline QString PrintDocNumber;        // the payment
    static inline QString PrintCustomer;         // the payment
    static inline QString PrintIssuer;           // the payment
    static inline QString NoticeLine;            // main window load; the notice editor
    static inline QString FooterLine1;           // main window load; the notice editor
    static inline QString FooterLine2;           // main window load; the notice editor

    /// Back to the values at program start (for tests).
    static void reset();
};

/// The rights test: the logged-in user's key equals the grant read at the main window's load
/// (exact text; never with an empty grant).
bool ManagerCheck();

/// A variant as text: "" when it holds nothing or Null.
QString variantText(const QVariant &v);

} // namespace jxc
