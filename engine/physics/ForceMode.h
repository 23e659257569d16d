// How AddForce and AddTorque read their amount. Forces pile up until the next physics step and are
// applied there, so a push given in Update lands in the following step, never halfway through one.
#pragma once

namespace engine {

enum class ForceMode {
    Force,           // newtons, spread over the step (amount × dt / mass)
    Acceleration,    // units per second², whatever the mass
    Impulse,         // a kick in newton-seconds (amount / mass at once)
    VelocityChange,  // units per second added at once, whatever the mass
};

enum class ForceMode2D {
    Force,    // newtons, spread over the step
    Impulse,  // newton-seconds, at once
};

}  // namespace engine
