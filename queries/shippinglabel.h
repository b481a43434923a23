#pragma once

#include <QString>

namespace jxc {

/// What a shipping label is addressed with: the customer's fields as the record window shows
/// them (unsaved edits included), the date and the shipper.
struct ShippingLabelFields
{
    QString contact;  // 收件人姓名
    QString fullName; // 收件人单位
    QString address;  // 详细地址, printed as one line
    QString phone;    // 联系电话
    QString date;     // 发件日期
    QString shipper;  // 发货人
};

/// Prints a shipping label as one print job, in twips: the letterhead centred over 10200 after
/// 700 (TitleWidth, SubtitleWidth), "发货标签" in 18 points at x 5180, the ruled grid from
/// x 800 to 11000 and y 1400 to 5600, and the captions and values in 16 points (a value too wide
/// for its cell in the size that fits it, printCell). Returns "" when it was sent, else why not
/// (a width that is not a number, the printer); nothing of a failed label is sent. Changes no
/// program-wide variable.
QString printShippingLabel(const ShippingLabelFields &fields);

} // namespace jxc
