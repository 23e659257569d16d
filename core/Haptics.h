// Device vibration: one short buzz. Callers decide whether the "Vibrate" setting applies (the
// fruit-slicing loss asks it, the colour-sort pour does not), so this only buzzes.
#pragma once

namespace game {

class Haptics {
public:
    static constexpr int kMilliseconds = 400;  // about what a phone's default single buzz lasts

    /// Vibrates the device once (a gamepad rumble and a camera shake on desktop).
    static void Vibrate();
};

}  // namespace game
