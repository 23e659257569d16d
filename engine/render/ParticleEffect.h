// Bursts of sprites: juice splashes, smoke puffs, confetti, a weapon's glow. Play() fires a burst
// of `burstCount` and then emits `emissionRate` a second for `duration` seconds (again and again
// when looping); each particle flies off at a random speed and angle, falls with gravity, spins,
// and scales and fades from its start to its end look over its lifetime. It advances in scaled
// time (a paused game freezes it) and draws itself in the world. Its random numbers are its own,
// so effects never disturb the game's seeded random sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class ParticleEffect : public WorldDrawable {
public:
    Sprite sprite;                     // each particle's picture; empty: a small square of the colour
    Vector2 particleSize;              // {0, 0}: the sprite's natural size (0.1 × 0.1 without a sprite)
    int burstCount = 20;               // particles fired at once by Play() (and by each loop)
    float emissionRate = 0;            // particles a second while playing, after the burst
    float duration = 1;                // seconds one cycle of emission lasts
    bool loop = false;                 // start a new cycle when one ends, until Stop()
    bool playOnAwake = true;           // Play() when the effect starts, and whenever it is shown again
    Vector2 speed{2, 4};               // initial speed range, world units a second
    float direction = 90;              // centre of the emission cone, degrees (90 = up), in the object's frame
    float spread = 360;                // width of the emission cone, degrees
    float shapeRadius = 0;             // particles start anywhere in this circle around the object
    Vector2 gravity;                   // world units a second², e.g. {0, -9.8}
    float drag = 0;                    // fraction of speed lost a second (air resistance)
    Vector2 lifetime{0.6f, 1.0f};      // seconds a particle lives (range)
    Vector2 spin{0, 0};                // rotation speed range, degrees a second
    float startScale = 1;              // particle scale when born (× the particle size)
    float endScale = 0;                // particle scale when it dies
    Color startColor = Color::white(); // tint when born
    Color endColor = Color::white().WithAlpha(0);  // tint when it dies (alpha 0 fades it out)
    bool worldSpace = true;            // particles stay where they were born when the object moves
    int maxParticles = 400;            // a cap, so a runaway rate cannot flood the frame
    int sortingOrder = 0;              // world drawing order (see SpriteRenderer)
    bool destroyWhenDone = false;      // destroy the object once a non-looping effect has finished
    uint32_t seed = 0;                 // 0: a seed of its own (from its object id); otherwise the same sequence every Play

    /// Starts a cycle: a burst now, then the emission rate for `duration` seconds.
    void Play();
    /// Stops emitting; particles already out live their lives (`clear` removes them at once).
    void Stop(bool clear = false);
    /// Fires `count` particles now, playing or not.
    void Emit(int count);
    /// Removes every particle at once.
    void Clear() { particles_.clear(); }
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;

    /// Advances the effect by `dt` seconds (Update calls it with the scaled frame time).
    void Advance(float dt);

protected:
    int SortingOrderValue() const override { return sortingOrder; }

private:
    struct Particle {
        Vector2 position;  // world units (or local, when not worldSpace)
        Vector2 velocity;
        float rotation = 0, spin = 0;  // degrees, degrees a second
        float age = 0, life = 1;       // seconds
    };
    float Random01();
    float Range(Vector2 r) { return r.x + (r.y - r.x) * Random01(); }

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool finishedOnce_ = false;  // a cycle ran and its particles died (for destroyWhenDone)
    bool started_ = false;       // Start ran (the first showing plays from Start, after set-up)
    float cycleTime_ = 0;        // seconds into the current cycle
    float emitCarry_ = 0;        // fraction of a particle owed by the emission rate
    uint32_t state_ = 0;         // xorshift state
};

}  // namespace engine
