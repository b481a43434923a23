#pragma once

#include "printkit/documentprint.h"

#include <QString>

namespace jxc {

/// What a blank document form prints besides the letterhead.
struct BlankDocumentInput
{
    QString paperFormat;   ///< PaperFormat: the form prints in "0" and "1" only
    QString title;         ///< DocumentTitle, printed and measured with its blanks
    QString footerLine1;   ///< printed trimmed after "说明: "
    QString footerLine2;   ///< printed trimmed on the line of "收款人："
    QString printCellText; ///< printed as it is at the very foot, in 8 points

    /// From the program-wide variables PaperFormat, DocumentTitle, FooterLine1, FooterLine2 and
    /// PrintCellText.
    static BlankDocumentInput current();
};

struct BlankDocumentResult
{
    enum Outcome {
        Printed,       ///< one page, sent as one print job
        NotThisFormat, ///< the format is none of the two 210-mm-wide ones: nothing was printed
        Failed,        ///< the print failed; nothing of it was sent
    };
    Outcome outcome = Printed;
    /// NotThisFormat and Failed: why nothing was printed, as the user should read it.
    QString reason;
};

/// The caption of a paper format code as the print settings window shows it ("0" 210x140,
/// "1" 210x90, "2" 140x90, "3" 105x90); any other code as it is.
QString paperFormatCaption(const QString &format);

/// Prints one blank document form, for writing by hand, in the document layout of format "0" or
/// "1" (PaperLayout) with eight empty rows: the title measured on the ruler into PrintTextWidth,
/// the centred letterhead with the title, the field labels without values, the column headings,
/// the ruled grid, the totals labels alone, "说明: " with the trimmed FooterLine1, "收款人：" with
/// the trimmed FooterLine2, PrintCellText, each fitted to its cell as on a document of the layout
/// (printDocumentHead and the other parts). One print job; the formats "2" and "3" (and any other)
/// print nothing. A failure (a width that is not a number, a position out of range, the printer)
/// abandons the job.
BlankDocumentResult printBlankDocument(const BlankDocumentInput &input,
                                       const TitleRuler &ruler = measureTitle);

} // namespace jxc
