// veved: the game. `veved` opens the window; `veved --headless --frames N` runs N frames with no
// display and exits. A usage error exits 2, a start-up check that fails exits 1.
#include <cstdio>
#include <string>
#include <vector>

#include "app/boot.h"
#include "engine/core/application.h"

int main(int argc, char** argv) {
    std::string error;
    auto line = veved::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!line) {
        std::fprintf(stderr,
                     "%s: %s\nusage: %s [--headless] [--frames N] [--data-dir DIR] "
                     "[--screenshot FILE.png]\n",
                     argv[0], error.c_str(), argv[0]);
        return 2;
    }
    if (!veved::CheckStartup(line->boot)) return 1;
    if (!engine::Display::Open(line->app.display)) return 1;
    veved::Boot(line->boot);
    int rc = engine::Application::Run(line->app);
    if (!veved::Shutdown(line->boot) && rc == 0) rc = 1;
    return rc;
}
