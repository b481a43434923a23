/*
 * Takes one libcrypto MAC context through its steps: the constructor keys it, add() feeds it and
 * result() finishes it. A failed step is not reported where it happens: ok turns false and stays
 * false, later steps are skipped, and result() returns an empty array.
 */
#include "platform/hmac.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace jxc {

struct HmacSha256::State
{
    EVP_MAC *mac = nullptr;
    EVP_MAC_CTX *context = nullptr;
    bool ok = false;
    // Both calls accept null, so a State whose fetch failed is destroyed like any other.
    ~State()
    {
        EVP_MAC_CTX_free(context);
        EVP_MAC_free(mac);
    }
};

HmacSha256::HmacSha256(const QByteArray &key) : m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    s.context = s.mac ? EVP_MAC_CTX_new(s.mac) : nullptr;
    char digest[] = "SHA256";
    // Length 0 makes OpenSSL measure the string itself; params only points to digest, which must
    // therefore live until init has read it.
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    s.ok = s.context && EVP_MAC_init(s.context, reinterpret_cast<const unsigned char *>(key.constData()),
                                     size_t(key.size()), params) == 1;
}

HmacSha256::~HmacSha256() = default;

void HmacSha256::add(const char *data, qsizetype size)
{
    State &s = *m_state;
    s.ok =
        s.ok && EVP_MAC_update(s.context, reinterpret_cast<const unsigned char *>(data), size_t(size)) == 1;
}

QByteArray HmacSha256::result()
{
    State &s = *m_state;
    QByteArray out(32, Qt::Uninitialized);
    size_t length = 0;
    s.ok = s.ok &&
           EVP_MAC_final(s.context, reinterpret_cast<unsigned char *>(out.data()), &length,
                         size_t(out.size())) == 1 &&
           length == size_t(out.size());
    return s.ok ? out : QByteArray();
}

} // namespace jxc
