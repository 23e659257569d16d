// The privacy notice: shown once, on the first start of the install, with a button to the privacy
// policy and an agree button that closes it.
#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class PrivacyAgePolicy : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PrivacyPanel;  // the notice
    std::string privacyLink;                       // the privacy-policy page (a setting)

    void Start() override;
    /// Opens the privacy-policy page.
    void Privacy();
    /// Closes the notice; `ID` is not used.
    void Agree(int ID);
};

}  // namespace game
