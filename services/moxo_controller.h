#pragma once
// The services controller; so far only its input blocker, which scene changes, popups and
// reward animations raise while they run. The blocker is an invisible panel over every other
// that takes each touch, so nothing below it (the interface or the drawing) sees one.
// Calls do not nest: one EnableInput undoes any number of DisableInput, so a sequence whose
// unlock step was dropped cannot leave input locked once anything unlocks it.
namespace moxo {

class MoxoController {
public:
    static constexpr int kBlockerSortingOrder = 32000;  // over the fade and every screen

    static void DisableInput();
    static void EnableInput();
    static bool IsInputEnabled();
};

}  // namespace moxo
