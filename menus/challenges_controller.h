#pragma once
// The challenges menu's controller lives with its screen.
#include "menus/challenges/challenges_controller.h"
