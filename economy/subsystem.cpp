#include "economy/subsystem.h"

#include "economy/cosmetics/cosmetics.h"
#include "economy/game_clock.h"

namespace veved::economy {

void ResetRunState() {
    Cosmetics::Reset();
    GameClock::SetForTests(nullptr);
}

}  // namespace veved::economy
