#pragma once
// Start-up of the game: the command line, the checks that must pass before a window opens, then
// the scenes and templates and the first scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"

namespace veved {

struct BootOptions {
    std::string dataDir;     // the persistent data folder; empty for the default
    std::string screenshot;  // a PNG of the last frame is written here when set
};

struct CommandLine {
    BootOptions boot;
    engine::Application::Options app;
};

// The arguments after the program name. None for a usage error, with the reason in *error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string* error);

// The data folder (made when missing and proved writable), the save keys and the screenshot's
// folder. Logs one error line per problem; false means the game must not start.
bool CheckStartup(const BootOptions& options);
void Boot(const BootOptions& options);
// False when the screenshot asked for could not be written (already logged).
bool Shutdown(const BootOptions& options);

}  // namespace veved
