#pragma once
// The classic home screen's layout: the menu's canvas with its buttons, labels, member panel,
// free spin and event banners, the loading bar over it, and the decorative scene of a pipe
// pouring into a glass that wears the equipped looks.
namespace veved {
class MainController;
}

namespace veved::home {

// Lays the menu out on the home screen's controller and sets its builder of the decorative
// scene. The menu starts hidden: the start sequence shows it.
void BuildClassicMenu(MainController& home);

}  // namespace veved::home
