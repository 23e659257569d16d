// What every scene builder makes before its content: the main camera and the scene's sound
// service. A scene names only what differs — its clear colour, which sources it plays through
// and which clips it sets — so its builder says that in a few lines.
#pragma once

#include <initializer_list>
#include <string>

#include "core/SoundManager.h"
#include "engine/render/Camera.h"

namespace scenes::kit {

/// The scene's camera ("Main Camera", tagged "MainCamera") at depth `z`, showing the reference
/// view and clearing to `background`.
engine::Camera* MainCamera(engine::Color background, float z = -10);

/// A source of the sound service: made as a child object named `name` and kept in `field`.
struct SoundSource {
    engine::Ref<engine::AudioSource> game::SoundManager::*field;
    std::string name;
    float volume = 1;
};
/// A clip of the sound service: the audio file `clip` loaded into `field`.
struct SoundClip {
    engine::AudioClip game::SoundManager::*field;
    std::string clip;
};

/// The scene's "SoundManager" with its sources and clips; clips a scene does not set play nothing.
game::SoundManager* SoundService(std::initializer_list<SoundSource> sources, std::initializer_list<SoundClip> clips);

}  // namespace scenes::kit
