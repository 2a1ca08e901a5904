/*
 * Derives identifiers by hashing a fixed prefix, the purpose and the machine's id with SHA-256.
 * Identifier fetches the machine id afresh on each call, and MachineId falls back to a stored
 * random id when the system files give none.
 */
#include "platform/device.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <sstream>

#include "platform/plain_prefs.h"
#include "platform/text.h"

namespace platform::Device {

namespace {

constexpr const char* kRandomIdKey = "device_random_id";

std::string Hex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string id = TrimBlanks(text.str());
        if (id.size() >= 16) return id;
    }
    // No machine id: one random id for this data folder.
    std::string id = PlainPrefs::GetString(kRandomIdKey);
    // A stored value of any other length is replaced, and saved at once so that later runs derive
    // the same ids.
    if (id.size() != 32) {
        unsigned char raw[16] = {};
        RAND_bytes(raw, sizeof raw);
        id = Hex(raw, sizeof raw);
        PlainPrefs::SetString(kRandomIdKey, id);
        PlainPrefs::Save();
    }
    return id;
}

}  // namespace

std::string Identifier(std::string_view purpose) {
    std::string input = "veved ";
    input += purpose;
    input += ' ';
    input += MachineId();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(input.data(), input.size(), digest, &n, EVP_sha256(), nullptr);
    // Keeps the first 16 of the 32 digest bytes, which makes 32 hex digits. Changing the prefix,
    // the separators or this cut changes every id.
    return Hex(digest, 16);
}

std::string UniqueIdentifier() { return Identifier("device"); }

}  // namespace platform::Device
