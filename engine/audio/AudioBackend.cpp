/*
 * Resolves clip names to files and lengths, and holds the mix settings shared by the backends.
 * Load checks the name, finds the file and hands it to the virtual LoadFile, keeping the answer in
 * clips_. Volume and mute changes go through OnMixChanged, where a backend reapplies Effective to
 * what is sounding.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/ClipFile.h"
#include "engine/core/Log.h"

#ifndef PULPWHEEL_CONTENT_DIR
#define PULPWHEEL_CONTENT_DIR "scenes"
#endif

namespace engine {

AudioBackend::AudioBackend() : contentRoot_(PULPWHEEL_CONTENT_DIR) {}

void AudioBackend::SetContentRoot(std::string root) {
    // Sounds stop before UnloadAll, since a backend may free samples that are still playing.
    StopAll();
    UnloadAll();
    clips_.clear();
    contentRoot_ = std::move(root);
}

std::string AudioBackend::audioDir() const { return (std::filesystem::path(contentRoot_) / "audio").string(); }

std::optional<float> AudioBackend::Load(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::optional<float> length;
    if (!ClipFile::IsPlainName(name)) {
        LogWarning("audio: clip name '", name, "' is not a plain name (letters, digits, _ - /); it plays nothing");
    } else if (std::string path = ClipFile::Find(audioDir(), name); path.empty()) {
        LogWarning("audio: missing sound file ", audioDir(), "/", name, ".ogg (or .wav); clip '", name,
            "' plays nothing");
    } else {
        length = LoadFile(name, path);
    }
    // Failures are stored too, so a missing clip costs one search and one warning until the
    // content root changes.
    clips_[name] = length;
    return length;
}

std::optional<float> AudioBackend::LoadedLength(const std::string& name) const {
    auto it = clips_.find(name);
    // Never asked for and failed to load look the same here: both give nullopt.
    return it == clips_.end() ? std::nullopt : it->second;
}

std::optional<float> AudioBackend::LoadFile(const std::string&, const std::string& path) {
    if (auto s = ClipFile::ReadLength(path)) return s;
    LogWarning("audio: cannot read ", path, ": not an Ogg Vorbis or WAV file; it plays nothing");
    return std::nullopt;
}

void AudioBackend::SetMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    OnMixChanged();
}

void AudioBackend::SetMasterVolume(float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    if (masterVolume_ == volume) return;
    masterVolume_ = volume;
    OnMixChanged();
}

// Clamped before scaling: v = 3 with master 0.5 gives 0.5, not 1.
float AudioBackend::Effective(float v) const { return muted_ ? 0.f : std::clamp(v, 0.f, 1.f) * masterVolume_; }

}  // namespace engine
