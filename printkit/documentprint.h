#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace jxc {

class PageWindow;
struct PaperLayout;

/// What a reprint prints in its head: the columns of the first stored row of a document
/// (a Null column reads as "").
struct StoredDocumentHead
{
    QString number;   ///< bianhao
    QString customer; ///< kehu
    QString date;     ///< shijian
    QString shipper;  ///< fahuoren
};

/// The head of the document stored in songhuodan under number, compared as it stands (blanks
/// included, so " rq000001" is not "rq000001"); nothing when no row carries it. Throws
/// DataError when the database cannot be read.
std::optional<StoredDocumentHead> readDocumentHead(const QString &number);

/// What a print page reads before it prints one sales or return document.
struct DocumentPrintInput
{
    enum Kind {
        /// The sale just paid: the rows of songhuodan whose bianhao equals number, in table order.
        Sale,
        /// A return just stored: its own staged lines (stagedIds) of songhuodantmp, in table order;
        /// the number printed is the bianhao of the first of them ("" without one). The clean-up
        /// discards these lines.
        Return,
        /// A stored document printed again: the rows of songhuodan by number, as Sale, but the
        /// issuer's line reads "发货单位及经手人：" and the shipper, FooterLine2 after it.
        Reprint,
        /// A stored document without prices: as Reprint, but the price and amount cells stay
        /// empty, the total is 0.00, FooterLine2 stands on a line of its own and the issuer's line
        /// carries "收货单位及经手人：" as well.
        SpecialPrint,
    };
    Kind kind = Sale;
    QString number;          ///< Sale, Reprint, SpecialPrint: the document's number
    QList<qint64> stagedIds; ///< Return: the ids of the return's staged lines
    QString customer;        ///< printed after "客户名称: "
    QString issuer;          ///< after "开票人：" (a reprint: "发货单位及经手人：")
    QString date;            ///< printed after "日期: ": the main window's date box Text8
    QString title;           ///< DocumentTitle, printed and measured with its blanks
    QString paperFormat;     ///< PaperFormat: "0" to "3"
    QString copies;          ///< PrintCopies
    QString footerLine1;     ///< printed trimmed after "说明: "
    QString footerLine2;     ///< printed trimmed on the issuer's line
    QString printCellText;   ///< printed as it is at the very foot, in 8 points

    /// The sale just paid, from the program-wide variables: PrintDocNumber, PrintCustomer (also
    /// under the title "退 货 单": a sale is printed for the customer who paid it), PrintIssuer,
    /// DocumentTitle, PaperFormat, PrintCopies, FooterLine1, FooterLine2, PrintCellText; the date
    /// is the text of the main window's Text8.
    static DocumentPrintInput sale(const QString &date);
    /// A sales return whose lines are staged under stagedIds: the program-wide variables as for a
    /// sale, but the customer is the returns window's customer box when DocumentTitle is
    /// "退 货 单", else the main window's; the issuer is the main window's shipper box.
    static DocumentPrintInput salesReturn(const QList<qint64> &stagedIds, const QString &date,
                                          const QString &returnsCustomer, const QString &mainCustomer,
                                          const QString &mainShipper);
    /// A stored document printed again, once (PrintCopies is not read), under DocumentTitle, in
    /// PaperFormat, with the foot lines and PrintCellText: number, customer, date and shipper
    /// are the stored ones of its head.
    static DocumentPrintInput reprint(const StoredDocumentHead &head);
    /// The same without prices (the special print).
    static DocumentPrintInput specialPrint(const StoredDocumentHead &head);
};

/// The TitleRuler: puts a title into the main window's label Lab表格类型 (15 points) and gives
/// the label's width in twips.
using TitleRuler = std::function<double(const QString &title)>;

/// A ruler without the window: the title's width at 15 points by the measuring service.
double measureTitle(const QString &title);

struct DocumentPrintResult
{
    int jobsSent = 0; ///< copies sent to the printer, one job each
    /// Empty when every copy asked for was sent and the clean-up ran; else why not, to be shown:
    /// "没有可用的打印机", the printer's reason, an invalid paper format, a width or a database
    /// error. The copy that failed was abandoned, not half sent.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The parts of a document's page that the blank form prints too, so both fit their texts alike:
// each through printCell, within its cell, above the rule under it.

/// The head fields under the letterhead, then the header rule: the number and the date end at the
/// grid's right edge; the customer before the date, before the title where the title's line comes
/// down to its own (PrintTextWidth centres the title), and above customerBottom where the layout
/// has one. Throws PrintFailure when PrintTextWidth holds no number.
void printDocumentHead(const PaperLayout &layout, const QString &number, const QString &customer,
                       const QString &date);

/// The column headings, each above the line that closes the heading row.
void printDocumentHeadings(const PaperLayout &layout);

/// The totals line in the box under the row line at `top`: the capitals label followed by
/// `words`, up to where the figure begins, and `figure` up to the grid's edge, both above the
/// box's bottom line. They are figures: they print whole, smaller where they must.
void printDocumentTotals(const PaperLayout &layout, double top, const QString &words, const QString &figure);

/// The foot lines of a document's page, as they print.
struct DocumentFoot
{
    QString footer1;       ///< after "说明: "
    QString issuer;        ///< the issuer's line: its label and the name
    QString footer2;       ///< where the layout's footer2Place puts it
    QString receiver;      ///< the special print's "收货单位及经手人：", or empty
    QString printCellText; ///< at the very foot, in 8 points
};

/// The foot lines under the totals box whose bottom line is at `boxBottom`, each ending at the
/// grid's edge, and the issuer text before what stands after it on its line.
void printDocumentFoot(const PaperLayout &layout, double boxBottom, const DocumentFoot &foot);

/// Prints one document on the program's printer: for each of copyCount(PrintCopies) copies one
/// print job of one page in the paper layout of the format, drawn through prnt1 and the
/// printer's lines: the title measured on the ruler into PrintTextWidth, the centred letterhead
/// (HeaderLine1..3, TitleWidth, SubtitleWidth of the program-wide variables), number, customer
/// and date, the grid of the rows (at least 5), the total in figures and in capitals, the foot
/// lines; then the copy's status lines on the page, if one is given. A failure stops at once:
/// the copy in progress is abandoned and no later copy is drawn; an invalid paper format is a
/// failure (no job). Rows print their stored texts, the unit price in "####0.000" and the amount
/// in "####0.00" (formatCell); a Null column prints as empty text.
/// The clean-up runs after the last copy and after a failure alike: a return's staged lines
/// are deleted; a sale's lines left the staging table at its payment, so a sale print deletes
/// nothing there, and the lines of a document begun since then stay. The page window refreshes
/// the main window's grid and clears its entry boxes afterwards. A reprint and a special print
/// clean up nothing. Status lines: writePrintingStatus for a sale or return, writeReprintStatus
/// for a reprint, none for a special print.
DocumentPrintResult DocumentPrint(const DocumentPrintInput &input, const TitleRuler &ruler = measureTitle,
                                  PageWindow *page = nullptr);

} // namespace jxc
