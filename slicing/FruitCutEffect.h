// A cut fruit's two halves: they spring apart, fly into the juice jug, and add one portion there.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace game {

class FruitCutEffect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> RightSideFruite, LeftSideFruite;  // the two halves
    engine::Ref<engine::GameObject> rightPoint, leftPoint;            // where each half first springs to
    engine::Ref<engine::GameObject> Target;                           // the jug point (tag "JugPoint")
    int FruiteIndex = 0;                                              // juice colour index
    std::vector<engine::AudioClip> CutSplashClips;                    // cut sounds, one drawn per cut
    engine::Vector3 rightSideRotation, LeftSideRotation;              // final rotations (Euler degrees)

    void Start() override;

private:
    engine::Sequence Flight();
    void SpringStep(float i);  // one frame of the halves springing apart
    void FlyStep(float i);     // one frame of the flight to the jug
    void Land();               // hides the halves and hands the jug its portion
};

}  // namespace game
