#pragma once
// AES in ECB mode with PKCS7 padding and standard Base64, on OpenSSL's EVP layer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

namespace Base64 {
// Standard alphabet with "=" padding and no line breaks.
std::string Encode(const uint8_t* data, size_t size);
inline std::string Encode(const Bytes& data) { return Encode(data.data(), data.size()); }
inline std::string Encode(std::string_view text) {
    return Encode(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
// Strict: the length is a multiple of 4, only the standard alphabet, padding only at the end,
// and the unused low bits before the padding clear (the one text Encode gives for those bytes).
std::optional<Bytes> Decode(std::string_view text);
}  // namespace Base64

// One AES key (16, 24 or 32 bytes) in ECB mode with PKCS7 padding. The contexts are made once
// and re-armed per message, which keeps per-entry enciphering cheap. Not thread-safe.
class AesEcb {
public:
    // Throws std::invalid_argument for a key of another length (the message never holds the key).
    explicit AesEcb(std::string_view key);
    ~AesEcb();
    AesEcb(const AesEcb&) = delete;
    AesEcb& operator=(const AesEcb&) = delete;

    Bytes Encrypt(const uint8_t* data, size_t size) const;
    Bytes Encrypt(std::string_view text) const {
        return Encrypt(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // None when the length is not a positive multiple of 16 or the padding is bad.
    std::optional<Bytes> Decrypt(const uint8_t* data, size_t size) const;
    std::optional<Bytes> Decrypt(const Bytes& data) const {
        return Decrypt(data.data(), data.size());
    }

    static bool IsValidKeyLength(size_t n) { return n == 16 || n == 24 || n == 32; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace platform
