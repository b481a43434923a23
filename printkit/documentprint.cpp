#include "printkit/documentprint.h"

#include "common/module1.h"
#include "common/sharedroutines.h"
#include "common/stagedlines.h"
#include "platform/ado.h"
#include "platform/numbertext.h"
#include "platform/printer.h"
#include "platform/textmetrics.h"
#include "printkit/amountincapitals.h"
#include "printkit/centredletterhead.h"
#include "printkit/documentfigures.h"
#include "printkit/pagedprint.h"
#include "printkit/pagewindow.h"
#include "printkit/paperlayout.h"
#include "printkit/printcell.h"
#include "printkit/printfailure.h"
#include "printkit/printjob.h"

#include <QStringList>

#include <limits>

namespace jxc {

namespace {

const QString kReturnTitle = QStringLiteral("退 货 单");

// The texts prepared once, before the first copy.
struct DocumentTexts
{
    QString number;
    QString customer;
    QString date;
    QString issuer;
    QString receiver; // the special print's "收货单位及经手人："
    QString footer1;
    QString footer2;
};

// One row as printed: its seven columns, the price and the amount formatted.
struct PrintedRow
{
    QString code, name, unit, quantity, price, amount, remark;

    const QString &field(PaperColumn::Field f) const
    {
        switch (f) {
        case PaperColumn::Code:
            return code;
        case PaperColumn::Name:
            return name;
        case PaperColumn::Unit:
            return unit;
        case PaperColumn::Quantity:
            return quantity;
        case PaperColumn::Price:
            return price;
        case PaperColumn::Amount:
            return amount;
        case PaperColumn::Remark:
            break;
        }
        return remark;
    }
};

// The document's rows, in table order; a Null column reads as "".
QList<PrintedRow> fetchRows(const DocumentPrintInput &in)
{
    if (in.kind == DocumentPrintInput::Return && in.stagedIds.isEmpty())
        return {};
    Connection db;
    db.Open();
    const RecordSource source =
        in.kind == DocumentPrintInput::Return
            ? StagedLines(in.stagedIds).rows()
            : RecordSource{QStringLiteral("select * from songhuodan where bianhao = ? order by id"),
                           {in.number}};
    Recordset rs = db.Query(source.sql, source.params);
    // Without prices the price and amount are not read: the total stays 0.
    const bool withPrices = in.kind != DocumentPrintInput::SpecialPrint;
    QList<PrintedRow> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({rs.Text(QStringLiteral("bianma")), rs.Text(QStringLiteral("pinming")),
                     rs.Text(QStringLiteral("danwei")), rs.Text(QStringLiteral("shuliang")),
                     withPrices ? formatCell(rs.Text(QStringLiteral("danjia")), u"####0.000") : QString(),
                     withPrices ? formatCell(rs.Text(QStringLiteral("jine")), u"####0.00") : QString(),
                     rs.Text(QStringLiteral("beizhu"))});
    return rows;
}

QString firstStagedNumber(const DocumentPrintInput &in)
{
    if (in.stagedIds.isEmpty())
        return {};
    Connection db;
    db.Open();
    const RecordSource source = StagedLines(in.stagedIds).rows(QStringLiteral("bianhao"));
    Recordset rs = db.Query(source.sql + QStringLiteral(" limit 1"), source.params);
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("bianhao"));
}

void line(double x1, double y1, double x2, double y2)
{
    printer().Line(x1, y1, x2, y2);
}

// Codes, quantities, prices and amounts print whole; names, units and remarks may be cut.
CellText kindOf(PaperColumn::Field field)
{
    return field == PaperColumn::Name || field == PaperColumn::Unit || field == PaperColumn::Remark
               ? CellText::Text
               : CellText::Figure;
}

// The document as a paged table: above the grid the letterhead, the head fields and the rule
// (on every page, as the title), the heading row, the rows at their pitch, the totals line in
// its box, and the foot lines down to the lowest one. Every page begins at the top as the first.
PagedTableShape shapeOf(const PaperLayout &l)
{
    PagedTableShape shape;
    shape.title = l.gridTop;
    shape.heads = l.rowLineTop - l.gridTop;
    shape.row = l.rowPitch;
    shape.totals = l.boxBottomY(0) - l.rowLineY(0);
    const double lowest =
        qMax(l.cellY(0) + measureTextHeight(8, true), l.issuerY(0) + measureTextHeight(10, true));
    shape.foot = lowest - l.boxBottomY(0);
    return shape;
}

// One copy, drawn on the open job from the top of the page down; rows past the page's printable
// height go on to further pages, each under the letterhead, the head and the heading row again,
// the totals and the foot after the last row.
void drawCopy(const PaperLayout &l, const DocumentPrintInput &in, const DocumentTexts &t,
              const TitleRuler &ruler)
{
    // The title measured on screen centres it on paper.
    Module1::PrintTextWidth = QString::number(RoundHalfEven(ruler(in.title)));
    const QList<PrintedRow> rows = fetchRows(in);
    // The grid is ruled for at least five rows, so a short document keeps its shape.
    const int gridRows = qMax(int(rows.size()), 5);
    DocumentTally tally;
    int pageRows = 0; // grid rows on the page being drawn

    // The page's grid: its top line, the line under the heading row and under each row, and the
    // column lines down to the last row.
    const auto rule = [&l, &pageRows] {
        line(l.gridLeft, l.gridTop, l.gridRight, l.gridTop);
        for (int j = 0; j <= pageRows; ++j)
            line(l.gridLeft, l.rowLineY(j), l.gridRight, l.rowLineY(j));
        for (int x : l.innerLines)
            line(x, l.gridTop, x, l.rowLineY(pageRows));
    };
    const auto edges = [&l](double bottom) {
        line(l.gridLeft, l.gridTop, l.gridLeft, bottom);
        line(l.gridRight, l.gridTop, l.gridRight, bottom);
    };

    PagedTableParts parts;
    parts.title = [&](double, int) {
        CentredLetterhead(l.letterhead, in.title);
        printDocumentHead(l, t.number, t.customer, t.date);
    };
    parts.heads = [&](double) { printDocumentHeadings(l); };
    // The rows, each counted into the total as it prints.
    parts.row = [&](int i, double top) {
        ++pageRows;
        if (i >= rows.size())
            return;
        const PrintedRow &row = rows.at(i);
        const double y = top + l.rowTop - l.rowLineTop;
        for (const PaperColumn &c : l.columns)
            if (c.printsField)
                printCell(kindOf(c.field), c.fieldX, y, c.fieldSize, row.field(c.field), c.cellRight);
        tally.addRow(row.amount);
    };
    // A full page closes its grid at its last row.
    parts.newPage = [&] {
        rule();
        edges(l.rowLineY(pageRows));
        printer().NewPage();
        pageRows = 0;
    };
    // The total in words and in figures, above the box's bottom line; a return prints its amount
    // without the sign. The words state the amount too: cut short they would state another.
    parts.totals = [&](double top) {
        rule();
        const QString total = tally.totalText();
        const double bottom = top + l.boxBottomY(0) - l.rowLineY(0);
        printDocumentTotals(l, top, AmountInCapitals(total),
                            QStringLiteral("￥：") + total + QStringLiteral("元"));
        edges(bottom);
        line(l.gridLeft, bottom, l.boxBottomRight, bottom);
    };
    // The foot lines follow the box, wherever the rows ended.
    parts.foot = [&](double top) {
        printDocumentFoot(l, top, {t.footer1, t.issuer, t.footer2, t.receiver, in.printCellText});
    };
    printPagedTable(shapeOf(l), gridRows, parts);
}

DocumentVariant variantOf(DocumentPrintInput::Kind kind)
{
    switch (kind) {
    case DocumentPrintInput::Sale:
        break;
    case DocumentPrintInput::Return:
        return DocumentVariant::Return;
    case DocumentPrintInput::Reprint:
        return DocumentVariant::Reprint;
    case DocumentPrintInput::SpecialPrint:
        return DocumentVariant::Special;
    }
    return DocumentVariant::Sale;
}

bool isStoredAgain(DocumentPrintInput::Kind kind)
{
    return kind == DocumentPrintInput::Reprint || kind == DocumentPrintInput::SpecialPrint;
}

QString invalidFormat(const QString &format)
{
    return QStringLiteral("打印格式无效：“%1”，请在“打印表格设置”中选择纸张格式").arg(format);
}

void cleanUp(const DocumentPrintInput &in)
{
    if (in.kind != DocumentPrintInput::Return || in.stagedIds.isEmpty())
        return;
    Connection db;
    db.Open();
    StagedLines(in.stagedIds).discard(db);
}

} // namespace

void printDocumentHead(const PaperLayout &l, const QString &number, const QString &customer,
                       const QString &date)
{
    printCell(CellText::Figure, l.number.x, l.number.y, l.number.size, number, l.gridRight);
    // The customer ends before the date, and before the title where the title's line comes
    // down to the customer's.
    double customerRight = l.date.x > l.customer.x ? l.date.x : l.gridRight;
    const double titleX = CentredX(l.letterhead.W, l.letterhead.M,
                                   centringWidth(Module1::PrintTextWidth, QStringLiteral("PrintTextWidth")));
    if (l.letterhead.yTitle + measureTextHeight(15, true) > l.customer.y && titleX > l.customer.x)
        customerRight = qMin(customerRight, titleX);
    const double customerBottom =
        l.customerBottom > 0 ? double(l.customerBottom) : std::numeric_limits<double>::infinity();
    printCell(CellText::Text, l.customer.x, l.customer.y, l.customer.size, customer, customerRight,
              customerBottom);
    printCell(CellText::Figure, l.date.x, l.date.y, l.date.size, date, l.gridRight);
    line(l.ruleLeft, l.ruleY, l.ruleRight, l.ruleY);
}

void printDocumentHeadings(const PaperLayout &l)
{
    for (const PaperColumn &c : l.columns)
        printCell(CellText::Text, c.headingX, l.headingY, l.headingSize, c.heading, c.headingRight,
                  l.rowLineY(0));
}

void printDocumentTotals(const PaperLayout &l, double top, const QString &words, const QString &figure)
{
    const double y = top + l.totalsTop - l.rowLineTop;
    const double bottom = top + l.boxBottomY(0) - l.rowLineY(0);
    // The words state the amount too: cut short they would state another.
    printCell(CellText::Figure, l.capitalsX, y, l.totalsSize, l.capitalsLabel + words, l.figureX, bottom);
    printCell(CellText::Figure, l.figureX, y, l.totalsSize, figure, l.gridRight, bottom);
}

void printDocumentFoot(const PaperLayout &l, double boxBottom, const DocumentFoot &foot)
{
    const double dy = boxBottom - l.boxBottomY(0);
    printCell(CellText::Text, l.footX, l.footer1Y(0) + dy, 9, QStringLiteral("说明: ") + foot.footer1,
              l.gridRight);
    const double issuerY = l.issuerY(0) + dy;
    const double issuerRight = !foot.receiver.isEmpty() ? l.receiverX
                               : l.footer2Place == Footer2Place::IssuerLine && !foot.footer2.isEmpty()
                                   ? l.footer2X
                                   : l.gridRight;
    switch (l.footer2Place) {
    case Footer2Place::IssuerLine:
        printCell(CellText::Text, l.footX, issuerY, 10, foot.issuer, issuerRight);
        printCell(CellText::Text, l.footer2X, issuerY, 10, foot.footer2, l.gridRight);
        break;
    case Footer2Place::AfterIssuer: {
        const FittedCell issuer = printCell(CellText::Text, l.footX, issuerY, 10, foot.issuer, issuerRight);
        printCell(CellText::Text, l.footX + measureTextWidth(issuer.text, issuer.size, true) + l.footer2Gap,
                  issuerY, 10, foot.footer2, l.gridRight);
        break;
    }
    case Footer2Place::OwnLine:
        printCell(CellText::Text, l.footer2X, l.footer2LineY(0) + dy, 9, foot.footer2, l.gridRight);
        printCell(CellText::Text, l.footX, issuerY, 10, foot.issuer, issuerRight);
        break;
    }
    if (!foot.receiver.isEmpty())
        printCell(CellText::Text, l.receiverX, issuerY, 10, foot.receiver, l.gridRight);
    printCell(CellText::Figure, l.footX, l.cellY(0) + dy, 8, foot.printCellText, l.gridRight);
}

DocumentPrintInput DocumentPrintInput::sale(const QString &date)
{
    DocumentPrintInput in;
    in.kind = Sale;
    in.number = Module1::PrintDocNumber;
    in.customer = Module1::PrintCustomer;
    in.issuer = Module1::PrintIssuer;
    in.date = date;
    in.title = Module1::DocumentTitle;
    in.paperFormat = variantText(Module1::PaperFormat);
    in.copies = Module1::PrintCopies;
    in.footerLine1 = Module1::FooterLine1;
    in.footerLine2 = Module1::FooterLine2;
    in.printCellText = Module1::PrintCellText;
    return in;
}

DocumentPrintInput DocumentPrintInput::salesReturn(const QList<qint64> &stagedIds, const QString &date,
                                                   const QString &returnsCustomer,
                                                   const QString &mainCustomer, const QString &mainShipper)
{
    DocumentPrintInput in = sale(date);
    in.kind = Return;
    in.number.clear();
    in.stagedIds = stagedIds;
    in.customer = Module1::DocumentTitle == kReturnTitle ? returnsCustomer : mainCustomer;
    in.issuer = mainShipper;
    return in;
}

std::optional<StoredDocumentHead> readDocumentHead(const QString &number)
{
    Connection db;
    db.Open();
    Recordset rs =
        db.Query(QStringLiteral("select * from songhuodan where bianhao = ? order by id limit 1"), {number});
    if (rs.Eof())
        return std::nullopt;
    return StoredDocumentHead{rs.Text(QStringLiteral("bianhao")), rs.Text(QStringLiteral("kehu")),
                              rs.Text(QStringLiteral("shijian")), rs.Text(QStringLiteral("fahuoren"))};
}

DocumentPrintInput DocumentPrintInput::reprint(const StoredDocumentHead &head)
{
    DocumentPrintInput in;
    in.kind = Reprint;
    in.number = head.number;
    in.customer = head.customer;
    in.issuer = head.shipper;
    in.date = head.date;
    in.title = Module1::DocumentTitle;
    in.paperFormat = variantText(Module1::PaperFormat);
    in.copies = QStringLiteral("1");
    in.footerLine1 = Module1::FooterLine1;
    in.footerLine2 = Module1::FooterLine2;
    in.printCellText = Module1::PrintCellText;
    return in;
}

DocumentPrintInput DocumentPrintInput::specialPrint(const StoredDocumentHead &head)
{
    DocumentPrintInput in = reprint(head);
    in.kind = SpecialPrint;
    return in;
}

double measureTitle(const QString &title)
{
    return measureTextWidth(title, 15);
}

DocumentPrintResult DocumentPrint(const DocumentPrintInput &in, const TitleRuler &ruler, PageWindow *page)
{
    DocumentPrintResult result;
    const TitleRuler &measure = ruler ? ruler : TitleRuler(measureTitle);
    try {
        DocumentTexts t;
        const QString number = in.kind == DocumentPrintInput::Return ? firstStagedNumber(in) : in.number;
        t.number = QStringLiteral("编号: ") + number;
        t.customer = QStringLiteral("客户名称: ") + in.customer;
        t.date = QStringLiteral("日期: ") + in.date;
        t.issuer =
            (isStoredAgain(in.kind) ? QStringLiteral("发货单位及经手人：") : QStringLiteral("开票人：")) +
            in.issuer;
        if (in.kind == DocumentPrintInput::SpecialPrint)
            t.receiver = QStringLiteral("收货单位及经手人：");
        t.footer1 = Trim(in.footerLine1);
        t.footer2 = Trim(in.footerLine2);

        const int copies = copyCount(in.copies);
        for (int copy = 1; copy <= copies && result.error.isEmpty(); ++copy) {
            result.error = printJob([&] {
                const PaperLayout *layout = paperLayout(in.paperFormat, variantOf(in.kind));
                if (!layout)
                    throw PrintFailure(invalidFormat(in.paperFormat));
                drawCopy(*layout, in, t, measure);
                if (printer().failed())
                    throw PrintFailure(printer().lastError());
                if (page && in.kind == DocumentPrintInput::Reprint)
                    writeReprintStatus(*page, layout->format);
                else if (page && in.kind != DocumentPrintInput::SpecialPrint)
                    writePrintingStatus(*page, layout->format);
            });
            if (result.error.isEmpty())
                ++result.jobsSent;
        }
    } catch (const DataError &error) {
        result.error = QStringLiteral("读取单据失败：") + error.text();
    }

    try {
        cleanUp(in);
    } catch (const DataError &error) {
        const QString reason = QStringLiteral("清除暂存的单据行失败：") + error.text();
        result.error = result.error.isEmpty() ? reason : result.error + QStringLiteral("\n") + reason;
    }
    return result;
}

} // namespace jxc
