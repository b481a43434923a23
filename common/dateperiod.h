#pragma once

#include <QString>
#include <QVariantList>

// The rows of a month or a year by their date text shijian ("yyyy-mm-dd").
namespace jxc {

/// The condition that shijian's first n characters equal the value, its bound values appended to
/// *params. The range beside the exact test lets the date index find a month or a year; a value
/// of another length can only equal a shorter date whole.
QString datePeriodCondition(int n, const QString &value, QVariantList *params);

} // namespace jxc
