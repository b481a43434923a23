#pragma once

#include <QStringList>

// The ledger's running totals (kehuheji per customer, yuangongheji per staff member), which the
// triggers on xianjin keep: what they are called, whether a database keeps them, and how a sum
// is read out of them.
namespace jxc {

class Connection;

/// The two totals tables.
const QStringList &ledgerTotalsTables();

/// The triggers on xianjin that keep them.
const QStringList &ledgerTotalsTriggers();

/// Whether the database has both tables and every trigger, so that the totals follow the ledger.
/// A database an earlier version made lacks them until its upgrade; the whole ledger is read then.
bool ledgerTotalsKept(Connection &db);

/// A kept sum as SQL: the column plus what its roundings lost.
QString keptSum(const QString &column);

} // namespace jxc
