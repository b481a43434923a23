#pragma once

#include "platform/ado.h"

#include <QString>

// The staff list (yuangong), the shipper list (fahuoren) and the staff member credited with
// each ledger row. Staff names are kept exactly as typed, blanks included; nothing here checks
// them against the ledger, and no document or ledger row changes with the lists. Each function
// throws DataError when the database fails.
namespace jxc {

/// Adds a staff member under the name as typed (an empty name, or one already there, too).
void addStaffMember(Connection &db, const QString &name);

/// Deletes every staff row of exactly that name (blanks included); gives how many.
int deleteStaffMembers(Connection &db, const QString &name);

/// Deletes every shipper of the typed name without its surrounding blanks; gives how many.
int deleteShippers(Connection &db, const QString &typed);

/// The staff list as its grid edits it: id and yuangong1, in table order.
RecordSource staffRecords();

/// Every ledger row as the attribution grid shows it, newest date first (rows of one date by
/// their place in the table, last first), with the id the grid writes back by.
RecordSource attributionLedger();

} // namespace jxc
