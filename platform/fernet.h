#pragma once
// Fernet tokens: version 0x80, a big-endian time stamp in seconds, a 16-byte IV, the AES-128-CBC
// cipher text (PKCS7) and an HMAC-SHA256 over all of that, in URL-safe Base64 with "=" padding.
// The key is 32 bytes, the signing half first, written as 44 characters of URL-safe Base64.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto.h"

namespace platform {

namespace Base64Url {
// The standard alphabet with "+/" written "-_"; "=" padding kept.
std::string Encode(const uint8_t* data, size_t size);
inline std::string Encode(const Bytes& data) { return Encode(data.data(), data.size()); }
// As strict as Base64::Decode, in the URL-safe alphabet.
std::optional<Bytes> Decode(std::string_view text);
}  // namespace Base64Url

class FernetKey {
public:
    using Half = std::array<uint8_t, 16>;

    // None (with the reason in *error, never the key) unless the text is the URL-safe Base64 of
    // exactly 32 bytes.
    static std::optional<FernetKey> FromText(std::string_view text, std::string* error = nullptr);
    static FernetKey FromBytes(const std::array<uint8_t, 32>& bytes);
    // A fresh random key.
    static FernetKey Generate();

    const Half& signing() const { return signing_; }
    const Half& encryption() const { return encryption_; }
    std::string ToText() const;

private:
    Half signing_{}, encryption_{};
};

namespace Fernet {

using Iv = std::array<uint8_t, 16>;

// A token for the bytes, stamped with the current time and a fresh random IV.
std::string Seal(const FernetKey& key, std::string_view plain);
// The same with the time and IV given (the published vectors, tests).
std::string Seal(const FernetKey& key, std::string_view plain, uint64_t time, const Iv& iv);

struct Opened {
    std::optional<std::string> plain;  // the opened bytes
    std::string error;                 // why not, when plain is none
    explicit operator bool() const { return plain.has_value(); }
};

struct OpenLimits {
    // Refuse tokens older than this many seconds, or stamped more than a minute after `now`;
    // none accepts any time stamp.
    std::optional<uint64_t> ttlSeconds;
    std::optional<uint64_t> now;  // the clock, for ttlSeconds; the system clock when none
};

// Verifies the HMAC (in constant time) before deciphering. Never throws.
Opened Open(const FernetKey& key, std::string_view token, const OpenLimits& limits = {});

// Seconds since 1970 as Seal stamps them.
uint64_t Now();

}  // namespace Fernet

}  // namespace platform
