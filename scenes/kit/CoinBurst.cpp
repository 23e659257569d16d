#include "scenes/kit/CoinBurst.h"

#include <cmath>

#include "core/CoinSound.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"

namespace scenes::kit {

using namespace engine;

void CoinBurst::OnEnable() {
    // An object to start from is read now, wherever the screen's shape has put it.
    Vector2 start = from;
    if (fromObject) {
        Vector3 at = transform()->InverseTransformPoint(fromObject->position());
        start = {at.x, at.y};
    }
    Vector2 end = to;
    for (const auto& target : toObjects) {
        if (!target || !target->gameObject()->activeInHierarchy()) continue;
        Vector3 at = transform()->InverseTransformPoint(target->position());
        end = {at.x, at.y};
        break;
    }
    for (size_t i = 0; i < coinsFlying.size(); ++i) {
        RectTransform* coin = coinsFlying[i].get();
        if (!coin) continue;
        Tween::Kill(coin);
        // A little ring around the start, so the coins come out as a burst and not a queue.
        float angle = static_cast<float>(i) * 2.4f;
        coin->anchoredPosition = start + Vector2{std::cos(angle), std::sin(angle)} * 46.f;
        coin->localScale = {0.4f, 0.4f, 1};
        float delay = stagger * static_cast<float>(i);
        Tween::Scale(coin, 1.f, 0.18f).SetEase(Ease::OutBack).SetDelay(delay);
        Tween::LocalMove(coin, Vector3{end.x, end.y, 0}, seconds).SetEase(Ease::InQuad).SetDelay(delay + 0.12f);
    }
    // The cash rings as the first coin reaches the counter (scheduled calls end with this object).
    Invoke([this] {
        if (auto* ring = GetComponent<game::CoinSound>()) ring->PlayCoinSound();
    }, seconds + 0.12f);
    if (hideAfter > 0) Invoke([this] { gameObject()->SetActive(false); }, hideAfter);
}

}  // namespace scenes::kit
