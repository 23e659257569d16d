// Finding a sound file for a clip name and reading its length from the file header, without
// decoding it — so a silent run still knows how long a cheer lasts, and music can be streamed.
#pragma once

#include <optional>
#include <string>

namespace engine {

class ClipFile {
public:
    static constexpr long kLongestOggPage = 27 + 255 + 255 * 255;  // header, segment table, lacing
    /// Whether `name` is a plain clip name ("click", "music/menu"): letters, digits, '_', '-' and
    /// inner '/' only, so a name taken from a data file can never reach outside the audio folder.
    static bool IsPlainName(const std::string& name);
    /// The file for `name` in `audioDir` (.ogg first, then .wav), or empty when there is none.
    static std::string Find(const std::string& audioDir, const std::string& name);
    /// Length in seconds from an Ogg Vorbis or WAV header; nullopt when the header is not one we read.
    static std::optional<float> ReadLength(const std::string& path);
};

}  // namespace engine
