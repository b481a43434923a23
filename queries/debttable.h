#pragma once

namespace jxc {

class Connection;

/// Rebuilds qiankuan from the customer ledger xianjin, all or nothing: one row per customer, by
/// customer, with the sums receivable (应收款) and received (已收款) and their difference (欠款),
/// each in "0.00" form; a Null or non-numeric amount counts 0. Throws DataError (and leaves the
/// table as it was) when a statement fails.
void rebuildDebtTable(Connection &db);

} // namespace jxc
