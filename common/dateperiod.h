#pragma once

#include <QString>
#include <QVariantList>

// The rows of a month or a year by their date text shijian ("yyyy-mm-dd").
namespace jxc {

/// The condition that shijian's first n characters equal the value, its bound values appended to
/// *params. The range beside the exact test lets the date index find a month or a year; a value
/// of another length can only equal a shorter date whole.
QString datePeriodCondition(int n, const QString &value, QVariantList *params);

/// The distinct first n characters of a table's shijian (n = 0: the whole text), highest first in
/// the database's text order, as the one column `alias`; a last Null row when some shijian is
/// Null. The same rows in the same order as "select distinct substr(shijian, 1, n) as alias from
/// table order by substr(shijian, 1, n) desc", but found by one seek of the table's shijian index
/// per value (each the largest date below the last value found), so the list costs the number of
/// months or years, not the length of the history. `table` is a name of the schema, never data.
QString distinctPeriodsDescending(const QString &table, int n, const QString &alias);

} // namespace jxc
