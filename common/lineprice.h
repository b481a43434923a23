#pragma once

#include <QString>
#include <QStringView>

// The price rules of one document line: amount, single-item discount, low-stock note, and
// the keys that the numeric line boxes take.
namespace jxc {

/// The line amount: Val(price) × Val(quantity) (both texts trimmed), rounded half up at three
/// decimals (Int(p × q × 1000 + 0.5) / 1000, in double precision in that order), written
/// "####0.00". An empty price or quantity counts 0, so the amount is "0.00".
QString LineAmount(QStringView price, QStringView quantity);

/// The unit price after the single-item discount: base × discount ÷ 10 (discount in tenths,
/// "10" is none), rounded half up at three decimals (Int(d × b × 100 + 0.5) / 1000), written
/// "####0.000".
QString DiscountedPrice(QStringView basePrice, QStringView discount);

/// Whether a discount in tenths is one to apply: Val from 0 to 10 inclusive (empty counts 0).
bool DiscountValid(QStringView discount);

/// The most characters a line's quantity may have, its point included and a leading "-" not:
/// the narrowest quantity column of the prints holds that many and a sign, whole.
constexpr qsizetype kQuantityLength = 8;

/// Why a line's quantity cannot be taken for its length ("" when it can): a quantity is printed
/// as typed, so it may have at most kQuantityLength characters, blanks around it not counted.
QString quantityTooLong(QStringView quantity);

/// The most characters a line's unit price may have, its point and a sign included: the
/// narrowest price columns of the prints (850 twips: the documents', the quotation's) hold eight
/// digits with the three decimals they print ("99999999.000") at 6 points, and the sales
/// query's (800 twips), which prints the price as typed, eight characters at 8 points.
constexpr qsizetype kPriceLength = 8;

/// Why a unit price cannot be taken for its length ("" when it can): at most kPriceLength
/// characters, blanks around it not counted.
QString priceTooLong(QStringView price);

/// The text of the low-stock note for a stock, with CR LF line ends.
QString LowStockNote(QStringView stock);

/// The keys of the numeric line boxes: the digits, ".", Backspace (8) and Enter (13), and "-"
/// where the box takes negative numbers (quantity and amount, not unit price).
enum class NumberKeys { Unsigned, Signed };
bool NumberKeyAccepted(int KeyAscii, NumberKeys keys);

} // namespace jxc
