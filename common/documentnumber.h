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

} // namespace jxc
