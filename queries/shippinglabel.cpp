/*
 * Draws one label inside the callable given to printJob and hands that call's text back as the
 * result. The letterhead and title come first, then the ruled grid, then a caption and a value for
 * each cell. Nothing is measured from the lines drawn, so the text coordinates have to be changed
 * together with the rules around them.
 */
#include "queries/shippinglabel.h"

#include "common/sharedroutines.h"
#include "platform/printer.h"
#include "printkit/centredletterhead.h"
#include "printkit/printcell.h"
#include "printkit/printjob.h"
#include "printkit/requisitionform.h"

namespace jxc {

namespace {

constexpr int kCaptionX = 1000;
constexpr int kValueX = 3000;
constexpr double kSize = 16;
constexpr double kRight = 11000; // the grid's right edge

} // namespace

QString printShippingLabel(const ShippingLabelFields &fields)
{
    const QString title = QStringLiteral("发货标签");
    return printJob([&] {
        CentredLetterhead(LetterheadPlace{10200, 700, 100, 500, 700, 0, 16}, std::nullopt);
        // Centred as the requisition form's title: 360 twips a character over 10200 after 800.
        prnt1(requisitionTitleX(title), 900, 18, title);
        // Text starts 100 twips below the rule above it, as with 1500 under 1400. The bands are
        // 600 high except the address band, which runs from 2600 to 4400.
        for (int y : {1400, 2000, 2600, 4400, 5000, 5600})
            printer().Line(800, y, kRight, y);
        printer().Line(800, 1400, 800, 5600);
        printer().Line(2800, 1400, 2800, 5600);
        // These two rules cross only the last band and split it into date, shipper caption and
        // shipper value. Text starts 200 to their right, at 6100 and 8100.
        printer().Line(5900, 5000, 5900, 5600);
        printer().Line(7900, 5000, 7900, 5600);
        printer().Line(kRight, 1400, kRight, 5600);
        // Each value ends before the grid's right edge; the date before the shipper's caption.
        const struct
        {
            int y;
            QString caption, value;
            CellText kind;
            double right;
        } rows[] = {
            {1500, QStringLiteral("收件人姓名"), fields.contact, CellText::Text, kRight},
            {2100, QStringLiteral("收件人单位"), fields.fullName, CellText::Text, kRight},
            {2700, QStringLiteral("详细地址"), fields.address, CellText::Text, kRight},
            {4500, QStringLiteral("联系电话"), fields.phone, CellText::Figure, kRight},
            {5100, QStringLiteral("发件日期"), fields.date, CellText::Figure, 5900},
        };
        for (const auto &row : rows) {
            prnt1(kCaptionX, row.y, kSize, row.caption);
            printCell(row.kind, kValueX, row.y, kSize, row.value, row.right);
        }
        prnt1(6100, 5100, kSize, QStringLiteral("发货人："));
        printCell(CellText::Text, 8100, 5100, kSize, fields.shipper, kRight);
    });
}

} // namespace jxc
