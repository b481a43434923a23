/*
 * Turns passwords into salted PBKDF2 texts and checks typed passwords against stored ones.
 * hashPassword writes tag, iteration count, salt and hash joined by '$'; passwordAccepts splits
 * that text again, derives a hash from the same salt and count, and compares. The functions share
 * no changing state.
 */
#include "platform/password.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace jxc {

namespace {

const QString kTag = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    // One block suffices: the derived key is exactly one SHA-256 output long.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        // reset() drops the data but keeps the key, so each round is an HMAC of the previous
        // round's output under the same password.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int k = 0; k < t.size(); ++k)
            t[k] = char(t[k] ^ u[k]);
    }
    return t;
}

} // namespace

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    // Unequal lengths already count as a difference, and the loop still runs over the longer array
    // instead of returning early.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a[i]) : 0;
        const unsigned char y = i < b.size() ? uchar(b[i]) : 0;
        diff |= x ^ y;
    }
    return diff == 0;
}

QString hashPassword(const QString &password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The generator fills whole 32-bit words, 16 / 4 = 4 of them, so kSaltBytes must stay a
    // multiple of four.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    const QByteArray hash = pbkdf2(password.toUtf8(), salt, kIterations);
    return kTag + u'$' + QString::number(kIterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(hash.toBase64());
}

bool passwordAccepts(const QString &storedRemainder, const QString &password)
{
    const QStringList parts = storedRemainder.split(u'$');
    if (parts.size() == 4 && parts.at(0) == kTag) {
        bool ok = false;
        // The count is read from the stored text, so hashes made under another kIterations still
        // verify.
        const int iterations = parts.at(1).toInt(&ok);
        const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
        const QByteArray hash = QByteArray::fromBase64(parts.at(3).toLatin1());
        if (ok && iterations >= 1 && iterations <= 10000000 && !salt.isEmpty() && hash.size() == kHashBytes)
            return constantTimeEqual(pbkdf2(password.toUtf8(), salt, iterations), hash);
    }
    return constantTimeEqual(storedRemainder.toUtf8(), password.toUtf8());
}

bool isPasswordHash(const QString &storedRemainder)
{
    const QStringList parts = storedRemainder.split(u'$');
    return parts.size() == 4 && parts.at(0) == kTag;
}

void verifyAgainstNoHash(const QString &password)
{
    static const QByteArray salt(kSaltBytes, '\x5a');
    static const QByteArray none(kHashBytes, '\0');
    // The volatile result keeps the comparison from being optimised away as unused.
    volatile bool equal = constantTimeEqual(pbkdf2(password.toUtf8(), salt, kIterations), none);
    Q_UNUSED(equal);
}

bool mimaAccepts(const QString &mima, const QString &prefix, const QString &password)
{
    if (!mima.startsWith(prefix))
        return false;
    return passwordAccepts(mima.mid(prefix.size()), password);
}

} // namespace jxc
