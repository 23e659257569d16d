// What a fixed step of physics costs in the two busy scenes, next to a frame with no physics in
// the same run: a spinning wheel of fruits with three blades and six flights flying through, and
// a ball-sort board of forty balls (settled, and being poured).
#include "bench/Table.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

/// Turns its object a little every fixed step, like the fruit wheel.
struct Spinner : Behaviour {
    void FixedUpdate() override { transform()->localEulerAngles.z += 3; }
};

/// Throws its blade across the screen again whenever it has flown off.
struct Rethrow : Behaviour {
    float speed = 40;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        if (transform()->position().x > 5) {
            transform()->localPosition = {-5, transform()->position().y, 0};
            rb->velocity = {speed, 0, 0};
        }
    }
    void OnTriggerEnter(Collider&) override { ++hits; }
    int hits = 0;
};

void BuildSlicing() {
    GameObject* wheel = GameObject::Create("wheel");
    wheel->AddComponent<Rigidbody>()->isKinematic = true;
    wheel->AddComponent<Spinner>();
    for (int i = 0; i < 8; ++i) {
        GameObject* fruit = GameObject::Create("fruit" + std::to_string(i), wheel->transform());
        float a = static_cast<float>(i) * 45 * Mathf::Deg2Rad;
        fruit->transform()->localPosition = {1.5f * std::cos(a), 1.5f * std::sin(a), 0};
        fruit->AddComponent<SphereCollider>()->radius = 0.2f;
    }
    for (int i = 0; i < 9; ++i) {  // three blades and six flights
        GameObject* blade = GameObject::Create("blade" + std::to_string(i));
        blade->transform()->localPosition = {-5 + static_cast<float>(i), -2 + 0.5f * static_cast<float>(i), 0};
        auto* rb = blade->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->velocity = {40 + static_cast<float>(i), 0, 0};
        auto* box = blade->AddComponent<BoxCollider>();
        box->size = {0.6f, 0.08f, 1};
        box->isTrigger = true;
        blade->AddComponent<Rethrow>()->speed = rb->velocity.x;
    }
    GameObject* ender = GameObject::Create("ender");
    ender->transform()->localPosition = {4.5f, 0, 0};
    auto* wall = ender->AddComponent<BoxCollider>();
    wall->size = {0.05f, 8, 1};
    wall->isTrigger = true;
}

void BuildBoard(int balls) {
    for (int t = 0; t < 8; ++t) {
        GameObject* tube = GameObject::Create("tube" + std::to_string(t));
        tube->transform()->localPosition = {-3.5f + static_cast<float>(t), 0, 0};
        auto* edge = tube->AddComponent<EdgeCollider2D>();
        edge->points = {{-0.28f, 3}, {-0.28f, 0}, {0.28f, 0}, {0.28f, 3}};
    }
    for (int i = 0; i < balls; ++i) {
        GameObject* ball = GameObject::Create("ball" + std::to_string(i));
        ball->transform()->localPosition = {-3.5f + static_cast<float>(i % 8), 0.3f + 0.55f * static_cast<float>(i / 8), 0};
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
    }
}

void RunFrames(benchmark::State& state, void (*build)(), int warmUp) {
    LogBuffer::echoToStderr = false;
    Engine e;
    if (build) build();
    for (int i = 0; i < warmUp; ++i) e.Frame(kStep);
    for (auto _ : state) e.Frame(kStep);  // one fixed step per frame
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameWithoutPhysics(benchmark::State& state) { RunFrames(state, nullptr, 0); }
void BM_SlicingStep(benchmark::State& state) { RunFrames(state, BuildSlicing, 50); }
void BM_BoardSettledStep(benchmark::State& state) {
    RunFrames(state, [] { BuildBoard(40); }, 400);
}
void BM_BoardPouringStep(benchmark::State& state) {
    // Re-poured every 100 steps so the balls stay on the move.
    LogBuffer::echoToStderr = false;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        BuildBoard(40);
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) e->Frame(kStep);
        state.PauseTiming();
        e.reset();
        ++round;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

}  // namespace

BENCHMARK(BM_FrameWithoutPhysics);
BENCHMARK(BM_SlicingStep);
BENCHMARK(BM_BoardSettledStep);
BENCHMARK(BM_BoardPouringStep)->Unit(benchmark::kMillisecond);

BENCH_AGAINST_FRAME("fruit slicing: physics step", "BM_SlicingStep", 1 / 50.0);
BENCH_AGAINST_FRAME("ball board of 40, settled: physics step", "BM_BoardSettledStep", 1 / 50.0);

PULPWHEEL_BENCH_MAIN()
