#pragma once
// Start-up of the game: registers the scenes and templates and loads the first scene.
#include <string>

namespace veved {

struct BootOptions {
    std::string dataDir;     // the persistent data folder; empty for the default
    std::string screenshot;  // a PNG of the last frame is written here when set
};

void Boot(const BootOptions& options);
void Shutdown(const BootOptions& options);

}  // namespace veved
