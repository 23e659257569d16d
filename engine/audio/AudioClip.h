// A sound by name, as the game hands it around: "click", "cheer_good", "music_menu". It is a small
// value — the decoded samples stay in the audio backend — and an empty clip simply plays nothing.
#pragma once

#include <string>

namespace engine {

struct AudioClip {
    std::string name;   // file name under scenes/audio without the extension; empty: no clip
    float length = 0;   // seconds, as the file says

    AudioClip() = default;
    AudioClip(std::string n, float seconds) : name(std::move(n)), length(seconds) {}

    /// Loads `name` through the engine's audio backend. A missing or unreadable file is logged
    /// (naming it) and gives an empty clip.
    static AudioClip Load(const std::string& name);

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip& o) const = default;
};

}  // namespace engine
