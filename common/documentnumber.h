#pragma once

#include <QString>
#include <QVariant>

namespace jxc {

class Connection;

/// A document number: the prefix (nothing when it holds nothing) followed by count + 1 with
/// at least six digits. Sales, returns and repayments draw from this one sequence.
QString DocumentNumber(const QVariant &prefix, qint64 usedNumbers);

/// How many distinct numbers bianhao holds (the rows of "select distinct bianhao ...").
qint64 countUsedNumbers(Connection &db);

/// Whether a document already carries the number (bianhao holds it).
bool numberTaken(Connection &db, const QString &number);

/// The next number that no document carries: DocumentNumber of the count of used numbers, or
/// the first one after it that is free (a number typed or booked out of turn may be in use).
/// Run inside the commit's transaction, so that no other writer takes it meanwhile.
QString FreeDocumentNumber(Connection &db, const QVariant &prefix);

} // namespace jxc
