#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Where every element of a printed sales or return document stands, per paper format.
namespace jxc {

/// A paper's width of `millimetres` in whole twips, rounded down, so what ends within it ends on
/// the sheet.
constexpr int paperWidthTwips(int millimetres)
{
    return int(millimetres * 1440 / 25.4);
}

/// The centring values of a letterhead (centred letterhead): the centring width W and the
/// left margin M in twips, the y of the three lines and of the title in twips, and the size of
/// line 1 in points (lines 2 and 3 print in 10 points, the title in 15); and the width of the
/// paper it prints on, which no letterhead line passes.
struct LetterheadPlace
{
    int W = 0;
    int M = 0;
    int y1 = 0;
    int y2 = 0;
    int y3 = 0;
    int yTitle = 0;
    double size1 = 16;
    int paperWidth = paperWidthTwips(210);
};

/// A text's place: x and y in twips, size in points.
struct TextPlace
{
    int x = 0;
    int y = 0;
    double size = 10;
};

/// One printed column of the document grid: its heading and the field of each row.
struct PaperColumn
{
    enum Field { Code, Name, Unit, Quantity, Price, Amount, Remark };
    Field field = Code;
    QString heading; ///< "商品编号", "品 名 及 规 格", ...
    int headingX = 0;
    int fieldX = 0;
    double fieldSize = 10;
    bool printsField = true; ///< false: the heading alone, the cells stay empty
    int cellRight = 0;       ///< the right edge of the field's cell: the next column line
    int headingRight = 0;    ///< the same of the heading's cell
};

/// Which document a layout prints: they differ in a few places of the sale document's page.
enum class DocumentVariant {
    Sale,    ///< the sale just paid
    Return,  ///< a sales return from its staged lines: FooterLine2 at 1500 in "2" and "3"
    Reprint, ///< a stored document again by its number: "单 价" moved in "2", box bottom in "3"
    Special, ///< a stored document without prices, with the receiver's line
};

/// Where the trimmed FooterLine2 stands.
enum class Footer2Place {
    IssuerLine,  ///< on the issuer's line at footer2X
    AfterIssuer, ///< on the issuer's line, footer2Gap after the issuer text as it prints
    OwnLine,     ///< on a line of its own between "说明: " and the issuer's line, 9 points
};

/// The positions of one paper format ("0" 210x140 mm, "1" 210x90, "2" 140x90, "3" 105x90),
/// in twips from the top left of the printable area, sizes in points. Positions below the rows
/// follow RowCount (the rows printed, raised to at least 5) through the functions below.
struct PaperLayout
{
    QString format;
    LetterheadPlace letterhead;

    TextPlace number;                           ///< "编号: " and the number
    TextPlace customer;                         ///< "客户名称: " and the customer
    TextPlace date;                             ///< "日期: " and the date
    int ruleLeft = 0, ruleRight = 0, ruleY = 0; ///< the header rule
    int customerBottom = 0; ///< where the customer's line must end, above a rule (0: nowhere)

    int headingY = 0;
    double headingSize = 10;
    QList<PaperColumn> columns; ///< the columns this format prints, left to right

    int rowTop = 0;   ///< y of row 0
    int rowPitch = 0; ///< of the rows, the row lines and everything below them
    int gridLeft = 0, gridRight = 0, gridTop = 0;
    int rowLineTop = 0;     ///< y of row line 0, which closes the heading row
    QList<int> innerLines;  ///< x of the inner column lines
    int boxBottomRight = 0; ///< the box bottom line runs from gridLeft to here

    QString capitalsLabel; ///< "合计金额（大写）：" ("合计金额：" in "3")
    int capitalsX = 0;     ///< the label followed by the words
    int figureX = 0;       ///< "￥：", the total and "元"
    double totalsSize = 10;
    int totalsTop = 0; ///< y of the totals line for RowCount 0

    int footX = 0;      ///< x of the foot lines
    int footer1Top = 0; ///< "说明: " and FooterLine1, 9 points
    int issuerTop = 0;  ///< the issuer text, 10 points
    Footer2Place footer2Place = Footer2Place::IssuerLine;
    int footer2X = 0;       ///< IssuerLine, OwnLine: x of FooterLine2
    int footer2Gap = 0;     ///< AfterIssuer: twips between the issuer text and FooterLine2
    int footer2LineTop = 0; ///< OwnLine: y of FooterLine2 for RowCount 0
    int receiverX = 0;      ///< Special: "收货单位及经手人：" on the issuer's line
    int cellTop = 0;        ///< PrintCellText, 8 points

    int rowY(int i) const { return rowTop + rowPitch * i; }
    int rowLineY(int j) const { return rowLineTop + rowPitch * j; }
    int totalsY(int rowCount) const { return totalsTop + rowPitch * rowCount; }
    /// Row line RowCount + 1: the bottom of the totals box and of the grid's edges.
    int boxBottomY(int rowCount) const { return rowLineY(rowCount + 1); }
    int footer1Y(int rowCount) const { return footer1Top + rowPitch * rowCount; }
    int issuerY(int rowCount) const { return issuerTop + rowPitch * rowCount; }
    int footer2LineY(int rowCount) const { return footer2LineTop + rowPitch * rowCount; }
    int cellY(int rowCount) const { return cellTop + rowPitch * rowCount; }
};

/// The layout of a PaperFormat code "0" to "3" (exactly those texts) for a document variant;
/// nullptr for any other code.
const PaperLayout *paperLayout(QStringView format, DocumentVariant variant = DocumentVariant::Sale);

} // namespace jxc
