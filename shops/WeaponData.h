// One weapon as the collection shows it: its name, its picture in the stats view and the four
// stats (each a bar's fill, 0 to 1). The collection keeps one per weapon index, and one more for
// a locked slot.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace game {

struct WeaponData {
    std::string weaponName;     // display name
    engine::Sprite weaponImg;   // picture in the stats view
    float sharpness = 0;        // fill of the sharpness bar, 0..1
    float smothness = 0;        // fill of the smoothness bar, 0..1
    float metalStrenght = 0;    // fill of the metal-strength bar, 0..1
    float weaponGrip = 0;       // fill of the grip bar, 0..1
};

}  // namespace game
