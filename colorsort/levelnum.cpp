/*
 * Writes the saved level number into the text on its own object once, at start, counting from 1
 * when nothing is saved.
 */
#include "colorsort/levelnum.h"

#include <string>

#include "core/SaveKeys.h"
#include "engine/object/GameObject.h"
#include "engine/services/Prefs.h"

namespace game {

void levelnum::Start() {
    levelnum1 = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>());
    if (levelnum1) levelnum1->text = "Level " + std::to_string(engine::Prefs::GetInt(keys::level, 1));
}

}  // namespace game
