#pragma once

#include <QByteArray>
#include <QString>

namespace jxc {

/// The program folder: where both programs, the database, the pictures and the settings live.
/// It is the folder of the running executable unless a test has chosen another.
QString programFolder();
void setProgramFolder(const QString &path);

/// A path inside the program folder ("shd.mdb", "img/x.jpg").
QString programPath(const QString &relative);

/// The settings file jxcdesk.ini of the program folder, read by both programs.
/// Keys and defaults are listed in settings.cpp; a missing file reads as the defaults.
namespace settings {

enum class Status { Ok, Unreadable };
/// Whether the settings file can be read (a missing file is fine).
Status status();

QString databasePassword();
QString contactPageAddress();
QString downloadPageAddress();
QString calculatorCommand();
QString seederLine1();
QString seederLine2();
QString seederLine3();
QString seederPrefix();
QString adminName();
QString adminInitialPassword();
/// "auto" (the default printer when there is one, else PDF) or "pdf".
QString printBackend();
/// "desktop" (each workbook opened with the desktop's program for it) or "files" (each workbook
/// written into the program folder's exports/ and opened by nothing, for a machine without one).
QString exportBackend();

/// The secret that keys the record beside each backup this installation makes: 32 random bytes,
/// made with the settings file (or, with `makeIfAbsent`, at the first backup of a settings file
/// an earlier version made, and stored there). Empty when there is none and none could be stored.
/// Never shown or logged.
QByteArray backupKey(bool makeIfAbsent = false);

/// Writes jxcdesk.ini with its defaults (mode 0600) when it does not exist yet; the initial
/// administrator password and the backup key are made at random then. Returns false on an I/O
/// error.
bool writeDefaultsIfAbsent(const QString &folder);

} // namespace settings
} // namespace jxc
