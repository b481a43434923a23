#pragma once

#include "common/salestables.h"

namespace jxc {

class Connection;

/// Writes the print settings into the one row of geshi, each value as given (a Null paper format
/// stays Null; texts as typed, neither trimmed nor checked). A table without a row gets one, so
/// the table keeps exactly one. Throws DataError when the write fails; nothing is changed then.
void savePrintSettings(Connection &db, const PrintSettings &settings);

} // namespace jxc
