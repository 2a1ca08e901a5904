#pragma once
// The encrypted key-value store of all persistent state, and its save block.
//
// Every key and value is kept enciphered in memory: Encrypt(t) = Base64(AES-ECB-PKCS7(value key,
// UTF-8 of t)). The save block is the raw AES-ECB-PKCS7 (serialize key) cipher of the stored
// pairs, each of the two on its own LF-terminated line; no header, no length, no Base64 layer.
// An empty store gives 16 bytes.
//
// Numbers are kept as text in one invariant form ("." decimals, no grouping) whatever the
// device's language, so a save written under one culture reads under any other. Booleans are
// "True" and "False".
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brisvel {

// Raised by the store's operations: used before Init, a bad key length, a stored text that does
// not decipher or parse as the type asked for.
class SecurePrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecurePrefs {
public:
    // The two cipher key texts as configured: settings "save_key" and "save_serialize_key"
    // (settings.ini in the data folder, or VEVED_SAVE_KEY / VEVED_SAVE_SERIALIZE_KEY), else the
    // built-in defaults. Never log them.
    struct CipherKeys {
        std::string key;
        std::string serializeKey;
    };
    static CipherKeys ConfiguredKeys();
    // One error line per configured key text that Init would refuse, naming the setting and
    // where it was set but never its value; empty when both are usable. Checked at start-up.
    static std::vector<std::string> ConfiguredKeyProblems();

    // Each key text must be 16, 24 or 32 bytes of UTF-8. A second call starts over empty.
    static void Init(const std::string& key, const std::string& serializeKey);
    static bool IsInitialized();
    // Back to the never-initialised state (a fresh run in tests).
    static void Reset();

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key);
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key);
    static int32_t AddInt(const std::string& key, int32_t delta);
    static void SetLong(const std::string& key, int64_t value);
    static int64_t GetLong(const std::string& key);
    static int64_t AddLong(const std::string& key, int64_t delta);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static float AddFloat(const std::string& key, float delta);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key);

    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    // The stored (enciphered) keys.
    static std::vector<std::string> Keys();
    static void Clear();

    static void SetJson(const std::string& key, const nlohmann::ordered_json& value);
    // A JSON text stored as it is.
    static void SetJson(const std::string& key, const std::string& jsonText);
    static void SetJson(const std::string& key, const char* jsonText) {
        SetJson(key, std::string(jsonText));
    }
    // None when the key is absent.
    static std::optional<nlohmann::ordered_json> GetJson(const std::string& key);

    // The save block; none before Init (the caller then writes nothing).
    static std::optional<std::vector<uint8_t>> Serialize();
    // Replaces the store with a save block. A block that does not decipher to well-formed pairs
    // leaves the store empty, logs "Error parsing save file: " + the reason and returns false
    // (with the reason in *reason when asked), so the caller can keep the bad file aside. Never
    // throws.
    static bool Deserialize(const std::vector<uint8_t>& data, std::string* reason = nullptr);
    // Reads a save block into plain key -> plain value, leaving the store alone; none when the
    // block does not decipher.
    static std::optional<std::map<std::string, std::string>> DeserializeToDictionary(
        const std::vector<uint8_t>& data);
};

}  // namespace brisvel
