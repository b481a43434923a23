#pragma once

#include <QByteArray>
#include <QString>

namespace jxc {

/// The stored form of a password (the part of yonghu.mima after the two-character role prefix):
/// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>", with a fresh random salt.
QString hashPassword(const QString &password);

/// Whether a stored remainder accepts a typed password: a remainder in the hash form is
/// verified, any other remainder must equal the password as text. Comparison is constant-time.
bool passwordAccepts(const QString &storedRemainder, const QString &password);

/// Whether a stored remainder is in the hash form (verifying it costs a hash).
bool isPasswordHash(const QString &storedRemainder);

/// Does the work of verifying a password against a stored hash and discards it: what a login for
/// a name without a hashed row does, so that its answer takes as long as for a known name.
void verifyAgainstNoHash(const QString &password);

/// Whether two secrets (hashes, keyed records) are equal, in a time that does not depend on where
/// they first differ.
bool constantTimeEqual(const QByteArray &a, const QByteArray &b);

/// Whether yonghu.mima begins with the role prefix ("80", "88") and its rest accepts the password.
bool mimaAccepts(const QString &mima, const QString &prefix, const QString &password);

} // namespace jxc
