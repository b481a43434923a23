#pragma once

#include <QByteArray>

#include <memory>

// A keyed hash of bytes that come in pieces (a file read back block by block), computed by
// OpenSSL's libcrypto, which uses the processor's SHA instructions where it has them.
namespace jxc {

/// HMAC-SHA-256 of everything given to add(), keyed with the key given at the start.
class HmacSha256
{
public:
    explicit HmacSha256(const QByteArray &key);
    ~HmacSha256();
    HmacSha256(const HmacSha256 &) = delete;
    HmacSha256 &operator=(const HmacSha256 &) = delete;

    void add(const char *data, qsizetype size);
    /// The 32 bytes of the hash of all added; empty when libcrypto failed. Ends the hash.
    QByteArray result();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace jxc
