// The chosen weapon's super kinds, as the weapon collection writes them into five saved flags
// ("M_SuperWeapon", "T_SuperWeapon", "G_SuperWeapon", "Hot_SuperWeapon", "Cold_SuperWeapon").
// A weapon may be of several kinds; the flags are read here and nowhere else.
#pragma once

namespace game {

enum class SuperKind {
    None,
    M,     // the enlarging blade
    T,     // three blades at once
    G,     // the gun (fast, no charge)
    Hot,   // the hot blade (slows the wheel)
    Cold,  // the cold blade (slows the wheel)
};

/// Whether the chosen weapon is of kind `kind` (its flag holds 1).
bool SuperFlag(SuperKind kind);
/// The first kind that holds, in the order the level controller tests them (M, T, G, Hot, Cold);
/// None when the weapon has no super power.
SuperKind SelectedSuper();

}  // namespace game
