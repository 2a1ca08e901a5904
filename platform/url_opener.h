#pragma once
// Opens a web page in the device's browser. Only http and https links go out (any case); every
// other scheme, a relative or empty link, or one with spaces or control characters is refused
// with a warning line. The browser is started by SDL (no shell); tests swap the opener for one
// that records the link.
#include <functional>
#include <string>

namespace platform::Url {

using Opener = std::function<bool(const std::string& url)>;

// An absolute http or https link with a host and nothing a browser would read another way.
bool IsWebLink(const std::string& url);
// False when the link was refused or the opener failed.
bool Open(const std::string& url);
// Replaces the opener; an empty one puts SDL's back.
void SetOpener(Opener opener);

}  // namespace platform::Url
