#pragma once
// Remote variables: tunable values with built-in defaults whose current values come from the
// live-operations configuration. Each current value is also kept in the store under
// "RemoteVars_" + id, so the last one received or forced wins over the default on later runs.
//
// Values are text in the invariant number form. A value that does not read as the type of the
// variable (a remote "abc" for an int) never reaches the reader: it gets the default, with a
// warning line.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace brisvel {

// Registering an id twice.
class RemoteVarsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteVars {
public:
    // The store must be initialised. A second registration of one id throws RemoteVarsError and
    // the first stays.
    static void Add(const std::string& id, int32_t defaultValue);
    static void Add(const std::string& id, int64_t defaultValue);
    static void Add(const std::string& id, float defaultValue);
    static void Add(const std::string& id, double defaultValue) { Add(id, float(defaultValue)); }
    static void Add(const std::string& id, const std::string& defaultValue);
    static void Add(const std::string& id, const char* defaultValue) {
        Add(id, std::string(defaultValue));
    }
    template <typename T>
    static void Add(const std::string& collection, const std::string& key, T defaultValue) {
        Add(ConvertLegacyId(collection, key), defaultValue);
    }

    // T is int32_t, int64_t, float or std::string. An unregistered id logs
    // "RemoteVars " + id + " does not exist." and gives 0 (the empty text for text).
    template <typename T>
    static T Get(const std::string& id);
    template <typename T>
    static T Get(const std::string& collection, const std::string& key) {
        return Get<T>(ConvertLegacyId(collection, key));
    }

    // Overrides the current value and its stored copy; an unregistered id logs the error line
    // and changes nothing.
    static void ForceSet(const std::string& id, int32_t value);
    static void ForceSet(const std::string& id, int64_t value);
    static void ForceSet(const std::string& id, const std::string& value);
    static void ForceSet(const std::string& id, const char* value) {
        ForceSet(id, std::string(value));
    }
    template <typename T>
    static void ForceSet(const std::string& collection, const std::string& key, T value) {
        ForceSet(ConvertLegacyId(collection, key), value);
    }

    // Asks the callback (id, current text) -> new text for every registered id in registration
    // order and keeps and stores each answer that reads as the variable's type.
    using LoadCallback =
        std::function<std::string(const std::string& id, const std::string& current)>;
    static void Load(const LoadCallback& callback);
    // The same from a configuration of id -> text; ids it lacks keep their values.
    static void Load(const std::map<std::string, std::string>& configuration);

    // One information line: id, TAB, default, LF for every variable in registration order.
    static void LogAllVariables();

    // "ads" + "interstitial_repeat" -> "adsInterstitialRepeat".
    static std::string ConvertLegacyId(const std::string& collection, const std::string& key);
    static std::string GetSecurePrefsKey(const std::string& id) { return "RemoteVars_" + id; }

    static bool Has(const std::string& id);
    // The registered ids in registration order.
    static std::vector<std::string> Ids();
    // Forgets every registration (a fresh run in tests).
    static void Reset();
};

template <>
int32_t RemoteVars::Get<int32_t>(const std::string& id);
template <>
int64_t RemoteVars::Get<int64_t>(const std::string& id);
template <>
float RemoteVars::Get<float>(const std::string& id);
template <>
std::string RemoteVars::Get<std::string>(const std::string& id);

}  // namespace brisvel
