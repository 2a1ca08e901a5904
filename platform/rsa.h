#pragma once
// RSA public-key encryption under PKCS #1 v1.5, with the key given in the XML key-value form
// some services publish: <RSAKeyValue><Modulus>B64</Modulus><Exponent>B64</Exponent>
// </RSAKeyValue>, both numbers big-endian in standard Base64.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace platform {

class RsaPublicKey {
public:
    // None, with the reason in *error, when the text is not such a key or the key is smaller
    // than 1024 or larger than 16384 bits, or its exponent is not an odd number above 1.
    static std::optional<RsaPublicKey> FromXml(std::string_view xml, std::string* error = nullptr);

    int Bits() const;
    // The largest message Encrypt takes: the modulus size less 11 bytes.
    size_t MaxMessageSize() const;
    // A fresh random padding every call; none (with the reason) for a message that is too long.
    std::optional<Bytes> Encrypt(std::string_view message, std::string* error = nullptr) const;

private:
    std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace platform
