/*
 * Simulates and draws a pool of particles held in one vector. Emit appends to it up to the cap;
 * Advance ages and moves what is there, drops the dead and then emits what the rate owes; Draw
 * only reads it. Play and Stop switch emission through emitting_, while cycleTime_ and emitCarry_
 * carry the progress of a cycle from one step to the next.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/Prefab.h"

namespace engine {

namespace {

// An effect's own seed comes from its object id (slot and generation in the engine's table): each
// effect of a run flies differently, and the same scene built in a fresh engine flies the same.
uint32_t SeedOf(ObjectId id) {
    uint32_t h = id.index * 0x9e3779b9u ^ id.generation * 0x85ebca6bu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h;
}

}  // namespace

float ParticleEffect::Random01() {
    if (state_ == 0) {
        // Zero marks a state not seeded yet. It would also stay zero through every xorshift step,
        // hence the fallback to 1.
        state_ = seed ? seed : SeedOf(id());
        if (state_ == 0) state_ = 1;
    }
    // xorshift32: plenty for where a spark flies.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result reaches 0 but never 1.
    return static_cast<float>(state_ >> 8) / 16777216.f;
}

void ParticleEffect::Play() {
    if (seed) state_ = seed;  // a fixed seed replays the same burst
    emitting_ = true;
    finishedOnce_ = false;
    cycleTime_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::Emit(int count) {
    if (count <= 0) return;
    Transform* t = transform();
    Affine2 m = t->localToWorldMatrix();
    // World-space particles are drawn without the object's matrix, so its rotation must enter
    // here; local ones get it in Draw.
    float baseAngle = direction + (worldSpace ? t->rotationZ() : 0.f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float a = (baseAngle + (Random01() - 0.5f) * spread) * Mathf::Deg2Rad;
        float v = Range(speed);
        p.velocity = {std::cos(a) * v, std::sin(a) * v};
        Vector2 offset;
        if (shapeRadius > 0) {
            // The square root spreads the starts evenly over the circle's area: a draw of 0.25
            // gives half the radius, which encloses a quarter of the area. Without it they would
            // crowd the centre.
            float r = shapeRadius * std::sqrt(Random01());
            float b = Random01() * 2 * Mathf::PI;
            offset = {std::cos(b) * r, std::sin(b) * r};
        }
        p.position = worldSpace ? m.Apply({}) + offset : offset;
        p.rotation = Random01() * 360;
        p.spin = Range(spin);
        // The floor keeps Draw's age / life from dividing by zero.
        p.life = std::max(0.01f, Range(lifetime));
        particles_.push_back(p);
    }
}

void ParticleEffect::Start() {
    // The first play waits for Start, so fields set right after AddComponent take effect.
    started_ = true;
    // A Play called before Start is left running instead of being fired a second time.
    if (playOnAwake && !emitting_) Play();
}

void ParticleEffect::OnEnable() {
    if (started_ && playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    // A hidden effect starts clean when it is shown again.
    emitting_ = false;
    particles_.clear();
}

void ParticleEffect::Update() { Advance(Time::deltaTime); }

void ParticleEffect::Advance(float dt) {
    if (dt <= 0) return;
    // Clamped so that a long step stops a particle and never turns it round: drag 5 with dt 0.3
    // would give -0.5.
    float keep = drag > 0 ? std::max(0.f, 1 - drag * dt) : 1.f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());

    if (emitting_) {
        // Only the part of the step that falls inside the cycle earns particles.
        float left = std::min(dt, std::max(0.f, duration - cycleTime_));
        emitCarry_ += emissionRate * left;
        // The fraction is kept for later steps: 30 a second at dt 0.016 owes 0.48, 0.96, then
        // 1.44, so the third step emits one and keeps 0.44.
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (loop && duration > 0) {
                // The overshoot counts towards the next cycle. A step longer than several cycles
                // still fires a single burst.
                cycleTime_ = std::fmod(cycleTime_, duration);
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!isPlaying() && !finishedOnce_) {
        finishedOnce_ = true;
        if (destroyWhenDone) Destroy(gameObject(), 0);
    }
}

void ParticleEffect::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    Vector2 size = particleSize;
    if (size.x == 0 && size.y == 0) size = sprite ? ctx.SpriteSize(sprite) : Vector2{0.1f, 0.1f};
    Transform* t = transform();
    Vector2 objScale = t->localToWorldMatrix().Scale();
    Affine2 local = worldSpace ? Affine2{} : t->localToWorldMatrix();
    SpriteDraw d;
    d.sprite = sprite ? &sprite : nullptr;
    d.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    for (const Particle& p : particles_) {
        float k = Mathf::Clamp01(p.age / p.life);
        float s = Mathf::LerpUnclamped(startScale, endScale, k);
        if (s <= 0) continue;
        d.color = Color::Lerp(startColor, endColor, k);
        if (d.color.a <= 0) continue;
        // The object's scale is applied here only in world space; in local space the matrix in
        // `local` already has it.
        Vector2 scale = worldSpace ? objScale * s : Vector2{s, s};
        d.transform = local * Affine2::TRS(p.position, p.rotation, scale);
        ctx.DrawSprite(d);
    }
}

}  // namespace engine
