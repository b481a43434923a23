#pragma once

#include <QString>
#include <QStringList>

// Web addresses opened in the desktop's browser.
namespace jxc {

/// Whether an address may go to the browser: an absolute http or https address with a host
/// (blanks around it are ignored). Anything else (empty, file:, javascript:, a bare name) may not.
bool isWebAddress(const QString &address);

/// Asks the desktop to open an http or https address in the user's browser, without a shell and
/// without waiting. Any other address is not opened. Returns whether the address was handed on;
/// what the browser does then (no browser, no network) is not known here.
bool openWebAddress(const QString &address);

/// Tests: the addresses that openWebAddress hands on are appended here instead of opened
/// (nullptr opens them again).
void setBrowserRecorder(QStringList *opened);

} // namespace jxc
