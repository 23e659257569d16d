// The word on an item button of the shops. The shop controllers only swap the button's face
// (buy, use, used); this keeps the caption in step with whichever face is on.
#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace scenes::shops {

class FaceCaption : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;    // the button's picture, which the shop sets
    engine::Ref<engine::Text> caption;  // the word shown on it

    void LateUpdate() override;

private:
    std::string shown_;  // the face the caption was last written for
};

}  // namespace scenes::shops
