// Arbitrary bytes as a level text: the reader must report and skip what it cannot use, never
// crash, leak or leave a half-built level; what it built must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "simulation/item_templates.h"
#include "simulation/level_scene.h"
#include "simulation/level_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Log::SetQuiet(true);
    veved::RegisterItemTemplates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine::Reset();
    engine::Physics::ResetSettings();
    engine::Log::Clear();
    veved::LevelController* level = veved::MakeLevelScene();
    level->Deserialize(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    level->StartSimulation();
    engine::Engine::StepFrames(2);
    try {
        std::string written = level->Serialize();
        engine::Engine::Reset();
        engine::Log::Clear();
        level = veved::MakeLevelScene();
        level->Deserialize(written, "fuzz/written");
        // A level the writer wrote reads back without a single complaint.
        if (engine::Log::Count(engine::LogLevel::Error, "") != 0) {
            std::fprintf(stderr, "written: %s\n", written.c_str());
            for (const auto& line : engine::Log::Lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
            std::abort();
        }
    } catch (const veved::LevelFormatError&) {
        // A custom text holding "|": refused, as it must be.
    }
    engine::Engine::Reset();
    return 0;
}
