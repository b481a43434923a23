#include "queries/shippinglabel.h"

#include "common/sharedroutines.h"
#include "platform/printer.h"
#include "printkit/centredletterhead.h"
#include "printkit/printjob.h"
#include "printkit/requisitionform.h"

namespace jxc {

namespace {

constexpr int kCaptionX = 1000;
constexpr int kValueX = 3000;
constexpr double kSize = 16;

} // namespace

QString printShippingLabel(const ShippingLabelFields &fields)
{
    const QString title = QStringLiteral("发货标签");
    return printJob([&] {
        CentredLetterhead(LetterheadPlace{10200, 700, 100, 500, 700, 0, 16}, std::nullopt);
        // Centred as the requisition form's title: 360 twips a character over 10200 after 800.
        prnt1(requisitionTitleX(title), 900, 18, title);
        for (int y : {1400, 2000, 2600, 4400, 5000, 5600})
            printer().Line(800, y, 11000, y);
        printer().Line(800, 1400, 800, 5600);
        printer().Line(2800, 1400, 2800, 5600);
        printer().Line(5900, 5000, 5900, 5600);
        printer().Line(7900, 5000, 7900, 5600);
        printer().Line(11000, 1400, 11000, 5600);
        const struct
        {
            int y;
            QString caption, value;
        } rows[] = {
            {1500, QStringLiteral("收件人姓名"), fields.contact},
            {2100, QStringLiteral("收件人单位"), fields.fullName},
            {2700, QStringLiteral("详细地址"), fields.address},
            {4500, QStringLiteral("联系电话"), fields.phone},
            {5100, QStringLiteral("发件日期"), fields.date},
        };
        for (const auto &row : rows) {
            prnt1(kCaptionX, row.y, kSize, row.caption);
            prnt1(kValueX, row.y, kSize, row.value);
        }
        prnt1(6100, 5100, kSize, QStringLiteral("发货人："));
        prnt1(8100, 5100, kSize, fields.shipper);
    });
}

} // namespace jxc
