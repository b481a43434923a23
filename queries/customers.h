#pragma once

#include "platform/ado.h"

#include <QString>
#include <QStringList>

#include <optional>

// The customer records (kehu) and the customer search keywords (guanjian2).
namespace jxc {

class Connection;

/// A customer's record: its short name and the seven details; a Null column reads as "".
struct CustomerRecord
{
    QString kehu;      // short name
    QString quanming;  // full name
    QString dianhua;   // phone
    QString lianxiren; // contact person
    QString dizhi;     // address
    QString yinhang;   // bank
    QString shuoming;  // remark
    QString zhanghao;  // account number
};

/// The first record, in table order, whose short name equals the text (untrimmed).
std::optional<CustomerRecord> customerRecord(Connection &db, const QString &name);

/// Writes the record: every row of its short name takes all eight values, or, when the name
/// has no row, one row is inserted. One transaction.
void saveCustomerRecord(Connection &db, const CustomerRecord &record);

/// Deletes the rows of exactly this short name (untrimmed: "name " leaves "name" alone). The
/// customer's documents, ledger rows and debt line stay.
void deleteCustomer(Connection &db, const QString &name);

/// The banks the record window offers, in their order.
const QStringList &customerBanks();

/// Customer list: the distinct short names that contain a text (% and _ in it match
/// themselves), by name; an empty text gives every name.
RecordSource customerNamesContaining(const QString &part);
/// Customer list: every distinct short name, in no order.
RecordSource customerNamesUnsorted();

/// Keyword list: every keyword once, sorted.
RecordSource customerKeywords();
/// Keyword list: every stored keyword row in the table's order, repeats kept.
RecordSource customerKeywordRows();

/// Stores a keyword unless one equal to it (untrimmed) is stored; false when it was there.
bool addCustomerKeyword(Connection &db, const QString &keyword);
/// Deletes every keyword row equal to the text (untrimmed).
void deleteCustomerKeyword(Connection &db, const QString &keyword);

} // namespace jxc
