// The main menu's controller. For now it holds the flag a level scene sets to ask the menu to open
// on its shop; the menu itself is built with the menu scene.
#pragma once

namespace game {

class MainMenuController {
public:
    static inline bool ToStore = false;  // a level scene asks the menu to open on its shop
};

}  // namespace game
