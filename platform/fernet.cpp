/*
 * Seals bytes into Fernet tokens and opens them again, and converts keys and tokens to and from
 * URL-safe Base64. Seal fills one buffer with version, time stamp, IV and cipher text, then
 * appends a MAC over all of it. Open checks the shape first, then the age if a limit is given,
 * then the MAC, and deciphers only after that. Crypto failures throw out of Seal, while Open turns
 * them into the error text of its result.
 */
#include "platform/fernet.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace platform {

namespace Base64Url {

std::string Encode(const uint8_t* data, size_t size) {
    std::string out = Base64::Encode(data, size);
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

std::optional<Bytes> Decode(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        // The standard alphabet's own "+/" are not URL-safe spellings.
        if (c == '+' || c == '/') return std::nullopt;
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    return Base64::Decode(standard);
}

}  // namespace Base64Url

std::optional<FernetKey> FernetKey::FromText(std::string_view text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<FernetKey> {
        if (error) *error = why;
        return std::nullopt;
    };
    // 32 bytes make eleven Base64 groups of four characters, the last with one "=". Texts of 44
    // characters can also decode to 31 or 33 bytes, so the decoded size is checked as well.
    if (text.size() != 44) return fail("a Fernet key is 44 characters of URL-safe Base64");
    auto bytes = Base64Url::Decode(text);
    if (!bytes) return fail("a Fernet key is 44 characters of URL-safe Base64");
    if (bytes->size() != 32) return fail("a Fernet key decodes to 32 bytes");
    std::array<uint8_t, 32> raw{};
    std::copy(bytes->begin(), bytes->end(), raw.begin());
    return FromBytes(raw);
}

FernetKey FernetKey::FromBytes(const std::array<uint8_t, 32>& bytes) {
    FernetKey key;
    // The signing half comes first; ToText joins the halves in the same order, so a key survives
    // the round trip.
    std::copy(bytes.begin(), bytes.begin() + 16, key.signing_.begin());
    std::copy(bytes.begin() + 16, bytes.end(), key.encryption_.begin());
    return key;
}

FernetKey FernetKey::Generate() {
    std::array<uint8_t, 32> raw{};
    if (RAND_bytes(raw.data(), int(raw.size())) != 1)
        throw std::runtime_error("no random bytes for a Fernet key");
    return FromBytes(raw);
}

std::string FernetKey::ToText() const {
    Bytes raw(signing_.begin(), signing_.end());
    raw.insert(raw.end(), encryption_.begin(), encryption_.end());
    return Base64Url::Encode(raw);
}

namespace Fernet {

namespace {

constexpr uint8_t kVersion = 0x80;
constexpr size_t kHeader = 1 + 8 + 16;  // version, time stamp, IV
constexpr size_t kMac = 32;
constexpr uint64_t kMaxClockSkew = 60;

// Owns the OpenSSL context and the fetched cipher, so every return or throw frees both. Either may
// be null after construction, so ok() must be tested before use; the free functions accept null.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    ~CipherCtx() {
        EVP_CIPHER_CTX_free(ctx);
        EVP_CIPHER_free(cipher);
    }
    bool ok() const { return ctx && cipher; }
};

std::array<uint8_t, kMac> Mac(const FernetKey& key, const uint8_t* data, size_t size) {
    std::array<uint8_t, kMac> out{};
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), key.signing().data(), int(key.signing().size()), data, size, out.data(),
              &n) ||
        n != kMac)
        throw std::runtime_error("HMAC-SHA256 failed");
    return out;
}

Opened Refuse(std::string why) { return Opened{std::nullopt, std::move(why)}; }

}  // namespace

uint64_t Now() {
    using namespace std::chrono;
    return uint64_t(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::string Seal(const FernetKey& key, std::string_view plain) {
    // A fresh IV makes two tokens of the same text differ even within one second. Without random
    // bytes it throws rather than seal with the zeros set here.
    Iv iv{};
    if (RAND_bytes(iv.data(), int(iv.size())) != 1)
        throw std::runtime_error("no random bytes for a Fernet IV");
    return Seal(key, plain, Now(), iv);
}

std::string Seal(const FernetKey& key, std::string_view plain, uint64_t time, const Iv& iv) {
    // PKCS7 adds 1 to 16 bytes, so 16 spare bytes cover the longest case; the resize at the end
    // cuts off what was not used.
    Bytes token(kHeader + plain.size() + 16 + kMac);
    token[0] = kVersion;
    // Most significant byte first: i = 0 shifts by 56 bits, i = 7 by none.
    for (int i = 0; i < 8; ++i) token[1 + i] = uint8_t(time >> (56 - 8 * i));
    std::copy(iv.begin(), iv.end(), token.begin() + 9);

    CipherCtx c;
    int n1 = 0, n2 = 0;
    if (!c.ok() ||
        EVP_EncryptInit_ex2(c.ctx, c.cipher, key.encryption().data(), iv.data(), nullptr) != 1 ||
        EVP_EncryptUpdate(c.ctx, token.data() + kHeader, &n1,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(c.ctx, token.data() + kHeader + n1, &n2) != 1)
        throw std::runtime_error("AES-128-CBC encryption failed");
    // n1 counts the whole blocks written so far and n2 the padded last one. For 20 bytes of text
    // they are 16 and 16, so 25 + 32 = 57 bytes are signed and the token is 89 bytes long before
    // Base64.
    size_t signedSize = kHeader + size_t(n1 + n2);
    auto mac = Mac(key, token.data(), signedSize);
    std::copy(mac.begin(), mac.end(), token.begin() + signedSize);
    token.resize(signedSize + kMac);
    return Base64Url::Encode(token);
}

Opened Open(const FernetKey& key, std::string_view token, const OpenLimits& limits) {
    auto data = Base64Url::Decode(token);
    if (!data) return Refuse("the token is not URL-safe Base64");
    const Bytes& d = *data;
    if (d.empty() || d[0] != kVersion) {
        if (d.empty()) return Refuse("the token is empty");
        char why[48];
        std::snprintf(why, sizeof why, "the token's version is 0x%02x, not 0x80", d[0]);
        return Refuse(why);
    }
    // Even an empty text is padded to one block, so the shortest token has 25 + 16 + 32 = 73
    // bytes. The test also keeps the unsigned subtraction below from wrapping.
    if (d.size() < kHeader + 16 + kMac) return Refuse("the token is too short");
    const size_t cipherSize = d.size() - kHeader - kMac;
    if (cipherSize % 16 != 0)
        return Refuse("the token's cipher text is not a whole number of AES blocks");

    if (limits.ttlSeconds) {
        uint64_t stamp = 0;
        for (int i = 0; i < 8; ++i) stamp = (stamp << 8) | d[1 + i];
        const uint64_t now = limits.now.value_or(Now());
        // Each difference is taken only after the comparison that keeps it from wrapping. With now
        // = 1000 and a limit of 60 seconds, stamps from 940 to 1060 pass, 939 has expired and 1061
        // is in the future.
        if (stamp > now && stamp - now > kMaxClockSkew)
            return Refuse("the token's time stamp is in the future");
        if (stamp < now && now - stamp > *limits.ttlSeconds) return Refuse("the token has expired");
    }

    // Mac throws when HMAC itself fails; here that becomes a refusal. The MAC covers everything
    // before it and must match before deciphering, so an altered token is turned away here and
    // never reaches the padding check.
    try {
        auto mac = Mac(key, d.data(), d.size() - kMac);
        if (CRYPTO_memcmp(mac.data(), d.data() + d.size() - kMac, kMac) != 0)
            return Refuse("the token's HMAC does not match (another key, or an altered token)");
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }

    CipherCtx c;
    // EVP_DecryptUpdate may need room for one block more than its input; the resize below drops
    // that spare room and the padding.
    std::string plain(cipherSize + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int n1 = 0, n2 = 0;
    if (!c.ok() ||
        EVP_DecryptInit_ex2(c.ctx, c.cipher, key.encryption().data(), d.data() + 9, nullptr) != 1)
        return Refuse("AES-128-CBC could not be set up");
    if (EVP_DecryptUpdate(c.ctx, out, &n1, d.data() + kHeader, int(cipherSize)) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, out + n1, &n2) != 1)
        return Refuse("the token's padding is bad");
    plain.resize(size_t(n1 + n2));
    return Opened{std::move(plain), {}};
}

}  // namespace Fernet

}  // namespace platform
