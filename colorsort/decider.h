// One glass tube of the colour sort puzzle: it lifts when tapped, flies over the tube it is
// poured into, tilts and lets its top layers run across one at a time, flies home, keeps count
// of its layers and top colour, caps itself once it holds four layers of one colour, and tells
// the level's win checker when it becomes empty, refilled or capped.
//
// A tube's children, by index: 0 the inflow stream, 1 and 2 the streams it pours to its left and
// right, 3 → 0 the liquid holder (children 0..3 the layer slots bottom to top, each holding one
// filled image per colour named by the colour; child 4 the tap button "Button"), 4 the completion
// effect, 5 the bottle with its cap as child 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class checking;

class decider : public engine::Behaviour {
public:
    static constexpr float kLayerSpeed = 3;      // fill per second: a layer runs across in 1/3 s
    static constexpr float kLiftSpeed = 250;     // units a second, lifting and setting down
    static constexpr float kFlightSpeed = 2000;  // to the pouring place
    static constexpr float kReturnSpeed = 1000;  // back to the start
    static constexpr float kLift = 100;          // how high a tapped tube rises

    engine::Ref<engine::GameObject> thistube;      // source of the current pour (this tube)
    engine::Ref<engine::GameObject> othertube;     // its target
    engine::Ref<engine::GameObject> container;     // the liquid holder (child 3 → child 0)
    std::array<engine::Ref<engine::Image>, 4> layers;  // the image filling slot k, or none
    engine::Ref<engine::Image> TopColor;           // this tube's top layer, or none
    engine::Ref<engine::Image> OtherTopColor;      // the target's top layer, or none
    int othernoofempty = 0;                        // the target's empty slots at the last pour check
    bool transfer = false;                         // liquid is running out of this tube
    int noofempty = 0;                             // this tube's empty slots
    engine::Ref<engine::Image> otherfill;          // the target slot's image of the poured colour (grows)
    engine::Ref<engine::Image> thisfill;           // this tube's top layer image (shrinks)
    bool moveup = false;                           // lifting
    engine::Vector3 topposition;                   // lifted place: start + (0, 100, 0)
    engine::Vector3 downposition;                  // start place, goal of a set-down
    engine::Ref<engine::RectTransform> poses;      // the tube's own
    engine::Vector3 firstpos;                      // start place, goal of the return after a pour
    engine::Vector3 fmovement;                     // pouring place beside and above the target
    bool fmove = false;                            // flying to the pouring place
    bool bmove = false;                            // flying back to the start
    float sidevalue = 0;                           // tilt while pouring, degrees (positive: counter-clockwise)
    float timeCount = 0;                           // easing factor of the tilt
    engine::Ref<engine::GameObject> empty;         // child 0, the inflow stream
    engine::Ref<engine::GameObject> button;        // the tap button
    engine::Ref<engine::GameObject> effect;        // child 4, the completion effect
    bool x = true;                                 // not yet reported complete
    bool y = true;                                 // not reported empty
    bool down = false;                             // setting down
    engine::Ref<engine::GameObject> leftempty;     // child 1
    engine::Ref<engine::GameObject> rightempty;    // child 2
    engine::Ref<engine::GameObject> tempsidewater; // the stream of the current pour
    float rotval = 0;                              // counter-rotation of the liquid holder while pouring
    float liquidTurn = 0;                          // the liquid's counter-turn now, easing toward rotval (not drawn)
    static inline bool complete_cond = false;      // the level is won: every tube stops pouring
    engine::Ref<engine::GameObject> oldLid;        // this tube's lid, or none

    void Start() override;
    void Update() override;

    /// The pour check, called on the source's controller with first = its tube.
    void filling(engine::GameObject* first, engine::GameObject* second);
    /// Counts the layers again (own tube, or a target's).
    void resetting();
    void topcolor();
    void countcolor();
    void checkempty();
    void AddLid_Top();
    void checkside();
    /// Gives a lid the picture of `colour` from the lid service (it keeps its own if none matches).
    void Lid_Color(engine::GameObject* lid, const std::string& colour);
    /// Drops the cap onto the bottle and stops this tube for the rest of the level.
    void BootleClose(engine::GameObject* bottle);

    /// Liquid is running into this tube from another one now.
    bool receiving() const;
    /// The tube stands where it is with nothing running in or out: not lifting, flying, setting
    /// down, pouring nor receiving (lifted and waiting for a second tap counts as still).
    bool still() const;

private:
    decider* Other() const;
    checking* Checker();
    void Report(int change);
    void Vibrate() const;
    /// Moves the tube's place toward `to` by at most `step`; true once it is there.
    bool MoveToward(engine::Vector3 to, float step);
    /// Turns the tube and its liquid toward the given angles by the easing factor; true once
    /// the tube stands at `tube`.
    bool TurnToward(float tube, float liquid);
    /// Recounts the target, unless liquid is running out of it (its own pour keeps its counts).
    void RecountTarget();
    /// Whether this tube's pour may start running now.
    bool MayStartPour() const;
    void ShowStream(engine::GameObject* stream, bool sprite) const;

    engine::Ref<checking> checker_;
    engine::Ref<decider> inflowFrom_;  // the tube that last started pouring into this one
    uint64_t pouredFrame_ = 0;         // the frame the pour sound last started
};

}  // namespace game
