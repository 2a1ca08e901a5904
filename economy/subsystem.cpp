#include "economy/subsystem.h"

#include "economy/cosmetics/cosmetics.h"

namespace veved::economy {

void ResetRunState() { Cosmetics::Reset(); }

}  // namespace veved::economy
