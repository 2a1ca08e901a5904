/*
 * Turns bytes into Base64 text and back, encrypts and decrypts with one AES key, and checks text
 * for well-formed UTF-8. The Base64 and UTF-8 functions keep no state between calls apart from a
 * constant lookup table. AesEcb keeps one context per direction, set up with the key in the
 * constructor and restarted for each message. Malformed input gives an empty optional or false,
 * while a wrong key length, failed setup or failed encryption throws.
 */
#include "platform/crypto.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform {

namespace Base64 {

// Every started group of 3 bytes takes 4 characters: 1 byte gives 4 and 4 bytes give 8.
// EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
std::string Encode(const uint8_t* data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    if (size == 0) return out;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, int(size));
    out.resize(size_t(n));
    return out;
}

namespace {
// One flag per possible byte value. The padding sign is left out, so one found before the final
// padding is refused.
struct AlphabetTable {
    bool in[256] = {};
    AlphabetTable() {
        for (const char* p = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"; *p;
             ++p)
            in[static_cast<unsigned char>(*p)] = true;
    }
};

// The table is built on the first call and only read afterwards. The cast keeps characters above
// 127 from becoming negative indexes.
bool IsAlphabet(char c) {
    static const AlphabetTable table;
    return table.in[static_cast<unsigned char>(c)];
}

// Only for characters that passed IsAlphabet, since anything unknown would come out as 63.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : 63;
}
}  // namespace

// For example, "QQ==" has two pad characters and Q is 16, whose low four bits are clear, so it
// decodes to one byte. "QR==" is refused because R is 17 and its lowest bit is set.
std::optional<Bytes> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return Bytes{};
    size_t pad = 0;
    // The size is at least 4 here, so looking at the last two characters stays in range.
    if (text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (!IsAlphabet(text[i])) return std::nullopt;
    // Before padding the last character has 2 or 4 bits that carry no data; only the spelling
    // with them clear is accepted, so each byte string has exactly one text form.
    if (pad > 0 && (SextetOf(text[text.size() - pad - 1]) & (pad == 1 ? 0x3 : 0xF)) != 0)
        return std::nullopt;
    Bytes out(text.size() / 4 * 3);
    // EVP_DecodeBlock counts the pad characters as zero bytes; they are trimmed below.
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            int(text.size()));
    if (n < 0 || size_t(n) != out.size()) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

}  // namespace Base64

struct AesEcb::Impl {
    EVP_CIPHER* cipher = nullptr;
    EVP_CIPHER_CTX* enc = nullptr;
    EVP_CIPHER_CTX* dec = nullptr;
    // Also cleans up after a constructor that throws halfway, because impl_ is complete by then
    // and OpenSSL's free functions accept null.
    ~Impl() {
        EVP_CIPHER_CTX_free(enc);
        EVP_CIPHER_CTX_free(dec);
        EVP_CIPHER_free(cipher);
    }
};

// The key length alone picks the AES variant. The key is handed to both contexts here and not
// stored by this class.
AesEcb::AesEcb(std::string_view key) : impl_(std::make_unique<Impl>()) {
    const char* name = key.size() == 16   ? "AES-128-ECB"
                       : key.size() == 24 ? "AES-192-ECB"
                       : key.size() == 32 ? "AES-256-ECB"
                                          : nullptr;
    if (!name) throw std::invalid_argument("AES key must be 16, 24 or 32 bytes long");
    impl_->cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
    impl_->enc = EVP_CIPHER_CTX_new();
    impl_->dec = EVP_CIPHER_CTX_new();
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    if (!impl_->cipher || !impl_->enc || !impl_->dec ||
        EVP_EncryptInit_ex2(impl_->enc, impl_->cipher, k, nullptr, nullptr) != 1 ||
        EVP_DecryptInit_ex2(impl_->dec, impl_->cipher, k, nullptr, nullptr) != 1)
        throw std::runtime_error("AES cipher could not be set up");
}

// Defined here because unique_ptr needs the full Impl to delete it, and the header only declares
// it.
AesEcb::~AesEcb() = default;

Bytes AesEcb::Encrypt(const uint8_t* data, size_t size) const {
    EVP_CIPHER_CTX* ctx = impl_->enc;
    // Re-arm with the key already set.
    EVP_EncryptInit_ex2(ctx, nullptr, nullptr, nullptr, nullptr);
    // Padding adds 1 to 16 bytes, so there is room for a whole extra block: 5 bytes become 16, and
    // 16 become 32.
    Bytes out(size + 16);
    int n1 = 0, n2 = 0;
    if (EVP_EncryptUpdate(ctx, out.data(), &n1, data, int(size)) != 1 ||
        EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2) != 1)
        throw std::runtime_error("AES encryption failed");
    out.resize(size_t(n1 + n2));
    return out;
}

// Encrypted messages are whole blocks and never empty, so other sizes are refused before OpenSSL
// is called. A bad final padding shows up in the last step and also gives no result.
std::optional<Bytes> AesEcb::Decrypt(const uint8_t* data, size_t size) const {
    if (size == 0 || size % 16 != 0) return std::nullopt;
    EVP_CIPHER_CTX* ctx = impl_->dec;
    EVP_DecryptInit_ex2(ctx, nullptr, nullptr, nullptr, nullptr);
    Bytes out(size + 16);
    int n1 = 0, n2 = 0;
    if (EVP_DecryptUpdate(ctx, out.data(), &n1, data, int(size)) != 1 ||
        EVP_DecryptFinal_ex(ctx, out.data() + n1, &n2) != 1)
        return std::nullopt;
    // The padding is gone by now, so the result is 1 to 16 bytes shorter than the input.
    out.resize(size_t(n1 + n2));
    return out;
}

// The lead byte gives the length and top bits, and each following byte adds six. C3 A9 starts with
// 3, then 3 * 64 + 41 makes 233, or U+00E9. Empty text is valid.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
        else return false;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += len;
    }
    return true;
}

}  // namespace platform
