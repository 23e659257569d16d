// The fruit-slicing bot of --autoplay slicing: it plays levels through the same input queue a
// player's finger feeds (taps in the play area to throw, taps on the panels' buttons) and times its
// throws by looking at the scene: the fruits' positions, their speed and the wheel's rhythm.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Bot.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace game {

/// The fruit-slicing bot. Call BeforeFrame before every engine frame; it queues that frame's input.
class SlicingBot : public Bot {
public:
    explicit SlicingBot(int levels);

    /// Looks at the scene and queues this frame's input; false once every asked level was played
    /// and its button pressed.
    bool BeforeFrame(float frameSeconds) override;
    bool done() const { return done_; }
    /// The report so far: the purse and the saved progress are read when it is asked for.
    BotReport Report() const override;

private:
    struct Tracked {
        uint64_t id = 0;        // the fruit's object id
        float angle = 0;        // radians around the wheel centre, last frame
        float omega = 0;        // radians a second, over the last frame
        float alpha = 0;        // radians a second², from the last two frames (the wheel eases)
        int frames = 0;         // frames it has been followed
    };
    enum class Phase { Playing, Decided, Pressing };

    void Play(float dt);
    bool PanelButton(const char* panel, const char* button);
    bool AimIsGood(float dt);
    bool AimAtCannonFruit(float dt);
    struct Flying {
        uint64_t id = 0;            // the cannon fruit's object id
        engine::Vector2 position;   // last frame
        engine::Vector2 velocity;   // units a second, from the last two frames
        bool known = false;         // followed for two frames
    };
    std::vector<Flying> flying_;

    int levels_;
    bool done_ = false;
    Phase phase_ = Phase::Playing;
    float phaseTime_ = 0;       // seconds spent in the current phase
    float heldTime_ = 0;        // seconds the second-chance panel has been up
    bool lastWasWin_ = false;
    bool pressing_ = false;     // a throw press is down
    int pressFrames_ = 0;
    float cooldown_ = 0;        // after a throw, before the next decision
    float idle_ = 0;            // game seconds since the last throw (or the level's start)
    int targets_ = 0;           // fruits on the wheel at the last look
    float bladeSpeed_ = 0;      // measured from blades in flight (0 until one was seen)
    std::vector<Tracked> tracked_;
    // The wheel's rhythm as a player learns it: it turns in steps, and where one step hands over
    // to the next its speed jumps. The bot notes when the jumps come and does not throw across
    // the next one it expects.
    float wheelAngle_ = 0;      // degrees, last frame
    float wheelOmega_ = 0;      // degrees a second, last frame
    int wheelFrames_ = 0;       // frames the wheel has been followed
    double lastKink_ = -1;      // game time of the last jump in speed
    float period_ = 0;          // seconds between jumps, once two gaps agree (0: no beat known)
    float lastGap_ = 0;         // the gap between the last two jumps
    void FollowWheel(const engine::GameObject& wheel, float gameDt);
    /// Whether a jump in the wheel's speed is due before `seconds` from now.
    bool KinkDueWithin(float seconds) const;
    std::vector<uint64_t> claimed_;   // fruits a blade in flight is already going for
    uint64_t levelSerial_ = 0;  // the level controller we are playing against (its object id)
    BotReport report_;
    std::array<int, 4> praise_{};       // praise by tier over the levels left behind
    std::array<int, 4> levelPraise_{};  // and in the level on screen
    int shots_ = 0;             // throws made
    int startLevelNo_ = 0, startFruitCount_ = 0;  // saved progress before the run
};

}  // namespace game
