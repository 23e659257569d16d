// The advert network tests and the headless harness use: the simulated network with settings that
// make a test read plainly. Every load fills (unless scripted to fail) and answers at the next
// Tick, nothing is drawn, and a video ends only when the test says so (CompleteShowing) or after
// a day of frames.
#pragma once

#include "engine/services/SimulatedAdNetwork.h"

namespace engine {

class ScriptedAdMediation : public SimulatedAdNetwork {
public:
    /// The settings described above; change any of them before passing them in.
    static SimulatedAdConfig Settings() {
        SimulatedAdConfig c;
        c.fillRate = 1;
        c.loadSeconds = 0;
        c.videoSeconds = 86400;
        c.advertisers = {"Scripted"};
        c.drawPlacements = false;
        return c;
    }
    explicit ScriptedAdMediation(SimulatedAdConfig config = Settings()) : SimulatedAdNetwork(std::move(config)) {}
};

}  // namespace engine
