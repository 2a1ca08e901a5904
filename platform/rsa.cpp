/*
 * Builds an OpenSSL public key from its XML form and encrypts short messages with it. FromXml cuts
 * out the two Base64 texts, decodes them to big numbers, checks their ranges and only then hands
 * them to OpenSSL. Encrypt and the size methods use key_ without a check, so they need a key that
 * came from FromXml. Failures come back as an empty optional, with the reason in *error when the
 * caller passed one.
 */
#include "platform/rsa.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

namespace platform {

namespace {

// The text between <name> and </name> inside the one RSAKeyValue element; none when either
// tag is missing or comes twice.
std::optional<std::string_view> Element(std::string_view xml, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    size_t a = xml.find(open);
    if (a == std::string_view::npos || xml.find(open, a + 1) != std::string_view::npos)
        return std::nullopt;
    a += open.size();
    // Searched from behind the opening tag, so an earlier closing tag does not count. For an
    // Exponent element at the very start that holds AQAB, a is 10, b is 14 and the result is the 4
    // characters between. It is a view into xml, not a copy.
    size_t b = xml.find(close, a);
    if (b == std::string_view::npos) return std::nullopt;
    return xml.substr(a, b - a);
}

// Base64 inside XML may be wrapped and indented; the line breaks and blanks are dropped before
// decoding.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

struct BnFree {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

}  // namespace

std::optional<RsaPublicKey> RsaPublicKey::FromXml(std::string_view xml, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<RsaPublicKey> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto outer = Element(xml, "RSAKeyValue");
    if (!outer) return fail("the key is not one <RSAKeyValue> element");
    auto modulusText = Element(*outer, "Modulus");
    auto exponentText = Element(*outer, "Exponent");
    if (!modulusText || !exponentText) return fail("the key lacks one <Modulus> or one <Exponent>");
    auto modulus = Base64::Decode(WithoutBlanks(*modulusText));
    auto exponent = Base64::Decode(WithoutBlanks(*exponentText));
    if (!modulus || !exponent) return fail("the key's modulus or exponent is not Base64");

    Bn n(BN_bin2bn(modulus->data(), int(modulus->size()), nullptr));
    Bn e(BN_bin2bn(exponent->data(), int(exponent->size()), nullptr));
    if (!n || !e) return fail("the key's numbers could not be read");
    // Counted from the highest set bit, so leading zero bytes do not make a short modulus look
    // longer.
    const int bits = BN_num_bits(n.get());
    if (bits < 1024 || bits > 16384)
        return fail("the key's modulus has " + std::to_string(bits) + " bits, not 1024 to 16384");
    // The common exponent 65537 passes: it is odd, not one, and 17 bits long.
    if (!BN_is_odd(e.get()) || BN_is_one(e.get()) || BN_num_bits(e.get()) > 64)
        return fail("the key's exponent is not an odd number from 3 to 2^64");

    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* ctx = nullptr;
    EVP_PKEY* pkey = nullptr;
    if (bld && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n.get()) == 1 &&
        OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e.get()) == 1)
        params = OSSL_PARAM_BLD_to_param(bld);
    if (params) ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    if (ctx && EVP_PKEY_fromdata_init(ctx) == 1)
        EVP_PKEY_fromdata(ctx, &pkey, EVP_PKEY_PUBLIC_KEY, params);
    // These free functions accept null, so one cleanup serves success and a stop at any step
    // above. pkey is not freed here because key takes it over below.
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(bld);
    if (!pkey) return fail("OpenSSL refused the key");

    RsaPublicKey key;
    // Copies of an RsaPublicKey share this one EVP_PKEY; the last of them frees it.
    key.key_.reset(pkey, EVP_PKEY_free);
    return key;
}

int RsaPublicKey::Bits() const { return EVP_PKEY_get_bits(key_.get()); }

// A 2048-bit key gives 256 - 11 = 245 bytes. The 1024-bit minimum of FromXml gives 117, so the
// subtraction cannot wrap.
size_t RsaPublicKey::MaxMessageSize() const { return size_t(EVP_PKEY_get_size(key_.get())) - 11; }

std::optional<Bytes> RsaPublicKey::Encrypt(std::string_view message, std::string* error) const {
    auto fail = [&](const char* why) -> std::optional<Bytes> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (message.size() > MaxMessageSize()) return fail("the message is too long for the RSA key");
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr);
    Bytes out;
    size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(message.data());
    // The EVP_PKEY_encrypt call without an output buffer encrypts nothing; it only asks how much
    // room the result may need.
    bool ok = ctx && EVP_PKEY_encrypt_init(ctx) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_encrypt(ctx, nullptr, &size, in, message.size()) == 1;
    if (ok) {
        out.resize(size);
        ok = EVP_PKEY_encrypt(ctx, out.data(), &size, in, message.size()) == 1;
        // The second call has set size to the bytes really written, so the buffer is cut to that.
        out.resize(size);
    }
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return fail("RSA encryption failed");
    return out;
}

}  // namespace platform
