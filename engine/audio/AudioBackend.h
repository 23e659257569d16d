// Where sounds go: SDL2_mixer in the app, a recorder in tests, nothing when there is no device.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
};

/// Plays nothing (no sound device).
class NullAudio : public AudioBackend {};

}  // namespace engine
