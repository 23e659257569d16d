// Reading configured values from JSON files with messages that name the file, the path inside it
// and what is wrong. A bad value is reported and replaced by the default given at the read, so a
// malformed data file never stops the game.
#pragma once

#include <climits>
#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class DataNode;

class DataFile {
public:
    /// Deeper nesting than this is refused: no file of ours needs it, and the parser and every
    /// walk over the values would otherwise recurse as deep as the file says.
    static constexpr int kMaxDepth = 64;
    /// Larger files are refused unread (ours are tens of kilobytes).
    static constexpr size_t kMaxBytes = 1024 * 1024;

    /// Loads and parses `path`; on failure the file reads as empty and `errors()` says why.
    /// Messages name the file `name` (the path when empty).
    static DataFile Load(const std::string& path, const std::string& name = "");
    /// Parses text (tests, built-in defaults); `name` is used in messages.
    static DataFile FromText(const std::string& text, const std::string& name);

    bool ok() const { return loaded_; }
    const std::string& name() const { return name_; }
    DataNode root() const;
    /// Every problem met so far ("data/levels.json: /levels/3/speed: expected a number, got \"fast\"").
    /// A problem is recorded and logged once, however often its value is read.
    const std::vector<std::string>& errors() const { return *errors_; }
    /// Deep-merges another file's values over this one's (objects merge key by key). A fault in
    /// a value that came from `other` names `other`.
    void MergeFrom(const DataFile& other);
    const nlohmann::json& json() const { return json_; }

private:
    friend class DataNode;
    std::string name_;
    nlohmann::json json_ = nlohmann::json::object();
    bool loaded_ = false;
    std::map<std::string, std::string> origins_;  // path of a merged-in value -> the file it came from
    std::shared_ptr<std::vector<std::string>> errors_ = std::make_shared<std::vector<std::string>>();
};

/// One value inside a data file, with its path for messages. Reads never throw.
class DataNode {
public:
    DataNode operator[](const std::string& key) const;
    DataNode operator[](size_t index) const;
    bool exists() const { return value_ != nullptr; }
    bool isArray() const { return value_ && value_->is_array(); }
    bool isObject() const { return value_ && value_->is_object(); }
    size_t size() const { return value_ && (value_->is_array() || value_->is_object()) ? value_->size() : 0; }
    std::vector<std::string> keys() const;
    const std::string& path() const { return path_; }

    /// The value, or `fallback` (with a message) when it is absent or of the wrong kind or range.
    int Int(int fallback, int min = INT32_MIN, int max = INT32_MAX) const;
    float Float(float fallback, float min = -1e30f, float max = 1e30f) const;
    bool Bool(bool fallback) const;
    std::string String(const std::string& fallback) const;
    /// Like the above, but an absent value is not an error (optional settings).
    int OptionalInt(int fallback, int min = INT32_MIN, int max = INT32_MAX) const;
    float OptionalFloat(float fallback, float min = -1e30f, float max = 1e30f) const;
    bool OptionalBool(bool fallback) const;
    std::string OptionalString(const std::string& fallback) const;
    /// An outbound web address (http:// or https://); anything else is reported and reads as
    /// empty, so nothing but a web page is ever opened. Absent reads as empty without a word.
    std::string OptionalLink() const;

    /// Records a problem found by the caller (e.g. a value that names nothing).
    void Report(const std::string& what) const;

private:
    friend class DataFile;
    DataNode(const nlohmann::json* v, std::string path, const DataFile* file) : value_(v), path_(std::move(path)), file_(file) {}
    const nlohmann::json* value_;
    std::string path_;
    const DataFile* file_;
};

}  // namespace engine
