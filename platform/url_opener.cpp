/*
 * Checks a link and hands it to a replaceable opener, SDL's unless SetOpener put in another. Open
 * calls the opener only after IsWebLink accepted the text, and it returns the opener's own answer.
 * The opener is one function-local static that Open and SetOpener share.
 */
#include "platform/url_opener.h"

#include <SDL.h>

#include <cctype>
#include <string_view>

#include "engine/core/log.h"

namespace platform::Url {

namespace {

// The link as it can stand in a log line: control characters shown as '?', long ones cut.
std::string Printable(const std::string& url) {
    constexpr size_t kMax = 200;
    std::string out;
    for (unsigned char c : url.substr(0, kMax)) out += c < 0x20 || c == 0x7F ? '?' : char(c);
    if (url.size() > kMax) out += "...";
    return out;
}

bool SdlOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Warning("Could not open " + Printable(url) + ": " + SDL_GetError());
    return false;
}

Opener& Current() {
    static Opener opener = SdlOpen;
    return opener;
}

// Only s is folded to lower case, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebLink(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    std::string_view rest(url);
    if (StartsWithNoCase(rest, "https://")) rest.remove_prefix(8);
    else if (StartsWithNoCase(rest, "http://")) rest.remove_prefix(7);
    else return false;
    // A host must follow: "http://" alone or "http:///etc" is no page.
    return !rest.empty() && rest.find_first_of("/\\?#") != 0;
}

bool Open(const std::string& url) {
    if (!IsWebLink(url)) {
        engine::Log::Warning("Refused to open a link that is not an http or https page: \"" +
                             Printable(url) + "\"");
        return false;
    }
    return Current()(url);
}

// An empty std::function is never stored, because Open calls the opener untested and an empty one
// would throw.
void SetOpener(Opener opener) { Current() = opener ? std::move(opener) : Opener(SdlOpen); }

}  // namespace platform::Url
