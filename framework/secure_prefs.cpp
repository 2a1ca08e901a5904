/*
 * A key-value store whose keys and values are held enciphered in memory, with typed access on top
 * of text. The setters end in SetString, and the typed getters go through Lookup, which enciphers
 * the asked key to find its entry. Serialize joins the entries into lines and enciphers the whole
 * with a second cipher; Deserialize reverses that and checks each entry before taking the block.
 * Init must come first: most calls throw without it, while the block functions report failure
 * through their result.
 */
#include "framework/secure_prefs.h"

#include <cctype>
#include <memory>
#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "platform/crypto.h"
#include "platform/culture.h"
#include "platform/settings.h"

namespace brisvel {

namespace {

// Built-in cipher keys: only ever used when no setting overrides them.
constexpr const char* kDefaultKey = "5VF5l35XuQBSIjQskbo2r5Zraaz9ZxXc";
constexpr const char* kDefaultSerializeKey = "4Fqc5liVCpYCbOcG3c4B8ay1pkUMgkxg";
// ConfiguredKeys and ConfiguredKeyProblems must look under the same names, or the check would pass
// judgement on other settings than those in use.
constexpr const char* kKeySetting = "save_key";
constexpr const char* kSerializeKeySetting = "save_serialize_key";

// entry enciphers single keys and values, block the joined text of them all. The two ciphers and
// the entries live and die together, since the entries can be read only with the cipher that made
// them.
struct State {
    std::unique_ptr<platform::AesEcb> entry;
    std::unique_ptr<platform::AesEcb> block;
    // Enciphered key -> enciphered value.
    std::map<std::string, std::string> dict;
};

// Null until Init and again after Reset; that null is what "not initialized" means throughout.
std::unique_ptr<State>& Current() {
    static std::unique_ptr<State> s;
    return s;
}

State& Require() {
    auto& s = Current();
    if (!s) throw SecurePrefsError("SecurePrefs is not initialized.");
    return *s;
}

// The same text must give the same result each time, because the dictionary is searched by
// enciphered key. ECB has no random start value, so it does. The Base64 form also keeps line
// breaks out of the entries, which the line format of Serialize relies on.
std::string Encrypt(const State& s, const std::string& text) {
    return platform::Base64::Encode(s.entry->Encrypt(text));
}

// Nothing comes back if the Base64, the deciphering or the UTF-8 check fails. The last one catches
// many wrong keys whose output happens to pass the padding check.
std::optional<std::string> TryDecrypt(const platform::AesEcb& cipher, const std::string& stored) {
    auto raw = platform::Base64::Decode(stored);
    if (!raw) return std::nullopt;
    auto plain = cipher.Decrypt(*raw);
    if (!plain) return std::nullopt;
    std::string text(plain->begin(), plain->end());
    if (!platform::IsValidUtf8(text)) return std::nullopt;
    return text;
}

// An absent key gives nothing, while a present value that does not decipher throws, so callers
// never mistake damage for absence.
std::optional<std::string> Lookup(const std::string& key) {
    State& s = Require();
    auto it = s.dict.find(Encrypt(s, key));
    if (it == s.dict.end()) return std::nullopt;
    auto text = TryDecrypt(*s.entry, it->second);
    if (!text) throw SecurePrefsError("The value of \"" + key + "\" does not decipher.");
    return text;
}

[[noreturn]] void BadValue(const std::string& key, const char* type) {
    throw SecurePrefsError("The value of \"" + key + "\" is not a valid " + type + ".");
}

// A stored number, 0 when the key is absent.
template <typename T>
T GetNumber(const std::string& key, std::optional<T> (*parse)(const std::string&),
            const char* type) {
    auto text = Lookup(key);
    if (!text) return T{};
    // Stored text of the wrong form throws instead of counting as 0, so a key written with another
    // type is noticed.
    auto v = parse(*text);
    if (!v) BadValue(key, type);
    return *v;
}

// Splits at LF, CR or CR LF; a last line without terminator counts, the empty tail after a
// final terminator does not.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    // A plain scan: find_first_of with a set is a memchr per character.
    const size_t n = text.size();
    // "a\n\n" gives "a" and an empty line, "a\n" gives only "a", and an empty text gives no lines.
    while (pos < n) {
        size_t end = pos;
        while (end < n && text[end] != '\n' && text[end] != '\r') ++end;
        lines.push_back(text.substr(pos, end - pos));
        // The last line had no terminator; going on would read text[end] past the end.
        if (end == n) break;
        pos = end + 1;
        // CR LF is one terminator: in "a\r\nb" the scan stops at 1 and resumes at 3.
        if (text[end] == '\r' && pos < n && text[pos] == '\n') ++pos;
    }
    return lines;
}

// Deciphers a block and checks every line, so a wrong key that happens to pass the padding
// check is still caught. On success the pairs are still enciphered; `plain` (when given) gets
// them deciphered too.
bool ReadBlock(const State& s, const std::vector<uint8_t>& data,
               std::map<std::string, std::string>& pairs, std::string& reason,
               std::map<std::string, std::string>* plain = nullptr) {
    // AES works in blocks of 16 bytes, so another length cannot be a whole enciphered text.
    if (data.empty() || data.size() % 16 != 0) {
        reason = "the save block is " + std::to_string(data.size()) +
                 " bytes long, not a positive multiple of 16.";
        return false;
    }
    auto bytes = s.block->Decrypt(data);
    if (!bytes) {
        reason = "the save block does not decipher (wrong key or damaged file).";
        return false;
    }
    // A view into bytes, as are the lines cut from it, so bytes must outlive the loop below.
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto lines = SplitLines(text);
    // Keys and values alternate line by line, so the count has to be even.
    if (lines.size() % 2 != 0) {
        reason = "the save block ends with a key that has no value.";
        return false;
    }
    // The repeat check is on the deciphered keys: two stored spellings of one key would
    // otherwise both be kept, and the two ways of reading the block would disagree.
    std::set<std::string> seen;
    for (size_t i = 0; i < lines.size(); i += 2) {
        std::string key(lines[i]), value(lines[i + 1]);
        auto plainKey = TryDecrypt(*s.entry, key);
        auto plainValue = plainKey ? TryDecrypt(*s.entry, value) : std::nullopt;
        if (!plainKey || !plainValue) {
            // Counted in pairs from 1: the key on line index 4 belongs to entry 3.
            reason = "entry " + std::to_string(i / 2 + 1) +
                     " of the save block does not decipher (wrong key or damaged file).";
            return false;
        }
        const bool repeated = !seen.insert(*plainKey).second;
        // The deciphered key is tested first. After emplace the key and value strings may have
        // been moved from and are not used again.
        if (repeated || !pairs.emplace(std::move(key), std::move(value)).second) {
            reason = "entry " + std::to_string(i / 2 + 1) + " of the save block repeats a key.";
            return false;
        }
        if (plain) (*plain)[*plainKey] = *plainValue;
    }
    return true;
}

}  // namespace

SecurePrefs::CipherKeys SecurePrefs::ConfiguredKeys() {
    return {platform::Settings::Get(kKeySetting, kDefaultKey),
            platform::Settings::Get(kSerializeKeySetting, kDefaultSerializeKey)};
}

// Collects readable messages instead of throwing, so both settings can be reported at once. An
// empty result means that each setting is either absent or of a usable length and valid UTF-8.
std::vector<std::string> SecurePrefs::ConfiguredKeyProblems() {
    std::vector<std::string> problems;
    for (const char* name : {kKeySetting, kSerializeKeySetting}) {
        auto text = platform::Settings::Find(name);
        if (!text) continue;  // the built-in default
        std::string fault;
        // One fault per setting: text that is not UTF-8 is not measured as well.
        if (!platform::IsValidUtf8(*text)) fault = "is not UTF-8 text";
        else if (!platform::AesEcb::IsValidKeyLength(text->size()))
            fault = "is " + std::to_string(text->size()) + " bytes long";
        else continue;
        // The length is said, never the text: it is a secret.
        problems.push_back("The setting " + std::string(name) + " (from " +
                           platform::Settings::Origin(name).value_or("the defaults") +
                           ") must be 16, 24 or 32 bytes of UTF-8; it " + fault + ".");
    }
    return problems;
}

void SecurePrefs::Init(const std::string& key, const std::string& serializeKey) {
    // Both lengths are tested before anything is built, so a bad key leaves an earlier state in
    // place.
    if (!platform::AesEcb::IsValidKeyLength(key.size()) ||
        !platform::AesEcb::IsValidKeyLength(serializeKey.size()))
        throw SecurePrefsError("SecurePrefs keys must be 16, 24 or 32 bytes of UTF-8.");
    auto s = std::make_unique<State>();
    s->entry = std::make_unique<platform::AesEcb>(key);
    s->block = std::make_unique<platform::AesEcb>(serializeKey);
    // Swapped in only when complete. A second Init therefore starts with an empty dictionary, and
    // entries not serialized before are lost.
    Current() = std::move(s);
}

bool SecurePrefs::IsInitialized() { return Current() != nullptr; }

void SecurePrefs::Reset() { Current().reset(); }

// Changes memory only; the entries leave the process through the bytes Serialize returns. An
// existing entry is overwritten.
void SecurePrefs::SetString(const std::string& key, const std::string& value) {
    State& s = Require();
    s.dict[Encrypt(s, key)] = Encrypt(s, value);
}

// An absent key and a stored empty text look the same here; HasKey tells them apart.
std::string SecurePrefs::GetString(const std::string& key) { return Lookup(key).value_or(""); }

void SecurePrefs::SetInt(const std::string& key, int32_t value) {
    SetString(key, platform::Invariant::ToString(value));
}

int32_t SecurePrefs::GetInt(const std::string& key) {
    return GetNumber(key, platform::Invariant::ParseInt, "int");
}

int32_t SecurePrefs::AddInt(const std::string& key, int32_t delta) {
    // Wraps like the 32-bit sum it stands for.
    auto sum = int32_t(uint32_t(GetInt(key)) + uint32_t(delta));
    SetInt(key, sum);
    return sum;
}

void SecurePrefs::SetLong(const std::string& key, int64_t value) {
    SetString(key, platform::Invariant::ToString(value));
}

int64_t SecurePrefs::GetLong(const std::string& key) {
    return GetNumber(key, platform::Invariant::ParseLong, "long");
}

int64_t SecurePrefs::AddLong(const std::string& key, int64_t delta) {
    // Unsigned for the same reason as in AddInt, wrapping at 64 bits.
    auto sum = int64_t(uint64_t(GetLong(key)) + uint64_t(delta));
    SetLong(key, sum);
    return sum;
}

void SecurePrefs::SetFloat(const std::string& key, float value) {
    SetString(key, platform::Invariant::ToString(value));
}

float SecurePrefs::GetFloat(const std::string& key) {
    return GetNumber(key, platform::Invariant::ParseFloat, "float");
}

float SecurePrefs::AddFloat(const std::string& key, float delta) {
    // The sum is stored as text and parsed again on the next call.
    float sum = GetFloat(key) + delta;
    SetFloat(key, sum);
    return sum;
}

void SecurePrefs::SetBool(const std::string& key, bool value) {
    SetString(key, value ? "True" : "False");
}

// Accepts either case and surrounding whitespace: " TRUE\n" reads as true. Whitespace inside is
// kept as a space, so "tr ue" is refused, as are "1" and "yes".
bool SecurePrefs::GetBool(const std::string& key) {
    auto text = Lookup(key);
    if (!text) return false;
    std::string t;
    for (char c : *text) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes above 127.
        auto u = static_cast<unsigned char>(c);
        if (!std::isspace(u)) t += char(std::tolower(u));
        else if (!t.empty()) t += ' ';
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t == "true") return true;
    if (t == "false") return false;
    BadValue(key, "bool");
}

bool SecurePrefs::HasKey(const std::string& key) {
    State& s = Require();
    return s.dict.count(Encrypt(s, key)) != 0;
}

// Tells whether there was anything to erase; an absent key is no error.
bool SecurePrefs::DeleteKey(const std::string& key) {
    State& s = Require();
    return s.dict.erase(Encrypt(s, key)) != 0;
}

// The keys come back as they are held, enciphered and in the order of that form. Passing one to
// GetString would encipher it a second time and miss the entry.
std::vector<std::string> SecurePrefs::Keys() {
    State& s = Require();
    std::vector<std::string> keys;
    keys.reserve(s.dict.size());
    for (const auto& [k, v] : s.dict) keys.push_back(k);
    return keys;
}

// Empties the entries but keeps the ciphers, so the store stays initialised, unlike after Reset.
void SecurePrefs::Clear() { Require().dict.clear(); }

void SecurePrefs::SetJson(const std::string& key, const nlohmann::ordered_json& value) {
    SetString(key, value.dump());
}

// The text is stored unparsed; if it is not JSON, that shows only when GetJson throws.
void SecurePrefs::SetJson(const std::string& key, const std::string& jsonText) {
    SetString(key, jsonText);
}

std::optional<nlohmann::ordered_json> SecurePrefs::GetJson(const std::string& key) {
    auto text = Lookup(key);
    if (!text) return std::nullopt;
    // The last argument turns parse exceptions off, so bad text gives a discarded value and
    // BadValue can name the key.
    auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded()) BadValue(key, "JSON text");
    return json;
}

std::optional<std::vector<uint8_t>> SecurePrefs::Serialize() {
    auto& s = Current();
    if (!s) return std::nullopt;
    std::string text;
    size_t size = 0;
    // The 2 is for the line feeds after key and value: 24 + 24 characters need 50. Reserving the
    // total avoids regrowing the text.
    for (const auto& [k, v] : s->dict) size += k.size() + v.size() + 2;
    text.reserve(size);
    for (const auto& [k, v] : s->dict) {
        text += k;
        text += '\n';
        text += v;
        text += '\n';
    }
    return s->block->Encrypt(text);
}

bool SecurePrefs::Deserialize(const std::vector<uint8_t>& data, std::string* reason) {
    std::string why;
    bool ok = false;
    try {
        auto& s = Current();
        if (!s) {
            why = "SecurePrefs is not initialized.";
        } else {
            // Cleared before reading, so a failed block leaves the store empty rather than holding
            // the entries from before.
            s->dict.clear();
            std::map<std::string, std::string> pairs;
            ok = ReadBlock(*s, data, pairs, why);
            // All or nothing: a half-read block would be written back over the file.
            if (ok) s->dict = std::move(pairs);
        }
    } catch (const std::exception& e) {
        // Exceptions become an ordinary failure, so callers have one result to check.
        why = e.what();
        ok = false;
    }
    if (!ok) {
        engine::Log::Error("Error parsing save file: " + why);
        // reason is optional and is written only on failure.
        if (reason) *reason = why;
    }
    return ok;
}

// Reads a block with the current ciphers but leaves the live entries alone, and returns the pairs
// in plain text. A failure gives nothing, and the cause is neither logged nor returned.
std::optional<std::map<std::string, std::string>> SecurePrefs::DeserializeToDictionary(
    const std::vector<uint8_t>& data) {
    auto& s = Current();
    if (!s) return std::nullopt;
    std::map<std::string, std::string> pairs, plain;
    std::string why;
    if (!ReadBlock(*s, data, pairs, why, &plain)) return std::nullopt;
    return plain;
}

}  // namespace brisvel
