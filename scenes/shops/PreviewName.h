// The name beside a shop's large preview: it follows whichever item the shop previews (the shop
// keeps only the index), so reopening a tab that previews its first item again names that one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

namespace scenes::shops {

class PreviewName : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    std::vector<std::string> names;     // per item
    std::function<int()> previewed;     // the shop's previewed index

    void LateUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace scenes::shops
