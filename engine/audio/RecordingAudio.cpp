/*
 * Stands in for a sound device by keeping two records: a log of requests and a list of voices with
 * the time each one ends. Starting a sound goes through Load first, so an unknown clip leaves no
 * trace in either. Nothing ticks here: whether a voice sounds is worked out from the clock when
 * asked, and finished voices are dropped when the next sound starts.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"

namespace engine {

void RecordingAudio::Record(Kind kind, const std::string& clip, AudioSourceId source, float volume, bool loop) {
    // Audibility is judged at the moment of the request; a later change of the mix does not alter
    // the logged event.
    events_.push_back({kind, clip, source, volume, loop, Effective(volume) > 0, Time::unscaledTime});
}

// The end is exclusive: a 1.5 s clip started at 10 sounds until just before 11.5.
bool RecordingAudio::Sounding(const Voice& v) const { return Time::unscaledTime < v.endsAt; }

void RecordingAudio::PlayOneShot(AudioSourceId source, const std::string& clip, float volume) {
    auto length = Load(clip);
    if (!length) return;
    std::erase_if(voices_, [&](const Voice& v) { return !Sounding(v); });
    Record(Kind::OneShot, clip, source, volume, false);
    voices_.push_back({source, clip, Time::unscaledTime + *length, false});
}

void RecordingAudio::Play(AudioSourceId source, const std::string& clip, float volume, bool loop) {
    auto length = Load(clip);
    if (!length) return;
    // A source has one main sound, so the new one replaces it, while its one-shots play on.
    std::erase_if(voices_, [&](const Voice& v) { return !Sounding(v) || (v.source == source && v.main); });
    Record(Kind::Play, clip, source, volume, loop);
    volumes_[source] = volume;
    const double end = loop ? std::numeric_limits<double>::infinity() : Time::unscaledTime + *length;
    voices_.push_back({source, clip, end, true});
}

void RecordingAudio::Stop(AudioSourceId source) {
    // Logged even when the source had nothing sounding.
    Record(Kind::Stop, {}, source, 0, false);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

// Logs one Stop for each source, however many voices it had.
void RecordingAudio::StopAll() {
    std::vector<AudioSourceId> stopped;
    for (const Voice& v : voices_)
        if (std::find(stopped.begin(), stopped.end(), v.source) == stopped.end()) stopped.push_back(v.source);
    for (AudioSourceId s : stopped) Record(Kind::Stop, {}, s, 0, false);
    voices_.clear();
}

bool RecordingAudio::IsPlaying(AudioSourceId source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == source && v.main && Sounding(v); });
}

void RecordingAudio::SetSourceVolume(AudioSourceId source, float volume) { volumes_[source] = volume; }

float RecordingAudio::SourceVolume(AudioSourceId source) const {
    auto it = volumes_.find(source);
    return it == volumes_.end() ? 1.f : it->second;
}

int RecordingAudio::PlayCount(const std::string& clip) const {
    return int(std::count_if(events_.begin(), events_.end(),
                             [&](const Event& e) { return e.kind != Kind::Stop && e.clip == clip; }));
}

bool RecordingAudio::IsClipPlaying(const std::string& clip) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == clip && Sounding(v); });
}

std::vector<std::string> RecordingAudio::PlayingClips() const {
    std::vector<std::string> out;
    for (const Voice& v : voices_)
        if (Sounding(v)) out.push_back(v.clip);
    return out;
}

}  // namespace engine
