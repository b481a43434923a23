#pragma once

#include "platform/ado.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

struct sqlite3;

// The SQLite handle under a connection: the one Qt's driver opened, shared by every connection of
// the program to one database. Large reads go through it rather than through the driver (several
// times faster on the same rows), and the program's own rules become SQL functions on it.
namespace jxc {

/// The handle of the connection's database. Throws DataError when the connection is not open.
sqlite3 *sqliteHandle(Connection &db);

/// A rule as a deterministic SQL function `name` of `args` arguments on the connection's handle
/// (defined again if it is there). Each argument reaches the rule as text, Null as ""; the rule
/// gives a text, a double or Null (a null QVariant). Throws DataError when it cannot be defined.
void defineSqlFunction(Connection &db, const char *name, int args,
                       std::function<QVariant(const QStringList &)> rule);

/// Val (platform/numbertext) as the SQL function jxc_val(text) on the connection's handle: the
/// number a text begins with, 0 for Null or none. Throws DataError when it cannot be defined.
void defineValFunction(Connection &db);

/// Runs a query on the handle and hands each row's columns to `row` as texts (Null as ""), in
/// the statement's order, binding `params` (texts, numbers or Null). Throws DataError when the
/// statement fails.
void forEachRow(Connection &db, const QString &sql, const QVariantList &params,
                const std::function<void(const QStringList &)> &row);

} // namespace jxc
