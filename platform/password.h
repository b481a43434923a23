#pragma once

#include <QString>

namespace jxc {

/// The stored form of a password (the part of yonghu.mima after the two-character role prefix):
/// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>", with a fresh random salt.
QString hashPassword(const QString &password);

/// Whether a stored remainder accepts a typed password: a remainder in the hash form is
/// verified, any other remainder must equal the password as text. Comparison is constant-time.
bool passwordAccepts(const QString &storedRemainder, const QString &password);

/// Whether yonghu.mima begins with the role prefix ("80", "88") and its rest accepts the password.
bool mimaAccepts(const QString &mima, const QString &prefix, const QString &password);

} // namespace jxc
