#pragma once
// The private half of the bandit service key pair built into the game. Only tests hold it: they
// play the service, which opens the Fernet key a request carries.
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <optional>
#include <string>
#include <vector>

namespace rsa_test {

inline constexpr const char* kServicePrivateKeyPem =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIIEvQIBADANBgkqhkiG9w0BAQEFAASCBKcwggSjAgEAAoIBAQCanEwo+mwQLeNa\n"
    "87IO/22yS/QOaklbppcQ7EA5QxJ9RQX0yCqwKhEWFBsmLHIvb2vvpT5XYZg0cDTl\n"
    "AZTyNfnVaDI3yinMDLYqwjKsq1az3ijH0gceqs7Q3t7L0rJkfPrIoM1Lhzhh8Dna\n"
    "OkKhxOdvKS1RGpyjU4lR+mb2B0BzqOWlVvyPQUHuuJqHAvuuOih8iNR7b+DCGRWu\n"
    "PT107OieUwu+ms84SA1AB3yusIo8r+jhwZxRyTjraCMMOBUVaK/E/1Pbb7l4T2fa\n"
    "Yau8/MJoKSGfTaQY2g3wRmAWdtLR1hrK0hknN9OhreYvZPhnKhI33DVdfTePlRJm\n"
    "sgkS6ZRZAgMBAAECggEACTiUJoeCqfwTyLbPok/IUd0nFn1Kc3arsxzlI/dt4xUs\n"
    "2GhNxAk4h8wRU+CVcfSo40CNWe05zZZCvel4T5anhekpU9vDTEHyHEMpfh1GMZWf\n"
    "uylwpI07OS0gfrLJ5IEW2DI68xlwiH0W0H7mUN+9jh1OgqsCkv0dPgJ7ha8DwGai\n"
    "xt+dkjxDCfwNNjKCsv9QBkkJ1iCeCWZPtgaY6c11Pa+gGWR0G8OsBuohJVH9lk4I\n"
    "KBQS0SADzox+zzpWZ7YAUSiLKP8mhPHHk3SdVRULZuNllOcNyIWGqEfyIak7TyTu\n"
    "Os07/MVEwfyKsxHV/lCcokN+KgehB9dvrQMT8aifHwKBgQDUHeDnyDhC20v9CV6k\n"
    "dp2TW0bSpXTnmWtyq7+YfOMp2Z6MoJtU3LT/9Zd322do88AhJki4hKKiMcxGees1\n"
    "y1aM0vcv1LUFroKN7xkmYNjhSRvnyxg2MrfySpuWgEoXoOjXgvlK0ySHlorBKJkV\n"
    "pskugfzvOedzO8GuKMaeLFacywKBgQC6mMcmZEAORzYoE+rD0EW8/eUyOyt7Hs2S\n"
    "oeRqhmpzoWgoDaOl44tRf8J6mEsDFzZ55uZOvQuLHmWEx0ITTc45jL4Affx/HTCL\n"
    "QwfVkfP9KG5GJ8IvvQmm+8mXHED2R/0yKC/J+P3ECLG+u7/3Tqu1NjsqLOruVLiy\n"
    "OQhrzVgy6wKBgQC4CuCcWxWttJa/CwUqD5zzQQw3MsY3ON+IlEpeJWX4ZtBxVdzQ\n"
    "idsmBtIQdbbI0k1Otef86WAu+KQ0Ng6GE1KaR2WgA5+5OUwfmGgq63biKcvjl0z/\n"
    "oYwG1wMeV1tyGvRMIWDpsj+MwWrM48vHhHokNzbd3lDao+uNj+WdUf0odwKBgGBD\n"
    "hSpHOcyj7EqMy+atQe0YRu+9GtdvsrpdDsvuAGka8fMH5k8krrEi6h/5BWnYxd/p\n"
    "wRMJ8DSbP+BaM7plv2htNXBnjqW9V1fhAt+pZmhKPWmwBTw/mAUvjHaKuvDTfsor\n"
    "dUwLSk+h9KDjl0tsqKTaD3fYqHK//nDjf3at/zx1AoGAbKKEZticK+hVibyvKDSU\n"
    "LpjeuzavgKbR+Mt2cwwEPToQhMYt6n9dszN2jUryujzxF6PrMgmfL2Gc7HKuuX7/\n"
    "w4YAP+PLGc0DLYyQMzgG0OEl2KLG5d6Ur9LpNR3X3Q3xe65Tw5Op4Q3NGUQOkDDL\n"
    "DT1AP6Maf7CCVhEd8Gm7JzM=\n"
    "-----END PRIVATE KEY-----\n";

inline EVP_PKEY* LoadPrivateKey() {
    BIO* bio = BIO_new_mem_buf(kServicePrivateKeyPem, -1);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

// The public half in the XML key-value form, as the game is given it.
inline std::string PublicKeyXml() {
    EVP_PKEY* key = LoadPrivateKey();
    auto number = [key](const char* name) {
        BIGNUM* bn = nullptr;
        EVP_PKEY_get_bn_param(key, name, &bn);
        std::vector<unsigned char> bytes(size_t(BN_num_bytes(bn)));
        BN_bn2bin(bn, bytes.data());
        BN_free(bn);
        std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
        out.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                          bytes.data(), int(bytes.size()))));
        return out;
    };
    std::string xml = "<RSAKeyValue><Modulus>" + number(OSSL_PKEY_PARAM_RSA_N) +
                      "</Modulus><Exponent>" + number(OSSL_PKEY_PARAM_RSA_E) +
                      "</Exponent></RSAKeyValue>";
    EVP_PKEY_free(key);
    return xml;
}

// What the service does with a request's key: opens it with the private key (PKCS #1 v1.5).
inline std::optional<std::string> Decrypt(const std::vector<unsigned char>& sealed) {
    EVP_PKEY* key = LoadPrivateKey();
    EVP_PKEY_CTX* ctx = key ? EVP_PKEY_CTX_new(key, nullptr) : nullptr;
    std::optional<std::string> out;
    size_t size = 0;
    if (ctx && EVP_PKEY_decrypt_init(ctx) == 1 &&
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_decrypt(ctx, nullptr, &size, sealed.data(), sealed.size()) == 1) {
        std::string plain(size, '\0');
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(plain.data()), &size,
                             sealed.data(), sealed.size()) == 1) {
            plain.resize(size);
            out = plain;
        }
    }
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    return out;
}

}  // namespace rsa_test
