// Confetti and fireworks on a panel: each time the object is shown its pieces fly out from its
// centre, fall, turn and fade, and the object hides itself when they are gone. The pieces are its
// child pictures.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace scenes::menu {

class UiBurst : public engine::Behaviour {
public:
    engine::Vector2 speed{380, 820};  // reference pixels a second, drawn per piece
    float gravity = -900;             // reference pixels a second²
    float direction = 90;             // centre of the cone, degrees (90 = up)
    float spread = 140;               // width of the cone, degrees
    float seconds = 1.6f;             // a piece's life

    void OnEnable() override;
    void Update() override;

    /// Gives `burst` `count` pieces cut from the confetti art in the kit's colours.
    static UiBurst* Make(engine::Transform* parent, const char* name, engine::Vector2 at, int count, float pieceSize);

private:
    struct Piece {
        engine::Ref<engine::RectTransform> t;
        engine::Ref<engine::Image> image;
        engine::Vector2 velocity;
        float spin = 0;
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
};

/// Coins or diamonds (the kit icon `icon`) that burst from `from` and fly one after another to
/// `to` each time the object is shown (both relative to the centre of `parent`); hidden at start.
engine::GameObject* RewardFlight(engine::Transform* parent, const char* name, const char* icon, engine::Vector2 from,
                                 engine::Vector2 to, float pieceSize = 58);

}  // namespace scenes::menu
