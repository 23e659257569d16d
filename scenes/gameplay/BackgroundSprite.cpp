#include "scenes/gameplay/BackgroundSprite.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace scenes::gameplay {

void BackgroundSprite::LateUpdate() {
    // A plain comparison a frame: the art cache keeps the picture, so nothing is redrawn.
    if (!source || !target || target->sprite == source->sprite) return;
    target->sprite = source->sprite;
    // A theme with a centrepiece (a sun, a moon, a planet) has a quieter side picture for the
    // copies beside it on a wide screen; the others repeat themselves, mirrored. A run that draws
    // nothing (a headless bot) has no renderer, and asking for one here would make it draw.
    engine::Sprite side(source->sprite.asset + "_side");
    auto* renderer = engine::Engine::current().FindSystem<engine::Renderer>();
    bool has = source->sprite && renderer && renderer->art().Exists(side.asset);
    target->sideSprite = has ? side : engine::Sprite();
}

}  // namespace scenes::gameplay
