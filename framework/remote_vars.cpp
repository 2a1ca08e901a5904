/*
 * Keeps one table of named values, each held as text with a default and a kind, and mirrors the
 * current ones in SecurePrefs. Registering picks the starting value: a stored copy that reads as
 * the kind, otherwise the default. Load and ForceSet later replace it and write the copy, and the
 * numeric reads parse the text at each call. SecurePrefs has to be initialised before a variable
 * is registered, forced or loaded, while reads need only the table.
 */
#include "framework/remote_vars.h"

#include <optional>
#include <unordered_map>

#include "engine/core/log.h"
#include "framework/secure_prefs.h"
#include "platform/culture.h"

namespace brisvel {

namespace {

// Decides which parser a text must pass before it is taken from the store or from Load.
enum class Kind { Int, Long, Float, Text };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Int:
            return "int";
        case Kind::Long:
            return "long";
        case Kind::Float:
            return "float";
        case Kind::Text:
            return "text";
    }
    return "";
}

// Only a test: the parsed number is dropped, because the table keeps text and Read parses it
// again.
bool Reads(Kind kind, const std::string& text) {
    switch (kind) {
        case Kind::Int:
            return platform::Invariant::ParseInt(text).has_value();
        case Kind::Long:
            return platform::Invariant::ParseLong(text).has_value();
        case Kind::Float:
            return platform::Invariant::ParseFloat(text).has_value();
        case Kind::Text:
            return true;
    }
    return false;
}

// The default stays beside the current text for as long as the variable is registered, since Read
// and Load can fall back to it at any time.
struct Var {
    std::string current;
    std::string defaultText;
    Kind kind;
};

// ids repeats the keys of vars in registration order, which an unordered map does not keep. An id
// must be in both: LogAllVariables looks up each listed id with at(), which throws on a missing
// one.
struct Registry {
    std::unordered_map<std::string, Var> vars;
    std::vector<std::string> ids;
};

// Built on the first call, so it does not depend on the order in which static objects are
// constructed.
Registry& Reg() {
    static Registry r;
    return r;
}

void Missing(const std::string& id) { engine::Log::Error("RemoteVars " + id + " does not exist."); }

void Register(const std::string& id, std::string defaultText, Kind kind) {
    Registry& r = Reg();
    // Checked before anything else, so a refused id leaves the table and the store as they were.
    if (r.vars.count(id)) throw RemoteVarsError("RemoteVars " + id + " is already registered.");
    const std::string storeKey = RemoteVars::GetSecurePrefsKey(id);
    // A copy, because the default itself is still needed for the table entry below.
    std::string current = defaultText;
    if (SecurePrefs::HasKey(storeKey)) {
        std::string stored = SecurePrefs::GetString(storeKey);
        // For an int, a stored "12" becomes the current value; a stored "abc" leaves the default
        // in place and is not removed from the store.
        if (Reads(kind, stored)) current = std::move(stored);
        else
            engine::Log::Warning("RemoteVars " + id + ": the stored value \"" + stored +
                                 "\" is not a valid " + KindName(kind) + "; the default is used.");
    }
    r.vars.emplace(id, Var{std::move(current), std::move(defaultText), kind});
    r.ids.push_back(id);
}

void Force(const std::string& id, const std::string& text) {
    auto it = Reg().vars.find(id);
    if (it == Reg().vars.end()) {
        Missing(id);
        return;
    }
    // The text is not checked against the kind here. A forced "abc" on an int is kept and stored,
    // and Read then answers with the default.
    it->second.current = text;
    SecurePrefs::SetString(RemoteVars::GetSecurePrefsKey(id), text);
}

// The current text read as T; when it does not read, the default read as T (else zero) with a
// warning, so one bad value never breaks a reader.
template <typename T, typename Parse>
T Read(const std::string& id, Parse parse, const char* typeName) {
    auto it = Reg().vars.find(id);
    if (it == Reg().vars.end()) {
        Missing(id);
        return T{};
    }
    const Var& v = it->second;
    if (auto value = parse(v.current)) return *value;
    engine::Log::Warning("RemoteVars " + id + ": \"" + v.current + "\" is not a valid " + typeName +
                         "; the default is used.");
    // A text variable whose default is "abc", asked for as an int, ends here and gives 0.
    return parse(v.defaultText).value_or(T{});
}

// ASCII only: the ids are ASCII, and a locale's rules (a Turkish dotted I) must not leak in.
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// A run of separators counts as one and a trailing one vanishes: "a__b_" gives "aB". The character
// after a separator uses up the flag even when it has no capital, so "x_2d" gives "x2d".
void ToCamelCase(std::string& out, const std::string& text, size_t start) {
    bool upper = false;
    for (size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (c == '_' || c == '.') {
            upper = true;
            continue;
        }
        out += upper ? Upper(c) : c;
        upper = false;
    }
}

}  // namespace

void RemoteVars::Add(const std::string& id, int32_t d) {
    Register(id, platform::Invariant::ToString(d), Kind::Int);
}
void RemoteVars::Add(const std::string& id, int64_t d) {
    Register(id, platform::Invariant::ToString(d), Kind::Long);
}
void RemoteVars::Add(const std::string& id, float d) {
    Register(id, platform::Invariant::ToString(d), Kind::Float);
}
void RemoteVars::Add(const std::string& id, const std::string& d) { Register(id, d, Kind::Text); }

template <>
int32_t RemoteVars::Get<int32_t>(const std::string& id) {
    return Read<int32_t>(id, platform::Invariant::ParseInt, "int");
}
template <>
int64_t RemoteVars::Get<int64_t>(const std::string& id) {
    return Read<int64_t>(id, platform::Invariant::ParseLong, "long");
}
template <>
float RemoteVars::Get<float>(const std::string& id) {
    return Read<float>(id, platform::Invariant::ParseFloat, "float");
}
template <>
std::string RemoteVars::Get<std::string>(const std::string& id) {
    // Does not go through Read, as there is nothing to parse: a numeric variable simply gives its
    // text form.
    auto it = Reg().vars.find(id);
    if (it == Reg().vars.end()) {
        Missing(id);
        return {};
    }
    return it->second.current;
}

void RemoteVars::ForceSet(const std::string& id, int32_t value) {
    Force(id, platform::Invariant::ToString(value));
}
void RemoteVars::ForceSet(const std::string& id, int64_t value) {
    Force(id, platform::Invariant::ToString(value));
}
void RemoteVars::ForceSet(const std::string& id, const std::string& value) { Force(id, value); }

void RemoteVars::Load(const LoadCallback& callback) {
    if (!SecurePrefs::IsInitialized()) {
        engine::Log::Error("RemoteVars requires SecurePrefs to be initialized.");
        return;
    }
    // A snapshot: the callback may register further variables.
    const std::vector<std::string> ids = Reg().ids;
    for (const std::string& id : ids) {
        auto it = Reg().vars.find(id);
        // An id is gone when the callback for an earlier one called Reset.
        if (it == Reg().vars.end()) continue;
        std::string received = callback(id, it->second.current);
        // The callback may have registered more; look the variable up again.
        Var& v = Reg().vars.at(id);
        if (!Reads(v.kind, received)) {
            engine::Log::Warning("RemoteVars " + id + ": the received value \"" + received +
                                 "\" is not a valid " + KindName(v.kind) +
                                 "; the default is used.");
            // Only the value in memory goes back to the default; the stored copy keeps its earlier
            // text.
            v.current = v.defaultText;
            continue;
        }
        v.current = received;
        SecurePrefs::SetString(GetSecurePrefsKey(id), received);
    }
}

void RemoteVars::Load(const std::map<std::string, std::string>& configuration) {
    Load([&](const std::string& id, const std::string& current) {
        // An id missing from the configuration answers with its current text, which Load then
        // stores like a received one, so even an untouched default gets a stored copy.
        auto it = configuration.find(id);
        return it != configuration.end() ? it->second : current;
    });
}

void RemoteVars::LogAllVariables() {
    std::string text;
    for (const std::string& id : Reg().ids) {
        text += id;
        text += '\t';
        text += Reg().vars.at(id).defaultText;
        text += '\n';
    }
    engine::Log::Info(text);
}

// The first letter of collection keeps its case and that of key is raised: "shop.main" +
// "price_x2" gives "shopMainPriceX2". Different pairs can meet in one id, as "a" + "b_c" and "a_b"
// + "c" both give "aBC", and registering the second of them throws.
std::string RemoteVars::ConvertLegacyId(const std::string& collection, const std::string& key) {
    std::string out;
    out.reserve(collection.size() + key.size());
    ToCamelCase(out, collection, 0);
    if (!key.empty()) {
        out += Upper(key[0]);
        ToCamelCase(out, key, 1);
    }
    return out;
}

bool RemoteVars::Has(const std::string& id) { return Reg().vars.count(id) != 0; }

std::vector<std::string> RemoteVars::Ids() { return Reg().ids; }

// The stored copies survive, so registering the same ids again picks them up.
void RemoteVars::Reset() { Reg() = Registry{}; }

}  // namespace brisvel
