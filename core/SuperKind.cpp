/*
 * Reads the saved weapon flags, either for one kind or for the first kind set. SelectedSuper asks
 * SuperFlag, which gets its key from KeyOf.
 */
#include "core/SuperKind.h"

#include "core/SaveKeys.h"
#include "engine/services/Prefs.h"

namespace game {

namespace {
const char* KeyOf(SuperKind kind) {
    switch (kind) {
        case SuperKind::M: return keys::M_SuperWeapon;
        case SuperKind::T: return keys::T_SuperWeapon;
        case SuperKind::G: return keys::G_SuperWeapon;
        case SuperKind::Hot: return keys::Hot_SuperWeapon;
        case SuperKind::Cold: return keys::Cold_SuperWeapon;
        case SuperKind::None: break;
    }
    return nullptr;
}
}  // namespace

bool SuperFlag(SuperKind kind) {
    const char* key = KeyOf(kind);
    // None has no key, so the null test answers false before the save is read.
    return key && engine::Prefs::GetInt(key, 0) == 1;
}

SuperKind SelectedSuper() {
    for (SuperKind k : {SuperKind::M, SuperKind::T, SuperKind::G, SuperKind::Hot, SuperKind::Cold})
        if (SuperFlag(k)) return k;
    return SuperKind::None;
}

}  // namespace game
