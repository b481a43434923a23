#pragma once

#include "platform/spreadsheet.h"

namespace jxc::test {

/// While it lives, every workbook of the exports goes to a recording backend instead of the
/// desktop's spreadsheet program; restores what it replaced.
class RecordingSpreadsheet
{
public:
    RecordingSpreadsheet() { m_old = installSpreadsheetBackend(&m_backend); }
    ~RecordingSpreadsheet() { installSpreadsheetBackend(m_old); }
    RecordingSpreadsheet(const RecordingSpreadsheet &) = delete;
    RecordingSpreadsheet &operator=(const RecordingSpreadsheet &) = delete;

    RecordingSpreadsheetBackend &backend() { return m_backend; }
    QStringList lines() const { return m_backend.lines(); }
    QList<Workbook> books() const { return m_backend.books(); }

private:
    RecordingSpreadsheetBackend m_backend;
    SpreadsheetBackend *m_old = nullptr;
};

} // namespace jxc::test
