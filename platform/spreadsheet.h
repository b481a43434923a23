#pragma once

#include "platform/workbook.h"

#include <QString>
#include <QStringList>

#include <functional>

// The spreadsheet program in place of the original's automation: a finished workbook is written
// as an .xlsx file into a private folder and opened with the desktop's program for it.
namespace jxc {

/// Where a finished workbook goes: the desktop's spreadsheet program, or a recording for tests.
class SpreadsheetBackend
{
public:
    virtual ~SpreadsheetBackend() = default;
    /// Hands one whole workbook on. False with the reason in *error when it could not be. A
    /// workbook that no program could open but that was saved is handed on too: *savedOnly
    /// (when given) takes its file then, and is emptied otherwise; *error then says, when it
    /// could not be kept where such workbooks go (exports/), why (empty otherwise).
    virtual bool show(const Workbook &book, QString *error, QString *savedOnly) = 0;
};

/// Writes each workbook as a new .xlsx file in the program's private export folder (or in the
/// folder given) and opens it with the desktop's default program for the file (through
/// QDesktopServices, no shell). The files stay while the program runs, so the spreadsheet
/// program can keep them open. One that no program opens is kept: moved from the private export
/// folder into the program folder's exports/ (as the files setting writes them), or into the
/// program folder itself when no folder exports/ can be made there, or left in the folder given;
/// the private export folder goes once nothing is left in it.
class XlsxSpreadsheetBackend : public SpreadsheetBackend
{
public:
    /// Opens a written file; true when the desktop took it. The default asks QDesktopServices.
    using Opener = std::function<bool(const QString &file)>;
    explicit XlsxSpreadsheetBackend(Opener opener = {}, const QString &folder = QString());
    bool show(const Workbook &book, QString *error, QString *savedOnly) override;
    /// The file the last show wrote (empty before).
    QString lastFile() const { return m_lastFile; }

private:
    Opener m_opener;
    QString m_folder;
    QString m_lastFile;
};

/// The folder of this run's exported workbooks: made on first use (and again after it went)
/// under the system's temporary folder with a name of its own, readable by the user alone (0700).
/// The program removes it only when it is empty: once its workbook was kept elsewhere, and at the
/// program's end; a workbook the desktop's program opened stays, as it may still be read. Empty,
/// with the reason in *error, when it cannot be made.
QString exportFolder(QString *error);

/// Keeps every workbook for tests instead of showing it, as lines:
///   "workbook", "cell A1 string 广州…" or "cell D6 number 5" (every non-empty cell, row by row),
///   "picture J6 <file>", then "end".
class RecordingSpreadsheetBackend : public SpreadsheetBackend
{
public:
    bool show(const Workbook &book, QString *error, QString *savedOnly) override;

    QStringList lines() const { return m_lines; }
    /// Every workbook shown, as it was handed on.
    QList<Workbook> books() const { return m_books; }
    void clear();
    /// Makes every later show fail with this reason; an empty reason shows again.
    void setFailure(const QString &reason) { m_failure = reason; }

private:
    QStringList m_lines;
    QList<Workbook> m_books;
    QString m_failure;
};

/// Shows a workbook in the spreadsheet program: pictures whose file cannot be placed (missing,
/// no image) are left out, the rest goes to the backend in use. False with the reason when the
/// workbook could not be written. When no program could open it, true with the file it was
/// saved in in *savedOnly (when given; emptied otherwise), and in *error why it is not in
/// exports/ when it could not be kept there.
bool showWorkbook(Workbook book, QString *error, QString *savedOnly = nullptr);

/// Sends every later workbook to this backend (the caller keeps it alive); nullptr restores the
/// one the settings choose (settings::exportBackend: the desktop's program, or the files of the
/// program folder's exports/ opened by nothing). Returns the backend installed before (nullptr
/// for the settings' one).
SpreadsheetBackend *installSpreadsheetBackend(SpreadsheetBackend *backend);

} // namespace jxc
