#pragma once

#include <QString>

#include <optional>

namespace jxc {

class Connection;

/// A customer's last purchase of a product, as a line entry shows it beside the price: the sold
/// line (songhuodan) of that product code and customer with the greatest document number, its
/// texts trimmed of blanks (Null reads as "").
struct LastPurchase
{
    QString customer; // kehu
    QString number;   // bianhao
    QString product;  // pinming
    QString date;     // shijian
    QString quantity; // shuliang
    QString price;    // danjia
};

/// The last purchase of the product by the customer, both compared exactly as given; nothing
/// when the customer never bought it. Throws DataError when the lines cannot be read.
std::optional<LastPurchase> lastPurchase(Connection &db, const QString &code, const QString &customer);

/// The note of a last purchase, lines ended by CR LF, its unit price in "###0.000"; without
/// one, "没有该客户购买此商品的记录！".
QString LastPurchaseNote(const std::optional<LastPurchase> &purchase);

} // namespace jxc
