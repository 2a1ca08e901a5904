// veved: the game. `veved` opens the window; `veved --headless --frames N` runs N frames with no
// display and exits.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/boot.h"
#include "engine/core/application.h"

namespace {
int Usage(const char* argv0) {
    std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE.png]\n",
                 argv0);
    return 2;
}
bool ParseCount(const char* text, long long& out) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!end || *end || v < 0) return false;
    out = v;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    veved::BootOptions boot;
    engine::Application::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            options.display.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            if (!ParseCount(argv[++i], options.frames)) return Usage(argv[0]);
        } else if (a == "--data-dir" && i + 1 < argc) {
            boot.dataDir = argv[++i];
        } else if (a == "--screenshot" && i + 1 < argc) {
            boot.screenshot = argv[++i];
        } else {
            return Usage(argv[0]);
        }
    }
    if (!engine::Display::Open(options.display)) return 1;
    veved::Boot(boot);
    int rc = engine::Application::Run(options);
    veved::Shutdown(boot);
    return rc;
}
