// Fills a level object's fruit places when the level starts (two kinds alternating around the
// ring), and on map levels hides the fruits behind a basket that bursts when it is cut.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"

namespace game {

class LevelGenerator : public engine::Behaviour {
public:
    std::vector<engine::Vector3> InitializePoints;    // the fruit places; their count is the fruit count
    std::vector<float> InitializeScales;              // size of the fruit at each place (missing: 1)
    std::vector<engine::Prefab> Fruits;               // fruit kinds this level may use
    bool mapLevel = false;                            // starts with a basket; cleared once it is cut
    engine::Prefab fruitBasket;                       // the basket
    std::vector<engine::Prefab> basket_particles;     // candidates for the basket's burst
    engine::Prefab basket_particle;                   // the burst chosen for this level
    engine::Prefab smoke_particle;                    // puff where each hidden fruit is revealed
    engine::Ref<engine::GameObject> basket_parent;    // parent of the burst and the puffs
    std::vector<engine::Ref<engine::GameObject>> fruitList;  // fruits hidden behind the basket
    int Fruite01 = 0, Fruite02 = 0;                   // the two kinds drawn for this level
    int basketIndex = 0;                              // the place that holds the basket

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// Listener of every fruit cut: bursts the basket once on a map level.
    void BasketCut();

private:
    engine::Sequence BasketBurst();
    void DrawKinds();
    engine::GameObject* MakeAt(const engine::Prefab& prefab, size_t place);
    uint64_t listener_ = 0;       // our subscription to the blades' fruit-cut event (0: none)
    bool burstStarted_ = false;   // the basket bursts once, however many cuts follow
    engine::Ref<engine::GameObject> basket_;  // the basket made for this level
    engine::Vector3 burstAt_;     // where the basket was when it was cut
};

}  // namespace game
