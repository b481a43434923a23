#pragma once

#include <QString>

#include <array>
#include <optional>

// The supplier records (gonghuodanwei), found by the short name that purchase lines carry.
namespace jxc {

class Connection;

/// The columns of a supplier record in the order of the window's boxes Text1 to Text8: short
/// name, full name, telephone, contact, address, bank, remarks, account number.
constexpr std::array<const char *, 8> kSupplierColumns = {"jianming", "quanming", "dianhua",  "lianxiren",
                                                          "dizhi",    "yinhang",  "shuoming", "zhanghao"};

/// A supplier record as read: a Null column is nullopt.
using SupplierFields = std::array<std::optional<QString>, 8>;

/// The first record (in table order) whose short name equals the text exactly, untrimmed.
/// Throws DataError.
std::optional<SupplierFields> supplierByShortName(Connection &db, const QString &shortName);

/// Saves the eight texts (in kSupplierColumns order, untrimmed, an empty one as "") into every
/// record of the short name texts[0]; when there is none, a record of them is added, so nothing
/// typed is lost. Returns the number of records written. Throws DataError (nothing written).
int saveSupplier(Connection &db, const std::array<QString, 8> &texts);

/// Deletes every record of the short name (trimmed) and blanks the supplier of that name on the
/// ledger's lines; the returns' "退货给： …" stay. Both or neither. Throws DataError.
void deleteSupplier(Connection &db, const QString &shortName);

} // namespace jxc
