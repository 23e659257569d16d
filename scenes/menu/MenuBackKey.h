// The desktop's Esc key (and a phone's back button) in the menu: it closes the panel on top the
// way its own close button does, and with nothing open it asks whether to quit. While the splash
// or the loading screen is up it does nothing, and so it does over a pop-up whose close button is
// hidden (the wheel turning) or that waits for its Claim.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace scenes::menu {

class MenuBackKey : public engine::Behaviour {
public:
    /// Pop-ups over other panels (claim, empty hearts, wheel, gem bank, ...), closed first, in order.
    std::vector<engine::Ref<engine::GameObject>> popups;
    engine::Ref<engine::GameObject> loadingImage;  // while shown, the key is ignored

    void Update() override;
};

}  // namespace scenes::menu
