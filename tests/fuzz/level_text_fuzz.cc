// Arbitrary bytes as a level text: the reader must report and skip what it cannot use, never
// crash, assert in the physics, leak or leave a half-built level; what it built must write and
// read back. Glasses and pipes are there too, and the pipes pour.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "simulation/items/item_templates.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_scene.h"
#include "simulation/level_text.h"
#include "simulation/water_templates.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Log::SetQuiet(true);
    veved::RegisterItemTemplates();
    veved::RegisterWaterTemplates();
    return 0;
}

namespace {
using veved::items::VevedDrop;

veved::LevelController* Build(const std::string& text, const std::string& name) {
    engine::Engine::Reset();
    engine::Physics::ResetSettings();
    engine::Log::Clear();
    veved::LevelController* level =
        veved::MakeLevelScene("Game", {{VevedDrop::kPoolId, VevedDrop::kTemplate, 0}});
    level->Deserialize(text, name);
    return level;
}

void Play(veved::LevelController* level) {
    level->StartSimulation();
    for (auto* pipe : level->gameObject()->GetComponentsInChildren<veved::items::Pipe>())
        pipe->Open();
    engine::Engine::StepFrames(2);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veved::LevelController* level =
        Build(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    // Written as read, before anything moved: a body the physics carried past a bound would
    // rightly be refused when read again.
    std::string written;
    bool writable = true;
    try {
        written = level->Serialize();
    } catch (const veved::LevelFormatError&) {
        writable = false;  // a custom text holding "|": refused, as it must be
    }
    Play(level);
    if (writable) {
        level = Build(written, "fuzz/written");
        // A level the writer wrote reads back without a single complaint from the reader (the
        // physics may still refuse a shape it keeps, such as a board too thin to have an area).
        if (engine::Log::Count(engine::LogLevel::Error, "fuzz/written") != 0) {
            std::fprintf(stderr, "written: %s\n", written.c_str());
            for (const auto& line : engine::Log::Lines())
                std::fprintf(stderr, "%s\n", line.text.c_str());
            std::abort();
        }
        Play(level);
    }
    engine::Engine::Reset();
    return 0;
}
